// CVzReportGridWnd sections: the three companion windows (group area, column chooser with its mini
// frame, category combo box): creating, showing and forgetting them, the chooser's float or dock
// move, and the combo box following the category map.
#include "toolkit/grid/report/VzReportGridWnd.h"

#include "toolkit/grid/report/VzReportGridCategoryComboBox.h"
#include "toolkit/grid/report/VzReportGridColumnChooserMiniFrameWnd.h"
#include "toolkit/grid/report/VzReportGridColumnChooserWnd.h"
#include "toolkit/grid/report/VzReportGridGroupAreaWnd.h"

namespace {

// There is no WS_VISIBLE here, so the group area and the chooser are not asked to appear when
// created; ShowCompanion shows them later.
constexpr DWORD kCompanionStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP;

} // namespace

// ---- Factories ----

CVzReportGridColumnChooserWnd* CVzReportGridWnd::CreateColumnChooser()
{
    auto* pChooser = new CVzReportGridColumnChooserWnd(this);
    // A window that cannot be made ends with its post-destroy step too: the object is deleted here, once.
    pChooser->m_bAutoDelete = false;
    if (!pChooser->Create(this, CRect(0, 0, 0, 0), kColumnChooserId, 0, kCompanionStyle)) {
        delete pChooser;
        return nullptr;
    }
    pChooser->m_bAutoDelete = true;
    // The grid now has a child with controls of its own, and this style lets dialog keyboard
    // navigation go into it.
    ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    return pChooser;
}

// The combo box is created on the chooser, so asking for it creates the chooser too when there is
// none yet. Without a chooser there is no combo box.
CVzReportGridCategoryComboBox* CVzReportGridWnd::CreateCategoryComboBox()
{
    CVzReportGridColumnChooserWnd* pChooser = GetColumnChooser();
    if (!pChooser)
        return nullptr;
    auto* pCombo = new CVzReportGridCategoryComboBox(this);
    pCombo->m_bAutoDelete = false;
    if (!pCombo->CreateCategoryCombo(pChooser, true)) {
        delete pCombo;
        return nullptr;
    }
    pCombo->m_bAutoDelete = true;
    pChooser->ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    // Categories registered before the window existed.
    for (const auto& category : m_categories)
        pCombo->AddString(category.first.c_str());
    // An empty list leaves the box disabled until OnCategoryAdded enables it with the first entry.
    if (pCombo->GetCount() > 0)
        pCombo->SetCurSel(0);
    else
        pCombo->EnableWindow(FALSE);
    return pCombo;
}

CVzReportGridGroupAreaWnd* CVzReportGridWnd::CreateGroupArea()
{
    auto* pArea = new CVzReportGridGroupAreaWnd(this);
    pArea->m_bAutoDelete = false;
    if (!pArea->Create(this, CRect(0, 0, 0, 0), kGroupAreaId, kCompanionStyle)) {
        delete pArea;
        return nullptr;
    }
    pArea->m_bAutoDelete = true;
    return pArea;
}

// ---- Getters ----

CVzReportGridGroupAreaWnd* CVzReportGridWnd::GetGroupArea()
{
    if (!m_hWnd)
        return nullptr;
    // Creation waits for the first request. A failed attempt leaves the member null, so the next
    // call tries again.
    if (!m_pGroupArea)
        m_pGroupArea = CreateGroupArea();
    return m_pGroupArea;
}

CVzReportGridColumnChooserWnd* CVzReportGridWnd::GetColumnChooser()
{
    if (!m_hWnd)
        return nullptr;
    if (!m_pColumnChooser) {
        // The member is set before the move because ColumnChooserFloatOrDock works on
        // m_pColumnChooser, and a nested call of this getter then finds the chooser instead of
        // making a second one.
        m_pColumnChooser = CreateColumnChooser();
        if (m_pColumnChooser)
            ColumnChooserFloatOrDock();
    }
    return m_pColumnChooser;
}

CVzReportGridCategoryComboBox* CVzReportGridWnd::GetCategoryComboBox()
{
    if (!m_hWnd)
        return nullptr;
    if (!m_pCategoryCombo)
        m_pCategoryCombo = CreateCategoryComboBox();
    return m_pCategoryCombo;
}

// The pointer is only compared, not used. Clearing the member keeps later calls off the destroyed
// window and lets the matching getter create a new one.
void CVzReportGridWnd::OnCompanionDestroyed(CWnd* pWnd)
{
    if (pWnd == m_pColumnChooser)
        m_pColumnChooser = nullptr;
    else if (pWnd == m_pCategoryCombo)
        m_pCategoryCombo = nullptr;
    else if (pWnd == m_pGroupArea)
        m_pGroupArea = nullptr;
}

// ---- Visibility ----

namespace {

// Visible: its own style, and its parent is the grid or is visible itself (the chooser's frame).
bool IsCompanionVisible(CWnd* pWnd, CWnd* pGrid)
{
    if (!pWnd || !pWnd->GetSafeHwnd() || !(pWnd->GetStyle() & WS_VISIBLE))
        return false;
    CWnd* pParent = pWnd->GetParent();
    // The grid's own visibility is left out on purpose of the test: a docked chooser with
    // WS_VISIBLE counts as shown even while the grid is hidden, where IsWindowVisible would say
    // no.
    return pParent == pGrid || (pParent && (pParent->GetStyle() & WS_VISIBLE));
}

} // namespace

// This reads the member rather than calling GetGroupArea, so asking does not create the window.
bool CVzReportGridWnd::IsGroupAreaVisible()
{
    return IsCompanionVisible(m_pGroupArea, this);
}

bool CVzReportGridWnd::IsColumnChooserVisible()
{
    return IsCompanionVisible(m_pColumnChooser, this);
}

bool CVzReportGridWnd::IsCategoryComboBoxVisible()
{
    return IsCompanionVisible(m_pCategoryCombo, this);
}

// The caller passes a non-null companion. One that is a direct child of the grid shares its space,
// so the grid's layout is renewed or at least invalidated; one inside the chooser or a frame
// leaves that layout alone.
void CVzReportGridWnd::ShowCompanion(CWnd* pWnd, bool bShow, bool bRelayout)
{
    CWnd* pParent = pWnd->GetParent();
    if (pParent == this) {
        pWnd->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
        if (bRelayout)
            RedrawAfterReportChange(true);
        else
            InvalidateLayout();
        return;
    }
    pWnd->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    // A floating chooser's frame shows and hides with it.
    if (pWnd == m_pColumnChooser && pParent && pParent->IsKindOf(RUNTIME_CLASS(CVzReportGridColumnChooserMiniFrameWnd)))
        pParent->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void CVzReportGridWnd::ShowGroupArea(bool bShow)
{
    // The getter runs before the visibility test, so even a request to hide creates the area if it
    // is missing.
    CVzReportGridGroupAreaWnd* pArea = GetGroupArea();
    if (!pArea || IsGroupAreaVisible() == bShow)
        return;
    ShowCompanion(pArea, bShow, true);
    if (bShow)
        pArea->Invalidate(FALSE);
}

void CVzReportGridWnd::ShowColumnChooser(bool bShow)
{
    CVzReportGridColumnChooserWnd* pChooser = GetColumnChooser();
    if (!pChooser || IsColumnChooserVisible() == bShow)
        return;
    ShowCompanion(pChooser, bShow, true);
}

void CVzReportGridWnd::ShowCategoryComboBox(bool bShow)
{
    CVzReportGridCategoryComboBox* pCombo = GetCategoryComboBox();
    if (!pCombo || IsCategoryComboBoxVisible() == bShow)
        return;
    ShowCompanion(pCombo, bShow, false);
    if (CWnd* pParent = pCombo->GetParent(); pParent && pParent != this) {
        // The chooser lays itself out again around the combo box.
        pParent->SendMessage(WM_SIZE, 0, 0);
        pParent->Invalidate(FALSE);
    }
}

// Brings the chooser's parent into line with its dock position. When the two already agree,
// nothing is moved and only the redraw at the end takes place.
void CVzReportGridWnd::ColumnChooserFloatOrDock()
{
    CVzReportGridColumnChooserWnd* pChooser = m_pColumnChooser;
    if (!pChooser || !pChooser->GetSafeHwnd())
        return;
    CWnd* pParent = pChooser->GetParent();
    if (pChooser->GetDockPosition() == CVzReportGridColumnChooserWnd::kDockFloat) {
        if (pParent == this) {
            auto* pFrame = new CVzReportGridColumnChooserMiniFrameWnd(this);
            // A frame whose window was never made is the grid's to delete; a made one deletes itself.
            if (!pFrame->CreateChooserFrame() && !pFrame->GetSafeHwnd())
                delete pFrame;
        }
    } else if (pParent != this) {
        // Visibility is read before the parent changes because the answer depends on the parent: a
        // chooser with WS_VISIBLE in a hidden frame counts as hidden, but would count as visible
        // once it belongs to the grid.
        const bool bVisible = IsColumnChooserVisible();
        pChooser->SetParent(this);
        pChooser->ShowWindow(bVisible ? SW_SHOWNA : SW_HIDE);
        // The old frame goes only after SetParent, since destroying a window destroys its children
        // and would take the chooser along.
        if (pParent)
            pParent->DestroyWindow();
    }
    RedrawAfterReportChange(true);
}

// ---- The category combo box follows the category map ----

void CVzReportGridWnd::OnCategoryAdded(LPCTSTR pszCategory)
{
    // Without a combo box nothing needs updating: CreateCategoryComboBox fills the list from
    // m_categories when it is made.
    if (!m_pCategoryCombo || !m_pCategoryCombo->GetSafeHwnd())
        return;
    const int nIndex = m_pCategoryCombo->AddString(pszCategory ? pszCategory : L"");
    m_pCategoryCombo->EnableWindow(TRUE);
    // The new entry becomes the selection. SetCurSel sends no selection-change notification, so
    // OnCategorySelected is called directly.
    m_pCategoryCombo->SetCurSel(nIndex);
    m_pCategoryCombo->OnCategorySelected();
}

void CVzReportGridWnd::OnCategoryRemoved(LPCTSTR pszCategory)
{
    if (!m_pCategoryCombo || !m_pCategoryCombo->GetSafeHwnd())
        return;
    const int nIndex = m_pCategoryCombo->FindStringExact(-1, pszCategory ? pszCategory : L"");
    if (nIndex != CB_ERR)
        m_pCategoryCombo->DeleteString(nIndex);
    const int nCount = m_pCategoryCombo->GetCount();
    if (nCount <= 0) {
        m_pCategoryCombo->SetCurSel(-1);
        m_pCategoryCombo->SetWindowText(L"");
        m_pCategoryCombo->EnableWindow(FALSE);
    } else {
        // The selection stays at the removed position, or moves to the new last entry. Removing
        // index 2 of three entries leaves a count of 2 and selects min(2, 1) = 1; removing index 0
        // selects 0 again. A name that was not found selects the first entry.
        m_pCategoryCombo->SetCurSel(nIndex == CB_ERR ? 0 : std::min(nIndex, nCount - 1));
    }
    // This also runs when the list has become empty, so the handler must cope with having no
    // selection.
    m_pCategoryCombo->OnCategorySelected();
}

// ---- Texts ----

CString CVzReportGridWnd::GetChooserEmptyText()
{
    return LoadText(kIdsChooserEmpty, L"(no fields available)");
}

CString CVzReportGridWnd::GetChooserCaption()
{
    return LoadText(kIdsChooserCaption, L"Field Chooser");
}

CString CVzReportGridWnd::GetSortTipText(CVzReportGridColumn* pColumn)
{
    CString strText;
    // A null column gives an empty text. Format takes variable arguments, so the name is cast to a
    // plain pointer to match %s; any replacement for the loaded text must keep exactly that one
    // placeholder.
    if (pColumn)
        strText.Format(LoadText(kIdsSortTip, L"Sort by: %s"), LPCTSTR(pColumn->GetColumnName()));
    return strText;
}
