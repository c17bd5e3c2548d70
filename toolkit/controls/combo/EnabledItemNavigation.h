// The item a navigation key moves to in a list whose items may be disabled: the combo box and its
// autocomplete pop-up list skip disabled items alike.
#pragma once

#include <windows.h>

// Home and Page Up: the first enabled item; End and Page Down: the last; Down and Right: the first
// enabled after nCurrent (the first without one); Up and Left: the last enabled before it (the last
// without one). nResult is -1 when there is none; false for any other key.
template <class IsEnabled>
bool FindEnabledItemForKey(UINT nVirtKey, int nCurrent, int nCount, IsEnabled isEnabled, int& nResult)
{
    int nFrom = 0, nStep = 1;
    switch (nVirtKey) {
    case VK_PRIOR:
    case VK_HOME:
        break;
    case VK_NEXT:
    case VK_END:
        nFrom = nCount - 1;
        nStep = -1;
        break;
    case VK_DOWN:
    case VK_RIGHT:
        nFrom = nCurrent < 0 ? 0 : nCurrent + 1;
        break;
    case VK_UP:
    case VK_LEFT:
        nFrom = nCurrent < 0 ? nCount - 1 : nCurrent - 1;
        nStep = -1;
        break;
    default:
        return false;
    }
    nResult = -1;
    for (int i = nFrom; i >= 0 && i < nCount; i += nStep)
        if (isEnabled(i)) {
            nResult = i;
            break;
        }
    return true;
}
