// CVzTabPageContainerWnd. Sections: window class and creation; the window procedure and painting;
// layout; pages (insertion, removal, visibility, selection); strip notifications; keyboard switching.
#include "toolkit/bars/tabs/VzTabPageContainerWnd.h"

#include "toolkit/bars/docking/dynamic/VzDynamicBarSite.h"

#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/bars/tabs/VzTWPC.h"
#include "toolkit/bars/tabs/VzTabOneNoteWnd.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVzTabPageContainerWnd, CWnd)

const TCHAR CVzTabPageContainerWnd::kWindowClassName[] = _T("VaraZER-TabPageContainer");

namespace {

// CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW.
constexpr UINT kClassStyle = 0x400B;

// The high bit of GetKeyState means the key is down; the toggle state in the low bit is masked
// off. The state follows the messages this thread has taken from its queue, so it fits the key
// message being handled.
bool IsKeyDown(int nVirtualKey)
{
    return (::GetKeyState(nVirtualKey) & 0x8000) != 0;
}

// Whether the strip should paint at once when the container selects the page at the index. A shown
// container draws the newly selected page and the strip together once the switch is over (its selection
// change invalidates both); painting the strip at once as well cost a whole themed strip per page key,
// most of a switch's time in a burst of keys.
bool PaintsStripAtOnce(const CWnd& container, const CVzTabWnd& strip, int nIndex)
{
    // For -1 OnTabWndSelectionChange returns before its redraw, and for a container without
    // WS_VISIBLE it skips it, so in these cases the strip has to paint itself.
    return nIndex < 0 || nIndex >= strip.GetItemCount() || (container.GetStyle() & WS_VISIBLE) == 0;
}

// The page's control id for its tab index. Set only when it changes: setting it is a request to the
// window system even then, and every insertion renumbers all pages.
void SetPageId(HWND hWndPage, int nIndex)
{
    // The page at index 2 gets kFirstPageId + 2. RecalcLayout and SyncPageRects find pages by this
    // id, so it must follow the tab index after each insertion and removal.
    const LONG_PTR id = LONG_PTR(CVzTabPageContainerWnd::kFirstPageId + UINT(nIndex));
    if (::GetWindowLongPtr(hWndPage, GWLP_ID) != id)
        ::SetWindowLongPtr(hWndPage, GWLP_ID, id);
}

} // namespace

// ---- Window class and creation ----

CVzTabPageContainerWnd::CVzTabPageContainerWnd()
{
    RegisterBridge(true);
}

CVzTabPageContainerWnd::~CVzTabPageContainerWnd()
{
    UnregisterSpy();
    UnregisterBridge();
}

bool CVzTabPageContainerWnd::RegisterWindowClass()
{
    HINSTANCE hInstance = AfxGetInstanceHandle();
    WNDCLASS wc = {};
    // A class registered by an earlier container counts as success, so this can run before each
    // creation.
    if (::GetClassInfo(hInstance, kWindowClassName, &wc))
        return true;
    wc.style = kClassStyle;
    // MFC puts its own procedure in front when it attaches the window; this one is left for the
    // default handling.
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hInstance = hInstance;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kWindowClassName;
    return ::RegisterClass(&wc) != 0;
}

BOOL CVzTabPageContainerWnd::Create(CWnd* pParentWnd, const RECT& rect, UINT nDlgCtrlID, DWORD dwWindowStyle,
                                    CCreateContext* pContext)
{
    if (!RegisterWindowClass())
        return FALSE;
    // Must be set before CWnd::Create, which runs PreSubclassWindow while the window is being
    // made; without the flag that would post a needless late initialisation.
    m_nContainerOptions |= kOptionCreated;
    if (!CWnd::Create(kWindowClassName, nullptr, dwWindowStyle, rect, pParentWnd, nDlgCtrlID, pContext))
        return FALSE;
    // WM_CREATE has normally made the strip already, and then this only confirms it.
    if (!EnsureTabWindow())
        AfxThrowMemoryException();
    return TRUE;
}

void CVzTabPageContainerWnd::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    // A container attached to an existing window, such as a dialog control, gets no WM_CREATE, so
    // its strip is made from a posted message. By the time that arrives the attaching is finished
    // and WindowProc receives the window's messages.
    if (!(m_nContainerOptions & kOptionCreated))
        PostMessage(kMsgPostSubclassInit);
}

CVzTabWnd* CVzTabPageContainerWnd::OnCreateTabWnd()
{
    return new CVzTWPC<CVzTabWnd>;
}

// Makes the strip on first need and can be called at any time: with a live strip it does nothing,
// and without a container window it returns false. The object comes from the virtual
// OnCreateTabWnd, so a derived container chooses the strip's class.
bool CVzTabPageContainerWnd::EnsureTabWindow()
{
    if (!m_hWnd)
        return false;
    if (!m_pWndStrip)
        m_pWndStrip = OnCreateTabWnd();
    if (!m_pWndStrip->GetSafeHwnd()) {
        if (!m_pWndStrip->Create(this, CRect(0, 0, 0, 0), kStripId, WS_CHILD | WS_VISIBLE, 1, nullptr)) {
            // The strip deletes itself only once it had a window.
            delete m_pWndStrip;
            m_pWndStrip = nullptr;
            return false;
        }
        // The first layout and the keyboard spy belong to the creation of the strip's window, so
        // repeated calls neither lay out nor register again. WM_DESTROY takes the spy back.
        RecalcLayout();
        RegisterSpy(kKeyboard, true);
    }
    return true;
}

// ---- Window procedure and painting ----

LRESULT CVzTabPageContainerWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        if (!EnsureTabWindow())
            AfxThrowMemoryException();
        break;
    case WM_DESTROY:
        UnregisterSpy();
        // The strip window goes with its parent and deletes its own object.
        m_pWndStrip = nullptr;
        break;
    // Layout runs before the base class sees the message. WM_WINDOWPOSCHANGED also covers changes
    // without a new size, such as the container being shown.
    case WM_SIZE:
    case WM_WINDOWPOSCHANGED:
        RecalcLayout();
        break;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        CDC* pDC = CDC::FromHandle(::BeginPaint(m_hWnd, &ps));
        OnPaintBackground(*pDC);
        ::EndPaint(m_hWnd, &ps);
        // The strip and the page follow at once, not each at its own WM_PAINT: input comes before
        // WM_PAINT, so in a burst of switches the next one would hide a page with only some of its
        // windows drawn, and the screen would keep that fragment over the last page's pixels.
        RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        return 0;
    }
    // The background is left to WM_PAINT, where the children's areas are cut out first; erasing
    // here as well would flicker.
    case WM_ERASEBKGND:
        return 0;
    // The default handling would destroy the window, so a child container swallows the message
    // while a top-level one closes as usual.
    case WM_CLOSE:
        if (GetStyle() & WS_CHILD)
            return 0;
        break;
    case WM_PRINT:
    case WM_PRINTCLIENT: {
        CDC* pDC = CDC::FromHandle(HDC(wParam));
        const int nSaved = pDC->SaveDC();
        // A WM_PRINT with the non-client part starts at the window's corner. After the border is
        // drawn the origin moves to the client corner: a window at 100, 100 with its client at
        // 102, 102 shifts by 2, 2. Background and children rely on this shift until the last
        // RestoreDC undoes it.
        if ((lParam & PRF_NONCLIENT) && message == WM_PRINT) {
            PaintNonClient(*pDC);
            CRect rcWindow, rcClient;
            GetWindowRect(&rcWindow);
            GetClientRect(&rcClient);
            ClientToScreen(&rcClient);
            pDC->OffsetViewportOrg(rcClient.left - rcWindow.left, rcClient.top - rcWindow.top);
        }
        if (lParam & (PRF_CLIENT | PRF_ERASEBKGND)) {
            // The children excluded from the background must still print themselves below.
            const int nBeforeBackground = pDC->SaveDC();
            OnPaintBackground(*pDC);
            pDC->RestoreDC(nBeforeBackground);
        }
        if (lParam & PRF_CHILDREN)
            CVzPaintManager::stat_PrintChildWindows(m_hWnd, WM_PRINT, pDC->m_hDC, UINT(lParam), true);
        pDC->RestoreDC(nSaved);
        return 1;
    }
    // The container passes the focus on to the selected page, after the base class has handled the
    // message. If the selected tab has no page window, the focus stays on the container, which
    // IsFocusInside accepts too.
    case WM_SETFOCUS: {
        const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        if (HWND hWndPage = GetPageHwnd(GetSelectedPageIndex()))
            ::SetFocus(hWndPage);
        return lResult;
    }
    case WM_SETFONT:
        // Only the handle is kept; as usual with WM_SETFONT, the font still belongs to the sender
        // and must outlive its use here.
        m_hFont = HFONT(wParam);
        RecalcLayout();
        if (lParam)
            Invalidate();
        return 0;
    case WM_GETFONT:
        return LRESULT(m_hFont);
    case kMsgPostSubclassInit:
        EnsureTabWindow();
        return 0;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// Fills the parts of the client area not covered by children, with the theme's background if it
// offers a transparent one, otherwise with a plain colour. The excluded areas stay in the DC's
// clipping afterwards, so a caller that goes on drawing must save and restore the DC, as the
// WM_PRINT branch does.
void CVzTabPageContainerWnd::OnPaintBackground(CDC& dc)
{
    CVzPaintManager::stat_ExcludeChildAreas(dc.m_hDC, m_hWnd);
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    if (pTheme->QueryBackgroundTransparency(this, 0) && pTheme->PaintWindowBackground(true, dc, this))
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    dc.FillSolidRect(&rcClient, pTheme->ColorByIndex(kBackgroundColorIndex, this));
}

void CVzTabPageContainerWnd::PaintNonClient(CDC& dc)
{
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    // The border is drawn in window coordinates: a window at 100, 50 to 300, 250 becomes 0, 0 to
    // 200, 200.
    rcWindow.OffsetRect(-rcWindow.TopLeft());
    g_PaintManagerHolder.GetPaintManager()->PaintPaneBorder(dc, rcWindow, this);
}

// Tries the container's own font, which WindowProc answers from m_hFont, then the parent's, then
// the stock GUI font. The caller doesn't own the result and must not delete it.
HFONT CVzTabPageContainerWnd::QueryWindowFont() const
{
    if (HFONT hFont = HFONT(::SendMessage(m_hWnd, WM_GETFONT, 0, 0)))
        return hFont;
    if (HWND hWndParent = ::GetParent(m_hWnd))
        if (HFONT hFont = HFONT(::SendMessage(hWndParent, WM_GETFONT, 0, 0)))
            return hFont;
    return HFONT(::GetStockObject(DEFAULT_GUI_FONT));
}

// ---- Layout ----

void CVzTabPageContainerWnd::RecalcLayout()
{
    if (!m_pWndStrip || !m_pWndStrip->GetSafeHwnd())
        return;
    const int nSelected = m_pWndStrip->GetSelectedIndex();
    // With nothing selected the index is -1, and the id of page 0 is used so that it stays in the
    // page range.
    RepositionBars(0, 0xFFFF, kFirstPageId + UINT(std::max(nSelected, 0)), reposDefault, nullptr, nullptr, TRUE);
    HWND hWndPage = GetPageHwnd(nSelected);
    // SW_SHOWNA shows the page without activating it, so a layout doesn't move the focus.
    if (hWndPage && !::IsWindowVisible(hWndPage))
        ::ShowWindow(hWndPage, SW_SHOWNA);
}

// Gives the other pages the rectangle of the selected one, since RepositionBars sizes only the
// page whose id it is given. Pages are looked up by control id, so the numbering must be up to
// date before this runs.
void CVzTabPageContainerWnd::SyncPageRects()
{
    if (!m_pWndStrip || !m_pWndStrip->GetSafeHwnd() || m_pWndStrip->GetItemCount() == 0)
        return;
    const int nSelected = m_pWndStrip->GetSelectedIndex();
    if (nSelected < 0)
        return;
    RecalcLayout();
    HWND hWndSelected = ::GetDlgItem(m_hWnd, int(kFirstPageId) + nSelected);
    if (!hWndSelected)
        return;
    CRect rcPage;
    ::GetWindowRect(hWndSelected, &rcPage);
    // MoveWindow takes a child's position in its parent's client coordinates, while GetWindowRect
    // gives screen coordinates.
    ScreenToClient(&rcPage);
    for (int i = 0; i < m_pWndStrip->GetItemCount(); ++i) {
        if (i == nSelected)
            continue;
        HWND hWndPage = ::GetDlgItem(m_hWnd, int(kFirstPageId) + i);
        if (!hWndPage)
            continue;
        CRect rc;
        ::GetWindowRect(hWndPage, &rc);
        ScreenToClient(&rc);
        // Pages already in place are left alone, which spares them a resize and a repaint at each
        // switch.
        if (rc != rcPage)
            ::MoveWindow(hWndPage, rcPage.left, rcPage.top, rcPage.Width(), rcPage.Height(), TRUE);
    }
}

// Brings the control ids back in line with the tab indexes. A tab without a page window is skipped
// but still counts: with a deferred tab between two pages, these get kFirstPageId and kFirstPageId
// + 2.
void CVzTabPageContainerWnd::RenumberPages()
{
    if (!m_pWndStrip)
        return;
    for (int i = 0; i < m_pWndStrip->GetItemCount(); ++i)
        if (HWND hWndPage = GetPageHwnd(i))
            SetPageId(hWndPage, i);
}

// ---- Pages ----

CVzTabWnd* CVzTabPageContainerWnd::GetSafeTabWindow()
{
    EnsureTabWindow();
    return m_pWndStrip && m_pWndStrip->GetSafeHwnd() ? m_pWndStrip : nullptr;
}

bool CVzTabPageContainerWnd::InsertPage(HWND hWndPage, const CVzCmdIcon& icon, LPCTSTR lpszText, int nPos,
                                        bool bSelect)
{
    // The page's window handle becomes the item's data, which is how GetPageHwnd and
    // FindPageByHwnd link tabs to pages. The lambda receives the position after it has been
    // brought into range.
    return InsertPageWithTab(hWndPage, nPos, bSelect, [&](int nAt) {
        m_pWndStrip->InsertItem(lpszText, icon, 0, nAt, LPARAM(hWndPage), false);
    });
}

bool CVzTabPageContainerWnd::InsertPageOneNote(HWND hWndPage, const CVzCmdIcon& icon, LPCTSTR lpszText, int nPos,
                                               bool bSelect, COLORREF clrFill1, COLORREF clrFill2)
{
    if (!m_hWnd || !EnsureTabWindow())
        return false;
    // The kind of strip is checked before the page is touched, so on failure the page keeps its
    // parent and visibility.
    auto* pStrip = DYNAMIC_DOWNCAST(CVzTabOneNoteWnd, m_pWndStrip);
    if (!pStrip)
        return false;
    return InsertPageWithTab(hWndPage, nPos, bSelect, [&](int nAt) {
        pStrip->InsertItem(lpszText, icon, 0, nAt, LPARAM(hWndPage), clrFill1, clrFill2, false);
    });
}

bool CVzTabPageContainerWnd::InsertPageByCWnd(CWnd* pWndPage, const CVzCmdIcon& icon, LPCTSTR lpszText, int nPos,
                                              bool bSelect, COLORREF clrFill1, COLORREF clrFill2)
{
    // A null page becomes a null handle, which InsertPageWithTab turns down with false.
    return InsertPageOneNote(pWndPage ? pWndPage->GetSafeHwnd() : nullptr, icon, lpszText, nPos, bSelect, clrFill1,
                             clrFill2);
}

// Common part of the insertions: adopts the window, sets which page shows, lets the callback add
// the tab, then renumbers and selects. False is returned before anything has happened to the page.
bool CVzTabPageContainerWnd::InsertPageWithTab(HWND hWndPage, int nPos, bool bSelect,
                                               const std::function<void(int)>& fnInsertTab)
{
    if (!::IsWindow(hWndPage) || !m_hWnd || !EnsureTabWindow())
        return false;
    const int nCount = m_pWndStrip->GetItemCount();
    // An index out of range appends: with three tabs, both -1 and 7 become 3.
    if (nPos < 0 || nPos > nCount)
        nPos = nCount;
    if (::GetParent(hWndPage) != m_hWnd)
        ::SetParent(hWndPage, m_hWnd);
    // The first page is shown and selected even without bSelect, so that a container with pages
    // starts with one showing. The old page is hidden before the tab goes in, while the selected
    // index still refers to it.
    if (bSelect || nCount == 0) {
        if (HWND hWndOld = GetPageHwnd(m_pWndStrip->GetSelectedIndex()))
            ::ShowWindow(hWndOld, SW_HIDE);
        if (!::IsWindowVisible(hWndPage))
            ::ShowWindow(hWndPage, SW_SHOWNA);
    } else if (::IsWindowVisible(hWndPage)) {
        ::ShowWindow(hWndPage, SW_HIDE);
    }
    fnInsertTab(nPos);
    // Tabs before the new one keep their index: inserting at 1 among three tabs renumbers 1, 2 and
    // 3 only.
    for (int i = nPos; i < m_pWndStrip->GetItemCount(); ++i)
        if (HWND hWnd = GetPageHwnd(i))
            SetPageId(hWnd, i);
    if (!bSelect && nCount > 0)
        m_pWndStrip->UpdateTabWnd(true);
    else
        m_pWndStrip->SelectItem(nPos, true, true);
    RecalcLayout();
    return true;
}

bool CVzTabPageContainerWnd::InsertPageWithHIcon(HWND hWndPage, LPCTSTR lpszText, HICON hIcon, bool bCopyIcon,
                                                 int nPos, bool bSelect)
{
    CVzCmdIcon icon;
    if (hIcon)
        icon.AssignFromHIcon(hIcon, bCopyIcon);
    return InsertPage(hWndPage, icon, lpszText, nPos, bSelect);
}

bool CVzTabPageContainerWnd::InsertPageByCWndShort(CWnd* pWndPage, const CVzCmdIcon& icon, LPCTSTR lpszText,
                                                   int nPos, bool bSelect)
{
    return InsertPage(pWndPage ? pWndPage->GetSafeHwnd() : nullptr, icon, lpszText, nPos, bSelect);
}

// Adds a tab whose page window is made later, by EnsurePageHwnd when the tab is selected. An item
// data of 0 marks such a tab. At least one tab must exist already, because nothing is selected
// here.
bool CVzTabPageContainerWnd::InsertDeferredPage(const CVzCmdIcon& icon, LPCTSTR lpszText, int nPos)
{
    if (!m_hWnd || !EnsureTabWindow() || m_pWndStrip->GetItemCount() == 0)
        return false;
    const int nCount = m_pWndStrip->GetItemCount();
    if (nPos < 0 || nPos > nCount)
        nPos = nCount;
    m_pWndStrip->InsertItem(lpszText, icon, 0, nPos, 0, false);
    RenumberPages();
    m_pWndStrip->UpdateTabWnd(true);
    return true;
}

// Hook for deferred tabs. An override returns the window for the tab index; EnsurePageHwnd then
// makes it a child, hides it and numbers it. With null the tab is selected over an empty page
// area.
HWND CVzTabPageContainerWnd::OnCreatePage(int)
{
    return nullptr;
}

HWND CVzTabPageContainerWnd::EnsurePageHwnd(int nIndex)
{
    CVzTabWnd::TAB_ITEM_INFO* pItem = GetSafeTabWindow() ? m_pWndStrip->GetItemAt(nIndex) : nullptr;
    if (!pItem)
        return nullptr;
    // Nonzero data means the page was made before. If that window has since been destroyed the
    // result is null, and OnCreatePage isn't asked again.
    if (pItem->GetData() != 0)
        return GetPageHwnd(nIndex);
    const HWND hWndPage = OnCreatePage(nIndex);
    if (!::IsWindow(hWndPage))
        return nullptr;
    // The handle is stored before the page is shown, so GetPageHwnd finds it from here on. The
    // page stays hidden until OnTabWndSelectionChange has given it its place.
    pItem->m_lParam = LPARAM(hWndPage);
    if (::GetParent(hWndPage) != m_hWnd)
        ::SetParent(hWndPage, m_hWnd);
    if (::IsWindowVisible(hWndPage))
        ::ShowWindow(hWndPage, SW_HIDE);
    SetPageId(hWndPage, nIndex);
    return hWndPage;
}

// Removes up to nCount tabs from nFirst on and returns how many went. Without bDestroy the page
// windows are only hidden and remain children of the container, so the caller has to deal with
// them.
int CVzTabPageContainerWnd::RemovePages(int nFirst, int nCount, bool bDestroy)
{
    if (!EnsureTabWindow() || nFirst < 0 || nFirst >= m_pWndStrip->GetItemCount() || nCount <= 0)
        return 0;
    // With five tabs, nFirst 3 and nCount 10 leave 2 to remove.
    nCount = std::min(nCount, m_pWndStrip->GetItemCount() - nFirst);
    int nRemoved = 0;
    for (int i = 0; i < nCount; ++i) {
        if (HWND hWndPage = GetPageHwnd(nFirst)) {
            ::ShowWindow(hWndPage, SW_HIDE);
            if (bDestroy)
                ::DestroyWindow(hWndPage);
        }
        // The following tabs move down after each deletion, so the next one to remove is again at
        // nFirst.
        nRemoved += m_pWndStrip->DeleteItems(nFirst, 1, false);
    }
    if (m_pWndStrip->GetItemCount() > 0) {
        // Pages behind the gap have new indexes and need their ids before SelectPage lays them
        // out. The tab before the gap is selected: after removing from 3 on it is 2, after
        // removing from 0 on it is the new 0.
        RenumberPages();
        SelectPage(nFirst > 0 ? nFirst - 1 : 0);
    }
    RecalcLayout();
    if (nRemoved > 0)
        m_pWndStrip->UpdateTabWnd(true);
    return nRemoved;
}

int CVzTabPageContainerWnd::GetPageCount()
{
    return GetSafeTabWindow() ? m_pWndStrip->GetItemCount() : 0;
}

LPARAM CVzTabPageContainerWnd::GetPageItemData(int nIndex)
{
    const CVzTabWnd::TAB_ITEM_INFO* pItem = GetSafeTabWindow() ? m_pWndStrip->GetItemAt(nIndex) : nullptr;
    return pItem ? pItem->GetData() : 0;
}

// Unlike the other queries this doesn't create the strip. IsWindow also filters out deferred tabs
// and pages destroyed elsewhere, so callers need only test for null.
HWND CVzTabPageContainerWnd::GetPageHwnd(int nIndex)
{
    const CVzTabWnd::TAB_ITEM_INFO* pItem = m_pWndStrip ? m_pWndStrip->GetItemAt(nIndex) : nullptr;
    const HWND hWndPage = pItem ? HWND(pItem->GetData()) : nullptr;
    return ::IsWindow(hWndPage) ? hWndPage : nullptr;
}

CWnd* CVzTabPageContainerWnd::GetPageWnd(int nIndex)
{
    // Gives null for a page that has no permanent CWnd object, rather than a temporary wrapper.
    return CWnd::FromHandlePermanent(GetPageHwnd(nIndex));
}

int CVzTabPageContainerWnd::FindPageByHwnd(HWND hWndPage, int nStartIndex, bool bIncludeVisible,
                                           bool bIncludeHidden)
{
    return GetSafeTabWindow()
               ? m_pWndStrip->FindItemByData(LPARAM(hWndPage), nStartIndex, bIncludeVisible, bIncludeHidden)
               : -1;
}

int CVzTabPageContainerWnd::GetSelectedPageIndex()
{
    return GetSafeTabWindow() ? m_pWndStrip->GetSelectedIndex() : -1;
}

// An index of -1 clears the selection, as ShowPage does when it hides the selected page.
int CVzTabPageContainerWnd::SelectPage(int nIndex)
{
    return GetSafeTabWindow()
               ? m_pWndStrip->SelectItem(nIndex, true, PaintsStripAtOnce(*this, *m_pWndStrip, nIndex))
               : -1;
}

void CVzTabPageContainerWnd::SetPageText(int nIndex, LPCTSTR lpszText, bool bRedraw)
{
    if (GetSafeTabWindow() && m_pWndStrip->GetItemAt(nIndex))
        m_pWndStrip->SetItemText(nIndex, lpszText, bRedraw);
}

bool CVzTabPageContainerWnd::IsPageVisible(int nIndex)
{
    const CVzTabWnd::TAB_ITEM_INFO* pItem = GetSafeTabWindow() ? m_pWndStrip->GetItemAt(nIndex) : nullptr;
    return pItem && pItem->IsVisible();
}

// Returns the former visibility, and false also when there is no such tab. Hiding the selected
// page leaves nothing selected; no neighbour takes its place.
bool CVzTabPageContainerWnd::ShowPage(int nIndex, bool bShow)
{
    CVzTabWnd::TAB_ITEM_INFO* pItem = GetSafeTabWindow() ? m_pWndStrip->GetItemAt(nIndex) : nullptr;
    if (!pItem)
        return false;
    const bool bWasVisible = pItem->SetVisible(bShow);
    if (!bShow) {
        if (HWND hWndPage = GetPageHwnd(nIndex))
            ::ShowWindow(hWndPage, SW_HIDE);
        if (m_pWndStrip->GetSelectedIndex() == nIndex)
            SelectPage(-1);
    }
    m_pWndStrip->UpdateTabWnd(true);
    RecalcLayout();
    return bWasVisible;
}

int CVzTabPageContainerWnd::GetOrientation()
{
    return GetSafeTabWindow() ? m_pWndStrip->GetOrientation() : 0;
}

int CVzTabPageContainerWnd::SetOrientation(int nOrientation)
{
    if (!GetSafeTabWindow())
        return 0;
    const int nOld = m_pWndStrip->SetOrientation(nOrientation, true);
    RecalcLayout();
    // The tabs have new positions along the strip, so the selected one is brought back into view
    // after the layout.
    if (m_pWndStrip->GetItemCount() > 0)
        m_pWndStrip->EnsureVisible(m_pWndStrip->GetSelectedIndex(), true);
    return nOld;
}

DWORD CVzTabPageContainerWnd::SetTabStyleFlag(DWORD dwFlags, bool bSet)
{
    if (!GetSafeTabWindow())
        return 0;
    // ModifyStyle takes the flags to remove first and those to add second, so bSet decides which
    // of the two gets dwFlags.
    const DWORD dwOld = m_pWndStrip->ModifyStyle(bSet ? 0 : dwFlags, bSet ? dwFlags : 0, true);
    RecalcLayout();
    return dwOld;
}

// Tells whether the strip has kStyleShowClose, without creating the strip; before there is one the
// answer is false.
bool CVzTabPageContainerWnd::TabStyleBit4()
{
    return m_pWndStrip && (m_pWndStrip->GetTabWndStyle() & CVzTabWnd::kStyleShowClose) != 0;
}

// ---- Strip notifications ----

bool CVzTabPageContainerWnd::OnTabWndSelectionChange(int nOldIndex, int nNewIndex, bool bBefore)
{
    // The call before a change lets it through. A cleared selection switches no page here;
    // ShowPage has already hidden its page by then.
    if (bBefore || nNewIndex < 0 || !m_pWndStrip || m_pWndStrip->GetItemCount() == 0)
        return true;
    // The new page is drawn once, whole, when the switching is over: pages switched quickly one after
    // the other draw nothing of those passed over, and no page shows through another. (Turning redraw
    // back on shows the window, so a hidden container is left alone.)
    const bool bShown = (GetStyle() & WS_VISIBLE) != 0;
    if (bShown)
        SetRedraw(FALSE);
    // A deferred page is created here, before the layout, because RepositionBars can place it only
    // once it has its id.
    HWND hWndNew = EnsurePageHwnd(nNewIndex);
    RepositionBars(0, 0xFFFF, kFirstPageId + UINT(nNewIndex), reposDefault, nullptr, nullptr, TRUE);
    if (hWndNew)
        ::ShowWindow(hWndNew, SW_SHOWNA);
    // The old page goes only after the new one is shown. Selecting the same tab again gives equal
    // handles, and the page must then stay visible.
    if (HWND hWndOld = GetPageHwnd(nOldIndex); hWndOld && hWndOld != hWndNew)
        ::ShowWindow(hWndOld, SW_HIDE);
    // GetFocus is null when no window of this thread has the focus, so a switch made from code
    // doesn't take it from another program.
    if (hWndNew && ::GetFocus())
        ::SetFocus(hWndNew);
    SyncPageRects();
    if (bShown) {
        SetRedraw(TRUE);
        // This only marks the areas for painting; without RDW_UPDATENOW a further switch waiting
        // in the queue can come first.
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
    }
    return true;
}

// Hides the strip when no tab is visible and shows it again when one is. It tests the strip's own
// WS_VISIBLE rather than IsWindowVisible, so a hidden container doesn't count as a hidden strip.
void CVzTabPageContainerWnd::OnTabWndSyncVisibility()
{
    if (!m_pWndStrip || !m_pWndStrip->GetSafeHwnd())
        return;
    const bool bHasTabs = m_pWndStrip->GetItemCount() > 0 && m_pWndStrip->GetVisibleItemCount() > 0;
    const bool bVisible = (m_pWndStrip->GetStyle() & WS_VISIBLE) != 0;
    constexpr UINT kKeep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    if (bHasTabs && !bVisible)
        m_pWndStrip->SetWindowPos(nullptr, 0, 0, 0, 0, kKeep | SWP_SHOWWINDOW | SWP_FRAMECHANGED);
    else if (!bHasTabs && bVisible)
        m_pWndStrip->SetWindowPos(nullptr, 0, 0, 0, 0, kKeep | SWP_HIDEWINDOW);
}

// No dynamic bar site shows its documents in a page container yet, so the strip's help and close
// buttons and the item close buttons have no one to act for them.
CVzDynamicBarSite* CVzTabPageContainerWnd::GetDocumentSite()
{
    // The container qualifies only as the first pane of a frame that is neither an MDI main frame
    // nor a mini frame, and only if the site found names this very container as its own. Otherwise
    // the result is null and the button handlers do nothing.
    if (!m_hWnd || !IsWindowVisible() || GetDlgCtrlID() != AFX_IDW_PANE_FIRST)
        return nullptr;
    CWnd* pParent = GetParent();
    if (!pParent || !pParent->IsKindOf(RUNTIME_CLASS(CFrameWnd)) || pParent->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)) ||
        pParent->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)))
        return nullptr;
    CVzDynamicBarSite* pSite = CVzDynamicBarSite::stat_FindBarSiteForWnd(this);
    return pSite && pSite->GetTabPageContainer() == this ? pSite : nullptr;
}

void CVzTabPageContainerWnd::OnTabWndButtonClick(int nCode, bool bDown, int nButton, UINT nFlags)
{
    if (CVzDynamicBarSite* pSite = GetDocumentSite())
        pSite->OnDocumentStripButton(nCode, bDown, nButton, nFlags);
}

void CVzTabPageContainerWnd::OnTabWndItemCloseClick(int nIndex)
{
    CVzDynamicBarSite* pSite = GetDocumentSite();
    if (!pSite || !pSite->FindBarByChildWnd(GetPageHwnd(nIndex)))
        return;
    // OnDocumentStripButton is given no tab index, so the tab whose button was clicked is selected
    // first.
    if (GetSelectedPageIndex() != nIndex)
        SelectPage(nIndex);
    // As a release of the strip's close button.
    pSite->OnDocumentStripButton(CVzTabWnd::kHitClose, false, CVzTabWnd::kButtonLeft, 0);
}

// ---- Keyboard switching ----

bool CVzTabPageContainerWnd::IsFocusInside() const
{
    HWND hWndFocus = ::GetFocus();
    // IsChild covers descendants at any depth, so a control nested inside a page counts too.
    return hWndFocus && (hWndFocus == m_hWnd || ::IsChild(m_hWnd, hWndFocus));
}

bool CVzTabPageContainerWnd::SelectNextPage(bool bForward)
{
    if (!m_pWndStrip || !m_pWndStrip->GetSafeHwnd() || m_pWndStrip->GetItemCount() < 2 || !IsFocusInside())
        return false;
    const int nCount = m_pWndStrip->GetItemCount();
    const int nSelected = m_pWndStrip->GetSelectedIndex();
    int nTarget = nSelected;
    for (int nStep = 1; nStep < nCount; ++nStep) {
        // Wraps at both ends; adding nCount * 2 keeps the left side of % from going negative. With
        // four tabs, forward from 3 gives (3 + 1 + 8) % 4 = 0 and backward from 0 gives (0 - 1 +
        // 8) % 4 = 3.
        const int nIndex = ((nSelected < 0 ? (bForward ? -1 : 0) : nSelected) +
                            (bForward ? nStep : -nStep) + nCount * 2) % nCount;
        const CVzTabWnd::TAB_ITEM_INFO* pItem = m_pWndStrip->GetItemAt(nIndex);
        // Hidden and disabled tabs are passed over. If no other tab qualifies, nTarget remains the
        // selected one.
        if (pItem->IsVisible() && pItem->IsEnabled()) {
            nTarget = nIndex;
            break;
        }
    }
    m_pWndStrip->SelectItem(nTarget, true, PaintsStripAtOnce(*this, *m_pWndStrip, nTarget));
    return true;
}

// Ctrl+Page Up and Ctrl+Page Down work without Shift or Alt; with Ctrl+Tab, Shift reverses the
// direction. Each pair has its own option bit. A matching key is reported as handled even when
// SelectNextPage finds nothing to do.
bool CVzTabPageContainerWnd::HandlePageKey(UINT nVirtualKey)
{
    const bool bCtrl = IsKeyDown(VK_CONTROL), bShift = IsKeyDown(VK_SHIFT), bAlt = IsKeyDown(VK_MENU);
    if ((m_nContainerOptions & kOptionPageKeys) && (nVirtualKey == VK_PRIOR || nVirtualKey == VK_NEXT) && bCtrl &&
        !bShift && !bAlt) {
        SelectNextPage(nVirtualKey == VK_NEXT);
        return true;
    }
    if ((m_nContainerOptions & kOptionCtrlTab) && nVirtualKey == VK_TAB && bCtrl && !bAlt) {
        SelectNextPage(!bShift);
        return true;
    }
    return false;
}

BOOL CVzTabPageContainerWnd::PreTranslateMessage(MSG* pMsg)
{
    // MFC offers a message to the target window and then to its parents, so keys pressed in a
    // control inside a page get here too.
    if (pMsg->message == WM_KEYDOWN && HandlePageKey(UINT(pMsg->wParam)))
        return TRUE;
    return CWnd::PreTranslateMessage(pMsg);
}

bool CVzTabPageContainerWnd::OnHookSpyKeyMsg(MSG& msg)
{
    if (!m_hWnd || !IsWindowVisible() || !IsFocusInside())
        return false;
    // Only presses act: a release repeating the search would move on to the next tab sharing the mnemonic.
    if (msg.message != WM_KEYDOWN)
        return false;
    if (HandlePageKey(UINT(msg.wParam)))
        return true;
    if (!(m_nContainerOptions & kOptionMnemonics) || !IsKeyDown(VK_MENU) || IsKeyDown(VK_SHIFT) ||
        IsKeyDown(VK_CONTROL) || !m_pWndStrip)
        return false;
    BYTE keyState[256] = {};
    if (!::GetKeyboardState(keyState))
        return false;
    // Alt itself would make the layout look for an Alt character; the plain character is the mnemonic.
    keyState[VK_MENU] = keyState[VK_LMENU] = keyState[VK_RMENU] = 0;
    WCHAR chars[4] = {};
    // Bits 16 to 23 of lParam hold the scan code: 0x001E0001 gives 0x1E.
    const UINT nScanCode = (UINT(msg.lParam) >> 16) & 0xFF;
    const HKL hLayout = ::GetKeyboardLayout(0);
    // Zero means the key yields no character and a negative result means a dead key; neither can
    // be matched with a tab.
    if (::ToUnicodeEx(UINT(msg.wParam), nScanCode, keyState, chars, 4, 0, hLayout) < 1)
        return false;
    const int nSelected = m_pWndStrip->GetSelectedIndex();
    const int nFound = m_pWndStrip->FindItemByMnemonic(chars[0], nSelected, true);
    if (nFound < 0 || nFound == nSelected)
        return false;
    SelectPage(nFound);
    return true;
}
