/*
 * Keeps the state the colour models share: the area, the dragged part and the colour in two forms.
 * Each setter derives one form from the other, so overrides call it before using either.
 */
#include "toolkit/color/models/VzColorPickerModel.h"

#include "toolkit/core/images/VzColorMath.h"

#include <algorithm>

CVzColorCtrl::any_picker_data_t::any_picker_data_t()
{
    RgbToHls(m_color, &m_hue, &m_saturation, &m_lightness);
}

void CVzColorCtrl::any_picker_data_t::Layout(CDC*, CPalette*, int nWidth, int nHeight, bool)
{
    m_nWidth = std::max(nWidth, 1);
    m_nHeight = std::max(nHeight, 1);
}

void CVzColorCtrl::any_picker_data_t::FreeStorage()
{
    m_nTrackingPart = 0;
}

void CVzColorCtrl::any_picker_data_t::OnMouseUp(UINT, int, int)
{
    m_nTrackingPart = 0;
}

void CVzColorCtrl::any_picker_data_t::SetColor(COLORREF colour)
{
    m_color = colour;
    // RgbToHls takes saturation before lightness, the reverse of HlsToRgb.
    RgbToHls(colour, &m_hue, &m_saturation, &m_lightness);
}

void CVzColorCtrl::any_picker_data_t::SetHls(double hue, double lightness, double saturation)
{
    m_hue = hue;
    m_lightness = lightness;
    m_saturation = saturation;
    m_color = HlsToRgb(hue, lightness, saturation);
}
