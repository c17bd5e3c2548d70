// CVzPageContainerWnd, sections: construction and creation, the page records and what they ask the
// container, adding, finding and removing pages, expanding. Layout and hit testing are in
// VzPageContainerLayout.cpp, painting in VzPageContainerPaint.cpp, input in VzPageContainerInput.cpp,
// the caption editor in VzPageContainerEditor.cpp.
#include "toolkit/controls/pages/VzPageContainerWnd.h"

#include "toolkit/controls/expand/VzContentExpandWnd.h"
#include "toolkit/grid/scroll/VzScrollBar.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPmHolderBridge.h"

#include "framework/include/AfxToolTipCtrl.h"

#include <algorithm>

// Keeps the pages as records in m_pages and carries the window from creation to its end. Create
// and PreSubclassWindow are the two ways in, and both lead to OnPageContainerCreated. Adding,
// removing and expanding pages change the records first and then call UpdateLayout, which works
// from their flags and natural sizes. A record's getters go back through the container's virtual
// methods, so a derived container can change icon, text, font or glyph in one place. The hovered,
// pressed and to-be-shown pages are plain pointers to records that m_pages owns, so a removal has
// to clear them.
IMPLEMENT_DYNCREATE(CVzPageContainerWnd, CWnd)

namespace {

constexpr LPCTSTR kWindowClassName = _T("VaraZER-PageContainerWnd");

bool RegisterWindowClass()
{
    const HINSTANCE hInstance = AfxGetInstanceHandle();
    WNDCLASS wc{};
    // Create and PreCreateWindow both register, so the second call finds the class present and
    // must count that as success.
    if (::GetClassInfo(hInstance, kWindowClassName, &wc))
        return true;
    wc.style = CS_GLOBALCLASS;
    // The framework puts its own window procedure in place when the window is created, so the
    // class needs no more than the default one.
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hInstance = hInstance;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kWindowClassName;
    return AfxRegisterClass(&wc) != FALSE;
}

// Follows the theme for the container: a new theme brings new caption fonts, so the layout is redone.
class CContainerBridge : public CVzPmHolderBridge
{
public:
    explicit CContainerBridge(CVzPageContainerWnd& wnd) : m_wnd(wnd) { RegisterBridge(true); }
    ~CContainerBridge() override { UnregisterBridge(); }
    // Read anew at each call: the bridge is made in the container's constructor, when there is no
    // window yet.
    HWND GetBridgeWindow() const override { return m_wnd.m_hWnd; }
    void OnPaintManagerChanged(CVzPaintManager* pTheme) override
    {
        CVzPmHolderBridge::OnPaintManagerChanged(pTheme);
        m_wnd.UpdateLayout(true);
    }

private:
    CVzPageContainerWnd& m_wnd;
};

} // namespace

// With the defaults an animation lasts at least 4 x 15 = 60 ms, longer if a layout takes more than
// its 15 ms.
int CVzPageContainerWnd::g_nExpandAnimationSteps = 4;
bool CVzPageContainerWnd::g_bExpandAnimationEasing = true;
UINT CVzPageContainerWnd::g_nExpandAnimationStepMs = 15;
// The system gives the same number to whoever registers this string, so a page window can
// recognise the message by registering the name itself.
const UINT CVzPageContainerWnd::g_nMsgQueryCancelResetDragCursor =
    ::RegisterWindowMessageW(L"CVzPageContainerWnd::g_nMsgQueryCancelResetDragCursor");

// ---- Construction and creation ----

CVzPageContainerWnd::CVzPageContainerWnd()
    : m_pBridge(std::make_unique<CContainerBridge>(*this)), m_pToolTip(std::make_unique<CToolTipCtrl>()),
      m_pContentExpand(std::make_unique<CVzContentExpandWnd>())
{
}

CVzPageContainerWnd::~CVzPageContainerWnd()
{
    // The bridge goes first, so that no theme change can ask for a layout while the parts below
    // are being taken down.
    m_pBridge.reset();
    if (m_pScrollBar && m_pScrollBar->GetSafeHwnd())
        m_pScrollBar->DestroyWindow();
    if (m_pContentExpand->GetSafeHwnd())
        m_pContentExpand->DestroyWindow();
    if (m_pToolTip->GetSafeHwnd())
        m_pToolTip->DestroyWindow();
}

bool CVzPageContainerWnd::Create(CWnd* pParent, const RECT& rect, UINT nId, DWORD dwContainerStyle,
                                 DWORD dwWindowStyle)
{
    if (!RegisterWindowClass())
        return false;
    m_dwPageContainerStyle = dwContainerStyle;
    // Tells PreSubclassWindow, which runs inside CWnd::Create, that the container style came as a
    // parameter. Without the bit it would overwrite that style from the window style and run
    // OnPageContainerCreated a second time.
    m_nState |= kStateOwnCreation;
    const BOOL bCreated = CWnd::Create(kWindowClassName, _T(""), dwWindowStyle, rect, pParent, nId);
    m_nState &= ~kStateOwnCreation;
    return bCreated && OnPageContainerCreated();
}

BOOL CVzPageContainerWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!RegisterWindowClass() || !CWnd::PreCreateWindow(cs))
        return FALSE;
    // Set after the base call, so that this class name wins over whatever the caller or the base
    // put there.
    cs.lpszClass = kWindowClassName;
    return TRUE;
}

void CVzPageContainerWnd::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    if (m_nState & kStateOwnCreation)
        return;
    // A window made elsewhere carries the container style in the low word of its style.
    const DWORD dwStyle = GetStyle();
    // Container bits from 0x10000 up cannot arrive this way and end up clear. A window style of
    // 0x50000006 gives the container style 6 (exclusive and fit) and leaves 0x50000000 on the
    // window.
    m_dwPageContainerStyle = dwStyle & 0xFFFF;
    ::SetWindowLongPtr(m_hWnd, GWL_STYLE, LONG_PTR(dwStyle & ~DWORD(0xFFFF)));
    // This method has no return value, so an exception is its way to report the failure.
    if (!OnPageContainerCreated())
        AfxThrowResourceException();
}

bool CVzPageContainerWnd::OnPageContainerCreated()
{
    EnableToolTips(TRUE);
    // An existing tip window is kept, so a second call does no harm here.
    if (!m_pToolTip->GetSafeHwnd() && !m_pToolTip->Create(this))
        return false;
    m_pToolTip->Activate(TRUE);
    // Comes before the layout because it may change which pages are expanded.
    NormalizeExpansion();
    UpdateLayout(false);
    return true;
}

void CVzPageContainerWnd::PostNcDestroy()
{
    CloseCaptionEditor(false);
    if (m_pContentExpand->GetSafeHwnd())
        m_pContentExpand->Dismiss();
    // The page windows were children and went down with the container, so just the records are
    // dropped here; GetPageWindow filters out their dead handles.
    RemoveAllPages(false, false);
    CWnd::PostNcDestroy();
}

void CVzPageContainerWnd::SetPageContainerStyle(DWORD dwStyle, bool bRedraw)
{
    m_dwPageContainerStyle = dwStyle;
    UpdateLayout(bRedraw);
}

// Needs both bits: kStyleFit without kStyleExclusive still means scrolling mode. The default style
// ends in hex E, which contains both, so a default container is in fit mode.
bool CVzPageContainerWnd::IsFitMode() const
{
    return (m_dwPageContainerStyle & (kStyleExclusive | kStyleFit)) == (kStyleExclusive | kStyleFit);
}

bool CVzPageContainerWnd::UsesScrollBarCtrl() const
{
    return !IsFitMode() && (m_dwPageContainerStyle & kStyleScrollBarCtrl) != 0;
}

// ---- The page records ----

HWND CVzPageContainerWnd::PAGE_ITEM_INFO::GetPageWindow() const
{
    return m_hWndPage && ::IsWindow(m_hWndPage) ? m_hWndPage : nullptr;
}

bool CVzPageContainerWnd::PAGE_ITEM_INFO::IsEnabled() const
{
    const HWND hWnd = GetPageWindow();
    return hWnd && ::IsWindowEnabled(hWnd);
}

// Asks the window's real parent first, so a page window moved into another container answers with
// that one. m_pContainer steps in when the window is gone or its parent has no permanent CWnd, as
// with a page added before the container's window exists. A permanent parent of another class
// gives null.
CVzPageContainerWnd* CVzPageContainerWnd::PAGE_ITEM_INFO::GetContainer() const
{
    const HWND hWnd = GetPageWindow();
    CWnd* pParent = hWnd ? CWnd::FromHandlePermanent(::GetParent(hWnd)) : nullptr;
    return pParent ? DYNAMIC_DOWNCAST(CVzPageContainerWnd, pParent) : m_pContainer;
}

HFONT CVzPageContainerWnd::PAGE_ITEM_INFO::GetCaptionFont(bool bVertical) const
{
    if (CVzPageContainerWnd* pContainer = GetContainer())
        return pContainer->GetPageCaptionFont(*this, bVertical);
    return HFONT(::GetStockObject(DEFAULT_GUI_FONT));
}

// Not const, because the pointer may lead to the record's own icon, which the caller can then
// change.
CVzCmdIcon* CVzPageContainerWnd::PAGE_ITEM_INFO::GetIcon()
{
    CVzPageContainerWnd* pContainer = GetContainer();
    return pContainer ? pContainer->GetPageIcon(*this) : &m_iconCaption;
}

CString CVzPageContainerWnd::PAGE_ITEM_INFO::GetCaptionText() const
{
    CVzPageContainerWnd* pContainer = GetContainer();
    return pContainer ? pContainer->GetPageCaptionText(*this) : m_strCaptionText;
}

int CVzPageContainerWnd::PAGE_ITEM_INFO::GetExpandGlyphCode() const
{
    CVzPageContainerWnd* pContainer = GetContainer();
    return pContainer ? pContainer->GetExpandGlyph(*this, IsExpanded())
                      : (IsExpanded() ? kGlyphExpanded : kGlyphCollapsed);
}

void CVzPageContainerWnd::PAGE_ITEM_INFO::MeasureCaption(CSize& sizeCaption, CDC& dc, bool bVertical,
                                                        PAGE_ITEM_INFO* pPrevious)
{
    CVzPageContainerWnd* pContainer = GetContainer();
    // Without a container the caller gets a zero size, and the measurements stored earlier stay as
    // they were.
    if (!pContainer) {
        sizeCaption = CSize(0, 0);
        return;
    }
    CSize sizeText;
    pContainer->MeasurePageCaption(dc, bVertical, *this, pPrevious, sizeCaption, sizeText);
    m_sizeCaption = sizeCaption;
    m_nCaptionExtent1 = sizeText.cx;
    m_nCaptionExtent2 = sizeText.cy;
}

// Hands its own string to the container by reference, so the container decides what is written
// there. A null text counts as empty.
void CVzPageContainerWnd::PAGE_ITEM_INFO::SetCaption(LPCTSTR lpszText)
{
    if (CVzPageContainerWnd* pContainer = GetContainer())
        pContainer->SetPageCaptionText(*this, m_strCaptionText, lpszText);
    else
        m_strCaptionText = lpszText ? lpszText : _T("");
}

CVzCmdIcon* CVzPageContainerWnd::GetPageIcon(PAGE_ITEM_INFO& page)
{
    return &page.m_iconCaption;
}

CString CVzPageContainerWnd::GetPageCaptionText(const PAGE_ITEM_INFO& page) const
{
    return page.m_strCaptionText;
}

void CVzPageContainerWnd::SetPageCaptionText(PAGE_ITEM_INFO&, CString& strCaption, LPCTSTR lpszText)
{
    strCaption = lpszText ? lpszText : _T("");
    UpdateLayout(false);
}

// The handle still belongs to the theme: callers must not delete it or keep it across a theme
// change.
HFONT CVzPageContainerWnd::GetPageCaptionFont(const PAGE_ITEM_INFO&, bool bVertical) const
{
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    if (!bVertical)
        return HFONT(pTheme->fontNormal.GetSafeHandle());
    return HFONT(((m_dwPageContainerStyle & kStyleReversedVerticalText) ? pTheme->fontNormalVertRight
                                                                        : pTheme->fontNormalVertLeft)
                     .GetSafeHandle());
}

int CVzPageContainerWnd::GetExpandGlyph(const PAGE_ITEM_INFO&, bool bExpanded) const
{
    return bExpanded ? kGlyphExpanded : kGlyphCollapsed;
}

// ---- Adding, finding and removing pages ----

int CVzPageContainerWnd::InsertPage(int nIndex, HWND hWndPage, LPCTSTR lpszCaption, const CVzCmdIcon* pIcon,
                                    bool bExpanded, bool bRedraw)
{
    if (!hWndPage || !::IsWindow(hWndPage) || hWndPage == m_hWnd || FindPageByHwnd(hWndPage) >= 0)
        return -1;
    auto pPage = std::make_unique<PAGE_ITEM_INFO>();
    pPage->m_pContainer = this;
    pPage->m_hWndPage = hWndPage;
    pPage->m_strCaptionText = lpszCaption ? lpszCaption : _T("");
    if (pIcon)
        pPage->m_iconCaption = *pIcon;
    pPage->m_nFlags = BYTE(PAGE_ITEM_INFO::kFlagVisible | (bExpanded ? PAGE_ITEM_INFO::kFlagExpanded : 0));
    RECT rcWindow;
    ::GetWindowRect(hWndPage, &rcWindow);
    // Keeps the size and drops the position: a window at (100, 50) to (300, 170) gives (0, 0, 200,
    // 120). It is taken before the first layout can resize the window.
    pPage->m_rcContent.SetRect(0, 0, rcWindow.right - rcWindow.left, rcWindow.bottom - rcWindow.top);
    // SetParent leaves the style bits alone, so a former popup has to be turned into a child by
    // hand. Without a container window the page keeps its parent for now.
    if (m_hWnd && ::GetParent(hWndPage) != m_hWnd) {
        ::SetParent(hWndPage, m_hWnd);
        ::SetWindowLongPtr(hWndPage, GWL_STYLE, (::GetWindowLongPtr(hWndPage, GWL_STYLE) & ~WS_POPUP) | WS_CHILD);
    }
    // An index out of range on either side appends: with three pages, -1 and 7 both become 3.
    if (nIndex < 0 || nIndex > GetPageCount())
        nIndex = GetPageCount();
    m_pages.insert(m_pages.begin() + nIndex, std::move(pPage));
    HookPageWindow(hWndPage);
    // In exclusive mode the first expanded page in order wins, so a new expanded page stays open
    // if it stands before the open one and is collapsed if it stands after it.
    NormalizeExpansion();
    UpdateLayout(bRedraw);
    return nIndex;
}

CVzPageContainerWnd::PAGE_ITEM_INFO* CVzPageContainerWnd::GetPage(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetPageCount() ? m_pages[size_t(nIndex)].get() : nullptr;
}

// Compares addresses without reading the record, so a pointer to a page already removed may be
// passed in. Null gives -1.
int CVzPageContainerWnd::FindPage(const PAGE_ITEM_INFO* pPage) const
{
    for (int i = 0; pPage && i < GetPageCount(); ++i)
        if (m_pages[size_t(i)].get() == pPage)
            return i;
    return -1;
}

int CVzPageContainerWnd::FindPageByHwnd(HWND hWnd) const
{
    if (!hWnd || !::IsWindow(hWnd))
        return -1;
    for (int i = 0; i < GetPageCount(); ++i)
        if (m_pages[size_t(i)]->m_hWndPage == hWnd)
            return i;
    return -1;
}

// The search begins beside nStart, not on it; a negative nStart begins at the end the direction
// comes from. With five pages, 2 forward tries 3 and 4, and -1 backward starts at 4. A filter
// passed as false is not checked.
int CVzPageContainerWnd::FindNextPage(int nStart, bool bExpandedOnly, bool bVisibleOnly, bool bForward,
                                      bool bEnabledOnly) const
{
    const int nCount = GetPageCount();
    int i = nStart < 0 ? (bForward ? 0 : nCount - 1) : nStart + (bForward ? 1 : -1);
    for (; i >= 0 && i < nCount; i += bForward ? 1 : -1) {
        const PAGE_ITEM_INFO& page = *m_pages[size_t(i)];
        if ((bExpandedOnly && !page.IsExpanded()) || (bVisibleOnly && !page.IsVisible()) ||
            (bEnabledOnly && !page.IsEnabled()))
            continue;
        return i;
    }
    return -1;
}

void CVzPageContainerWnd::HookPageWindow(HWND hWnd)
{
    SetupHookWndSink(hWnd && ::IsWindow(hWnd) ? hWnd : nullptr);
}

int CVzPageContainerWnd::RemovePages(int nFirst, int nCount, bool bDestroyWindows, bool bRedraw)
{
    if (nFirst < 0 || nFirst >= GetPageCount() || nCount <= 0)
        return 0;
    CancelActions();
    // The range is cut at the last page: with five pages, nFirst 3 and nCount 10 give nLast 4.
    // Going backwards keeps the indexes still to be visited valid after each erase.
    const int nLast = std::min(nFirst + nCount, GetPageCount()) - 1;
    int nRemoved = 0;
    for (int i = nLast; i >= nFirst; --i) {
        // A refused page stays and the loop goes on, so the result can be smaller than the range.
        if (!OnPageRemoving(i, bDestroyWindows))
            continue;
        // Taking ownership here keeps the record alive until OnPageRemoved has seen it; it is
        // freed at the end of this pass.
        std::unique_ptr<PAGE_ITEM_INFO> pPage = std::move(m_pages[size_t(i)]);
        m_pages.erase(m_pages.begin() + i);
        if (m_pPageToShow == pPage.get())
            m_pPageToShow = nullptr;
        if (m_pHoveredPage == pPage.get())
            m_pHoveredPage = nullptr;
        if (m_pPressedPage == pPage.get())
            m_pPressedPage = nullptr;
        // A window that is not destroyed is not given another parent here, so that is left to the
        // caller or to OnPageRemoved.
        if (const HWND hWnd = pPage->GetPageWindow()) {
            SetupHookWndSink(hWnd, true);
            if (bDestroyWindows)
                ::DestroyWindow(hWnd);
        }
        // The index is the one the page had. The record has already left m_pages, so GetPage(i)
        // now gives the page after it, or null.
        OnPageRemoved(i, bDestroyWindows, pPage.get());
        ++nRemoved;
    }
    UpdateLayout(bRedraw);
    return nRemoved;
}

void CVzPageContainerWnd::RemoveAllPages(bool bDestroyWindows, bool bRedraw)
{
    RemovePages(0, GetPageCount(), bDestroyWindows, bRedraw);
}

// ---- Expanding ----

void CVzPageContainerWnd::NormalizeExpansion()
{
    // The first expanded page stays open and later ones are collapsed: with pages 1 and 3
    // expanded, 1 remains.
    if (m_dwPageContainerStyle & kStyleExclusive) {
        bool bSeen = false;
        for (auto& pPage : m_pages) {
            if (!pPage->IsExpanded())
                continue;
            if (bSeen)
                pPage->m_nFlags &= ~PAGE_ITEM_INFO::kFlagExpanded;
            bSeen = true;
        }
    }
    // A hidden page that is expanded satisfies this rule, but one opened to fulfil it must be
    // visible. If no page is visible, nothing is opened.
    if ((m_dwPageContainerStyle & kStyleKeepOneExpanded) && FindNextPage(-1, true, false, true, false) < 0) {
        const int nFirstVisible = FindNextPage(-1, false, true, true, false);
        if (nFirstVisible >= 0)
            m_pages[size_t(nFirstVisible)]->m_nFlags |= PAGE_ITEM_INFO::kFlagExpanded;
    }
    UpdateScrollBarCtrl();
}

bool CVzPageContainerWnd::ExpandPage(int nIndex, bool bExpand, bool bEnsureVisible, bool bUpdateNow)
{
    CloseCaptionEditor(false);
    PAGE_ITEM_INFO* pPage = GetPage(nIndex);
    // The veto is asked last, so OnPageExpanding is called just for a page that exists and is
    // visible.
    if (!pPage || !pPage->IsVisible() || !OnPageExpanding(nIndex, bExpand))
        return false;
    int nExpandedCount = 0, nOldIndex = -1;
    for (int i = 0; i < GetPageCount(); ++i)
        if (m_pages[size_t(i)]->IsExpanded()) {
            ++nExpandedCount;
            // Ends up as the last expanded page, so it names the one to collapse only when the
            // count is 1, as bAnimate demands.
            nOldIndex = i;
        }
    // The animation moves space from one open page to another, so it needs fit mode, exactly one
    // other page expanded, and rectangles from a finished layout.
    const bool bAnimate = !(m_nState & kStateLayoutDirty) && bUpdateNow && bExpand &&
                          (m_dwPageContainerStyle & kStyleKeepOneExpanded) &&
                          !(m_dwPageContainerStyle & kStyleNoExpandAnimation) && IsFitMode() &&
                          IsHoverTrackingAllowed() && !pPage->m_rcBand.IsRectEmpty() && nExpandedCount == 1 &&
                          nOldIndex != nIndex && !IsExpandAnimationSuppressed() && m_hWnd;
    if (bAnimate) {
        AnimateExpand(nIndex, nOldIndex);
        // AnimateExpand has already called OnPageExpanded and redone the layout.
        return true;
    }
    // The others are collapsed through their flags alone; OnPageExpanding and OnPageExpanded are
    // not called for them.
    if (bExpand && (m_dwPageContainerStyle & kStyleExclusive))
        for (auto& pOther : m_pages)
            if (pOther.get() != pPage)
                pOther->m_nFlags &= ~PAGE_ITEM_INFO::kFlagExpanded;
    // The last open page may not be collapsed. With two open, the first request passes and the
    // second ends here; the page is still scrolled into view if asked, but the result is false.
    if (!bExpand && (m_dwPageContainerStyle & kStyleKeepOneExpanded) &&
        (nExpandedCount == 0 || (nExpandedCount == 1 && pPage->IsExpanded()))) {
        if (bEnsureVisible)
            EnsurePageVisible(nIndex, bUpdateNow);
        return false;
    }
    if (pPage->IsExpanded() != bExpand) {
        pPage->m_nFlags ^= PAGE_ITEM_INFO::kFlagExpanded;
        // No redraw here, because the UpdateLayout below follows bUpdateNow.
        if (bEnsureVisible)
            EnsurePageVisible(nIndex, false);
        OnPageExpanded(nIndex, bExpand);
        UpdateLayout(bUpdateNow);
    } else {
        if (bEnsureVisible)
            EnsurePageVisible(nIndex, bUpdateNow);
        // Called even though the state did not change, so an override must not take the call as
        // proof of a change.
        OnPageExpanded(nIndex, bExpand);
    }
    return true;
}

void CVzPageContainerWnd::AnimateExpand(int nIndex, int nOldIndex)
{
    PAGE_ITEM_INFO& page = *m_pages[size_t(nIndex)];
    PAGE_ITEM_INFO& old = *m_pages[size_t(nOldIndex)];
    const bool bVertical = IsVertical();
    // Both pages count as expanded during the run, against the exclusive rule, so that each gets
    // its share of the space. The old page loses its flag after the loop.
    page.m_nFlags |= PAGE_ITEM_INFO::kFlagExpanded;
    m_nState |= kStateAnimating;
    // The loop borrows m_rcContent to dictate the size of each step, so the natural sizes must be
    // saved and put back.
    const CRect rcSavedNew = page.m_rcContent, rcSavedOld = old.m_rcContent;
    const int nFarInset = bVertical ? m_rcFrameInsets.right : m_rcFrameInsets.bottom;
    // Computed once, before the loop, because the layouts in it may change old.m_rcPage. A page
    // 300 high with a far inset of 2 and a gap of 1 gives 301.
    const int nDistance = (bVertical ? old.m_rcPage.Width() : old.m_rcPage.Height()) + nFarInset - m_nGap;
    // Dividing by one more than the step count keeps the loop short of the full distance; the
    // closing layout makes the last move. For a distance of 250 and four steps, t is 10, 40, 90,
    // 160 with easing and 50, 100, 150, 200 without.
    const int nSteps = std::max(1, g_nExpandAnimationSteps), nLast = nSteps + 1;
    for (int m = 1; m <= nSteps; ++m) {
        const DWORD dwStart = ::GetTickCount();
        // With easing the steps grow quadratically: m * m / (steps + 1)^2 of the distance.
        const int t = g_bExpandAnimationEasing ? ::MulDiv(nDistance, m * m, nLast * nLast)
                                               : ::MulDiv(nDistance, m, nLast);
        // What one page gains the other gives up, so the two always add up to nDistance: at t = 90
        // of 250 the old page keeps 160.
        CRect rcNew = old.m_rcPage, rcOld = old.m_rcPage;
        if (bVertical) {
            rcNew.right = rcNew.left + t;
            rcOld.right = rcOld.left + (nDistance - t);
        } else {
            rcNew.bottom = rcNew.top + t;
            rcOld.bottom = rcOld.top + (nDistance - t);
        }
        page.m_rcContent = rcNew;
        old.m_rcContent = rcOld;
        UpdateLayout(true);
        // The sleep fills a step up to its time: after 6 ms of layout it waits 9 more, after 20 ms
        // not at all. The unsigned difference stays right when the tick count wraps.
        const DWORD dwElapsed = ::GetTickCount() - dwStart;
        if (dwElapsed < g_nExpandAnimationStepMs)
            ::Sleep(g_nExpandAnimationStepMs - dwElapsed);
    }
    page.m_rcContent = rcSavedNew;
    old.m_rcContent = rcSavedOld;
    old.m_nFlags &= ~PAGE_ITEM_INFO::kFlagExpanded;
    m_nState &= ~kStateAnimating;
    // Called for the newly opened page alone, after both flags and sizes are final but before the
    // closing layout.
    OnPageExpanded(nIndex, true);
    UpdateLayout(true);
}
