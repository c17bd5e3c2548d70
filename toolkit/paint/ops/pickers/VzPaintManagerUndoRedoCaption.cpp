// The caption line under an undo or redo list ("Undo 3 Actions"): a sunken field in the classic looks,
// plain centred text on the menu colour in XP and its descendants.
#include "toolkit/paint/themes/VzPaintManagerXP.h"

#include <cwchar>

namespace {

// The classic field stands this far inside the caption, moved this far down.
constexpr int kFieldInset = 3, kFieldShiftDown = 1;
constexpr LONG kCaptionFontWeight = FW_NORMAL;

// The system's icon-title font at normal weight; null when the setting cannot be read.
HFONT CreateIconTitleFont()
{
    LOGFONTW font = {};
    if (!::SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(font), &font, 0))
        return nullptr;
    font.lfWeight = kCaptionFontWeight;
    return ::CreateFontIndirectW(&font);
}

} // namespace

void CVzPaintManager::PaintUndoRedoCaptionText(CDC& dc, const RECT& rcArea, LPCWSTR lpszText)
{
    HFONT hFont = CreateIconTitleFont();
    HGDIOBJ oldFont = hFont ? ::SelectObject(dc.m_hDC, hFont) : nullptr;
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc.SetTextColor(ColorByIndex(COLOR_WINDOWTEXT));
    const UINT tabs = std::wcschr(lpszText, L'\t') ? DT_EXPANDTABS : 0;
    RECT measured = rcArea;
    dc.DrawText(lpszText, -1, &measured, DT_CALCRECT | tabs);
    RECT place = rcArea;
    place.left += (rcArea.right - rcArea.left - (measured.right - measured.left)) / 2;
    place.top += (rcArea.bottom - rcArea.top - (measured.bottom - measured.top)) / 2;
    dc.DrawText(lpszText, -1, &place, DT_END_ELLIPSIS | tabs);
    dc.SetTextColor(oldColor);
    dc.SetBkMode(oldMode);
    if (hFont) {
        ::SelectObject(dc.m_hDC, oldFont);
        ::DeleteObject(hFont);
    }
}

void CVzPaintManager::PaintUndoRedoCaption(CDC& dc, const RECT& rect, LPCWSTR lpszText, CObject* pSource,
                                           LPARAM lParam)
{
    dc.FillSolidRect(&rect, GetMenuBackgroundColor(pSource, lParam));
    RECT field = rect;
    ::InflateRect(&field, -kFieldInset, -kFieldInset);
    ::OffsetRect(&field, 0, kFieldShiftDown);
    dc.Draw3dRect(&field, ColorByIndex(COLOR_3DSHADOW, pSource, lParam), ColorByIndex(COLOR_WINDOW, pSource, lParam));
    if (lpszText)
        PaintUndoRedoCaptionText(dc, field, lpszText);
}

void CVzPaintManagerXP::PaintUndoRedoCaption(CDC& dc, const RECT& rect, LPCWSTR lpszText, CObject* pSource,
                                             LPARAM lParam)
{
    dc.FillSolidRect(&rect, GetMenuBackgroundColor(pSource, lParam));
    if (lpszText)
        PaintUndoRedoCaptionText(dc, rect, lpszText);
}
