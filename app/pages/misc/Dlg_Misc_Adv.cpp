// CDlg_Misc_Adv. Sections: construction, meter state, rows, commands.
#include "app/pages/misc/Dlg_Misc_Adv.h"

#include "meter/MeterFunctions.h"
#include "app/pages/common/PageCommon.h"
#include "app/pages/res/PagesResource.h"
#include "app/pages/misc/PropSelectMisc.h"
#include "app/pages/misc/PropValueMisc.h"
#include "toolkit/grid/property/bars/VzPropertyGridComboBoxBar.h"
#include "app/shell/SubclassControls.h"

using namespace pages;

namespace {

// MiscCtrl::SetValue's markers for the parts of a write that the parameter's type does not use.
constexpr double kNoValue = 1e11;
constexpr int32_t kNoChoice = 3;
constexpr int32_t kNoInteger = -1;
// The page's rows carry no action.
constexpr DWORD kNoAction = 0;

// Types 1 and 2 choose among the choice text, type 4 is a number, and type 3 (the meter's integer)
// chooses among its list text with the integer as the entry.
constexpr int32_t kTypeList = MiscParam::kTypeInteger;

// The "|"-separated tokens, item data = position; none for an empty text.
std::vector<MiscChoice> SplitEntries(const CString& text)
{
    std::vector<MiscChoice> entries;
    if (text.IsEmpty())
        return entries;
    int start = 0;
    for (DWORD index = 0;; ++index) {
        const int bar = text.Find(L'|', start);
        entries.push_back({bar < 0 ? text.Mid(start) : text.Mid(start, bar - start), index, true});
        if (bar < 0)
            return entries;
        start = bar + 1;
    }
}

bool IsChoiceType(int32_t type)
{
    return type == MiscParam::kTypeChoiceOfTwo || type == MiscParam::kTypeChoiceOfThree;
}

bool IsShownType(int32_t type)
{
    return type >= MiscParam::kTypeChoiceOfTwo && type <= MiscParam::kTypeReal;
}

// The entry the meter has chosen: the choice of a choice parameter, the integer of a list parameter.
DWORD MeterSelection(const MiscParam& param)
{
    return IsChoiceType(param.m_type) ? DWORD(param.m_choice) : DWORD(param.m_integerValue);
}

CVzPropertyItem* NewRow(const MiscCtrl& misc, size_t index)
{
    const MiscParam& param = misc.m_params[index];
    const CString caption = misc.GetDescription(index);
    const CString details = misc.GetDetails(index);
    const CString description = details.IsEmpty() ? caption : details;
    if (param.m_type == MiscParam::kTypeReal)
        return new CPropValueMisc(caption, description, param.m_realValue, kNoAction);
    const CString text = IsChoiceType(param.m_type) ? misc.GetChoiceText(index) : misc.GetListText(index);
    return new CPropSelectMisc(caption, description, SplitEntries(text), int(MeterSelection(param)), kNoAction);
}

} // namespace

BEGIN_MESSAGE_MAP(CDlg_Misc_Adv, CVzResizableDialog)
    ON_BN_CLICKED(IDC_MISC_LOAD, OnLoad)
    ON_BN_CLICKED(IDC_MISC_SET, OnSet)
    ON_BN_CLICKED(IDC_MISC_POLL, OnPollData)
END_MESSAGE_MAP()

// ---- Construction ----

CDlg_Misc_Adv::CDlg_Misc_Adv(CWnd* pParent) : CVzResizableDialog(IDD_PAGE_MISC, pParent) {}

void CDlg_Misc_Adv::DoDataExchange(CDataExchange* pDX)
{
    CVzResizableDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MISC_GRID, m_grid);
    DDX_Check(pDX, IDC_MISC_POLL, m_bPollData);
    // The grid shows the one store through its store list, which the page has no use to show.
    auto* pBar = static_cast<CVzPropertyGridComboBoxBar*>(
        m_grid.FindChildByClass(RUNTIME_CLASS(CVzPropertyGridComboBoxBar)));
    if (pBar && pBar->GetStoreCount() == 0) {
        pBar->InsertStore(&m_store);
        pBar->SetCurSel(0);
        pBar->SyncSelectionToCtrl();
        pBar->ShowWindow(SW_HIDE);
        m_grid.RecalcLayout();
    }
}

BOOL CDlg_Misc_Adv::OnInitDialog()
{
    CVzResizableDialog::OnInitDialog();
    SubclassAllControlsDynamically(m_hWnd);
    AnchorControlById(IDC_MISC_GRID, {0, 0}, {100, 100});
    for (UINT id : {IDC_MISC_SET, IDC_MISC_LOAD, IDC_MISC_POLL})
        AnchorControlById(id, {100, 0}, {100, 0});
    m_pFunctions = &GetMeterFunctions();
    return TRUE;
}

// ---- Meter state ----

LRESULT CDlg_Misc_Adv::OnMeterState(WPARAM code, LPARAM check)
{
    if (check != kMeterStateCheck || m_pFunctions == nullptr)
        return 0;
    switch (code) {
    case 1:
    case 5:
        FillGrid();
        break;
    case 2:
        ClearRows();
        ShowStore();
        break;
    case 3:
        if (m_bPollData)
            UpdateValues();
        break;
    default:
        break;
    }
    return 0;
}

// ---- Rows ----

void CDlg_Misc_Adv::ClearRows()
{
    if (m_grid.GetSafeHwnd())
        m_grid.SetPropertyStore(nullptr);
    m_store.RemoveAll();
}

void CDlg_Misc_Adv::ShowStore()
{
    if (m_grid.GetSafeHwnd())
        m_grid.SetPropertyStore(&m_store);
}

void CDlg_Misc_Adv::FillGrid()
{
    if (m_pFunctions == nullptr)
        return;
    ClearRows();
    const MiscCtrl& misc = m_pFunctions->m_MiscCtrl;
    for (size_t i = 0; i < misc.m_params.size(); ++i) {
        if (IsShownType(misc.m_params[i].m_type))
            m_store.InsertItem(NewRow(misc, i), -1);
    }
    ShowStore();
}

// A row whose kind no longer fits its parameter is left alone: the list changed and needs Load.
void CDlg_Misc_Adv::UpdateValues()
{
    if (m_pFunctions == nullptr)
        return;
    int k = 0;
    for (const MiscParam& param : m_pFunctions->m_MiscCtrl.m_params) {
        if (!IsShownType(param.m_type))
            continue;
        CVzPropertyItem* pRow = m_store.GetChildAt(k++);
        if (pRow == nullptr)
            return;
        bool bChanged = false;
        if (param.m_type == MiscParam::kTypeReal) {
            if (auto* pNumber = DYNAMIC_DOWNCAST(CPropValueMisc, pRow);
                pNumber && (!pNumber->HasNumber() || pNumber->GetNumber() != param.m_realValue)) {
                pNumber->SetNumber(param.m_realValue);
                bChanged = true;
            }
        } else if (auto* pSelect = DYNAMIC_DOWNCAST(CPropSelectMisc, pRow);
                   pSelect && pSelect->GetSelectedData(0) != MeterSelection(param)) {
            pSelect->SelectByData(MeterSelection(param));
            bChanged = true;
        }
        // Only the rows that changed are redrawn, so an editor open in another row keeps its text.
        if (bChanged && m_grid.GetSafeHwnd())
            m_grid.RefreshItemCells(pRow, true, false);
    }
}

// ---- Commands ----

void CDlg_Misc_Adv::OnLoad()
{
    FillGrid();
}

// Choice rows are written where they differ from the meter; number rows are always written, so a
// number the meter lost or rounded is sent again. A choice row without a selection is left alone:
// the user chose nothing, and writing its first entry would change the meter unasked. Every write is
// checked before any is made: a refused row writes nothing at all and names itself in the report,
// which the reload alone would not tell the user.
void CDlg_Misc_Adv::OnSet()
{
    if (m_pFunctions == nullptr)
        return;
    MiscCtrl& misc = m_pFunctions->m_MiscCtrl;
    CString refusal;
    const std::vector<MiscWrite> writes = CollectWrites(misc.m_params, refusal);
    bool bDone = refusal.IsEmpty();
    for (const MiscWrite& write : writes)
        bDone = bDone && misc.CheckValue(write.index, write.x, write.y, write.z);
    if (refusal.IsEmpty())
        refusal = misc.m_refusalText;
    if (bDone) {
        for (const MiscWrite& write : writes)
            bDone = misc.SetValue(write.index, write.x, write.y, write.z) && bDone;
    }
    FillGrid();
    if (!bDone)
        ShowCommandFailed(*this, refusal);
}

// The rows' writes, taken before any is made: every write refreshes the parameter list. A number row
// whose text reads as no number, or as more than one, gives the refusal that names it.
std::vector<CDlg_Misc_Adv::MiscWrite> CDlg_Misc_Adv::CollectWrites(const std::vector<MiscParam>& params,
                                                                   CString& refusal)
{
    std::vector<MiscWrite> writes;
    int k = 0;
    for (size_t i = 0; i < params.size(); ++i) {
        const MiscParam& param = params[i];
        if (!IsShownType(param.m_type))
            continue;
        CVzPropertyItem* pRow = m_store.GetChildAt(k++);
        if (pRow == nullptr)
            break;
        if (param.m_type == MiscParam::kTypeReal) {
            auto* pNumber = DYNAMIC_DOWNCAST(CPropValueMisc, pRow);
            if (pNumber && pNumber->HasNumber())
                writes.push_back({i, kNoChoice, pNumber->GetNumber(), kNoInteger});
            else if (pNumber && refusal.IsEmpty())
                refusal = pNumber->NotANumberText();
            continue;
        }
        auto* pSelect = DYNAMIC_DOWNCAST(CPropSelectMisc, pRow);
        if (!pSelect || !pSelect->HasSelection() || pSelect->GetSelectedData(0) == MeterSelection(param))
            continue;
        const DWORD selected = pSelect->GetSelectedData(0);
        if (param.m_type == kTypeList)
            writes.push_back({i, kNoChoice, kNoValue, int32_t(selected)});
        else
            writes.push_back({i, int32_t(selected), kNoValue, kNoInteger});
    }
    return writes;
}

void CDlg_Misc_Adv::OnPollData()
{
    UpdateData(TRUE);
}
