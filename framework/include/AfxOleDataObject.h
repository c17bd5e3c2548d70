// COleDataObject: the receiving side of a data transfer, wrapping the IDataObject a drop or the
// clipboard offers. Only what drop targets need: formats and global-memory data (the clipboard and
// data-source classes come later).
#pragma once

#include "framework/include/afx.h"

#include <ole2.h>

class COleDataObject
{
public:
    COleDataObject();
    COleDataObject(const COleDataObject&) = delete;
    COleDataObject& operator=(const COleDataObject&) = delete;
    ~COleDataObject();

    // With bAutoRelease the object releases lpDataObject when detached or destroyed.
    void Attach(LPDATAOBJECT lpDataObject, BOOL bAutoRelease = TRUE);
    LPDATAOBJECT Detach();
    void Release();
    // The clipboard's data object (OLE must be initialised on the thread).
    BOOL AttachClipboard();

    BOOL IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = NULL);
    BOOL GetData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc = NULL);
    // A copy of the data in global memory that the caller frees, or null.
    HGLOBAL GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = NULL);
    LPDATAOBJECT GetIDataObject(BOOL bAddRef);

protected:
    LPDATAOBJECT m_lpDataObject;
    BOOL m_bAutoRelease;
};
