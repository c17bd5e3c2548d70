// Gallery section of date-picker parts: a whole picker's frame, background and calendar area, a month
// caption, the line above the buttons and the two buttons in their states.
#include "tools/gallery/GallerySections.h"

// Assembles one mock picker from separate theme calls, working from the outside in, then shows a
// single button in three states in cells of its own. The rectangles are all derived from the
// picker cell: the client area is inset first, and the calendar, caption, separator and buttons
// are measured from its edges. The paint order matters, since later parts lie on top of the
// background.
void GalleryDatePickers(CGallerySheet& sheet, CVzPaintManager& theme)
{
    sheet.Heading(L"Date picker: frame, background, month caption, separator and buttons");
    auto scale = [&theme](int value, int axis) { return theme.ScaleForDpi(value, axis); };
    const RECT cell = sheet.Cell(L"picker", {scale(180, 0), scale(150, 1)});
    CDC& dc = sheet.Dc();
    RECT client = cell;
    theme.PaintDatePickerBorder(dc, client, nullptr);
    ::InflateRect(&client, -4, -4);
    const int captionHeight = scale(20, 1), buttonHeight = scale(22, 1);
    // At 96 DPI the client area is 172 by 142, so the calendar keeps 142 - 24 - 30 = 88 pixels of
    // height between the caption and the buttons.
    const RECT calendar = {client.left + 4, client.top + captionHeight + 4, client.right - 4,
                           client.bottom - buttonHeight - 8};
    theme.PaintDatePickerBackground(dc, client, calendar, nullptr);
    const RECT caption = {client.left, client.top, client.right, client.top + captionHeight};
    RECT inner = caption;
    ::InflateRect(&inner, -1, -1);
    theme.PaintDatePickerCaption(true, true, dc, 2026, 12, caption, inner, inner, RECT{}, RECT{}, nullptr);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(theme.ColorByIndex(COLOR_BTNTEXT));
    // DrawText takes a rectangle it may modify, hence a copy of the constant caption.
    RECT title = caption;
    dc.DrawText(L"December 2026", -1, &title, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    // One pixel high; it ends 2 pixels above the buttons, whose top is buttonHeight + 2 above the
    // client bottom.
    const RECT separator = {client.left + 4, calendar.bottom + 3, client.right - 4, calendar.bottom + 4};
    theme.PaintDatePickerSeparator(dc, separator, nullptr);
    const int buttonWidth = scale(60, 0);
    const RECT today = {client.left + 8, client.bottom - buttonHeight - 2, client.left + 8 + buttonWidth,
                        client.bottom - 2};
    // Shares the top and bottom of the first button so that the two stay level.
    const RECT none = {client.right - 8 - buttonWidth, today.top, client.right - 8, today.bottom};
    const HFONT font = HFONT(theme.fontNormal.GetSafeHandle());
    theme.PaintDatePickerButton(dc, today, 1, L"Today", false, true, false, false, font, nullptr);
    theme.PaintDatePickerButton(dc, none, 2, L"None", false, true, false, false, font, nullptr);

    const struct
    {
        LPCWSTR name;
        bool pressed, hovered;
    } states[] = {{L"button normal", false, false}, {L"button hovered", false, true}, {L"button pressed", true, true}};
    for (const auto& state : states) {
        const RECT button = sheet.Cell(state.name, {buttonWidth, buttonHeight});
        dc.FillSolidRect(&button, theme.ColorByIndex(1000));
        theme.PaintDatePickerButton(dc, button, 1, L"Today", false, true, state.pressed, state.hovered, font,
                                    nullptr);
    }
}
