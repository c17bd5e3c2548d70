// CVzToolBoxWnd: painting. The background, then in tree mode the captions and the expanded groups'
// items, in accordion mode the active group's items clipped to the active area, the captions and the
// two arrows of the active area (and of the closing group during a switch).
#include "toolkit/toolbox/VzToolBoxWnd.h"

#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerGlyph.h"
#include "toolkit/paint/VzPaintRecords.h"

#include <algorithm>

using Item = CVzToolBoxWnd::TOOLBOX_ITEM_DATA;

namespace
{
// Theme colour indexes.
constexpr int kColorFace = 15, kColorShadow = 16, kColorGrayText = 17, kColorText = 18, kColorHighlight = 20,
              kColorDarkShadow = 21, kColorBackground = 1000, kColorGlyph = 1015;
constexpr int kContentInsetX = 3, kContentInsetY = 1, kIconGap = 3, kSideInset = 2, kMinTextSide = 7,
              kMinGlyphSide = 16, kColorGlyphBack = 5, kGradientSteps = 256;
// The small triangles of the built-in glyph table.
constexpr int kGlyphSmallUp = 36, kGlyphSmallDown = 37;
} // namespace

COLORREF CVzToolBoxWnd::ThemeColor(int nIndex)
{
    CVzPaintManager* pTheme = GetBridgePaintManager();
    return pTheme ? pTheme->ColorByIndex(nIndex, this) : ::GetSysColor(COLOR_3DFACE);
}

void CVzToolBoxWnd::PaintContent(CDC& dc)
{
    RecalcLayout(false, 0);
    CRect rcClient;
    GetClientLayoutRect(rcClient);
    PaintToolBox(dc, rcClient, m_rcActiveArea, m_rgnActiveArea.GetSafeHandle() ? &m_rgnActiveArea : nullptr,
                 m_rcCollapsingArea, m_rgnCollapsingArea.GetSafeHandle() ? &m_rgnCollapsingArea : nullptr);
}

void CVzToolBoxWnd::PaintToolBox(CDC& dc, const CRect& rcClient, const CRect& rcActive, CRgn* pRgnActive,
                                 const CRect& rcCollapsing, CRgn* pRgnCollapsing)
{
    PaintBackground(dc, rcClient);
    const bool bTree = (m_dwToolBoxStyle & kStyleTreeMode) != 0;
    const auto PaintShown = [&](Item* p) {
        CRect rect;
        if ((p->GetFlags() & Item::kVisible) && GetItemRect(rect, p) && !rect.IsRectEmpty())
            PaintItem(p, rect, dc);
    };
    // A group's items within its area's region; the region is in client coordinates, the clip in the
    // DC's device coordinates (a buffer's origin differs).
    const auto PaintGroupClipped = [&](Item* pGroup, const CRect& rcArea, CRgn* pRgn) {
        if (!pGroup || bTree || rcArea.IsRectEmpty() || !pRgn)
            return;
        const int nSaved = dc.SaveDC();
        CRgn rgnClip;
        rgnClip.CreateRectRgn(0, 0, 0, 0);
        rgnClip.CopyRgn(pRgn);
        CPoint ptDevice(0, 0);
        dc.LPtoDP(&ptDevice);
        rgnClip.OffsetRgn(ptDevice);
        dc.SelectClipRgn(&rgnClip, RGN_AND);
        for (Item* p = pGroup->GetFirstChild(); p; p = p->GetNextSibling())
            PaintShown(p);
        dc.RestoreDC(nSaved);
    };
    PaintGroupClipped(m_pActiveGroup, rcActive, pRgnActive);
    // The group closing during a switch, within its share of the area.
    PaintGroupClipped(m_pCollapsing, rcCollapsing, pRgnCollapsing);
    for (Item* pGroup = m_root.GetFirstChild(); pGroup; pGroup = pGroup->GetNextSibling()) {
        PaintShown(pGroup);
        if (bTree && (pGroup->GetFlags() & Item::kExpanded))
            for (Item* p = pGroup->GetFirstChild(); p; p = p->GetNextSibling())
                PaintShown(p);
    }
    if (!bTree) {
        // The pressed look shows while the cursor is on the arrow; a group switch moves the arrows,
        // so they show no press meanwhile.
        const bool bHeld = m_bArrowHeld && m_nAnimationPercent < 0;
        if (!m_rcActiveUp.IsRectEmpty())
            PaintScrollButton(dc, m_rcActiveUp, true, CanScrollActive(true), m_nPressedArrow < 0 && bHeld);
        if (!m_rcActiveDown.IsRectEmpty())
            PaintScrollButton(dc, m_rcActiveDown, false, CanScrollActive(false), m_nPressedArrow > 0 && bHeld);
        // The closing group's pair is never pressed.
        if (!m_rcCollapsingUp.IsRectEmpty())
            PaintScrollButton(dc, m_rcCollapsingUp, true, CanScrollCollapsing(true), false);
        if (!m_rcCollapsingDown.IsRectEmpty())
            PaintScrollButton(dc, m_rcCollapsingDown, false, CanScrollCollapsing(false), false);
    }
}

void CVzToolBoxWnd::SetBackgroundColors(COLORREF clrA, COLORREF clrB, bool bSwap)
{
    m_clrBackgroundA = clrA;
    m_clrBackgroundB = clrB;
    m_bSwapBackground = bSwap;
    if (m_hWnd)
        Invalidate();
}

void CVzToolBoxWnd::PaintBackground(CDC& dc, const CRect& rect)
{
    if (m_clrBackgroundA != kThemeBackground && m_clrBackgroundB != kThemeBackground) {
        CVzPaintManager::stat_ExcludeChildAreas(dc.GetSafeHdc(), m_hWnd);
        // The gradient's first colour lies at its left, or its bottom.
        if (m_clrBackgroundA == m_clrBackgroundB)
            dc.FillSolidRect(rect, m_clrBackgroundA);
        else
            CVzPaintManager::stat_PaintGradientRect(dc, rect, m_clrBackgroundB, m_clrBackgroundA, !m_bSwapBackground,
                                                    kGradientSteps);
        return;
    }
    CVzPaintManager* pTheme = GetBridgePaintManager();
    if (pTheme && pTheme->QueryBackgroundTransparency(this, 0)) {
        CVzPaintManager::stat_ExcludeChildAreas(dc.GetSafeHdc(), m_hWnd);
        if (pTheme->PaintWindowBackground(true, dc, this))
            return;
    }
    dc.FillSolidRect(rect, ThemeColor(kColorBackground));
}

void CVzToolBoxWnd::PaintItemBackground(TOOLBOX_ITEM_DATA* pItem, const CRect& rectIn, CDC& dc)
{
    CRect rect = rectIn;
    const DWORD dwFlags = pItem->GetFlags();
    const bool bCaption = pItem->IsGroup();
    const bool bTextRow = bCaption || (pItem->GetParent()->GetFlags() & Item::kList);
    if ((m_dwToolBoxStyle & (kStyleFlatCaptions | kStylePushButtonItems)) && bTextRow)
        rect.DeflateRect(kSideInset, 0);
    const bool bGroupActive = pItem->GetParent() == m_pActiveGroup;
    if (!bCaption && (m_dwToolBoxStyle & kStylePushButtonItems)) {
        PaintPushButtonItem(pItem, rect, bGroupActive, dc);
        return;
    }
    // The accordion shows items of the active group only, and of the one closing during a switch,
    // whose selection stays filled while it closes.
    const bool bSelectionShown = bGroupActive || !(m_dwToolBoxStyle & kStyleTreeMode);
    // A flat caption keeps its last row as an underline, filled as the caption is.
    if (bCaption && (m_dwToolBoxStyle & kStyleFlatCaptions)) {
        dc.FillSolidRect(rect.left, rect.top, rect.Width(), std::max(0, rect.Height() - 2), ThemeColor(kColorBackground));
        dc.FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, ThemeColor(kColorBackground));
        return;
    }
    if (!bCaption && (dwFlags & (Item::kDark | Item::kShaded))) {
        dc.FillSolidRect(rect, ThemeColor((dwFlags & Item::kDark) ? kColorDarkShadow : kColorShadow));
        return;
    }
    if (!bCaption && (dwFlags & Item::kSelected) && !(dwFlags & (Item::kHovered | Item::kPressed)) && bSelectionShown) {
        CVzPaintManager* pTheme = GetBridgePaintManager();
        if (pTheme && pTheme->brushLightFace.GetSafeHandle())
            dc.FillRect(rect, &pTheme->brushLightFace);
        else
            dc.FillSolidRect(rect, ThemeColor(kColorFace));
        return;
    }
    if (bCaption || (dwFlags & Item::kHovered))
        dc.FillSolidRect(rect, ThemeColor(kColorBackground));
}

void CVzToolBoxWnd::PaintPushButtonItem(TOOLBOX_ITEM_DATA* pItem, const CRect& rect, bool bGroupActive, CDC& dc)
{
    const DWORD dwFlags = pItem->GetFlags();
    const bool bPressed = (dwFlags & Item::kPressed) != 0;
    const bool bHover = (dwFlags & Item::kHovered) || ((dwFlags & Item::kSelected) && bGroupActive);
    CVzPaintManager* pTheme = GetBridgePaintManager();
    if (!pTheme || !(bPressed || bHover))
        return;
    // Only the button's face, over the toolbox's background (a themed button would otherwise paint the
    // window's background anew under it): the toolbox draws the icon and the text over it.
    CVzPaintManager::PAINTPUSHBUTTONDATA data(this, true, rect, L"", nullptr, true, bHover, bPressed, false,
                                              (dwFlags & Item::kEnabled) != 0, true, false, false, 0, nullptr,
                                              false, 0, true);
    pTheme->PaintPushButton(dc, data);
}

void CVzToolBoxWnd::PaintItem(TOOLBOX_ITEM_DATA* pItem, const CRect& rectIn, CDC& dc)
{
    if (!dc.RectVisible(rectIn))
        return;
    // A fade between the node's looks is all there is to paint meanwhile.
    if (pItem->PaintAnimationFrame(dc))
        return;
    PaintItemBackground(pItem, rectIn, dc);
    const DWORD dwFlags = pItem->GetFlags();
    const bool bCaption = pItem->IsGroup();
    const bool bTextRow = bCaption || (pItem->GetParent()->GetFlags() & Item::kList);
    const bool bEnabled = (dwFlags & Item::kEnabled) != 0;
    CVzPaintManager* pTheme = GetBridgePaintManager();
    CVzCmdIcon& icon = GetItemIconRef(pItem);
    const CString& strText = GetItemTextRef(pItem);
    CRect rect = rectIn;
    if (bTextRow && (m_dwToolBoxStyle & (kStyleFlatCaptions | kStylePushButtonItems)))
        rect.DeflateRect(kSideInset, 0);
    // The frame encloses the whole row, the expand glyph too.
    const CRect rcFrameRow = rect;
    if (bTextRow) {
        if (bCaption && (m_dwToolBoxStyle & kStyleExpandGlyphs)) {
            const CRect rcGlyph(rect.left, rect.top, rect.left + std::max(rect.Height(), kMinGlyphSide), rect.bottom);
            const bool bExpanded = (m_dwToolBoxStyle & kStyleTreeMode) ? (dwFlags & Item::kExpanded) != 0
                                                                       : (dwFlags & Item::kActive) != 0;
            PaintExpandGlyph(pItem, rect, rcGlyph, bExpanded, dc);
            rect.left = rcGlyph.right;
        }
        CRect rcContent = rect;
        rcContent.DeflateRect(kContentInsetX, kContentInsetY);
        if (!icon.IsEmpty()) {
            const CSize size = icon.GetSize();
            const int y = rcContent.top + (rcContent.Height() - size.cy) / 2;
            icon.Paint(pTheme, dc, rcContent.left, y, size.cx, size.cy,
                       bEnabled ? CVzCmdIcon::stateNormal : CVzCmdIcon::stateDisabled);
            rcContent.left += size.cx + kIconGap;
        }
        if (rcContent.Width() >= kMinTextSide && rcContent.Height() >= kMinTextSide &&
            !strText.IsEmpty()) {
            CFont* pOld = dc.SelectObject(CFont::FromHandle(GetItemFont(pItem)));
            dc.SetBkMode(TRANSPARENT);
            constexpr UINT kFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
            if (!bEnabled && !(dwFlags & (Item::kDark | Item::kShaded))) {
                CRect rcShadow = rcContent;
                rcShadow.OffsetRect(1, 1);
                dc.SetTextColor(ThemeColor(kColorHighlight));
                dc.DrawText(strText, rcShadow, kFormat);
                dc.SetTextColor(ThemeColor(kColorShadow));
            } else {
                dc.SetTextColor(ThemeColor((dwFlags & Item::kDark) ? kColorFace
                                                                    : (dwFlags & Item::kShaded) ? kColorHighlight
                                                                                                 : kColorText));
            }
            dc.DrawText(strText, rcContent, kFormat);
            dc.SelectObject(pOld);
        }
    } else if (!icon.IsEmpty()) {
        const CSize size = icon.GetSize();
        icon.Paint(pTheme, dc, rect.left + (rect.Width() - size.cx) / 2, rect.top + (rect.Height() - size.cy) / 2,
                   size.cx, size.cy, bEnabled ? CVzCmdIcon::stateNormal : CVzCmdIcon::stateDisabled);
    }
    // Frames: raised for captions and hovered items, sunken for pressed ones and selected items.
    const bool bTree = (m_dwToolBoxStyle & kStyleTreeMode) != 0;
    const bool bOwnGroupActive = pItem->GetParent() == m_pActiveGroup;
    bool bSunken = (dwFlags & Item::kPressed) != 0;
    bool bRaised = false;
    if (bCaption) {
        bRaised = !bSunken;
        if (m_dwToolBoxStyle & kStyleFlatCaptions)
            return;
    } else {
        // A tree's selection in a group other than the active one shows only while it is touched.
        if ((dwFlags & Item::kSelected) && bTree && !bOwnGroupActive) {
            bSunken = false;
            bRaised = (dwFlags & (Item::kHovered | Item::kPressed)) != 0;
        } else {
            bSunken = bSunken || (dwFlags & Item::kSelected);
            bRaised = !bSunken && (dwFlags & Item::kHovered);
        }
        if (m_dwToolBoxStyle & kStylePushButtonItems)
            return;
    }
    if (bSunken && bCaption) {
        // A pressed caption sinks deeper: a frame one pixel taller each way around an inner one.
        CRect rcFrame = rcFrameRow;
        rcFrame.InflateRect(0, 1);
        dc.Draw3dRect(rcFrame, ThemeColor(kColorShadow), ThemeColor(kColorHighlight));
        rcFrame.DeflateRect(1, 1);
        dc.Draw3dRect(rcFrame, ThemeColor(kColorDarkShadow), ThemeColor(kColorFace));
    } else if (bSunken) {
        dc.Draw3dRect(rcFrameRow, ThemeColor(kColorShadow), ThemeColor(kColorHighlight));
    } else if (bRaised) {
        dc.Draw3dRect(rcFrameRow, ThemeColor(kColorHighlight), ThemeColor(kColorShadow));
    }
}

void CVzToolBoxWnd::PaintExpandGlyph(TOOLBOX_ITEM_DATA* pItem, const CRect& rcItem, const CRect& rcGlyph,
                                     bool bExpanded, CDC& dc)
{
    CVzPaintManager* pTheme = GetBridgePaintManager();
    if (!pTheme)
        return;
    // The toolbox's own glyph icons, when it has them.
    if (m_dwToolBoxStyle & kStyleGlyphIcons) {
        CVzCmdIcon& icon = m_glyphIcons[bExpanded ? 0 : 1];
        if (!icon.IsEmpty()) {
            icon.SyncSysColors(pTheme);
            const CSize size = icon.GetSize();
            icon.Paint(pTheme, dc, rcGlyph.left + (rcGlyph.Width() - size.cx) / 2,
                       rcGlyph.top + (rcGlyph.Height() - size.cy) / 2, size.cx, size.cy, CVzCmdIcon::stateNormal);
            return;
        }
    }
    // Expanded points down, collapsed to the right.
    const COLORREF colors[2] = {ThemeColor(kColorGlyphBack), ThemeColor(kColorGlyph)};
    pTheme->PaintGlyphCentered(dc, rcGlyph,
                               bExpanded ? CVzPaintManager::glyphArrowDownSmall
                                         : CVzPaintManager::glyphArrowDownSmallTurned270,
                               colors);
}

void CVzToolBoxWnd::PaintScrollButtonBackground(CDC& dc, const CRect& rect, bool, bool, bool)
{
    dc.FillSolidRect(rect, ThemeColor(kColorFace));
}

void CVzToolBoxWnd::PaintScrollButton(CDC& dc, const CRect& rectIn, bool bUp, bool bEnabled, bool bPressed)
{
    CRect rect = rectIn;
    PaintScrollButtonBackground(dc, rect, bUp, bEnabled, bPressed);
    dc.Draw3dRect(rect, ThemeColor(bPressed ? kColorShadow : kColorHighlight),
                  ThemeColor(bPressed ? kColorHighlight : kColorShadow));
    if (bPressed)
        rect.OffsetRect(1, 1);
    CVzPaintManager* pTheme = GetBridgePaintManager();
    if (!pTheme)
        return;
    const CVzPaintManager::GLYPHDATA& glyph = CVzPaintManager::stat_GetGlyph(bUp ? kGlyphSmallUp : kGlyphSmallDown);
    const auto Glyph = [&](const CRect& rcGlyph, int nColor) {
        const COLORREF colors[2] = {COLORREF(-1), ThemeColor(nColor)};
        pTheme->PaintGlyphCentered(dc, rcGlyph, glyph, colors);
    };
    if (bEnabled) {
        Glyph(rect, kColorGlyph);
    } else {
        // Embossed: a light copy one pixel right and down under the grey one.
        CRect rcLight = rect;
        rcLight.OffsetRect(1, 1);
        Glyph(rcLight, kColorHighlight);
        Glyph(rect, kColorGrayText);
    }
}
