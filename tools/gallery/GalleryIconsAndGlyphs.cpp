// Gallery section of icon placement and system-command glyphs: an icon in every control state, the
// five command glyphs in every state, the pane border and the face and edge colours.
#include "tools/gallery/GallerySections.h"

#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/core/images/VzGdiSupport.h"

namespace {

// One row per control state. The icons use every row, the command glyphs only the first four.
struct State
{
    LPCWSTR name;
    bool enabled, hover, pushed;
    // COLORREF(-1) in all rows but the last, which carries a real colour.
    COLORREF accent;
};

} // namespace

// Draws a blue square partly covered by an orange ellipse and hands the bitmap to the icon.
// Returns false if the bitmap can't be created or selected; the icon is then left untouched.
bool MakeGallerySampleIcon(CVzCmdIcon& icon, int nSize)
{
    // The same value fills the background and is passed to AssignFromHBitmap, so the two must stay
    // equal and no shape may use this colour.
    constexpr COLORREF kKey = RGB(255, 0, 255);
    // Declared outside the block because it must outlive the memory DC, which is destroyed at the
    // closing brace.
    HBITMAP bitmap = nullptr;
    {
        CVzScopedMemoryDc dc(nullptr);
        bitmap = CreateDibSection32(dc.GetDc(), nSize, nSize, nullptr, true);
        // Either step can fail. Only a failed selection leaves a bitmap to delete, hence the
        // second test inside.
        if (!bitmap || !dc.SelectBorrowedBitmap(bitmap)) {
            if (bitmap)
                ::DeleteObject(bitmap);
            return false;
        }
        CDC* pDC = CDC::FromHandle(dc.GetDc());
        pDC->FillSolidRect(0, 0, nSize, nSize, kKey);
        // At size 16 the square covers 2 to 10 across and 5 to 13 down; the ellipse, bounded by 5
        // to 14 and 2 to 10, is painted over its upper right.
        pDC->FillSolidRect(nSize / 8, nSize / 3, nSize / 2, nSize / 2, RGB(40, 110, 200));
        HBRUSH brush = ::CreateSolidBrush(RGB(230, 160, 20));
        // The old brush and pen are put back before the new brush is deleted, since a GDI object
        // must not be deleted while selected. The stock pen needs no deletion.
        HGDIOBJ oldBrush = ::SelectObject(dc.GetDc(), brush);
        HGDIOBJ oldPen = ::SelectObject(dc.GetDc(), ::GetStockObject(BLACK_PEN));
        ::Ellipse(dc.GetDc(), nSize / 3, nSize / 8, nSize - nSize / 8, nSize * 5 / 8);
        ::SelectObject(dc.GetDc(), oldPen);
        ::SelectObject(dc.GetDc(), oldBrush);
        ::DeleteObject(brush);
    }
    // The icon takes the bitmap over once the DC has let it go.
    return icon.AssignFromHBitmap(bitmap, kKey);
}

void GalleryIconsAndGlyphs(CGallerySheet& sheet, CVzPaintManager& theme)
{
    sheet.Heading(L"Icon placement and system-command glyphs");
    CVzCmdIcon icon;
    MakeGallerySampleIcon(icon, theme.ScaleForDpi(16, 2));
    // The glyph loop below takes rows 0 to 3 by index, so a new state belongs after them unless
    // the glyphs should show it too.
    const State states[] = {
        {L"normal", true, false, false, COLORREF(-1)},    {L"hover", true, true, false, COLORREF(-1)},
        {L"pressed", true, false, true, COLORREF(-1)},    {L"disabled", false, false, false, COLORREF(-1)},
        {L"disabled accent", false, false, false, theme.ColorByIndex(COLOR_3DSHADOW)},
    };
    const SIZE box = {theme.ScaleForDpi(28, 0), theme.ScaleForDpi(28, 1)};
    for (const State& state : states) {
        const RECT cell = sheet.Cell(CString(L"icon ") + state.name, box);
        theme.PaintIcon(sheet.Dc(), true, &icon, cell, state.pushed, state.enabled, state.hover, 9, false, nullptr,
                        nullptr, nullptr, state.accent);
    }
    const struct
    {
        UINT command;
        LPCWSTR name;
    } commands[] = {{SC_CLOSE, L"close"},
                    {SC_MINIMIZE, L"minimize"},
                    {SC_MAXIMIZE, L"maximize"},
                    {SC_RESTORE, L"restore"},
                    {SC_CONTEXTHELP, L"help"}};
    const SIZE glyphBox = {theme.ScaleForDpi(18, 0), theme.ScaleForDpi(18, 1)};
    // Five commands in four states make 20 cells. The accent row is left out because the glyph
    // painter takes no accent colour.
    for (const auto& command : commands)
        for (int i = 0; i < 4; ++i) {
            const RECT cell = sheet.Cell(CString(command.name) + L" " + states[i].name, glyphBox);
            theme.PaintSysCmdGlyph(sheet.Dc(), command.command, cell, states[i].hover, states[i].pushed,
                                   states[i].enabled);
        }
    RECT cell = sheet.Cell(L"pane border", {60, 30});
    theme.PaintPaneBorder(sheet.Dc(), cell);
    COLORREF colors[4];
    // The four results arrive in the order of the labels in names, which pairs each label with its
    // colour by index.
    theme.GetFaceAndEdgeColors(&colors[0], &colors[1], &colors[2], &colors[3]);
    const LPCWSTR names[] = {L"face text", L"face", L"light edge", L"dark edge"};
    for (int i = 0; i < 4; ++i) {
        cell = sheet.Cell(names[i], {30, 16});
        sheet.Dc().FillSolidRect(&cell, colors[i]);
    }
}
