// What the header control hands the theme for one item: its rectangle with the part rectangles the
// control laid out through the theme's header metrics, its state, icons and text. Filled by the
// header control on its stack for one call.
#pragma once

#include "toolkit/paint/VzPaintManager.h"

class CVzCmdIcon;

struct CVzPaintManager::PAINTHEADERITEMDATA
{
    RECT m_rcItem = {};
    // The item less its button part; the theme does not draw it.
    RECT m_rcContent = {};
    RECT m_rcIcon = {}, m_rcText = {}, m_rcSortArrow = {};
    // Empty when the item has no button.
    RECT m_rcButton = {}, m_rcButtonIcon = {};
    bool m_bSorted = false, m_bAscending = false;
    int m_nItem = 0, m_nCount = 0;
    CVzCmdIcon* m_pIcon = nullptr;
    CVzCmdIcon* m_pButtonIcon = nullptr;
    // Hot: under the mouse while no other item is pressed. With m_bButtonStates both apply to the
    // button part, not to the item.
    bool m_bHot = false, m_bPressed = false, m_bButtonStates = false;
    LPCWSTR m_lpszText = nullptr;
    CObject* m_pSource = nullptr;
    LPARAM m_lParam = 0;

    // The item's own drawing area: the item rectangle ending where the button begins.
    RECT ItemDrawRect() const
    {
        RECT rect = m_rcItem;
        if (!::IsRectEmpty(&m_rcButton))
            rect.right = m_rcButton.left;
        return rect;
    }
};
