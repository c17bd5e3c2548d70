// Sections: run-time class and construction, palette and built-in images, general queries.
// Colours live in VzPaintManagerColors.cpp, fonts in VzPaintManagerFonts.cpp, metrics and system
// changes in VzPaintManagerMetrics.cpp.
#include "toolkit/paint/VzPaintManager.h"

#include "toolkit/paint/VzPaintManagerAutoPtr.h"

IMPLEMENT_SERIAL(CVzPaintManager, CObject, VERSIONABLE_SCHEMA | 1)

const UINT CVzPaintManager::g_nMsgPaintInheritedBackground =
    ::RegisterWindowMessageW(L"CVzPaintManager::g_nMsgPaintInheritedBackground");

namespace {

constexpr UINT kThemeNameOffice2000 = 29750;
// Not the button types of the same names in the class, which the constructor would find first.
constexpr UINT kGridButtonImageResource1 = 30590;
constexpr UINT kGridButtonImageResource2 = 30591;
constexpr int kPaletteEntries = 252;
constexpr WORD kPaletteVersion = 0x300;
constexpr BYTE kPaletteRed[] = {0, 42, 85, 127, 170, 212, 255};
constexpr BYTE kPaletteGreenBlue[] = {0, 51, 102, 153, 204, 255};
constexpr int kSeparatorItemHeight = 6;
constexpr COLORREF kMagentaKey = 0xFF00FF;

} // namespace

// ---- Construction ----

CVzPaintManager::CVzPaintManager()
    : m_bPreferTahoma((g_PaintManagerHolder.m_nOsFlagsB & CVzPaintManagerAutoPtr::kOsWin2000OrLater) != 0)
{
    BuildPalette();
    LoadGridButtonImage(m_imageGridButton1, kGridButtonImageResource1);
    LoadGridButtonImage(m_imageGridButton2, kGridButtonImageResource2);
}

CVzPaintManager::~CVzPaintManager()
{
    // The system brushes in brushTable belong to the system; only the table goes.
    colorTable.RemoveAll();
    brushTable.RemoveAll();
    colorIdMap.RemoveAll();
}

void CVzPaintManager::Serialize(CArchive& ar) {}

void CVzPaintManager::BuildPalette()
{
    struct
    {
        LOGPALETTE header;
        PALETTEENTRY more[kPaletteEntries - 1];
    } logPalette = {};
    logPalette.header.palVersion = kPaletteVersion;
    logPalette.header.palNumEntries = kPaletteEntries;
    PALETTEENTRY* entry = logPalette.header.palPalEntry;
    for (BYTE red : kPaletteRed)
        for (BYTE green : kPaletteGreenBlue)
            for (BYTE blue : kPaletteGreenBlue)
                *entry++ = PALETTEENTRY{red, green, blue, 0};
    // Only palette screens use it; without it those paint with the nearest system colours.
    palette.CreatePalette(&logPalette.header);
}

void CVzPaintManager::LoadGridButtonImage(CVzBitmap& image, UINT nResourceId)
{
    // A missing resource leaves the image empty and the grid buttons draw without it.
    if (image.LoadBmpResource(MAKEINTRESOURCEW(nResourceId), RT_BITMAP, nullptr, true, false))
        image.SetAlphaInColorRange(kMagentaKey, 0, 0);
}

// ---- General queries ----

UINT CVzPaintManager::GetThemeNameStringId() const
{
    return kThemeNameOffice2000;
}

int CVzPaintManager::GetSeparatorItemHeight() const
{
    return kSeparatorItemHeight;
}

bool CVzPaintManager::IsHighContrast() const
{
    const COLORREF face = ::GetSysColor(COLOR_3DFACE);
    return face == RGB(255, 255, 255) || face == RGB(0, 0, 0);
}

bool CVzPaintManager::IsAutoHideTabTextShown() const
{
    return false;
}

void CVzPaintManager::SerializeSyncState(CArchive& ar) {}

void CVzPaintManager::OnThemeRefresh(CObject* pSource, LPARAM lParam) {}

bool CVzPaintManager::QueryThemeFlag(CObject* pSource, LPARAM lValue1, LPARAM lValue2)
{
    return false;
}


bool CVzPaintManager::GetTransparentBackgroundFlag() const
{
    return (m_nBackgroundFlags & 1) != 0;
}

bool CVzPaintManager::IsTransparentBackgroundFor(CObject* pSource, LPARAM lParam) const
{
    return GetTransparentBackgroundFlag();
}

bool CVzPaintManager::QueryBackgroundTransparency(CObject* pSource, LPARAM lParam) const
{
    return IsTransparentBackgroundFor(pSource, lParam);
}

CSize CVzPaintManager::GetPushedContentOffset() const
{
    return CSize(1, 1);
}
