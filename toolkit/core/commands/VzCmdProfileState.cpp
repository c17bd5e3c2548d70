// CVzCmdProfile usage statistics: their archive record and its place in the registry.
//
// The record, all 32-bit little-endian words: five reserved zeros, the profile's total usage, then an
// (id, count) pair for every command with counted usage, closed by an id of 0.
#include "toolkit/core/commands/VzCmdProfile.h"

#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/registry/VzRegistryArchive.h"

namespace {
constexpr int kReservedWords = 5;

struct UsagePair
{
    UINT nCmdId;
    UINT nUsage;
};
} // namespace

CString MakeProfileRegistryPath(LPCTSTR lpszKeyName1, LPCTSTR lpszKeyName2, LPCTSTR lpszProfileName,
                                LPCTSTR lpszSection)
{
    CString strPath;
    strPath.Format(_T("Software\\%s\\%s\\%s\\%s\\%s\\%s"), lpszKeyName1 ? lpszKeyName1 : _T(""),
                   lpszKeyName2 ? lpszKeyName2 : _T(""), _T("VaraZER"), _T("Profiles"),
                   lpszProfileName ? lpszProfileName : _T(""), lpszSection ? lpszSection : _T(""));
    for (const TCHAR chBad : {_T('\r'), _T('\t'), _T('\n'), _T('?'), _T('*')})
        strPath.Replace(chBad, _T('_'));
    return strPath;
}

CString CVzCmdProfile::MakeCommandManagerRegistryPath(LPCTSTR lpszKeyName1, LPCTSTR lpszKeyName2) const
{
    return MakeProfileRegistryPath(lpszKeyName1, lpszKeyName2, m_sName, _T("CommandManager"));
}

bool CVzCmdProfile::SerializeState(CArchive& ar, bool bThrow)
{
    try {
        if (ar.IsStoring()) {
            for (int i = 0; i < kReservedWords; ++i)
                ar << DWORD(0);
            ar << DWORD(m_nTotalUsage);
            for (POSITION pos = GetFirstCmdPosition(); pos;) {
                const CVzCmdItem* pItem = GetNextCmd(pos);
                if (pItem->HasCountedUsage())
                    ar << DWORD(pItem->m_nCmdId) << DWORD(pItem->m_nUsageCount);
            }
            ar << DWORD(0);
            return true;
        }
        // The whole record is read before anything is applied, so a short or broken record leaves the
        // statistics as they were.
        DWORD dwWord = 0;
        for (int i = 0; i < kReservedWords; ++i)
            ar >> dwWord;
        DWORD dwTotal = 0;
        ar >> dwTotal;
        CArray<UsagePair, const UsagePair&> arrPairs;
        for (DWORD dwCmdId = 0;;) {
            ar >> dwCmdId;
            if (dwCmdId == 0)
                break;
            DWORD dwUsage = 0;
            ar >> dwUsage;
            arrPairs.Add(UsagePair{UINT(dwCmdId), UINT(dwUsage)});
        }
        m_nTotalUsage = dwTotal;
        for (INT_PTR i = 0; i < arrPairs.GetSize(); ++i) {
            CVzCmdItem* pItem = CmdGetPtr(arrPairs[i].nCmdId);
            if (pItem && !pItem->IsBasic() && !pItem->IsExcludedFromUsage() &&
                !CVzCmdItem::IsSystemCommand(pItem->m_nCmdId))
                pItem->m_nUsageCount = arrPairs[i].nUsage;
        }
        return true;
    } catch (CException* pException) {
        if (bThrow)
            throw;
        pException->Delete();
        return false;
    }
}

bool CVzCmdProfile::SerializeStateToRegistry(LPCTSTR lpszKeyName1, LPCTSTR lpszKeyName2, bool bSave,
                                             HKEY hKeyRoot, bool bThrow)
{
    return RegistryArchiveTransfer(MakeCommandManagerRegistryPath(lpszKeyName1, lpszKeyName2), hKeyRoot, bSave,
                                   bThrow, [&](CArchive& ar) { return SerializeState(ar, bThrow); });
}
