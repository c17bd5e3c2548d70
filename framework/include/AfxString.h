// CString (wide) and CStringA (narrow): reference-counted strings with copy-on-write, formatting
// through the C runtime's printf family with Microsoft's conversions (in a wide format %s is a wide
// string, %S a narrow one), and conversion between the two forms through the ANSI code page.
// Both are one template, CStringT, instantiated in String.cpp for wchar_t and char.
#pragma once

#include <windows.h>
#include <oleauto.h>
#include <stdarg.h>

#include <compare>
#include <type_traits>

#include "framework/include/AfxDefs.h"

// The block in front of a string's characters. A block shared by several strings is copied before
// one of them writes (copy-on-write); a locked block (nRefs < 0) is never shared.
struct CStringData
{
    int nDataLength;  // characters, without the terminator
    int nAllocLength; // characters the block can hold, without the terminator
    volatile LONG nRefs;

    void* data() { return this + 1; }
    bool IsLocked() const { return nRefs < 0; }
};

template <typename BaseType> class CStringT;

// What a formatting argument passes through "...": itself, or a string object's characters.
template <typename T> inline const T& AfxPassVararg(const T& value)
{
    return value;
}
template <typename BaseType> inline const BaseType* AfxPassVararg(const CStringT<BaseType>& str);

template <typename BaseType> class CStringT
{
public:
    typedef BaseType XCHAR;
    typedef BaseType* PXSTR;
    typedef const BaseType* PCXSTR;
    typedef std::conditional_t<sizeof(BaseType) == 1, wchar_t, char> YCHAR;
    typedef YCHAR* PYSTR;
    typedef const YCHAR* PCYSTR;

    // Construction. A PCXSTR made by MAKEINTRESOURCE loads that string resource.
    CStringT() noexcept;
    CStringT(const CStringT& strSrc);
    CStringT(CStringT&& strSrc) noexcept;
    CStringT(PCXSTR pszSrc);
    CStringT(PCXSTR pchSrc, int nLength);
    CStringT(PCYSTR pszSrc);
    CStringT(PCYSTR pchSrc, int nLength);
    CStringT(const unsigned char* pszSrc);
    CStringT(const CStringT<YCHAR>& strSrc);
    explicit CStringT(XCHAR ch, int nRepeat = 1);
    explicit CStringT(YCHAR ch, int nRepeat = 1);
    ~CStringT();

    CStringT& operator=(const CStringT& strSrc);
    CStringT& operator=(CStringT&& strSrc) noexcept;
    CStringT& operator=(PCXSTR pszSrc);
    CStringT& operator=(PCYSTR pszSrc);
    CStringT& operator=(const unsigned char* pszSrc);
    CStringT& operator=(const CStringT<YCHAR>& strSrc);
    CStringT& operator=(XCHAR ch);
    CStringT& operator=(YCHAR ch);

    CStringT& operator+=(const CStringT& str);
    CStringT& operator+=(PCXSTR psz);
    CStringT& operator+=(PCYSTR psz);
    CStringT& operator+=(XCHAR ch);
    CStringT& operator+=(YCHAR ch);

    // Attributes and element access.
    int GetLength() const noexcept { return GetData()->nDataLength; }
    int GetAllocLength() const noexcept { return GetData()->nAllocLength; }
    bool IsEmpty() const noexcept { return GetLength() == 0; }
    PCXSTR GetString() const noexcept { return m_pszData; }
    operator PCXSTR() const noexcept { return m_pszData; }
    void Empty();
    XCHAR GetAt(int iChar) const;
    void SetAt(int iChar, XCHAR ch);
    // A template so that any integral index beats the built-in subscript through operator PCXSTR.
    template <typename Index, std::enable_if_t<std::is_integral_v<Index>, int> = 0>
    XCHAR operator[](Index iChar) const
    {
        return GetAt(static_cast<int>(iChar));
    }

    void SetString(PCXSTR pszSrc);
    void SetString(PCXSTR pszSrc, int nLength);
    void Append(PCXSTR pszSrc);
    void Append(PCXSTR pszSrc, int nLength);
    void Append(const CStringT& strSrc);
    void AppendChar(XCHAR ch);

    // Comparison.
    int Compare(PCXSTR psz) const;
    int CompareNoCase(PCXSTR psz) const;
    int Collate(PCXSTR psz) const;
    int CollateNoCase(PCXSTR psz) const;

    // Extraction.
    CStringT Mid(int iFirst) const;
    CStringT Mid(int iFirst, int nCount) const;
    CStringT Left(int nCount) const;
    CStringT Right(int nCount) const;
    CStringT SpanIncluding(PCXSTR pszCharSet) const;
    CStringT SpanExcluding(PCXSTR pszCharSet) const;
    CStringT Tokenize(PCXSTR pszTokens, int& iStart) const;

    // Changes in place; each answers the string or the count of characters changed.
    CStringT& MakeUpper();
    CStringT& MakeLower();
    CStringT& MakeReverse();
    int Replace(XCHAR chOld, XCHAR chNew);
    int Replace(PCXSTR pszOld, PCXSTR pszNew);
    int Remove(XCHAR chRemove);
    int Insert(int iIndex, XCHAR ch);
    int Insert(int iIndex, PCXSTR psz);
    int Delete(int iIndex, int nCount = 1);
    void Truncate(int nNewLength);
    CStringT& Trim();
    CStringT& Trim(XCHAR chTarget);
    CStringT& Trim(PCXSTR pszTargets);
    CStringT& TrimLeft();
    CStringT& TrimLeft(XCHAR chTarget);
    CStringT& TrimLeft(PCXSTR pszTargets);
    CStringT& TrimRight();
    CStringT& TrimRight(XCHAR chTarget);
    CStringT& TrimRight(PCXSTR pszTargets);

    // Searching; -1 when not found.
    int Find(XCHAR ch, int iStart = 0) const;
    int Find(PCXSTR pszSub, int iStart = 0) const;
    int ReverseFind(XCHAR ch) const;
    int FindOneOf(PCXSTR pszCharSet) const;

    // Formatting through the C runtime; a format id is loaded from the string resources first.
    // String objects among the arguments are passed as their character pointers, as MFC code
    // expects (a class object cannot travel through "..." with this compiler).
    template <typename... Args> void Format(PCXSTR pszFormat, const Args&... args)
    {
        FormatVarargs(FALSE, pszFormat, AfxPassVararg(args)...);
    }
    template <typename... Args> void Format(UINT nFormatID, const Args&... args)
    {
        FormatVarargs(FALSE, LoadFormat(nFormatID).GetString(), AfxPassVararg(args)...);
    }
    template <typename... Args> void AppendFormat(PCXSTR pszFormat, const Args&... args)
    {
        FormatVarargs(TRUE, pszFormat, AfxPassVararg(args)...);
    }
    template <typename... Args> void AppendFormat(UINT nFormatID, const Args&... args)
    {
        FormatVarargs(TRUE, LoadFormat(nFormatID).GetString(), AfxPassVararg(args)...);
    }
    void FormatV(PCXSTR pszFormat, va_list args);
    void AppendFormatV(PCXSTR pszFormat, va_list args);
    // %1, %2 ... inserts as FormatMessage understands them.
    template <typename... Args> void FormatMessage(PCXSTR pszFormat, const Args&... args)
    {
        FormatMessageVarargs(pszFormat, AfxPassVararg(args)...);
    }
    template <typename... Args> void FormatMessage(UINT nFormatID, const Args&... args)
    {
        FormatMessageVarargs(LoadFormat(nFormatID).GetString(), AfxPassVararg(args)...);
    }
    void FormatMessageV(PCXSTR pszFormat, va_list* pArgList);

    // Direct buffer access. The buffer belongs to this string alone until ReleaseBuffer.
    PXSTR GetBuffer();
    PXSTR GetBuffer(int nMinBufferLength);
    PXSTR GetBufferSetLength(int nLength);
    void ReleaseBuffer(int nNewLength = -1);
    void ReleaseBufferSetLength(int nNewLength);
    PXSTR LockBuffer();
    void UnlockBuffer();
    void FreeExtra();
    void Preallocate(int nLength);

    // String resources of the module that holds nID (see AfxFindStringResourceHandle).
    BOOL LoadString(UINT nID);
    BOOL LoadString(HINSTANCE hInstance, UINT nID);

    BSTR AllocSysString() const;

    static int PASCAL StringLength(PCXSTR psz);

    // Operators. operator== serves != as well; <=> serves <, <=, >, >=.
    friend CStringT operator+(const CStringT& str1, const CStringT& str2)
    {
        return Concat(str1, str2, str2.GetLength());
    }
    friend CStringT operator+(const CStringT& str1, PCXSTR psz2)
    {
        return Concat(str1, psz2, StringLength(psz2));
    }
    friend CStringT operator+(PCXSTR psz1, const CStringT& str2)
    {
        return Concat(psz1, StringLength(psz1), str2);
    }
    friend CStringT operator+(const CStringT& str1, XCHAR ch2) { return Concat(str1, &ch2, 1); }
    friend CStringT operator+(XCHAR ch1, const CStringT& str2) { return Concat(&ch1, 1, str2); }
    friend CStringT operator+(const CStringT& str1, YCHAR ch2) { return str1 + CStringT(ch2); }
    friend CStringT operator+(YCHAR ch1, const CStringT& str2) { return CStringT(ch1) + str2; }

    friend bool operator==(const CStringT& str1, const CStringT& str2)
    {
        return str1.GetLength() == str2.GetLength() && str1.Compare(str2) == 0;
    }
    friend bool operator==(const CStringT& str1, PCXSTR psz2) { return str1.Compare(psz2) == 0; }
    friend bool operator==(const CStringT& str1, XCHAR ch2)
    {
        return str1.GetLength() == 1 && str1[0] == ch2;
    }
    friend std::strong_ordering operator<=>(const CStringT& str1, const CStringT& str2)
    {
        return str1.Compare(str2) <=> 0;
    }
    friend std::strong_ordering operator<=>(const CStringT& str1, PCXSTR psz2)
    {
        return str1.Compare(psz2) <=> 0;
    }

private:
    CStringData* GetData() const noexcept { return reinterpret_cast<CStringData*>(m_pszData) - 1; }
    void Attach(CStringData* pData) noexcept { m_pszData = static_cast<PXSTR>(pData->data()); }
    static CStringData* NilData() noexcept;
    static CStringData* Allocate(int nAllocLength);
    static void Release(CStringData* pData) noexcept;
    PXSTR PrepareWrite(int nLength);
    void SetLength(int nLength);
    void AssignConverted(PCYSTR pszSrc, int nLength);
    static CStringT Concat(const CStringT& str1, PCXSTR psz2, int nLength2);
    static CStringT Concat(PCXSTR psz1, int nLength1, const CStringT& str2);
    static CStringT LoadFormat(UINT nFormatID);
    void AFX_CDECL FormatVarargs(BOOL bAppend, PCXSTR pszFormat, ...);
    void AFX_CDECL FormatMessageVarargs(PCXSTR pszFormat, ...);

    PXSTR m_pszData;
};

template <typename BaseType> inline const BaseType* AfxPassVararg(const CStringT<BaseType>& str)
{
    return str.GetString();
}

extern template class CStringT<wchar_t>;
extern template class CStringT<char>;

typedef CStringT<wchar_t> CStringW;
typedef CStringT<char> CStringA;
typedef CStringW CString;

// Replace %1 (and %2) in the string resource nIDS with lpsz1 (and lpsz2).
void AFXAPI AfxFormatString1(CString& rString, UINT nIDS, LPCTSTR lpsz1);
void AFXAPI AfxFormatString2(CString& rString, UINT nIDS, LPCTSTR lpsz1, LPCTSTR lpsz2);
// Replace %1 to %9 and %A to %Z in lpszFormat by the strings of rglpsz; a missing one gives "?".
void AFXAPI AfxFormatStrings(CString& rString, LPCTSTR lpszFormat, LPCTSTR const* rglpsz, int nString);
void AFXAPI AfxFormatStrings(CString& rString, UINT nIDS, LPCTSTR const* rglpsz, int nString);
// Load a string resource into a buffer (truncated to nMaxBuf - 1 characters); answers its length.
int AFXAPI AfxLoadString(UINT nIDS, LPTSTR lpszBuf, UINT nMaxBuf = 256);
