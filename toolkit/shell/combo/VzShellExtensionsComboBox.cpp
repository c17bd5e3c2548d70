// CVzShellExtensionsComboBox
//   ---- Filters ----   parsing, adding, look-ups by name and by extension
//   ---- Window ----    the names as items, the chosen name's patterns
#include "toolkit/shell/combo/VzShellExtensionsComboBox.h"

namespace {
// '*' and '?' are trimmed at the left but not at the right: "*.txt" becomes ".txt", while "*.tx?"
// keeps its wildcard and is then refused.
const LPCTSTR kTrimAtLeft = _T(" \r\n\t\"*?");
const LPCTSTR kTrimAtRight = _T(" \r\n\t\"");
const LPCTSTR kBlanks = _T(" \r\n\t");
const LPCTSTR kBlanksAndQuotes = _T(" \r\n\t\"");
} // namespace

// Its run-time base is the themed combo: the scroll-bar wrapper template has no class record.
IMPLEMENT_DYNCREATE(CVzShellExtensionsComboBox, CVzComboBox)

CString ShellPatternExtension(const CString& strPattern)
{
    CString strExtension = strPattern;
    strExtension.TrimLeft(kTrimAtLeft);
    strExtension.TrimRight(kTrimAtRight);
    // "*.*" has become ".*" by now and gives no extension, just as ".t?t" does.
    if (strExtension == _T(".*") || strExtension.FindOneOf(_T("*?")) >= 0)
        return CString();
    if (!strExtension.IsEmpty() && strExtension[0] != _T('.'))
        strExtension = _T(".") + strExtension;
    return strExtension;
}

CVzShellExtensionsComboBox::~CVzShellExtensionsComboBox()
{
    RemoveAllFilters();
}

// ---- Filters ----

void CVzShellExtensionsComboBox::ParseFilterString(LPCTSTR lpszFilter)
{
    if (lpszFilter == nullptr || *lpszFilter == 0)
        return;
    CString strFilter(lpszFilter);
    strFilter.Trim(kBlanks);
    if (strFilter.IsEmpty())
        return;
    // Reached when there is text to parse; a null, empty or blank string leaves the existing
    // filters alone.
    RemoveAllFilters();
    CString strName, strPattern;
    CStringList patterns;
    bool bInName = true;
    int nBars = 0;
    // In "Text|*.txt;*.log|All|*.*||" the first bar ends the name, ';' stores "*.txt", and the
    // second bar stores "*.log" and adds the filter. After "*.*" one bar adds the second filter
    // and the next, finding nBars at 1, ends the loop.
    for (int i = 0; i < strFilter.GetLength(); ++i) {
        const TCHAR c = strFilter[i];
        if (c == _T('|')) {
            if (nBars == 1)
                break;
            if (!bInName) {
                patterns.AddTail(strPattern);
                AddFilter(strName, patterns);
                strName.Empty();
                strPattern.Empty();
                patterns.RemoveAll();
            }
            bInName = !bInName;
            ++nBars;
            continue;
        }
        // Blanks in a pattern part are dropped and do not break a run of bars: "| |" ends the text.
        if (c == _T(' ') && !bInName)
            continue;
        // A ';' separates patterns in a pattern part, but is an ordinary character in a name.
        if (c == _T(';') && !bInName) {
            patterns.AddTail(strPattern);
            strPattern.Empty();
        } else if (bInName) {
            strName += c;
        } else {
            strPattern += c;
        }
        nBars = 0;
    }
}

void CVzShellExtensionsComboBox::AddFilter(LPCTSTR lpszName, const CStringList& patterns)
{
    if (lpszName == nullptr || *lpszName == 0 || patterns.IsEmpty())
        return;
    m_listNames.AddTail(lpszName);
    // The map holds raw pointers that this class owns, so the list of a repeated name is deleted
    // before SetAt overwrites its pointer. Both entries in m_listNames then lead to the new list.
    CStringList* pOld = nullptr;
    if (m_mapPatterns.Lookup(lpszName, pOld))
        delete pOld;
    auto pList = new CStringList;
    // This AddTail overload copies the strings but takes a non-const pointer; the cast does not
    // alter the caller's list.
    pList->AddTail(const_cast<CStringList*>(&patterns));
    m_mapPatterns.SetAt(lpszName, pList);
}

bool CVzShellExtensionsComboBox::GetFilterPatterns(LPCTSTR lpszName, CStringList& patterns) const
{
    CString strName(lpszName);
    if (strName.IsEmpty() && m_hWnd != NULL)
        GetWindowText(strName);
    if (strName.IsEmpty())
        return false;
    // An unknown name therefore leaves the caller's list empty, whereas a missing name returned
    // earlier and left it unchanged.
    patterns.RemoveAll();
    CStringList* pList = nullptr;
    if (!m_mapPatterns.Lookup(strName, pList))
        return false;
    patterns.AddTail(pList);
    return true;
}

int CVzShellExtensionsComboBox::FindFilterIndex(LPCTSTR lpszExtension) const
{
    if (lpszExtension == nullptr || *lpszExtension == 0)
        return -1;
    CString strWanted(lpszExtension);
    strWanted.Trim(kBlanksAndQuotes);
    if (strWanted.IsEmpty())
        return -1;
    // Brings the text to the stored form: "txt" and ".txt" both become "*.txt". The search then
    // compares whole strings with regard to case, so "*.TXT" does not match "*.txt".
    if (strWanted.GetLength() >= 2 && strWanted[0] != _T('*'))
        strWanted = (strWanted[0] == _T('.') ? _T("*") : _T("*.")) + strWanted;
    int nIndex = 0;
    for (POSITION pos = m_listNames.GetHeadPosition(); pos != nullptr; ++nIndex) {
        CStringList* pList = nullptr;
        // GetNext moves pos on even when the look-up fails, which keeps nIndex in step with the
        // names and with GetFilterName.
        if (m_mapPatterns.Lookup(m_listNames.GetNext(pos), pList) && pList->Find(strWanted) != nullptr)
            return nIndex;
    }
    return -1;
}

void CVzShellExtensionsComboBox::RemoveAllFilters()
{
    // The lists are freed before the map is emptied, since RemoveAll drops the pointers without
    // deleting what they point to.
    for (POSITION pos = m_mapPatterns.GetStartPosition(); pos != nullptr;) {
        CString strName;
        CStringList* pList = nullptr;
        m_mapPatterns.GetNextAssoc(pos, strName, pList);
        delete pList;
    }
    m_mapPatterns.RemoveAll();
    m_listCurrentPatterns.RemoveAll();
    m_listNames.RemoveAll();
}

CString CVzShellExtensionsComboBox::GetFilterName(int nIndex) const
{
    // Both a negative index and one past the end lead to an empty name.
    const POSITION pos = nIndex >= 0 ? m_listNames.FindIndex(nIndex) : nullptr;
    return pos != nullptr ? m_listNames.GetAt(pos) : CString();
}

CString CVzShellExtensionsComboBox::GetDefaultExtension() const
{
    // Goes by the combo's current text, not by the last pick, and uses the first pattern alone:
    // "*.jpg;*.png" gives ".jpg".
    CStringList patterns;
    return GetFilterPatterns(nullptr, patterns) && !patterns.IsEmpty()
               ? ShellPatternExtension(patterns.GetHead())
               : CString();
}

// ---- Window ----

void CVzShellExtensionsComboBox::PreSubclassWindow()
{
    CVzNCSB<CVzComboBox>::PreSubclassWindow();
    // The names become items at this point, so filters should be parsed before the window is
    // attached; adding one later does not put it into the drop-down.
    for (POSITION pos = m_listNames.GetHeadPosition(); pos != nullptr;)
        AddString(m_listNames.GetNext(pos));
    // Selecting by code sends no CBN_SELENDOK, so GetCurrentPatterns stays empty until the user
    // picks an entry.
    if (!m_listNames.IsEmpty())
        SetCurSel(0);
}

BOOL CVzShellExtensionsComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND && HIWORD(wParam) == CBN_SELENDOK && GetCurSel() >= 0) {
        // Patterns are looked up by the item's text, the map's key, and refreshed before the base
        // class handles the notification. A text without a filter leaves the list empty.
        m_listCurrentPatterns.RemoveAll();
        CString strName;
        GetLBText(GetCurSel(), strName);
        CStringList* pList = nullptr;
        if (m_mapPatterns.Lookup(strName, pList))
            m_listCurrentPatterns.AddTail(pList);
    }
    return CVzNCSB<CVzComboBox>::OnChildNotify(message, wParam, lParam, pResult);
}
