// CVzFormulaInplaceTipWnd: the formula editor's parameter tip. A pop-up under the editor that shows the
// signature of the function whose arguments the caret is in, in a read-only rich edit, with the
// parameter the caret is in (or the function name) in bold. It never takes the activation.
#pragma once

#include "framework/include/afxwin.h"

struct FormulaParameterTip;
class CVzFormulaInplaceEdit;

class CVzFormulaInplaceTipWnd : public CWnd
{
public:
    static constexpr int kMargin = 1;
    // The tip's text size in twips.
    static constexpr int kTextTwips = 180;

    ~CVzFormulaInplaceTipWnd() override;

    bool CreateTip(CVzFormulaInplaceEdit& owner);
    // Shows the tip under the editor's window rectangle; the same text is only redrawn.
    void ShowTip(const FormulaParameterTip& tip, const CRect& rcEditor);
    CString GetTipText() const { return m_strText; }
    CPoint GetBoldRange() const { return m_boldRange; }
    // The client rectangle less the margins.
    CRect GetTextRect() const;

protected:
    // Formats the rich edit's text: the plain tip font, the bold range in bold.
    void ApplyTextFormat(LPCTSTR pszText);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    HWND m_hWndText = nullptr;
    CFont m_font;
    CString m_strText;
    CPoint m_boldRange{0, 0};
};
