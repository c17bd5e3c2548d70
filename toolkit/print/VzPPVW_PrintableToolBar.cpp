// CVzPPVW_Printable: the preview's tool bar, made and filled once the host and container exist.
#include "toolkit/print/VzPPVW_Printable.h"

#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzBarContentExpandButton.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/print/VzPPVW_ContainerWnd.h"
#include "toolkit/print/VzPPVW_HostWnd.h"
#include "toolkit/print/VzPPVW_ToolBar.h"

namespace {
constexpr COLORREF kTransparentColor = RGB(192, 192, 192);
constexpr DWORD kToolBarStyle = 0x56002034;

// The text labels and the button each stands before.
struct PreviewLabel
{
    UINT nLabelId, nBeforeId;
};
constexpr PreviewLabel kLabels[] = {
    {CVzPPVW_Printable::kCmdPageNumber, CVzPPVW_Printable::kCmdNextPage},
    {CVzPPVW_Printable::kCmdPageModeLabel, CVzPPVW_Printable::kCmdOnePage},
    {CVzPPVW_Printable::kCmdViewModeLabel, CVzPPVW_Printable::kCmdFitWidth},
    {CVzPPVW_Printable::kCmdZoomLabel, CVzPPVW_Printable::kCmdZoomIn},
};
// Buttons of the resource the preview does not show.
constexpr UINT kRemovedButtons[] = {CVzPPVW_Printable::kCmdQuickPrint, CVzPPVW_Printable::kCmdPrintPreview,
                                    CVzPPVW_Printable::kCmdOptions};
// Buttons that show their text.
constexpr UINT kTextButtons[] = {CVzPPVW_Printable::kCmdPrint, CVzPPVW_Printable::kCmdClose};

// The tool tip: the part of the command's string before its line feed.
CString LoadTipText(UINT nId)
{
    CString strText;
    strText.LoadString(nId);
    const int nBreak = strText.Find(_T('\n'));
    return nBreak >= 0 ? strText.Left(nBreak) : strText;
}
} // namespace

void CVzPPVW_Printable::CreatePreviewToolBar()
{
    if (!m_pHost || !m_pHost->GetSafeHwnd() || !m_pContainer || !m_pContainer->GetSafeHwnd() ||
        m_pHost->GetToolBar())
        return;
    CVzPPVW_ToolBar* pBar = new CVzPPVW_ToolBar;
    m_pHost->SetToolBar(pBar);
    pBar->SetHost(m_pHost);
    if (!pBar->CreateBar(_T(""), m_pContainer, kToolBarId, kToolBarStyle)) {
        m_pHost->SetToolBar(nullptr);
        delete pBar;
        return;
    }
    // A bar of fixed size at the container's top: the container's layout gives it its row.
    pBar->m_bFixedSizeBar = true;
    pBar->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    g_CmdManager->ProfileWndAdd(m_strPpvCommandProfileName, pBar->GetSafeHwnd());
    // Its buttons send their commands to the host and are updated by it.
    pBar->SetOwner(m_pHost);
    if (!pBar->LoadToolBar(kToolBarResourceId, kTransparentColor))
        return;
    for (UINT nId : kTextButtons)
        if (CVzCmdItem* pItem = g_CmdManager->CmdGetPtr(m_strPpvCommandProfileName, nId))
            pItem->m_sToolbarText = LoadTipText(nId);
    for (const PreviewLabel& label : kLabels) {
        CVzCmdItem* pItem = g_CmdManager->CmdAllocPtr(m_strPpvCommandProfileName, label.nLabelId);
        if (!pItem)
            continue;
        pItem->m_sToolbarText = pItem->m_sMenuText = LoadTipText(label.nLabelId);
        CVzBarLabelButton* pLabel = new CVzBarLabelButton(pBar, label.nLabelId);
        if (!pBar->InsertButtonObject(pBar->CommandToIndex(label.nBeforeId), pLabel, false))
            delete pLabel;
    }
    for (UINT nId : kRemovedButtons) {
        const int nIndex = pBar->CommandToIndex(nId);
        if (nIndex >= 0)
            pBar->RemoveButton(nIndex, false);
    }
    if ((m_pHost->m_nStyle & CVzPPVW_HostWnd::kStyleZoomSlider) && pBar->AddZoomSlider())
        m_pHost->SetDisplayMode(m_pHost->GetPageMode(), m_pHost->GetViewMode(),
                                pBar->GetZoomSlider().GetScrollPosition(false));
    pBar->RecalcButtonLayout();
    m_pContainer->LayoutPreview();
}
