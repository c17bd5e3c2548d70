// The ribbon members of the Office 2010 variants: one table of the ids and colours that differ, and the
// paddings, metrics, state tables and colours all four share.
#include "toolkit/paint/themes/office2010/VzPaintManagerOffice2010.h"

#include "toolkit/paint/themes/VzRgbHex.h"

#include <algorithm>

namespace {

using Theme = CVzPaintManagerOffice2007_Impl;
// Preparation for the separators, the vertical split overlays and, in three of the four tables,
// the quick-access groups.
constexpr unsigned kKeyed = Theme::Make32 | Theme::Key;
constexpr unsigned kFlag = Theme::PreMultipliedFlag;
// A state-table entry that keeps the base value.
constexpr int kKeep = -2;
// Entry i goes to entry i of the theme's state tables. There are 40 values, with kKeep at index
// 23. A value of -1 is real data and gets written. An entry missing from the end would become 0,
// not kKeep, and would overwrite the base value.
constexpr int kStateTable[Theme::kRibbonStateTableSize] = {-1, 0, 1, 2, 3,  4, -1, 0, 1, 2,     3,  4, -1, 0,
                                                           1,  2, 3, 4, -1, 0, 1,  2, 3, kKeep, -1, 0, 0,  1,
                                                           1,  1, 5, 3, -1, 0, 0,  1, 1, 1,     5,  3};
constexpr UINT kSmallButton = 29975, kMediumSplit = 29976, kMediumSplitArrow = 29977;
// The ids are not in the order of the names: the upper part is 29980 and the lower part 29979.
constexpr UINT kLargeWhole = 29978, kLargeUpper = 29980, kLargeLower = 29979;
// These two overlays are the same for the four variants and are loaded keyed, whereas the overlays
// in the tables below are loaded with kFlag.
constexpr UINT kSplitOverlayV[2] = {29183, 29184};
constexpr UINT kFrame = 29985;
constexpr int kCaptionFormatCentred = Theme::kRibbonCaptionFormatCentred;

} // namespace

// The four tables below fill these members by position, without naming them. Inserting or moving a
// member means editing each table at the same place; two neighbouring ids in the wrong order would
// still compile and load the wrong skins.
struct CVzPaintManagerOffice2010_Impl::RibbonValues
{
    UINT nExtra;
    COLORREF clrExtra[2];
    UINT nPageBody;
    UINT nGroup[2];
    // Three ids serve four slots: ApplyRibbon loads the middle one a second time for the last
    // slot.
    UINT nCollapsedGroup[3];
    UINT nQatGroup[3];
    // How the quick-access skins are prepared on loading: UnPreMultiply for R1, kKeyed for the
    // other three.
    unsigned qatPreparation;
    RECT rcGroupPadding;
    COLORREF clrPage[2];
    UINT nSeparatorH, nSeparatorV;
    UINT nSmallSkin;
    RECT rcSmallSkinPadding;
    // -1: the base frame colours stay.
    COLORREF clrFrame[2];
    UINT nSkinA, nSkinB;
    // Goes to skins C1, C2 and C3 in this order, which is not the numeric order of the ids in the
    // tables.
    UINT nSkinC[3];
    UINT nSplitOverlay[2];
};

// Differs from the later three in its group padding, with 2 instead of 4 on the right.
const CVzPaintManagerOffice2010_Impl::RibbonValues CVzPaintManagerOffice2010_Impl::kRibbonR1 = {
    29986,
    {RgbHex(0xE3E6E8), RgbHex(0xFCFCFC)},
    29960,
    {29965, 29964},
    {29962, 29961, 29963},
    {29987, 29988, 29989},
    Theme::UnPreMultiply,
    {2, 6, 2, 2},
    {RgbHex(0x808080), RgbHex(0x808080)},
    29966,
    29967,
    28216,
    {0, 1, 0, 1},
    {kNoColor, kNoColor},
    29968,
    29969,
    {29972, 29970, 29971},
    {29983, 29982}};

// The one table with two different page colours.
const CVzPaintManagerOffice2010_Impl::RibbonValues CVzPaintManagerOffice2010_Impl::kRibbonBlue = {
    29986,
    {RgbHex(0xC0D3EB), RgbHex(0xDFEBF7)},
    28043,
    {28040, 28037},
    {28031, 28028, 28034},
    {28022, 28019, 28025},
    kKeyed,
    {2, 6, 4, 2},
    {RgbHex(0x808080), RgbHex(0xDFEBF7)},
    28136,
    28137,
    28217,
    {2, 2, 2, 2},
    {kNoColor, kNoColor},
    28151,
    28163,
    {28156, 28154, 28155},
    {28167, 28166}};

const CVzPaintManagerOffice2010_Impl::RibbonValues CVzPaintManagerOffice2010_Impl::kRibbonSilver = {
    29986,
    {RgbHex(0xE9EBEE), RgbHex(0xFCFCFC)},
    28044,
    {28041, 28038},
    {28032, 28029, 28035},
    {28023, 28020, 28026},
    kKeyed,
    {2, 6, 4, 2},
    {RgbHex(0x808080), RgbHex(0x808080)},
    28138,
    28139,
    28218,
    {0, 1, 0, 1},
    {kNoColor, kNoColor},
    28152,
    28164,
    {28159, 28157, 28158},
    {28169, 28168}};

// The one table with real frame colours, and with an extra skin of its own instead of 29986.
const CVzPaintManagerOffice2010_Impl::RibbonValues CVzPaintManagerOffice2010_Impl::kRibbonBlack = {
    28206,
    {RgbHex(0x757575), RgbHex(0x9E9E9E)},
    28042,
    {28039, 28036},
    {28030, 28027, 28033},
    {28021, 28018, 28024},
    kKeyed,
    {2, 6, 4, 2},
    {RgbHex(0x808080), RgbHex(0x808080)},
    28140,
    28141,
    28219,
    {2, 2, 2, 2},
    {RgbHex(0xD2D2D2), RgbHex(0xE6F4F4)},
    28153,
    28165,
    {28162, 28160, 28161},
    {28171, 28170}};

// Copies one variant's table into the ribbon members and adds the values common to the four. The
// constructors call it after ApplyVariant. Members and array slots it does not mention keep what
// the base constructor gave them.
void CVzPaintManagerOffice2010_Impl::ApplyRibbon(const RibbonValues& v)
{
    // Skins: the page, groups (the fourth collapsed group is the second again, the fourth quick-access
    // group a copy of the second) and separators.
    LoadSkin(m_bmpRibbonExtra, v.nExtra);
    m_rcRibbonExtraPadding = {35, 0, 35, 36};
    std::copy(std::begin(v.clrExtra), std::end(v.clrExtra), m_arrRibbonExtraColors);
    LoadSkin(m_bmpRibbonPageBody, v.nPageBody);
    for (int i = 0; i < 2; ++i)
        LoadSkin(m_arrBmpRibbonGroup[i], v.nGroup[i], kFlag);
    for (int i = 0; i < 3; ++i)
        LoadSkin(m_arrBmpRibbonCollapsedGroup[i], v.nCollapsedGroup[i], kFlag);
    // Loaded again from its id rather than copied from slot 1; for Blue both slots load 28028.
    LoadSkin(m_arrBmpRibbonCollapsedGroup[3], v.nCollapsedGroup[1], kFlag);
    for (int i = 0; i < 3; ++i)
        LoadSkin(m_arrBmpRibbonQatGroup[i], v.nQatGroup[i], v.qatPreparation);
    // Has to follow the loop above, which fills slot 1.
    m_arrBmpRibbonQatGroup[3] = m_arrBmpRibbonQatGroup[1];
    LoadSkin(m_bmpRibbonSeparatorH, v.nSeparatorH, kKeyed);
    LoadSkin(m_bmpRibbonSeparatorV, v.nSeparatorV, kKeyed);

    // Page and group metrics and colours.
    m_nRibbonCollapsedIconTop = 2;
    m_nRibbonCaptionStripHeight = 17;
    m_rcRibbonPageBodyPadding = {1, 1, 1, 1};
    m_rcRibbonGroupPadding = m_rcRibbonCollapsedGroupPadding = v.rcGroupPadding;
    // A plain assignment, so flags set by the base class are dropped rather than combined with
    // this one.
    m_nRibbonFlags = 0x02;
    std::copy(std::begin(v.clrPage), std::end(v.clrPage), m_arrRibbonPageColors);
    m_rcRibbonPageMargins = {0, 0, 0, 0};
    m_rcRibbonSeparatorHPadding = m_rcRibbonSeparatorVPadding = {0, 0, 0, 0};
    m_arrRibbonSeparatorDrawMode[0] = m_arrRibbonSeparatorDrawMode[1] = CVzBitmap::NinePartsStretch;
    m_clrRibbonCaptionText = RgbHex(0x343440);
    m_clrRibbonButtonText = m_clrRibbonCollapsedGroupText = RgbHex(0x393C3F);
    m_clrRibbonTextDisabled = RgbHex(0x808080);
    m_arrRibbonCaptionFormat[0] = m_arrRibbonCaptionFormat[1] = kCaptionFormatCentred;
    LoadSkin(m_bmpRibbonSmallSkin, v.nSmallSkin);
    m_rcRibbonSmallSkinPadding = v.rcSmallSkinPadding;
    // Slot 0 is left as the base set it.
    m_arrRibbonValues[1] = 0;
    m_arrRibbonValues[2] = 1;
    m_rcRibbonCaptionPadding1 = {53, 2, 2, 2};
    m_rcRibbonCaptionPadding2 = {2, 2, 42, 2};

    // Frame.
    LoadSkin(m_bmpRibbonFrame, kFrame, PreMultiply);
    m_nRibbonFrameValue1 = 0;
    // Only the first colour is tested but both are copied, so a table must give two real colours
    // or none. Black replaces the pair with its own; the other three keep the base colours.
    if (v.clrFrame[0] != kNoColor)
        std::copy(std::begin(v.clrFrame), std::end(v.clrFrame), m_arrRibbonFrameColors);
    m_nRibbonFrameValue2 = 37;

    // Button skins and their states.
    LoadSkin(m_bmpRibbonSkinA, v.nSkinA, UnPreMultiply);
    m_rcRibbonSkinAPadding = {3, 3, 3, 3};
    m_nRibbonSkinAHeight = 22;
    const int skinAFrames[3] = {3, 0, 1};
    std::copy(std::begin(skinAFrames), std::end(skinAFrames), m_arrRibbonSkinAFrames);
    LoadSkin(m_bmpRibbonSkinB, v.nSkinB, UnPreMultiply);
    m_nRibbonSkinBHeight = 14;
    const int skinBFrames[4] = {0, 0, 1, 2};
    std::copy(std::begin(skinBFrames), std::end(skinBFrames), m_arrRibbonSkinBFrames);
    m_rcRibbonSkinBPadding = {2, 2, 2, 2};
    const COLORREF skinBColors[5] = {RgbHex(0xC6CACD), RgbHex(0xC6CACD), RgbHex(0xFFFFFF), RgbHex(0xFFFFFF),
                                     RgbHex(0xFFFFFF)};
    std::copy(std::begin(skinBColors), std::end(skinBColors), m_arrRibbonSkinBColors);
    m_rcRibbonSkinBPadding2 = {3, 3, 3, 3};
    const int skinBValues[5] = {-1, 3, 0, 1, 2};
    std::copy(std::begin(skinBValues), std::end(skinBValues), m_arrRibbonSkinBValues);
    LoadSkin(m_bmpRibbonSkinC1, v.nSkinC[0], kFlag);
    LoadSkin(m_bmpRibbonSkinC2, v.nSkinC[1], kFlag);
    LoadSkin(m_bmpRibbonSkinC3, v.nSkinC[2], kFlag);
    // Slots 2 to 4 only, the same ones the metrics below set; slots 0 and 1 keep their base
    // paddings.
    for (int i = 2; i < 5; ++i)
        m_arrRibbonPaddings[i] = {4, 4, 4, 4};
    m_arrRibbonMetrics[2] = 66;
    m_arrRibbonMetrics[3] = 39;
    m_arrRibbonMetrics[4] = 27;
    // Every small-button slot gets the same skin id.
    for (CVzBitmapCache& skin : m_arrBmpRibbonSmallButton)
        LoadSkin(skin, kSmallButton, kFlag);
    LoadSkin(m_arrBmpRibbonMediumSplit[0], kMediumSplit, kFlag);
    BuildRibbonMirroredSkin();
    LoadSkin(m_arrBmpRibbonMediumSplit[1], kMediumSplitArrow, kFlag);
    LoadSkin(m_bmpRibbonLargeWhole, kLargeWhole, kFlag);
    LoadSkin(m_bmpRibbonLargeUpper, kLargeUpper, kFlag);
    LoadSkin(m_bmpRibbonLargeLower, kLargeLower, kFlag);
    for (int i = 0; i < 2; ++i) {
        LoadSkin(m_arrBmpRibbonSplitOverlay[i], v.nSplitOverlay[i], kFlag);
        LoadSkin(m_arrBmpRibbonSplitOverlayV[i], kSplitOverlayV[i], kKeyed);
    }
    // Index 23 is skipped, so the base value survives there; the other entries are overwritten,
    // including those set to -1.
    for (int i = 0; i < kRibbonStateTableSize; ++i)
        if (kStateTable[i] != kKeep)
            m_arrRibbonStateTables[i] = kStateTable[i];
}
