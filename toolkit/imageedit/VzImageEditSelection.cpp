// CVzImageEditWnd's selection: marking, lifting, committing and deleting it, and the clipboard. A
// selection lives in the current history state, so undo and redo bring back each state's own.
#include "toolkit/imageedit/VzImageEditWnd.h"

#include "toolkit/core/images/VzBitmapGdi.h"
#include "toolkit/paint/VzPaintManager.h"

#include <algorithm>

// ---- Pixels ----

void CVzImageEditWnd::FillImageRect(const RECT& rect, COLORREF colour)
{
    // The rectangle is in image coordinates. When no DC can be had for the bitmap, the image stays
    // unchanged.
    CSurfaceDC dc(GetBitmap());
    if (dc.IsReady())
        dc.FillSolidRect(&rect, colour);
}

void CVzImageEditWnd::StampBitmap(HBITMAP hTarget, const RECT& rcTarget, HBITMAP hSource, int cx, int cy,
                                  COLORREF clrTransparent)
{
    // Scales the cx by cy source into rcTarget. A clrTransparent of -1 copies every pixel; any
    // other value leaves out the pixels of that colour, so the target shows through.
    CSurfaceDC dcTarget(hTarget), dcSource(hSource);
    if (!dcTarget.IsReady() || !dcSource.IsReady())
        return;
    const CRect rect(rcTarget);
    if (clrTransparent == COLORREF(-1))
        dcTarget.StretchBlt(rect.left, rect.top, rect.Width(), rect.Height(), &dcSource, 0, 0, cx, cy, SRCCOPY);
    else
        CVzPaintManager::stat_TransparentBlt(dcTarget.GetSafeHdc(), rect.left, rect.top, rect.Width(),
                                             rect.Height(), dcSource.GetSafeHdc(), 0, 0, cx, cy, clrTransparent);
}

// ---- Selection ----

HBITMAP CVzImageEditWnd::GetSelectionBitmap(bool bSelectionOnly, bool bCopy)
{
    // With bCopy false the handle still belongs to the state and the caller must not delete it;
    // with bCopy true the caller gets a bitmap of its own. Null means an empty image, a failed
    // copy, or no selection when bSelectionOnly is set.
    IMAGEEDITDATA& state = GetState();
    if (state.IsEmpty())
        return nullptr;
    HBITMAP hResult = nullptr;
    if (!state.m_rcSelection.IsRectEmpty()) {
        // The pixels are lifted on first need and then kept, so later calls return the same bitmap
        // even if the image beneath has been painted over. The size is stored with it, as the
        // stretch calls use it as their source size.
        if (state.m_selection.GetSafeHandle() == nullptr) {
            if (!CopyBitmapIntoGdiObject(state.m_selection, state.m_image, &state.m_rcSelection, nullptr))
                return nullptr;
            state.m_nSelWidth = state.m_rcSelection.Width();
            state.m_nSelHeight = state.m_rcSelection.Height();
        }
        hResult = static_cast<HBITMAP>(state.m_selection.GetSafeHandle());
    } else if (!bSelectionOnly) {
        hResult = GetBitmap();
    }
    if (hResult == nullptr || !bCopy)
        return hResult;
    return CopyHBitmapArea(hResult, nullptr, nullptr);
}

CRect CVzImageEditWnd::GetSelectionOrImageRect(CRect& rect, bool* pbWholeImage, bool* pbHasSelection) const
{
    const IMAGEEDITDATA& state = GetState();
    const CRect rcImage(0, 0, state.m_nWidth, state.m_nHeight);
    const bool bHasSelection = !state.m_rcSelection.IsRectEmpty();
    rect = bHasSelection ? state.m_rcSelection : rcImage;
    if (pbHasSelection != nullptr)
        *pbHasSelection = bHasSelection;
    // A selection that covers the full image sets both flags: 0,0,100,80 on a 100x80 image is a
    // selection and the whole image at once.
    if (pbWholeImage != nullptr)
        *pbWholeImage = !bHasSelection || rect == rcImage;
    return rect;
}

void CVzImageEditWnd::SelectRect(const RECT* pRect, bool bRedraw)
{
    // Any running operation ends first, as it may still change the state that is read next. A null
    // pRect selects the whole image.
    EndOperation(false);
    IMAGEEDITDATA& state = GetState();
    CRect rect(0, 0, state.m_nWidth, state.m_nHeight);
    if (pRect != nullptr) {
        rect = *pRect;
        // Normalizing comes before clipping, which relies on left being the smaller side. On a
        // 100x80 image -5,10,30,200 becomes 0,10,30,80. A rectangle wholly to the right, 120 to
        // 150, ends as 120 to 100, which IsRectEmpty counts as empty.
        rect.NormalizeRect();
        rect.left = std::max(rect.left, 0L);
        rect.top = std::max(rect.top, 0L);
        rect.right = std::min(rect.right, LONG(state.m_nWidth));
        rect.bottom = std::min(rect.bottom, LONG(state.m_nHeight));
    }
    state.m_rcSelection = rect;
    // A new selection has left no hole yet; the first drag step records one.
    state.m_rcVacated.SetRectEmpty();
    OnSelectionRectChanged(state.m_rcSelection, false);
    if (bRedraw && m_hWnd != nullptr) {
        Invalidate();
        UpdateWindow();
    }
}

void CVzImageEditWnd::CommitSelection()
{
    if (m_states.empty())
        return;
    IMAGEEDITDATA& state = GetState();
    // A floating selection exists only in m_selection, so it must be stamped before the bitmap is
    // deleted. One that is not floating has its pixels in the image already and is just dropped.
    if (state.m_selection.GetSafeHandle() != nullptr) {
        if (state.IsFloating() && !state.m_rcSelection.IsRectEmpty() && !state.IsEmpty()) {
            StampBitmap(GetBitmap(), state.m_rcSelection, static_cast<HBITMAP>(state.m_selection.GetSafeHandle()),
                        state.m_nSelWidth, state.m_nSelHeight, m_clrSelTransparent);
            if (m_hWnd != nullptr)
                Invalidate();
        }
        state.m_selection.DeleteObject();
        state.m_nSelWidth = state.m_nSelHeight = 0;
        StepHistory(0);
    }
    // The change is reported only if there was a selection, so committing twice sends one notice.
    if (!state.m_rcSelection.IsRectEmpty()) {
        state.m_rcSelection.SetRectEmpty();
        OnSelectionRectChanged(state.m_rcSelection, false);
    }
    state.m_nSelFlags &= ~IMAGEEDITDATA::kSelFloating;
    state.m_rcVacated.SetRectEmpty();
}

void CVzImageEditWnd::RedrawAfterClear(const CRect& rect)
{
    if (m_hWnd == nullptr)
        return;
    if ((m_dwEditStyle & kStyleImageFrame) != 0) {
        Invalidate();
    } else {
        // The handles lie outside the selection, so the area is widened by the frame margin and
        // two more pixels; otherwise remains of the old frame would stay on screen.
        CRect rcClient;
        ImageRectToClient(rcClient, rect, false);
        CSize sizeMargin;
        GetFrameMargin(sizeMargin);
        rcClient.InflateRect(sizeMargin.cx + 2, sizeMargin.cy + 2);
        InvalidateRect(rcClient);
    }
    UpdateWindow();
}

void CVzImageEditWnd::ClearRect(const CRect& rect, int nAction)
{
    // The push comes first so that the commit and the fill land in the new state and undo brings
    // the selection back. The rect must not refer to the current state's m_rcSelection, which
    // CommitSelection empties before the fill; the callers pass a local copy.
    PushState(nAction);
    CommitSelection();
    FillImageRect(rect, GetBackgroundColor());
    StepHistory(0);
}

void CVzImageEditWnd::DeleteSelection(bool bSelectionOnly, bool bRedraw, bool* pbChanged)
{
    // Read before EndOperation stops the tracking. Ending a drag counts as a change, even in a
    // read-only editor where nothing is cleared.
    bool bChanged = IsTracking();
    if ((m_dwEditStyle & kStyleReadOnly) != 0) {
        EndOperation(false);
    } else {
        EndOperation(true);
        CRect rect;
        bool bHasSelection = false;
        GetSelectionOrImageRect(rect, nullptr, &bHasSelection);
        if (bHasSelection || !bSelectionOnly) {
            bChanged = true;
            ClearRect(rect, kActionDeleteSelection);
            if (bRedraw)
                RedrawAfterClear(rect);
        }
    }
    if (pbChanged != nullptr)
        *pbChanged = bChanged;
}

// ---- Clipboard ----

bool CVzImageEditWnd::CanCopy(bool bSelectionRequired) const
{
    return !IsImageEmpty() && (!bSelectionRequired || !GetState().m_rcSelection.IsRectEmpty());
}

bool CVzImageEditWnd::CanCut(bool bSelectionRequired) const
{
    return (m_dwEditStyle & kStyleReadOnly) == 0 && CanCopy(bSelectionRequired);
}

bool CVzImageEditWnd::CanPaste() const
{
    // Either format will do, because Windows converts a DIB to CF_BITMAP when PasteFromClipboard
    // asks for it.
    return (m_dwEditStyle & kStyleReadOnly) == 0 &&
           (::IsClipboardFormatAvailable(CF_BITMAP) || ::IsClipboardFormatAvailable(CF_DIB));
}

bool CVzImageEditWnd::CopyToClipboard(bool bSelectionOnly)
{
    if (!CanCopy(bSelectionOnly))
        return false;
    // The state's own handle is enough, as it is only read here. Without a selection this is the
    // whole image.
    const HBITMAP hBitmap = GetSelectionBitmap(false, false);
    if (hBitmap == nullptr || !::OpenClipboard(m_hWnd))
        return false;
    ::EmptyClipboard();
    ::GdiFlush();
    const HGLOBAL hDib = CreateDibFromHBitmap(hBitmap, nullptr);
    if (hDib == nullptr) {
        ::CloseClipboard();
        return false;
    }
    // On success the system owns the memory, so it is freed only on failure. The return value
    // depends on this format alone.
    bool bResult = ::SetClipboardData(CF_DIB, hDib) != nullptr;
    if (!bResult)
        ::GlobalFree(hDib);
    // The clipboard takes over the bitmap it is given, so it gets a copy; handing over the state's
    // own would leave the editor with a handle it no longer owns.
    const HBITMAP hCopy = CopyHBitmapArea(hBitmap, nullptr, nullptr);
    if (hCopy != nullptr && ::SetClipboardData(CF_BITMAP, hCopy) == nullptr)
        ::DeleteObject(hCopy);
    ::CloseClipboard();
    return bResult;
}

bool CVzImageEditWnd::CutToClipboard(bool bSelectionOnly, bool bRedraw)
{
    // The copy must succeed before anything is cleared, or the pixels would be lost.
    if (!CanCut(bSelectionOnly) || !CopyToClipboard(bSelectionOnly))
        return false;
    CRect rect;
    bool bHasSelection = false;
    GetSelectionOrImageRect(rect, nullptr, &bHasSelection);
    ClearRect(rect, bHasSelection ? kActionCutSelection : kActionCutImage);
    if (bRedraw)
        RedrawAfterClear(rect);
    return true;
}

bool CVzImageEditWnd::PasteFromClipboard(bool bRedraw)
{
    if (!CanPaste())
        return false;
    // Sent, not posted, so that a drag in progress is cancelled before the history changes.
    if (m_hWnd != nullptr)
        SendMessage(WM_CANCELMODE);
    if (m_nTool != kToolSelect) {
        SetTool(kToolSelect);
        // SetTool can leave the old tool in place, so the result is checked before the clipboard
        // is opened.
        if (m_nTool != kToolSelect)
            return false;
    }
    if (!::OpenClipboard(m_hWnd))
        return false;
    const HBITMAP hClipboard = static_cast<HBITMAP>(::GetClipboardData(CF_BITMAP));
    // The handle from GetClipboardData belongs to the clipboard and may be used only while it is
    // open, hence the copy before closing.
    const HBITMAP hCopy = hClipboard != nullptr ? CopyHBitmapArea(hClipboard, nullptr, nullptr) : nullptr;
    ::CloseClipboard();
    if (hCopy == nullptr)
        return false;
    PushState(kActionPaste);
    // Settles the old selection in the new state and empties m_selection, which must hold no
    // bitmap when the pasted one is attached.
    CommitSelection();
    IMAGEEDITDATA& state = GetState();
    state.m_selection.Attach(hCopy);
    state.RefreshSelectionSize();
    state.m_nSelFlags |= IMAGEEDITDATA::kSelFloating;
    CPoint ptTopLeft;
    // The paste lands at the image point shown in the window's top left corner: if that is 40,25,
    // a 30x20 bitmap gets 40,25,70,45.
    ClientToImage(ptTopLeft, 0, 0, true);
    state.m_rcSelection.SetRect(ptTopLeft.x, ptTopLeft.y, ptTopLeft.x + state.m_nSelWidth,
                                ptTopLeft.y + state.m_nSelHeight);
    if (state.m_clrTransparent != COLORREF(-1))
        m_clrSelTransparent = state.m_clrTransparent;
    else if (m_clrBackground != COLORREF(-1))
        m_clrSelTransparent = m_clrBackground;
    StepHistory(0);
    OnSelectionRectChanged(GetState().m_rcSelection, false);
    if (bRedraw)
        RefreshAll();
    return true;
}

UINT CVzImageEditWnd::GetModifierOptions(UINT nFlags, bool bWholeImage, bool* pbStretch, bool* pbHalftone,
                                         COLORREF* pclrSelTransparent, COLORREF* pclrFill)
{
    // Each output may be null. Control has two meanings: it stretches a whole-image resize, but
    // makes the background colour transparent for a selection. Shift asks for halftone scaling in
    // both cases.
    if (pbStretch != nullptr)
        *pbStretch = bWholeImage && (nFlags & MK_CONTROL) != 0;
    if (pbHalftone != nullptr)
        *pbHalftone = (nFlags & MK_SHIFT) != 0;
    if (pclrSelTransparent != nullptr)
        *pclrSelTransparent = !bWholeImage && (nFlags & MK_CONTROL) != 0 ? m_clrBackground : COLORREF(-1);
    if (pclrFill != nullptr)
        *pclrFill = m_clrBackground;
    return nFlags;
}
