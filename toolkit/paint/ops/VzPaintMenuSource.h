// What the menu paint operations ask of their source object, the pop-up menu: its mirrored layout, its
// track flags and its ribbon look; and the text steps every theme's menu item shares.
#pragma once

#include "toolkit/paint/VzPaintManager.h"

class CVzPopupMenuWnd;

namespace VzPaintMenu {

// The source as a pop-up menu, else null.
CVzPopupMenuWnd* MenuOf(CObject* pSource);
bool IsRightToLeft(CObject* pSource);
DWORD TrackFlags(CObject* pSource);
// The menu or a menu above it is bar-owned (track flag 0x100000).
bool IsRibbonLook(CObject* pSource);
// A ribbon-look menu in file-menu style (track flag 0x200000).
bool IsRibbonFileMenu(CObject* pSource);
// A gallery's drop-down holding items below the gallery (not in file-menu style): its separators span
// the item area, inset by three pixels at both ends.
bool IsGalleryMenuWithItems(CObject* pSource);
constexpr int kGallerySeparatorInset = 3;
// The sub-menu arrow's box (a split item's arrow part) at the far end of an item.
constexpr int kArrowBox = 16;

// DrawText flags of the mirrored layout.
inline UINT MirrorFlags(bool bRightToLeft)
{
    return bRightToLeft ? UINT(DT_RTLREADING | DT_RIGHT) : 0u;
}

// The single-line extent of a text in the DC's current font.
SIZE MeasureLine(CDC& dc, LPCWSTR lpszText, bool bRightToLeft);

// The item's text and second line placed in the text box: the first line centred vertically, or at the
// top with the second line below it.
void PlaceTexts(CDC& dc, const RECT& rcBox, const CVzPaintManager::PAINTMENUITEMDATA& data, bool bRightToLeft,
                RECT& rcText, RECT& rcSecondLine);

// The sub-menu arrow as the Marlett character in the box moved two pixels inwards (the arrow glyph where
// the system lacks that font).
void PaintMarlettArrow(CDC& dc, CVzPaintManager& theme, const RECT& rcArrow, bool bRightToLeft,
                       COLORREF color);

// The box of the item's icon (16 x 16 without one; a small wide icon keeps a square box) at the item
// rectangle's near corner.
RECT IconBox(const CVzPaintManager::PAINTMENUITEMDATA& data, bool bRightToLeft);

// The icon box placed in the icon area and centred vertically in the item: centred across the area, or
// with the centre flag moved into the middle of a wide area.
RECT PlaceIconBox(const CVzPaintManager::PAINTMENUITEMDATA& data, bool bRightToLeft);

// The check-box frame as tall as the item, at its near edge.
RECT TallCheckFrame(const RECT& rcItem, bool bRightToLeft);

// The mark of a checked, radio or indeterminate item without an icon, centred in the box less 3 pixels:
// a round dot for radio, a square dot for indeterminate, else a check mark.
void PaintMark(CDC& dc, const RECT& box, const CVzPaintManager::PAINTMENUITEMDATA& data, COLORREF color);
// The item's icon at its own size from the box's top-left corner (a wide small icon's box is square, and
// the icon must not be stretched into it), disabled with the item.
void PaintIcon(CVzPaintManager& theme, CDC& dc, const RECT& box,
               const CVzPaintManager::PAINTMENUITEMDATA& data);

// A caption row's text, vertically centred with an ellipsis, right-aligned when mirrored.
void PaintCaptionText(CDC& dc, const RECT& rect, LPCWSTR lpszText, HFONT hFont, COLORREF color,
                      bool bRightToLeft);

// The arrow box: the item rectangle deflated by three pixels, reduced to its last 16 (first when mirrored).
RECT ArrowBox(const RECT& rcItem, bool bRightToLeft);

} // namespace VzPaintMenu
