// CVzImageEditWnd's painting (background, zoomed image with its floating selection, pixel grid, the
// frame of the selection or of the whole image) and its cursors.
#include "toolkit/imageedit/VzImageEditWnd.h"

#include "toolkit/core/resources/VzRawCursor.h"
#include "toolkit/core/resources/VzResourceManager.h"
#include "toolkit/paint/VzPaintManager.h"

#include <algorithm>
#include <map>

namespace {

// Indexes for CVzPaintManager::ColorByIndex, looked up through ThemeColor.
constexpr int kColorWindow = 1000;
constexpr int kColorHandle = 13;
constexpr int kColorHandleFixed = 5;
constexpr int kColorHandleFrame = 21;
constexpr int kColorSunkenOuterTopLeft = 20, kColorSunkenOuterBottomRight = 16;
constexpr int kColorSunkenInnerTopLeft = 15, kColorSunkenInnerBottomRight = 21;
// Kinds for stat_CreatePatternBrush; the pixel grid shares kind 2 with the selection frame.
constexpr int kPatternFrameImage = 1, kPatternFrameSelection = 2;

// Without a paint manager the index is ignored and every request gives the system window colour.
COLORREF ThemeColor(CVzPaintManager* pTheme, int nIndex, CObject* pSource)
{
    return pTheme != nullptr ? pTheme->ColorByIndex(nIndex, pSource) : ::GetSysColor(COLOR_WINDOW);
}

} // namespace

// ---- Painting ----

void CVzImageEditWnd::PaintContent(CDC& dc)
{
    CVzPaintManager* pTheme = GetBridgePaintManager();
    CRect rcClip;
    dc.GetClipBox(&rcClip);
    bool bPainted = false;
    if (pTheme != nullptr && pTheme->QueryBackgroundTransparency(this, 0)) {
        // The save and restore pair keeps the child exclusion and the zeroed origin local to the
        // theme's background; the image drawing below needs the caller's clip and origin back.
        const int nSaved = dc.SaveDC();
        CVzPaintManager::stat_ExcludeChildAreas(dc.GetSafeHdc(), m_hWnd);
        dc.SetViewportOrg(0, 0);
        bPainted = (m_nBehaviourFlags & kDocumentBackground) != 0 ? pTheme->PaintDocumentBackground(dc, this)
                                                                  : pTheme->PaintWindowBackground(true, dc, this);
        dc.RestoreDC(nSaved);
    }
    // Also reached when the theme was asked to paint but returned false.
    if (!bPainted)
        dc.FillSolidRect(rcClip, ThemeColor(pTheme, kColorWindow, this));

    const IMAGEEDITDATA& state = GetState();
    const CPoint ptOffset = GetCenteringOffset();
    const CSize sizeMargin = GetMarginSize();
    const CPoint ptOrigin = dc.GetViewportOrg();
    // From here logical 0, 0 is the image's top left corner, so image pixel x, y starts at x *
    // zoom, y * zoom. Render, PaintGrid and PaintTransparentBackground rely on this origin.
    dc.SetViewportOrg(ptOrigin + ptOffset + sizeMargin);
    const int nSaved = dc.SaveDC();
    // The extra pixel at the right and bottom leaves room for the closing grid line: 32 pixels at
    // zoom 8 give a right edge of 257, which the clip excludes, so column 256 can still be drawn.
    dc.IntersectClipRect(-sizeMargin.cx, -sizeMargin.cy, state.m_nWidth * m_nZoom + 1,
                         state.m_nHeight * m_nZoom + 1);
    if (state.m_clrTransparent != COLORREF(-1))
        PaintTransparentBackground(dc);
    state.Render(dc, m_nZoom, static_cast<HBITMAP>(state.m_selection.GetSafeHandle()), state.m_rcSelection,
                 m_clrSelTransparent);
    PaintGrid(dc);
    dc.RestoreDC(nSaved);
    // While a new selection is being dragged out, no frame is painted. Dragging a handle or moving
    // a selection sets m_nHandle, so the frame stays visible then.
    const bool bRubberBand = m_nOperationTool == kToolSelect && IsTracking() && m_nHandle == kHandleNone;
    dc.SetViewportOrg(ptOrigin);
    if (!bRubberBand) {
        // The frame is placed in client coordinates; the buffer's origin still carries the scroll.
        CPoint ptScroll;
        GetScrollPosPoint(ptScroll);
        dc.SetViewportOrg(ptOrigin + ptScroll);
        PaintSelectionFrame(dc, state.m_rcSelection);
    }
    dc.SetViewportOrg(ptOrigin);
}

// Does nothing here; an override can draw what shows behind a transparent image. PaintContent
// calls it before Render, so the image goes on top, and only when a transparent colour is set.
void CVzImageEditWnd::PaintTransparentBackground(CDC&) {}

void CVzImageEditWnd::PaintGrid(CDC& dc)
{
    // At zoom 4 a line already takes one of every four pixels; at smaller zooms the grid would
    // hide too much of the image.
    if ((m_dwEditStyle & kStyleGrid) == 0 || m_nZoom < 4)
        return;
    const CSize sizeImage = GetImageSize();
    CRect rcLayout;
    GetClientLayoutRect(rcLayout);
    CPoint ptScroll;
    GetScrollPosPoint(ptScroll);
    // Lines end at the image's edge or at the last visible pixel, whichever comes first. An image
    // 100 wide at zoom 8 spans 800, but a layout 300 wide scrolled by 200 stops the lines at 500.
    const int nMaxX = std::min(int(sizeImage.cx) * m_nZoom, int(rcLayout.right + ptScroll.x));
    const int nMaxY = std::min(int(sizeImage.cy) * m_nZoom, int(rcLayout.bottom + ptScroll.y));
    if ((m_dwEditStyle & kStyleGridBlackPen) != 0) {
        CGdiObject* pOldPen = dc.SelectStockObject(BLACK_PEN);
        for (int x = 0; x <= nMaxX; x += m_nZoom) {
            dc.MoveTo(x, 0);
            dc.LineTo(x, nMaxY);
        }
        for (int y = 0; y <= nMaxY; y += m_nZoom) {
            dc.MoveTo(0, y);
            dc.LineTo(nMaxX, y);
        }
        dc.SelectObject(pOldPen);
        return;
    }
    CBrush pattern;
    if (!pattern.Attach(stat_CreatePatternBrush(kPatternFrameSelection)))
        return;
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    // The lines are filled as strips one pixel wide because the pattern is a brush, not a pen.
    for (int x = 0; x <= nMaxX; x += m_nZoom)
        dc.FillRect(CRect(x, 0, x + 1, nMaxY), &pattern);
    for (int y = 0; y <= nMaxY; y += m_nZoom)
        dc.FillRect(CRect(0, y, nMaxX, y + 1), &pattern);
    dc.SetBkMode(nOldMode);
}

// An empty rectangle stands for the whole image, whose frame needs both the margin and the image
// frame style; kDefaultStyle (0x5D) has both. A real selection gets its frame whatever the style.
void CVzImageEditWnd::PaintSelectionFrame(CDC& dc, const RECT& rect)
{
    CRect rcImage(rect);
    const bool bWholeImage = rcImage.IsRectEmpty();
    if (bWholeImage) {
        if ((m_dwEditStyle & (kStyleMargin | kStyleImageFrame)) != (kStyleMargin | kStyleImageFrame))
            return;
        const CSize sizeImage = GetImageSize();
        rcImage.SetRect(0, 0, sizeImage.cx, sizeImage.cy);
    }
    CRect rcClient;
    ImageRectToClient(rcClient, rcImage, false);
    rcClient.right += 1;
    rcClient.bottom += 1;
    CVzPaintManager* pTheme = GetBridgePaintManager();
    if (bWholeImage && (m_dwEditStyle & kStyleSunkenFrame) != 0) {
        // The 3 makes up for the pixel just added to the right and bottom, so each side lies 4
        // pixels outside the converted rectangle, and 5 after the inflation. This frame returns
        // without drawing handles.
        CRect rcOuter(rcClient.left - 4, rcClient.top - 4, rcClient.right + 3, rcClient.bottom + 3);
        dc.Draw3dRect(rcOuter, ThemeColor(pTheme, kColorSunkenOuterTopLeft, this),
                      ThemeColor(pTheme, kColorSunkenOuterBottomRight, this));
        rcOuter.InflateRect(1, 1);
        dc.Draw3dRect(rcOuter, ThemeColor(pTheme, kColorSunkenInnerTopLeft, this),
                      ThemeColor(pTheme, kColorSunkenInnerBottomRight, this));
        return;
    }
    CBrush pattern;
    if (pattern.Attach(stat_CreatePatternBrush(bWholeImage ? kPatternFrameImage : kPatternFrameSelection))) {
        CBrush* pOldBrush = dc.SelectObject(&pattern);
        // PATINVERT combines by XOR, so what is inverted twice with the same brush is restored.
        // This fill and the larger one below cancel inside the rectangle, leaving the pattern only
        // in the surrounding band, 7 pixels wide with the default GetFrameMargin. Both fills must
        // use the same brush and origin.
        dc.PatBlt(rcClient.left, rcClient.top, rcClient.Width(), rcClient.Height(), PATINVERT);
        CSize sizeMargin;
        GetFrameMargin(sizeMargin);
        CRect rcBand(rcClient);
        rcBand.InflateRect(sizeMargin);
        dc.PatBlt(rcBand.left, rcBand.top, rcBand.Width(), rcBand.Height(), PATINVERT);
        dc.SelectObject(pOldBrush);
    }
    CRect handles[8];
    CalcHandleRects(rcClient, handles);
    const bool bResizable = (m_dwEditStyle & (kStyleResizable | kStyleReadOnly)) == kStyleResizable;
    for (int i = 0; i < 8; ++i) {
        // A selection shows all eight handles in the plain handle colour. Around the whole image
        // only handles 3 to 5 get it, and only if the style is resizable and not read-only; the
        // others are drawn framed as fixed.
        if (!bWholeImage || (bResizable && i >= 3 && i <= 5)) {
            dc.FillSolidRect(handles[i], ThemeColor(pTheme, kColorHandle, this));
            continue;
        }
        dc.FillSolidRect(handles[i], ThemeColor(pTheme, kColorHandleFixed, this));
        CBrush frame(ThemeColor(pTheme, kColorHandleFrame, this));
        dc.FrameRect(handles[i], &frame);
    }
}

// Draws at zoom 1 from the DC's current origin, with the same selection arguments as PaintContent
// but no background, grid or frame.
void CVzImageEditWnd::RenderWithSelection(CDC& dc) const
{
    const IMAGEEDITDATA& state = GetState();
    state.Render(dc, 1, static_cast<HBITMAP>(state.m_selection.GetSafeHandle()), state.m_rcSelection,
                 m_clrSelTransparent);
}

// ---- Cursors ----

// The drawn tool cursors, made once and kept for the process.
HCURSOR CVzImageEditWnd::stat_GetToolCursor(UINT nCursorId)
{
    static std::map<UINT, HCURSOR> s_cursors;
    const auto found = s_cursors.find(nCursorId);
    if (found != s_cursors.end())
        return found->second;
    CVzLocalResourceHelper resources;
    const HCURSOR hCursor = LoadRawCursorResource(nCursorId);
    // A failed load is stored too, so a null result is returned from then on without another
    // attempt.
    s_cursors[nCursorId] = hCursor;
    return hCursor;
}

// Picks the cursor by priority: arrow for a read-only or empty image, the handle being dragged, a
// handle under the pointer, then the tool. False means the cursor was left alone because the
// pointer is not directly over this window; a child window under it counts as another window.
bool CVzImageEditWnd::UpdateCursor()
{
    CPoint ptCursor;
    if (m_hWnd == nullptr || !::GetCursorPos(&ptCursor) || ::WindowFromPoint(ptCursor) != m_hWnd)
        return false;
    if ((m_dwEditStyle & kStyleReadOnly) != 0 || IsImageEmpty()) {
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        return true;
    }
    if (m_nHandle != kHandleNone) {
        ::SetCursor(::LoadCursor(nullptr, stat_GetHandleCursor(m_nHandle)));
        return true;
    }
    // Handles are tested only between operations, so a stroke passing over one keeps its tool
    // cursor.
    if (m_nOperationTool == kToolNone) {
        ScreenToClient(&ptCursor);
        LPCTSTR pszCursor = nullptr;
        if (HitTestHandles(ptCursor, GetState().m_rcSelection, &pszCursor) != kHandleNone && pszCursor != nullptr) {
            ::SetCursor(::LoadCursor(nullptr, pszCursor));
            return true;
        }
    }
    // The tool of a running operation wins over the selected one. Id 0 or a cursor that fails to
    // load ends in the cross.
    const UINT nCursorId = stat_ToolCursorId(m_nOperationTool != kToolNone ? m_nOperationTool : m_nTool);
    HCURSOR hCursor = nCursorId != 0 ? stat_GetToolCursor(nCursorId) : nullptr;
    ::SetCursor(hCursor != nullptr ? hCursor : ::LoadCursor(nullptr, IDC_CROSS));
    return true;
}
