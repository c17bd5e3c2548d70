/*
 * Paints the control to look transparent, with the parent's themed background drawn first and the
 * bitmap blended over it.
 */
#include "app/pages/about/StaticBitmap.h"

#include "toolkit/core/images/VzBitmap.h"
#include "toolkit/paint/VzPaintManager.h"

void CStaticBitmap::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    CWnd* parent = GetParent();
    if (m_pBitmap == nullptr || pDC == nullptr || parent == nullptr)
        return;
    RECT rcParent = {};
    parent->GetClientRect(&rcParent);
    RECT rcControl = {};
    GetWindowRect(&rcControl);
    POINT corner = {rcControl.left, rcControl.top};
    parent->ScreenToClient(&corner);
    RECT rcParentScreen = rcParent;
    ::MapWindowPoints(parent->m_hWnd, nullptr, reinterpret_cast<POINT*>(&rcParentScreen), 2);
    // Moving the origin lets the background be painted in the parent's coordinates: with the
    // control at (20, 30), the parent's point (20, 30) lands on the control's (0, 0).
    POINT previous = {};
    ::OffsetViewportOrgEx(pDC->m_hDC, -corner.x, -corner.y, &previous);
    if (CVzPaintManager* theme = GetPaintManager())
        theme->PaintClientAreaBackground(true, *pDC, rcParent, rcParentScreen);
    ::SetViewportOrgEx(pDC->m_hDC, previous.x, previous.y, nullptr);
    // The origin is restored by now, so the bitmap is placed in the control's own coordinates.
    const SIZE size = m_pBitmap->GetSize();
    m_pBitmap->AlphaBlendAt(pDC->m_hDC, lpDrawItemStruct->rcItem.left, lpDrawItemStruct->rcItem.top, size.cx,
                            size.cy, 255);
}
