// Gallery section of the tool bar's content-expand (chevron) button in every state, on horizontal and
// vertical bars, with and without hidden buttons, at the end of a docked tool bar's window, and of a
// wrapped tool bar's row background.
#include "tools/gallery/GallerySections.h"

#include "toolkit/bars/commandbars/VzBarContentExpandButton.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"

namespace {

// The button at the end of a tool bar that counts as docked, on a hidden host: the looks that turn it
// into the bar's rounded end draw it over the bar's client area.
void PaintChevronsOnDockedBar(CGallerySheet& sheet, CVzPaintManager& theme)
{
    const SIZE size = {theme.ScaleForDpi(120, 0), theme.ScaleForDpi(26, 1)};
    const HWND hHost = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, size.cx + 20, size.cy + 20,
                                         nullptr, nullptr, nullptr, nullptr);
    if (!hHost)
        return;
    CVzToolControlBar bar;
    bar.m_bKeepObjectOnDestroy = true; // a local: its window's end must not free it
    bar.m_nBarFlags |= CVzToolControlBar::kBarThemedBackground;
    if (bar.CreateBar(L"Bar", CWnd::FromHandle(hHost), 0xE900, WS_CHILD | WS_VISIBLE | CBRS_TOP)) {
        bar.MoveWindow(0, 0, size.cx, size.cy);
        CRect rcClient;
        bar.GetClientRect(&rcClient);
        CVzBarContentExpandButton button(&bar);
        const struct
        {
            LPCWSTR name;
            bool hover, pushed;
        } states[] = {{L"docked bar end", false, false},
                      {L"docked bar end hot", true, false},
                      {L"docked bar end pushed", false, true}};
        for (const auto& state : states) {
            const RECT cell = sheet.Cell(state.name, rcClient.Size());
            CDC& dc = sheet.Dc();
            const int nSaved = dc.SaveDC();
            dc.IntersectClipRect(&cell);
            ::SetViewportOrgEx(dc.m_hDC, cell.left, cell.top, nullptr);
            dc.FillSolidRect(&rcClient, theme.ColorByIndex(COLOR_3DFACE));
            theme.PaintControlBarClientArea(dc, rcClient, &bar);
            const RECT rcButton = {rcClient.right - theme.ScaleForDpi(13, 0), rcClient.top, rcClient.right,
                                   rcClient.bottom};
            theme.PaintContentExpandButton(dc, rcButton, true, false, true, state.pushed, state.hover,
                                           &button, 0, false);
            dc.RestoreDC(nSaved);
        }
        bar.DestroyWindow();
    }
    ::DestroyWindow(hHost);
}

} // namespace

void GalleryToolBarChevrons(CGallerySheet& sheet, CVzPaintManager& theme)
{
    sheet.Heading(L"Tool-bar content-expand buttons and row backgrounds (on the tool-bar face)");
    const struct
    {
        LPCWSTR name;
        bool hover, pushed, enabled;
    } states[] = {{L"normal", false, false, true},
                  {L"hot", true, false, true},
                  {L"pushed", false, true, true},
                  {L"disabled", false, false, false}};
    for (bool horizontal : {true, false})
        for (bool allShown : {false, true})
            for (const auto& state : states) {
                const SIZE size = horizontal ? SIZE{theme.ScaleForDpi(13, 0), theme.ScaleForDpi(24, 1)}
                                             : SIZE{theme.ScaleForDpi(24, 0), theme.ScaleForDpi(13, 1)};
                CString caption = CString(horizontal ? L"h " : L"v ") +
                                  (allShown ? L"all shown " : L"hidden ") + state.name;
                const RECT cell = sheet.Cell(caption, size);
                sheet.Dc().FillSolidRect(&cell, theme.ColorByIndex(COLOR_3DFACE));
                theme.PaintContentExpandButton(sheet.Dc(), cell, horizontal, allShown, state.enabled,
                                               state.pushed, state.hover, nullptr, 0,
                                               !state.hover && !state.pushed);
            }
    PaintChevronsOnDockedBar(sheet, theme);
    const RECT row = sheet.Cell(L"row background", SIZE{theme.ScaleForDpi(160, 0), theme.ScaleForDpi(24, 1)});
    sheet.Dc().FillSolidRect(&row, theme.ColorByIndex(COLOR_3DFACE));
    theme.PaintToolBarRowBackground(sheet.Dc(), nullptr, 0, row);
}
