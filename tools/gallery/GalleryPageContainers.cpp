// Gallery section of page-container parts: captions (raised and flat, normal, hot, pressed, disabled;
// horizontal and vertical, with the expand glyph and an icon), the frame round an expanded page and the
// scroll indicator's track and thumb.
#include "tools/gallery/GallerySections.h"

#include "toolkit/controls/pages/VzPageContainerWnd.h"

namespace {

// A hidden window standing for a page; a page without one counts as disabled.
class CPageWindow
{
public:
    // A message-only window is never shown, yet it can be disabled like any other. If creation
    // fails the handle stays null, and the destructor and Get cope with that.
    explicit CPageWindow(bool bEnabled)
        : m_hWnd(::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr))
    {
        if (m_hWnd && !bEnabled)
            ::EnableWindow(m_hWnd, FALSE);
    }
    // Copying is forbidden because two objects holding one handle would both destroy the window.
    CPageWindow(const CPageWindow&) = delete;
    CPageWindow& operator=(const CPageWindow&) = delete;
    ~CPageWindow()
    {
        if (m_hWnd)
            ::DestroyWindow(m_hWnd);
    }
    // The handle remains owned by this object; it must not be destroyed by the caller or used
    // after this object is gone.
    HWND Get() const { return m_hWnd; }

private:
    HWND m_hWnd;
};

// The enabled field is not a flag of the page item: it picks which of the two windows stands for
// the page.
struct CaptionState
{
    LPCWSTR name;
    BYTE flags;
    bool enabled;
};
constexpr BYTE kExpanded = CVzPageContainerWnd::PAGE_ITEM_INFO::kFlagExpanded;
// The disabled row has no flags, so it is also the only caption painted as not expanded.
constexpr CaptionState kStates[] = {
    {L"normal", kExpanded, true},
    {L"hot", kExpanded | CVzPageContainerWnd::PAGE_ITEM_INFO::kFlagHot, true},
    {L"pressed", kExpanded | CVzPageContainerWnd::PAGE_ITEM_INFO::kFlagPressed, true},
    {L"disabled", 0, false},
};

// Paints the four caption states for one container style. The style also decides the cell shape:
// kStyleSideBySide gives tall, narrow cells, any other style wide ones.
void Captions(CGallerySheet& sheet, CVzPaintManager& theme, DWORD dwStyle, LPCWSTR lpszPrefix)
{
    CVzPageContainerWnd container;
    container.SetPageContainerStyle(dwStyle);
    // Created once for all states. The page records hold only the raw handles, so these objects
    // must outlive the loop body.
    const CPageWindow enabledPage(true), disabledPage(false);
    const bool vertical = (dwStyle & CVzPageContainerWnd::kStyleSideBySide) != 0;
    const SIZE size = vertical ? SIZE{theme.ScaleForDpi(24, 0), theme.ScaleForDpi(110, 1)}
                               : SIZE{theme.ScaleForDpi(130, 0), theme.ScaleForDpi(24, 1)};
    for (const CaptionState& state : kStates) {
        CVzPageContainerWnd::PAGE_ITEM_INFO page;
        // The record points at the local container, where the style was set, so both must stay in
        // scope while painting.
        page.m_pContainer = &container;
        page.m_hWndPage = state.enabled ? enabledPage.Get() : disabledPage.Get();
        page.m_nFlags = state.flags;
        // Upward text starts above the expand glyph and the icon at the caption's bottom.
        page.m_nCaptionExtent1 = size.cy - theme.ScaleForDpi(33, 1);
        // The text runs between the two extents. For a caption 110 high with 33 kept free at the
        // bottom, that is from 77 up to 0.
        page.m_nCaptionExtent2 = 0;
        page.m_strCaptionText = L"Page caption";
        // The page record is new in each round, so its icon has to be drawn anew as well.
        MakeGallerySampleIcon(page.m_iconCaption, theme.ScaleForDpi(16, 2));
        const RECT cell = sheet.Cell(CString(lpszPrefix) + state.name, size);
        // Painted from back to front: the container, the caption's background, then its contents.
        // Another order would cover the text.
        theme.PaintPageContainerBackground(sheet.Dc(), cell, &container);
        theme.PaintPageCaptionBackground(sheet.Dc(), page, cell, &container);
        theme.PaintPageCaption(sheet.Dc(), page, cell, &container);
    }
}

} // namespace

void GalleryPageContainers(CGallerySheet& sheet, CVzPaintManager& theme)
{
    sheet.Heading(L"Page container: captions, page frame, scroll indicator");
    constexpr DWORD glyph = CVzPageContainerWnd::kStyleExpandGlyph;
    Captions(sheet, theme, glyph, L"raised ");
    Captions(sheet, theme, glyph | CVzPageContainerWnd::kStyleFlatCaptions | CVzPageContainerWnd::kStyleCenteredCaptionText,
             L"flat centred ");
    Captions(sheet, theme, glyph | CVzPageContainerWnd::kStyleSideBySide, L"vertical ");
    // The only call without the glyph style, so these vertical captions differ from the previous
    // set in the missing glyph as well as the text direction.
    Captions(sheet, theme, CVzPageContainerWnd::kStyleSideBySide | CVzPageContainerWnd::kStyleReversedVerticalText,
             L"reversed ");

    // A separate container, because Captions keeps its own and none of those has the page frame
    // style.
    CVzPageContainerWnd container;
    container.SetPageContainerStyle(CVzPageContainerWnd::kStylePageFrames);
    const CPageWindow window(true);
    CVzPageContainerWnd::PAGE_ITEM_INFO page;
    page.m_pContainer = &container;
    page.m_hWndPage = window.Get();
    page.m_nFlags = CVzPageContainerWnd::PAGE_ITEM_INFO::kFlagExpanded;
    const RECT frameCell = sheet.Cell(L"expanded page frame", {theme.ScaleForDpi(130, 0), theme.ScaleForDpi(60, 1)});
    theme.PaintPageContainerBackground(sheet.Dc(), frameCell, &container);
    // The page area inside the frame is the cell shrunk by 6 on each side, so 130 by 60 becomes
    // 118 by 48.
    RECT inner = frameCell;
    ::InflateRect(&inner, -6, -6);
    theme.PaintPageFrame(sheet.Dc(), page, frameCell, frameCell, inner, &container);

    // The positions cover both ends and the midpoint of a range of 300. The last row has a range
    // of 0, which the painters must handle without dividing by it.
    const struct
    {
        LPCWSTR name;
        int pos, range;
    } thumbs[] = {{L"start", 0, 300}, {L"middle", 150, 300}, {L"end", 300, 300}, {L"no range", 0, 0}};
    for (const auto& thumb : thumbs) {
        const RECT cell = sheet.Cell(CString(L"scroll ") + thumb.name, {theme.ScaleForDpi(12, 0), theme.ScaleForDpi(80, 1)});
        // Track and thumb get the same cell, position and range; the track goes first so that the
        // thumb lies on top.
        theme.PaintPageContainerScrollTrack(sheet.Dc(), cell, thumb.pos, thumb.range, &container);
        theme.PaintPageContainerScrollThumb(sheet.Dc(), cell, thumb.pos, thumb.range, &container);
    }
}
