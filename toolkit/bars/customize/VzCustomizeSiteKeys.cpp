// The customize site's keyboard assignments: the tables of the menu contexts, the active one, the
// accelerator table handed to the frame and the shortcut texts written into the command profile.
#include "toolkit/bars/customize/VzCustomizeSite.h"

#include "framework/include/afxext.h"
#include "framework/include/frame/AfxMDIFrameWnd.h"

#include "toolkit/bars/commandbars/VzMenuControlBar.h"
#include "toolkit/bars/customize/CustomizeAccelTable.h"
#include "toolkit/controls/edits/VzEditHotKeyBase.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdProfile.h"

// ---- Tables ----

CustomizeAccelTable* CVzCustomizeSite::AddAccelTable(LPCTSTR lpszName, bool bDefault, CRuntimeClass* pFrameClass,
                                                     CRuntimeClass* pViewClass, CRuntimeClass* pDocumentClass)
{
    // There can be one default table at most, and a table needs a name.
    if (!lpszName || !*lpszName || (bDefault && GetFirstAccelTableIfActive()))
        return nullptr;
    auto* pTable = new CustomizeAccelTable(this, lpszName);
    // The table joins the array only after its trees are loaded, so a failure leaves the site's
    // list as it was and the table is deleted here.
    if (!pTable->LoadTrees(bDefault)) {
        delete pTable;
        return nullptr;
    }
    // The default table must stand at index 0, the only place GetFirstAccelTableIfActive looks.
    // Inserting it moves the tables already there up by one.
    if (bDefault)
        m_arrAccelTables.InsertAt(0, pTable);
    else
        m_arrAccelTables.Add(pTable);
    pTable->AddFrameClass(pFrameClass);
    pTable->AddViewClass(pViewClass);
    pTable->AddDocumentClass(pDocumentClass);
    return pTable;
}

// Returns the number of tables removed, which is 0 when nFirst is out of range.
INT_PTR CVzCustomizeSite::RemoveAccelTables(INT_PTR nFirst, INT_PTR nCount)
{
    if (nFirst < 0 || nFirst >= GetAccelTableCount())
        return 0;
    // A negative or too large count means everything from nFirst on: with 5 tables, nFirst 3 and
    // nCount 4, two are removed.
    if (nCount < 0 || nFirst + nCount > GetAccelTableCount())
        nCount = GetAccelTableCount() - nFirst;
    for (INT_PTR i = 0; i < nCount; ++i) {
        CustomizeAccelTable* pTable = m_arrAccelTables[nFirst + i];
        // The forced table and the menu bar's table are plain pointers to the same object, so both
        // must be cleared before the delete.
        if (m_pForcedAccelTable == pTable)
            m_pForcedAccelTable = nullptr;
        if (m_pMenuBar && m_pMenuBar->GetAccelTable() == pTable)
            m_pMenuBar->SetAccelTable(nullptr);
        delete pTable;
    }
    // The array shrinks only after the loop, because removing entries inside it would shift the
    // indexes that nFirst + i relies on.
    m_arrAccelTables.RemoveAt(nFirst, nCount);
    return nCount;
}

CustomizeAccelTable* CVzCustomizeSite::GetAccelTableAt(INT_PTR nIndex) const
{
    return nIndex >= 0 && nIndex < GetAccelTableCount() ? m_arrAccelTables[nIndex] : nullptr;
}

// Null when the first table is not a default one, even if the list is not empty.
CustomizeAccelTable* CVzCustomizeSite::GetFirstAccelTableIfActive() const
{
    CustomizeAccelTable* pFirst = GetAccelTableAt(0);
    return pFirst && pFirst->IsDefault() ? pFirst : nullptr;
}

CustomizeAccelTable* CVzCustomizeSite::FindAccelTable(LPCTSTR lpszName) const
{
    if (!lpszName || !*lpszName)
        return nullptr;
    // The comparison is case-sensitive, and the first table with the name wins.
    for (INT_PTR i = 0; i < GetAccelTableCount(); ++i)
        if (m_arrAccelTables[i]->GetName() == lpszName)
            return m_arrAccelTables[i];
    return nullptr;
}

CustomizeAccelTable* CVzCustomizeSite::GetForcedAccelTable() const
{
    if (m_pForcedAccelTable)
        return m_pForcedAccelTable;
    // In customize mode the default table counts as forced, so where there is one the active MDI
    // child has no say in GetActiveAccelTable.
    return IsCustomizeMode() ? GetFirstAccelTableIfActive() : nullptr;
}

// Returns the table forced before, so that a caller can put it back; null ends the forcing.
CustomizeAccelTable* CVzCustomizeSite::SetForcedAccelTable(CustomizeAccelTable* pTable)
{
    CustomizeAccelTable* pOld = m_pForcedAccelTable;
    // The member must change first, because SyncAccelTables below finds its table through it.
    m_pForcedAccelTable = pTable;
    if (m_pMenuBar && m_pMenuBar->m_hWnd) {
        m_pMenuBar->RebuildMenuBar(false);
        m_pMenuBar->RequestFrameRecalc();
        m_pMenuBar->Invalidate();
    }
    // Code -2 destroys both the open and the saved pop-up.
    UpdateCustomizePopups(-2);
    SyncAccelTables(false);
    return pOld;
}

// The forced table; else, in an MDI frame, the first table whose document, view or frame classes match
// the active child; else the default table.
CustomizeAccelTable* CVzCustomizeSite::GetActiveAccelTable() const
{
    if (CustomizeAccelTable* pForced = GetForcedAccelTable())
        return pForced;
    if (GetAccelTableCount() == 0)
        return nullptr;
    CFrameWnd* pChild = nullptr;
    // In a frame that is not an MDI frame pChild stays null, and the search ends at the default
    // table.
    if (m_pFrame && m_pFrame->m_hWnd && m_pFrame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
        pChild = static_cast<CMDIFrameWnd*>(m_pFrame)->MDIGetActive();
    if (pChild && pChild != m_pFrame) {
        const CObject* pDocument = pChild->GetActiveDocument();
        const CObject* pView = pChild->GetActiveView();
        // A child without an active view offers its first child window to the view test instead.
        if (!pView)
            pView = pChild->GetWindow(GW_CHILD);
        using Match = bool (CustomizeAccelTable::*)(const CObject*) const;
        const struct
        {
            Match match;
            const CObject* pObject;
        } tests[] = {{&CustomizeAccelTable::MatchesDocument, pDocument},
                     {&CustomizeAccelTable::MatchesView, pView},
                     {&CustomizeAccelTable::MatchesFrame, pChild},
                     {&CustomizeAccelTable::MatchesFrame, m_pFrame}};
        // The kind of match outranks the order of the tables: if table 1 matches the view and
        // table 2 the document, table 2 is returned, because all tables are tried for the document
        // first.
        for (const auto& test : tests)
            for (INT_PTR i = 0; i < GetAccelTableCount(); ++i)
                if ((m_arrAccelTables[i]->*test.match)(test.pObject))
                    return m_arrAccelTables[i];
    }
    return GetFirstAccelTableIfActive();
}

// ---- Synchronising ----

void CVzCustomizeSite::SyncAccelTables(bool bDelayed)
{
    // Nothing happens unless the site is installed, handles the keyboard, and has a frame and at
    // least one table.
    if (!IsInstalled() || !(m_dwSiteFlags & kSiteKeyboard) || !GetFrame() || GetAccelTableCount() == 0)
        return;
    CWnd* pTarget = GetAccelTargetFrame();
    if (!pTarget || !pTarget->m_hWnd || !::IsWindow(pTarget->m_hWnd))
        return;
    // A delayed call only posts a message to the frame; no table or text changes during the call.
    if (bDelayed) {
        ::PostMessage(m_hWndFrame, g_nMsgSyncAccelTable, 0, 0);
        return;
    }
    CustomizeAccelTable* pTable = GetActiveAccelTable();
    if (!pTable)
        pTable = GetFirstAccelTableIfActive();
    if (pTarget->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
        auto* pFrame = static_cast<CFrameWnd*>(pTarget);
        if (pFrame->m_hAccelTable)
            ::DestroyAcceleratorTable(pFrame->m_hAccelTable);
        // The handle is cleared at once, since the frame gets no new one when the message below is
        // answered or there is no table.
        pFrame->m_hAccelTable = nullptr;
        // MFC consults the active child's own table as well, so one left in place would go on
        // answering keys beside the new table.
        if (pFrame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
            if (CMDIChildWnd* pChild = static_cast<CMDIFrameWnd*>(pFrame)->MDIGetActive()) {
                if (pChild->m_hAccelTable)
                    ::DestroyAcceleratorTable(pChild->m_hAccelTable);
                pChild->m_hAccelTable = nullptr;
            }
        HACCEL hAccel = pTable ? pTable->GetAccelTable(false) : nullptr;
        // The target may take the table itself by answering the message with a nonzero value. Only
        // when it does not is a handle, fetched with true, stored in the frame, where the next
        // call destroys it.
        if (hAccel && !pFrame->SendMessage(g_nMsgAssignAccelTable, WPARAM(hAccel)))
            pFrame->m_hAccelTable = pTable->GetAccelTable(true);
    } else if (CustomizeAccelTable* pDefault = GetFirstAccelTableIfActive()) {
        // A target that is not a CFrameWnd has no m_hAccelTable, so it gets the default table by
        // message alone, and its answer is not used.
        if (HACCEL hAccel = pDefault->GetAccelTable(false))
            pTarget->SendMessage(g_nMsgAssignAccelTable, WPARAM(hAccel));
    }
    WriteShortcutTexts(pTable);
}

// Works in two passes: the texts of all commands but the system ones are emptied, then those with
// keys in pTable are written. Without the first pass a command that lost its keys would go on
// showing the old one. A null table just clears the texts.
void CVzCustomizeSite::WriteShortcutTexts(CustomizeAccelTable* pTable)
{
    CVzCmdProfile* pProfile = GetFrameProfile();
    if (!pProfile)
        return;
    for (POSITION pos = pProfile->GetFirstCmdPosition(); pos;) {
        CVzCmdItem* pItem = pProfile->GetNextCmd(pos);
        if (pItem && !CVzCmdItem::IsSystemCommand(pItem->m_nCmdId))
            pItem->m_sAccelText.Empty();
    }
    if (!pTable)
        return;
    const CVzCustomizeMapCmd2KeySet& keys = pTable->GetCmdKeys();
    for (POSITION pos = keys.GetStartPosition(); pos;) {
        UINT nCmdId = 0;
        CVzCustomizeCmdKeySet* pKeys = nullptr;
        keys.GetNextAssoc(pos, nCmdId, pKeys);
        CVzCmdItem* pItem = pProfile->CmdGetPtr(nCmdId);
        // A key set may name a command the profile does not have, or hold no keys; both are passed
        // over.
        if (!pItem || !pKeys || pKeys->GetSize() == 0)
            continue;
        // A command can have several keys but shows one; an index outside the set leaves the text
        // as it is.
        const INT_PTR nIndex = SelectDisplayedKey(*pItem, *pKeys);
        if (nIndex >= 0 && nIndex < pKeys->GetSize())
            pItem->m_sAccelText = FormatKeyText(pKeys->GetAt(nIndex));
    }
}

// Ctrl, Shift and Alt by their system names, each followed by "+", then the key's name (or the
// character itself), in the current thread's keyboard layout.
CString CVzCustomizeSite::FormatKeyText(const CVzCustomizeCmdKeyInfo& key) const
{
    return CVzEditHotKeyBase::stat_FormatAccelText(key.ToAccel(0));
}
