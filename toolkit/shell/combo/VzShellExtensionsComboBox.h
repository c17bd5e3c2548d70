// CVzShellExtensionsComboBox: the file dialog's file-type combo. It holds named lists of file patterns
// parsed from a filter string of name and pattern parts ("Text files|*.txt;*.log|All files|*.*||");
// the patterns of the name chosen in the drop-down are what the dialog hands to its folder list.
#pragma once

#include "toolkit/controls/combo/VzComboBox.h"
#include "toolkit/controls/ncscroll/VzNCSB.h"

#include "framework/include/afxtempl.h"

class CVzShellExtensionsComboBox : public CVzNCSB<CVzComboBox>
{
    DECLARE_DYNCREATE(CVzShellExtensionsComboBox)
public:
    CVzShellExtensionsComboBox() = default;
    ~CVzShellExtensionsComboBox() override;

    // Replaces the filters with those of the text; a pattern part not closed by "|" is dropped, and
    // two bars in a row (blanks between them included) end the text.
    void ParseFilterString(LPCTSTR lpszFilter);
    // Ignored for an empty name or list; a name given again is listed again, its later list replacing
    // the earlier one.
    void AddFilter(LPCTSTR lpszName, const CStringList& patterns);
    // The patterns of the name (null or empty: the combo's text); false when there is no name.
    bool GetFilterPatterns(LPCTSTR lpszName, CStringList& patterns) const;
    // The index of the first name whose patterns hold the extension ("txt", ".txt" or "*.txt") exactly;
    // -1 when none does.
    int FindFilterIndex(LPCTSTR lpszExtension) const;
    void RemoveAllFilters();

    int GetFilterCount() const { return static_cast<int>(m_listNames.GetCount()); }
    CString GetFilterName(int nIndex) const;
    // The patterns of the name last chosen in the drop-down.
    const CStringList& GetCurrentPatterns() const { return m_listCurrentPatterns; }
    // The fixed extension of the chosen name's first pattern (".txt" of "*.txt"), empty for "*.*" or a
    // wildcard.
    CString GetDefaultExtension() const;

protected:
    void PreSubclassWindow() override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    CStringList m_listCurrentPatterns;
    CStringList m_listNames;
    CMap<CString, LPCTSTR, CStringList*, CStringList*> m_mapPatterns;
};

// The extension of the pattern with blanks, quotes, '*' and '?' trimmed at the left, empty when it is
// ".*" or still holds a wildcard.
CString ShellPatternExtension(const CString& strPattern);
