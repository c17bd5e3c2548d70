// CFuncChildView. Sections: creation, meter state, selection and size, routing. Scrolling is in
// FuncChildViewScroll.cpp.
#include "app/pages/container/FuncChildView.h"

#include "sensorlink/LinkUtil.h"
#include "meter/MeterFunctions.h"
#include "meter/MeterLink.h"
#include "app/pages/common/PageCommon.h"
#include "app/pages/res/PagesResource.h"
#include "toolkit/core/commands/VzCmdIconResource.h"


using namespace pages;

namespace {

constexpr int kIconSize = 16;
// The display values' property groups that name the CO2 and the temperature tab.
constexpr int kGroupCO2 = 1;
// Compared with the number parsed from a display value's m_prop; other groups rename no tab.
constexpr int kGroupTemp = 2;

// What OnCreate needs to make one tab: its caption with the access key, the dialog template of its
// page and its icon.
struct PageSpec
{
    const wchar_t* caption;
    UINT templateId;
    UINT iconId;
};

// The rows must follow the kTab constants and the list in Page(), because one index is used for
// all three. The two outputs rows share caption and icon, since the meter state shows one and
// hides the other.
constexpr PageSpec kPages[CFuncChildView::kTabCount] = {
    {L"&CO2", IDD_PAGE_CO2, 3016},          {L"&ABC", IDD_PAGE_ABC, 3048},
    {L"F&RAC(Signal filter)", IDD_PAGE_FRAC, 3049}, {L"&Temp", IDD_PAGE_TEMP, 3013},
    {L"&Outputs", IDD_PAGE_OUTPUTS, 3012}, {L"&Outputs", IDD_PAGE_J58_OUTPUTS, 3012},
    {L"&Logger", IDD_PAGE_LOGGER, 3056},   {L"M&isc", IDD_PAGE_MISC, 3057},
};

} // namespace

BEGIN_MESSAGE_MAP(CFuncChildView, CVzTabPageContainerWnd)
    ON_WM_CREATE()
    ON_WM_GETMINMAXINFO()
    ON_WM_HSCROLL()
    ON_MESSAGE(kShowFocusedControlMessage, OnShowFocusedControl)
END_MESSAGE_MAP()

CFuncChildView::CFuncChildView() = default;

CFuncChildView::~CFuncChildView() = default;

// ---- Creation ----

int CFuncChildView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // A result of -1 here or below makes the creation of the view's window fail.
    if (CVzTabPageContainerWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    SetOrientation(0);
    // The dialog keys' walk goes on into the shown page's controls and out again to the other panes.
    ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    // A focused control of a page wider than the pane is scrolled into view.
    RegisterSpy(kFocusChange);
    for (int tab = 0; tab < kTabCount; ++tab) {
        const PageSpec& spec = kPages[tab];
        CVzCmdIcon icon;
        LoadCmdIconResource(icon, AfxGetResourceHandle(), MAKEINTRESOURCEW(spec.iconId),
                            {kIconSize, kIconSize});
        CVzResizableDialog& page = Page(tab);
        // The page's window has to exist before InsertPage, which is given its handle.
        if (!page.Create(spec.templateId, this))
            return -1;
        page.ShowSizeGripper(false);
        if (!InsertPage(page.m_hWnd, icon, spec.caption))
            return -1;
        // Until a meter reports, the tabs stand as for a meter that is no J58 and has no
        // miscellaneous parameters, the same arrangement code 2 restores.
        if (tab == kTabJ58Outputs || tab == kTabMisc)
            ShowPage(tab, false);
    }
    SetTabStyle0x4000(true);
    return 0;
}

// The index is not checked, so callers must pass 0 to kTabCount - 1.
CVzResizableDialog& CFuncChildView::Page(int tab)
{
    // In tab order.
    CVzResizableDialog* const pages[kTabCount] = {&m_pageCO2,     &m_pageABC,         &m_pageFRAC,   &m_pageTemp,
                                                  &m_pageOutputs, &m_pageJ58Outputs, &m_pageLogger, &m_pageMisc};
    return *pages[tab];
}

// ---- Meter state ----

LRESULT CFuncChildView::OnMeterState(WPARAM code, LPARAM check)
{
    // The pages get every code and check value before the view looks at them, since each page
    // decides itself what to ignore. They are therefore told before tabs are shown, hidden or
    // renamed.
    m_pageCO2.OnMeterState(code, check);
    m_pageABC.OnMeterState(code, check);
    m_pageFRAC.OnMeterState(code, check);
    m_pageTemp.OnMeterState(code, check);
    m_pageOutputs.OnMeterState(code, check);
    m_pageJ58Outputs.OnMeterState(code, check);
    m_pageLogger.OnMeterState(code, check);
    m_pageMisc.OnMeterState(code, check);
    if (check != kMeterStateCheck || m_hWnd == nullptr)
        return 0;
    CMeterFunctions& functions = GetMeterFunctions();
    if (code == 1) {
        if (functions.IsJ58Meter(false)) {
            // Read before the tabs change, as hiding the selected page may move the selection. A
            // user on the outputs page then lands on its J58 counterpart.
            const bool bOutputsSelected = GetSelectedPageIndex() == kTabOutputs;
            ShowPage(kTabOutputs, false);
            ShowPage(kTabJ58Outputs, true);
            // The qualified call takes a tab index. This class's own SelectPage takes command
            // numbers, where 5 would mean the logger and not the J58 outputs.
            if (bOutputsSelected)
                CVzTabPageContainerWnd::SelectPage(kTabJ58Outputs);
        }
        ShowPage(kTabMisc, functions.m_MiscCtrl.m_paramCount > 0);
        NameTabsAfterValues();
    } else if (code == 2) {
        // Taken first for the same reason as above. Each replacement tab is selected only once it
        // is visible, and the logger is selected before the miscellaneous tab disappears.
        const int selected = GetSelectedPageIndex();
        ShowPage(kTabOutputs, true);
        ShowPage(kTabJ58Outputs, false);
        if (selected == kTabJ58Outputs)
            CVzTabPageContainerWnd::SelectPage(kTabOutputs);
        if (selected == kTabMisc)
            CVzTabPageContainerWnd::SelectPage(kTabLogger);
        ShowPage(kTabMisc, false);
    }
    return 0;
}

// The last displayed value of a group names its tab.
void CFuncChildView::NameTabsAfterValues()
{
    // Without a displayed value in a group its tab keeps the caption it had. The "&" put in front
    // makes the first letter the access key, so a value shown as "Temp" gives "&Temp".
    std::vector<CMeasData> values;
    GetMeterLink().GetDisplayValues(values);
    for (const CMeasData& value : values) {
        if (!value.m_display)
            continue;
        const int group = ParseInteger(value.m_prop);
        if (group == kGroupCO2 || group == kGroupTemp)
            SetPageText(group == kGroupCO2 ? kTabCO2 : kTabTemp, L"&" + value.GetShownName());
    }
}

// ---- Selection and size ----

bool CFuncChildView::SelectPage(int nCommandIndex)
{
    // Commands 0 to 3 equal their tab indexes. The two outputs tabs share command 4, so the later
    // ones shift by one: command 5 is tab 6, command 6 is tab 7. Any other number leaves the
    // selection alone.
    int tab = -1;
    if (nCommandIndex >= 0 && nCommandIndex <= 3)
        tab = nCommandIndex;
    else if (nCommandIndex == 4)
        tab = IsPageVisible(kTabOutputs) ? kTabOutputs : kTabJ58Outputs;
    else if (nCommandIndex == 5)
        tab = kTabLogger;
    else if (nCommandIndex == 6)
        tab = kTabMisc;
    if (tab >= 0)
        CVzTabPageContainerWnd::SelectPage(tab);
    return false;
}

void CFuncChildView::GetPreferredSize(int& width, int& height) const
{
    // The height depends on the meter now connected: 480 pixels for a J58, otherwise 205. The
    // width is the same for both.
    width = kWidth;
    height = GetMeterFunctions().IsJ58Meter(false) ? kHeightJ58 : kHeight;
}

void CFuncChildView::OnGetMinMaxInfo(MINMAXINFO* pInfo)
{
    // The base class fills the structure first, then the heights are overwritten. Equal minimum
    // and maximum fix the pane's height, while the width limits stay the base class's.
    CVzTabPageContainerWnd::OnGetMinMaxInfo(pInfo);
    int width = 0, height = 0;
    GetPreferredSize(width, height);
    pInfo->ptMaxSize.y = height;
    pInfo->ptMinTrackSize.y = height;
    pInfo->ptMaxTrackSize.y = height;
}

// ---- Routing ----

CWnd* CFuncChildView::SelectedPageWnd()
{
    // Commands and keys can be routed before the window or its pages exist, and callers take null
    // as no page to ask.
    if (m_hWnd == nullptr || GetPageCount() == 0)
        return nullptr;
    const int selected = GetSelectedPageIndex();
    return selected >= 0 ? GetPageWnd(selected) : nullptr;
}

BOOL CFuncChildView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // A command the page leaves comes back here through its parent while the flag is set. That
    // inner call skips the page and goes to the container; without the flag, page and view would
    // call each other endlessly.
    if (CWnd* page = SelectedPageWnd(); page != nullptr && !m_bRoutingToPage) {
        m_bRoutingToPage = true;
        const BOOL bHandled = page->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
        m_bRoutingToPage = false;
        if (bHandled)
            return TRUE;
    }
    return CVzTabPageContainerWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFuncChildView::PreTranslateMessage(MSG* pMsg)
{
    // TRUE means the message is used up and is not dispatched, so the container sees only keys the
    // selected page left.
    if (CWnd* page = SelectedPageWnd(); page != nullptr && page->PreTranslateMessage(pMsg))
        return TRUE;
    return CVzTabPageContainerWnd::PreTranslateMessage(pMsg);
}
