/*
 * Keeps a folder path as cell text and lets a browse dialog replace it. A button press, or F4 in
 * the editor, goes through the shared ellipsis helpers, which call back into ShowFolderDialog with
 * the cell's caption, root and browse flags. These three settings travel with the text through
 * Assign and Serialize.
 */
#include "toolkit/grid/cells/text/VzGridCellFolder.h"

#include "framework/include/AfxArchive.h"
#include "toolkit/grid/cells/text/VzEllipsisCells.h"
#include "toolkit/grid/cells/text/VzGridPathDialogs.h"
#include "toolkit/grid/windows/VzGridWnd.h"
#include "toolkit/paint/VzPaintManager.h"

IMPLEMENT_SERIAL(CVzGridCellFolder, CVzGridCellString, VERSIONABLE_SCHEMA | 1)

namespace {

// Common controls 5.0 and later offer the new dialog style.
constexpr DWORD kNewStyleComctlVersion = 0x4FFFF;

} // namespace

DWORD CVzGridCellFolder::stat_DefaultBrowseFlags()
{
    return CVzPaintManager::stat_GetDllVersion(L"COMCTL32.DLL") > kNewStyleComctlVersion
               ? kBaseBrowseFlags | kNewDialogStyle
               : kBaseBrowseFlags;
}

CVzGridCellFolder::CVzGridCellFolder(CVzGridDataProvider* pDataProvider)
    : CVzGridCellString(pDataProvider), m_dwBrowseFlags(stat_DefaultBrowseFlags())
{
    ModifyStyle(kVzCellStyleEllipsis, 0);
}

void CVzGridCellFolder::Assign(const CVzGridCell& other)
{
    CVzGridCellString::Assign(other);
    if (&other == this)
        return;
    if (const auto* pFolder = dynamic_cast<const CVzGridCellFolder*>(&other)) {
        m_dwBrowseFlags = pFolder->m_dwBrowseFlags;
        m_strCaption = pFolder->m_strCaption;
        m_strRoot = pFolder->m_strRoot;
        return;
    }
    // The plain base flags are used here, not the constructor's default, so a cell built with 0x51
    // drops to 0x11.
    m_dwBrowseFlags = kBaseBrowseFlags;
    m_strCaption.Empty();
    m_strRoot.Empty();
}

void CVzGridCellFolder::Serialize(CArchive& ar)
{
    CVzGridCellString::Serialize(ar);
    // The same calls serve storing and loading, so their order is the archive format.
    VzSerializeValue(ar, m_dwBrowseFlags);
    VzSerializeValue(ar, m_strCaption);
    VzSerializeValue(ar, m_strRoot);
}

bool CVzGridCellFolder::ShowFolderDialog(LPCTSTR pszCaption, CString& strPath, LPCTSTR pszRoot, CWnd* pParent)
{
    return VzRunGridPathDialog(VzGridFolderDialogRequest{pszCaption, pszRoot, m_dwBrowseFlags, pParent}, strPath);
}

void CVzGridCellFolder::OnButtonPressed(const GridCellPlace& place, int nKind, const CRect& rcButton)
{
    // The callback captures by reference, so it is valid only until this method returns.
    VzRunEllipsisDialog(*this, place, nKind, rcButton, [&](CString& strPath) {
        return ShowFolderDialog(GetCaptionOrNull(), strPath, GetRootOrNull(), place.pGrid);
    });
}

bool CVzGridCellFolder::OnEditorMessage(const GridCellPlace& place, MSG& msg, HWND hWndEditor)
{
    // F4 is tried first; the base class sees the message only when it was not taken as a button
    // press.
    return VzPressEllipsisOnF4(*this, place, msg, hWndEditor) ||
           CVzGridCellString::OnEditorMessage(place, msg, hWndEditor);
}
