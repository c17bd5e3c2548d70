// CVzRibbonGalleryPopupMenuWnd
//   ---- Owner ----
//   ---- Control, size and layout ----
//   ---- Mouse ----
//   ---- Keyboard ----
//   ---- Hook spy ----
#include "toolkit/ribbon/gallery/VzRibbonGalleryPopupMenuWnd.h"

#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/ribbon/gallery/VzRibbonButtonGallery.h"
#include "toolkit/ribbon/nodes/VzRibbonNode.h"
#include "toolkit/ribbon/page/VzRibbonPage.h"

#include <algorithm>

// Runs a drop-down menu that holds a gallery window together with ordinary items, and divides
// room, mouse and keys between the two. The owner window and button have to be set before the
// window is created, because creating the control and WM_CREATE read them. The gallery's size in
// m_sizeControl feeds the margins, the pop-up size and the control's rectangle, and the size
// calculation may enlarge it. Keys reach OnSpyKey from the hook spy, directly or by way of
// HandleKeyboard, and the kOptKeyboardInGallery bit decides there who gets them. Mouse moves and
// clicks are split by the window under the cursor.
IMPLEMENT_DYNCREATE(CVzRibbonGalleryPopupMenuWnd, CVzPopupControlMenuWnd)

CVzRibbonGalleryPopupMenuWnd::CVzRibbonGalleryPopupMenuWnd() = default;

CVzRibbonGalleryPopupMenuWnd::~CVzRibbonGalleryPopupMenuWnd() = default;

// ---- Owner ----

void CVzRibbonGalleryPopupMenuWnd::SetOwner(HWND hWndOwner, CVzRibbonButtonGallery* pButton)
{
    // The handle is stored before the page is looked up, since GetOwnerWindowPage reads this
    // member.
    m_hWndOwner = hWndOwner;
    m_pOwnerButton = pButton;
    // The index on the page the button lies on, where the button is looked for again.
    CVzRibbonPage* pPage = GetOwnerWindowPage();
    // An index of -1, for a missing page or button, makes GetLiveOwnerButton return null from then
    // on.
    m_nOwnerIndex = pPage && pButton ? pPage->FindButtonIndex(pButton) : -1;
}

CVzRibbonPage* CVzRibbonGalleryPopupMenuWnd::GetOwnerWindowPage() const
{
    if (!m_hWndOwner || !::IsWindow(m_hWndOwner))
        return nullptr;
    // FromHandlePermanent makes no temporary wrapper, so a window without a CWnd object of its own
    // gives null, and so does one whose class is not a ribbon page.
    return DYNAMIC_DOWNCAST(CVzRibbonPage, CWnd::FromHandlePermanent(m_hWndOwner));
}

CVzRibbonPage* CVzRibbonGalleryPopupMenuWnd::GetOwnerPage() const
{
    CVzRibbonPage* pPage = GetOwnerWindowPage();
    // A page shown in a ribbon pop-up hands its galleries to the page that owns the pop-up.
    if (CVzRibbonPage* pOwner = pPage ? pPage->GetGalleryEventOwner() : nullptr)
        return pOwner;
    return pPage;
}

// The stored pointer is only compared here, not dereferenced, so a button that has left the page
// gives null. A button that is still on the page but at another index counts as gone too.
CVzRibbonButtonGallery* CVzRibbonGalleryPopupMenuWnd::GetLiveOwnerButton() const
{
    CVzRibbonPage* pPage = m_pOwnerButton && m_nOwnerIndex >= 0 ? GetOwnerWindowPage() : nullptr;
    return pPage && m_nOwnerIndex < pPage->GetButtonCount() && pPage->GetButton(m_nOwnerIndex) == m_pOwnerButton
               ? m_pOwnerButton
               : nullptr;
}

void CVzRibbonGalleryPopupMenuWnd::SetGalleryBeside(bool bBeside)
{
    // The bit operations work on int, hence the cast back to BYTE. The other option bits are kept.
    m_nGalleryOptions = bBeside ? BYTE(m_nGalleryOptions | kOptGalleryBeside)
                                : BYTE(m_nGalleryOptions & ~kOptGalleryBeside);
}

void CVzRibbonGalleryPopupMenuWnd::SetKeyboardInGallery(bool bInGallery)
{
    m_nGalleryOptions = bInGallery ? BYTE(m_nGalleryOptions | kOptKeyboardInGallery)
                                   : BYTE(m_nGalleryOptions & ~kOptKeyboardInGallery);
}

// ---- Control, size and layout ----

HWND CVzRibbonGalleryPopupMenuWnd::CreateControl(const RECT& rect)
{
    if (!m_wndGallery.Create(this, rect, kGalleryId, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                             CVzRibbonGalleryWnd::kGalleryToolBoxStyle))
        return nullptr;
    // Its commands and notifications go where the owner window's go.
    if (CWnd* pOwnerWnd = m_hWndOwner ? CWnd::FromHandle(m_hWndOwner) : nullptr)
        m_wndGallery.SetOwner(pOwnerWnd->GetOwner());
    // With an owner button the button fills the gallery. Without one the page does, and it is the
    // page GetOwnerPage finds, which may be the owner of a ribbon pop-up instead of the owner
    // window's own page.
    if (CVzRibbonButtonGallery* pButton = m_pOwnerButton)
        pButton->OnGalleryInit(m_wndGallery, this);
    else if (CVzRibbonPage* pPage = GetOwnerPage())
        pPage->OnGalleryInit(m_wndGallery, nullptr, this);
    return m_wndGallery.GetSafeHwnd();
}

// Adds the gallery's room to the plain borders. Code that needs the borders without the gallery
// has to call the base class version by name, as CalcPopupSize and GetControlRect do, or the
// gallery would be counted twice.
void CVzRibbonGalleryPopupMenuWnd::ApplyBorderMetrics(RECT& rcMargins)
{
    CVzPopupControlMenuWnd::ApplyBorderMetrics(rcMargins);
    if (IsGalleryBeside())
        rcMargins.right += m_sizeControl.cx;
    else
        rcMargins.top += m_sizeControl.cy;
}

SIZE CVzRibbonGalleryPopupMenuWnd::CalcPopupSize()
{
    // The items' size with the gallery in the borders.
    SIZE size = CVzPopupMenuWnd::CalcPopupSize();
    RECT m;
    CVzPopupControlMenuWnd::ApplyBorderMetrics(m);
    const int s = GetShadowSize();
    // Here only the height is matched. With items 200 high and a gallery of 150, the gallery grows
    // to 200, and with margins of 3 and 3 and a shadow of 4 the pop-up becomes at least 210 high.
    if (IsGalleryBeside()) {
        // The gallery reaches down to the items' bottom at least.
        m_sizeControl.cy = std::max<LONG>(m_sizeControl.cy, GetContentSize().cy);
        size.cy = std::max<int>(size.cy, m_sizeControl.cy + m.top + m.bottom + s);
    } else {
        // The pop-up is first widened to hold the gallery, then the gallery is stretched to what
        // the pop-up offers. With margins of 2 and 2, a shadow of 4 and a left area of 30, a
        // gallery of 300 asks for 338. If the items already need 400, the gallery becomes 362
        // wide.
        size.cx = std::max<int>(size.cx, m_sizeControl.cx + m.left + m.right + s + GetLeftAreaWidth());
        m_sizeControl.cx = size.cx - m.left - m.right - s - GetLeftAreaWidth();
    }
    return size;
}

void CVzRibbonGalleryPopupMenuWnd::GetControlRect(RECT& rect)
{
    CVzPopupControlMenuWnd::GetControlRect(rect);
    RECT q, m;
    GetPopupClientRect(q);
    // The borders without the gallery's room, because the right edge of a gallery beside the items
    // is measured from the outer border.
    CVzPopupControlMenuWnd::ApplyBorderMetrics(m);
    // Beside the items the control keeps its width, is pushed against the right border and takes
    // its height from m_sizeControl. Otherwise it moves up by its own height, the same amount that
    // ApplyBorderMetrics adds to the top margin.
    if (IsGalleryBeside()) {
        const int cx = rect.right - rect.left;
        rect.right = q.right - m.right;
        rect.left = rect.right - cx;
        rect.top = q.top + m.top;
        rect.bottom = rect.top + m_sizeControl.cy;
    } else {
        ::OffsetRect(&rect, 0, -m_sizeControl.cy);
    }
}

bool CVzRibbonGalleryPopupMenuWnd::GetFileMenuPanel(RECT& rcPanel, SIZE& sizeMin)
{
    rcPanel = {};
    sizeMin = {};
    // Only a gallery beside the items is a panel the sub-menus open over.
    if (!IsGalleryBeside())
        return false;
    // A negative minimum counts as zero. The minimum is filled in even when the method then
    // returns false because the gallery has no window yet.
    sizeMin = {std::max<LONG>(0, m_sizeMinControl.cx), std::max<LONG>(0, m_sizeMinControl.cy)};
    if (!m_wndGallery.GetSafeHwnd())
        return false;
    m_wndGallery.GetWindowRect(&rcPanel);
    return true;
}

void CVzRibbonGalleryPopupMenuWnd::PlaceControl()
{
    CVzPopupControlMenuWnd::PlaceControl();
    if (!m_wndGallery.GetSafeHwnd())
        return;
    // The gallery's bar keeps its width at the gallery's right edge over its whole height, moved
    // unseen; then the gallery lays its items out again and both show at once.
    CScrollBar* pBar = m_wndGallery.GetScrollBarCtrl(SB_VERT);
    // A bar object without a window is treated as no bar, since the messages and moves below need
    // a handle.
    if (pBar && !pBar->GetSafeHwnd())
        pBar = nullptr;
    if (pBar) {
        pBar->SendMessage(WM_SETREDRAW, FALSE);
        CRect rcClient, rcBar;
        m_wndGallery.GetClientRect(&rcClient);
        pBar->GetWindowRect(&rcBar);
        // The bar's width is taken from its present window. In a client area 300 wide, a bar of 17
        // runs from 283 to 300.
        const CRect rcNew(rcClient.right - rcBar.Width(), rcClient.top, rcClient.right, rcClient.bottom);
        if (rcNew != rcClient)
            pBar->MoveWindow(&rcNew, FALSE);
    }
    m_wndGallery.InvalidateLayout(true, true);
    if (pBar) {
        // Redraw has to be switched on again before the bar is asked to paint, and this comes
        // after the layout so that the bar appears in its final state.
        pBar->SendMessage(WM_SETREDRAW, TRUE);
        pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
    }
    m_wndGallery.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// The spy is unregistered even if the window is already gone, so a second call does no harm and
// returns TRUE.
BOOL CVzRibbonGalleryPopupMenuWnd::DestroyWindow()
{
    m_hookSpy.UnregisterSpy();
    if (!m_hWnd)
        return TRUE;
    if (CVzRibbonButtonGallery* pButton = GetLiveOwnerButton())
        pButton->SetDropDownShown(false);
    // Cleared after the button has been told, so that WM_DESTROY, which arrives during the base
    // call, finds no live button and does not tell it a second time.
    m_pOwnerButton = nullptr;
    return CVzPopupControlMenuWnd::DestroyWindow();
}

LRESULT CVzRibbonGalleryPopupMenuWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        // The spy is registered only while the window exists. WM_DESTROY and DestroyWindow both
        // take it off again.
        m_hookSpy.RegisterSpy(kHookKinds);
        if (CVzRibbonButtonGallery* pButton = GetLiveOwnerButton())
            pButton->SetDropDownShown(true);
        break;
    case WM_DESTROY:
        // Covers a window that is destroyed without going through this class's DestroyWindow.
        // After that method the button is already null and nothing happens here.
        if (CVzRibbonButtonGallery* pButton = GetLiveOwnerButton())
            pButton->SetDropDownShown(false);
        m_hookSpy.UnregisterSpy();
        g_CmdManager->ProfileWndRemove(m_hWnd);
        break;
    default:
        break;
    }
    return CVzPopupControlMenuWnd::WindowProc(message, wParam, lParam);
}

// ---- Mouse ----

bool CVzRibbonGalleryPopupMenuWnd::IsPointOnGallery(int x, int y) const
{
    if (!m_wndGallery.GetSafeHwnd())
        return false;
    POINT pt = {x, y};
    ::ClientToScreen(m_hWnd, &pt);
    // The test asks for the topmost window at the point instead of comparing rectangles, so a
    // window lying over the gallery hides it, while children such as its scroll bar count as the
    // gallery.
    const HWND hWndUnder = ::WindowFromPoint(pt);
    return hWndUnder && (hWndUnder == m_wndGallery.m_hWnd || ::IsChild(m_wndGallery.m_hWnd, hWndUnder));
}

bool CVzRibbonGalleryPopupMenuWnd::HandleMouseWheel(UINT message, const MOUSEHOOKSTRUCT* pData, bool& bPassOn)
{
    if (IsResizing())
        return CVzPopupMenuWnd::HandleMouseWheel(message, pData, bPassOn);
    // From here on the wheel message is used up, even when the gallery cannot scroll or the delta
    // is zero.
    bPassOn = false;
    if (!pData || m_wndGallery.IsNoWheel() || !m_wndGallery.GetSafeHwnd())
        return true;
    // The wheel hook's record carries the delta.
    const short zDelta = short(HIWORD(reinterpret_cast<const MOUSEHOOKSTRUCTEX*>(pData)->mouseData));
    if (zDelta == 0)
        return true;
    // Three lines are used if the system setting cannot be read.
    UINT nLines = 3;
    ::SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &nLines, 0);
    // Settings above two are lowered by one, so the usual 3 lines become 2, while 1 and 2 stay as
    // they are.
    if (nLines > 2)
        --nLines;
    // A positive delta means the wheel was turned forward and scrolls up, hence the negative step:
    // 120 with a setting of 3 gives -2. The layout is redone only if the view moved.
    if (m_wndGallery.ScrollByDelta(0, zDelta > 0 ? -int(nLines) : int(nLines), true))
        m_wndGallery.InvalidateLayout(true, false);
    return true;
}

bool CVzRibbonGalleryPopupMenuWnd::HandleMouseMove(int x, int y, bool& bPassOn)
{
    // Over the gallery the menu declines the message and passes it on, so that the gallery window
    // handles its own hovering.
    if (IsPointOnGallery(x, y)) {
        bPassOn = true;
        return false;
    }
    // Elsewhere the menu tracks its items as any menu does.
    return CVzPopupMenuWnd::HandleMouseMove(x, y, bPassOn);
}

bool CVzRibbonGalleryPopupMenuWnd::HandleMouseClick(UINT message, int x, int y, bool& bPassOn)
{
    // The same split as for moves: a click on the gallery must reach its window, or its items and
    // scroll bar could not be used.
    if (IsPointOnGallery(x, y)) {
        bPassOn = true;
        return false;
    }
    return CVzPopupMenuWnd::HandleMouseClick(message, x, y, bPassOn);
}

// ---- Keyboard ----

bool CVzRibbonGalleryPopupMenuWnd::EnterGallery(bool bLast)
{
    using Item = CVzToolBoxWnd::TOOLBOX_ITEM_DATA;
    Item* pTarget = nullptr;
    // Walks the groups and the items in them, skipping hidden items. With A, B and C shown, the
    // first match A is kept for bLast false, while for bLast true each later item replaces the one
    // before and C remains.
    for (Item* pGroup = m_wndGallery.GetRootItem()->GetFirstChild(); pGroup; pGroup = pGroup->GetNextSibling())
        for (Item* p = pGroup->GetFirstChild(); p; p = p->GetNextSibling())
            if (p->IsShown() && (bLast || !pTarget))
                pTarget = p;
    // Nothing has been changed up to here, so without a shown item the menu keeps its tracked item
    // and the keyboard.
    if (!pTarget)
        return false;
    ReleaseTrackedItem(true, true, false);
    m_wndGallery.ActivateItem(pTarget, false, true);
    m_wndGallery.OnSelectionChanged(nullptr, pTarget);
    m_wndGallery.SetScrollBarPos(SB_VERT, 0, false);
    m_wndGallery.InvalidateLayout(true, true);
    // From now on OnSpyKey sends the keys to HandleGalleryKey.
    m_nGalleryOptions |= kOptKeyboardInGallery;
    return true;
}

bool CVzRibbonGalleryPopupMenuWnd::HandleGalleryKey(UINT nVirtKey)
{
    using Item = CVzToolBoxWnd::TOOLBOX_ITEM_DATA;
    // The gallery has the first try, so Up and Down move inside it and get past this point only
    // when it does not handle them.
    if (m_wndGallery.HandleKeyDown(nVirtKey))
        return true;
    // Return is used up even when no item is selected.
    if (nVirtKey == VK_RETURN) {
        Item* pGroup = m_wndGallery.GetActiveGroup();
        if (Item* pSelected = pGroup ? pGroup->GetSelectedChild() : nullptr) {
            // The page's click handling closes the menu.
            m_nGalleryOptions &= ~kOptKeyHandled;
            m_wndGallery.OnItemClick(pSelected);
        }
        return true;
    }
    if (nVirtKey != VK_UP && nVirtKey != VK_DOWN)
        return false;
    // Without a selectable menu item there is nowhere to go, so the keyboard and the selection
    // stay in the gallery.
    const int nCurrent = FindNextItem(kFindCurrentOrFirst);
    if (nCurrent < 0)
        return false;
    // The selection is removed in all groups, so that no gallery item looks chosen while a menu
    // item is tracked.
    for (Item* pGroup = m_wndGallery.GetRootItem()->GetFirstChild(); pGroup; pGroup = pGroup->GetNextSibling())
        for (Item* p = pGroup->GetFirstChild(); p; p = p->GetNextSibling())
            if (p->GetFlags() & Item::kSelected)
                p->ModifyFlags(0, Item::kSelected);
    m_wndGallery.InvalidateLayout(true, false);
    m_nGalleryOptions &= ~kOptKeyboardInGallery;
    int nTarget = nCurrent;
    // Down lands on the current or first item itself. Up tracks that item first and then asks for
    // the one before it; if there is none, the current item remains the target.
    if (nVirtKey == VK_UP) {
        // Up goes to the item above the current one, from the first round to the last.
        TrackItem(nCurrent, false, false, false, false);
        const int nPrevious = FindNextItem(kFindPrevious);
        if (nPrevious >= 0)
            nTarget = nPrevious;
    }
    TrackItem(nTarget, false, true, false, false);
    return true;
}

bool CVzRibbonGalleryPopupMenuWnd::HandleItemKey(UINT nVirtKey)
{
    const int nTracked = GetTrackedItem();
    // No tracked item counts as being at the end, so the first Up or Down goes straight to the
    // gallery.
    bool bAtEnd = nTracked < 0;
    if (!bAtEnd) {
        bAtEnd = true;
        const int nStep = nVirtKey == VK_UP ? -1 : 1;
        // Looks for a further item that can be selected and is displayed. With item 3 tracked and
        // only an unselectable item 4 below it, Down finds nothing and counts as the end.
        for (int i = nTracked + nStep; i >= 0 && i < ItemGetCount(); i += nStep)
            if (IsItemSelectable(i) && ItemIsDisplayed(i)) {
                bAtEnd = false;
                break;
            }
    }
    if (!bAtEnd)
        return false;
    // Up enters at the gallery's last item and Down at its first, so that gallery and items form
    // one ring.
    EnterGallery(nVirtKey == VK_UP);
    return true;
}

bool CVzRibbonGalleryPopupMenuWnd::OnSpyKey(UINT nVirtKey)
{
    // Set before the key is handled. A click by Return clears it again, as do the mouse handlers
    // of the spy.
    m_nGalleryOptions |= kOptKeyHandled;
    if (IsKeyboardInGallery())
        return m_wndGallery.GetSafeHwnd() && HandleGalleryKey(nVirtKey);
    // Up above the first item and Down below the last enter the gallery; a menu without a selectable
    // item leaves them to its own handling.
    if ((nVirtKey == VK_UP || nVirtKey == VK_DOWN) && (GetTrackedItem() >= 0 || IsGalleryBeside()) &&
        FindNextItem(kFindCurrentOrFirst) >= 0 && HandleItemKey(nVirtKey))
        return true;
    bool bPassOn = false;
    // A key the menu does not handle gives the keyboard back to the gallery. IsAlive is asked
    // after the call because the key may have closed the menu.
    if (!HandleMenuKey(nVirtKey, 1, 0, bPassOn) && IsAlive())
        m_nGalleryOptions |= kOptKeyboardInGallery;
    return true;
}

// The base versions are called by name on purpose: a virtual call would come back to this class's
// HandleKeyboard, which asks the spy, which calls this method again.
bool CVzRibbonGalleryPopupMenuWnd::HandleMenuKey(UINT nVirtKey, UINT nRepCnt, UINT nFlags, bool& bPassOn)
{
    // Escape closes as the control menu does; the other keys move through the items.
    if (nVirtKey == VK_ESCAPE)
        return CVzPopupControlMenuWnd::HandleKeyboard(nVirtKey, nRepCnt, nFlags, bPassOn);
    return CVzPopupMenuWnd::HandleKeyboard(nVirtKey, nRepCnt, nFlags, bPassOn);
}

bool CVzRibbonGalleryPopupMenuWnd::HandleKeyboard(UINT nVirtKey, UINT nRepCnt, UINT nFlags, bool& bPassOn)
{
    // A menu that is no longer alive takes the key and does nothing with it.
    if (!IsAlive())
        return true;
    if (IsKeyboardInGallery() && m_wndGallery.GetSafeHwnd()) {
        if (nVirtKey == VK_ESCAPE)
            return HandleMenuKey(nVirtKey, nRepCnt, nFlags, bPassOn);
        // The items' key tips stay shown while the keyboard is in the gallery, and still choose.
        const bool bKeyTipKey = (nVirtKey >= 'A' && nVirtKey <= 'Z') || (nVirtKey >= '0' && nVirtKey <= '9');
        // The virtual key codes of letters and digits equal their upper-case characters, so the
        // code can be handed on as a character without translation.
        if (bKeyTipKey && IsKeyTipModeInChain() && HandleKeyTipChar(WCHAR(nVirtKey))) {
            bPassOn = false;
            return true;
        }
        // The rest is the spy's, which sees the key when the menu passes it on.
        bPassOn = true;
        return false;
    }
    // The key is put into a message so that it takes the same path as one seen by the hook.
    // OnHookSpyKeyMsg reads only the message number and the key code.
    MSG msg = {::GetFocus(), WM_KEYDOWN, nVirtKey, MAKELPARAM(WORD(nRepCnt), WORD(nFlags))};
    if (m_hookSpy.OnHookSpyKeyMsg(msg)) {
        bPassOn = false;
        return true;
    }
    // Reached when the spy declines, for example because another menu has the capture.
    return HandleMenuKey(nVirtKey, nRepCnt, nFlags, bPassOn);
}

// ---- Hook spy ----

bool CVzRibbonGalleryPopupMenuWnd::CHookSpy::OnHookSpyMouseWheelMsg(MSG& msg)
{
    m_popup.m_nGalleryOptions &= ~kOptKeyHandled;
    CVzRibbonGalleryWnd& gallery = m_popup.m_wndGallery;
    if (!m_popup.m_hWnd || !gallery.GetSafeHwnd())
        return false;
    // The record carries the lines to scroll, down positive.
    const short nLines = short(HIWORD(msg.wParam));
    // Screen coordinates are read as signed values, since a monitor to the left of or above the
    // main one has negative ones.
    const int x = short(LOWORD(msg.lParam)), y = short(HIWORD(msg.lParam));
    // Lines count down as positive but a wheel delta counts up as positive, so the sign is turned:
    // 3 lines down become -360. Returning false when nothing scrolled leaves the message to
    // others.
    if (!gallery.DoMouseWheel(0, short(-nLines * WHEEL_DELTA), x, y))
        return false;
    gallery.InvalidateLayout(true, false);
    return true;
}

bool CVzRibbonGalleryPopupMenuWnd::CHookSpy::OnHookSpyMouseMoveMsg(MSG&)
{
    // The mouse takes the menu back from the keys.
    m_popup.m_nGalleryOptions &= ~kOptKeyHandled;
    return false;
}

bool CVzRibbonGalleryPopupMenuWnd::CHookSpy::OnHookSpyMouseClickMsg(MSG&)
{
    // Only the flag changes. Returning false lets the click go on to the menu or the gallery.
    m_popup.m_nGalleryOptions &= ~kOptKeyHandled;
    return false;
}

bool CVzRibbonGalleryPopupMenuWnd::CHookSpy::OnHookSpyKeyMsg(MSG& msg)
{
    // Only while this menu takes the input: keys for an open sub-menu are that menu's.
    if (msg.message != WM_KEYDOWN || !m_popup.m_hWnd || !m_popup.IsAlive() ||
        CVzPopupMenuWnd::GetSite().GetCapturedMenu() != &m_popup)
        return false;
    return m_popup.OnSpyKey(UINT(msg.wParam));
}
