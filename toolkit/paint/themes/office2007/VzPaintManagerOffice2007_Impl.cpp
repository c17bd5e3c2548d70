// The skinned look's construction (neutral defaults and the images every variant shares), its skin
// loading helpers and its shared colour map.
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_Impl.h"

#include "toolkit/paint/themes/VzRgbHex.h"

#include <algorithm>
#include <initializer_list>

// A look shared by the variants, never a theme of its own: it cannot be created by name.
IMPLEMENT_DYNAMIC(CVzPaintManagerOffice2007_Impl, CVzPaintManagerOffice2003)

namespace {

// The progress ids name the horizontal images only; the constructor derives the vertical ones from
// them by turning.
constexpr UINT kTipBackgroundId = 29238, kProgressTrackId = 29515, kProgressBarId = 29516;
// The hls preparation: saturation removed, lightness and hue kept, magenta pixels untouched.
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr double kGreySaturationChange = -1.0;

} // namespace

// ---- Construction ----

CVzPaintManagerOffice2007_Impl::CVzPaintManagerOffice2007_Impl()
{
    // The header gives the navigation arrays no initialiser, so they hold indeterminate values
    // until these loops run. Table length, loop bound and member size must change together: 16
    // gradient colours here, 7 single colours below.
    const DWORD navGradient[16] = {0xF8F8F9, 0xDFE2E5, 0xC7CBD1, 0xDCDFE2, 0xFFD9AA, 0xFFBC6F,
                                   0xFFAB3F, 0xFEE17B, 0xFFFEE4, 0xFFE9A8, 0xFFD767, 0xFFE69F,
                                   0xFFBD69, 0xFFAD43, 0xFB8C3C, 0xFFBB67};
    for (int i = 0; i < 16; ++i)
        m_arrNavPaneGradient[i] = RgbHex(navGradient[i]);
    const DWORD navColor[7] = {0xFFFFFF, 0xC4C8CE, 0x7C7C7C, 0x000000, 0x000000, 0x373C43, 0x313431};
    for (int i = 0; i < 7; ++i)
        m_arrNavPaneColor[i] = RgbHex(navColor[i]);
    // The state tables have no initialiser either; an entry that a variant leaves unset stays -1.
    std::fill(std::begin(m_arrRibbonStateTables), std::end(m_arrRibbonStateTables), -1);
    m_clrArrowEnabled = RgbHex(0x000000);
    m_clrArrowDisabled = RgbHex(0x8D8D8D);
    m_arrTipColors[0] = RgbHex(0xFFFFFF);
    m_arrTipColors[1] = RgbHex(0xCCDBF0);
    m_arrTipColors[2] = RgbHex(0x404040);
    // The progress skin's fill and track parts, horizontal then vertical. The vertical skin is the
    // horizontal one turned by 270 degrees, so its parts are the horizontal ones turned the same way:
    // the 92-pixel fill at the bottom, the 90-pixel track above it.
    constexpr LONG kProgressSkinLength = 182, kProgressSkinThickness = 8, kProgressFillLength = 92;
    m_arrProgressSourceRect[0] = {0, 0, kProgressFillLength, kProgressSkinThickness};
    m_arrProgressSourceRect[2] = {kProgressFillLength, 0, kProgressSkinLength, kProgressSkinThickness};
    // Across {0, 0, 92, 8} becomes {0, 182 - 92, 8, 182 - 0} = {0, 90, 8, 182}, and {92, 0, 182,
    // 8} becomes {0, 0, 8, 90}. Each result goes into the element after its source, so the
    // horizontal parts must already be set.
    for (int part : {0, 2}) {
        const RECT& across = m_arrProgressSourceRect[part];
        m_arrProgressSourceRect[part + 1] = {across.top, kProgressSkinLength - across.right, across.bottom,
                                             kProgressSkinLength - across.left};
    }
    m_bPreferTahoma = false;

    LoadSkin(m_bmpTipBackground, kTipBackgroundId, Make32 | Key | PreMultiply | PreMultipliedFlag);
    LoadSkin(m_bmpProgressTrack, kProgressTrackId);
    // One frame of the full image height turns the picture as a whole. The horizontal image must
    // be loaded first, because an empty source gives an empty copy.
    AssignTurned(m_bmpProgressTrackVertical, m_bmpProgressTrack, 270, 1, m_bmpProgressTrack.GetSize().cy);
    LoadSkin(m_bmpProgressBar, kProgressBarId);
    AssignTurned(m_bmpProgressBarVertical, m_bmpProgressBar, 270, 1, m_bmpProgressBar.GetSize().cy);
}

// ---- Skin loading ----

void CVzPaintManagerOffice2007_Impl::LoadSkin(CVzBitmap& image, UINT nId, unsigned preparation, COLORREF key)
{
    // The result is not checked on purpose: an absent skin leaves the member empty, and every
    // operation reading it falls back to drawing without it.
    image.LoadBmpResource(MAKEINTRESOURCEW(nId), RT_BITMAP, nullptr, false);
    PrepareSkin(image, preparation, key);
}

// The bits select steps but not their order, which is fixed here. A preparation of 0 leaves the
// image as loaded.
void CVzPaintManagerOffice2007_Impl::PrepareSkin(CVzBitmap& image, unsigned preparation, COLORREF key)
{
    if (image.IsEmpty())
        return;
    // Widening comes first because the steps on alpha need a 32-bit image to hold it.
    if (preparation & Make32)
        image.Make32();
    // Keying precedes multiplication, so that the colours are multiplied by the alpha the key has
    // already changed.
    if (preparation & Key)
        image.SetAlphaInColorRange(key, 0, 0);
    if (preparation & PreMultiply)
        image.PreMultiplyChannels(true);
    if (preparation & UnPreMultiply)
        image.PreMultiplyChannels(false);
    if (preparation & PreMultipliedFlag)
        image.SetPreMultipliedFlag(true);
    // Greying spares kMagenta whatever key the caller passed.
    if (preparation & GreyCopy)
        image.AdjustHls(kMagenta, 0, 0, 0, kGreySaturationChange);
}

// Source and target must be different objects: the target is emptied before the source is read.
// Emptying first also means that an absent source leaves no earlier picture behind.
void CVzPaintManagerOffice2007_Impl::AssignTurned(CVzBitmap& target, const CVzBitmap& source, int nAngle,
                                                  int nFrames, int nFrameHeight)
{
    target.Empty();
    if (source.IsEmpty())
        return;
    target.AssignRotatedFrames(source, nAngle, nFrames, source.GetSize().cx, nFrameHeight, false, false);
    target.SetPreMultipliedFlag(source.IsPreMultiplied());
}

// Only records the request and drops earlier images; the resource is read on first use through
// operator[]. The set can therefore be pointed at another skin at any time.
void CVzPaintManagerOffice2007_Impl::RotatedSet::Load(UINT nId, unsigned preparation, int nFrames, SIZE frame)
{
    m_nId = nId;
    m_nPreparation = preparation;
    m_nFrames = nFrames;
    m_sizeFrame = frame;
    for (int element = 0; element < kOrientationCount; ++element) {
        m_arrImages[element].Empty();
        m_arrMade[element] = false;
    }
}

// Asking for orientation 2 first loads element 0, then turns it by 270 degrees into element 2;
// later calls return the stored image. The index is not checked and must be 0 to 3.
CVzBitmapCache& CVzPaintManagerOffice2007_Impl::RotatedSet::operator[](int nOrientation)
{
    CVzBitmapCache& first = m_arrImages[0];
    if (!m_arrMade[0]) {
        m_arrMade[0] = true;
        // Id 0 is the state before Load has named a skin; all four images then stay empty.
        if (m_nId != 0)
            LoadSkin(first, m_nId, m_nPreparation);
        // The whole-image size replaces the empty frame size once and serves every later turn.
        if (m_sizeFrame.cx <= 0)
            m_sizeFrame = first.GetSize();
    }
    CVzBitmapCache& image = m_arrImages[nOrientation];
    // Orientation 0 always leaves here, since its flag was set above.
    if (m_arrMade[nOrientation])
        return image;
    // Marked before the empty test, so a missing skin is not tried again at each paint.
    m_arrMade[nOrientation] = true;
    if (first.IsEmpty())
        return image;
    // Indexed by orientation: top, bottom, left, right.
    const int angles[kOrientationCount] = {0, 180, 270, 90};
    image.AssignRotatedFrames(first, angles[nOrientation], m_nFrames, m_sizeFrame.cx, m_sizeFrame.cy, false,
                              false);
    image.SetPreMultipliedFlag(first.IsPreMultiplied());
    return image;
}

void CVzPaintManagerOffice2007_Impl::LoadScrollBarSkins(const ScrollBarSkinIds& ids)
{
    for (int skin = 0; skin < ScrollBarSkinCount; ++skin) {
        // Relies on ScrollBarSkin alternating: 0 and 2 are horizontal, 1 and 3 vertical.
        // Reordering that enum would swap paddings and direction.
        const bool horizontal = skin % 2 == 0;
        SkinData::ScrollBarImages images;
        images.nButtonStripId = ids.nStrips[skin];
        images.nFrameHeight = ids.nFrameHeights[skin];
        images.nGripperId = ids.nGrippers[skin];
        images.nGripperFrameHeight = ids.nGripperFrameHeight;
        images.rcButtonPadding = horizontal ? RECT{5, 3, 5, 3} : RECT{3, 5, 3, 5};
        images.nFirstGlyphId = ids.nGlyphs[skin][0];
        images.nFirstGlyphDisabledId = ids.nGlyphs[skin][1];
        images.nSecondGlyphId = ids.nGlyphs[skin][2];
        images.nSecondGlyphDisabledId = ids.nGlyphs[skin][3];
        images.bHorizontal = horizontal;
        images.nTrackId = ids.nTracks[skin];
        images.nPressedPageId = ids.nPressedPages[skin];
        images.rcTrackPadding = horizontal ? ids.rcTrackPaddingHorizontal : ids.rcTrackPaddingVertical;
        images.rcButtonInset = {1, 1, 1, 1};
        if (ids.bFramed)
            m_arrScrollBarSkins[skin].LoadScrollBarImagesFramed(images);
        else
            m_arrScrollBarSkins[skin].LoadScrollBarImages(images);
    }
}

// The array reference makes the compiler reject a list of any length but seven. Only the first
// four ids receive the given preparation.
void CVzPaintManagerOffice2007_Impl::LoadMenuItemSkins(const UINT (&ids)[7], unsigned itemPreparation)
{
    // The order must match the first four ids.
    CVzBitmapCache* items[] = {&m_bmpMenuItemLargeLeft, &m_bmpMenuItemLargeRight, &m_bmpMenuItemLeft,
                               &m_bmpMenuItemRight};
    for (int i = 0; i < 4; ++i)
        LoadSkin(*items[i], ids[i], itemPreparation);
    LoadSkin(m_bmpMenuSubmenuArrow, ids[4]);
    LoadSkin(m_bmpMenuCheckFrame, ids[5]);
    LoadSkin(m_bmpMenuMarkArea, ids[6]);
    m_sizeMenuCheckFrameCell = {16, 16};
    m_sizeMenuMarkAreaCell = {20, 20};
}

// ---- Colour map ----

void CVzPaintManagerOffice2007_Impl::InitColorMap()
{
    // The inherited map is built first, so that the entries below are applied after it.
    CVzPaintManagerOffice2003::InitColorMap();
    MapColor(3006, RgbHex(0xFFFBD6));
    MapColor(3007, RgbHex(0xFFC373));
    MapColor(3008, RgbHex(0xFFDB94));
    MapColor(3009, RgbHex(0xFF9652));
}

bool CVzPaintManagerOffice2007_Impl::IsThemedColorScheme() const
{
    // The qualified call goes straight to the XP answer, and only in high contrast.
    return !IsHighContrast() || CVzPaintManagerXP::IsThemedColorScheme();
}

bool CVzPaintManagerOffice2007_Impl::GetThemeAccentColors(COLORREF* pFirst, COLORREF* pSecond) const
{
    // Either pointer may be null when the caller wants just one colour.
    if (pFirst)
        *pFirst = m_clrThemeAccentFirst;
    if (pSecond)
        *pSecond = m_clrThemeAccentSecond;
    return true;
}

COLORREF CVzPaintManagerOffice2007_Impl::GetAccentShadowColor() const
{
    return COLORREF(-1);
}

// Call it after the shared map is built and the field frame colours are set, since both are read
// here.
void CVzPaintManagerOffice2007_Impl::InstallVariantColors(const ColorEntry* entries, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        // Ids below the extended range name system colour entries, which the variant overwrites.
        if (entries[i].id < kSystemColorCount)
            InstallColor(entries[i].color, entries[i].id);
        else
            MapColor(entries[i].id, entries[i].color);
    }
    int entry2004 = 0;
    // Copies the map's stored entry for 2004, not a colour; without a 2004 entry, 2005 is left as
    // it was.
    if (colorIdMap.Lookup(2004, entry2004))
        colorIdMap.SetAt(2005, entry2004);
    // Elements 0 and 3 are the normal and disabled frame colours.
    MapColor(2011, m_arrRibbonFieldFrameColors[0]);
    MapColor(2012, m_arrRibbonFieldFrameColors[3]);
}
