// CVzShellDialogFile::SplitterWndForTreeAndList: the folder tree and the content list as the two panes
// of a one-row static splitter inside the file dialog.
#include "toolkit/shell/dialogs/VzShellDialogFile.h"

#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/controls/tree/VzTreeCtrl.h"

namespace {
// In unscaled pixels; the constructor scales it separately for the horizontal and vertical axis.
constexpr int kBarWidth = 4;
constexpr int kPaneBorder = 2;
} // namespace

CVzShellDialogFile::SplitterWndForTreeAndList::SplitterWndForTreeAndList()
{
    // Without a paint manager the bar keeps its unscaled width of 4.
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    m_cxSplitter = m_cxSplitterGap = pTheme != nullptr ? pTheme->ScaleForDpi(kBarWidth, 0) : kBarWidth;
    m_cySplitter = m_cySplitterGap = pTheme != nullptr ? pTheme->ScaleForDpi(kBarWidth, 1) : kBarWidth;
    // Deliberately not borderless: the panes' own borders would fall outside the splitter's client area,
    // so the splitter draws a frame round each pane.
    m_cxBorder = m_cyBorder = kPaneBorder;
    m_cxBorderShare = m_cyBorderShare = 0;
}

bool CVzShellDialogFile::SplitterWndForTreeAndList::CreateForTreeAndList(CWnd* pTree, CWnd* pList, CWnd* pParent,
                                                                           bool bShowTree, DWORD dwStyle, UINT nId)
{
    // CreateStatic comes last in the chain, so a missing pane or parent, or a second call on a
    // live splitter, returns false before any window is made.
    if (m_hWnd != NULL || pTree == nullptr || pTree->m_hWnd == NULL || pList == nullptr || pList->m_hWnd == NULL ||
        pParent == nullptr || pParent->m_hWnd == NULL || !CreateStatic(pParent, 1, 2, dwStyle, nId))
        return false;
    // Puts the splitter right behind the list in the parent's Z order, which is also the tab
    // order. It has to happen while the list is still the splitter's sibling.
    SetWindowPos(pList, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    CRect rcTree, rcList;
    // Both rectangles are taken in the parent's client coordinates before the panes change parent,
    // since their union becomes the splitter's own place.
    pTree->GetWindowRect(&rcTree);
    pList->GetWindowRect(&rcList);
    pParent->ScreenToClient(&rcTree);
    pParent->ScreenToClient(&rcList);
    CRect rcAll;
    rcAll.UnionRect(&rcTree, &rcList);
    // The panes' own IDs are about to be replaced; WindowProc needs them to present notifications
    // to the parent under the old IDs.
    m_nLeftId = static_cast<UINT>(pTree->GetDlgCtrlID());
    m_nRightId = static_cast<UINT>(pList->GetDlgCtrlID());
    pTree->SetParent(this);
    pList->SetParent(this);
    pList->SetWindowPos(pTree, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The splitter draws the panes' frames (in the theme's pane border) round them.
    for (CWnd* pPane : {pTree, pList})
        pPane->ModifyStyle(WS_BORDER, 0, SWP_FRAMECHANGED);
    // The splitter finds its panes by these row and column IDs, so they must be set before
    // RecalcLayout.
    pTree->SetDlgCtrlID(IdFromRowCol(0, 0));
    pList->SetDlgCtrlID(IdFromRowCol(0, 1));
    // With a tree 200 wide and a list 400 wide, the columns get 200 and 400, or 0 and 600 when the
    // tree is hidden.
    SetColumnInfo(0, bShowTree ? rcTree.Width() : 0, 0);
    SetColumnInfo(1, rcList.Width() + (bShowTree ? 0 : rcTree.Width()), 0);
    MoveWindow(&rcAll);
    RecalcLayout();
    return true;
}

LRESULT CVzShellDialogFile::SplitterWndForTreeAndList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Maps a pane's splitter ID back to the control's original one; 0 means the sender is not a
    // pane and the message is left to the base class.
    const auto keptId = [this](UINT nPaneId) {
        return nPaneId == static_cast<UINT>(IdFromRowCol(0, 0))   ? m_nLeftId
               : nPaneId == static_cast<UINT>(IdFromRowCol(0, 1)) ? m_nRightId
                                                                   : 0;
    };
    CWnd* pParent = GetParent();
    if (pParent != nullptr) {
        // A nonzero lParam marks a command sent by a control; menu and accelerator commands carry
        // 0 and take the normal route.
        if (message == WM_COMMAND && keptId(LOWORD(wParam)) != 0 && lParam != 0)
            return pParent->SendMessage(message, MAKEWPARAM(keptId(LOWORD(wParam)), HIWORD(wParam)), lParam);
        if (message == WM_NOTIFY && lParam != 0 && keptId(static_cast<UINT>(wParam)) != 0) {
            // The ID travels both in wParam and in the header, so both are changed, and the
            // parent's result goes back to the control.
            auto pHeader = reinterpret_cast<NMHDR*>(lParam);
            const UINT nKept = keptId(static_cast<UINT>(wParam));
            pHeader->idFrom = nKept;
            return pParent->SendMessage(message, nKept, lParam);
        }
        // These go up with their parameters unchanged and skip the base class, so the dialog
        // receives them as if the panes were still its direct children.
        const UINT forwarded[] = {CVzShellBase::g_nMsgDelayFocusPIDL,
                                  CVzShellBase::g_nMsgUpdateItemContent,
                                  CVzShellBase::g_nMsgChangeChildrenState,
                                  CVzShellBase::g_nMsgShellItemExecute,
                                  CVzTreeCtrl::g_nMsgTreeItemDelayedFocus,
                                  CVzShellComboBox::g_nMsgShellLocationChanged,
                                  CVzShellListCtrl::g_nMsgShellLocationChanged};
        for (const UINT nForwarded : forwarded) {
            if (message == nForwarded)
                return pParent->SendMessage(message, wParam, lParam);
        }
    }
    return CVzSplitterWnd::WindowProc(message, wParam, lParam);
}
