// CVzMsgBox: the toolkit's message box, a themed modal dialog built in memory. Beyond the system box it
// offers more button sets, a Copy button and Ctrl+C copying, a scrolling read-only text for long
// messages, a countdown that ends or unlocks the box, and a "don't show again" check box whose answer
// is remembered in the application's profile. ShowVzMsgBox (VzShowMsgBox.h) is how callers use it.
#pragma once

#include "framework/include/afxtempl.h"

#include "toolkit/core/images/VzBitmap.h"
#include "toolkit/controls/edits/VzEdit.h"
#include "toolkit/controls/statics/VzLabel.h"
#include "toolkit/controls/ncscroll/VzNCSB.h"
#include "toolkit/controls/frame/VzNCW.h"

struct msgbox_button_info_t
{
    int m_nId = 0;
    CString m_strCaption;
};

class CVzMsgBox : public CVzNCW<CVzResizableDialog>
{
    DECLARE_DYNCREATE(CVzMsgBox)
public:
    // ---- style bits of the toolkit beside the system's MB_ values ----
    static constexpr UINT kStyleKindMask = 0x0000000F;
    static constexpr UINT kStyleIconMask = 0x000000F0;
    static constexpr UINT kStyleDefaultMask = 0x00000F00;
    static constexpr UINT kStyleRemember = 0x01000000;
    static constexpr UINT kStyleRememberQuestion = 0x02000000;
    static constexpr UINT kStyleYesToAll = 0x04000000;
    static constexpr UINT kStyleNoToAll = 0x08000000;
    static constexpr UINT kStyleRightButtons = 0x10000000;
    static constexpr UINT kStyleNoSound = 0x20000000;

    // ---- extended style bits ----
    static constexpr UINT kExNoDefaultIcon = 0x01;
    static constexpr UINT kExCopyButton = 0x02;
    static constexpr UINT kExCopyButtonFirst = 0x04;
    static constexpr UINT kExEditMode = 0x08;
    static constexpr UINT kExEditScrollBar = 0x10;
    static constexpr UINT kExNoCopyKeys = 0x20;
    static constexpr UINT kExCheckBoxUnchecked = 0x40;
    static constexpr UINT kExHelpKey = 0x4000;

    // ---- button ids beside the system's IDOK..IDCONTINUE ----
    static constexpr int kIdYesToAll = 14;
    static constexpr int kIdNoToAll = 15;
    static constexpr int kIdSkip = 16;
    static constexpr int kIdSkipAll = 17;
    static constexpr int kIdIgnoreAll = 18;
    static constexpr int kIdCheckBox = 19;
    static constexpr int kIdCopy = 20;

    static constexpr UINT kTimeoutTimerId = 678;
    static constexpr UINT kTimeoutTimerPeriod = 1000;
    static constexpr LPCTSTR kProfileSection = _T("VzMsgBox");

    CVzMsgBox(HWND hWndParent, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nStyle, UINT nHelpId,
              LPCTSTR lpszUniqueId, UINT nStyleEx);
    // For dynamic creation: no parent, no unique id, everything else empty.
    explicit CVzMsgBox(HWND hWndParent = NULL, LPCTSTR lpszUniqueId = NULL);
    ~CVzMsgBox() override;

    // ---- operations added by the box, in slot order ----
    virtual UINT GetMsgBoxStyle() const { return m_nStyle; }
    virtual void SetMsgBoxStyle(UINT nStyle) { m_nStyle = nStyle; }
    virtual UINT GetMsgBoxStyleEx() const { return m_nStyleEx; }
    virtual void SetMsgBoxStyleEx(UINT nStyleEx) { m_nStyleEx = nStyleEx; }
    virtual int GetMinTextHeight() const { return m_nMinTextHeight; }
    virtual void SetMinTextHeight(int nHeight) { m_nMinTextHeight = nHeight; }
    virtual int GetMaxTextHeight() const { return m_nMaxTextHeight; }
    virtual void SetMaxTextHeight(int nHeight) { m_nMaxTextHeight = nHeight; }
    virtual CString GetMsgBoxText() const { return m_strText; }
    virtual void SetMsgBoxText(LPCTSTR lpszText) { m_strText = lpszText != NULL ? lpszText : _T(""); }
    virtual CString GetMsgBoxCaption() const { return m_strCaption; }
    virtual void SetMsgBoxCaption(LPCTSTR lpszCaption)
    {
        m_strCaption = lpszCaption != NULL ? lpszCaption : _T("");
    }
    // The remaining seconds; the lock flag through the pointer when one is given.
    virtual int GetTimeout(bool* pbLock = NULL) const;
    virtual void SetTimeout(int nSeconds, bool bLock);
    virtual void AddButton(int nId, LPCTSTR lpszCaption, bool bMakeDefault, bool bMakeEscape);
    virtual void RemoveAllButtons();
    virtual CString BuildRememberKey() const;
    // True when the countdown has run out (or there is none).
    virtual bool TimeoutTick();
    virtual void InitButtonsAndIcon();
    virtual bool CreateIconLabel();
    virtual bool CreateTextControl();
    virtual bool CreateCheckBox();
    virtual bool CreateButtons();
    virtual void LayoutControls();
    virtual bool CopyTextToClipboard();
    virtual void ShowHelp();

    void AddButtonById(int nId, UINT nStringId, bool bMakeDefault, bool bMakeEscape);

    // The checksum of a text in the remembered-answer key: the sum of index times code unit, wrapping
    // in 32 bits and read as signed.
    static int stat_TextChecksum(const CString& strText);
    // The caption of a toolkit string: the resource manager's text, else the built-in one.
    static CString stat_LoadToolkitString(UINT nStringId);

    // ---- framework overrides ----
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // ---- state for callers and tests ----
    int GetDefaultId() const { return m_nDefaultId; }
    int GetEscapeId() const { return m_nEscapeId; }
    UINT GetHelpId() const { return m_nHelpId; }
    INT_PTR GetButtonCount() const { return m_arrButtons.GetSize(); }
    const msgbox_button_info_t* GetButton(INT_PTR nIndex) const { return m_arrButtons[nIndex]; }
    CVzBitmap& GetIconImage() { return m_iconImage; }
    CWnd& GetTextWindow();
    SIZE GetTextSize() const { return m_sizeText; }
    SIZE GetButtonSize() const { return m_sizeButton; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT_PTR nIDEvent);
    // Stores the answer when the check box asks to, then ends the dialog.
    void EndWithButton(int nId);
    bool IsRememberStyle() const { return (m_nStyle & (kStyleRemember | kStyleRememberQuestion)) != 0; }
    bool IsLockedCountdown() const { return m_nTimeout > 0 && m_bLock; }
    bool IsButtonId(int nId) const;
    // Whether the control's click comes from Enter pressed while it had the focus; Enter ends the box with
    // the focused button, Help and Copy included, and with the default id from anywhere else.
    bool IsClickMadeByEnter(int nId) const;
    void EnableButtons(bool bEnable);
    CString ButtonCaption(int nId) const;
    // The caption with the countdown appended, as the default button shows it while counting.
    static CString CountdownCaption(const CString& strCaption, int nSeconds);

    CString m_strCaption;
    CString m_strText;
    CString m_strUniqueId;
    UINT m_nStyle = 0;
    UINT m_nStyleEx = 0;
    UINT m_nHelpId = 0;
    int m_nTimeout = 0;
    UINT_PTR m_nTimerId = 0;
    int m_nDefaultId = -1;
    int m_nEscapeId = -1;
    bool m_bLock = false;
    CTypedPtrArray<CPtrArray, msgbox_button_info_t*> m_arrButtons;
    CVzLabel m_wndIconLabel;
    CVzLabel m_wndTextLabel;
    CVzNCSB<CVzEdit> m_wndTextEdit{true, false};
    SIZE m_sizeButton = {0, 0};
    SIZE m_sizeCheckBox = {0, 0};
    SIZE m_sizeText = {0, 0};
    // In dialog units.
    int m_nMarginX = 8;
    int m_nMarginY = 8;
    SIZE m_sizeMinButton = {50, 12};
    SIZE m_sizeButtonInnerMargin = {5, 1};
    int m_nCheckBoxExtraWidth = 14;
    int m_nButtonGap = 6;
    // In pixels, edit mode only.
    int m_nMinTextHeight = 32;
    int m_nMaxTextHeight = 80;
    HWND m_hWndParent = NULL;
    COLORREF m_clrEditText = RGB(0, 0, 0);
    COLORREF m_clrEditBackground = RGB(255, 255, 255);
    CVzBitmap m_iconImage;

private:
    void Construct(HWND hWndParent, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nStyle, UINT nHelpId,
                   LPCTSTR lpszUniqueId, UINT nStyleEx);
    void ApplyDefaultIcon();
    int DefaultButtonIndexFromStyle() const;
    // Builds the in-memory template; null when memory runs out.
    HGLOBAL BuildTemplate() const;
};
