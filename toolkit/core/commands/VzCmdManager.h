// CVzCmdManager: the process-wide owner of every command profile. It finds profiles by name or by
// window, forwards item and import requests to them, and passes theme and system changes on to every
// command icon. The one manager lives in the holder CVzCmdManager::CVzCmdManagerAutoPtr
// (VzCmdManagerAutoPtr.h), built by static initialisation. A null profile name means "default".
#pragma once

#include "framework/include/afxwin.h"
#include "framework/include/afxcoll.h"

#include "toolkit/core/images/VzBitmap.h"

class CVzCmdIcon;
class CVzCmdItem;
class CVzCmdProfile;
class CVzPaintManager;

class CVzCmdManager
{
public:
    class CVzCmdManagerAutoPtr;

    static constexpr LPCTSTR kDefaultProfileName = _T("default");

    CVzCmdManager();
    CVzCmdManager(const CVzCmdManager&) = delete;
    CVzCmdManager& operator=(const CVzCmdManager&) = delete;

    // Virtual operations, in the order of their slots.
    virtual ~CVzCmdManager();
    virtual void CmdRemoveAll(LPCTSTR lpszProfileName);
    virtual void OnGlobalPaintManagerChanged();
    virtual void OnSysColorChange(CVzPaintManager* pPM);
    virtual void OnSettingChange(CVzPaintManager* pPM, UINT uFlags, LPCTSTR lpszSection);
    virtual void OnDisplayChange(CVzPaintManager* pPM, int nBitsPerPixel, int cx, int cy);
    virtual void OnThemeChanged(CVzPaintManager* pPM, WPARAM wParam, LPARAM lParam);

    // Profiles and windows. A profile handed to OpenCommandProfile belongs to the manager from then
    // on when it is stored under the name; when the name has a profile already it is ignored and
    // stays the caller's.
    bool OpenCommandProfile(LPCTSTR lpszProfileName, HWND hWnd = nullptr, CVzCmdProfile* pProfile = nullptr);
    bool ProfileWndAdd(LPCTSTR lpszProfileName, HWND hWnd);
    bool ProfileWndRemove(HWND hWnd, bool bDeleteUnused = false, bool* pbDeleted = nullptr);
    bool ProfileDestroy(LPCTSTR lpszProfileName, bool bUnbindWindows = false);
    CVzCmdProfile* ProfileGetPtr(LPCTSTR lpszProfileName) const;
    // The profile bound to the window or to its nearest ancestor; null when none.
    LPCTSTR ProfileNameFromWnd(HWND hWnd) const;
    bool ProfileResetUsageStatistics(LPCTSTR lpszProfileName);
    INT_PTR GetProfileCount() const { return m_mapProfiles.GetCount(); }

    // Forwarders to the named profile.
    bool CmdSetup(LPCTSTR lpszProfileName, const CVzCmdItem& item, bool bReplace = false,
                  bool* pbAdded = nullptr);
    CVzCmdItem* CmdAllocPtr(LPCTSTR lpszProfileName, UINT nCmdId = 0);
    CVzCmdItem* CmdGetPtr(LPCTSTR lpszProfileName, UINT nCmdId) const;
    CVzCmdIcon* CmdGetIconPtr(LPCTSTR lpszProfileName, UINT nCmdId) const;
    bool CmdRemove(LPCTSTR lpszProfileName, UINT nCmdId, bool* pbRemoved = nullptr);
    bool CmdRemoveByMask(LPCTSTR lpszProfileName, DWORD dwStateMask, DWORD dwExtraMask = 0,
                         bool bAllStateBits = false, bool bAllExtraBits = false);
    bool CmdSetIcon(LPCTSTR lpszProfileName, UINT nCmdId, const CVzCmdIcon& icon);
    bool CmdSetIconFromBitmap(LPCTSTR lpszProfileName, UINT nCmdId, const CVzBitmap& bitmap,
                              COLORREF clrTransparent, const RECT& rect);
    bool SetBasicCommands(LPCTSTR lpszProfileName, const UINT* pIds, bool bOn = true);
    bool ProfileImportMenuByName(LPCTSTR lpszProfileName, UINT nMenuResourceId, bool bReplace = false,
                                 bool bLoadTips = true);
    bool UpdateFromMenuHandle(LPCTSTR lpszProfileName, HMENU hMenu, bool bReplace = false,
                              bool bRecursive = true, bool bLoadTips = true);
    bool UpdateFromToolBarResource(LPCTSTR lpszProfileName, LPCTSTR lpszResourceName, UINT** ppIds = nullptr,
                                   int* pnCount = nullptr, bool bReplace = false, bool bLoadTips = true,
                                   COLORREF clrTransparent = kNoColor);
    bool UpdateFromToolBarResourceId(LPCTSTR lpszProfileName, UINT nResourceId, UINT** ppIds = nullptr,
                                     int* pnCount = nullptr, bool bReplace = false, bool bLoadTips = true,
                                     COLORREF clrTransparent = kNoColor);

private:
    // Deletes the profile stored under the name and forgets the name.
    void DeleteProfile(const CString& strName, CVzCmdProfile* pProfile);
    bool IsProfileBound(const CVzCmdProfile* pProfile) const;
    template <class Visit> void ForEachProfile(Visit visit);

    CMapStringToPtr m_mapProfiles;
    CMapPtrToPtr m_mapWnds;
};
