// CVzCustomizeToolbarsListBox: the check list of the customize dialog's tool-bars page. Each item
// stands for one bar (its item data), shows the bar's name and is checked while the bar is shown;
// changing a check shows or hides the bar through the site's frame.
#pragma once

#include "toolkit/controls/list/VzCheckListWnd.h"

class CVzControlBar;

class CVzCustomizeToolbarsListBox : public CVzCheckListWnd
{
    DECLARE_DYNCREATE(CVzCustomizeToolbarsListBox)
public:
    // Posted to the list to bring every check in line with its bar.
    static constexpr UINT kMsgSyncChecks = WM_USER + 100;

    // The bar's item (added when missing: the name, else its command's text, else its window text,
    // without "&"); its index.
    int AddBar(CVzControlBar* pBar, LPCTSTR lpszName);
    void SyncCheck(int nIndex);
    // Shows or hides the bar so that it follows its item's check.
    void ApplyCheck(int nIndex);
    void ApplyAllChecks();
    int FindBar(const CVzControlBar* pBar) const;
    CVzControlBar* GetBar(int nIndex) const;

    void GetTextMargins(RECT& rcMargins, int nItem) override;
    void GetCheckMargins(RECT& rcMargins, int nItem) override;

protected:
    // Whether the bar counts as shown: its command's check through the frame, else its visibility.
    bool IsBarShown(CVzControlBar* pBar) const;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
