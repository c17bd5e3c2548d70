// The visual-styles theme's task-group caption: a split gradient bar with rounded top corners under a
// visual style, and the expand button from the Luna shell style's bitmaps when that style is in force,
// else from the built-in images tinted to the caption's colour with the chevron drawn over them.
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintManagerGlyph.h"
#include "toolkit/paint/ops/panes/VzTaskPaneButtonImages.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr int kIdCaptionText = 1023, kIdCaptionRight = 1029, kIdSpecialCaptionRight = 1030;
constexpr COLORREF kImageKey = RGB(0, 255, 0);
constexpr int kThemeNameLength = 260;
// The shell style's button bitmaps: 100, plus 4 for a special group, 2 collapsed, 1 hovered.
constexpr int kShellBitmapBase = 100;
// The visual-style level of Luna silver, whose built-in images are lightened more.
constexpr int kLevelLunaSilver = 3;
// The button stands this far from the caption's right edge, the text this far before the button; a
// shell style image sits this much lower than the caption's top.
constexpr int kButtonGap = 3, kTextGap = 4, kShellImageDrop = 2;

// A bitmap handle deleted with its owner.
class OwnedBitmap
{
public:
    explicit OwnedBitmap(HBITMAP hBitmap = nullptr) : m_hBitmap(hBitmap) {}
    OwnedBitmap(const OwnedBitmap&) = delete;
    OwnedBitmap& operator=(const OwnedBitmap&) = delete;
    ~OwnedBitmap()
    {
        if (m_hBitmap)
            ::DeleteObject(m_hBitmap);
    }
    HBITMAP Get() const { return m_hBitmap; }
    HBITMAP Release() { return std::exchange(m_hBitmap, nullptr); }
    void Reset(HBITMAP hBitmap)
    {
        if (m_hBitmap)
            ::DeleteObject(m_hBitmap);
        m_hBitmap = hBitmap;
    }

private:
    HBITMAP m_hBitmap;
};

SIZE BitmapSize(HBITMAP hBitmap)
{
    BITMAP info = {};
    ::GetObjectW(hBitmap, sizeof(info), &info);
    return {info.bmWidth, info.bmHeight};
}

// The path of the Luna shell style library of the current visual style; empty for another style.
CString LunaShellStylePath(CVzUxTheme& uxTheme)
{
    WCHAR file[kThemeNameLength] = {}, color[kThemeNameLength] = {};
    if (uxTheme.GetCurrentThemeName(file, kThemeNameLength, color, kThemeNameLength, nullptr, 0) != S_OK)
        return CString();
    CString name(file);
    name.MakeLower();
    const int slash = name.ReverseFind(L'\\');
    if (name.Find(L"luna.msstyles") < 0 || slash < 0)
        return CString();
    return name.Left(slash + 1) + L"shell\\" + color + L"\\shellstyle.dll";
}

// The button bitmap of the Luna shell style, premultiplied for alpha blending; null when the style is
// not Luna or the library or bitmap is missing.
HBITMAP LoadShellStyleButton(CVzUxTheme& uxTheme, bool bSpecial, bool bExpanded, bool bHover)
{
    const CString path = LunaShellStylePath(uxTheme);
    if (path.IsEmpty())
        return nullptr;
    const HMODULE hLibrary = ::LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!hLibrary)
        return nullptr;
    const int id = kShellBitmapBase + (bSpecial ? 4 : 0) + (bExpanded ? 0 : 2) + (bHover ? 1 : 0);
    OwnedBitmap bitmap(HBITMAP(::LoadImageW(hLibrary, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    ::FreeLibrary(hLibrary);
    DIBSECTION dib = {};
    if (bitmap.Get() && ::GetObjectW(bitmap.Get(), sizeof(dib), &dib) == sizeof(dib) && dib.dsBm.bmBitsPixel == 32 &&
        dib.dsBm.bmBits) {
        BYTE* pixel = static_cast<BYTE*>(dib.dsBm.bmBits);
        for (LONG i = 0, n = LONG(dib.dsBm.bmWidth) * std::abs(dib.dsBm.bmHeight); i < n; ++i, pixel += 4)
            for (int channel = 0; channel < 3; ++channel)
                pixel[channel] = BYTE(pixel[channel] * pixel[3] / 255);
    }
    return bitmap.Release();
}

// A built-in image as a DIB section; null when the file is malformed or GDI fails.
HBITMAP LoadBuiltInButton(const BYTE* pFile, size_t nSize)
{
    BITMAPFILEHEADER header;
    BITMAPINFOHEADER info;
    if (nSize < sizeof(header) + sizeof(info))
        return nullptr;
    std::memcpy(&header, pFile, sizeof(header));
    std::memcpy(&info, pFile + sizeof(header), sizeof(info));
    const size_t stride = (size_t(info.biWidth) * 3 + 3) & ~size_t(3);
    if (header.bfType != 0x4D42 || info.biBitCount != 24 || header.bfOffBits > nSize ||
        nSize - header.bfOffBits < stride * size_t(std::abs(info.biHeight)))
        return nullptr;
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &pBits,
                                         nullptr, 0);
    if (hBitmap)
        std::memcpy(pBits, pFile + header.bfOffBits, stride * size_t(std::abs(info.biHeight)));
    return hBitmap;
}

// The built-in image tinted and drawn as a masked icon at the point.
void DrawTintedButton(CDC& dc, HBITMAP hImage, COLORREF clrTint, double dLightness, double dSaturation, POINT pt)
{
    CBitmap tinted;
    if (!tinted.Attach(CVzPaintManager::stat_CloneBitmapAsDib32(hImage, kImageKey, clrTint)))
        return;
    CVzPaintManager::stat_AdjustBitmapHLS(&tinted, kImageKey, 0, 0.0, dLightness, dSaturation);
    const SIZE size = BitmapSize(HBITMAP(tinted.GetSafeHandle()));
    const HIMAGELIST hList = ::ImageList_Create(size.cx, size.cy, ILC_COLOR32 | ILC_MASK, 1, 0);
    if (!hList)
        return;
    if (::ImageList_AddMasked(hList, HBITMAP(tinted.GetSafeHandle()), kImageKey) >= 0) {
        if (const HICON hIcon = ::ImageList_GetIcon(hList, 0, ILD_NORMAL)) {
            ::DrawStateW(dc.m_hDC, nullptr, nullptr, LPARAM(hIcon), 0, pt.x, pt.y, size.cx, size.cy, DST_ICON);
            ::DestroyIcon(hIcon);
        }
    }
    ::ImageList_Destroy(hList);
}

} // namespace

bool CVzPaintManagerNativeXP::PaintTaskGroupCaption(CDC& dc, const RECT& rect, LPCWSTR lpszText, bool bHover,
                                                    bool bPressed, bool bSpecial, bool bHasExpandButton,
                                                    bool bExpanded, CObject* pSource)
{
    if (!dc.RectVisible(&rect))
        return false;
    const int level = QueryVisualStyleLevel();
    PaintTaskGroupCaptionBackground(dc, rect, bHover, bPressed, bSpecial, level != 0, level != 0, true, pSource);
    RECT text = rect;
    if (bHasExpandButton) {
        CVzUxTheme& uxTheme = g_PaintManagerHolder.m_uxTheme;
        OwnedBitmap image;
        bool bShellStyle = false;
        if (AreControlsStyled() && level != 0 && g_PaintManagerHolder.m_pfnAlphaBlend) {
            image.Reset(LoadShellStyleButton(uxTheme, bSpecial, bExpanded, bHover));
            bShellStyle = image.Get() != nullptr;
        }
        if (!image.Get())
            image.Reset(bSpecial ? LoadBuiltInButton(kTaskPaneButtonSpecial, sizeof(kTaskPaneButtonSpecial))
                                 : LoadBuiltInButton(kTaskPaneButtonNormal, sizeof(kTaskPaneButtonNormal)));
        if (image.Get()) {
            const SIZE size = BitmapSize(image.Get());
            RECT box = {rect.right - kButtonGap - size.cx, rect.top, rect.right - kButtonGap, rect.top + size.cy};
            if (box.left > rect.left) {
                text.right = box.left - kTextGap;
                if (bShellStyle) {
                    CDC memory;
                    memory.CreateCompatibleDC(&dc);
                    const HGDIOBJ old = ::SelectObject(memory.m_hDC, image.Get());
                    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
                    g_PaintManagerHolder.m_pfnAlphaBlend(dc.m_hDC, box.left, box.top + kShellImageDrop, size.cx,
                                                         size.cy, memory.m_hDC, 0, 0, size.cx, size.cy, blend);
                    ::SelectObject(memory.m_hDC, old);
                } else {
                    ::OffsetRect(&box, 0, (rect.bottom - rect.top - size.cy) / 2);
                    const bool bSilver = level == kLevelLunaSilver;
                    const double lightness = bSpecial && !bSilver ? 0.15 : bSpecial ? 0.5 : 0.3;
                    const double saturation = bSpecial && !bSilver ? 0.1 : bSpecial ? -0.3 : -0.4;
                    DrawTintedButton(dc, image.Get(), ColorByIndex(bSpecial ? kIdSpecialCaptionRight : kIdCaptionRight, pSource),
                                     lightness, saturation, {box.left, box.top});
                    RECT glyphBox = box;
                    ::OffsetRect(&glyphBox, -1, bExpanded ? -1 : 0);
                    const COLORREF colors[2] = {
                        0, ColorByIndex(kIdCaptionText + (bHover ? 1 : 0) + (bSpecial ? 2 : 0), pSource)};
                    PaintGlyphCentered(dc, glyphBox, bExpanded ? glyphDoubleChevronUp : glyphDoubleChevronDown,
                                       colors);
                }
            }
        }
    }
    PaintTaskGroupCaptionText(dc, text, lpszText, bHover, bPressed, bSpecial, pSource);
    return true;
}
