// CVzBitmap: the toolkit's one image type. Every skin, icon, glyph, animation frame and cached
// picture is held in it: a single aligned block that is also a DIB GDI draws directly (see
// VzImageBlock.h). It loads from resources, memory, files, GDI bitmaps, icons and DCs, reads and
// writes BMP, resamples and recolours, draws with raster operations, alpha or as nine-part skins,
// converts to GDI bitmaps, icons and regions and travels through archives and the clipboard.
// Operations that can fail on memory or resources take a throw flag: set, a failure raises the
// framework's user exception; clear, the operation returns false. A COLORREF of -1 means none.
#pragma once

#include "framework/include/afx.h"
#include "framework/include/afxtempl.h"

#include "toolkit/core/images/VzImageBlock.h"

constexpr COLORREF kNoColor = COLORREF(-1);

class CVzBitmap
{
public:
    class Filter;

    // Nine-part draw modes.
    enum NinePartMode
    {
        NinePartsNone = 0,
        NinePartsCentre = 1,
        NinePartsStretch = 2,
        NinePartsTileHorizontal = 3,
        NinePartsTileVertical = 4,
        NinePartsTileBoth = 5
    };

    CVzBitmap();
    CVzBitmap(const CVzBitmap& other);
    CVzBitmap& operator=(const CVzBitmap& other);
    virtual ~CVzBitmap();

    // Virtual operations, in the order of their slots.
    virtual bool AssignFromHIcon(HICON icon, bool direct = false);
    virtual bool AssignFromOther(const CVzBitmap& other, bool throwOnFailure = false);
    virtual void Empty();
    virtual bool IsEmpty() const;
    virtual void Serialize(CArchive& archive);
    virtual bool CopyToClipboard(HWND window = nullptr, bool standardFormats = true, bool ownFormat = true);
    virtual bool PasteFromClipboard(HWND window = nullptr, bool standardFormats = true,
                                    bool ownFormat = true);
    virtual bool CanCopyToClipboard(bool standardFormats = true, bool ownFormat = true) const;
    virtual bool CanPasteFromClipboard(HWND window = nullptr, bool standardFormats = true,
                                       bool ownFormat = true) const;
    virtual UINT GetClipboardFormatId() const;
    virtual LPCWSTR GetClipboardFormatName() const;
    virtual bool Flip(bool horizontal, bool vertical, const RECT* rect = nullptr);
    virtual bool Resample(int width, int height, const Filter& filter);
    virtual bool CreateColorKeyedHBitmap(HBITMAP* bitmap, COLORREF* keyColor,
                                         CArray<COLORREF, COLORREF>* colors, void** bits);
    virtual HICON CreateHIcon(bool replaceSystemColors, COLORREF transparentColor = kNoColor) const;
    virtual bool IsPremultiplyInPlaceEnabled() const;
    virtual void PreMultiplyChannels(bool premultiply);
    virtual bool IsPreMultiplied() const;
    virtual void SetPreMultipliedFlag(bool premultiplied);
    virtual int StretchToDc(HDC dc, int x, int y, int cx, int cy, int sx, int sy, int scx, int scy,
                            DWORD rasterOperation) const;
    virtual int DrawRaw(HDC dc, int x, int y, int cx, int cy, int sx, int sy, int scx, int scy,
                        DWORD rasterOperation) const;
    virtual bool DrawNinePartsExtended(HDC dc, const RECT& destination, const RECT& source,
                                       const RECT& padding, int extraDestinationHeight, int extraSourceHeight,
                                       bool drawMiddle, bool smooth, DWORD rasterOperation) const;
    virtual bool DrawNineParts(HDC dc, const RECT& destination, const RECT& source, const RECT& padding,
                               int mode, bool drawMiddle, bool smooth, DWORD rasterOperation) const;
    virtual int AlphaBlendTo(HDC dc, int x, int y, int cx, int cy, int sx, int sy, int scx, int scy,
                             BYTE constantAlpha = 255);
    virtual bool AlphaBlendNineParts(HDC dc, const RECT& destination, const RECT& source, const RECT& padding,
                                     int mode, bool drawMiddle, bool smooth, BYTE constantAlpha = 255);
    virtual bool GetPixel(int x, int y, RGBQUAD& pixel) const;
    virtual bool SetPixel(int x, int y, const RGBQUAD& pixel, bool setRed = true, bool setGreen = true,
                          bool setBlue = true, bool setAlpha = true);
    virtual void OnLoaded();
    virtual void OnContentChanged();

    // Queries.
    SIZE GetSize() const;
    int GetBitsPerPixel() const;
    DWORD GetAlphaMask() const;
    DWORD GetImageFlags() const;
    void SetImageFlags(DWORD flags);
    // The block itself (BITMAPINFO followed by the pixels), null when empty; for GDI calls and the
    // block-level functions.
    const BITMAPINFOHEADER* GetImageBlock() const { return m_pImage; }

    // Filling the image; each first empties it.
    bool AssignFromOtherPart(const CVzBitmap& source, const RECT* rect, bool throwOnFailure = false);
    bool AssignFromHBitmap(HBITMAP bitmap, bool throwOnFailure = false, bool keepAlpha = false);
    bool AssignFromHBitmapRect(HBITMAP bitmap, const RECT* rect, bool throwOnFailure = false,
                               bool keepAlpha = false);
    bool AssignFromDcArea(HDC dc, const RECT& rect, bool throwOnFailure = false);
    bool CreateFilled(COLORREF color, SIZE size, int alpha = 255, bool throwOnFailure = false);
    bool LoadBmpFromArchive(CArchive& archive, bool make32 = true, bool throwOnFailure = false,
                            bool noFileHeader = false);
    bool LoadBmpFromFile(CFile& file, bool make32 = true, bool throwOnFailure = false,
                         bool noFileHeader = false);
    bool LoadBmpFromMemory(const void* buffer, UINT byteCount, bool make32 = true,
                           bool throwOnFailure = false, bool noFileHeader = false);
    bool LoadBmpFromResourceHandle(HMODULE module, HRSRC resource, bool make32 = true,
                                   bool throwOnFailure = false);
    bool LoadBmpResource(LPCWSTR name, LPCWSTR type = RT_BITMAP, HMODULE module = nullptr, bool make32 = true,
                         bool throwOnFailure = false);
    bool Make32(bool throwOnFailure = false);

    // Pixel access; x from the left, y from the top. Colours are straight (not premultiplied).
    COLORREF GetPixelColor(int x, int y, BYTE* alpha = nullptr) const;
    bool SetPixelColorAlpha(int x, int y, COLORREF color, int alpha);
    void FillRectColorAlpha(COLORREF color, const RECT& rect, int alpha);
    void FillGradient(COLORREF colorFrom, COLORREF colorTo, bool vertical, const RECT& rect, int steps,
                      int alphaFrom = 255, int alphaTo = 255);

    // Drawing; y of source rectangles counts from the top of the image.
    int DrawRects(HDC dc, const RECT& destination, const RECT& source, DWORD rasterOperation = SRCCOPY) const;
    int DrawWhole(HDC dc, const RECT& destination, DWORD rasterOperation = SRCCOPY) const;
    int DrawAt(HDC dc, int x, int y, int cx, int cy, DWORD rasterOperation = SRCCOPY) const;
    int AlphaBlendRects(HDC dc, const RECT& destination, const RECT& source, BYTE constantAlpha = 255);
    int AlphaBlendWhole(HDC dc, const RECT& destination, BYTE constantAlpha = 255);
    int AlphaBlendAt(HDC dc, int x, int y, int cx, int cy, BYTE constantAlpha = 255);
    bool AlphaBlendNinePartsWhole(HDC dc, const RECT& destination, const RECT& padding, int mode,
                                  bool drawMiddle, bool smooth, BYTE constantAlpha = 255);
    bool DrawNinePartsWhole(HDC dc, const RECT& destination, const RECT& padding, int mode, bool drawMiddle,
                            bool smooth, DWORD rasterOperation = SRCCOPY) const;
    bool DrawNinePartsExtendedWhole(HDC dc, const RECT& destination, const RECT& padding,
                                    int extraDestinationHeight, int extraSourceHeight, bool drawMiddle,
                                    bool smooth, DWORD rasterOperation = SRCCOPY) const;

    // Resampling and colour adjustment.
    bool ResampleBox(int width, int height);
    void MakeGrayscale(COLORREF tint = kNoColor, const RECT* rect = nullptr);
    bool ColorizeKeepLightness(COLORREF skipColor, COLORREF tint, const RECT* rect = nullptr);
    bool AdjustHls(COLORREF keyColor, COLORREF keyTolerance, double hueChange, double lightnessChange,
                   double saturationChange, const RECT* rect = nullptr);
    int BuildColorMap(CMap<COLORREF, COLORREF, int, int>& counts) const;
    int CollectColors(CArray<COLORREF, COLORREF>& colors) const;

    // Conversions to GDI objects; the handles belong to the caller.
    HBITMAP CreateDibSectionOnDc(HDC dc, bool deviceDependent = false) const;
    HBITMAP CreateDibSection(bool deviceDependent = false) const;
    HBITMAP CreateFlattenedDibSectionOnDc(HDC dc, void** bits, COLORREF background);
    HBITMAP CreateFlattenedDibSection(void** bits, COLORREF background);

    // Regions; each a new HRGN owned by the caller, or null.
    HRGN CreateRegionFromColorRange(bool mirror, COLORREF lowest, COLORREF tolerance) const;
    HRGN CreateSkinCornerRegion(bool mirror, const RECT& destination, const RECT& source, const RECT& padding,
                                bool left, bool top, BYTE lowestAlpha, BYTE highestAlpha) const;
    HRGN CreateSkinFrameRegion(bool mirror, const RECT& destination, const RECT& source, const RECT& padding,
                               BYTE lowestAlpha, BYTE highestAlpha) const;
    HRGN CreateSkinFrameRegionWhole(bool mirror, const RECT& destination, const RECT& padding,
                                    BYTE lowestAlpha, BYTE highestAlpha) const;

    // Alpha editing, on straight colours.
    bool SetAlphaInColorRange(COLORREF lowest, COLORREF tolerance, BYTE alpha, const RECT* rect = nullptr);
    bool SetAlphaInRect(const RECT& rect, BYTE alpha, COLORREF transparentColor = kNoColor,
                        COLORREF opaqueColor = kNoColor);
    bool SetAlphaInFrame(const RECT& outer, const RECT& frameWidths, BYTE alpha,
                         COLORREF transparentColor = kNoColor, COLORREF opaqueColor = kNoColor);
    bool AdjustAlpha(double fraction, const RECT* rect = nullptr);

    // Mirroring and rotation.
    bool FlipHorizontally(const RECT* rect = nullptr);
    bool AssignRotatedFrames(const CVzBitmap& source, int angle, int frameCount, int frameWidth,
                             int frameHeight, bool sourceSideBySide, bool destinationSideBySide);

protected:
    // Installs a new block (freeing the old one) without notifying.
    void ReplaceImageBlock(BITMAPINFOHEADER* image);
    BITMAPINFOHEADER* ImageBlock() { return m_pImage; }
    // Writes a pixel without OnContentChanged; for loops that notify once at the end.
    bool StorePixel(int x, int y, const RGBQUAD& pixel, bool setRed, bool setGreen, bool setBlue,
                    bool setAlpha);
    // Converts a premultiplied image back to straight colours and clears the flag.
    void MakeStraightAlpha();
    // Clips a rectangle (or the whole image for null) to the image; false when nothing is left.
    bool ClipToImage(const RECT* rect, RECT& clipped) const;
    // Blends in software: the fallback when AlphaBlend is missing or fails, and for mirrored DCs.
    int SoftwareAlphaBlend(HDC dc, int x, int y, int cx, int cy, int sx, int sy, int scx, int scy,
                           BYTE constantAlpha) const;

private:
    bool AssignFromWholeHBitmap(HBITMAP bitmap, bool throwOnFailure, bool keepAlpha);
    bool AssignFromHIconBitmaps(const ICONINFO& info, SIZE size);
    template <class DrawPart>
    bool DrawNinePartsWith(HDC dc, const RECT& destination, const RECT& source, const RECT& padding, int mode,
                           bool drawMiddle, bool smooth, DrawPart drawPart) const;

    BITMAPINFOHEADER* m_pImage = nullptr;
};

#include "toolkit/core/images/VzBitmapFilter.h"
