// Gallery section of the slider, colour and undo-redo bar buttons, each painted by itself through the
// theme on a tool bar that counts as docked, in its states: the slider with arrows and as a groove,
// hot and disabled; the colour button in its five icon kinds; the undo-redo button plain and hot.
#include "tools/gallery/GallerySections.h"

#include "toolkit/bars/commandbars/buttons/VzBarColorButton.h"
#include "toolkit/bars/commandbars/buttons/VzBarSliderButton.h"
#include "toolkit/bars/commandbars/buttons/VzBarUndoRedoButton.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"

namespace {

constexpr UINT kSliderCmd = 0xE910, kColorCmd = 0xE911, kUndoCmd = 0xE912;

// Paints the button alone into the next cell, over the bar's background.
void PaintButtonCell(CGallerySheet& sheet, CVzPaintManager& theme, CVzToolControlBar& bar, CVzBarButton& button,
                     LPCWSTR lpszCaption, SIZE size)
{
    const RECT cell = sheet.Cell(lpszCaption, size);
    CDC& dc = sheet.Dc();
    const int nSaved = dc.SaveDC();
    dc.IntersectClipRect(&cell);
    ::SetViewportOrgEx(dc.m_hDC, cell.left, cell.top, nullptr);
    const CRect rc(0, 0, size.cx, size.cy);
    dc.FillSolidRect(&rc, theme.ColorByIndex(COLOR_3DFACE));
    theme.PaintControlBarClientArea(dc, rc, &bar);
    button.SetRect(rc);
    button.Paint(dc);
    dc.RestoreDC(nSaved);
}

} // namespace

void GalleryBarButtonVariants(CGallerySheet& sheet, CVzPaintManager& theme)
{
    sheet.Heading(L"Bar buttons: slider, colour and undo-redo");
    const HWND hHost = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 400, 60, nullptr, nullptr, nullptr,
                                         nullptr);
    if (!hHost)
        return;
    LPCTSTR lpszProfile = CVzCmdManager::kDefaultProfileName;
    g_CmdManager->ProfileWndAdd(lpszProfile, hHost);
    for (UINT nCmd : {kSliderCmd, kColorCmd, kUndoCmd})
        g_CmdManager->CmdAllocPtr(lpszProfile, nCmd);
    CVzToolControlBar bar;
    bar.m_bKeepObjectOnDestroy = true; // a local: its window's end must not free it
    if (bar.CreateBar(L"Bar", CWnd::FromHandle(hHost), 0xE901, WS_CHILD | WS_VISIBLE | CBRS_TOP)) {
        const SIZE sizeSlider = {theme.ScaleForDpi(110, 0), theme.ScaleForDpi(19, 1)};
        const int nArrow = theme.ScaleForDpi(13, 0);
        const struct
        {
            LPCWSTR name;
            int nArrow;
            UINT nPage;
            bool bHot, bDisabled;
        } sliders[] = {{L"slider", nArrow, 10, false, false},
                       {L"slider hot", nArrow, 10, true, false},
                       {L"slider disabled", nArrow, 10, false, true},
                       {L"slider groove", 0, 0, false, false},
                       {L"slider groove hot", 0, 0, true, false}};
        for (const auto& state : sliders) {
            CVzBarSliderButton slider(&bar, kSliderCmd, state.bDisabled ? CVzBarButton::kStyleDisabled : 0, 100,
                                      40, state.nPage, state.nArrow, state.nArrow, sizeSlider.cx, sizeSlider.cy);
            slider.SetHover(state.bHot);
            PaintButtonCell(sheet, theme, bar, slider, state.name, sizeSlider);
        }
        const SIZE sizeButton = {theme.ScaleForDpi(34, 0), theme.ScaleForDpi(22, 1)};
        const LPCWSTR kinds[] = {L"colour box", L"colour frame", L"colour letter", L"colour fill",
                                 L"colour line"};
        for (int nKind = 0; nKind < 5; ++nKind) {
            CVzBarColorButton color(&bar, kColorCmd, 0, RGB(0, 0, 0), RGB(220, 40, 40));
            color.SetIconKind(nKind);
            color.SetHover(nKind == 3);
            PaintButtonCell(sheet, theme, bar, color, kinds[nKind], sizeButton);
        }
        for (bool bHot : {false, true}) {
            CVzBarUndoRedoButton undo(&bar, kUndoCmd);
            undo.SetHover(bHot);
            PaintButtonCell(sheet, theme, bar, undo, bHot ? L"undo hot" : L"undo", sizeButton);
        }
        bar.DestroyWindow();
    }
    for (UINT nCmd : {kSliderCmd, kColorCmd, kUndoCmd})
        g_CmdManager->CmdRemove(lpszProfile, nCmd);
    g_CmdManager->ProfileWndRemove(hHost);
    ::DestroyWindow(hHost);
}
