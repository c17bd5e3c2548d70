// COleDocument: the document that holds OLE items. Only its run-time class is here: code that
// tells compound documents from plain ones asks for it.
#pragma once

#include "AfxDocument.h"

class COleDocument : public CDocument
{
    DECLARE_DYNAMIC(COleDocument)
protected:
    COleDocument() = default;
};
