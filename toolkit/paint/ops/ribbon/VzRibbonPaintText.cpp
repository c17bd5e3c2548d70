// Ribbon button texts: one-line cleaning, two-line splitting and drawing with the drop-down arrow.
#include "toolkit/paint/ops/ribbon/VzRibbonPaintText.h"

#include "toolkit/core/images/VzBitmap.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerGlyph.h"

namespace VzRibbonPaintText {

namespace {

constexpr LPCTSTR kTrimmed = L" \r\t";
constexpr int kArrowGap = 2, kArrowTop = 4, kAloneBitmapArrowDrop = 1;
// A glyph arrow under the text is drawn this much higher than its place, its light copy one pixel less.
constexpr int kGlyphRaise = 4, kGlyphShadowRaise = 3;

CSize ArrowSize(CVzBitmap* pArrow)
{
    if (pArrow && !pArrow->IsEmpty())
        return pArrow->GetSize();
    return CSize(CVzPaintManager::glyphArrowDownSmall.GetSize());
}

// The arrow centred in the rectangle; a bitmap arrow moved down by nBitmapDrop pixels.
void PaintArrow(CVzPaintManager& pm, CDC& dc, const CRect& rc, CVzBitmap* pArrow, int nBitmapDrop = 0)
{
    if (pArrow && !pArrow->IsEmpty()) {
        const CSize size = pArrow->GetSize();
        pArrow->AlphaBlendTo(dc.m_hDC, rc.left + (rc.Width() - size.cx) / 2,
                             rc.top + (rc.Height() - size.cy) / 2 + nBitmapDrop, size.cx, size.cy, 0, 0, size.cx,
                             size.cy, 255);
        return;
    }
    const COLORREF clr = pm.ColorByIndex(COLOR_BTNTEXT);
    const COLORREF colors[] = {clr, clr};
    pm.PaintGlyphCentered(dc, rc, CVzPaintManager::glyphArrowDownSmall, colors);
}

} // namespace

CString Clean(const CString& strText)
{
    CString strClean = strText;
    strClean.Replace(L'\r', L' ');
    strClean.Replace(L'\n', L' ');
    strClean.Replace(L'\t', L' ');
    // One left-to-right pass: a run of three or more blanks keeps a double one.
    strClean.Replace(L"  ", L" ");
    strClean.Trim();
    return strClean;
}

void SplitLines(const CString& strText, CString& strFirst, CString& strSecond, int& nLines)
{
    CString strRest = strText;
    strRest.Trim(kTrimmed);
    const int nFirstBreak = strRest.Find(L'\n');
    strFirst = nFirstBreak < 0 ? strRest : strRest.Left(nFirstBreak);
    strRest = nFirstBreak < 0 ? CString() : strRest.Mid(nFirstBreak + 1);
    const int nSecondBreak = strRest.Find(L'\n');
    strSecond = nSecondBreak < 0 ? strRest : strRest.Left(nSecondBreak);
    strFirst.Trim(kTrimmed);
    strSecond.Trim(kTrimmed);
    if (strFirst.IsEmpty()) {
        strFirst = strSecond;
        strSecond.Empty();
    }
    nLines = strFirst.IsEmpty() ? 0 : strSecond.IsEmpty() ? 1 : 2;
}

void Paint(CVzPaintManager& pm, CDC& dc, const CString& strText, const RECT& rect, UINT nFormat, bool bArrow,
           CVzBitmap* pArrow, int nLayout)
{
    CString lines[2];
    int nLines = 0;
    SplitLines(strText, lines[0], lines[1], nLines);
    const CSize arrow = bArrow ? ArrowSize(pArrow) : CSize(0, 0);
    CRect rc(rect);
    if (nLines <= 1 && nLayout < 2) {
        if (bArrow) {
            // Without a text a bitmap arrow sits a pixel lower.
            const CRect rcArrow(rc.right - arrow.cx, rc.top, rc.right, rc.bottom);
            PaintArrow(pm, dc, rcArrow, pArrow, nLines == 0 ? kAloneBitmapArrowDrop : 0);
            rc.right -= arrow.cx;
        }
        if (nLines == 1)
            dc.DrawText(lines[0], &rc, nFormat);
        return;
    }
    CRect rcLast(rc.left, rc.top, rc.left, rc.top);
    for (int i = 0; i < nLines; ++i) {
        CRect rcLine(rc);
        const int nHeight = dc.DrawText(lines[i], CRect(0, 0, 0, 0), DT_CALCRECT | DT_SINGLELINE);
        const int nWidth = dc.GetTextExtent(lines[i]).cx;
        rcLine.bottom = rcLine.top + nHeight;
        const bool bLastWithArrow = bArrow && i == nLines - 1 && nLines > 1;
        if (bLastWithArrow && (nFormat & DT_CENTER))
            rcLine.right -= arrow.cx + kArrowGap;
        dc.DrawText(lines[i], &rcLine, nFormat & ~DT_SINGLELINE);
        const int nLeft = (nFormat & DT_CENTER) ? rcLine.left + (rcLine.Width() - nWidth) / 2 : rcLine.left;
        rcLast = CRect(nLeft, rcLine.top, nLeft + nWidth, rcLine.bottom);
        rc.top += nHeight;
    }
    if (!bArrow)
        return;
    CRect rcArrow;
    if (nLines > 1) {
        const int nLeft = (nFormat & DT_CENTER) ? rcLast.right + kArrowGap : CRect(rect).right + kArrowGap;
        rcArrow = CRect(CPoint(nLeft, rcLast.top + (rcLast.Height() - arrow.cy) / 2), arrow);
    } else {
        const CRect rcAll(rect);
        rcArrow = CRect(CPoint(rcAll.left + (rcAll.Width() - arrow.cx) / 2, rc.top + kArrowTop), arrow);
    }
    if (pArrow && !pArrow->IsEmpty()) {
        PaintArrow(pm, dc, rcArrow, pArrow);
        return;
    }
    // The glyph under a text stands a little higher, raised over a light copy one pixel below it.
    const COLORREF light[] = {0, pm.ColorByIndex(COLOR_3DHIGHLIGHT)}, dark[] = {0, pm.ColorByIndex(COLOR_BTNTEXT)};
    pm.PaintGlyphCentered(dc, rcArrow - CPoint(0, kGlyphShadowRaise), CVzPaintManager::glyphArrowDownSmall, light);
    pm.PaintGlyphCentered(dc, rcArrow - CPoint(0, kGlyphRaise), CVzPaintManager::glyphArrowDownSmall, dark);
}

} // namespace VzRibbonPaintText
