// CVzCmdManager. Sections: construction, profiles and windows, forwarders, notifications.
#include "toolkit/core/commands/VzCmdManager.h"

#include "framework/include/afxext.h"

#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdProfile.h"

namespace {
// Keeps two maps: profile names to the profiles, which the manager owns and deletes, and window
// handles to those same profiles, which are plain references. Opening a profile fills the first
// map and may bind a window in the second; a profile may be deleted on its own only once no window
// entry points at it. Item and import calls look the profile up by name and hand the work to it,
// failing when there is none. Lookups turn a null name, but not an empty one, into the default
// name.
LPCTSTR ResolveName(LPCTSTR lpszProfileName)
{
    return lpszProfileName ? lpszProfileName : CVzCmdManager::kDefaultProfileName;
}
} // namespace

// ---- Construction ----

CVzCmdManager::CVzCmdManager() : m_mapProfiles(10), m_mapWnds(10)
{
    m_mapProfiles.SetAt(kDefaultProfileName, new CVzCmdProfile(kDefaultProfileName));
}

CVzCmdManager::~CVzCmdManager()
{
    // Deletion goes through the name map because the window map repeats a profile for each window
    // bound to it.
    ForEachProfile([](CVzCmdProfile* pProfile) { delete pProfile; });
    m_mapProfiles.RemoveAll();
    m_mapWnds.RemoveAll();
}

// ---- Profiles and windows ----

CVzCmdProfile* CVzCmdManager::ProfileGetPtr(LPCTSTR lpszProfileName) const
{
    void* pProfile = nullptr;
    // Map keys are compared with case, so "Default" does not find the profile stored as "default".
    return m_mapProfiles.Lookup(ResolveName(lpszProfileName), pProfile)
               ? static_cast<CVzCmdProfile*>(pProfile)
               : nullptr;
}

bool CVzCmdManager::OpenCommandProfile(LPCTSTR lpszProfileName, HWND hWnd, CVzCmdProfile* pProfile)
{
    // Here an empty name also means the default profile, unlike in ProfileGetPtr, which would look
    // up the empty string itself.
    const LPCTSTR lpszName =
        (lpszProfileName && *lpszProfileName) ? lpszProfileName : CVzCmdManager::kDefaultProfileName;
    CVzCmdProfile* pExisting = ProfileGetPtr(lpszName);
    if (!pExisting) {
        if (!pProfile)
            pProfile = new CVzCmdProfile(lpszName);
        // The name the profile is found under is the name it reports for its windows.
        pProfile->m_sName = lpszName;
        m_mapProfiles.SetAt(lpszName, pProfile);
    }
    // A given object under a name that is taken is ignored: it stays its caller's, who may hold it
    // in a member or on the stack.
    return hWnd ? ProfileWndAdd(lpszName, hWnd) : true;
}

bool CVzCmdManager::ProfileWndAdd(LPCTSTR lpszProfileName, HWND hWnd)
{
    CVzCmdProfile* pProfile = ProfileGetPtr(lpszProfileName);
    if (!hWnd || !pProfile)
        return false;
    void* pBound = nullptr;
    // The first binding wins: a window that is already bound keeps its profile, and the result is
    // still true. To move a window to another profile, call ProfileWndRemove first.
    if (!m_mapWnds.Lookup(hWnd, pBound))
        m_mapWnds.SetAt(hWnd, pProfile);
    return true;
}

// The window map is keyed by handle, so finding out whether a profile is in use takes a walk over
// the entries.
bool CVzCmdManager::IsProfileBound(const CVzCmdProfile* pProfile) const
{
    for (POSITION pos = m_mapWnds.GetStartPosition(); pos;) {
        void* hWnd = nullptr;
        void* pBound = nullptr;
        m_mapWnds.GetNextAssoc(pos, hWnd, pBound);
        if (pBound == pProfile)
            return true;
    }
    return false;
}

// The window map is not touched here. Both callers first make sure that no window is bound to the
// profile; otherwise an entry would keep pointing at a deleted object.
void CVzCmdManager::DeleteProfile(const CString& strName, CVzCmdProfile* pProfile)
{
    m_mapProfiles.RemoveKey(strName);
    delete pProfile;
}

bool CVzCmdManager::ProfileWndRemove(HWND hWnd, bool bDeleteUnused, bool* pbDeleted)
{
    if (pbDeleted)
        *pbDeleted = false;
    void* pBound = nullptr;
    if (!hWnd || !m_mapWnds.Lookup(hWnd, pBound))
        return false;
    // The entry must go before IsProfileBound is asked, or this window would itself keep the
    // profile in use. With windows A and B on one profile and bDeleteUnused set, removing A keeps
    // the profile and removing B deletes it. The default profile is not exempt; null-name lookups
    // then fail until OpenCommandProfile creates it again.
    m_mapWnds.RemoveKey(hWnd);
    CVzCmdProfile* pProfile = static_cast<CVzCmdProfile*>(pBound);
    if (bDeleteUnused && !IsProfileBound(pProfile)) {
        // OpenCommandProfile sets m_sName to the map key, which is why the profile's own name can
        // be used to remove it.
        const CString strName = pProfile->m_sName;
        DeleteProfile(strName, pProfile);
        if (pbDeleted)
            *pbDeleted = true;
    }
    return true;
}

bool CVzCmdManager::ProfileDestroy(LPCTSTR lpszProfileName, bool bUnbindWindows)
{
    // Null is refused here instead of standing for the default profile, which can be destroyed
    // only by giving its name.
    if (!lpszProfileName || !*lpszProfileName)
        return false;
    CVzCmdProfile* pProfile = ProfileGetPtr(lpszProfileName);
    if (!pProfile)
        return false;
    if (bUnbindWindows) {
        // The handles are collected first and removed afterwards, so the map does not change while
        // a POSITION into it is in use.
        CArray<void*, void*> arrWindows;
        for (POSITION pos = m_mapWnds.GetStartPosition(); pos;) {
            void* hWnd = nullptr;
            void* pBound = nullptr;
            m_mapWnds.GetNextAssoc(pos, hWnd, pBound);
            if (pBound == pProfile)
                arrWindows.Add(hWnd);
        }
        for (INT_PTR i = 0; i < arrWindows.GetSize(); ++i)
            m_mapWnds.RemoveKey(arrWindows[i]);
    }
    // Reached with windows still bound only when bUnbindWindows is false; the profile and its
    // bindings then stay as they were.
    if (IsProfileBound(pProfile))
        return false;
    DeleteProfile(lpszProfileName, pProfile);
    return true;
}

LPCTSTR CVzCmdManager::ProfileNameFromWnd(HWND hWnd) const
{
    // The walk follows the parent (for a popup, the owner) chain; from a window inside a control bar
    // it goes on at the frame the bar belongs to, so that a bar floating in a mini frame still finds
    // its frame's profile.
    while (hWnd) {
        void* pBound = nullptr;
        // The result points into the profile's own name string, so copy it if the profile may be
        // deleted or renamed. A null result passed on to ProfileGetPtr selects the default
        // profile.
        if (m_mapWnds.Lookup(hWnd, pBound))
            return static_cast<CVzCmdProfile*>(pBound)->m_sName;
        hWnd = ::GetParent(hWnd);
        // FromHandlePermanent creates no temporary object: a parent without a lasting CWnd gives
        // null, and the walk simply continues from its handle.
        CWnd* pParent = hWnd ? CWnd::FromHandlePermanent(hWnd) : nullptr;
        CControlBar* pBar = pParent ? DYNAMIC_DOWNCAST(CControlBar, pParent) : nullptr;
        // Dock bars are control bars too, but they are left to the ordinary parent walk. For a
        // button on a floating toolbar, the parent is the toolbar, so the next lookup is made on
        // the toolbar's dock site, the frame.
        if (pBar && !pBar->IsDockBar() && pBar->m_pDockSite)
            hWnd = pBar->m_pDockSite->GetSafeHwnd();
    }
    return nullptr;
}

bool CVzCmdManager::ProfileResetUsageStatistics(LPCTSTR lpszProfileName)
{
    CVzCmdProfile* pProfile = ProfileGetPtr(lpszProfileName);
    if (!pProfile)
        return false;
    pProfile->ResetUsageStatistics();
    return true;
}

// ---- Forwarders ----

bool CVzCmdManager::CmdSetup(LPCTSTR lpszProfileName, const CVzCmdItem& item, bool bReplace, bool* pbAdded)
{
    // Cleared before the lookup so that the caller reads a defined value even when the profile
    // does not exist.
    if (pbAdded)
        *pbAdded = false;
    CVzCmdProfile* pProfile = ProfileGetPtr(lpszProfileName);
    return pProfile && pProfile->CmdSetup(item, bReplace, pbAdded);
}

CVzCmdItem* CVzCmdManager::CmdAllocPtr(LPCTSTR lpszProfileName, UINT nCmdId)
{
    CVzCmdProfile* pProfile = ProfileGetPtr(lpszProfileName);
    // Only the item may be allocated; a missing profile is not created and gives null.
    return pProfile ? pProfile->CmdAllocPtr(nCmdId) : nullptr;
}

CVzCmdItem* CVzCmdManager::CmdGetPtr(LPCTSTR lpszProfileName, UINT nCmdId) const
{
    const CVzCmdProfile* pProfile = ProfileGetPtr(lpszProfileName);
    return pProfile ? pProfile->CmdGetPtr(nCmdId) : nullptr;
}

CVzCmdIcon* CVzCmdManager::CmdGetIconPtr(LPCTSTR lpszProfileName, UINT nCmdId) const
{
    const CVzCmdProfile* pProfile = ProfileGetPtr(lpszProfileName);
    return pProfile ? pProfile->CmdGetIconPtr(nCmdId) : nullptr;
}

bool CVzCmdManager::CmdRemove(LPCTSTR lpszProfileName, UINT nCmdId, bool* pbRemoved)
{
    if (pbRemoved)
        *pbRemoved = false;
    CVzCmdProfile* pProfile = ProfileGetPtr(lpszProfileName);
    return pProfile && pProfile->CmdRemove(nCmdId, pbRemoved);
}

void CVzCmdManager::CmdRemoveAll(LPCTSTR lpszProfileName)
{
    if (CVzCmdProfile* pProfile = ProfileGetPtr(lpszProfileName))
        pProfile->CmdRemoveAll();
}

bool CVzCmdManager::CmdRemoveByMask(LPCTSTR lpszProfileName, DWORD dwStateMask, DWORD dwExtraMask,
                                    bool bAllStateBits, bool bAllExtraBits)
{
    CVzCmdProfile* pProfile = ProfileGetPtr(lpszProfileName);
    if (!pProfile)
        return false;
    // The true returned after this says that the profile was found, not that a command matched the
    // masks.
    pProfile->CmdRemoveByMask(dwStateMask, dwExtraMask, bAllStateBits, bAllExtraBits);
    return true;
}

bool CVzCmdManager::CmdSetIcon(LPCTSTR lpszProfileName, UINT nCmdId, const CVzCmdIcon& icon)
{
    CVzCmdProfile* pProfile = ProfileGetPtr(lpszProfileName);
    return pProfile && pProfile->CmdSetIconFromIcon(nCmdId, icon);
}

bool CVzCmdManager::CmdSetIconFromBitmap(LPCTSTR lpszProfileName, UINT nCmdId, const CVzBitmap& bitmap,
                                         COLORREF clrTransparent, const RECT& rect)
{
    CVzCmdProfile* pProfile = ProfileGetPtr(lpszProfileName);
    return pProfile && pProfile->CmdSetIconFromBitmapPart(nCmdId, bitmap, clrTransparent, rect);
}

bool CVzCmdManager::SetBasicCommands(LPCTSTR lpszProfileName, const UINT* pIds, bool bOn)
{
    CVzCmdProfile* pProfile = ProfileGetPtr(lpszProfileName);
    return pProfile && pProfile->SetBasicCommands(pIds, bOn);
}

bool CVzCmdManager::ProfileImportMenuByName(LPCTSTR lpszProfileName, UINT nMenuResourceId, bool bReplace,
                                            bool bLoadTips)
{
    CVzCmdProfile* pProfile = ProfileGetPtr(lpszProfileName);
    return pProfile && pProfile->UpdateFromMenu(nMenuResourceId, bReplace, bLoadTips);
}

bool CVzCmdManager::UpdateFromMenuHandle(LPCTSTR lpszProfileName, HMENU hMenu, bool bReplace, bool bRecursive,
                                         bool bLoadTips)
{
    CVzCmdProfile* pProfile = ProfileGetPtr(lpszProfileName);
    return pProfile && pProfile->UpdateFromMenuHandle(hMenu, bReplace, bRecursive, bLoadTips);
}

bool CVzCmdManager::UpdateFromToolBarResource(LPCTSTR lpszProfileName, LPCTSTR lpszResourceName, UINT** ppIds,
                                              int* pnCount, bool bReplace, bool bLoadTips,
                                              COLORREF clrTransparent)
{
    CVzCmdProfile* pProfile = ProfileGetPtr(lpszProfileName);
    // Without such a profile the call stops before ppIds and pnCount are used, so what they point
    // to is unchanged; test the result before reading them.
    return pProfile && pProfile->UpdateFromToolBarResource(lpszResourceName, ppIds, pnCount, bReplace,
                                                           bLoadTips, clrTransparent);
}

bool CVzCmdManager::UpdateFromToolBarResourceId(LPCTSTR lpszProfileName, UINT nResourceId, UINT** ppIds,
                                                int* pnCount, bool bReplace, bool bLoadTips,
                                                COLORREF clrTransparent)
{
    // MAKEINTRESOURCE keeps the low 16 bits, so the id must not exceed 0xFFFF: 0x10080 would
    // become 0x0080.
    return UpdateFromToolBarResource(lpszProfileName, MAKEINTRESOURCE(nResourceId), ppIds, pnCount, bReplace,
                                     bLoadTips, clrTransparent);
}

// ---- Notifications ----

template <class Visit> void CVzCmdManager::ForEachProfile(Visit visit)
{
    // GetNextAssoc moves the position on before the visit, and the map holds bare pointers, so the
    // destructor's visit may delete the profile. A visit must not add or remove map entries.
    for (POSITION pos = m_mapProfiles.GetStartPosition(); pos;) {
        CString strName;
        void* pProfile = nullptr;
        m_mapProfiles.GetNextAssoc(pos, strName, pProfile);
        visit(static_cast<CVzCmdProfile*>(pProfile));
    }
}

void CVzCmdManager::OnGlobalPaintManagerChanged()
{
    // The notifications walk the name map, so profiles with no window bound to them are told as
    // well.
    ForEachProfile([](CVzCmdProfile* pProfile) { pProfile->OnGlobalPaintManagerChanged(); });
}

void CVzCmdManager::OnSysColorChange(CVzPaintManager* pPM)
{
    ForEachProfile([&](CVzCmdProfile* pProfile) { pProfile->OnSysColorChange(pPM); });
}

void CVzCmdManager::OnSettingChange(CVzPaintManager* pPM, UINT uFlags, LPCTSTR lpszSection)
{
    ForEachProfile([&](CVzCmdProfile* pProfile) { pProfile->OnSettingChange(pPM, uFlags, lpszSection); });
}

void CVzCmdManager::OnDisplayChange(CVzPaintManager* pPM, int nBitsPerPixel, int cx, int cy)
{
    ForEachProfile([&](CVzCmdProfile* pProfile) { pProfile->OnDisplayChange(pPM, nBitsPerPixel, cx, cy); });
}

void CVzCmdManager::OnThemeChanged(CVzPaintManager* pPM, WPARAM wParam, LPARAM lParam)
{
    // Capturing by reference is fine here because the visits finish before ForEachProfile returns.
    ForEachProfile([&](CVzCmdProfile* pProfile) { pProfile->OnThemeChanged(pPM, wParam, lParam); });
}
