// CVzShellDialogFile: the registry names, the filter checksum, and the layout archive (collapsed state,
// tree and list widths, view style, the list's column state).
#include "toolkit/shell/dialogs/VzShellDialogFile.h"

#include "toolkit/shell/dialogs/ShellDialogStateNames.h"
#include "toolkit/core/commands/VzCmdProfile.h"
#include "toolkit/core/registry/VzIntegrityCheckSum.h"
#include "toolkit/core/registry/VzRegistryArchive.h"

#include <vector>

namespace {
// The patterns-by-name map the checksum follows: its bucket count and its string hash.
constexpr DWORD kFilterMapBuckets = 17;
// The hash decides the bucket and so the order in which names are fed to the checksum. Other
// values here could change the derived profile name, and states saved under the old one would no
// longer be found.
constexpr DWORD kHashStart = 2166136261u, kHashFactor = 16777619u;

// Every k-th code unit from the first, k = length / 10 + 1.
DWORD FilterNameHash(const CString& strName)
{
    // An empty name hashes to this start value; the multiplication wraps at 32 bits.
    DWORD nHash = kHashStart;
    const int nLength = strName.GetLength();
    // A name of 9 characters has step 1 and is hashed whole; one of 25 has step 3, so only the 9
    // characters at 0, 3, up to 24 count.
    const int nStride = nLength / 10 + 1;
    for (int i = 0; i < nLength; i += nStride)
        nHash = (nHash * kHashFactor) ^ static_cast<WORD>(strName[i]);
    return nHash;
}

// Each character goes in as two bytes, low byte first, so 'A' is fed as 41 00 in hex. Empty text
// feeds nothing.
void FeedText(CVzIntegrityCheckSum& checksum, const CString& strText)
{
    std::vector<BYTE> bytes;
    bytes.reserve(static_cast<size_t>(strText.GetLength()) * 2);
    for (int i = 0; i < strText.GetLength(); ++i) {
        const WORD ch = static_cast<WORD>(strText[i]);
        bytes.push_back(static_cast<BYTE>(ch & 0xFF));
        bytes.push_back(static_cast<BYTE>(ch >> 8));
    }
    if (!bytes.empty())
        checksum.ChecksumFeed(bytes.data(), bytes.size());
}
} // namespace

// Store, load and transfer all build their key here, so a state is found again only with the same
// three names.
CString MakeFileDialogStateKey(LPCTSTR lpszProfileName, LPCTSTR lpszCompany, LPCTSTR lpszProduct)
{
    return MakeProfileRegistryPath(lpszCompany, lpszProduct, lpszProfileName, _T("FileDialogInterrior"));
}

// Buckets from 0 upwards and, within a bucket, the entry added last first; a repeated name keeps its
// first place with the last patterns.
CString CVzShellDialogFile::stat_ChecksumFilterSet(const CVzShellExtensionsComboBox& types)
{
    struct Entry
    {
        CString strName;
        DWORD nBucket;
    };
    // One entry per distinct name, in order of first appearance; the patterns are fetched by name
    // later, so a repeat needs no entry of its own.
    std::vector<Entry> entries;
    for (int i = 0; i < types.GetFilterCount(); ++i) {
        const CString strName = types.GetFilterName(i);
        bool bKnown = false;
        for (const Entry& entry : entries)
            bKnown = bKnown || entry.strName == strName;
        if (!bKnown)
            entries.push_back({strName, FilterNameHash(strName) % kFilterMapBuckets});
    }
    CVzIntegrityCheckSum checksum;
    for (DWORD nBucket = 0; nBucket < kFilterMapBuckets; ++nBucket) {
        // Three names added in the order A, B, C with buckets 5, 2, 5 are fed as B, C, A.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (it->nBucket != nBucket)
                continue;
            FeedText(checksum, it->strName);
            CStringList patterns;
            types.GetFilterPatterns(it->strName, patterns);
            for (POSITION pos = patterns.GetHeadPosition(); pos != nullptr;)
                FeedText(checksum, patterns.GetNext(pos));
        }
    }
    CString strText;
    checksum.ChecksumToText(strText);
    return strText;
}

// The names depend on the file types, so dialogs for different files keep their own state.
void CVzShellDialogFile::ShellDialogStateKeys(CString& strProfile, CString& strCompany, CString& strProduct) const
{
    // A section name that was set wins. Otherwise the name is derived from the file type box, so
    // its filters must be filled in before the keys are asked for.
    strProfile = m_strStateSection;
    if (strProfile.IsEmpty())
        strProfile = _T("ShellFileDialog-") + stat_ChecksumFilterSet(m_wndTypes);
    ResolveShellDialogStateNames(m_strStateCompany, m_strStateProduct, _T("Shell-File-Dialog"), strCompany,
                                 strProduct);
}

// The archive holds four DWORDs followed by the list's column state, and both directions must keep
// that order. Failures inside, a missing window included, arrive as exceptions: they are passed on
// when bThrow is set and otherwise turned into false.
bool CVzShellDialogFile::SerializeState(CArchive& ar, bool bThrow)
{
    try {
        if (m_hWnd == NULL)
            AfxThrowUserException();
        if (ar.IsStoring()) {
            CRect rcTree, rcList;
            m_wndTree.GetWindowRect(&rcTree);
            m_wndList.GetWindowRect(&rcList);
            // The load gives the tree width to the splitter's column, and the splitter's pane frame makes the
            // pane window wider than its column: store the column, or the tree grows on every round trip.
            int cxTree = rcTree.Width();
            if (m_bUseSplitter && m_wndSplitter.m_hWnd != NULL) {
                int cxMin = 0;
                m_wndSplitter.GetColumnInfo(0, cxTree, cxMin);
            }
            // Order matters, as the load picks these by index: collapsed flag, tree width, list
            // width, view style.
            const DWORD values[] = {static_cast<DWORD>(m_bEnableCollapse && IsCollapsed() ? 1 : 0),
                                    static_cast<DWORD>(cxTree), static_cast<DWORD>(rcList.Width()),
                                    static_cast<DWORD>(m_wndList.GetStyle() & LVS_TYPEMASK)};
            for (DWORD dw : values)
                ar.Write(&dw, sizeof(dw));
        } else {
            DWORD values[4] = {};
            // All four values are read before the first is applied, so an archive that ends within
            // them leaves the dialog as it was.
            for (DWORD& dw : values) {
                if (ar.Read(&dw, sizeof(dw)) != sizeof(dw))
                    AfxThrowUserException();
            }
            // The mask confines the stored value to the view type bits, so it cannot alter other
            // window styles.
            m_wndList.ModifyStyle(LVS_TYPEMASK, values[3] & LVS_TYPEMASK);
            if (m_bUseSplitter && m_wndSplitter.m_hWnd != NULL) {
                int cxCurrent = 0, cxMin = 0;
                // Read for the minimum width only, which SetColumnInfo wants back along with the
                // new width.
                m_wndSplitter.GetColumnInfo(0, cxCurrent, cxMin);
                m_wndSplitter.SetColumnInfo(0, static_cast<int>(values[1]), cxMin);
                m_wndSplitter.RecalcLayout();
            }
            // Only a saved collapsed state acts here; a saved expanded one does not open a dialog
            // that is already collapsed. Animation is switched off for this one call and then put
            // back.
            if (m_bEnableCollapse && (values[0] & 1) && !IsCollapsed()) {
                const bool bAnimate = m_bAnimateCollapse;
                m_bAnimateCollapse = false;
                OnCollapse();
                m_bAnimateCollapse = bAnimate;
            }
        }
        // Runs for both directions, with the archive itself telling storing from loading, and must
        // stay behind the four values.
        m_wndList.SerializeColumnState(ar, true, true, true, true);
        return true;
    } catch (CException* pException) {
        // The rethrow hands the same exception object on, so it must not be deleted on that path;
        // on the other path it ends here and is deleted.
        if (bThrow)
            throw;
        pException->Delete();
        return false;
    }
}

// Works on a memory file the caller has already filled and needs no dialog.
bool ShellDialogStateStore(CMemFile& file, LPCTSTR lpszProfile, LPCTSTR lpszCompany, LPCTSTR lpszProduct,
                           HKEY hRoot, bool bThrow)
{
    return RegistryArchiveStore(file, MakeFileDialogStateKey(lpszProfile, lpszCompany, lpszProduct), hRoot,
                                bThrow);
}

bool ShellDialogStateLoad(CMemFile& file, LPCTSTR lpszProfile, LPCTSTR lpszCompany, LPCTSTR lpszProduct,
                          HKEY hRoot, bool bThrow)
{
    return RegistryArchiveLoad(file, MakeFileDialogStateKey(lpszProfile, lpszCompany, lpszProduct), hRoot,
                               bThrow);
}

// The same lambda serves both directions: SerializeState looks at the archive it is given. The
// dialog window must exist, or SerializeState fails.
bool CVzShellDialogFile::TransferStateThroughRegistry(LPCTSTR lpszProfile, LPCTSTR lpszCompany, LPCTSTR lpszProduct,
                                                      bool bStore, HKEY hRoot, bool bThrow)
{
    return RegistryArchiveTransfer(MakeFileDialogStateKey(lpszProfile, lpszCompany, lpszProduct), hRoot,
                                   bStore, bThrow, [&](CArchive& ar) { return SerializeState(ar, bThrow); });
}
