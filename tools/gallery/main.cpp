// The theme gallery: paints every part the paint operations draw, in each of its states, for every
// theme at 96 and 144 DPI, and writes one PNG sheet per theme and DPI into the folder given (the build
// tree's gallery/ when run by the tests). Usage: theme_gallery <output folder>
#include "tools/gallery/GallerySections.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/themes/VzPaintManagerOffice2003NoThemes.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R1.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R3.h"
#include "toolkit/paint/themes/office2010/VzPaintManagerOffice2010.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2008.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2010.h"

#include <cstdio>
#include <string>

namespace {

// In pixels and the same at both DPI settings, so the larger cells at 144 DPI have no more room
// across than those at 96.
constexpr int kSheetWidth = 1600, kSheetMaxHeight = 16000;
constexpr int kDpis[] = {96, 144};

// One row of the theme table. The name goes into the sheet's title, its file name and the error
// message; the factory makes a new theme object for each sheet, so none is carried over from one
// DPI to the next.
struct Theme
{
    LPCWSTR name;
    CVzPaintManager* (*create)();
};
// Gives each theme class a plain function with the same signature, which lets the table below be a
// constant. The caller takes over the new object; RenderTheme hands it straight to the holder.
template <class T> CVzPaintManager* Create()
{
    return new T;
}
// Names must be unique and valid in a file name, since a repeated one would overwrite an earlier
// sheet. The 19 rows at two DPI settings give 38 sheets.
constexpr Theme kThemes[] = {
    {L"base", Create<CVzPaintManager>},
    {L"xp", Create<CVzPaintManagerXP>},
    {L"native-xp", Create<CVzPaintManagerNativeXP>},
    {L"office2003", Create<CVzPaintManagerOffice2003>},
    {L"office2003-no-themes", Create<CVzPaintManagerOffice2003NoThemes>},
    {L"studio2005", Create<CVzPaintManagerStudio2005>},
    {L"studio2008", Create<CVzPaintManagerStudio2008>},
    {L"studio2010", Create<CVzPaintManagerStudio2010>},
    {L"office2007-r1", Create<CVzPaintManagerOffice2007_R1>},
    {L"office2007-r2-luna-blue", Create<CVzPaintManagerOffice2007_R2_LunaBlue>},
    {L"office2007-r2-obsidian", Create<CVzPaintManagerOffice2007_R2_Obsidian>},
    {L"office2007-r2-silver", Create<CVzPaintManagerOffice2007_R2_Silver>},
    {L"office2007-r3-luna-blue", Create<CVzPaintManagerOffice2007_R3_LunaBlue>},
    {L"office2007-r3-obsidian", Create<CVzPaintManagerOffice2007_R3_Obsidian>},
    {L"office2007-r3-silver", Create<CVzPaintManagerOffice2007_R3_Silver>},
    {L"office2010-r1", Create<CVzPaintManagerOffice2010_R1>},
    {L"office2010-r2-blue", Create<CVzPaintManagerOffice2010_R2_Blue>},
    {L"office2010-r2-silver", Create<CVzPaintManagerOffice2010_R2_Silver>},
    {L"office2010-r2-black", Create<CVzPaintManagerOffice2010_R2_Black>},
};

using Section = void (*)(CGallerySheet&, CVzPaintManager&);
// Sections run in this order on the same sheet, so the order here is the order of painting. A new
// section shows up only once it is listed here.
constexpr Section kSections[] = {
    GalleryDrawingHelpers,  GalleryTabItems,       GalleryIconsAndGlyphs,  GalleryPushButtons,
    GalleryCheckRadio,      GalleryProgressBars,   GallerySpinSlider,      GalleryControlFrames,
    GalleryDragAndGrippers, GalleryCaptionButtons, GallerySeparators,      GalleryToolBarFields,
    GalleryToolBarChevrons, GalleryBarButtonVariants, GalleryBackgrounds,    GalleryBarGrippers,     GalleryDockMarkers,
    GalleryGridCellButtons, GallerySortArrows,     GalleryGridBackgrounds, GalleryReportGrid,
    GalleryDatePickers,     GalleryPageContainers, GalleryDurationButtons, GalleryMenuItems,
    GalleryMenuButtons,     GalleryHeaderItems,    GalleryTabStrips,       GalleryTips,
    GalleryStatusBars,      GalleryRibbonButtons,  GalleryRibbonGroups,    GalleryRibbonGalleries, GalleryRibbonFrame,
    GalleryShortcutBars,    GalleryNavigationPanes, GalleryTaskPanes};

// Writes the holder's three DPI values directly and keeps them equal. It installs nothing itself,
// so it has to run before the theme is created and installed.
void SetDpi(int dpi)
{
    g_PaintManagerHolder.m_nDpiX = dpi;
    g_PaintManagerHolder.m_nDpiY = dpi;
    g_PaintManagerHolder.m_nDpiAverage = dpi;
}

// A host path (/...) as Wine opens it, through the Z: drive.
std::wstring ToWindowsPath(std::wstring path)
{
    // "/tmp/out" becomes "\tmp\out" and then "Z:\tmp\out"; "out/x" becomes "out\x" and stays
    // relative; "C:/x" becomes "C:\x". The drive is added only when the converted path begins with
    // a backslash.
    for (wchar_t& c : path)
        if (c == L'/')
            c = L'\\';
    return !path.empty() && path[0] == L'\\' ? L"Z:" + path : path;
}

// One sheet per theme and DPI: every section of the catalogue at that DPI.
bool RenderTheme(const Theme& theme, int dpi, const std::wstring& folder)
{
    // A new sheet for each call, released on return. It is checked before the DPI or the theme
    // changes, so a failure here leaves the global state as it was.
    CGallerySheet sheet(kSheetWidth, kSheetMaxHeight);
    if (!sheet.IsReady())
        return false;
    SetDpi(dpi);
    // Installing rebuilds the theme's fonts and tables at this DPI; the stock drawing functions reach it
    // as the current theme.
    if (!g_PaintManagerHolder.SetGlobalTheme(theme.create()))
        return false;
    // The theme is fetched back from the holder, so the sections paint with the same object that
    // the stock drawing functions reach.
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    CString title;
    title.Format(L"%s at %d DPI", theme.name, dpi);
    sheet.Heading(title, true);
    for (Section section : kSections)
        section(sheet, *pTheme);
    // Theme "xp" at 144 DPI is written as "xp-144.png".
    CString name;
    name.Format(L"%s-%d.png", theme.name, dpi);
    return sheet.WritePng(folder + L"\\" + static_cast<LPCWSTR>(name));
}

} // namespace

// Exit codes: 2 for wrong usage, 1 when the folder or at least one sheet failed, 0 when every
// sheet was written.
int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        fwprintf(stderr, L"usage: theme_gallery <output folder>\n");
        return 2;
    }
    const std::wstring folder = ToWindowsPath(argv[1]);
    // A folder that is already there is fine, so the tool can be run again over its old output.
    // CreateDirectoryW makes only the last level; the parent must exist.
    if (!::CreateDirectoryW(folder.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS) {
        fwprintf(stderr, L"cannot create %ls\n", folder.c_str());
        return 1;
    }
    // A failed sheet is counted and reported but doesn't stop the run, so the other themes still
    // get their sheets.
    int failures = 0;
    for (const Theme& theme : kThemes) {
        for (int dpi : kDpis) {
            if (!RenderTheme(theme, dpi, folder)) {
                fwprintf(stderr, L"sheet of %ls at %d DPI not written\n", theme.name, dpi);
                ++failures;
            }
        }
    }
    return failures ? 1 : 0;
}
