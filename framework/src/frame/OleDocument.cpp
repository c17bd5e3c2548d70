// COleDocument and CDocItem: the item list of an OLE document and the search for its in-place item.
#include "framework/include/afxwin.h"

#include "framework/include/frame/AfxOleClientItem.h"
#include "framework/include/frame/AfxOleDocument.h"

// Keeps a document's items in a list the document owns: destroying the document deletes them, and
// destroying an item takes it out of the list. The list and the item's m_pDocument change together
// in AddItem and RemoveItem, so an item belongs to one document at most. The searches walk this
// list for client items.
IMPLEMENT_DYNAMIC(CDocItem, CCmdTarget)

CDocItem::~CDocItem()
{
    if (m_pDocument != nullptr)
        m_pDocument->RemoveItem(this);
}

COleDocument::~COleDocument()
{
    while (!m_docItemList.IsEmpty())
        delete static_cast<CDocItem*>(m_docItemList.GetHead()); // takes itself out of the list
}

void COleDocument::AddItem(CDocItem* pItem)
{
    if (pItem == nullptr || pItem->m_pDocument == this)
        return;
    // Otherwise both documents would list the item and delete it.
    if (pItem->m_pDocument != nullptr)
        pItem->m_pDocument->RemoveItem(pItem);
    m_docItemList.AddTail(pItem);
    pItem->m_pDocument = this;
}

void COleDocument::RemoveItem(CDocItem* pItem)
{
    if (pItem == nullptr || pItem->m_pDocument != this)
        return;
    if (POSITION position = m_docItemList.Find(pItem))
        m_docItemList.RemoveAt(position);
    pItem->m_pDocument = nullptr;
}

COleClientItem* COleDocument::GetNextClientItem(POSITION& position) const
{
    while (position != nullptr) {
        // Moves position on before the item is returned, so the caller's next call continues after
        // it.
        CDocItem* pItem = GetNextItem(position);
        if (pItem->IsKindOf(RUNTIME_CLASS(COleClientItem)))
            return static_cast<COleClientItem*>(pItem);
    }
    return nullptr;
}

COleClientItem* COleDocument::GetInPlaceActiveItem(CWnd* pWnd)
{
    // A frame stands for its active view; with another kind of window, or a frame without a view,
    // the result is null.
    CView* pView = nullptr;
    if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CView)))
        pView = static_cast<CView*>(pWnd);
    else if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        pView = static_cast<CFrameWnd*>(pWnd)->GetActiveView();
    if (pView == nullptr)
        return nullptr;
    POSITION position = GetStartPosition();
    while (COleClientItem* pItem = GetNextClientItem(position))
        if (pItem->GetActiveView() == pView && pItem->IsInPlaceActive())
            return pItem;
    return nullptr;
}
