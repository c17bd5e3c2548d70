// CDocItem: one item of an OLE document. The document keeps its items in a list and deletes those
// left when it goes; an item deleted first takes itself out of the list.
#pragma once

#include "framework/include/AfxCmdTarget.h"

class COleDocument;

class CDocItem : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocItem)
public:
    ~CDocItem() override;

    COleDocument* GetDocument() const { return m_pDocument; }

protected:
    CDocItem() = default;

    // Set by COleDocument::AddItem and cleared by RemoveItem.
    COleDocument* m_pDocument = nullptr;

    friend class COleDocument;
};
