// CDlg_J58Outputs. Sections: construction, meter state, the trees, the diagram, commands.
#include "app/pages/j58/Dlg_J58Outputs.h"

#include "sensorlink/GraphvizRenderer.h"
#include "meter/MeterFunctions.h"
#include "app/pages/common/PageCommon.h"
#include "app/pages/res/PagesResource.h"
#include "app/shell/SubclassControls.h"
#include "toolkit/controls/tree/VzTreeCtrlItemInfo.h"

using namespace pages;

// Selection change, Set and Revert all end in UpdateControls(false), which refills the parameter
// tree and draws the diagram again. Simplify redraws the diagram alone, and an edited parameter
// only enables the two buttons.
BEGIN_MESSAGE_MAP(CDlg_J58Outputs, CVzResizableDialog)
    ON_BN_CLICKED(IDC_J58_SET, OnSet)
    ON_BN_CLICKED(IDC_J58_REVERT, OnRevert)
    ON_BN_CLICKED(IDC_J58_SIMPLIFY, OnSimplify)
    ON_NOTIFY(TVN_SELCHANGEDW, IDC_J58_BLOCKS, OnSelChangedBlock)
    ON_MESSAGE(CVzTreeCtrlRA::kMsgValueEdited, OnParamEdited)
END_MESSAGE_MAP()

// ---- Construction ----

CDlg_J58Outputs::CDlg_J58Outputs(CWnd* pParent) : CVzResizableDialog(IDD_PAGE_J58_OUTPUTS, pParent) {}

void CDlg_J58Outputs::DoDataExchange(CDataExchange* pDX)
{
    CVzResizableDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_J58_VIEW, m_view);
    DDX_Control(pDX, IDC_J58_STATUS, m_editStatus);
    DDX_Control(pDX, IDC_J58_BLOCKS, m_treeBlocks);
    DDX_Control(pDX, IDC_J58_PARAMS, m_treeParams);
    DDX_Control(pDX, IDC_J58_SET, m_btnSet);
    DDX_Control(pDX, IDC_J58_REVERT, m_btnRevert);
    DDX_Control(pDX, IDC_J58_SIMPLIFY, m_checkSimplify);
}

BOOL CDlg_J58Outputs::OnInitDialog()
{
    CVzResizableDialog::OnInitDialog();
    SubclassAllControlsDynamically(m_hWnd);
    m_view.m_hCursor = ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDC_MOVE_CURSOR));
    AnchorControlById(IDC_J58_VIEW, {0, 0}, {100, 100});
    for (UINT id : {IDC_J58_STATUS, IDC_J58_SET, IDC_J58_REVERT, IDC_J58_SIMPLIFY})
        AnchorControlById(id, {0, 100}, {0, 100});
    AnchorControlById(IDC_J58_BLOCKS, {0, 0}, {0, 100});
    AnchorControlById(IDC_J58_PARAMS, {0, 0}, {0, 100});
    // RenderGraph reads this check box, so it is set before the first UpdateControls; the first
    // diagram is then already the simplified one.
    SetChecked(*this, IDC_J58_SIMPLIFY, true);
    m_pFunctions = &GetMeterFunctions();
    UpdateControls(false);
    m_treeBlocks.m_clrProgressBar = kBarColor;
    m_treeParams.m_bValueHit = true;
    m_treeBlocks.m_clrNegativeBar = kNegativeBarColor;
    return TRUE;
}

// ---- Meter state ----

LRESULT CDlg_J58Outputs::OnMeterState(WPARAM code, LPARAM check)
{
    // m_pFunctions is null until OnInitDialog has run, so nothing is updated without a window.
    if (check != kMeterStateCheck || m_hWnd == nullptr)
        return 0;
    // The full update refills the parameter tree and loses edits that were not set. Code 3
    // refreshes only status and levels, so a user can go on editing while readings come in.
    if (code == 1 || code == 2 || code == 5)
        UpdateControls(false);
    else if (code == 3)
        UpdateControls(true);
    return 0;
}

void CDlg_J58Outputs::UpdateControls(bool bNewValuesOnly)
{
    if (!bNewValuesOnly) {
        const int nBlocks = int(m_pFunctions->m_J58BlockCtrl.m_blocks.size());
        // The block tree is rebuilt only when the number of blocks changes, so an ordinary full
        // update keeps the items and the selection. This has to come before FillParamTree and
        // RenderGraph, since a rebuild resets m_nSel, which both of them use.
        if (nBlocks != m_nBlocks)
            RebuildBlockTree(nBlocks);
        EnableControl(*this, IDC_J58_SET, false);
        EnableControl(*this, IDC_J58_REVERT, false);
        FillParamTree();
        RenderGraph();
    }
    // Runs in both cases, because a rebuilt tree starts with empty or zero levels.
    UpdateNewValues();
}

// ---- The trees ----

void CDlg_J58Outputs::RebuildBlockTree(int nBlocks)
{
    // OnSelChangedBlock reads both members, so they get their new values before the tree is
    // touched.
    m_nBlocks = nBlocks;
    m_nSel = -1;
    m_treeBlocks.DeleteAllItems();
    m_mapBlockItems.clear();
    const std::vector<ControlBlock>& blocks = m_pFunctions->m_J58BlockCtrl.m_blocks;
    for (int i = 0; i < nBlocks; ++i) {
        const ControlBlock& block = blocks[size_t(i)];
        // Hidden blocks get no item, so an item's position is not its block index. With blocks 0,
        // 1 and 2 and block 1 hidden, the two items carry 0 and 2 as item data and as keys in
        // m_mapBlockItems.
        if (block.m_hidden)
            continue;
        const HTREEITEM item = m_treeBlocks.InsertItem(block.m_name, TVI_ROOT);
        if (item == nullptr)
            continue;
        m_treeBlocks.SetItemData(item, DWORD_PTR(i));
        m_mapBlockItems[i] = item;
        if (!block.m_hasReadout)
            continue;
        CVzTreeCtrl::TREEITEMINFO_t& info = m_treeBlocks.ItemInfoRef(item);
        info.m_nValueWidth = kLevelWidth;
        // An unclamped block shows its level as a number, the others as a bar from 0 to 100.
        // UpdateNewValues compares against these starting values: a first level of 0 differs from
        // the empty text and is written, while a bar already stands at 0.
        if (block.m_unclamped) {
            info.m_nEditorKind = CVzTreeCtrl::editorEdit;
            info.m_strValue.Empty();
        } else {
            info.m_nEditorKind = CVzTreeCtrl::editorSolidProgress;
            info.m_nProgressMinimum = 0;
            info.m_nProgressMaximum = 100;
            info.m_nProgressValue = 0;
        }
    }
    // A single block is selected at once, so its parameters show without a click. The map is asked
    // first because block 0 may be hidden, and operator[] would then add a null item.
    if (nBlocks == 1 && m_mapBlockItems.count(0) != 0) {
        m_treeBlocks.MarkItemSelected(m_mapBlockItems[0], true);
        m_nSel = 0;
    }
    m_treeBlocks.UpdateWindow();
}

void CDlg_J58Outputs::FillParamTree()
{
    m_treeParams.DeleteAllItems();
    const std::vector<ControlBlock>& blocks = m_pFunctions->m_J58BlockCtrl.m_blocks;
    // Without a valid selection the tree stays empty. The index is checked against the current
    // list, which can differ from the one it was chosen in.
    if (m_nSel >= 0 && size_t(m_nSel) < blocks.size()) {
        const std::vector<BlockParam>& params = blocks[size_t(m_nSel)].m_entries;
        for (size_t i = 0; i < params.size(); ++i) {
            const BlockParam& param = params[i];
            const HTREEITEM item = m_treeParams.InsertItem(param.m_name, TVI_ROOT);
            if (item == nullptr)
                break;
            // The index into m_entries travels with the item; OnSet hands it to SetEntryText to
            // say which parameter a text belongs to.
            m_treeParams.SetItemData(item, DWORD_PTR(i));
            CVzTreeCtrl::TREEITEMINFO_t& info = m_treeParams.ItemInfoRef(item);
            info.m_nValueWidth = kParamWidth;
            if (param.m_choice) {
                info.m_nEditorKind = CVzTreeCtrl::editorDropDownList;
                for (const auto& [value, text] : param.m_choices)
                    info.AddComboItem(CVzTreeCtrl::COMBOBOXITEMDATA_t(text, DWORD(value)));
                // A value that is not among the choices shows as an empty text: with choices 0 and
                // 1, a value of 3 leaves the field blank.
                const auto match = param.m_choices.find(param.m_value);
                info.m_strValue = match != param.m_choices.end() ? match->second : CString();
                info.m_nDropDownHeight = kDropDownHeight;
                info.m_dwEditorStyle = WS_VSCROLL;
            } else {
                info.m_nEditorKind = CVzTreeCtrl::editorEdit;
                info.m_strValue = param.GetValueText();
            }
            // Parameters that cannot be written are still listed, but disabled.
            info.SetFlag(CVzTreeCtrl::TREEITEMINFO_t::kDisabled, !param.m_writable);
        }
    }
    m_treeParams.UpdateWindow();
}

void CDlg_J58Outputs::UpdateNewValues()
{
    const J58BlockCtrl& control = m_pFunctions->m_J58BlockCtrl;
    // The text is set only when it differs, so a steady status does not repaint the field with
    // each reading.
    if (ControlText(*this, IDC_J58_STATUS) != control.GetStatusText())
        SetDlgItemText(IDC_J58_STATUS, control.GetStatusText());
    bool bChanged = false;
    for (const auto& [index, item] : m_mapBlockItems) {
        // An update of new values alone does not rebuild the tree, so an item may point past the
        // end of a list that has become shorter. Such items are skipped until the next full
        // update.
        if (index >= m_nBlocks || size_t(index) >= control.m_blocks.size())
            continue;
        const ControlBlock& block = control.m_blocks[size_t(index)];
        if (!block.m_hasReadout)
            continue;
        CVzTreeCtrl::TREEITEMINFO_t& info = m_treeBlocks.ItemInfoRef(item);
        const int level = block.GetOutputLevelPercent();
        bool bItemChanged = false;
        if (block.m_unclamped) {
            CString text;
            // The level is a whole number, so this yields plain digits: 137 becomes "137". The
            // comparison is made on the text, since that is what the item stores.
            text.Format(L"%0.0f", double(level));
            bItemChanged = text != info.m_strValue;
            if (bItemChanged)
                info.m_strValue = text;
        } else if (level != info.m_nProgressValue) {
            info.m_nProgressValue = level;
            bItemChanged = true;
        }
        if (!bItemChanged)
            continue;
        // Only the value part of the item is invalidated, not the whole tree. If no rectangle can
        // be computed, the new value is still stored in the item.
        RECT value = {};
        if (m_treeBlocks.ComputeItemRects(item, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &value,
                                          nullptr))
            m_treeBlocks.InvalidateRect(&value, TRUE);
        bChanged = true;
    }
    // One call after the loop paints all changed levels together.
    if (bChanged)
        m_treeBlocks.UpdateWindow();
}

void CDlg_J58Outputs::OnSelChangedBlock(NMHDR* pNotify, LRESULT* pResult)
{
    *pResult = 0;
    const HTREEITEM caret = m_treeBlocks.GetCaretItem();
    // The selection is taken from the tree itself, not from the notification; -1 stands for no
    // block.
    int index = caret != nullptr ? int(m_treeBlocks.GetItemData(caret)) : -1;
    if (index >= m_nBlocks)
        index = -1;
    // Stopping here when the block is unchanged keeps unset edits in the parameter tree and avoids
    // another Graphviz run.
    if (index == m_nSel)
        return;
    m_nSel = index;
    // The parameter tree is refilled for the new block, so edits of the previous one that were not
    // set are dropped and both buttons are disabled.
    UpdateControls(false);
}

LRESULT CDlg_J58Outputs::OnParamEdited(WPARAM, LPARAM)
{
    // The edited text stays in the tree item; nothing reaches J58BlockCtrl before OnSet.
    EnableControl(*this, IDC_J58_SET, true);
    EnableControl(*this, IDC_J58_REVERT, true);
    return 0;
}

// ---- The diagram ----

void CDlg_J58Outputs::ShowViewText(const CString& text)
{
    m_view.m_strText = text;
    // Emptying the image keeps an earlier diagram from remaining alongside the text.
    m_view.m_image.Create(0, 0, 0);
    m_view.Invalidate(TRUE);
    Invalidate(TRUE);
}

void CDlg_J58Outputs::RenderGraph()
{
    const J58BlockCtrl& control = m_pFunctions->m_J58BlockCtrl;
    // With no blocks there is nothing to draw, so the view is cleared without running Graphviz.
    if (control.m_blocks.empty()) {
        ShowViewText(CString());
        return;
    }
    CString dot;
    // m_nSel is passed on even when it is -1, which means that no block is selected.
    control.BuildDotText(dot, m_nSel, IsChecked(*this, IDC_J58_SIMPLIFY));
    std::vector<BYTE> gif;
    const CString error = CGraphvizRenderer().RenderGif(dot, gif);
    // An empty error text means success. Otherwise the view shows the reason in place of the
    // diagram, and the GIF data is not used.
    if (!error.IsEmpty()) {
        CString text;
        text.Format(L"Error running Graphviz dot.exe:\n%s\n\nIs Graphvis installed?", error.GetString());
        ShowViewText(text);
        return;
    }
    if (!m_view.m_image.Load(gif)) {
        CString text;
        text.Format(L"Error decoding image from Graphviz dot.exe:\n%s", m_view.m_image.GetError().GetString());
        ShowViewText(text);
        return;
    }
    // With a threshold of 250 a colour of (250, 255, 252) counts as white and (249, 255, 255) does
    // not, so slightly tinted borders are trimmed too.
    m_view.m_image.TrimWhiteBorders(kWhiteThreshold);
    m_view.Invalidate(TRUE);
    Invalidate(TRUE);
}

// ---- Commands ----

void CDlg_J58Outputs::OnSet()
{
    J58BlockCtrl& control = m_pFunctions->m_J58BlockCtrl;
    // Nothing is written without a selected block, or while the control has a status text to
    // report.
    if (m_nSel < 0 || control.m_blocks.empty() || !control.GetStatusText().IsEmpty())
        return;
    // Drops whatever an earlier attempt left pending, so that only the texts read below can be
    // written.
    control.ClearPending();
    // Every entry is read before any is written: one refused text writes none, and names itself.
    bool bPending = false;
    CString refusal;
    for (HTREEITEM item = m_treeParams.GetRootItem(); item != nullptr && refusal.IsEmpty();
         item = m_treeParams.GetNextSiblingItem(item)) {
        const CString text = m_treeParams.ItemInfoRef(item).m_strValue;
        // SetEntryText runs for each item up to the first refusal; bPending becomes true once one
        // call returns true. The refusal text filled in here also ends the loop.
        bPending |= control.SetEntryText(size_t(m_nSel), size_t(m_treeParams.GetItemData(item)), text, refusal);
    }
    // If the second of three entries is refused, the third is not read and the first, perhaps
    // already pending, is dropped here.
    if (!refusal.IsEmpty())
        control.ClearPending();
    // A refusal counts as failure and skips the write. With nothing pending the command succeeds
    // without writing; otherwise the result of the write decides.
    const bool bDone = refusal.IsEmpty() && (!bPending || control.WritePendingParams());
    // The tree is refilled from the control after success and failure alike, so refused texts
    // disappear and both buttons are disabled. The item texts must have been read before this.
    UpdateControls(false);
    if (!bDone)
        ShowCommandFailed(*this, refusal);
}

void CDlg_J58Outputs::OnRevert()
{
    // Refilling the parameter tree from J58BlockCtrl discards the edits; nothing is written.
    UpdateControls(false);
}

void CDlg_J58Outputs::OnSimplify()
{
    // Only the diagram depends on the check box. A full update here would throw away parameter
    // edits that are not set yet.
    RenderGraph();
}
