// One header-control item as the theme paints it: its rectangle with the part rectangles the control
// laid out through the theme's header metrics, its state, icons and text. Filled by the header control
// on its stack for one call and handed to the theme argument by argument.
#pragma once

#include "toolkit/paint/VzPaintManager.h"

class CVzCmdIcon;

struct CVzPaintManager::PAINTHEADERITEMDATA
{
    PAINTHEADERITEMDATA() = default;
    // The arguments of the theme's PaintHeaderItem, in its order.
    PAINTHEADERITEMDATA(const RECT& rcItem, const RECT& rcContent, const RECT& rcIcon, const RECT& rcText,
                        const RECT& rcSortArrow, const RECT& rcButton, const RECT& rcButtonIcon, bool bSorted,
                        bool bAscending, int nItem, int nCount, CVzCmdIcon* pIcon, CVzCmdIcon* pButtonIcon,
                        bool bHot, bool bPressed, bool bButtonStates, LPCWSTR lpszText, CObject* pSource,
                        LPARAM lParam)
        : m_rcItem(rcItem), m_rcContent(rcContent), m_rcIcon(rcIcon), m_rcText(rcText),
          m_rcSortArrow(rcSortArrow), m_rcButton(rcButton), m_rcButtonIcon(rcButtonIcon), m_bSorted(bSorted),
          m_bAscending(bAscending), m_nItem(nItem), m_nCount(nCount), m_pIcon(pIcon),
          m_pButtonIcon(pButtonIcon), m_bHot(bHot), m_bPressed(bPressed), m_bButtonStates(bButtonStates),
          m_lpszText(lpszText), m_pSource(pSource), m_lParam(lParam)
    {
    }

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

    // Has the theme paint the item.
    void PaintWith(CVzPaintManager& theme, CDC& dc) const
    {
        theme.PaintHeaderItem(dc, m_rcItem, m_rcContent, m_rcIcon, m_rcText, m_rcSortArrow, m_rcButton,
                              m_rcButtonIcon, m_bSorted, m_bAscending, m_nItem, m_nCount, m_pIcon,
                              m_pButtonIcon, m_bHot, m_bPressed, m_bButtonStates, m_lpszText, m_pSource,
                              m_lParam);
    }

    // The item's own drawing area: the item rectangle ending where the button begins.
    RECT ItemDrawRect() const
    {
        RECT rect = m_rcItem;
        if (!::IsRectEmpty(&m_rcButton))
            rect.right = m_rcButton.left;
        return rect;
    }
};
