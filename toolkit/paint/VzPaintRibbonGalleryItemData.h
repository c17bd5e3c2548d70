// What a ribbon gallery hands the theme for one of its items: the item's text, icon, font and state, and
// the kind of row it is. Filled by the gallery on its stack for one call.
#pragma once

#include "toolkit/paint/VzPaintManager.h"

class CVzCmdIcon;

struct CVzPaintManager::PAINTRIBBONGALLERYITEMDATA
{
    // Item state bits the theme reads.
    static constexpr DWORD kVisible = 0x1, kEnabled = 0x2, kHovered = 0x4, kSelected = 0x8, kPressed = 0x40,
                           kExpanded = 0x4000;

    LPCWSTR m_lpszText = L"";
    // Null or empty: no icon.
    CVzCmdIcon* m_pIcon = nullptr;
    // The item's own font, null for none.
    HFONT m_hFont = nullptr;
    DWORD m_dwState = 0;
    // The item heads or belongs to the gallery's caption group.
    bool m_bCaptionRow = false;
    // Its group shows rows of icon and text instead of tiles.
    bool m_bListRow = false;

    bool IsEnabled() const { return (m_dwState & kEnabled) != 0; }
    bool IsHovered() const { return (m_dwState & kHovered) != 0; }
    bool IsSelected() const { return (m_dwState & (kSelected | kPressed)) != 0; }
};
