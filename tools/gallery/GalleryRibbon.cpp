// Gallery sections of the ribbon: buttons in their three layouts (tool-group, medium and large) and
// states, texts of one and two lines with the drop-down arrow, separators; the page body, expanded
// groups with their captions and collapsed groups in their states.
#include "tools/gallery/GallerySections.h"

#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonGroup.h"
#include "toolkit/ribbon/nodes/VzRibbonNodeKinds.h"
#include "toolkit/ribbon/page/VzRibbonPage.h"

#include <initializer_list>

namespace {

// A page (no window) holding a group, a tool group in it and one button of each kind, bound to their
// nodes the way a page builds them.
struct RibbonSample
{
    // Members are built in this order and destroyed in reverse. The page and the root node must
    // stay ahead of the rest, since the group node is created under the root and the buttons are
    // constructed with the page's address.
    CVzRibbonPage page;
    CVzRibbonNode root;
    CVzRibbonNodeGroup* pGroupNode;
    CVzRibbonButtonGroup group;
    CVzRibbonButtonToolGroup tools;
    CVzRibbonButton large, medium, small, separator;

    RibbonSample()
        : pGroupNode(new CVzRibbonNodeGroup(10, &root, 0, L"Clipboard")), group(&page), tools(&page),
          large(&page, 11), medium(&page, 12), small(&page, 13), separator(&page, 0)
    {
        // Builds two parallel trees. Nodes: group 10 holds 11, 12, the separator and tool group
        // 14, which holds 13. Buttons: the group holds large, medium and the tool group, which
        // holds small. The separator button is bound but not inserted, as it serves only as an
        // argument for painting.
        Bind(group, pGroupNode);
        auto* pTools = new CVzRibbonNodeToolGroup(14, pGroupNode);
        Bind(tools, pTools);
        Bind(large, new CVzRibbonNode(11, 11, pGroupNode, 0, L"Paste\nSpecial"));
        Bind(medium, new CVzRibbonNode(12, 12, pGroupNode, 0, L"Format Painter"));
        Bind(small, new CVzRibbonNodeToolButton(13, pTools, 0, L"Bold"));
        Bind(separator, new CVzRibbonNode(0, 0, pGroupNode));
        group.InsertChildLast(&large);
        group.InsertChildLast(&medium);
        group.InsertChildLast(&tools);
        tools.InsertChildLast(&small);
        // Works through the bound node, so it must follow Bind. The large button gets 2 and the
        // medium one 1; the small button keeps the size its node starts with.
        large.GetRibbonNode()->SetVisualSize(2, 0);
        medium.GetRibbonNode()->SetVisualSize(1, 0);
    }
    // Sets the initial and the current node to the same one. It must run before anything that
    // reaches the node through GetRibbonNode, such as SetIcons.
    static void Bind(CVzRibbonButton& button, CVzRibbonNode* pNode)
    {
        button.SetInitialCmdNode(pNode);
        button.SetCmdNode(pNode);
    }
    // Fills both icon slots of four nodes, so an icon is there whichever size is asked for. The
    // tool group and the separator get none.
    void SetIcons(CVzCmdIcon& icon16, CVzCmdIcon& icon32)
    {
        for (CVzRibbonButton* p : std::initializer_list<CVzRibbonButton*>{&group, &large, &medium, &small}) {
            p->GetRibbonNode()->GetSmallIcon() = icon16;
            p->GetRibbonNode()->GetLargeIcon() = icon32;
        }
    }
};

struct ButtonState
{
    LPCWSTR name;
    bool bHover, bPushed, bEnabled, bDropDown, bSplit, bPushedDropDown;
};

// The flags build on each other: a split row also has the drop-down flag, and the row with the
// pushed arrow has the pushed flag too.
constexpr ButtonState kStates[] = {{L"rest", false, false, true, false, false, false},
                                   {L"hover", true, false, true, false, false, false},
                                   {L"pushed", false, true, true, false, false, false},
                                   {L"disabled", false, false, false, false, false, false},
                                   {L"drop-down hover", true, false, true, true, false, false},
                                   {L"split hover", true, false, true, true, true, false},
                                   {L"split arrow pushed", false, true, true, true, true, true}};

} // namespace

// Paints three button kinds in seven states, then two separators. The state goes into the paint
// record; the button itself only receives its rectangle.
void GalleryRibbonButtons(CGallerySheet& sheet, CVzPaintManager& theme)
{
    sheet.Heading(L"Ribbon buttons");
    RibbonSample sample;
    CVzCmdIcon icon16, icon32;
    MakeGallerySampleIcon(icon16, 16);
    MakeGallerySampleIcon(icon32, 32);
    sample.SetIcons(icon16, icon32);
    // A DC of the whole screen, used for measuring: the size must be known before the sheet can
    // hand out a cell.
    CClientDC screen(nullptr);
    const struct
    {
        LPCWSTR name;
        CVzRibbonButton* pButton;
    } kinds[] = {{L"large", &sample.large}, {L"medium", &sample.medium}, {L"tool group", &sample.small}};
    for (const auto& kind : kinds)
        for (const ButtonState& state : kStates) {
            const CSize size = theme.MeasureRibbonButton(screen, -1, kind.pButton);
            const RECT cell = sheet.Cell(CString(kind.name) + L" " + state.name, size);
            sheet.Dc().FillSolidRect(&cell, theme.ColorByIndex(COLOR_3DFACE));
            kind.pButton->SetRect(cell);
            // Kept in a local until the paint call is done, so a pointer to its characters in the
            // record would still be valid then.
            const CString strText = kind.pButton->GetText();
            CVzPaintManager::PAINTPUSHBUTTONDATA data(
                kind.pButton, true, cell, strText, kind.pButton->GetIcon(), true, state.bHover, state.bPushed,
                false, state.bEnabled, false, false, false, 1, HFONT(theme.fontNormal.GetSafeHandle()),
                state.bDropDown, 0, true);
            data.m_bSeparatedDropDown = state.bSplit;
            data.m_bPushedDropDown = state.bPushedDropDown;
            theme.PaintRibbonButton(sheet.Dc(), data);
        }
    // The same separator object is passed both times; only the shape of the cell differs, 6 by 60
    // upright and 60 by 6 lying, before scaling.
    for (bool bVertical : {true, false}) {
        const SIZE size = bVertical ? SIZE{theme.ScaleForDpi(6, 0), theme.ScaleForDpi(60, 1)}
                                    : SIZE{theme.ScaleForDpi(60, 0), theme.ScaleForDpi(6, 1)};
        const RECT cell = sheet.Cell(bVertical ? L"separator |" : L"separator -", size);
        sheet.Dc().FillSolidRect(&cell, theme.ColorByIndex(COLOR_3DFACE));
        theme.PaintRibbonSeparator(sheet.Dc(), cell, &sample.separator);
    }
}

// Reuses one group object for all cells, so its state has to be written anew before each paint.
// This runs in three steps: the page body, the group expanded and collapsed, then the group as a
// quick access button, with a last cell that reports the theme's measures as text.
void GalleryRibbonGroups(CGallerySheet& sheet, CVzPaintManager& theme)
{
    sheet.Heading(L"Ribbon groups and page bodies");
    RibbonSample sample;
    CVzCmdIcon icon16, icon32;
    MakeGallerySampleIcon(icon16, 16);
    MakeGallerySampleIcon(icon32, 32);
    sample.SetIcons(icon16, icon32);
    const int nBody = theme.GetRibbonPageBodyHeight(nullptr);
    const RECT body = sheet.Cell(L"page body", {theme.ScaleForDpi(160, 0), nBody});
    sheet.Dc().FillSolidRect(&body, theme.ColorByIndex(COLOR_3DFACE));
    theme.PaintRibbonPageBackground(sheet.Dc(), body, &sample.page);
    const struct
    {
        LPCWSTR name;
        bool bCollapsed, bHover, bPushed;
    } groups[] = {{L"group", false, false, false},
                  {L"group hover", false, true, false},
                  {L"collapsed", true, false, false},
                  {L"collapsed hover", true, true, false},
                  {L"collapsed pushed", true, false, true}};
    for (const auto& g : groups) {
        sample.group.SetCollapsed(g.bCollapsed);
        sample.group.SetHover(g.bHover);
        // The first argument holds the bits to set, the second those to clear, the reverse of
        // CWnd::ModifyStyle. Clearing matters because the group still carries the style of the
        // previous cell.
        sample.group.ModifyStyle(g.bPushed ? CVzBarButton::kStylePressed : 0,
                                 g.bPushed ? 0 : CVzBarButton::kStylePressed);
        const int nWidth = theme.ScaleForDpi(g.bCollapsed ? 56 : 120, 0);
        const RECT cell = sheet.Cell(g.name, {nWidth, nBody - theme.ScaleForDpi(6, 1)});
        sheet.Dc().FillSolidRect(&cell, theme.ColorByIndex(COLOR_3DFACE));
        // The page background goes under the group, so parts the group leaves open show the page
        // and not the plain fill.
        theme.PaintRibbonPageBackground(sheet.Dc(), cell, &sample.page);
        // The caption layout receives only the DC, so the group's rectangle and collapsed state
        // must be set before it, and the layout must precede the paint.
        sample.group.SetRect(cell);
        sample.group.LayoutCaption(sheet.Dc());
        theme.PaintRibbonGroup(sheet.Dc(), cell, &sample.group);
    }
    // The group placed in the quick-access bar: one small button by state, the last pushed look cleared.
    sample.group.SetCollapsed(false);
    sample.group.ModifyStyle(0, CVzBarButton::kStylePressed);
    const SIZE quick = {theme.ScaleForDpi(24, 0), theme.ScaleForDpi(22, 1)};
    for (const auto& g : groups) {
        // Leaves two cells, "group" and "group hover".
        if (g.bCollapsed)
            continue;
        sample.group.SetHover(g.bHover);
        const RECT cell = sheet.Cell(CString(L"quick access ") + g.name, quick);
        sheet.Dc().FillSolidRect(&cell, theme.ColorByIndex(COLOR_3DFACE));
        sample.group.SetRect(cell);
        // False means the theme has not painted the button; the cell then turns white instead of
        // keeping the face colour.
        if (!theme.PaintRibbonQuickAccessGroup(sheet.Dc(), cell, &sample.group))
            sheet.Dc().FillSolidRect(&cell, RGB(255, 255, 255));
    }
    sample.group.SetHover(false);
    CString metrics;
    RECT margins = {};
    theme.GetRibbonPageMargins(margins, nullptr);
    metrics.Format(L"body %d, caption %d (%s), margins %d %d %d %d", nBody,
                   theme.GetRibbonGroupCaptionHeight(nullptr),
                   theme.IsRibbonGroupCaptionAtTop(nullptr) ? L"top" : L"bottom", margins.left, margins.top,
                   margins.right, margins.bottom);
    // The text is the cell's name. Nothing is painted into the cell, which is just 4 high to carry
    // its label.
    sheet.Cell(metrics, {theme.ScaleForDpi(260, 0), 4});
}
