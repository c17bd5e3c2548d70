// The ribbon members of the Office 2007 releases: the skins by id with their preparation, and the
// paddings, state tables, metrics and colours of each release. Ids the program does not hold leave
// their skins empty.
#include "toolkit/paint/themes/office2007/VzOffice2007RibbonSkins.h"

#include "toolkit/paint/themes/VzRgbHex.h"

#include <algorithm>

namespace VzOffice2007Ribbon {

namespace {

using Theme = CVzPaintManagerOffice2007_Impl;
// Preparation flags are single values joined with OR, so one argument to LoadSkin can ask for
// several steps.
constexpr unsigned kKeyed = Theme::Make32 | Theme::Key;
constexpr unsigned kFlag = Theme::PreMultipliedFlag;
constexpr unsigned kPreFlag = Theme::PreMultiply | Theme::PreMultipliedFlag;
// A state-table entry that keeps the base value.
constexpr int kKeep = -2;
// Only entry 23 is kKeep here, so that slot of the theme keeps the value it already had. The -1
// entries are real values and are copied; that is why the keep mark is -2.
constexpr int kR2StateTable[Theme::kRibbonStateTableSize] = {
    0, 3, 2, 3, 1, 0, -1, 0, 1, 2, 5, 4, -1, 0, 1, 2, 4, 3, -1, 0,
    1, 2, 0, kKeep, -1, 0, 5, 1, 2, 3, 4, 5, -1, 0, 4, 1, 2, 2, 3, 4};
constexpr int kR1StateTable[Theme::kRibbonStateTableSize] = {
    0, 3, 2, 0, 1, 0, -1, 0, 1, 2, 3, 4, -1, 0, 1, 2, 3, -1, -1, 0,
    1, 2, 0, kKeep, -1, 0, 6, 1, 2, 3, 5, 6, -1, 0, 5, 1, 2, 2, 4, 5};
// The third release lowers its caption overlays to this share of their alpha.
constexpr double kR3CaptionAlphaChange = -0.6;

// Overwrites the theme's table entry by entry, so the base values must be in place before this
// runs. Taking the array by reference makes the compiler reject a table of another length.
void SetStateTable(Theme& theme, const int (&table)[Theme::kRibbonStateTableSize])
{
    for (int i = 0; i < Theme::kRibbonStateTableSize; ++i)
        if (table[i] != kKeep)
            theme.m_arrRibbonStateTables[i] = table[i];
}

// The arrays arrive as plain pointers, so nothing checks the count: both source and target must
// hold at least that many colours.
void SetColors(COLORREF* target, const COLORREF* source, int count)
{
    std::copy(source, source + count, target);
}

// The button skins every release loads, by release: small (four pieces), medium split (main and arrow),
// large whole, upper and lower, and the horizontal and vertical split overlays.
struct ButtonIds
{
    // Both releases fill this struct by position. Most fields are plain UINTs, so a reordered or
    // inserted field would still compile and send ids to the wrong skins.
    UINT nSmall[4];
    unsigned smallPreparation;
    UINT nMediumSplit[2];
    UINT nLargeWhole, nLargeUpper, nLargeLower;
    unsigned splitPreparation;
    UINT nSplitOverlay[2], nSplitOverlayV[2];
};

// Shared by the first and second releases, which differ only in the ids and preparations they
// pass. The third release does not call it and so leaves the button skins as they are.
void LoadButtons(Theme& theme, const ButtonIds& ids)
{
    for (int i = 0; i < 4; ++i)
        Theme::LoadSkin(theme.m_arrBmpRibbonSmallButton[i], ids.nSmall[i], ids.smallPreparation);
    Theme::LoadSkin(theme.m_arrBmpRibbonMediumSplit[0], ids.nMediumSplit[0], ids.splitPreparation);
    // Must follow the load of piece 0, because the mirrored skin is built from that piece. If
    // called earlier it would mirror whatever the slot held before.
    theme.BuildRibbonMirroredSkin();
    Theme::LoadSkin(theme.m_arrBmpRibbonMediumSplit[1], ids.nMediumSplit[1], ids.splitPreparation);
    Theme::LoadSkin(theme.m_bmpRibbonLargeWhole, ids.nLargeWhole);
    Theme::LoadSkin(theme.m_bmpRibbonLargeUpper, ids.nLargeUpper, ids.splitPreparation);
    Theme::LoadSkin(theme.m_bmpRibbonLargeLower, ids.nLargeLower, ids.splitPreparation);
    // The overlays use the keyed preparation in either release, unlike the small and split skins,
    // whose preparation comes from the ids struct.
    for (int i = 0; i < 2; ++i) {
        Theme::LoadSkin(theme.m_arrBmpRibbonSplitOverlay[i], ids.nSplitOverlay[i], kKeyed);
        Theme::LoadSkin(theme.m_arrBmpRibbonSplitOverlayV[i], ids.nSplitOverlayV[i], kKeyed);
    }
}

} // namespace

// Filled by position, so the order must match the declaration of R2Set. Colours are written as
// 0xRRGGBB and turned round by RgbHex: 0xD5E2F3 becomes RGB(213, 226, 243), stored as 0x00F3E2D5.
const R2Set kLunaBlue = {29371,
                         kFlag,
                         {29367, 29363},
                         {29355, 29351, 29329, 29237},
                         29202,
                         {RgbHex(0xD5E2F3), RgbHex(0x9BBBE3)},
                         29145,
                         29148,
                         RgbHex(0x4173AF),
                         RgbHex(0x2D5390),
                         29426,
                         {29400, 29402, 29401, 29403},
                         kFlag,
                         29220,
                         29290,
                         {RgbHex(0x646464), RgbHex(0x4173AF)},
                         29227,
                         29230,
                         kFlag,
                         {RgbHex(0xB9D0ED), RgbHex(0xB9D0ED), RgbHex(0xD4E6F8), RgbHex(0xECF3FB), RgbHex(0xD4E6F8)},
                         {29277, 29271, 29274},
                         {29164, 29165, 29166, 29167}};
const R2Set kObsidian = {29372,
                         kFlag,
                         {29368, 29364},
                         {29356, 29352, 29360, 29237},
                         29203,
                         {RgbHex(0x626262), RgbHex(0x4F4F4F)},
                         29146,
                         29149,
                         RgbHex(0xFAFAFA),
                         RGB(0, 0, 0),
                         29427,
                         {29404, 29406, 29405, 29407},
                         kFlag,
                         29221,
                         29291,
                         {RgbHex(0xFFFFFF), RgbHex(0xB4D8FF)},
                         29228,
                         29231,
                         kPreFlag,
                         {RgbHex(0xACACAC), RgbHex(0xACACAC), RgbHex(0xDAE2E2), RgbHex(0xF7F7F7), RgbHex(0xDAE2E2)},
                         {29278, 29272, 29275},
                         {29168, 29169, 29170, 29171}};
// Silver reuses many of Obsidian's ids but not its preparations. Images 29228 and 29231, for
// example, are loaded with kPreFlag there and with 0 here, so a preparation belongs to the set and
// not to the image.
const R2Set kSilver = {29373,
                       0,
                       {29369, 29365},
                       {29357, 29353, 29361, 29237},
                       29203,
                       {RgbHex(0xDCE1EB), RgbHex(0x808080)},
                       29146,
                       29149,
                       RgbHex(0x545454),
                       RGB(0, 0, 0),
                       29428,
                       {29408, 29410, 29409, 29411},
                       kKeyed,
                       29221,
                       29291,
                       {RgbHex(0x646464), RgbHex(0x4173AF)},
                       29228,
                       29231,
                       0,
                       {RgbHex(0xACACAC), RgbHex(0xACACAC), RgbHex(0xE8EAEC), RgbHex(0xF7F7F7), RgbHex(0xDAE2E2)},
                       {29278, 29272, 29275},
                       {29168, 29169, 29170, 29171}};

// The third-release sets list only the skins that ApplyR3 replaces. In the inner list the second
// and third ids are not in numeric order (29412, 29414, 29413, 29415); the position selects the
// caption-area slot, so sorting them would swap two skins.
const R3Set kR3LunaBlue = {29570, 29571, {29412, 29414, 29413, 29415}, 29292};
const R3Set kR3Obsidian = {29572, 29573, {29416, 29418, 29417, 29419}, 29293};
const R3Set kR3Silver = {29574, 29575, {29420, 29422, 29421, 29423}, 29294};

// Applies one colour scheme of the second release. Skins, colours and some preparations come from
// the set, while the paddings, metrics and state table are the same for each scheme. The frame
// padding must be set before the call, since the caption skins are resampled from it on the way.
void ApplyR2(Theme& theme, const R2Set& set)
{
    Theme::LoadSkin(theme.m_bmpRibbonPageBody, set.nPageBody, set.pageBodyPreparation);
    Theme::LoadSkin(theme.m_arrBmpRibbonGroup[0], set.nGroup[0], kKeyed);
    Theme::LoadSkin(theme.m_arrBmpRibbonGroup[1], set.nGroup[1]);
    // Only piece 0 is keyed; the other three load with the default preparation, hence the loop
    // from 1.
    Theme::LoadSkin(theme.m_arrBmpRibbonCollapsedGroup[0], set.nCollapsedGroup[0], kKeyed);
    for (int i = 1; i < 4; ++i)
        Theme::LoadSkin(theme.m_arrBmpRibbonCollapsedGroup[i], set.nCollapsedGroup[i]);
    Theme::LoadSkin(theme.m_bmpRibbonCollapsedIconFrame, set.nCollapsedIconFrame, Theme::UnPreMultiply);
    theme.m_nRibbonCollapsedIconTop = 2;
    theme.m_nRibbonCaptionStripHeight = 17;
    theme.m_rcRibbonPageBodyPadding = {5, 19, 5, 10};
    theme.m_rcRibbonGroupPadding = {4, 4, 4, 4};
    theme.m_rcRibbonCollapsedGroupPadding = {4, 18, 4, 4};
    // The first release sets 0x03 here, so the two differ in bit 0 alone.
    theme.m_nRibbonFlags = 0x02;
    theme.m_nRibbonMinimizedPageHeight = 2;
    SetColors(theme.m_arrRibbonPageColors, set.clrPage, 2);
    Theme::LoadSkin(theme.m_bmpRibbonSeparatorH, set.nSeparatorH, kKeyed);
    Theme::LoadSkin(theme.m_bmpRibbonSeparatorV, set.nSeparatorV, kKeyed);
    theme.m_rcRibbonSeparatorHPadding = {6, 0, 6, 0};
    theme.m_rcRibbonSeparatorVPadding = {0, 6, 0, 6};
    theme.m_arrRibbonSeparatorDrawMode[0] = theme.m_arrRibbonSeparatorDrawMode[1] = 2;
    theme.m_clrRibbonCaptionText = set.clrCaptionText;
    // Luna blue's buttons share the collapsed groups' blue; Obsidian's and Silver's stay black.
    theme.m_clrRibbonButtonText = theme.m_clrRibbonCollapsedGroupText = set.clrCollapsedGroupText;
    theme.m_clrRibbonTextDisabled = RgbHex(0x808080);
    theme.m_arrRibbonCaptionFormat[0] = theme.m_arrRibbonCaptionFormat[1] = Theme::kRibbonCaptionFormatCentred;
    Theme::LoadSkin(theme.m_bmpRibbonSmallSkin, set.nSmallSkin);
    theme.m_rcRibbonSmallSkinPadding = {3, 3, 3, 3};
    theme.m_arrRibbonValues[1] = 30;
    theme.m_arrRibbonValues[2] = 1;
    // The two paddings mirror each other: the wide 22 is on the left in the first and on the right
    // in the second.
    theme.m_rcRibbonCaptionPadding1 = {22, 8, 2, 2};
    theme.m_rcRibbonCaptionPadding2 = {2, 8, 22, 2};
    for (int i = 0; i < 4; ++i)
        Theme::LoadSkin(theme.m_arrBmpRibbonCaptionArea[i], set.nCaptionArea[i], set.captionAreaPreparation);
    Theme::LoadSkin(theme.m_bmpRibbonCaptionAreaInactive, set.nCaptionAreaInactive, Theme::Make32);
    // Has to come after the four active skins and the inactive one are loaded, as it stretches the
    // images in place. A later load would bring back the stored height.
    theme.ResampleRibbonCaptionAreas();
    Theme::LoadSkin(theme.m_bmpRibbonFrame, set.nFrame);
    SetColors(theme.m_arrRibbonFrameColors, set.clrFrame, 2);
    Theme::LoadSkin(theme.m_bmpRibbonSkinA, set.nSkinA, set.skinABPreparation);
    theme.m_nRibbonSkinAHeight = 22;
    Theme::LoadSkin(theme.m_bmpRibbonSkinB, set.nSkinB, set.skinABPreparation);
    theme.m_nRibbonSkinBHeight = 14;
    // The first release uses 0 for the first entry where this one uses 3; the other three entries
    // agree.
    const int skinBFrames[4] = {3, 0, 1, 2};
    std::copy(std::begin(skinBFrames), std::end(skinBFrames), theme.m_arrRibbonSkinBFrames);
    theme.m_rcRibbonSkinBPadding = {2, 2, 2, 2};
    SetColors(theme.m_arrRibbonSkinBColors, set.clrSkinB, 5);
    theme.m_rcRibbonSkinBPadding2 = {4, 4, 4, 4};
    const int skinBValues[5] = {-1, 4, 1, 2, 3};
    std::copy(std::begin(skinBValues), std::end(skinBValues), theme.m_arrRibbonSkinBValues);
    Theme::LoadSkin(theme.m_bmpRibbonSkinC1, set.nSkinC[0]);
    Theme::LoadSkin(theme.m_bmpRibbonSkinC2, set.nSkinC[1]);
    Theme::LoadSkin(theme.m_bmpRibbonSkinC3, set.nSkinC[2]);
    // Only the small-button ids depend on the colour scheme. They are listed one by one because an
    // array member cannot be initialised from another array.
    LoadButtons(theme, {{set.nSmallButton[0], set.nSmallButton[1], set.nSmallButton[2], set.nSmallButton[3]},
                        kFlag,
                        {29174, 29175},
                        29179,
                        29180,
                        29181,
                        kFlag,
                        {29189, 29190},
                        {29185, 29186}});
    SetStateTable(theme, kR2StateTable);
}

// Takes no set because this release has a single colour scheme. It neither loads nor resamples
// caption-area skins, and it leaves those members and the frame skin as they were.
void ApplyR1(Theme& theme)
{
    Theme::LoadSkin(theme.m_bmpRibbonPageBody, 29370);
    Theme::LoadSkin(theme.m_arrBmpRibbonGroup[0], 29366);
    Theme::LoadSkin(theme.m_arrBmpRibbonGroup[1], 29362);
    // Pieces 1 and 3 share image 29350, so changing that resource alters both.
    const UINT collapsed[4] = {29354, 29350, 29358, 29350};
    for (int i = 0; i < 4; ++i)
        Theme::LoadSkin(theme.m_arrBmpRibbonCollapsedGroup[i], collapsed[i]);
    theme.m_nRibbonCaptionStripHeight = 17;
    theme.m_rcRibbonPageBodyPadding = {5, 19, 5, 10};
    theme.m_rcRibbonGroupPadding = {5, 4, 5, 4};
    theme.m_rcRibbonCollapsedGroupPadding = {6, 18, 6, 4};
    theme.m_nRibbonFlags = 0x03;
    theme.m_rcRibbonPageMargins = {0, 0, 0, 0};
    Theme::LoadSkin(theme.m_bmpRibbonSeparatorH, 29144, kKeyed);
    Theme::LoadSkin(theme.m_bmpRibbonSeparatorV, 29147, kKeyed);
    theme.m_rcRibbonSeparatorHPadding = {8, 0, 8, 0};
    theme.m_rcRibbonSeparatorVPadding = {0, 9, 0, 9};
    // The horizontal and vertical separators use different modes here, while the second release
    // gives both the value 2.
    theme.m_arrRibbonSeparatorDrawMode[0] = 3;
    theme.m_arrRibbonSeparatorDrawMode[1] = 4;
    theme.m_clrRibbonCaptionText = RgbHex(0xF0F0F0);
    theme.m_clrRibbonCaptionShadow = RgbHex(0x000000);
    theme.m_clrRibbonButtonText = theme.m_clrRibbonCollapsedGroupText = RgbHex(0x200070);
    theme.m_clrRibbonTextDisabled = RgbHex(0x808080);
    // Together with the black shadow colour above, this places the shadow one pixel right of and
    // one below the caption text.
    theme.m_sizeRibbonCaptionShadowOffset = {1, 1};
    theme.m_nRibbonCaptionRightInset = 0;
    Theme::LoadSkin(theme.m_bmpRibbonSmallSkin, 29425);
    theme.m_nRibbonFrameValue2 = 37;
    theme.m_bRibbonFrameOption = false;
    // The only skin of this release loaded with kPreFlag.
    Theme::LoadSkin(theme.m_bmpRibbonSkinA, 29226, kPreFlag);
    theme.m_nRibbonSkinAHeight = 18;
    Theme::LoadSkin(theme.m_bmpRibbonSkinB, 29229);
    theme.m_nRibbonSkinBHeight = 12;
    const int skinBFrames[4] = {0, 0, 1, 2};
    std::copy(std::begin(skinBFrames), std::end(skinBFrames), theme.m_arrRibbonSkinBFrames);
    theme.m_rcRibbonSkinBPadding = {1, 1, 1, 1};
    const COLORREF skinBColors[5] = {RgbHex(0xC3CAD9), RgbHex(0xABB4C7), RgbHex(0xC3CAD9), RgbHex(0xC0CADE),
                                     RgbHex(0xC6CCDA)};
    SetColors(theme.m_arrRibbonSkinBColors, skinBColors, 5);
    theme.m_rcRibbonSkinBPadding2 = {3, 3, 3, 3};
    const int skinBValues[5] = {-1, 0, 1, 2, 3};
    std::copy(std::begin(skinBValues), std::end(skinBValues), theme.m_arrRibbonSkinBValues);
    Theme::LoadSkin(theme.m_bmpRibbonSkinC1, 29276);
    Theme::LoadSkin(theme.m_bmpRibbonSkinC2, 29270);
    Theme::LoadSkin(theme.m_bmpRibbonSkinC3, 29273);
    theme.m_arrRibbonMetrics[2] = 66;
    // Zero preparations here, against kFlag in the second release; the split overlays are still
    // keyed inside LoadButtons.
    LoadButtons(theme, {{29160, 29161, 29162, 29163}, 0, {29172, 29173}, 29176, 29177, 29178, 0, {29187, 29188},
                        {29183, 29184}});
    SetStateTable(theme, kR1StateTable);
}

// Writes only what differs in this release. Buttons, groups, separators and the state table keep
// their earlier values, so a full look needs them set beforehand, as ApplyR2 does.
void ApplyR3(Theme& theme, const R3Set& set)
{
    theme.m_arrRibbonValues[1] = 0;
    // The wide sides grow from the second release's 22 to 53 on the left and 42 on the right, and
    // the top shrinks from 8 to 2.
    theme.m_rcRibbonCaptionPadding1 = {53, 2, 2, 2};
    theme.m_rcRibbonCaptionPadding2 = {2, 2, 42, 2};
    Theme::LoadSkin(theme.m_bmpRibbonCaptionR3a, set.nCaptionR3a);
    Theme::LoadSkin(theme.m_bmpRibbonCaptionR3b, set.nCaptionR3b);
    // The alpha change works on the loaded pixels, so it must run once per load; a second pass
    // would change already lowered values. An id without an image leaves its overlay empty, and
    // that one is skipped.
    for (CVzBitmapCache* pOverlay : {&theme.m_bmpRibbonCaptionR3a, &theme.m_bmpRibbonCaptionR3b})
        if (!pOverlay->IsEmpty())
            pOverlay->AdjustAlpha(kR3CaptionAlphaChange);
    // These loads replace skins that ApplyR2 has resampled, and no resampling follows here. The
    // new ones therefore stay at their stored height until ResampleRibbonCaptionAreas is called
    // again.
    for (int i = 0; i < 4; ++i)
        Theme::LoadSkin(theme.m_arrBmpRibbonCaptionArea[i], set.nCaptionArea[i], kKeyed);
    // Drops an inactive skin loaded by an earlier release; the resampling step passes over an
    // empty image.
    theme.m_bmpRibbonCaptionAreaInactive.Empty();
    Theme::LoadSkin(theme.m_bmpRibbonFrame, set.nFrame);
    theme.m_arrRibbonSkinAValues[0] = 10;
    theme.m_arrRibbonSkinAValues[1] = 0;
    theme.m_nRibbonFrameValue3 = 20;
}

} // namespace VzOffice2007Ribbon

// Derives the mirrored skin from piece 0 of the medium split. When that piece is empty or the
// assignment fails, it returns before touching any pixel.
void CVzPaintManagerOffice2007_Impl::BuildRibbonMirroredSkin()
{
    if (!m_bmpRibbonMediumMirrored.AssignFromOther(m_arrBmpRibbonMediumSplit[0]) || m_bmpRibbonMediumMirrored.IsEmpty())
        return;
    // Each row's left half mirrored onto its right half; an odd middle column keeps its pixel.
    const SIZE size = m_bmpRibbonMediumMirrored.GetSize();
    // For a width of 7, half is 3: column 2 goes to 4, 1 to 5 and 0 to 6, and column 3 stays. For
    // a width of 6, column 2 goes to 3 and no column is left over.
    const int half = size.cx / 2;
    // Reads come only from the left half and writes go only to the right, so working in place
    // never reads a pixel already overwritten.
    for (int y = 0; y < size.cy; ++y)
        for (int k = 0; k < half; ++k) {
            // Reset for each pixel and written back only when the read succeeds, so a failed read
            // leaves the target pixel unchanged.
            RGBQUAD pixel = {};
            if (m_bmpRibbonMediumMirrored.GetPixel(half - 1 - k, y, pixel))
                m_bmpRibbonMediumMirrored.SetPixel(size.cx - half + k, y, pixel);
        }
}

// A theme whose frame metric is 0 (high contrast) keeps the skins at their stored height.
void CVzPaintManagerOffice2007_Impl::ResampleRibbonCaptionAreas()
{
    // The target height is the frame metric plus the top padding: a metric of 22 and a padding of
    // 8 would give 30. Both values must be final before this runs.
    const int activeHeight = GetFrameVerticalMetric(true, nullptr) + m_rcNcFramePaddingActive.top;
    // Adds the same active padding, so the two heights differ only by the frame metric.
    const int inactiveHeight = GetFrameVerticalMetric(false, nullptr) + m_rcNcFramePaddingActive.top;
    // Changes the height alone and keeps the image's width. Empty images and heights of zero or
    // less are skipped, so missing skins need no check by the caller.
    auto resample = [](CVzBitmapCache& image, int height) {
        if (!image.IsEmpty() && height > 0)
            image.ResampleBox(image.GetSize().cx, height);
    };
    for (CVzBitmapCache& image : m_arrBmpRibbonCaptionArea)
        resample(image, activeHeight);
    // The inactive skin is resampled separately because its height comes from the inactive metric.
    resample(m_bmpRibbonCaptionAreaInactive, inactiveHeight);
}
