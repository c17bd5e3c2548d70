// CVzGDPI: the icon list every data provider keeps; cells name their icon by its index. The list
// owns its icons.
#pragma once

#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/grid/data/VzOwnedList.h"

template <class BASE> class CVzGDPI : public BASE
{
public:
    int GetIconCount() const override { return m_icons.GetCount(); }
    CVzCmdIcon* GetIcon(int nIndex) const override { return m_icons.Get(nIndex); }
    // A copy of the icon, or the icon itself which the list then owns; the index used, -1 for none.
    int AddIcon(CVzCmdIcon* pIcon, int nPosition, bool bCopy) override
    {
        if (!pIcon)
            return -1;
        return m_icons.Insert(bCopy ? new CVzCmdIcon(*pIcon) : pIcon, nPosition);
    }
    int DeleteIcons(int nPosition, int nCount) override { return m_icons.Delete(nPosition, nCount); }

private:
    CVzOwnedList<CVzCmdIcon> m_icons;
};
