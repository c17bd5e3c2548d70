// CVzShellExtensionsComboBox: the file dialog's file-type combo, filled from a filter string of
// name and pattern-list pairs ("Text files|*.txt;*.log|All files|*.*||"); each entry keeps its patterns.
#pragma once

#include <afxwin.h>
#include <afxtempl.h>

class CVzShellExtensionsComboBox : public CComboBox
{
public:
    // Parses the filter into entries; false for a filter without a complete pair.
    static bool ParseFilter(LPCTSTR lpszFilter, CStringArray& names, CArray<CStringArray*>& patterns);

    ~CVzShellExtensionsComboBox() override;

    // Replaces the entries (and the items, once the window exists).
    bool SetFilter(LPCTSTR lpszFilter);
    int GetEntryCount() const { return static_cast<int>(m_arrNames.GetSize()); }
    CString GetEntryName(int nEntry) const;
    // Patterns of an entry (-1: the selected one), as given.
    void GetPatterns(int nEntry, CStringList& patterns) const;
    // The fixed extension of the entry's first pattern (".txt" of "*.txt"), empty for "*.*" or a wildcard.
    CString GetDefaultExtension(int nEntry) const;
    // Fills the window's items from the entries.
    void FillItems();

private:
    void RemoveEntries();

    CStringArray m_arrNames;
    CArray<CStringArray*> m_arrPatterns;
};

// The extension of the pattern with blanks, quotes, '*' and '?' trimmed at the left, empty when it is
// ".*" or still holds a wildcard.
CString ShellPatternExtension(const CString& strPattern);
