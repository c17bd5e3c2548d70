// CVzCustomizeCmdTreeNode and the command profile: a tree's commands registered in a profile (ids the
// nodes lack allocated, the nodes' texts, style bits and icons given to their commands) or removed from
// it, and the system changes a tree passes to its icons.
#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"

#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/core/commands/VzCmdProfile.h"

namespace {

// Node style bits and the command state bits they set (bits are only ever added to the command).
struct StateFromStyle
{
    DWORD dwStyle;
    DWORD dwState;
};
constexpr StateFromStyle kStatesFromStyle[] = {
    {0x8, 0x100},          {0x800, 0x400},          {0x2000, 0x1400},        {0x80000, 0x10000400},
    {0x1000, 0x800},       {0x4000, 0x2000},        {0x8000, 0x4000},        {0x10000, 0x8000},
    {0x20000, 0x10000},    {0x40, 0x20000},         {0x80, 0x40000},         {0x100, 0x80000},
    {0x200, 0x100000},     {0x40000, 0x200000},     {0x100000, 0x20000000},  {0x2000000, 0x40000000},
    {0x4000000, 0x80000000},
};

// A text as a command shows it on one line: line feeds become blanks, carriage returns go, blanks are
// single and the ends are trimmed.
CString OneLine(CString strText)
{
    strText.Replace(_T('\n'), _T(' '));
    strText.Remove(_T('\r'));
    while (strText.Replace(_T("  "), _T(" ")) > 0) {
    }
    strText.Trim(_T(" \r\n\t"));
    return strText;
}

// The command of the id, allocated when the profile lacks it (id 0 takes a fresh id).
CVzCmdItem* TakeOrAllocate(CVzCmdProfile& profile, UINT nCmdId)
{
    CVzCmdItem* pItem = nCmdId ? profile.CmdGetPtr(nCmdId) : nullptr;
    return pItem ? pItem : profile.CmdAllocPtr(nCmdId);
}

} // namespace

bool CVzCustomizeCmdTreeNode::SyncWithProfile(CVzCmdProfile& profile, bool bRegister)
{
    if (m_nBasicCmdId != 0 || m_nEffectiveCmdId != 0 || IsSyncedWithoutIds()) {
        if (bRegister) {
            const UINT nOldBasic = m_nBasicCmdId, nOldEffective = m_nEffectiveCmdId;
            CVzCmdItem* pBasic = TakeOrAllocate(profile, nOldBasic);
            if (!pBasic)
                return false;
            pBasic->SetBasic(true);
            pBasic->m_sMenuText = m_sMenuText;
            pBasic->m_sToolbarText = m_sToolbarText;
            m_nBasicCmdId = m_nEffectiveCmdId = pBasic->m_nCmdId;
            CVzCmdItem* pEffective = nullptr;
            if (nOldEffective != nOldBasic) {
                pEffective = TakeOrAllocate(profile, nOldEffective);
                if (!pEffective)
                    return false;
                pEffective->m_sToolbarText = m_sToolbarText;
                if (nOldEffective == 0)
                    pEffective->m_sMenuText = m_sMenuText;
                m_nEffectiveCmdId = pEffective->m_nCmdId;
            }
            for (const StateFromStyle& bits : kStatesFromStyle)
                if (m_dwStyle & bits.dwStyle)
                    pBasic->m_dwStateFlags |= bits.dwState;
            pBasic->m_sMenuText = OneLine(GetMenuText(pBasic));
            pBasic->m_sToolbarText = OneLine(GetToolbarText(pBasic, true));
            if (pEffective) {
                pEffective->m_dwStateFlags = pBasic->m_dwStateFlags;
                pEffective->m_sMenuText = pBasic->m_sMenuText;
                pEffective->m_sToolbarText = pBasic->m_sToolbarText;
                pEffective->m_sTipTool = pBasic->m_sTipTool;
                pEffective->m_sTipStatus = pBasic->m_sTipStatus;
                pEffective->m_sAccelText = pBasic->m_sAccelText;
            }
            if (!StoreIconInProfile(profile, true))
                return false;
        } else {
            // The icon goes with the commands: storing it under the cleared ids could only fail.
            profile.CmdRemove(m_nBasicCmdId);
            if (m_nEffectiveCmdId != m_nBasicCmdId)
                profile.CmdRemove(m_nEffectiveCmdId);
            m_nBasicCmdId = m_nEffectiveCmdId = 0;
        }
    }
    for (INT_PTR i = 0; i < GetNodeCount(); ++i)
        if (!m_arrChildren[i]->SyncWithProfile(profile, bRegister))
            return false;
    return true;
}

bool CVzCustomizeCmdTreeNode::SyncWithWindowProfile(HWND hWnd, bool bRegister)
{
    return SyncWithNamedProfile(hWnd ? g_CmdManager->ProfileNameFromWnd(hWnd) : nullptr, bRegister);
}

bool CVzCustomizeCmdTreeNode::SyncWithNamedProfile(LPCTSTR lpszProfileName, bool bRegister)
{
    CVzCmdProfile* pProfile = lpszProfileName ? g_CmdManager->ProfileGetPtr(lpszProfileName) : nullptr;
    return pProfile && SyncWithProfile(*pProfile, bRegister);
}

bool CVzCustomizeCmdTreeNode::StoreIconInProfile(CVzCmdProfile& profile, bool bOnlyIfNotEmpty)
{
    const UINT nCmdId = m_nEffectiveCmdId ? m_nEffectiveCmdId : m_nBasicCmdId;
    if (!nCmdId)
        return false;
    if (m_icon.IsEmpty() && bOnlyIfNotEmpty)
        return true;
    const bool bStored = profile.CmdSetIconFromIcon(nCmdId, m_icon);
    return bStored || !bOnlyIfNotEmpty;
}

// ---- System changes ----

void CVzCustomizeCmdTreeNode::OnSysColorChange(CVzPaintManager* pPM)
{
    for (INT_PTR i = 0; i < GetNodeCount(); ++i)
        m_arrChildren[i]->OnSysColorChange(pPM);
    m_icon.SyncSysColors(pPM);
}

void CVzCustomizeCmdTreeNode::OnSettingChange(CVzPaintManager* pPM, WPARAM wParam, LPARAM lParam)
{
    for (INT_PTR i = 0; i < GetNodeCount(); ++i)
        m_arrChildren[i]->OnSettingChange(pPM, wParam, lParam);
    m_icon.OnSettingOrThemeChange(pPM, wParam, lParam);
}

void CVzCustomizeCmdTreeNode::OnDisplayChange(CVzPaintManager* pPM, int nBitsPerPixel, int cx, int cy)
{
    for (INT_PTR i = 0; i < GetNodeCount(); ++i)
        m_arrChildren[i]->OnDisplayChange(pPM, nBitsPerPixel, cx, cy);
    m_icon.OnDisplayChange(pPM, nBitsPerPixel, cx, cy);
}

void CVzCustomizeCmdTreeNode::OnThemeChanged(CVzPaintManager* pPM, WPARAM wParam, LPARAM lParam)
{
    for (INT_PTR i = 0; i < GetNodeCount(); ++i)
        m_arrChildren[i]->OnThemeChanged(pPM, wParam, lParam);
    m_icon.OnSettingOrThemeChange(pPM, wParam, lParam);
}
