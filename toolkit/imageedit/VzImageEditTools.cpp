// CVzImageEditWnd's tools: the mouse press, move and release of each tool, the end of an operation,
// the airbrush timer, the rubber band of the selection and zoom tools and the zoom to a dragged
// rectangle. The pixel rules of strokes and shapes are in VzImageEditShapes.cpp.
#include "toolkit/imageedit/VzImageEditWnd.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Turns mouse input into edits of the current state's bitmap. A press that starts a drag stores
// two tracked points, the start and the current one, captures the mouse and, for a drawing tool,
// pushes a history state so that cancelling can step back. Moves then add to the bitmap or replace
// the last preview, while the airbrush paints from a timer. The select and zoom tools invert a
// rectangle on the screen instead. Release, cancellation and lost capture meet in EndOperation,
// which resets the shared tracking fields.
constexpr int kPatternRubberBand = 0;
// Brush, line and shape strokes invalidate this many image pixels around their two points.
constexpr int kStrokeMargin = 30;
constexpr int kAngleSteps = 1024;
constexpr double kPi = 3.14159265358979323846;

bool IsShapeTool(int nTool)
{
    return nTool >= CVzImageEditWnd::kToolShapeFirst && nTool <= CVzImageEditWnd::kToolLast;
}

CRect NormalizedRect(const CPoint& a, const CPoint& b)
{
    return CRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

} // namespace

// ---- Notifications ----

void CVzImageEditWnd::OnSelectionRectChanged(const RECT&, bool) {}

void CVzImageEditWnd::NotifyTrackedRect(int x1, int y1, int x2, int y2)
{
    CRect rect = NormalizedRect(CPoint(x1, y1), CPoint(x2, y2));
    rect.right += 1;
    rect.bottom += 1;
    OnSelectionRectChanged(rect, true);
}

// The points may come in any order. nGrowFar has to be at least 1 for the far pixel to be
// repainted, because the rectangle ends before its right and bottom: points (10, 10) and (12, 10)
// with 1 and 2 cover columns 9 to 13.
void CVzImageEditWnd::InvalidateImageRect(int x1, int y1, int x2, int y2, int nGrow, int nGrowFar)
{
    if (m_hWnd == nullptr)
        return;
    CRect rect = NormalizedRect(CPoint(x1, y1), CPoint(x2, y2));
    rect.left -= nGrow;
    rect.top -= nGrow;
    rect.right += nGrowFar;
    rect.bottom += nGrowFar;
    CRect rcClient;
    ImageRectToClient(rcClient, rect, false);
    InvalidateRect(rcClient, FALSE);
}

// An out pointer may be null. The timer id does not depend on nTool, so EndOperation can kill the
// timer whatever tool was running. The tables are indexed from kToolAirbrushFirst: the next tool
// after it gets radius 7 and 10 dots, and a tool outside the range gets 0.
void CVzImageEditWnd::GetAirbrushParameters(UINT_PTR* pnTimerId, UINT* pnPeriod, int nTool, int* pnRadius,
                                            int* pnDots) const
{
    static constexpr int kRadius[] = {4, 7, 13}, kDots[] = {5, 10, 20};
    const bool bAirbrush = nTool >= kToolAirbrushFirst && nTool <= kToolAirbrushLast;
    if (pnTimerId != nullptr)
        *pnTimerId = kAirbrushTimerId;
    if (pnPeriod != nullptr)
        *pnPeriod = kAirbrushPeriodMs;
    if (pnRadius != nullptr)
        *pnRadius = bAirbrush ? kRadius[nTool - kToolAirbrushFirst] : 0;
    if (pnDots != nullptr)
        *pnDots = bAirbrush ? kDots[nTool - kToolAirbrushFirst] : 0;
}

// ---- End of an operation ----

void CVzImageEditWnd::EndOperation(bool bCancel)
{
    // ReleaseCapture sends WM_CAPTURECHANGED and StepHistory(1) sends WM_CANCELMODE, and both
    // handlers call this method again. The flag turns those nested calls away.
    if ((m_nOperationFlags & kEndingOperation) != 0)
        return;
    m_nOperationFlags |= kEndingOperation;
    UINT_PTR nTimerId = 0;
    GetAirbrushParameters(&nTimerId, nullptr, m_nOperationTool, nullptr, nullptr);
    if (m_hWnd != nullptr)
        KillTimer(nTimerId);
    bool bRedraw = false;
    if (IsTracking()) {
        m_nTrackedPoints = 0;
        m_trackedPoints.clear();
        bRedraw = true;
    }
    const int nEndedTool = m_nOperationTool;
    m_ptDragAnchor = CPoint(0, 0);
    m_nOperationTool = kToolNone;
    m_nHandle = kHandleNone;
    if (m_hWnd != nullptr && ::GetCapture() == m_hWnd) {
        ::ReleaseCapture();
        bRedraw = true;
    }
    // The listed tools push no state when pressed, so an undo for them would take back an earlier,
    // finished edit. For the others StepHistory(1) returns to the picture before the push.
    if (bCancel && nEndedTool != kToolNone && nEndedTool != kToolSelect && nEndedTool != kToolPicker &&
        nEndedTool != kToolZoom) {
        StepHistory(1);
    } else {
        StepHistory(0);
        if (bRedraw)
            RefreshAll();
    }
    m_nOperationFlags &= ~kEndingOperation;
    if (m_nTool == kToolPicker)
        m_nTool = m_nPreviousTool;
    UpdateCursor();
    OnSelectionRectChanged(GetState().m_rcSelection, false);
    GetState().m_rcVacated.SetRectEmpty();
}

// ---- Mouse ----

bool CVzImageEditWnd::OnToolMouseButton(bool bPressed, UINT nFlags, int x, int y)
{
    if ((m_dwEditStyle & kStyleReadOnly) != 0) {
        EndOperation(false);
        return false;
    }
    if ((nFlags & (MK_LBUTTON | MK_RBUTTON)) == 0)
        return false;
    if (!bPressed) {
        if (!OnHandleRelease())
            OnToolRelease();
        return true;
    }
    CPoint pt;
    ClientToImage(pt, x, y, false);
    if (!IsImageEmpty() && OnHandlePress(x, y))
        return true;
    const CSize sizeImage = GetImageSize();
    // A press outside the image is swallowed without starting a tool. During a drag the test is
    // skipped, and OnToolPress turns the second button away itself.
    if (!IsTracking() && (pt.x < 0 || pt.y < 0 || pt.x >= sizeImage.cx || pt.y >= sizeImage.cy))
        return true;
    if (m_nTool == kToolZoom && (nFlags & MK_RBUTTON) != 0 && (nFlags & MK_LBUTTON) == 0) {
        if (m_nZoom > 1)
            SetZoom(m_nZoom - 1, true);
        return true;
    }
    FocusOnClick();
    OnToolPress(nFlags, pt);
    return true;
}

// Fill and picker finish inside this call and start no tracking. For the others m_nOperationTool
// keeps the tool the drag began with, and the move, timer and release code go by that field, not
// by m_nTool.
void CVzImageEditWnd::OnToolPress(UINT nFlags, const CPoint& pt)
{
    const bool bLeft = (nFlags & MK_LBUTTON) != 0;
    if (m_nTool == kToolFill) {
        // Pushed before the DC is opened, because GetBitmap returns the bitmap of the current
        // state and would otherwise give the one kept for undo.
        PushState(kActionFill);
        CSurfaceDC dc(GetBitmap());
        CBrush brush(bLeft ? m_clrForeground : m_clrBackground);
        CBrush* pOldBrush = dc.SelectObject(&brush);
        // Spreads over connected pixels that have the colour of the clicked point. Nothing is
        // invalidated here; OnToolRelease repaints the window, since a fill leaves
        // m_nOperationTool at kToolNone.
        dc.ExtFloodFill(pt.x, pt.y, dc.GetPixel(pt), FLOODFILLSURFACE);
        dc.SelectObject(pOldBrush);
        StepHistory(0);
        return;
    }
    if (m_nTool == kToolPicker) {
        COLORREF colour = 0;
        {
            CSurfaceDC dc(GetBitmap());
            colour = dc.GetPixel(pt);
        }
        if (bLeft)
            SetForegroundColor(colour);
        else
            SetBackgroundColor(colour);
        m_nTool = m_nPreviousTool;
        UpdateCursor();
        return;
    }
    if (IsTracking())
        return;
    // Has to run before the capture and the points are set, since it would release the one and
    // clear the other.
    EndOperation(false);
    SetMouseCapture(m_hWnd);
    m_trackedPoints.assign(2, pt);
    m_nTrackedPoints = 1;
    m_nOperationTool = m_nTool;
    if (m_nTool == kToolSelect)
        CommitSelection();
    if (m_nTool == kToolSelect || m_nTool == kToolZoom) {
        Invalidate();
        UpdateWindow();
        DrawTrackingRect();
        UpdateCursor();
        return;
    }
    PushState(stat_ToolAction(m_nTool));
    if (m_nTool >= kToolAirbrushFirst && m_nTool <= kToolAirbrushLast) {
        UINT_PTR nTimerId = 0;
        UINT nPeriod = 0;
        GetAirbrushParameters(&nTimerId, &nPeriod, m_nTool, nullptr, nullptr);
        SetTimer(nTimerId, nPeriod, nullptr);
        UpdateCursor();
        return;
    }
    // The press is replayed as a move, so a click alone leaves a mark. ImageToClient gives the top
    // left corner of the zoomed pixel, which maps back to the same point: at zoom 4, without
    // margin or scroll, column 5 becomes 20, and 20 / 4 is 5.
    CPoint ptClient;
    ImageToClient(ptClient, pt.x, pt.y, false);
    OnToolMouseMove(nFlags, ptClient.x, ptClient.y);
    UpdateCursor();
}

void CVzImageEditWnd::OnToolRelease()
{
    if (m_nOperationTool == kToolSelect && IsTracking()) {
        // Inverting the same rectangle again removes the band. The call also refreshes
        // m_rcTracked, which the lines below read.
        DrawTrackingRect();
        CommitSelection();
        IMAGEEDITDATA& state = GetState();
        state.m_rcSelection = m_rcTracked;
        state.m_nSelFlags |= IMAGEEDITDATA::kSelDrawnByTool;
        OnSelectionRectChanged(state.m_rcSelection, false);
        Invalidate();
        UpdateWindow();
    } else if (m_nOperationTool == kToolZoom && IsTracking()) {
        DrawTrackingRect();
        ZoomToTrackedRect();
    } else if (m_nOperationTool == kToolNone && m_hWnd != nullptr) {
        Invalidate();
        UpdateWindow();
    }
    EndOperation(false);
}

bool CVzImageEditWnd::OnToolMouseMove(UINT nFlags, int x, int y)
{
    if ((m_dwEditStyle & kStyleReadOnly) != 0) {
        EndOperation(false);
        return false;
    }
    if ((nFlags & (MK_LBUTTON | MK_RBUTTON)) == 0 || (m_nOperationTool == kToolNone && m_nHandle == kHandleNone))
        return false;
    CPoint pt;
    ClientToImage(pt, x, y, false);
    if (m_nHandle == kHandleMove) {
        OnSelectionMoveDrag(nFlags, pt);
        return true;
    }
    if (m_nHandle != kHandleNone) {
        OnHandleDrag(nFlags, pt);
        return true;
    }
    if (!IsTracking())
        return false;
    const COLORREF colour = (nFlags & MK_LBUTTON) != 0 ? m_clrForeground : m_clrBackground;
    CPoint& ptStart = m_trackedPoints[0];
    CPoint& ptCurrent = m_trackedPoints[1];
    const int nTool = m_nOperationTool;
    if (nTool == kToolSelect || nTool == kToolZoom) {
        // A selection has to stay inside the image, so its point is clamped; the zoom rectangle
        // may reach outside.
        if (nTool == kToolSelect)
            ClientToImage(pt, x, y, true);
        if (pt != ptCurrent) {
            // This paint removes the old band before the view may scroll. The second one, after
            // EnsurePointVisible, gives the new band an up-to-date picture to invert.
            Invalidate();
            UpdateWindow();
            const CPoint ptOld = ptCurrent;
            ptCurrent = pt;
            EnsurePointVisible(x + (pt.x <= ptOld.x ? -m_nZoom : m_nZoom),
                               y + (pt.y <= ptOld.y ? -m_nZoom : m_nZoom));
            Invalidate();
            UpdateWindow();
            DrawTrackingRect();
        }
        UpdateCursor();
        return true;
    }
    if (nTool == kToolPencil) {
        {
            CSurfaceDC dc(GetBitmap());
            CPen pen(PS_SOLID, 1, colour);
            CPen* pOldPen = dc.SelectObject(&pen);
            // LineTo leaves out its end pixel, so SetPixel adds it. That also makes the dot of a
            // click, where both ends are equal.
            dc.MoveTo(ptCurrent);
            dc.LineTo(pt);
            dc.SetPixel(pt, colour);
            dc.SelectObject(pOldPen);
        }
        InvalidateImageRect(ptCurrent.x, ptCurrent.y, pt.x, pt.y, 1, 2);
        ptCurrent = pt;
        StepHistory(0);
        return true;
    }
    if (nTool >= kToolBrushFirst && nTool <= kToolBrushLast) {
        // Brush segments add up: the new one starts where the last ended, and the bitmap is not
        // restored between moves.
        ptStart = ptCurrent;
        ptCurrent = pt;
        stat_StrokeSegment(nTool, GetBitmap(), colour, ptStart.x, ptStart.y, ptCurrent.x, ptCurrent.y);
        InvalidateImageRect(ptStart.x, ptStart.y, ptCurrent.x, ptCurrent.y, kStrokeMargin, kStrokeMargin);
        StepHistory(0);
        return true;
    }
    if (nTool >= kToolAirbrushFirst && nTool <= kToolAirbrushLast) {
        ptCurrent = pt;
        return true;
    }
    IMAGEEDITDATA* pPrevious = GetPreviousState();
    if (IsShapeTool(nTool))
        InvalidateImageRect(ptStart.x, ptStart.y, ptCurrent.x, ptCurrent.y, 0, 1);
    ptCurrent = pt;
    // Lines and shapes are previews. Copying back the state from before the push wipes the last
    // preview, and the new one is drawn from the fixed start point.
    if (pPrevious == nullptr || !GetState().Assign(*pPrevious, false))
        return true;
    if (IsShapeTool(nTool)) {
        stat_DrawShape(nTool, GetBitmap(), m_clrForeground, m_clrBackground, ptStart.x, ptStart.y, pt.x, pt.y,
                       (nFlags & MK_RBUTTON) != 0);
        InvalidateImageRect(ptStart.x, ptStart.y, pt.x, pt.y, kStrokeMargin, kStrokeMargin + 1);
    } else {
        stat_StrokeSegment(nTool, GetBitmap(), colour, ptStart.x, ptStart.y, pt.x, pt.y);
        InvalidateImageRect(ptStart.x, ptStart.y, pt.x, pt.y, kStrokeMargin, kStrokeMargin);
    }
    StepHistory(0);
    NotifyTrackedRect(ptStart.x, ptStart.y, pt.x, pt.y);
    return true;
}

// ---- Airbrush ----

void CVzImageEditWnd::OnAirbrushTimer()
{
    const bool bLeft = ::GetKeyState(VK_LBUTTON) < 0;
    const bool bRight = !bLeft && ::GetKeyState(VK_RBUTTON) < 0;
    // This also ends the operation when the buttons are found up and no release message has
    // arrived.
    if (m_nOperationTool < kToolAirbrushFirst || m_nOperationTool > kToolAirbrushLast || !IsTracking() ||
        (!bLeft && !bRight)) {
        KillTimer(kAirbrushTimerId);
        EndOperation(false);
        return;
    }
    int nRadius = 0, nDots = 0;
    GetAirbrushParameters(nullptr, nullptr, m_nOperationTool, &nRadius, &nDots);
    if (nRadius < 1 || nDots < 1)
        return;
    const COLORREF colour = bLeft ? m_clrForeground : m_clrBackground;
    const CPoint ptCentre = m_trackedPoints[1];
    {
        CSurfaceDC dc(GetBitmap());
        for (int i = 0; i < nDots; ++i) {
            // Distances from 0 to nRadius - 1 are equally likely, so dots are densest near the
            // centre. With radius 7, distance 6 and angle step 256, a quarter turn, the dot falls
            // 6 pixels below the centre.
            const int nDistance = std::rand() % nRadius;
            const double dAngle = (std::rand() % kAngleSteps) * 2 * kPi / kAngleSteps;
            dc.SetPixel(ptCentre.x + int(std::cos(dAngle) * nDistance), ptCentre.y + int(std::sin(dAngle) * nDistance),
                        colour);
        }
    }
    InvalidateImageRect(ptCentre.x, ptCentre.y, ptCentre.x, ptCentre.y, nRadius + 1, nRadius + 1);
    StepHistory(0);
    UpdateWindow();
}

// ---- Rubber band and zoom ----

void CVzImageEditWnd::DrawTrackingRect()
{
    if (m_trackedPoints.size() < 2 || m_hWnd == nullptr)
        return;
    m_rcTracked = NormalizedRect(m_trackedPoints[0], m_trackedPoints[1]);
    m_rcTracked.right += 1;
    m_rcTracked.bottom += 1;
    CRect rcClient;
    ImageRectToClient(rcClient, m_rcTracked, false);
    // At zoom 4, without margin or scroll, an image rectangle from column 2 to 5 becomes 8 to 20,
    // and 21 with this extra pixel. The conversion at the end takes the pixel off again, and 20 /
    // 4 gives 5.
    rcClient.right += 1;
    rcClient.bottom += 1;
    CRect rcLayout;
    GetClientLayoutRect(rcLayout);
    rcClient.IntersectRect(rcClient, rcLayout);
    // Drawn straight to the screen, outside WM_PAINT. PATINVERT is an exclusive or, so the same
    // call over the same rectangle brings the old pixels back.
    const HDC hDC = ::GetDCEx(m_hWnd, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS | DCX_LOCKWINDOWUPDATE);
    if (hDC != nullptr) {
        const HBRUSH hBrush = stat_CreatePatternBrush(kPatternRubberBand);
        if (hBrush != nullptr) {
            const HGDIOBJ hOld = ::SelectObject(hDC, hBrush);
            ::PatBlt(hDC, rcClient.left, rcClient.top, rcClient.Width(), rcClient.Height(), PATINVERT);
            ::SelectObject(hDC, hOld);
            ::DeleteObject(hBrush);
        }
        ::ReleaseDC(m_hWnd, hDC);
    }
    CRect rcImage;
    ClientRectToImage(rcImage, CRect(rcClient.left, rcClient.top, rcClient.right - 1, rcClient.bottom - 1), false);
    OnSelectionRectChanged(rcImage, true);
}

void CVzImageEditWnd::CalcZoomRect(const CRect& rcImage, const CSize& sizeMargin, CRect& rcClient)
{
    // The scroll range and the centring depend on the zoom just set, so the bars are updated
    // before the mapping.
    UpdateScrollBars();
    ImageRectToClient(rcClient, rcImage, false);
    rcClient.InflateRect(sizeMargin);
}

void CVzImageEditWnd::ZoomToTrackedRect()
{
    CRect rcImage(m_rcTracked);
    rcImage.NormalizeRect();
    // The tracked rectangle already ends one past its last pixel.
    if (rcImage.right <= rcImage.left + 1 || rcImage.bottom <= rcImage.top + 1)
        return;
    rcImage.right += 1;
    rcImage.bottom += 1;
    const CSize sizeMargin = GetMarginSize();
    CRect rcLayout;
    GetClientLayoutRect(rcLayout);
    // A return added between here and SetRedraw(TRUE) would leave the window without repaints.
    SetRedraw(FALSE);
    CRect k;
    CalcZoomRect(rcImage, sizeMargin, k);
    // The search shrinks while the rectangle is too big; otherwise it grows until the fit fails
    // and steps back once. From zoom 1, a rectangle 21 pixels wide in a layout 50 wide, without
    // margin and with height to spare, reaches 63 at zoom 3 and settles at 42 with zoom 2.
    auto fits = [&]() { return k.Width() < rcLayout.Width() && k.Height() < rcLayout.Height(); };
    bool bShrunk = false;
    while (!fits() && m_nZoom > kZoomMin) {
        --m_nZoom;
        bShrunk = true;
        CalcZoomRect(rcImage, sizeMargin, k);
    }
    if (!bShrunk) {
        while (fits() && m_nZoom < kZoomMax) {
            ++m_nZoom;
            CalcZoomRect(rcImage, sizeMargin, k);
        }
        if (!fits() && m_nZoom > kZoomMin) {
            --m_nZoom;
            CalcZoomRect(rcImage, sizeMargin, k);
        }
    }
    // Scrolling moves the client coordinates, so they are worked out again before the second call.
    // The top left corner comes last, so it has the final say on the position.
    EnsurePointVisible(k.right, k.bottom);
    CalcZoomRect(rcImage, sizeMargin, k);
    EnsurePointVisible(k.left, k.top);
    SetRedraw(TRUE);
    RefreshAll();
}
