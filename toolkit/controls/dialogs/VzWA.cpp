// CVzWA, in sections: anchoring; arranging; the window procedure. Instantiated once, over the
// window-state layer of CVzADLG.
#include "toolkit/controls/dialogs/VzWA.h"

#include "framework/include/afxole.h"

#include "toolkit/controls/dialogs/VzADLG.h"

namespace {

// The share of a client extent an edge follows when arranging: rounded half away from zero.
int PercentShare(int nExtent, int nPercent)
{
    // MulDiv keeps the product in 64 bits before dividing, so a large extent does not overflow.
    return ::MulDiv(nExtent, nPercent, 100);
}

// The share taken off when anchoring: truncated toward zero, so with an odd extent at 50 % the first
// arrangement moves the edge a pixel.
int AnchoredShare(int nExtent, int nPercent)
{
    // With an extent of 301 at 50 % this gives 150 where PercentShare gives 151. The stored offset
    // is then one larger, and the arranged edge lands one pixel further right or down.
    return nExtent * nPercent / 100;
}

// The child's window rectangle in the dialog's client coordinates, the space in which anchors are
// recorded and children are placed. Both corners go to MapWindowPoints as one pair, which lets it
// keep left and right in order when the dialog is mirrored.
CRect RectInClient(HWND hWndChild, HWND hWndDialog)
{
    CRect rect;
    ::GetWindowRect(hWndChild, &rect);
    ::MapWindowPoints(NULL, hWndDialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

constexpr POINT kSameAsLeftTop = {-1, -1};

// Both coordinates must be -1 for the point to count as unset; (-1, 0) is taken as real
// percentages.
bool IsUnset(POINT point)
{
    return point.x == kSameAsLeftTop.x && point.y == kSameAsLeftTop.y;
}

// An ActiveX control draws by what it was told of its place, not by where its window is: after a move
// it gets its extent, its object rectangles and its site's change of place.
void TellControlSiteItsPlace(HWND hWndDialog, COleControlSite& site)
{
    // A site without a window of its own has no rectangle to read, so it is skipped.
    if (site.m_pObject == NULL || site.m_hWnd == NULL || !::IsWindow(site.m_hWnd))
        return;
    IOleObject* pObject = NULL;
    if (FAILED(site.m_pObject->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&pObject))))
        return;
    IOleInPlaceObject* pInPlace = NULL;
    // The first interface is already held here, so this early exit has to release it; the releases
    // at the end are not reached.
    if (FAILED(pObject->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&pInPlace)))) {
        pObject->Release();
        return;
    }
    const CRect rect = RectInClient(site.m_hWnd, hWndDialog);
    // The extent starts in pixels and is converted in place, because SetExtent takes HIMETRIC
    // units. The rectangles passed further down stay in pixels.
    SIZEL extent = {rect.Width(), rect.Height()};
    HDC hDC = ::GetDC(site.m_hWnd);
    AfxPixelsToHimetric(hDC, extent);
    if (hDC != NULL)
        ::ReleaseDC(site.m_hWnd, hDC);
    pObject->SetExtent(DVASPECT_CONTENT, &extent);
    // The clip is the dialog's whole client area, so the control may draw wherever its rectangle
    // lies inside it.
    CRect clip;
    ::GetClientRect(hWndDialog, &clip);
    pInPlace->SetObjectRects(&rect, &clip);
    IOleClientSite* pClientSite = NULL;
    // GetClientSite can succeed and still hand back null, hence both tests. A site it returns
    // carries a reference that is released below.
    if (SUCCEEDED(pObject->GetClientSite(&pClientSite)) && pClientSite != NULL) {
        IOleInPlaceSite* pInPlaceSite = NULL;
        if (SUCCEEDED(
                pClientSite->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&pInPlaceSite)))) {
            pInPlaceSite->OnPosRectChange(&rect);
            pInPlaceSite->Release();
        }
        pClientSite->Release();
    }
    pInPlace->Release();
    pObject->Release();
}

} // namespace

// ---- anchoring ----

template <class TBase> bool CVzWA<TBase>::AnchorControl(HWND hWndChild, POINT ptLeftTop, POINT ptRightBottom)
{
    if (IsUnset(ptLeftTop))
        return false;
    // The offsets come from live window rectangles, so both windows must exist and the child must
    // lie inside the dialog.
    if (this->m_hWnd == NULL || !::IsWindow(this->m_hWnd) || hWndChild == NULL || !::IsWindow(hWndChild) ||
        !::IsChild(this->m_hWnd, hWndChild))
        return false;
    CRect client;
    this->GetClientRect(&client);
    const CRect rect = RectInClient(hWndChild, this->m_hWnd);
    if (IsUnset(ptRightBottom))
        ptRightBottom = ptLeftTop;
    // Each edge is stored as a percentage plus a pixel offset. In a client 400 wide, a right edge
    // at 390 anchored at 100 % gets the offset -10; at a width of 500 it is placed at 490.
    RDI_t record;
    record.nLeftTopPercentX = ptLeftTop.x;
    record.nLeftTopPercentY = ptLeftTop.y;
    record.nLeftOffset = rect.left - AnchoredShare(client.Width(), ptLeftTop.x);
    record.nTopOffset = rect.top - AnchoredShare(client.Height(), ptLeftTop.y);
    record.nRightBottomPercentX = ptRightBottom.x;
    record.nRightBottomPercentY = ptRightBottom.y;
    record.nRightOffset = rect.right - AnchoredShare(client.Width(), ptRightBottom.x);
    record.nBottomOffset = rect.bottom - AnchoredShare(client.Height(), ptRightBottom.y);
    // Anchoring the same window again replaces its record, with offsets measured from its present
    // position.
    m_anchors.SetAt(hWndChild, record);
    return true;
}

// ---- arranging ----

template <class TBase> void CVzWA<TBase>::ArrangeAnchoredControls(int cx, int cy)
{
    if (m_anchors.GetCount() == 0)
        return;
    // One negative value is enough to have both dimensions read from the window.
    if (cx < 0 || cy < 0) {
        CRect client;
        this->GetClientRect(&client);
        cx = client.Width();
        cy = client.Height();
    }
    HDWP hBatch = ::BeginDeferWindowPos(int(m_anchors.GetCount()));
    // Destroyed children are gathered here and removed after the loop, so that the map is not
    // changed while the position walks through it.
    CArray<HWND, HWND> deadWindows;
    POSITION position = m_anchors.GetStartPosition();
    while (position != NULL) {
        HWND hWndChild = NULL;
        RDI_t record;
        m_anchors.GetNextAssoc(position, hWndChild, record);
        if (!::IsWindow(hWndChild)) {
            deadWindows.Add(hWndChild);
            continue;
        }
        // All four edges are worked out from the record and the new size, not from the last
        // position, so rounding does not add up over many resizes.
        const int x = PercentShare(cx, record.nLeftTopPercentX) + record.nLeftOffset;
        const int y = PercentShare(cy, record.nLeftTopPercentY) + record.nTopOffset;
        const int right = PercentShare(cx, record.nRightBottomPercentX) + record.nRightOffset;
        const int bottom = PercentShare(cy, record.nRightBottomPercentY) + record.nBottomOffset;
        const CRect current = RectInClient(hWndChild, this->m_hWnd);
        UINT nFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
        if (x == current.left && y == current.top)
            nFlags |= SWP_NOMOVE;
        if (right - x == current.Width() && bottom - y == current.Height())
            nFlags |= SWP_NOSIZE;
        // A child already in its place at its size is left out, which spares it a needless move
        // and repaint.
        if ((nFlags & SWP_NOMOVE) && (nFlags & SWP_NOSIZE))
            continue;
        // A failed batch still moves the rest one by one.
        if (hBatch != NULL)
            hBatch = ::DeferWindowPos(hBatch, hWndChild, NULL, x, y, right - x, bottom - y, nFlags);
        else
            ::SetWindowPos(hWndChild, NULL, x, y, right - x, bottom - y, nFlags);
    }
    if (hBatch != NULL)
        ::EndDeferWindowPos(hBatch);
    for (INT_PTR nIndex = 0; nIndex < deadWindows.GetSize(); ++nIndex)
        m_anchors.RemoveKey(deadWindows[nIndex]);
    // This pass comes after the batch has ended, because TellControlSiteItsPlace reads each
    // control's rectangle from its window. Controls that did not move are told as well.
    if ((this->m_nFlags & WF_OLECTLCONTAINER) == 0 || this->m_pCtrlCont == NULL)
        return;
    position = m_anchors.GetStartPosition();
    while (position != NULL) {
        HWND hWndChild = NULL;
        RDI_t record;
        m_anchors.GetNextAssoc(position, hWndChild, record);
        void* pSite = NULL;
        if (this->m_pCtrlCont->m_siteMap.Lookup(hWndChild, pSite))
            TellControlSiteItsPlace(this->m_hWnd, *static_cast<COleControlSite*>(pSite));
    }
}

// Limits whose flag is not set keep the values already in the structure. The result is true
// whichever limits were filled in.
template <class TBase> bool CVzWA<TBase>::FillMinMaxInfo(MINMAXINFO* pInfo)
{
    if (m_bMinTrackSizeValid)
        pInfo->ptMinTrackSize = {m_sizeMinTrack.cx, m_sizeMinTrack.cy};
    if (m_bMaxTrackSizeValid)
        pInfo->ptMaxTrackSize = {m_sizeMaxTrack.cx, m_sizeMaxTrack.cy};
    if (m_bMaxRectValid) {
        pInfo->ptMaxPosition = m_ptMaxPosition;
        pInfo->ptMaxSize = {m_sizeMaxSize.cx, m_sizeMaxSize.cy};
    }
    return true;
}

// ---- the window procedure ----

template <class TBase> LRESULT CVzWA<TBase>::OnSize(WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = TBase::WindowProc(WM_SIZE, wParam, lParam);
    // A minimised window has no useful client size; arranging to it would collapse the children.
    if (wParam == SIZE_MINIMIZED)
        return lResult;
    // The first size that is not minimised makes the whole window, frame included, the smallest
    // tracking size. It overwrites a minimum set earlier, so a derived dialog's own value has to
    // be set after this point.
    if (!m_bLayoutInitialised) {
        CRect window;
        this->GetWindowRect(&window);
        m_sizeMinTrack = window.Size();
        m_bLayoutInitialised = true;
        m_bMinTrackSizeValid = true;
        ArrangeAnchoredControls(-1, -1);
    } else if (wParam != SIZE_MAXSHOW && wParam != SIZE_MAXHIDE) {
        ArrangeAnchoredControls(LOWORD(lParam), HIWORD(lParam));
    }
    return lResult;
}

template <class TBase> LRESULT CVzWA<TBase>::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETMINMAXINFO:
        // Until the first layout the message ends here, and the limits the system filled in stand
        // unchanged.
        if (!m_bLayoutInitialised)
            return 0;
        // The base goes first so that this layer's limits overwrite what it wrote.
        TBase::WindowProc(message, wParam, lParam);
        FillMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
        return 0;
    case WM_SIZE:
        return OnSize(wParam, lParam);
    case WM_DESTROY:
    case WM_NCDESTROY: {
        // The handle is copied before the call, since m_hWnd may be cleared by the time it
        // returns.
        const HWND hWnd = this->m_hWnd;
        const LRESULT lResult = TBase::WindowProc(message, wParam, lParam);
        // The object may already belong to no window (or be gone) after WM_NCDESTROY.
        if (::IsWindow(hWnd) && CWnd::FromHandlePermanent(hWnd) == this)
            m_anchors.RemoveAll();
        return lResult;
    }
    default:
        return TBase::WindowProc(message, wParam, lParam);
    }
}

// The member bodies live in this source file, so a further base class needs its own instantiation
// here.
template class CVzWA<CVzWS<CVzADLG, 301>>;
