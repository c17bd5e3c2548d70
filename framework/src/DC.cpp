// CDC: handles and the calls that need more than a forward (selection, coordinates, solid and 3-D
// rectangles, drag frames, state drawing, extents), the halftone brush, and the window DCs.
#include "framework/include/afxwin.h"

// Wraps a device context as two handles: m_hDC receives output and m_hAttribDC answers most
// queries. Attach sets both to the same handle and enters the object in the handle map; Detach
// undoes this and gives the handle back. Setters that matter to both handles are applied twice
// when the handles differ, so measuring and drawing agree. The window DC classes obtain their
// handle in the constructor and give it back in the destructor, before the base destructor could
// delete it.
IMPLEMENT_DYNCREATE(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

// ---- construction and handles ----

CDC::~CDC()
{
    // A handle still attached here is deleted. CPaintDC, CClientDC and CWindowDC have detached
    // theirs by now, as those must be released, not deleted.
    if (m_hDC != NULL)
        DeleteDC();
}

CDC* PASCAL CDC::FromHandle(HDC hDC)
{
    return afxMapHDC(TRUE)->FromHandle(hDC);
}

void PASCAL CDC::DeleteTempMap()
{
    if (CHandleMap<CDC, HDC>* pMap = afxMapHDC())
        pMap->DeleteTemp();
}

HDC CDC::GetSafeHdc() const
{
    return this == NULL ? NULL : m_hDC;
}

BOOL CDC::Attach(HDC hDC)
{
    // A NULL handle is reported as FALSE, so the Create methods can pass a failed system call
    // straight in and return the result.
    if (hDC == NULL)
        return FALSE;
    ENSURE(m_hDC == NULL);
    m_hDC = hDC;
    m_hAttribDC = hDC;
    afxMapHDC(TRUE)->SetPermanent(m_hDC, this);
    return TRUE;
}

HDC CDC::Detach()
{
    HDC hDC = m_hDC;
    if (hDC != NULL) {
        // The map entry is removed only if it names this object, so another object's entry for the
        // same handle stays. The caller owns the returned handle.
        if (CHandleMap<CDC, HDC>* pMap = afxMapHDC())
            if (pMap->LookupPermanent(hDC) == this)
                pMap->RemoveHandle(hDC);
    }
    m_hDC = NULL;
    m_hAttribDC = NULL;
    return hDC;
}

BOOL CDC::CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData)
{
    return Attach(
        ::CreateDC(lpszDriverName, lpszDeviceName, lpszOutput, static_cast<const DEVMODE*>(lpInitData)));
}

BOOL CDC::CreateIC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData)
{
    return Attach(
        ::CreateIC(lpszDriverName, lpszDeviceName, lpszOutput, static_cast<const DEVMODE*>(lpInitData)));
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    return Attach(::CreateCompatibleDC(pDC->GetSafeHdc()));
}

BOOL CDC::DeleteDC()
{
    if (m_hDC == NULL)
        return FALSE;
    // Detach runs first, so the map holds no entry for the handle once the system has destroyed it
    // and may give its value to a new DC.
    return ::DeleteDC(Detach());
}

CWnd* CDC::GetWindow() const
{
    return CWnd::FromHandle(::WindowFromDC(m_hDC));
}

// ---- selection ----

CGdiObject* CDC::SelectGdiObject(HGDIOBJ hObject)
{
    if (hObject == NULL)
        return NULL;
    HGDIOBJ hOld = ::SelectObject(m_hDC, hObject);
    // When the handles differ, the object goes into both DCs and the one returned is what the
    // attribute DC held before.
    if (m_hAttribDC != m_hDC && m_hAttribDC != NULL)
        hOld = ::SelectObject(m_hAttribDC, hObject);
    return hOld == NULL || hOld == HGDI_ERROR ? NULL : CGdiObject::FromHandle(hOld);
}

int CDC::SelectObject(CRgn* pRgn)
{
    // For a region, SelectObject returns a complexity code such as SIMPLEREGION, not the previous
    // object, hence the cast to int.
    return int(reinterpret_cast<INT_PTR>(::SelectObject(m_hDC, pRgn->GetSafeHandle())));
}

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject)
{
    HGDIOBJ hOld = ::SelectObject(m_hDC, hObject);
    if (m_hAttribDC != m_hDC && m_hAttribDC != NULL)
        hOld = ::SelectObject(m_hAttribDC, hObject);
    return hOld;
}

CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground)
{
    HPALETTE hOld =
        ::SelectPalette(m_hDC, static_cast<HPALETTE>(pPalette->GetSafeHandle()), bForceBackground);
    return hOld == NULL ? NULL : CPalette::FromHandle(hOld);
}

CBrush* PASCAL CDC::GetHalftoneBrush()
{
    // Made once for the process and freed at exit; the pattern alternates pixels on each row.
    static CBrush* s_pHalftoneBrush = [] {
        static const WORD grayPattern[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
        static CBrush brush;
        // CreateBitmap expects each row padded to 16 bits, so every 8-pixel row takes one WORD of
        // the table.
        HBITMAP hBitmap = ::CreateBitmap(8, 8, 1, 1, grayPattern);
        if (hBitmap != NULL) {
            // The brush keeps its own copy of the pattern, so the bitmap can be deleted at once.
            brush.Attach(::CreatePatternBrush(hBitmap));
            ::DeleteObject(hBitmap);
        }
        return &brush;
    }();
    // The initialiser runs only once, so if the brush could not be made, every later call throws
    // here as well.
    if (s_pHalftoneBrush->m_hObject == NULL)
        AfxThrowResourceException();
    return s_pHalftoneBrush;
}

// ---- attributes and mapping ----

CPoint CDC::GetBrushOrg() const
{
    POINT point = {};
    ::GetBrushOrgEx(m_hDC, &point);
    return point;
}

CPoint CDC::SetBrushOrg(int x, int y)
{
    POINT point = {};
    ::SetBrushOrgEx(m_hDC, x, y, &point);
    return point;
}

CPoint CDC::GetViewportOrg() const
{
    POINT point = {};
    ::GetViewportOrgEx(m_hAttribDC, &point);
    return point;
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    POINT point = {};
    // The output DC is set last and overwrites point, so the caller gets that DC's previous
    // origin. The other paired setters in this section use the same order.
    if (m_hDC != m_hAttribDC && m_hAttribDC != NULL)
        ::SetViewportOrgEx(m_hAttribDC, x, y, &point);
    ::SetViewportOrgEx(m_hDC, x, y, &point);
    return point;
}

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    POINT point = {};
    // Each DC is moved from its own current origin, so two DCs with different origins keep their
    // distance.
    if (m_hDC != m_hAttribDC && m_hAttribDC != NULL)
        ::OffsetViewportOrgEx(m_hAttribDC, nWidth, nHeight, &point);
    ::OffsetViewportOrgEx(m_hDC, nWidth, nHeight, &point);
    return point;
}

CSize CDC::GetViewportExt() const
{
    SIZE size = {};
    ::GetViewportExtEx(m_hAttribDC, &size);
    return size;
}

CSize CDC::SetViewportExt(int cx, int cy)
{
    SIZE size = {};
    if (m_hDC != m_hAttribDC && m_hAttribDC != NULL)
        ::SetViewportExtEx(m_hAttribDC, cx, cy, &size);
    ::SetViewportExtEx(m_hDC, cx, cy, &size);
    return size;
}

CPoint CDC::GetWindowOrg() const
{
    POINT point = {};
    ::GetWindowOrgEx(m_hAttribDC, &point);
    return point;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    POINT point = {};
    if (m_hDC != m_hAttribDC && m_hAttribDC != NULL)
        ::SetWindowOrgEx(m_hAttribDC, x, y, &point);
    ::SetWindowOrgEx(m_hDC, x, y, &point);
    return point;
}

CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight)
{
    POINT point = {};
    if (m_hDC != m_hAttribDC && m_hAttribDC != NULL)
        ::OffsetWindowOrgEx(m_hAttribDC, nWidth, nHeight, &point);
    ::OffsetWindowOrgEx(m_hDC, nWidth, nHeight, &point);
    return point;
}

CSize CDC::GetWindowExt() const
{
    SIZE size = {};
    ::GetWindowExtEx(m_hAttribDC, &size);
    return size;
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    SIZE size = {};
    if (m_hDC != m_hAttribDC && m_hAttribDC != NULL)
        ::SetWindowExtEx(m_hAttribDC, cx, cy, &size);
    ::SetWindowExtEx(m_hDC, cx, cy, &size);
    return size;
}

void CDC::DPtoLP(LPSIZE lpSize) const
{
    CSize sizeWinExt = GetWindowExt();
    CSize sizeVpExt = GetViewportExt();
    // A size has no position, so only the extents count and the origins are left out. With a
    // window extent of 1000 and a viewport extent of 500, 50 device units become 50 * 1000 / 500 =
    // 100 logical ones. The absolute values keep a size positive where an axis is flipped, and
    // MulDiv rounds to the nearest unit.
    lpSize->cx = ::MulDiv(lpSize->cx, abs(sizeWinExt.cx), abs(sizeVpExt.cx));
    lpSize->cy = ::MulDiv(lpSize->cy, abs(sizeWinExt.cy), abs(sizeVpExt.cy));
}

void CDC::LPtoDP(LPSIZE lpSize) const
{
    CSize sizeWinExt = GetWindowExt();
    CSize sizeVpExt = GetViewportExt();
    // The inverse of DPtoLP: with the same extents, 100 logical units become 100 * 500 / 1000 = 50
    // device units.
    lpSize->cx = ::MulDiv(lpSize->cx, abs(sizeVpExt.cx), abs(sizeWinExt.cx));
    lpSize->cy = ::MulDiv(lpSize->cy, abs(sizeVpExt.cy), abs(sizeWinExt.cy));
}

int CDC::ExcludeUpdateRgn(CWnd* pWnd)
{
    return ::ExcludeUpdateRgn(m_hDC, pWnd->GetSafeHwnd());
}

// ---- drawing ----

CPoint CDC::GetCurrentPosition() const
{
    POINT point = {};
    ::GetCurrentPositionEx(m_hAttribDC, &point);
    return point;
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT point = {};
    if (m_hDC != m_hAttribDC && m_hAttribDC != NULL)
        ::MoveToEx(m_hAttribDC, x, y, &point);
    ::MoveToEx(m_hDC, x, y, &point);
    return point;
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF crColor)
{
    // Opaque text output of no characters paints the rectangle in the background colour, so no
    // brush has to be made. The previous colour is put back afterwards.
    COLORREF crOld = ::SetBkColor(m_hDC, crColor);
    ::ExtTextOut(m_hDC, 0, 0, ETO_OPAQUE, lpRect, NULL, 0, NULL);
    ::SetBkColor(m_hDC, crOld);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF crColor)
{
    RECT rect = {x, y, x + cx, y + cy};
    FillSolidRect(&rect, crColor);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF crTopLeft, COLORREF crBottomRight)
{
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
               crTopLeft, crBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF crTopLeft, COLORREF crBottomRight)
{
    // The edges share no pixel. For x = 10, y = 10, cx = 20, cy = 10 the top edge covers columns
    // 10 to 28 and the left edge rows 10 to 18. The negative sizes below reach back from the far
    // side: 30 to 29 is column 29, and 20 to 19 is row 19. The bottom-right colour thus owns the
    // top-right and bottom-left corners.
    FillSolidRect(x, y, cx - 1, 1, crTopLeft);
    FillSolidRect(x, y, 1, cy - 1, crTopLeft);
    FillSolidRect(x + cx, y, -1, cy, crBottomRight);
    FillSolidRect(x, y + cy, cx, -1, crBottomRight);
}

// Painting uses PATINVERT, so drawing a frame a second time with the same brush erases it. The
// caller must therefore pass the previous rectangle, size and brush exactly as drawn, or NULL for
// lpRectLast on the first call. On return m_hDC has no clip region, so one set by the caller is
// gone.
void CDC::DrawDragRect(LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE sizeLast, CBrush* pBrush,
                       CBrush* pBrushLast)
{
    // The frame is the rectangle minus its inside shrunk by the border size; moving XORs the
    // difference of the old and new frames so nothing flickers.
    if (pBrush == NULL)
        pBrush = GetHalftoneBrush();
    // The pointers are compared below to choose the drawing path, so a missing last brush counts
    // as the same brush.
    if (pBrushLast == NULL)
        pBrushLast = pBrush;

    CRgn rgnOutside, rgnInside, rgnNew, rgnLast, rgnUpdate;
    CRect rect(lpRect);
    rect.InflateRect(-size.cx, -size.cy);
    // The inside never leaves the rectangle, even for a negative size. If the border is wider than
    // half the rectangle, the inside is empty and the frame becomes the whole rectangle. A 100 by
    // 100 rectangle with size 2 has its inside from 2 to 98.
    rect.IntersectRect(rect, lpRect);
    if (!rgnOutside.CreateRectRgnIndirect(lpRect) || !rgnInside.CreateRectRgnIndirect(rect) ||
        !rgnNew.CreateRectRgn(0, 0, 0, 0))
        AfxThrowResourceException();
    rgnNew.CombineRgn(&rgnOutside, &rgnInside, RGN_XOR);

    CBrush* pBrushOld = NULL;
    if (lpRectLast != NULL) {
        CRect rectLast(lpRectLast);
        rgnLast.CreateRectRgn(0, 0, 0, 0);
        // The outside and inside regions are reused for the old frame, which works because rgnNew
        // already holds its own combined result.
        rgnOutside.SetRectRgn(rectLast);
        rectLast.InflateRect(-sizeLast.cx, -sizeLast.cy);
        rectLast.IntersectRect(rectLast, lpRectLast);
        rgnInside.SetRectRgn(rectLast);
        rgnLast.CombineRgn(&rgnOutside, &rgnInside, RGN_XOR);
        if (pBrush == pBrushLast) {
            rgnUpdate.CreateRectRgn(0, 0, 0, 0);
            // With one brush, pixels in both frames drop out of the XOR and are left alone; the
            // rest are either erased or drawn in a single pass.
            rgnUpdate.CombineRgn(&rgnLast, &rgnNew, RGN_XOR);
        }
    }
    // With two brushes the overlap cannot be skipped, because its pattern changes. The old frame
    // is erased with its own brush, then the whole new frame is drawn below.
    if (pBrush != pBrushLast && lpRectLast != NULL) {
        SelectClipRgn(&rgnLast);
        GetClipBox(&rect);
        pBrushOld = SelectObject(pBrushLast);
        PatBlt(rect.left, rect.top, rect.Width(), rect.Height(), PATINVERT);
        SelectObject(pBrushOld);
        pBrushOld = NULL;
    }
    // rgnUpdate has a handle only on the path with one brush and a previous frame; otherwise the
    // full new frame is drawn.
    SelectClipRgn(rgnUpdate.m_hObject != NULL ? &rgnUpdate : &rgnNew);
    // Clip regions are in device units, while PatBlt takes logical ones. GetClipBox returns the
    // bounds in logical units, and the clip region cuts the fill down to the frame.
    GetClipBox(&rect);
    pBrushOld = SelectObject(pBrush);
    PatBlt(rect.left, rect.top, rect.Width(), rect.Height(), PATINVERT);
    if (pBrushOld != NULL)
        SelectObject(pBrushOld);
    ::SelectClipRgn(m_hDC, NULL);
}

BOOL CDC::DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, CBrush* pBrush)
{
    return ::DrawState(m_hDC, static_cast<HBRUSH>(pBrush->GetSafeHandle()), NULL,
                       reinterpret_cast<LPARAM>(hIcon), 0, pt.x, pt.y, size.cx, size.cy, nFlags | DST_ICON);
}

BOOL CDC::DrawState(CPoint pt, CSize size, HBITMAP hBitmap, UINT nFlags, CBrush* pBrush)
{
    return ::DrawState(m_hDC, static_cast<HBRUSH>(pBrush->GetSafeHandle()), NULL,
                       reinterpret_cast<LPARAM>(hBitmap), 0, pt.x, pt.y, size.cx, size.cy,
                       nFlags | DST_BITMAP);
}

BOOL CDC::DrawState(CPoint pt, CSize size, LPCTSTR lpszText, UINT nFlags, BOOL bPrefixText, int nTextLen,
                    CBrush* pBrush)
{
    // A text length of 0 makes the system count the characters itself, which requires a terminated
    // string.
    return ::DrawState(m_hDC, static_cast<HBRUSH>(pBrush->GetSafeHandle()), NULL,
                       reinterpret_cast<LPARAM>(lpszText), WPARAM(nTextLen), pt.x, pt.y, size.cx, size.cy,
                       nFlags | (bPrefixText ? DST_PREFIXTEXT : DST_TEXT));
}

BOOL CDC::TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc,
                         int ySrc, int nSrcWidth, int nSrcHeight, UINT clrTransparent)
{
    return ::TransparentBlt(m_hDC, xDest, yDest, nDestWidth, nDestHeight, pSrcDC->GetSafeHdc(), xSrc, ySrc,
                            nSrcWidth, nSrcHeight, clrTransparent);
}

BOOL CDC::AlphaBlend(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                     int nSrcWidth, int nSrcHeight, BLENDFUNCTION blend)
{
    return ::AlphaBlend(m_hDC, xDest, yDest, nDestWidth, nDestHeight, pSrcDC->GetSafeHdc(), xSrc, ySrc,
                        nSrcWidth, nSrcHeight, blend);
}

BOOL CDC::GradientFill(TRIVERTEX* pVertices, ULONG nVertices, void* pMesh, ULONG nMeshElements, DWORD dwMode)
{
    return ::GradientFill(m_hDC, pVertices, nVertices, pMesh, nMeshElements, dwMode);
}

// ---- text ----

CSize CDC::TabbedTextOut(int x, int y, LPCTSTR lpszString, int nCount, int nTabPositions,
                         LPINT lpnTabStopPositions, int nTabOrigin)
{
    const LONG extent =
        ::TabbedTextOut(m_hDC, x, y, lpszString, nCount, nTabPositions, lpnTabStopPositions, nTabOrigin);
    // The system packs both sizes into one value, width in the low word and height in the high
    // word: 0x00100040 is 64 wide and 16 high.
    return CSize(LOWORD(extent), HIWORD(extent));
}

CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const
{
    // Measured on the attribute DC, whereas GetOutputTextExtent asks the output DC; the two can
    // differ when the handles do.
    SIZE size = {};
    ::GetTextExtentPoint32(m_hAttribDC, lpszString, nCount, &size);
    return size;
}

CSize CDC::GetOutputTextExtent(LPCTSTR lpszString, int nCount) const
{
    SIZE size = {};
    ::GetTextExtentPoint32(m_hDC, lpszString, nCount, &size);
    return size;
}

CSize CDC::GetTabbedTextExtent(LPCTSTR lpszString, int nCount, int nTabPositions,
                               LPINT lpnTabStopPositions) const
{
    const DWORD extent =
        ::GetTabbedTextExtent(m_hAttribDC, lpszString, nCount, nTabPositions, lpnTabStopPositions);
    return CSize(LOWORD(extent), HIWORD(extent));
}

int CDC::GetTextFace(CString& rString) const
{
    // The call with no buffer only asks for the length needed; if it yields nothing, the string is
    // emptied so no old name remains.
    const int nLength = ::GetTextFace(m_hAttribDC, 0, NULL);
    if (nLength <= 0) {
        rString.Empty();
        return 0;
    }
    const int nResult = ::GetTextFace(m_hAttribDC, nLength, rString.GetBuffer(nLength));
    rString.ReleaseBuffer();
    return nResult;
}

// ---- window DCs ----

CPaintDC::CPaintDC(CWnd* pWnd) : m_ps(), m_hWnd(pWnd->GetSafeHwnd())
{
    // If this throws, the destructor does not run, so EndPaint is called only after a successful
    // BeginPaint.
    if (!Attach(::BeginPaint(m_hWnd, &m_ps)))
        AfxThrowResourceException();
}

CPaintDC::~CPaintDC()
{
    ::EndPaint(m_hWnd, &m_ps);
    // EndPaint has already given the DC back; detaching clears the handle so that the base
    // destructor does not delete it.
    Detach();
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd())
{
    // The window handle is stored because ReleaseDC needs it again in the destructor.
    if (!Attach(::GetDC(m_hWnd)))
        AfxThrowResourceException();
}

CClientDC::~CClientDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd())
{
    // Unlike GetDC in CClientDC, this DC covers the whole window, including its caption and
    // borders.
    if (!Attach(::GetWindowDC(m_hWnd)))
        AfxThrowResourceException();
}

CWindowDC::~CWindowDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}
