// Gallery section of push buttons: dialog buttons, flat toolbar buttons, drop-down and split buttons,
// vertical toolbar buttons, menu-bar buttons, split buttons of a window (the skinned looks draw
// window buttons from their skins) and a bar button on a ribbon page (the ribbon's look), each in every
// state the record has.
#include "tools/gallery/GallerySections.h"

#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/bars/commandbars/VzMenuControlBar.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/ribbon/page/VzRibbonPage.h"

namespace {

// Draws a table of push buttons, one heading per variant and one cell per state, 12 variants by 9
// states. The two constant tables drive a nested loop: the variant decides shape, icon, text and
// the object the button belongs to, the state decides the look flags. Both are merged into one
// paint record, which the theme paints into the cell the sheet has handed out. The bars, the page
// and the buttons are built once and reused for all cells, because the state travels in the record
// and is not set on the button objects.
struct ButtonState
{
    LPCWSTR name;
    bool hover, pushed, enabled, checked, isDefault, focus, indeterminate;
};
// Rows are filled by position in the order of the fields above, so a field added in the middle
// shifts the flags of each row. "pressed" differs from "pushed" only by the hover flag, and
// "checked" is pushed as well.
constexpr ButtonState kStates[] = {
    {L"normal", false, false, true, false, false, false, false},
    {L"hover", true, false, true, false, false, false, false},
    {L"pressed", true, true, true, false, false, false, false},
    {L"pushed", false, true, true, false, false, false, false},
    {L"disabled", false, false, false, false, false, false, false},
    {L"checked", false, true, true, true, false, false, false},
    {L"default", false, false, true, false, true, false, false},
    {L"focused", false, false, true, false, false, true, false},
    {L"indeterminate", false, false, true, false, false, false, true},
};

enum Style
{
    kDialog,
    kDialogIcon,
    kFlat,
    kDropDown,
    kSplit,
    kSplitArrowPushed,
    kVertical,
    kMenuBar,
    kDocumentClose,
    kWindowSplit,
    kWindowVerticalSplit,
    kRibbonPage,
};
struct Variant
{
    LPCWSTR name;
    Style style;
};
constexpr Variant kVariants[] = {
    {L"push", kDialog},
    {L"push with icon", kDialogIcon},
    {L"toolbar", kFlat},
    {L"drop-down", kDropDown},
    {L"split", kSplit},
    {L"split, arrow pushed", kSplitArrowPushed},
    {L"vertical", kVertical},
    {L"menu bar", kMenuBar},
    {L"document close", kDocumentClose},
    {L"split in a window", kWindowSplit},
    {L"vertical split in a window", kWindowVerticalSplit},
    {L"bar button on a ribbon page", kRibbonPage},
};

} // namespace

void GalleryPushButtons(CGallerySheet& sheet, CVzPaintManager& theme)
{
    CVzCmdIcon icon;
    MakeGallerySampleIcon(icon, theme.ScaleForDpi(16, 2));
    CVzToolControlBar toolbar;
    CVzMenuControlBar menuBar;
    CVzRibbonPage ribbonPage;
    // The same class three times, told apart by the bar or page passed in. The parents are
    // declared first, so they are destroyed after the buttons that were given their addresses.
    CVzBarButton toolbarButton(&toolbar), menuBarButton(&menuBar), ribbonPageButton(&ribbonPage);
    CVzBarMdiRightButton closeButton(&menuBar);
    // A window object without a window: the button of a dialog.
    CWnd dialogButton;
    for (const Variant& variant : kVariants) {
        sheet.Heading(CString(L"Push buttons: ") + variant.name);
        const bool vertical = variant.style == kVertical || variant.style == kWindowVerticalSplit;
        const bool inWindow = variant.style == kDialog || variant.style == kDialogIcon ||
                              variant.style == kWindowSplit || variant.style == kWindowVerticalSplit;
        // The plain vertical variant is missing here on purpose of the table: it gets a drop-down
        // below, but no separate arrow part.
        const bool split = variant.style == kSplit || variant.style == kSplitArrowPushed ||
                           variant.style == kWindowSplit || variant.style == kWindowVerticalSplit;
        const SIZE size = vertical ? SIZE{theme.ScaleForDpi(26, 0), theme.ScaleForDpi(80, 1)}
                          : variant.style == kDocumentClose
                              ? SIZE{theme.ScaleForDpi(18, 0), theme.ScaleForDpi(18, 1)}
                              : SIZE{theme.ScaleForDpi(92, 0), theme.ScaleForDpi(26, 1)};
        for (const ButtonState& state : kStates) {
            const RECT cell = sheet.Cell(state.name, size);
            // "vertical" covers both upright variants, so the vertical split in a window has an
            // icon while the horizontal one has none.
            const bool withIcon = variant.style == kDialogIcon || variant.style == kFlat ||
                                  variant.style == kDropDown || variant.style == kSplit ||
                                  variant.style == kSplitArrowPushed || variant.style == kRibbonPage || vertical;
            const bool flat = !inWindow;
            const bool dropDown = variant.style == kDropDown || split || vertical;
            // The cast in the innermost branch gives the chain its type: CWnd* and CVzBarButton*
            // have no common type for ?:, but once one side is CObject* the other pointers convert
            // to it.
            CObject* pSource = variant.style == kMenuBar         ? static_cast<CObject*>(&menuBarButton)
                               : variant.style == kDocumentClose ? &closeButton
                               : variant.style == kRibbonPage    ? &ribbonPageButton
                               : inWindow                        ? static_cast<CObject*>(&dialogButton)
                                                                 : &toolbarButton;
            LPCWSTR text = variant.style == kDocumentClose ? L""
                           : variant.style == kMenuBar     ? L"&File"
                                                           : L"&Apply";
            CVzPaintManager::PAINTPUSHBUTTONDATA data(
                pSource, !vertical, cell, text, withIcon ? &icon : nullptr, flat, state.hover, state.pushed,
                state.indeterminate, state.enabled, true, state.focus, state.isDefault, 1 | 8,
                HFONT(theme.fontNormal.GetSafeHandle()), dropDown,
                variant.style == kDocumentClose ? SC_CLOSE : 0, false);
            data.m_bChecked = state.checked;
            data.m_nIconAlignment = vertical ? 0 | 4 : 0 | 8;
            data.m_rcIconMargins = {3, 3, 3, 3};
            data.m_bSeparatedDropDown = split;
            // Moves the pressed look from the button to its arrow. It applies to "pressed",
            // "pushed" and "checked", the three states with the pushed flag; "pressed" keeps its
            // hover flag. In the other six states the record equals that of the plain split
            // variant.
            if (variant.style == kSplitArrowPushed && state.pushed) {
                data.m_bPushed = 0;
                data.m_bPushedDropDown = 1;
            }
            theme.PaintPushButton(sheet.Dc(), data);
        }
    }
}
