// CFuncChildView: the main frame's bottom-right pane: the tab page container holding the eight
// function pages. It makes every page's window as it is made, hands every meter-state code to them in tab
// order, shows the outputs page that fits the meter and the miscellaneous page only for meters
// with such parameters, names the CO2 and temperature tabs after the meter's values, and offers commands and
// keys to the selected page first. A page wider than the pane keeps its own width and scrolls sideways.
#pragma once

#include "app/pages/abc/Dlg_ABCCtrl.h"
#include "app/pages/calib/Dlg_CO2Advanced.h"
#include "app/pages/frac/Dlg_FRACCtrl.h"
#include "app/pages/j58/Dlg_J58Outputs.h"
#include "app/pages/logger/Dlg_Logger.h"
#include "app/pages/misc/Dlg_Misc_Adv.h"
#include "app/pages/outputs/Dlg_Outputs.h"
#include "app/frame/FramePane.h"
#include "toolkit/bars/tabs/VzTabPageContainerWnd.h"

class CFuncChildView : public CVzTabPageContainerWnd
{
public:
    // Tabs in order.
    static constexpr int kTabCO2 = 0, kTabABC = 1, kTabFRAC = 2, kTabTemp = 3, kTabOutputs = 4,
                         kTabJ58Outputs = 5, kTabLogger = 6, kTabMisc = 7, kTabCount = 8;
    static constexpr int kWidth = 600;
    static constexpr int kHeightJ58 = 480;
    static constexpr int kHeight = 205;

    CFuncChildView();
    ~CFuncChildView() override;

    LRESULT OnMeterState(WPARAM code, LPARAM check);
    // Selects the page of a frame page command (0 to 6); always false.
    bool SelectPage(int nCommandIndex);
    void GetPreferredSize(int& width, int& height) const;
    using CVzTabPageContainerWnd::IsFocusInside;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void RecalcLayout() override;
    // How far the shown page is scrolled to the left, in pixels.
    int GetScrollX() const { return m_nScrollX; }

    CFramePane<CDlg_CO2Advanced> m_pageCO2;
    CFramePane<CDlg_ABCCtrl> m_pageABC;
    CFramePane<CDlg_FRACCtrl> m_pageFRAC;
    CFramePane<CDlg_TempAdvanced> m_pageTemp;
    CFramePane<CDlg_Outputs> m_pageOutputs;
    CFramePane<CDlg_J58Outputs> m_pageJ58Outputs;
    CFramePane<CDlg_Logger> m_pageLogger;
    CFramePane<CDlg_Misc_Adv> m_pageMisc;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* pInfo);
    // ---- Scrolling (FuncChildViewScroll.cpp) ----
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg LRESULT OnShowFocusedControl(WPARAM wParam, LPARAM lParam);
    bool OnHookSpyFocusChangeMsg(MSG& msg) override;
    DECLARE_MESSAGE_MAP()

private:
    CVzResizableDialog& Page(int tab);
    CWnd* SelectedPageWnd();
    void NameTabsAfterValues();

    // Gives the shown page at least its own layout's width, with a scroll bar when the pane is narrower.
    void FitSelectedPage();
    void ScrollTo(int x);

    // A page hands the commands it leaves to its parent, this view, which must not hand them back.
    bool m_bRoutingToPage = false;
    int m_nScrollX = 0;
    // Posted when a control of a scrolled page takes the focus: it is scrolled into view once it has it.
    static constexpr UINT kShowFocusedControlMessage = WM_APP + 0x40;
};
