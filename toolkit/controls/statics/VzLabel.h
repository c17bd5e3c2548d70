// The toolkit's static control: paints the text and icon kinds of static itself, double-buffered and
// through the current theme, with custom colours, font style variations, text margins, a background
// image that replaces the text, and a tool tip. It keeps its own copy of the window text, so a new
// text repaints once, without the system static's flicker. Every plain STATIC child of the
// application's dialogs becomes one.
#pragma once

#include "framework/include/afxcmn.h"
#include "framework/include/afxwin.h"

#include "toolkit/core/images/VzBitmap.h"
#include "toolkit/paint/VzPmHolderBridge.h"

class CVzPopupMenuTipWnd;

class CVzLabel : public CStatic, public CVzPmHolderBridge
{
    DECLARE_DYNCREATE(CVzLabel)
public:
    // Font style bits.
    static constexpr BYTE kFontBold = 0x01, kFontItalic = 0x02, kFontUnderline = 0x04, kFontStrikeOut = 0x08;
    // Image modes: natural size, tiled, stretched, scaled to fit, scaled to cover.
    static constexpr int kImageNatural = 0, kImageTiled = 1, kImageStretched = 2, kImageFit = 3, kImageCover = 4;
    // Class-wide default of the notify option.
    static bool g_bDefaultNotifyOption;

    CVzLabel();
    ~CVzLabel() override;

    HWND GetBridgeWindow() const override;

    void SetTextColor(bool bEnabled, COLORREF clr);
    COLORREF GetTextColor(bool bEnabled) const { return bEnabled ? m_clrTextEnabled : m_clrTextDisabled; }
    void SetBackgroundColor(COLORREF clr);
    COLORREF GetBackgroundColor() const { return m_clrBackground; }
    // Copies the image (null or empty: no image); the label repaints either way.
    bool SetBitmap(const CVzBitmap* pImage);
    int SetBitmapOption(int nMode);

    // The shared menu tip window when the tip style is not 0, else null.
    virtual CVzPopupMenuTipWnd* GetTipWnd();
    // Shows the tip text in the tip window for the rectangle, with the tip style as its shape.
    virtual void ShowTipWnd(CVzPopupMenuTipWnd* pTip, const RECT& rcWindow);
    virtual void PaintBackground(CDC& dc, const RECT& rect);
    virtual void DrawLabelText(CDC& dc, const RECT& rect, const CString& sText, UINT nFormat, bool bEnabled);
    virtual COLORREF GetEffectiveTextColor(bool bEnabled);
    virtual HFONT GetLabelFont() const;
    virtual void PaintLabel(CDC& dc, const RECT& rect);

    // The DrawText flags of a text kind's style.
    static UINT TextFormatForStyle(DWORD dwStyle, const CString& sText);

    RECT m_rcTextMargins = {0, 0, 0, 0};
    int m_nTipStyle = 4;
    bool m_bNotifyOption;
    CString m_sTipText;
    BYTE m_nFontStyle = 0;

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    // The text kinds the label keeps and paints itself (not icon-like or frame kinds).
    bool IsTextCacheKind() const;
    void PaintImage(CDC& dc, const RECT& rect);
    void PrintChildren(UINT message, HDC hDC, LPARAM lFlags);

    COLORREF m_clrTextEnabled = COLORREF(-1), m_clrTextDisabled = COLORREF(-1);
    COLORREF m_clrBackground = COLORREF(-1);
    CString m_sCachedText;
    bool m_bCacheValid = false;
    CVzBitmap m_image;
    int m_nImageMode = kImageNatural;
};
