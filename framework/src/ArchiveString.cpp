// Strings and geometry in archives.
#include "framework/include/afx.h"

#include <climits>

#include <algorithm>

namespace {
// Wide strings are marked by 0xFF followed by this WORD, then the length proper.
const WORD kUnicodeMarker = 0xFFFE;
// Strings are read in pieces of this many characters, so that a corrupt length in a short file
// fails at the end of the file instead of allocating the whole length first.
const int kReadChunk = 65536;

// Writes the shortest form that holds the length, each all-ones value announcing the next larger
// field. A wide string of 5 characters starts FF FE FF 05, one of 300 starts FF FE FF FF 2C 01.
void WriteStringLength(CArchive& ar, ULONGLONG nLength, bool bWide)
{
    if (bWide)
        ar << (BYTE)0xFF << kUnicodeMarker;
    if (nLength < 0xFF) {
        ar << (BYTE)nLength;
        return;
    }
    ar << (BYTE)0xFF;
    // The limit is 0xFFFE, not 0xFFFF, because a length WORD of 0xFFFE would be read back as the
    // wide marker. A length of 65534 therefore goes out as a DWORD.
    if (nLength < 0xFFFE) {
        ar << (WORD)nLength;
        return;
    }
    ar << (WORD)0xFFFF;
    if (nLength < 0xFFFFFFFF) {
        ar << (DWORD)nLength;
        return;
    }
    ar << (DWORD)0xFFFFFFFF << nLength;
}

// Answers the length in characters and whether the characters are wide.
ULONGLONG ReadStringLength(CArchive& ar, bool& bWide)
{
    bWide = false;
    BYTE bLength = 0;
    ar >> bLength;
    if (bLength < 0xFF)
        return bLength;
    WORD wLength = 0;
    ar >> wLength;
    // The marker is not a length: the length proper starts again from its byte form.
    if (wLength == kUnicodeMarker) {
        bWide = true;
        ar >> bLength;
        if (bLength < 0xFF)
            return bLength;
        ar >> wLength;
    }
    if (wLength < 0xFFFF)
        return wLength;
    DWORD dwLength = 0;
    ar >> dwLength;
    if (dwLength < 0xFFFFFFFF)
        return dwLength;
    ULONGLONG qwLength = 0;
    ar >> qwLength;
    return qwLength;
}

template <typename XCHAR> void ReadCharacters(CArchive& ar, CStringT<XCHAR>& str, ULONGLONG nLength)
{
    // Refused before anything is allocated. The limit keeps the character count and the byte
    // count, at two bytes a character, within an int.
    if (nLength > (ULONGLONG)(INT_MAX / 4))
        AfxThrowArchiveException(CArchiveException::badIndex, ar.GetFile()->GetFilePath());
    str.Empty();
    int nDone = 0;
    while ((ULONGLONG)nDone < nLength) {
        // A length of 100000 is read as 65536 characters and then 34464, and the string grows only
        // after the earlier piece has arrived.
        int nPiece = (int)std::min<ULONGLONG>(nLength - nDone, kReadChunk);
        XCHAR* pch = str.GetBuffer(nDone + nPiece);
        UINT nBytes = (UINT)nPiece * sizeof(XCHAR);
        if (ar.Read(pch + nDone, nBytes) != nBytes) {
            // Ends the GetBuffer access before throwing, leaving the string with the complete
            // pieces read so far.
            str.ReleaseBuffer(nDone);
            AfxThrowArchiveException(CArchiveException::endOfFile, ar.GetFile()->GetFilePath());
        }
        nDone += nPiece;
        str.ReleaseBuffer(nDone);
    }
}

template <typename XCHAR> void ReadString(CArchive& ar, CStringT<XCHAR>& str)
{
    bool bWide = false;
    ULONGLONG nLength = ReadStringLength(ar, bWide);
    // The archive's width decides how the bytes are read. If it matches the target they go
    // straight in; otherwise they are read into a string of the stored width, and the assignment
    // converts them.
    if (bWide == (sizeof(XCHAR) == sizeof(wchar_t))) {
        ReadCharacters(ar, str, nLength);
    } else if (bWide) {
        CStringW strWide;
        ReadCharacters(ar, strWide, nLength);
        str = strWide;
    } else {
        CStringA strNarrow;
        ReadCharacters(ar, strNarrow, nLength);
        str = strNarrow;
    }
}
} // namespace

CArchive& AFXAPI operator<<(CArchive& ar, const CStringW& str)
{
    WriteStringLength(ar, (ULONGLONG)str.GetLength(), true);
    // The prefix counts characters, whereas Write takes bytes.
    ar.Write(str.GetString(), (UINT)str.GetLength() * sizeof(wchar_t));
    return ar;
}

CArchive& AFXAPI operator<<(CArchive& ar, const CStringA& str)
{
    WriteStringLength(ar, (ULONGLONG)str.GetLength(), false);
    ar.Write(str.GetString(), (UINT)str.GetLength());
    return ar;
}

CArchive& AFXAPI operator<<(CArchive& ar, LPCWSTR lpsz)
{
    // Produces the same record as a CStringW, so the text is read back with the CString operators.
    int nLength = CStringW::StringLength(lpsz);
    WriteStringLength(ar, (ULONGLONG)nLength, true);
    ar.Write(lpsz, (UINT)nLength * sizeof(wchar_t));
    return ar;
}

CArchive& AFXAPI operator<<(CArchive& ar, LPCSTR lpsz)
{
    int nLength = CStringA::StringLength(lpsz);
    WriteStringLength(ar, (ULONGLONG)nLength, false);
    ar.Write(lpsz, (UINT)nLength);
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, CStringW& str)
{
    ReadString(ar, str);
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, CStringA& str)
{
    ReadString(ar, str);
    return ar;
}

CArchive& AFXAPI operator<<(CArchive& ar, SIZE size)
{
    // Stored as the raw structure with no tag or length, so the reader must ask for the same type
    // at the same place.
    ar.Write(&size, sizeof(SIZE));
    return ar;
}

CArchive& AFXAPI operator<<(CArchive& ar, POINT point)
{
    ar.Write(&point, sizeof(POINT));
    return ar;
}

CArchive& AFXAPI operator<<(CArchive& ar, const RECT& rect)
{
    ar.Write(&rect, sizeof(RECT));
    return ar;
}

namespace {
template <typename T> CArchive& ReadRaw(CArchive& ar, T& value)
{
    // Read reports a short count instead of throwing, so the check is made here. The value may
    // already be partly overwritten when this throws.
    if (ar.Read(&value, sizeof(T)) != sizeof(T))
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.GetFile()->GetFilePath());
    return ar;
}
} // namespace

CArchive& AFXAPI operator>>(CArchive& ar, SIZE& size)
{
    return ReadRaw(ar, size);
}

CArchive& AFXAPI operator>>(CArchive& ar, POINT& point)
{
    return ReadRaw(ar, point);
}

CArchive& AFXAPI operator>>(CArchive& ar, RECT& rect)
{
    return ReadRaw(ar, rect);
}
