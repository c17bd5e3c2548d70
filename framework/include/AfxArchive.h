// CArchive: the framework's binary serialization stream over a CFile, with its own buffer.
// Integral values are written little-endian at their fixed sizes; strings carry MFC's length prefix
// (and the 0xFFFE marker for wide strings); objects are written with a class record the first
// time a class appears and back-references (indexes) afterwards, so whole object graphs read back.
// Used by every Serialize override and by the toolkit's registry and clipboard archives.
#pragma once

#include <windows.h>

#include <unordered_map>
#include <vector>

#include "framework/include/AfxArchiveException.h"
#include "framework/include/AfxFile.h"
#include "framework/include/AfxObject.h"
#include "framework/include/AfxRect.h"
#include "framework/include/AfxString.h"

class CDocument;

class CArchive
{
public:
    enum Mode
    {
        store = 0,
        load = 1,
        bNoFlushOnDelete = 2,
        bNoByteSwap = 4
    };

    // A caller's buffer (lpBuf) must hold nBufSize bytes and outlive the archive.
    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = NULL);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    BOOL IsByteSwapping() const { return FALSE; }
    // TRUE when a loading archive has no read-ahead bytes left.
    BOOL IsBufferEmpty() const { return m_lpBufCur == m_lpBufMax; }
    CFile* GetFile() const { return m_pFile; }

    // The schema of the object being loaded, read once: the second call answers (UINT)-1.
    UINT GetObjectSchema();
    void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

    CDocument* m_pDocument;

    // Raw bytes. Read answers fewer bytes than asked only at the end of the file.
    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);
    // Storing: writes the buffer to the file. Loading: gives back the read-ahead bytes by seeking
    // the file to the archive's logical position.
    void Flush();
    void Close();
    // Detaches from the file without flushing.
    void Abort();

    // Text lines: WriteString writes the characters without terminator; ReadString reads up to and
    // without "\n" or "\r\n", answering FALSE (NULL) at the end of the file. The buffer form reads
    // at most nMax characters and then the terminator, so lpsz holds nMax + 1.
    void WriteString(LPCTSTR lpsz);
    LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
    BOOL ReadString(CString& rString);

    // Element counts: a WORD, or 0xFFFF followed by a DWORD.
    DWORD_PTR ReadCount();
    void WriteCount(DWORD_PTR dwCount);
    // Beyond the framework it mirrors: a count read is outside input. CheckLoadCount throws
    // endOfFile for a count of elements, each at least one byte, that the rest of a stream of known
    // length cannot hold, and answers whether the length was known; where it was not, a collection
    // makes room as its elements arrive (GetLoadStep), so a short stream never claims gigabytes.
    BOOL CheckLoadCount(DWORD_PTR nCount);
    static DWORD_PTR GetLoadStep(DWORD_PTR nLeft, DWORD_PTR nLoaded);

    // Objects and class records.
    CObject* ReadObject(const CRuntimeClass* pClass);
    void WriteObject(const CObject* pOb);
    CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = NULL, UINT* pSchema = NULL,
                             DWORD* pObTag = NULL);
    void WriteClass(const CRuntimeClass* pClassRef);
    void SerializeClass(const CRuntimeClass* pClassRef);
    // Registers an object (as if it had been written or read) so later references to it become
    // back-references.
    void MapObject(const CObject* pOb);
    // Sizing hints for the object maps; they must be set before the first object. The block size has
    // no use here: the store map allocates per entry.
    void SetStoreParams(UINT nHashSize = 2053, UINT nBlockSize = 128);
    void SetLoadParams(UINT nGrowBy = 1024);

    CArchive& operator<<(BYTE by);
    CArchive& operator<<(WORD w);
    CArchive& operator<<(LONG l);
    CArchive& operator<<(DWORD dw);
    CArchive& operator<<(float f);
    CArchive& operator<<(double d);
    CArchive& operator<<(LONGLONG dwdw);
    CArchive& operator<<(ULONGLONG dwdw);
    CArchive& operator<<(int i) { return *this << (LONG)i; }
    CArchive& operator<<(unsigned u) { return *this << (LONG)u; }
    CArchive& operator<<(short w) { return *this << (WORD)w; }
    CArchive& operator<<(char ch) { return *this << (BYTE)ch; }
    CArchive& operator<<(wchar_t ch) { return *this << (WORD)ch; }
    CArchive& operator<<(bool b) { return *this << (BYTE)(b ? 1 : 0); }
    CArchive& operator<<(const CObject* pOb)
    {
        WriteObject(pOb);
        return *this;
    }

    CArchive& operator>>(BYTE& by);
    CArchive& operator>>(WORD& w);
    CArchive& operator>>(LONG& l);
    CArchive& operator>>(DWORD& dw);
    CArchive& operator>>(float& f);
    CArchive& operator>>(double& d);
    CArchive& operator>>(LONGLONG& dwdw);
    CArchive& operator>>(ULONGLONG& dwdw);
    CArchive& operator>>(int& i) { return *this >> reinterpret_cast<LONG&>(i); }
    CArchive& operator>>(unsigned& u) { return *this >> reinterpret_cast<LONG&>(u); }
    CArchive& operator>>(short& w) { return *this >> reinterpret_cast<WORD&>(w); }
    CArchive& operator>>(char& ch) { return *this >> reinterpret_cast<BYTE&>(ch); }
    CArchive& operator>>(wchar_t& ch) { return *this >> reinterpret_cast<WORD&>(ch); }
    CArchive& operator>>(bool& b);
    CArchive& operator>>(CObject*& pOb)
    {
        pOb = ReadObject(NULL);
        return *this;
    }
    CArchive& operator>>(const CObject*& pOb)
    {
        pOb = ReadObject(NULL);
        return *this;
    }

    // The tags of the object stream.
    static const WORD wNullTag = 0;
    static const WORD wNewClassTag = 0xFFFF;
    static const WORD wClassTag = 0x8000;
    static const DWORD dwBigClassTag = 0x80000000;
    static const WORD wBigObjectTag = 0x7FFF;
    static const DWORD nMaxMapCount = 0x3FFFFFFE;
    // Objects read inside objects recurse through Serialize; real graphs nest a few levels, and a
    // hostile stream nesting thousands would overflow the stack (badIndex past this depth).
    static constexpr UINT nMaxObjectDepth = 256;
    // The first room a collection of unknown size gets; it then doubles as elements arrive.
    static constexpr DWORD_PTR nMinLoadStep = 1024;

private:
    struct LoadEntry
    {
        void* p;
        bool bClass;
    };

    void ThrowArchive(int cause) const;
    void CheckStoring() const;
    void CheckLoading() const;
    // Makes nBytes available in the load buffer, or throws endOfFile.
    void FillBuffer(UINT nBytes);
    BOOL TryFillBuffer(UINT nBytes);
    // Reads more of the file into the load buffer; FALSE when nothing more is there.
    BOOL ReadMore();
    void WriteBuffer();
    template <typename T> CArchive& WriteValue(T value);
    template <typename T> CArchive& ReadValue(T& value);
    void CheckCount() const;
    void InitMaps();

    UINT m_nMode;
    BOOL m_bUserBuf;
    int m_nBufSize;
    CFile* m_pFile;
    BYTE* m_lpBufCur;
    BYTE* m_lpBufMax;
    BYTE* m_lpBufStart;
    UINT m_nObjectSchema;
    CString m_strFileName;

    // Index 0 is the null object; every class and object written or read takes the next index.
    DWORD m_nMapCount;
    bool m_bMapsReady;
    std::unordered_map<const void*, DWORD> m_storeMap;
    std::vector<LoadEntry> m_loadArray;
    // Schemas read for versionable classes whose current schema differs.
    std::unordered_map<const CRuntimeClass*, UINT> m_schemaMap;
    UINT m_nHashSize;
    UINT m_nGrowSize;
    // Objects being read inside one another.
    UINT m_nObjectDepth;
};

// Strings in MFC's form: a BYTE length below 0xFF, else 0xFF and a WORD below 0xFFFF, else 0xFFFF
// and a DWORD (0xFFFFFFFF and a ULONGLONG beyond); wide strings start with 0xFF 0xFFFE. Either
// form reads into either string type, converted through the ANSI code page.
CArchive& AFXAPI operator<<(CArchive& ar, const CStringW& str);
CArchive& AFXAPI operator<<(CArchive& ar, const CStringA& str);
CArchive& AFXAPI operator>>(CArchive& ar, CStringW& str);
CArchive& AFXAPI operator>>(CArchive& ar, CStringA& str);
// Plain character pointers write the same forms; without these a literal would go to operator<<(bool).
CArchive& AFXAPI operator<<(CArchive& ar, LPCWSTR lpsz);
CArchive& AFXAPI operator<<(CArchive& ar, LPCSTR lpsz);

// Geometry as the raw structures: SIZE and POINT 8 bytes, RECT 16 bytes.
CArchive& AFXAPI operator<<(CArchive& ar, SIZE size);
CArchive& AFXAPI operator<<(CArchive& ar, POINT point);
CArchive& AFXAPI operator<<(CArchive& ar, const RECT& rect);
CArchive& AFXAPI operator>>(CArchive& ar, SIZE& size);
CArchive& AFXAPI operator>>(CArchive& ar, POINT& point);
CArchive& AFXAPI operator>>(CArchive& ar, RECT& rect);
