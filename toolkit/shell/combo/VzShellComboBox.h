// CVzShellComboBox: the location combo: the desktop's folders, the drives of My Computer and every
// ancestor of the current location, in tree order. Owner-drawn (CBS_OWNERDRAWFIXED | CBS_HASSTRINGS),
// the drop-down shows each entry with its shell icon, indented by its depth. Picking an entry tells the
// parent through CVzShellComboBox::g_nMsgShellLocationChanged.
#pragma once

#include "VzShellBase.h"
#include "VzShellDelayFocus.h"

#include <afxwin.h>

#include <memory>
#include <vector>

class CVzShellComboBox : public CComboBox, public CVzShellBase
{
public:
    static const UINT g_nMsgShellLocationChanged;
    // Drawing, in pixels at 96 DPI: indent per level (and the icon box), item height, icon-to-text gap.
    static constexpr int kIndentStep = 19, kItemHeight = 18, kIconGap = 3;
    static constexpr UINT kTextFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;

    CVzShellComboBox() = default;
    ~CVzShellComboBox() override;

    // True also when nothing changed; null is the desktop.
    bool SetCurrentLocation(LPCITEMIDLIST pidl);
    const CVzPIDL& GetCurrentLocation() const { return m_pidlCurrent; }
    void RebuildItems();
    bool DelayFocusPIDL(LPCITEMIDLIST pidl);
    // The location of an entry (-1: the selected one).
    bool GetEntryPidl(int nEntry, CVzPIDL& pidl) const;
    int GetEntryDepth(int nEntry) const;

    HWND ShellGetOwnerWindow() const override { return m_hWnd; }
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    DWORD m_dwAnyOfAttributes = SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR;

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PreSubclassWindow() override;

private:
    struct Entry
    {
        CVzPIDL pidl;
        int nDepth = 0;
        // In the system's small image list; -1 for none.
        int nIcon = -1;
    };
    int ScaledItemHeight() const;
    void AddFolderChildren(const CVzPIDL& pidl, int nDepth, std::vector<Entry>& entries) const;
    void NotifyLocationChanged();

    CVzPIDL m_pidlCurrent;
    std::vector<Entry> m_entries;
    CVzShellDelayFocus m_delayFocus;
};
