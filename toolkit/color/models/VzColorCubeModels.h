// The cube models (4 RGB, 7 CMY): three faces of a colour cube drawn in a square, with the box of the
// current colour and one handle per channel that a drag moves along its axis.
#pragma once

#include "toolkit/color/models/VzColorPickerModel.h"
#include "toolkit/color/models/VzColorPixmap.h"

class CVzColorCtrl::rgb_cube_data_t : public CVzColorCtrl::any_picker_data_t
{
public:
    // Tracking parts: the handle of the first, second and third channel.
    static constexpr int kPartFirst = 1, kPartSecond = 2, kPartThird = 3;
    static constexpr int kMargin = 5;
    static constexpr int kHandleHalf = 4;

    void Layout(CDC* pDC, CPalette* pPalette, int nWidth, int nHeight, bool bKeepCells) override;
    void FreeStorage() override;
    void Paint(CDC* pDC, CPalette* pPalette) override;
    void OnMouseDown(UINT nFlags, int x, int y) override;
    void OnMouseTrack(UINT nFlags, int x, int y) override;
    void SetColor(COLORREF colour) override;
    void SetHls(double hue, double lightness, double saturation) override;

    // Does nothing while the picture exists.
    void BuildCubeBitmap(CDC* pDC, CPalette* pPalette);
    void UpdateHandles();

    // The cube's square and outline: A top, B lower left, C lower right, O the centre.
    CRect m_rcSquare;
    POINT m_ptA = {}, m_ptB = {}, m_ptC = {}, m_ptO = {};
    // The current colour's box: the three handles first.
    POINT m_ptHandleR = {}, m_ptHandleG = {}, m_ptHandleB = {}, m_ptBoxRG = {}, m_ptBoxRB = {}, m_ptBoxGB = {}, m_ptBoxRGB = {};
    CVzColorPixmap m_bitmap;

protected:
    // The CMY cube shows and edits the inverted channels.
    virtual bool IsSubtractive() const { return false; }
    // The colour's three channels as the cube shows them.
    COLORREF ShownChannels(COLORREF colour) const;
    // Whether the square is large enough to divide by its half side and centre distances.
    bool HasUsableSquare() const;
};

class CVzColorCtrl::cmy_cube_data_t : public CVzColorCtrl::rgb_cube_data_t
{
protected:
    bool IsSubtractive() const override { return true; }
};
