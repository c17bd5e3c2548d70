// CVzShellItemData: the record behind every row of the shell list and every item of the shell tree: its
// kind, absolute item-id list, an owned watch (tree items) and the attributes last read.
#pragma once

#include "toolkit/shell/pidl/VzPIDL.h"
#include "toolkit/shell/watch/VzSWDC.h"

class CVzShellItemData
{
public:
    enum Kind : int { kOrdinary = 0, kRoot = 1, kParent = 2 };
    // The attributes kept: file system, folder, ancestor, removable, link, share, read-only, hidden.
    static constexpr DWORD kAttributeMask = 0x720F0000;

    CVzShellItemData() = default;
    CVzShellItemData(const CVzShellItemData&) = delete;
    CVzShellItemData& operator=(const CVzShellItemData&) = delete;
    virtual ~CVzShellItemData();

    virtual bool IsValid() const { return !m_pidl.IsEmpty(); }
    // True when they changed.
    bool RefreshAttributes();

    int m_nKind = kOrdinary;
    CVzPIDL m_pidl;
    CVzSWDC* m_pWatch = nullptr;
    DWORD m_dwAttributes = 0;
};
