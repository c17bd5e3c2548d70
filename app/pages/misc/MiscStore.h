// CMiscStore: the rows of the miscellaneous parameters page ("All parameters"), one per shown
// parameter: a choice among texts or a number, with the value the user may have changed. The toolkit's
// property grid is to show and edit them; until it exists the rows are the page's model only.
#pragma once

#include <afx.h>

#include <vector>

struct MiscChoice
{
    CString m_text;
    DWORD m_dwData = 0;
    bool m_bEnabled = true;
};

struct MiscRow
{
    CString m_caption;
    CString m_description;
    // A choice row (the meter's choices of two or three) has entries; a number row (an integer or a
    // real value) has none.
    bool m_bChoice = false;
    std::vector<MiscChoice> m_entries;
    int m_nSelected = -1;
    double m_value = 0.0;

    // The item data of the selected entry, 0 without a selection.
    DWORD SelectedData() const;
    // Selects the entry with the item data; false when there is none.
    bool SelectByData(DWORD dwData);
};

class CMiscStore
{
public:
    static constexpr wchar_t kName[] = L"All parameters";

    void RemoveAll() { m_rows.clear(); }

    std::vector<MiscRow> m_rows;
};
