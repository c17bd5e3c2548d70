// GDI object wrappers: CGdiObject owns one GDI handle and deletes it when destroyed; CPen, CBrush,
// CFont, CBitmap, CRgn and CPalette add the creation calls of their kind. FromHandle gives the
// permanent object of a handle or a temporary one that lives until the thread's idle sweep.
#pragma once

#include "framework/include/afx.h"

// Typed wrappers around Win32 GDI handles. The inline creation methods pass the result of one GDI
// function straight to Attach, so a failed creation arrives there as a null handle and comes back
// as FALSE. The other inline calls hand m_hObject to GDI as it stands, which means an object must
// have a handle attached before it can be changed or queried. The derived classes add no data
// members; each FromHandle relies on that and casts the result of the one lookup in the base
// class.
class CDC;
class CBitmap;

class CGdiObject : public CObject
{
    DECLARE_DYNCREATE(CGdiObject)
public:
    CGdiObject() : m_hObject(NULL) {}
    ~CGdiObject() override;

    // Because the result may be a temporary object, keep the handle and not the pointer when it is
    // needed beyond the current message.
    static CGdiObject* PASCAL FromHandle(HGDIOBJ hObject);
    // Pointers to temporary objects obtained earlier from FromHandle are dangling after this call.
    static void PASCAL DeleteTempMap();

    // FALSE for a null handle; the handle then belongs to this object.
    BOOL Attach(HGDIOBJ hObject);
    // Gives up ownership: the caller becomes responsible for deleting the returned handle. Use it
    // when the handle must outlive this object.
    HGDIOBJ Detach();
    // Select the object out of every device context first; GDI does not properly delete a pen,
    // brush, font or bitmap that is still selected.
    BOOL DeleteObject();

    // Both answer null also when called through a null pointer, as MFC code expects.
    operator HGDIOBJ() const { return GetSafeHandle(); }
    HGDIOBJ GetSafeHandle() const;
    // Returns the number of bytes stored, or 0 on failure. The :: is needed here and in the
    // methods below, since the plain name would find the member itself.
    int GetObject(int nCount, LPVOID lpObject) const { return ::GetObject(m_hObject, nCount, lpObject); }
    // An OBJ_ constant such as OBJ_PEN, or 0 when the handle is not valid.
    UINT GetObjectType() const { return UINT(::GetObjectType(m_hObject)); }
    // Stock handles belong to the system, and GDI ignores a request to delete one, so Attach can
    // treat it like a created handle.
    BOOL CreateStockObject(int nIndex) { return Attach(::GetStockObject(nIndex)); }
    // Matters for palettes: GDI then remaps the whole palette the next time it is realized.
    BOOL UnrealizeObject() { return ::UnrealizeObject(m_hObject); }
    // Compares handles, not contents: two pens created with the same style and colour are unequal,
    // while two empty objects are equal.
    BOOL operator==(const CGdiObject& obj) const { return obj.m_hObject == m_hObject; }
    BOOL operator!=(const CGdiObject& obj) const { return obj.m_hObject != m_hObject; }

    // Null while nothing is attached.
    HGDIOBJ m_hObject;
};

class CPen : public CGdiObject
{
    DECLARE_DYNAMIC(CPen)
public:
    CPen() = default;
    // A constructor returns no result, so code that has to react to a failed creation can
    // default-construct the pen and test the BOOL of CreatePen.
    CPen(int nPenStyle, int nWidth, COLORREF crColor);
    CPen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount = 0,
         const DWORD* lpStyle = NULL);
    // The static_cast makes no run-time check; hPen has to be a real pen handle.
    static CPen* PASCAL FromHandle(HPEN hPen) { return static_cast<CPen*>(CGdiObject::FromHandle(hPen)); }

    // A width of 0 gives a line one pixel wide whatever the mapping mode.
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
    {
        return Attach(::CreatePen(nPenStyle, nWidth, crColor));
    }
    // nPenStyle combines pen type, line style, end cap and join. The defaults for the last two
    // arguments suit every style but PS_USERSTYLE, which needs an array of dash and gap lengths.
    BOOL CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount = 0,
                   const DWORD* lpStyle = NULL)
    {
        return Attach(
            ::ExtCreatePen(DWORD(nPenStyle), DWORD(nWidth), pLogBrush, DWORD(nStyleCount), lpStyle));
    }
    BOOL CreatePenIndirect(LPLOGPEN lpLogPen) { return Attach(::CreatePenIndirect(lpLogPen)); }
    operator HPEN() const { return static_cast<HPEN>(GetSafeHandle()); }
    int GetLogPen(LOGPEN* pLogPen) { return GetObject(sizeof(LOGPEN), pLogPen); }
    int GetExtLogPen(EXTLOGPEN* pLogPen) { return GetObject(sizeof(EXTLOGPEN), pLogPen); }
};

class CBrush : public CGdiObject
{
    DECLARE_DYNAMIC(CBrush)
public:
    CBrush() = default;
    // explicit matters because COLORREF is a plain DWORD: without it any number could silently
    // turn into a brush.
    explicit CBrush(COLORREF crColor);
    // nIndex is a hatch style (HS_ constant) here, unlike the nIndex of CreateSysColorBrush.
    CBrush(int nIndex, COLORREF crColor);
    explicit CBrush(CBitmap* pBitmap);
    static CBrush* PASCAL FromHandle(HBRUSH hBrush)
    {
        return static_cast<CBrush*>(CGdiObject::FromHandle(hBrush));
    }

    BOOL CreateSolidBrush(COLORREF crColor) { return Attach(::CreateSolidBrush(crColor)); }
    BOOL CreateHatchBrush(int nIndex, COLORREF crColor)
    {
        return Attach(::CreateHatchBrush(nIndex, crColor));
    }
    BOOL CreateBrushIndirect(const LOGBRUSH* lpLogBrush) { return Attach(::CreateBrushIndirect(lpLogBrush)); }
    BOOL CreatePatternBrush(CBitmap* pBitmap);
    // The packed DIB is one memory block: header, colour table, then pixels. nUsage says whether
    // the table holds RGB values or palette indexes.
    BOOL CreateDIBPatternBrush(const void* lpPackedDIB, UINT nUsage)
    {
        return Attach(::CreateDIBPatternBrushPt(lpPackedDIB, nUsage));
    }
    // nIndex is a COLOR_ constant. GetSysColorBrush hands out the system's cached brush instead of
    // making a new one.
    BOOL CreateSysColorBrush(int nIndex) { return Attach(::GetSysColorBrush(nIndex)); }
    operator HBRUSH() const { return static_cast<HBRUSH>(GetSafeHandle()); }
    int GetLogBrush(LOGBRUSH* pLogBrush) { return GetObject(sizeof(LOGBRUSH), pLogBrush); }
};

class CFont : public CGdiObject
{
    DECLARE_DYNAMIC(CFont)
public:
    CFont() = default;
    static CFont* PASCAL FromHandle(HFONT hFont)
    {
        return static_cast<CFont*>(CGdiObject::FromHandle(hFont));
    }

    // Success does not mean that the named face exists: GDI only records the request and picks the
    // closest real font when this one is selected into a device context.
    BOOL CreateFontIndirect(const LOGFONT* lpLogFont) { return Attach(::CreateFontIndirect(lpLogFont)); }
    // The sign of nHeight matters: positive asks for a cell height, negative for a character
    // height without internal leading.
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                    BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                    BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename)
    {
        return Attach(::CreateFont(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline,
                                   cStrikeOut, nCharSet, nOutPrecision, nClipPrecision, nQuality,
                                   nPitchAndFamily, lpszFacename));
    }
    // nPointSize is in tenths of a point, converted with the logical inch of pDC (the screen when null).
    BOOL CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC = NULL);
    // Takes the size from lfHeight in tenths of a point, so 120 means 12 points.
    BOOL CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC = NULL);
    operator HFONT() const { return static_cast<HFONT>(GetSafeHandle()); }
    int GetLogFont(LOGFONT* pLogFont) { return GetObject(sizeof(LOGFONT), pLogFont); }
};

class CBitmap : public CGdiObject
{
    DECLARE_DYNAMIC(CBitmap)
public:
    CBitmap() = default;
    static CBitmap* PASCAL FromHandle(HBITMAP hBitmap)
    {
        return static_cast<CBitmap*>(CGdiObject::FromHandle(hBitmap));
    }

    BOOL LoadBitmap(LPCTSTR lpszResourceName);
    // MAKEINTRESOURCE carries the number inside a string pointer, so both overloads share one
    // loading path.
    BOOL LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCE(nIDResource)); }
    // The NULL instance makes Windows look among its predefined OBM_ bitmaps and not in the
    // program's resources.
    BOOL LoadOEMBitmap(UINT nIDBitmap) { return Attach(::LoadBitmap(NULL, MAKEINTRESOURCE(nIDBitmap))); }
    BOOL LoadMappedBitmap(UINT nIDBitmap, UINT nFlags = 0, LPCOLORMAP lpColorMap = NULL, int nMapSize = 0);
    // Each row of lpBits must be padded to a 16-bit boundary; with a null lpBits the pixels start
    // out undefined.
    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
    {
        return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
    }
    BOOL CreateBitmapIndirect(LPBITMAP lpBitmap) { return Attach(::CreateBitmapIndirect(lpBitmap)); }
    // The colour format comes from what pDC currently holds. A new memory DC holds a 1 by 1
    // monochrome bitmap, so passing one gives a monochrome result; pass the DC it was made from.
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    BOOL CreateDiscardableBitmap(CDC* pDC, int nWidth, int nHeight);
    operator HBITMAP() const { return static_cast<HBITMAP>(GetSafeHandle()); }
    int GetBitmap(BITMAP* pBitMap) { return GetObject(sizeof(BITMAP), pBitMap); }
    DWORD SetBitmapBits(DWORD dwCount, const void* lpBits)
    {
        return DWORD(::SetBitmapBits(static_cast<HBITMAP>(m_hObject), dwCount, lpBits));
    }
    // The count is cast because GDI declares it as a signed LONG here but as a DWORD in
    // SetBitmapBits.
    DWORD GetBitmapBits(DWORD dwCount, LPVOID lpBits) const
    {
        return DWORD(::GetBitmapBits(static_cast<HBITMAP>(m_hObject), LONG(dwCount), lpBits));
    }
    // These dimensions are a note in 0.1 mm units kept with the bitmap; they do not change its
    // pixel size.
    CSize SetBitmapDimension(int nWidth, int nHeight);
    CSize GetBitmapDimension() const;
};

class CRgn : public CGdiObject
{
    DECLARE_DYNAMIC(CRgn)
public:
    CRgn() = default;
    static CRgn* PASCAL FromHandle(HRGN hRgn) { return static_cast<CRgn*>(CGdiObject::FromHandle(hRgn)); }

    // The right and bottom edges are excluded: (0, 0, 10, 10) contains x and y from 0 to 9.
    BOOL CreateRectRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateRectRgn(x1, y1, x2, y2)); }
    BOOL CreateRectRgnIndirect(LPCRECT lpRect) { return Attach(::CreateRectRgnIndirect(lpRect)); }
    BOOL CreateEllipticRgn(int x1, int y1, int x2, int y2)
    {
        return Attach(::CreateEllipticRgn(x1, y1, x2, y2));
    }
    BOOL CreateEllipticRgnIndirect(LPCRECT lpRect) { return Attach(::CreateEllipticRgnIndirect(lpRect)); }
    BOOL CreatePolygonRgn(LPPOINT lpPoints, int nCount, int nMode)
    {
        return Attach(::CreatePolygonRgn(lpPoints, nCount, nMode));
    }
    // lpPoints holds the polygons end to end and nCount is the number of polygons, not points.
    // Counts of {3, 4} with nCount 2 split seven points into a triangle and a quadrilateral.
    BOOL CreatePolyPolygonRgn(LPPOINT lpPoints, LPINT lpPolyCounts, int nCount, int nPolyFillMode)
    {
        return Attach(::CreatePolyPolygonRgn(lpPoints, lpPolyCounts, nCount, nPolyFillMode));
    }
    BOOL CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3)
    {
        return Attach(::CreateRoundRectRgn(x1, y1, x2, y2, x3, y3));
    }
    BOOL CreateFromPath(CDC* pDC);
    // nCount is the size of pRgnData in bytes, as returned by GetRegionData; a null lpXForm means
    // no transformation.
    BOOL CreateFromData(const XFORM* lpXForm, int nCount, const RGNDATA* pRgnData)
    {
        return Attach(::ExtCreateRegion(lpXForm, DWORD(nCount), pRgnData));
    }
    // Reshapes the existing region in place, so one must have been created already.
    void SetRectRgn(int x1, int y1, int x2, int y2)
    {
        ::SetRectRgn(static_cast<HRGN>(m_hObject), x1, y1, x2, y2);
    }
    void SetRectRgn(LPCRECT lpRect)
    {
        ::SetRectRgn(static_cast<HRGN>(m_hObject), lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    }
    // This object receives the result and must already hold a region, for example one from
    // CreateRectRgn(0, 0, 0, 0). It may also be one of the sources. The answer is the kind of
    // region (NULLREGION, SIMPLEREGION, COMPLEXREGION) or ERROR, so an empty result still counts
    // as success.
    int CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode)
    {
        return ::CombineRgn(static_cast<HRGN>(m_hObject), static_cast<HRGN>(pRgn1->GetSafeHandle()),
                            static_cast<HRGN>(pRgn2->GetSafeHandle()), nCombineMode);
    }
    // RGN_COPY ignores the second source, hence the NULL. As with CombineRgn, the target region
    // must exist beforehand.
    int CopyRgn(const CRgn* pRgnSrc)
    {
        return ::CombineRgn(static_cast<HRGN>(m_hObject), static_cast<HRGN>(pRgnSrc->GetSafeHandle()), NULL,
                            RGN_COPY);
    }
    // Compares the shapes, whereas the inherited operator== compares handles.
    BOOL EqualRgn(const CRgn* pRgn) const
    {
        return ::EqualRgn(static_cast<HRGN>(m_hObject), static_cast<HRGN>(pRgn->GetSafeHandle()));
    }
    int OffsetRgn(int x, int y) { return ::OffsetRgn(static_cast<HRGN>(m_hObject), x, y); }
    int OffsetRgn(POINT point) { return ::OffsetRgn(static_cast<HRGN>(m_hObject), point.x, point.y); }
    int GetRgnBox(LPRECT lpRect) const { return ::GetRgnBox(static_cast<HRGN>(m_hObject), lpRect); }
    BOOL PtInRegion(int x, int y) const { return ::PtInRegion(static_cast<HRGN>(m_hObject), x, y); }
    BOOL PtInRegion(POINT point) const
    {
        return ::PtInRegion(static_cast<HRGN>(m_hObject), point.x, point.y);
    }
    // TRUE as soon as some part of the rectangle lies in the region.
    BOOL RectInRegion(LPCRECT lpRect) const { return ::RectInRegion(static_cast<HRGN>(m_hObject), lpRect); }
    // Buffer and size are in the opposite order to the Win32 function. A null buffer returns the
    // size needed, so callers ask once for the size and again for the data.
    int GetRegionData(LPRGNDATA lpRgnData, int nCount) const
    {
        return int(::GetRegionData(static_cast<HRGN>(m_hObject), DWORD(nCount), lpRgnData));
    }
    operator HRGN() const { return static_cast<HRGN>(GetSafeHandle()); }
};

class CPalette : public CGdiObject
{
    DECLARE_DYNAMIC(CPalette)
public:
    CPalette() = default;
    static CPalette* PASCAL FromHandle(HPALETTE hPalette)
    {
        return static_cast<CPalette*>(CGdiObject::FromHandle(hPalette));
    }

    BOOL CreatePalette(LPLOGPALETTE lpLogPalette) { return Attach(::CreatePalette(lpLogPalette)); }
    BOOL CreateHalftonePalette(CDC* pDC);
    int GetEntryCount();
    // With a null lpPaletteColors GDI returns the number of entries in the palette.
    UINT GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) const
    {
        return ::GetPaletteEntries(static_cast<HPALETTE>(m_hObject), nStartIndex, nNumEntries,
                                   lpPaletteColors);
    }
    // The new colours show only after the palette has been realized again.
    UINT SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors)
    {
        return ::SetPaletteEntries(static_cast<HPALETTE>(m_hObject), nStartIndex, nNumEntries,
                                   lpPaletteColors);
    }
    // Changes just the entries flagged PC_RESERVED, and shows them at once without realizing the
    // palette.
    void AnimatePalette(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors)
    {
        ::AnimatePalette(static_cast<HPALETTE>(m_hObject), nStartIndex, nNumEntries, lpPaletteColors);
    }
    // CLR_INVALID signals failure; 0 is a valid index.
    UINT GetNearestPaletteIndex(COLORREF crColor) const
    {
        return ::GetNearestPaletteIndex(static_cast<HPALETTE>(m_hObject), crColor);
    }
    // Growing fills the added entries with black; shrinking leaves the remaining ones unchanged.
    BOOL ResizePalette(UINT nNumEntries)
    {
        return ::ResizePalette(static_cast<HPALETTE>(m_hObject), nNumEntries);
    }
    operator HPALETTE() const { return static_cast<HPALETTE>(GetSafeHandle()); }
};
