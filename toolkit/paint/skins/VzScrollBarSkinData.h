// The skin of a scroll bar or zoom slider: one image, padding and fill colour per bar state and part,
// plus the track image. The skinned themes build eight of them from their bitmap resources; the
// scroll-bar painting asks for a part in a state and falls back to the lower states for missing ones.
#pragma once

#include "toolkit/core/images/VzBitmapCache.h"
#include "toolkit/paint/VzPaintManager.h"

struct CVzPaintManager::SCROLLBARSKINDATA
{
    // States: disabled; enabled with nothing hot; another part hot; this part hot; this part pressed.
    enum State
    {
        StateDisabled,
        StateNormal,
        StateOtherHot,
        StateHot,
        StatePressed,
        StateCount
    };
    // Parts: track, the two buttons, thumb, the two page areas, the two arrow glyphs, thumb gripper.
    enum Part
    {
        PartTrack,
        PartFirstButton,
        PartSecondButton,
        PartThumb,
        PartPageBefore,
        PartPageAfter,
        PartFirstGlyph,
        PartSecondGlyph,
        PartGripper,
        PartCount
    };
    // The zoom-track colours: groove light and dark of an enabled bar, then of a disabled one.
    static constexpr int kZoomTrackColorCount = 4;

    SCROLLBARSKINDATA();
    virtual ~SCROLLBARSKINDATA() = default;

    virtual void Empty();
    // The image of a part in a state; an empty one falls back to the next lower state, whose padding
    // comes along, and whose colour too when this state has none.
    virtual const CVzBitmapCache& GetPart(int nState, int nPart, RECT* pPadding = nullptr,
                                          COLORREF* pColor = nullptr) const;
    // Zoom-slider skins: three images (second button, first button, thumb) of stacked frames, the
    // four zoom-track colours and the dock side that turns the thumb.
    virtual void LoadSliderImages(UINT nSecondButtonId, UINT nFirstButtonId, UINT nThumbId,
                                  const COLORREF (&clrZoomTrack)[kZoomTrackColorCount], UINT nDockSideId,
                                  bool bPreMultiplied);
    // As above, grey while idle: normal frame grey for states 0 to 2, colour when hot, the second frame
    // pressed; the thumb image holds two frames.
    virtual void LoadSliderImagesGreyIdle(UINT nSecondButtonId, UINT nFirstButtonId, UINT nThumbId,
                                          const COLORREF (&clrZoomTrack)[kZoomTrackColorCount],
                                          UINT nDockSideId, bool bPreMultiplied);
    // As LoadSliderImages, with the buttons' frames in the order hot, pressed, normal.
    virtual void LoadSliderImagesHotFirst(UINT nSecondButtonId, UINT nFirstButtonId, UINT nThumbId,
                                          const COLORREF (&clrZoomTrack)[kZoomTrackColorCount],
                                          UINT nDockSideId, bool bPreMultiplied);

    // What a scroll-bar skin is made from.
    struct ScrollBarImages
    {
        UINT nButtonStripId = 0;
        int nFrameHeight = 0;
        UINT nGripperId = 0;
        // Height of a gripper frame; 0 for a gripper of one frame (and a button strip whose frame 0
        // is not used).
        int nGripperFrameHeight = 0;
        RECT rcButtonPadding = {};
        COLORREF clrPart = kNoColor, clrPressedPage = kNoColor;
        UINT nFirstGlyphId = 0, nFirstGlyphDisabledId = 0, nSecondGlyphId = 0, nSecondGlyphDisabledId = 0;
        bool bHorizontal = false;
        UINT nTrackId = 0, nPressedPageId = 0;
        RECT rcTrackPadding = {}, rcButtonInset = {};
    };
    virtual void LoadScrollBarImages(const ScrollBarImages& images);
    // Button strip frames from frame 0, and a gripper of three frames (normal, hot, pressed).
    virtual void LoadScrollBarImagesFramed(const ScrollBarImages& images);

    CVzBitmapCache m_arrPartImages[StateCount][PartCount];
    RECT m_arrPartPadding[StateCount][PartCount];
    COLORREF m_arrPartColors[StateCount][PartCount];
    COLORREF m_arrZoomTrackColors[kZoomTrackColorCount];
    CVzBitmapCache m_bmpTrack;
    RECT m_rcTrackPadding;
    RECT m_rcButtonInset;

private:
    enum class SliderOrder
    {
        Plain,
        GreyIdle,
        HotFirst
    };
    void LoadSlider(UINT nSecondButtonId, UINT nFirstButtonId, UINT nThumbId,
                    const COLORREF (&clrZoomTrack)[kZoomTrackColorCount], UINT nDockSideId,
                    bool bPreMultiplied, SliderOrder order);
    void LoadSliderPart(int nPart, UINT nId, int nFrames, bool bPreMultiplied, SliderOrder order);
    void LoadScrollBar(const ScrollBarImages& images, bool bFramed);
};
