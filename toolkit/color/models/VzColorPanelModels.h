// The panel-and-bar models: a two-axis panel above a one-axis bar, each a picture computed pixel by
// pixel and rebuilt only when what it shows changes. Model 1 spreads hue and saturation over the panel
// and lightness over the bar, model 2 the other way round, model 3 shows a hue wheel, and models 9 to 14
// fix one RGB or CMY channel on the bar and spread the other two over the panel.
#pragma once

#include "toolkit/color/models/VzColorPickerModel.h"
#include "toolkit/color/models/VzColorPixmap.h"

class CVzColorCtrl::hsl_panel_data_t : public CVzColorCtrl::any_picker_data_t
{
public:
    static constexpr int kPartBar = 4, kPartPanel = 5;
    static constexpr int kMargin = 4;
    static constexpr int kBarHeightSetting = 20;
    static constexpr int kPanelMarkerSize = 6;

    void Layout(CDC* pDC, CPalette* pPalette, int nWidth, int nHeight, bool bKeepCells) override;
    void FreeStorage() override;
    void Paint(CDC* pDC, CPalette* pPalette) override;
    void OnMouseDown(UINT nFlags, int x, int y) override;
    void OnMouseTrack(UINT nFlags, int x, int y) override;
    void SetColor(COLORREF colour) override;
    void SetHls(double hue, double lightness, double saturation) override;

    virtual void BuildPanelBitmap(CDC* pDC, CPalette* pPalette);
    virtual void BuildBarBitmap(CDC* pDC, CPalette* pPalette);

    // Where the markers are drawn, in the control's coordinates.
    POINT GetPanelMarkerPoint() const;
    POINT GetBarMarkerPoint() const;
    const CVzColorPixmap& GetPanelBitmap() const { return m_panel; }
    const CVzColorPixmap& GetBarBitmap() const { return m_bar; }

    int m_nPanelWidth = 10, m_nPanelHeight = 10, m_nBarWidth = 10, m_nBarHeight = 10;
    // The panel position of the last drag (or, for model 1, of the colour).
    POINT m_ptMarker = {};

protected:
    // The colours of the pictures, in panel and bar coordinates.
    virtual COLORREF PanelColorAt(int x, int y) const;
    virtual COLORREF BarColorAt(int x) const;
    // The markers in panel and bar coordinates.
    virtual POINT GetPanelMarker() const { return m_ptMarker; }
    virtual int GetBarMarker() const;
    // Positions already limited to the panel or the bar.
    virtual void OnPanelDrag(int x, int y);
    virtual void OnBarDrag(int x);
    virtual void DrawPanel(CDC* pDC) const;

    // Whether the pictures exist: the model is laid out and large enough to divide by their sizes.
    bool IsLaidOut() const { return m_panel.IsCreated() && m_bar.IsCreated(); }
    // Each picture filled from its colour function, in 4 x 4 blocks on a palette display.
    void FillPanel();
    void FillBar();
    void SetHlsColor(double hue, double lightness, double saturation);

    CVzColorPixmap m_panel;
    CVzColorPixmap m_bar;
    bool m_bPanelBuilt = false;
    bool m_bBarBuilt = false;
    CSize m_sizeLaidOut = CSize(-1, -1);
};

class CVzColorCtrl::hsl_basic_hue_data_t : public CVzColorCtrl::hsl_panel_data_t
{
public:
    void SetColor(COLORREF colour) override;
    void SetHls(double hue, double lightness, double saturation) override;

protected:
    COLORREF PanelColorAt(int x, int y) const override;
    COLORREF BarColorAt(int x) const override;
    POINT GetPanelMarker() const override;
    int GetBarMarker() const override;
    void OnPanelDrag(int x, int y) override;
    void OnBarDrag(int x) override;
};

class CVzColorCtrl::hsl_roller_data_t : public CVzColorCtrl::hsl_panel_data_t
{
public:
    // Beyond the wheel's edge, the ring in which a press still picks full saturation.
    static constexpr int kHitGrowth = 18;

    void OnMouseDown(UINT nFlags, int x, int y) override;
    void OnMouseTrack(UINT nFlags, int x, int y) override;
    void SetColor(COLORREF colour) override;
    void SetHls(double hue, double lightness, double saturation) override;
    void BuildPanelBitmap(CDC* pDC, CPalette* pPalette) override;

    int m_nCenterX = 0, m_nCenterY = 0;
    int m_nRadius = 0;
    // The wheel grown by kHitGrowth, in panel coordinates.
    CRgn m_rgnHit;

protected:
    POINT GetPanelMarker() const override;
    void DrawPanel(CDC* pDC) const override;

private:
    bool HitsWheel(int x, int y) const;
    void OnWheelDrag(int x, int y);
};

class CVzColorCtrl::xyz_plain_data_t : public CVzColorCtrl::hsl_panel_data_t
{
public:
    // 0..5: red, green, blue, cyan, magenta, yellow.
    explicit xyz_plain_data_t(int nAxis = 0) : axis(nAxis) {}

    void SetColor(COLORREF colour) override;
    void SetHls(double hue, double lightness, double saturation) override;

    COLORREF ColorAt(int x, int y) const;
    COLORREF AxisColorAt(int x) const;
    // The channel values shown along the panel's x and y and along the bar.
    void GetAxisValues(int& nPanelX, int& nPanelY, int& nBar) const;
    void SetAxisValue(int nValue);

    int axis;

protected:
    COLORREF PanelColorAt(int x, int y) const override { return ColorAt(x, y); }
    COLORREF BarColorAt(int x) const override { return AxisColorAt(x); }
    POINT GetPanelMarker() const override;
    int GetBarMarker() const override;
    void OnPanelDrag(int x, int y) override;
    void OnBarDrag(int x) override;

private:
    bool IsSubtractive() const { return axis >= 3; }
    // The channel index (0..2) of the axis in the colour or its inverse.
    int AxisChannel() const { return axis % 3; }
};
