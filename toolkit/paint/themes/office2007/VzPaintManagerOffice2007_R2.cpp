// The second-release Office 2007 variants' construction. The three share one layout; a table per
// variant holds the skin ids and colours that differ, and ApplySkinSet loads and sets them in
// declaration order. Ids a variant names but the program does not hold leave their skins empty.
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"

#include "toolkit/paint/themes/office2007/VzOffice2007RibbonSkins.h"
#include "toolkit/paint/themes/office2007/VzOfficeGreyHeaderColors.h"
#include "toolkit/paint/themes/VzRgbHex.h"

#include "framework/include/afxres.h"

// Builds three theme classes through one shared routine. Each constructor passes itself and its
// constant SkinSet to ApplySkinSet, then calls the ribbon helper with the matching ribbon set, and
// two of them finish with settings the table has no field for. ApplySkinSet writes straight into
// the members of the base class and hands the scroll bars to a local helper, which turns the set
// into the id structure the base class loads from. The later steps rely on the earlier ones:
// Obsidian reworks scroll-bar images that must already be loaded.
IMPLEMENT_SERIAL(CVzPaintManagerOffice2007_R2_LunaBlue, CVzPaintManagerOffice2007_Impl,
                 VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CVzPaintManagerOffice2007_R2_Obsidian, CVzPaintManagerOffice2007_Impl,
                 VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CVzPaintManagerOffice2007_R2_Silver, CVzPaintManagerOffice2007_Impl, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr UINT kThemeNameLunaBlue = 29758, kThemeNameObsidian = 29759, kThemeNameSilver = 29760;
// Background flag bit 2: the second-release looks paint their window backgrounds skinned.
constexpr BYTE kSkinnedBackgroundFlag = 0x04;
// The state indices in ApplySkinSet run from 1 to 4, so five frames are the fewest that cover
// them.
constexpr int kTabItemFrames = 5;
// ApplySkinSet writes the same sizes again as literals for each side, with width and height
// swapped for sides 2 and 3. Both places must agree.
constexpr SIZE kTabItemFrame = {57, 24}, kTabSeparatorFrame = {1, 24};
constexpr int kPushButtonFrames = 6;

// What differs between the three second-release sets.
struct SkinSet
{
    // Skins taken from the blue set and turned grey instead of loaded from ids of their own.
    bool bGreyCaptionFromBlue;
    // Luna Blue gives a real colour here; Obsidian and Silver pass kNoColor.
    COLORREF clrDisabledIconTint;
    UINT nFrameActive, nFrameInactive;
    COLORREF clrCaptionTextActive, clrCaptionTextInactive;
    // Luna Blue and Silver name the same two ids, 29018 and 29021; Silver's copies are turned grey
    // while loading.
    UINT nCaptionHover, nCaptionPressed;
    // Help, close, maximize, restore, minimize.
    UINT nGlyphs[5];
    // The floating frame and its caption have separate fields because Obsidian gives them
    // different colours, 0x313C42 and 0x4A515A. In the other two sets they are equal.
    COLORREF clrAccentFirst, clrAccentSecond, clrFloatingFrame, clrFloatingCaptionBack, clrBarCaptionText;
    COLORREF clrCaptionButtonGlyph6;
    // Top, middle and bottom, in that order. Silver repeats one colour, so its three values do not
    // differ.
    COLORREF clrDocument[3];
    UINT nDocument;
    RECT rcStatusPadding;
    UINT nStatusBackground, nStatusBackgroundAlt, nStatusSeparator;
    COLORREF clrStatusText, clrStatusTextAlt;
    UINT nTabItem;
    // Decides whether the nTabItem strip is loaded with PreMultipliedFlag. Silver alone says
    // false; the selected strip gets the flag in every set.
    bool bTabItemFlag;
    UINT nTabItemSelected, nTabArea, nTabSeparator;
    // Used for all four edges on every side: 4 in Obsidian, 3 in the other two.
    int nTabAreaPadding;
    COLORREF clrTabItemText, clrTabItemTextSelected;
    UINT nCheckBox;
    // Navigation pane: the first four gradient colours and the seven colours; -1 keeps the base value.
    DWORD navGradient[4];
    // Keeping works entry by entry: Silver replaces six of these colours and leaves entry 2 at the
    // base value.
    DWORD navColor[7];
    UINT nComboButton;
    COLORREF clrFieldBack;
    COLORREF clrFieldFrame[4];
    UINT nSliderPlus, nSliderMinus, nSliderThumb;
    COLORREF clrZoomTrack[4];
    // One strip per direction; the helper uses each for both skin variants of that direction.
    UINT nScrollStripHorizontal, nScrollStripVertical;
    // Track and pressed-page images of the first and second skin variant.
    UINT nTrack1, nPressedPage1, nTrack2, nPressedPage2;
    // A zero first entry means the set has no colours of its own and gets the shared grey ones.
    // Only that entry is tested, so Luna Blue may hold 0x000000 at entry 10, but a set whose first
    // colour is black could not be expressed.
    DWORD headerColors[13];
    UINT nPushButton, nSplitBody, nSplitArrow, nFieldButton, nDropDownArrow;
    COLORREF clrFileMenuText;
    UINT nResizeBar, nResizeBarVertical, nResizeGripper, nResizeGripperVertical;
    UINT nMenuCaption, nFileMenuBorder, nResizingGripper;
};

// All 32 bits are set, so the marker cannot equal a colour written as six hex digits, white
// (0xFFFFFF) included.
constexpr DWORD kKeep = DWORD(-1);

// The values are matched to the SkinSet fields purely by position. Many neighbouring fields are
// plain unsigned numbers, so two swapped ids or colours still compile and show up only on screen.
// A new field needs a value at the same place in all three tables.
const SkinSet kLunaBlue = {false,
                           RgbHex(0xBFDBFF),
                           29331,
                           29335,
                           RgbHex(0x3E6AAA),
                           RgbHex(0x697079),
                           29018,
                           29021,
                           {29580, 29006, 29009, 29015, 29012},
                           RgbHex(0xBFDBFF),
                           RgbHex(0xFFC85B),
                           RgbHex(0x3165A5),
                           RgbHex(0x3165A5),
                           RgbHex(0x154A93),
                           RgbHex(0xFFFFFF),
                           {RgbHex(0x88AAD6), RgbHex(0x567DB0), RgbHex(0x6591CD)},
                           29321,
                           {0, 1, 0, 1},
                           29455,
                           29451,
                           29459,
                           RgbHex(0x808080),
                           RgbHex(0x000000),
                           29501,
                           true,
                           29504,
                           29507,
                           29511,
                           3,
                           RgbHex(0x161664),
                           RgbHex(0x161664),
                           29260,
                           {0xE3EFFF, 0xC5DEFF, 0xADD1FF, 0xC1DCFF},
                           {0xFFFFFF, 0xB6D6FF, 0x6593CF, 0x15428B, 0x000000, 0x204D89, 0x4371B0},
                           29053,
                           RgbHex(0xEAF2FB),
                           {RgbHex(0xABC1DE), RgbHex(0xB3C7E1), RgbHex(0xB3C7E1), RgbHex(0xABC1DE)},
                           29254,
                           29257,
                           29251,
                           {RgbHex(0xDEE2EC), RgbHex(0x7496C2), RgbHex(0xB3C8E6), RgbHex(0x7FA4D3)},
                           29055,
                           29056,
                           29065,
                           29067,
                           29068,
                           29069,
                           {0xFCFDFF, 0xC5DEFF, 0x9AC6FF, 0x9AC6FF, 0x9AC6FF, 0xFCFDFF, 0xC5DEFF, 0x6593CF,
                            0x9AC6FF, 0x9AC6FF, 0x000000, 0xD5E4F2, 0x154A93},
                           29099,
                           29097,
                           29098,
                           29534,
                           29192,
                           RgbHex(0x14145A),
                           29262,
                           29263,
                           29264,
                           29265,
                           29280,
                           29431,
                           29248};

// Every navigation pane entry is kKeep, so that pane stays as the base class set it. The empty
// braces for the header colours zero the array, which selects the grey ones.
const SkinSet kObsidian = {false,
                           kNoColor,
                           29332,
                           29336,
                           RgbHex(0xFFFFFF),
                           RgbHex(0xB7B7B7),
                           29019,
                           29022,
                           {29581, 29007, 29010, 29016, 29013},
                           RgbHex(0xADAEBD),
                           RgbHex(0xFFE38C),
                           RgbHex(0x313C42),
                           RgbHex(0x4A515A),
                           RgbHex(0x000000),
                           RgbHex(0xFFFFFF),
                           {RgbHex(0x484848), RgbHex(0x2D2D2D), RgbHex(0x0A0A0A)},
                           29322,
                           {0, 2, 0, 1},
                           29456,
                           29452,
                           29460,
                           RgbHex(0x808080),
                           RgbHex(0xFFFFFF),
                           29502,
                           true,
                           29505,
                           29508,
                           29512,
                           4,
                           RgbHex(0xFFFFFF),
                           RgbHex(0x000000),
                           29261,
                           {kKeep, kKeep, kKeep, kKeep},
                           {kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep},
                           29054,
                           RgbHex(0xE8E8E8),
                           {RgbHex(0x898989), RgbHex(0x898989), RgbHex(0x898989), RgbHex(0x898989)},
                           29255,
                           29258,
                           29252,
                           {RgbHex(0xCCCCCC), RgbHex(0x252525), RgbHex(0x949597), RgbHex(0x444547)},
                           29057,
                           29058,
                           29070,
                           29071,
                           29072,
                           29073,
                           {},
                           29102,
                           29100,
                           29101,
                           29535,
                           29193,
                           RgbHex(0x000000),
                           29266,
                           29267,
                           29268,
                           29269,
                           29281,
                           29432,
                           29249};

// The only set that turns blue caption images grey. It shares many ids with Obsidian, among them
// the check box, combo button, zoom slider, scroll bars and push buttons, so replacing one of
// those images changes both looks.
const SkinSet kSilver = {true,
                         kNoColor,
                         29333,
                         29337,
                         RgbHex(0x5C626A),
                         RgbHex(0x697079),
                         29018,
                         29021,
                         {29580, 29006, 29009, 29015, 29012},
                         RgbHex(0xF4F7FB),
                         RgbHex(0xFFE38C),
                         RgbHex(0x7A7999),
                         RgbHex(0x7A7999),
                         RgbHex(0x4C535C),
                         RgbHex(0x000000),
                         {RgbHex(0xC8CBD3), RgbHex(0xC8CBD3), RgbHex(0xC8CBD3)},
                         29323,
                         {0, 1, 0, 1},
                         29457,
                         29453,
                         29461,
                         RgbHex(0x808080),
                         RgbHex(0x202020),
                         29503,
                         false,
                         29506,
                         29509,
                         29513,
                         3,
                         RgbHex(0x545454),
                         RgbHex(0x808080),
                         29261,
                         {0xEBEEFA, 0xD7DBE5, 0xC5C7D1, 0xD4D8E2},
                         {0xFFFFFF, 0x787797, kKeep, 0x15428B, 0x000000, 0x4C535C, 0x656870},
                         29054,
                         RgbHex(0xE8E8E8),
                         {RGB(169, 177, 184), RGB(169, 177, 184), RGB(169, 177, 184), RGB(169, 177, 184)},
                         29255,
                         29258,
                         29252,
                         {RgbHex(0xCCCCCC), RgbHex(0x252525), RgbHex(0x949597), RgbHex(0x444547)},
                         29057,
                         29058,
                         29070,
                         29071,
                         29072,
                         29073,
                         {},
                         29102,
                         29100,
                         29101,
                         29536,
                         29193,
                         RgbHex(0x000000),
                         29266,
                         29267,
                         29268,
                         29269,
                         29281,
                         29433,
                         29249};

// The scroll-bar skins of the second-release sets: the blue glyphs and grippers, the set's strips and tracks.
void LoadScrollBarSkins(CVzPaintManagerOffice2007_Impl& theme, const SkinSet& set)
{
    // The glyph ids are the same in all three sets and run downwards, from 29064 to 29061; their
    // order decides which part each image lands on.
    const UINT glyphs[4] = {29064, 29063, 29062, 29061};
    // Each four-entry array has one value per scroll-bar skin: horizontal and vertical of the
    // first variant, then of the second. Strips therefore alternate by direction, while tracks and
    // pressed pages change after the second entry. For Luna Blue the strips are 29055, 29056,
    // 29055, 29056 and the tracks 29065, 29065, 29068, 29068.
    CVzPaintManagerOffice2007_Impl::ScrollBarSkinIds ids = {
        true,
        {set.nScrollStripHorizontal, set.nScrollStripVertical, set.nScrollStripHorizontal,
         set.nScrollStripVertical},
        {15, 21, 15, 21},
        {29059, 29060, 29059, 29060},
        8,
        {},
        {set.nTrack1, set.nTrack1, set.nTrack2, set.nTrack2},
        {set.nPressedPage1, set.nPressedPage1, set.nPressedPage2, set.nPressedPage2},
        {0, 2, 0, 2},
        {2, 0, 2, 0}};
    // The glyph table was left empty above and is filled here with the same row for each skin. The
    // loop variable must be a reference, or the ids would go into a temporary and be lost.
    for (auto& skinGlyphs : ids.nGlyphs)
        std::copy(std::begin(glyphs), std::end(glyphs), skinGlyphs);
    // This is the theme's own member function of the same name, not a call back into this helper.
    theme.LoadScrollBarSkins(ids);
}

// Loads and sets one second-release set, in the order of the members.
void ApplySkinSet(CVzPaintManagerOffice2007_Impl& t, const SkinSet& set)
{
    using Theme = CVzPaintManagerOffice2007_Impl;
    // The bit is added with OR, so flags set by the base constructor stay.
    t.m_nBackgroundFlags |= kSkinnedBackgroundFlag;
    // A shortcut bar shows the skinned background of the window it sits in.
    t.m_nShortcutBarFlags |= CVzPaintManager::kShortcutBarParentBackground;
    t.m_clrDisabledIconTint = set.clrDisabledIconTint;

    // Window frame and caption.
    Theme::LoadSkin(t.m_bmpNcFrameActive, set.nFrameActive, Theme::Make32 | Theme::Key,
                    t.m_clrNcFrameKeyActive);
    Theme::LoadSkin(t.m_bmpNcFrameInactive, set.nFrameInactive, Theme::Make32 | Theme::Key,
                    t.m_clrNcFrameKeyInactive);
    t.m_rcNcFramePaddingActive = t.m_rcNcFramePaddingInactive = {3, 4, 3, 2};
    t.m_nCaptionHeightActive = t.m_nCaptionHeightInactive = 26;
    t.m_clrCaptionTextActive = set.clrCaptionTextActive;
    t.m_clrCaptionTextInactive = set.clrCaptionTextInactive;
    // For Silver this is GreyCopy, otherwise 0. It is added to the hover, pressed and five glyph
    // loads only; the window frames have ids of their own in each set and are loaded without it.
    const unsigned grey = set.bGreyCaptionFromBlue ? unsigned(Theme::GreyCopy) : 0u;
    Theme::LoadSkin(t.m_bmpCaptionButtonHover, set.nCaptionHover, grey);
    Theme::LoadSkin(t.m_bmpCaptionButtonPressed, set.nCaptionPressed, grey);
    // The order must match nGlyphs, because the loop pairs them by index: in Luna Blue index 1
    // loads 29006 into the close glyph.
    CVzBitmapCache* glyphs[] = {&t.m_bmpGlyphHelp, &t.m_bmpGlyphClose, &t.m_bmpGlyphMaximize,
                                &t.m_bmpGlyphRestore, &t.m_bmpGlyphMinimize};
    // The glyph strips are drawn on the magenta key: without keying the caption buttons show it.
    for (int i = 0; i < 5; ++i)
        Theme::LoadSkin(*glyphs[i], set.nGlyphs[i], Theme::Make32 | Theme::Key | grey);

    // Colours of several families.
    t.m_clrThemeAccentFirst = set.clrAccentFirst;
    t.m_clrThemeAccentSecond = set.clrAccentSecond;
    t.m_clrFloatingFrame = set.clrFloatingFrame;
    t.m_clrFloatingCaptionBack = set.clrFloatingCaptionBack;
    t.m_clrBarCaptionTextActive = t.m_clrBarCaptionTextInactive = set.clrBarCaptionText;
    t.m_clrFloatingCaptionText = RgbHex(0xFFFFFF);
    t.m_arrCaptionButtonGlyphColors[6] = set.clrCaptionButtonGlyph6;

    // Document and status bar.
    t.m_clrDocumentTop = set.clrDocument[0];
    t.m_clrDocumentMiddle = set.clrDocument[1];
    t.m_clrDocumentBottom = set.clrDocument[2];
    Theme::LoadSkin(t.m_bmpDocumentBackground, set.nDocument);
    // Set for all three variants; the R1 constructor does not touch this member.
    t.m_bDocumentSkinTopOnly = true;
    t.m_rcStatusPadding = set.rcStatusPadding;
    Theme::LoadSkin(t.m_bmpStatusBackground, set.nStatusBackground);
    Theme::LoadSkin(t.m_bmpStatusBackgroundAlt, set.nStatusBackgroundAlt);
    Theme::LoadSkin(t.m_bmpStatusSeparator, set.nStatusSeparator);
    t.m_clrStatusText = set.clrStatusText;
    t.m_clrStatusTextAlt = set.clrStatusTextAlt;

    // Tabs.
    Theme::LoadRotatedSet(t.m_arrBmpTabItem, set.nTabItem,
                          Theme::Make32 | (set.bTabItemFlag ? unsigned(Theme::PreMultipliedFlag) : 0u),
                          kTabItemFrames, kTabItemFrame);
    // The flag is fixed here, so bTabItemFlag affects the unselected strip alone.
    Theme::LoadRotatedSet(t.m_arrBmpTabItemSelected, set.nTabItemSelected,
                          Theme::Make32 | Theme::PreMultipliedFlag, kTabItemFrames, kTabItemFrame);
    // One frame, the whole image.
    Theme::LoadRotatedSet(t.m_arrBmpTabArea, set.nTabArea, Theme::Make32 | Theme::PreMultipliedFlag, 1,
                          SIZE{});
    // The separator is the one tab image that is also loaded with PreMultiply. It has a single
    // frame, so the count is 1.
    Theme::LoadRotatedSet(t.m_arrBmpTabSeparator, set.nTabSeparator,
                          Theme::Make32 | Theme::PreMultiply | Theme::PreMultipliedFlag, 1,
                          kTabSeparatorFrame);
    // Sides 2 and 3 take the measures of sides 0 and 1 with the axes swapped: a 57 x 24 item
    // becomes 24 x 57 and padding 6, 3, 6, 3 becomes 3, 6, 3, 6. The area padding is equal on all
    // edges and the shift is always 1, so neither needs turning.
    for (int side = 0; side < Theme::kOrientationCount; ++side) {
        const bool across = side >= 2;
        t.m_sizeTabItemFrame[side] = across ? SIZE{24, 57} : SIZE{57, 24};
        t.m_sizeTabSeparator[side] = across ? SIZE{24, 1} : SIZE{1, 24};
        t.m_rcTabItemPadding[side] = across ? RECT{3, 6, 3, 6} : RECT{6, 3, 6, 3};
        const int area = set.nTabAreaPadding;
        t.m_rcTabAreaPadding[side] = {area, area, area, area};
        t.m_rcTabSeparatorPadding[side] = across ? RECT{2, 0, 2, 0} : RECT{0, 2, 0, 2};
        t.m_nTabItemShift[side] = 1;
    }
    // Unlike R1, where hover is frame 0, these sets give no named state to frame 0. The highest
    // index, 4, is the last valid one for kTabItemFrames.
    t.m_nTabFrameHover = 1;
    t.m_nTabFramePressed = 2;
    t.m_nTabFrameSelected = 3;
    t.m_nTabFrameSelectedHover = 4;
    t.m_clrTabItemText = set.clrTabItemText;
    t.m_clrTabItemTextSelected = set.clrTabItemTextSelected;

    // Check and radio boxes, menu items.
    Theme::LoadSkin(t.m_bmpCheckBox, set.nCheckBox);
    Theme::LoadSkin(t.m_bmpRadioButton, 29087);
    t.m_clrMenuIconColumnEdgeDark = RgbHex(0xC5C5C5);
    t.m_clrMenuIconColumnEdgeLight = RgbHex(0xF5F5F5);
    // The seven ids are matched by position and are the same for the three sets, so menu items do
    // not depend on the SkinSet.
    t.LoadMenuItemSkins({29554, 29555, 29556, 29557, 29558, 29046, 29048}, Theme::PreMultipliedFlag);
    // The first two check areas get 1 pixel on each edge and the last two get 2, whereas R1 uses 1
    // for all of them.
    const RECT narrow = {1, 1, 1, 1}, wide = {2, 2, 2, 2};
    const RECT checkArea[4] = {narrow, narrow, wide, wide};
    std::copy(std::begin(checkArea), std::end(checkArea), t.m_arrMenuCheckAreaPadding);

    // Navigation pane.
    for (int i = 0; i < 4; ++i)
        if (set.navGradient[i] != kKeep)
            t.m_arrNavPaneGradient[i] = RgbHex(set.navGradient[i]);
    // A kept entry is skipped rather than written, so it still holds what the base constructor
    // stored. Writing kKeep through RgbHex would replace that with a meaningless colour.
    for (int i = 0; i < 7; ++i)
        if (set.navColor[i] != kKeep)
            t.m_arrNavPaneColor[i] = RgbHex(set.navColor[i]);

    // Combo button and ribbon fields.
    Theme::LoadSkin(t.m_bmpComboButton, set.nComboButton);
    t.m_arrRibbonFieldBackColors[0] = set.clrFieldBack;
    std::copy(std::begin(set.clrFieldFrame), std::end(set.clrFieldFrame), t.m_arrRibbonFieldFrameColors);

    // Scroll bars: a zoom-slider skin per dock side, then the four scroll-bar skins.
    const UINT sides[Theme::SliderSideCount] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM,
                                                AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT};
    // The index selects both the skin and the dock bar id, so the array order above fixes which
    // skin serves which side. The images and track colours are the same for all four.
    for (int side = 0; side < Theme::SliderSideCount; ++side)
        t.m_arrZoomSliderSkins[side].LoadSliderImages(set.nSliderPlus, set.nSliderMinus, set.nSliderThumb,
                                                      set.clrZoomTrack, sides[side], true);
    LoadScrollBarSkins(t, set);

    // Header colours: the blue set's own, the others the grey ones.
    const DWORD* header = set.headerColors[0] ? set.headerColors : kOfficeGreyHeaderColors;
    for (int i = 0; i < 13; ++i)
        t.m_arrScrollHeaderColors[i] = RgbHex(header[i]);

    // Push buttons.
    t.m_arrPushButtonMetrics[1] = 20;
    // The odd entries, 1, 3 and 5, are assigned here; the even ones are left at their base values
    // and are read by the three turning calls below.
    t.m_arrPushButtonMetrics[3] = 23;
    t.m_arrPushButtonMetrics[5] = 10;
    Theme::LoadSkin(t.m_bmpPushButton, set.nPushButton);
    // The height is worked out from the loaded bitmap together with metric 0, so the load must
    // come first. The split body and arrow pass their metrics, 2 and 4, directly.
    Theme::AssignTurned(t.m_bmpPushButtonVertical, t.m_bmpPushButton, 90, kPushButtonFrames,
                        Theme::PushButtonStateHeight(t.m_bmpPushButton, t.m_arrPushButtonMetrics[0]));
    Theme::LoadSkin(t.m_bmpSplitBody, set.nSplitBody);
    Theme::AssignTurned(t.m_bmpSplitBodyVertical, t.m_bmpSplitBody, 90, kPushButtonFrames,
                        t.m_arrPushButtonMetrics[2]);
    Theme::LoadSkin(t.m_bmpSplitArrow, set.nSplitArrow);
    Theme::AssignTurned(t.m_bmpSplitArrowVertical, t.m_bmpSplitArrow, 90, kPushButtonFrames,
                        t.m_arrPushButtonMetrics[4]);

    // Field drop-down button and arrow, menus, file menu, resizing gripper.
    Theme::LoadSkin(t.m_bmpRibbonFieldButton, set.nFieldButton);
    Theme::LoadSkin(t.m_bmpDropDownArrow, set.nDropDownArrow, Theme::Make32 | Theme::Key);
    t.m_clrRibbonFileMenuText = set.clrFileMenuText;
    Theme::LoadSkin(t.m_bmpMenuBorder, 29201, Theme::Make32 | Theme::Key);
    Theme::LoadSkin(t.m_bmpMenuResizeBar, set.nResizeBar);
    Theme::LoadSkin(t.m_bmpMenuResizeBarVertical, set.nResizeBarVertical);
    Theme::LoadSkin(t.m_bmpMenuResizeGripper, set.nResizeGripper, Theme::Make32 | Theme::Key);
    Theme::LoadSkin(t.m_bmpMenuResizeGripperVertical, set.nResizeGripperVertical, Theme::Make32 | Theme::Key);
    // Fixed for all three sets, while the file menu text comes from the table. The two agree only
    // in Luna Blue, where both are 0x14145A.
    t.m_clrMenuCaptionText = RgbHex(0x14145A);
    Theme::LoadSkin(t.m_bmpMenuCaption, set.nMenuCaption);
    t.m_rcMenuCaptionPadding = {0, 2, 0, 2};
    // Left 6, top 12, right 6 and bottom 29: the lower margin is much the largest, as it is in R1
    // with 26 against 8.
    t.m_rcRibbonFileMenuMargins = {6, 12, 6, 29};
    Theme::LoadSkin(t.m_bmpRibbonFileMenuBorder, set.nFileMenuBorder, Theme::Make32 | Theme::Key);
    Theme::LoadSkin(t.m_bmpResizingGripper, set.nResizingGripper, Theme::PreMultipliedFlag);
}

} // namespace

// ---- Construction ----

CVzPaintManagerOffice2007_R2_LunaBlue::CVzPaintManagerOffice2007_R2_LunaBlue()
{
    ApplySkinSet(*this, kLunaBlue);
    // The ribbon helper runs after the shared set, so where both write a member the helper's value
    // stays.
    VzOffice2007Ribbon::ApplyR2(*this, VzOffice2007Ribbon::kLunaBlue);
}

CVzPaintManagerOffice2007_R2_Obsidian::CVzPaintManagerOffice2007_R2_Obsidian()
{
    ApplySkinSet(*this, kObsidian);
    VzOffice2007Ribbon::ApplyR2(*this, VzOffice2007Ribbon::kObsidian);
    // These assignments come last, so neither the shared set nor the ribbon helper can overwrite
    // them.
    m_clrCachedText = RgbHex(0xFFFFFF);
    m_clrObsidianFace = RgbHex(0x535353);
    m_arrRibbonRightAreaText[0] = RgbHex(0xFFFFFF);
    m_arrRibbonRightAreaText[1] = RgbHex(0xB7B7B7);
    // The second-variant skins show their arrows lighter and grey until the bar is hot.
    for (int skin : {ScrollBarHorizontal2, ScrollBarVertical2}) {
        // Bound by reference, so the changes below reach the theme's own skin. Only the two
        // second-variant skins are visited; the first variant keeps its images as loaded.
        auto& images = m_arrScrollBarSkins[skin].m_arrPartImages;
        for (int part : {SkinData::PartFirstGlyph, SkinData::PartSecondGlyph}) {
            // Both hot states must take the normal image before it is adjusted. If the adjustment
            // came first, they would receive the altered arrow and hovering would no longer bring
            // back the original one.
            images[SkinData::StateOtherHot][part] = images[SkinData::StateNormal][part];
            images[SkinData::StateHot][part] = images[SkinData::StateNormal][part];
            // Changes the normal state alone, and only for the two arrow glyphs; tracks and
            // grippers are not touched.
            images[SkinData::StateNormal][part].AdjustHls(kNoColor, 0, 0, 0.75, -1);
        }
    }
}

CVzPaintManagerOffice2007_R2_Silver::CVzPaintManagerOffice2007_R2_Silver()
{
    ApplySkinSet(*this, kSilver);
    VzOffice2007Ribbon::ApplyR2(*this, VzOffice2007Ribbon::kSilver);
    // In hex this is 0x4C535C, the same colour the Silver table gives for bar caption text.
    m_clrArrowEnabled = RGB(76, 83, 92);
}

// ---- Identity ----

UINT CVzPaintManagerOffice2007_R2_LunaBlue::GetThemeNameStringId() const
{
    return kThemeNameLunaBlue;
}

UINT CVzPaintManagerOffice2007_R2_Obsidian::GetThemeNameStringId() const
{
    return kThemeNameObsidian;
}

// The SkinSet holds no name id, so each variant returns its own through this override. A further
// variant needs a constant and an override as well as a table.
UINT CVzPaintManagerOffice2007_R2_Silver::GetThemeNameStringId() const
{
    return kThemeNameSilver;
}
