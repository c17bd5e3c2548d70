// Models 9 to 14: one RGB or CMY channel fixed by the bar, the other two spread over the panel.
#include "toolkit/color/models/VzColorPanelModels.h"

#include "toolkit/core/images/VzColorMath.h"

#include <algorithm>

namespace {

// Per axis, the channels (0..2 of the colour, or of its inverse for axes 3..5) along the panel's x and y.
constexpr int kPanelChannels[3][2] = {{1, 2}, {0, 2}, {0, 1}};

// Channel 0 is the lowest byte, which is red in a COLORREF; 1 is green and 2 is blue.
int Channel(COLORREF colour, int nChannel)
{
    return (colour >> (8 * nChannel)) & 0xFF;
}

// nValue must be within 0 to 255, or its higher bits would spill into the neighbouring channels.
COLORREF WithChannel(COLORREF colour, int nChannel, int nValue)
{
    const int shift = 8 * nChannel;
    return (colour & ~(COLORREF(0xFF) << shift)) | (COLORREF(nValue) << shift);
}

} // namespace

// Replaces the two panel channels and keeps the bar's channel from the current colour. For CMY the
// work is done on the inverted colour and the result inverted back. In a panel 200 wide, x = 100
// gives level 127. The panel must not have a zero side.
COLORREF CVzColorCtrl::xyz_plain_data_t::ColorAt(int x, int y) const
{
    const int a = std::min(x * 255 / m_nPanelWidth, 255), b = std::min(y * 255 / m_nPanelHeight, 255);
    const int nAxis = AxisChannel();
    COLORREF levels = IsSubtractive() ? InvertRgb(m_color) : m_color;
    levels = WithChannel(WithChannel(levels, kPanelChannels[nAxis][0], a), kPanelChannels[nAxis][1], b);
    return IsSubtractive() ? InvertRgb(levels) : levels;
}

// The other two channels stay 0, so the bar starts at black for RGB and, after inversion, at white
// for CMY.
COLORREF CVzColorCtrl::xyz_plain_data_t::AxisColorAt(int x) const
{
    const COLORREF levels = WithChannel(0, AxisChannel(), std::min(x * 255 / m_nBarWidth, 255));
    return IsSubtractive() ? InvertRgb(levels) : levels;
}

// The reverse of ColorAt and AxisColorAt, truncated: level 127 on a width of 200 gives 99, not
// 100. Level 255 gives the full width.
void CVzColorCtrl::xyz_plain_data_t::GetAxisValues(int& nPanelX, int& nPanelY, int& nBar) const
{
    const COLORREF levels = IsSubtractive() ? InvertRgb(m_color) : m_color;
    const int nAxis = AxisChannel();
    nPanelX = int(Channel(levels, kPanelChannels[nAxis][0]) / 255.0 * m_nPanelWidth);
    nPanelY = int(Channel(levels, kPanelChannels[nAxis][1]) / 255.0 * m_nPanelHeight);
    nBar = int(Channel(levels, nAxis) / 255.0 * m_nBarWidth);
}

// Goes through SetColor because a new bar level changes the whole panel picture, which must then
// be rebuilt.
void CVzColorCtrl::xyz_plain_data_t::SetAxisValue(int nValue)
{
    const COLORREF levels = WithChannel(IsSubtractive() ? InvertRgb(m_color) : m_color, AxisChannel(), nValue);
    SetColor(IsSubtractive() ? InvertRgb(levels) : levels);
}

POINT CVzColorCtrl::xyz_plain_data_t::GetPanelMarker() const
{
    int x = 0, y = 0, bar = 0;
    GetAxisValues(x, y, bar);
    return {x, y};
}

int CVzColorCtrl::xyz_plain_data_t::GetBarMarker() const
{
    int x = 0, y = 0, bar = 0;
    GetAxisValues(x, y, bar);
    return bar;
}

void CVzColorCtrl::xyz_plain_data_t::OnPanelDrag(int x, int y)
{
    // The plane shows the same picture for every position on it: no rebuild.
    any_picker_data_t::SetColor(ColorAt(x, y));
}

void CVzColorCtrl::xyz_plain_data_t::OnBarDrag(int x)
{
    SetAxisValue(std::min(x * 255 / m_nBarWidth, 255));
}

// Marks the panel picture as out of date, since the colour's fixed channel may differ. OnPanelDrag
// calls the base version to avoid this.
void CVzColorCtrl::xyz_plain_data_t::SetColor(COLORREF colour)
{
    any_picker_data_t::SetColor(colour);
    m_bPanelBuilt = false;
}

void CVzColorCtrl::xyz_plain_data_t::SetHls(double hue, double lightness, double saturation)
{
    any_picker_data_t::SetHls(hue, lightness, saturation);
    m_bPanelBuilt = false;
}
