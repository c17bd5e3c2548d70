// CVzPopupUndoRedoMenuWnd sections: the hosted list's creation, layout with the caption line under the
// list, and the caption's text and painting.
#include "toolkit/pickers/VzPopupUndoRedoMenuWnd.h"

#include "toolkit/pickers/VzPopupUndoRedoListBox.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVzPopupUndoRedoMenuWnd, CVzPopupControlMenuWnd)

CVzPopupUndoRedoMenuWnd::CVzPopupUndoRedoMenuWnd(LPARAM lNotifyParam, DWORD dwListStyle)
    : m_lNotifyParam(lNotifyParam), m_dwListStyle(dwListStyle)
{
}

CVzPopupInplaceListBox* CVzPopupUndoRedoMenuWnd::GetListBox() const
{
    if (!IsControlAlive())
        return nullptr;
    return dynamic_cast<CVzPopupInplaceListBox*>(CWnd::FromHandlePermanent(GetControlWnd()));
}

// ---- The hosted list ----

HWND CVzPopupUndoRedoMenuWnd::CreateControl(const RECT& rect)
{
    // No item-click hook: a click on an action always performs the selected run.
    auto* pList = new CVzPopupUndoRedoListBox;
    pList->m_pSelectionHook = m_pSelectionHook;
    pList->m_pSelectionCookie = m_pSelectionCookie;
    pList->m_pInitContentHook = m_pInitContentHook;
    pList->m_pInitContentCookie = m_pInitContentCookie;
    pList->m_pDrawItemHook = m_pDrawItemHook;
    pList->m_pMeasureItemHook = m_pMeasureItemHook;
    pList->m_pItemHookCookie = m_pItemHookCookie;
    pList->m_lNotifyParam = m_lNotifyParam;
    pList->m_hWndCommandTarget = GetCmdTarget();
    // A window that cannot be made ends with its post-destroy step too: the object is deleted here, once.
    pList->m_bAutoDelete = false;
    if (!pList->Create(m_dwListStyle, rect, this, CVzPopupInplaceListBox::kControlId)) {
        delete pList;
        return nullptr;
    }
    pList->m_bAutoDelete = true;
    m_nActionCount = std::max(pList->GetSelCount(), 0);
    if (IsRightToLeft()) {
        pList->ModifyStyleEx(0, WS_EX_LAYOUTRTL);
        pList->SetWindowPos(nullptr, 0, 0, 0, 0,
                            SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    return pList->GetSafeHwnd();
}

// ---- Layout ----

SIZE CVzPopupUndoRedoMenuWnd::CalcPopupSize()
{
    SIZE size = CVzPopupControlMenuWnd::CalcPopupSize();
    size.cx += 2;
    size.cy += 2 + GetCaptionHeight();
    return size;
}

void CVzPopupUndoRedoMenuWnd::GetControlRect(RECT& rect)
{
    // One pixel inside the frame; every layout of the control also places the caption under it.
    CVzPopupControlMenuWnd::GetControlRect(rect);
    ::OffsetRect(&rect, 1, 1);
    m_rcCaption = {rect.left, rect.bottom, rect.right, rect.bottom + GetCaptionHeight()};
}

// ---- Caption ----

CString CVzPopupUndoRedoMenuWnd::GetCaptionText()
{
    CString strText;
    if (!m_pCaptionHook || !m_pCaptionHook(strText, *this, m_pCaptionCookie))
        strText.Format(kCaptionFormat, m_nActionCount);
    return strText;
}

void CVzPopupUndoRedoMenuWnd::PaintCaption(CDC& dc, const RECT& rect)
{
    CVzPaintManager* pPM = GetPaintManager();
    if (!pPM || ::IsRectEmpty(&rect))
        return;
    const CString strText = GetCaptionText();
    pPM->PaintUndoRedoCaption(dc, rect, strText, this);
}

void CVzPopupUndoRedoMenuWnd::PaintContent(CDC& dc, bool bUseMemoryDC)
{
    CVzPopupControlMenuWnd::PaintContent(dc, bUseMemoryDC);
    PaintCaption(dc, m_rcCaption);
}

void CVzPopupUndoRedoMenuWnd::SetActionCount(int nCount)
{
    m_nActionCount = nCount;
    if (m_hWnd && ::IsWindow(m_hWnd)) {
        CClientDC dc(this);
        PaintCaption(dc, m_rcCaption);
    }
}
