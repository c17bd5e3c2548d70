// What a shortcut bar hands the theme for one item: its icons, the item, icon and caption rectangles,
// the caption with its font, and its state. Filled by the bar on its stack for one call of
// PaintShortcutBarItem.
#pragma once

#include "toolkit/paint/VzPaintManager.h"

class CVzCmdIcon;

struct CVzPaintManager::PAINTSHORTCUTBARITEMDATA
{
    // State flags.
    static constexpr BYTE kStateHover = 0x01, kStatePressed = 0x02, kStateSelectedCaption = 0x10,
                          kStateVerticalCaption = 0x20, kStatePreferFirstIcon = 0x40, kStateEditingCaption = 0x80;
    // Direction flags: a vertical caption runs from the top down, else from the bottom up.
    static constexpr BYTE kDirectionTopDown = 0x10;

    // Passed on to every colour request.
    CObject* m_pSource = nullptr;
    LPARAM m_lParam = 0;
    // Either may be null; see PickIcon.
    CVzCmdIcon* m_pIcon1 = nullptr;
    CVzCmdIcon* m_pIcon2 = nullptr;
    // The bar's own; the theme does not read it.
    DWORD m_dwItemData = 0;
    RECT m_rcItem = {}, m_rcIcon = {}, m_rcCaption = {}, m_rcCaptionClip = {};
    CString m_strCaption;
    BYTE m_nStateFlags = 0;
    BYTE m_nDirectionFlags = 0;
    // For a vertical caption a rotated font.
    HFONT m_hFont = nullptr;

    bool HasState(BYTE nFlag) const { return (m_nStateFlags & nFlag) != 0; }
    // The preferred icon (the first with kStatePreferFirstIcon, else the second); an empty or missing
    // preferred icon falls back to the first, then to the second. Null when neither is there.
    CVzCmdIcon* PickIcon() const;
};
