// CVzIconEditDlg: the modal, resizable icon editor. A caller fills m_icon, may set the caption and the
// profile entries that keep its placement and settings, runs DoModal and, on IDOK, reads the edited icon
// back from m_icon. The toolbar customization's "&Edit Button Image" opens it; it combines a tools tool
// bar, an image editor, a read-only preview, a colour palette and two info labels.
#pragma once

#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/color/VzColorPaletteWnd.h"
#include "toolkit/controls/buttons/VzButton.h"
#include "toolkit/controls/dialogs/VzResizableDialog.h"
#include "toolkit/controls/frame/VzNCW.h"
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/imageedit/VzImageEditWnd.h"

class CVzIconEditDlg : public CVzNCW<CVzResizableDialog>
{
    DECLARE_DYNAMIC(CVzIconEditDlg)
public:
    static constexpr UINT kPointerTimerId = 1075, kPointerTimerPeriodMs = 50;
    static constexpr DWORD kDefaultEditorStyle = 0xED, kDefaultViewerStyle = 0x103, kDefaultPaletteStyle = 0x657;
    static const TCHAR kProfileName[];

    // The editable image: refreshes the preview after every change and reports the pointer pixel.
    class CSurfaceEditor : public CVzImageEditWnd
    {
    public:
        int StepHistory(int nSteps) override;
        void PaintTransparentBackground(CDC& dc) override;
        UINT GetModifierOptions(UINT nFlags, bool bWholeImage, bool* pbStretch, bool* pbHalftone,
                                COLORREF* pclrSelTransparent, COLORREF* pclrFill) override;
        bool PasteFromClipboard(bool bRedraw) override;
        void OnColorChanged(bool bForeground, COLORREF clrOld, COLORREF clrNew) override;
        void OnSelectionRectChanged(const RECT& rect, bool bTracking) override;
        BOOL PreTranslateMessage(MSG* pMsg) override;

        CPoint m_ptPointer{-1, -1};
        CSize m_sizeTracked{0, 0};
        CBrush* m_pTransparencyBrush = nullptr;
        BYTE m_nColorGuard = 0;
        CVzIconEditDlg* m_pDialog = nullptr;

    protected:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    private:
        void TrackPointer();
        // The shortcut keys of the editor's key-down; true when the key was taken.
        bool TranslateShortcut(UINT nKey);
    };

    class CSurfaceViewer : public CVzImageEditWnd
    {
    };

    class CPaletteViewer : public CVzColorPaletteWnd
    {
    public:
        bool OnCurrentColorChanged(bool bForeground, COLORREF clrOld, COLORREF clrNew, bool bRedraw) override;
        void GetTipText(CString& strText, int nIndex, int x, int y, const RECT& rect, COLORREF colour) const override;
        void PaintCell(CDC& dc, int nIndex, const RECT& rect, COLORREF colour, COLORREF clrBorder) override;

        CBrush* m_pTransparentBrush = nullptr;
        BYTE m_nColorGuard = 0;
        COLORREF m_clrTransparent = COLORREF(-1);
        CVzIconEditDlg* m_pDialog = nullptr;
    };

    class CIconToolsToolbar : public CVzToolControlBar
    {
    public:
        bool IsLargeIcons() const override { return false; }
    };

    // A label with an icon and a text made from a format.
    class CInfoWnd : public CWnd
    {
    public:
        static const TCHAR kWindowClassName[];
        CInfoWnd(UINT nIconId, int cx, int cy);
        ~CInfoWnd() override;
        static void RegisterInfoWndClass();

        HICON m_hIcon = nullptr;
        CString m_strFormat;

    protected:
        void PreSubclassWindow() override;
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    private:
        void Paint(CDC& dc);
    };

    explicit CVzIconEditDlg(CWnd* pParent = nullptr);
    ~CVzIconEditDlg() override;

    INT_PTR DoModal() override;
    virtual void QueryCancelChanges(bool& bAllow, bool& bSave);
    virtual CString GetActionName(int nAction) const;
    virtual void UpdateInfo();

    // The start zoom for an image of the size.
    static int stat_StartZoom(CSize size);
    // The settings string's sixteen values from the current state, and applied back (false, nothing
    // changed, unless it holds exactly sixteen numbers).
    CString FormatSettings();
    bool ApplySettings(const CString& strSettings);

    bool SaveWindowState() override;
    bool LoadWindowState(bool bForceHidden) override;

    // The tools that the brush, airbrush and shape buttons choose.
    enum RememberedTool
    {
        kBrush,
        kAirbrush,
        kLine,
        kRectangle,
        kRectangleFilled,
        kRound,
        kRoundFilled,
        kEllipse,
        kEllipseFilled,
        kRememberedCount
    };
    int m_nRemembered[kRememberedCount] = {7, 18, 20, 32, 37, 42, 47, 52, 57};
    CVzCmdIcon m_icon;
    CBitmap m_bmpPattern;
    CBrush m_brushPattern;
    CSurfaceEditor m_wndEditor;
    CSurfaceViewer m_wndViewer;
    CPaletteViewer m_wndPalette;
    CIconToolsToolbar m_wndToolBar;
    CInfoWnd m_wndSizeLabel;
    CInfoWnd m_wndPositionLabel;
    DWORD m_dwEditorStyle = kDefaultEditorStyle;
    DWORD m_dwViewerStyle = kDefaultViewerStyle;
    DWORD m_dwPaletteStyle = kDefaultPaletteStyle;
    // Bit 0: the icon's colour-keyed bitmap is asked for without its pixel bits.
    static constexpr BYTE kOptionNoBits = 0x01;
    BYTE m_nOptions = kOptionNoBits;
    CString m_strTitle;
    CString m_strSection;
    CString m_strEntryPlacement;
    CString m_strEntrySettings;
    CVzButton m_wndCancel;
    CVzButton m_wndOK;
    HICON m_hIcon = nullptr;
    HICON m_hSmallIcon = nullptr;

    // The command a key or a button sends, and its update.
    bool OnEditCommand(UINT nID);
    bool OnUpdateEditCommand(UINT nID, CCmdUI* pCmdUI);
    // The viewer shows the editor's image with its floating selection.
    void RefreshPreview();
    // Opens the drop-down menu of the tool bar button with the command.
    void TrackButtonMenu(UINT nID);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool InitCommands();
    bool InitPattern();
    bool InitToolBar();
    bool InitImage();
    void SetRememberedTool(RememberedTool nWhich, int nTool);
};
