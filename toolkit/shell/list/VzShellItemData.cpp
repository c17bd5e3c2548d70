/*
 * Frees the watch a record owns and re-reads its stored shell attributes, telling whether they
 * differ.
 */
#include "toolkit/shell/list/VzShellItemData.h"

CVzShellItemData::~CVzShellItemData()
{
    delete m_pWatch;
}

bool CVzShellItemData::RefreshAttributes()
{
    const DWORD dwAttributes = m_pidl.GetAttributes(kAttributeMask);
    const bool bChanged = dwAttributes != m_dwAttributes;
    m_dwAttributes = dwAttributes;
    return bChanged;
}
