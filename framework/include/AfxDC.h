// CDC and its window forms: a device context with the attribute, drawing, text, clipping, mapping
// and blitting calls that painting code uses, and CPaintDC, CClientDC and CWindowDC that get and
// release a window's DC for their lifetime. Drawing goes to m_hDC; attribute queries to m_hAttribDC
// (the same DC except while printing previews).
#pragma once

#include "framework/include/afx.h"
#include "framework/include/AfxGdiObject.h"

// Wraps GDI device contexts: most calls pass straight to the system function of the same name with
// one of two stored handles. Work that changes or draws uses m_hDC, while most questions about
// attributes, mapping and text sizes use m_hAttribDC. Selecting a pen, brush, font or bitmap
// funnels through SelectGdiObject, which hands back the previous object so that callers can
// restore it. Some operations are virtual, so a derived context can replace them, and three
// derived classes tie a context to a window. Failures come back as GDI's own return values in the
// inline calls.
class CWnd;

// The two handles can be set independently, so a setter and its getter may address different
// contexts. Code that adds a call must choose the handle deliberately: output for anything that
// marks the surface, attribute for measurements that layout depends on.
class CDC : public CObject
{
    DECLARE_DYNCREATE(CDC)
public:
    // A new object has no context; a handle must be attached or created before the drawing calls
    // can work.
    CDC() : m_hDC(NULL), m_hAttribDC(NULL), m_bPrinting(FALSE) {}
    ~CDC() override;

    HDC m_hDC;
    HDC m_hAttribDC;
    // IsPrinting reports this flag as stored and does not ask the device.
    BOOL m_bPrinting;

    // Construction and handles.
    static CDC* PASCAL FromHandle(HDC hDC);
    static void PASCAL DeleteTempMap();
    BOOL Attach(HDC hDC);
    HDC Detach();
    // These four virtual functions only replace or forget a stored handle. They neither delete nor
    // release the context it named, so its owner must still do that.
    virtual void SetAttribDC(HDC hDC) { m_hAttribDC = hDC; }
    virtual void SetOutputDC(HDC hDC) { m_hDC = hDC; }
    virtual void ReleaseAttribDC() { m_hAttribDC = NULL; }
    virtual void ReleaseOutputDC() { m_hDC = NULL; }
    BOOL CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData);
    BOOL CreateIC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData);
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL DeleteDC();
    // Null also when called through a null pointer.
    HDC GetSafeHdc() const;
    // Reads the member directly, so unlike GetSafeHdc it needs a real object.
    operator HDC() const { return m_hDC; }
    CWnd* GetWindow() const;
    BOOL IsPrinting() const { return m_bPrinting; }

    // State.
    virtual int SaveDC() { return ::SaveDC(m_hDC); }
    // A positive value is one returned by SaveDC; a negative one counts back, so -1 restores the
    // latest save. Restoring an older state also discards all those saved after it. Both calls
    // touch m_hDC only.
    virtual BOOL RestoreDC(int nSavedDC) { return ::RestoreDC(m_hDC, nSavedDC); }
    int GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hAttribDC, nIndex); }
    UINT SetBoundsRect(LPCRECT lpRectBounds, UINT flags)
    {
        return ::SetBoundsRect(m_hDC, lpRectBounds, flags);
    }
    UINT GetBoundsRect(LPRECT lpRectBounds, UINT flags)
    {
        return ::GetBoundsRect(m_hAttribDC, lpRectBounds, flags);
    }
    DWORD SetLayout(DWORD dwLayout) { return ::SetLayout(m_hDC, dwLayout); }
    // Asks the output context, unlike most of the other queries, so it reads back what SetLayout
    // changed.
    DWORD GetLayout() const { return ::GetLayout(m_hDC); }

    // Selection: each answers the object that was selected before (temporary when not permanent).
    CPen* SelectObject(CPen* pPen) { return static_cast<CPen*>(SelectGdiObject(pPen->GetSafeHandle())); }
    CBrush* SelectObject(CBrush* pBrush)
    {
        return static_cast<CBrush*>(SelectGdiObject(pBrush->GetSafeHandle()));
    }
    virtual CFont* SelectObject(CFont* pFont)
    {
        return static_cast<CFont*>(SelectGdiObject(pFont->GetSafeHandle()));
    }
    CBitmap* SelectObject(CBitmap* pBitmap)
    {
        return static_cast<CBitmap*>(SelectGdiObject(pBitmap->GetSafeHandle()));
    }
    // Returns an int because GDI answers a region selection with the region's complexity, not the
    // previous object. GDI clips with a copy, so the caller's region stays free for reuse or
    // deletion.
    int SelectObject(CRgn* pRgn);
    CGdiObject* SelectObject(CGdiObject* pObject) { return SelectGdiObject(pObject->GetSafeHandle()); }
    HGDIOBJ SelectObject(HGDIOBJ hObject);
    // Stock objects belong to the system and need no deletion, which makes them handy for pushing
    // one's own pen or brush out of the context before deleting it.
    virtual CGdiObject* SelectStockObject(int nIndex) { return SelectGdiObject(::GetStockObject(nIndex)); }
    CPalette* SelectPalette(CPalette* pPalette, BOOL bForceBackground);
    UINT RealizePalette() { return ::RealizePalette(m_hDC); }
    CPen* GetCurrentPen() const
    {
        // OBJ_PEN makes GDI answer with a pen handle, which is what justifies the cast; the three
        // getters below rely on the same pairing of constant and type.
        return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN)));
    }
    CBrush* GetCurrentBrush() const
    {
        return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
    }
    CFont* GetCurrentFont() const
    {
        return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)));
    }
    CBitmap* GetCurrentBitmap() const
    {
        return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
    }
    // The 50% grey checker brush of focus and drag rectangles, shared by the process.
    static CBrush* PASCAL GetHalftoneBrush();

    // Attributes.
    COLORREF GetBkColor() const { return ::GetBkColor(m_hAttribDC); }
    // This base version changes m_hDC only, while GetBkColor reads m_hAttribDC. They agree when
    // both handles name the same context; where they differ, an override can update both.
    virtual COLORREF SetBkColor(COLORREF crColor) { return ::SetBkColor(m_hDC, crColor); }
    int GetBkMode() const { return ::GetBkMode(m_hAttribDC); }
    int SetBkMode(int nBkMode) { return ::SetBkMode(m_hDC, nBkMode); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hAttribDC); }
    virtual COLORREF SetTextColor(COLORREF crColor) { return ::SetTextColor(m_hDC, crColor); }
    int GetROP2() const { return ::GetROP2(m_hAttribDC); }
    int SetROP2(int nDrawMode) { return ::SetROP2(m_hDC, nDrawMode); }
    int GetPolyFillMode() const { return ::GetPolyFillMode(m_hAttribDC); }
    int SetPolyFillMode(int nPolyFillMode) { return ::SetPolyFillMode(m_hDC, nPolyFillMode); }
    int GetStretchBltMode() const { return ::GetStretchBltMode(m_hAttribDC); }
    int SetStretchBltMode(int nStretchMode) { return ::SetStretchBltMode(m_hDC, nStretchMode); }
    UINT GetTextAlign() const { return ::GetTextAlign(m_hAttribDC); }
    UINT SetTextAlign(UINT nFlags) { return ::SetTextAlign(m_hDC, nFlags); }
    int SetTextCharacterExtra(int nCharExtra) { return ::SetTextCharacterExtra(m_hDC, nCharExtra); }
    int GetTextCharacterExtra() const { return ::GetTextCharacterExtra(m_hAttribDC); }
    // The extra space is shared among nBreakCount break characters, normally spaces: 12 units over
    // 4 spaces adds 3 to each. GDI carries rounding error from one call to the next, so clear it
    // with (0, 0) before starting a new line.
    BOOL SetTextJustification(int nBreakExtra, int nBreakCount)
    {
        return ::SetTextJustification(m_hDC, nBreakExtra, nBreakCount);
    }
    CPoint GetBrushOrg() const;
    CPoint SetBrushOrg(int x, int y);
    CPoint SetBrushOrg(POINT point) { return SetBrushOrg(point.x, point.y); }
    COLORREF GetNearestColor(COLORREF crColor) const { return ::GetNearestColor(m_hAttribDC, crColor); }
    // The colour shows only while the stock DC_BRUSH is selected; SetDCPenColor depends on DC_PEN
    // in the same way.
    COLORREF SetDCBrushColor(COLORREF crColor) { return ::SetDCBrushColor(m_hDC, crColor); }
    COLORREF SetDCPenColor(COLORREF crColor) { return ::SetDCPenColor(m_hDC, crColor); }
    int SetArcDirection(int nArcDirection) { return ::SetArcDirection(m_hDC, nArcDirection); }

    // Mapping.
    int GetMapMode() const { return ::GetMapMode(m_hAttribDC); }
    // Changing the mode changes the meaning of all later logical coordinates, including those
    // given to the measuring calls.
    virtual int SetMapMode(int nMapMode) { return ::SetMapMode(m_hDC, nMapMode); }
    CPoint GetViewportOrg() const;
    virtual CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
    virtual CPoint OffsetViewportOrg(int nWidth, int nHeight);
    CSize GetViewportExt() const;
    // Extents take effect only in MM_ISOTROPIC and MM_ANISOTROPIC. In MM_ISOTROPIC set the window
    // extent first, because GDI adjusts the viewport extent to keep both axes at the same scale.
    virtual CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(SIZE size) { return SetViewportExt(size.cx, size.cy); }
    CPoint GetWindowOrg() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
    CPoint OffsetWindowOrg(int nWidth, int nHeight);
    CSize GetWindowExt() const;
    virtual CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(SIZE size) { return SetWindowExt(size.cx, size.cy); }
    void DPtoLP(LPPOINT lpPoints, int nCount = 1) const { ::DPtoLP(m_hAttribDC, lpPoints, nCount); }
    // A RECT has the layout of two POINTs, left/top and right/bottom, hence the cast and the count
    // of 2. In MM_TEXT with the viewport origin at (10, 20), device (10, 20, 110, 70) becomes (0,
    // 0, 100, 50). In modes where y grows upwards, top ends up greater than bottom.
    void DPtoLP(LPRECT lpRect) const { ::DPtoLP(m_hAttribDC, reinterpret_cast<LPPOINT>(lpRect), 2); }
    void DPtoLP(LPSIZE lpSize) const;
    void LPtoDP(LPPOINT lpPoints, int nCount = 1) const { ::LPtoDP(m_hAttribDC, lpPoints, nCount); }
    // Uses the same two-point view of the rectangle as DPtoLP; the result may need normalising
    // when the mapping flips an axis.
    void LPtoDP(LPRECT lpRect) const { ::LPtoDP(m_hAttribDC, reinterpret_cast<LPPOINT>(lpRect), 2); }
    void LPtoDP(LPSIZE lpSize) const;

    // Clipping.
    virtual int GetClipBox(LPRECT lpRect) const { return ::GetClipBox(m_hDC, lpRect); }
    BOOL PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
    BOOL PtVisible(POINT point) const { return ::PtVisible(m_hDC, point.x, point.y); }
    virtual BOOL RectVisible(LPCRECT lpRect) const { return ::RectVisible(m_hDC, lpRect); }
    // A null region removes the clip, as the system call does.
    int SelectClipRgn(CRgn* pRgn)
    {
        // GDI copies the region, so the caller keeps ownership. Its coordinates are device units,
        // whereas the rectangle-based clip calls below take logical units.
        return ::SelectClipRgn(m_hDC, pRgn != nullptr ? static_cast<HRGN>(pRgn->GetSafeHandle()) : NULL);
    }
    int SelectClipRgn(CRgn* pRgn, int nMode)
    {
        HRGN hRgn = pRgn != nullptr ? static_cast<HRGN>(pRgn->GetSafeHandle()) : NULL;
        // A null region is accepted only with RGN_COPY, where it resets the clip; the other modes
        // need a region to combine with.
        return ::ExtSelectClipRgn(m_hDC, hRgn, nMode);
    }
    // The right and bottom edges are not part of the excluded area, so adjoining rectangles can
    // share an edge value.
    int ExcludeClipRect(int x1, int y1, int x2, int y2) { return ::ExcludeClipRect(m_hDC, x1, y1, x2, y2); }
    int ExcludeClipRect(LPCRECT lpRect)
    {
        return ::ExcludeClipRect(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    }
    int ExcludeUpdateRgn(CWnd* pWnd);
    int IntersectClipRect(int x1, int y1, int x2, int y2)
    {
        return ::IntersectClipRect(m_hDC, x1, y1, x2, y2);
    }
    int IntersectClipRect(LPCRECT lpRect)
    {
        return ::IntersectClipRect(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    }
    int OffsetClipRgn(int x, int y) { return ::OffsetClipRgn(m_hDC, x, y); }
    int OffsetClipRgn(SIZE size) { return ::OffsetClipRgn(m_hDC, size.cx, size.cy); }

    // Lines and shapes.
    CPoint GetCurrentPosition() const;
    // Gives back the previous position. Only calls that use the current position, such as LineTo,
    // depend on it.
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    // Draws up to but not including the end point, then makes that point the current position, so
    // chained calls do not paint a joint twice.
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL LineTo(POINT point) { return ::LineTo(m_hDC, point.x, point.y); }
    // Neither uses nor moves the current position, unlike LineTo.
    BOOL Polyline(const POINT* lpPoints, int nCount) { return ::Polyline(m_hDC, lpPoints, nCount); }
    // lpPolyPoints holds the number of points of each line, and nCount is the number of lines.
    // Counts {3, 2} with nCount 2 use points 0 to 2, then 3 and 4.
    BOOL PolyPolyline(const POINT* lpPoints, const DWORD* lpPolyPoints, int nCount)
    {
        return ::PolyPolyline(m_hDC, lpPoints, lpPolyPoints, DWORD(nCount));
    }
    // GDI joins the last point to the first and fills according to SetPolyFillMode.
    BOOL Polygon(const POINT* lpPoints, int nCount) { return ::Polygon(m_hDC, lpPoints, nCount); }
    BOOL PolyPolygon(const POINT* lpPoints, const INT* lpPolyCounts, int nCount)
    {
        return ::PolyPolygon(m_hDC, lpPoints, lpPolyCounts, nCount);
    }
    // nCount must be one start point plus three for each curve: 7 points give two joined curves,
    // the second starting where the first ends.
    BOOL PolyBezier(const POINT* lpPoints, int nCount)
    {
        return ::PolyBezier(m_hDC, lpPoints, DWORD(nCount));
    }
    // The first four values bound the ellipse. The last two points only fix the directions from
    // its centre at which the arc starts and ends, so they need not lie on the curve;
    // SetArcDirection decides which way round it goes.
    BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
    {
        return ::Arc(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
    }
    BOOL Arc(LPCRECT lpRect, POINT ptStart, POINT ptEnd)
    {
        return ::Arc(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, ptStart.x, ptStart.y,
                     ptEnd.x, ptEnd.y);
    }
    BOOL Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
    {
        return ::Chord(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
    }
    BOOL Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
    {
        return ::Pie(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
    }
    // Outlines with the selected pen and fills with the selected brush. The right and bottom edges
    // are left out: (0, 0, 10, 10) in MM_TEXT with a one-pixel pen covers pixels 0 to 9.
    BOOL Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }
    BOOL Rectangle(LPCRECT lpRect)
    {
        return ::Rectangle(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    }
    // The last two values are the full width and height of the corner ellipse, so a corner radius
    // of 4 needs 8.
    BOOL RoundRect(int x1, int y1, int x2, int y2, int x3, int y3)
    {
        return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3);
    }
    BOOL RoundRect(LPCRECT lpRect, POINT point)
    {
        return ::RoundRect(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, point.x, point.y);
    }
    BOOL Ellipse(int x1, int y1, int x2, int y2) { return ::Ellipse(m_hDC, x1, y1, x2, y2); }
    BOOL Ellipse(LPCRECT lpRect)
    {
        return ::Ellipse(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    }
    // Uses the given brush without selecting it, so the context's current brush is unchanged; the
    // right and bottom edges are not filled.
    void FillRect(LPCRECT lpRect, CBrush* pBrush)
    {
        ::FillRect(m_hDC, lpRect, static_cast<HBRUSH>(pBrush->GetSafeHandle()));
    }
    void FrameRect(LPCRECT lpRect, CBrush* pBrush)
    {
        ::FrameRect(m_hDC, lpRect, static_cast<HBRUSH>(pBrush->GetSafeHandle()));
    }
    void InvertRect(LPCRECT lpRect) { ::InvertRect(m_hDC, lpRect); }
    // Drawn by XOR, so a second call with the same rectangle erases it. Each drawing must be
    // paired with one erasing, and the picture must not change between them.
    void DrawFocusRect(LPCRECT lpRect) { ::DrawFocusRect(m_hDC, lpRect); }
    void FillSolidRect(LPCRECT lpRect, COLORREF crColor);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF crColor);
    void Draw3dRect(LPCRECT lpRect, COLORREF crTopLeft, COLORREF crBottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF crTopLeft, COLORREF crBottomRight);
    // Draws (or, when lpRectLast is given, moves) an XOR drag frame of the given border size.
    void DrawDragRect(LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE sizeLast, CBrush* pBrush = NULL,
                      CBrush* pBrushLast = NULL);
    // The rectangle is not const because BF_ADJUST makes the system shrink it to the area inside
    // the edge.
    BOOL DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags) { return ::DrawEdge(m_hDC, lpRect, nEdge, nFlags); }
    BOOL DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState)
    {
        return ::DrawFrameControl(m_hDC, lpRect, nType, nState);
    }
    BOOL DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }
    BOOL DrawIcon(POINT point, HICON hIcon) { return ::DrawIcon(m_hDC, point.x, point.y, hIcon); }
    BOOL DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, CBrush* pBrush = NULL);
    BOOL DrawState(CPoint pt, CSize size, HBITMAP hBitmap, UINT nFlags, CBrush* pBrush = NULL);
    BOOL DrawState(CPoint pt, CSize size, LPCTSTR lpszText, UINT nFlags, BOOL bPrefixText = TRUE,
                   int nTextLen = 0, CBrush* pBrush = NULL);
    BOOL FillRgn(CRgn* pRgn, CBrush* pBrush)
    {
        return ::FillRgn(m_hDC, static_cast<HRGN>(pRgn->GetSafeHandle()),
                         static_cast<HBRUSH>(pBrush->GetSafeHandle()));
    }
    // nWidth is the thickness of the vertical strokes and nHeight that of the horizontal ones.
    BOOL FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight)
    {
        return ::FrameRgn(m_hDC, static_cast<HRGN>(pRgn->GetSafeHandle()),
                          static_cast<HBRUSH>(pBrush->GetSafeHandle()), nWidth, nHeight);
    }
    BOOL InvertRgn(CRgn* pRgn) { return ::InvertRgn(m_hDC, static_cast<HRGN>(pRgn->GetSafeHandle())); }
    BOOL PaintRgn(CRgn* pRgn) { return ::PaintRgn(m_hDC, static_cast<HRGN>(pRgn->GetSafeHandle())); }

    // Paths.
    BOOL BeginPath() { return ::BeginPath(m_hDC); }
    // A path is recorded between BeginPath and EndPath, and only a closed recording can be filled,
    // stroked or made into a clip.
    BOOL EndPath() { return ::EndPath(m_hDC); }
    BOOL AbortPath() { return ::AbortPath(m_hDC); }
    BOOL CloseFigure() { return ::CloseFigure(m_hDC); }
    BOOL FillPath() { return ::FillPath(m_hDC); }
    BOOL StrokePath() { return ::StrokePath(m_hDC); }
    // Filling or stroking consumes the path, so FillPath followed by StrokePath would leave the
    // second call without one; this call does both at once.
    BOOL StrokeAndFillPath() { return ::StrokeAndFillPath(m_hDC); }
    BOOL SelectClipPath(int nMode) { return ::SelectClipPath(m_hDC, nMode); }

    // Pixels and blits.
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    COLORREF GetPixel(POINT point) const { return ::GetPixel(m_hDC, point.x, point.y); }
    // Returns the colour really painted, which may be the nearest the device has. SetPixelV gives
    // up that answer and reports success only.
    COLORREF SetPixel(int x, int y, COLORREF crColor) { return ::SetPixel(m_hDC, x, y, crColor); }
    COLORREF SetPixel(POINT point, COLORREF crColor) { return ::SetPixel(m_hDC, point.x, point.y, crColor); }
    BOOL SetPixelV(int x, int y, COLORREF crColor) { return ::SetPixelV(m_hDC, x, y, crColor); }
    // crColor is the boundary at which filling stops. ExtFloodFill with FLOODFILLSURFACE reverses
    // the meaning: it fills for as long as that colour is found.
    BOOL FloodFill(int x, int y, COLORREF crColor) { return ::FloodFill(m_hDC, x, y, crColor); }
    BOOL ExtFloodFill(int x, int y, COLORREF crColor, UINT nFillType)
    {
        return ::ExtFloodFill(m_hDC, x, y, crColor, nFillType);
    }
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop)
    {
        return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
    }
    // GetSafeHdc turns a null pSrcDC into a null handle, which suits raster operations that read
    // no source, such as BLACKNESS.
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
    {
        return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC->GetSafeHdc(), xSrc, ySrc, dwRop);
    }
    // If the source and destination widths have different signs the image is mirrored left to
    // right, and likewise top to bottom for the heights. Shrinking follows the output context's
    // stretch mode.
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                    int nSrcHeight, DWORD dwRop)
    {
        return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC->GetSafeHdc(), xSrc, ySrc, nSrcWidth,
                            nSrcHeight, dwRop);
    }
    // dwRop combines two raster operations, as MAKEROP4 builds them: the foreground one applies
    // where the monochrome mask is 1, the background one where it is 0.
    BOOL MaskBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, CBitmap& maskBitmap,
                 int xMask, int yMask, DWORD dwRop)
    {
        return ::MaskBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC->GetSafeHdc(), xSrc, ySrc,
                         static_cast<HBITMAP>(maskBitmap.GetSafeHandle()), xMask, yMask, dwRop);
    }
    BOOL TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc,
                        int ySrc, int nSrcWidth, int nSrcHeight, UINT clrTransparent);
    BOOL AlphaBlend(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                    int nSrcWidth, int nSrcHeight, BLENDFUNCTION blend);
    // pMesh is untyped because dwMode decides its element type: GRADIENT_RECT for the two
    // rectangle modes, GRADIENT_TRIANGLE for triangles.
    BOOL GradientFill(TRIVERTEX* pVertices, ULONG nVertices, void* pMesh, ULONG nMeshElements, DWORD dwMode);
    BOOL ScrollDC(int dx, int dy, LPCRECT lpRectScroll, LPCRECT lpRectClip, CRgn* pRgnUpdate,
                  LPRECT lpRectUpdate)
    {
        return ::ScrollDC(m_hDC, dx, dy, lpRectScroll, lpRectClip,
                          static_cast<HRGN>(pRgnUpdate->GetSafeHandle()), lpRectUpdate);
    }

    // Text.
    virtual BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount)
    {
        return ::TextOut(m_hDC, x, y, lpszString, nCount);
    }
    // Goes directly to the system call, so an override of the virtual overload above is not
    // involved.
    BOOL TextOut(int x, int y, const CString& str) { return ::TextOut(m_hDC, x, y, str, str.GetLength()); }
    // lpRect matters only with ETO_OPAQUE or ETO_CLIPPED. lpDxWidths gives the distance between
    // neighbouring character cells; null means the font's own spacing.
    virtual BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount,
                            LPINT lpDxWidths)
    {
        return ::ExtTextOut(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
    }
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, LPINT lpDxWidths)
    {
        return ::ExtTextOut(m_hDC, x, y, nOptions, lpRect, str, UINT(str.GetLength()), lpDxWidths);
    }
    virtual CSize TabbedTextOut(int x, int y, LPCTSTR lpszString, int nCount, int nTabPositions,
                                LPINT lpnTabStopPositions, int nTabOrigin);
    // With DT_CALCRECT nothing is drawn; lpRect is changed to the size the text needs. A count of
    // -1 means the string ends at its null character.
    virtual int DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
    {
        return ::DrawText(m_hDC, lpszString, nCount, lpRect, nFormat);
    }
    int DrawText(const CString& str, LPRECT lpRect, UINT nFormat)
    {
        // Forwards to the virtual overload, so an override in a derived class also receives
        // CString text.
        return DrawText(static_cast<LPCTSTR>(str), str.GetLength(), lpRect, nFormat);
    }
    // The string is writable because DT_MODIFYSTRING stores the shortened text with its ellipsis
    // back into it; the buffer then needs room for up to four more characters.
    virtual int DrawTextEx(LPTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat,
                           LPDRAWTEXTPARAMS lpDTParams)
    {
        return ::DrawTextEx(m_hDC, lpszString, nCount, lpRect, nFormat, lpDTParams);
    }
    CSize GetTextExtent(LPCTSTR lpszString, int nCount) const;
    CSize GetTextExtent(const CString& str) const { return GetTextExtent(str, str.GetLength()); }
    CSize GetOutputTextExtent(LPCTSTR lpszString, int nCount) const;
    CSize GetOutputTextExtent(const CString& str) const { return GetOutputTextExtent(str, str.GetLength()); }
    CSize GetTabbedTextExtent(LPCTSTR lpszString, int nCount, int nTabPositions,
                              LPINT lpnTabStopPositions) const;
    BOOL GetTextMetrics(LPTEXTMETRIC lpMetrics) const { return ::GetTextMetrics(m_hAttribDC, lpMetrics); }
    // Asks the output context where GetTextMetrics asks the attribute one; the answers can differ
    // when the two handles do.
    BOOL GetOutputTextMetrics(LPTEXTMETRIC lpMetrics) const { return ::GetTextMetrics(m_hDC, lpMetrics); }
    // nCount is the buffer's size in characters, terminating null included; a longer name is cut.
    int GetTextFace(int nCount, LPTSTR lpszFacename) const
    {
        return ::GetTextFace(m_hAttribDC, nCount, lpszFacename);
    }
    int GetTextFace(CString& rString) const;
    // Both ends of the range are included, so the buffer needs nLastChar - nFirstChar + 1 entries:
    // 26 for 'A' to 'Z'.
    BOOL GetCharWidth(UINT nFirstChar, UINT nLastChar, LPINT lpBuffer) const
    {
        return ::GetCharWidth(m_hAttribDC, nFirstChar, nLastChar, lpBuffer);
    }
    // Works for TrueType fonts. A character's advance is A + B + C, where A and C may be negative
    // when the glyph overhangs its cell.
    BOOL GetCharABCWidths(UINT nFirstChar, UINT nLastChar, LPABC lpabc) const
    {
        return ::GetCharABCWidths(m_hAttribDC, nFirstChar, nLastChar, lpabc);
    }

    // Printing.
    int StartDoc(LPDOCINFO lpDocInfo) { return ::StartDoc(m_hDC, lpDocInfo); }
    // Pages are bracketed by StartPage and EndPage inside StartDoc and EndDoc; AbortDoc ends the
    // job instead of EndDoc.
    int StartPage() { return ::StartPage(m_hDC); }
    int EndPage() { return ::EndPage(m_hDC); }
    int EndDoc() { return ::EndDoc(m_hDC); }
    int AbortDoc() { return ::AbortDoc(m_hDC); }
    // Must be set before StartDoc. GDI calls the function during printing, and a FALSE answer
    // cancels the job.
    int SetAbortProc(BOOL(CALLBACK* lpfn)(HDC, int)) { return ::SetAbortProc(m_hDC, lpfn); }

private:
    // The shared step behind the typed SelectObject overloads. GDI returns the previous object of
    // the same kind as the new one, so selecting a pen yields a pen, and the callers' downcasts
    // rest on that.
    CGdiObject* SelectGdiObject(HGDIOBJ hObject);
};

// Painting between BeginPaint and EndPaint.
class CPaintDC : public CDC
{
    // Meant for handling WM_PAINT: BeginPaint also validates the update region, without which
    // Windows would keep sending the message. Create one per message and let it go out of scope
    // when painting is done.
    DECLARE_DYNAMIC(CPaintDC)
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    // Filled by BeginPaint and needed again by EndPaint, so it must live as long as the object.
    // Its rcPaint tells which area needs drawing.
    PAINTSTRUCT m_ps;

protected:
    // Kept because EndPaint wants the same window as BeginPaint.
    HWND m_hWnd;
};

// The client area's DC (the screen when pWnd is null), released at destruction.
class CClientDC : public CDC
{
    DECLARE_DYNAMIC(CClientDC)
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

protected:
    // ReleaseDC needs the window along with the context; null stands for the screen.
    HWND m_hWnd;
};

// The whole window's DC, frame included.
class CWindowDC : public CDC
{
    // Coordinates start at the window's top left corner, so client drawing positions are offset by
    // the frame and caption.
    DECLARE_DYNAMIC(CWindowDC)
public:
    explicit CWindowDC(CWnd* pWnd);
    ~CWindowDC() override;

protected:
    HWND m_hWnd;
};
