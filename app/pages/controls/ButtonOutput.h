// CButtonOutput: the "Characteristics" display of the outputs page. It draws the selected output
// channel's transfer characteristic (output level over input value: analog line, digital hysteresis
// loop or hat) with markers at the present input and output values.
#pragma once

#include "toolkit/controls/buttons/VzButton.h"

// SetActive comes first, because a change of state clears what the other setters stored. The range
// and the characteristic may then follow in either order, and the values at any point after it.
// The setters store and invalidate; the scales are worked out while drawing.
class CButtonOutput : public CVzButton
{
public:
    // Below this many pixels in either direction only the background is drawn.
    static constexpr int kMinimumSize = 50;
    // Flag bits of the characteristic.
    static constexpr int kFlagInverted = 1;
    // Has an effect on digital characteristics only; the analog branch does not look at it.
    static constexpr int kFlagHat = 2;

    explicit CButtonOutput(bool bParentBackground);
    ~CButtonOutput() override;

    // Going from one active channel to another needs bForce, or the data of the former channel
    // stays.
    void SetActive(bool bActive, bool bForce);
    void SetOutputRange(double minimum, double maximum, const CString& unit);
    // Ignored as a whole when minLevel is not below maxLevel or inputLow is above inputHigh.
    // bSecondLine and nBand matter for analog characteristics only.
    void SetCharacteristic(bool bDigital, bool bSecondLine, int nBand, const CString& inputUnit, double minLevel,
                           double maxLevel, double inputLow, double inputHigh, int nFlags);
    void SetOutputValue(double value);
    void SetInputValue(double value);
    // DrawItem calls this with the client size before each drawing, so a size set from elsewhere
    // lasts until then.
    void SetSize(int width, int height, bool bForce);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    bool IsActive() const { return m_bActive; }
    bool HasCharacteristic() const { return m_bCharacteristicSet; }
    bool HasOutputRange() const { return m_bOutputRangeSet; }
    // This and the two scales come from the last drawing that computed them, so they lag behind
    // the setters until the control is redrawn.
    double GetAxisEnd() const { return m_axisEnd; }
    double GetHorizontalScale() const { return m_scaleX; }
    double GetVerticalScale() const { return m_scaleY; }
    const RECT& GetPlotRect() const { return m_rcPlot; }
    const RECT& GetFrameRect() const { return m_rcFrame; }
    bool IsBigEnough() const { return m_bBigEnough; }

protected:
    DECLARE_MESSAGE_MAP()

private:
    bool CreateResources();
    void ComputeScales();
    int PositionX(double x) const;
    int PositionY(double y) const;
    void DrawFrame(CDC& dc);
    void DrawCharacteristic(CDC& dc);
    void DrawOutputMarker(CDC& dc);
    void DrawInputMarker(CDC& dc);
    void DrawLine(CDC& dc, std::initializer_list<POINT> points);
    void InvalidateWhenComplete();

    bool m_bParentBackground;
    bool m_bActive = false;
    bool m_bOutputValueSet = false;
    bool m_bInputValueSet = false;
    bool m_bOutputRangeSet = false;
    bool m_bCharacteristicSet = false;
    bool m_bDigital = false;
    bool m_bSecondLine = false;
    // Zero for no band, positive for a band above the line, negative for one below it.
    int m_nBand = 0;
    double m_outputValue = 0.0;
    double m_inputValue = 0.0;
    double m_outputMin = 0.0;
    double m_outputMax = 0.0;
    int m_nFlags = 0;
    CString m_strOutputUnit;
    CString m_strInputUnit;
    double m_minLevel = 0.0;
    double m_maxLevel = 0.0;
    double m_inputLow = 0.0;
    double m_inputHigh = 0.0;
    double m_scaleX = 0.0;
    double m_scaleY = 0.0;
    double m_axisEnd = 0.0;
    bool m_bBigEnough = false;
    int m_nLastWidth = 0;
    int m_nLastHeight = 0;
    RECT m_rcClient = {};
    RECT m_rcFrame = {};
    RECT m_rcPlot = {};
    RECT m_rcBottomLabels = {};
    RECT m_rcLeftLabels = {};
    // Records the attempt, not its success.
    bool m_bResourcesCreated = false;
    CFont m_font;
    CPen m_penAxis;
    CPen m_penAxisGrey;
    CPen m_penLine;
    CPen m_penBand;
    CPen m_penMarker;
    CBrush m_brushBand;
};
