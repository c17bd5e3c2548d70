// Separators between groups of bar buttons and menu items, bar border lines and status-bar pane
// frames, and the dock-marker and auto-hide tab styles of the Studio and skinned themes.
//
// Sections: separators, bar borders, docking styles.
#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/core/images/VzColorMath.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2008.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_Impl.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/bars/commandbars/VzStatusControlBar.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"

#include <vsstyle.h>

namespace {

// Separators, bar borders and docking styles are painted or chosen here by a chain of themes,
// where a theme handles the cases it has a look for and passes the others to a simpler theme.
// Studio 2005 separators fall back to Office 2003, which falls back to XP; the skinned theme also
// falls back to XP. The usual reasons to fall back are high contrast, a screen of low colour depth
// or a source object of another class. The native theme leaves drawing to the visual style while
// controls are styled and otherwise uses the base look. Colours are looked up by index at paint
// time, so nothing is cached between calls.
constexpr int kIdFace = 1000, kIdEtchShadow = 1009, kIdEtchLight = 1006, kIdXpLine = 2002;
constexpr int kIdOfficeLineDark = 3011, kIdOfficeLineLight = 3010, kIdOfficePaneFrame = 3014;
// Office separators stop short of the ends of their rectangle (but not on a status bar); the skinned
// looks' less so.
constexpr int kOfficeVerticalInset = 2, kOfficeHorizontalInset = 3;
constexpr int kSkinnedVerticalInset = 1, kSkinnedHorizontalInset = 2;
// Studio 2005 separator colour: the face blended with the shadow.
constexpr int kStudioLineWeight = 144;
// The framework's doubled border height, by which side lines stop short of top and bottom borders.
constexpr int kDoubledBorderHeight = 2;
// The bar style's border bits (the framework's CBRS_BORDER_ values).
constexpr DWORD kBorderLeft = 0x100, kBorderTop = 0x200, kBorderRight = 0x400, kBorderBottom = 0x800,
                kBorder3d = 0x80;
// A bar style with none of these bits gets no border lines.
constexpr DWORD kBorderBits = kBorderLeft | kBorderTop | kBorderRight | kBorderBottom;
constexpr int kDockMarkersNone = 0, kDockMarkersClassic = 1, kDockMarkers2008 = 4;
// Below this colour depth the 2008 theme answers with the Studio 2005 marker type, so a 16-bit
// screen gets the classic markers.
constexpr int kDockMarkers2008MinBits = 24;

// The etched line of the base look: two pixels at the middle of the rectangle.
RECT EtchedLine(const RECT& rect, bool bVerticalLine)
{
    RECT line = rect;
    if (bVerticalLine) {
        --line.bottom;
        // In a rectangle from 0 to 6 across and 0 to 22 down, the middle is 3, so the line covers
        // columns 2 and 3 and ends at bottom 21.
        const int middle = (rect.left + rect.right) / 2;
        line.left = middle - 1;
        line.right = middle + 1;
    } else {
        --line.right;
        const int middle = (rect.top + rect.bottom) / 2;
        line.top = middle - 1;
        line.bottom = middle + 1;
    }
    return line;
}

bool IsAnyOf(const CObject* pSource, std::initializer_list<CRuntimeClass*> classes)
{
    // Null yields false, so a caller may dereference the source once this has returned true.
    // Derived classes match too, because IsKindOf follows the inheritance chain.
    if (!pSource)
        return false;
    for (CRuntimeClass* pClass : classes)
        if (pSource->IsKindOf(pClass))
            return true;
    return false;
}

bool DeepScreen()
{
    // The comparison is strict: a screen with exactly the palette limit of bits does not count as
    // deep.
    return CVzPaintManager::stat_GetScreenBitsPerPixel() > CVzPaintManager::kPaletteScreenMaxBits;
}

} // namespace

// ---- Separators ----

void CVzPaintManager::PaintSeparator(CDC& dc, const RECT& rect, bool bVerticalLine, bool bTransparent,
                                     CObject* pSource, LPARAM lParam)
{
    // The whole rectangle is filled, not just the line, so this must come before the line is
    // drawn. A transparent separator keeps whatever the caller has painted behind it.
    if (!bTransparent)
        dc.FillSolidRect(&rect, ColorByIndex(kIdFace));
    const RECT line = EtchedLine(rect, bVerticalLine);
    // The rectangle is two pixels thick, so its dark and light edges lie side by side and read as
    // a groove.
    dc.Draw3dRect(&line, ColorByIndex(kIdEtchShadow), ColorByIndex(kIdEtchLight));
}

void CVzPaintManagerXP::PaintSeparator(CDC& dc, const RECT& rect, bool bVerticalLine, bool bTransparent,
                                       CObject* pSource, LPARAM lParam)
{
    if (!bTransparent)
        dc.FillSolidRect(&rect, ColorByIndex(kIdFace));
    RECT line = rect;
    if (bVerticalLine) {
        // One pixel just before the middle: for a width of 6 starting at 0, left is 0 + 3 - 1 = 2
        // and right is 3. The line then loses a pixel at both ends.
        line.left = rect.left + (rect.right - rect.left) / 2 - 1;
        line.right = line.left + 1;
        ::InflateRect(&line, 0, -1);
    } else {
        line.top = rect.top + (rect.bottom - rect.top) / 2 - 1;
        line.bottom = line.top + 1;
        ::InflateRect(&line, -1, 0);
    }
    dc.FillSolidRect(&line, ColorByIndex(kIdXpLine));
}

void CVzPaintManagerNativeXP::PaintSeparator(CDC& dc, const RECT& rect, bool bVerticalLine, bool bTransparent,
                                             CObject* pSource, LPARAM lParam)
{
    // Without styled controls the etched base line is used, not the flat XP line.
    if (!AreControlsStyled()) {
        CVzPaintManager::PaintSeparator(dc, rect, bVerticalLine, bTransparent, pSource, lParam);
        return;
    }
    // The part names follow the toolbar's direction, not the line's: TP_SEPARATOR is the upright
    // line of a horizontal toolbar. The visual style draws the whole rectangle, and bTransparent
    // plays no part.
    g_PaintManagerHolder.m_uxTheme.DrawClassPart(WindowOfSource(pSource), L"TOOLBAR", dc.m_hDC,
                                                 bVerticalLine ? TP_SEPARATOR : TP_SEPARATORVERT, TS_NORMAL, rect);
}

namespace {

// The Office look's separator on bars, bar buttons and status bars of a deep screen, stopping the
// insets short of its ends; false (nothing drawn) elsewhere and in high contrast.
bool PaintOfficeSeparator(const CVzPaintManager& theme, CDC& dc, const RECT& rect, bool bVerticalLine,
                          bool bTransparent, CObject* pSource, int nVerticalInset, int nHorizontalInset)
{
    // All tests come before any drawing, so after false the caller can paint its fallback on an
    // untouched rectangle.
    if (theme.IsHighContrast() || !DeepScreen() ||
        !IsAnyOf(pSource, {RUNTIME_CLASS(CVzToolControlBar), RUNTIME_CLASS(CVzBarButton),
                           RUNTIME_CLASS(CVzStatusControlBar)}))
        return false;
    if (!bTransparent)
        dc.FillSolidRect(&rect, theme.ColorByIndex(kIdFace));
    RECT line = EtchedLine(rect, bVerticalLine);
    // The source is known to be non-null here, since IsAnyOf rejects null. A status bar's line
    // keeps its length.
    if (!pSource->IsKindOf(RUNTIME_CLASS(CVzStatusControlBar))) {
        // With a height of 22 and an inset of 2, the etched line's 0 to 21 becomes 2 to 19.
        if (bVerticalLine)
            ::InflateRect(&line, 0, -nVerticalInset);
        else
            ::InflateRect(&line, -nHorizontalInset, 0);
    }
    dc.Draw3dRect(&line, theme.ColorByIndex(kIdOfficeLineDark), theme.ColorByIndex(kIdOfficeLineLight));
    return true;
}

} // namespace

void CVzPaintManagerOffice2003::PaintSeparator(CDC& dc, const RECT& rect, bool bVerticalLine, bool bTransparent,
                                               CObject* pSource, LPARAM lParam)
{
    // The painter's result decides the look: false hands the same arguments on to the XP
    // separator.
    if (!PaintOfficeSeparator(*this, dc, rect, bVerticalLine, bTransparent, pSource, kOfficeVerticalInset,
                              kOfficeHorizontalInset))
        CVzPaintManagerXP::PaintSeparator(dc, rect, bVerticalLine, bTransparent, pSource, lParam);
}

void CVzPaintManagerOffice2007_Impl::PaintSeparator(CDC& dc, const RECT& rect, bool bVerticalLine,
                                                    bool bTransparent, CObject* pSource, LPARAM lParam)
{
    // Shares the Office painter and its conditions; the smaller insets give a line that is longer
    // at both ends.
    if (!PaintOfficeSeparator(*this, dc, rect, bVerticalLine, bTransparent, pSource, kSkinnedVerticalInset,
                              kSkinnedHorizontalInset))
        CVzPaintManagerXP::PaintSeparator(dc, rect, bVerticalLine, bTransparent, pSource, lParam);
}

void CVzPaintManagerStudio2005::PaintSeparator(CDC& dc, const RECT& rect, bool bVerticalLine, bool bTransparent,
                                               CObject* pSource, LPARAM lParam)
{
    // This look is for tool bars alone. Bar buttons and status bars take the Office path, and high
    // contrast passes through it to the XP line.
    if (IsHighContrast() || !DeepScreen() || !IsAnyOf(pSource, {RUNTIME_CLASS(CVzToolControlBar)})) {
        CVzPaintManagerOffice2003::PaintSeparator(dc, rect, bVerticalLine, bTransparent, pSource, lParam);
        return;
    }
    if (!bTransparent)
        dc.FillSolidRect(&rect, ColorByIndex(kIdFace));
    CPen pen(PS_SOLID, 1,
             BlendRgbByAlpha(ColorByIndex(COLOR_3DFACE), ColorByIndex(COLOR_3DSHADOW), kStudioLineWeight));
    CPen* pOld = dc.SelectObject(&pen);
    if (bVerticalLine) {
        const int x = (rect.left + rect.right) / 2;
        // LineTo leaves out its end point, so in a rectangle from 0 to 22 the pen covers rows 1 to
        // 20.
        dc.MoveTo(x, rect.top + 1);
        dc.LineTo(x, rect.bottom - 1);
    } else {
        const int y = (rect.top + rect.bottom) / 2;
        dc.MoveTo(rect.left + 1, y);
        dc.LineTo(rect.right - 3, y);
    }
    // The pen must leave the device context before its destructor runs, since GDI should not
    // delete an object that is still selected.
    dc.SelectObject(pOld);
}

// ---- Bar borders ----

void CVzPaintManager::PaintControlBarBorders(CDC& dc, PAINTCONTROLBARBORDERSDATA& data)
{
    const RECT& r = data.m_rcBorders;
    // Kind 2 frames the complete rectangle and ignores the bar style bits.
    if (data.m_nBorderKind == 2) {
        dc.Draw3dRect(&r, ColorByIndex(kIdEtchShadow), ColorByIndex(kIdEtchLight));
        return;
    }
    const DWORD style = data.m_dwBarStyle;
    if (!(style & kBorderBits))
        return;
    // Both the shadow and the highlight lines take the face colour here.
    const COLORREF color = ColorByIndex(kIdFace);
    const bool raised = (style & kBorder3d) != 0;
    // Side lines give way to the top and bottom lines, which run the full width and so own the
    // corners. With both present on a bar from 0 to 30, the sides cover rows 2 to 27.
    const int top = r.top + ((style & kBorderTop) ? kDoubledBorderHeight : 0);
    const int bottom = r.bottom - ((style & kBorderBottom) ? kDoubledBorderHeight : 0);
    // The first inset counts inwards from the left and top edges, the second from the right and
    // bottom edges.
    auto lines = [&](int inset, int farInset) {
        if (style & kBorderLeft)
            dc.FillSolidRect(r.left + inset, top, 1, bottom - top, color);
        if (style & kBorderTop)
            dc.FillSolidRect(r.left, r.top + inset, r.right - r.left, 1, color);
        if (style & kBorderRight)
            dc.FillSolidRect(r.right - 1 - farInset, top, 1, bottom - top, color);
        if (style & kBorderBottom)
            dc.FillSolidRect(r.left, r.bottom - 1 - farInset, r.right - r.left, 1, color);
    };
    // A raised border takes two passes. With a right edge at 100, the right line falls at 98 in
    // the first pass and at 99 in the second, while the left one moves from 0 to 1. A plain border
    // has one pass and its right line is at 99.
    lines(0, raised ? 1 : 0);
    if (raised)
        lines(1, 0);
}

void CVzPaintManagerXP::PaintControlBarBorders(CDC& dc, PAINTCONTROLBARBORDERSDATA& data)
{
    // The flat frame below is for kind 2 alone; other kinds keep the base border lines.
    if (data.m_nBorderKind != 2) {
        CVzPaintManager::PaintControlBarBorders(dc, data);
        return;
    }
    const COLORREF shadow = ColorByIndex(COLOR_BTNSHADOW);
    // Passing one colour for both edge pairs gives a flat frame instead of a sunken one.
    dc.Draw3dRect(&data.m_rcBorders, shadow, shadow);
}

void CVzPaintManagerNativeXP::PaintControlBarBorders(CDC& dc, PAINTCONTROLBARBORDERSDATA& data)
{
    // Visual styles draw the bars' edges themselves.
    if (!AreControlsStyled())
        CVzPaintManager::PaintControlBarBorders(dc, data);
}

void CVzPaintManagerOffice2003::PaintControlBarBorders(CDC& dc, PAINTCONTROLBARBORDERSDATA& data)
{
    // Goes to the XP version, which tests the kind again and so handles both reasons for coming
    // here.
    if (data.m_nBorderKind != 2 || IsHighContrast()) {
        CVzPaintManagerXP::PaintControlBarBorders(dc, data);
        return;
    }
    const COLORREF frame = ColorByIndex(kIdOfficePaneFrame);
    dc.Draw3dRect(&data.m_rcBorders, frame, frame);
}

// ---- Docking styles ----

int CVzPaintManager::QueryDockMarkerType() const
{
    return kDockMarkersNone;
}

int CVzPaintManager::QueryAutoHideAreaTabStyle() const
{
    // Style 1 depends on the tab text being shown; the Studio and skinned themes below do not
    // consult that setting.
    return IsAutoHideTabTextShown() ? 1 : 0;
}

int CVzPaintManagerStudio2005::QueryDockMarkerType() const
{
    return IsHighContrast() ? kDockMarkersNone : kDockMarkersClassic;
}

int CVzPaintManagerStudio2005::QueryAutoHideAreaTabStyle() const
{
    return IsHighContrast() ? 0 : 1;
}

int CVzPaintManagerOffice2007_Impl::QueryAutoHideAreaTabStyle() const
{
    return IsHighContrast() ? 0 : 1;
}

int CVzPaintManagerStudio2008::QueryDockMarkerType() const
{
    // All three conditions must hold. If one fails, the Studio 2005 answer applies: no markers in
    // high contrast, the classic ones otherwise.
    if ((g_PaintManagerHolder.m_nOsFlagsB & CVzPaintManagerAutoPtr::kOsWin2000OrLater) &&
        stat_GetScreenBitsPerPixel() >= kDockMarkers2008MinBits && !IsHighContrast())
        return kDockMarkers2008;
    return CVzPaintManagerStudio2005::QueryDockMarkerType();
}
