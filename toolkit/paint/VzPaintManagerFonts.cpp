// The theme's twenty-two fonts, built from the non-client metrics, and the system part of the colour
// and brush tables, rebuilt together on install and after every system change.
#include "toolkit/paint/VzPaintManager.h"

#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R1.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

namespace {

constexpr LONG kBoldWeight = 900;
constexpr LONG kCaptionWeight = 400;
// Escapement counts tenths of a degree counterclockwise from the horizontal, so 2700 is 270
// degrees and text runs down the screen, while 900 below is 90 degrees and text runs up.
constexpr LONG kEscapementDownward = 2700;
constexpr LONG kEscapementUpward = 900;
// A negative height asks GDI for that character height, without internal leading; a positive one
// would mean the whole cell.
constexpr LONG kSegoeHeightScaled = -13;
constexpr LONG kSegoeHeight = -11;
// The first-release Office 2007 look's third extra font.
constexpr LONG kFirstReleaseExtraFontHeight = -13;
// The size NONCLIENTMETRICSW had before it grew; every system fills at least this much.
constexpr UINT kNonClientMetricsSize = 500;

int CALLBACK StopAtFamily(const LOGFONTW* logFont, const TEXTMETRICW*, DWORD, LPARAM lParam)
{
    // Zero stops the enumeration: EnumFontFamiliesW then answers 0, which marks the family found.
    return ::lstrcmpiW(logFont->lfFaceName, reinterpret_cast<LPCWSTR>(lParam)) == 0 ? 0 : 1;
}

// Answers false for a CFont without a handle or when GDI does not fill the whole structure;
// callers must not use logFont then.
bool GetLogFont(const CFont& font, LOGFONTW& logFont)
{
    return font.GetSafeHandle() &&
           ::GetObjectW(font.GetSafeHandle(), sizeof(logFont), &logFont) == sizeof(logFont);
}

// Deletes the target and creates it again from the LOGFONT; a failure leaves it without a font.
void Rebuild(CFont& target, const LOGFONTW& logFont)
{
    target.DeleteObject();
    target.CreateFontIndirect(&logFont);
}

// Creates a second font from the source's description instead of sharing its handle, because each
// CFont deletes the handle it holds. A source without a font empties the target.
void RebuildFrom(CFont& target, const CFont& source)
{
    LOGFONTW logFont;
    if (GetLogFont(source, logFont))
        Rebuild(target, logFont);
    else
        target.DeleteObject();
}

// The target takes over the handle and deletes it on the next rebuild. The stock fonts of
// StockFontFallback may pass through here too, since deleting a stock object does no harm.
void RebuildAttached(CFont& target, HFONT hFont)
{
    target.DeleteObject();
    if (hFont)
        target.Attach(hFont);
}

HFONT StockFontFallback()
{
    if (HGDIOBJ gui = ::GetStockObject(DEFAULT_GUI_FONT))
        return static_cast<HFONT>(gui);
    return static_cast<HFONT>(::GetStockObject(SYSTEM_FONT));
}

} // namespace

bool CVzPaintManager::stat_FontFamilyExists(LPCWSTR lpszFaceName)
{
    HDC hScreen = ::GetDC(nullptr);
    if (!hScreen)
        return false;
    const int result =
        ::EnumFontFamiliesW(hScreen, lpszFaceName, StopAtFamily, reinterpret_cast<LPARAM>(lpszFaceName));
    ::ReleaseDC(nullptr, hScreen);
    return result == 0;
}

// The caller owns the returned font; null means the metrics could not be read or the font not
// created. The face choice is written to the menu font only, so with bSmallCaption the system's
// caption face stays and bPreferTahoma has no effect.
HFONT CVzPaintManager::stat_CreateNonClientFont(bool bPreferTahoma, bool bSmallCaption)
{
    // Large enough for both sizes: where the structure has grown to 504 bytes the buffer has 504,
    // yet cbSize still announces 500 and the newer tail stays zero.
    alignas(NONCLIENTMETRICSW)
        BYTE buffer[sizeof(NONCLIENTMETRICSW) > kNonClientMetricsSize ? sizeof(NONCLIENTMETRICSW)
                                                                      : kNonClientMetricsSize] = {};
    auto* metrics = reinterpret_cast<NONCLIENTMETRICSW*>(buffer);
    metrics->cbSize = kNonClientMetricsSize;
    if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, kNonClientMetricsSize, metrics, 0))
        return nullptr;
    if (HDC hScreen = ::GetDC(nullptr)) {
        const BYTE charset = BYTE(::GetTextCharset(hScreen));
        metrics->lfMenuFont.lfCharSet = charset;
        metrics->lfSmCaptionFont.lfCharSet = charset;
        ::ReleaseDC(nullptr, hScreen);
    }
    // The resource manager's interface face wins when it is installed, then the Tahoma preference.
    const CString uiFace = g_ResourceManager->GetUiFontFaceName();
    if (!uiFace.IsEmpty() && stat_FontFamilyExists(uiFace))
        ::lstrcpynW(metrics->lfMenuFont.lfFaceName, uiFace, LF_FACESIZE);
    else if (bPreferTahoma && stat_FontFamilyExists(L"Tahoma"))
        ::lstrcpynW(metrics->lfMenuFont.lfFaceName, L"Tahoma", LF_FACESIZE);
    return ::CreateFontIndirectW(bSmallCaption ? &metrics->lfSmCaptionFont : &metrics->lfMenuFont);
}

HFONT CVzPaintManager::CreateDefaultFont()
{
    if (HFONT hFont = stat_CreateNonClientFont(m_bPreferTahoma, false))
        return hFont;
    return StockFontFallback();
}

// Recreates the small caption font at normal weight. If a step after the first creation fails, the
// font already made is returned with the system's weight.
HFONT CVzPaintManager::CreateCaptionFont()
{
    HFONT hFont = stat_CreateNonClientFont(false, true);
    if (!hFont)
        return StockFontFallback();
    LOGFONTW logFont;
    if (::GetObjectW(hFont, sizeof(logFont), &logFont) != sizeof(logFont))
        return hFont;
    logFont.lfWeight = kCaptionWeight;
    HFONT hNormalWeight = ::CreateFontIndirectW(&logFont);
    if (!hNormalWeight)
        return hFont;
    ::DeleteObject(hFont);
    return hNormalWeight;
}

// The order matters: the normal and caption fonts come first, the bold ones derive from them, the
// rotated ones from all four, and the caption2 set copies the results. InitAdditionalFonts reads
// fontNormal, so it runs last.
void CVzPaintManager::InitFontsAndSystemColors()
{
    // The visual style's colour scheme may have changed with the system's settings; the XP looks' colours
    // follow it.
    g_PaintManagerHolder.DetectXpVisualStyle();
    RebuildAttached(fontNormal, CreateDefaultFont());
    RebuildAttached(fontCaption, CreateCaptionFont());

    LOGFONTW logFont;
    // Uses the shared logFont as scratch space, so its content after a call is that of the last
    // source read. A source without a font empties the target.
    auto rebuildWithWeight = [&logFont](CFont& target, const CFont& source, LONG weight) {
        if (!GetLogFont(source, logFont))
            return target.DeleteObject(), void();
        logFont.lfWeight = weight;
        Rebuild(target, logFont);
    };
    rebuildWithWeight(fontBold, fontNormal, kBoldWeight);
    rebuildWithWeight(fontCaptionBold, fontCaption, kBoldWeight);

    // Marlett holds symbols, hence the symbol character set. The positive height is a cell height
    // one pixel below the menu check mark's: a 15 pixel check mark gives 14.
    if (GetLogFont(fontNormal, logFont)) {
        logFont.lfCharSet = SYMBOL_CHARSET;
        logFont.lfWeight = 0;
        logFont.lfHeight = ::GetSystemMetrics(SM_CYMENUCHECK) - 1;
        ::lstrcpynW(logFont.lfFaceName, L"Marlett", LF_FACESIZE);
        Rebuild(fontMarlett, logFont);
    }

    // Old systems draw rotated text only with TrueType faces, hence Arial there.
    const bool rotateWithArial = (g_PaintManagerHolder.m_nOsFlagsA &
                                  (CVzPaintManagerAutoPtr::kOsWin9x | CVzPaintManagerAutoPtr::kOsNt4)) != 0;
    struct Rotation
    {
        const CFont& source;
        CFont& downward;
        CFont& upward;
    };
    const Rotation rotations[] = {
        {fontNormal, fontNormalVertRight, fontNormalVertLeft},
        {fontCaption, fontCaptionVertRight, fontCaptionVertLeft},
        {fontBold, fontBoldVertRight, fontBoldVertLeft},
        {fontCaptionBold, fontCaptionBoldVertRight, fontCaptionBoldVertLeft},
    };
    for (const Rotation& rotation : rotations) {
        if (!GetLogFont(rotation.source, logFont))
            continue;
        if (rotateWithArial)
            ::lstrcpynW(logFont.lfFaceName, L"Arial", LF_FACESIZE);
        logFont.lfEscapement = kEscapementDownward;
        Rebuild(rotation.downward, logFont);
        logFont.lfEscapement = kEscapementUpward;
        Rebuild(rotation.upward, logFont);
    }

    // The upward normal font is the caption's on purpose: vertical bars show captions that way.
    RebuildFrom(fontCaption2, fontCaption);
    // These copies need the rotated fonts, so they must follow the loop above.
    RebuildFrom(fontCaption2VertRight, fontCaptionVertRight);
    RebuildFrom(fontNormalVertLeft, fontCaptionVertLeft);
    RebuildFrom(fontCaption2VertLeft, fontCaptionVertLeft);
    RebuildFrom(fontCaption2Bold, fontCaptionBold);
    RebuildFrom(fontCaption2BoldVertRight, fontCaptionBoldVertRight);
    RebuildFrom(fontCaption2BoldVertLeft, fontCaptionBoldVertLeft);

    // Only grows the table: entries past the system colours are derived ones, which InitColorMap
    // drops when it runs.
    if (colorTable.GetSize() < kSystemColorCount)
        colorTable.SetSize(kSystemColorCount);
    if (brushTable.GetSize() < kSystemColorCount)
        brushTable.SetSize(kSystemColorCount);
    // Slot i holds system colour i, which lets ColorByIndex and BrushByIndex take COLOR_ constants
    // directly. The brushes belong to the system and must not be deleted.
    for (int i = 0; i < kSystemColorCount; ++i) {
        colorTable[i] = ::GetSysColor(i);
        brushTable[i] = ::GetSysColorBrush(i);
    }

    InitAdditionalFonts();
}

void CVzPaintManager::InitAdditionalFonts()
{
    // Emptied before the early return, so without a normal font all three stay empty; creating a
    // font also needs a CFont that holds no handle.
    fontExtra1.DeleteObject();
    fontExtra2.DeleteObject();
    fontExtra3.DeleteObject();
    LOGFONTW logFont;
    if (!GetLogFont(fontNormal, logFont))
        return;
    const BYTE osFlags = g_PaintManagerHolder.m_nOsFlagsB;
    if (osFlags & CVzPaintManagerAutoPtr::kOsWinXPOrLater)
        logFont.lfQuality = CLEARTYPE_QUALITY;
    if ((osFlags & CVzPaintManagerAutoPtr::kOsVistaOrLater) && stat_FontFamilyExists(L"Segoe UI")) {
        ::lstrcpynW(logFont.lfFaceName, L"Segoe UI", LF_FACESIZE);
        logFont.lfWidth = 0;
        // Two fixed steps, not a proportion: 96 DPI gives -11, while 120 and 144 DPI both give -13
        // if scaling is enabled.
        logFont.lfHeight =
            IsDpiScalingEnabled(1) && g_PaintManagerHolder.m_nDpiY > CVzPaintManagerAutoPtr::kDefaultDpi
                ? kSegoeHeightScaled
                : kSegoeHeight;
    }
    fontExtra1.CreateFontIndirect(&logFont);
    fontExtra2.CreateFontIndirect(&logFont);
    fontExtra3.CreateFontIndirect(&logFont);
}

// Lets the base build all three extra fonts, then remakes only the third at a fixed height,
// keeping its face and quality. In high contrast the base's font stays.
void CVzPaintManagerOffice2007_R1::InitAdditionalFonts()
{
    CVzPaintManagerOffice2007_Impl::InitAdditionalFonts();
    LOGFONTW logFont;
    if (IsHighContrast() || !GetLogFont(fontExtra3, logFont))
        return;
    logFont.lfWidth = 0;
    logFont.lfHeight = kFirstReleaseExtraFontHeight;
    fontExtra3.DeleteObject();
    fontExtra3.CreateFontIndirect(&logFont);
}
