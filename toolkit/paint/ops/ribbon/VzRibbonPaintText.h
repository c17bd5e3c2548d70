// The texts of ribbon buttons: cleaning a text for one line, and drawing up to two lines with the
// drop-down arrow after them, as every theme's ribbon painting does.
#pragma once

#include "framework/include/afxwin.h"

class CVzBitmap;
class CVzPaintManager;

namespace VzRibbonPaintText {

// Line feeds, carriage returns and tabs become blanks, double blanks single ones in one pass; trimmed.
CString Clean(const CString& strText);
// The text's first two lines (line feeds split them), each trimmed; empty lines dropped.
void SplitLines(const CString& strText, CString& strFirst, CString& strSecond, int& nLines);
// Draws the text in the rectangle; a layout of 0 or 1 draws one line with the arrow at the right.
void Paint(CVzPaintManager& pm, CDC& dc, const CString& strText, const RECT& rect, UINT nFormat, bool bArrow,
           CVzBitmap* pArrow, int nLayout);

} // namespace VzRibbonPaintText
