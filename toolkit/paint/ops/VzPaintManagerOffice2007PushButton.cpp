// Push buttons of the Office 2007 and 2010 skinned looks: the push-button skin, or the split-body and
// split-arrow skins of a split button, by state; the variants' default text colours before it.
//
// Sections: helpers; skinned painting; variant defaults.
#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzBarMdiDocButton.h"
#include "toolkit/pickers/calendar/VzDatePickerWnd.h"
#include "toolkit/toolbox/VzToolBoxWnd.h"
#include "toolkit/bars/commandbars/VzMenuControlBar.h"
#include "toolkit/controls/buttons/VzButton.h"
#include "toolkit/paint/VzPaintManagerGlyph.h"
#include "toolkit/paint/ops/ribbon/VzRibbonHandOff.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R1.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"
#include "toolkit/paint/themes/office2010/VzPaintManagerOffice2010.h"
#include "toolkit/paint/ops/VzPaintMenuSource.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/menus/window/VzPopupBaseWnd.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/ribbon/nodes/VzRibbonNode.h"
#include "toolkit/ribbon/page/VzRibbonPage.h"

namespace {

// Skin states.
constexpr int kStateNormal = 0, kStateHover = 1, kStatePushed = 2, kStateDefault = 3, kStateDisabled = 4,
              kStateUnpressedPart = 5;
// Room around the drop-down arrow along the button; the month calendar's and the tool box's buttons keep
// a narrower drop-down part.
constexpr int kArrowPadding = 6, kNarrowArrowPadding = 4;
// Entries of the metric and padding arrays: push button, split body, split arrow; the turned copies
// follow each.
constexpr int kPushEntry = 0, kSplitBodyEntry = 2, kSplitArrowEntry = 4;
constexpr DWORD kRibbonMenuStyle = 0x100000;
constexpr int kIdDisabledArrow = 1017;
constexpr COLORREF kDisabledText = RGB(0x8D, 0x8D, 0x8D);
constexpr COLORREF kBlackThemeText = RGB(0xFF, 0xFF, 0xFF), kOffice2010BlackText = RGB(0xDC, 0xDC, 0xDC);

struct SkinPart
{
    CVzBitmap* pSkin;
    int nEntry;
};

// Whether the button of the record is drawn from a skin: its source is one the skins serve and the
// variant holds the skins its kind and orientation need. Several variants ship without them (their
// resources are absent by design); their buttons take the XP look rather than no face at all.
bool DrawsPushButtonSkin(const CVzPaintManagerOffice2007_Impl& theme,
                         const CVzPaintManager::PAINTPUSHBUTTONDATA& data)
{
    CObject* pSource = data.m_pSource;
    CVzPopupMenuWnd* pMenu = VzPaintMenu::MenuOf(pSource);
    if (theme.IsHighContrast() ||
        CVzPaintManager::stat_GetScreenBitsPerPixel() <= CVzPaintManager::kPaletteScreenMaxBits || !pSource ||
        (pMenu && !(pMenu->GetTrackFlags() & kRibbonMenuStyle)) || pSource->IsKindOf(RUNTIME_CLASS(CVzBarButton)))
        return false;
    if (data.m_bSeparatedDropDown)
        return data.m_bHorz ? !theme.m_bmpSplitBody.IsEmpty() && !theme.m_bmpSplitArrow.IsEmpty()
                            : !theme.m_bmpSplitBodyVertical.IsEmpty() && !theme.m_bmpSplitArrowVertical.IsEmpty();
    return !(data.m_bHorz ? theme.m_bmpPushButton : theme.m_bmpPushButtonVertical).IsEmpty();
}

} // namespace

// ---- Helpers ----

int CVzPaintManagerOffice2007_Impl::PushButtonStateHeight(const CVzBitmap& skin, int nMetric)
{
    const int nHeight = skin.GetSize().cy;
    return skin.IsEmpty() || nHeight == nMetric * kPushButtonStates ? nMetric : nHeight / kPushButtonStates;
}

// ---- Skinned painting ----

void CVzPaintManagerOffice2007_Impl::PaintPushButton(CDC& dc, PAINTPUSHBUTTONDATA& data)
{
    if (::IsRectEmpty(&data.m_rcButton) || VzRibbonHandOff::PaintAsRibbonButton(*this, dc, data))
        return;
    if (!DrawsPushButtonSkin(*this, data)) {
        CVzPaintManagerXP::PaintPushButton(dc, data);
        return;
    }
    CObject* pSource = data.m_pSource;
    CVzPopupMenuWnd* pMenu = VzPaintMenu::MenuOf(pSource);
    // A window's button shows its window's background behind the skin's rounded corners; the calendar
    // and the tool box paint their own backgrounds around their buttons and keep a narrower drop-down.
    const bool bNarrowKind =
        pSource->IsKindOf(RUNTIME_CLASS(CVzDatePickerWnd)) || pSource->IsKindOf(RUNTIME_CLASS(CVzToolBoxWnd));
    CWnd* pWnd = DYNAMIC_DOWNCAST(CWnd, pSource);
    // A button printed with its parent stands on the parent's painting already.
    if (pWnd && pWnd->GetSafeHwnd() && !pMenu && !bNarrowKind && !data.m_bTransparentBackground &&
        !g_pButtonPaintedIntoParent)
        PaintWindowBackground(true, dc, pWnd);

    // State normalisation as every version does it; the parts are placed here, never mirrored.
    PushButtonLayout layout = LayoutPushButton(data, 0);
    const bool bSplit = data.m_bSeparatedDropDown;
    int nState = !data.m_bEnabled                           ? kStateDisabled
                 : data.m_bPushed || data.m_bPushedDropDown ? kStatePushed
                 : data.m_bHover                            ? kStateHover
                 : data.m_bDefaultPushButton                ? kStateDefault
                                                            : kStateNormal;
    int nBodyState = nState, nArrowState = nState;
    if (bSplit && (nState == kStateHover || nState == kStatePushed))
        (data.m_bPushedDropDown ? nBodyState : nArrowState) = kStateUnpressedPart;

    RECT rcBody = data.m_rcButton, rcDropDown = {};
    if (data.m_bDropDown) {
        rcDropDown = data.m_rcButton;
        const int nPadding = bNarrowKind ? kNarrowArrowPadding : kArrowPadding;
        if (data.m_bHorz) {
            rcBody.right -= layout.pArrow->m_nWidth + nPadding;
            rcDropDown.left = rcBody.right;
        } else {
            rcBody.bottom -= layout.pArrow->m_nHeight + nPadding;
            rcDropDown.top = rcBody.bottom;
        }
    }
    const int nTurned = data.m_bHorz ? 0 : 1;
    const auto paintSkin = [&](SkinPart part, int nPartState, const RECT& rect) {
        if (part.pSkin->IsEmpty() || ::IsRectEmpty(&rect))
            return;
        const int nStateHeight = PushButtonStateHeight(*part.pSkin, m_arrPushButtonMetrics[part.nEntry]);
        const RECT source = {0, nPartState * nStateHeight, part.pSkin->GetSize().cx,
                             (nPartState + 1) * nStateHeight};
        part.pSkin->AlphaBlendNineParts(dc.m_hDC, rect, source, m_arrPushButtonPadding[part.nEntry],
                                        CVzBitmap::NinePartsStretch, true, true);
    };
    if (bSplit) {
        paintSkin({data.m_bHorz ? &m_bmpSplitBody : &m_bmpSplitBodyVertical, kSplitBodyEntry + nTurned},
                  nBodyState, rcBody);
        paintSkin({data.m_bHorz ? &m_bmpSplitArrow : &m_bmpSplitArrowVertical, kSplitArrowEntry + nTurned},
                  nArrowState, rcDropDown);
    } else {
        paintSkin({data.m_bHorz ? &m_bmpPushButton : &m_bmpPushButtonVertical, kPushEntry + nTurned}, nState,
                  data.m_rcButton);
    }

    const COLORREF oldText = dc.GetTextColor();
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    if (data.m_bDropDown && !data.m_bNoDropDownArrow) {
        COLORREF arrow = data.m_bEnabled ? m_clrArrowEnabled : m_clrArrowDisabled;
        if (arrow == COLORREF(-1))
            arrow = ColorByIndex(data.m_bEnabled ? COLOR_BTNTEXT : kIdDisabledArrow);
        layout.rcDropDown = rcDropDown;
        layout.bPushedLook = data.m_bPushedDropDown;
        PaintPushButtonArrow(dc, layout, arrow, true);
    }
    PaintPushButtonContent(dc, bSplit ? rcBody : data.m_rcButton, data, true);
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldText);
}

// ---- Variant defaults ----

namespace {

void DefaultDisabledText(CVzPaintManager::PAINTPUSHBUTTONDATA& data)
{
    if (data.m_clrForceTextDisabled == COLORREF(-1))
        data.m_clrForceTextDisabled = kDisabledText;
}

// Whether a black look draws the button's resting text light: buttons on its dark menu bars, on bars
// whose gradient options leave them dark (a bar outside a frame's docking without its floating-gradient
// option, a docked one with its docked-gradient option), and parts outside menus and pickers.
bool TakesLightText(const CVzPaintManager::PAINTPUSHBUTTONDATA& data)
{
    CObject* pSource = data.m_pSource;
    if (!pSource)
        return true;
    if (CVzBarButton* pButton = DYNAMIC_DOWNCAST(CVzBarButton, pSource)) {
        if (pButton->IsKindOf(RUNTIME_CLASS(CVzBarMdiRightButton)) || pSource == g_pButtonPaintedIntoParent)
            return false;
        CVzControlBar* pBar = pButton->GetBar();
        if (!pBar)
            return false;
        if (pBar->IsKindOf(RUNTIME_CLASS(CVzMenuControlBar)) && !pBar->IsKindOf(RUNTIME_CLASS(CVzRibbonPage)))
            return true;
        return pBar->m_pDockSite ? pBar->HasDockedGradient() : !pBar->HasFloatingGradient();
    }
    return !pSource->IsKindOf(RUNTIME_CLASS(CVzPopupBaseWnd)) &&
           !pSource->IsKindOf(RUNTIME_CLASS(CVzMenuControlBar)) &&
           !pSource->IsKindOf(RUNTIME_CLASS(CVzDatePickerWnd));
}

// The last black look also lights the text of a ribbon page's menu-bar button that stands for a ribbon
// node and shows a text.
bool IsRibbonNodeTextButton(const CVzPaintManager::PAINTPUSHBUTTONDATA& data)
{
    const CVzBarButton* pButton = data.m_pSource ? DYNAMIC_DOWNCAST(CVzBarButton, data.m_pSource) : nullptr;
    const CVzControlBar* pBar = pButton ? pButton->GetBar() : nullptr;
    return pBar && pBar->IsKindOf(RUNTIME_CLASS(CVzRibbonPage)) && data.HasText() &&
           DYNAMIC_DOWNCAST(CVzRibbonNode, pButton->GetCmdNode()) != nullptr;
}

// Whether the button draws a face of its own: a skinned one always; in the XP look, every one but a bar's
// button at rest that leaves its bar's background showing.
bool DrawsOwnFace(const CVzPaintManagerOffice2007_Impl& theme,
                  const CVzPaintManager::PAINTPUSHBUTTONDATA& data)
{
    const bool bShowsBackground =
        data.m_bTransparentBackground && data.m_clrForceBk == COLORREF(-1) && !data.m_bIndeterminate;
    return DrawsPushButtonSkin(theme, data) || !bShowsBackground;
}

// The light resting text belongs on the dark bars; on a face of the button's own (the skin's or, for want
// of a skin, the XP look's) the text stays dark, as white on those light faces cannot be read.
void DefaultBlackThemeText(const CVzPaintManagerOffice2007_Impl& theme, CVzPaintManager::PAINTPUSHBUTTONDATA& data,
                           COLORREF clrNormal, bool bRibbonNodeButtons)
{
    CObject* pSource = data.m_pSource;
    if (pSource && pSource->IsKindOf(RUNTIME_CLASS(CButton)))
        return;
    if (!data.m_bHover && !data.m_bPushed && !data.m_bPushedDropDown &&
        data.m_clrForceTextNormal == COLORREF(-1) && !DrawsOwnFace(theme, data) &&
        (TakesLightText(data) || (bRibbonNodeButtons && IsRibbonNodeTextButton(data))))
        data.m_clrForceTextNormal = clrNormal;
    DefaultDisabledText(data);
}

} // namespace

void CVzPaintManagerOffice2007_R1::PaintPushButton(CDC& dc, PAINTPUSHBUTTONDATA& data)
{
    DefaultDisabledText(data);
    CVzPaintManagerOffice2007_Impl::PaintPushButton(dc, data);
}

void CVzPaintManagerOffice2007_R2_LunaBlue::PaintPushButton(CDC& dc, PAINTPUSHBUTTONDATA& data)
{
    DefaultDisabledText(data);
    CVzPaintManagerOffice2007_Impl::PaintPushButton(dc, data);
}

void CVzPaintManagerOffice2007_R2_Silver::PaintPushButton(CDC& dc, PAINTPUSHBUTTONDATA& data)
{
    DefaultDisabledText(data);
    CVzPaintManagerOffice2007_Impl::PaintPushButton(dc, data);
}

void CVzPaintManagerOffice2007_R2_Obsidian::PaintPushButton(CDC& dc, PAINTPUSHBUTTONDATA& data)
{
    if (IsHighContrast()) {
        CVzPaintManagerXP::PaintPushButton(dc, data);
        return;
    }
    DefaultBlackThemeText(*this, data, kBlackThemeText, false);
    CVzPaintManagerOffice2007_Impl::PaintPushButton(dc, data);
}

void CVzPaintManagerOffice2010_R2_Black::PaintPushButton(CDC& dc, PAINTPUSHBUTTONDATA& data)
{
    if (IsHighContrast()) {
        CVzPaintManagerXP::PaintPushButton(dc, data);
        return;
    }
    DefaultBlackThemeText(*this, data, kOffice2010BlackText, true);
    CVzPaintManagerOffice2007_Impl::PaintPushButton(dc, data);
}
