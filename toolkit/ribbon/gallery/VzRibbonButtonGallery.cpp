// CVzRibbonButtonGallery
//   ---- In-place gallery ----
//   ---- Measuring, painting and layout ----
//   ---- Drop-down ----
//   ---- Gallery events ----
//   ---- Context menu and key tip ----
#include "toolkit/ribbon/gallery/VzRibbonButtonGallery.h"

#include "toolkit/menus/site/VzPopupMenuLiveList.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/ribbon/bar/VzRibbonBar.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonGroup.h"
#include "toolkit/ribbon/gallery/VzRibbonGalleryPopupMenuWnd.h"
#include "toolkit/ribbon/nodes/VzRibbonNodeKinds.h"
#include "toolkit/ribbon/page/VzRibbonPage.h"
#include "toolkit/ribbon/page/VzRibbonPopupMenuWnd.h"

#include <algorithm>

// Shows a gallery either as a live child window in the page or as a button that opens a menu, and
// settles which at each layout. The in-place window is a member created late: the constructor,
// SetBar and OnAfterLayout all try CreateInplaceGallery, which does nothing until bar window, node
// and size rule are there. IsInplaceGalleryVisible then decides for measuring, painting, redrawing
// and key tip position. OnTrackPopup builds a fresh menu per opening and keeps the pressed and
// tracking state in statics of CVzToolControlBar, so every failing exit after a press has to
// release it.
IMPLEMENT_DYNCREATE(CVzRibbonButtonGallery, CVzRibbonButton)

CVzRibbonButtonGallery::CVzRibbonButtonGallery(CVzToolControlBar* pBar, UINT nCmdId, DWORD dwStyle)
    : CVzRibbonButton(pBar, nCmdId, dwStyle)
{
    m_wndInplace.SetInplace(true);
    // Set before the window can exist, since creation ends in OnGalleryInit and the page may use
    // the window from there on.
    m_wndInplace.SetOwnerButton(this);
    // Called from a constructor, this reaches the version of this class even when a derived class
    // overrides it.
    CreateInplaceGallery();
}

CVzRibbonButtonGallery::~CVzRibbonButtonGallery()
{
    // The member goes before the bar button could destroy it as its control.
    CtrlDetach();
    // Destroyed here while the window object is still whole; the handle is already null if the
    // window went down with its parent bar.
    if (m_wndInplace.GetSafeHwnd())
        m_wndInplace.DestroyWindow();
}

CVzRibbonNodeGallery* CVzRibbonButtonGallery::GetGalleryNode() const
{
    return DYNAMIC_DOWNCAST(CVzRibbonNodeGallery, GetCmdNode());
}

void CVzRibbonButtonGallery::SetDropDownShown(bool bShown)
{
    // The flag also feeds IsPressed, so both windows need repainting when it changes.
    m_nFlags = bShown ? BYTE(m_nFlags | kFlagDropDownShown) : BYTE(m_nFlags & ~kFlagDropDownShown);
    if (m_wndInplace.GetSafeHwnd())
        m_wndInplace.Invalidate();
    // The scroll bar is a child window and the gallery is made with WS_CLIPCHILDREN, so
    // invalidating the gallery alone would leave the bar's old look.
    if (CVzRibbonGalleryInplaceScrollBar* pBar = m_wndInplace.GetInplaceScrollBar())
        pBar->Invalidate();
}

bool CVzRibbonButtonGallery::IsPressed() const
{
    // The button stays pressed as long as its menu is down, even after the mouse button was
    // released.
    return IsDropDownShown() || CVzRibbonButton::IsPressed();
}

// ---- In-place gallery ----

bool CVzRibbonButtonGallery::IsInplaceGalleryVisible() const
{
    const CVzRibbonPage* pPage = GetPage();
    // On a group's pop-up page the gallery is in place once its window exists.
    if (pPage && pPage->IsPopupPage() && !pPage->IsTabPagePopup())
        return m_wndInplace.GetSafeHwnd() != nullptr;
    // Climbs to the outermost parent. One hidden ancestor is enough to hide the gallery, and pTop
    // ends as the button whose collapsing takes the whole content off the page.
    const CVzBarButton* pTop = this;
    for (const CVzBarButton* p = this; p; p = p->GetParentButton()) {
        if (!p->IsShown())
            return false;
        pTop = p;
    }
    if (const auto* pGroup = DYNAMIC_DOWNCAST(CVzRibbonButtonGroup, const_cast<CVzBarButton*>(pTop)))
        if (pGroup->IsCollapsed())
            return false;
    // Sizes up to 2 are ordinary button sizes; a larger number is a width, so 200 asks for a
    // gallery 200 wide before scaling.
    return GetVisualSize() > 2;
}

void CVzRibbonButtonGallery::CreateInplaceGallery()
{
    CVzRibbonNodeGallery* pNode = GetGalleryNode();
    CVzToolControlBar* pBar = GetBar();
    // The last test makes the call repeatable: once the window exists, later calls from layout or
    // SetBar change nothing.
    if (!pNode || !pBar || !pBar->GetSafeHwnd() || m_wndInplace.GetSafeHwnd())
        return;
    // One rule above 2 is enough, whatever size applies now. The window is then ready, though
    // hidden, when the page grows and the rule takes effect.
    bool bInplaceRule = false;
    for (INT_PTR i = 0; i < pNode->GetRuleList().GetSize() && !bInplaceRule; ++i)
        bInplaceRule = CVzRibbonNode::RuleSize(pNode->GetRuleList()[i]) > 2;
    if (!bInplaceRule)
        return;
    // Created empty and without WS_VISIBLE; OnAfterLayout gives it its place and shows it.
    if (!m_wndInplace.Create(pBar, CRect(0, 0, 0, 0), GetCmdID(), WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                             CVzRibbonGalleryWnd::kGalleryToolBoxStyle))
        return;
    // Its commands and notifications go where the bar's go (the bar's parent when it has no owner).
    m_wndInplace.SetOwner(pBar->GetOwner());
    CtrlSet(&m_wndInplace, true);
    // Comes last, so that the page receives a finished window with its owner set. The null menu
    // marks the in-place window as opposed to a dropped-down one.
    OnGalleryInit(m_wndInplace, nullptr);
}

void CVzRibbonButtonGallery::SetBar(CVzToolControlBar* pBar)
{
    // The base goes first because CreateInplaceGallery reads the new bar through GetBar. With
    // command 0 the creation is left to OnAfterLayout.
    CVzRibbonButton::SetBar(pBar);
    if (GetCmdID() != 0)
        CreateInplaceGallery();
}

void CVzRibbonButtonGallery::RedrawButton(bool bUpdateNow)
{
    // While the window is hidden or not yet made, the bar still draws this button and has to be
    // the one repainted.
    if (IsInplaceGalleryVisible() && m_wndInplace.GetSafeHwnd() && m_wndInplace.IsWindowVisible()) {
        m_wndInplace.Invalidate();
        return;
    }
    CVzRibbonButton::RedrawButton(bUpdateNow);
}

// ---- Measuring, painting and layout ----

CSize CVzRibbonButtonGallery::MeasureWithPaintManager(CDC& dc, int nVisualSize)
{
    const int nSize = nVisualSize < 0 ? GetVisualSize() : nVisualSize;
    if (nSize > 2 && IsInplaceGalleryVisible()) {
        // With a theme that scales by 1.5, size 200 gives 300 by 86: the height 52 becomes 78 and
        // the extra 8 is added unscaled. Without a theme it is 200 by 60.
        CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
        return pTheme ? CSize(pTheme->ScaleForDpi(nSize, 0), pTheme->ScaleForDpi(kInplaceHeight, 1) + kInplaceExtraHeight)
                      : CSize(nSize, kInplaceHeight + kInplaceExtraHeight);
    }
    // Out of place a gallery is a large button at most.
    return CVzRibbonButton::MeasureWithPaintManager(dc, nSize < 0 ? nSize : std::min(nSize, 2));
}

CSize CVzRibbonButtonGallery::CalculateLayout(CDC& dc, CSize, bool)
{
    // The default size and the direction play no part; the visual size alone decides.
    const CSize size = MeasureWithPaintManager(dc);
    SetSize(size);
    return size;
}

void CVzRibbonButtonGallery::PaintButton(CDC& dc, bool bParents, bool bChildren)
{
    // In place the window paints the gallery.
    if (IsInplaceGalleryVisible())
        return;
    CVzRibbonButton::PaintButton(dc, bParents, bChildren);
}

void CVzRibbonButtonGallery::OnAfterLayout(CDC&)
{
    // Tried again at each layout, as the bar may have had no window when the constructor and
    // SetBar ran. It must precede the visibility test, which on a group's pop-up page asks whether
    // the window exists.
    CreateInplaceGallery();
    if (!m_wndInplace.GetSafeHwnd())
        return;
    const bool bShow = IsInplaceGalleryVisible();
    const CRect rc = GetRect();
    // The window is a child of the bar, so the button's rectangle serves unchanged. When the
    // gallery leaves its place the window is only hidden and keeps its items for the next time.
    m_wndInplace.SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(),
                              SWP_NOZORDER | SWP_NOACTIVATE | (bShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

// ---- Drop-down ----

int CVzRibbonButtonGallery::OnTrackPopup(CPoint point, bool bSelectFirst, bool bNoAnimation)
{
    CVzRibbonPage* pPage = GetPage();
    CVzRibbonNodeGallery* pNode = GetGalleryNode();
    // The result is -1 on success as well as on failure, so a caller cannot tell from it whether a
    // menu opened.
    if (!pPage || !pPage->GetSafeHwnd() || !pNode || IsCustomizeMode() || IsDropDownBlocked())
        return -1;
    const int nIndex = pPage->FindButtonIndex(this);
    // A second call for the button whose menu is already tracking must not open another menu on
    // top.
    if (CVzToolControlBar::g_bMenuTracking && pPage->GetPressedButton() == nIndex)
        return -1;
    CVzToolControlBar::stat_ReleasePressedButtons();
    // The special point counts only while the gallery is really on the page; at a button size the
    // menu opens as a normal drop-down.
    const bool bOverGallery = point.x == kOverGalleryPoint && point.y == kOverGalleryPoint && GetVisualSize() > 2 &&
                              m_wndInplace.GetSafeHwnd() && (m_wndInplace.GetStyle() & WS_VISIBLE);
    CRect rcButton = GetRect();
    pPage->ClientToScreen(&rcButton);
    DWORD dwFlags = GetTrackPopupFlags() | kDropDownTrackFlags;
    if (bSelectFirst)
        dwFlags |= CVzPopupMenuWnd::TPMX_SELECT_FIRST;
    if (bNoAnimation)
        dwFlags |= CVzPopupMenuWnd::TPMX_NO_ANIMATION;
    // Pressed before the menu is built, so each failure below releases the buttons again.
    pPage->SetPressedButton(nIndex);

    // Owned here until tracking succeeds: the failure paths delete it, the successful one leaves
    // it alone.
    auto* pPopup = new CVzRibbonGalleryPopupMenuWnd;
    pPopup->SetOwner(pPage->m_hWnd, this);
    pPopup->m_sizeControl = pNode->m_sizeControl;
    pPopup->m_sizeMinControl = pNode->m_sizeMin;
    pPopup->m_sizeMaxControl = pNode->m_sizeMax;
    // The menu's own borders, without the gallery's room.
    RECT rcBorders = {};
    pPopup->CVzPopupControlMenuWnd::ApplyBorderMetrics(rcBorders);
    // Over the gallery the menu's content covers the in-place gallery: its frame starts a border
    // further up and left. Otherwise it opens at the click point, kept clear of the button.
    CPoint ptTrack = point;
    pPage->ClientToScreen(&ptTrack);
    if (bOverGallery) {
        // With the button at (100, 50), 200 wide, and borders of 3, the frame starts at (97, 47)
        // and is 206 wide, so its inside lies exactly on the gallery.
        ptTrack = rcButton.TopLeft() - CSize(rcBorders.left, rcBorders.top);
        pPopup->m_sizeControl.cx = rcButton.Width();
    } else {
        // The node's width is for the items alone, so the vertical scroll bar is added to keep it
        // from taking their room.
        pPopup->m_sizeControl.cx += ::GetSystemMetrics(SM_CXVSCROLL);
    }
    pPopup->m_sizeControl.cx += rcBorders.left + rcBorders.right;
    CWnd* pOwner = pPage->GetOwner();
    // Commands go to the page's owner, or to its parent window when it has none.
    const HWND hWndTarget = pOwner ? pOwner->GetSafeHwnd() : pPage->GetParent()->GetSafeHwnd();
    if (!pPopup->CreateRootMenu(hWndTarget) || !pPopup->BuildFromCmdTreeNode(hWndTarget, pNode)) {
        delete pPopup;
        CVzToolControlBar::stat_ReleasePressedButtons();
        return -1;
    }
    // The control-size limits become the resize limits when the menu's window is made.
    MarkArrowOpened();
    CVzPaintManager::stat_PassPaintMessagesAll();
    // Over the gallery no rectangle is kept clear, since covering the button is the aim. The
    // drop-down passes the button's rectangle to stay off it, and a callback that paints the
    // button into the menu.
    const bool bTracking =
        bOverGallery
            ? pPopup->TrackPopupMenuEx(dwFlags, ptTrack.x, ptTrack.y)
            : pPopup->TrackPopupMenuEx(dwFlags, ptTrack.x, ptTrack.y, &rcButton, LPARAM(this),
                                       &CVzToolControlBar::stat_PaintButtonIntoMenu, nullptr, true);
    if (!bTracking) {
        // A menu the site already took was deleted when the site closed.
        if (VzPopupMenuLiveList::Contains(pPopup))
            delete pPopup;
        CVzToolControlBar::g_pTrackingMenuButton = nullptr;
        CVzToolControlBar::stat_ReleasePressedButtons();
        return -1;
    }
    // Set only once tracking runs: the test at the top relies on this flag together with the
    // pressed index.
    CVzToolControlBar::g_bMenuTracking = true;
    CVzToolControlBar::g_pTrackingMenuButton = this;
    pPage->SetPressedButton(nIndex);
    return -1;
}

// ---- Gallery events ----

void CVzRibbonButtonGallery::OnGalleryInit(CVzRibbonGalleryWnd& wnd, CVzRibbonGalleryPopupMenuWnd* pPopup)
{
    // Events are dropped while the button has no page. This one identifies the gallery by its
    // node, as it can come before any item exists.
    if (CVzRibbonPage* pPage = GetPage())
        pPage->OnGalleryInit(wnd, GetRibbonNode(), pPopup);
}

void CVzRibbonButtonGallery::OnGalleryItemClick(CVzRibbonGalleryWnd& wnd, CVzRibbonGalleryPopupMenuWnd* pPopup,
                                                Item* pItem)
{
    // The click also hands over the button itself, which the other events leave out.
    if (CVzRibbonPage* pPage = GetPage())
        pPage->OnGalleryItemClick(wnd, pPopup, this, pItem);
}

void CVzRibbonButtonGallery::OnGalleryItemInsert(CVzRibbonGalleryWnd& wnd, CVzRibbonGalleryPopupMenuWnd* pPopup,
                                                 Item* pItem)
{
    if (CVzRibbonPage* pPage = GetPage())
        pPage->OnGalleryItemInsert(wnd, pPopup, pItem);
}

void CVzRibbonButtonGallery::OnGalleryItemRemove(CVzRibbonGalleryWnd& wnd, CVzRibbonGalleryPopupMenuWnd* pPopup,
                                                 Item* pItem)
{
    if (CVzRibbonPage* pPage = GetPage())
        pPage->OnGalleryItemRemove(wnd, pPopup, pItem);
}

void CVzRibbonButtonGallery::OnGalleryItemFocusChange(CVzRibbonGalleryWnd& wnd,
                                                      CVzRibbonGalleryPopupMenuWnd* pPopup, Item* pOld, Item* pNew)
{
    if (CVzRibbonPage* pPage = GetPage())
        pPage->OnGalleryItemFocusChange(wnd, pPopup, pOld, pNew);
}

void CVzRibbonButtonGallery::OnGalleryItemSelectionChange(CVzRibbonGalleryWnd& wnd,
                                                          CVzRibbonGalleryPopupMenuWnd* pPopup, Item* pOld,
                                                          Item* pNew)
{
    if (CVzRibbonPage* pPage = GetPage())
        pPage->OnGalleryItemSelectionChange(wnd, pPopup, pOld, pNew);
}

void CVzRibbonButtonGallery::OnGalleryItemHoverChange(CVzRibbonGalleryWnd& wnd,
                                                      CVzRibbonGalleryPopupMenuWnd* pPopup, Item* pOld, Item* pNew)
{
    if (CVzRibbonPage* pPage = GetPage())
        pPage->OnGalleryItemHoverChange(wnd, pPopup, pOld, pNew);
}

// ---- Context menu and key tip ----

bool CVzRibbonButtonGallery::ShowContextMenu(UINT nFlags, CPoint ptScreen)
{
    CVzToolControlBar* pBar = GetBar();
    if (auto* pRibbon = DYNAMIC_DOWNCAST(CVzRibbonBar, pBar))
        return pRibbon->ShowButtonContextMenu(this, nFlags, ptScreen);
    // On a pop-up page the menu is the one of the ribbon the page dropped from.
    auto* pPage = DYNAMIC_DOWNCAST(CVzRibbonPage, pBar);
    // A null ribbon or a command of 0 or less gives index -1, which ends in false without touching
    // the pointer.
    auto* pRibbon = pPage ? DYNAMIC_DOWNCAST(CVzRibbonBar, pPage->GetGalleryEventOwner()) : nullptr;
    const int nIndex = pRibbon && GetCmdID() > 0 ? pRibbon->CommandToIndex(GetCmdID()) : -1;
    return nIndex >= 0 && pRibbon->ShowButtonContextMenu(pRibbon->GetButton(nIndex), nFlags, ptScreen);
}

CPoint CVzRibbonButtonGallery::GetKeyTipPosition() const
{
    const CVzRibbonGalleryInplaceScrollBar* pScrollBar = m_wndInplace.GetInplaceScrollBar();
    if (!IsInplaceGalleryVisible() || !m_wndInplace.IsWindowVisible() || !pScrollBar ||
        !pScrollBar->IsWindowVisible())
        return CVzRibbonButton::GetKeyTipPosition();
    // The part's rectangle is in the scroll bar's client coordinates, so the scroll bar has to
    // convert it.
    CPoint pt = pScrollBar->GetPartRect(CVzRibbonGalleryInplaceScrollBar::kPartPopup).BottomRight();
    pScrollBar->ClientToScreen(&pt);
    return pt;
}

bool CVzRibbonButtonGallery::OnKeyTipInvoke()
{
    CVzToolControlBar* pBar = GetBar();
    if (!pBar || !pBar->m_hWnd)
        return CVzRibbonButton::OnKeyTipInvoke();
    // The tips are hidden and the bar repainted before the menu opens, so that no tip is left on
    // the screen beneath it.
    pBar->HideKeyTips();
    if (auto* pRibbon = DYNAMIC_DOWNCAST(CVzRibbonBar, pBar))
        pRibbon->ShowKeyTips(false, false);
    pBar->Invalidate();
    CVzPaintManager::stat_PassPaintMessages(pBar->m_hWnd);
    // Key-tip mode is on just for the opening call. The window is tested afterwards because the
    // bar may be destroyed during that call.
    pBar->SetKeyTipMode(true);
    OnTrackPopup(CPoint(kOverGalleryPoint, kOverGalleryPoint), true, true);
    if (::IsWindow(pBar->m_hWnd))
        pBar->SetKeyTipMode(false);
    return true;
}
