// CVzGridCellFile sections: settings and archive, the ellipsis press and F4 in the editor.
#include "toolkit/grid/cells/text/VzGridCellFile.h"

#include "framework/include/AfxArchive.h"
#include "toolkit/grid/cells/text/VzEllipsisCells.h"
#include "toolkit/grid/cells/text/VzGridPathDialogs.h"
#include "toolkit/grid/windows/VzGridWnd.h"

IMPLEMENT_SERIAL(CVzGridCellFile, CVzGridCellString, VERSIONABLE_SCHEMA | 1)

// ---- Settings ----

CVzGridCellFile::CVzGridCellFile(CVzGridDataProvider* pDataProvider) : CVzGridCellString(pDataProvider)
{
    ModifyStyle(kVzCellStyleEllipsis, 0);
}

DWORD CVzGridCellFile::SetDialogFlags(DWORD dwFlags)
{
    const DWORD dwOld = m_dwDialogFlags;
    m_dwDialogFlags = dwFlags;
    return dwOld;
}

void CVzGridCellFile::Assign(const CVzGridCell& other)
{
    CVzGridCellString::Assign(other);
    if (&other == this)
        return;
    // The cast also accepts classes derived from this one, so their dialog settings are taken over
    // too.
    if (const auto* pFile = dynamic_cast<const CVzGridCellFile*>(&other)) {
        m_bOpenDialog = pFile->m_bOpenDialog;
        m_strDefExt = pFile->m_strDefExt;
        m_dwDialogFlags = pFile->m_dwDialogFlags;
        m_strFilter = pFile->m_strFilter;
        return;
    }
    // These are the values a new cell starts with, so nothing of the previous dialog settings
    // survives.
    m_bOpenDialog = true;
    m_strDefExt.Empty();
    m_dwDialogFlags = kDefaultDialogFlags;
    m_strFilter = kDefaultFilter;
}

void CVzGridCellFile::Serialize(CArchive& ar)
{
    CVzGridCellString::Serialize(ar);
    // The flag passes through a BYTE so that it takes exactly one byte in the archive. Loading
    // overwrites nOpen and the last line takes it back, any nonzero byte meaning true; when
    // storing, that line changes nothing.
    BYTE nOpen = m_bOpenDialog ? 1 : 0;
    VzSerializeValue(ar, nOpen);
    VzSerializeValue(ar, m_strDefExt);
    VzSerializeValue(ar, m_dwDialogFlags);
    VzSerializeValue(ar, m_strFilter);
    m_bOpenDialog = nOpen != 0;
}

// ---- The dialog ----

bool CVzGridCellFile::ShowFileDialog(bool bOpen, CString& strPath, LPCTSTR pszDefExt, DWORD dwFlags,
                                     LPCTSTR pszFilter, CWnd* pParent)
{
    return VzRunGridPathDialog(VzGridFileDialogRequest{bOpen, pszDefExt, dwFlags, pszFilter, pParent}, strPath);
}

void CVzGridCellFile::OnButtonPressed(const GridCellPlace& place, int nKind, const CRect& rcButton)
{
    // The helper handles the press and gets the dialog as a callback. ShowFileDialog is virtual,
    // so a derived class can replace the dialog alone. An empty extension or filter is passed as
    // null.
    VzRunEllipsisDialog(*this, place, nKind, rcButton, [&](CString& strPath) {
        return ShowFileDialog(m_bOpenDialog, strPath, GetDefExtOrNull(), m_dwDialogFlags, GetFilterOrNull(),
                              place.pGrid);
    });
}

bool CVzGridCellFile::OnEditorMessage(const GridCellPlace& place, MSG& msg, HWND hWndEditor)
{
    // Once F4 has been handled the base class must not see the message, because the press ends the
    // editor that hWndEditor names.
    return VzPressEllipsisOnF4(*this, place, msg, hWndEditor) ||
           CVzGridCellString::OnEditorMessage(place, msg, hWndEditor);
}
