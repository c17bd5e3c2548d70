// Static text measuring: the rectangle and width a text takes in a font, as DrawText measures it.
#include "toolkit/paint/VzPaintManager.h"

RECT CVzPaintManager::stat_CalcTextRect(RECT& rcResult, CDC& dc, HFONT hFont, LPCWSTR lpszText, UINT nFormat)
{
    rcResult = {};
    if (!lpszText)
        lpszText = L"";
    nFormat |= DT_CALCRECT;
    if (wcschr(lpszText, L'\t'))
        nFormat |= DT_EXPANDTABS;
    HGDIOBJ oldFont = hFont ? ::SelectObject(dc.m_hDC, hFont) : nullptr;
    ::DrawTextW(dc.m_hDC, lpszText, -1, &rcResult, nFormat);
    if (oldFont)
        ::SelectObject(dc.m_hDC, oldFont);
    ::OffsetRect(&rcResult, -rcResult.left, -rcResult.top);
    return rcResult;
}

int CVzPaintManager::stat_CalcTextWidth(CDC& dc, HFONT hFont, LPCWSTR lpszText)
{
    RECT rect;
    stat_CalcTextRect(rect, dc, hFont, lpszText, DT_CALCRECT | DT_SINGLELINE);
    return rect.right - rect.left;
}
