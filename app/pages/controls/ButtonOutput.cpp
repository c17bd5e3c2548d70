// CButtonOutput. Sections: state setters, layout and scales, drawing.
#include "app/pages/controls/ButtonOutput.h"

#include "app/pages/controls/FrameBackground.h"

#include <cmath>

namespace {

constexpr COLORREF kAxisColor = RGB(0, 0, 0);
constexpr COLORREF kAxisGreyColor = RGB(127, 127, 127);
constexpr COLORREF kLineColor = RGB(0, 0, 0);
constexpr COLORREF kBandColor = RGB(245, 246, 242);
constexpr COLORREF kMarkerColor = RGB(205, 245, 72);
constexpr int kAxisPenWidth = 3;
constexpr int kFontHeight = 14;
constexpr int kLeftLabelWidth = 22;
constexpr int kBottomLabelHeight = 12;
// Between the maximum's baseline (plot top + 4) and the top of the output unit under it.
constexpr int kUnitGap = 6;
// The input axis ends a third beyond the characteristic's upper input.
constexpr double kAxisShare = 0.75;
constexpr wchar_t kNoOutputText[] = L"No output selected";

} // namespace

BEGIN_MESSAGE_MAP(CButtonOutput, CVzButton)
END_MESSAGE_MAP()

CButtonOutput::CButtonOutput(bool bParentBackground) : m_bParentBackground(bParentBackground) {}

CButtonOutput::~CButtonOutput() = default;

// ---- State setters ----

void CButtonOutput::InvalidateWhenComplete()
{
    // Values that arrive before the range and the characteristic are just stored. The setter that
    // completes the pair invalidates, and that drawing picks the values up.
    if (m_bActive && m_bOutputRangeSet && m_bCharacteristicSet && m_hWnd != nullptr)
        Invalidate();
}

// A change of state, or a forced call, drops the range, the characteristic and both values, so
// they have to be set again afterwards. An unforced call with the same state keeps them.
void CButtonOutput::SetActive(bool bActive, bool bForce)
{
    if (bActive == m_bActive && !bForce)
        return;
    m_bActive = bActive;
    // These flags guard the rest: m_inputValue, m_bDigital, m_nBand and the input unit keep their
    // old contents, but are not read for drawing until their flags are set again.
    m_bOutputValueSet = m_bInputValueSet = m_bOutputRangeSet = m_bCharacteristicSet = false;
    m_nFlags = 0;
    m_outputValue = m_outputMin = m_outputMax = 0.0;
    m_minLevel = m_maxLevel = m_inputLow = m_inputHigh = 0.0;
    m_strOutputUnit.Empty();
    if (m_hWnd != nullptr)
        Invalidate();
}

void CButtonOutput::SetOutputRange(double minimum, double maximum, const CString& unit)
{
    // Written as a negation so that NaN is refused too. A refused range leaves the former one in
    // force, and a stored range has a nonzero span for ComputeScales to divide by.
    if (!(minimum < maximum))
        return;
    m_outputMin = minimum;
    m_outputMax = maximum;
    m_strOutputUnit = unit;
    m_bOutputRangeSet = true;
    if (m_bActive && m_bCharacteristicSet && m_hWnd != nullptr)
        Invalidate();
}

void CButtonOutput::SetCharacteristic(bool bDigital, bool bSecondLine, int nBand, const CString& inputUnit,
                                      double minLevel, double maxLevel, double inputLow, double inputHigh,
                                      int nFlags)
{
    // The levels must differ, but the two inputs may be equal; the slope then becomes a vertical
    // step.
    if (!(minLevel < maxLevel) || !(inputLow <= inputHigh))
        return;
    m_bDigital = bDigital;
    m_bSecondLine = bSecondLine;
    m_nBand = nBand;
    m_strInputUnit = inputUnit;
    m_minLevel = minLevel;
    m_maxLevel = maxLevel;
    m_inputLow = inputLow;
    m_inputHigh = inputHigh;
    m_nFlags = nFlags;
    m_bCharacteristicSet = true;
    if (m_bActive && m_bOutputRangeSet && m_hWnd != nullptr)
        Invalidate();
}

void CButtonOutput::SetOutputValue(double value)
{
    // The flag lets the first value through even when it equals the 0.0 left by SetActive. After
    // that an unchanged value causes no redraw.
    if (m_bOutputValueSet && value == m_outputValue)
        return;
    m_outputValue = value;
    m_bOutputValueSet = true;
    InvalidateWhenComplete();
}

void CButtonOutput::SetInputValue(double value)
{
    if (m_bInputValueSet && value == m_inputValue)
        return;
    m_inputValue = value;
    m_bInputValueSet = true;
    InvalidateWhenComplete();
}

// ---- Layout and scales ----

void CButtonOutput::SetSize(int width, int height, bool bForce)
{
    if (!bForce && width == m_nLastWidth && height == m_nLastHeight)
        return;
    m_nLastWidth = width;
    m_nLastHeight = height;
    // Below the minimum the rectangles keep their former contents, so m_bBigEnough has to be
    // checked before they are used, as DrawItem does.
    m_bBigEnough = width >= kMinimumSize && height >= kMinimumSize;
    if (!m_bBigEnough)
        return;
    m_rcClient = {0, 0, width, height};
    // A control of 200 by 100 gets the frame {22, 0, 200, 88} and the plot {28, 6, 197, 82}. The
    // vertical axis is drawn at x 26 with a pen 3 pixels wide, covering 25 to 27, so the plot
    // starts just right of it.
    m_rcFrame = {kLeftLabelWidth, 0, width, height - kBottomLabelHeight};
    m_rcPlot = {28, 6, width - 3, height - 18};
    m_rcBottomLabels = {0, height - kBottomLabelHeight, width, height};
    m_rcLeftLabels = {0, 0, kLeftLabelWidth, height};
}

// Needs the plot rectangle from SetSize and the limits from the setters. Without a positive upper
// input the axis end stays 0, and DrawInputMarker then draws nothing.
void CButtonOutput::ComputeScales()
{
    m_axisEnd = 0.0;
    m_scaleX = 0.0;
    if (m_inputHigh > 0 && m_inputHigh >= m_inputLow) {
        // An upper input of 1000 gives 1333.3, exponent 3 and step 100, so the axis ends at 1400.
        // An upper input of 50 gives 66.7, which is below a hundred and stays unrounded.
        double end = m_inputHigh / kAxisShare;
        const double exponent = std::floor(std::log10(end));
        // Two significant digits from hundreds on.
        if (exponent >= 2) {
            const double step = std::pow(10.0, exponent - 1);
            end = std::ceil(end / step) * step;
        }
        m_axisEnd = end;
        m_scaleX = (m_rcPlot.right - m_rcPlot.left) / end;
    }
    // Negative, because device y grows downwards while levels grow upwards: a range of 0 to 10
    // over 76 pixels gives -7.6 pixels per unit.
    m_scaleY = m_outputMax > m_outputMin ? (m_rcPlot.bottom - m_rcPlot.top) / (m_outputMin - m_outputMax) : 0.0;
}

int CButtonOutput::PositionX(double x) const
{
    // Adding a half before truncating rounds a non-negative distance to the nearest pixel. With
    // 169 pixels for 1400 units, input 1000 lies at 120.7, so 121 pixels right of the plot's left
    // edge.
    return m_rcPlot.left + int(std::trunc(m_scaleX * x + 0.5));
}

int CButtonOutput::PositionY(double y) const
{
    return m_rcPlot.bottom + int(std::trunc(m_scaleY * y + 0.5));
}

bool CButtonOutput::CreateResources()
{
    // The objects are created once, at the first drawing that is big enough. A failed attempt is
    // not repeated; later calls just report again whether the font exists.
    if (m_bResourcesCreated)
        return m_font.m_hObject != nullptr;
    m_bResourcesCreated = true;
    LOGBRUSH brush = {BS_SOLID, kAxisColor, 0};
    // Geometric pens take their colour from a LOGBRUSH, so the one brush structure is recoloured
    // between the calls. The mitred join gives the axes a sharp corner.
    constexpr int kGeometric = PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE | PS_JOIN_MITER;
    m_penAxis.CreatePen(kGeometric, kAxisPenWidth, &brush);
    brush.lbColor = kAxisGreyColor;
    m_penAxisGrey.CreatePen(kGeometric, kAxisPenWidth, &brush);
    m_penLine.CreatePen(PS_SOLID, 1, kLineColor);
    brush.lbColor = kBandColor;
    m_penBand.CreatePen(kGeometric, 1, &brush);
    m_penMarker.CreatePen(PS_SOLID, 1, kMarkerColor);
    m_brushBand.CreateSolidBrush(kBandColor);
    LOGFONT lf = {};
    lf.lfHeight = kFontHeight;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    lf.lfQuality = PROOF_QUALITY;
    lf.lfPitchAndFamily = VARIABLE_PITCH;
    wcscpy_s(lf.lfFaceName, L"Arial");
    m_font.CreateFontIndirect(&lf);
    return m_font.m_hObject != nullptr;
}

// ---- Drawing ----

void CButtonOutput::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    if (pDC == nullptr)
        return;
    CDC& dc = *pDC;
    if (!m_bParentBackground || !PaintFrameBackgroundUnder(*this, dc))
        CVzButton::DrawItem(lpDrawItemStruct);
    RECT client = {};
    GetClientRect(&client);
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
    // Unforced, this costs nothing while the size is unchanged.
    SetSize(client.right, client.bottom, false);
    if (!m_bBigEnough || !CreateResources())
        return;
    // The drawing methods select pens, brushes and fonts and change the text alignment without
    // putting them back. RestoreDC undoes that in one go, before anyone else uses the context.
    const int saved = dc.SaveDC();
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    DrawFrame(dc);
    if (m_bActive && m_bOutputRangeSet) {
        // Has to run before the markers and the curve, which turn values into pixels with these
        // scales.
        ComputeScales();
        if (m_bCharacteristicSet) {
            DrawCharacteristic(dc);
        } else {
            if (m_bOutputValueSet)
                DrawOutputMarker(dc);
            if (m_bInputValueSet)
                DrawInputMarker(dc);
        }
    }
    dc.RestoreDC(saved);
}

// Takes at least one point, since the first is read unchecked. LineTo leaves out the end pixel,
// which is why the markers aim one pixel past the plot's edge.
void CButtonOutput::DrawLine(CDC& dc, std::initializer_list<POINT> points)
{
    const POINT* first = points.begin();
    dc.MoveTo(first->x, first->y);
    for (const POINT* p = first + 1; p != points.end(); ++p)
        dc.LineTo(p->x, p->y);
}

void CButtonOutput::DrawFrame(CDC& dc)
{
    // Until there is an active output with a range, the axes are grey and carry the message;
    // DrawItem then draws nothing further.
    const bool bShown = m_bActive && m_bOutputRangeSet;
    dc.SelectObject(bShown ? &m_penAxis : &m_penAxisGrey);
    DrawLine(dc, {{m_rcFrame.left + 4, m_rcFrame.top + 1},
                  {m_rcFrame.left + 4, m_rcFrame.bottom - 4},
                  {m_rcFrame.right - 1, m_rcFrame.bottom - 4}});
    if (bShown)
        return;
    dc.SelectObject(&m_font);
    dc.SetTextColor(kAxisGreyColor);
    dc.SetTextAlign(TA_LEFT | TA_BOTTOM);
    dc.TextOut(m_rcFrame.left + 9, m_rcFrame.bottom - 7, CString(kNoOutputText));
    dc.SetTextColor(RGB(0, 0, 0));
}

void CButtonOutput::DrawCharacteristic(CDC& dc)
{
    dc.SelectObject(&m_penLine);
    dc.SelectObject(&m_font);
    DrawLine(dc, {{m_rcFrame.left + 2, m_rcPlot.top}, {m_rcFrame.left, m_rcPlot.top}});
    DrawLine(dc, {{m_rcFrame.left + 2, m_rcPlot.bottom}, {m_rcFrame.left, m_rcPlot.bottom}});
    CString text;
    dc.SetTextAlign(TA_RIGHT | TA_BASELINE);
    text.Format(L"%0.0f", m_outputMax);
    dc.TextOut(kLeftLabelWidth, m_rcPlot.top + 4, text);
    text.Format(L"%0.0f", m_outputMin);
    dc.TextOut(kLeftLabelWidth, m_rcPlot.bottom + 4, text);

    // The output axis already has its ticks and labels at this point. Without a positive upper
    // input there is no horizontal scale, so the input axis and the curve are left out.
    if (!(m_inputHigh > 0 && m_inputLow <= m_inputHigh && m_outputMax > 0 && m_outputMin < m_outputMax))
        return;
    const int xLow = PositionX(m_inputLow);
    const int xHigh = PositionX(m_inputHigh);
    const int yMin = PositionY(m_minLevel);
    const int yMax = PositionY(m_maxLevel);
    const int y0 = PositionY(0.0);
    const bool bInverted = (m_nFlags & kFlagInverted) != 0;
    // y1 is the level left of the lower input and y2 the one right of the upper input; inversion
    // swaps them, so the curve falls instead of rising. The second line, y3 to y4, uses level 0 in
    // place of the minimum: with levels 2 and 10 the first line runs from 2 to 10 and the second
    // from 0 to 10.
    const int y1 = bInverted ? yMax : yMin;
    const int y2 = bInverted ? yMin : yMax;
    const int y3 = bInverted ? yMax : y0;
    const int y4 = bInverted ? y0 : yMax;
    // The inputs at which the hysteresis loop rises and falls. Normally it rises at the upper
    // input and falls at the lower one; inverted, it is the other way round.
    const int xUp = bInverted ? xLow : xHigh;
    const int xDown = bInverted ? xHigh : xLow;

    if (!m_bDigital && m_nBand != 0) {
        // The sign picks the side of the line to fill: positive up to just above the plot,
        // negative down towards the input axis. Polygon closes the shape along this edge.
        const int edge = m_nBand > 0 ? m_rcPlot.top - 4 : m_rcFrame.bottom - 6;
        const POINT band[] = {{m_rcPlot.left, edge}, {m_rcPlot.left, y1}, {xLow, y1},
                              {xHigh, y2},           {m_rcPlot.right, y2}, {m_rcPlot.right, edge}};
        dc.SelectObject(&m_brushBand);
        dc.SelectObject(&m_penBand);
        dc.Polygon(band, int(std::size(band)));
    }
    // The markers come after the band, which would otherwise cover them, and before the curve,
    // which stays on top.
    if (m_bOutputValueSet)
        DrawOutputMarker(dc);
    if (m_bInputValueSet)
        DrawInputMarker(dc);

    // The band and the markers have left their own pens selected.
    dc.SelectObject(&m_penLine);
    // The unit goes under the maximum's label, left of the axis: beside the label, across the axis and
    // its tick, the two read as one text ("10-V").
    dc.SetTextAlign(TA_RIGHT | TA_TOP);
    dc.TextOut(kLeftLabelWidth, m_rcPlot.top + kUnitGap, m_strOutputUnit);
    DrawLine(dc, {{m_rcPlot.left, m_rcFrame.bottom}, {m_rcPlot.left, m_rcFrame.bottom - 3}});
    DrawLine(dc, {{m_rcPlot.right, m_rcFrame.bottom}, {m_rcPlot.right, m_rcFrame.bottom - 3}});
    dc.SetTextAlign(TA_CENTER | TA_TOP);
    text.Format(L"0 %s", m_strInputUnit.GetString());
    dc.TextOut(m_rcPlot.left, m_rcBottomLabels.top - 1, text);
    dc.SetTextAlign(TA_RIGHT | TA_TOP);
    // Short axes show one decimal: an upper input of 5 ends the axis at 6.67 and reads 6.7, while
    // 1400 is shown without decimals.
    text.Format(m_axisEnd >= 10 ? L"%0.0f %s" : L"%0.1f %s", m_axisEnd, m_strInputUnit.GetString());
    dc.TextOut(m_rcClient.right, m_rcBottomLabels.top - 1, text);

    const int saved = dc.SaveDC();
    // Keeps the curve inside the plot when a level or the lower input lies outside the axes. The
    // right and bottom edges of a clip rectangle are exclusive, hence the + 1.
    dc.IntersectClipRect(m_rcPlot.left, m_rcPlot.top - 2, m_rcPlot.right + 1, m_rcPlot.bottom + 1);
    const int right = m_rcPlot.right + 1;
    if (!m_bDigital) {
        DrawLine(dc, {{m_rcPlot.left, y1}, {xLow, y1}, {xHigh, y2}, {right, y2}});
        if (m_bSecondLine)
            DrawLine(dc, {{m_rcPlot.left, y3}, {xLow, y3}, {xHigh, y4}, {right, y4}});
    } else if ((m_nFlags & kFlagHat) == 0) {
        // Two overlapping paths form the loop: this one is followed while the input rises and
        // switches at the upper limit, the next one while it falls and switches at the lower
        // limit.
        DrawLine(dc, {{m_rcPlot.left, y1}, {xHigh, y1}, {xHigh, y2}});
        DrawLine(dc, {{xLow, y1}, {xLow, y2}, {right, y2}});
        // Arrowheads halfway up the edges show the direction of the loop. They are left out where
        // the loop is too small to hold them.
        if (xHigh - xLow > 4 && yMin - yMax > 4) {
            const int m = (yMax + yMin) / 2;
            DrawLine(dc, {{xDown - 2, m - 1}, {xDown, m + 1}, {xDown + 3, m - 2}});
            DrawLine(dc, {{xUp - 2, m + 1}, {xUp, m - 1}, {xUp + 3, m + 2}});
        }
    } else {
        // The hat takes level y2 between the two inputs and y1 outside them; inverted, it becomes
        // a notch.
        DrawLine(dc, {{m_rcPlot.left, y1}, {xLow, y1}, {xLow, y2}, {xHigh, y2}, {xHigh, y1}, {right, y1}});
    }
    dc.RestoreDC(saved);
}

void CButtonOutput::DrawOutputMarker(CDC& dc)
{
    // A value outside the range gets no marker, rather than one held at the edge that would look
    // like a real reading.
    if (!(m_outputMax > m_outputMin) || m_outputValue < m_outputMin || m_outputValue > m_outputMax)
        return;
    dc.SelectObject(&m_penMarker);
    const int y = PositionY(m_outputValue);
    DrawLine(dc, {{m_rcPlot.left, y}, {m_rcPlot.right + 1, y}});
}

void CButtonOutput::DrawInputMarker(CDC& dc)
{
    if (!(m_axisEnd > 0) || m_inputValue < 0 || m_inputValue > m_axisEnd)
        return;
    dc.SelectObject(&m_penMarker);
    const int x = PositionX(m_inputValue);
    DrawLine(dc, {{x, m_rcPlot.top}, {x, m_rcPlot.bottom + 1}});
}
