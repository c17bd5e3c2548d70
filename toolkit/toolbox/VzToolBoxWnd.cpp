// CVzToolBoxWnd
//   ---- Construction and creation ----
//   ---- Nodes ----
//   ---- Activation and expansion ----
//   ---- Scroll window ----
// Measuring, layout, hit test and painting: VzToolBoxLayout.cpp, VzToolBoxPaint.cpp.
#include "toolkit/toolbox/VzToolBoxWnd.h"

// Creation through the runtime class uses the default constructor, so such an object holds
// kDefaultStyle until Create or PreSubclassWindow sets another style.
IMPLEMENT_DYNCREATE(CVzToolBoxWnd, CVzScrollWnd)

namespace
{
constexpr UINT kScrollBarId = 1;
constexpr int kLineStep = 16;
} // namespace

// ---- Construction and creation ----

CVzToolBoxWnd::CVzToolBoxWnd() : m_root(this)
{
    // The root is never shown, hit or selected.
    m_root.m_dwFlags = TOOLBOX_ITEM_DATA::kEnabled | TOOLBOX_ITEM_DATA::kList;
    // Registering here makes the class name known as soon as one toolbox object exists, before its
    // window does. The result is ignored because Create and PreCreateWindow ask again and fail on
    // a false answer.
    stat_RegisterWindowClass();
}

CVzToolBoxWnd::~CVzToolBoxWnd()
{
    // The nodes report their removal to a toolbox that is still whole.
    m_root.DeleteChildren();
    m_pActiveGroup = m_pPressed = m_pHovered = nullptr;
}

bool CVzToolBoxWnd::stat_RegisterWindowClass()
{
    const HINSTANCE hInstance = AfxGetInstanceHandle();
    WNDCLASS wc{};
    // A class that is already registered counts as success, which lets the constructor and both
    // creation paths call this freely.
    if (::GetClassInfo(hInstance, kWindowClassName, &wc))
        return true;
    wc.style = CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hInstance = hInstance;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kWindowClassName;
    return AfxRegisterClass(&wc) != FALSE;
}

BOOL CVzToolBoxWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!stat_RegisterWindowClass() || !CVzScrollWnd::PreCreateWindow(cs))
        return FALSE;
    // The class name is set after the base class has run, so it replaces whatever name the base
    // chose.
    cs.lpszClass = kWindowClassName;
    return TRUE;
}

bool CVzToolBoxWnd::Create(CWnd* pParent, const RECT& rect, UINT nId, DWORD dwWindowStyle, DWORD dwToolBoxStyle)
{
    if (!stat_RegisterWindowClass())
        return false;
    m_dwToolBoxStyle = dwToolBoxStyle;
    // CWnd::Create calls PreSubclassWindow while the window is being made. The flag makes that
    // hook return early, so the given style is not overwritten and OnToolBoxCreated runs once,
    // below.
    m_bCreating = true;
    const BOOL bCreated = CWnd::Create(kWindowClassName, _T(""), dwWindowStyle, rect, pParent, nId);
    m_bCreating = false;
    if (!bCreated)
        return false;
    // Every caller tests the answer: a window without its tips or scroll bar goes and creation fails.
    if (!OnToolBoxCreated()) {
        DestroyWindow();
        return false;
    }
    return true;
}

void CVzToolBoxWnd::PreSubclassWindow()
{
    CVzScrollWnd::PreSubclassWindow();
    if (m_bCreating)
        return;
    // A window made elsewhere carries the toolbox style in the low word of its style.
    const DWORD dwStyle = GetStyle();
    // Just the low 16 bits can arrive this way. kStyleHiddenCaptions (0x10000) and
    // kStyleTilesCrossGroups lie above them and have to be added later with ModifyToolBoxStyle.
    m_dwToolBoxStyle = dwStyle & 0xFFFF;
    ::SetWindowLongPtr(m_hWnd, GWL_STYLE, LONG_PTR(dwStyle & ~DWORD(0xFFFF)));
    // This hook returns nothing, so an exception is its way to report the failure.
    if (!OnToolBoxCreated())
        AfxThrowResourceException();
}

bool CVzToolBoxWnd::OnToolBoxCreated()
{
    EnableToolTips(TRUE);
    // The tip, like the scroll bar, is made only while it has no window, so calling this again
    // does not create a second one.
    if (!m_wndToolTip.GetSafeHwnd() && !m_wndToolTip.Create(this))
        return false;
    m_wndToolTip.Activate(TRUE);
    if (!CreateScrollBarCtrl())
        return false;
    InvalidateLayout(false, false);
    return true;
}

bool CVzToolBoxWnd::CreateScrollBarCtrl()
{
    if (m_wndScrollBar.GetSafeHwnd())
        return true;
    m_wndScrollBar.m_eOrientation = CVzScrollBar::PaintData::kSideRight;
    return m_wndScrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT | SBS_RIGHTALIGN, CRect(0, 0, 0, 0), this,
                                 kScrollBarId) != FALSE;
}

void CVzToolBoxWnd::PostNcDestroy()
{
    DestroyItemEditor(m_hWndEditor);
    if (m_wndContentExpand.GetSafeHwnd())
        m_wndContentExpand.Dismiss();
    CVzScrollWnd::PostNcDestroy();
}

DWORD CVzToolBoxWnd::ModifyToolBoxStyle(DWORD dwAdd, DWORD dwRemove, bool bUpdateNow)
{
    const DWORD dwOld = m_dwToolBoxStyle;
    // Removal is applied last, so a bit named in both arguments ends up cleared. For example, 0x1F
    // with 0x80 added and 0x18 removed gives 0x87.
    m_dwToolBoxStyle = (dwOld | dwAdd) & ~dwRemove;
    InvalidateLayout(bUpdateNow, false);
    return dwOld;
}

void CVzToolBoxWnd::InvalidateLayout(bool bUpdateNow, bool bEnsureVisible)
{
    // The flag is set before the early return, so a hidden toolbox or a caller that wants no
    // update still leaves the layout marked as out of date.
    m_bLayoutDirty = true;
    if (!bUpdateNow || !m_hWnd || !IsWindowVisible())
        return;
    if (m_dwToolBoxStyle & kStyleTreeScrollBar)
        UpdateScrollBars();
    RecalcLayout(bEnsureVisible, 0);
    Invalidate(TRUE);
}

void CVzToolBoxWnd::OnPaintManagerChanged(CVzPaintManager* pTheme)
{
    m_root.DropGeneratedIconImages();
    // The glyph icons belong to the toolbox and not to a node, so the walk from the root does not
    // reach them.
    for (CVzCmdIcon& icon : m_glyphIcons)
        icon.DropGeneratedStateImages();
    CVzScrollWnd::OnPaintManagerChanged(pTheme);
}

// ---- Nodes ----

CVzToolBoxWnd::TOOLBOX_ITEM_DATA* CVzToolBoxWnd::InsertItem(TOOLBOX_ITEM_DATA* pParent, LPCTSTR pszText,
                                                            const CVzCmdIcon* pIcon, int nPosition,
                                                            bool bUpdateNow)
{
    if (!pParent)
        pParent = &m_root;
    auto* pItem = new TOOLBOX_ITEM_DATA(this);
    if (pIcon && !pIcon->IsEmpty())
        pItem->SetIcon(*pIcon);
    pItem->SetText(pszText);
    pItem->m_pParent = pParent;
    TOOLBOX_ITEM_DATA* pBefore = pParent->m_pFirstChild;
    // The loop stops at the sibling the new node goes in front of. With three children, position 1
    // stops at the second child, while -1, 3 or 9 run off the end, leave null and so append.
    for (int i = 0; pBefore && (nPosition < 0 || i < nPosition); ++i)
        pBefore = pBefore->m_pNext;
    if (pBefore) {
        pItem->m_pNext = pBefore;
        // The old predecessor is taken from pBefore before pBefore's own back link is redirected
        // to the new node. Swapping these steps would lose the link to the earlier siblings.
        pItem->m_pPrev = pBefore->m_pPrev;
        if (pBefore->m_pPrev)
            pBefore->m_pPrev->m_pNext = pItem;
        else
            pParent->m_pFirstChild = pItem;
        pBefore->m_pPrev = pItem;
    } else {
        // In an empty parent pLast stays null, and the new node becomes the first child with no
        // predecessor.
        TOOLBOX_ITEM_DATA* pLast = pParent->m_pFirstChild;
        while (pLast && pLast->m_pNext)
            pLast = pLast->m_pNext;
        pItem->m_pPrev = pLast;
        if (pLast)
            pLast->m_pNext = pItem;
        else
            pParent->m_pFirstChild = pItem;
    }
    // The notification comes once the node is fully linked, so a handler can navigate from it, and
    // before the layout is invalidated, so changes made by the handler are covered too.
    OnItemInserted(pItem);
    InvalidateLayout(bUpdateNow, true);
    return pItem;
}

bool CVzToolBoxWnd::RemoveItem(TOOLBOX_ITEM_DATA* pItem, bool bChildrenOnly, bool bUpdateNow)
{
    // The root is a member of the toolbox and cannot be deleted itself, but its children can be
    // removed through it.
    if (!pItem || (pItem == &m_root && !bChildrenOnly))
        return false;
    // The editor may hold the node, or one inside it.
    DestroyItemEditor(m_hWndEditor);
    // Emptying the root takes the active group with it, so the pointer is cleared before the nodes
    // are destroyed.
    if (pItem == &m_root)
        m_pActiveGroup = nullptr;
    if (bChildrenOnly)
        pItem->DeleteChildren();
    else
        pItem->DeleteItem(true);
    InvalidateLayout(bUpdateNow, true);
    return true;
}

void CVzToolBoxWnd::RemoveAllItems(bool bUpdateNow)
{
    DestroyItemEditor(m_hWndEditor);
    m_pActiveGroup = nullptr;
    m_root.DeleteChildren();
    InvalidateLayout(bUpdateNow, false);
}

// ---- Activation and expansion ----

bool CVzToolBoxWnd::ActivateItem(TOOLBOX_ITEM_DATA* pItem, bool bAnimate, bool bEnsureVisible)
{
    // The editor sits over the node's old place, which the activation moves.
    DestroyItemEditor(m_hWndEditor);
    if (!pItem || pItem == &m_root)
        return false;
    if (pItem->IsGroup()) {
        if (!(pItem->m_dwFlags & TOOLBOX_ITEM_DATA::kActive)) {
            // The old group and its scroll offsets are read before the new group becomes active,
            // because the animation below needs the values from before the switch.
            TOOLBOX_ITEM_DATA* pOld = m_pActiveGroup;
            const int nOldScroll = m_nActiveScroll, nOldScrollMax = m_nActiveScrollMax;
            pItem->ModifyFlags(TOOLBOX_ITEM_DATA::kActive, 0);
            m_pActiveGroup = pItem;
            // One selection for the whole toolbox means clearing the items of the other groups.
            // The new group's own selection stays. The flag is cleared directly, bypassing
            // ModifyFlags.
            if (m_dwToolBoxStyle & kStyleOneSelection)
                for (TOOLBOX_ITEM_DATA* pGroup = m_root.m_pFirstChild; pGroup; pGroup = pGroup->m_pNext)
                    if (pGroup != pItem)
                        for (TOOLBOX_ITEM_DATA* p = pGroup->m_pFirstChild; p; p = p->m_pNext)
                            p->m_dwFlags &= ~TOOLBOX_ITEM_DATA::kSelected;
            if (bAnimate && pOld && pOld != pItem && m_hWnd) {
                // The old group's items close with the offset they were scrolled to.
                m_nActiveScroll = 0;
                m_nCollapsingScroll = nOldScroll;
                m_nCollapsingScrollMax = nOldScrollMax;
                AnimateGroupSwitch(pOld, bEnsureVisible);
            }
        }
    } else {
        // An item needs its group first: in tree mode the group is expanded (action 2), then
        // activated without animation, and last the item is selected. The nested calls merely mark
        // the layout as out of date, leaving the update to the end of this call.
        TOOLBOX_ITEM_DATA* pGroup = pItem->m_pParent;
        if ((m_dwToolBoxStyle & kStyleTreeMode) && !ExpandGroup(pGroup, 2, false, false))
            return false;
        if (!ActivateItem(pGroup, false, false))
            return false;
        pItem->ModifyFlags(TOOLBOX_ITEM_DATA::kSelected, 0);
    }
    // bAnimate also decides whether the window is updated now. Without it the new state waits for
    // the next layout.
    InvalidateLayout(bAnimate, bEnsureVisible);
    return true;
}

namespace
{
// The system's millisecond clock and a sleeping wait.
class CSystemClock : public CVzToolBoxWnd::IAnimationClock
{
public:
    DWORD NowMs() override { return ::GetTickCount(); }
    void WaitMs(DWORD nMs) override { ::Sleep(nMs); }
};
} // namespace

// The percentage runs 0, 4, up to 28, then 32, 40, up to 96, and the next step to 104 ends the
// loop. That makes 17 frames, at least about 170 ms in all, during which the calling thread is
// blocked.
void CVzToolBoxWnd::AnimateGroupSwitch(TOOLBOX_ITEM_DATA* pOld, bool bEnsureVisible)
{
    static CSystemClock s_systemClock;
    IAnimationClock& clock = m_pClock ? *m_pClock : s_systemClock;
    // The handle is copied so that the loop can notice when the window is destroyed during a
    // frame.
    const HWND hWnd = m_hWnd;
    pOld->m_dwFlags |= TOOLBOX_ITEM_DATA::kCollapsing;
    // No messages are processed meanwhile: each frame is shown by updating the window directly.
    for (m_nAnimationPercent = 0; m_nAnimationPercent < 100 && ::IsWindow(hWnd);
         m_nAnimationPercent += m_nAnimationPercent < kAnimationSlowBelow ? kAnimationSlowStep : kAnimationFastStep) {
        const DWORD dwStart = clock.NowMs();
        InvalidateLayout(true, bEnsureVisible);
        UpdateWindow();
        // Unsigned subtraction keeps the elapsed time right even when the millisecond counter
        // wraps to zero between the two readings.
        const DWORD dwSpent = clock.NowMs() - dwStart;
        if (dwSpent < kAnimationFrameMs)
            clock.WaitMs(kAnimationFrameMs - dwSpent);
    }
    // The value -1 marks that no switch is running. It is restored together with the collapsing
    // state, so later layouts no longer see a closing group.
    m_nAnimationPercent = -1;
    pOld->m_dwFlags &= ~TOOLBOX_ITEM_DATA::kCollapsing;
    m_pCollapsing = nullptr;
    m_nCollapsingScroll = m_nCollapsingScrollMax = 0;
}

bool CVzToolBoxWnd::IsGroupExpanded(const TOOLBOX_ITEM_DATA* pItem) const
{
    // Outside tree mode the answer is false even for a group that carries kExpanded.
    return (m_dwToolBoxStyle & kStyleTreeMode) && pItem && pItem->IsGroup() &&
           (pItem->m_dwFlags & TOOLBOX_ITEM_DATA::kExpanded);
}

bool CVzToolBoxWnd::ExpandGroup(TOOLBOX_ITEM_DATA* pGroup, int nAction, bool bUpdateNow, bool bEnsureVisible)
{
    // Refusal is reserved for a wrong mode, node or action. Expanding a group that is already
    // expanded still returns true, and ActivateItem relies on that when it expands an item's
    // group.
    if (!(m_dwToolBoxStyle & kStyleTreeMode) || !pGroup || !pGroup->IsGroup() || nAction < 1 || nAction > 3)
        return false;
    const bool bExpand = nAction == 2 || (nAction == 3 && !(pGroup->m_dwFlags & TOOLBOX_ITEM_DATA::kExpanded));
    pGroup->ModifyFlags(bExpand ? TOOLBOX_ITEM_DATA::kExpanded : 0, bExpand ? 0 : TOOLBOX_ITEM_DATA::kExpanded);
    InvalidateLayout(bUpdateNow, bEnsureVisible);
    return true;
}

// ---- Scroll window ----

CScrollBar* CVzToolBoxWnd::GetScrollBarCtrl(int nBar) const
{
    // There is no horizontal bar. The member is mutable so that this const method can hand out a
    // pointer that callers may modify.
    return nBar == SB_VERT && m_hWnd && m_wndScrollBar.m_hWnd ? &m_wndScrollBar : nullptr;
}

void CVzToolBoxWnd::GetScrollTotalSize(CSize& size) const
{
    // The width of zero leaves nothing to scroll sideways. The height is the stored m_nTreeHeight,
    // so it is as current as the last layout that set it.
    size = CSize(0, m_nTreeHeight);
}

void CVzToolBoxWnd::GetScrollPageSize(CSize& size, int) const
{
    CRect rcClient;
    if (m_hWnd)
        GetClientRect(rcClient);
    // Without a window the rectangle keeps its initial zeros, so the page height is 0.
    size = CSize(0, rcClient.Height());
}

void CVzToolBoxWnd::GetScrollLineSize(CSize& size, int) const
{
    size = CSize(0, kLineStep);
}
