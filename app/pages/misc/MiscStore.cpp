/*
 * Translates between a row's selected position and its entry's data; no valid selection reads as
 * 0, and the first duplicate wins.
 */
#include "MiscStore.h"

DWORD MiscRow::SelectedData() const
{
    return m_nSelected >= 0 && size_t(m_nSelected) < m_entries.size() ? m_entries[size_t(m_nSelected)].m_dwData : 0;
}

bool MiscRow::SelectByData(DWORD dwData)
{
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].m_dwData == dwData) {
            m_nSelected = int(i);
            return true;
        }
    }
    return false;
}
