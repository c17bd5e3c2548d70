// CVzImageEditWnd's frame handles: where they lie and what they hit, and the mouse drags that move the
// selection, stretch it by a handle, or resize the whole image by its right and bottom handles.
#include "toolkit/imageedit/VzImageEditWnd.h"

#include "toolkit/core/images/VzBitmapGdi.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include <algorithm>

namespace {

// (style AND this) equal to kResizableImage: margin, image frame and resizable set, read only clear.
constexpr DWORD kResizeStyleMask = 0x1E, kResizableImage = 0x1C;

// The image grows and shrinks only at 3 (right middle), 4 (bottom right corner) and 5 (bottom
// middle), so its top left corner stays at 0,0 and OnHandleDrag needs no pixel shift.
bool IsImageResizeHandle(int nHandle)
{
    return nHandle >= 3 && nHandle <= 5;
}

} // namespace

// ---- Geometry and hit test ----

void CVzImageEditWnd::CalcHandleRects(const RECT& rect, CRect* pRects)
{
    // Handles are margin-sized boxes just outside the rectangle, numbered clockwise from the top
    // left corner, so odd numbers are edge middles. With rect 10,10,110,60 and a margin of 6,
    // handle 0 is 4,4,10,10; h is (110 + 6 - 10) / 2 = 53, which puts handle 1 at x 57 to 63,
    // centred on 60; nFullX is 106, which puts handle 2 at x 110 to 116. The others are offsets of
    // 0, 1 and 2, so those must be set first.
    const CRect rc(rect);
    if (rc.IsRectEmpty()) {
        // PtInRect fails on an empty rectangle, so callers can test all eight without a check of
        // their own.
        for (int i = 0; i < 8; ++i)
            pRects[i].SetRectEmpty();
        return;
    }
    CSize sizeMargin;
    GetFrameMargin(sizeMargin);
    const int mx = sizeMargin.cx, my = sizeMargin.cy;
    const int h = (rc.right + mx - rc.left) / 2, v = (rc.bottom + my - rc.top) / 2;
    const int nFullX = rc.right + mx - rc.left, nFullY = rc.bottom + my - rc.top;
    pRects[0].SetRect(rc.left - mx, rc.top - my, rc.left, rc.top);
    pRects[1] = pRects[0] + CPoint(h, 0);
    pRects[2] = pRects[0] + CPoint(nFullX, 0);
    pRects[3] = pRects[2] + CPoint(0, v);
    pRects[7] = pRects[0] + CPoint(0, v);
    pRects[4] = pRects[2] + CPoint(0, nFullY);
    pRects[6] = pRects[0] + CPoint(0, nFullY);
    pRects[5] = pRects[1] + CPoint(0, nFullY);
}

int CVzImageEditWnd::HitTestHandles(POINT pt, const RECT& rect, LPCTSTR* ppszCursor)
{
    // The result is an index from 0 to 7, kHandleInside or kHandleNone. An empty rect stands for
    // the whole image, which has no inside hit and answers only on its resize handles, and only
    // under the resizable style.
    if (ppszCursor != nullptr)
        *ppszCursor = nullptr;
    CRect rcImage(rect);
    const bool bWholeImage = rcImage.IsRectEmpty();
    if (bWholeImage) {
        if ((m_dwEditStyle & kResizeStyleMask) != kResizableImage)
            return kHandleNone;
        const CSize sizeImage = GetImageSize();
        rcImage.SetRect(0, 0, sizeImage.cx, sizeImage.cy);
    }
    CRect rcClient;
    ImageRectToClient(rcClient, rcImage, false);
    // PtInRect leaves out the right and bottom edges; the extra pixel brings them into the hit
    // area and moves the handles on those sides out by one.
    rcClient.right += 1;
    rcClient.bottom += 1;
    if (!bWholeImage && rcClient.PtInRect(pt)) {
        if (ppszCursor != nullptr)
            *ppszCursor = IDC_SIZEALL;
        return kHandleInside;
    }
    CRect handles[8];
    CalcHandleRects(rcClient, handles);
    // The first hit decides. Handles of a very small rectangle overlap: at height 2 and margin 6,
    // v is 4, so handles 2 and 3 share two rows and 2 wins there.
    for (int i = 0; i < 8; ++i) {
        if (!handles[i].PtInRect(pt))
            continue;
        if (bWholeImage && !IsImageResizeHandle(i))
            return kHandleNone;
        if (ppszCursor != nullptr)
            *ppszCursor = stat_GetHandleCursor(i);
        return i;
    }
    return kHandleNone;
}

// ---- Press and release ----

// The move of a selection, or the drag of one of its handles or of the image's; true when one started
// (or failed and consumed the press).
bool CVzImageEditWnd::OnHandlePress(int x, int y)
{
    // The inside test works in image coordinates, the handle test further down in client
    // coordinates, so both forms of the point are needed.
    CPoint ptImage;
    ClientToImage(ptImage, x, y, false);
    IMAGEEDITDATA& state = GetState();
    if (HasSelection() && state.m_rcSelection.PtInRect(ptImage)) {
        FocusOnClick();
        const CSize sizeSelection = state.m_rcSelection.Size();
        // A handle drag changes m_rcSelection but leaves the bitmap at its old size. Before a move
        // the bitmap is scaled to match, say from 40x30 to 80x60, because OnSelectionMoveDrag
        // stamps it at the bitmap's own size.
        if (state.m_selection.GetSafeHandle() != nullptr &&
            (state.m_nSelWidth != sizeSelection.cx || state.m_nSelHeight != sizeSelection.cy)) {
            // The inner block ends both DCs before the bitmaps are deleted or handed over, since
            // GDI does not delete a bitmap that is still selected into a DC.
            CBitmap stretched;
            {
                CSurfaceDC dcSource(static_cast<HBITMAP>(state.m_selection.GetSafeHandle()));
                if (dcSource.IsReady() &&
                    stretched.Attach(::CreateCompatibleBitmap(dcSource.GetSafeHdc(), sizeSelection.cx,
                                                              sizeSelection.cy))) {
                    CSurfaceDC dcTarget(static_cast<HBITMAP>(stretched.GetSafeHandle()));
                    dcTarget.SetStretchBltMode(COLORONCOLOR);
                    dcTarget.StretchBlt(0, 0, sizeSelection.cx, sizeSelection.cy, &dcSource, 0, 0,
                                        state.m_nSelWidth, state.m_nSelHeight, SRCCOPY);
                }
            }
            if (stretched.GetSafeHandle() == nullptr) {
                EndOperation(false);
                return true;
            }
            state.m_selection.DeleteObject();
            state.m_selection.Attach(stretched.Detach());
            state.RefreshSelectionSize();
        } else if (state.m_selection.GetSafeHandle() == nullptr && GetSelectionBitmap(true, false) == nullptr) {
            EndOperation(false);
            return true;
        }
        // The anchor is the image point under the mouse at the press; each move event shifts the
        // selection by the distance from it.
        m_ptDragAnchor = ptImage;
        m_nHandle = kHandleMove;
        SetMouseCapture(m_hWnd);
        PushState(kActionMoveSelection);
        return true;
    }
    const int nHandle = HitTestHandles(CPoint(x, y), state.m_rcSelection, nullptr);
    if (nHandle < 0 || nHandle > 7)
        return false;
    const bool bWholeImage = !HasSelection();
    if (bWholeImage && ((m_dwEditStyle & kResizeStyleMask) != kResizableImage || !IsImageResizeHandle(nHandle)))
        return false;
    // CommitSelection stamps only a floating selection. A handle drag paints its result straight
    // into the image, so the flag must be off or the selection would be painted twice.
    state.m_nSelFlags &= ~IMAGEEDITDATA::kSelFloating;
    m_nHandle = nHandle;
    FocusOnClick();
    SetMouseCapture(m_hWnd);
    PushState(bWholeImage ? kActionResizeImage : kActionResizeSelection);
    // Fetched again, because the earlier reference was taken before PushState changed the history.
    IMAGEEDITDATA& pushed = GetState();
    // For a whole-image resize m_selection holds a copy of the entire image, although nothing is
    // selected. Each drag step builds its canvas from that copy, so pixels cut off by shrinking
    // come back when the same drag grows the image again.
    if (pushed.m_selection.GetSafeHandle() == nullptr) {
        const CRect rcSource = bWholeImage ? CRect(0, 0, pushed.m_nWidth, pushed.m_nHeight) : pushed.m_rcSelection;
        if (CopyBitmapIntoGdiObject(pushed.m_selection, pushed.m_image, &rcSource, nullptr))
            pushed.RefreshSelectionSize();
        else
            EndOperation(true);
    }
    return true;
}

bool CVzImageEditWnd::OnHandleRelease()
{
    if (m_nHandle == kHandleNone)
        return false;
    // After an image resize m_selection still holds the saved copy of the image. The selection
    // rectangle is empty, so CommitSelection drops the bitmap without stamping it.
    if (!HasSelection())
        CommitSelection();
    EndOperation(false);
    return true;
}

// ---- Drags ----

COLORREF CVzImageEditWnd::VacatedFillColor(UINT nFlags) const
{
    // The button held during the drag picks the colour: left gives the background, otherwise the
    // foreground. If that one is unset (-1) the other stands in; if both are unset the result is
    // -1 and the callers skip the fill.
    COLORREF colour = (nFlags & MK_LBUTTON) != 0 ? m_clrBackground : m_clrForeground;
    if (colour == COLORREF(-1))
        colour = (nFlags & MK_LBUTTON) != 0 ? m_clrForeground : m_clrBackground;
    return colour;
}

void CVzImageEditWnd::OnSelectionMoveDrag(UINT nFlags, const CPoint& ptImage)
{
    m_clrSelTransparent = COLORREF(-1);
    GetModifierOptions(nFlags, false, nullptr, nullptr, &m_clrSelTransparent, nullptr);
    IMAGEEDITDATA& state = GetState();
    const CRect rcBefore = state.m_rcSelection;
    CRect rect = rcBefore;
    rect.OffsetRect(ptImage - m_ptDragAnchor);
    // At least one row and one column of the selection stay inside the image. In an image 100
    // wide, a left edge at 105 is corrected by -6 to 99, and a right edge at -3 by 4 to 1.
    CPoint ptCorrection(0, 0);
    if (rect.right <= 0)
        ptCorrection.x = 1 - rect.right;
    else if (rect.left >= state.m_nWidth)
        ptCorrection.x = state.m_nWidth - 1 - rect.left;
    if (rect.bottom <= 0)
        ptCorrection.y = 1 - rect.bottom;
    else if (rect.top >= state.m_nHeight)
        ptCorrection.y = state.m_nHeight - 1 - rect.top;
    rect.OffsetRect(ptCorrection);
    // Adding the correction keeps the anchor on the same spot of the selection. Without it the
    // selection would start back as soon as the pointer turned round, before the pointer had
    // reached the spot it grabbed.
    m_ptDragAnchor = ptImage + ptCorrection;
    // Set on the first move only, so the hole stays where the selection was lifted and does not
    // follow it.
    if (state.m_rcVacated.IsRectEmpty())
        state.m_rcVacated = rcBefore;
    state.m_rcSelection = rect;
    const COLORREF clrFill = VacatedFillColor(nFlags);
    if ((m_nBehaviourFlags & kFillVacatedOnMove) != 0 && clrFill != COLORREF(-1)) {
        // Only the first drag of a selection lifted from the image leaves a hole; a pasted one never does.
        int nMoves = 0;
        bool bPasted = false;
        // Higher indexes are older states. The walk starts at the move that OnHandlePress pushed,
        // so a count of 1 means that no earlier move of this selection exists; two moves in a row
        // count 2 and leave the image as it is.
        for (size_t i = size_t(m_nCurrentState); i < m_states.size(); ++i) {
            const IMAGEEDITDATA& older = *m_states[i];
            if (older.m_nAction == kActionNone)
                continue;
            if (older.m_nAction == kActionPaste) {
                bPasted = true;
                break;
            }
            if (older.m_nAction != kActionMoveSelection || (older.m_nSelFlags & IMAGEEDITDATA::kSelDrawnByTool))
                break;
            ++nMoves;
        }
        if (!bPasted && nMoves == 1 &&
            ((state.m_nSelFlags & IMAGEEDITDATA::kSelVacatedFilled) == 0 ||
             (state.m_nSelFlags & IMAGEEDITDATA::kSelDrawnByTool) != 0)) {
            // With the flag set, the next mouse events of this drag do not fill the same hole
            // again.
            state.m_nSelFlags |= IMAGEEDITDATA::kSelVacatedFilled;
            FillImageRect(state.m_rcVacated, clrFill);
        }
        state.m_nSelFlags |= IMAGEEDITDATA::kSelFloating;
    } else {
        // Here every mouse event paints the selection into the image, so a drag leaves a trail of
        // copies. In the branch above the pixels float and CommitSelection paints them once.
        CRect rcStamp(rect);
        rcStamp.right = rcStamp.left + state.m_nSelWidth;
        rcStamp.bottom = rcStamp.top + state.m_nSelHeight;
        StampBitmap(GetBitmap(), rcStamp, static_cast<HBITMAP>(state.m_selection.GetSafeHandle()),
                    state.m_nSelWidth, state.m_nSelHeight, m_clrSelTransparent);
    }
    StepHistory(0);
    OnSelectionRectChanged(GetState().m_rcSelection, false);
    Invalidate();
    UpdateWindow();
}

void CVzImageEditWnd::OnHandleDrag(UINT nFlags, const CPoint& pt)
{
    IMAGEEDITDATA& state = GetState();
    const bool bWholeImage = !HasSelection();
    // After the first step r already holds the result of the step before. That does no harm, as
    // each dragged edge is taken from pt and only the opposite, fixed edge is read from r.
    const CRect r = bWholeImage ? CRect(0, 0, state.m_nWidth, state.m_nHeight) : state.m_rcSelection;
    CRect n = r;
    const int h = m_nHandle;
    // A dragged edge stops one pixel short of the opposite one, so the rectangle cannot flip or
    // become empty: with left 20 and right 60, handle 7 dragged to x 75 gives left 59.
    if (h == 0 || h == 6 || h == 7)
        n.left = std::min(pt.x, r.right - 1);
    if (h == 0 || h == 1 || h == 2)
        n.top = std::min(pt.y, r.bottom - 1);
    if (h == 2 || h == 3 || h == 4)
        n.right = std::max(pt.x, r.left + 1);
    if (h == 4 || h == 5 || h == 6)
        n.bottom = std::max(pt.y, r.top + 1);
    m_clrSelTransparent = COLORREF(-1);
    bool bStretch = false, bHalftone = false;
    GetModifierOptions(nFlags, bWholeImage, &bStretch, &bHalftone, &m_clrSelTransparent, nullptr);
    const bool bUseHalftone =
        bHalftone && (g_PaintManagerHolder.m_nOsFlagsA & CVzPaintManager::CVzPaintManagerAutoPtr::kOsNt) != 0;
    if (bWholeImage) {
        CBitmap canvas;
        {
            CSurfaceDC dcSaved(static_cast<HBITMAP>(state.m_selection.GetSafeHandle()));
            if (!dcSaved.IsReady() ||
                !canvas.Attach(::CreateCompatibleBitmap(dcSaved.GetSafeHdc(), n.Width(), n.Height())))
                return;
            CSurfaceDC dcCanvas(static_cast<HBITMAP>(canvas.GetSafeHandle()));
            const int nOldMode = dcCanvas.SetStretchBltMode(bUseHalftone ? HALFTONE : COLORONCOLOR);
            // GDI asks for the brush origin to be set again after HALFTONE is chosen, or brushes
            // may be misaligned.
            if (bUseHalftone)
                ::SetBrushOrgEx(dcCanvas.GetSafeHdc(), 0, 0, nullptr);
            // Going from 100 to 150 pixels wide, stretching scales the picture by 1.5; otherwise
            // it keeps its scale and columns 100 to 149 show the background colour. When shrinking
            // without stretch, the canvas edge cuts the picture.
            if (bStretch) {
                dcCanvas.StretchBlt(0, 0, n.Width(), n.Height(), &dcSaved, 0, 0, state.m_nSelWidth,
                                    state.m_nSelHeight, SRCCOPY);
            } else {
                dcCanvas.FillSolidRect(0, 0, n.Width(), n.Height(), m_clrBackground);
                dcCanvas.BitBlt(0, 0, state.m_nSelWidth, state.m_nSelHeight, &dcSaved, 0, 0, SRCCOPY);
            }
            dcCanvas.SetStretchBltMode(nOldMode);
        }
        state.AttachImage(static_cast<HBITMAP>(canvas.Detach()));
        StepHistory(0);
        RefreshAll();
        return;
    }
    // Read before Assign below overwrites the state, and put back after it.
    const CRect rcVacated = state.m_rcVacated.IsRectEmpty() ? r : state.m_rcVacated;
    IMAGEEDITDATA* pPrevious = GetPreviousState();
    // Each step starts again from the state before the drag. Otherwise every mouse event would
    // stretch the previous result and leave its traces in the image.
    if (pPrevious == nullptr || !state.Assign(*pPrevious, false)) {
        EndOperation(true);
        return;
    }
    state.m_rcVacated = rcVacated;
    state.m_nSelFlags &= ~IMAGEEDITDATA::kSelFloating;
    // This must come before the fill: if the restored state has no selection bitmap, the pixels
    // are lifted from the image here, and a fill done first would be lifted in their place.
    if (GetSelectionBitmap(true, false) == nullptr) {
        EndOperation(true);
        return;
    }
    const COLORREF clrFill = VacatedFillColor(nFlags);
    if ((m_nBehaviourFlags & kFillVacatedOnResize) != 0 && clrFill != COLORREF(-1))
        FillImageRect(rcVacated, clrFill);
    {
        CSurfaceDC dcImage(GetBitmap());
        const int nOldMode = dcImage.SetStretchBltMode(bUseHalftone ? HALFTONE : COLORONCOLOR);
        if (bUseHalftone)
            ::SetBrushOrgEx(dcImage.GetSafeHdc(), 0, 0, nullptr);
        CSurfaceDC dcSelection(static_cast<HBITMAP>(state.m_selection.GetSafeHandle()));
        if (m_clrSelTransparent == COLORREF(-1))
            dcImage.StretchBlt(n.left, n.top, n.Width(), n.Height(), &dcSelection, 0, 0, state.m_nSelWidth,
                               state.m_nSelHeight, SRCCOPY);
        else
            CVzPaintManager::stat_TransparentBlt(dcImage.GetSafeHdc(), n.left, n.top, n.Width(), n.Height(),
                                                 dcSelection.GetSafeHdc(), 0, 0, state.m_nSelWidth,
                                                 state.m_nSelHeight, m_clrSelTransparent);
        dcImage.SetStretchBltMode(nOldMode);
    }
    // m_nSelWidth and m_nSelHeight keep the source size, which is how OnHandlePress later sees
    // that the bitmap needs scaling.
    state.m_rcSelection = n;
    StepHistory(0);
    OnSelectionRectChanged(n, false);
    Invalidate();
    UpdateWindow();
}
