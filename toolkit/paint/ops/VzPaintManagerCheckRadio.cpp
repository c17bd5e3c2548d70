// Check boxes and radio buttons of every theme so far: the box through the visual styles where they
// are on (the classic frame control otherwise or when a style call fails), the label placed beside it.
//
// Sections: box sizes, boxes, label, whole controls.
#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintRecords.h"

#include <vsstyle.h>

#include <algorithm>

namespace {

using Data = CVzPaintManager::PAINTCHECKRADIOBUTTONDATA;

constexpr int kBoxSize = 13;
// Box states: check state plus 3 x interaction (0 normal, 1 pressed, 2 hot, 3 disabled).
constexpr int kCheckStates = 3;
constexpr int kInteractionPressed = 1, kInteractionHot = 2, kInteractionDisabled = 3;
// The label keeps this far from the box; the focus rectangle grows this far around the text.
constexpr int kLabelGapAfterBox = 4, kLabelGapBeforeBox = 2, kFocusOutset = 2, kBottomBoxGap = 2;
constexpr int kIdTextDisabled = 1017;

int CheckOf(int nBoxState)
{
    return nBoxState % kCheckStates;
}

int InteractionOf(int nBoxState)
{
    return nBoxState / kCheckStates;
}

// The visual-style state of a box: four interaction states per check state, from 1.
int StyleState(int nBoxState)
{
    static constexpr int kOrder[] = {1, 3, 2, 4}; // normal, pressed, hot, disabled
    return CheckOf(nBoxState) * 4 + kOrder[std::clamp(InteractionOf(nBoxState), 0, 3)];
}

// The window a box is drawn for: the source window, or for a check box the bar of a bar button. False
// when the source is neither: such a box has no window to open the visual style for.
bool StyleWindow(const Data& data, bool bAllowBarButton, HWND& hWnd)
{
    hWnd = nullptr;
    if (!data.m_pSource)
        return false;
    if (data.m_pSource->IsKindOf(RUNTIME_CLASS(CWnd))) {
        hWnd = CVzPaintManager::WindowOfSource(data.m_pSource);
        return true;
    }
    if (!bAllowBarButton)
        return false;
    const CVzBarButton* pButton = DYNAMIC_DOWNCAST(CVzBarButton, data.m_pSource);
    if (!pButton || !pButton->GetBar())
        return false;
    hWnd = pButton->GetBar()->GetSafeHwnd();
    return true;
}

// The visual-style part size; false when the styles, the class or the query fail.
bool StylePartSize(HWND hWnd, CDC& dc, int nPart, int nState, SIZE& size)
{
    CVzUxTheme& uxTheme = g_PaintManagerHolder.m_uxTheme;
    if (!CVzPaintManager::AreControlsStyled() || !uxTheme.OpenThemeForWindow(hWnd, L"BUTTON"))
        return false;
    const bool got = SUCCEEDED(uxTheme.GetThemePartSize(dc.m_hDC, nPart, nState, nullptr, TS_TRUE, &size));
    uxTheme.CloseCurrentTheme(false);
    return got;
}

// A radio button has no indeterminate style state.
int BoxStyleState(const Data& data, bool bRadio)
{
    return bRadio && CheckOf(data.m_nBoxState) == 2 ? 0 : StyleState(data.m_nBoxState);
}

// 13 x 13 scaled for the DPI, or the visual style's size for the box's state when the box has a window.
SIZE BoxSize(const CVzPaintManager& theme, CDC& dc, const Data& data, bool bRadio)
{
    SIZE size = {theme.ScaleForDpi(kBoxSize, 0), theme.ScaleForDpi(kBoxSize, 1)};
    HWND hWnd;
    if (!StyleWindow(data, !bRadio, hWnd))
        return size;
    SIZE styled;
    if (StylePartSize(hWnd, dc, bRadio ? BP_RADIOBUTTON : BP_CHECKBOX, BoxStyleState(data, bRadio), styled))
        size = styled;
    return size;
}

UINT FrameControlState(int nBoxState, bool bRadio, HWND hWnd)
{
    UINT state = bRadio ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
    const int check = CheckOf(nBoxState);
    if (check == 1)
        state |= DFCS_CHECKED;
    else if (check == 2 && !bRadio)
        state |= DFCS_CHECKED | DFCS_BUTTON3STATE;
    if (InteractionOf(nBoxState) == kInteractionPressed)
        state |= DFCS_PUSHED;
    else if (InteractionOf(nBoxState) == kInteractionDisabled)
        state |= DFCS_INACTIVE;
    if (hWnd && (::GetWindowLongW(hWnd, GWL_STYLE) & BS_FLAT))
        state |= DFCS_FLAT;
    return state;
}

// The box through the visual styles, or the classic frame control where they are off or fail, or where a
// check box's source has no window. A radio button is drawn only for a window.
void PaintBox(CDC& dc, Data& data, bool bRadio)
{
    if (::IsRectEmpty(&data.m_rcBox) || !data.m_pSource)
        return;
    HWND hWnd;
    const bool hasWindow = StyleWindow(data, !bRadio, hWnd);
    if (bRadio && !hasWindow)
        return;
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    if (!hasWindow || !CVzPaintManager::AreControlsStyled() ||
        !g_PaintManagerHolder.m_uxTheme.DrawClassPart(hWnd, L"BUTTON", dc.m_hDC,
                                                      bRadio ? BP_RADIOBUTTON : BP_CHECKBOX,
                                                      BoxStyleState(data, bRadio), data.m_rcBox)) {
        RECT box = data.m_rcBox;
        dc.DrawFrameControl(&box, DFC_BUTTON, FrameControlState(data.m_nBoxState, bRadio, hWnd));
    }
    dc.SetBkMode(oldMode);
}

} // namespace

// ---- Box sizes ----

SIZE CVzPaintManager::GetCheckButtonBoxSize(SIZE& size, CDC& dc, const PAINTCHECKRADIOBUTTONDATA& data)
{
    size = BoxSize(*this, dc, data, false);
    return size;
}

SIZE CVzPaintManager::GetRadioButtonBoxSize(SIZE& size, CDC& dc, const PAINTCHECKRADIOBUTTONDATA& data)
{
    size = BoxSize(*this, dc, data, true);
    return size;
}

// ---- Boxes ----

void CVzPaintManager::PaintCheckButtonBox(CDC& dc, PAINTCHECKRADIOBUTTONDATA& data)
{
    PaintBox(dc, data, false);
}

void CVzPaintManager::PaintRadioButtonBox(CDC& dc, PAINTCHECKRADIOBUTTONDATA& data)
{
    PaintBox(dc, data, true);
}

// ---- Label ----

void CVzPaintManager::PaintCheckRadioButtonText(CDC& dc, PAINTCHECKRADIOBUTTONDATA& data, int cxBox, int cyBox,
                                                RECT& rcBox)
{
    const RECT& client = data.m_rcClient;
    if (::IsRectEmpty(&client))
        return;
    if (!data.m_bEnabled) {
        data.m_bHover = 0;
        data.m_bDrawFocusRect = 0;
    }
    const int vert = data.m_nAlignment & kAlignVertMask, horz = data.m_nAlignment & kAlignHorzMask;
    rcBox = {client.left, client.top, client.left + cxBox, client.top + cyBox};
    if (vert == kAlignBottom)
        ::OffsetRect(&rcBox, 0, client.bottom - kBottomBoxGap - rcBox.bottom);
    else if (vert == kAlignMiddle)
        ::OffsetRect(&rcBox, 0, (client.bottom - client.top - cyBox) / 2);
    else
        ::OffsetRect(&rcBox, 0, 1);
    RECT label = client;
    if (data.m_bLeftText) {
        ::OffsetRect(&rcBox, client.right - rcBox.right, 0);
        label.left = client.left + 1;
        label.right = rcBox.left - kLabelGapBeforeBox;
    } else
        label.left = rcBox.right + kLabelGapAfterBox;
    label.left += data.m_nTextMarginLeft;
    label.top += data.m_nTextMarginTop;
    label.right -= data.m_nTextMarginRight;
    label.bottom -= data.m_nTextMarginBottom;

    const int oldMode = dc.SetBkMode(TRANSPARENT);
    if (data.m_sText && *data.m_sText && !::IsRectEmpty(&label)) {
        COLORREF color = GetControlTextColor(dc, data.m_bEnabled, data.m_bDrawFocusRect, data.m_bHover,
                                             data.m_bPushed, data.m_pSource, data.m_lParam);
        if (color == COLORREF(-1)) {
            if (!data.m_bEnabled)
                color = data.m_clrForceTextDisabled != COLORREF(-1) ? data.m_clrForceTextDisabled
                                                                    : ColorByIndex(kIdTextDisabled);
            else {
                if (data.m_bPushed)
                    color = data.m_clrForceTextPressed;
                if (color == COLORREF(-1) && data.m_bHover)
                    color = data.m_clrForceTextHover;
                if (color == COLORREF(-1))
                    color = data.m_clrForceTextNormal;
                if (color == COLORREF(-1))
                    color = ColorByIndex(COLOR_BTNTEXT);
            }
        }
        HFONT hFont = data.m_hFont ? data.m_hFont : HFONT(fontNormal.GetSafeHandle());
        HGDIOBJ oldFont = ::SelectObject(dc.m_hDC, hFont);
        const COLORREF oldColor = dc.SetTextColor(color);
        const UINT lines = data.m_bMultiline ? DT_WORDBREAK : DT_SINGLELINE;
        RECT text = {0, 0, data.m_bMultiline ? label.right - label.left : 0, 0};
        ::DrawTextW(dc.m_hDC, data.m_sText, -1, &text, DT_CALCRECT | lines);
        const int cx = text.right - text.left, cy = text.bottom - text.top;
        UINT format = lines;
        int left = label.left, top = label.top + (label.bottom - label.top - cy) / 2;
        if (horz == kAlignRight) {
            left = label.right - cx;
            format |= DT_RIGHT;
        } else if (horz == kAlignCenter) {
            left = label.left + (label.right - label.left - cx) / 2;
            format |= DT_CENTER;
        }
        if (vert == kAlignBottom) {
            top = label.bottom - cy;
            format |= DT_BOTTOM;
        } else if (vert == kAlignTop)
            top = label.top;
        else
            format |= DT_VCENTER;
        RECT placed = {left, top, left + cx, top + cy};
        ::DrawTextW(dc.m_hDC, data.m_sText, -1, &placed, format);
        dc.SetTextColor(oldColor);
        ::SelectObject(dc.m_hDC, oldFont);
        if (data.m_bDrawFocusRect) {
            RECT focus = placed;
            ::InflateRect(&focus, kFocusOutset, kFocusOutset);
            focus.top = std::max(focus.top, label.top);
            focus.bottom = std::min(focus.bottom, label.bottom);
            focus.right = std::min(focus.right, label.right);
            focus.left = std::max(focus.left, label.left);
            if (data.m_bLeftText)
                ++focus.right;
            else
                --focus.left;
            dc.DrawFocusRect(&focus);
        }
    }
    dc.SetBkMode(oldMode);
}

// ---- Whole controls ----

void CVzPaintManager::PaintCheckButton(CDC& dc, PAINTCHECKRADIOBUTTONDATA& data)
{
    PaintBoxedButton(dc, data, false);
}

void CVzPaintManager::PaintRadioButton(CDC& dc, PAINTCHECKRADIOBUTTONDATA& data)
{
    PaintBoxedButton(dc, data, true);
}

void CVzPaintManager::PaintBoxedButton(CDC& dc, PAINTCHECKRADIOBUTTONDATA& data, bool bRadio)
{
    if (::IsRectEmpty(&data.m_rcClient))
        return;
    if (!data.m_bEnabled) {
        data.m_bHover = 0;
        data.m_bDrawFocusRect = 0;
    }
    SIZE box;
    if (bRadio)
        GetRadioButtonBoxSize(box, dc, data);
    else
        GetCheckButtonBoxSize(box, dc, data);
    // The label goes first, the box over it.
    RECT rcBox;
    PaintCheckRadioButtonText(dc, data, box.cx, box.cy, rcBox);
    data.m_rcBox = rcBox;
    if (bRadio)
        PaintRadioButtonBox(dc, data);
    else
        PaintCheckButtonBox(dc, data);
}
