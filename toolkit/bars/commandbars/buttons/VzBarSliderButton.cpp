// CVzBarSliderButton, in sections: construction and values; parts; measuring; painting. The press loop
// is in VzBarSliderButtonTracking.cpp.
#include "toolkit/bars/commandbars/buttons/VzBarSliderButton.h"

#include <algorithm>

#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/bars/commandbars/buttons/VzBarButtonPaintRecord.h"
#include "toolkit/bars/commandbars/buttons/VzBarButtonSelectionFrame.h"
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintManagerGlyph.h"
#include "toolkit/paint/VzPaintRecords.h"

IMPLEMENT_DYNCREATE(CVzBarSliderButton, CVzBarButton)

namespace {
// The label's text is measured without its mnemonic marks.
constexpr UINT kMeasureSingleLine = DT_CALCRECT | DT_SINGLELINE;
// Gaps round the label's content, and what a control part without label leaves of the bar's button.
constexpr int kTextGapH = 6, kTextGapV = 3, kBareGrowth = 4, kContentGrowth = 6, kDefaultShrink = 7;
// The 9 x 9 arrow glyphs of the built-in table: up, down, left, right.
constexpr int kGlyphArrowUp = 12, kGlyphArrowDown = 13, kGlyphArrowLeft = 14, kGlyphArrowRight = 15;
// Theme colours of the arrows' glyphs, and the system colours the small control buttons take.
constexpr int kColorGlyph = 1015, kColorGlyphHot = 1016, kColorGlyphDisabled = 1017;
constexpr int kColorSmallButtonFlags = 0x10000;

// Drops single ampersands and turns each doubled one into a literal one: "&File && Edit" becomes
// "File & Edit". A lone ampersand at the end is dropped too, as the look-ahead is checked against
// the length.
CString WithoutMnemonics(const CString& strText)
{
    CString strResult;
    for (int i = 0; i < strText.GetLength(); ++i) {
        if (strText[i] != _T('&'))
            strResult += strText[i];
        else if (i + 1 < strText.GetLength() && strText[i + 1] == _T('&'))
            strResult += strText[++i];
    }
    return strResult;
}
} // namespace

// ---- Construction and values ----

CVzBarSliderButton::CVzBarSliderButton(CVzToolControlBar* pBar, UINT nCmdId, DWORD dwStyle, UINT nTotalRange,
                                       UINT nPos, UINT nPageSize, int nArrowExtentH, int nArrowExtentV,
                                       int nControlExtentH, int nControlExtentV)
    : CVzBarButton(pBar, nCmdId, dwStyle), m_nTotalRange(nTotalRange), m_nPos(nPos), m_nPageSize(nPageSize),
      m_nArrowExtentH(nArrowExtentH), m_nArrowExtentV(nArrowExtentV), m_nControlExtentH(nControlExtentH),
      m_nControlExtentV(nControlExtentV)
{
    // Until SetRect lays the button out, each part is empty, and the paint code skips empty parts.
    for (CRect& rc : m_arrParts)
        rc.SetRectEmpty();
}

UINT CVzBarSliderButton::SetTotalRange(UINT nValue)
{
    // The position is pulled down to the new range, not to the new maximum. With arrows, a page of
    // 20 and a range cut from 200 to 100, a position of 95 stays although GetMaxPos gives 80;
    // RecalcParts then holds the thumb at the end of the track.
    if (GetPos() > nValue)
        SetPos(nValue);
    const UINT nOld = m_nTotalRange;
    m_nTotalRange = nValue;
    RecalcParts();
    return nOld;
}

UINT CVzBarSliderButton::SetPos(UINT nValue)
{
    const UINT nOld = m_nPos;
    // The value is stored without any limit; only the thumb's place is clamped, in RecalcParts.
    m_nPos = nValue;
    RecalcParts();
    return nOld;
}

UINT CVzBarSliderButton::SetPageSize(UINT nValue)
{
    const UINT nOld = m_nPageSize;
    m_nPageSize = nValue;
    RecalcParts();
    return nOld;
}

int CVzBarSliderButton::SetArrowExtentH(int nValue)
{
    // After the swap the parameter holds the former extent, which is what this setter and the
    // three after it return.
    std::swap(m_nArrowExtentH, nValue);
    RecalcParts();
    return nValue;
}

int CVzBarSliderButton::SetArrowExtentV(int nValue)
{
    std::swap(m_nArrowExtentV, nValue);
    RecalcParts();
    return nValue;
}

int CVzBarSliderButton::SetControlExtentH(int nValue)
{
    std::swap(m_nControlExtentH, nValue);
    RecalcParts();
    return nValue;
}

int CVzBarSliderButton::SetControlExtentV(int nValue)
{
    std::swap(m_nControlExtentV, nValue);
    RecalcParts();
    return nValue;
}

UINT CVzBarSliderButton::GetMaxPos() const
{
    // A page that covers the whole range leaves nothing to scroll. The test also keeps the
    // unsigned subtraction below from wrapping round.
    if (m_nPageSize >= m_nTotalRange)
        return 0;
    const bool bVertical = m_pBar && m_pBar->IsDockedVertically();
    // With arrows the last position is the one whose page ends at the range: range 100 and page 20
    // give 80. Without arrows the position runs over the full range, here up to 100.
    return ArrowExtent(!bVertical) > 0 ? m_nTotalRange - m_nPageSize : m_nTotalRange;
}

CRect CVzBarSliderButton::GetSliderPartRect(int nPart) const
{
    // Any part number outside the table gives an empty rectangle, so callers need no range check
    // of their own.
    return nPart >= 0 && nPart < kPartCount ? m_arrParts[nPart] : CRect(0, 0, 0, 0);
}

bool CVzBarSliderButton::IsSliderHorizontal() const
{
    // The slider is vertical only on a vertically docked bar whose buttons are allowed to rotate.
    return IsNoRotateVerticalLayout() || !m_pBar || !m_pBar->IsDockedVertically();
}

// ---- Parts ----

void CVzBarSliderButton::StopAnimationAndEmptyImages()
{
    if (m_pSite)
        m_pSite->StopAnimation(this);
    EmptyStateImages();
}

void CVzBarSliderButton::SetRect(const RECT& rect)
{
    StopAnimationAndEmptyImages();
    SetAnimationRect(&rect);
    // The rectangle has to be stored before RecalcParts, which cuts all the parts out of it.
    m_rc = rect;
    RecalcParts();
}

void CVzBarSliderButton::RecalcParts()
{
    // Every change of geometry or value ends up here, so this is where a running animation is
    // stopped and the state images are dropped before the parts move.
    StopAnimationAndEmptyImages();
    const CRect rc = GetRect();
    const bool bHorz = IsSliderHorizontal();
    // Example: a horizontal button from 0 to 200 with control extent 120, arrows of 10, range 100,
    // page 20 and position 40. The label takes 0 to 80, the arrows 80 to 90 and 190 to 200, the
    // track 90 to 190. The thumb is 20 long if kMinThumbLength is not larger, and lies at 130 to
    // 150, with the page areas on both sides of it.
    const int nExtent = ControlExtent(bHorz), nArrow = ArrowExtent(bHorz);
    CRect& rcLabel = m_arrParts[kPartLabel];
    CRect& rcControl = m_arrParts[kPartControl];
    rcLabel = rc;
    (bHorz ? rcLabel.right : rcLabel.bottom) -= nExtent;
    rcControl = rc;
    (bHorz ? rcControl.left : rcControl.top) += bHorz ? rcLabel.Width() : rcLabel.Height();
    CRect& rcTrack = m_arrParts[kPartTrack];
    CRect& rcBack = m_arrParts[kPartArrowBack];
    CRect& rcForward = m_arrParts[kPartArrowForward];
    CRect& rcThumb = m_arrParts[kPartThumb];
    // All three start as the whole control and are then trimmed along the slider's axis. With an
    // arrow extent of 0 both arrows shrink to nothing and the track keeps the full length.
    rcTrack = rcBack = rcForward = rcControl;
    // The page areas and the thumb are emptied up front because the early returns below must not
    // leave old rectangles behind.
    m_arrParts[kPartPageBack].SetRectEmpty();
    m_arrParts[kPartPageForward].SetRectEmpty();
    rcThumb.SetRectEmpty();

    const UINT nPos = GetPos(), nPage = GetPageSize(), nRange = GetTotalRange(), nMax = GetMaxPos();
    if (bHorz) {
        rcTrack.DeflateRect(nArrow, 0);
        rcBack.right = rcBack.left + nArrow;
        rcForward.left = rcForward.right - nArrow;
    } else {
        rcTrack.DeflateRect(0, nArrow);
        rcBack.bottom = rcBack.top + nArrow;
        rcForward.top = rcForward.bottom - nArrow;
    }
    const int nTrack = bHorz ? rcTrack.Width() : rcTrack.Height();
    // With nothing to scroll or too short a track, the control keeps its arrows and track but has
    // no thumb or page areas.
    if (nMax == 0 || nTrack <= kMinTrackLength)
        return;
    // Without a page size there is no proportion to show, so the thumb is as long as an arrow, or
    // of minimum length when there are no arrows. The range cannot be 0 here, since the maximum is
    // not.
    int nThumb = nPage == 0 ? (nArrow != 0 ? nArrow : kMinThumbLength) : ::MulDiv(nTrack, int(nPage), int(nRange));
    // A range too large for int turns negative in the cast, and MulDiv returns -1 on overflow;
    // such lengths end here.
    if (nThumb <= 0)
        return;
    // The minimum is applied before the offset is worked out, so the travel is the track less the
    // final length and the thumb at the maximum ends exactly at the track's end.
    nThumb = std::max(nThumb, kMinThumbLength);
    // A position above the maximum keeps its value but not its place: the thumb stays on the track.
    const int nOffset = std::clamp(::MulDiv(nTrack - nThumb, int(nPos), int(nMax)), 0, std::max(0, nTrack - nThumb));
    rcThumb = rcTrack;
    if (bHorz) {
        rcThumb.right = rcThumb.left + nThumb;
        rcThumb.OffsetRect(nOffset, 0);
    } else {
        rcThumb.bottom = rcThumb.top + nThumb;
        rcThumb.OffsetRect(0, nOffset);
    }
    // At position 0 there is no page area before the thumb, and at or above the maximum none after
    // it.
    if (nPos != 0) {
        CRect& rcPage = m_arrParts[kPartPageBack];
        rcPage = rcTrack;
        (bHorz ? rcPage.right : rcPage.bottom) = bHorz ? rcThumb.left : rcThumb.top;
    }
    if (nPos < nMax) {
        CRect& rcPage = m_arrParts[kPartPageForward];
        rcPage = rcTrack;
        (bHorz ? rcPage.left : rcPage.top) = bHorz ? rcThumb.right : rcThumb.bottom;
    }
}

// ---- Measuring ----

CSize CVzBarSliderButton::CalculateLayout(CDC& dc, CSize sizeDefault, bool bHorz)
{
    if (IsNoRotateVerticalLayout())
        bHorz = true;
    // The default is stored first so that the early return below leaves m_size equal to the
    // returned size.
    m_size = sizeDefault;
    if (!GetCmdNode() && !GetCmdItem())
        return sizeDefault;
    CSize sizeIcon(0, 0);
    const CVzCmdIcon* pIcon = GetIcon();
    if (pIcon && !pIcon->IsEmpty()) {
        sizeIcon = pIcon->GetSize();
        // The factor of two has to match the one in VzBarButtonPaintIcon, or the label would be
        // measured for an icon of another size than the painted one.
        if (IsLargeIcon())
            sizeIcon = CSize(sizeIcon.cx * 2, sizeIcon.cy * 2);
    }
    CSize sizeText(0, 0);
    const CString strText = WithoutMnemonics(GetText());
    if (!strText.IsEmpty()) {
        CRect rcText(0, 0, 0, 0);
        // DT_CALCRECT only measures. It uses the font selected in the device context, so the
        // caller must have selected the button's font.
        dc.DrawText(strText, rcText, kMeasureSingleLine);
        sizeText = rcText.Size();
    }
    const CSize sizeBar = m_pBar ? m_pBar->GetDefaultButtonSize() : sizeDefault;
    const bool bText = !strText.IsEmpty();
    CSize size;
    // Example: icon 16 x 16, text 40 x 13, control extent 100. Horizontally this gives 162 x 16,
    // and 168 x 22 after the growth below. Vertically the text is turned, so its width counts
    // towards the height: 16 x 159, then 22 x 165.
    if (bHorz)
        size = bText ? CSize(sizeIcon.cx + sizeText.cx + kTextGapH + m_nControlExtentH, std::max(sizeIcon.cy, sizeText.cy))
                     : CSize(sizeIcon.cx + m_nControlExtentH, std::max<LONG>(sizeIcon.cy, sizeBar.cy - kDefaultShrink));
    else
        size = bText ? CSize(std::max(sizeIcon.cx, sizeText.cy), sizeIcon.cy + sizeText.cx + kTextGapV + m_nControlExtentV)
                     : CSize(std::max<LONG>(sizeIcon.cx, sizeBar.cx - kDefaultShrink), sizeIcon.cy + m_nControlExtentV);
    // Without icon and text only the thickness grows. The length stays exactly the control extent,
    // so RecalcParts leaves no room for a label.
    if (sizeIcon == CSize(0, 0) && !bText)
        (bHorz ? size.cy : size.cx) += kBareGrowth;
    else
        size += CSize(kContentGrowth, kContentGrowth);
    m_size = size;
    return size;
}

// ---- Painting ----

void CVzBarSliderButton::PaintLabel(CDC& dc, const CRect& rcLabel, bool bHorz)
{
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    if (!pPM)
        return;
    const CString strText = GetText();
    CVzCmdIcon iconLarge;
    // The bar pointer is used unchecked here; Paint, the caller, returns early when there is none.
    CFont* pFont = m_pBar->GetButtonFont(bHorz);
    // The label never lights up: it is a flat button that is neither hot nor pushed.
    CVzPaintManager::PAINTPUSHBUTTONDATA data(this, bHorz, rcLabel, strText, VzBarButtonPaintIcon(*this, iconLarge),
                                              true, false, false, false, !IsDisabled() || IsCustomizeMode(), true,
                                              false, false, 0, pFont ? HFONT(pFont->GetSafeHandle()) : nullptr,
                                              false, 0, true);
    VzFillBarButtonLayout(*this, data, bHorz);
    data.m_bChecked = (m_dwStyle & kStyleChecked) != 0;
    pPM->PaintPushButton(dc, data);
}

void CVzBarSliderButton::Paint(CDC& dc)
{
    // The order matters: the animation is asked last, and when it answers that it painted a frame,
    // all normal painting is skipped.
    if (!IsPaintAble(dc) || !m_pBar || PaintAnimationFrame(dc))
        return;
    const bool bHorz = IsHorizontalLayout();
    CRect rcLabel = m_rc;
    (bHorz ? rcLabel.right : rcLabel.bottom) -= ControlExtent(bHorz);
    if (!rcLabel.IsRectEmpty() && dc.RectVisible(rcLabel))
        PaintLabel(dc, rcLabel, bHorz);
    const CRect& rcControl = m_arrParts[kPartControl];
    // The label has been painted above, so the loop starts after it. The control part has no case
    // of its own in PaintPart and draws nothing itself.
    if (!rcControl.IsRectEmpty() && dc.RectVisible(rcControl))
        for (int nPart = kPartControl; nPart < kPartCount; ++nPart)
            PaintPart(dc, nPart, bHorz);
    VzPaintBarButtonSelectionFrame(*this, dc);
}

void CVzBarSliderButton::PaintPart(CDC& dc, int nPart, bool bHorz)
{
    const CRect rc = GetSliderPartRect(nPart);
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    if (!pPM || rc.IsRectEmpty() || !dc.RectVisible(rc))
        return;
    const bool bCustomize = IsCustomizeMode();
    // The parts look disabled when there is nothing to scroll, for example with range 100 and page
    // 100, even if the command is enabled. Customize mode overrides the command's disabled state
    // but not this.
    const bool bEnabled = (IsDisabled() && !bCustomize) ? false : (m_nPageSize < m_nTotalRange && m_nTotalRange != 0);
    // Hover belongs to the whole button, so the parts light up together, while the pressed look is
    // limited to the tracked part.
    bool bHot = IsHover() && bEnabled && !bCustomize;
    const bool bPressed = GetTrackedPart() == nPart && bEnabled && !bCustomize;
    if (!bCustomize) {
        // While a menu is open nothing is hot. Otherwise the pressed mark keeps the parts hot even
        // when the mouse is no longer over the button.
        if (CVzToolControlBar::g_bMenuTracking || CVzPopupMenuWnd::stat_IsTopMenuOpen())
            bHot = false;
        else if (!bHot && IsPressedMark())
            bHot = true;
    }
    const int nArrow = ArrowExtent(bHorz);
    switch (nPart) {
    case kPartTrack:
        if (nArrow != 0) {
            dc.FillRect(rc, bHot && bEnabled ? &pPM->brushLightestFace : &pPM->brushLightFace);
        } else {
            // Without arrows the track is a groove along its centre line.
            CRect rcGroove = rc;
            if (bHorz)
                rcGroove.DeflateRect(0, rc.Height() / 2);
            else
                rcGroove.DeflateRect(rc.Width() / 2, 0);
            // Growth is across the groove only. A part 21 pixels high shrinks to 1 row and grows
            // to 3, leaving 1 row inside the border; at 20 pixels it becomes 2 rows and the inside
            // is empty.
            rcGroove.InflateRect(bHorz ? 0 : 1, bHorz ? 1 : 0);
            CRect rcInside = rcGroove;
            rcInside.DeflateRect(1, 1);
            if (bEnabled && bHot) {
                dc.FillSolidRect(rcGroove, pPM->ColorByIndex(COLOR_3DDKSHADOW));
                dc.FillRect(rcInside, &pPM->brushLightestFace);
            } else {
                dc.FillRect(rcGroove, &pPM->brushDarkShadow);
                dc.FillRect(rcInside, &pPM->brushLighterFace);
            }
        }
        break;
    case kPartPageBack:
    case kPartPageForward:
        // Without arrows the page areas draw nothing, not even when pressed, so the groove stays
        // visible.
        if (nArrow == 0)
            break;
        // An area that is neither pressed nor hot is left unpainted and shows the track's fill.
        if (bPressed)
            dc.FillRect(rc, &pPM->brushDarkShadow);
        else if (bHot)
            dc.FillRect(rc, &pPM->brushLightestFace);
        break;
    case kPartArrowBack:
    case kPartArrowForward:
    case kPartThumb: {
        const bool bThumb = nPart == kPartThumb;
        // The thumb is never drawn as pressed, also not while it is being dragged; only the arrows
        // are.
        const bool bPartPressed = bPressed && !bThumb;
        // The theme is first asked to draw the button its own way; the push-button record is the
        // fallback when it returns false. The arrow glyph is drawn afterwards in both cases.
        if (!pPM->PaintGridCellButton(dc, rc, CVzPaintManager::kGridButtonEllipsis, bPartPressed, bHot, false,
                                      bEnabled, pPM->ColorByIndex(COLOR_3DFACE),
                                      pPM->ColorByIndex(COLOR_3DHIGHLIGHT), pPM->ColorByIndex(COLOR_3DSHADOW),
                                      pPM->ColorByIndex(COLOR_WINDOW), pPM->ColorByIndex(COLOR_BTNTEXT),
                                      kColorSmallButtonFlags, m_pBar)) {
            const bool bFlat = bThumb ? false : bPartPressed;
            CVzPaintManager::PAINTPUSHBUTTONDATA data(this, bHorz, rc, _T(""), nullptr, bFlat, bHot, bPartPressed,
                                                      IsIndeterminate() && !bCustomize, bEnabled, !bFlat, false,
                                                      false, 0, nullptr, false, 0, false);
            VzFillBarButtonLayout(*this, data, bHorz);
            data.m_bChecked = (m_dwStyle & kStyleChecked) != 0;
            // The part number travels with the record, so a theme can tell an arrow from the
            // thumb.
            data.m_lParam = nPart;
            pPM->PaintPushButton(dc, data);
        }
        if (bThumb)
            break;
        CRect rcGlyph = rc;
        // Only the copy is shifted, so the arrow moves with the pushed button while the button's
        // own rectangle stays in place.
        if (bPartPressed) {
            const CSize offset = pPM->GetPushedContentOffset();
            rcGlyph.OffsetRect(offset.cx, offset.cy);
        }
        const bool bBack = nPart == kPartArrowBack;
        const int nGlyph = bHorz ? (bBack ? kGlyphArrowLeft : kGlyphArrowRight)
                                 : (bBack ? kGlyphArrowUp : kGlyphArrowDown);
        // Disabled takes precedence; after that hover and pressed share one colour.
        const int nColor = !bEnabled ? kColorGlyphDisabled : (bHot || bPartPressed) ? kColorGlyphHot : kColorGlyph;
        const COLORREF colors[2] = {COLORREF(-1), pPM->ColorByIndex(nColor, this)};
        pPM->PaintGlyphCentered(dc, rcGlyph, CVzPaintManager::stat_GetGlyph(nGlyph), colors);
        break;
    }
    default:
        break;
    }
}
