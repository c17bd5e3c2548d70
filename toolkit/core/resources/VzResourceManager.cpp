// CVzResourceManager, in sections: construction and settings; right to left; locale formats;
// user-interface font. Lookups are in VzResourceManagerFind.cpp, typed loads in
// VzResourceManagerLoad.cpp.
#include "toolkit/core/resources/VzResourceManager.h"

#include "toolkit/paint/VzPaintManager.h"

// ApplySyncStream creates a manager from the class record in a stream, which needs the runtime
// class this macro supplies. A derived manager without its own macro is recorded, and so rebuilt,
// as its nearest base that has one.
IMPLEMENT_SERIAL(CVzResourceManager, CObject, 1)

const WORD CVzResourceManager::g_nDefaultLanguageId = 0x0409;

// ---- construction and settings ----

CVzResourceManager::CVzResourceManager()
    : m_nFlags(0), m_wLanguageId(g_nDefaultLanguageId), m_nRightToLeftOverride(kRightToLeftByLanguage)
{
}

CVzResourceManager::~CVzResourceManager() = default;

void CVzResourceManager::SerializeSettings(CArchive& ar)
{
    // The order must match the reads below. The right-to-left override, the font face and the
    // module list are not written, so they do not travel with a sync stream.
    if (ar.IsStoring()) {
        ar << DWORD(IsOwnLanguageAllowed() ? kOwnLanguage : 0) << DWORD(GetLanguageId()) << DWORD(0);
        return;
    }
    // The third value is unused but has to be read, or the archive would stop 4 bytes short of the
    // end of the 12-byte record.
    DWORD dwFlags = 0, dwLanguage = 0, dwReserved = 0;
    ar >> dwFlags >> dwLanguage >> dwReserved;
    // Going through the virtual setters lets a derived manager react to settings that arrive from
    // a stream. Flag bits other than kOwnLanguage are dropped.
    AllowOwnLanguage((dwFlags & kOwnLanguage) != 0);
    SetLanguageId(WORD(dwLanguage));
}

LPCDLGTEMPLATE CVzResourceManager::ReplaceDialogTemplate(LPCDLGTEMPLATE, CWnd*, bool, LPARAM)
{
    return NULL;
}

bool CVzResourceManager::IsOwnLanguageAllowed() const
{
    return (m_nFlags & kOwnLanguage) != 0;
}

void CVzResourceManager::AllowOwnLanguage(bool bAllow)
{
    if (bAllow)
        m_nFlags |= kOwnLanguage;
    else
        m_nFlags &= ~kOwnLanguage;
}

int CVzResourceManager::GetRightToLeftOverride() const
{
    return m_nRightToLeftOverride;
}

int CVzResourceManager::SetRightToLeftOverride(int nOverride)
{
    const int nOld = m_nRightToLeftOverride;
    m_nRightToLeftOverride = nOverride;
    return nOld;
}

WORD CVzResourceManager::GetLanguageId() const
{
    return m_wLanguageId;
}

// The id is stored whether or not the own language is allowed, but lookups and formats use it just
// while it is.
void CVzResourceManager::SetLanguageId(WORD wLanguageId)
{
    m_wLanguageId = wLanguageId;
}

WORD CVzResourceManager::GetDefaultLanguageId() const
{
    return g_nDefaultLanguageId;
}

// ---- right to left ----

bool CVzResourceManager::stat_IsRightToLeftLanguageId(WORD wLanguageId)
{
    // Whole ids are compared, sublanguage included. The first sixteen share primary language 0x01
    // with sublanguages 1 to 16, from 0x0401 to 0x4001, so the bare primary id 0x0001 is not
    // matched.
    static const WORD kRightToLeftIds[] = {0x0401, 0x0801, 0x0C01, 0x1001, 0x1401, 0x1801, 0x1C01, 0x2001,
                                           0x2401, 0x2801, 0x2C01, 0x3001, 0x3401, 0x3801, 0x3C01, 0x4001,
                                           0x040D, 0x0420, 0x0820, 0x0429, 0x0446, 0x0459, 0x0460, 0x0860};
    for (WORD wId : kRightToLeftIds)
        if (wId == wLanguageId)
            return true;
    return false;
}

int CVzResourceManager::IsRightToLeftLanguage() const
{
    const int nOverride = GetRightToLeftOverride();
    // An override comes back exactly as it was set, so a caller may see values other than 0 and 1.
    if (nOverride != kRightToLeftByLanguage)
        return nOverride;
    // With the own language allowed the user's setting has no say: a manager at 0x0409 answers 0
    // even for a user whose default is 0x040D.
    const WORD wLanguage = IsOwnLanguageAllowed() ? GetLanguageId() : ::GetUserDefaultLangID();
    return stat_IsRightToLeftLanguageId(wLanguage) ? 1 : 0;
}

// ---- locale formats ----

int CVzResourceManager::GetLocaleChain(LCID (&locales)[5]) const
{
    // Own language on fills the five slots exactly, own off fills three. A further locale needs a
    // larger array here and in the five format methods. An own language equal to the default one
    // is simply tried twice.
    int nCount = 0;
    if (IsOwnLanguageAllowed()) {
        locales[nCount++] = MAKELCID(GetLanguageId(), SORT_DEFAULT);
        locales[nCount++] = MAKELCID(GetDefaultLanguageId(), SORT_DEFAULT);
    }
    locales[nCount++] = LOCALE_USER_DEFAULT;
    locales[nCount++] = LOCALE_SYSTEM_DEFAULT;
    locales[nCount++] = 0;
    return nCount;
}

namespace {
// The Win32 format calls return 0 on failure and a character count otherwise, so 0 moves on to the
// next locale. A failure that has nothing to do with the locale, such as a buffer too small,
// repeats down the chain and ends as 0.
template <class Call> int FirstLocaleAnswer(const LCID* pLocales, int nCount, Call call)
{
    for (int i = 0; i < nCount; i++)
        if (const int nResult = call(pLocales[i]))
            return nResult;
    return 0;
}
} // namespace

int CVzResourceManager::GetLocaleInfo(LCTYPE lcType, LPTSTR lpszData, int nSize) const
{
    LCID locales[5];
    // GetLocaleChain fills the array while the arguments are evaluated, before FirstLocaleAnswer
    // reads it, so the order of the arguments does not matter.
    return FirstLocaleAnswer(locales, GetLocaleChain(locales),
                             [&](LCID lcid) { return ::GetLocaleInfoW(lcid, lcType, lpszData, nSize); });
}

int CVzResourceManager::GetTimeFormat(DWORD dwFlags, const SYSTEMTIME* pTime, LPCTSTR lpszFormat,
                                      LPTSTR lpszOut, int nSize) const
{
    LCID locales[5];
    return FirstLocaleAnswer(locales, GetLocaleChain(locales), [&](LCID lcid) {
        // A null format string means the own format of whichever locale answers, and a null time
        // means the current one.
        return ::GetTimeFormatW(lcid, dwFlags, pTime, lpszFormat, lpszOut, nSize);
    });
}

int CVzResourceManager::GetDateFormat(DWORD dwFlags, const SYSTEMTIME* pDate, LPCTSTR lpszFormat,
                                      LPTSTR lpszOut, int nSize) const
{
    LCID locales[5];
    return FirstLocaleAnswer(locales, GetLocaleChain(locales), [&](LCID lcid) {
        return ::GetDateFormatW(lcid, dwFlags, pDate, lpszFormat, lpszOut, nSize);
    });
}

int CVzResourceManager::GetNumberFormat(DWORD dwFlags, LPCTSTR lpszValue, const NUMBERFMT* pFormat,
                                        LPTSTR lpszOut, int nSize) const
{
    LCID locales[5];
    return FirstLocaleAnswer(locales, GetLocaleChain(locales), [&](LCID lcid) {
        // Windows wants dwFlags to be 0 when pFormat is given; otherwise the call fails for each
        // locale and the answer is 0.
        return ::GetNumberFormatW(lcid, dwFlags, lpszValue, pFormat, lpszOut, nSize);
    });
}

int CVzResourceManager::GetCurrencyFormat(DWORD dwFlags, LPCTSTR lpszValue, const CURRENCYFMT* pFormat,
                                          LPTSTR lpszOut, int nSize) const
{
    LCID locales[5];
    return FirstLocaleAnswer(locales, GetLocaleChain(locales), [&](LCID lcid) {
        return ::GetCurrencyFormatW(lcid, dwFlags, lpszValue, pFormat, lpszOut, nSize);
    });
}

// ---- user-interface font ----

LPCTSTR CVzResourceManager::GetUiFontFaceName() const
{
    // The pointer is into the manager's own string and holds until the face is changed.
    return m_strUiFontFaceName.IsEmpty() ? NULL : static_cast<LPCTSTR>(m_strUiFontFaceName);
}

void CVzResourceManager::SetUiFontFaceName(LPCTSTR lpszFaceName)
{
    // The face must fit LOGFONT::lfFaceName with its terminator.
    CString strFace = lpszFaceName != NULL ? CString(lpszFaceName).Left(kMaxFaceNameLength) : CString();
    // The comparison is made after cutting to 31 characters, so a longer name that was cut before
    // still counts as unchanged and the cached font is kept.
    if (strFace == m_strUiFontFaceName)
        return;
    m_strUiFontFaceName = strFace;
    // GetUiFont returns a font that exists without looking at the face, so the old one has to go
    // for the new face to take effect.
    m_fontUi.DeleteObject();
}

// The handle stays owned by m_fontUi; callers must not delete it. A failure leaves m_fontUi empty,
// so the next call tries again.
HFONT CVzResourceManager::GetUiFont()
{
    if (m_strUiFontFaceName.IsEmpty())
        return NULL;
    if (m_fontUi.GetSafeHandle() != NULL)
        return static_cast<HFONT>(m_fontUi.GetSafeHandle());
    LOGFONT lf = {};
    CVzPaintManager* pTheme = ::GetPaintManager();
    HGDIOBJ hBase = pTheme != NULL ? pTheme->fontNormal.GetSafeHandle() : NULL;
    // The base font gives the height, weight and other attributes; its face is replaced below.
    if (hBase == NULL)
        hBase = ::GetStockObject(DEFAULT_GUI_FONT);
    if (::GetObject(hBase, sizeof(lf), &lf) == 0)
        return NULL;
    lstrcpyn(lf.lfFaceName, m_strUiFontFaceName, LF_FACESIZE);
    if (!m_fontUi.CreateFontIndirect(&lf))
        return NULL;
    return static_cast<HFONT>(m_fontUi.GetSafeHandle());
}

void CVzResourceManager::ApplyUiFont(HWND hWnd, int nDepth, bool bRedraw)
{
    if (hWnd == NULL || !::IsWindow(hWnd))
        return;
    HFONT hFont = GetUiFont();
    // Without a face windows keep the fonts they have.
    if (hFont == NULL)
        return;
    ::SendMessage(hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), MAKELPARAM(bRedraw ? TRUE : FALSE, 0));
    // The depth counts levels below hWnd: 0 stops at the window itself, 1 takes in its children, 2
    // its grandchildren.
    if (nDepth == 0)
        return;
    for (HWND hChild = ::GetWindow(hWnd, GW_CHILD); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        ApplyUiFont(hChild, nDepth - 1, bRedraw);
}
