// CVzCmdProfile: a named set of command items keyed by command id, with the icons of those commands
// and the profile's usage statistics. Every toolkit frame works with one profile; it is filled from
// menus, toolbar resources and live toolbars, and its statistics travel through an archive or the
// registry. The command manager (CVzCmdManager) owns the profiles.
#pragma once

#include "framework/include/afxwin.h"
#include "framework/include/afxtempl.h"

#include "toolkit/core/images/VzBitmap.h"

class CVzCmdIcon;
class CVzCmdItem;
class CVzPaintManager;

class CVzCmdProfile
{
public:
    static constexpr UINT kDefaultUsageThreshold = 10;
    // The highest id an automatic allocation hands out; it searches down to 1.
    static constexpr UINT kHighestAllocatedId = 0xFFFE;

    explicit CVzCmdProfile(LPCTSTR lpszName = nullptr);
    CVzCmdProfile(const CVzCmdProfile&) = delete;
    CVzCmdProfile& operator=(const CVzCmdProfile&) = delete;

    // Virtual operations, in the order of their slots.
    virtual ~CVzCmdProfile();
    // Stores a copy of the item, or updates the stored one (merged when replacing, else only its
    // empty parts filled). False for an id that is never registered.
    virtual bool CmdSetup(const CVzCmdItem& item, bool bReplace = false, bool* pbAdded = nullptr);
    virtual bool CmdRemove(UINT nCmdId, bool* pbRemoved = nullptr);
    virtual void CmdRemoveAll();
    virtual void CmdRemoveByMask(DWORD dwStateMask, DWORD dwExtraMask = 0, bool bAllStateBits = false,
                                 bool bAllExtraBits = false);
    // A new item with the id, or with the highest unused id for 0; null when the id is taken.
    virtual CVzCmdItem* CmdAllocPtr(UINT nCmdId = 0);
    virtual CVzCmdItem* CmdGetPtr(UINT nCmdId) const;
    // Sets, replaces or (with null) removes the command's icon. With bTakeOwnership the profile takes
    // the icon on success; on failure it stays the caller's.
    virtual bool CmdSetIcon(UINT nCmdId, CVzCmdIcon* pIcon, bool bTakeOwnership);
    virtual CVzCmdIcon* CmdGetIconPtr(UINT nCmdId) const;
    virtual bool CmdIsRegistered(UINT nCmdId) const;
    virtual bool UpdateFromMenu(UINT nMenuResourceId, bool bReplace = false, bool bLoadTips = true);
    virtual bool UpdateFromMenuHandle(HMENU hMenu, bool bReplace = false, bool bRecursive = true,
                                      bool bLoadTips = true);
    // Registers every button of an RT_TOOLBAR resource with its icon cut from the RT_BITMAP strip of
    // the same name; hands out the ids without separators (the caller frees them with delete[]).
    virtual bool UpdateFromToolBarResource(LPCTSTR lpszResourceName, UINT** ppIds = nullptr,
                                           int* pnCount = nullptr, bool bReplace = false,
                                           bool bLoadTips = true, COLORREF clrTransparent = kNoColor);
    // Registers the buttons of a live common-control toolbar with their texts and image-list icons.
    virtual bool UpdateFromToolBar(CWnd* pToolBar, bool bReplace = false, bool bLoadTips = true);
    virtual bool SetBasicCommands(const UINT* pIds, bool bOn = true);
    virtual bool SerializeState(CArchive& ar, bool bThrow = false);
    virtual bool SerializeStateToRegistry(LPCTSTR lpszKeyName1, LPCTSTR lpszKeyName2, bool bSave,
                                          HKEY hKeyRoot = HKEY_CURRENT_USER, bool bThrow = false);
    virtual void OnGlobalPaintManagerChanged();
    virtual void OnSysColorChange(CVzPaintManager* pPM);
    virtual void OnSettingChange(CVzPaintManager* pPM, UINT uFlags, LPCTSTR lpszSection);
    virtual void OnDisplayChange(CVzPaintManager* pPM, int nBitsPerPixel, int cx, int cy);
    virtual void OnThemeChanged(CVzPaintManager* pPM, WPARAM wParam, LPARAM lParam);
    virtual void ResetUsageStatistics();
    virtual void AssignFromOther(const CVzCmdProfile& other);
    // The item type the profile stores; a copy of the given item.
    virtual CVzCmdItem* CreateCmdItem(const CVzCmdItem& item);

    bool CmdSetIconFromIcon(UINT nCmdId, const CVzCmdIcon& icon);
    bool CmdSetIconFromBitmapPart(UINT nCmdId, const CVzBitmap& bitmap, COLORREF clrTransparent,
                                  const RECT& rect);

    // The registry key of the profile's command-manager state under the caller's two key names.
    CString MakeCommandManagerRegistryPath(LPCTSTR lpszKeyName1, LPCTSTR lpszKeyName2) const;

    INT_PTR GetCmdCount() const { return m_mapCmds.GetCount(); }
    INT_PTR GetIconCount() const { return m_arrIcons.GetSize(); }
    CVzCmdIcon* GetIconAt(INT_PTR nIndex) const { return m_arrIcons[nIndex]; }
    // Walks the items (in the map's order).
    POSITION GetFirstCmdPosition() const { return m_mapCmds.GetStartPosition(); }
    CVzCmdItem* GetNextCmd(POSITION& pos) const;

    CString m_sName;
    // Per cent of the total below which a command counts as rarely used.
    UINT m_nUsageThreshold = kDefaultUsageThreshold;
    UINT m_nTotalUsage = 0;
    // Kept and copied for the command bars; not interpreted here.
    DWORD m_dwValue = 0;

private:
    // Appends an icon the profile owns and answers its index.
    int AppendIcon(CVzCmdIcon* pIcon);
    // Deletes the icon at the index and lowers every item's index above it.
    void RemoveIconAt(int nIndex);
    void RemoveAllIcons();

    CMap<UINT, UINT, CVzCmdItem*, CVzCmdItem*> m_mapCmds;
    CArray<CVzCmdIcon*, CVzCmdIcon*> m_arrIcons;
};

// "Software\<key 1>\<key 2>\VaraZER\Profiles\<profile>\<section>", with every CR, TAB, line feed, "?"
// and "*" turned into "_".
CString MakeProfileRegistryPath(LPCTSTR lpszKeyName1, LPCTSTR lpszKeyName2, LPCTSTR lpszProfileName,
                                LPCTSTR lpszSection);
