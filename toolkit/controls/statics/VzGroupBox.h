// The toolkit's group box: a themed frame in one of five looks with its caption in the theme's
// colours, painted so that it never draws over the controls placed on it.
#pragma once

#include "framework/include/afxwin.h"

#include "toolkit/paint/VzPmHolderBridge.h"

class CVzGroupBox : public CButton, public CVzPmHolderBridge
{
    DECLARE_DYNCREATE(CVzGroupBox)
public:
    // Caption alignment: from the window style, or fixed.
    static constexpr int kAlignFromStyle = 0, kAlignLeft = 1, kAlignRight = 2, kAlignCenter = 3;
    // Frame styles: the theme's, etched, rounded, flat, caption bar.
    static constexpr int kFrameTheme = 0, kFrameEtched = 1, kFrameRounded = 2, kFrameFlat = 3, kFrameCaptionBar = 4;
    // Horizontal room the caption keeps from the frame's ends; the frame's top without a caption.
    static constexpr int kCaptionIndent = 9, kFrameTopWithoutCaption = 6;

    CVzGroupBox();
    ~CVzGroupBox() override;

    HWND GetBridgeWindow() const override;

    virtual void PaintGroupBox(CDC& dc, const RECT& rect);
    virtual HFONT QueryFont() const;
    virtual void PaintCaption(CDC& dc, const RECT& rect, const CString& sText, UINT nFormat, bool bEnabled);
    virtual void PaintFrame(CDC& dc, const RECT& rect, bool bEnabled);
    virtual COLORREF QueryTextColor(bool bEnabled) const;
    virtual COLORREF QueryFrameColor(bool bEnabled) const;

    COLORREF GetTextColor(bool bEnabled) const { return bEnabled ? m_clrCaption : m_clrCaptionDisabled; }
    COLORREF GetFrameColor(bool bEnabled) const { return bEnabled ? m_clrFrame : m_clrFrameDisabled; }
    // The caption alignment resolved against the style: 1 left, 2 right, 3 centre.
    int GetEffectiveAlignment() const;

    int m_nCaptionAlignment = kAlignFromStyle;
    int m_nFrameStyle = kFrameTheme;
    int m_nCaptionBarHeight = 18;
    COLORREF m_clrBackground = COLORREF(-1);
    COLORREF m_clrCaption = COLORREF(-1), m_clrCaptionDisabled = COLORREF(-1);
    COLORREF m_clrFrame = COLORREF(-1), m_clrFrameDisabled = COLORREF(-1);

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    // Clips out the visible siblings in front of the box (all but a size gripper).
    void ExcludeFrontSiblings(CDC& dc, const RECT& rect) const;
    void PaintCaptionBar(CDC& dc, bool bEnabled, COLORREF clrFrame);
};
