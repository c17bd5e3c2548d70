// CStringT for wchar_t (CString) and char (CStringA).
// Sections: character traits; storage and copy-on-write; assignment and concatenation; comparison;
// extraction; changes in place; searching; formatting; buffer access; resources.
#include "framework/include/afx.h"

#include "framework/src/StringResource.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>
#include <wchar.h>
#include <wctype.h>

#include <algorithm>
#include <climits>

// ---------------------------------------------------------------------------------------------
// Character traits. The wide and narrow forms differ only here. The narrow form treats text as
// single bytes: double-byte code pages are not handled.
namespace {
// Implements one copy-on-write string template for wide and narrow text. A string holds a pointer
// to characters that follow a CStringData header with length, capacity and reference count. Copies
// share a block and raise nRefs; a change either goes through PrepareWrite, which gives the string
// a block of its own, or builds a new block and swaps it in. SetLength then records the length and
// writes the terminator. An nRefs of -1 marks a locked block, which is copied rather than shared.
// StringTraits supplies the calls that depend on the character type.
template <typename XCHAR> struct StringTraits;

// XCHAR is the string's own character type and YCHAR the other one; the conversion members go from
// YCHAR to XCHAR through the ANSI code page.
template <> struct StringTraits<wchar_t>
{
    typedef wchar_t XCHAR;
    typedef char YCHAR;
    static int Length(const wchar_t* p) { return (int)wcslen(p); }
    // The C runtime's wide printf: Microsoft's conversions (%s wide, %S narrow), whatever
    // __USE_MINGW_ANSI_STDIO says for the standard names.
    static int FormatLength(const wchar_t* f, va_list a) { return _vscwprintf(f, a); }
    static int Format(wchar_t* b, size_t n, const wchar_t* f, va_list a) { return _vsnwprintf(b, n, f, a); }
    static int Compare(const wchar_t* a, const wchar_t* b) { return wcscmp(a, b); }
    static int CompareNoCase(const wchar_t* a, const wchar_t* b) { return _wcsicmp(a, b); }
    static int Collate(const wchar_t* a, const wchar_t* b) { return wcscoll(a, b); }
    static int CollateNoCase(const wchar_t* a, const wchar_t* b) { return _wcsicoll(a, b); }
    static const wchar_t* FindString(const wchar_t* s, const wchar_t* sub) { return wcsstr(s, sub); }
    static const wchar_t* FindChar(const wchar_t* s, wchar_t c) { return wcschr(s, c); }
    static const wchar_t* FindCharReverse(const wchar_t* s, wchar_t c) { return wcsrchr(s, c); }
    static const wchar_t* FindOneOf(const wchar_t* s, const wchar_t* set) { return wcspbrk(s, set); }
    static int SpanIncluding(const wchar_t* s, const wchar_t* set) { return (int)wcsspn(s, set); }
    static int SpanExcluding(const wchar_t* s, const wchar_t* set) { return (int)wcscspn(s, set); }
    static bool IsSpace(wchar_t c) { return iswspace(c) != 0; }
    // The call takes a count, so embedded nulls do not stop the change of case.
    static void MakeLower(wchar_t* p, int n) { ::CharLowerBuffW(p, (DWORD)n); }
    static void MakeUpper(wchar_t* p, int n) { ::CharUpperBuffW(p, (DWORD)n); }
    // An output size of 0 makes the call measure. Lengths are passed without the terminator, so
    // the result does not count one either.
    static int ConvertedLength(const char* p, int n)
    {
        return ::MultiByteToWideChar(CP_ACP, 0, p, n, NULL, 0);
    }
    static int Convert(wchar_t* d, int nd, const char* p, int n)
    {
        return ::MultiByteToWideChar(CP_ACP, 0, p, n, d, nd);
    }
    static BSTR AllocSysString(const wchar_t* p, int n) { return ::SysAllocStringLen(p, (UINT)n); }
    static DWORD FormatMessage(const wchar_t* f, wchar_t** out, va_list* a)
    {
        // The system allocates the buffer and stores its address through out, which is why a
        // pointer to a pointer is cast. The caller releases it with LocalFree; a result of 0 means
        // there is no buffer to free.
        return ::FormatMessageW(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER, f, 0, 0,
                                reinterpret_cast<LPWSTR>(out), 0, a);
    }
};

template <> struct StringTraits<char>
{
    typedef char XCHAR;
    typedef wchar_t YCHAR;
    static int Length(const char* p) { return (int)strlen(p); }
    static int FormatLength(const char* f, va_list a) { return _vscprintf(f, a); }
    static int Format(char* b, size_t n, const char* f, va_list a) { return _vsnprintf(b, n, f, a); }
    static int Compare(const char* a, const char* b) { return strcmp(a, b); }
    static int CompareNoCase(const char* a, const char* b) { return _stricmp(a, b); }
    static int Collate(const char* a, const char* b) { return strcoll(a, b); }
    static int CollateNoCase(const char* a, const char* b) { return _stricoll(a, b); }
    static const char* FindString(const char* s, const char* sub) { return strstr(s, sub); }
    static const char* FindChar(const char* s, char c) { return strchr(s, c); }
    static const char* FindCharReverse(const char* s, char c) { return strrchr(s, c); }
    static const char* FindOneOf(const char* s, const char* set) { return strpbrk(s, set); }
    static int SpanIncluding(const char* s, const char* set) { return (int)strspn(s, set); }
    static int SpanExcluding(const char* s, const char* set) { return (int)strcspn(s, set); }
    // isspace is undefined for negative values, and a plain char above 127 may be negative, hence
    // the cast.
    static bool IsSpace(char c) { return isspace((unsigned char)c) != 0; }
    static void MakeLower(char* p, int n) { ::CharLowerBuffA(p, (DWORD)n); }
    static void MakeUpper(char* p, int n) { ::CharUpperBuffA(p, (DWORD)n); }
    static int ConvertedLength(const wchar_t* p, int n)
    {
        return ::WideCharToMultiByte(CP_ACP, 0, p, n, NULL, 0, NULL, NULL);
    }
    static int Convert(char* d, int nd, const wchar_t* p, int n)
    {
        return ::WideCharToMultiByte(CP_ACP, 0, p, n, d, nd, NULL, NULL);
    }
    static BSTR AllocSysString(const char* p, int n)
    {
        // A BSTR holds wide text, so the narrow text is measured, allocated for and then converted
        // in place. SysAllocStringLen adds the terminator itself.
        int nWide = StringTraits<wchar_t>::ConvertedLength(p, n);
        BSTR bstr = ::SysAllocStringLen(NULL, (UINT)nWide);
        if (bstr != NULL && nWide > 0)
            StringTraits<wchar_t>::Convert(bstr, nWide, p, n);
        return bstr;
    }
    static DWORD FormatMessage(const char* f, char** out, va_list* a)
    {
        return ::FormatMessageA(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER, f, 0, 0,
                                reinterpret_cast<LPSTR>(out), 0, a);
    }
};

// The one shared empty block: never freed, never written (writers allocate first).
struct NilBlock
{
    CStringData header;
    // This must follow the header directly: an empty string points here and reads a terminator in
    // either character width.
    wchar_t terminator[2];
};
// The count stays at 1, since copying and Release both skip this block.
NilBlock g_nilBlock = {{0, 0, 1}, {0, 0}};

// Strings grow by half their size again, so repeated appends stay linear.
int GrownAllocLength(int nOldAlloc, int nNeeded)
{
    // The sum is made in 64 bits so that it cannot overflow. A capacity of 100 with 101 needed
    // gives 150; with 400 needed it gives 400. The cap limits the spare room, not the needed size.
    long long nGrown = (long long)nOldAlloc + nOldAlloc / 2;
    if (nGrown > INT_MAX / 4)
        nGrown = INT_MAX / 4;
    return std::max(nNeeded, (int)nGrown);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Storage and copy-on-write.
template <typename BaseType> CStringData* CStringT<BaseType>::NilData() noexcept
{
    return &g_nilBlock.header;
}

template <typename BaseType> CStringData* CStringT<BaseType>::Allocate(int nAllocLength)
{
    // The limit keeps the header, the characters and the terminator within the range of int, so
    // the byte count below cannot overflow.
    if (nAllocLength < 0 || nAllocLength > (INT_MAX - (int)sizeof(CStringData)) / (int)sizeof(XCHAR) - 1)
        AfxThrowMemoryException();
    size_t nBytes = sizeof(CStringData) + (size_t)(nAllocLength + 1) * sizeof(XCHAR);
    CStringData* pData = static_cast<CStringData*>(malloc(nBytes));
    if (pData == NULL)
        AfxThrowMemoryException();
    pData->nDataLength = 0;
    pData->nAllocLength = nAllocLength;
    pData->nRefs = 1;
    // A new block is a valid empty string with one owner, whatever its capacity.
    static_cast<XCHAR*>(pData->data())[0] = 0;
    return pData;
}

template <typename BaseType> void CStringT<BaseType>::Release(CStringData* pData) noexcept
{
    if (pData == NilData())
        return;
    // A locked block has one owner and an nRefs of -1, so counting down would never reach 0; it is
    // freed at once.
    if (pData->IsLocked() || InterlockedDecrement(&pData->nRefs) == 0)
        free(pData);
}

// Makes the block this string's own with room for nLength characters, keeping the current
// characters (up to nLength); answers the characters to write.
template <typename BaseType> typename CStringT<BaseType>::PXSTR CStringT<BaseType>::PrepareWrite(int nLength)
{
    if (nLength < 0)
        AfxThrowInvalidArgException();
    CStringData* pOld = GetData();
    // The empty block counts as shared, so even a request for 0 characters gives a private block
    // that may be written.
    bool bShared = pOld == NilData() || (!pOld->IsLocked() && pOld->nRefs > 1);
    if (!bShared && pOld->nAllocLength >= nLength)
        return m_pszData;
    // Leaving a shared block takes just the room needed, while a private block that is too small
    // grows with spare room. A private capacity of 10 asked for 11 becomes 15; a shared text of 5
    // asked for 3 gets 5, so the old text still fits.
    int nAlloc =
        bShared ? std::max(nLength, pOld->nDataLength) : GrownAllocLength(pOld->nAllocLength, nLength);
    CStringData* pNew = Allocate(nAlloc);
    int nKeep = std::min(pOld->nDataLength, nAlloc);
    memcpy(pNew->data(), m_pszData, (size_t)nKeep * sizeof(XCHAR));
    pNew->nDataLength = nKeep;
    static_cast<XCHAR*>(pNew->data())[nKeep] = 0;
    // The lock belongs to the string, so it moves to the replacement block.
    if (pOld->IsLocked())
        pNew->nRefs = -1;
    // The old block is let go after the copy, because m_pszData still pointed into it.
    Release(pOld);
    Attach(pNew);
    return m_pszData;
}

template <typename BaseType> void CStringT<BaseType>::SetLength(int nLength)
{
    // The caller must already have a private block with room for nLength, as nothing is checked
    // here. The shared empty block is left alone because it must not be written.
    CStringData* pData = GetData();
    if (pData == NilData())
        return;
    pData->nDataLength = nLength;
    m_pszData[nLength] = 0;
}

template <typename BaseType> CStringT<BaseType>::CStringT() noexcept
{
    Attach(NilData());
}

template <typename BaseType> CStringT<BaseType>::CStringT(const CStringT& strSrc)
{
    CStringData* pSrc = strSrc.GetData();
    // A locked block may be changed through a raw pointer at any time, so its text is copied
    // instead of shared. Attaching the empty block first gives SetString a valid old block to
    // release.
    if (pSrc->IsLocked()) {
        Attach(NilData());
        SetString(strSrc.m_pszData, pSrc->nDataLength);
        return;
    }
    if (pSrc != NilData())
        InterlockedIncrement(&pSrc->nRefs);
    Attach(pSrc);
}

template <typename BaseType> CStringT<BaseType>::CStringT(CStringT&& strSrc) noexcept
{
    // The block passes over with its reference count or lock unchanged, and the source becomes
    // empty.
    m_pszData = strSrc.m_pszData;
    strSrc.Attach(NilData());
}

template <typename BaseType> CStringT<BaseType>::CStringT(PCXSTR pszSrc)
{
    Attach(NilData());
    // A non-null pointer with a value below 65536 is a resource ID made by MAKEINTRESOURCE, not an
    // address. If that string is not found, the new string stays empty.
    if (pszSrc != NULL && IS_INTRESOURCE(pszSrc))
        LoadString((UINT)(UINT_PTR)pszSrc);
    else
        SetString(pszSrc);
}

template <typename BaseType> CStringT<BaseType>::CStringT(PCXSTR pchSrc, int nLength)
{
    Attach(NilData());
    SetString(pchSrc, nLength);
}

template <typename BaseType> CStringT<BaseType>::CStringT(PCYSTR pszSrc)
{
    Attach(NilData());
    *this = pszSrc;
}

template <typename BaseType> CStringT<BaseType>::CStringT(PCYSTR pchSrc, int nLength)
{
    Attach(NilData());
    // Negative lengths are refused here because the conversion calls take -1 to mean text that
    // ends at a null.
    if (nLength < 0)
        AfxThrowInvalidArgException();
    AssignConverted(pchSrc, nLength);
}

template <typename BaseType> CStringT<BaseType>::CStringT(const unsigned char* pszSrc)
{
    Attach(NilData());
    *this = pszSrc;
}

template <typename BaseType> CStringT<BaseType>::CStringT(const CStringT<YCHAR>& strSrc)
{
    Attach(NilData());
    AssignConverted(strSrc.GetString(), strSrc.GetLength());
}

template <typename BaseType> CStringT<BaseType>::CStringT(XCHAR ch, int nRepeat)
{
    Attach(NilData());
    if (nRepeat > 0) {
        PXSTR psz = PrepareWrite(nRepeat);
        std::fill(psz, psz + nRepeat, ch);
        SetLength(nRepeat);
    }
}

template <typename BaseType> CStringT<BaseType>::CStringT(YCHAR ch, int nRepeat)
{
    Attach(NilData());
    if (nRepeat > 0) {
        // The character is converted once and the result repeated, which saves a conversion for
        // each copy.
        CStringT strOne(&ch, 1);
        XCHAR chConverted = strOne.IsEmpty() ? XCHAR(0) : strOne[0];
        *this = CStringT(chConverted, nRepeat);
    }
}

template <typename BaseType> CStringT<BaseType>::~CStringT()
{
    Release(GetData());
}

// ---------------------------------------------------------------------------------------------
// Assignment and concatenation.
template <typename BaseType> CStringT<BaseType>& CStringT<BaseType>::operator=(const CStringT& strSrc)
{
    CStringData* pSrc = strSrc.GetData();
    CStringData* pOld = GetData();
    if (pSrc == pOld)
        return *this;
    // A locked target must keep a block of its own, and a locked source must not be shared, so in
    // both cases the characters are copied.
    if (pOld->IsLocked() || pSrc->IsLocked()) {
        SetString(strSrc.m_pszData, pSrc->nDataLength);
        return *this;
    }
    if (pSrc != NilData())
        InterlockedIncrement(&pSrc->nRefs);
    Release(pOld);
    Attach(pSrc);
    return *this;
}

template <typename BaseType> CStringT<BaseType>& CStringT<BaseType>::operator=(CStringT&& strSrc) noexcept
{
    if (this != &strSrc) {
        // A locked target takes a copy and stays locked, and the source then keeps its text.
        // Otherwise the source's block is taken over without touching its count.
        if (GetData()->IsLocked()) {
            SetString(strSrc.m_pszData, strSrc.GetLength());
        } else {
            Release(GetData());
            m_pszData = strSrc.m_pszData;
            strSrc.Attach(NilData());
        }
    }
    return *this;
}

template <typename BaseType> CStringT<BaseType>& CStringT<BaseType>::operator=(PCXSTR pszSrc)
{
    SetString(pszSrc);
    return *this;
}

template <typename BaseType> CStringT<BaseType>& CStringT<BaseType>::operator=(PCYSTR pszSrc)
{
    AssignConverted(pszSrc, pszSrc != NULL ? StringTraits<YCHAR>::Length(pszSrc) : 0);
    return *this;
}

template <typename BaseType> CStringT<BaseType>& CStringT<BaseType>::operator=(const unsigned char* pszSrc)
{
    // Narrow strings take the bytes as they are; wide strings treat them as ANSI text and convert
    // them.
    if constexpr (sizeof(XCHAR) == 1)
        SetString(reinterpret_cast<PCXSTR>(pszSrc));
    else
        *this = reinterpret_cast<const char*>(pszSrc);
    return *this;
}

template <typename BaseType> CStringT<BaseType>& CStringT<BaseType>::operator=(const CStringT<YCHAR>& strSrc)
{
    AssignConverted(strSrc.GetString(), strSrc.GetLength());
    return *this;
}

template <typename BaseType> CStringT<BaseType>& CStringT<BaseType>::operator=(XCHAR ch)
{
    SetString(&ch, 1);
    return *this;
}

template <typename BaseType> CStringT<BaseType>& CStringT<BaseType>::operator=(YCHAR ch)
{
    AssignConverted(&ch, 1);
    return *this;
}

template <typename BaseType> void CStringT<BaseType>::AssignConverted(PCYSTR pszSrc, int nLength)
{
    if (pszSrc == NULL || nLength == 0) {
        Empty();
        return;
    }
    int nConverted = StringTraits<XCHAR>::ConvertedLength(pszSrc, nLength);
    // The source is not empty here, so a length of 0 means that the conversion failed.
    if (nConverted <= 0)
        AfxThrowInvalidArgException();
    // The text is converted into a separate string first, so this one keeps its old value if
    // allocation fails on the way.
    CStringT strConverted;
    PXSTR psz = strConverted.PrepareWrite(nConverted);
    StringTraits<XCHAR>::Convert(psz, nConverted, pszSrc, nLength);
    strConverted.SetLength(nConverted);
    *this = strConverted;
}

template <typename BaseType> void CStringT<BaseType>::SetString(PCXSTR pszSrc)
{
    SetString(pszSrc, pszSrc != NULL ? StringTraits<XCHAR>::Length(pszSrc) : 0);
}

template <typename BaseType> void CStringT<BaseType>::SetString(PCXSTR pszSrc, int nLength)
{
    if (nLength < 0 || (pszSrc == NULL && nLength != 0))
        AfxThrowInvalidArgException();
    if (nLength == 0) {
        Empty();
        return;
    }
    // The source may be this string's own characters: copy through a fresh block.
    CStringData* pOld = GetData();
    // The lock is noted now and set again on the new block, so that assigning to a locked string
    // leaves it locked.
    bool bLocked = pOld->IsLocked();
    CStringData* pNew = Allocate(nLength);
    memcpy(pNew->data(), pszSrc, (size_t)nLength * sizeof(XCHAR));
    pNew->nDataLength = nLength;
    static_cast<XCHAR*>(pNew->data())[nLength] = 0;
    if (bLocked)
        pNew->nRefs = -1;
    // Releasing before the copy would break s = s.GetString() + 2, where the source lies in the
    // old block.
    Release(pOld);
    Attach(pNew);
}

template <typename BaseType> void CStringT<BaseType>::Empty()
{
    CStringData* pData = GetData();
    if (pData == NilData())
        return;
    // A locked string keeps its block, since its owner may still hold the pointer; just the length
    // drops to 0.
    if (pData->IsLocked()) {
        SetLength(0);
        return;
    }
    Release(pData);
    Attach(NilData());
}

template <typename BaseType> void CStringT<BaseType>::Append(PCXSTR pszSrc, int nLength)
{
    if (nLength < 0 || (pszSrc == NULL && nLength != 0))
        AfxThrowInvalidArgException();
    if (nLength == 0)
        return;
    int nOldLength = GetLength();
    // The total is held to INT_MAX / 4 characters. Subtracting the old length avoids a sum that
    // could overflow.
    if (nLength > INT_MAX / 4 - nOldLength)
        AfxThrowMemoryException();
    // The source may lie inside this string's block, which PrepareWrite may free.
    PCXSTR pszOld = m_pszData;
    if (pszSrc >= pszOld && pszSrc <= pszOld + nOldLength) {
        // The copy has a fresh block outside this string, so the inner call does not take this
        // branch again.
        CStringT strCopy(pszSrc, nLength);
        Append(strCopy.m_pszData, nLength);
        return;
    }
    // The old length was read before this call, and the new text starts there, over the old
    // terminator.
    PXSTR psz = PrepareWrite(nOldLength + nLength);
    memcpy(psz + nOldLength, pszSrc, (size_t)nLength * sizeof(XCHAR));
    SetLength(nOldLength + nLength);
}

template <typename BaseType> void CStringT<BaseType>::Append(PCXSTR pszSrc)
{
    Append(pszSrc, pszSrc != NULL ? StringTraits<XCHAR>::Length(pszSrc) : 0);
}

template <typename BaseType> void CStringT<BaseType>::Append(const CStringT& strSrc)
{
    Append(strSrc.m_pszData, strSrc.GetLength());
}

template <typename BaseType> void CStringT<BaseType>::AppendChar(XCHAR ch)
{
    Append(&ch, 1);
}

template <typename BaseType> CStringT<BaseType>& CStringT<BaseType>::operator+=(const CStringT& str)
{
    Append(str);
    return *this;
}

template <typename BaseType> CStringT<BaseType>& CStringT<BaseType>::operator+=(PCXSTR psz)
{
    Append(psz);
    return *this;
}

template <typename BaseType> CStringT<BaseType>& CStringT<BaseType>::operator+=(PCYSTR psz)
{
    Append(CStringT(psz));
    return *this;
}

template <typename BaseType> CStringT<BaseType>& CStringT<BaseType>::operator+=(XCHAR ch)
{
    AppendChar(ch);
    return *this;
}

template <typename BaseType> CStringT<BaseType>& CStringT<BaseType>::operator+=(YCHAR ch)
{
    Append(CStringT(ch));
    return *this;
}

template <typename BaseType>
CStringT<BaseType> CStringT<BaseType>::Concat(const CStringT& str1, PCXSTR psz2, int nLength2)
{
    CStringT strResult;
    // Room for both parts is reserved at once, so neither append has to allocate again.
    strResult.Preallocate(str1.GetLength() + nLength2);
    strResult.Append(str1.m_pszData, str1.GetLength());
    strResult.Append(psz2, nLength2);
    return strResult;
}

template <typename BaseType>
CStringT<BaseType> CStringT<BaseType>::Concat(PCXSTR psz1, int nLength1, const CStringT& str2)
{
    CStringT strResult;
    strResult.Preallocate(nLength1 + str2.GetLength());
    strResult.Append(psz1, nLength1);
    strResult.Append(str2.m_pszData, str2.GetLength());
    return strResult;
}

// ---------------------------------------------------------------------------------------------
// Element access and comparison.
template <typename BaseType> typename CStringT<BaseType>::XCHAR CStringT<BaseType>::GetAt(int iChar) const
{
    // The index equal to the length is allowed and reads the terminator; SetAt refuses it, because
    // writing there would lose the terminator.
    if (iChar < 0 || iChar > GetLength())
        AfxThrowInvalidArgException();
    return m_pszData[iChar];
}

template <typename BaseType> void CStringT<BaseType>::SetAt(int iChar, XCHAR ch)
{
    if (iChar < 0 || iChar >= GetLength())
        AfxThrowInvalidArgException();
    // Taking a private block first keeps the change out of other strings that share the text.
    PrepareWrite(GetLength())[iChar] = ch;
}

template <typename BaseType> int CStringT<BaseType>::Compare(PCXSTR psz) const
{
    // NULL compares as an empty string, for which the string's own terminator is used. The
    // comparison stops at the first null, so text after an embedded null does not count.
    return StringTraits<XCHAR>::Compare(m_pszData, psz != NULL ? psz : m_pszData + GetLength());
}

template <typename BaseType> int CStringT<BaseType>::CompareNoCase(PCXSTR psz) const
{
    return StringTraits<XCHAR>::CompareNoCase(m_pszData, psz != NULL ? psz : m_pszData + GetLength());
}

template <typename BaseType> int CStringT<BaseType>::Collate(PCXSTR psz) const
{
    return StringTraits<XCHAR>::Collate(m_pszData, psz != NULL ? psz : m_pszData + GetLength());
}

template <typename BaseType> int CStringT<BaseType>::CollateNoCase(PCXSTR psz) const
{
    return StringTraits<XCHAR>::CollateNoCase(m_pszData, psz != NULL ? psz : m_pszData + GetLength());
}

template <typename BaseType> int PASCAL CStringT<BaseType>::StringLength(PCXSTR psz)
{
    return psz != NULL ? StringTraits<XCHAR>::Length(psz) : 0;
}

// ---------------------------------------------------------------------------------------------
// Extraction.
template <typename BaseType> CStringT<BaseType> CStringT<BaseType>::Mid(int iFirst) const
{
    // A negative start is treated as 0 before the subtraction, which could otherwise overflow. A
    // start past the end gives a negative count, which the other form turns into 0.
    return Mid(iFirst, GetLength() - std::max(iFirst, 0));
}

template <typename BaseType> CStringT<BaseType> CStringT<BaseType>::Mid(int iFirst, int nCount) const
{
    int nLength = GetLength();
    // The start is limited first because the limit for the count depends on it. On "abcdef",
    // Mid(4, 10) keeps the start 4, cuts the count to 2 and gives "ef".
    iFirst = std::clamp(iFirst, 0, nLength);
    nCount = std::clamp(nCount, 0, nLength - iFirst);
    // The whole string is returned as a copy that can share the block, so no characters are moved.
    if (iFirst == 0 && nCount == nLength)
        return *this;
    return CStringT(m_pszData + iFirst, nCount);
}

template <typename BaseType> CStringT<BaseType> CStringT<BaseType>::Left(int nCount) const
{
    return Mid(0, std::max(nCount, 0));
}

template <typename BaseType> CStringT<BaseType> CStringT<BaseType>::Right(int nCount) const
{
    int nLength = GetLength();
    nCount = std::clamp(nCount, 0, nLength);
    // Since nCount is already limited to the length, the start cannot be negative.
    return Mid(nLength - nCount, nCount);
}

template <typename BaseType> CStringT<BaseType> CStringT<BaseType>::SpanIncluding(PCXSTR pszCharSet) const
{
    return Left(StringTraits<XCHAR>::SpanIncluding(m_pszData, pszCharSet));
}

template <typename BaseType> CStringT<BaseType> CStringT<BaseType>::SpanExcluding(PCXSTR pszCharSet) const
{
    return Left(StringTraits<XCHAR>::SpanExcluding(m_pszData, pszCharSet));
}

// The next token after iStart, skipping leading delimiters; iStart moves past the token's delimiter,
// or becomes -1 when no token is left. Without delimiters the rest of the string is the one token
// (and iStart moves past the end, so that a loop over Tokenize ends).
template <typename BaseType>
CStringT<BaseType> CStringT<BaseType>::Tokenize(PCXSTR pszTokens, int& iStart) const
{
    // The -1 that ends a scan is refused as a start, so a loop must test iStart before it calls
    // again.
    if (iStart < 0)
        AfxThrowInvalidArgException();
    int nLength = GetLength();
    if (pszTokens == NULL || *pszTokens == 0) {
        if (iStart < nLength) {
            CStringT strToken(m_pszData + iStart, nLength - iStart);
            iStart = nLength + 1;
            return strToken;
        }
    } else if (iStart < nLength) {
        // On "a,,b" with "," the first call gives "a" and moves iStart to 2. The second skips the
        // comma at 2, gives "b" and sets iStart to 5, past the end, so the third call sets -1.
        int nIncluding = StringTraits<XCHAR>::SpanIncluding(m_pszData + iStart, pszTokens);
        if (iStart + nIncluding < nLength) {
            int iFrom = iStart + nIncluding;
            int nUntil = StringTraits<XCHAR>::SpanExcluding(m_pszData + iFrom, pszTokens);
            iStart = iFrom + nUntil + 1;
            return Mid(iFrom, nUntil);
        }
    }
    iStart = -1;
    return CStringT();
}

// ---------------------------------------------------------------------------------------------
// Changes in place.
template <typename BaseType> CStringT<BaseType>& CStringT<BaseType>::MakeUpper()
{
    int nLength = GetLength();
    // Skipping an empty string avoids giving it a private block for nothing.
    if (nLength > 0)
        StringTraits<XCHAR>::MakeUpper(PrepareWrite(nLength), nLength);
    return *this;
}

template <typename BaseType> CStringT<BaseType>& CStringT<BaseType>::MakeLower()
{
    int nLength = GetLength();
    if (nLength > 0)
        StringTraits<XCHAR>::MakeLower(PrepareWrite(nLength), nLength);
    return *this;
}

template <typename BaseType> CStringT<BaseType>& CStringT<BaseType>::MakeReverse()
{
    int nLength = GetLength();
    if (nLength > 1) {
        PXSTR psz = PrepareWrite(nLength);
        std::reverse(psz, psz + nLength);
    }
    return *this;
}

template <typename BaseType> int CStringT<BaseType>::Replace(XCHAR chOld, XCHAR chNew)
{
    int nLength = GetLength();
    int nCount = (int)std::count(m_pszData, m_pszData + nLength, chOld);
    // Counting first leaves a shared block shared when there is nothing to change. Equal
    // characters change nothing but are still counted in the result.
    if (nCount > 0 && chOld != chNew) {
        PXSTR psz = PrepareWrite(nLength);
        std::replace(psz, psz + nLength, chOld, chNew);
    }
    return nCount;
}

template <typename BaseType> int CStringT<BaseType>::Replace(PCXSTR pszOld, PCXSTR pszNew)
{
    int nOldLength = StringLength(pszOld);
    // An empty search text would match at each position without moving on, so it replaces nothing.
    if (nOldLength == 0)
        return 0;
    int nNewLength = StringLength(pszNew);
    int nCount = 0;
    CStringT strResult;
    PCXSTR pszStart = m_pszData;
    PCXSTR pszEnd = m_pszData + GetLength();
    // Occurrences are counted left to right without overlap; embedded nulls end a search run.
    for (PCXSTR pszScan = pszStart; pszScan < pszEnd;) {
        PCXSTR pszFound = StringTraits<XCHAR>::FindString(pszScan, pszOld);
        if (pszFound == NULL) {
            // The search stops at a null, so the scan goes on behind it. pszStart stays where it
            // was, so the passed text, null included, is copied with the next append.
            pszScan += StringTraits<XCHAR>::Length(pszScan) + 1;
            continue;
        }
        strResult.Append(pszStart, (int)(pszFound - pszStart));
        strResult.Append(pszNew, nNewLength);
        // The scan resumes behind the match: replacing "aa" with "b" in "aaa" matches once at 0
        // and gives "ba". The replacement itself is not searched.
        pszStart = pszScan = pszFound + nOldLength;
        ++nCount;
    }
    if (nCount > 0) {
        // The tail after the last match is added now. This string is unchanged until the
        // assignment, so pszOld and pszNew may point into it.
        strResult.Append(pszStart, (int)(pszEnd - pszStart));
        *this = strResult;
    }
    return nCount;
}

template <typename BaseType> int CStringT<BaseType>::Remove(XCHAR chRemove)
{
    int nLength = GetLength();
    int nCount = (int)std::count(m_pszData, m_pszData + nLength, chRemove);
    if (nCount > 0) {
        PXSTR psz = PrepareWrite(nLength);
        // std::remove moves the kept characters to the front and returns their end, which becomes
        // the new length.
        SetLength((int)(std::remove(psz, psz + nLength, chRemove) - psz));
    }
    return nCount;
}

template <typename BaseType> int CStringT<BaseType>::Insert(int iIndex, XCHAR ch)
{
    return Insert(iIndex, CStringT(ch, 1));
}

template <typename BaseType> int CStringT<BaseType>::Insert(int iIndex, PCXSTR psz)
{
    int nLength = GetLength();
    // Positions outside the text are moved to the nearest end: -3 inserts at the front, and 99 in
    // a short string appends.
    iIndex = std::clamp(iIndex, 0, nLength);
    int nInsert = StringLength(psz);
    if (nInsert > 0) {
        // The result is built apart, so psz may point into this string.
        CStringT strResult(m_pszData, iIndex);
        strResult.Append(psz, nInsert);
        strResult.Append(m_pszData + iIndex, nLength - iIndex);
        *this = strResult;
    }
    return GetLength();
}

template <typename BaseType> int CStringT<BaseType>::Delete(int iIndex, int nCount)
{
    int nLength = GetLength();
    iIndex = std::max(iIndex, 0);
    nCount = std::max(nCount, 0);
    // Comparing with the remainder avoids adding two large numbers. On "abcdef", Delete(4, 10) is
    // cut to 2 and leaves "abcd"; an index past the end makes the count negative and nothing is
    // deleted.
    if (nCount > nLength - iIndex)
        nCount = nLength - iIndex;
    if (nCount > 0) {
        PXSTR psz = PrepareWrite(nLength);
        // Source and target overlap, so memmove is needed here and memcpy would not do.
        memmove(psz + iIndex, psz + iIndex + nCount, (size_t)(nLength - iIndex - nCount) * sizeof(XCHAR));
        SetLength(nLength - nCount);
    }
    return GetLength();
}

template <typename BaseType> void CStringT<BaseType>::Truncate(int nNewLength)
{
    if (nNewLength < 0)
        AfxThrowInvalidArgException();
    // A length that is not shorter changes nothing, and the block may stay shared. Otherwise a
    // private block is taken before the terminator is written at the new end.
    if (nNewLength < GetLength()) {
        PrepareWrite(nNewLength);
        SetLength(nNewLength);
    }
}

template <typename BaseType> CStringT<BaseType>& CStringT<BaseType>::TrimRight()
{
    int nEnd = GetLength();
    while (nEnd > 0 && StringTraits<XCHAR>::IsSpace(m_pszData[nEnd - 1]))
        --nEnd;
    // The scan only reads, so a shared block is copied just when there is something to cut.
    Truncate(nEnd);
    return *this;
}

template <typename BaseType> CStringT<BaseType>& CStringT<BaseType>::TrimRight(XCHAR chTarget)
{
    int nEnd = GetLength();
    while (nEnd > 0 && m_pszData[nEnd - 1] == chTarget)
        --nEnd;
    Truncate(nEnd);
    return *this;
}

template <typename BaseType> CStringT<BaseType>& CStringT<BaseType>::TrimRight(PCXSTR pszTargets)
{
    if (pszTargets == NULL || *pszTargets == 0)
        return *this;
    int nEnd = GetLength();
    // strchr and wcschr also find the terminator of the set, so without the test for 0 an embedded
    // null would count as a character to trim.
    while (nEnd > 0 && m_pszData[nEnd - 1] != 0 &&
           StringTraits<XCHAR>::FindChar(pszTargets, m_pszData[nEnd - 1]))
        --nEnd;
    Truncate(nEnd);
    return *this;
}

template <typename BaseType> CStringT<BaseType>& CStringT<BaseType>::TrimLeft()
{
    int nStart = 0;
    while (nStart < GetLength() && StringTraits<XCHAR>::IsSpace(m_pszData[nStart]))
        ++nStart;
    // With nothing to trim, Mid(0) answers this same string and the assignment stops at the shared
    // block.
    return *this = Mid(nStart);
}

template <typename BaseType> CStringT<BaseType>& CStringT<BaseType>::TrimLeft(XCHAR chTarget)
{
    int nStart = 0;
    while (nStart < GetLength() && m_pszData[nStart] == chTarget)
        ++nStart;
    return *this = Mid(nStart);
}

template <typename BaseType> CStringT<BaseType>& CStringT<BaseType>::TrimLeft(PCXSTR pszTargets)
{
    if (pszTargets == NULL || *pszTargets == 0)
        return *this;
    int nStart = 0;
    // As in TrimRight, the test for 0 keeps an embedded null from matching the end of the set.
    while (nStart < GetLength() && m_pszData[nStart] != 0 &&
           StringTraits<XCHAR>::FindChar(pszTargets, m_pszData[nStart]))
        ++nStart;
    return *this = Mid(nStart);
}

template <typename BaseType> CStringT<BaseType>& CStringT<BaseType>::Trim()
{
    // The right end goes first, so the copy that TrimLeft may make is shorter.
    return TrimRight().TrimLeft();
}

template <typename BaseType> CStringT<BaseType>& CStringT<BaseType>::Trim(XCHAR chTarget)
{
    return TrimRight(chTarget).TrimLeft(chTarget);
}

template <typename BaseType> CStringT<BaseType>& CStringT<BaseType>::Trim(PCXSTR pszTargets)
{
    return TrimRight(pszTargets).TrimLeft(pszTargets);
}

// ---------------------------------------------------------------------------------------------
// Searching.
template <typename BaseType> int CStringT<BaseType>::Find(XCHAR ch, int iStart) const
{
    if (iStart < 0 || iStart >= GetLength())
        return -1;
    // The search ends at the first null after iStart, so text behind an embedded null is not
    // reached.
    PCXSTR psz = StringTraits<XCHAR>::FindChar(m_pszData + iStart, ch);
    return psz != NULL ? (int)(psz - m_pszData) : -1;
}

template <typename BaseType> int CStringT<BaseType>::Find(PCXSTR pszSub, int iStart) const
{
    // Unlike the search for a character, a start equal to the length is allowed, and an empty
    // pszSub is then found there.
    if (pszSub == NULL || iStart < 0 || iStart > GetLength())
        return -1;
    PCXSTR psz = StringTraits<XCHAR>::FindString(m_pszData + iStart, pszSub);
    return psz != NULL ? (int)(psz - m_pszData) : -1;
}

template <typename BaseType> int CStringT<BaseType>::ReverseFind(XCHAR ch) const
{
    // The runtime looks for the last match before the first null, not before the stored length.
    PCXSTR psz = StringTraits<XCHAR>::FindCharReverse(m_pszData, ch);
    return psz != NULL ? (int)(psz - m_pszData) : -1;
}

template <typename BaseType> int CStringT<BaseType>::FindOneOf(PCXSTR pszCharSet) const
{
    if (pszCharSet == NULL)
        return -1;
    PCXSTR psz = StringTraits<XCHAR>::FindOneOf(m_pszData, pszCharSet);
    return psz != NULL ? (int)(psz - m_pszData) : -1;
}

// ---------------------------------------------------------------------------------------------
// Formatting.
template <typename BaseType> void CStringT<BaseType>::AppendFormatV(PCXSTR pszFormat, va_list args)
{
    if (pszFormat == NULL)
        AfxThrowInvalidArgException();
    va_list argsForLength;
    // Measuring uses up an argument list, so it works on a copy and args stays fresh for the real
    // formatting.
    va_copy(argsForLength, args);
    int nFormatted = StringTraits<XCHAR>::FormatLength(pszFormat, argsForLength);
    va_end(argsForLength);
    if (nFormatted < 0)
        AfxThrowInvalidArgException();
    int nOldLength = GetLength();
    PXSTR psz = PrepareWrite(nOldLength + nFormatted);
    // The measured length leaves out the terminator. The extra 1 gives the runtime room to write
    // it, in the slot that Allocate reserves behind the capacity.
    StringTraits<XCHAR>::Format(psz + nOldLength, (size_t)nFormatted + 1, pszFormat, args);
    SetLength(nOldLength + nFormatted);
}

template <typename BaseType> void CStringT<BaseType>::FormatV(PCXSTR pszFormat, va_list args)
{
    // The format or an argument may point into this string, as in s.Format(_T("%s!"),
    // s.GetString()). Building apart keeps those characters valid until the result is assigned.
    CStringT strResult;
    strResult.AppendFormatV(pszFormat, args);
    *this = strResult;
}

template <typename BaseType> CStringT<BaseType> CStringT<BaseType>::LoadFormat(UINT nFormatID)
{
    CStringT strFormat;
    // A missing format would otherwise look like an empty one, so it throws.
    if (!strFormat.LoadString(nFormatID))
        AfxThrowResourceException();
    return strFormat;
}

template <typename BaseType>
void AFX_CDECL CStringT<BaseType>::FormatVarargs(BOOL bAppend, PCXSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    if (bAppend)
        AppendFormatV(pszFormat, args);
    else
        FormatV(pszFormat, args);
    va_end(args);
}

template <typename BaseType> void CStringT<BaseType>::FormatMessageV(PCXSTR pszFormat, va_list* pArgList)
{
    XCHAR* pszBuffer = NULL;
    if (StringTraits<XCHAR>::FormatMessage(pszFormat, &pszBuffer, pArgList) == 0) {
        // Only a lack of memory throws; any other result of 0 leaves an empty string.
        if (::GetLastError() == ERROR_NOT_ENOUGH_MEMORY)
            AfxThrowMemoryException();
        Empty();
        return;
    }
    *this = pszBuffer;
    ::LocalFree(pszBuffer);
}

template <typename BaseType> void AFX_CDECL CStringT<BaseType>::FormatMessageVarargs(PCXSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    FormatMessageV(pszFormat, &args);
    va_end(args);
}

// ---------------------------------------------------------------------------------------------
// Buffer access.
template <typename BaseType> typename CStringT<BaseType>::PXSTR CStringT<BaseType>::GetBuffer()
{
    return PrepareWrite(GetLength());
}

template <typename BaseType>
typename CStringT<BaseType>::PXSTR CStringT<BaseType>::GetBuffer(int nMinBufferLength)
{
    // The current text always fits, even if the caller asks for less. The stored length does not
    // change here, so after writing text of another length the caller must call ReleaseBuffer.
    return PrepareWrite(std::max(nMinBufferLength, GetLength()));
}

template <typename BaseType>
typename CStringT<BaseType>::PXSTR CStringT<BaseType>::GetBufferSetLength(int nLength)
{
    PXSTR psz = PrepareWrite(nLength);
    // The length is set before the caller writes, so characters beyond the old text are undefined
    // until filled in.
    SetLength(nLength);
    return psz;
}

template <typename BaseType> void CStringT<BaseType>::ReleaseBuffer(int nNewLength)
{
    CStringData* pData = GetData();
    if (pData == NilData())
        return;
    if (nNewLength < 0) {
        // The caller wrote a terminated string; the block's capacity bounds the search.
        PCXSTR pszEnd = std::find(m_pszData, m_pszData + pData->nAllocLength, XCHAR(0));
        // If no null is found, the whole capacity becomes the length, and SetLength puts the
        // terminator in the spare slot behind it.
        nNewLength = (int)(pszEnd - m_pszData);
    }
    if (nNewLength > pData->nAllocLength)
        AfxThrowInvalidArgException();
    SetLength(nNewLength);
}

template <typename BaseType> void CStringT<BaseType>::ReleaseBufferSetLength(int nNewLength)
{
    // Here a negative length is an error, while ReleaseBuffer takes it as a request to search for
    // the end.
    if (nNewLength < 0)
        AfxThrowInvalidArgException();
    ReleaseBuffer(nNewLength);
}

template <typename BaseType> typename CStringT<BaseType>::PXSTR CStringT<BaseType>::LockBuffer()
{
    PXSTR psz = PrepareWrite(std::max(GetLength(), 1));
    // PrepareWrite has made the block private, so no other string is affected. From now on a copy
    // of this string gets its own characters.
    GetData()->nRefs = -1;
    return psz;
}

template <typename BaseType> void CStringT<BaseType>::UnlockBuffer()
{
    CStringData* pData = GetData();
    if (pData->IsLocked())
        pData->nRefs = 1;
}

template <typename BaseType> void CStringT<BaseType>::FreeExtra()
{
    CStringData* pData = GetData();
    if (pData == NilData() || pData->nAllocLength == pData->nDataLength)
        return;
    // An empty string needs no block of its own and goes back to the shared one, unless it is
    // locked.
    if (pData->nDataLength == 0 && !pData->IsLocked()) {
        Empty();
        return;
    }
    CStringData* pNew = Allocate(pData->nDataLength);
    // One more character than the length is copied, which brings the terminator along.
    memcpy(pNew->data(), m_pszData, (size_t)(pData->nDataLength + 1) * sizeof(XCHAR));
    pNew->nDataLength = pData->nDataLength;
    if (pData->IsLocked())
        pNew->nRefs = -1;
    Release(pData);
    Attach(pNew);
}

template <typename BaseType> void CStringT<BaseType>::Preallocate(int nLength)
{
    // The larger of the two lengths is used, so a small request does not cut the text.
    PrepareWrite(std::max(nLength, GetLength()));
}

// ---------------------------------------------------------------------------------------------
// Resources and OLE strings.
template <typename BaseType> BOOL CStringT<BaseType>::LoadString(UINT nID)
{
    return LoadString(AfxFindStringResourceHandle(nID), nID);
}

template <typename BaseType> BOOL CStringT<BaseType>::LoadString(HINSTANCE hInstance, UINT nID)
{
    const wchar_t* pch = NULL;
    int nLength = 0;
    // If the string is not found, the current text stays as it was.
    if (!AfxFindStringInModule(hInstance, nID, &pch, &nLength))
        return FALSE;
    // Resource text is wide and comes with its length, so the wide string copies it directly and
    // the narrow one converts it.
    if constexpr (sizeof(XCHAR) == sizeof(wchar_t))
        SetString(pch, nLength);
    else
        AssignConverted(pch, nLength);
    return TRUE;
}

template <typename BaseType> BSTR CStringT<BaseType>::AllocSysString() const
{
    // The new BSTR belongs to the caller, who frees it with SysFreeString.
    BSTR bstr = StringTraits<XCHAR>::AllocSysString(m_pszData, GetLength());
    if (bstr == NULL)
        AfxThrowMemoryException();
    return bstr;
}

// The member bodies are in this source file, so they are instantiated here for both character
// types; code elsewhere links to these two classes.
template class CStringT<wchar_t>;
template class CStringT<char>;
