// CVzImageEditWnd::IMAGEEDITDATA, one state of the image history, and CVzImageEditWnd::CSurfaceDC, the
// memory DC through which every change of a state's pixels is drawn.
#include "toolkit/imageedit/VzImageEditWnd.h"

#include "toolkit/core/images/VzBitmapGdi.h"
#include "toolkit/paint/VzPaintManager.h"

// ---- Surface DC ----

CVzImageEditWnd::CSurfaceDC::CSurfaceDC(HBITMAP hBitmap)
{
    // A null source gives a memory DC compatible with the screen. If that fails, m_hDC stays null
    // and the destructor has nothing to release.
    if (!Attach(::CreateCompatibleDC(nullptr)))
        return;
    if (hBitmap != nullptr)
        m_hOldBitmap = ::SelectObject(m_hDC, hBitmap);
}

CVzImageEditWnd::CSurfaceDC::~CSurfaceDC()
{
    if (m_hDC == nullptr)
        return;
    // Putting the first bitmap back frees the caller's bitmap, which this class does not own, to
    // be deleted or selected elsewhere. Detach then keeps the CDC destructor from deleting the
    // handle again.
    if (m_hOldBitmap != nullptr)
        ::SelectObject(m_hDC, m_hOldBitmap);
    ::DeleteDC(Detach());
}

// ---- State ----

CVzImageEditWnd::IMAGEEDITDATA::IMAGEEDITDATA() = default;

// Makes this state a deep copy of the other. Everything old is dropped first, so a failed image
// copy returns false with this state empty, while copying an empty state succeeds. The action is
// taken over only when bWithAction is set.
bool CVzImageEditWnd::IMAGEEDITDATA::Assign(const IMAGEEDITDATA& other, bool bWithAction)
{
    if (&other == this)
        return true;
    Empty();
    m_selection.DeleteObject();
    m_nSelWidth = m_nSelHeight = 0;
    m_nSelFlags = 0;
    m_dwReserved = 0;
    m_rcSelection.SetRectEmpty();
    m_rcVacated.SetRectEmpty();
    if (other.IsEmpty())
        return true;
    const HBITMAP hCopy = CopyHBitmapArea(static_cast<HBITMAP>(other.m_image.GetSafeHandle()), nullptr, nullptr);
    if (hCopy == nullptr)
        return false;
    AttachImage(hCopy);
    m_clrTransparent = other.m_clrTransparent;
    if (bWithAction)
        m_nAction = other.m_nAction;
    // The selection size is set only along with a copied bitmap; otherwise it stays at the 0 x 0
    // set above.
    if (other.m_selection.GetSafeHandle() != nullptr &&
        CopyBitmapIntoGdiObject(m_selection, other.m_selection, nullptr, nullptr)) {
        m_nSelWidth = other.m_nSelWidth;
        m_nSelHeight = other.m_nSelHeight;
    }
    // Of the selection flags only the floating one carries over to the copy.
    m_nSelFlags = other.m_nSelFlags & kSelFloating;
    m_rcSelection = other.m_rcSelection;
    m_rcVacated = other.m_rcVacated;
    return true;
}

// Drops the image only. The selection, its rectangles and the action stay, which is why Assign
// clears the selection itself.
void CVzImageEditWnd::IMAGEEDITDATA::Empty()
{
    m_image.DeleteObject();
    m_nWidth = m_nHeight = 0;
    m_nStateFlags |= kEmpty;
}

// Takes ownership of the bitmap. The old image is deleted first because a CBitmap can hold only
// one handle, and a null bitmap just leaves the state empty.
void CVzImageEditWnd::IMAGEEDITDATA::AttachImage(HBITMAP hBitmap)
{
    Empty();
    if (hBitmap == nullptr || !m_image.Attach(hBitmap))
        return;
    m_nStateFlags &= ~kEmpty;
    RefreshSize();
}

void CVzImageEditWnd::IMAGEEDITDATA::RefreshSize()
{
    BITMAP info = {};
    if (m_image.GetSafeHandle() != nullptr && m_image.GetBitmap(&info) != 0) {
        m_nWidth = info.bmWidth;
        m_nHeight = info.bmHeight;
    } else {
        m_nWidth = m_nHeight = 0;
    }
}

// Needed after m_selection receives another bitmap, since Render uses these sizes as the source
// area.
void CVzImageEditWnd::IMAGEEDITDATA::RefreshSelectionSize()
{
    BITMAP info = {};
    if (m_selection.GetSafeHandle() != nullptr && m_selection.GetBitmap(&info) != 0) {
        m_nSelWidth = info.bmWidth;
        m_nSelHeight = info.bmHeight;
    } else {
        m_nSelWidth = m_nSelHeight = 0;
    }
}

// Draws the image at the DC's origin and a floating selection over it. A colour of -1 means an
// opaque copy; any other value leaves pixels of that colour undrawn. The selection bitmap comes
// from the caller but must match this state's m_nSelWidth and m_nSelHeight.
void CVzImageEditWnd::IMAGEEDITDATA::Render(CDC& dc, int nZoom, HBITMAP hSelection, const CRect& rcSelection,
                                            COLORREF clrSelTransparent) const
{
    if (IsEmpty())
        return;
    CSurfaceDC dcImage(static_cast<HBITMAP>(m_image.GetSafeHandle()));
    if (!dcImage.IsReady())
        return;
    // This mode does not blend neighbouring pixels, so enlarged pixels keep hard edges. The DC's
    // own mode is put back at the end.
    const int nOldMode = dc.SetStretchBltMode(COLORONCOLOR);
    if (m_clrTransparent == COLORREF(-1))
        dc.StretchBlt(0, 0, m_nWidth * nZoom, m_nHeight * nZoom, &dcImage, 0, 0, m_nWidth, m_nHeight, SRCCOPY);
    else
        CVzPaintManager::stat_TransparentBlt(dc.GetSafeHdc(), 0, 0, m_nWidth * nZoom, m_nHeight * nZoom,
                                             dcImage.GetSafeHdc(), 0, 0, m_nWidth, m_nHeight, m_clrTransparent);
    if (IsFloating() && hSelection != nullptr && !rcSelection.IsRectEmpty()) {
        CSurfaceDC dcSelection(hSelection);
        // The rectangle is in image pixels: (2, 3, 10, 11) at zoom 8 becomes (16, 24, 80, 88). If
        // its size differs from the selection bitmap, the bitmap is stretched to fit.
        const CRect rcTarget(rcSelection.left * nZoom, rcSelection.top * nZoom, rcSelection.right * nZoom,
                             rcSelection.bottom * nZoom);
        if (clrSelTransparent == COLORREF(-1))
            dc.StretchBlt(rcTarget.left, rcTarget.top, rcTarget.Width(), rcTarget.Height(), &dcSelection, 0, 0,
                          m_nSelWidth, m_nSelHeight, SRCCOPY);
        else
            CVzPaintManager::stat_TransparentBlt(dc.GetSafeHdc(), rcTarget.left, rcTarget.top, rcTarget.Width(),
                                                 rcTarget.Height(), dcSelection.GetSafeHdc(), 0, 0, m_nSelWidth,
                                                 m_nSelHeight, clrSelTransparent);
    }
    dc.SetStretchBltMode(nOldMode);
}

// Changes the canvas without scaling, keeping the top left corner in place. Growing 32 x 32 to 48
// x 48 adds 16 pixels of brush at the right and bottom; shrinking to 16 x 16 cuts those sides off.
// On failure the old image stays.
bool CVzImageEditWnd::IMAGEEDITDATA::ResizeCanvas(int nWidth, int nHeight, CBrush* pBrush)
{
    if (pBrush == nullptr || pBrush->GetSafeHandle() == nullptr || IsEmpty() || nWidth <= 0 || nHeight <= 0)
        return false;
    CBitmap canvas;
    {
        // The old image leaves its DC before it is replaced: a selected bitmap cannot be deleted.
        CSurfaceDC dcOld(static_cast<HBITMAP>(m_image.GetSafeHandle()));
        // The new bitmap is made compatible with the DC that holds the old image, so it takes that
        // image's colour format; a fresh memory DC would give a monochrome one.
        if (!dcOld.IsReady() || !canvas.Attach(::CreateCompatibleBitmap(dcOld.GetSafeHdc(), nWidth, nHeight)))
            return false;
        CSurfaceDC dcNew(static_cast<HBITMAP>(canvas.GetSafeHandle()));
        if (!dcNew.IsReady())
            return false;
        const CRect rcAll(0, 0, nWidth, nHeight);
        // The fill comes before the copy, so the brush remains only where the old image does not
        // reach.
        dcNew.FillRect(rcAll, pBrush);
        dcNew.BitBlt(0, 0, m_nWidth, m_nHeight, &dcOld, 0, 0, SRCCOPY);
    }
    // Detach hands the bitmap over to m_image, so the local canvas object does not delete it on
    // return.
    AttachImage(static_cast<HBITMAP>(canvas.Detach()));
    return true;
}
