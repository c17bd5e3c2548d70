// Gallery sections of the side-pane parts: the shortcut bar (background, scroll buttons, items in their
// states with horizontal and turned captions, the rename field), the navigation pane (caption, large and
// small items, section headers, configuration button, splitter and grip) and the task pane (the pane
// with groups and captions in their states, the caption bar's corners and split gradient).
#include "tools/gallery/GallerySections.h"

#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/paint/VzPaintShortcutBarItemData.h"

namespace {

using ItemData = CVzPaintManager::PAINTSHORTCUTBARITEMDATA;

// A caption and the item state bits to show under it. MakeItem adds kStatePreferFirstIcon to the
// bits, so it is not listed in the tables.
struct ShortcutState
{
    LPCWSTR name;
    BYTE flags;
};

// An item filling the cell: the icon centred at the top, the caption below it.
ItemData MakeItem(const RECT& cell, CVzCmdIcon& icon, int iconSize, int iconTop, LPCWSTR lpszCaption, BYTE state,
                  CFont& font)
{
    ItemData data;
    // The record keeps the address of the caller's icon, so the icon must live until the item is
    // painted.
    data.m_pIcon1 = &icon;
    // The cast is needed because | on two bytes yields an int.
    data.m_nStateFlags = BYTE(state | ItemData::kStatePreferFirstIcon);
    data.m_rcItem = cell;
    // Centres the icon across the cell: a cell from 0 to 80 with an icon of 32 puts it at 24 to
    // 56.
    const int iconLeft = (cell.left + cell.right - iconSize) / 2;
    data.m_rcIcon = {iconLeft, cell.top + iconTop, iconLeft + iconSize, cell.top + iconTop + iconSize};
    // iconTop serves as the gap both above and below the icon. With a gap of 6, an icon of 32 and
    // a cell 70 high, the icon ends at 38 and the caption takes 44 to 68.
    data.m_rcCaption = {cell.left + 4, data.m_rcIcon.bottom + iconTop, cell.right - 4, cell.bottom - 2};
    // The clip is the whole cell, wider than the caption rectangle, so the margins of 4 and 2
    // don't cut the text.
    data.m_rcCaptionClip = cell;
    data.m_strCaption = lpszCaption;
    // Only the handle is stored; the font object stays with the theme and must outlive the record.
    data.m_hFont = HFONT(font.GetSafeHandle());
    return data;
}

// Paints the items with horizontal captions first, one for each state, then two with turned
// captions. Every cell gets the bar's background first, as the item is painted on top of it.
void ShortcutItems(CGallerySheet& sheet, CVzPaintManager& theme, CVzCmdIcon& icon)
{
    // Callers pass axis 0 for widths, 1 for heights and 2 for square icon sizes.
    auto scale = [&theme](int value, int axis) { return theme.ScaleForDpi(value, axis); };
    const int iconSize = scale(32, 2);
    // States build on each other: pressed also carries the hover bit, and renaming also carries
    // the selected caption bit.
    const ShortcutState states[] = {
        {L"item normal", 0},
        {L"item hovered", ItemData::kStateHover},
        {L"item pressed", ItemData::kStateHover | ItemData::kStatePressed},
        {L"selected caption", ItemData::kStateSelectedCaption},
        {L"renaming", ItemData::kStateSelectedCaption | ItemData::kStateEditingCaption},
    };
    for (const ShortcutState& state : states) {
        const RECT cell = sheet.Cell(state.name, {scale(80, 0), scale(70, 1)});
        theme.PaintShortcutBarBackground(sheet.Dc(), cell, nullptr);
        ItemData data = MakeItem(cell, icon, iconSize, scale(6, 1), L"Inbox", state.flags, theme.fontNormal);
        theme.PaintShortcutBarItem(sheet.Dc(), data);
    }
    // A vertical bar: the icon above a turned caption, read from the bottom up or from the top down.
    const struct
    {
        LPCWSTR name;
        BYTE direction;
        // A reference to the theme's own font, since CFont can't be copied. Each reading direction
        // needs its matching turned font.
        CFont& font;
    } turned[] = {{L"turned up", 0, theme.fontBoldVertLeft},
                  {L"turned down", ItemData::kDirectionTopDown, theme.fontBoldVertRight}};
    for (const auto& item : turned) {
        const RECT cell = sheet.Cell(item.name, {scale(44, 0), scale(110, 1)});
        theme.PaintShortcutBarBackground(sheet.Dc(), cell, nullptr);
        // The cell is narrow and tall: at 44 by 110 the icon takes 4 to 36 and leaves 40 to 108
        // for the turned caption.
        ItemData data = MakeItem(cell, icon, iconSize, 4, L"Calendar",
                                 ItemData::kStateVerticalCaption | ItemData::kStateHover, item.font);
        // MakeItem has no parameter for the direction, so it is set here, before the record is
        // painted.
        data.m_nDirectionFlags = item.direction;
        theme.PaintShortcutBarItem(sheet.Dc(), data);
    }
}

// The two flags horz and upOrLeft together choose the arrow: false and true give up, true and true
// give left. Turning upOrLeft off gives down or right.
void ShortcutScrollButtons(CGallerySheet& sheet, CVzPaintManager& theme)
{
    const struct
    {
        LPCWSTR name;
        bool horz, upOrLeft, hover, pressed;
    } buttons[] = {{L"up", false, true, false, false},     {L"down hovered", false, false, true, false},
                   {L"down pressed", false, false, true, true}, {L"left", true, true, false, false},
                   {L"right hovered", true, false, true, false}, {L"right pressed", true, false, true, true}};
    const SIZE size = {theme.ScaleForDpi(24, 0), theme.ScaleForDpi(18, 1)};
    for (const auto& button : buttons) {
        const RECT cell = sheet.Cell(button.name, size);
        theme.PaintShortcutBarBackground(sheet.Dc(), cell, nullptr);
        // The arguments run orientation, cell, side, hover, pressed. The cell sits between the
        // flags, so the table can't simply be passed in its own order.
        theme.PaintShortcutBarScrollButton(sheet.Dc(), button.horz, cell, button.upOrLeft, button.hover,
                                           button.pressed, nullptr);
    }
}

// Runs one state table twice, first for wide items with the large icon, then for narrow ones with
// the small icon. The flag after the icon tells the painter which kind it is.
void NavigationItems(CGallerySheet& sheet, CVzPaintManager& theme, CVzCmdIcon& largeIcon, CVzCmdIcon& smallIcon)
{
    const struct
    {
        LPCWSTR name;
        bool hover, pressed, selected;
    } states[] = {{L"normal", false, false, false},   {L"hovered", true, false, false},
                  {L"pressed", false, true, false},   {L"selected", false, false, true},
                  {L"hot selected", true, false, true}};
    for (const auto& state : states) {
        // Wide enough for the icon and its text; the small cells below are only 32 wide, close to
        // the icon's own size.
        const RECT cell = sheet.Cell(CString(L"large ") + state.name, {theme.ScaleForDpi(130, 0), theme.ScaleForDpi(32, 1)});
        theme.PaintNavigationPaneItem(sheet.Dc(), cell, L"Mail", &largeIcon, true, state.hover, state.pressed,
                                      state.selected);
    }
    for (const auto& state : states) {
        const RECT cell = sheet.Cell(CString(L"small ") + state.name, {theme.ScaleForDpi(32, 0), theme.ScaleForDpi(30, 1)});
        theme.PaintNavigationPaneItem(sheet.Dc(), cell, L"Notes", &smallIcon, false, state.hover, state.pressed,
                                      state.selected);
    }
}

// The rows vary hot, button, expanded and top line. The argument after hot is false in each of
// them.
void NavigationSections(CGallerySheet& sheet, CVzPaintManager& theme)
{
    const struct
    {
        LPCWSTR name;
        bool hot, button, expanded, topLine;
    } headers[] = {{L"section", false, false, false, false},
                   {L"section expanded", false, true, true, false},
                   {L"section hot collapsed", true, true, false, false},
                   {L"section top line", false, true, true, true}};
    for (const auto& header : headers) {
        const RECT cell = sheet.Cell(header.name, {theme.ScaleForDpi(150, 0), theme.ScaleForDpi(22, 1)});
        theme.PaintNavigationPaneSectionHeader(sheet.Dc(), cell, L"Favorite Folders", header.hot, false,
                                               header.button, header.expanded, header.topLine);
    }
}

// Lays out a whole pane in one cell, then shows its caption, configuration button, splitters and
// grip dots on their own. In the pane, the caption and section are placed from the top down, the
// item rows from the bottom up.
void NavigationPane(CGallerySheet& sheet, CVzPaintManager& theme, CVzCmdIcon& largeIcon, CVzCmdIcon& smallIcon)
{
    auto scale = [&theme](int value, int axis) { return theme.ScaleForDpi(value, axis); };
    // A whole pane: caption, content, splitter, two large items and the row of small ones.
    const RECT pane = sheet.Cell(L"pane", {scale(170, 0), scale(230, 1)});
    CDC& dc = sheet.Dc();
    theme.PaintNavigationPaneBackground(dc, pane, nullptr);
    // The separate cells below reuse the caption, row and splitter heights, so those parts have
    // the same height there as in the pane.
    const int captionHeight = scale(26, 1), itemHeight = scale(32, 1), rowHeight = scale(30, 1),
              splitterHeight = scale(7, 1);
    // The parts stay one pixel inside the pane to leave room for the border, which is painted
    // last.
    const RECT caption = {pane.left + 1, pane.top + 1, pane.right - 1, pane.top + 1 + captionHeight};
    theme.PaintNavigationPaneCaption(dc, caption, L"Mail");
    // Each rectangle above this row takes its bottom from the top of the one below. For a pane
    // from 0 to 230 the small row is 199 to 229, the large items 167 to 199 and 135 to 167, and
    // the splitter 128 to 135.
    const RECT row = {pane.left + 1, pane.bottom - 1 - rowHeight, pane.right - 1, pane.bottom - 1};
    const RECT second = {row.left, row.top - itemHeight, row.right, row.top};
    const RECT first = {row.left, second.top - itemHeight, row.right, second.top};
    const RECT splitter = {row.left, first.top - splitterHeight, row.right, first.top};
    // Directly under the caption: with the same pane it takes 27 to 49, leaving 49 to 128 as empty
    // content.
    const RECT section = {row.left, caption.bottom, row.right, caption.bottom + scale(22, 1)};
    theme.PaintNavigationPaneSectionHeader(dc, section, L"All Mail Items", false, false, true, true, false);
    theme.PaintNavigationPaneSplitter(dc, splitter, true);
    // The upper item is shown selected and the lower one hovered, so both states can be compared
    // side by side.
    theme.PaintNavigationPaneItem(dc, first, L"Mail", &largeIcon, true, false, false, true);
    theme.PaintNavigationPaneItem(dc, second, L"Calendar", &largeIcon, true, true, false, false);
    const int small = scale(32, 0);
    // Not const, because the loop moves it to the right one width at a time.
    RECT smallItem = {row.left, row.top, row.left + small, row.bottom};
    // The offset also runs after the last item, so smallItem ends just past the third one. The
    // filler below depends on that position.
    for (int i = 0; i < 3; ++i, ::OffsetRect(&smallItem, small, 0))
        theme.PaintNavigationPaneItem(dc, smallItem, L"", &smallIcon, false, i == 1, false, false);
    const RECT config = {row.right - scale(20, 0), row.top, row.right, row.bottom};
    // An item without icon or text fills the rest of the row with its background. With items of 32
    // in a row 168 wide, that is the last 72. It must come before the configuration button, which
    // lies on its right end.
    theme.PaintNavigationPaneItem(dc, {smallItem.left, row.top, row.right, row.bottom}, L"", nullptr, false, false,
                                  false, false);
    theme.PaintNavigationPaneConfigButton(dc, config, false, false);
    // Painted after all the parts so that none of them covers it.
    theme.PaintNavigationPaneBorder(dc, pane);

    const RECT captionCell = sheet.Cell(L"caption", {scale(150, 0), captionHeight});
    theme.PaintNavigationPaneCaption(dc, captionCell, L"Calendar");
    const RECT configCell = sheet.Cell(L"configure", {scale(24, 0), rowHeight});
    // As in the pane, the empty item supplies the background that the configuration button is
    // painted on.
    theme.PaintNavigationPaneItem(dc, configCell, L"", nullptr, false, false, false, false);
    theme.PaintNavigationPaneConfigButton(dc, configCell, false, false);
    const RECT splitterCell = sheet.Cell(L"splitter", {scale(150, 0), splitterHeight});
    theme.PaintNavigationPaneSplitter(dc, splitterCell, true);
    const RECT plainSplitter = sheet.Cell(L"splitter, no grip", {scale(150, 0), splitterHeight});
    theme.PaintNavigationPaneSplitter(dc, plainSplitter, false);
    const RECT dots = sheet.Cell(L"grip dots (6)", {scale(60, 0), scale(8, 1)});
    // The grip painter gets only the two dot colours, so the surface behind the dots is filled
    // here.
    dc.FillSolidRect(&dots, theme.ColorByIndex(COLOR_3DFACE));
    theme.PaintGripDots(dc, dots, theme.ColorByIndex(COLOR_3DDKSHADOW), theme.ColorByIndex(COLOR_WINDOW), 0, 6);
}

// Shows a pane with two groups, then single captions in their states, then bare caption
// backgrounds. Each caption or caption background is painted between SaveDC and RestoreDC, so
// nothing it leaves set in the DC reaches the next part.
void TaskPane(CGallerySheet& sheet, CVzPaintManager& theme)
{
    auto scale = [&theme](int value, int axis) { return theme.ScaleForDpi(value, axis); };
    CDC& dc = sheet.Dc();
    RECT margins;
    theme.GetTaskPaneOuterMargins(margins);
    const int captionHeight = theme.GetTaskGroupCaptionHeight(), gap = theme.GetTaskPaneGroupGap();
    // The groups need two captions, the body and the gap; one more caption height leaves free
    // space below them. With margins of 12, captions of 25 and a gap of 15 the cell is 154 high
    // and the second caption ends at 117.
    const RECT pane = sheet.Cell(L"pane", {scale(200, 0), margins.top + margins.bottom + 2 * captionHeight +
                                                              scale(40, 1) + gap + captionHeight});
    theme.PaintTaskPaneBackground(dc, pane, nullptr);
    // A special group, expanded, with a body; a normal group below it, collapsed and hovered.
    RECT caption = {pane.left + margins.left, pane.top + margins.top, pane.right - margins.right,
                    pane.top + margins.top + captionHeight};
    // The saved level is passed back by number, so levels the painter may have left open above it
    // are dropped too.
    const int saved = dc.SaveDC();
    theme.PaintTaskGroupCaption(dc, caption, L"File and Folder Tasks", false, false, true, true, true, nullptr);
    dc.RestoreDC(saved);
    // The body starts at the caption's bottom edge and has the same width, so the two form one
    // box.
    const RECT body = {caption.left, caption.bottom, caption.right, caption.bottom + scale(40, 1)};
    // Background before border, since both use the same rectangle.
    theme.PaintTaskGroupBackground(dc, body, nullptr);
    theme.PaintTaskGroupBorder(dc, body, nullptr);
    ::OffsetRect(&caption, 0, body.bottom + gap - caption.top);
    // The caption rectangle has been moved by now: its top is the body's bottom plus the gap, its
    // size unchanged.
    const int saved2 = dc.SaveDC();
    theme.PaintTaskGroupCaption(dc, caption, L"Other Places", true, false, false, true, false, nullptr);
    dc.RestoreDC(saved2);

    const struct
    {
        LPCWSTR name;
        // The painter takes special, button, expanded, while the table lists special, expanded,
        // button. Pass the fields by name, never by position.
        bool hover, special, expanded, button;
    } captions[] = {{L"caption", false, false, true, true},
                    {L"caption hovered", true, false, false, true},
                    {L"special", false, true, false, true},
                    {L"special hovered", true, true, true, true},
                    {L"no button", false, false, true, false}};
    for (const auto& state : captions) {
        const RECT cell = sheet.Cell(state.name, {scale(150, 0), captionHeight});
        // The pane's background goes first, so anything the caption leaves unpainted shows the
        // surface it normally lies on.
        theme.PaintTaskPaneBackground(dc, cell, nullptr);
        const int savedCell = dc.SaveDC();
        theme.PaintTaskGroupCaption(dc, cell, L"Details", state.hover, false, state.special, state.button,
                                    state.expanded, nullptr);
        dc.RestoreDC(savedCell);
    }
    const struct
    {
        LPCWSTR name;
        // The left and right flags choose the corners one by one: the special bar rounds only the
        // left. The split bar rounds neither.
        bool special, left, right, split;
    } backgrounds[] = {{L"bar rounded", false, true, true, false}, {L"bar split", false, false, false, true},
                       {L"special bar", true, true, false, false}};
    for (const auto& bar : backgrounds) {
        const RECT cell = sheet.Cell(bar.name, {scale(150, 0), captionHeight});
        // Plain white shows up the shape of the corners, where the bar's background leaves the
        // cell unpainted.
        dc.FillSolidRect(&cell, RGB(255, 255, 255));
        const int savedCell = dc.SaveDC();
        theme.PaintTaskGroupCaptionBackground(dc, cell, false, false, bar.special, bar.left, bar.right, bar.split,
                                              nullptr);
        dc.RestoreDC(savedCell);
    }
}

} // namespace

// Draws the sample icon once and lends it to every item, so it has to stay in scope until
// ShortcutItems returns.
void GalleryShortcutBars(CGallerySheet& sheet, CVzPaintManager& theme)
{
    sheet.Heading(L"Shortcut bar: background, scroll buttons, items");
    CVzCmdIcon icon;
    // The size matches the icon size that ShortcutItems uses for its layout; change both together.
    MakeGallerySampleIcon(icon, theme.ScaleForDpi(32, 2));
    ShortcutScrollButtons(sheet, theme);
    ShortcutItems(sheet, theme, icon);
}

// Both icons are made here because the whole pane and the single items share them by reference.
void GalleryNavigationPanes(CGallerySheet& sheet, CVzPaintManager& theme)
{
    sheet.Heading(L"Navigation pane: pane, caption, items, section headers, splitter");
    CVzCmdIcon largeIcon, smallIcon;
    // Large items use a 24 icon and small ones a 16 icon, each scaled before drawing instead of
    // stretching one bitmap.
    MakeGallerySampleIcon(largeIcon, theme.ScaleForDpi(24, 2));
    MakeGallerySampleIcon(smallIcon, theme.ScaleForDpi(16, 2));
    NavigationPane(sheet, theme, largeIcon, smallIcon);
    NavigationItems(sheet, theme, largeIcon, smallIcon);
    NavigationSections(sheet, theme);
}

// Needs no sample icon, as none of the task pane parts painted here is given one.
void GalleryTaskPanes(CGallerySheet& sheet, CVzPaintManager& theme)
{
    sheet.Heading(L"Task pane: pane with groups, captions, caption bars");
    TaskPane(sheet, theme);
}
