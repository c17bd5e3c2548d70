// Measuring one menu item: its width, height and icon-column width at the theme's DPI, from its texts,
// font, icon and kind. All constants are 96-DPI pixels scaled through the theme.
#include "toolkit/menus/model/VzPopupMenuWnd.h"

#include "toolkit/paint/VzPaintManager.h"

#include <algorithm>

namespace {

// Works out an item's size in one pass: text first, then icon, then the additions for its kind,
// and last the theme's minimums. Width and height build up in two locals and reach the item's
// fields only at the end, while the icon column is written along the way because later widths are
// derived from it. Tool-bar style items and list items share the text and icon steps but part ways
// on columns, padding and minimums.
constexpr int kIconColumn = 16, kMinIcon = 16, kRowPadding = 4, kWideIconLimit = 18, kMinItemHeight = 22;
constexpr int kTextPadding = 4, kBoldExtra = 5, kExtendedGap = 2, kToolButtonIconGap = 4;
constexpr int kColumnExtra = 2, kToggleColumnExtra = 4, kListItemExtra = 26, kListTextTail = 16;
constexpr int kEditExtra = 12, kToolButtonSubMenuExtra = 15, kImageOnlySubMenuExtra = 12,
              kToolButtonExtra = 2;
// The skinned theme's tool-button minimum widens its items instead of bounding them.
constexpr UINT kIdsSkinThemeName = 29769;
constexpr int kAxisH = 0, kAxisV = 1;

// Lets DrawText compute the rectangle on the screen DC without drawing. Empty text skips the call
// and yields 0 x 0. The old font goes back into the DC before its release, so the caller's font is
// not left selected.
SIZE MeasureText(HFONT hFont, const CString& strText, UINT nFormat)
{
    HDC hDC = ::GetDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hDC, hFont);
    RECT rc = {0, 0, 0, 0};
    if (!strText.IsEmpty())
        ::DrawTextW(hDC, strText, strText.GetLength(), &rc, nFormat | DT_CALCRECT);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(nullptr, hDC);
    return {rc.right - rc.left, rc.bottom - rc.top};
}

} // namespace

void CVzPopupMenuWnd::MENUITEMDATA::MeasureItem(CVzPaintManager* pTheme)
{
    // With neither a given theme nor a default one, the method returns and the previous measures
    // stay as they were.
    CVzPaintManager* pPM = pTheme ? pTheme : GetPaintManager();
    if (!pPM)
        return;
    const bool bToolButton = (m_nFlagsA & kA_ToolButton) != 0;
    // A separator returns just below and so keeps this base column; other list items get theirs
    // recomputed from the final height.
    m_nIconColumnWidth = bToolButton ? 0 : pPM->ScaleForDpi(kIconColumn, kAxisV);
    if (IsSeparator()) {
        m_nMeasuredWidth = 0;
        m_nMeasuredHeight = pPM->GetSeparatorItemHeight();
        return;
    }
    const CVzCmdIcon* pIcon = GetIcon();
    const bool bHasIcon = pIcon && !pIcon->IsEmpty();
    int cx = 0, cy = 0;
    // An image-only item drops its text only when it really has an icon; without one the text is
    // still measured, so the item does not end up blank.
    if (!(bHasIcon && (m_nFlagsC & kC_ImageOnly))) {
        CString strText = m_sText;
        const bool bHideAccel = m_pOwner && (m_pOwner->GetTrackFlags() & TPMX_HIDE_ACCEL_TEXT);
        if (!IsInplaceEdit() && !bToolButton && !bHideAccel)
            strText += m_sAccelText;
        // The mnemonic marker is not part of the visible width, so it is taken out before
        // measuring.
        strText.Remove(L'&');
        const HFONT hFont =
            HFONT((m_nFlagsA & kA_Bold) ? pPM->fontBold.GetSafeHandle() : pPM->fontNormal.GetSafeHandle());
        const SIZE text = MeasureText(hFont, strText, DT_SINGLELINE);
        cx = text.cx;
        cy = text.cy;
        // Extended text goes below the main text: heights 15 and 13 give 15 + 13 + 2 = 30, and the
        // wider of the two sets the width. The large flag doubles the height only when there is no
        // extended text.
        if (!m_sExtendedText.IsEmpty()) {
            const SIZE extended = MeasureText(HFONT(pPM->fontNormal.GetSafeHandle()), m_sExtendedText, 0);
            cy += extended.cy + kExtendedGap;
            cx = std::max(cx, int(extended.cx));
        } else if (m_nFlagsB & kB_Large) {
            cy *= 2;
        }
        cx += kTextPadding;
        cy += kTextPadding;
    }
    if (m_nFlagsA & kA_Bold)
        cx += kBoldExtra;
    int iw = 0;
    if (bHasIcon && !(bToolButton && IsInplaceEdit())) {
        const SIZE size = pIcon->GetSize();
        iw = pPM->ScaleForDpi(size.cx, kAxisH);
        int ih = pPM->ScaleForDpi(size.cy, kAxisV);
        if (g_OptLargeIcons) {
            iw *= 2;
            ih *= 2;
        }
        iw = std::max(iw, pPM->ScaleForDpi(kMinIcon, kAxisH));
        ih = std::max(ih, pPM->ScaleForDpi(kMinIcon, kAxisV));
        // The row is normally as high as the icon plus padding, but a slightly wide icon counts by
        // its width. With unscaled values, 18 x 16 gives 4 + 18 = 22, while 24 x 16 exceeds the
        // limit of 18 and gives 4 + 16 = 20.
        const int nRow = pPM->ScaleForDpi(kRowPadding, kAxisV) +
                         ((iw <= pPM->ScaleForDpi(kWideIconLimit, kAxisH) && iw > ih) ? iw : ih);
        if (bToolButton)
            cx += iw + pPM->ScaleForDpi(kToolButtonIconGap, kAxisH);
        else
            m_nIconColumnWidth = std::max(m_nIconColumnWidth, iw);
        cy = std::max(cy, nRow);
    }
    cy = std::max(cy, pPM->ScaleForDpi(kMinItemHeight, kAxisV));
    if (!bToolButton) {
        // The column is at least as wide as the row is high. With cy 22 and iw 16 it is 22, then
        // 24 with the extra; a toggle item gets 22 * 2 + 4 + 2 = 50.
        m_nIconColumnWidth = std::max(cy, iw);
        if (HasToggleCallback())
            m_nIconColumnWidth = m_nIconColumnWidth * 2 + pPM->ScaleForDpi(kToggleColumnExtra, kAxisH);
        m_nIconColumnWidth += pPM->ScaleForDpi(kColumnExtra, kAxisV);
        cx += kListItemExtra;
    } else if (!bHasIcon) {
        cy -= 2;
    }
    if (IsInplaceEdit()) {
        cx += m_nEditWidth;
        if (!bToolButton)
            cx += kEditExtra + (g_OptLargeIcons ? m_nIconColumnWidth : cy - 2);
        else if (!g_OptLargeIcons)
            cy -= 2;
    } else if (bToolButton) {
        if (IsSubMenu())
            cx += kToolButtonSubMenuExtra +
                  ((bHasIcon && (m_nFlagsC & kC_ImageOnly)) ? kImageOnlySubMenuExtra : 0);
        cx += kToolButtonExtra;
    } else {
        // Continuing with a 24-pixel column, text 80 wide gives 80 + 4 + 26 + 24 + 16 = 150.
        cx += m_nIconColumnWidth + kListTextTail;
    }
    if (bToolButton) {
        SIZE minimum = {};
        pPM->GetMenuToolButtonMinSize(minimum, m_pOwner);
        cy = std::max(cy, int(minimum.cy));
        // For cx 40 and a minimum of 23, the skinned theme yields 63 and other themes 40.
        cx = pPM->GetThemeNameStringId() == kIdsSkinThemeName ? cx + minimum.cx : std::max(cx, int(minimum.cx));
    }
    // The theme's tool-bar button extra height holds for menu items too.
    SIZE sizeExtra = {};
    pPM->GetToolbarButtonExtraSize(sizeExtra, m_pOwner);
    m_nMeasuredWidth = cx;
    m_nMeasuredHeight = std::max(cy, int(sizeExtra.cy));
}
