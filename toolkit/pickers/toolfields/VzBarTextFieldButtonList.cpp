// CVzBarTextFieldButton's drop-down list, in sections: opening the list; its size; its content and
// drawing; the selection. The list is a pop-up list-box menu whose hooks all lead back to the button.
#include "toolkit/pickers/toolfields/VzBarTextFieldButton.h"

#include <algorithm>

#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/pickers/VzPopupListBoxMenuWnd.h"
#include "toolkit/menus/site/VzPopupMenuLiveList.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/bars/commandbars/buttons/VzTextListSize.h"

namespace {

// Track flags of the list: toolkit-painted and modal, so the button knows when the list is gone.
constexpr DWORD kListTrackFlags = CVzPopupMenuWnd::TPMX_OWNERDRAW | CVzPopupMenuWnd::TPMX_MODAL;
// Colour indexes of the entries: highlight, window, highlight text, button text, disabled text.
constexpr int kIdHighlight = COLOR_HIGHLIGHT, kIdWindow = COLOR_WINDOW,
              kIdHighlightText = COLOR_HIGHLIGHTTEXT, kIdButtonText = COLOR_BTNTEXT, kIdDisabledText = 1017;

// Runs the drop-down from opening to close. OnTrackPopup has CreateDropDownMenu build the menu,
// tracks it modally and afterwards undoes the pressed and open state. Meanwhile the list calls the
// free functions below, which turn the cookie back into the button and pass the call to its On...
// methods. Those ask the customize site first and do their own work only if it declines.
// m_sEditBuffer holds the text while the list is open; SetFieldText is called only when a choice
// is confirmed.
CVzBarTextFieldButton& Button(LPVOID pCookie)
{
    return *static_cast<CVzBarTextFieldButton*>(pCookie);
}

bool OnSelection(CVzPopupInplaceListBox& list, LPVOID pCookie, int nEvent)
{
    // Three events have a case of their own; every other value is handled as the list having
    // closed.
    switch (nEvent) {
    case CVzPopupInplaceListBox::kSelChange:
        return Button(pCookie).OnListSelChange(list);
    case CVzPopupInplaceListBox::kSelEndOK:
        return Button(pCookie).OnListSelEndOK(list);
    case CVzPopupInplaceListBox::kSelEndCancel:
        return Button(pCookie).OnListSelEndCancel(list);
    default:
        return Button(pCookie).OnListClosed(list);
    }
}

bool OnInitContent(CVzPopupInplaceListBox& list, LPVOID pCookie)
{
    return Button(pCookie).OnInitListContent(list);
}

bool OnDrawItem(CVzPopupInplaceListBox& list, LPVOID pCookie, LPDRAWITEMSTRUCT pDraw)
{
    return Button(pCookie).OnListDrawItem(list, pDraw);
}

bool OnMeasureItem(CVzPopupInplaceListBox& list, LPVOID pCookie, LPMEASUREITEMSTRUCT pMeasure)
{
    return Button(pCookie).OnListMeasureItem(list, pMeasure);
}

SIZE* OnQuerySize(SIZE& size, CVzPopupInplaceListBox& list, LPVOID pCookie)
{
    // A null answer reports that no size was supplied; otherwise the caller gets back its own
    // structure, filled in.
    return Button(pCookie).OnQueryListSize(size, list) ? &size : nullptr;
}

int DropDownExtent(CVzBarTextFieldButton& button)
{
    // Without a paint manager the arrow counts as having no width.
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    return pPM ? pPM->GetDropDownButtonExtent(&button) : 0;
}

} // namespace

// ---- Opening the list ----

void CVzBarTextFieldButton::BindListHooks(CVzPopupListBoxMenuWnd& menu)
{
    menu.m_pSelectionHook = &OnSelection;
    // The cookies carry this as an untyped pointer and Button() casts it straight back, so exactly
    // a CVzBarTextFieldButton pointer must be stored. The button has to outlive the hook calls.
    menu.m_pSelectionCookie = this;
    menu.m_pInitContentHook = &OnInitContent;
    menu.m_pInitContentCookie = this;
    menu.m_pDrawItemHook = &OnDrawItem;
    menu.m_pMeasureItemHook = &OnMeasureItem;
    menu.m_pItemHookCookie = this;
    menu.m_pSizeHook = &OnQuerySize;
    menu.m_pSizeCookie = this;
}

CVzPopupMenuWnd* CVzBarTextFieldButton::CreateDropDownMenu()
{
    CWnd* pTarget = GetCmdTargetWnd();
    if (!pTarget)
        return nullptr;
    // A menu supplied by the site is returned as it is: the list style, the hooks and the size set
    // below are not applied to it.
    CVzCustomizeSite* pSite = GetFieldSite();
    if (pSite)
        if (CVzPopupMenuWnd* pOwn =
                pSite->CreateFieldPopupMenu(this, GetCmdNode(), pTarget->m_hWnd, m_lNotifyParam))
            return pOwn;
    CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_InstantiateForWindow(
        pTarget->m_hWnd, RUNTIME_CLASS(CVzPopupListBoxMenuWnd), LPARAM(this), 0);
    // The cast checks that the menu really is a list-box menu before list members are used. If it
    // is another kind it is deleted here, and deleting null is harmless.
    auto* pListMenu = DYNAMIC_DOWNCAST(CVzPopupListBoxMenuWnd, pMenu);
    if (!pListMenu) {
        delete pMenu;
        return nullptr;
    }
    // The site may alter this local copy for one opening; the button's own style stays unchanged.
    DWORD dwListStyle = m_dwListStyle;
    if (pSite)
        pSite->QueryPopupListBoxStyle(this, GetCmdNode(), dwListStyle);
    pListMenu->SetNotifyParamAndStyle(m_lNotifyParam, dwListStyle);
    BindListHooks(*pListMenu);
    // The size is worked out before the root menu is created, from the button's strings and not
    // from list entries.
    pListMenu->m_sizeControl = CalcDropDownSize();
    if (!pListMenu->CreateRootMenu(pTarget->m_hWnd)) {
        delete pListMenu;
        return nullptr;
    }
    return pListMenu;
}

int CVzBarTextFieldButton::OnTrackPopup(CPoint point, bool bSelectText, bool bNoAnimation)
{
    // Every path of this method returns -1, so the result does not tell a caller whether the list
    // was shown.
    if (!m_pBar || !m_pBar->m_hWnd || IsCustomizeMode() || IsDisabled() || !IsComboField() ||
        IsPlainButtonState() || IsListOpen())
        return -1;
    CVzToolControlBar::stat_ReleasePressedButtons();
    // Only one field edits at a time. Cancelling destroys the editor's window, which also lets the
    // message loop in BeginEdit end.
    if (g_pEditingField && g_pEditingField->IsEditing())
        g_pEditingField->CancelEdit();
    if (m_pBar->IsFloating())
        if (CFrameWnd* pFrame = m_pBar->GetParentFrame())
            pFrame->BringWindowToTop();
    CVzPopupMenuWnd* pMenu = CreateDropDownMenu();
    if (!pMenu)
        return -1;

    // The list keeps clear of the field: its text area grown by the menu's borders, up to the arrow.
    RECT rcBorders = {};
    if (CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager())
        pPM->GetMenuBorderMetrics(rcBorders, pMenu);
    CRect rcExclude = GetTextRect(m_rc);
    rcExclude.InflateRect(rcBorders.left, rcBorders.top, rcBorders.right, rcBorders.bottom);
    // With a text area from 100 to 180, borders of 2 and an arrow of 12, inflating gives 98 to
    // 182, and adding 12 - 2 gives 192, the arrow's right edge.
    rcExclude.right += DropDownExtent(*this) - rcBorders.left;
    m_pBar->ClientToScreen(rcExclude);
    CPoint ptScreen = point;
    m_pBar->ClientToScreen(&ptScreen);

    // Copies for the check after tracking: the modal menu runs messages that may remove the button
    // or destroy the bar.
    CVzToolControlBar* pBar = m_pBar;
    const HWND hWndBar = pBar->m_hWnd;
    const int nIndex = pBar->FindButtonIndex(this);
    pBar->SetPressedButton(nIndex);
    // Set before the redraw so that the button is painted with its list open, and cleared again
    // after tracking.
    m_nFieldOptions |= kOptListOpen;
    m_sEditBuffer = GetFieldText();
    RedrawButton();
    // OnInitListContent reads this flag, so it has to be settled before tracking starts. It is
    // cleared as well as set, since the value from the last opening would otherwise remain.
    m_nFieldOptions = bSelectText ? BYTE(m_nFieldOptions | kOptSelectTextInList)
                                  : BYTE(m_nFieldOptions & ~kOptSelectTextInList);
    CVzToolControlBar::g_pTrackingMenuButton = this;
    const DWORD dwFlags =
        GetTrackPopupFlags() | kListTrackFlags | (bNoAnimation ? CVzPopupMenuWnd::TPMX_NO_ANIMATION : 0);
    // After a failed call the menu may or may not still exist. The live list is asked by pointer,
    // so a menu that is already gone is not deleted twice.
    if (!pMenu->TrackPopupMenuEx(dwFlags, ptScreen.x, ptScreen.y, &rcExclude) &&
        VzPopupMenuLiveList::Contains(pMenu))
        delete pMenu;
    if (!stat_IsInBar(this, pBar, hWndBar))
        return -1;
    // Reset only if it still names this button, because another one may have started tracking in
    // the meantime.
    if (CVzToolControlBar::g_pTrackingMenuButton == this)
        CVzToolControlBar::g_pTrackingMenuButton = nullptr;
    // The index is looked up again, as buttons may have been added or removed while the list was
    // open.
    if (pBar->GetPressedButton() == pBar->FindButtonIndex(this))
        pBar->SetPressedButton(-1);
    m_nFieldOptions &= ~kOptListOpen;
    // Drops any text left from moving through the list, including after a cancel. It must come
    // before BeginEdit, which fills the buffer anew from the field.
    m_sEditBuffer.Empty();
    RedrawButton();
    if (!IsReadOnly() && (m_nEditOptions & kEditAfterList))
        BeginEdit();
    return -1;
}

// ---- Size ----

// The site answers through its list-size hook, as for the undo-redo list: the list does not exist yet,
// so the hook that sizes a list from its entries cannot be asked.
CSize CVzBarTextFieldButton::CalcDropDownSize()
{
    VzTextListSizeRequest request;
    request.pTexts = &m_arrListStrings;
    request.dwListStyle = m_dwListStyle;
    request.itemMargins = GetListItemMargins();
    request.nWidth = m_nDropDownWidth;
    request.nFieldWidth = GetFieldWidth();
    request.nMaxHeight = m_nDropDownHeight;
    request.nScrollExtent = DropDownExtent(*this);
    // The measuring function captures this, and pTexts points at the button's own strings, so the
    // request must not be kept beyond this call.
    request.measure = [this](LPCTSTR lpszText) { return MeasureLine(lpszText); };
    return VzCalcTextListSize(GetFieldSite(), *this, request);
}

// Entries are measured one by one up to the room the monitor leaves; the field's drop-down height and
// a set drop-down width bound the answer too, so that a long list scrolls within the height the field
// asks for instead of filling the screen.
bool CVzBarTextFieldButton::OnQueryListSize(SIZE& size, CVzPopupInplaceListBox& list)
{
    if (CVzCustomizeSite* pSite = GetFieldSite())
        if (GetCmdNode() && pSite->CalcFieldDropDownSize(size, this, GetCmdNode(), list))
            return true;
    // Without a parent there is no menu to fit into, and the list keeps its present size.
    CWnd* pParent = list.GetParent();
    if (!pParent) {
        CRect rc;
        list.GetWindowRect(rc);
        size = rc.Size();
        return true;
    }
    MONITORINFO info = {sizeof(info)};
    CRect rcArea(0, 0, 0, 0);
    if (::GetMonitorInfo(::MonitorFromWindow(pParent->m_hWnd, MONITOR_DEFAULTTONEAREST), &info))
        rcArea = info.rcWork;
    if (auto* pMenu = DYNAMIC_DOWNCAST(CVzPopupMenuWnd, pParent)) {
        if (CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager()) {
            RECT rcBorders = {};
            pPM->GetMenuBorderMetrics(rcBorders, pMenu);
            const int nShadow = pPM->GetMenuShadowSize();
            // The list lies inside the menu window, so the borders, and the shadow at the right
            // and bottom, are taken off the room it may use.
            rcArea.DeflateRect(rcBorders.left, rcBorders.top, rcBorders.right + nShadow,
                               rcBorders.bottom + nShadow);
        }
    }
    int nAvailableHeight = std::max<int>(rcArea.Height(), 0);
    if (m_nDropDownHeight > 0)
        nAvailableHeight = std::min(nAvailableHeight, m_nDropDownHeight);
    // Every entry counts for the width; the heights only while they still fit.
    int nWidest = 0, nSum = 0;
    bool bHeightFull = false;
    for (int i = 0; i < list.GetCount(); ++i) {
        MEASUREITEMSTRUCT measure = {ODT_LISTBOX, UINT(list.GetDlgCtrlID()),     UINT(i), 0,
                                     0,           ULONG_PTR(list.GetItemData(i))};
        list.MeasureItem(&measure);
        nWidest = std::max<int>(nWidest, int(measure.itemWidth));
        // Once an entry does not fit, no later height is added, even a small one. With 100
        // available and heights 40, 40, 40 and 10, the third would make 120, so the sum stays at
        // 80 and the list ends on a whole entry.
        bHeightFull = bHeightFull || nSum + int(measure.itemHeight) > nAvailableHeight;
        if (!bHeightFull)
            nSum += int(measure.itemHeight);
    }
    // Room for a vertical scroll bar is always added, whether or not the list will scroll.
    size.cx =
        std::min<int>(std::max(nWidest, kMinListExtent) + ::GetSystemMetrics(SM_CXVSCROLL), rcArea.Width());
    size.cy = std::min(std::max(nSum, kMinListExtent), nAvailableHeight);
    // Either setting replaces the measured width: the first with the field's full width, the
    // second with a fixed number.
    if (m_nDropDownWidth == kDropDownWidthOfField)
        size.cx = m_rc.Width();
    else if (m_nDropDownWidth > 0)
        size.cx = m_nDropDownWidth;
    return true;
}

// ---- Content and drawing ----

CSize CVzBarTextFieldButton::GetListItemMargins() const
{
    SIZE size = {0, 0};
    if (CVzCustomizeSite* pSite = GetFieldSite())
        pSite->QueryFieldSizeA(size, const_cast<CVzBarTextFieldButton*>(this), GetCmdNode());
    // The site's answer counts only if both values are positive; 4 by 0 gives the default margins
    // in both directions.
    return size.cx > 0 && size.cy > 0 ? CSize(size) : CSize(kListItemMargins);
}

CString CVzBarTextFieldButton::ListItemText(CVzPopupInplaceListBox& list, int nIndex) const
{
    CString strText;
    // GetCurSel answers -1 when nothing is selected, which ends here as an empty text.
    if (nIndex >= 0 && nIndex < list.GetCount())
        list.GetText(nIndex, strText);
    return strText;
}

bool CVzBarTextFieldButton::OnInitListContent(CVzPopupInplaceListBox& list)
{
    if (CVzCustomizeSite* pSite = GetFieldSite())
        if (pSite->OnPopupListBoxInitContent(this, GetCmdNode(), list))
            return true;
    // A list that does not store strings can be filled only by the site, so there is nothing to
    // add.
    if (!(list.GetStyle() & LBS_HASSTRINGS))
        return true;
    for (INT_PTR i = 0; i < m_arrListStrings.GetSize(); ++i)
        list.AddString(m_arrListStrings[i]);
    const CString strText = GetFieldText();
    // SelectString searches from the top for an entry that begins with the text, ignoring case:
    // "ari" finds "Arial". Without a match nothing is selected.
    if ((m_nFieldOptions & kOptSelectTextInList) && !strText.IsEmpty())
        list.SelectString(-1, strText);
    return true;
}

bool CVzBarTextFieldButton::OnListMeasureItem(CVzPopupInplaceListBox& list, LPMEASUREITEMSTRUCT pMeasure)
{
    if (CVzCustomizeSite* pSite = GetFieldSite())
        if (pSite->OnPopupListBoxItemMeasure(this, GetCmdNode(), list, *pMeasure))
            return true;
    if (!(list.GetStyle() & LBS_HASSTRINGS))
        return false;
    // Set first so that an empty entry still gets a usable size and does not collapse to nothing.
    pMeasure->itemWidth = pMeasure->itemHeight = kMinListExtent;
    const CString strText = ListItemText(list, int(pMeasure->itemID));
    if (!strText.IsEmpty()) {
        const CSize margins = GetListItemMargins();
        const CSize sizeLine = MeasureLine(strText);
        // Margins count on both sides: a line of 50 by 13 with margins of 3 and 2 gives 56 by 17.
        // OnListDrawItem takes the same margins off again, so the two must stay in step.
        pMeasure->itemWidth = UINT(sizeLine.cx + 2 * margins.cx);
        pMeasure->itemHeight = UINT(sizeLine.cy + 2 * margins.cy);
    }
    return true;
}

bool CVzBarTextFieldButton::OnListDrawItem(CVzPopupInplaceListBox& list, LPDRAWITEMSTRUCT pDraw)
{
    if (CVzCustomizeSite* pSite = GetFieldSite())
        if (pSite->OnPopupListBoxItemDraw(this, GetCmdNode(), list, *pDraw))
            return true;
    // An empty list box asks for its focus to be drawn with item -1, which the range check turns
    // away.
    const int nIndex = int(pDraw->itemID);
    if (!(list.GetStyle() & LBS_HASSTRINGS) || nIndex < 0 || nIndex >= list.GetCount())
        return false;
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    if (!pPM)
        return false;
    CDC* pDC = CDC::FromHandle(pDraw->hDC);
    const bool bEnabled = list.IsItemEnabled(nIndex);
    const bool bSelected = (pDraw->itemState & ODS_SELECTED) != 0;
    CRect rcItem(pDraw->rcItem);
    // A mere change of focus does not repaint the background.
    if (pDraw->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
        CRect rcFill = rcItem;
        // The last entry also paints the strip below it down to the end of the client area, which
        // no other entry covers.
        if (nIndex == list.GetCount() - 1) {
            CRect rcClient;
            list.GetClientRect(rcClient);
            rcFill.bottom = std::max(rcFill.bottom, rcClient.bottom);
        }
        COLORREF clrFill;
        // Selection goes before an entry's own colour. A selected but disabled entry gets the
        // plain window colour, so it does not look as if it could be chosen.
        if (bSelected)
            clrFill = pPM->ColorByIndex(bEnabled ? kIdHighlight : kIdWindow);
        else if (COLORREF clrBack = list.GetItemBkColor(nIndex); clrBack != COLORREF(-1))
            clrFill = clrBack;
        else
            clrFill = pPM->ColorByIndex(kIdWindow);
        pDC->FillSolidRect(rcFill, clrFill);
    }
    const CString strText = ListItemText(list, nIndex);
    if (!strText.IsEmpty()) {
        COLORREF clrText = list.GetItemTextColor(nIndex);
        // The highlight text colour overrides the entry's own only where the highlight is painted
        // too. An own colour is otherwise kept, even for a disabled entry; -1 means none is set.
        if (bSelected && bEnabled)
            clrText = pPM->ColorByIndex(kIdHighlightText);
        else if (clrText == COLORREF(-1))
            clrText = pPM->ColorByIndex(bEnabled ? kIdButtonText : kIdDisabledText);
        const CSize margins = GetListItemMargins();
        CRect rcText = rcItem;
        rcText.DeflateRect(margins.cx, margins.cy);
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        const COLORREF clrOldText = pDC->SetTextColor(clrText);
        CFont* pFont = m_pBar ? m_pBar->GetButtonFont(true) : nullptr;
        CFont* pOldFont = pFont ? pDC->SelectObject(pFont) : nullptr;
        // DT_NOPREFIX shows an ampersand as it is instead of underlining the next letter.
        pDC->DrawText(strText, rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        // The device context belongs to the caller, so font, colours and mode are put back as they
        // were found.
        if (pOldFont)
            pDC->SelectObject(pOldFont);
        pDC->SetTextColor(clrOldText);
        pDC->SetBkMode(nOldMode);
    }
    if (bSelected && bEnabled) {
        // DrawFocusRect combines its pattern with the pixels by XOR and depends on the context's
        // colours; fixed white and black make the frame independent of what was set before.
        const COLORREF clrOldText = pDC->SetTextColor(RGB(255, 255, 255));
        const COLORREF clrOldBack = pDC->SetBkColor(RGB(0, 0, 0));
        pDC->DrawFocusRect(rcItem);
        pDC->SetBkColor(clrOldBack);
        pDC->SetTextColor(clrOldText);
    }
    return true;
}

// ---- Selection ----

bool CVzBarTextFieldButton::OnListSelChange(CVzPopupInplaceListBox& list)
{
    if (CVzCustomizeSite* pSite = GetFieldSite())
        if (pSite->OnPopupListBoxSelChange(this, GetCmdNode(), list))
            return true;
    // Only the buffer follows the moving selection. The field's text stays, so a cancel has
    // nothing to restore.
    m_sEditBuffer = ListItemText(list, list.GetCurSel());
    RedrawButton(true);
    return false;
}

bool CVzBarTextFieldButton::OnListSelEndOK(CVzPopupInplaceListBox& list)
{
    if (CVzCustomizeSite* pSite = GetFieldSite())
        if (pSite->OnPopupListBoxSelEndOK(this, GetCmdNode(), list))
            return true;
    // Enter on a list without a current entry chooses nothing: the field keeps its text.
    const int nCurrent = list.GetCurSel();
    // Without this check the empty text for index -1 would be stored and wipe the field.
    if (nCurrent < 0) {
        RedrawButton();
        return false;
    }
    m_sEditBuffer = ListItemText(list, nCurrent);
    // Here the choice becomes the field's text. The buffer is emptied later, when OnTrackPopup
    // regains control.
    SetFieldText(m_sEditBuffer, true);
    RedrawButton();
    return false;
}

bool CVzBarTextFieldButton::OnListSelEndCancel(CVzPopupInplaceListBox& list)
{
    if (CVzCustomizeSite* pSite = GetFieldSite())
        if (pSite->OnPopupListBoxSelEndCancel(this, GetCmdNode(), list))
            return true;
    // The field's text was not changed while the list was open, so a redraw is enough.
    RedrawButton();
    return false;
}

bool CVzBarTextFieldButton::OnListClosed(CVzPopupInplaceListBox& list)
{
    CVzCustomizeSite* pSite = GetFieldSite();
    // The button does no work of its own here, because OnTrackPopup resets its state after
    // tracking; without a site the answer is false.
    return pSite && pSite->OnPopupListBoxClose(this, GetCmdNode(), list);
}
