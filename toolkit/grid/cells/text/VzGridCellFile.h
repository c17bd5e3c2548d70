// CVzGridCellFile: a file path whose ellipsis button (or F4 in its editor) opens a file dialog; the
// chosen names become the cell's text.
#pragma once

#include "toolkit/grid/cells/text/VzGridCellString.h"

class CVzGridCellFile : public CVzGridCellString
{
    DECLARE_SERIAL(CVzGridCellFile)
public:
    // OFN_EXPLORER, OFN_FILEMUSTEXIST, OFN_PATHMUSTEXIST.
    static constexpr DWORD kDefaultDialogFlags = 0x81800;
    static constexpr LPCTSTR kDefaultFilter = _T("All Files (*.*)|*.*||");

    explicit CVzGridCellFile(CVzGridDataProvider* pDataProvider = nullptr);

    // The text, then the open flag (one byte), the default extension, the dialog flags and the filter.
    void Serialize(CArchive& ar) override;
    // The dialog settings of another file cell; any other kind gives the defaults.
    void Assign(const CVzGridCell& other) override;
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }
    // The ellipsis button runs the dialog; a chosen path becomes the text and the grid is told.
    void OnButtonPressed(const GridCellPlace& place, int nKind, const CRect& rcButton) override;
    // F4 in the editor ends it and presses the ellipsis button.
    bool OnEditorMessage(const GridCellPlace& place, MSG& msg, HWND hWndEditor) override;

    // Runs the registered file dialog (VzGridPathDialogs.h) with the path in strPath; true with the
    // chosen names (quoted and separated by a blank when several were chosen) in strPath.
    virtual bool ShowFileDialog(bool bOpen, CString& strPath, LPCTSTR pszDefExt, DWORD dwFlags,
                                LPCTSTR pszFilter, CWnd* pParent);

    bool IsOpenDialog() const { return m_bOpenDialog; }
    void SetOpenDialog(bool bOpen) { m_bOpenDialog = bOpen; }
    DWORD GetDialogFlags() const { return m_dwDialogFlags; }
    // The previous flags.
    DWORD SetDialogFlags(DWORD dwFlags);
    void SetFilter(LPCTSTR pszFilter) { m_strFilter = pszFilter ? pszFilter : _T(""); }
    LPCTSTR GetFilterOrNull() const { return m_strFilter.IsEmpty() ? nullptr : LPCTSTR(m_strFilter); }
    void SetDefExt(LPCTSTR pszDefExt) { m_strDefExt = pszDefExt ? pszDefExt : _T(""); }
    LPCTSTR GetDefExtOrNull() const { return m_strDefExt.IsEmpty() ? nullptr : LPCTSTR(m_strDefExt); }

private:
    bool m_bOpenDialog = true;
    DWORD m_dwDialogFlags = kDefaultDialogFlags;
    CString m_strDefExt;
    CString m_strFilter = kDefaultFilter;
};
