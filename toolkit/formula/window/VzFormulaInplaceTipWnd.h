// CVzFormulaInplaceTipWnd: the formula editor's parameter tip. The toolkit's tip window, a rectangle
// below the editor, that shows the signature of the function whose arguments the caret is in in a
// read-only rich edit, with the parameter the caret is in (or the function name) in bold. It shows at
// once, stays while the user types, wherever the pointer is, and never takes the activation.
#pragma once

#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"

struct FormulaParameterTip;
class CVzFormulaInplaceEdit;

class CVzFormulaInplaceTipWnd : public CVzPopupMenuTipWnd
{
public:
    // The tip's text size in twips.
    static constexpr int kTextTwips = 180;

    explicit CVzFormulaInplaceTipWnd(CVzFormulaInplaceEdit& owner);
    ~CVzFormulaInplaceTipWnd() override;

    // Shows the tip under the editor's window rectangle at once; the same text is only redrawn.
    void ShowTip(const FormulaParameterTip& tip, const CRect& rcEditor);
    CString GetTipText() const { return GetText(); }
    CPoint GetBoldRange() const { return m_boldRange; }
    // The rich edit that shows the text; null before the window is made.
    HWND GetTextWindow() const { return m_hWndText; }

protected:
    // The text at the tip's size with the bold part bold, and room for the rich edit's own inset.
    SIZE MeasureContent(CDC& dc) override;
    // The rich edit child shows the text.
    void PaintText(CDC& dc, RECT& rcText, UINT nFormat) override {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool CreateTextWindow();
    // The client rectangle less the shadow and the margins.
    CRect GetTextRect() const;
    // Formats the rich edit's text: the editor's plain character format at the tip's size in the
    // theme's tip face, the bold range in bold. A null text keeps the text.
    void ApplyTextFormat(LPCTSTR pszText);
    // The theme's tip font at the tip's size, bold or not.
    bool CreateTextFont(CFont& font, bool bBold);

    CVzFormulaInplaceEdit& m_owner;
    HWND m_hWndText = nullptr;
    CFont m_textFont;
    CPoint m_boldRange{0, 0};
    // Between the tip's frame and its text window.
    CRect m_rcMargins{1, 1, 1, 1};
};
