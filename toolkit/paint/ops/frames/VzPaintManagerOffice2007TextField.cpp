// The skinned looks' tool-bar text fields. A field on a ribbon page reaches a little beyond its edit
// area, takes the skin set's field colours, and a combo field's drop-down button comes from the field
// button skin with the set's arrow image; fields on other bars are drawn as in the XP look.
#include "toolkit/bars/commandbars/VzMenuControlBar.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_Impl.h"
#include "toolkit/pickers/toolfields/VzBarTextFieldButton.h"
#include "toolkit/ribbon/page/VzRibbonPage.h"

namespace {

constexpr int kIdHotFrame = 2004, kIdDisabledFrame = 2012;
// How far a ribbon field's work area reaches beyond its edit area on each side.
constexpr RECT kRibbonFieldReach = {3, 2, 2, 3};
// Entries of the field frame colours and rows of the field button skin.
constexpr int kFrameNormal = 0, kFrameHot = 1, kFramePushed = 2, kFrameDisabled = 3;
constexpr int kRowNormal = 0, kRowHot = 1, kRowActive = 2, kRowPushed = 3, kNoRow = -1;
// A disabled field's arrow shows half transparent.
constexpr BYTE kArrowAlphaEnabled = 255, kArrowAlphaDisabled = 128;

CVzBarButton* RibbonFieldOf(CObject* pSource)
{
    auto* pButton = pSource ? DYNAMIC_DOWNCAST(CVzBarButton, pSource) : nullptr;
    return pButton && pButton->GetBar() && pButton->GetBar()->IsKindOf(RUNTIME_CLASS(CVzRibbonPage)) ? pButton
                                                                                                    : nullptr;
}

bool IsEditedField(CVzBarButton& button)
{
    return button.IsKindOf(RUNTIME_CLASS(CVzBarTextFieldButton)) &&
           static_cast<CVzBarTextFieldButton&>(button).IsEditing();
}

// The ribbon, a menu bar, tracks this button: its drop-down menu is the one open.
bool IsTrackedByRibbon(CVzBarButton& button)
{
    return CVzToolControlBar::g_pTrackingMenuButton == &button &&
           button.GetBar()->IsKindOf(RUNTIME_CLASS(CVzMenuControlBar));
}

struct ComboState
{
    int nFrame;
    int nRow;
};

// A field being edited or whose menu is open keeps its active look, hovered or not.
ComboState RibbonComboState(const CVzPaintManager::PAINTTOOLBARTEXTFIELDDATA& data, bool bActive)
{
    if (!data.m_bEnabled)
        return {kFrameDisabled, kNoRow};
    if (data.m_bPushed)
        return {kFramePushed, kRowPushed};
    if (bActive)
        return {kFrameHot, kRowActive};
    if (data.m_bHover)
        return {kFramePushed, kRowHot};
    return {kFrameNormal, kRowNormal};
}

void Frame(CDC& dc, const RECT& rect, COLORREF color)
{
    dc.Draw3dRect(&rect, color, color);
}

} // namespace

void CVzPaintManagerOffice2007_Impl::PaintToolBarTextField(CDC& dc, PAINTTOOLBARTEXTFIELDDATA& data)
{
    CVzBarButton* pField = IsHighContrast() ? nullptr : RibbonFieldOf(data.m_pSource);
    if (!pField) {
        CVzPaintManagerXP::PaintToolBarTextField(dc, data);
        return;
    }
    const bool bEdited = IsEditedField(*pField);
    const bool bHot = data.m_bHover || data.m_bPushed;
    COLORREF back = kNoColor;
    if (!bEdited && data.m_bEnabled && !bHot)
        back = m_arrRibbonFieldBackColors[0];
    else if (!bEdited && !data.m_bEnabled)
        back = m_arrRibbonFieldBackColors[1];
    if (back == kNoColor)
        back = ::GetSysColor(data.m_bEnabled ? COLOR_WINDOW : COLOR_3DFACE);
    RECT work = {data.m_rcText.left - kRibbonFieldReach.left, data.m_rcText.top - kRibbonFieldReach.top,
                 data.m_rcText.right + kRibbonFieldReach.right, data.m_rcText.bottom + kRibbonFieldReach.bottom};
    if (!data.m_bComboField) {
        dc.FillSolidRect(&work, back);
        if (!data.m_bEnabled)
            Frame(dc, work, ColorByIndex(kIdDisabledFrame));
        else if (bHot)
            Frame(dc, work, ColorByIndex(kIdHotFrame));
        PaintToolBarTextFieldText(dc, data);
        return;
    }
    const ComboState state = RibbonComboState(data, bEdited || IsTrackedByRibbon(*pField));
    const int nButtonWidth = GetDropDownButtonExtent(data.m_pSource, data.m_lParam);
    work.right += nButtonWidth;
    dc.FillSolidRect(&work, back);
    Frame(dc, work, m_arrRibbonFieldFrameColors[state.nFrame]);
    const RECT button = {work.right - nButtonWidth, work.top, work.right, work.bottom};
    if (state.nRow != kNoRow && !m_bmpRibbonFieldButton.IsEmpty()) {
        const SIZE cell = m_sizeRibbonFieldButtonFrame;
        const RECT source = {0, state.nRow * cell.cy, cell.cx, (state.nRow + 1) * cell.cy};
        m_bmpRibbonFieldButton.AlphaBlendNineParts(dc.m_hDC, button, source, m_rcRibbonFieldButtonPadding,
                                                   CVzBitmap::NinePartsStretch, true, true);
    }
    if (!m_bmpDropDownArrow.IsEmpty()) {
        const SIZE arrow = m_bmpDropDownArrow.GetSize();
        m_bmpDropDownArrow.AlphaBlendTo(dc.m_hDC, (button.left + button.right - arrow.cx) / 2,
                                        (button.top + button.bottom - arrow.cy) / 2, arrow.cx, arrow.cy, 0, 0,
                                        arrow.cx, arrow.cy,
                                        data.m_bEnabled ? kArrowAlphaEnabled : kArrowAlphaDisabled);
    }
    PaintToolBarTextFieldText(dc, data);
}
