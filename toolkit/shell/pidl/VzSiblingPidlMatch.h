// CVzSiblingPidlMatch: finds one absolute item-id list among the items of one folder. Comparing whole
// lists through the desktop binds every level on the way (the shell reads each folder's desktop.ini),
// so a folder of a few hundred items, refilled on every change notice, held its window for minutes.
// The folders of the two lists are compared once, then the last items alone, by that folder.
#pragma once

#include "toolkit/shell/pidl/VzPIDL.h"

class CVzSiblingPidlMatch
{
public:
    // pFolder, when given, is the folder that holds the list's last item.
    explicit CVzSiblingPidlMatch(LPCITEMIDLIST pidl, IShellFolder* pFolder = nullptr);
    ~CVzSiblingPidlMatch();
    CVzSiblingPidlMatch(const CVzSiblingPidlMatch&) = delete;
    CVzSiblingPidlMatch& operator=(const CVzSiblingPidlMatch&) = delete;

    // Meant for the items of one folder: the answer for their folder is kept for the next one.
    bool Matches(LPCITEMIDLIST pidlOther) const;

private:
    bool IsInSameFolder(LPCITEMIDLIST pidlOther, LPCITEMIDLIST pidlOtherLast) const;
    IShellFolder* Folder() const;

    LPCITEMIDLIST m_pidl;
    LPCITEMIDLIST m_pidlLast = nullptr;
    int m_nSize = 0;
    int m_nItems = 0;
    // The folder part of the last list whose folder was compared, and the answer.
    mutable CVzPIDL m_pidlCheckedFolder;
    mutable bool m_bCheckedSame = false;
    // Bound on the first comparison that needs it.
    mutable IShellFolder* m_pFolder = nullptr;
    mutable bool m_bFolderTried = false;
};
