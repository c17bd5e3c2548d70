// The customize state archive: five reserved DWORDs; the accelerator tables (each its current menu
// tree and its key map); the built-in tool bars (control id and current tree) and the user tool bars
// (command id, name and current tree); the options of the options page as the site flags allow.
//
// Reading parses the whole archive into temporaries first and checks it against the site (the number
// of tables, user bars that can be made), so that a truncated, foreign or mismatching archive changes
// nothing; only a whole, valid archive is applied. A user bar that cannot be made while applying fails
// the read, with what was applied before it kept.
#include "toolkit/bars/customize/VzCustomizeSite.h"

#include <deque>
#include <memory>
#include <set>
#include <vector>

#include "framework/include/afxpriv.h"

#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/bars/commandbars/VzMenuControlBar.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/bars/customize/CustomizeAccelTable.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

namespace {

using NodePtr = std::unique_ptr<CVzCustomizeCmdTreeNode>;

// Menu animations the options page offers: "(none)" to "Holes".
constexpr DWORD kAnimationCount = 11;
// The highest id a user tool bar's command can have.
constexpr DWORD kMaxUserBarId = 0xFFFF;

// The process-wide options, bit by bit as the archive keeps them.
bool* const kMenuOptions[] = {&CVzPopupMenuWnd::g_OptHideRarelyUsed, &CVzPopupMenuWnd::g_OptExpandAfterDelay,
                              &CVzPopupMenuWnd::g_OptHighlightRarelyUsed, &CVzPopupMenuWnd::g_OptAnimateExpanding,
                              &CVzPopupMenuWnd::g_OptShadows};
bool* const kOtherOptions[] = {&CVzPopupMenuWnd::g_OptLargeIcons, &CVzToolControlBar::g_bLargeIcons,
                               &CVzPopupMenuWnd::g_OptMenuScreenTips, &CVzToolControlBar::g_bScreenTips,
                               &CVzToolControlBar::g_bShortcutKeysInTips};

template <size_t N> DWORD PackOptions(bool* const (&options)[N])
{
    DWORD dwBits = 0;
    for (size_t i = 0; i < N; ++i)
        if (*options[i])
            dwBits |= 1u << i;
    return dwBits;
}

template <size_t N> void UnpackOptions(bool* const (&options)[N], DWORD dwBits)
{
    for (size_t i = 0; i < N; ++i)
        *options[i] = (dwBits & (1u << i)) != 0;
}

// Gives the target the source's content by writing the source and reading it into the target where
// it stands, tips, children and derived node classes included.
void CopyIntoNode(const CVzCustomizeCmdTreeNode& source, CVzCustomizeCmdTreeNode& target)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        const_cast<CVzCustomizeCmdTreeNode&>(source).Serialize(ar);
        ar.Close();
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    target.Serialize(ar);
    ar.Close();
}

} // namespace

struct CVzCustomizeSite::StateArchive
{
    struct Table
    {
        NodePtr pTree;
        CVzCustomizeMapKey2Cmd keys;
    };
    struct Bar
    {
        DWORD dwId = 0;
        CString strName;
        NodePtr pTree;
    };
    // A deque: the key maps cannot be moved.
    std::deque<Table> tables;
    std::vector<Bar> builtInBars, userBars;
    bool bMenuOptions = false, bOtherOptions = false;
    DWORD dwMenuOptions = 0, dwOtherOptions = 0, dwAnimation = 0;
};

bool CVzCustomizeSite::SerializeState(CArchive& ar, bool bRethrow)
{
    try {
        if (!GetFrame())
            AfxThrowUserException();
        UpdateCustomizePopups(-2);
        if (ar.IsStoring())
            WriteState(ar);
        else
            ReadState(ar);
        return true;
    } catch (CException* pException) {
        if (bRethrow)
            throw;
        pException->Delete();
        return false;
    }
}

// ---- Writing ----

void CVzCustomizeSite::WriteState(CArchive& ar)
{
    CArray<CVzToolControlBar*, CVzToolControlBar*> arrBuiltIn, arrUser;
    GetBarLists(arrBuiltIn, arrUser);
    for (INT_PTR i = 0; i < arrBuiltIn.GetSize() + arrUser.GetSize(); ++i) {
        const BAR_INFO* pInfo = LookupBar(i < arrBuiltIn.GetSize() ? arrBuiltIn[i] : arrUser[i - arrBuiltIn.GetSize()]);
        if (!pInfo || !pInfo->m_pCurrentTree)
            AfxThrowUserException();
    }
    for (int i = 0; i < kReservedStateWords; ++i)
        ar << DWORD(0);
    ar << DWORD(GetAccelTableCount());
    for (INT_PTR i = 0; i < GetAccelTableCount(); ++i) {
        m_arrAccelTables[i]->GetTree(false)->Serialize(ar);
        m_arrAccelTables[i]->SerializeKeys(ar);
    }
    ar << DWORD(arrBuiltIn.GetSize()) << DWORD(arrUser.GetSize());
    for (INT_PTR i = 0; i < arrBuiltIn.GetSize(); ++i) {
        ar << DWORD(arrBuiltIn[i]->GetDlgCtrlID());
        LookupBar(arrBuiltIn[i])->m_pCurrentTree->Serialize(ar);
    }
    for (INT_PTR i = 0; i < arrUser.GetSize(); ++i) {
        CVzToolControlBar* pBar = arrUser[i];
        const UINT nId = UINT(pBar->GetDlgCtrlID());
        CString strName;
        if (const CVzCmdItem* pItem = GetCmdItem(nId))
            strName = pItem->m_sMenuText;
        if (strName.IsEmpty())
            pBar->GetWindowText(strName);
        ar << DWORD(nId) << strName;
        LookupBar(pBar)->m_pCurrentTree->Serialize(ar);
    }
    if (!(m_dwSiteFlags & kSiteOptionsPage))
        return;
    if (!(m_dwSiteFlags & kSiteNoMenuOptions))
        ar << PackOptions(kMenuOptions);
    if (!(m_dwSiteFlags & kSiteNoOtherOptions))
        ar << PackOptions(kOtherOptions) << DWORD(CVzPopupMenuWnd::g_DefaultAnimation);
}

// ---- Reading ----

void CVzCustomizeSite::ReadState(CArchive& ar)
{
    StateArchive state;
    for (int i = 0; i < kReservedStateWords; ++i) {
        DWORD dwReserved = 0;
        ar >> dwReserved;
    }
    DWORD dwTables = 0;
    ar >> dwTables;
    if (dwTables != DWORD(GetAccelTableCount()))
        AfxThrowArchiveException(CArchiveException::genericException);
    auto readTree = [this, &ar]() {
        NodePtr pTree(CreateCmdTreeNode());
        pTree->Serialize(ar);
        return pTree;
    };
    for (DWORD i = 0; i < dwTables; ++i) {
        StateArchive::Table& table = state.tables.emplace_back();
        table.pTree = readTree();
        table.keys.Serialize(ar);
    }
    DWORD dwBuiltIn = 0, dwUser = 0;
    ar >> dwBuiltIn >> dwUser;
    ar.CheckLoadCount(dwBuiltIn);
    ar.CheckLoadCount(dwUser);
    for (DWORD i = 0; i < dwBuiltIn; ++i) {
        StateArchive::Bar bar;
        ar >> bar.dwId;
        bar.pTree = readTree();
        state.builtInBars.push_back(std::move(bar));
    }
    std::set<DWORD> userIds;
    for (DWORD i = 0; i < dwUser; ++i) {
        StateArchive::Bar bar;
        ar >> bar.dwId >> bar.strName;
        if (bar.dwId == 0 || bar.dwId > kMaxUserBarId || !userIds.insert(bar.dwId).second)
            AfxThrowArchiveException(CArchiveException::genericException);
        bar.pTree = readTree();
        state.userBars.push_back(std::move(bar));
    }
    if (m_dwSiteFlags & kSiteOptionsPage) {
        if ((state.bMenuOptions = !(m_dwSiteFlags & kSiteNoMenuOptions)))
            ar >> state.dwMenuOptions;
        if ((state.bOtherOptions = !(m_dwSiteFlags & kSiteNoOtherOptions)))
            ar >> state.dwOtherOptions >> state.dwAnimation;
    }
    if (!state.userBars.empty() && !CanCreateUserToolbars())
        AfxThrowArchiveException(CArchiveException::genericException);
    CArray<CVzToolControlBar*, CVzToolControlBar*> arrBuiltIn, arrUser;
    GetBarLists(arrBuiltIn, arrUser);
    for (INT_PTR i = 0; i < arrBuiltIn.GetSize(); ++i)
        if (!LookupBar(arrBuiltIn[i])->m_pCurrentTree)
            AfxThrowUserException();
    ApplyState(state);
}

void CVzCustomizeSite::ApplyState(StateArchive& state)
{
    DeleteAllUserToolbars();
    if (m_pMenuBar)
        m_pMenuBar->SetButtons(nullptr, 0);
    for (size_t i = 0; i < state.tables.size(); ++i) {
        CopyIntoNode(*state.tables[i].pTree, *m_arrAccelTables[INT_PTR(i)]->GetTree(false));
        m_arrAccelTables[INT_PTR(i)]->SetKeyMap(state.tables[i].keys);
    }
    if (m_pMenuBar && m_pMenuBar->m_hWnd)
        m_pMenuBar->RebuildMenuBar(false);

    CArray<CVzToolControlBar*, CVzToolControlBar*> arrBuiltIn, arrUser;
    GetBarLists(arrBuiltIn, arrUser);
    for (const StateArchive::Bar& entry : state.builtInBars) {
        // A bar that no longer exists is skipped; its tree was read all the same.
        for (INT_PTR i = 0; i < arrBuiltIn.GetSize(); ++i) {
            CVzToolControlBar* pBar = arrBuiltIn[i];
            if (DWORD(pBar->GetDlgCtrlID()) != entry.dwId)
                continue;
            CVzCustomizeCmdTreeNode* pCurrent = LookupBar(pBar)->m_pCurrentTree;
            const bool bHadContentExpand = pBar->GetContentExpandButton() != nullptr;
            pBar->SetButtons(nullptr, 0);
            CopyIntoNode(*entry.pTree, *pCurrent);
            pBar->SetButtonsFromNode(pCurrent);
            if (bHadContentExpand)
                pBar->EnsureContentExpandButton();
            break;
        }
    }
    for (const StateArchive::Bar& entry : state.userBars) {
        CVzToolControlBar* pBar = CreateUserToolbar(entry.strName, UINT(entry.dwId), true);
        BAR_INFO* pInfo = pBar ? LookupBar(pBar) : nullptr;
        if (!pInfo || !pInfo->m_pCurrentTree)
            AfxThrowArchiveException(CArchiveException::genericException);
        CopyIntoNode(*entry.pTree, *pInfo->m_pCurrentTree);
        pBar->SetButtonsFromNode(pInfo->m_pCurrentTree);
        pBar->EnsureContentExpandButton();
    }
    if (m_dwSiteFlags & kSiteKeyboard)
        SyncAccelTables(false);
    if (state.bMenuOptions)
        UnpackOptions(kMenuOptions, state.dwMenuOptions);
    if (state.bOtherOptions) {
        UnpackOptions(kOtherOptions, state.dwOtherOptions);
        if (state.dwAnimation < kAnimationCount)
            CVzPopupMenuWnd::g_DefaultAnimation = int(state.dwAnimation);
    }
    RecalcAllBars();
}
