// The toolkit's progress bar over the system progress control: the control keeps range and position,
// the toolkit paints. The theme may draw the bar in its own look; otherwise a bordered bar, smooth with
// a two-colour gradient or made of blocks, horizontal or vertical, with an endless mode in which a
// block a third as long as the bar moves with the position. It has no timer of its own.
#pragma once

#include "framework/include/afxcmn.h"

#include "toolkit/paint/VzPmHolderBridge.h"

class CVzProgressWnd : public CProgressCtrl, public CVzPmHolderBridge
{
    DECLARE_DYNCREATE(CVzProgressWnd)
public:
    // Option bits.
    static constexpr BYTE kOptionBorder = 0x01, kOptionVerticalGradient = 0x02, kOptionRepaintAtOnce = 0x04,
                          kOptionThemeFirst = 0x08, kOptionEndless = 0x10;

    CVzProgressWnd();
    ~CVzProgressWnd() override;

    HWND GetBridgeWindow() const override;
    virtual void PaintProgress(CDC& dc, const RECT& rect);

    // Where the control's own look puts the bar (or the endless block) in the working rectangle, and
    // whether it draws one; the blocks of a block bar start at its start edge.
    struct BarGeometry
    {
        bool bVisible = false;
        RECT rcBar = {};
    };
    BarGeometry CalcBar(const RECT& rcWork, int nProgress, int nRange, bool bHorz, bool bSmooth) const;

    COLORREF m_clrBar = COLORREF(-1);
    COLORREF m_clrBar2 = COLORREF(-1);
    COLORREF m_clrBackground = COLORREF(-1);
    COLORREF m_clrBorderTopLeft = COLORREF(-1), m_clrBorderBottomRight = COLORREF(-1);
    double m_dLightnessChange1 = -0.25, m_dLightnessChange2 = 0.25;
    int m_nBorderInsetHorz = 2, m_nBorderInsetVert = 2;
    int m_nBlockGapHorz = 2, m_nBlockGapVert = 2;
    SIZE m_sizeBlockHorz = {7, 10}, m_sizeBlockVert = {7, 10};
    BYTE m_nOptions = kOptionBorder | kOptionVerticalGradient | kOptionRepaintAtOnce | kOptionThemeFirst;
    int m_nEndlessNumerator = 1, m_nEndlessDenominator = 3;

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void FillBarPart(CDC& dc, const RECT& rect, COLORREF clrFirst, COLORREF clrSecond) const;
};
