// Control frames in the system's visual styles: "EDIT" frames by state, "COMBOBOX" borders with their
// drop-down button, and the style's thumb width for drop-down buttons.
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/VzPaintRecords.h"

#include <vsstyle.h>

#include <algorithm>

namespace {

constexpr RECT kStyledContentMargins = {0, 1, 1, 1};
// The combo's field stands this far inside its border and is kept out of the border's drawing.
constexpr int kComboFieldInset = 3;

} // namespace

int CVzPaintManagerNativeXP::GetDropDownButtonExtent(CObject* pSource, LPARAM lParam) const
{
    if (!AreControlsStyled())
        return CVzPaintManager::GetDropDownButtonExtent(pSource, lParam);
    return ScaleForDpi(::GetSystemMetrics(SM_CXHTHUMB), 0);
}

int CVzPaintManagerNativeXP::GetDropDownArrowExtent(CObject* pSource, LPARAM lParam) const
{
    return CVzPaintManagerNativeXP::GetDropDownButtonExtent(pSource, lParam);
}

RECT CVzPaintManagerNativeXP::GetControlContentMargins(RECT& rcMargins, CObject* pSource, LPARAM lParam) const
{
    rcMargins = kStyledContentMargins;
    return rcMargins;
}

void CVzPaintManagerNativeXP::PaintControlFrame(CDC& dc, PAINTCONTROLFRAMEDATA& data)
{
    if (!AreControlsStyled()) {
        CVzPaintManager::PaintControlFrame(dc, data);
        return;
    }
    // Read-only wins over focus: such a field cannot be typed into.
    const int state = !data.m_bEnabled ? ETS_DISABLED
                      : data.m_bReadOnly ? ETS_READONLY
                      : data.m_bFocus    ? ETS_FOCUSED
                      : data.m_bHover    ? ETS_HOT
                                         : ETS_NORMAL;
    g_PaintManagerHolder.m_uxTheme.DrawClassPart(WindowOfSource(data.m_pSource), L"EDIT", dc.m_hDC, EP_EDITTEXT,
                                                 state, data.m_rcFrame);
}

void CVzPaintManagerNativeXP::PaintComboFrame(CDC& dc, PAINTCOMBOFRAMEDATA& data)
{
    if (!AreControlsStyled()) {
        CVzPaintManager::PaintComboFrame(dc, data);
        return;
    }
    CVzUxTheme& uxTheme = g_PaintManagerHolder.m_uxTheme;
    if (!uxTheme.OpenThemeForWindow(WindowOfSource(data.m_pSource), L"COMBOBOX"))
        return;
    const int state = !data.m_bEnabled ? CBXS_DISABLED
                      : data.m_bPushed ? CBXS_PRESSED
                      : data.m_bHover  ? CBXS_HOT
                                       : CBXS_NORMAL;
    SIZE size;
    if (SUCCEEDED(uxTheme.GetThemePartSize(dc.m_hDC, 0, state, nullptr, TS_TRUE, &size))) {
        RECT frame = data.m_rcClient;
        if (!(g_PaintManagerHolder.m_nOsFlagsB & CVzPaintManagerAutoPtr::kOsVistaOrLater))
            ::InflateRect(&frame, -1, -1);
        const RECT button = ComboButtonRect(frame, data.m_bRightToLeft, data.m_pSource, data.m_lParam);
        // The border must not paint over the field: keep the field (without the button) out of it.
        RECT field = data.m_rcClient;
        ::InflateRect(&field, -kComboFieldInset, -kComboFieldInset);
        if (data.m_bRightToLeft)
            field.left = std::max(field.left, button.right);
        else
            field.right = std::min(field.right, button.left);
        const int saved = ::SaveDC(dc.m_hDC);
        ::ExcludeClipRect(dc.m_hDC, field.left, field.top, field.right, field.bottom);
        uxTheme.DrawThemeBackground(dc.m_hDC, 0, state, &data.m_rcClient, nullptr);
        ::RestoreDC(dc.m_hDC, saved);
        uxTheme.DrawThemeBackground(dc.m_hDC, CP_DROPDOWNBUTTON, state, &button, nullptr);
    }
    uxTheme.CloseCurrentTheme(false);
}
