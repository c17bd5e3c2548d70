// CButtonImg. Sections: drawing, dragging.
#include "app/pages/diagram/ButtonImg.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CButtonImg, CButton)

BEGIN_MESSAGE_MAP(CButtonImg, CButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_SETCURSOR()
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

CButtonImg::CButtonImg() = default;

CButtonImg::~CButtonImg() = default;

// ---- Drawing ----

bool CButtonImg::HasPicture() const
{
    // IsLoaded alone is not enough: Load can report one decoded image and still leave an error
    // text, for instance when a bad block follows it.
    return m_image.GetError().IsEmpty() && m_image.GetWidth() > 0 && m_image.IsLoaded();
}

void CButtonImg::ClampScroll(int viewWidth, int viewHeight)
{
    // With offset 80, a view of 100 and a picture of 150, the excess is 30 and the offset becomes
    // 50. A picture smaller than the view ends at offset 0.
    const int excessX = m_ptScroll.x + viewWidth - m_image.GetTrimmedWidth();
    if (excessX > 0)
        m_ptScroll.x = std::max(0, int(m_ptScroll.x) - excessX);
    const int excessY = m_ptScroll.y + viewHeight - m_image.GetTrimmedHeight();
    if (excessY > 0)
        m_ptScroll.y = std::max(0, int(m_ptScroll.y) - excessY);
}

void CButtonImg::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    if (pDC == nullptr)
        return;
    const RECT& item = lpDrawItemStruct->rcItem;
    if (!HasPicture()) {
        RECT text = item;
        const COLORREF previous = pDC->SetTextColor(RGB(0, 0, 0));
        const int mode = pDC->SetBkMode(TRANSPARENT);
        pDC->DrawText(m_strText, &text, DT_LEFT | DT_TOP | DT_NOPREFIX);
        pDC->SetBkMode(mode);
        pDC->SetTextColor(previous);
        return;
    }
    // The view's size is known here, and Draw refuses an offset outside the trimmed picture, so
    // the clamp has to come first.
    ClampScroll(item.right - item.left, item.bottom - item.top);
    m_image.Draw(pDC->m_hDC, item.left, item.top, m_ptScroll.x, m_ptScroll.y);
}

HBRUSH CButtonImg::CtlColor(CDC* pDC, UINT nCtlColor)
{
    pDC->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(::GetStockObject(HOLLOW_BRUSH));
}

// ---- Dragging ----

void CButtonImg::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Keeps the moves and the button release coming to this control when the mouse leaves it
    // during a drag.
    SetCapture();
    m_ptLast = point;
    m_bDragging = true;
}

// The picture follows the mouse; it never moves beyond its top-left corner, and drawing pulls it
// back from its bottom-right one.
void CButtonImg::OnMouseMove(UINT nFlags, CPoint point)
{
    Invalidate(TRUE);
    if (!m_bDragging)
        return;
    // Dragging to the right lowers the offset: from offset 100, a move from x 40 to 55 gives 85.
    m_ptScroll.x = std::max(0, int(m_ptScroll.x) - int(point.x - m_ptLast.x));
    m_ptScroll.y = std::max(0, int(m_ptScroll.y) - int(point.y - m_ptLast.y));
    m_ptLast = point;
}

void CButtonImg::OnLButtonUp(UINT nFlags, CPoint point)
{
    // DrawItem fills no background, so the parent has to repaint the area under the control as
    // well.
    if (CWnd* parent = GetParent()) {
        RECT rect = {};
        GetWindowRect(&rect);
        parent->ScreenToClient(&rect);
        parent->InvalidateRect(&rect, TRUE);
    }
    Invalidate(TRUE);
    m_bDragging = false;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

BOOL CButtonImg::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest == HTCLIENT && m_hCursor != nullptr) {
        ::SetCursor(m_hCursor);
        // Stops further processing, which would set another cursor again.
        return TRUE;
    }
    return CButton::OnSetCursor(pWnd, nHitTest, message);
}
