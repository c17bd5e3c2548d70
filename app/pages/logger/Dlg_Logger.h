// CDlg_Logger: the logger page: the sensor's own data logger (LogCtrl). It shows and sets the start
// delay and log period, sets the sensor's clock, starts and stops logging, clears the log, reads the
// log memory into a tree (grouped by measurement) and exports the read log as a text file.
#pragma once

#include "toolkit/controls/dialogs/VzResizableDialog.h"

#include "framework/include/afxcmn.h"

class CMeterFunctions;

class CDlg_Logger : public CVzResizableDialog
{
public:
    // Tree item data of the items that are no record.
    static constexpr DWORD_PTR kItemRoot = DWORD_PTR(-1);
    static constexpr DWORD_PTR kItemOverwritten = DWORD_PTR(-2);
    // Images of the strip beyond the record kinds.
    static constexpr int kImageLog = 16, kImageNoLog = 17, kImageOverwritten = 18;
    static constexpr int kImageCount = 19;

    explicit CDlg_Logger(CWnd* pParent = nullptr);

    LRESULT OnMeterState(WPARAM code, LPARAM check);

    // Fills the tree from the loaded records: measurements under their start record, data before the
    // first start under "Start of log overwritten".
    void FillTree();
    // The record a selected part starts at, when the tree's selection offers one.
    bool GetSelectedPartStart(size_t& first) const;
    // The export's default file name: the meter id without a leading "0x", or "log.log".
    static CString DefaultExportName(const CString& meterId);
    // Writes the export file; false after the failure was shown.
    bool ExportTo(const CString& path, bool bComplete, bool bDataOnly);

    CTreeCtrl m_tree;
    CImageList m_images;
    HTREEITEM m_hRoot = nullptr;
    bool m_bCancelPending = false;
    CMeterFunctions* m_pFunctions = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void ShowSettings(bool bNewValuesOnly);
    void ShowStatus();
    void ResetTree();

    afx_msg void OnSet();
    afx_msg void OnRevert();
    afx_msg void OnSetClock();
    afx_msg void OnStart();
    afx_msg void OnStop();
    afx_msg void OnClear();
    afx_msg void OnRead();
    afx_msg void OnExport();
    afx_msg void OnChangePeriods();
    DECLARE_MESSAGE_MAP()

private:
    void Refresh();
    // The export's dialogs and the file, up to the message that tells how it went.
    void RunExport();
    void Fail(const wchar_t* text);
};
