// Gallery section of tool-bar text and combo fields in every state, on a tool bar and on a ribbon page,
// and the backdrops behind fields that host a control window on a tool bar, a menu bar and a vertical bar.
#include "tools/gallery/GallerySections.h"

#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzMenuControlBar.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/pickers/toolfields/VzBarTextFieldButton.h"
#include "toolkit/ribbon/page/VzRibbonPage.h"

// Each cell is first filled with the 3D face colour and then painted over, so a theme that leaves
// part of a field unpainted shows that face through. The first two groups run text before combo,
// four states each, giving eight cells on the bar and eight on the ribbon.
void GalleryToolBarFields(CGallerySheet& sheet, CVzPaintManager& theme)
{
    sheet.Heading(L"Tool-bar text and combo fields (on the tool-bar face)");
    const struct
    {
        LPCWSTR name;
        // The pushed row sets hover as well, so the theme gets both flags together; the disabled
        // row clears all three.
        bool hover, pushed, enabled;
    } states[] = {{L"normal", false, false, true},
                  {L"hot", true, false, true},
                  {L"pushed", true, true, true},
                  {L"disabled", false, false, false}};
    // Widths are scaled with a second argument of 0 and heights with 1. At 144 DPI, one and a half
    // times 96, a 120 by 22 field comes to 180 by 33.
    const SIZE size = {theme.ScaleForDpi(120, 0), theme.ScaleForDpi(22, 1)};
    for (bool combo : {false, true})
        for (const auto& state : states) {
            const RECT cell = sheet.Cell(CString(combo ? L"combo " : L"text ") + state.name, size);
            sheet.Dc().FillSolidRect(&cell, theme.ColorByIndex(COLOR_3DFACE));
            RECT field = cell;
            ::InflateRect(&field, -2, -2);
            RECT text = field;
            ::InflateRect(&text, -1, -1);
            // The text box lies 3 pixels inside the cell, 2 for the field and 1 more for the text.
            // A combo also gives up the drop-down's width on the right, so its text stops before
            // the arrow.
            if (combo)
                text.right -= theme.GetDropDownButtonExtent();
            // No button stands behind these fields, so the record carries null where the ribbon
            // loop passes its button.
            CVzPaintManager::PAINTTOOLBARTEXTFIELDDATA data(nullptr, L"Find text", field, text, combo, state.hover,
                                                            state.pushed, state.enabled);
            theme.PaintToolBarTextField(sheet.Dc(), data);
        }

    // The same fields on a ribbon page.
    CVzRibbonPage page;
    for (bool combo : {false, true})
        for (const auto& state : states) {
            // A new button for each cell, tied to the page, which is declared outside the loops
            // and so outlives it.
            CVzBarTextFieldButton button(combo, size.cx, &page);
            const RECT cell = sheet.Cell(CString(combo ? L"ribbon combo " : L"ribbon text ") + state.name, size);
            sheet.Dc().FillSolidRect(&cell, theme.ColorByIndex(COLOR_3DFACE));
            RECT field = cell;
            ::InflateRect(&field, -4, -4);
            RECT text = field;
            // Here the text box starts out equal to the field, without the extra inset of the
            // first loop, and the drop-down's width is asked for this button.
            if (combo)
                text.right -= theme.GetDropDownButtonExtent(&button);
            CVzPaintManager::PAINTTOOLBARTEXTFIELDDATA data(&button, L"Find text", field, text, combo, state.hover,
                                                            state.pushed, state.enabled);
            theme.PaintToolBarTextField(sheet.Dc(), data);
        }

    CVzToolControlBar toolBar, verticalBar;
    CVzMenuControlBar menuBar;
    // Only these two bars get the horizontal bit; verticalBar is left without it, which is what
    // sets the third backdrop apart.
    toolBar.m_dwStyle |= CBRS_ORIENT_HORZ;
    menuBar.m_dwStyle |= CBRS_ORIENT_HORZ;
    const struct
    {
        LPCWSTR name;
        CVzToolControlBar* bar;
        SIZE size;
    } backdrops[] = {{L"backdrop tool bar", &toolBar, size},
                     {L"backdrop menu bar", &menuBar, size},
                     {L"backdrop vertical", &verticalBar, {size.cy + theme.ScaleForDpi(4, 0), size.cx}}};
    for (const auto& backdrop : backdrops) {
        const RECT cell = sheet.Cell(backdrop.name, backdrop.size);
        sheet.Dc().FillSolidRect(&cell, theme.ColorByIndex(COLOR_3DFACE));
        CVzBarButton button(backdrop.bar);
        // The paint call below takes no rectangle, so the button must be given its place first.
        button.SetRect(cell);
        theme.PaintBarFieldBackdrop(sheet.Dc(), &button);
    }
}
