// CGdiObject and the creation helpers of its kinds that need more than one call.
#include "framework/include/afxwin.h"

// Ties GDI handles to C++ objects that own them. Creation functions pass the new handle to Attach,
// which records it in the handle map so that FromHandle can find the object. Detach gives the
// handle up without destroying it, and DeleteObject builds on Detach, as does the destructor.
IMPLEMENT_DYNCREATE(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)

CGdiObject::~CGdiObject()
{
    // A handle still attached here is destroyed; call Detach first if it must outlive the object.
    DeleteObject();
}

CGdiObject* PASCAL CGdiObject::FromHandle(HGDIOBJ hObject)
{
    return afxMapHGDIOBJ(TRUE)->FromHandle(hObject);
}

void PASCAL CGdiObject::DeleteTempMap()
{
    if (CHandleMap<CGdiObject, HGDIOBJ>* pMap = afxMapHGDIOBJ())
        pMap->DeleteTemp();
}

HGDIOBJ CGdiObject::GetSafeHandle() const
{
    return this == NULL ? NULL : m_hObject;
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    // A null handle gives FALSE, so the creation helpers can pass on a GDI result without testing
    // it.
    if (hObject == NULL)
        return FALSE;
    // One object holds one handle. Before it is used for another, the old one has to be deleted or
    // detached.
    ENSURE(m_hObject == NULL);
    m_hObject = hObject;
    afxMapHGDIOBJ(TRUE)->SetPermanent(m_hObject, this);
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ hObject = m_hObject;
    if (hObject != NULL) {
        if (CHandleMap<CGdiObject, HGDIOBJ>* pMap = afxMapHGDIOBJ())
            if (pMap->LookupPermanent(hObject) == this)
                pMap->RemoveHandle(hObject);
    }
    m_hObject = NULL;
    return hObject;
}

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == NULL)
        return FALSE;
    // The handle leaves the map before GDI frees it, since GDI may reuse the value and FromHandle
    // would then find the wrong object.
    return ::DeleteObject(Detach());
}

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor)
{
    // A constructor returns no result, so a failed creation is thrown as a resource exception.
    if (!CreatePen(nPenStyle, nWidth, crColor))
        AfxThrowResourceException();
}

CPen::CPen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount, const DWORD* lpStyle)
{
    if (!CreatePen(nPenStyle, nWidth, pLogBrush, nStyleCount, lpStyle))
        AfxThrowResourceException();
}

CBrush::CBrush(COLORREF crColor)
{
    if (!CreateSolidBrush(crColor))
        AfxThrowResourceException();
}

CBrush::CBrush(int nIndex, COLORREF crColor)
{
    if (!CreateHatchBrush(nIndex, crColor))
        AfxThrowResourceException();
}

CBrush::CBrush(CBitmap* pBitmap)
{
    if (!CreatePatternBrush(pBitmap))
        AfxThrowResourceException();
}

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap)
{
    return Attach(::CreatePatternBrush(static_cast<HBITMAP>(pBitmap->GetSafeHandle())));
}

BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC)
{
    LOGFONT logFont = {};
    logFont.lfCharSet = DEFAULT_CHARSET;
    // The size is in tenths of a point, 120 for 12 points, until CreatePointFontIndirect converts
    // it.
    logFont.lfHeight = nPointSize;
    lstrcpyn(logFont.lfFaceName, lpszFaceName, LF_FACESIZE);
    return CreatePointFontIndirect(&logFont, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC)
{
    HDC hDC = pDC != NULL ? pDC->m_hAttribDC : ::GetDC(NULL);
    if (hDC == NULL)
        return FALSE;
    // lfHeight holds tenths of a point: to device units, then back to logical units of the DC.
    LOGFONT logFont = *lpLogFont;
    // 720 is 72 points per inch times ten. At 96 dots per inch, 120 gives 96 * 120 / 720 = 16
    // pixels.
    POINT pt = {0, ::MulDiv(::GetDeviceCaps(hDC, LOGPIXELSY), logFont.lfHeight, 720)};
    ::DPtoLP(hDC, &pt, 1);
    POINT ptOrg = {0, 0};
    ::DPtoLP(hDC, &ptOrg, 1);
    // Subtracting the converted origin removes any offset of the DC's coordinate system and leaves
    // a pure length; abs covers an axis that points up. The negative sign asks for character
    // height rather than cell height, so the 16 pixels become -16 in MM_TEXT.
    logFont.lfHeight = -abs(pt.y - ptOrg.y);
    // Only the screen DC obtained here is released; the caller's DC stays the caller's.
    if (pDC == NULL)
        ::ReleaseDC(NULL, hDC);
    return CreateFontIndirect(&logFont);
}

BOOL CBitmap::LoadBitmap(LPCTSTR lpszResourceName)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_BITMAP);
    return Attach(::LoadBitmap(hInst, lpszResourceName));
}

BOOL CBitmap::LoadMappedBitmap(UINT nIDBitmap, UINT nFlags, LPCOLORMAP lpColorMap, int nMapSize)
{
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(nIDBitmap), RT_BITMAP);
    return Attach(::CreateMappedBitmap(hInst, INT_PTR(nIDBitmap), nFlags, lpColorMap, nMapSize));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    // The format follows the bitmap selected in the DC, so a fresh memory DC gives a monochrome
    // one.
    return Attach(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
}

BOOL CBitmap::CreateDiscardableBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return Attach(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
}

CSize CBitmap::SetBitmapDimension(int nWidth, int nHeight)
{
    // Returns the previous dimensions. These are a note in tenths of a millimetre kept with the
    // bitmap, not its size in pixels.
    SIZE size = {};
    ::SetBitmapDimensionEx(static_cast<HBITMAP>(m_hObject), nWidth, nHeight, &size);
    return size;
}

CSize CBitmap::GetBitmapDimension() const
{
    SIZE size = {};
    ::GetBitmapDimensionEx(static_cast<HBITMAP>(m_hObject), &size);
    return size;
}

BOOL CRgn::CreateFromPath(CDC* pDC)
{
    // The DC needs a closed path, and a successful conversion uses it up.
    return Attach(::PathToRegion(pDC->m_hDC));
}

BOOL CPalette::CreateHalftonePalette(CDC* pDC)
{
    return Attach(::CreateHalftonePalette(pDC->GetSafeHdc()));
}

int CPalette::GetEntryCount()
{
    // For a palette GetObject writes a 16-bit entry count; 0 stays if the call fails.
    WORD nEntries = 0;
    ::GetObject(m_hObject, sizeof(WORD), &nEntries);
    return int(nEntries);
}
