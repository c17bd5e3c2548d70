#include "VzShellExtensionsComboBox.h"

namespace {
const LPCTSTR kTrimAtLeft = _T(" \r\n\t\"*?");
const LPCTSTR kTrimAtRight = _T(" \r\n\t\"");
} // namespace

CString ShellPatternExtension(const CString& strPattern)
{
    CString strExtension = strPattern;
    strExtension.TrimLeft(kTrimAtLeft);
    strExtension.TrimRight(kTrimAtRight);
    if (strExtension == _T(".*") || strExtension.FindOneOf(_T("*?")) >= 0)
        return CString();
    if (!strExtension.IsEmpty() && strExtension[0] != _T('.'))
        strExtension = _T(".") + strExtension;
    return strExtension;
}

bool CVzShellExtensionsComboBox::ParseFilter(LPCTSTR lpszFilter, CStringArray& names,
                                             CArray<CStringArray*>& patterns)
{
    if (lpszFilter == nullptr)
        return false;
    CStringArray parts;
    CString strFilter(lpszFilter);
    int nStart = 0;
    for (;;) {
        const int nBar = strFilter.Find(_T('|'), nStart);
        if (nBar < 0)
            break;
        parts.Add(strFilter.Mid(nStart, nBar - nStart));
        nStart = nBar + 1;
    }
    for (INT_PTR i = 0; i + 1 < parts.GetSize(); i += 2) {
        if (parts[i].IsEmpty())
            break;
        auto pList = new CStringArray;
        CString strPatterns = parts[i + 1];
        int nPos = 0;
        for (CString strPattern = strPatterns.Tokenize(_T(";"), nPos); nPos >= 0;
             strPattern = strPatterns.Tokenize(_T(";"), nPos)) {
            strPattern.Trim();
            if (!strPattern.IsEmpty())
                pList->Add(strPattern);
        }
        names.Add(parts[i]);
        patterns.Add(pList);
    }
    return names.GetSize() > 0;
}

CVzShellExtensionsComboBox::~CVzShellExtensionsComboBox()
{
    RemoveEntries();
}

void CVzShellExtensionsComboBox::RemoveEntries()
{
    for (INT_PTR i = 0; i < m_arrPatterns.GetSize(); ++i)
        delete m_arrPatterns[i];
    m_arrPatterns.RemoveAll();
    m_arrNames.RemoveAll();
}

bool CVzShellExtensionsComboBox::SetFilter(LPCTSTR lpszFilter)
{
    RemoveEntries();
    const bool bOk = ParseFilter(lpszFilter, m_arrNames, m_arrPatterns);
    if (m_hWnd != NULL)
        FillItems();
    return bOk;
}

void CVzShellExtensionsComboBox::FillItems()
{
    ResetContent();
    for (INT_PTR i = 0; i < m_arrNames.GetSize(); ++i)
        AddString(m_arrNames[i]);
}

CString CVzShellExtensionsComboBox::GetEntryName(int nEntry) const
{
    return nEntry >= 0 && nEntry < m_arrNames.GetSize() ? m_arrNames[nEntry] : CString();
}

void CVzShellExtensionsComboBox::GetPatterns(int nEntry, CStringList& patterns) const
{
    patterns.RemoveAll();
    if (nEntry < 0 && m_hWnd != NULL)
        nEntry = GetCurSel();
    if (nEntry < 0 || nEntry >= m_arrPatterns.GetSize())
        return;
    const CStringArray& list = *m_arrPatterns[nEntry];
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        patterns.AddTail(list[i]);
}

CString CVzShellExtensionsComboBox::GetDefaultExtension(int nEntry) const
{
    CStringList patterns;
    GetPatterns(nEntry, patterns);
    return patterns.IsEmpty() ? CString() : ShellPatternExtension(patterns.GetHead());
}
