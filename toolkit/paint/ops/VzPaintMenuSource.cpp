// The menu paint operations' view of the pop-up menu, and the text and arrow steps they share.
#include "toolkit/paint/ops/VzPaintMenuSource.h"

#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/ribbon/gallery/VzRibbonGalleryPopupMenuWnd.h"

namespace {

constexpr int kArrowInset = 3, kArrowInward = 2, kSmallIcon = 16, kWideIconLimit = 18;
constexpr int kMarkOffset = 3, kCentreShift = 2;

} // namespace

// Accepts derived menu classes too. The IsKindOf test is what makes the static_cast valid, and the
// null result lets the queries below answer false or 0 for a source that is no pop-up menu.
CVzPopupMenuWnd* VzPaintMenu::MenuOf(CObject* pSource)
{
    return pSource && pSource->IsKindOf(RUNTIME_CLASS(CVzPopupMenuWnd))
               ? static_cast<CVzPopupMenuWnd*>(pSource)
               : nullptr;
}

bool VzPaintMenu::IsRightToLeft(CObject* pSource)
{
    CVzPopupMenuWnd* pMenu = MenuOf(pSource);
    return pMenu && pMenu->IsRightToLeft();
}

// A source that is no menu yields 0, so a test for a single flag simply fails.
DWORD VzPaintMenu::TrackFlags(CObject* pSource)
{
    CVzPopupMenuWnd* pMenu = MenuOf(pSource);
    return pMenu ? pMenu->GetTrackFlags() : 0;
}

bool VzPaintMenu::IsRibbonLook(CObject* pSource)
{
    CVzPopupMenuWnd* pMenu = MenuOf(pSource);
    return pMenu && pMenu->IsRibbonLook();
}

bool VzPaintMenu::IsGalleryMenuWithItems(CObject* pSource)
{
    // A gallery in file-menu style is ruled out even when it holds items.
    auto* pGallery = pSource ? DYNAMIC_DOWNCAST(CVzRibbonGalleryPopupMenuWnd, pSource) : nullptr;
    return pGallery && !(pGallery->GetTrackFlags() & CVzPopupMenuWnd::TPMX_FILE_MENU) &&
           pGallery->ItemGetCount() > 0;
}

bool VzPaintMenu::IsRibbonFileMenu(CObject* pSource)
{
    return IsRibbonLook(pSource) && (TrackFlags(pSource) & CVzPopupMenuWnd::TPMX_FILE_MENU);
}

// The DC must already hold the font the text will be drawn in. DT_CALCRECT draws nothing and only
// sizes the rectangle; a null or empty text skips it and measures 0 by 0.
SIZE VzPaintMenu::MeasureLine(CDC& dc, LPCWSTR lpszText, bool bRightToLeft)
{
    RECT rc = {0, 0, 0, 0};
    if (lpszText && *lpszText)
        dc.DrawText(lpszText, -1, &rc, DT_CALCRECT | DT_SINGLELINE | MirrorFlags(bRightToLeft));
    // Only differences are returned, so it does not matter where the right-aligned flags place the
    // rectangle.
    return {rc.right - rc.left, rc.bottom - rc.top};
}

// Both rectangles keep the box's full width; drawing does the horizontal alignment. For a box from
// 10 to 40 and a 16-pixel line, a lone text gets 17 to 33; with a second line the first gets 10 to
// 26 and the second 26 to 40.
void VzPaintMenu::PlaceTexts(CDC& dc, const RECT& rcBox, const CVzPaintManager::PAINTMENUITEMDATA& data,
                             bool bRightToLeft, RECT& rcText, RECT& rcSecondLine)
{
    const SIZE size = MeasureLine(dc, data.m_sText, bRightToLeft);
    rcText = rcBox;
    // Stays empty when there is no second line, so the output is defined either way.
    rcSecondLine = RECT{};
    if (data.m_sSecondLineText && *data.m_sSecondLineText) {
        rcText.bottom = rcText.top + size.cy;
        rcSecondLine = rcBox;
        rcSecondLine.top = rcText.bottom;
    } else {
        rcText.top += ((rcBox.bottom - rcBox.top) - size.cy) / 2;
        rcText.bottom = rcText.top + size.cy;
    }
}

void VzPaintMenu::PaintMarlettArrow(CDC& dc, CVzPaintManager& theme, const RECT& rcArrow, bool bRightToLeft,
                                    COLORREF color)
{
    RECT rc = rcArrow;
    ::OffsetRect(&rc, bRightToLeft ? kArrowInward : -kArrowInward, 0);
    // Without the symbol font its character would show as a digit: the arrow glyph stands in.
    static const bool s_bMarlett = CVzPaintManager::stat_FontFamilyExists(L"Marlett");
    // The font lookup runs on the first call only and its answer holds for the rest of the
    // process.
    if (!s_bMarlett) {
        const COLORREF colors[] = {0, color};
        theme.PaintGlyphCentered(dc, rc, CVzPaintManager::glyphSubmenuArrow, colors);
        return;
    }
    CFont* pOldFont = dc.SelectObject(&theme.fontMarlett);
    const COLORREF clrOld = dc.SetTextColor(color);
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    // In Marlett the character 3 is a left-pointing arrow and 4 a right-pointing one, so the arrow
    // follows the reading direction.
    dc.DrawText(bRightToLeft ? L"3" : L"4", 1, &rc, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    dc.SetBkMode(nOldMode);
    dc.SetTextColor(clrOld);
    dc.SelectObject(pOldFont);
}

// Gives size and corner only; PlaceIconBox then moves the box into the icon area.
RECT VzPaintMenu::IconBox(const CVzPaintManager::PAINTMENUITEMDATA& data, bool bRightToLeft)
{
    SIZE size = {kSmallIcon, kSmallIcon};
    if (data.m_pIcon && !data.m_pIcon->IsEmpty()) {
        const SIZE icon = data.m_pIcon->GetSize();
        // A 16 x 12 icon gets a 16 x 16 box, while a 24 x 20 one is over the limit and keeps its
        // own size.
        size = {icon.cx, (icon.cx <= kWideIconLimit && icon.cy < icon.cx) ? icon.cx : icon.cy};
    }
    const RECT& rc = data.m_rcItem;
    return bRightToLeft ? RECT{rc.right - size.cx, rc.top, rc.right, rc.top + size.cy}
                        : RECT{rc.left, rc.top, rc.left + size.cx, rc.top + size.cy};
}

// An item from 0 to 200 gives 181 to 197, or 3 to 19 when mirrored. The 16 pixels are not clamped,
// so in an item narrower than 19 the box reaches past the opposite edge.
RECT VzPaintMenu::ArrowBox(const RECT& rcItem, bool bRightToLeft)
{
    RECT rc = rcItem;
    ::InflateRect(&rc, -kArrowInset, -kArrowInset);
    if (bRightToLeft)
        rc.right = rc.left + kArrowBox;
    else
        rc.left = rc.right - kArrowBox;
    return rc;
}

RECT VzPaintMenu::PlaceIconBox(const CVzPaintManager::PAINTMENUITEMDATA& data, bool bRightToLeft)
{
    RECT box = IconBox(data, bRightToLeft);
    const int w = data.m_nIconAreaWidth, boxWidth = box.right - box.left;
    // With the flag the box is centred in the far half of the area, less two pixels: an area of 48
    // and a box of 16 give 24 + 4 - 2 = 26. Without it, an area of 24 gives 4.
    const int dx = data.m_bCenterIconBox ? w / 2 + (w / 2 - boxWidth) / 2 - kCentreShift : (w - boxWidth) / 2;
    // An icon taller than the item makes this negative, so it overhangs top and bottom about
    // equally.
    const int dy = (data.m_rcItem.bottom - data.m_rcItem.top - (box.bottom - box.top)) / 2;
    ::OffsetRect(&box, bRightToLeft ? -dx : dx, dy);
    return box;
}

RECT VzPaintMenu::TallCheckFrame(const RECT& rcItem, bool bRightToLeft)
{
    // The width is taken from the height to get a square: left to right, an item 22 high gives a
    // frame of 20 x 20.
    const int h = rcItem.bottom - rcItem.top;
    return bRightToLeft ? RECT{rcItem.right - 1 - h, rcItem.top + 1, rcItem.right - 1, rcItem.bottom - 1}
                        : RECT{rcItem.left + 1, rcItem.top + 1, rcItem.left + h - 1, rcItem.bottom - 1};
}

// The icon pointer is used without a test, so the caller has to make sure that the item has one.
void VzPaintMenu::PaintIcon(CVzPaintManager& theme, CDC& dc, const RECT& box,
                            const CVzPaintManager::PAINTMENUITEMDATA& data)
{
    const SIZE size = data.m_pIcon->GetSize();
    data.m_pIcon->Paint(&theme, dc.m_hDC, box.left, box.top, size.cx, size.cy,
                        data.m_bEnabled ? CVzCmdIcon::stateNormal : CVzCmdIcon::stateDisabled);
}

void VzPaintMenu::PaintMark(CDC& dc, const RECT& box, const CVzPaintManager::PAINTMENUITEMDATA& data,
                            COLORREF color)
{
    // The mark's top-left corner, not its centre: a box from 0 to 16 gives 5.
    const int x = (box.left + box.right) / 2 - kMarkOffset, y = (box.top + box.bottom) / 2 - kMarkOffset;
    // The order decides mixed states: the round dot needs a radio item that is not checked, and a
    // checked radio item falls through to the square dot or the check mark.
    if (data.m_bRadio && !data.m_bChecked)
        CVzPaintManager::stat_PaintDotRound(dc, x, y, color);
    else if (data.m_bIndeterminate)
        CVzPaintManager::stat_PaintDotSquare(dc, x, y, color);
    else
        CVzPaintManager::stat_PaintCheckMark(dc, x, y, color);
}

// An empty text returns before the DC is touched; otherwise font, colour and mode are restored
// after drawing.
void VzPaintMenu::PaintCaptionText(CDC& dc, const RECT& rect, LPCWSTR lpszText, HFONT hFont, COLORREF color,
                                   bool bRightToLeft)
{
    if (!lpszText || !*lpszText)
        return;
    RECT rc = rect;
    HGDIOBJ hOld = ::SelectObject(dc.m_hDC, hFont);
    const COLORREF clrOld = dc.SetTextColor(color);
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    // DT_VCENTER takes effect only together with DT_SINGLELINE.
    dc.DrawText(lpszText, -1, &rc,
                DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOCLIP | (bRightToLeft ? DT_RIGHT : 0u));
    dc.SetBkMode(nOldMode);
    dc.SetTextColor(clrOld);
    ::SelectObject(dc.m_hDC, hOld);
}
