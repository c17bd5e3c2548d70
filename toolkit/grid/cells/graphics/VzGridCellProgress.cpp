// CVzGridCellProgress sections: construction and archive, copy and order, the bar's geometry and text,
// painting (themed track and chunks, classic bar, text).
#include "toolkit/grid/cells/graphics/VzGridCellProgress.h"

#include "framework/include/AfxArchive.h"
#include "toolkit/grid/cells/model/VzCellArchiveSchema.h"
#include "toolkit/grid/windows/VzGridWnd.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include <vssym32.h>

#include <algorithm>
#include <cmath>

// VERSIONABLE_SCHEMA makes CArchive hand the stored schema to Serialize instead of refusing any
// number but the current one, so the check falls to this class.
IMPLEMENT_SERIAL(CVzGridCellProgress, CVzGridCellString, VERSIONABLE_SCHEMA | CVzGridCellProgress::kArchiveSchema)

namespace {

// The theme's highlight colour, the bar's default.
constexpr int kThemeHighlight = 13;
constexpr int kGradientSteps = 256;
// The themed track's border, inside which the chunks lie.
constexpr int kThemedTrackBorder = 3;
// A classic bar gets its 3-D frame only when longer than this.
constexpr int kFrameMinLength = 2;
// Space between the text and the ends of its rectangle along the bar.
constexpr int kTextInset = 2;

} // namespace

// ---- Construction and archive ----

CVzGridCellProgress::CVzGridCellProgress(CVzGridDataProvider* pDataProvider) : CVzGridCellString(pDataProvider)
{
    // The first argument of these calls sets bits and the second clears them, the reverse of
    // CWnd::ModifyStyle.
    ModifyStyle(kVzCellStyleNoEditor, 0);
    // A new bar shows its position (0) over its track.
    ModifyStyleEx(0, kVzCellStyleExEmpty);
}

// Storing a text in the base may take the empty mark away. It is put back for a cell that had it,
// since PaintText would otherwise start to draw a bar for a position nobody set.
void CVzGridCellProgress::SetText(LPCTSTR pszText, bool bFlag)
{
    const bool bEmpty = IsEmpty();
    CVzGridCellString::SetText(pszText, bFlag);
    if (bEmpty)
        ModifyStyleEx(kVzCellStyleExEmpty, 0);
}

void CVzGridCellProgress::Serialize(CArchive& ar)
{
    // The check runs before anything is read and throws on an unknown schema. With a single layout
    // there is nothing to branch on, so the answer is dropped; the schema stays in the archive for
    // the base cell.
    if (ar.IsLoading())
        VzLoadedCellSchema(ar, kArchiveSchema);
    CVzGridCellString::Serialize(ar);
    if (ar.IsStoring())
        StoreBar(ar);
    else
        LoadBar(ar);
}

// The order and widths here are the stored format, which LoadBar must mirror. Of the two flag
// fields only the bits named here are kept.
void CVzGridCellProgress::StoreBar(CArchive& ar) const
{
    ar << DWORD(m_nTextMode) << BYTE((m_nBarFlags & kBarVertical) ? 1 : 0)
       << BYTE((m_nBarFlags & kBarReversed) ? 1 : 0);
    ar << m_nLower << m_nUpper << m_nPosition << m_nStep;
    ar << m_clrBar << m_clrBar2 << m_clrText << m_clrTextOverBar;
    ar << BYTE(m_bGradientAcross ? 1 : 0) << BYTE((m_nTextPlacement & kTextInBarOnly) ? 1 : 0);
}

void CVzGridCellProgress::LoadBar(CArchive& ar)
{
    // Options pass through locals of the stored width, and any nonzero byte counts as set. The
    // text mode is taken as it comes; GetBarText answers an empty text for a number it does not
    // know.
    DWORD dwTextMode = 0;
    BYTE bVertical = 0, bReversed = 0, bGradientAcross = 0, bInBarOnly = 0;
    ar >> dwTextMode >> bVertical >> bReversed;
    ar >> m_nLower >> m_nUpper >> m_nPosition >> m_nStep;
    ar >> m_clrBar >> m_clrBar2 >> m_clrText >> m_clrTextOverBar;
    ar >> bGradientAcross >> bInBarOnly;
    m_nTextMode = int(dwTextMode);
    m_nBarFlags = BYTE((bVertical ? kBarVertical : 0) | (bReversed ? kBarReversed : 0));
    m_bGradientAcross = bGradientAcross ? 1 : 0;
    m_nTextPlacement = bInBarOnly ? kTextInBarOnly : 0;
}

// Repeats the member initialisers of the class, so a new member or default has to be entered in
// both places.
void CVzGridCellProgress::SetDefaults()
{
    m_nBarFlags = 0;
    m_nLower = kDefaultLower;
    m_nUpper = kDefaultUpper;
    m_nPosition = kDefaultPosition;
    m_nStep = kDefaultStep;
    m_clrBar = m_clrBar2 = m_clrText = m_clrTextOverBar = COLORREF(-1);
    m_bGradientAcross = 0;
    m_nTextPlacement = 0;
    m_nTextMode = kTextNone;
}

// ---- Copy and order ----

void CVzGridCellProgress::Assign(const CVzGridCell& other)
{
    CVzGridCellString::Assign(other);
    if (&other == this)
        return;
    const auto* pOther = dynamic_cast<const CVzGridCellProgress*>(&other);
    if (pOther == nullptr) {
        SetDefaults();
        return;
    }
    m_nTextMode = pOther->m_nTextMode;
    m_nBarFlags = pOther->m_nBarFlags;
    m_nLower = pOther->m_nLower;
    m_nUpper = pOther->m_nUpper;
    m_nPosition = pOther->m_nPosition;
    m_nStep = pOther->m_nStep;
    m_clrBar = pOther->m_clrBar;
    m_clrBar2 = pOther->m_clrBar2;
    m_clrText = pOther->m_clrText;
    m_clrTextOverBar = pOther->m_clrTextOverBar;
    m_bGradientAcross = pOther->m_bGradientAcross;
    // SetTextPlacement keeps whatever bits it is given, but a copy carries only this one, as the
    // archive does.
    m_nTextPlacement = pOther->m_nTextPlacement & kTextInBarOnly;
}

int CVzGridCellProgress::Compare(const CVzGridCell& other, DWORD dwStyleMask, DWORD dwExStyleMask) const
{
    // Bars with different ranges compare by how full they look: 50 in 0..100 and 5 in 0..10 are
    // both 0.5 and go on to the string order. So do 120 and 200 in 0..100, both shown as full.
    if (const auto* pOther = dynamic_cast<const CVzGridCellProgress*>(&other)) {
        const double dThis = GetFraction(), dOther = pOther->GetFraction();
        if (dThis != dOther)
            return dThis < dOther ? -1 : 1;
    }
    return CVzGridCellString::Compare(other, dwStyleMask, dwExStyleMask);
}

// ---- Geometry and text ----

int CVzGridCellProgress::SetPos(int nPosition)
{
    const int nOld = m_nPosition;
    // The position is stored without limiting it to the range; GetFraction limits only what is
    // shown. Repeated steps can thus pass a bound, and the position text then prints the real
    // number.
    m_nPosition = nPosition;
    ModifyStyleEx(0, kVzCellStyleExEmpty);
    return nOld;
}

double CVzGridCellProgress::GetFraction() const
{
    // Guards the division below.
    if (m_nUpper == m_nLower)
        return 0.0;
    // Converting to double before subtracting keeps wide ranges from overflowing int. The range
    // may run downwards: with 100..0 and position 25 the quotient is -75 / -100, or 0.75.
    const double dFraction = std::fabs((double(m_nPosition) - m_nLower) / (double(m_nUpper) - m_nLower));
    // The plain formula overfills the cell past the upper bound and fills it again below the lower one.
    const bool bBelow = m_nUpper > m_nLower ? m_nPosition < m_nLower : m_nPosition > m_nLower;
    // fabs hides on which side of the lower bound the position lies: -20 in 0..100 gives 0.2
    // above, and bBelow turns it into 0. Positions past the upper bound are cut to 1.
    return bBelow ? 0.0 : std::min(dFraction, 1.0);
}

// Moves one edge and leaves the other where the bar starts. A bar from 10 to 60 at 0.5 gets 25
// pixels: right becomes 35, or left becomes 35 when reversed. Fractions of a pixel are dropped.
CRect CVzGridCellProgress::CalcFilledRect(const CRect& rcBar) const
{
    CRect rcFilled = rcBar;
    const bool bReversed = (m_nBarFlags & kBarReversed) != 0;
    if (m_nBarFlags & kBarVertical) {
        const int nHeight = int(rcBar.Height() * GetFraction());
        if (bReversed)
            rcFilled.bottom = rcFilled.top + nHeight;
        else
            rcFilled.top = rcFilled.bottom - nHeight;
    } else {
        const int nWidth = int(rcBar.Width() * GetFraction());
        if (bReversed)
            rcFilled.left = rcFilled.right - nWidth;
        else
            rcFilled.right = rcFilled.left + nWidth;
    }
    return rcFilled;
}

CString CVzGridCellProgress::GetBarText() const
{
    CString strBase;
    GetText(strBase);
    // Cut, not rounded: 999 of 1000 shows 99%, so 100% is not shown before the end is reached.
    const int nPercent = int(GetFraction() * 100);
    CString strText;
    switch (m_nTextMode) {
    case kTextOwn:
        strText = strBase;
        break;
    case kTextPercent:
        strText.Format(_T("%d%%"), nPercent);
        break;
    case kTextPosition:
        strText.Format(_T("%d"), m_nPosition);
        break;
    case kTextOwnAndPercent:
        strText.Format(_T("%s %d%%"), (LPCTSTR)strBase, nPercent);
        break;
    case kTextOwnAndPosition:
        strText.Format(_T("%s %d"), (LPCTSTR)strBase, m_nPosition);
        break;
    default:
        break;
    }
    // With no text of its own the combined modes yield " 50%"; this removes the separator. Leading
    // spaces of the cell's own text go as well.
    strText.TrimLeft(_T(' '));
    return strText;
}

// ---- Painting ----

void CVzGridCellProgress::PaintText(CDC& dc, const GridCellPlace& place, const CRect& rcText)
{
    // These states suppress the whole bar, not just its text.
    if (!dc.RectVisible(rcText) || IsDisabled() || IsValueHidden() || IsEmpty())
        return;
    const CRect rcFilled = CalcFilledRect(rcText);
    // The themed painter may have drawn its track and still answer false. For an empty bar that is
    // harmless, as the classic painter returns at once for a zero length and the track remains.
    if (!PaintThemedBar(dc, place, rcText, rcFilled))
        PaintClassicBar(dc, rcFilled);
    if (m_nTextMode != kTextNone)
        PaintBarText(dc, place, rcText, rcFilled);
}

bool CVzGridCellProgress::PaintThemedBar(CDC& dc, const GridCellPlace& place, const CRect& rcBar,
                                         const CRect& rcFilled)
{
    CVzUxTheme& theme = g_PaintManagerHolder.m_uxTheme;
    const HWND hWndGrid = place.pGrid ? place.pGrid->GetSafeHwnd() : nullptr;
    // One colour of the cell's own is enough to leave the theme. Opening the theme comes last, so
    // an early return leaves nothing to close.
    if (m_clrBar != COLORREF(-1) || m_clrBar2 != COLORREF(-1) || hWndGrid == nullptr ||
        !theme.IsControlsThemed(false) || theme.OpenThemeForWindow(hWndGrid, L"PROGRESS") == nullptr)
        return false;
    const bool bVertical = (m_nBarFlags & kBarVertical) != 0;
    const bool bReversed = (m_nBarFlags & kBarReversed) != 0;
    bool bChunksDrawn = false;
    // The track covers the whole bar even when nothing is filled; chunks need a filled length.
    if (theme.DrawThemeBackground(dc.GetSafeHdc(), bVertical ? PP_BARVERT : PP_BAR, 0, &rcBar, nullptr) == S_OK &&
        (bVertical ? rcFilled.Height() : rcFilled.Width()) > 0) {
        const int nChunkPart = bVertical ? PP_CHUNKVERT : PP_CHUNK;
        int nChunk = 0, nSpace = 0;
        // A positive chunk size is required for the loop below to advance and end.
        if (theme.GetThemeMetric(dc.GetSafeHdc(), nChunkPart, 0, TMT_PROGRESSCHUNKSIZE, &nChunk) == S_OK &&
            theme.GetThemeMetric(dc.GetSafeHdc(), nChunkPart, 0, TMT_PROGRESSSPACESIZE, &nSpace) == S_OK &&
            nChunk > 0) {
            // Chunks are laid out by the filled part but clipped by the whole track, so the last
            // one is drawn entire. With a fill of 0..50 the inner part is 3..47; chunks of 6 with
            // gaps of 2 start at 3, 11, 19, 27, 35 and 43, and the last ends at 49.
            CRect rcInner = rcFilled, rcClip = rcBar;
            rcInner.DeflateRect(kThemedTrackBorder, kThemedTrackBorder);
            rcClip.DeflateRect(kThemedTrackBorder, kThemedTrackBorder);
            // Chunks run from the filled part's starting end towards its far end.
            const bool bFromHigh = bVertical != bReversed;
            // Chunks are placed from the bottom or right edge for an upright vertical bar or a
            // reversed horizontal one, otherwise from the top or left.
            for (int nOffset = 0;; nOffset += nChunk + nSpace) {
                CRect rcChunk = rcInner;
                if (bVertical) {
                    rcChunk.top = bFromHigh ? rcInner.bottom - nOffset - nChunk : rcInner.top + nOffset;
                    rcChunk.bottom = rcChunk.top + nChunk;
                } else {
                    rcChunk.left = bFromHigh ? rcInner.right - nOffset - nChunk : rcInner.left + nOffset;
                    rcChunk.right = rcChunk.left + nChunk;
                }
                const bool bDrawn =
                    theme.DrawThemeBackground(dc.GetSafeHdc(), nChunkPart, 0, &rcChunk, &rcClip) == S_OK;
                bChunksDrawn = bChunksDrawn || bDrawn;
                const bool bPassedEnd = bVertical ? (bFromHigh ? rcChunk.top <= rcInner.top
                                                               : rcChunk.bottom >= rcInner.bottom)
                                                  : (bFromHigh ? rcChunk.left <= rcInner.left
                                                               : rcChunk.right >= rcInner.right);
                // A failed draw ends the loop too. Chunks drawn before it still count, so the
                // classic bar is not painted over them.
                if (!bDrawn || bPassedEnd)
                    break;
            }
        }
    }
    theme.CloseCurrentTheme(false);
    return bChunksDrawn;
}

// The rectangle is taken by value because the frame shrinks it; the caller still needs the full
// one for the text.
void CVzGridCellProgress::PaintClassicBar(CDC& dc, CRect rcFilled)
{
    const bool bVertical = (m_nBarFlags & kBarVertical) != 0;
    const int nLength = bVertical ? rcFilled.Height() : rcFilled.Width();
    if (nLength <= 0 || rcFilled.IsRectEmpty())
        return;
    // The frame takes one pixel from each side, so a length of 3 leaves 1 to fill.
    if (nLength > kFrameMinLength) {
        dc.Draw3dRect(rcFilled, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
        rcFilled.DeflateRect(1, 1);
    }
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    // Each colour falls back separately: setting just one gives a gradient between it and the
    // theme's highlight, setting neither a solid bar.
    COLORREF clrFirst = m_clrBar != COLORREF(-1) ? m_clrBar : pTheme->ColorByIndex(kThemeHighlight);
    COLORREF clrSecond = m_clrBar2 != COLORREF(-1) ? m_clrBar2 : pTheme->ColorByIndex(kThemeHighlight);
    if (clrFirst == clrSecond) {
        dc.FillSolidRect(rcFilled, clrFirst);
        return;
    }
    // One swap serves both conditions, so a reversed bar with an across gradient is not swapped
    // back. The direction passed below is the bar's own, turned by 90 degrees for an across
    // gradient.
    if (m_bGradientAcross || (m_nBarFlags & kBarReversed))
        std::swap(clrFirst, clrSecond);
    CVzPaintManager::stat_PaintGradientRect(dc, rcFilled, clrFirst, clrSecond, bVertical != (m_bGradientAcross != 0),
                                            kGradientSteps);
}

void CVzGridCellProgress::PaintBarText(CDC& dc, const GridCellPlace& place, const CRect& rcBar,
                                       const CRect& rcFilled)
{
    const CString strText = GetBarText();
    if (strText.IsEmpty())
        return;
    bool bDeleteFont = false;
    // QueryFont reports through bDeleteFont whether the font has to be deleted here after use.
    HFONT hFont = QueryFont(place, bDeleteFont);
    if (hFont == nullptr && place.pGrid)
        hFont = place.pGrid->GetItemFont();
    const HGDIOBJ hOldFont = hFont ? ::SelectObject(dc.GetSafeHdc(), hFont) : nullptr;
    UINT nMeasureFlags = DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE;
    if (strText.Find(_T('\t')) >= 0)
        nMeasureFlags |= DT_EXPANDTABS;
    CRect rcMeasure(0, 0, 0, 0);
    // With DT_CALCRECT this draws nothing and only sizes the rectangle, in the font selected
    // above.
    dc.DrawText(strText, rcMeasure, nMeasureFlags);
    const bool bInBarOnly = (m_nTextPlacement & kTextInBarOnly) != 0;
    CRect rcTextArea = bInBarOnly ? rcFilled : rcBar;
    if (m_nBarFlags & kBarVertical)
        rcTextArea.DeflateRect(0, kTextInset);
    else
        rcTextArea.DeflateRect(kTextInset, 0);
    // A text that does not fit is left out, not shortened. In a 100-pixel bar at 10% the filled
    // part leaves 6 pixels after the insets, so a 20-pixel text placed in the bar only is absent
    // until the bar grows.
    if (rcMeasure.Width() <= rcTextArea.Width() && rcMeasure.Height() <= rcTextArea.Height()) {
        COLORREF clrOutside, clrOverBar;
        GetTextColors(clrOutside, clrOverBar);
        if (clrOutside == COLORREF(-1))
            clrOutside = GetTextColorForState(place);
        if (clrOverBar == COLORREF(-1))
            clrOverBar = GetTextColorForState(place);
        // DT_CALCRECT must go, or DrawText would measure again; tab expansion and the other
        // measuring flags stay so that the drawn text matches the measured one.
        const UINT nFlags = GetDrawTextFlags(place, true, true, true) | (nMeasureFlags & ~DT_CALCRECT);
        const int nOldMode = dc.SetBkMode(TRANSPARENT);
        const COLORREF clrOld = dc.GetTextColor();
        // The text is drawn over the whole area first, then again clipped to the filled part. Both
        // passes use the same rectangle and flags, so the letters coincide and change colour
        // exactly at the bar's edge.
        if (!bInBarOnly) {
            if (clrOutside != COLORREF(-1))
                dc.SetTextColor(clrOutside);
            dc.DrawText(strText, rcTextArea, nFlags);
        }
        if (clrOverBar != COLORREF(-1)) {
            // Restoring the saved state removes the clip region along with the over-the-bar
            // colour.
            const int nSaved = dc.SaveDC();
            dc.IntersectClipRect(rcFilled);
            dc.SetTextColor(clrOverBar);
            dc.DrawText(strText, rcTextArea, nFlags);
            dc.RestoreDC(nSaved);
        }
        dc.SetTextColor(clrOld);
        dc.SetBkMode(nOldMode);
    }
    // The old font goes back first, because a font must not be deleted while it is selected into a
    // device context.
    if (hOldFont)
        ::SelectObject(dc.GetSafeHdc(), hOldFont);
    if (bDeleteFont && hFont)
        ::DeleteObject(hFont);
}
