// CVzControlBar, in sections: statics (registered messages, the array of all bars, the window class);
// construction and creation; dock-position queries; window life. Layout, the window procedure,
// command update, visibility and the context menu live in the VzControlBar*.cpp files beside this one.
#include "toolkit/bars/controlbar/VzControlBar.h"

#include <algorithm>

#include "toolkit/bars/controlbar/VzBarWindowClass.h"
#include "toolkit/bars/docking/VzBarNcAreaButton.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

IMPLEMENT_DYNCREATE(CVzControlBar, CControlBar)

// ---- Statics ----

LPCTSTR const CVzControlBar::kWindowClassName = _T("VaraZER-ControlBar");

// The system gives every caller that registers the same text the same number, so the text is the
// message's identity: changing it cuts off handlers registered under the old one. The numbers are
// known only at run time and cannot serve as case labels.
const UINT CVzControlBar::g_nMsgConstructPopupMenu =
    ::RegisterWindowMessage(_T("CVzControlBar::g_nMsgConstructPopupMenu"));
const UINT CVzControlBar::g_nMsgCreateTabbedBar =
    ::RegisterWindowMessage(_T("CVzControlBar::g_nMsgCreateTabbedBar"));
const UINT CVzControlBar::g_nMsgCustomNcAreaQuery =
    ::RegisterWindowMessage(_T("CVzControlBar::g_nMsgCustomNcAreaQuery"));
const UINT CVzControlBar::g_nMsgDrawTrackedArea =
    ::RegisterWindowMessage(_T("CVzControlBar::g_nMsgDrawTrackedArea"));
const UINT CVzControlBar::g_nMsgPutToPopupMenu =
    ::RegisterWindowMessage(_T("CVzControlBar::g_nMsgPutToPopupMenu"));
const UINT CVzControlBar::g_nMsgQueryFocusChangingEnabled =
    ::RegisterWindowMessage(_T("CVzControlBar::g_nMsgQueryFocusChangingEnabled"));
const UINT CVzControlBar::g_nMsgQueryIcon = ::RegisterWindowMessage(_T("CVzControlBar::g_nMsgQueryIcon"));
const UINT CVzControlBar::g_nMsgQueryRepositionCalcEffect =
    ::RegisterWindowMessage(_T("CVzControlBar::g_nMsgQueryRepositionCalcEffect"));

namespace {
// Every live bar in construction order.
CArray<CVzControlBar*, CVzControlBar*>& AllBars()
{
    // Built on first use, so the array is ready even for a bar constructed during static
    // initialization.
    static CArray<CVzControlBar*, CVzControlBar*> s_arrBars;
    return s_arrBars;
}

// Frames registered with an option word (refusing bar drags and command updates); this system
// registers none, so every lookup finds no entry.
CTypedPtrMap<CMapPtrToWord, CFrameWnd*, WORD>& FrameOptionMap()
{
    static CTypedPtrMap<CMapPtrToWord, CFrameWnd*, WORD> s_mapFrames(10);
    return s_mapFrames;
}

// CBRS bits a bar keeps from the style it is created with (alignment, borders, options, gripper).
constexpr DWORD kBarStyleMask = 0x0040FFFF;
// The window-style part of that style.
constexpr DWORD kWindowStyleMask = 0xFFBF0000;
constexpr DWORD kRightToLeftExStyles = WS_EX_LAYOUTRTL | WS_EX_RTLREADING;
// The floor of an NC metric taken from the frame metrics.
constexpr int kMaxDefaultSeparator = 4;

int SmallCaptionHeight()
{
    return ::GetSystemMetrics(SM_CYSMCAPTION);
}

// A child window inherits WS_EX_LAYOUTRTL from a mirrored parent, which would flip its client x
// axis. The test avoids a needless frame change when both bits are already clear.
void RemoveRightToLeft(CWnd& wnd)
{
    if ((wnd.GetExStyle() & kRightToLeftExStyles) != 0)
        wnd.ModifyStyleEx(kRightToLeftExStyles, 0, SWP_FRAMECHANGED);
}
} // namespace

INT_PTR CVzControlBar::stat_GetBarCount()
{
    return AllBars().GetSize();
}

// An index out of range gives null, so a caller whose count went stale because a bar was destroyed
// must check the result.
CVzControlBar* CVzControlBar::stat_GetBarAt(INT_PTR nIndex)
{
    return nIndex >= 0 && nIndex < AllBars().GetSize() ? AllBars()[nIndex] : nullptr;
}

bool CVzControlBar::g_bDockingLocked = false;

// pnFlag may be null to ask only whether an entry exists; it is left untouched when the answer is
// false.
bool CVzControlBar::stat_LookupFrameFlag(CFrameWnd* pFrame, WORD* pnFlag)
{
    WORD nFlag = 0;
    if (!pFrame || !FrameOptionMap().Lookup(pFrame, nFlag))
        return false;
    if (pnFlag)
        *pnFlag = nFlag;
    return true;
}

bool CVzControlBar::RegisterControlBarWindowClass()
{
    static bool s_bRegistered = false;
    // CS_DBLCLKS is needed for OnLButtonDblClk: without it the window gets no client-area
    // double-click messages. The two redraw styles repaint the whole client area when its size
    // changes.
    return VzBarWindowClass::Register(kWindowClassName, CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, s_bRegistered);
}

// ---- Construction and creation ----

CVzControlBar::CVzControlBar()
    : m_nGripperHeightAtTop(SmallCaptionHeight() + 1), m_nGripperWidthAtLeft(SmallCaptionHeight() + 1),
      m_nSeparatorHeight(std::min(::GetSystemMetrics(SM_CYFRAME), kMaxDefaultSeparator)),
      m_nSeparatorWidth(std::min(::GetSystemMetrics(SM_CXFRAME), kMaxDefaultSeparator)),
      m_nMinHorzNcExtent(SmallCaptionHeight() + m_nSeparatorWidth + 1),
      m_nMinVertNcExtent(SmallCaptionHeight() + m_nSeparatorHeight + 1)
{
    // A failure is ignored here because CreateBar and PreCreateWindow ask again and refuse to go
    // on without the class.
    RegisterControlBarWindowClass();
    // The bar is listed before it has a window, so code that walks the array can meet a null
    // m_hWnd.
    AllBars().Add(this);
}

CVzControlBar::~CVzControlBar()
{
    // RemoveAt moves the later bars down by one and keeps their order, so an index held across a
    // bar's destruction may name another bar.
    CArray<CVzControlBar*, CVzControlBar*>& arrBars = AllBars();
    for (INT_PTR i = 0; i < arrBars.GetSize(); ++i) {
        if (arrBars[i] == this) {
            arrBars.RemoveAt(i);
            break;
        }
    }
    for (INT_PTR i = 0; i < m_arrNcButtons.GetSize(); ++i)
        m_arrNcButtons[i]->Destroy();
    m_arrNcButtons.RemoveAll();
}

BOOL CVzControlBar::CreateBar(LPCTSTR lpszWindowName, CWnd* pParentWnd, UINT nID, DWORD dwStyle)
{
    if (!RegisterControlBarWindowClass())
        return FALSE;
    // The two style masks share no bit and together cover all 32, so each bit of dwStyle goes
    // either to the bar style or to the window style. CBRS_GRIPPER has the value of WS_DLGFRAME
    // and would otherwise give the window a dialog frame. m_dwStyle is set before the window is
    // created because PreSubclassWindow reads it during creation.
    m_dwStyle = dwStyle & kBarStyleMask;
    CString strText = lpszWindowName ? lpszWindowName : _T("");
    // Only a null name starts the lookup; an empty string passed in stays the caption. The
    // command's menu text comes first, then the string resource with the bar's id, and if neither
    // is found the caption is empty.
    if (!lpszWindowName && nID != 0 && nID != UINT(-1)) {
        LPCTSTR lpszProfile =
            pParentWnd ? g_CmdManager->ProfileNameFromWnd(pParentWnd->GetSafeHwnd()) : nullptr;
        if (const CVzCmdItem* pItem = lpszProfile ? g_CmdManager->CmdGetPtr(lpszProfile, nID) : nullptr) {
            strText = pItem->m_sMenuText;
            strText.Remove(_T('&'));
        } else if (!g_ResourceManager->LoadString(strText, nID)) {
            strText.Empty();
        }
    }
    // Only the part before the first line feed is kept, whatever the source: "Tools\nShow the
    // tools" becomes "Tools".
    const int nLineFeed = strText.Find(_T('\n'));
    if (nLineFeed >= 0)
        strText = strText.Left(nLineFeed);
    const DWORD dwWindowStyle = (dwStyle & kWindowStyleMask) | WS_CLIPCHILDREN;
    if (!CWnd::Create(kWindowClassName, strText, dwWindowStyle, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    RemoveRightToLeft(*this);
    return TRUE;
}

BOOL CVzControlBar::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!RegisterControlBarWindowClass() || !CControlBar::PreCreateWindow(cs))
        return FALSE;
    // Set after the base call, so that a class name chosen there does not replace the bar's own.
    cs.lpszClass = kWindowClassName;
    return TRUE;
}

void CVzControlBar::PreSubclassWindow()
{
    CControlBar::PreSubclassWindow();
    // An object kept after its window was destroyed can get a new window, which must not start out
    // marked as closing.
    m_nBarOptions &= ~kOptClosing;
    if (!IsInFixedMode()) {
        CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
        // Under a parent that is neither a control bar (dock bars included) nor a frame, such as a
        // dialog, the bar goes into fixed mode. A parent without a permanent framework object is
        // not recognised and leaves the mode unchanged.
        if (pParent && !pParent->IsKindOf(RUNTIME_CLASS(CControlBar)) &&
            !pParent->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
            m_nBarOptions |= kOptFixedMode;
            // A bar subclassed from a dialog carries its CBRS bits in its window style; a bar made by
            // CreateBar keeps the ones it was given, which its window style no longer holds.
            m_dwStyle |= GetStyle() & kBarStyleMask;
        }
    }
    // Tested after the merge above, so that a tooltip bit taken from the window style counts too.
    if (m_dwStyle & CBRS_TOOLTIPS)
        EnableToolTips();
    RemoveRightToLeft(*this);
}

BOOL CVzControlBar::DestroyWindow()
{
    // Runs while the window still exists, since the fades run on its timers.
    StopAllAnimations();
    return m_hWnd ? CControlBar::DestroyWindow() : TRUE;
}

void CVzControlBar::PostNcDestroy()
{
    // Unless m_bKeepObjectOnDestroy is set, the bar must have been allocated with new, and nothing
    // may touch it once its window is gone. A bar that is a member of another object has to set
    // the flag.
    if (!m_bKeepObjectOnDestroy)
        delete this;
}

// ---- Dock-position queries ----

UINT CVzControlBar::GetDockBarCtrlId() const
{
    // The recorded dock bar wins; the parent window is consulted only when there is none.
    CWnd* pDockBar = m_pDockBar;
    if (!pDockBar && m_hWnd) {
        CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
        if (pParent && pParent->IsKindOf(RUNTIME_CLASS(CDockBar)))
            pDockBar = pParent;
    }
    if (pDockBar && ::IsWindow(pDockBar->m_hWnd))
        return UINT(::GetDlgCtrlID(pDockBar->m_hWnd));
    // Also the answer for a bar with no dock bar or no window, so this id alone does not prove
    // that the bar floats.
    return kDockBarFloat;
}

bool CVzControlBar::IsDocked() const
{
    // A bar without a dock site cannot float, so it counts as docked.
    if (!m_pDockSite)
        return true;
    const UINT nId = GetDockBarCtrlId();
    // The four side ids run without a gap from 0xE81B to 0xE81E, and the floating id 0xE81F lies
    // just past them.
    return nId >= kDockBarTop && nId <= kDockBarBottom;
}

bool CVzControlBar::IsDockedAtTop() const
{
    // Without a dock site the style decides, and either bit is enough: a border at the bottom also
    // means the top side. A bar with borders on all sides therefore answers true to all four side
    // queries.
    return m_pDockSite ? GetDockBarCtrlId() == kDockBarTop
                       : (m_dwStyle & (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)) != 0;
}

bool CVzControlBar::IsDockedAtBottom() const
{
    return m_pDockSite ? GetDockBarCtrlId() == kDockBarBottom
                       : (m_dwStyle & (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)) != 0;
}

bool CVzControlBar::IsDockedAtLeft() const
{
    return m_pDockSite ? GetDockBarCtrlId() == kDockBarLeft
                       : (m_dwStyle & (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)) != 0;
}

bool CVzControlBar::IsDockedAtRight() const
{
    return m_pDockSite ? GetDockBarCtrlId() == kDockBarRight
                       : (m_dwStyle & (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)) != 0;
}

bool CVzControlBar::IsDockedHorizontally() const
{
    // Without a dock site this and IsDockedVertically can both be true; with one, at most one of
    // them is, and neither for a floating bar.
    if (!m_pDockSite)
        return (m_dwStyle & (CBRS_ORIENT_HORZ | CBRS_BORDER_TOP | CBRS_BORDER_BOTTOM)) != 0;
    const UINT nId = GetDockBarCtrlId();
    return nId == kDockBarTop || nId == kDockBarBottom;
}

bool CVzControlBar::IsDockedVertically() const
{
    if (!m_pDockSite)
        return (m_dwStyle & (CBRS_ORIENT_VERT | CBRS_BORDER_LEFT | CBRS_BORDER_RIGHT)) != 0;
    const UINT nId = GetDockBarCtrlId();
    return nId == kDockBarLeft || nId == kDockBarRight;
}

bool CVzControlBar::IsFloating() const
{
    // The window and parent frame are required because GetDockBarCtrlId gives the floating id to a
    // bar that is not placed yet as well.
    return m_pDockSite && !IsDocked() && m_hWnd && GetParentFrame() != nullptr;
}

CFrameWnd* CVzControlBar::stat_GetDockingFrame(const CControlBar* pBar)
{
    if (!pBar)
        return nullptr;
    // The dock site is the main frame even while the bar floats, so the walk up the parents is
    // needed only for a bar without one. The result can be null.
    if (pBar->m_pDockSite)
        return pBar->m_pDockSite;
    CFrameWnd* pFrame = pBar->m_hWnd ? pBar->GetParentFrame() : nullptr;
    // A floating bar's frame docks nothing itself; any other mini frame is the bar's own frame.
    if (pFrame && pFrame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)))
        pFrame = pFrame->GetParentFrame();
    return pFrame;
}

CWnd* CVzControlBar::stat_GetNonChildAncestor(CWnd* pWnd)
{
    // The search starts at the window itself, so a window without WS_CHILD is its own answer.
    HWND hWnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    while (hWnd && (::GetWindowLong(hWnd, GWL_STYLE) & WS_CHILD))
        hWnd = ::GetParent(hWnd);
    // FromHandle may return a temporary object that the framework deletes at idle time, so callers
    // must not store the pointer.
    return hWnd ? CWnd::FromHandle(hWnd) : nullptr;
}
