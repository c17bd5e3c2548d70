// The toolkit's themed edit: theme colours, a grey italic cue text, a tool tip, the standard edit
// commands with their context menu, clipboard shortcuts that behave alike in every edit, and entry of
// any character by Alt plus decimal digits. Dialog edits, combo boxes, tree and grid editors build on it.
#pragma once

#include "framework/include/afxwin.h"
#include "framework/include/afxcmn.h"

#include "toolkit/paint/VzPmHolderBridge.h"

class CVzEditBase : public CEdit, public CVzPmHolderBridge
{
    DECLARE_DYNCREATE(CVzEditBase)
public:
    // The OLE callback of rich-edit based edits (VzNotImplRichEditOleCallBack.h).
    class CVzNotImplRichEditOleCallBack;

    // Option bits.
    static constexpr BYTE kOptRichEdit = 0x01;
    static constexpr BYTE kOptEditCommands = 0x02;
    static constexpr BYTE kOptAltNumEntry = 0x04;
    static constexpr BYTE kOptAltNumInProgress = 0x08;
    static constexpr UINT kTooltipId = 1;
    static constexpr int kTooltipMaxWidth = 250;

    // The edit in which an Alt+digits entry runs (null when none); the grid's editor hook leaves that
    // window's Alt key messages alone.
    static HWND g_hWndAltNumEntry;

    CVzEditBase();
    ~CVzEditBase() override;

    virtual bool QueryEnabled() const;
    virtual COLORREF GetBackgroundColor() const;
    virtual COLORREF GetTextColor() const;
    virtual int GetTooltipMaxWidth(LPCTSTR lpszText) const;

    void SetBackgroundColor(COLORREF color);
    void SetTextColor(COLORREF color);
    CString GetCueText() const { return m_strCueText; }
    void SetCueText(LPCTSTR lpszText);
    BYTE GetOptions() const { return m_nOptions; }
    void ModifyOptions(BYTE nRemove, BYTE nAdd) { m_nOptions = BYTE((m_nOptions & ~nRemove) | nAdd); }

    void SetTooltipText(LPCTSTR lpszText, bool bActivate = true);
    void ActivateTooltip(bool bActivate);
    void CreateTooltipIfNeeded();
    CToolTipCtrl& GetTooltip() { return m_wndTooltip; }

    void SetSelCharRange(const CHARRANGE& range);
    void SetSelCharRangeStartEnd(LONG nStart, LONG nEnd);
    // The whole text of a rich-edit based edit through its stream interface, and its replacement.
    CString GetTextByStreamOut() const;
    void SetTextByStreamIn(LPCTSTR lpszText);
    // EDITSTREAM callbacks: the cookie is a CString that collects the text (out) or whose front is
    // handed over and removed (in).
    static DWORD CALLBACK stat_StreamOutCallback(DWORD_PTR dwCookie, LPBYTE pbBuff, LONG cb, LONG* pcb);
    static DWORD CALLBACK stat_StreamInCallback(DWORD_PTR dwCookie, LPBYTE pbBuff, LONG cb, LONG* pcb);

    // The next Alt+digits code: digits beyond the 16 bits of a character no longer count, so a long
    // entry neither overflows nor wraps into another character.
    static UINT AccumulateAltCode(UINT nCode, UINT nDigit);
    // The digit a key stands for during an Alt+digits entry, or -1.
    static int AltEntryDigit(UINT nVirtKey, bool bNumLockOn);

    // The themed frame of an edit-like control and its non-client border (scroll-bar corner, a docked
    // spin's joint frame); both used by the template layer and by the combo boxes.
    static void stat_PaintNcBorder(bool bEnabled, bool bHover, CWnd* pWnd, CVzPmBridge* pBridge, CDC& dc);
    static void stat_PaintFrame(bool bEnabled, bool bHover, CWnd* pWnd, CVzPmBridge* pBridge,
                                const RECT& rcFrame, CDC* pDC);
    static LRESULT stat_PrintWindow(bool bEnabled, bool bHover, UINT nMessage, LPARAM nPrintFlags, CWnd* pWnd,
                                    CVzPmBridge* pBridge, CDC& dc);

    HWND GetBridgeWindow() const override { return m_hWnd; }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Shows the standard edit commands in a toolkit menu at a screen point; false when no menu could be
    // shown, so that the system's own menu appears.
    virtual bool TrackEditContextMenu(CPoint ptScreen);

    afx_msg void OnPaint();
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

    bool IsReadOnly() const { return (GetStyle() & ES_READONLY) != 0; }
    // Sends the edit the Delete key of its own cut, clear or Backspace. That key is never read as a
    // clipboard shortcut: Shift may still be held for the key that led here, and Shift+Delete would
    // cut again instead of deleting.
    void SendOwnDeleteKey();
    // The key message being handled is the one SendOwnDeleteKey sends.
    bool IsOwnDeleteKeyNext(UINT message, WPARAM wParam) const
    {
        return m_bOwnDeleteKeyNext && message == WM_KEYDOWN && wParam == VK_DELETE;
    }

private:
    bool HandleClipboardKey(UINT message, WPARAM wParam);
    bool HandleAltEntryKey(UINT message, WPARAM wParam, LPARAM lParam);
    void CancelAltEntry();
    void EndAltEntry();
    void RunEditCommand(UINT nID);
    bool IsEditCommandEnabled(UINT nID);
    CString EditCommandText(LPCTSTR lpszProfile, UINT nID, LPCTSTR lpszDefault);

    BYTE m_nOptions = kOptEditCommands | kOptAltNumEntry;
    UINT m_nAltCode = 0;
    CToolTipCtrl m_wndTooltip;
    COLORREF m_clrBackground = COLORREF(-1);
    COLORREF m_clrBrush = COLORREF(-1);
    CBrush m_brush;
    COLORREF m_clrText = COLORREF(-1);
    CString m_strCueText;
    bool m_bOwnDeleteKeyNext = false;
};
