// Scroll-bar and zoom-slider skins: sections are construction, part lookup, zoom-slider loading and
// scroll-bar loading.
#include "toolkit/paint/skins/VzScrollBarSkinData.h"

#include "framework/include/afxres.h"

namespace {

using Skin = CVzPaintManager::SCROLLBARSKINDATA;

// A disabled zoom-slider part is the normal one in grey at three quarters of its opacity.
constexpr double kDisabledAlphaChange = -0.25;
constexpr COLORREF kGlyphKey = RGB(255, 0, 255);

void LoadResource(CVzBitmap& image, UINT nId)
{
    // A missing resource leaves the image empty: the part is then drawn from a lower state or not at all.
    image.LoadBmpResource(MAKEINTRESOURCEW(nId));
}

// Frame n of a strip of frames of the given height stacked vertically; empty when the strip is short.
void CutFrame(CVzBitmapCache& target, const CVzBitmap& strip, int nFrame, int nFrameHeight)
{
    // Emptied first, so that a frame that cannot be cut is left empty, which makes GetPart turn to
    // a lower state. With 17-pixel frames a strip 51 high yields frames 0 to 2; frame 3 would need
    // 68 rows.
    target.Empty();
    const SIZE size = strip.GetSize();
    if (strip.IsEmpty() || nFrameHeight <= 0 || (nFrame + 1) * nFrameHeight > size.cy)
        return;
    const RECT rect = {0, nFrame * nFrameHeight, size.cx, (nFrame + 1) * nFrameHeight};
    target.AssignFromOtherPart(strip, &rect);
    target.SetPreMultipliedFlag(strip.IsPreMultiplied());
}

// Turns a one-frame image in place by a multiple of 90 degrees.
void Rotate(CVzBitmapCache& image, int nAngle)
{
    if (image.IsEmpty() || nAngle == 0)
        return;
    // The image is both source and target, so the rotation reads from a copy.
    const CVzBitmap source(image);
    const SIZE size = source.GetSize();
    image.AssignRotatedFrames(source, nAngle, 1, size.cx, size.cy, false, false);
    image.SetPreMultipliedFlag(source.IsPreMultiplied());
}

// The angle for a slider thumb. Other ids, the top dock bar's among them, give 0, which makes
// Rotate return at once.
int DockSideAngle(UINT nDockSideId)
{
    switch (nDockSideId) {
    case AFX_IDW_DOCKBAR_BOTTOM:
        return 180;
    case AFX_IDW_DOCKBAR_LEFT:
        return 270;
    case AFX_IDW_DOCKBAR_RIGHT:
        return 90;
    default:
        return 0;
    }
}

} // namespace

// ---- Construction ----

CVzPaintManager::SCROLLBARSKINDATA::SCROLLBARSKINDATA()
{
    Empty();
}

// Also run at the start of each load: leftovers of an earlier skin would otherwise show through
// GetPart's fallback. Colours are reset to kNoColor because 0 is a real colour, black.
void CVzPaintManager::SCROLLBARSKINDATA::Empty()
{
    for (int state = 0; state < StateCount; ++state) {
        for (int part = 0; part < PartCount; ++part) {
            m_arrPartImages[state][part].Empty();
            m_arrPartPadding[state][part] = {};
            m_arrPartColors[state][part] = kNoColor;
        }
    }
    for (COLORREF& color : m_arrZoomTrackColors)
        color = kNoColor;
    m_bmpTrack.Empty();
    m_rcTrackPadding = {};
    m_rcButtonInset = {};
}

// ---- Part lookup ----

const CVzBitmapCache& CVzPaintManager::SCROLLBARSKINDATA::GetPart(int nState, int nPart, RECT* pPadding,
                                                                  COLORREF* pColor) const
{
    // The search walks down the states until it finds an image: a thumb with pictures for
    // StateNormal and StateHot, asked for StateOtherHot, gives the StateNormal one. It ends at
    // StateDisabled, so the result can be an empty image, which callers have to expect. The
    // reference points into this object's table, so a later load or Empty changes what it shows.
    ASSERT(nState >= 0 && nState < StateCount && nPart >= 0 && nPart < PartCount);
    const CVzBitmapCache& image = m_arrPartImages[nState][nPart];
    if (image.IsEmpty() && nState > 0) {
        // The call below overwrites *pColor with a lower state's colour; putting this state's own
        // colour back afterwards lets the highest state that has one win. A pressed page area
        // without a picture thus still gets its pressed colour.
        const COLORREF own = m_arrPartColors[nState][nPart];
        const CVzBitmapCache& lower = GetPart(nState - 1, nPart, pPadding, pColor);
        if (pColor && own != kNoColor)
            *pColor = own;
        return lower;
    }
    if (pPadding)
        *pPadding = m_arrPartPadding[nState][nPart];
    if (pColor)
        *pColor = m_arrPartColors[nState][nPart];
    return image;
}

// ---- Zoom sliders ----

void CVzPaintManager::SCROLLBARSKINDATA::LoadSliderImages(
    UINT nSecondButtonId, UINT nFirstButtonId, UINT nThumbId,
    const COLORREF (&clrZoomTrack)[kZoomTrackColorCount], UINT nDockSideId, bool bPreMultiplied)
{
    LoadSlider(nSecondButtonId, nFirstButtonId, nThumbId, clrZoomTrack, nDockSideId, bPreMultiplied,
               SliderOrder::Plain);
}

void CVzPaintManager::SCROLLBARSKINDATA::LoadSliderImagesGreyIdle(
    UINT nSecondButtonId, UINT nFirstButtonId, UINT nThumbId,
    const COLORREF (&clrZoomTrack)[kZoomTrackColorCount], UINT nDockSideId, bool bPreMultiplied)
{
    LoadSlider(nSecondButtonId, nFirstButtonId, nThumbId, clrZoomTrack, nDockSideId, bPreMultiplied,
               SliderOrder::GreyIdle);
}

void CVzPaintManager::SCROLLBARSKINDATA::LoadSliderImagesHotFirst(
    UINT nSecondButtonId, UINT nFirstButtonId, UINT nThumbId,
    const COLORREF (&clrZoomTrack)[kZoomTrackColorCount], UINT nDockSideId, bool bPreMultiplied)
{
    LoadSlider(nSecondButtonId, nFirstButtonId, nThumbId, clrZoomTrack, nDockSideId, bPreMultiplied,
               SliderOrder::HotFirst);
}

void CVzPaintManager::SCROLLBARSKINDATA::LoadSlider(UINT nSecondButtonId, UINT nFirstButtonId, UINT nThumbId,
                                                    const COLORREF (&clrZoomTrack)[kZoomTrackColorCount],
                                                    UINT nDockSideId, bool bPreMultiplied, SliderOrder order)
{
    Empty();
    for (int i = 0; i < kZoomTrackColorCount; ++i)
        m_arrZoomTrackColors[i] = clrZoomTrack[i];
    LoadSliderPart(PartSecondButton, nSecondButtonId, 3, bPreMultiplied, order);
    LoadSliderPart(PartFirstButton, nFirstButtonId, 3, bPreMultiplied, order);
    // The thumb never takes the hot-first order; grey-idle thumbs hold two frames.
    const SliderOrder thumbOrder = order == SliderOrder::GreyIdle ? order : SliderOrder::Plain;
    LoadSliderPart(PartThumb, nThumbId, order == SliderOrder::GreyIdle ? 2 : 3, bPreMultiplied, thumbOrder);
    // The thumb is turned after its states are cut and derived, so that each image is turned once;
    // the buttons keep their orientation.
    const int angle = DockSideAngle(nDockSideId);
    for (int state = 0; state < StateCount; ++state)
        Rotate(m_arrPartImages[state][PartThumb], angle);
}

// Fills the five states of one part from one strip; without the strip the part stays empty in all
// of them. nFrames sets the frame height and must not be 0: a strip 65 high with 3 frames gives 21
// each, and the 2 rows left over are ignored.
void CVzPaintManager::SCROLLBARSKINDATA::LoadSliderPart(int nPart, UINT nId, int nFrames, bool bPreMultiplied,
                                                        SliderOrder order)
{
    CVzBitmap strip;
    LoadResource(strip, nId);
    if (strip.IsEmpty())
        return;
    strip.SetPreMultipliedFlag(bPreMultiplied);
    const int frameHeight = strip.GetSize().cy / nFrames;
    int normal = 0, hot = 1, pressed = 2;
    if (order == SliderOrder::HotFirst)
        hot = 0, pressed = 1, normal = 2;
    CVzBitmapCache(&images)[StateCount][PartCount] = m_arrPartImages;
    // Frame 0 serves twice, in colour for hot and in grey for idle; frame 1 is pressed. A button
    // strip is still divided by 3 in this order, and its third frame goes unused.
    if (order == SliderOrder::GreyIdle) {
        CutFrame(images[StateHot][nPart], strip, 0, frameHeight);
        CutFrame(images[StatePressed][nPart], strip, 1, frameHeight);
        CutFrame(images[StateOtherHot][nPart], strip, 0, frameHeight);
        images[StateOtherHot][nPart].MakeGrayscale();
    } else {
        CutFrame(images[StateOtherHot][nPart], strip, normal, frameHeight);
        CutFrame(images[StateHot][nPart], strip, hot, frameHeight);
        CutFrame(images[StatePressed][nPart], strip, pressed, frameHeight);
    }
    // Both copies need StateOtherHot to be complete, so they follow the cutting. In the grey-idle
    // order the normal state is therefore grey as well.
    images[StateNormal][nPart] = images[StateOtherHot][nPart];
    images[StateDisabled][nPart] = images[StateOtherHot][nPart];
    images[StateDisabled][nPart].MakeGrayscale();
    images[StateDisabled][nPart].AdjustAlpha(kDisabledAlphaChange);
}

// ---- Scroll bars ----

void CVzPaintManager::SCROLLBARSKINDATA::LoadScrollBarImages(const ScrollBarImages& images)
{
    LoadScrollBar(images, false);
}

void CVzPaintManager::SCROLLBARSKINDATA::LoadScrollBarImagesFramed(const ScrollBarImages& images)
{
    LoadScrollBar(images, true);
}

void CVzPaintManager::SCROLLBARSKINDATA::LoadScrollBar(const ScrollBarImages& images, bool bFramed)
{
    Empty();
    // Every state and part gets the common colour first; the pressed page areas then override it,
    // so the order matters.
    for (auto& row : m_arrPartColors)
        for (COLORREF& color : row)
            color = images.clrPart;
    m_arrPartColors[StatePressed][PartPageBefore] = images.clrPressedPage;
    m_arrPartColors[StatePressed][PartPageAfter] = images.clrPressedPage;

    CVzBitmap strip;
    LoadResource(strip, images.nButtonStripId);
    // Set before cutting, because CutFrame hands the flag on to the frames.
    strip.SetPreMultipliedFlag(true);
    // The strip's frames for the normal, hot and pressed states; an unframed strip does not use frame 0.
    const int first = bFramed ? 0 : 1;
    // An unframed strip gives frame 1 to normal, 2 to hot and 3 to pressed; a framed one gives 0,
    // 1 and 2. The arrow buttons get their first picture at StateOtherHot, so at StateNormal
    // GetPart returns an empty image for them, while the thumb has a picture there.
    const struct
    {
        int state;
        int frame;
        int parts[3];
        int partCount;
    } buttons[] = {{StateNormal, first, {PartThumb}, 1},
                   {StateOtherHot, first, {PartFirstButton, PartSecondButton}, 2},
                   {StateHot, first + 1, {PartFirstButton, PartSecondButton, PartThumb}, 3},
                   {StatePressed, first + 2, {PartFirstButton, PartSecondButton, PartThumb}, 3}};
    for (const auto& button : buttons) {
        for (int i = 0; i < button.partCount; ++i) {
            CutFrame(m_arrPartImages[button.state][button.parts[i]], strip, button.frame,
                     images.nFrameHeight);
            m_arrPartPadding[button.state][button.parts[i]] = images.rcButtonPadding;
        }
    }

    CVzBitmap gripper;
    LoadResource(gripper, images.nGripperId);
    const int gripperStates[] = {StateNormal, StateHot, StatePressed};
    for (int i = 0; i < 3; ++i) {
        CVzBitmapCache& target = m_arrPartImages[gripperStates[i]][PartGripper];
        if (bFramed)
            CutFrame(target, gripper, i, images.nGripperFrameHeight);
        else
            target = gripper;
    }

    // The glyph, pressed-page and track images are turned for a horizontal bar; the button strip
    // and the gripper are used as they come.
    const int turn = images.bHorizontal ? 270 : 0;
    // Hot and pressed glyphs have no entry, since GetPart falls back to StateNormal for them. The
    // disabled state has nothing below it, so without its own picture GetPart returns an empty
    // image.
    const struct
    {
        int state;
        int part;
        UINT id;
    } glyphs[] = {{StateNormal, PartFirstGlyph, images.nFirstGlyphId},
                  {StateDisabled, PartFirstGlyph, images.nFirstGlyphDisabledId},
                  {StateNormal, PartSecondGlyph, images.nSecondGlyphId},
                  {StateDisabled, PartSecondGlyph, images.nSecondGlyphDisabledId},
                  {StatePressed, PartPageAfter, images.nPressedPageId}};
    for (const auto& glyph : glyphs) {
        CVzBitmapCache& image = m_arrPartImages[glyph.state][glyph.part];
        LoadResource(image, glyph.id);
        // Arrow glyphs are stored on magenta; keying them lets every glyph picture blend over its button.
        if (glyph.part != PartPageAfter && !image.IsEmpty()) {
            // Transparency needs an alpha channel, so the image is made 32-bit before the key
            // colour is applied.
            image.Make32();
            image.SetAlphaInColorRange(kGlyphKey, 0, 0);
        }
        Rotate(image, turn);
    }
    // Copied after the loop, so that the page area before the thumb gets the picture already
    // turned.
    m_arrPartImages[StatePressed][PartPageBefore] = m_arrPartImages[StatePressed][PartPageAfter];
    LoadResource(m_bmpTrack, images.nTrackId);
    Rotate(m_bmpTrack, turn);
    m_rcTrackPadding = images.rcTrackPadding;
    m_rcButtonInset = images.rcButtonInset;
}
