// CImageList: an image list handle with the common-control image list calls; destroys its list when
// destroyed.
#pragma once

#include "framework/include/afx.h"
#include "framework/include/AfxGdiObject.h"

#include <commctrl.h>

// Forwards to the ImageList_ functions of the common controls with m_hImageList as the list. The
// Create overloads shown inline give their new list to Attach, so failure surfaces as FALSE.
// Dragging is different: its state is held by the common controls, not by an object, which is why
// most drag calls are static. A drag runs BeginDrag, DragEnter, DragMove, DragLeave, EndDrag.
class CDC;

class CImageList : public CObject
{
    DECLARE_DYNCREATE(CImageList)
public:
    CImageList() : m_hImageList(NULL) {}
    ~CImageList() override;

    HIMAGELIST m_hImageList;

    static CImageList* PASCAL FromHandle(HIMAGELIST hImageList);
    // Finds an existing permanent wrapper or returns null, without making a temporary one as
    // FromHandle can.
    static CImageList* PASCAL FromHandlePermanent(HIMAGELIST hImageList);
    static void PASCAL DeleteTempMap();
    BOOL Attach(HIMAGELIST hImageList);
    HIMAGELIST Detach();
    // Null also when called through a null pointer.
    HIMAGELIST GetSafeHandle() const;
    operator HIMAGELIST() const { return GetSafeHandle(); }

    // nInitial reserves room and adds no images: the count starts at 0. nGrow is the number of
    // images added when the list must be enlarged.
    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
    {
        return Attach(::ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
    }
    // cx is the width of one image and cuts the bitmap into pieces: a 64 by 16 bitmap with cx 16
    // gives four images.
    BOOL Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask);
    BOOL Create(LPCTSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask);
    // Makes a new list with image 2 drawn transparently over image 1, shifted by dx and dy; both
    // sources stay as they are.
    BOOL Create(CImageList& imagelist1, int nImage1, CImageList& imagelist2, int nImage2, int dx, int dy)
    {
        return Attach(
            ::ImageList_Merge(imagelist1.m_hImageList, nImage1, imagelist2.m_hImageList, nImage2, dx, dy));
    }
    // pImageList must not be null, since its member is read directly. The copy is independent of
    // the source.
    BOOL Create(CImageList* pImageList) { return Attach(::ImageList_Duplicate(pImageList->m_hImageList)); }
    BOOL DeleteImageList();

    int GetImageCount() const { return ::ImageList_GetImageCount(m_hImageList); }
    // Images gained by raising the count have undefined content until Replace fills them.
    BOOL SetImageCount(UINT uNewCount) { return ::ImageList_SetImageCount(m_hImageList, uNewCount); }
    COLORREF SetBkColor(COLORREF cr) { return ::ImageList_SetBkColor(m_hImageList, cr); }
    COLORREF GetBkColor() const { return ::ImageList_GetBkColor(m_hImageList); }
    BOOL GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const
    {
        return ::ImageList_GetImageInfo(m_hImageList, nImage, pImageInfo);
    }
    BOOL GetIconSize(int* cx, int* cy) const { return ::ImageList_GetIconSize(m_hImageList, cx, cy); }
    // Also removes every image from the list, so set the size before adding any.
    BOOL SetIconSize(int cx, int cy) { return ::ImageList_SetIconSize(m_hImageList, cx, cy); }

    // Returns the index of the first new image or -1. The pixels are copied, so the bitmaps may be
    // deleted afterwards. A null pbmMask is accepted because GetSafeHandle answers null for it.
    int Add(CBitmap* pbmImage, CBitmap* pbmMask)
    {
        return ::ImageList_Add(m_hImageList, static_cast<HBITMAP>(pbmImage->GetSafeHandle()),
                               static_cast<HBITMAP>(pbmMask->GetSafeHandle()));
    }
    int Add(CBitmap* pbmImage, COLORREF crMask)
    {
        return ::ImageList_AddMasked(m_hImageList, static_cast<HBITMAP>(pbmImage->GetSafeHandle()), crMask);
    }
    // Index -1 makes ImageList_ReplaceIcon append instead of replace.
    int Add(HICON hIcon) { return ::ImageList_ReplaceIcon(m_hImageList, -1, hIcon); }
    // Later images move down by one, so stored indexes past nImage must be adjusted; -1 removes
    // them all.
    BOOL Remove(int nImage) { return ::ImageList_Remove(m_hImageList, nImage); }
    BOOL Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask)
    {
        return ::ImageList_Replace(m_hImageList, nImage, static_cast<HBITMAP>(pbmImage->GetSafeHandle()),
                                   static_cast<HBITMAP>(pbmMask->GetSafeHandle()));
    }
    int Replace(int nImage, HICON hIcon) { return ::ImageList_ReplaceIcon(m_hImageList, nImage, hIcon); }
    // The caller owns the returned icon and must destroy it.
    HICON ExtractIcon(int nImage) { return ::ImageList_ExtractIcon(NULL, m_hImageList, nImage); }
    BOOL SetOverlayImage(int nImage, int nOverlay)
    {
        return ::ImageList_SetOverlayImage(m_hImageList, nImage, nOverlay);
    }
    // Source and target are both this list. ILCF_MOVE leaves the image at iSrc as well; ILCF_SWAP
    // exchanges the two.
    BOOL Copy(int iDst, int iSrc, UINT uFlags = ILCF_MOVE)
    {
        return ::ImageList_Copy(m_hImageList, iDst, m_hImageList, iSrc, uFlags);
    }

    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);
    BOOL DrawEx(CDC* pDC, int nImage, POINT pt, SIZE sz, COLORREF clrBk, COLORREF clrFg, UINT nStyle);
    // Draws from the list named in pimldp->himl, not from m_hImageList, so the caller must fill in
    // himl and cbSize.
    BOOL DrawIndirect(IMAGELISTDRAWPARAMS* pimldp) { return ::ImageList_DrawIndirect(pimldp); }

    BOOL BeginDrag(int nImage, CPoint ptHotSpot)
    {
        return ::ImageList_BeginDrag(m_hImageList, nImage, ptHotSpot.x, ptHotSpot.y);
    }
    static void PASCAL EndDrag() { ::ImageList_EndDrag(); }
    static BOOL PASCAL DragMove(CPoint pt) { return ::ImageList_DragMove(pt.x, pt.y); }
    static BOOL PASCAL DragEnter(CWnd* pWndLock, CPoint point);
    static BOOL PASCAL DragLeave(CWnd* pWndLock);
    static BOOL PASCAL DragShowNolock(BOOL bShow) { return ::ImageList_DragShowNolock(bShow); }
    // Combines the image with the drag image already in progress, so BeginDrag comes first.
    BOOL SetDragCursorImage(int nDrag, CPoint ptHotSpot)
    {
        return ::ImageList_SetDragCursorImage(m_hImageList, nDrag, ptHotSpot.x, ptHotSpot.y);
    }
};
