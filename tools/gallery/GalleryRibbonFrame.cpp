// Gallery section of the ribbon bar's frame: the caption's quick access skins (active and inactive),
// tab items on the tab row, the file button in its states, the quick access row below the ribbon, the
// dialog launcher and the quick access expand button in their states, the expand button's open menu too.
#include "tools/gallery/GallerySections.h"

#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/ribbon/buttons/VzRibbonButton.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonFile.h"
#include "toolkit/ribbon/page/VzRibbonPage.h"

namespace {

// Paints the pieces of a ribbon frame one by one without a real frame: caption, tab row, file
// button, the row below the ribbon, launcher and expand button. Sizes are asked from the theme
// where it has them, then a cell is taken from the sheet, filled with a system colour and painted
// over. The file button, launcher and expand button are single objects reused across their states,
// so SetState writes hover, pressed and disabled before each paint. The open menu is not a button
// state but a global pointer, set only around the paint of the expand button.
struct FrameButtonState
{
    LPCWSTR name;
    bool bHover, bPushed, bDisabled;
    bool bOpen = false; // its menu open
};

// Three flags per row; the open flag falls back to its default, false.
constexpr FrameButtonState kFrameButtonStates[] = {{L"rest", false, false, false},
                                                   {L"hover", true, false, false},
                                                   {L"pushed", true, true, false},
                                                   {L"disabled", false, false, true}};

// The expand button's: pressed with the pointer on it or off it, and its menu open (the bar keeps it
// pressed and tracks it while the pointer is on the menu).
constexpr FrameButtonState kExpandStates[] = {{L"rest", false, false, false},
                                              {L"hover", true, false, false},
                                              {L"pushed", true, true, false},
                                              {L"pushed off", false, true, false},
                                              {L"open", false, true, false, true}};

// Sets or clears each style bit, so nothing is left from the previous state. Without the clearing,
// the file button would stay disabled from the last cell of its first pass into the "rest" cell of
// the second. The open flag is left to the caller.
void SetState(CVzBarButton& button, const FrameButtonState& state)
{
    button.SetHover(state.bHover);
    button.ModifyStyle(state.bPushed ? CVzBarButton::kStylePressed : 0, state.bPushed ? 0 : CVzBarButton::kStylePressed);
    button.ModifyStyle(state.bDisabled ? CVzBarButton::kStyleDisabled : 0,
                       state.bDisabled ? 0 : CVzBarButton::kStyleDisabled);
}

void PaintFileButtons(CGallerySheet& sheet, CVzPaintManager& theme, CVzCmdIcon& icon)
{
    CVzRibbonButtonFile button;
    // The skinned releases' round button is a frame of their skin; the others a text button.
    CVzRibbonButtonFile probe;
    // True means the theme has given the probe a rectangle, whose size is then used for the cells;
    // otherwise they are 48 by 24 before scaling. A separate object takes the layout, so the
    // painted button stays untouched by it.
    const bool bThemeLaysOut = theme.LayoutRibbonFileButton(&probe);
    const SIZE size = bThemeLaysOut ? SIZE(probe.GetRect().Size()) : SIZE{theme.ScaleForDpi(48, 0), theme.ScaleForDpi(24, 1)};
    // With the application's picture, and with none (the button's text).
    for (const bool bPicture : {true, false}) {
        // The button is shared by both passes, so the second one has to empty the icon set in the
        // first.
        if (bPicture)
            button.GetOwnIcon() = icon;
        else
            button.GetOwnIcon().Empty();
        for (const FrameButtonState& state : kFrameButtonStates) {
            const RECT cell = sheet.Cell(CString(bPicture ? L"file " : L"file text ") + state.name, size);
            sheet.Dc().FillSolidRect(&cell, theme.ColorByIndex(COLOR_3DFACE));
            SetState(button, state);
            button.SetRect(cell);
            // True means the theme has drawn its own file button. Otherwise the same state is put
            // into a push button record and painted as a flat button with text; the record wants
            // "enabled", hence the negated flag.
            if (theme.PaintRibbonFileButton(sheet.Dc(), &button))
                continue;
            const CString strText = button.GetText();
            CVzPaintManager::PAINTPUSHBUTTONDATA data(&button, true, cell, strText, nullptr, true, state.bHover,
                                                      state.bPushed, false, !state.bDisabled, false, false, false, 9,
                                                      nullptr, false, 0, false);
            theme.PaintPushButton(sheet.Dc(), data);
        }
    }
}

} // namespace

void GalleryRibbonFrame(CGallerySheet& sheet, CVzPaintManager& theme)
{
    sheet.Heading(L"Ribbon frame");
    CVzCmdIcon icon16;
    MakeGallerySampleIcon(icon16, 16);
    const int nCaption = theme.ScaleForDpi(26, 1);
    for (bool bActive : {true, false}) {
        const RECT cell = sheet.Cell(bActive ? L"caption active" : L"caption inactive",
                                     {theme.ScaleForDpi(160, 0), nCaption});
        sheet.Dc().FillSolidRect(&cell, theme.ColorByIndex(COLOR_ACTIVECAPTION));
        const int nSaved = sheet.Dc().SaveDC();
        // The caption painters work from 0,0, so the origin moves to the cell's corner. The clip
        // is set after that because it takes logical coordinates: 0,0 is now the corner of the
        // cell. SetViewportOrg replaces the origin rather than adding to it, so this counts on the
        // sheet's DC having its origin at 0,0. RestoreDC undoes both.
        sheet.Dc().SetViewportOrg(cell.left, cell.top);
        sheet.Dc().IntersectClipRect(0, 0, cell.right - cell.left, cell.bottom - cell.top);
        theme.PaintRibbonFrameCaption(sheet.Dc(), bActive, theme.ScaleForDpi(90, 0), false, CRect(0, 0, 0, 0),
                                      CString(), nullptr);
        theme.PaintRibbonFrameCaptionText(sheet.Dc(), L"Readings.zem - Zem8", CRect(0, 0, cell.right - cell.left, nCaption),
                                          L"Readings.zem", nullptr);
        sheet.Dc().RestoreDC(nSaved);
    }

    CVzRibbonPage page;
    const int nRow = theme.GetRibbonCaptionRowHeight(&page);
    // The cell is higher than the row by the overlap of the tabs. With a row of 24 and an overlap
    // of 1 it is 25 high: rcRow takes the upper 24, and the strip passed to the frame painter is
    // the last one.
    const RECT row = sheet.Cell(L"tab row", {theme.ScaleForDpi(220, 0), nRow + theme.GetRibbonTabBottomOverlap(&page)});
    sheet.Dc().FillSolidRect(&row, theme.ColorByIndex(COLOR_3DFACE));
    const CRect rcRow(row.left, row.top, row.right, row.top + nRow);
    theme.PaintRibbonTabRowFrame(sheet.Dc(), row, rcRow, CRect(rcRow.left, rcRow.bottom, rcRow.right, row.bottom), &page);
    const struct
    {
        LPCWSTR text;
        bool bSelected, bHover;
    } tabs[] = {{L"Home", true, false}, {L"Insert", false, true}, {L"View", false, false}};
    CVzRibbonButtonTabPage tab(&page);
    // Before scaling, the tabs start 6 in, are 60 wide and 4 apart: 6 to 66, 70 to 130 and 134 to
    // 194, which fits the row of 220. A further tab would need a wider cell.
    int x = rcRow.left + theme.ScaleForDpi(6, 0);
    for (const auto& t : tabs) {
        const CRect rcTab(x, rcRow.top, x + theme.ScaleForDpi(60, 0), rcRow.bottom + theme.GetRibbonTabBottomOverlap(&page));
        tab.SetHover(t.bHover);
        tab.SetRect(rcTab);
        // Selection is passed as an argument, while hover is read from the tab object and so has
        // to be set on it beforehand.
        theme.PaintRibbonTabItem(sheet.Dc(), rcRow, t.bSelected, rcTab, &theme.fontNormal, t.text, nullptr, &tab);
        x = rcTab.right + theme.ScaleForDpi(4, 0);
    }

    PaintFileButtons(sheet, theme, icon16);

    const RECT below = sheet.Cell(L"quick access below", {theme.ScaleForDpi(160, 0), theme.GetRibbonQuickAccessBelowHeight(&page)});
    sheet.Dc().FillSolidRect(&below, theme.ColorByIndex(COLOR_3DFACE));
    theme.PaintRibbonQuickAccessBelowBackground(sheet.Dc(), below, &page);

    CClientDC screen(nullptr);
    CVzRibbonButtonDialogLauncher launcher(&page);
    CVzRibbonButtonQuickAccessContentExpand expand(&page);
    SIZE launcherSize = {};
    // The two sizes come back differently: the launcher's through the reference, the expand
    // button's stored in the button and read with GetSize, which must therefore follow the
    // measuring.
    theme.GetRibbonDialogLauncherSize(launcherSize, screen, &launcher);
    theme.MeasureRibbonQuickAccessExpandButton(screen, &expand);
    const SIZE expandSize = expand.GetSize();
    for (const FrameButtonState& state : kFrameButtonStates) {
        const RECT cell = sheet.Cell(CString(L"launcher ") + state.name, launcherSize);
        sheet.Dc().FillSolidRect(&cell, theme.ColorByIndex(COLOR_3DFACE));
        SetState(launcher, state);
        launcher.SetRect(cell);
        launcher.SetVisible(true);
        theme.PaintRibbonDialogLauncher(sheet.Dc(), &launcher);
    }
    for (const FrameButtonState& state : kExpandStates) {
        const RECT cell = sheet.Cell(CString(L"expand ") + state.name, expandSize);
        sheet.Dc().FillSolidRect(&cell, theme.ColorByIndex(COLOR_3DFACE));
        SetState(expand, state);
        expand.SetRect(cell);
        // "pushed off" and "open" give the button the same flags; only this pointer tells them
        // apart. It is reset right after the paint, as it is global and points to a local that
        // ends with this function. The reset is to null, not to an earlier value, so no menu may
        // be tracked while the section is drawn.
        CVzToolControlBar::g_pTrackingMenuButton = state.bOpen ? &expand : nullptr;
        theme.PaintRibbonQuickAccessExpandButton(sheet.Dc(), &expand);
        CVzToolControlBar::g_pTrackingMenuButton = nullptr;
    }
}
