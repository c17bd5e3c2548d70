// The seven kind lists of the hook spies, one per thread hook: the spies listening to that hook, in
// dispatch order, and the hook itself, installed while the list is not empty.
#pragma once

#include "toolkit/core/hooks/VzHookSpy.h"

#include "framework/include/afxtempl.h"

class HookSpyKindList
{
public:
    // Indexes of the seven lists, in their order.
    enum Index
    {
        kMouse,
        kKeyboard,
        kGetMessage,
        kSysMsgFilter,
        kCallWndProc,
        kCallWndProcRet,
        kFocusChange,
        kListCount
    };

    // The list of a kind; null once the lists are destroyed at process exit.
    static HookSpyKindList* stat_GetList(int nIndex);

    HookSpyKindList(int idHook, DWORD dwKindMask, HOOKPROC pfnHookProc);
    HookSpyKindList(const HookSpyKindList&) = delete;
    HookSpyKindList& operator=(const HookSpyKindList&) = delete;
    ~HookSpyKindList();

    void AddSpy(CVzHookSpy* pSpy, DWORD dwMask, bool bAddToHead);
    void RemoveSpy(CVzHookSpy* pSpy, DWORD dwMask);
    bool HasSpy(const CVzHookSpy* pSpy) const;
    void InstallHook(bool bInstall);
    HHOOK GetHook() const { return m_hHook; }

    // Offers the event to each spy that has dwRelevantKind, head first, until one handles it (true).
    // A spy added or removed by a handler restarts the walk at the head.
    template <class Dispatch> bool Walk(DWORD dwRelevantKind, Dispatch dispatch);

private:
    static constexpr INT_PTR kBlockSize = 10;
    CTypedPtrList<CPtrList, CVzHookSpy*> m_listSpies{kBlockSize};
    CMapPtrToWord m_setSpies{kBlockSize};
    HHOOK m_hHook = nullptr;
    // Counts additions and removals; a walk that sees it change restarts. A counter rather than a flag
    // a walk clears, so that a nested walk of the same list cannot hide a change from the outer one.
    UINT m_nChangeCount = 0;
    const int m_idHook;
    const DWORD m_dwKindMask;
    const HOOKPROC m_pfnHookProc;
};

template <class Dispatch> bool HookSpyKindList::Walk(DWORD dwRelevantKind, Dispatch dispatch)
{
    UINT nSeenChanges = m_nChangeCount;
    POSITION position = m_listSpies.GetHeadPosition();
    while (position) {
        CVzHookSpy* pSpy = m_listSpies.GetNext(position);
        if (!(pSpy->m_dwHookSpyMask & dwRelevantKind))
            continue;
        if (dispatch(pSpy))
            return true;
        if (m_nChangeCount != nSeenChanges) {
            nSeenChanges = m_nChangeCount;
            position = m_listSpies.GetHeadPosition();
        }
    }
    return false;
}
