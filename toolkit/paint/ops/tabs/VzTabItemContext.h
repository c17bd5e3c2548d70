// What a tab item's source object tells the themes about the item: enabled, close button, mnemonic
// handling, hover and press, and whether the item is drawn tinted with a custom background.
#pragma once

#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/paint/VzPaintManager.h"

struct CVzPaintManager::TabItemContext
{
    static constexpr int kIconStateNothing = 4;

    bool bEnabled = true;
    bool bDrawIconAllowed = true;
    bool bNoPrefix = false;
    bool bHover = false, bPressed = false;
    // The item belongs to a tab window (not to a bar button): long text then ends in an ellipsis.
    bool bTabWindowItem = true;
    CVzCmdIcon* pCloseIcon = nullptr;
    int nCloseState = kIconStateNothing;
    RECT rcClose = {};
    // The custom background the item is tinted with, -1 for none.
    COLORREF clrTint = COLORREF(-1);
    // The item's page is a dynamic bar with tab colours of its own: it is coloured as a selected item.
    bool bBarColors = false;
    // The item's place in its tab window: the last item draws no trailing separator, and a selected item
    // grows along the strip only toward the neighbours it has.
    bool bLastItem = false;
    bool bHasItemBefore = false, bHasItemAfter = false;

    // The item's icon is drawn: it has one and its strip shows icons.
    bool DrawsIcon(const CVzCmdIcon* pIcon) const { return pIcon && !pIcon->IsEmpty() && bDrawIconAllowed; }
};

class CVzBitmap;

namespace VzTabs {

bool IsTabWindow(const CObject* pObject);
// Resolves the item's context from its source; then a dynamic bar shown by the item that has tab colours
// of its own puts them in place of the given text and background colours, marks the context and tints
// the item with its background. True when the item takes a selected item's colours: it is selected, or
// its bar colours it.
bool ResolveTabItemColors(CVzPaintManager::TabItemContext& context, bool bSelected, CObject* pHelperSrc,
                          LPARAM lParam, COLORREF& clrText, COLORREF& clrBk);
// What the themes read of a tab window's styles; without one, an ungrouped horizontal strip.
bool IsGroupedStrip(const CObject* pObject);
bool IsHorizontalStrip(const CObject* pObject);
bool IsOneNoteStrip(const CObject* pObject);
// A size measured along and across the strip turned into the tab window's x and y.
void AddAlongAcross(const CObject* pTabWnd, SIZE& size, int nAlong, int nAcross);
void SetAcross(const CObject* pTabWnd, SIZE& size, int nAcross);
// A run-time class test by name, for classes of libraries that build on this one (the pop-up menus).
bool IsKindOfNamed(const CObject* pObject, LPCSTR lpszClassName);
// Recolours a copy of a tab skin for a tinted item: darkened grey, then the tint's hue at its lightness.
void TintTabImage(CVzBitmap& image, COLORREF clrTint);
// Draws a part of a tab skin nine-part (a tinted copy with a tint), left to right on glass whatever the
// DC's layout.
void DrawTabSkin(CDC& dc, const CVzBitmap& image, const RECT& rcDest, const RECT& rcSource,
                 const RECT& padding, COLORREF clrTint, bool bOnGlass, BYTE nAlpha = 255);
// The one-pixel line just outside the item area on the page side, across the whole client.
RECT LineOutsideItems(const RECT& rcClient, const RECT& rcTabItemsArea, int nOrientation);
// The band beside the items on the page side by orientation, ending at the client's edge.
RECT BandRect(const RECT& rcClient, const RECT& rcTabItemsArea, int nOrientation, int nShift);
// Fills the one-pixel line along the rectangle's edge named by the orientation (0 top row, 1 bottom row,
// 2 left column, 3 right column).
void FillEdgeLine(CDC& dc, const RECT& rect, int nOrientation, COLORREF color);

} // namespace VzTabs

namespace VzTabs {

// Visual-style states of the system's tab item part (part 1).
constexpr int kSystemTabPart = 1;
int SystemTabState(bool bEnabled, bool bSelected, bool bPressed, bool bHover);
// Draws the system's tab item part for an item of any orientation: directly for an untinted top strip,
// otherwise into a copy of the pixels under the item turned to look like a top tab, turned back and
// copied to the DC (made grey and tinted first with a tint). False when the "TAB" class does not open.
bool PaintSystemTabPart(CDC& dc, HWND hWnd, const RECT& rcItem, int nOrientation, int nState,
                        COLORREF clrTint);
// The height of the system's tab item part, or the default when the class does not open.
int SystemTabItemHeight(CDC& dc, HWND hWnd, int nDefault);

} // namespace VzTabs
