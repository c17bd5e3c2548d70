// COleDocument: the document that holds OLE items. It owns its items (CDocItem) and tells which of
// its client items is active in place in a view. Deliberately missing: storage of the items and the
// verbs, links and update commands of the items' menu.
#pragma once

#include "framework/include/AfxCollLists.h"
#include "framework/include/frame/AfxDocItem.h"
#include "framework/include/frame/AfxDocument.h"

class COleClientItem;

class COleDocument : public CDocument
{
    DECLARE_DYNAMIC(COleDocument)
public:
    // Deletes the items left in the document.
    ~COleDocument() override;

    virtual void AddItem(CDocItem* pItem);
    virtual void RemoveItem(CDocItem* pItem);
    POSITION GetStartPosition() const { return m_docItemList.GetHeadPosition(); }
    CDocItem* GetNextItem(POSITION& position) const
    {
        return static_cast<CDocItem*>(m_docItemList.GetNext(position));
    }
    // The next client item from position on, skipping other items; null at the end.
    COleClientItem* GetNextClientItem(POSITION& position) const;
    // The item active in place in the view, or in the active view of a frame window; null when none.
    virtual COleClientItem* GetInPlaceActiveItem(CWnd* pWnd);

protected:
    COleDocument() = default;

    CPtrList m_docItemList;
};
