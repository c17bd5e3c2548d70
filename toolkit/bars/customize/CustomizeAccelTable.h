// CustomizeAccelTable: the keyboard assignments and the menu tree of one menu context of the customize
// site (the default context, or one chosen by the kind of the active frame, view or document). It
// builds the Win32 accelerator table the site hands to the frame. The site owns its tables.
#pragma once

#include "framework/include/afxwin.h"
#include "framework/include/afxtempl.h"

#include "toolkit/bars/customize/VzCustomizeKeys.h"

class CVzCustomizeCmdTreeNode;
class CVzCustomizeSite;

class CustomizeAccelTable
{
public:
    CustomizeAccelTable(CVzCustomizeSite* pSite, LPCTSTR lpszName);
    CustomizeAccelTable(const CustomizeAccelTable&) = delete;
    CustomizeAccelTable& operator=(const CustomizeAccelTable&) = delete;
    ~CustomizeAccelTable();

    // An empty initial tree from the site's factory and its clone as the current tree; false when
    // the trees exist already or the clone fails.
    bool LoadTrees(bool bDefault);
    bool HasTrees() const { return m_pInitialTree && m_pCurrentTree; }
    CVzCustomizeCmdTreeNode* GetTree(bool bInitial) const { return bInitial ? m_pInitialTree : m_pCurrentTree; }
    bool IsDefault() const { return (m_nFlags & kDefault) != 0; }
    const CString& GetName() const { return m_strName; }

    bool MatchesFrame(const CObject* pFrame) const { return Matches(m_arrFrameClasses, pFrame); }
    bool MatchesView(const CObject* pView) const { return Matches(m_arrViewClasses, pView); }
    bool MatchesDocument(const CObject* pDocument) const { return Matches(m_arrDocumentClasses, pDocument); }
    void AddFrameClass(CRuntimeClass* pClass) { AddClass(m_arrFrameClasses, pClass); }
    void AddViewClass(CRuntimeClass* pClass) { AddClass(m_arrViewClasses, pClass); }
    void AddDocumentClass(CRuntimeClass* pClass) { AddClass(m_arrDocumentClasses, pClass); }

    // The command the key runs, 0 when none.
    UINT GetCommandForKey(const CVzCustomizeCmdKeyInfo& key) const;
    // The command's keys; false when it has none.
    bool GetKeySet(UINT nCmdId, CVzCustomizeCmdKeySet& keys) const;
    const CVzCustomizeMapCmd2KeySet& GetCmdKeys() const { return m_mapCmdKeys; }
    const CVzCustomizeMapKey2Cmd& GetKeyMap() const { return m_mapKeys; }
    // Gives the key to the command at the position (negative or beyond the end: last), taking it from
    // any command that had it; nothing when the command has it already.
    void AssignKey(UINT nCmdId, const CVzCustomizeCmdKeyInfo& key, INT_PTR nPos = -1);
    // Takes the key from its command; that command, or 0.
    UINT RemoveKey(const CVzCustomizeCmdKeyInfo& key);
    // Back to the default assignments.
    void ResetKeys();
    CVzCustomizeMapKey2Cmd& GetDefaultKeyMap() { return m_mapDefaultKeys; }
    // The key map's archive; loading rebuilds the command map and drops the built table.
    void SerializeKeys(CArchive& ar);
    // Replaces the assignments by a key map read elsewhere.
    void SetKeyMap(const CVzCustomizeMapKey2Cmd& keys);
    // The accelerator table of the assignments (built when out of date; owned by the record), or with
    // bCopy a new copy the caller owns; null without keys or when the system refuses.
    HACCEL GetAccelTable(bool bCopy);

private:
    static constexpr BYTE kDefault = 0x01;
    using ClassList = CArray<CRuntimeClass*, CRuntimeClass*>;

    bool Matches(const ClassList& classes, const CObject* pObject) const;
    void AddClass(ClassList& classes, CRuntimeClass* pClass);
    void DestroyAccelTable();

    CVzCustomizeSite* m_pSite;
    CString m_strName;
    CVzCustomizeCmdTreeNode* m_pInitialTree = nullptr;
    CVzCustomizeCmdTreeNode* m_pCurrentTree = nullptr;
    BYTE m_nFlags = 0;
    ClassList m_arrFrameClasses, m_arrViewClasses, m_arrDocumentClasses;
    CVzCustomizeMapCmd2KeySet m_mapCmdKeys;
    CVzCustomizeMapKey2Cmd m_mapKeys;
    CVzCustomizeMapKey2Cmd m_mapDefaultKeys;
    HACCEL m_hAccel = nullptr;
    bool m_bAccelValid = false;
};
