// The interface every colour model of CVzColorCtrl implements: laid out for an area, painted at the
// DC's origin, and driven by the mouse in the control's client coordinates. A model keeps its colour
// both as RGB and as hue, lightness and saturation (0..1).
#pragma once

#include "toolkit/color/VzColorCtrl.h"

class CVzColorCtrl::any_picker_data_t
{
public:
    // Key flags are the MK_ bits of the mouse messages.
    any_picker_data_t();
    any_picker_data_t(const any_picker_data_t&) = delete;
    any_picker_data_t& operator=(const any_picker_data_t&) = delete;
    virtual ~any_picker_data_t() = default;

    // With bKeepCells the cell models reposition their cells without giving them their colours again.
    virtual void Layout(CDC* pDC, CPalette* pPalette, int nWidth, int nHeight, bool bKeepCells);
    // Drops cached drawing and ends a drag.
    virtual void FreeStorage();
    virtual void Paint(CDC* pDC, CPalette* pPalette) = 0;
    virtual void OnMouseDown(UINT nFlags, int x, int y) = 0;
    // Ends the drag; every built-in model shares this body.
    virtual void OnMouseUp(UINT nFlags, int x, int y);
    virtual void OnMouseTrack(UINT nFlags, int x, int y) = 0;
    virtual void SetSecondColor(COLORREF colour) { m_secondColor = colour; }
    virtual void SetColor(COLORREF colour);
    virtual void SetHls(double hue, double lightness, double saturation);

    COLORREF GetColor() const { return m_color; }
    COLORREF GetSecondColor() const { return m_secondColor; }
    int GetTrackingPart() const { return m_nTrackingPart; }

    // 0: no drag; the other values belong to each model.
    int m_nTrackingPart = 0;
    int m_nWidth = 50;
    int m_nHeight = 50;
    COLORREF m_color = RGB(255, 255, 255);
    COLORREF m_secondColor = RGB(255, 255, 255);
    double m_lightness = 0;
    double m_saturation = 0;
    double m_hue = 0;
};
