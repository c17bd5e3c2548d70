// The colour models made of cells, each cell one colour picked by a click: the basic colours'
// honeycomb (model 0), the grey-scale strip (6), the RGB and CMY strips (5, 8) and the two-colour
// comparison swatch (15).
#pragma once

#include "toolkit/color/models/VzColorPickerModel.h"

#include <vector>

struct CVzColorCtrl::cell_t
{
    static constexpr int kCorners = 6;

    COLORREF m_color = RGB(255, 255, 255);
    RECT m_rect = {};
    POINT m_points[kCorners] = {};
    // true: the hexagon of m_points; false: m_rect.
    bool m_bHexagon = true;

    // A hexagon standing on a point, s wide, centred on (x, y).
    void SetHexagon(int x, int y, int s);
    void SetRect(const RECT& rect);
    // Inside the hexagon (alternate filling) or the rectangle (right and bottom edges excluded).
    bool HitTest(POINT point) const;
    void Paint(CDC* pDC, CPalette* pPalette, bool bSelected) const;
};

class CVzColorCtrl::cell_based_data_t : public CVzColorCtrl::any_picker_data_t
{
public:
    // The tracking part of a drag over the cells.
    static constexpr int kPartCells = 6;

    void Layout(CDC* pDC, CPalette* pPalette, int nWidth, int nHeight, bool bKeepCells) override;
    void Paint(CDC* pDC, CPalette* pPalette) override;
    void OnMouseDown(UINT nFlags, int x, int y) override;
    void OnMouseTrack(UINT nFlags, int x, int y) override;

    // The first cell, in index order, that holds the point; -1 for none.
    int HitTestCells(POINT point) const;
    const std::vector<cell_t>& GetCells() const { return m_cells; }

    // The angle of the vector in whole degrees, truncated; screen y grows downward.
    static int stat_AngleDegrees(int dx, int dy);

protected:
    virtual void LayoutCells(bool bKeepCells);
    // Paints every cell unselected.
    void PaintCells(CDC* pDC, CPalette* pPalette) const;
    // Resizes the cell array; answers whether the cells it had can keep their colours.
    bool PrepareCells(size_t nCount, bool bKeepCells);

    std::vector<cell_t> m_cells;
};

class CVzColorCtrl::grayscale_mixer_data_t : public CVzColorCtrl::cell_based_data_t
{
public:
    static constexpr int kLevels = 256;
    void Paint(CDC* pDC, CPalette* pPalette) override;

protected:
    void LayoutCells(bool bKeepCells) override;
};

class CVzColorCtrl::diff_data_t : public CVzColorCtrl::grayscale_mixer_data_t
{
public:
    void Paint(CDC* pDC, CPalette* pPalette) override;
    void SetColor(COLORREF colour) override;
    void SetHls(double hue, double lightness, double saturation) override;

protected:
    // The upper half shows the colour, the lower one the second colour.
    void LayoutCells(bool bKeepCells) override;
};

// Three columns of 256 cells, one per channel level; a click sets that channel and keeps the others.
class CVzColorCtrl::rgb_mixer_data_t : public CVzColorCtrl::cell_based_data_t
{
public:
    void Paint(CDC* pDC, CPalette* pPalette) override;
    void OnMouseTrack(UINT nFlags, int x, int y) override;

protected:
    void LayoutCells(bool bKeepCells) override;
    // Cyan, magenta and yellow columns instead of red, green and blue.
    virtual bool IsSubtractive() const { return false; }
};

class CVzColorCtrl::cmy_mixer_data_t : public CVzColorCtrl::rgb_mixer_data_t
{
protected:
    bool IsSubtractive() const override { return true; }
};
