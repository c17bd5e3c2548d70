// CDlg_Misc_Adv. Sections: construction, meter state, rows, commands.
#include "Dlg_Misc_Adv.h"

#include "MeterFunctions.h"
#include "PageCommon.h"
#include "PagesResource.h"
#include "VzSubclassChildControls.h"

#include <cmath>

using namespace pages;

namespace {

constexpr double kNoValue = 1e11;
constexpr int32_t kNoChoice = 3;
constexpr int32_t kNoInteger = -1;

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

bool IsShownType(int32_t type)
{
    return type >= MiscParam::kTypeChoiceOfTwo && type <= MiscParam::kTypeReal;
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
    DDX_Check(pDX, IDC_MISC_POLL, m_bPollData);
}

BOOL CDlg_Misc_Adv::OnInitDialog()
{
    CVzResizableDialog::OnInitDialog();
    SubclassChildControls(m_hWnd);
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
        m_store.RemoveAll();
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

void CDlg_Misc_Adv::FillGrid()
{
    if (m_pFunctions == nullptr)
        return;
    m_store.RemoveAll();
    for (const MiscParam& param : m_pFunctions->m_MiscCtrl.m_params) {
        if (!IsShownType(param.m_type))
            continue;
        MiscRow row;
        row.m_caption = param.m_description;
        row.m_description = param.m_details.IsEmpty() ? param.m_description : param.m_details;
        if (param.m_type == MiscParam::kTypeReal) {
            row.m_value = param.m_realValue;
        } else if (param.m_type == MiscParam::kTypeInteger) {
            row.m_value = param.m_integerValue;
        } else {
            row.m_bChoice = true;
            row.m_entries = SplitEntries(param.m_choiceText);
            const int selected = int(param.m_choice);
            if (!row.m_entries.empty())
                row.m_nSelected = selected >= 0 && size_t(selected) < row.m_entries.size() ? selected : -1;
        }
        m_store.m_rows.push_back(row);
    }
}

void CDlg_Misc_Adv::UpdateValues()
{
    if (m_pFunctions == nullptr)
        return;
    size_t k = 0;
    for (const MiscParam& param : m_pFunctions->m_MiscCtrl.m_params) {
        if (!IsShownType(param.m_type))
            continue;
        if (k >= m_store.m_rows.size())
            return;
        MiscRow& row = m_store.m_rows[k++];
        if (param.m_type == MiscParam::kTypeReal) {
            row.m_value = param.m_realValue;
            continue;
        }
        if (param.m_type == MiscParam::kTypeInteger) {
            row.m_value = param.m_integerValue;
            continue;
        }
        const DWORD current = DWORD(param.m_choice);
        if (row.SelectedData() != current)
            row.SelectByData(current);
    }
}

// ---- Commands ----

void CDlg_Misc_Adv::OnLoad()
{
    FillGrid();
}

// Choices and integers are written when they changed, real numbers always; a refused write is
// reported, which the meter's reload alone would not tell the user.
void CDlg_Misc_Adv::OnSet()
{
    if (m_pFunctions == nullptr)
        return;
    MiscCtrl& misc = m_pFunctions->m_MiscCtrl;
    bool bDone = true;
    size_t k = 0;
    const std::vector<MiscParam> params = misc.m_params;
    for (size_t i = 0; i < params.size() && k < m_store.m_rows.size(); ++i) {
        const MiscParam& param = params[i];
        if (!IsShownType(param.m_type))
            continue;
        const MiscRow& row = m_store.m_rows[k++];
        if (param.m_type == MiscParam::kTypeReal) {
            bDone = misc.SetValue(i, kNoChoice, row.m_value, kNoInteger) && bDone;
        } else if (param.m_type == MiscParam::kTypeInteger) {
            const int32_t value = int32_t(std::lround(row.m_value));
            if (value != param.m_integerValue)
                bDone = misc.SetValue(i, kNoChoice, kNoValue, value) && bDone;
        } else if (row.SelectedData() != param.m_choice) {
            bDone = misc.SetValue(i, int32_t(row.SelectedData()), kNoValue, kNoInteger) && bDone;
        }
    }
    FillGrid();
    if (!bDone)
        ShowCommandFailed(*this);
}

void CDlg_Misc_Adv::OnPollData()
{
    UpdateData(TRUE);
}
