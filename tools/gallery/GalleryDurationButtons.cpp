// Gallery section of the duration field's buttons (spin up and down, drop-down) in every state, with
// the widths and margins the theme gives them, and the undo list's caption line.
#include "tools/gallery/GallerySections.h"

// Lays out a spin pair and a drop-down in one cell per state, then paints the undo caption with a
// text and with a null text. The widths come from the theme and are scaled here, so the getters'
// results are treated as unscaled values. The cell is 4 pixels wider than both buttons, which
// leaves a gap between them. The lower spin button takes what remains after halving, so a height
// of 25 splits into 12 and 13. It follows the enabled flag only, while the other two also show
// pressed and hot.
void GalleryDurationButtons(CGallerySheet& sheet, CVzPaintManager& theme)
{
    sheet.Heading(L"Duration field buttons (spin up and down, drop-down) and the undo list caption");
    const struct
    {
        LPCWSTR name;
        bool enabled, pressed, hot;
    } states[] = {{L"normal", true, false, false},
                  {L"hot", true, false, true},
                  {L"pressed", true, true, true},
                  {L"disabled", false, false, false}};
    const int spinWidth = theme.ScaleForDpi(theme.GetDurationSpinButtonWidth(nullptr), 0);
    const int dropWidth = theme.ScaleForDpi(theme.GetDurationDropDownButtonWidth(nullptr), 0);
    const int height = theme.ScaleForDpi(20, 1);
    for (const auto& state : states) {
        const RECT cell = sheet.Cell(state.name, {spinWidth + dropWidth + 4, height});
        sheet.Dc().FillSolidRect(&cell, theme.ColorByIndex(COLOR_WINDOW));
        const RECT up = {cell.left, cell.top, cell.left + spinWidth, cell.top + height / 2};
        const RECT down = {cell.left, up.bottom, cell.left + spinWidth, cell.bottom};
        const RECT drop = {cell.right - dropWidth, cell.top, cell.right, cell.bottom};
        theme.PaintDurationSpinButton(sheet.Dc(), up, true, state.enabled, state.pressed, state.hot, nullptr);
        theme.PaintDurationSpinButton(sheet.Dc(), down, false, state.enabled, false, false, nullptr);
        theme.PaintDurationDropDownButton(sheet.Dc(), drop, state.enabled, state.pressed, state.hot, nullptr);
    }
    const SIZE caption = {theme.ScaleForDpi(160, 0), theme.ScaleForDpi(24, 1)};
    theme.PaintUndoRedoCaption(sheet.Dc(), sheet.Cell(L"undo caption", caption), L"Undo 3 Actions", nullptr);
    theme.PaintUndoRedoCaption(sheet.Dc(), sheet.Cell(L"no text", caption), nullptr, nullptr);
}
