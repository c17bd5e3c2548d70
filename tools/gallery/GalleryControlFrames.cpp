// Gallery section of control frames: edit frames and combo boxes in every state, a mirrored combo, the
// content margins and drop-down width as the theme reports them, and the property grid's 3D frame.
#include "tools/gallery/GallerySections.h"

#include "toolkit/paint/VzPaintRecords.h"

namespace {

struct State
{
    LPCWSTR name;
    bool hover, focus, pushed, enabled, readOnly;
};
constexpr State kStates[] = {
    {L"normal", false, false, false, true, false},  {L"hot", true, false, false, true, false},
    {L"focused", false, true, false, true, false},  {L"hot focused", true, true, false, true, false},
    {L"pushed", true, false, true, true, false},    {L"read-only", false, true, false, true, true},
    {L"disabled", false, false, false, false, false},
};

} // namespace

void GalleryControlFrames(CGallerySheet& sheet, CVzPaintManager& theme)
{
    const SIZE size = {theme.ScaleForDpi(100, 0), theme.ScaleForDpi(22, 1)};
    sheet.Heading(L"Edit frames");
    for (const State& state : kStates) {
        if (state.pushed)
            continue;
        const RECT cell = sheet.Cell(state.name, size);
        sheet.Dc().FillSolidRect(&cell, theme.ColorByIndex(COLOR_WINDOW));
        CVzPaintManager::PAINTCONTROLFRAMEDATA data(nullptr, cell, true, state.hover, state.enabled, state.focus,
                                                    state.readOnly);
        theme.PaintControlFrame(sheet.Dc(), data);
    }
    sheet.Heading(L"Combo frames");
    // A combo box object without a window: the Office looks draw their own combo frame for one.
    CComboBox combo;
    for (bool mirrored : {false, true})
        for (const State& state : kStates) {
            if (state.readOnly || (mirrored && state.hover))
                continue;
            const RECT cell = sheet.Cell(mirrored ? CString(state.name) + L" mirrored" : CString(state.name), size);
            sheet.Dc().FillSolidRect(&cell, theme.ColorByIndex(COLOR_WINDOW));
            CVzPaintManager::PAINTCOMBOFRAMEDATA data(&combo, cell, state.hover, state.pushed, state.enabled,
                                                      mirrored);
            theme.PaintComboFrame(sheet.Dc(), data);
        }
    RECT margins;
    theme.GetControlContentMargins(margins);
    CString metrics;
    metrics.Format(L"drop-down %d px, margins %ld %ld %ld %ld, line %d px", theme.GetDropDownButtonExtent(),
                   margins.left, margins.top, margins.right, margins.bottom, theme.GetTextLineHeight(false));
    // A bar as wide as the drop-down button and as high as a text line, under the figures.
    const RECT cell = sheet.Cell(metrics, {theme.ScaleForDpi(300, 0), theme.GetTextLineHeight(false)});
    sheet.Dc().FillSolidRect(cell.left, cell.top, theme.GetDropDownButtonExtent(), cell.bottom - cell.top,
                             theme.ColorByIndex(COLOR_HIGHLIGHT));
    sheet.Heading(L"Property grid frame");
    const RECT frame = sheet.Cell(L"3D frame", size);
    sheet.Dc().FillSolidRect(&frame, theme.ColorByIndex(COLOR_WINDOW));
    theme.PaintFrame3dRect(sheet.Dc(), frame, nullptr);
}
