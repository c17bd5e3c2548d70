// CImageList: handle ownership, creation from bitmap resources, drawing and drag images.
#include "framework/include/afxwin.h"
#include "framework/include/afxcmn.h"

// Wraps a Win32 image list handle and keeps a map from handles to objects. Attach stores a handle
// and enters it in the map, and both Create overloads end there; Detach undoes both steps and
// hands the handle back. DeleteImageList, which the destructor calls, detaches and then destroys
// the list, so an attached list dies with its object unless it is detached first.
IMPLEMENT_DYNCREATE(CImageList, CObject)

CImageList::~CImageList()
{
    DeleteImageList();
}

CImageList* PASCAL CImageList::FromHandle(HIMAGELIST hImageList)
{
    return afxMapHIMAGELIST(TRUE)->FromHandle(hImageList);
}

CImageList* PASCAL CImageList::FromHandlePermanent(HIMAGELIST hImageList)
{
    // Called without TRUE, so the map may be missing. Then no object has been attached yet, and
    // NULL is the answer.
    CHandleMap<CImageList, HIMAGELIST>* pMap = afxMapHIMAGELIST();
    return pMap == NULL ? NULL : pMap->LookupPermanent(hImageList);
}

void PASCAL CImageList::DeleteTempMap()
{
    if (CHandleMap<CImageList, HIMAGELIST>* pMap = afxMapHIMAGELIST())
        pMap->DeleteTemp();
}

HIMAGELIST CImageList::GetSafeHandle() const
{
    return this == NULL ? NULL : m_hImageList;
}

BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    // A null handle leaves the object as it was, which lets Create pass the result of a failed
    // load straight in.
    if (hImageList == NULL)
        return FALSE;
    // An object holds one list at a time: attaching over another would lose the only record of the
    // old handle.
    ENSURE(m_hImageList == NULL);
    m_hImageList = hImageList;
    afxMapHIMAGELIST(TRUE)->SetPermanent(m_hImageList, this);
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST hImageList = m_hImageList;
    if (hImageList != NULL) {
        // The map entry goes only if it names this object; an entry another object made for the
        // same handle stays.
        if (CHandleMap<CImageList, HIMAGELIST>* pMap = afxMapHIMAGELIST())
            if (pMap->LookupPermanent(hImageList) == this)
                pMap->RemoveHandle(hImageList);
    }
    m_hImageList = NULL;
    return hImageList;
}

BOOL CImageList::DeleteImageList()
{
    if (m_hImageList == NULL)
        return FALSE;
    // Detach runs first, so the map no longer names the handle when it is destroyed and a later
    // list could get the same value.
    return ::ImageList_Destroy(Detach());
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    return Create(MAKEINTRESOURCE(nBitmapID), cx, nGrow, crMask);
}

BOOL CImageList::Create(LPCTSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszBitmapID, RT_BITMAP);
    // The number of images follows from the bitmap's width: 64 pixels with a cx of 16 give four.
    return Attach(
        ::ImageList_LoadImage(hInst, lpszBitmapID, cx, nGrow, crMask, IMAGE_BITMAP, LR_CREATEDIBSECTION));
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
{
    return ::ImageList_Draw(m_hImageList, nImage, pDC->GetSafeHdc(), pt.x, pt.y, nStyle);
}

BOOL CImageList::DrawEx(CDC* pDC, int nImage, POINT pt, SIZE sz, COLORREF clrBk, COLORREF clrFg, UINT nStyle)
{
    return ::ImageList_DrawEx(m_hImageList, nImage, pDC->GetSafeHdc(), pt.x, pt.y, sz.cx, sz.cy, clrBk, clrFg,
                              nStyle);
}

BOOL PASCAL CImageList::DragEnter(CWnd* pWndLock, CPoint point)
{
    return ::ImageList_DragEnter(pWndLock->GetSafeHwnd(), point.x, point.y);
}

BOOL PASCAL CImageList::DragLeave(CWnd* pWndLock)
{
    return ::ImageList_DragLeave(pWndLock->GetSafeHwnd());
}
