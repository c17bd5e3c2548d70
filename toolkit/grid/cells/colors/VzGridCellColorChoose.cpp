// CVzGridCellColor: choosing a colour with the ellipsis button (the colour dialog) and the drop-down
// button (the colour menu, whose custom-colour button opens the dialog in its turn).
#include "toolkit/grid/cells/colors/VzGridCellColor.h"

#include "toolkit/grid/cells/model/VzEditorButtonKey.h"
#include "toolkit/grid/editors/VzGridInplaceEdit.h"
#include "toolkit/color/VzColorDlg.h"
#include "toolkit/grid/cells/model/GridCellEventInfo.h"
#include "toolkit/grid/windows/VzGridWnd.h"
#include "toolkit/menus/color/VzPopupColorMenuWnd.h"
#include "toolkit/menus/site/VzPopupMenuLiveList.h"
#include "toolkit/core/resources/VzResourceManager.h"

namespace {

// Modal, the menu's right edge at the point.
constexpr DWORD kColorMenuTrackFlags = CVzPopupMenuWnd::TPMX_MODAL | CVzPopupMenuWnd::kAlignLeft;
// The colour the menu's first extra button reports when it stands for a random colour.
constexpr COLORREF kRandomColor = COLORREF(-100);
// The channel range of a random colour.
constexpr int kRandomMin = 32, kRandomMax = 244;

// Menu and dialog get a bare colour; a stored extra byte would otherwise reach them as part of the
// number.
COLORREF WithoutTopByte(COLORREF colour)
{
    return colour & 0x00FFFFFF;
}

} // namespace

// Runs modally and needs a grid in the place. An undefined cell starts from black, since GetColor
// answers 0 for it. The choice is stored as a plain colour, so an extra byte or a system index is
// lost on OK, while cancelling changes nothing.
bool CVzGridCellColor::ChooseInDialog(const GridCellPlace& place)
{
    CVzGridWnd* pGrid = place.pGrid;
    CVzLocalResourceHelper resources;
    const COLORREF colour = WithoutTopByte(GetColor());
    CVzColorDlg dialog(colour, colour, pGrid);
    if (dialog.DoModal() != IDOK)
        return false;
    // Stored before the grid is told, so that whoever handles the notice reads the new colour.
    SetColor(dialog.m_clrNew, false);
    // The grid's window can go away while the dialog runs its own message loop, so it is checked
    // again.
    if (pGrid->GetSafeHwnd() != nullptr)
        pGrid->OnCellValueChanged(this, place.nColumn, place.nRow, place.nColumnType, place.nRowType, false);
    return true;
}

void CVzGridCellColor::OnButtonPressed(const GridCellPlace& place, int nKind, const CRect& rcButton)
{
    CVzGridWnd* pGrid = place.pGrid;
    if (nKind != kVzCellButtonEllipsis || IsDisabled() || pGrid == nullptr) {
        CVzGridCellEx::OnButtonPressed(place, nKind, rcButton);
        return;
    }
    // The grid's hook may take the press over; a true answer means the dialog must not open.
    if (pGrid->OnButtonPressedHook(this, place, nKind))
        return;
    stat_FocusCellForAction(place);
    if (pGrid->GetSafeHwnd() != nullptr)
        ChooseInDialog(place);
}

bool CVzGridCellColor::TrackDropDown(const GridCellPlace& place)
{
    CVzGridWnd* pGrid = place.pGrid;
    if (IsDisabled() || pGrid == nullptr || pGrid->GetSafeHwnd() == nullptr)
        return false;
    // The handle is kept apart so that, after the menu closes, IsWindow can be asked without
    // touching the grid object.
    const HWND hWndGrid = pGrid->GetSafeHwnd();
    stat_FocusCellForAction(place);
    pGrid->InvalidateRect(place.rcCell, FALSE);
    pGrid->UpdateWindow();
    // The whole cell serves as the anchor when the layout cannot be had or has no drop-down
    // button.
    CRect rcButton = place.rcCell;
    GridCellLayout layout;
    if (pGrid->CalcCellPartRects(place.nColumn, place.nRow, place.nColumnType, place.nRowType, nullptr, nullptr,
                                 &layout) &&
        !layout.rcDropDown.IsRectEmpty())
        rcButton = layout.rcDropDown;
    CVzPopupMenuWnd* pCreated = CVzPopupMenuWnd::stat_InstantiateForWindow(
        hWndGrid, RUNTIME_CLASS(CVzPopupColorMenuWnd), reinterpret_cast<LPARAM>(this), 0);
    auto* pMenu = dynamic_cast<CVzPopupColorMenuWnd*>(pCreated);
    // A menu of another class cannot take the colour options below, so it is deleted; deleting
    // null is harmless.
    if (pMenu == nullptr) {
        delete pCreated;
        return false;
    }
    if (!pMenu->CreateRootMenu(hWndGrid)) {
        delete pMenu;
        return true;
    }
    // Cleared first, so that the button shows only if one of the two flags below asks for it.
    pMenu->m_nOptions &= ~CVzPopupColorMenuWnd::kShowDefaultButton;
    if ((GetButtonFlags() & kButtonDefault) != 0) {
        pMenu->m_nOptions |= CVzPopupColorMenuWnd::kShowDefaultButton;
        pMenu->m_clrDefault = GetDefaultColor();
        if (!m_strDefaultText.IsEmpty())
            pMenu->m_sDefaultButtonText = m_strDefaultText;
    }
    // The random choice borrows the default button and marks it with a special colour, recognised
    // after the menu closes. With both flags set, this later block would replace the default
    // colour.
    if ((GetButtonFlags() & kButtonRandom) != 0) {
        pMenu->m_nOptions |= CVzPopupColorMenuWnd::kShowDefaultButton;
        pMenu->m_clrDefault = kRandomColor;
        if (!m_strRandomText.IsEmpty())
            pMenu->m_sDefaultButtonText = m_strRandomText;
    }
    if ((GetButtonFlags() & kButtonCustom) != 0) {
        pMenu->m_nOptions |= CVzPopupColorMenuWnd::kShowCustomButton;
        if (!m_strCustomText.IsEmpty())
            pMenu->m_sCustomButtonText = m_strCustomText;
    }
    pMenu->m_clrSelected = WithoutTopByte(GetColor());
    COLORREF clrChosen = COLORREF(-1);
    // The menu writes the choice into a local variable, which works only because tracking is modal
    // and this method is still running when the menu reports.
    pMenu->m_pclrResult = &clrChosen;
    CRect rcScreen = rcButton;
    pGrid->ClientToScreen(rcScreen);
    const CPoint ptAt(rcScreen.right + pMenu->GetShadowSize(), rcScreen.bottom);
    const CRect rcExclude(ptAt, ptAt);
    UINT nResult = 0;
    // Marks this cell as the one with an open menu; the comparison after tracking depends on it.
    stat_SetDropDownCell(this);
    const bool bTracked = pMenu->TrackPopupMenuEx(kColorMenuTrackFlags, ptAt.x, ptAt.y, rcExclude, 0, nullptr, &nResult);
    // After a failed start the menu may already be gone, so the live list is asked before the
    // pointer is used. Only a menu that still exists and has no window is deleted here.
    if (!bTracked && VzPopupMenuLiveList::Contains(pMenu) && pMenu->GetSafeHwnd() == nullptr)
        delete pMenu;
    // From here to the drop-down cell test no member may be touched, since grid and cell may both
    // be gone.
    if (!::IsWindow(hWndGrid))
        return true;
    // The cell may have been destroyed while the menu was open.
    if (stat_GetDropDownCell() != this)
        return true;
    stat_SetDropDownCell(nullptr);
    if (!bTracked)
        return false;
    if (nResult == CVzPopupColorMenuWnd::kResultCustom) {
        // ChooseInDialog has already told the grid, so this branch sends no notice of its own.
        if (!ChooseInDialog(place) || pGrid->GetSafeHwnd() == nullptr)
            return true;
    } else if (nResult == 0 && clrChosen == COLORREF(-1)) {
        // No result and an untouched colour mean the menu was closed without a choice.
        return true;
    } else if (clrChosen == kRandomColor) {
        // Tested ahead of the default result because both use the same button; otherwise the
        // default colour could be stored instead. Each channel falls in 32..243, as the maximum is
        // excluded.
        SetRandomColor(kRandomMin, kRandomMax, kRandomMin, kRandomMax, kRandomMin, kRandomMax);
        pGrid->OnCellValueChanged(this, place.nColumn, place.nRow, place.nColumnType, place.nRowType, false);
    } else {
        // The default button with no default colour leaves the cell undefined.
        const COLORREF colour =
            nResult == CVzPopupColorMenuWnd::kResultDefault ? GetDefaultColor() : clrChosen;
        if (colour == COLORREF(-1))
            SetColorUndefined();
        else
            SetColor(colour, false);
        pGrid->OnCellValueChanged(this, place.nColumn, place.nRow, place.nColumnType, place.nRowType, false);
    }
    pGrid->InvalidateRect(place.rcCell, FALSE);
    // Reached only after a change was made; the answer of the drop-down handler becomes the
    // result.
    GridCellEventInfo info(this, GridCellEventInfo::kEventDropDown, rcButton, place);
    return OnDropDownClosed(info);
}

bool CVzGridCellColor::OnEditorMessage(const GridCellPlace& place, MSG& msg, HWND hWndEditor)
{
    // Works from the window handle and looks the editor up when called. If the handle does not
    // belong to a grid editor, nothing is ended.
    const auto endEditor = [hWndEditor] {
        if (auto* pEditor = dynamic_cast<CVzGridInplaceEdit*>(CWnd::FromHandlePermanent(hWndEditor)))
            pEditor->EndEdit(true, VK_F4);
    };
    // The order sets the preference: the ellipsis button is tried only when the drop-down button
    // did not take the key. Other messages go to the base class.
    if (VzPressButtonOnF4(*this, place, msg, kVzCellButtonDropDown, endEditor) ||
        VzPressButtonOnF4(*this, place, msg, kVzCellButtonEllipsis, endEditor))
        return true;
    return CVzGridCellEx::OnEditorMessage(place, msg, hWndEditor);
}
