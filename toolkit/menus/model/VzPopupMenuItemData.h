// One entry of a pop-up menu: a command of the command manager, an unbound item with its own text and
// icon, a separator, or a sub-menu item. Records are prepared on the stack, filled by one of the
// initialisers and copied into the menu's item array, which owns them; a record never deletes its
// sub-menu on its own (the item removal and the rebuilds do).
#pragma once

class CVzCustomizeCmdKeyTip;
class CVzCustomizeCmdTreeNode;
class CVzPopupKeyTipWnd;
class CVzPopupMenuWnd;
class CVzPopupScreenTipWnd;

struct CVzPopupMenuWnd::MENUITEMDATA
{
    // Flag byte A.
    static constexpr BYTE kA_Current = 0x01, kA_Displayed = 0x02, kA_AlwaysDisplayed = 0x04,
                          kA_CombinedSubMenu = 0x08, kA_ToolButton = 0x10, kA_RowBreak = 0x20, kA_Bold = 0x40,
                          kA_SubMenuDisabled = 0x80;
    // Flag byte B.
    static constexpr BYTE kB_ForceEnabled = 0x01, kB_NeverRarelyUsed = 0x02, kB_UserMark = 0x04,
                          kB_Large = 0x08, kB_Checked = 0x10, kB_Radio = 0x20, kB_Enabled = 0x40,
                          kB_Indeterminate = 0x80;
    // Flag byte C (the upper four bits are cleared by the constructor).
    static constexpr BYTE kC_ToggleOn = 0x01, kC_Unbound = 0x02, kC_ImageOnly = 0x04, kC_Default = 0x08;
    static constexpr int kNewPosition = -100;
    static constexpr int kCmdSeparator = 0, kCmdSubMenu = -1;

    using PreExecuteProc = bool (*)(CVzPopupMenuWnd* pMenu, MENUITEMDATA* pItem);
    // In-place edit callbacks: accept a change, commit a text, see every message of the field first.
    using ValidateProc = bool (*)(CEdit* pEdit, LPVOID pCookie, LPCTSTR lpszOld, LPCTSTR lpszNew);
    using CommitProc = void (*)(CEdit* pEdit, LPVOID pCookie, LPCTSTR lpszText);
    using MessageProc = bool (*)(LRESULT* pResult, UINT message, WPARAM wParam, LPARAM lParam, CEdit* pEdit,
                                 LPVOID pCookie);
    // In-place flags.
    static constexpr BYTE kEditAllowed = 0x01, kEditOwnText = 0x02;
    using ToggleProc = void (*)(CVzPopupMenuWnd* pMenu, MENUITEMDATA* pItem);

    explicit MENUITEMDATA(CVzPopupMenuWnd* pOwner = nullptr);
    MENUITEMDATA(const MENUITEMDATA& other);
    MENUITEMDATA& operator=(const MENUITEMDATA& other);
    // Destroys the key-tip windows.
    ~MENUITEMDATA();
    // Copies every field and flag but the key-tip windows, which stay with the source.
    void AssignFrom(const MENUITEMDATA& other);

    // ---- Kind ----
    bool IsSeparator() const { return m_nCmdId == kCmdSeparator; }
    bool IsSubMenu() const { return m_nCmdId == kCmdSubMenu; }
    bool IsUnbound() const { return (m_nFlagsC & kC_Unbound) != 0; }
    bool IsInplaceEdit() const { return m_pBoundValue != nullptr; }
    void SetSeparator(int nPos);
    void SetSubMenu(int nPos, LPCTSTR lpszText, const CVzCmdIcon* pIcon, CVzPopupMenuWnd* pSubMenu);
    bool CreateSubMenu();
    void DestroySubMenu();
    bool InitFromCmdItem(const CVzCmdItem* pCmdItem, int nPos);
    // Fills the record from entry nPos of the Win32 menu.
    bool InitFromMenuItem(HWND hWndCmdTarget, HMENU hMenu, int nPos, bool bUnbound);
    // Fills the record from a command-tree node; false when the node makes no item. *pbFilledByNode
    // tells whether the node's own hook filled it.
    bool InitFromCmdTreeNode(HWND hWndCmdTarget, CVzCustomizeCmdTreeNode* pNode, int nPos,
                             CVzPopupMenuWnd* pParentMenu, bool* pbFilledByNode = nullptr);
    // A text, combo or date field node: an in-place edit item, with a drop-down for the latter two.
    bool InitTextField(HWND hWndCmdTarget, CVzCustomizeCmdTreeNode& node, CVzPopupMenuWnd* pParentMenu);
    // A command with a drop-down part: a sub-menu item whose node runs a command when clicked beside it.
    bool IsSplit() const;

    // ---- Texts ----
    CString GetText() const;
    CString GetAccelText() const;
    LPCTSTR GetTipText() const;
    LPCTSTR GetExtendedText() const;
    void SetText(LPCTSTR lpszText);
    bool SetTextWithAccel(LPCTSTR lpszText);
    void SetAccelText(LPCTSTR lpszText);
    void SetTipText(LPCTSTR lpszText);
    void SetExtendedText(LPCTSTR lpszText) { m_sExtendedText = lpszText ? lpszText : L""; }
    void BuildTipText(CString& strTip) const;

    // ---- States ----
    bool SetChecked(bool bChecked);
    bool SetRadio(bool bRadio);
    bool SetEnabled(bool bEnabled);
    void SetBold(bool bBold);
    bool IsEnabled() const;
    bool IsExecutable() const;
    bool HasToggleCallback() const { return !IsSeparator() && m_pfnToggle != nullptr; }
    bool IsSubMenuFullyHidden() const;
    bool IsCurrent() const { return !IsSeparator() && (m_nFlagsA & kA_Current) != 0; }
    bool IsDisplayed() const { return (m_nFlagsA & (kA_Displayed | kA_AlwaysDisplayed)) != 0; }

    // ---- Mnemonic ----
    void UpdateAccessChar();
    WCHAR GetAccessChar() const { return m_chAccess; }
    bool HasAccessChar() const { return m_chAccess != 0; }

    // ---- Command and icon ----
    CVzCmdItem* GetCmdItem() const;
    // The node's command in the command target's profile reports few uses.
    bool IsNodeRarelyUsed(const CVzCustomizeCmdTreeNode* pNode) const;
    int GetEffectiveCmdId() const;
    CVzCmdIcon* GetIcon() const;
    CVzCmdIcon& GetIconOrEmpty() const;
    // Only a sub-menu item or an unbound item takes an icon of its own.
    bool SetIcon(const CVzCmdIcon& icon);

    // ---- Geometry ----
    void MeasureItem(CVzPaintManager* pTheme = nullptr);
    void GetMargins(int* pLeft, int* pTop, int* pRight, int* pBottom) const;
    int GetMeasuredWidth() const;
    int GetMeasuredHeight() const;
    const RECT& GetCachedRect(bool bBand) const { return bBand ? m_rcBand : m_rcInner; }
    void SetMinIconColumnWidth(int nWidth);
    void RefreshFromCommand(int nIndex);

    // ---- Key tips and screen tips ----
    // The node's primary or secondary key tip; null without a node or an empty tip.
    const CVzCustomizeCmdKeyTip* GetKeyTip(bool bPrimary) const;
    CVzPopupKeyTipWnd* GetKeyTipWnd(bool bPrimary) const { return m_pKeyTipWnds[bPrimary ? 0 : 1]; }
    // The screen point a key tip is centred on: below the item, at its text start or its right edge.
    bool GetKeyTipPosition(bool bPrimary, POINT& ptScreen) const;
    // Shows the key tips that begin with the typed keys (in the batch when given), hides the others; false
    // hides both.
    void ShowKeyTips(bool bShow, const CVzCustomizeCmdKeyTip* pTyped = nullptr, HDWP* phDwp = nullptr);
    // A typed key that continues a shown key tip is appended to the typed keys; a completed tip activates
    // the item (the primary one opening its sub-menu). True when the key matched.
    // *pbActivated tells the caller that the item ran: its menu may be gone.
    bool MatchKeyTipChar(WCHAR ch, CVzCustomizeCmdKeyTip& typed, bool* pbActivated = nullptr);
    // Shows the node's screen tip for the item, with the accelerator text after its caption.
    bool ShowScreenTip(CVzPopupScreenTipWnd* pScreenTip);
    // Keyboard activation: an edit field takes the focus, a toggle runs, a sub-menu opens (bOpen), a
    // command runs.
    bool Activate(bool bOpen);

    // ---- In-place edit ----
    // The field's rectangle inside the item's inner rectangle.
    void GetContentRect(RECT& rcEdit, const RECT& rcItem, bool bRightToLeft) const;
    bool CreateInplaceEdit(CVzPopupMenuWnd* pMenu, const RECT& rcEdit);
    CString GetInplaceEditText() const;
    // The pending own text shown in place of the bound value; null or empty drops it.
    void SetInplaceEditText(LPCTSTR lpszText);
    CWnd* GetInplaceEditWnd() const { return m_pInplaceEdit; }
    bool IsInplaceEditAllowed() const { return IsInplaceEdit() && (m_nInplaceFlags & kEditAllowed); }

    CVzPopupMenuWnd* GetOwner() const { return m_pOwner; }
    CVzPopupMenuWnd* GetOwnerWithWindow() const;

    // Fields, in the record's order.
    // The node the item was built from; it belongs to the tree's owner.
    CVzCustomizeCmdTreeNode* m_pCmdNode = nullptr;
    CVzPopupMenuWnd* m_pSubMenu = nullptr;
    int m_nPosition = kNewPosition;
    int m_nCmdId = kCmdSeparator;
    CString m_sText, m_sAccelText, m_sTipText, m_sExtendedText;
    CVzCmdIcon m_icon;
    int m_nMeasuredWidth = 0, m_nMeasuredHeight = 0;
    RECT m_rcBand = {}, m_rcInner = {};
    int m_nIconColumnWidth = 0;
    int m_nMarginLeft = -1, m_nMarginTop = -1, m_nMarginRight = -1, m_nMarginBottom = -1;
    BYTE m_nFlagsA = 0;
    BYTE m_nFlagsB = kB_Enabled;
    BYTE m_nFlagsC = 0;
    PreExecuteProc m_pfnPreExecute = nullptr;
    ToggleProc m_pfnToggle = nullptr;
    WCHAR m_chAccess = 0;
    HWND m_hWndCmdTarget = nullptr;
    // In-place edit fields; a non-null bound value marks an in-place edit item.
    CWnd* m_pInplaceEdit = nullptr;
    CString* m_pBoundValue = nullptr;
    ValidateProc m_pfnValidate = nullptr;
    CommitProc m_pfnCommit = nullptr;
    MessageProc m_pfnMessage = nullptr;
    LPVOID m_pHandlerCookie = nullptr;
    int m_nEditWidth = 0;
    BYTE m_nInplaceFlags = 0x01;
    CString m_sOwnEditText;
    DWORD m_dwOpaqueValue = 0;
    CVzPopupMenuWnd* m_pOwner = nullptr;
    // Created on demand while key tips show; owned by the record.
    CVzPopupKeyTipWnd* m_pKeyTipWnds[2] = {};
};
