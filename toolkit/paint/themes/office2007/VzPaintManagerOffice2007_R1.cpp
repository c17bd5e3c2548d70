// The first-release Office 2007 variant's construction, in the order of the members: frame and caption,
// colours, document, status bar and tabs; then boxes, menus and fields; then scroll bars and the rest.
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R1.h"

#include "toolkit/paint/themes/office2007/VzOffice2007RibbonSkins.h"
#include "toolkit/paint/themes/office2007/VzOfficeGreyHeaderColors.h"
#include "toolkit/paint/themes/VzRgbHex.h"

#include "framework/include/afxres.h"

// Fills the skin, colour and metric members of the R1 theme once, when the object is built. The
// constructor runs three loaders in turn, passes the object to the ribbon helper and then loads
// the two bitmaps this class adds itself. The base constructor has already run by then, so an
// assignment here replaces the base value, and a member or array entry left alone keeps it. Within
// a loader the order matters where a turned bitmap is made from one loaded just before.
IMPLEMENT_SERIAL(CVzPaintManagerOffice2007_R1, CVzPaintManagerOffice2007_Impl, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr UINT kThemeNameR1 = 29757;
// The frame indices set at the end of LoadFrameAndCaption run from 0 to 3, so they must stay below
// this count.
constexpr int kTabItemFrames = 4;
// The loop over the sides repeats these sizes as literals, turned for two of them; change both
// places together.
constexpr SIZE kTabItemFrame = {72, 25}, kTabSeparatorFrame = {1, 25};
constexpr int kPushButtonFrames = 6;

} // namespace

CVzPaintManagerOffice2007_R1::CVzPaintManagerOffice2007_R1()
{
    LoadFrameAndCaption();
    LoadBarsAndMenus();
    LoadScrollBars();
    VzOffice2007Ribbon::ApplyR1(*this);
    LoadSkin(m_bmpRibbonFileButton, 29295, Make32 | Key);
    LoadSkin(m_bmpRibbonTabRow, 29296, Make32 | Key);
}

UINT CVzPaintManagerOffice2007_R1::GetThemeNameStringId() const
{
    return kThemeNameR1;
}

void CVzPaintManagerOffice2007_R1::LoadFrameAndCaption()
{
    const unsigned stored = Make32 | Key | PreMultiply | PreMultipliedFlag;
    m_clrDisabledIconTint = RgbHex(0x72798A);
    LoadSkin(m_bmpNcFrameActive, 29330, stored, m_clrNcFrameKeyActive);
    LoadSkin(m_bmpNcFrameInactive, 29334, stored, m_clrNcFrameKeyInactive);
    // Active and inactive frames share one padding (left 3, top 4, right 3, bottom 2) and one
    // caption height, so the two states agree on these measures.
    m_rcNcFramePaddingActive = m_rcNcFramePaddingInactive = {3, 4, 3, 2};
    m_nCaptionHeightActive = m_nCaptionHeightInactive = 26;
    m_bClientAreaFromFrameSkin = true;
    m_clrCaptionTextActive = RgbHex(0x454545);
    m_clrCaptionTextInactive = RgbHex(0xA3A3A3);
    LoadSkin(m_bmpCaptionButtonHover, 29020, stored);
    LoadSkin(m_bmpCaptionButtonPressed, 29023, stored);
    m_nCaptionGlyphWidth = m_nCaptionGlyphHeight = 21;
    LoadSkin(m_bmpGlyphHelp, 29582, PreMultiply | PreMultipliedFlag);
    LoadSkin(m_bmpGlyphClose, 29008, PreMultiply | PreMultipliedFlag);
    LoadSkin(m_bmpGlyphMaximize, 29011, PreMultiply | PreMultipliedFlag);
    LoadSkin(m_bmpGlyphRestore, 29017, PreMultiply | PreMultipliedFlag);
    LoadSkin(m_bmpGlyphMinimize, 29014, PreMultiply | PreMultipliedFlag);
    // Both states use row 0, so activating the window does not select another glyph row.
    m_nGlyphRowActive = m_nGlyphRowInactive = 0;

    m_clrThemeAccentFirst = RgbHex(0xCDCDCD);
    m_clrThemeAccentSecond = RgbHex(0x9CC1EA);
    m_clrFloatingFrame = m_clrFloatingCaptionBack = RgbHex(0x53607D);
    m_clrBarCaptionTextActive = m_clrBarCaptionTextInactive = RgbHex(0x333333);
    // Only entry 6 is replaced; the other entries keep what the base class gave them.
    m_arrCaptionButtonGlyphColors[6] = RgbHex(0xFFFFFF);

    m_clrDocumentTop = RgbHex(0xACB4C6);
    m_clrDocumentMiddle = RgbHex(0x717D98);
    m_clrDocumentBottom = RgbHex(0x848DA6);
    LoadSkin(m_bmpDocumentBackground, 29320, PreMultiply | PreMultipliedFlag);
    m_rcStatusPadding = {0, 2, 0, 1};
    LoadSkin(m_bmpStatusBackground, 29454);
    LoadSkin(m_bmpStatusBackgroundAlt, 29450);
    LoadSkin(m_bmpStatusSeparator, 29458);

    LoadRotatedSet(m_arrBmpTabItem, 29500, Make32, kTabItemFrames, kTabItemFrame);
    LoadRotatedSet(m_arrBmpTabSeparator, 29510, Make32 | PreMultiply | PreMultipliedFlag, 1,
                   kTabSeparatorFrame);
    // Sides 0 and 1 use the upright measures, sides 2 and 3 the same ones with the axes swapped.
    // Side 0 gets a 72 x 25 frame with padding 6, 3, 6, 3; side 2 gets 25 x 72 with 3, 6, 3, 6.
    for (int side = 0; side < kOrientationCount; ++side) {
        const bool across = side >= 2;
        m_sizeTabItemFrame[side] = across ? SIZE{25, 72} : SIZE{72, 25};
        m_sizeTabSeparator[side] = across ? SIZE{25, 1} : SIZE{1, 25};
        m_rcTabItemPadding[side] = across ? RECT{3, 6, 3, 6} : RECT{6, 3, 6, 3};
        m_rcTabSeparatorPadding[side] = across ? RECT{2, 0, 2, 0} : RECT{0, 2, 0, 2};
    }
    // The hover state uses the first frame here, while the second-release sets start hover at
    // frame 1.
    m_nTabFrameHover = 0;
    m_nTabFramePressed = 1;
    m_nTabFrameSelected = 2;
    m_nTabFrameSelectedHover = 3;
    m_clrTabItemText = m_clrTabItemTextSelected = RgbHex(0x082064);
}

void CVzPaintManagerOffice2007_R1::LoadBarsAndMenus()
{
    LoadSkin(m_bmpCheckBox, 29259);
    LoadSkin(m_bmpRadioButton, 29086);
    m_clrMenuIconColumnEdgeDark = RgbHex(0xE1E1E1);
    m_clrMenuIconColumnEdgeLight = RgbHex(0xFFFFFF);
    // The ids are matched by position, so their order must not change. No load flags are passed,
    // unlike in the second-release sets.
    LoadMenuItemSkins({29550, 29551, 29552, 29553, 29558, 29045, 29047}, 0);
    for (RECT& padding : m_arrMenuCheckAreaPadding)
        padding = {1, 1, 1, 1};
    m_arrNavPaneColor[3] = RgbHex(0x333333);

    LoadSkin(m_bmpComboButton, 29052);
    m_arrRibbonFieldBackColors[0] = RgbHex(0xE7EAF1);
    const COLORREF frame[4] = {RgbHex(0xB1BBC6), RgbHex(0x94A8C6), RgbHex(0x94A8C6), RgbHex(0xB1BBC6)};
    std::copy(std::begin(frame), std::end(frame), m_arrRibbonFieldFrameColors);
    for (int i = 0; i < 13; ++i)
        m_arrScrollHeaderColors[i] = RgbHex(kOfficeGreyHeaderColors[i]);

    LoadSkin(m_bmpPushButton, 29096);
    // The vertical bitmap is a 90 degree turn of the one just loaded, so the load has to come
    // first. Metrics 0, 2 and 4 are only read in this class; their values come from the base.
    AssignTurned(m_bmpPushButtonVertical, m_bmpPushButton, 90, kPushButtonFrames, m_arrPushButtonMetrics[0]);
    LoadSkin(m_bmpSplitBody, 29094);
    AssignTurned(m_bmpSplitBodyVertical, m_bmpSplitBody, 90, kPushButtonFrames, m_arrPushButtonMetrics[2]);
    LoadSkin(m_bmpSplitArrow, 29095);
    AssignTurned(m_bmpSplitArrowVertical, m_bmpSplitArrow, 90, kPushButtonFrames, m_arrPushButtonMetrics[4]);
    LoadSkin(m_bmpRibbonFieldButton, 29533);
    LoadSkin(m_bmpDropDownArrow, 29191, Make32 | Key);

    m_clrRibbonFileMenuText = m_clrMenuCaptionText = RgbHex(0x000080);
    LoadSkin(m_bmpMenuBorder, 29200, Make32 | Key);
    LoadSkin(m_bmpMenuCaption, 29279);
    m_rcMenuCaptionPadding = {0, 2, 0, 2};
    m_arrTipColors[1] = RgbHex(0xE5E5F0);
    m_rcRibbonFileMenuMargins = {8, 8, 8, 26};
    LoadSkin(m_bmpRibbonFileMenuBorder, 29430, Make32 | Key);
    LoadSkin(m_bmpResizingGripper, 29247, Make32 | Key);
}

void CVzPaintManagerOffice2007_R1::LoadScrollBars()
{
    const COLORREF zoomTrack[4] = {RgbHex(0xDEE2EC), RgbHex(0xA3AFCB), RgbHex(0xD5DAE7), RgbHex(0xB9C2D7)};
    // The position in this array is also the index into m_arrZoomSliderSkins, so skin 0 is built
    // for the top dock bar and skin 3 for the right one.
    const UINT sides[SliderSideCount] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT,
                                         AFX_IDW_DOCKBAR_RIGHT};
    for (int side = 0; side < SliderSideCount; ++side)
        m_arrZoomSliderSkins[side].LoadSliderImages(29253, 29256, 29250, zoomTrack, sides[side], false);
    // Values are matched to fields by position. Inner arrays hold one entry per scroll-bar skin:
    // the strip ids alternate, while the last two id arrays change after the second skin, as in
    // 29082, 29082, 29084, 29084. All four skins share one row of glyph ids.
    const ScrollBarSkinIds ids = {false,
                                  {29076, 29077, 29076, 29077},
                                  {17, 17, 17, 17},
                                  {29074, 29075, 29074, 29075},
                                  0,
                                  {{29081, 29080, 29079, 29078},
                                   {29081, 29080, 29079, 29078},
                                   {29081, 29080, 29079, 29078},
                                   {29081, 29080, 29079, 29078}},
                                  {29082, 29082, 29084, 29084},
                                  {29083, 29083, 29085, 29085},
                                  {0, 2, 0, 2},
                                  {2, 0, 2, 0}};
    LoadScrollBarSkins(ids);
}
