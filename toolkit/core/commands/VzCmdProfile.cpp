// CVzCmdProfile. Sections: construction, item management, icons, notifications. Imports are in
// VzCmdProfileImport.cpp, the usage statistics in VzCmdProfileState.cpp.
#include "toolkit/core/commands/VzCmdProfile.h"

#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/core/commands/VzCmdItem.h"

// ---- Construction ----

CVzCmdProfile::CVzCmdProfile(LPCTSTR lpszName) : m_sName(lpszName ? lpszName : _T("")), m_mapCmds(10) {}

CVzCmdProfile::~CVzCmdProfile()
{
    // CmdRemoveAll is virtual, but a destructor calls this class's own version, so a derived
    // override does not run here.
    CmdRemoveAll();
}

// CmdSetup and AssignFromOther make their stored items here, so an override can choose a derived
// item type. The map owns the result, and it is freed with delete.
CVzCmdItem* CVzCmdProfile::CreateCmdItem(const CVzCmdItem& item)
{
    return new CVzCmdItem(item);
}

void CVzCmdProfile::AssignFromOther(const CVzCmdProfile& other)
{
    // Without this test, CmdRemoveAll would delete the very items that are about to be copied.
    if (&other == this)
        return;
    CmdRemoveAll();
    m_sName = other.m_sName;
    m_nUsageThreshold = other.m_nUsageThreshold;
    m_nTotalUsage = other.m_nTotalUsage;
    m_dwValue = other.m_dwValue;
    for (POSITION pos = other.GetFirstCmdPosition(); pos;) {
        CVzCmdItem* pCopy = CreateCmdItem(*other.GetNextCmd(pos));
        // The copy must point back to this profile, not to the one its source belongs to.
        pCopy->m_pProfile = this;
        m_mapCmds.SetAt(pCopy->m_nCmdId, pCopy);
    }
    // Items refer to icons by array index, so the icons are copied in the source's order: index 3
    // there is index 3 here.
    for (INT_PTR i = 0; i < other.m_arrIcons.GetSize(); ++i)
        m_arrIcons.Add(new CVzCmdIcon(*other.m_arrIcons[i]));
}

// Needs a non-null pos. GetNextAssoc moves pos on before the item is handed back, and sets it to
// null after the last one, which ends the callers' loops.
CVzCmdItem* CVzCmdProfile::GetNextCmd(POSITION& pos) const
{
    UINT nCmdId = 0;
    CVzCmdItem* pItem = nullptr;
    m_mapCmds.GetNextAssoc(pos, nCmdId, pItem);
    return pItem;
}

// ---- Item management ----

bool CVzCmdProfile::CmdSetup(const CVzCmdItem& item, bool bReplace, bool* pbAdded)
{
    if (pbAdded)
        *pbAdded = false;
    if (!CVzCmdItem::IsRegistrableId(item.m_nCmdId))
        return false;
    // A stored item is updated in place, so pointers to it stay valid. The result is true here as
    // well; only *pbAdded tells an update from an addition.
    if (CVzCmdItem* pStored = CmdGetPtr(item.m_nCmdId)) {
        if (bReplace)
            pStored->MergeFromOther(item);
        else
            pStored->FillEmptyFromOther(item);
        return true;
    }
    CVzCmdItem* pCopy = CreateCmdItem(item);
    pCopy->m_pProfile = this;
    m_mapCmds.SetAt(item.m_nCmdId, pCopy);
    if (pbAdded)
        *pbAdded = true;
    return true;
}

CVzCmdItem* CVzCmdProfile::CmdAllocPtr(UINT nCmdId)
{
    if (nCmdId == 0) {
        // Searches from 0xFFFE down and stops at the first free id: with 0xFFFE and 0xFFFD taken,
        // it picks 0xFFFC. If no id is free, nCmdId stays 0.
        for (UINT nCandidate = kHighestAllocatedId; nCandidate > 0 && nCmdId == 0; --nCandidate) {
            if (!CmdIsRegistered(nCandidate))
                nCmdId = nCandidate;
        }
        if (nCmdId == 0)
            return nullptr;
    } else if (CmdIsRegistered(nCmdId)) {
        return nullptr;
    }
    if (!CmdSetup(CVzCmdItem(nCmdId)))
        return nullptr;
    // CmdSetup stored a copy of the temporary, so the item that the profile owns has to be looked
    // up.
    return CmdGetPtr(nCmdId);
}

CVzCmdItem* CVzCmdProfile::CmdGetPtr(UINT nCmdId) const
{
    CVzCmdItem* pItem = nullptr;
    return m_mapCmds.Lookup(nCmdId, pItem) ? pItem : nullptr;
}

bool CVzCmdProfile::CmdIsRegistered(UINT nCmdId) const
{
    return CmdGetPtr(nCmdId) != nullptr;
}

// True means that the id is not registered afterwards. A registrable id with no item therefore
// gives true with *pbRemoved false.
bool CVzCmdProfile::CmdRemove(UINT nCmdId, bool* pbRemoved)
{
    if (pbRemoved)
        *pbRemoved = false;
    if (!CVzCmdItem::IsRegistrableId(nCmdId))
        return false;
    CVzCmdItem* pItem = CmdGetPtr(nCmdId);
    if (!pItem)
        return true;
    const int nIconIndex = pItem->m_nIconIndex;
    // The item leaves the map before it is deleted and before RemoveIconAt, which walks the map
    // and would otherwise touch freed memory. The icon index is saved first for the same reason.
    m_mapCmds.RemoveKey(nCmdId);
    delete pItem;
    if (nIconIndex >= 0 && nIconIndex < m_arrIcons.GetSize())
        RemoveIconAt(nIconIndex);
    if (pbRemoved)
        *pbRemoved = true;
    return true;
}

void CVzCmdProfile::CmdRemoveAll()
{
    RemoveAllIcons();
    // The map holds dangling pointers until RemoveAll below, so nothing may look up a command in
    // between.
    for (POSITION pos = GetFirstCmdPosition(); pos;)
        delete GetNextCmd(pos);
    m_mapCmds.RemoveAll();
}

void CVzCmdProfile::CmdRemoveByMask(DWORD dwStateMask, DWORD dwExtraMask, bool bAllStateBits,
                                    bool bAllExtraBits)
{
    // The ids are collected first because CmdRemove changes the map, which must not happen while
    // pos is walking it.
    CArray<UINT, UINT> arrDoomed;
    for (POSITION pos = GetFirstCmdPosition(); pos;) {
        const CVzCmdItem* pItem = GetNextCmd(pos);
        const DWORD dwState = pItem->m_dwStateFlags & dwStateMask;
        const DWORD dwExtra = pItem->m_dwExtraFlags & dwExtraMask;
        // With mask 0x6 and state 0x2, the item matches on any bit, but not when bAllStateBits
        // asks for both. A mask of 0 never matches, and a match on either the state or the extra
        // flags is enough.
        const bool bStateMatch = dwState != 0 && (!bAllStateBits || dwState == dwStateMask);
        const bool bExtraMatch = dwExtra != 0 && (!bAllExtraBits || dwExtra == dwExtraMask);
        if (bStateMatch || bExtraMatch)
            arrDoomed.Add(pItem->m_nCmdId);
    }
    for (INT_PTR i = 0; i < arrDoomed.GetSize(); ++i)
        CmdRemove(arrDoomed[i]);
}

bool CVzCmdProfile::SetBasicCommands(const UINT* pIds, bool bOn)
{
    if (!pIds)
        return false;
    bool bAllSet = true;
    // The list ends at id 0. A system command or unknown id makes the result false, but the
    // remaining ids are still processed.
    for (; *pIds != 0; ++pIds) {
        CVzCmdItem* pItem = CVzCmdItem::IsSystemCommand(*pIds) ? nullptr : CmdGetPtr(*pIds);
        if (!pItem) {
            bAllSet = false;
            continue;
        }
        pItem->SetBasic(bOn);
    }
    return bAllSet;
}

void CVzCmdProfile::ResetUsageStatistics()
{
    for (POSITION pos = GetFirstCmdPosition(); pos;)
        GetNextCmd(pos)->ResetUsage();
    m_nTotalUsage = 0;
}

// ---- Icons ----

int CVzCmdProfile::AppendIcon(CVzCmdIcon* pIcon)
{
    return int(m_arrIcons.Add(pIcon));
}

// The index must be valid; callers check it. Removing icon 2 turns an item's index 3 into 2,
// leaves 1 alone and sets 2 to -1.
void CVzCmdProfile::RemoveIconAt(int nIndex)
{
    delete m_arrIcons[nIndex];
    m_arrIcons.RemoveAt(nIndex);
    for (POSITION pos = GetFirstCmdPosition(); pos;) {
        CVzCmdItem* pItem = GetNextCmd(pos);
        // An item that shared the removed icon must not inherit its neighbour's.
        if (pItem->m_nIconIndex == nIndex)
            pItem->m_nIconIndex = -1;
        else if (pItem->m_nIconIndex > nIndex)
            --pItem->m_nIconIndex;
    }
}

void CVzCmdProfile::RemoveAllIcons()
{
    for (INT_PTR i = 0; i < m_arrIcons.GetSize(); ++i)
        delete m_arrIcons[i];
    m_arrIcons.RemoveAll();
}

bool CVzCmdProfile::CmdSetIcon(UINT nCmdId, CVzCmdIcon* pIcon, bool bTakeOwnership)
{
    CVzCmdItem* pItem = CVzCmdItem::IsRegistrableId(nCmdId) ? CmdGetPtr(nCmdId) : nullptr;
    if (!pItem)
        return false;
    // An empty icon means removal. As the command exists, the call will succeed, so an icon handed
    // over is deleted here.
    if (pIcon && pIcon->IsEmpty()) {
        if (bTakeOwnership)
            delete pIcon;
        pIcon = nullptr;
    }
    const bool bHasIcon = pItem->m_nIconIndex >= 0 && pItem->m_nIconIndex < m_arrIcons.GetSize();
    if (!pIcon) {
        if (bHasIcon)
            RemoveIconAt(pItem->m_nIconIndex);
        // RemoveIconAt has already reset a valid index; this also clears one that lay outside the
        // array.
        pItem->m_nIconIndex = -1;
        return true;
    }
    if (!bHasIcon) {
        pItem->m_nIconIndex = AppendIcon(bTakeOwnership ? pIcon : new CVzCmdIcon(*pIcon));
    } else if (bTakeOwnership) {
        // Setting the icon already stored must stop here, or the delete below would free it and
        // leave a dangling pointer in the array.
        if (m_arrIcons[pItem->m_nIconIndex] == pIcon)
            return true;
        delete m_arrIcons[pItem->m_nIconIndex];
        m_arrIcons[pItem->m_nIconIndex] = pIcon;
    } else {
        // The stored icon object is kept and overwritten, so pointers from CmdGetIconPtr stay
        // valid, and every item sharing the index shows the change.
        m_arrIcons[pItem->m_nIconIndex]->AssignFromOther(*pIcon);
    }
    return true;
}

bool CVzCmdProfile::CmdSetIconFromIcon(UINT nCmdId, const CVzCmdIcon& icon)
{
    if (icon.IsEmpty())
        return CmdSetIcon(nCmdId, nullptr, false);
    CVzCmdIcon* pCopy = new CVzCmdIcon(icon);
    // Ownership passes only on success, so a copy refused for an unknown command is still ours to
    // delete.
    if (CmdSetIcon(nCmdId, pCopy, true))
        return true;
    delete pCopy;
    return false;
}

bool CVzCmdProfile::CmdSetIconFromBitmapPart(UINT nCmdId, const CVzBitmap& bitmap, COLORREF clrTransparent,
                                             const RECT& rect)
{
    if (bitmap.IsEmpty())
        return CmdSetIcon(nCmdId, nullptr, false);
    // The picture is built in a local icon, so a failure while cutting or keying it leaves the
    // command's present icon untouched.
    CVzCmdIcon icon;
    CVzBitmap& image = icon.GetNormalImage();
    if (!image.AssignFromOtherPart(bitmap, &rect))
        return false;
    if (clrTransparent != kNoColor && (!image.Make32() || !image.SetAlphaInColorRange(clrTransparent, 0, 0)))
        return false;
    icon.OnIconChanged();
    return CmdSetIconFromIcon(nCmdId, icon);
}

CVzCmdIcon* CVzCmdProfile::CmdGetIconPtr(UINT nCmdId) const
{
    const CVzCmdItem* pItem = CmdGetPtr(nCmdId);
    if (!pItem || pItem->m_nIconIndex < 0 || pItem->m_nIconIndex >= m_arrIcons.GetSize())
        return nullptr;
    return m_arrIcons[pItem->m_nIconIndex];
}

// ---- Notifications ----

void CVzCmdProfile::OnGlobalPaintManagerChanged()
{
    // While an item handles the call, pos already refers to the next one, so a handler must not
    // remove commands from this profile. The same holds for the four notifications below.
    for (POSITION pos = GetFirstCmdPosition(); pos;)
        GetNextCmd(pos)->OnGlobalPaintManagerChanged();
}

void CVzCmdProfile::OnSysColorChange(CVzPaintManager* pPM)
{
    for (POSITION pos = GetFirstCmdPosition(); pos;)
        GetNextCmd(pos)->OnSysColorChange(pPM);
}

void CVzCmdProfile::OnSettingChange(CVzPaintManager* pPM, UINT uFlags, LPCTSTR lpszSection)
{
    for (POSITION pos = GetFirstCmdPosition(); pos;)
        GetNextCmd(pos)->OnSettingChange(pPM, uFlags, lpszSection);
}

void CVzCmdProfile::OnDisplayChange(CVzPaintManager* pPM, int nBitsPerPixel, int cx, int cy)
{
    for (POSITION pos = GetFirstCmdPosition(); pos;)
        GetNextCmd(pos)->OnDisplayChange(pPM, nBitsPerPixel, cx, cy);
}

void CVzCmdProfile::OnThemeChanged(CVzPaintManager* pPM, WPARAM wParam, LPARAM lParam)
{
    for (POSITION pos = GetFirstCmdPosition(); pos;)
        GetNextCmd(pos)->OnThemeChanged(pPM, wParam, lParam);
}
