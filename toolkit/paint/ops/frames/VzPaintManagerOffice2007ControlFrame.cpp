// The skinned looks' edit and combo frames: rings in the field frame colours of the skin set, the host's
// background round them, and the drop-down button cut from the combo-button skin by state.
#include "toolkit/paint/ops/frames/VzControlFrameColors.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_Impl.h"
#include "toolkit/paint/ops/VzPaintMenuSource.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/pickers/toolfields/VzBarTextFieldButton.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonGroup.h"
#include "toolkit/ribbon/page/VzRibbonPage.h"

namespace {

// Rows of the combo-button skin.
constexpr int kRowNormal = 0, kRowHot = 1, kRowPushed = 2, kRowDisabled = 3;
// Entries of the field frame colours.
constexpr int kFrameNormal = 0, kFrameHot = 1, kFramePushed = 2, kFrameDisabled = 3;
// A menu field's button gives up this much more on the field's side.
constexpr int kMenuButtonFieldInset = 2;
// Drop-down widths on a ribbon page (the field's unscaled).
constexpr int kRibbonFieldDropDownWidth = 14, kRibbonToolGroupDropDownWidth = 10, kRibbonDropDownWidth = 13;

// A menu source without the ribbon look keeps the Office 2003 frames.
bool IsPlainMenu(CObject* pSource)
{
    return VzPaintMenu::MenuOf(pSource) && !VzPaintMenu::IsRibbonLook(pSource);
}

} // namespace

// The buttons of a ribbon page are narrower: a text field's keeps the skin's 14 pixels at any DPI, a
// button in a tool group (a row of small buttons) gets 10 and any other 13.
int CVzPaintManagerOffice2007_Impl::GetDropDownButtonExtent(CObject* pSource, LPARAM lParam) const
{
    if (IsHighContrast())
        return CVzPaintManagerOffice2003::GetDropDownButtonExtent(pSource, lParam);
    auto* pButton = pSource ? DYNAMIC_DOWNCAST(CVzBarButton, pSource) : nullptr;
    if (!pButton || !pButton->GetBar() || !pButton->GetBar()->IsKindOf(RUNTIME_CLASS(CVzRibbonPage)))
        return ScaleForDpi(m_nDropDownButtonWidth, 0);
    if (pButton->IsKindOf(RUNTIME_CLASS(CVzBarTextFieldButton)))
        return kRibbonFieldDropDownWidth;
    const CVzBarButton* pParent = pButton->GetParentButton();
    const bool bInToolGroup = pParent && pParent->IsKindOf(RUNTIME_CLASS(CVzRibbonButtonToolGroup));
    return ScaleForDpi(bInToolGroup ? kRibbonToolGroupDropDownWidth : kRibbonDropDownWidth, 0);
}

int CVzPaintManagerOffice2007_Impl::GetDropDownArrowExtent(CObject* pSource, LPARAM lParam) const
{
    return GetDropDownButtonExtent(pSource, lParam);
}

void CVzPaintManagerOffice2007_Impl::PaintControlFrame(CDC& dc, PAINTCONTROLFRAMEDATA& data)
{
    if (IsHighContrast()) {
        CVzPaintManagerXP::PaintControlFrame(dc, data);
        return;
    }
    if (IsPlainMenu(data.m_pSource)) {
        CVzPaintManagerOffice2003::PaintControlFrame(dc, data);
        return;
    }
    const COLORREF hotFrame = m_arrRibbonFieldFrameColors[kFrameHot];
    const COLORREF own = VzControlFrameColors::BackgroundOf(data.m_pSource);
    const COLORREF inner = own != COLORREF(-1) ? own : ColorByIndex(data.m_bEnabled ? COLOR_WINDOW : COLOR_3DFACE);
    const COLORREF middle = data.m_bEnabled ? hotFrame : ColorByIndex(COLOR_WINDOW);
    const COLORREF outer = data.m_bEnabled && data.m_bHover && data.m_bFocus
                               ? hotFrame
                               : VzControlFrameColors::ParentDialogOf(data.m_pSource);
    RECT ring = data.m_rcFrame;
    if (outer != COLORREF(-1))
        dc.Draw3dRect(&ring, outer, outer);
    ::InflateRect(&ring, -1, -1);
    dc.Draw3dRect(&ring, middle, middle);
    RECT field = ring;
    ::InflateRect(&field, -1, -1);
    dc.Draw3dRect(&field, inner, inner);
    const HWND hWnd = WindowOfSource(data.m_pSource);
    if (outer != COLORREF(-1) || !hWnd)
        return;
    // Without a colour of its own the outermost pixel shows the host behind the control.
    const int nSaved = dc.SaveDC();
    dc.ExcludeClipRect(&ring);
    PaintWindowBackground(false, dc, CWnd::FromHandle(hWnd), data.m_lParam);
    dc.RestoreDC(nSaved);
}

void CVzPaintManagerOffice2007_Impl::PaintComboFrame(CDC& dc, PAINTCOMBOFRAMEDATA& data)
{
    if (IsHighContrast()) {
        CVzPaintManagerXP::PaintComboFrame(dc, data);
        return;
    }
    OfficeComboFrame frame;
    int nSaved = 0;
    if (IsPlainMenu(data.m_pSource) || m_bmpComboButton.IsEmpty() || !CanPaintOfficeComboFrame(dc, data) ||
        !BeginOfficeComboFrame(dc, data, frame, nSaved)) {
        CVzPaintManagerOffice2003::PaintComboFrame(dc, data);
        return;
    }
    if (frame.bMenu) {
        ::InflateRect(&frame.rcButton, -1, -1);
        if (data.m_bRightToLeft)
            frame.rcButton.right -= kMenuButtonFieldInset;
        else
            frame.rcButton.left += kMenuButtonFieldInset;
    }
    const int row = !data.m_bEnabled ? kRowDisabled
                    : data.m_bPushed ? kRowPushed
                    : data.m_bHover  ? kRowHot
                                     : kRowNormal;
    const RECT source = {0, row * m_nComboButtonStateHeight, m_nDropDownButtonWidth,
                         (row + 1) * m_nComboButtonStateHeight};
    m_bmpComboButton.AlphaBlendNineParts(dc.m_hDC, frame.rcButton, source, m_rcComboButtonPadding,
                                         CVzBitmap::NinePartsStretch, true, true);
    const int entry = !data.m_bEnabled ? kFrameDisabled
                      : data.m_bPushed ? kFramePushed
                      : data.m_bHover  ? kFrameHot
                                       : kFrameNormal;
    const COLORREF clrFrame = m_arrRibbonFieldFrameColors[entry];
    dc.Draw3dRect(&frame.rcField, clrFrame, clrFrame);
    dc.RestoreDC(nSaved);
}
