// CVzGridCellFolder: a folder path whose ellipsis button (or F4 in its editor) opens a folder-browse
// dialog; the chosen folder becomes the cell's text.
#pragma once

#include "toolkit/grid/cells/text/VzGridCellString.h"

class CVzGridCellFolder : public CVzGridCellString
{
    DECLARE_SERIAL(CVzGridCellFolder)
public:
    // BIF_RETURNONLYFSDIRS and BIF_EDITBOX; BIF_NEWDIALOGSTYLE where the common controls have it.
    static constexpr DWORD kBaseBrowseFlags = 0x11, kNewDialogStyle = 0x40;

    explicit CVzGridCellFolder(CVzGridDataProvider* pDataProvider = nullptr);

    // The text, then the browse flags, the caption and the root.
    void Serialize(CArchive& ar) override;
    // The settings of another folder cell; any other kind gives flags 0x11 and no caption or root.
    void Assign(const CVzGridCell& other) override;
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }
    void OnButtonPressed(const GridCellPlace& place, int nKind, const CRect& rcButton) override;
    bool OnEditorMessage(const GridCellPlace& place, MSG& msg, HWND hWndEditor) override;

    // Runs the registered folder dialog (VzGridPathDialogs.h) starting at the path in strPath, with the
    // cell's browse flags; true with the chosen folder in strPath.
    virtual bool ShowFolderDialog(LPCTSTR pszCaption, CString& strPath, LPCTSTR pszRoot, CWnd* pParent);

    DWORD GetBrowseFlags() const { return m_dwBrowseFlags; }
    void SetBrowseFlags(DWORD dwFlags) { m_dwBrowseFlags = dwFlags; }
    void SetCaption(LPCTSTR pszCaption) { m_strCaption = pszCaption ? pszCaption : _T(""); }
    LPCTSTR GetCaptionOrNull() const { return m_strCaption.IsEmpty() ? nullptr : LPCTSTR(m_strCaption); }
    void SetRoot(LPCTSTR pszRoot) { m_strRoot = pszRoot ? pszRoot : _T(""); }
    LPCTSTR GetRootOrNull() const { return m_strRoot.IsEmpty() ? nullptr : LPCTSTR(m_strRoot); }
    // 0x51 with common controls 5.0 or later, else 0x11.
    static DWORD stat_DefaultBrowseFlags();

private:
    DWORD m_dwBrowseFlags;
    CString m_strCaption;
    CString m_strRoot;
};
