// COleDataSource: the giving side of a data transfer, offering data in global memory under clipboard
// formats through an IDataObject, and starting OLE drag and drop with it.
#pragma once

#include "framework/include/AfxCmdTarget.h"
#include "framework/include/AfxOleDropSource.h"

#include <ole2.h>

#include <vector>

class COleDataSource : public CCmdTarget
{
    DECLARE_DYNAMIC(COleDataSource)
public:
    COleDataSource();
    COleDataSource(const COleDataSource&) = delete;
    COleDataSource& operator=(const COleDataSource&) = delete;
    ~COleDataSource() override;

    // The source owns the memory from now on; a format cached again replaces the old block.
    // Does less than MFC: global memory only, no delayed rendering, no clipboard placement and no
    // format enumerator.
    void CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc = NULL);
    // Frees every cached block.
    void Empty();
    // Runs the OLE drag; with a start rectangle the drag begins only once the mouse leaves it. The
    // effect the drop took, DROPEFFECT_NONE when cancelled.
    DROPEFFECT DoDragDrop(DWORD dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE, LPCRECT lpRectStartDrag = NULL,
                          COleDropSource* pDropSource = NULL);
    LPDATAOBJECT GetIDataObject() { return &m_xDataObject; }

    // The COM face: lives as long as the source; AddRef and Release only count.
    class XDataObject : public IDataObject
    {
    public:
        explicit XDataObject(COleDataSource* pOwner) : m_pOwner(pOwner) {}
        STDMETHOD(QueryInterface)(REFIID iid, LPVOID* ppvObj) override;
        STDMETHOD_(ULONG, AddRef)() override;
        STDMETHOD_(ULONG, Release)() override;
        STDMETHOD(GetData)(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium) override;
        STDMETHOD(GetDataHere)(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium) override;
        STDMETHOD(QueryGetData)(LPFORMATETC lpFormatEtc) override;
        STDMETHOD(GetCanonicalFormatEtc)(LPFORMATETC lpFormatEtcIn, LPFORMATETC lpFormatEtcOut) override;
        STDMETHOD(SetData)(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium, BOOL bRelease) override;
        STDMETHOD(EnumFormatEtc)(DWORD dwDirection, LPENUMFORMATETC* ppEnumFormatEtc) override;
        STDMETHOD(DAdvise)
        (LPFORMATETC lpFormatEtc, DWORD advf, LPADVISESINK pAdvSink, LPDWORD pdwConnection) override;
        STDMETHOD(DUnadvise)(DWORD dwConnection) override;
        STDMETHOD(EnumDAdvise)(LPENUMSTATDATA* ppEnumAdvise) override;

    private:
        COleDataSource* m_pOwner;
        LONG m_nRefs = 0;
    };

protected:
    struct CachedData
    {
        CLIPFORMAT cfFormat;
        HGLOBAL hGlobal;
    };
    const CachedData* Find(CLIPFORMAT cfFormat) const;

    std::vector<CachedData> m_cache;
    XDataObject m_xDataObject;
};
