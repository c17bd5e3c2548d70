// The check-box and radio-box bar buttons: their box state, measuring and painting.
#include "toolkit/bars/commandbars/VzBarCheckBoxButton.h"

#include <algorithm>

#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/bars/commandbars/VzMenuControlBar.h"
#include "toolkit/bars/commandbars/buttons/VzBarButtonPaintRecord.h"
#include "toolkit/bars/commandbars/buttons/VzBarButtonSelectionFrame.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

// Draws a bar button as a box followed by its text: the box carries the hot, pressed and disabled
// looks, the theme's push-button painter does the text. The state goes from LookCode through
// GetBoxState into BoxData, which is handed to the paint manager. Layout and painting both call
// MeasureBox, so the room reserved matches the box drawn. The radio class replaces only the box's
// state, measuring and painting; these are virtual, so it shares the rest.
IMPLEMENT_DYNCREATE(CVzBarCheckBoxButton, CVzBarButton)
IMPLEMENT_DYNCREATE(CVzBarRadioBoxButton, CVzBarCheckBoxButton)

namespace {
// These numbers enter the sum in GetBoxState, so renumbering them changes the state handed to the
// theme.
constexpr int kLookNormal = 0, kLookPressed = 1, kLookHot = 2, kLookDisabled = 3;
constexpr int kCheckOff = 0, kCheckOn = 1, kCheckIndeterminate = 2;

// Both rectangles get the same value: the whole button when measuring, the box's own place when
// painting. GetBoxState is virtual, so a radio button passes its own state through here.
CVzPaintManager::PAINTCHECKRADIOBUTTONDATA BoxData(CVzBarCheckBoxButton& button, const RECT& rect)
{
    CVzPaintManager::PAINTCHECKRADIOBUTTONDATA data;
    data.m_nBoxState = button.GetBoxState();
    data.m_pSource = button.GetBar();
    const bool bHorz = button.IsHorizontalLayout();
    data.m_nAlignment = button.GetTextAlignment(bHorz);
    const CRect rcTextMargins = button.GetTextMargins(bHorz);
    data.m_nTextMarginLeft = rcTextMargins.left;
    data.m_nTextMarginTop = rcTextMargins.top;
    data.m_nTextMarginRight = rcTextMargins.right;
    data.m_nTextMarginBottom = rcTextMargins.bottom;
    data.m_rcClient = rect;
    data.m_rcBox = rect;
    return data;
}
} // namespace

bool CVzBarCheckBoxButton::IsMenuBarKeyboardSelection() const
{
    const auto* pMenuBar = DYNAMIC_DOWNCAST(CVzMenuControlBar, m_pBar);
    // A negative selection is ruled out first, so that it cannot equal a negative index from the
    // lookup.
    return pMenuBar && pMenuBar->GetKeyboardSelection() >= 0 &&
           pMenuBar->GetKeyboardSelection() == pMenuBar->FindButtonIndex(this);
}

int CVzBarCheckBoxButton::LookCode() const
{
    // In customize mode the result is always normal: the disabled test is passed over and nothing
    // below sets bHot.
    const bool bCustomize = IsCustomizeMode();
    if (IsDisabled() && !bCustomize)
        return kLookDisabled;
    bool bHot = !bCustomize && (IsHover() || IsMenuBarKeyboardSelection());
    if (!bCustomize && !(m_pBar && m_pBar->IsHostedInPopup())) {
        // An open menu takes the hot look away, and the pressed look with it, since that needs
        // bHot. Without a menu, a pressed button stays hot after the pointer leaves. A bar hosted
        // in a pop-up skips both rules.
        if (CVzToolControlBar::g_bMenuTracking || CVzPopupMenuWnd::stat_IsTopMenuOpen())
            bHot = false;
        else if (!bHot && IsPressedMark())
            bHot = true;
    }
    if (!bHot)
        return kLookNormal;
    return IsPressedMark() ? kLookPressed : kLookHot;
}

int CVzBarCheckBoxButton::GetBoxState() const
{
    const bool bCustomize = IsCustomizeMode();
    int nCheck = kCheckOff;
    if (IsIndeterminate() && !bCustomize)
        nCheck = kCheckIndeterminate;
    else if (m_dwStyle & kStyleChecked)
        nCheck = kCheckOn;
    // A hot, checked button gives 3 * 2 + 1 = 7; a disabled, indeterminate one gives 3 * 3 + 2 =
    // 11, the highest value.
    return 3 * LookCode() + nCheck;
}

int CVzBarRadioBoxButton::GetBoxState() const
{
    const bool bChecked = (m_dwStyle & kStyleChecked) || (IsIndeterminate() && !IsCustomizeMode());
    // The check part is never 2 here: a disabled, indeterminate radio button gives 3 * 3 + 1 = 10.
    return 3 * LookCode() + (bChecked ? kCheckOn : kCheckOff);
}

CSize CVzBarCheckBoxButton::MeasureBox(CDC& dc)
{
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    SIZE size = {};
    // Without a paint manager the size stays 0 x 0, and the layout then adds only the gap.
    if (pPM)
        pPM->GetCheckButtonBoxSize(size, dc, BoxData(*this, m_rc));
    return size;
}

CSize CVzBarRadioBoxButton::MeasureBox(CDC& dc)
{
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    SIZE size = {};
    if (pPM)
        pPM->GetRadioButtonBoxSize(size, dc, BoxData(*this, m_rc));
    return size;
}

void CVzBarCheckBoxButton::PaintBox(CDC& dc, const RECT& rect)
{
    CVzPaintManager::PAINTCHECKRADIOBUTTONDATA data = BoxData(*this, rect);
    if (CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager())
        pPM->PaintCheckButtonBox(dc, data);
}

void CVzBarRadioBoxButton::PaintBox(CDC& dc, const RECT& rect)
{
    CVzPaintManager::PAINTCHECKRADIOBUTTONDATA data = BoxData(*this, rect);
    if (CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager())
        pPM->PaintRadioButtonBox(dc, data);
}

CSize CVzBarCheckBoxButton::CalculateLayout(CDC& dc, CSize sizeDefault, bool bHorz)
{
    // Only the answer includes the box: the stored size stays the plain measure.
    CSize size = CVzBarButton::CalculateLayout(dc, sizeDefault, bHorz);
    const CSize sizeBox = MeasureBox(dc);
    // A plain measure of 40 x 16 with a 13 x 13 box becomes 57 x 16 on a horizontal bar and 40 x
    // 33 on a vertical one.
    if (bHorz) {
        size.cx += sizeBox.cx + kBoxGap;
        size.cy = std::max(size.cy, sizeBox.cy);
    } else {
        size.cy += sizeBox.cy + kBoxGap;
        size.cx = std::max(size.cx, sizeBox.cx);
    }
    return size;
}

void CVzBarCheckBoxButton::Paint(CDC& dc)
{
    if (!IsPaintAble(dc) || !m_pBar || PaintAnimationFrame(dc) || IsCtrlShown())
        return;
    const bool bHorz = IsHorizontalLayout();
    const CSize sizeBox = MeasureBox(dc);
    CRect rcBox(m_rc.TopLeft(), sizeBox);
    CRect rcContent = m_rc;
    if (bHorz) {
        // The box is centred across the bar: 13 high in a button of 22, it moves down by 9 / 2 =
        // 4.
        rcBox.OffsetRect(0, (m_rc.Height() - sizeBox.cy) / 2);
        rcContent.left = rcBox.right + kBoxGap;
    } else {
        rcBox.OffsetRect((m_rc.Width() - sizeBox.cx) / 2, 0);
        rcContent.top = rcBox.bottom + kBoxGap;
    }
    PaintBox(dc, rcBox);
    const CString strText = GetText();
    CFont* pFont = m_pBar->GetButtonFont(bHorz);
    const bool bCustomize = IsCustomizeMode();
    const bool bEnabled = bCustomize || !IsDisabled();
    // The box carries hover and pushing; the text is painted plain, marked while a menu bar's keyboard
    // selection stands on it.
    // The box carries hover and press; the text keeps the button's indeterminate state like any button's.
    CVzPaintManager::PAINTPUSHBUTTONDATA data(this, bHorz, rcContent, strText, nullptr, true, false, false,
                                              IsIndeterminate() && !IsCustomizeMode(), bEnabled, false, IsMenuBarKeyboardSelection(), false, 0,
                                              pFont ? HFONT(pFont->GetSafeHandle()) : nullptr,
                                              IsDropDownArrowShown(), 0, true);
    VzFillBarButtonLayout(*this, data, bHorz);
    data.m_bChecked = (m_dwStyle & kStyleChecked) != 0;
    // COLORREF(-1) means no colour of the button's own. The disabled colour is left to the theme.
    if (const COLORREF clrText = QueryColor(dc); clrText != COLORREF(-1))
        data.m_clrForceTextNormal = data.m_clrForceTextHover = data.m_clrForceTextPressed = clrText;
    data.m_bMultiLineText = GetMaxTextWidth(bHorz) >= 0;
    if (IsSeparatedDropDown()) {
        data.m_bSeparatedDropDown = true;
        data.m_bPushedDropDown = (m_nOptionFlags & kOptArrowActive) != 0;
        // The box carries the hover: the arrow part is hot while the button is pressed.
        data.m_bHoverDropDown = data.m_bPushedDropDown && IsPressed() && !IsCustomizeMode();
    }
    if (CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager())
        pPM->PaintPushButton(dc, data);
    // Painted last, so that the frame lies over both box and text.
    VzPaintBarButtonSelectionFrame(*this, dc);
}
