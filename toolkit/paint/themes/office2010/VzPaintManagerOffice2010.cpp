// The Office 2010 themes' construction: the shared class, then one table of skin ids and colours per
// variant applied in the order of the members; and their names.
#include "toolkit/paint/themes/office2010/VzPaintManagerOffice2010.h"

#include "toolkit/paint/themes/VzRgbHex.h"
#include "toolkit/paint/themes/office2007/VzOfficeGreyHeaderColors.h"

#include "framework/include/afxres.h"

#include <algorithm>
#include <utility>

// The 2010 look shared by its variants, never a theme of its own: it cannot be created by name.
IMPLEMENT_DYNAMIC(CVzPaintManagerOffice2010_Impl, CVzPaintManagerOffice2007_Impl)
IMPLEMENT_SERIAL(CVzPaintManagerOffice2010_R1, CVzPaintManagerOffice2010_Impl, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CVzPaintManagerOffice2010_R2_Blue, CVzPaintManagerOffice2010_Impl, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CVzPaintManagerOffice2010_R2_Silver, CVzPaintManagerOffice2010_Impl, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CVzPaintManagerOffice2010_R2_Black, CVzPaintManagerOffice2010_Impl, VERSIONABLE_SCHEMA | 1)

namespace {

// String resource ids, returned by the GetThemeNameStringId overrides at the end of this file.
constexpr UINT kThemeNameR1 = 29764, kThemeNameBlue = 29765, kThemeNameSilver = 29766,
               kThemeNameBlack = 29767;
// The position is the image index used when the ribbon's document-window buttons are painted: 0
// minimize, 1 maximize or restore, 2 close.
constexpr UINT kMdiButtonIconIds[3] = {29991, 29992, 29993};
// Frames in one tab item image, needed to turn the image frame by frame for the other sides.
constexpr int kTabItemFrames = 4;
// Frames in each of the three push-button images, used in the same way when their vertical copies
// are made.
constexpr int kPushButtonFrames = 6;
constexpr UINT kPushButtonId = 29951, kSplitBodyId = 29949, kSplitArrowId = 29950;
constexpr UINT kRibbonFieldButtonId = 29973, kDropDownArrowId = 29974;
// The navigation pane's item skins, large then small, in the order normal, selected, pressed, hot,
// hot-selected.
constexpr UINT kNavPaneImageIds[2][5] = {{28202, 28201, 28203, 28205, 28204},
                                         {28197, 28196, 28198, 28200, 28199}};

} // namespace

// What differs between the four variants.
struct CVzPaintManagerOffice2010_Impl::VariantValues
{
    // Chooses which of two SkinData loaders receives the three slider ids; Black takes HotFirst
    // and the others GreyIdle.
    enum SliderLoader
    {
        GreyIdle,
        HotFirst
    };
    // The four tables below list their values by position, without member names. A member added or
    // moved here has to be added or moved in each of them, since many neighbours share a type and
    // a slip would still compile.
    UINT nFrameActive, nFrameInactive;
    COLORREF clrCaptionTextActive, clrCaptionTextInactive;
    UINT nButtonHover, nCloseHover, nButtonPressed, nClosePressed;
    // Close, maximize, restore, minimize.
    UINT nGlyphs[4];
    COLORREF clrAccentFirst;
    // Zero means no document image, as in R1, which gives a solid colour instead. The other three
    // give an image and kNoColor.
    UINT nDocument;
    COLORREF clrDocumentSolid;
    RECT rcStatusPadding;
    UINT nStatusBackground, nStatusBackgroundAlt, nStatusSeparator;
    COLORREF clrStatusText, clrStatusTextAlt;
    UINT nTabItem, nTabItemSelected, nTabSeparator;
    // Preparation flags for the three tab skins above, in the same order. R1's images need a
    // different treatment from those of the other variants.
    unsigned tabItemPreparation, tabItemSelectedPreparation, tabSeparatorPreparation;
    // Width of one upright tab frame, 19 in R1 and 13 in the others; the height is fixed at 23 in
    // ApplyVariant.
    int nTabItemWidth;
    // Frame numbers within the tab item image. R1 has hover at 1 and the rest at 0; the other
    // variants have them the other way round.
    int nTabFrameHover, nTabFrameOther;
    COLORREF clrTabItemText, clrTabGlass, clrTabGlassSelected;
    COLORREF clrNavColor0, clrNavColor1;
    UINT nComboButton;
    COLORREF clrFieldFrameHovered, clrFieldFramePushed;
    SliderLoader sliderLoader;
    UINT nSliderIds[3];
    COLORREF clrZoomLight, clrZoomDark;
    // Scroll bars, in the order horizontal, vertical, horizontal, vertical.
    UINT nStrips[4];
    // One frame height per strip above, in the same order.
    int nStripFrameHeights[4];
    UINT nGrippers[4];
    // First normal, first disabled, second normal, second disabled; per skin.
    UINT nGlyphIds[4][4];
    UINT nTracks[4], nPressedPages[4];
    UINT nMenuBorder;
    // Order: bar, vertical bar, gripper, vertical gripper. The bars are loaded without
    // preparation, the grippers keyed.
    UINT nResizeBars[4];
    UINT nMenuCaption, nFileMenuBorder, nResizingGripper;
};

namespace {

// The full set of preparation flags, used for the window frame and the caption button backgrounds.
constexpr unsigned kStored = CVzPaintManagerOffice2007_Impl::Make32 | CVzPaintManagerOffice2007_Impl::Key |
                             CVzPaintManagerOffice2007_Impl::PreMultiply |
                             CVzPaintManagerOffice2007_Impl::PreMultipliedFlag;
constexpr unsigned k32 = CVzPaintManagerOffice2007_Impl::Make32;
constexpr unsigned kFlag = CVzPaintManagerOffice2007_Impl::PreMultipliedFlag;
constexpr unsigned k32PreFlag = k32 | CVzPaintManagerOffice2007_Impl::PreMultiply | kFlag;

// The four scroll bars share one set of arrow glyphs here, so the same row appears four times.
const CVzPaintManagerOffice2010_Impl::VariantValues kR1 = {
    29900,
    29901,
    RgbHex(0x454545),
    RgbHex(0xA3A3A3),
    29902,
    29904,
    29903,
    29905,
    {29910, 29909, 29908, 29907},
    RgbHex(0xCDCDCD),
    0,
    RgbHex(0xDCE2E8),
    {2, 2, 2, 2},
    29912,
    29911,
    29913,
    RgbHex(0x808080),
    RgbHex(0x000000),
    29937,
    29981,
    29938,
    k32,
    0,
    k32PreFlag,
    19,
    1,
    0,
    RgbHex(0x343440),
    RgbHex(0x4C535C),
    RgbHex(0x4C535C),
    RgbHex(0xF0F3F7),
    RgbHex(0xD7DBE1),
    29948,
    RgbHex(0xB4B4B4),
    RgbHex(0xD4D6D9),
    CVzPaintManagerOffice2010_Impl::VariantValues::GreyIdle,
    {29915, 29914, 29916},
    RgbHex(0xCCCCCC),
    RgbHex(0x252525),
    {29927, 29929, 29928, 29930},
    {15, 17, 15, 17},
    {29923, 29924, 29923, 29924},
    {{29920, 29919, 29918, 29917},
     {29920, 29919, 29918, 29917},
     {29920, 29919, 29918, 29917},
     {29920, 29919, 29918, 29917}},
    {29922, 29922, 29921, 29921},
    {29926, 29926, 29925, 29925},
    29939,
    {29266, 29267, 29268, 29269},
    29940,
    29990,
    29984};

// The first two scroll bars share one glyph row and the last two another. This is the only variant
// with its own menu resize bars; the others use 29266 to 29269.
const CVzPaintManagerOffice2010_Impl::VariantValues kBlue = {
    28013,
    28016,
    RgbHex(0x454545),
    RgbHex(0xA3A3A3),
    28001,
    28004,
    28007,
    28010,
    {28185, 28188, 28194, 28191},
    RgbHex(0xC0D3EB),
    28181,
    kNoColor,
    {0, 2, 0, 1},
    28071,
    28068,
    28074,
    RgbHex(0x888E95),
    RgbHex(0x231E42),
    28142,
    28144,
    28143,
    kFlag,
    kFlag,
    k32,
    13,
    0,
    1,
    RgbHex(0x343440),
    RgbHex(0x1E395B),
    RgbHex(0x1E395B),
    RgbHex(0xDBEBFF),
    RgbHex(0xC6D8ED),
    28082,
    RgbHex(0xA4A4A4),
    RgbHex(0xA4A4A4),
    CVzPaintManagerOffice2010_Impl::VariantValues::GreyIdle,
    {28085, 28086, 28087},
    RgbHex(0xDEEAF7),
    RgbHex(0x8A9CB8),
    {28104, 28106, 28105, 28107},
    {16, 17, 16, 17},
    {28212, 28211, 28100, 28101},
    {{28210, 28209, 28208, 28207},
     {28210, 28209, 28208, 28207},
     {28097, 28096, 28095, 28094},
     {28097, 28096, 28095, 28094}},
    {28099, 28099, 28098, 28098},
    {28103, 28103, 28102, 28102},
    28175,
    {29262, 29263, 29264, 29265},
    28176,
    28213,
    28172};

// Only the first scroll bar uses the glyph row starting at 28210; the other three share Silver's
// own.
const CVzPaintManagerOffice2010_Impl::VariantValues kSilver = {
    28014,
    28017,
    RgbHex(0x454545),
    RgbHex(0xA3A3A3),
    28002,
    28005,
    28008,
    28011,
    {28186, 28189, 28195, 28192},
    RgbHex(0xE9EBEE),
    28182,
    kNoColor,
    {0, 2, 0, 1},
    28072,
    28069,
    28075,
    RgbHex(0x919599),
    RgbHex(0x333B43),
    28145,
    28147,
    28146,
    kFlag,
    kFlag,
    k32,
    13,
    0,
    1,
    RgbHex(0x343440),
    RgbHex(0x4C535C),
    RgbHex(0x4C535C),
    RgbHex(0xF0F3F7),
    RgbHex(0xD7DBE1),
    28083,
    RgbHex(0xA4A4A4),
    RgbHex(0xA4A4A4),
    CVzPaintManagerOffice2010_Impl::VariantValues::GreyIdle,
    {28088, 28089, 28090},
    RgbHex(0xFFFFFF),
    RgbHex(0x9DA6B0),
    {28118, 28120, 28119, 28121},
    {16, 17, 16, 17},
    {28212, 28211, 28114, 28115},
    {{28210, 28209, 28208, 28207},
     {28111, 28110, 28109, 28108},
     {28111, 28110, 28109, 28108},
     {28111, 28110, 28109, 28108}},
    {28113, 28113, 28112, 28112},
    {28117, 28117, 28116, 28116},
    28177,
    {29266, 29267, 29268, 29269},
    28178,
    28214,
    28173};

// Its second scroll bar borrows the glyph row of R1, 29920 to 29917. It is also the one table that
// selects the HotFirst slider loader.
const CVzPaintManagerOffice2010_Impl::VariantValues kBlack = {
    28012,
    28015,
    RgbHex(0xDCDCDC),
    RgbHex(0xC8C8C8),
    28000,
    28003,
    28006,
    28009,
    {28184, 28187, 28193, 28190},
    RgbHex(0xBCBCBC),
    28183,
    kNoColor,
    {0, 2, 0, 1},
    28070,
    28067,
    28073,
    RgbHex(0xAAAAAA),
    RgbHex(0xE2E2E2),
    28148,
    28150,
    28149,
    kFlag,
    kFlag,
    k32,
    13,
    0,
    1,
    RgbHex(0xE2E2E2),
    RgbHex(0xE2E2E2),
    RgbHex(0x000000),
    RgbHex(0x666666),
    RgbHex(0x4F4F4F),
    28084,
    RgbHex(0xA4A4A4),
    RgbHex(0xA4A4A4),
    CVzPaintManagerOffice2010_Impl::VariantValues::HotFirst,
    {28091, 28092, 28093},
    RgbHex(0x575757),
    RgbHex(0x262626),
    {28132, 28134, 28133, 28135},
    {16, 17, 16, 17},
    {28212, 28211, 28128, 28129},
    {{28210, 28209, 28208, 28207},
     {29920, 29919, 29918, 29917},
     {28125, 28124, 28123, 28122},
     {28125, 28124, 28123, 28122}},
    {28127, 28127, 28126, 28126},
    {28131, 28131, 28130, 28130},
    28179,
    {29266, 29267, 29268, 29269},
    28180,
    28215,
    28174};

} // namespace

// ---- Construction ----

CVzPaintManagerOffice2010_Impl::CVzPaintManagerOffice2010_Impl()
{
    // Skins are not loaded here, because this class does not know its variant; each derived
    // constructor does that through ApplyVariant and ApplyRibbon. Just the navigation pane's font
    // settings are reset for the four alike.
    m_strNavPaneFontFace.Empty();
    m_bNavPaneFontOption = false;
}

// Writes one variant's table, together with the values common to the four, over what the Office
// 2007 base constructor set up. Each derived constructor calls it once, before ApplyRibbon.
// Members not assigned here keep their base values, so removing a line brings back the 2007 look
// for that part rather than leaving it blank.
void CVzPaintManagerOffice2010_Impl::ApplyVariant(const VariantValues& v)
{
    // The icon images are absent from the program's resources: the document area draws without them.
    for (int i = 0; i < 3; ++i)
        m_arrMdiButtonIcons[i].GetNormalImage().LoadBmpResource(MAKEINTRESOURCEW(kMdiButtonIconIds[i]));

    // General, frame and caption.
    m_bSkinAllMenuItems = true;
    m_clrDisabledIconTint = RgbHex(0x72798A);
    // The active and inactive frames each pass their own key colour member, so the two images need
    // not share a key.
    LoadSkin(m_bmpNcFrameActive, v.nFrameActive, kStored, m_clrNcFrameKeyActive);
    LoadSkin(m_bmpNcFrameInactive, v.nFrameInactive, kStored, m_clrNcFrameKeyInactive);
    m_rcNcFramePaddingActive = m_rcNcFramePaddingInactive = {3, 4, 3, 2};
    m_nCaptionHeightActive = m_nCaptionHeightInactive = 26;
    m_bClientAreaFromFrameSkin = true;
    m_clrCaptionTextActive = v.clrCaptionTextActive;
    m_clrCaptionTextInactive = v.clrCaptionTextInactive;
    LoadSkin(m_bmpCaptionButtonHover, v.nButtonHover, kStored);
    LoadSkin(m_bmpCaptionCloseHover, v.nCloseHover, kStored);
    LoadSkin(m_bmpCaptionButtonPressed, v.nButtonPressed, kStored);
    LoadSkin(m_bmpCaptionClosePressed, v.nClosePressed, kStored);
    m_rcCaptionButtonPadding = {4, 4, 4, 4};
    m_nCaptionGlyphWidth = 13;
    m_nCaptionGlyphHeight = 12;
    LoadSkin(m_bmpGlyphHelp, 29906, PreMultiply);
    // Has to stay in the order of nGlyphs: close, maximize, restore, minimize. With Blue, 28185
    // goes to close and 28191 to minimize.
    CVzBitmapCache* glyphs[] = {&m_bmpGlyphClose, &m_bmpGlyphMaximize, &m_bmpGlyphRestore,
                                &m_bmpGlyphMinimize};
    for (int i = 0; i < 4; ++i)
        LoadSkin(*glyphs[i], v.nGlyphs[i], PreMultipliedFlag);
    // Rows are counted from 0, so these are the fifth and fourth rows of the glyph images.
    m_nGlyphRowDisabled = 4;
    m_nGlyphRowInactive = 3;

    // Colours, document, status bar.
    m_clrThemeAccentFirst = v.clrAccentFirst;
    m_clrThemeAccentSecond = RgbHex(0xFFE38C);
    m_clrFloatingFrame = m_clrFloatingCaptionBack = RgbHex(0x53607D);
    m_clrBarCaptionTextActive = m_clrBarCaptionTextInactive = RgbHex(0x333333);
    m_arrCaptionButtonGlyphColors[6] = RgbHex(0xFFFFFF);
    // With id 0 the load is skipped and the bitmap stays as the base class left it.
    if (v.nDocument)
        LoadSkin(m_bmpDocumentBackground, v.nDocument);
    // Assigned for every variant, so kNoColor replaces any solid colour inherited from the base.
    m_clrDocumentSolid = v.clrDocumentSolid;
    m_rcStatusPadding = v.rcStatusPadding;
    LoadSkin(m_bmpStatusBackground, v.nStatusBackground);
    LoadSkin(m_bmpStatusBackgroundAlt, v.nStatusBackgroundAlt);
    LoadSkin(m_bmpStatusSeparator, v.nStatusSeparator);
    m_clrStatusText = v.clrStatusText;
    m_clrStatusTextAlt = v.clrStatusTextAlt;

    // Tabs.
    const SIZE itemFrame = {v.nTabItemWidth, 23}, separatorFrame = {2, 23};
    LoadRotatedSet(m_arrBmpTabItem, v.nTabItem, v.tabItemPreparation, kTabItemFrames, itemFrame);
    LoadRotatedSet(m_arrBmpTabItemSelected, v.nTabItemSelected, v.tabItemSelectedPreparation, kTabItemFrames,
                   itemFrame);
    // The separator has a single state, hence one frame.
    LoadRotatedSet(m_arrBmpTabSeparator, v.nTabSeparator, v.tabSeparatorPreparation, 1, separatorFrame);
    for (int side = 0; side < kOrientationCount; ++side) {
        // Sides 2 and up are turned by a quarter, so width and height change places: a Blue tab
        // frame is 13 by 23 on side 0 and 23 by 13 on side 2. The paddings swap in the same way,
        // {4, 3, 4, 3} becoming {3, 4, 3, 4}.
        const bool across = side >= 2;
        m_sizeTabItemFrame[side] = across ? SIZE{23, v.nTabItemWidth} : itemFrame;
        m_sizeTabSeparator[side] = across ? SIZE{23, 2} : separatorFrame;
        m_rcTabItemPadding[side] = across ? RECT{3, 4, 3, 4} : RECT{4, 3, 4, 3};
        m_rcTabAreaPadding[side] = {3, 3, 3, 3};
        m_rcTabSeparatorPadding[side] = across ? RECT{2, 0, 2, 0} : RECT{0, 2, 0, 2};
        m_nTabItemShift[side] = 1;
    }
    m_nTabFrameHover = v.nTabFrameHover;
    // Pressed, selected and selected-hover tabs share one frame number; only plain hover has its
    // own.
    m_nTabFramePressed = m_nTabFrameSelected = m_nTabFrameSelectedHover = v.nTabFrameOther;
    m_clrTabItemText = v.clrTabItemText;
    m_clrTabItemTextSelected = RgbHex(0x343440);
    m_clrTabItemTextGlass = v.clrTabGlass;
    m_clrTabItemTextGlassSelected = v.clrTabGlassSelected;

    // Check and radio boxes, menu items, navigation pane.
    LoadSkin(m_bmpCheckBox, 29935);
    LoadSkin(m_bmpRadioButton, 29936);
    m_clrMenuIconColumnEdgeDark = RgbHex(0xE2E4E7);
    m_clrMenuIconColumnEdgeLight = RgbHex(0xF5F5F5);
    LoadMenuItemSkins({29944, 29945, 29946, 29947, 29943, 29941, 29942}, 0);
    m_rcMenuItemLargeLeftPadding = {3, 3, 3, 16};
    m_rcMenuItemLargeRightPadding = {1, 3, 3, 16};
    m_rcMenuItemLeftPadding = {3, 3, 3, 10};
    m_rcMenuItemRightPadding = {1, 3, 3, 10};
    for (RECT& padding : m_arrMenuCheckAreaPadding)
        padding = {1, 1, 1, 1};
    // Kept as raw hex numbers and converted to COLORREF in the loop.
    const DWORD gradient[4] = {0xEBEEFA, 0xD7DBE5, 0xC5C7D1, 0xD4D8E2};
    for (int i = 0; i < 4; ++i)
        m_arrNavPaneGradient[i] = RgbHex(gradient[i]);
    // Entry 2 is read from the member itself, so copying the array back leaves the inherited
    // colour there unchanged. The read must come before the copy.
    const COLORREF navColors[7] = {v.clrNavColor0,   v.clrNavColor1,   m_arrNavPaneColor[2], RgbHex(0x1E395B),
                                   RgbHex(0x000000), RgbHex(0x4C535C), RgbHex(0x656870)};
    std::copy(std::begin(navColors), std::end(navColors), m_arrNavPaneColor);
    for (COLORREF& color : m_arrNavPaneCaptionColors)
        color = RGB(0, 0, 0);
    // The first index is the size, 0 for large and 1 for small, and the second is the state, in
    // the order given at kNavPaneImageIds. Only large items get 2 pixels of padding above and
    // below.
    for (int size = 0; size < 2; ++size) {
        for (int state = 0; state < 5; ++state) {
            m_arrNavPaneImages[size][state].LoadBmpResource(MAKEINTRESOURCEW(kNavPaneImageIds[size][state]));
            m_arrNavPaneImagePadding[size][state] = size == 0 ? RECT{0, 2, 0, 2} : RECT{0, 0, 0, 0};
        }
    }

    // Combo button and ribbon fields.
    LoadSkin(m_bmpComboButton, v.nComboButton, PreMultipliedFlag);
    m_arrRibbonFieldBackColors[0] = m_arrRibbonFieldBackColors[1] = RgbHex(0xFFFFFF);
    // The outer two colours are common to the variants; the middle two, hovered and pushed, come
    // from the table.
    const COLORREF frame[4] = {RgbHex(0xD4D6D9), v.clrFieldFrameHovered, v.clrFieldFramePushed,
                               RgbHex(0xE4E7EB)};
    std::copy(std::begin(frame), std::end(frame), m_arrRibbonFieldFrameColors);
    for (int i = 0; i < 13; ++i)
        m_arrScrollHeaderColors[i] = RgbHex(kOfficeGreyHeaderColors[i]);

    // Push buttons and the ribbon fields' drop-down button and arrow.
    std::fill(std::begin(m_arrPushButtonMetrics), std::end(m_arrPushButtonMetrics) - 1, 43);
    // Replaces the 43 or inherited value in slot 5. The loop below reads slots 0, 2 and 4, which
    // the fill has just set to 43, so the fill must come first.
    m_arrPushButtonMetrics[5] = 9;
    // The first of each pair is loaded from a resource; the second receives a turned copy of it.
    // The order must match pushButtonIds below.
    const std::pair<CVzBitmapCache*, CVzBitmapCache*> pushButtonSkins[] = {
        {&m_bmpPushButton, &m_bmpPushButtonVertical},
        {&m_bmpSplitBody, &m_bmpSplitBodyVertical},
        {&m_bmpSplitArrow, &m_bmpSplitArrowVertical}};
    const UINT pushButtonIds[] = {kPushButtonId, kSplitBodyId, kSplitArrowId};
    for (int i = 0; i < 3; ++i) {
        // Loaded before the next step, which uses this image as its source.
        LoadSkin(*pushButtonSkins[i].first, pushButtonIds[i]);
        // Turns the image by 90 degrees as six separate frames, so that their sequence survives.
        // The last argument is the metric in slot 0, 2 or 4, 43 in each case.
        AssignTurned(*pushButtonSkins[i].second, *pushButtonSkins[i].first, 90, kPushButtonFrames,
                     m_arrPushButtonMetrics[2 * i]);
        // The turned copy is not loaded through LoadSkin, so its preparation has to be requested
        // separately, once the turning is done.
        PrepareSkin(*pushButtonSkins[i].second, PreMultipliedFlag);
    }
    LoadSkin(m_bmpRibbonFieldButton, kRibbonFieldButtonId, PreMultipliedFlag);
    m_rcRibbonFieldButtonPadding = {2, 2, 2, 2};
    LoadSkin(m_bmpDropDownArrow, kDropDownArrowId, Make32 | Key);

    // Zoom sliders and scroll bars.
    const COLORREF zoomTrack[4] = {v.clrZoomLight, v.clrZoomDark, v.clrZoomLight, v.clrZoomDark};
    // Dock bar ids tell the loader which side a slider skin is for. Their order fixes the meaning
    // of the index into m_arrZoomSliderSkins: top, bottom, left, right.
    const UINT sides[SliderSideCount] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT,
                                         AFX_IDW_DOCKBAR_RIGHT};
    // The four sides load the same three images and colours; the side id is the only argument that
    // changes.
    for (int side = 0; side < SliderSideCount; ++side) {
        SkinData& slider = m_arrZoomSliderSkins[side];
        if (v.sliderLoader == VariantValues::HotFirst)
            slider.LoadSliderImagesHotFirst(v.nSliderIds[0], v.nSliderIds[1], v.nSliderIds[2], zoomTrack,
                                            sides[side], true);
        else
            slider.LoadSliderImagesGreyIdle(v.nSliderIds[0], v.nSliderIds[1], v.nSliderIds[2], zoomTrack,
                                            sides[side], true);
    }
    // Filled by position. The empty braces start as zeros and are completed by the copies below,
    // which must all come before LoadScrollBarSkins.
    ScrollBarSkinIds ids = {false, {}, {}, {}, 0, {}, {}, {}, {2, 2, 2, 2}, {2, 2, 2, 2}};
    std::copy(std::begin(v.nStrips), std::end(v.nStrips), ids.nStrips);
    std::copy(std::begin(v.nStripFrameHeights), std::end(v.nStripFrameHeights), ids.nFrameHeights);
    std::copy(std::begin(v.nGrippers), std::end(v.nGrippers), ids.nGrippers);
    // Copies the 4 by 4 glyph table as one run of 16 ids. This works because both arrays are
    // stored row by row with the same shape: entry [1][2] is number 6 in either. A change to
    // either dimension must be made in both, and in the 16.
    std::copy(&v.nGlyphIds[0][0], &v.nGlyphIds[0][0] + 16, &ids.nGlyphs[0][0]);
    std::copy(std::begin(v.nTracks), std::end(v.nTracks), ids.nTracks);
    std::copy(std::begin(v.nPressedPages), std::end(v.nPressedPages), ids.nPressedPages);
    LoadScrollBarSkins(ids);

    // Menus, tips, file menu and resizing gripper.
    m_clrRibbonFileMenuText = m_clrMenuCaptionText = RgbHex(0x393C3F);
    LoadSkin(m_bmpMenuBorder, v.nMenuBorder, Make32 | Key);
    LoadSkin(m_bmpMenuResizeBar, v.nResizeBars[0]);
    LoadSkin(m_bmpMenuResizeBarVertical, v.nResizeBars[1]);
    LoadSkin(m_bmpMenuResizeGripper, v.nResizeBars[2], Make32 | Key);
    LoadSkin(m_bmpMenuResizeGripperVertical, v.nResizeBars[3], Make32 | Key);
    LoadSkin(m_bmpMenuCaption, v.nMenuCaption);
    m_rcMenuCaptionPadding = {0, 2, 0, 2};
    // Replaces slot 1 alone; the other tip colours are inherited.
    m_arrTipColors[1] = RgbHex(0xE5E5F0);
    m_rcRibbonFileMenuMargins = {6, 6, 6, 29};
    LoadSkin(m_bmpRibbonFileMenuBorder, v.nFileMenuBorder, Make32 | Key);
    LoadSkin(m_bmpResizingGripper, v.nResizingGripper, Make32 | Key);
}

// The four constructors follow one pattern: the base class constructor first, then the general
// table, then the ribbon table of the same variant. A new variant needs both tables.
CVzPaintManagerOffice2010_R1::CVzPaintManagerOffice2010_R1()
{
    ApplyVariant(kR1);
    ApplyRibbon(kRibbonR1);
}

CVzPaintManagerOffice2010_R2_Blue::CVzPaintManagerOffice2010_R2_Blue()
{
    ApplyVariant(kBlue);
    ApplyRibbon(kRibbonBlue);
}

CVzPaintManagerOffice2010_R2_Silver::CVzPaintManagerOffice2010_R2_Silver()
{
    ApplyVariant(kSilver);
    ApplyRibbon(kRibbonSilver);
}

CVzPaintManagerOffice2010_R2_Black::CVzPaintManagerOffice2010_R2_Black()
{
    ApplyVariant(kBlack);
    ApplyRibbon(kRibbonBlack);
    // Set here after the shared steps, because neither table has a member for these two colours.
    // They equal Black's active and inactive caption text, so a change to one pair probably
    // belongs in the other too.
    m_arrRibbonRightAreaText[0] = RgbHex(0xDCDCDC);
    m_arrRibbonRightAreaText[1] = RgbHex(0xC8C8C8);
}

// ---- Identity ----

UINT CVzPaintManagerOffice2010_R1::GetThemeNameStringId() const
{
    return kThemeNameR1;
}

// Returns a string resource id, not the text, so the caller has to load the name itself.
UINT CVzPaintManagerOffice2010_R2_Blue::GetThemeNameStringId() const
{
    return kThemeNameBlue;
}

UINT CVzPaintManagerOffice2010_R2_Silver::GetThemeNameStringId() const
{
    return kThemeNameSilver;
}

UINT CVzPaintManagerOffice2010_R2_Black::GetThemeNameStringId() const
{
    return kThemeNameBlack;
}
