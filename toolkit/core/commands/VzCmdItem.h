// CVzCmdItem: the toolkit's record of one command id inside one command profile: its texts for
// menus, toolbars, tooltips, the status bar and the accelerator column, its icon index in the
// profile, the state flags the menus and command bars read and write, and its usage counter. It
// delivers the command to a window and refreshes its state from the framework's command-update
// handlers (through CVzCmdItemUI). Profiles create and own the items.
#pragma once

#include "framework/include/afxwin.h"

class CVzCmdProfile;
class CVzPaintManager;

class CVzCmdItem
{
public:
    // State flags.
    static constexpr DWORD kDisabled = 0x00000001;
    static constexpr DWORD kChecked = 0x00000002;
    static constexpr DWORD kRadio = 0x00000004;
    static constexpr DWORD kIndeterminate = 0x00000008;
    static constexpr DWORD kCheckMask = kChecked | kRadio | kIndeterminate;
    static constexpr DWORD kBasic = 0x00000010;
    static constexpr DWORD kExcludedFromUsage = 0x00000020;
    static constexpr DWORD kNotInUsageStatistics = 0x00000040;
    // How a toolbar shows the command: bits 10, 12 and 28 together.
    static constexpr DWORD kTextField = 0x00000400;
    static constexpr DWORD kTextFieldWithList = 0x00001400;
    static constexpr DWORD kDateField = 0x10000400;
    static constexpr DWORD kFieldKindMask = 0x10001400;
    // Extra flags.
    static constexpr DWORD kExtraTearOff = 0x00000001;

    // Field sizes of a new item.
    static constexpr int kDefaultTextFieldWidth = 100;
    static constexpr int kDefaultDropDownWidth = -2;
    static constexpr int kDefaultDropDownHeight = 250;
    // A profile threshold is a percentage.
    static constexpr UINT kMaxUsageThreshold = 100;
    // When a profile's total reaches this, it and every count are halved.
    static constexpr UINT kUsageOverflowLimit = 0xFFFFFFFE;

    // Command id ranges the item treats specially.
    static bool IsSystemCommand(UINT nCmdId) { return nCmdId >= 0xF000 && nCmdId <= 0xF1EF; }
    static bool IsMdiWindowListCommand(UINT nCmdId) { return nCmdId >= 0xFF00 && nCmdId <= 0xFF09; }
    // Commands that are always basic, whatever their flags say.
    static bool IsAlwaysBasicCommand(UINT nCmdId);
    // Ids 0 and those with the top bit set are never registered in a profile.
    static bool IsRegistrableId(UINT nCmdId) { return nCmdId != 0 && (nCmdId & 0x80000000) == 0; }

    explicit CVzCmdItem(UINT nCmdId = 0);
    CVzCmdItem(const CVzCmdItem& other);
    CVzCmdItem& operator=(const CVzCmdItem& other);

    // Virtual operations, in the order of their slots.
    virtual void AssignFromOther(const CVzCmdItem& other);
    // Takes the other's icon index when it has one and each of its texts that is not empty.
    virtual void MergeFromOther(const CVzCmdItem& other);
    virtual void HandleUsageOverflow();
    virtual ~CVzCmdItem();
    virtual void ClearTipTexts();
    // Status tip and tooltip from the string resource of the command id ("status\ntip").
    virtual bool LoadTipTextsFromResource();
    // Fills only what is missing: the icon index and every text but the toolbar text.
    virtual void FillEmptyFromOther(const CVzCmdItem& other);
    virtual void SetBasic(bool bOn);
    virtual bool IsBasic() const;
    virtual bool IsRarelyUsed() const;
    virtual void SetExcludedFromUsage(bool bOn);
    virtual bool IsExcludedFromUsage() const;
    virtual void SetEnabled(bool bOn);
    virtual bool IsEnabled() const;
    virtual void SetChecked(bool bOn);
    virtual bool IsChecked() const;
    virtual void SetRadio(bool bOn);
    virtual bool IsRadio() const;
    virtual void SetIndeterminate(bool bOn);
    virtual bool IsIndeterminate() const;
    // The flags below are kept and reported for the menus and command bars, which give them their
    // meaning; bit 6 also keeps the command out of the stored usage statistics.
    virtual void SetNotInUsageStatistics(bool bOn) { SetStateBits(kNotInUsageStatistics, bOn); }
    virtual bool IsNotInUsageStatistics() const { return HasStateBits(kNotInUsageStatistics); }
    virtual void SetStateBit7(bool bOn) { SetStateBits(1u << 7, bOn); }
    virtual bool IsStateBit7() const { return HasStateBits(1u << 7); }
    virtual void SetStateBit8(bool bOn) { SetStateBits(1u << 8, bOn); }
    virtual bool IsStateBit8() const { return HasStateBits(1u << 8); }
    virtual void SetStateBit9(bool bOn) { SetStateBits(1u << 9, bOn); }
    virtual bool IsStateBit9() const { return HasStateBits(1u << 9); }
    virtual void SetTextField(bool bOn) { SetFieldKind(kTextField, bOn); }
    // True for all three field kinds.
    virtual bool IsTextField() const { return HasStateBits(kTextField); }
    virtual void SetStateBit11(bool bOn) { SetStateBits(1u << 11, bOn); }
    virtual bool IsStateBit11() const { return HasStateBits(1u << 11); }
    virtual void SetTextFieldWithList(bool bOn) { SetFieldKind(kTextFieldWithList, bOn); }
    virtual bool IsTextFieldWithList() const { return HasStateBits(kTextFieldWithList); }
    virtual void SetDateField(bool bOn) { SetFieldKind(kDateField, bOn); }
    virtual bool IsDateField() const { return HasStateBits(kDateField); }
    virtual void SetStateBit13(bool bOn) { SetStateBits(1u << 13, bOn); }
    virtual bool IsStateBit13() const { return HasStateBits(1u << 13); }
    virtual void SetStateBit14(bool bOn) { SetStateBits(1u << 14, bOn); }
    virtual bool IsStateBit14() const { return HasStateBits(1u << 14); }
    virtual void SetStateBit29(bool bOn) { SetStateBits(1u << 29, bOn); }
    virtual bool IsStateBit29() const { return HasStateBits(1u << 29); }
    virtual void SetStateBit30(bool bOn) { SetStateBits(1u << 30, bOn); }
    virtual bool IsStateBit30() const { return HasStateBits(1u << 30); }
    virtual void SetStateBit31(bool bOn) { SetStateBits(1u << 31, bOn); }
    virtual bool IsStateBit31() const { return HasStateBits(1u << 31); }
    virtual void SetStateBit15(bool bOn) { SetStateBits(1u << 15, bOn); }
    virtual bool IsStateBit15() const { return HasStateBits(1u << 15); }
    virtual void SetStateBit16(bool bOn) { SetStateBits(1u << 16, bOn); }
    virtual bool IsStateBit16() const { return HasStateBits(1u << 16); }
    // A command of a sub-menu that runs when the sub-menu item itself is clicked.
    virtual void SetSubMenuCommand(bool bOn) { SetStateBits(1u << 17, bOn); }
    virtual bool IsSubMenuCommand() const { return HasStateBits(1u << 17); }
    virtual void SetStateBit18(bool bOn) { SetStateBits(1u << 18, bOn); }
    virtual bool IsStateBit18() const { return HasStateBits(1u << 18); }
    virtual void SetStateBit19(bool bOn) { SetStateBits(1u << 19, bOn); }
    virtual bool IsStateBit19() const { return HasStateBits(1u << 19); }
    virtual void SetStateBit20(bool bOn) { SetStateBits(1u << 20, bOn); }
    virtual bool IsStateBit20() const { return HasStateBits(1u << 20); }
    virtual void SetStateBit21(bool bOn) { SetStateBits(1u << 21, bOn); }
    virtual bool IsStateBit21() const { return HasStateBits(1u << 21); }
    // The command's sub-menu may be torn off (extra flags bit 0).
    virtual void SetTearOff(bool bOn);
    virtual bool IsTearOff() const;
    // Runs the command-update handlers of pTarget for this item; TRUE when a handler was found.
    virtual bool UpdateFromCmdUI(CCmdTarget* pTarget, int nIndex);
    virtual bool DeliverToOwner(CWnd* pControl, bool bSend);
    virtual bool DeliverToWnd(CWnd* pWnd, bool bSend);
    // Counts one use, then posts (or sends) WM_COMMAND, or WM_SYSCOMMAND with the cursor position.
    virtual bool Deliver(HWND hWndTarget, bool bSend);
    virtual UINT GetUsage() const;
    virtual UINT GetUsagePercent() const;
    virtual void IncrementUsage();
    virtual void ResetUsage();
    virtual UINT GetProfileTotalUsage() const;
    virtual UINT GetProfileUsageThreshold() const;
    virtual void SetProfileUsageThreshold(UINT nPercent);
    virtual void OnGlobalPaintManagerChanged();
    virtual void OnSysColorChange(CVzPaintManager* pPM);
    virtual void OnSettingChange(CVzPaintManager* pPM, UINT uFlags, LPCTSTR lpszSection);
    virtual void OnDisplayChange(CVzPaintManager* pPM, int nBitsPerPixel, int cx, int cy);
    virtual void OnThemeChanged(CVzPaintManager* pPM, WPARAM wParam, LPARAM lParam);
    virtual void GetDisplayText(CString& strText) const;
    // The menu text, else the tooltip, else the toolbar text.
    virtual void GetPreferredText(CString& strText) const;
    virtual void GetStatusTipText(CString& strText) const;
    // Whether the count belongs in the stored usage statistics.
    virtual bool HasCountedUsage() const;

    // Splits a tip string ("status\ntip"; without a line feed all of it is the status tip) into the
    // two tip texts; false when nothing is left after cleaning.
    bool SetTipTextsFromString(CString strText);

    CVzCmdProfile* m_pProfile = nullptr;
    UINT m_nCmdId;
    int m_nIconIndex = -1;
    DWORD m_dwStateFlags = 0;
    DWORD m_dwExtraFlags = 0;
    CString m_sMenuText;
    CString m_sToolbarText;
    CString m_sTipTool;
    CString m_sTipStatus;
    CString m_sAccelText;
    // Copied into the command's customize node by the command bars.
    int m_nValue1 = 0;
    int m_nTextFieldWidth = kDefaultTextFieldWidth;
    int m_nDropDownWidth = kDefaultDropDownWidth;
    int m_nDropDownHeight = kDefaultDropDownHeight;
    UINT m_nUsageCount = 0;

private:
    void SetStateBits(DWORD dwMask, bool bOn);
    bool HasStateBits(DWORD dwMask) const { return (m_dwStateFlags & dwMask) == dwMask; }
    void SetCheckKind(DWORD dwBit, bool bOn);
    void SetFieldKind(DWORD dwPattern, bool bOn);
};
