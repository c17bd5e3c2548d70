// The toolkit's slider over the system trackbar: the system draws it, the toolkit gives it the theme's
// background and, through custom drawing, the theme's tick marks and (in themed-parts mode) the theme's
// channel and thumb.
#pragma once

#include "framework/include/afxcmn.h"

#include "toolkit/paint/VzPmHolderBridge.h"

class CVzSliderWnd : public CSliderCtrl, public CVzPmHolderBridge
{
    DECLARE_DYNCREATE(CVzSliderWnd)
public:
    // Themed-parts modes: the system's channel and thumb, or the theme's.
    static constexpr int kSystemParts = 0, kThemedParts = 1;

    CVzSliderWnd();
    ~CVzSliderWnd() override;

    HWND GetBridgeWindow() const override;
    void OnPaintManagerChanged(CVzPaintManager* pTheme) override;

    // Each true when the theme drew the part.
    virtual bool PaintChannel(CDC& dc, const RECT& rect, UINT nItemState);
    virtual bool PaintThumb(CDC& dc, const RECT& rect, UINT nItemState);
    virtual bool PaintTics(CDC& dc, const RECT& rect, UINT nItemState);

    COLORREF SetBackgroundColor(COLORREF clr);
    COLORREF GetBackgroundColor() const { return m_clrBackground; }
    // Makes the system trackbar ask for its background again and repaints at once.
    void RefreshThemed();
    // The theme draws channel and thumb too (kThemedParts); set before the slider is shown or call
    // RefreshThemed after.
    void SetThemedPartsMode(int nMode) { m_nThemedPartsMode = nMode; }
    int GetThemedPartsMode() const { return m_nThemedPartsMode; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnCustomDraw(NMHDR* pNotifyStruct, LRESULT* pResult);
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    COLORREF m_clrBackground = COLORREF(-1);
    COLORREF m_clrBrush = COLORREF(-1);
    CBrush m_brushBackground;
    int m_nThemedPartsMode = kSystemParts;
};
