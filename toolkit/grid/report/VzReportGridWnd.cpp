// CVzReportGridWnd
//   construction, the provider and the window's set-up
//   options and texts
//   sort order: validation, application, regrouping
//   columns: registration, lookup, showing and hiding, renaming, styles
// Items are in VzReportGridWndItems.cpp, painting in VzReportGridWndPaint.cpp, header input in
// VzReportGridWndHeader.cpp and the state streams in VzReportGridWndState.cpp.
#include "toolkit/grid/report/VzReportGridWnd.h"

#include "toolkit/controls/msgbox/VzShowMsgBox.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"
#include "toolkit/grid/report/VzReportGridCategoryComboBox.h"
#include "toolkit/grid/report/VzReportGridColumnChooserMiniFrameWnd.h"
#include "toolkit/grid/report/VzReportGridColumnChooserWnd.h"
#include "toolkit/grid/report/VzReportGridGroupAreaWnd.h"
#include "toolkit/grid/report/res/ReportGridResources.h"

IMPLEMENT_DYNCREATE(CVzReportGridWnd, CVzTreeGridWnd)

namespace {

// Header row: the grid's default outer-row height plus this.
constexpr int kHeaderRowExtra = 3;
// The set-up of a new window's style words.
constexpr DWORD kScrollItemStyleAdd = 0x27042808, kScrollItemExStyleAdd = 0x820F0082;
constexpr DWORD kGridStyleRemove = 0x281E0090, kGridStyleAdd = 0x01800080, kGridStyle2Add = 0x003054D2;

// Null and the empty string give the same key, so columns registered with either share one
// category. Category lookups and SameText both go through here, which makes every such comparison
// exact and case-sensitive.
std::wstring Key(LPCTSTR psz)
{
    return psz ? std::wstring(psz) : std::wstring();
}

bool SameText(LPCTSTR pszFirst, LPCTSTR pszSecond)
{
    return Key(pszFirst) == Key(pszSecond);
}

} // namespace

// ---- Construction ----

CVzReportGridWnd::CVzReportGridWnd()
{
    m_strCommandProfile.Format(L"Vara-ZER-Report-Grid-%p", static_cast<void*>(this));
    CVzBitmap& image = GetSharedHeaderImage();
    if (image.IsEmpty())
        image.LoadBmpResource(MAKEINTRESOURCE(kIdbReportHeader), RT_BITMAP, nullptr, false, false);
}

CVzReportGridWnd::~CVzReportGridWnd()
{
    // Companions that outlive the window (it was never destroyed) must not call back.
    if (m_pColumnChooser)
        m_pColumnChooser->DetachReportGrid();
    if (m_pCategoryCombo)
        m_pCategoryCombo->DetachReportGrid();
    // The member is tested directly, because the accessor would create a provider just to tear it
    // down. Rows are removed before the columns.
    if (m_pDataProvider) {
        ItemRemoveAll(false);
        ColumnUnregisterAll(nullptr, nullptr, false);
    }
}

// One image serves all report grids. The constructor loads it only while it is empty, so the first
// grid pays for the load, and a failed load is tried again by the next grid.
CVzBitmap& CVzReportGridWnd::GetSharedHeaderImage()
{
    static CVzBitmap image;
    return image;
}

RECT CVzReportGridWnd::GetSharedHeaderPadding()
{
    // Drawn as a whole: no frame of its own.
    return RECT{0, 0, 0, 0};
}

// The provider is made on first use and told its owner window before it is stored. When memory
// runs out the exception ends here, the member stays null and the next call tries again.
CVzGridDataProvider* CVzReportGridWnd::GetDataProvider()
{
    if (!m_pDataProvider) {
        try {
            auto* pProvider = new CVzReportGridDataProvider;
            pProvider->SetOwnerWindow(this);
            m_pDataProvider = pProvider;
        } catch (CMemoryException* e) {
            e->Delete();
        }
    }
    return m_pDataProvider;
}

CVzReportGridDataProvider* CVzReportGridWnd::GetReportDataProvider()
{
    // The cast is unchecked: it relies on the provider being the kind that GetDataProvider
    // creates.
    return static_cast<CVzReportGridDataProvider*>(GetDataProvider());
}

bool CVzReportGridWnd::InitAfterCreate()
{
    // Once per window: a second run would undo the caller's changes to the header row and styles.
    if (m_bInitialised)
        return true;
    if (!CVzTreeGridWnd::InitAfterCreate())
        return false;
    GetRootNode();
    SetOuterRowCountTop(1, false);
    SetOuterRowHeight(true, 0, GetDefaultRowHeight() + kHeaderRowExtra);
    // An outer column of no width on each side: the rows' own header cells, never seen.
    SetOuterColumnCountLeft(1, false);
    SetOuterColumnCountRight(1, false);
    SetOuterColumnWidth(true, 0, 0);
    SetOuterColumnWidth(false, 0, 0);
    ModifyStyle(kScrollItemStyleAdd, 0, false);
    ModifyExStyle(kScrollItemExStyleAdd, 0, false);
    ModifyGridStyle(kGridStyleAdd, kGridStyleRemove, false);
    ModifyGridStyle2(kGridStyle2Add, 0, false);
    GetColumnChooser();
    GetCategoryComboBox();
    GetGroupArea();
    // Set last, so a failed base set-up leaves the flag clear and can be run again. PostNcDestroy
    // clears it too, which lets a new window on the same object be set up afresh.
    m_bInitialised = true;
    return true;
}

void CVzReportGridWnd::PreSubclassWindow()
{
    CVzTreeGridWnd::PreSubclassWindow();
    // Paired with the unregistering in PostNcDestroy.
    RegisterCommandProfile();
}

void CVzReportGridWnd::OnDestroy()
{
    CVzTreeGridWnd::OnDestroy();
    if (!m_pColumnChooser || !m_pColumnChooser->GetSafeHwnd())
        return;
    // The chooser may sit directly in the grid or inside another window. In the second case the
    // parent is destroyed, which takes the chooser with it and leaves no empty frame behind.
    CWnd* pParent = m_pColumnChooser->GetParent();
    if (pParent == this)
        m_pColumnChooser->DestroyWindow();
    else if (pParent)
        pParent->DestroyWindow();
}

void CVzReportGridWnd::PostNcDestroy()
{
    UnregisterCommandProfile();
    m_bInitialised = false;
    // The pointers are only dropped, not deleted. With them null, the destructor makes no detach
    // calls on companions that went with the window. The base class runs last, so no member is
    // touched after it.
    m_pColumnChooser = nullptr;
    m_pCategoryCombo = nullptr;
    m_pGroupArea = nullptr;
    m_pContextColumn = nullptr;
    CVzTreeGridWnd::PostNcDestroy();
}

int CVzReportGridWnd::GetColumnCount() const
{
    // Reads the member instead of the accessor, so asking for the count never creates a provider.
    // Hidden columns are not counted.
    auto* pProvider = static_cast<CVzReportGridDataProvider*>(m_pDataProvider);
    return pProvider ? pProvider->GetActiveColumnCount() : 0;
}

bool CVzReportGridWnd::IsTreeColumn(int nColumn) const
{
    auto* pProvider = static_cast<CVzReportGridDataProvider*>(m_pDataProvider);
    // Only the first shown column draws the tree, and only while something is grouped; an
    // ungrouped grid is a flat list.
    return nColumn == 0 && pProvider && pProvider->GetSortOrder().GetGroupCount() > 0;
}

bool CVzReportGridWnd::EnsureColumnVisible(int nColumn, bool bRedraw)
{
    // While the lock is held, a request to scroll is refused rather than postponed. Regroup
    // repeats its own requests once the locks are off.
    return m_nColumnScrollLock > 0 ? false : CVzTreeGridWnd::EnsureColumnVisible(nColumn, bRedraw);
}

bool CVzReportGridWnd::EnsureRowVisible(int nRow, bool bRedraw)
{
    return m_nRowScrollLock > 0 ? false : CVzTreeGridWnd::EnsureRowVisible(nRow, bRedraw);
}

void CVzReportGridWnd::UpdateScrollBars()
{
    if (m_nLayoutLock == 0)
        CVzTreeGridWnd::UpdateScrollBars();
}

void CVzReportGridWnd::RedrawAfterReportChange(bool bRedraw)
{
    // The layout is marked stale even without a redraw, so that the next paint or measurement does
    // not use old positions.
    InvalidateLayout();
    if (!bRedraw || !m_hWnd)
        return;
    UpdateScrollBars();
    Invalidate(FALSE);
}

// ---- Options and texts ----

DWORD CVzReportGridWnd::ModifyOptionWord(DWORD& dwWord, DWORD dwAdd, DWORD dwRemove, bool bRedraw)
{
    const DWORD dwOld = dwWord;
    // Removal comes before adding, so a bit named in both ends up set: 0x05 with add 0x02 and
    // remove 0x06 becomes 0x01, then 0x03. The caller gets the word as it was before.
    dwWord = (dwOld & ~dwRemove) | dwAdd;
    // Ends a mouse capture or similar mode that was started under the old options.
    if (bRedraw && m_hWnd)
        SendMessage(WM_CANCELMODE);
    RedrawAfterReportChange(bRedraw);
    return dwOld;
}

DWORD CVzReportGridWnd::ModifyReportOptions(DWORD dwAdd, DWORD dwRemove, bool bRedraw)
{
    return ModifyOptionWord(m_dwReportOptions, dwAdd, dwRemove, bRedraw);
}

DWORD CVzReportGridWnd::ModifyReportOptionsEx(DWORD dwAdd, DWORD dwRemove, bool bRedraw)
{
    return ModifyOptionWord(m_dwReportOptionsEx, dwAdd, dwRemove, bRedraw);
}

void CVzReportGridWnd::EnablePreview(bool bEnable, bool bRedraw)
{
    if (IsPreviewEnabled() == bEnable)
        return;
    // Changed without a redraw here, so that the layout is brought up to date and painted once, by
    // the next call.
    ModifyReportOptions(bEnable ? kOptionPreview : 0, bEnable ? 0 : kOptionPreview, false);
    RedrawAfterReportChange(bRedraw);
    // The preview bands change every row's height: the focused row may have moved out of view.
    if (bRedraw && m_hWnd && GetFocusCell().y >= 0)
        EnsureRowVisible(GetFocusCell().y, false);
}

CString CVzReportGridWnd::LoadText(UINT nId, LPCTSTR pszFallback)
{
    CString strText;
    if (!g_ResourceManager->LoadString(strText, nId))
        strText = pszFallback;
    return strText;
}

CString CVzReportGridWnd::GetGroupAreaEmptyText()
{
    return LoadText(kIdsGroupAreaEmpty, L"Drag a column header here to group by that content.");
}

CString CVzReportGridWnd::GetEmptyViewText()
{
    return LoadText(kIdsEmptyView, L"There are no items to show in this view.");
}

void CVzReportGridWnd::ShowGroupLimitMessage()
{
    CString strText;
    // The loaded text serves as a format string, so a translation must keep exactly one %d, as the
    // fallback does.
    strText.Format(LoadText(kIdsGroupLimit, L"You cannot group items by more than %d fields."), m_nMaxGroupCount);
    if (m_hWnd)
        ShowVzMsgBox(m_hWnd, strText, AfxGetAppName(), MB_ICONINFORMATION);
}

void CVzReportGridWnd::ShowColumnRefusedMessage(const CVzReportGridSortOrder& order, int nIndex, bool bGrouping)
{
    CVzReportGridColumn* pColumn = order.GetAt(nIndex);
    if (!m_hWnd || !pColumn)
        return;
    const CString strName = pColumn->GetColumnName();
    CString strText;
    // A column without a name gets the plain wording, which would otherwise show empty quotes. The
    // named texts are format strings and must keep their single %s.
    if (strName.IsEmpty())
        strText = bGrouping ? LoadText(kIdsCannotGroup, L"You cannot group items by this column.")
                            : LoadText(kIdsCannotSort, L"You cannot sort items by this column.");
    else
        strText.Format(bGrouping ? LoadText(kIdsCannotGroupNamed, L"You cannot group items by the \"%s\" column.")
                                 : LoadText(kIdsCannotSortNamed, L"You cannot sort items by the \"%s\" column."),
                       LPCTSTR(strName));
    ShowVzMsgBox(m_hWnd, strText, AfxGetAppName(), MB_ICONINFORMATION);
}

// ---- Sort order ----

const CVzReportGridSortOrder& CVzReportGridWnd::GetSortOrder()
{
    return GetReportDataProvider()->GetSortOrder();
}

void CVzReportGridWnd::SetMaxGroupCount(int nCount, bool bRedraw)
{
    m_nMaxGroupCount = nCount;
    CVzReportGridSortOrder order = GetSortOrder();
    if (order.GetGroupCount() <= nCount)
        return;
    // Entries beyond the limit stay in the order as plain sort columns: with four group columns
    // and a limit of 2, the third and fourth now only sort. The provider is set directly, so no
    // column is shown or hidden on this path.
    order.SetGroupCount(nCount < 0 ? 0 : nCount);
    if (GetReportDataProvider()->SetSortOrder(order, false, nullptr))
        Regroup(bRedraw && m_hWnd);
}

bool CVzReportGridWnd::ValidateSortOrder(const CVzReportGridSortOrder& order, bool bShowMessages)
{
    // The structural check comes first and is silent. It makes sure that the columns belong to
    // this grid before the provider looks at them. The provider gets this window only when
    // messages are wanted, and the group limit is tested last.
    if (!order.IsValid(this, true))
        return false;
    const bool bMessages = bShowMessages && m_hWnd;
    if (!GetReportDataProvider()->ValidateSortOrder(order, bMessages ? this : nullptr))
        return false;
    if (order.GetGroupCount() > m_nMaxGroupCount) {
        if (bMessages)
            ShowGroupLimitMessage();
        return false;
    }
    return true;
}

bool CVzReportGridWnd::SetSortOrder(const CVzReportGridSortOrder& order, bool bShowMessages, bool bRedraw)
{
    if (!ValidateSortOrder(order, bShowMessages))
        return false;
    // Group columns leave the header before the order is applied. The stay-visible test runs
    // afresh for each one because the number of shown columns drops on the way. With two shown
    // columns, both grouped, the first is hidden; the second is then the last one shown and stays,
    // unless the options allow hiding it.
    for (int i = 0; i < order.GetGroupCount(); ++i) {
        CVzReportGridColumn* pColumn = order.GetAt(i);
        if (!pColumn->IsActive() ||
            ColumnStaysVisibleWhenGrouped(pColumn->GetColumnName(), pColumn->GetCategoryName()))
            continue;
        if (!ActivateOne(pColumn, false, -1))
            return false;
    }
    if (!GetReportDataProvider()->SetSortOrder(order, false, bShowMessages && m_hWnd ? this : nullptr))
        return false;
    return Regroup(bRedraw);
}

// Rebuilds the rows for the current order and carries the focus over. Three counters keep the
// scroll bars and both scroll positions still meanwhile. Every way out must release them, or the
// grid would stop scrolling for good.
bool CVzReportGridWnd::Regroup(bool bRedraw)
{
    ++m_nLayoutLock;
    ++m_nColumnScrollLock;
    ++m_nRowScrollLock;
    CVzTreeGridCellNode* pFocused = GetFocusedNode();
    // Only a node without children is remembered. Group rows are built by the provider, so a
    // pointer to one cannot be relied on across the rebuild.
    if (pFocused && pFocused->GetChildCount() > 0)
        pFocused = nullptr;
    // Read before ResetFocus, which would lose the column to return to.
    const CPoint ptFocus = GetFocusCell();
    ClearSelection(false, false);
    ResetFocus(false);
    if (!GetReportDataProvider()->RebuildRows(this)) {
        ReleaseRegroupLocks();
        // The selection and the focus are gone already: the view must not keep showing the old rows.
        RedrawAfterReportChange(bRedraw);
        return false;
    }
    OnRegroupDone();
    InvalidateLayout();
    // Refocused under the scroll locks: only a regroup with redraw moves the view.
    if (m_hWnd && pFocused)
        SetFocusedNode(pFocused, ptFocus.x < 0 ? 0 : ptFocus.x, false);
    if (!(bRedraw && m_hWnd)) {
        ReleaseRegroupLocks();
        return true;
    }
    // Without option 0x04 the item may sit in a collapsed group.
    if (pFocused)
        EnsureNodeDisplayed(pFocused, false);
    // The locks must go before the calls below: under them UpdateScrollBars does nothing and the
    // two ensure-visible calls just answer false.
    ReleaseRegroupLocks();
    // The bars first: the row and the column are scrolled to within the rebuilt rows' range.
    UpdateScrollBars();
    // The row index is asked for again, since the rebuild may have moved the item. The column is
    // the one focused before.
    if (pFocused)
        EnsureRowVisible(GetNodeRowIndex(pFocused), false);
    if (ptFocus.x >= 0)
        EnsureColumnVisible(ptFocus.x, false);
    // A tip or an expanded cell would show a cell that has moved.
    HideTips();
    Invalidate(FALSE);
    // The buttons name the new group columns at once, not at the next idle paint.
    if (IsGroupAreaVisible()) {
        m_pGroupArea->Invalidate(FALSE);
        m_pGroupArea->UpdateWindow();
    }
    return true;
}

// Counts down instead of clearing, so that a lock held by an outer caller survives.
void CVzReportGridWnd::ReleaseRegroupLocks()
{
    --m_nColumnScrollLock;
    --m_nRowScrollLock;
    --m_nLayoutLock;
}

void CVzReportGridWnd::OnRegroupDone()
{
    if (m_dwReportOptions & kOptionExpandAfterRegroup)
        ExpandBranch(GetRootNode(), CVzTreeGridDataProvider::kExpand, false);
}

// ---- Columns ----

std::vector<CVzReportGridColumn*>* CVzReportGridWnd::CategoryColumns(LPCTSTR pszCategory)
{
    // Uses find, since indexing the map would create an empty category for every unknown name that
    // is looked up. The pointer is good only until that category is erased.
    auto it = m_categories.find(Key(pszCategory));
    return it == m_categories.end() ? nullptr : &it->second;
}

// A column is the header cell of a grid column, so registering one inserts a column after the last
// shown one and makes a cell of the given class in its header row. The column is then entered in
// its category and in the list of all columns, which later calls search.
CVzReportGridColumn* CVzReportGridWnd::ColumnRegister(LPCTSTR pszName, LPCTSTR pszCategory, bool bShow, bool bRedraw,
                                                      CRuntimeClass* pCellClass)
{
    if (!pCellClass)
        pCellClass = RUNTIME_CLASS(CVzReportGridColumn);
    // Checked before anything is inserted, so a wrong class leaves the grid unchanged.
    if (!pCellClass->IsDerivedFrom(RUNTIME_CLASS(CVzReportGridColumn)))
        return nullptr;
    CVzReportGridDataProvider* pProvider = GetReportDataProvider();
    GetRootNode();
    if (GetOuterRowCountTop() < 1)
        SetOuterRowCountTop(1, false);
    const int nPosition = pProvider->GetActiveColumnCount();
    if (!InsertColumns(nPosition, 1, false))
        return nullptr;
    auto* pColumn = dynamic_cast<CVzReportGridColumn*>(GetTopOuterCell(nPosition, 0, pCellClass));
    if (!pColumn) {
        // No half-made column stays in the grid.
        RemoveColumns(nPosition, 1, false);
        return nullptr;
    }
    // This pointer is what ColumnIsRegistered tests.
    pColumn->SetReportGrid(this);
    pColumn->AssignNameAndCategory(pszName, pszCategory);
    std::vector<CVzReportGridColumn*>& category = m_categories[Key(pszCategory)];
    category.push_back(pColumn);
    m_registered.push_back(pColumn);
    // One entry after the push means that the category has just come into being, so it is
    // announced once and not for later columns.
    if (category.size() == 1)
        OnCategoryAdded(pszCategory ? pszCategory : L"");
    pColumn->SetActive(true);
    // Hidden as ColumnActivate hides, the chooser listing it; by the object, since a second column of the
    // same name, or one without a name, is not the one a search by name finds.
    if (!bShow)
        ActivateAndRelist(pColumn, false, -1);
    RedrawAfterReportChange(bRedraw);
    return pColumn;
}

CVzReportGridColumn* CVzReportGridWnd::ColumnFind(LPCTSTR pszName, LPCTSTR pszCategory)
{
    std::vector<CVzReportGridColumn*>* pColumns = CategoryColumns(pszCategory);
    if (!pColumns)
        return nullptr;
    // The first match wins, in the order in which the columns entered the category.
    for (CVzReportGridColumn* pColumn : *pColumns) {
        if (SameText(pColumn->GetColumnName(), pszName))
            return pColumn;
    }
    return nullptr;
}

bool CVzReportGridWnd::ColumnIsActive(LPCTSTR pszName, LPCTSTR pszCategory)
{
    CVzReportGridColumn* pColumn = ColumnFind(pszName, pszCategory);
    return pColumn && pColumn->IsActive();
}

bool CVzReportGridWnd::ColumnIsRegistered(const CVzReportGridColumn* pColumn) const
{
    // Looks inside the column, so the pointer must be null or name a live object.
    return pColumn && pColumn->GetReportGrid() == this;
}

// Shows, moves or hides one column by shifting it between the provider's active and hidden lists.
// It neither redraws nor updates the chooser; the callers see to that. A request that is already
// met counts as success.
bool CVzReportGridWnd::ActivateOne(CVzReportGridColumn* pColumn, bool bShow, int nPosition)
{
    CVzReportGridDataProvider* pProvider = GetReportDataProvider();
    const int nActive = pProvider->FindActiveColumn(pColumn);
    if (!bShow) {
        // Already hidden is fine; a column in neither list is a failure.
        if (nActive < 0)
            return pProvider->FindHiddenColumn(pColumn) >= 0;
        if (!pProvider->HideActiveColumn(nActive, nPosition))
            return false;
        pColumn->SetActive(false);
        // The shown columns after this one move up by one, so a stored selection or focus could
        // point at the wrong column.
        ClearSelection(false, false);
        ResetFocus(false);
        return true;
    }
    const int nShown = pProvider->GetActiveColumnCount();
    // A negative or too large position means the end.
    int nTarget = nPosition >= 0 && nPosition <= nShown ? nPosition : nShown;
    if (nActive >= 0) {
        // A last column sent to the end is already in place, though the two numbers differ: with 4
        // shown, target 4 and index 3 mean the same spot.
        if (nTarget == nActive || (nTarget == nShown && nActive == nShown - 1))
            return true;
        // A move is made by parking the column in hidden slot 0 and showing it again from there.
        // Its active flag stays set throughout.
        if (!pProvider->HideActiveColumn(nActive, 0))
            return false;
        // Taking the column out shifts the later ones down. Moving A to 2 in A B C D leaves B C D,
        // so the target becomes 1 and the result is B A C D: A stands before C, which was at 2.
        if (nActive < nTarget)
            --nTarget;
        return pProvider->ShowHiddenColumn(0, nTarget);
    }
    const int nHidden = pProvider->FindHiddenColumn(pColumn);
    if (nHidden < 0 || !pProvider->ShowHiddenColumn(nHidden, nTarget))
        return false;
    pColumn->SetActive(true);
    return true;
}

bool CVzReportGridWnd::ColumnActivate(LPCTSTR pszName, LPCTSTR pszCategory, bool bShow, int nPosition, bool bRedraw)
{
    std::vector<CVzReportGridColumn*> columns;
    // A name picks one column, a category without a name picks all of its columns, and null for
    // both picks every registered column. An unknown name fails, while an unknown category leaves
    // nothing to do and succeeds.
    if (pszName && *pszName) {
        CVzReportGridColumn* pColumn = ColumnFind(pszName, pszCategory);
        if (!pColumn)
            return false;
        columns.push_back(pColumn);
    } else if (pszCategory) {
        if (std::vector<CVzReportGridColumn*>* pColumns = CategoryColumns(pszCategory))
            columns = *pColumns;
    } else {
        columns = m_registered;
    }
    bool bAll = true;
    for (CVzReportGridColumn* pColumn : columns) {
        // One refusal does not stop the rest; it only turns the answer to false.
        if (!ActivateAndRelist(pColumn, bShow, nPosition)) {
            bAll = false;
            continue;
        }
        // Keeps the columns in list order: three hidden columns shown at 2 land at 2, 3 and 4. A
        // refused column uses up no place, and a negative position keeps appending.
        if (bShow && nPosition >= 0)
            ++nPosition;
    }
    RedrawAfterReportChange(bRedraw);
    return bAll;
}

bool CVzReportGridWnd::ActivateAndRelist(CVzReportGridColumn* pColumn, bool bShow, int nPosition)
{
    if (!ActivateOne(pColumn, bShow, nPosition))
        return false;
    // The chooser lists the category of the combo box's entry again.
    if (m_pCategoryCombo && m_pCategoryCombo->GetSafeHwnd() && m_pCategoryCombo->GetCurSel() != CB_ERR) {
        CString strSelected;
        m_pCategoryCombo->GetLBText(m_pCategoryCombo->GetCurSel(), strSelected);
        // Only a change in the category now on view needs a new list.
        if (strSelected == pColumn->GetCategoryName())
            m_pCategoryCombo->OnCategorySelected();
    }
    return true;
}

bool CVzReportGridWnd::ColumnActivateByObject(CVzReportGridColumn* pColumn, bool bShow, int nPosition, bool bRedraw)
{
    if (!ColumnIsRegistered(pColumn))
        return false;
    return ColumnActivate(pColumn->GetColumnName(), pColumn->GetCategoryName(), bShow, nPosition, bRedraw);
}

bool CVzReportGridWnd::ColumnIsActiveByObject(CVzReportGridColumn* pColumn)
{
    return ColumnIsRegistered(pColumn) && ColumnIsActive(pColumn->GetColumnName(), pColumn->GetCategoryName());
}

int CVzReportGridWnd::ColumnGetCount(bool bShown, bool bHidden)
{
    CVzReportGridDataProvider* pProvider = GetReportDataProvider();
    return (bShown ? pProvider->GetActiveColumnCount() : 0) + (bHidden ? pProvider->GetHiddenColumnCount() : 0);
}

POSITION CVzReportGridWnd::ColumnGetStartPosition(LPCTSTR pszCategory, bool bShown, bool bHidden)
{
    for (size_t i = 0; i < m_registered.size(); ++i) {
        CVzReportGridColumn* pColumn = m_registered[i];
        // The column's state decides which flag counts, so passing both flags true accepts every
        // column.
        if ((pColumn->IsActive() ? bShown : bHidden) &&
            (!pszCategory || SameText(pColumn->GetCategoryName(), pszCategory)))
            return POSITION(i + 1);
    }
    return nullptr;
}

// Returns the column at the position and moves the position on to the next match, or to null.
// Positions are plain indices, so registering or unregistering during a walk can skip or repeat
// columns; ColumnCollect takes a copy for such cases.
CVzReportGridColumn* CVzReportGridWnd::ColumnGetNext(POSITION& position, LPCTSTR pszCategory, bool bShown,
                                                     bool bHidden)
{
    // For a null position the subtraction wraps to the largest size_t; the test below catches it
    // before it is used as an index.
    const size_t nIndex = size_t(position) - 1;
    if (!position || nIndex >= m_registered.size()) {
        position = nullptr;
        return nullptr;
    }
    CVzReportGridColumn* pColumn = m_registered[nIndex];
    position = nullptr;
    for (size_t i = nIndex + 1; i < m_registered.size(); ++i) {
        CVzReportGridColumn* pNext = m_registered[i];
        if ((pNext->IsActive() ? bShown : bHidden) && (!pszCategory || SameText(pNext->GetCategoryName(), pszCategory))) {
            position = POSITION(i + 1);
            break;
        }
    }
    return pColumn;
}

void CVzReportGridWnd::ColumnCollect(LPCTSTR pszCategory, std::vector<CVzReportGridColumn*>& columns, bool bShown,
                                     bool bHidden)
{
    columns.clear();
    if (!bShown && !bHidden)
        return;
    for (POSITION pos = ColumnGetStartPosition(pszCategory, bShown, bHidden); pos;)
        columns.push_back(ColumnGetNext(pos, pszCategory, bShown, bHidden));
}

// Takes the column out of the grid's own lists first and out of the provider last, since the
// column's category is needed on the way. pColumn is not used after RemoveColumn.
bool CVzReportGridWnd::ColumnUnregister(CVzReportGridColumn* pColumn, bool bRedraw)
{
    if (!ColumnIsRegistered(pColumn))
        return false;
    auto registered = std::find(m_registered.begin(), m_registered.end(), pColumn);
    if (registered == m_registered.end())
        return false;
    // An open context menu may name the column.
    CVzPopupMenuWnd::stat_CloseOpenMenus();
    m_pContextColumn = nullptr;
    m_registered.erase(registered);
    // Copied, because the map entry is erased before the name is passed on.
    const std::wstring category = Key(pColumn->GetCategoryName());
    std::vector<CVzReportGridColumn*>& columns = m_categories[category];
    columns.erase(std::remove(columns.begin(), columns.end(), pColumn), columns.end());
    if (columns.empty()) {
        // This ends the life of the vector that columns refers to, so nothing below may use it.
        m_categories.erase(category);
        OnCategoryRemoved(category.c_str());
    }
    // Dropped while the column is still there, before the column numbers change.
    ClearSelection(false, false);
    ResetFocus(false);
    const bool bRemoved = GetReportDataProvider()->RemoveColumn(pColumn);
    if (bRedraw && m_hWnd) {
        // Regrouped without redraw, so the view does not scroll; the call after it brings the bars
        // up to date and repaints once.
        Regroup(false);
        RedrawAfterReportChange(true);
    }
    if (m_pCategoryCombo && m_pCategoryCombo->GetSafeHwnd())
        m_pCategoryCombo->OnCategorySelected();
    return bRemoved;
}

int CVzReportGridWnd::ColumnUnregisterAll(LPCTSTR pszName, LPCTSTR pszCategory, bool bRedraw)
{
    int nRemoved = 0;
    if ((pszName && *pszName) || (pszCategory && *pszCategory)) {
        // With a name or category given, at most one column goes, the first that ColumnFind meets.
        nRemoved = ColumnUnregister(ColumnFind(pszName, pszCategory), false) ? 1 : 0;
    } else {
        // Works from the back and stops at the first refusal, so a column that cannot be removed
        // does not make this loop endless. Regrouping waits until all are gone.
        while (!m_registered.empty() && ColumnUnregister(m_registered.back(), false))
            ++nRemoved;
    }
    if (bRedraw && m_hWnd) {
        Regroup(false);
        RedrawAfterReportChange(true);
    }
    return nRemoved;
}

bool CVzReportGridWnd::ColumnRenameNotify(LPCTSTR pszOldName, LPCTSTR pszOldCategory, LPCTSTR pszNewName,
                                          LPCTSTR pszNewCategory, bool bRedraw)
{
    if (!pszOldName || !*pszOldName)
        return false;
    // Copies are taken up front, so they hold even if the caller's pointers lead into the column's
    // own text, which changes below. An empty new name or category means that the old one is kept.
    const std::wstring oldCategory = Key(pszOldCategory);
    const std::wstring newName = pszNewName && *pszNewName ? Key(pszNewName) : Key(pszOldName);
    const std::wstring newCategory = pszNewCategory && *pszNewCategory ? Key(pszNewCategory) : oldCategory;
    // The column is searched under its old name, so this must be called while the column still
    // carries that name.
    CVzReportGridColumn* pColumn = ColumnFind(pszOldName, oldCategory.c_str());
    if (!pColumn)
        return false;
    if (newCategory != oldCategory) {
        std::vector<CVzReportGridColumn*>& columns = m_categories[oldCategory];
        columns.erase(std::remove(columns.begin(), columns.end(), pColumn), columns.end());
        if (columns.empty()) {
            m_categories.erase(oldCategory);
            OnCategoryRemoved(oldCategory.c_str());
        }
        std::vector<CVzReportGridColumn*>& target = m_categories[newCategory];
        // The column joins the end of its new category, which matters to lookups where two columns
        // there share a name.
        target.push_back(pColumn);
        if (target.size() == 1)
            OnCategoryAdded(newCategory.c_str());
    } else if (newName == Key(pszOldName)) {
        // Nothing differs, so this succeeds without a redraw.
        return true;
    }
    // The qualified call goes straight to the base class's version, so an override in the column
    // class does not run. The new category is not stored in the column here.
    pColumn->CVzGridCellHeaderFilter::SetText(newName.c_str(), false);
    RedrawAfterReportChange(bRedraw);
    return true;
}

bool CVzReportGridWnd::ColumnStaysVisibleWhenGrouped(LPCTSTR pszName, LPCTSTR pszCategory)
{
    if (m_dwReportOptions & kOptionGroupedStayVisible)
        return true;
    CVzReportGridColumn* pColumn = ColumnFind(pszName, pszCategory);
    if (!pColumn)
        return false;
    // Besides the option above, two things keep a column in the header: its own extended style bit
    // 0x2000, or being down to one shown column while the options do not allow hiding the last.
    return (pColumn->GetStyleEx() & 0x2000) ||
           (!(m_dwReportOptions & kOptionLastColumnHideable) && GetReportDataProvider()->GetActiveColumnCount() == 1);
}

// Walks the whole tree below the node, group rows and records alike. A row without a cell in this
// column is passed over, but its children are still visited. bChanged is only ever set, so it
// gathers the result of all levels.
void CVzReportGridWnd::ColumnApplyStyleToCells(CVzReportGridColumn* pColumn, CVzTreeGridCellNode* pNode, DWORD dwValue,
                                               DWORD dwMask, bool bExtended, bool& bChanged)
{
    for (int i = 0; i < pNode->GetChildCount(); ++i) {
        auto* pItem = static_cast<CVzReportGridItem*>(pNode->GetChildAt(i));
        if (CVzGridCell* pCell = GetReportDataProvider()->GetItemCell(pColumn, pItem, nullptr, false, false)) {
            const DWORD dwStyle = bExtended ? pCell->GetStyleEx() : pCell->GetStyle();
            if ((dwStyle & dwMask) != dwValue) {
                bExtended ? pCell->ModifyStyleEx(dwValue, dwMask) : pCell->ModifyStyle(dwValue, dwMask);
                bChanged = true;
            }
        }
        ColumnApplyStyleToCells(pColumn, pItem, dwValue, dwMask, bExtended, bChanged);
    }
}

void CVzReportGridWnd::ColumnModifyStyle(CVzReportGridColumn* pColumn, DWORD dwValue, DWORD dwMask, bool bExtended,
                                         bool bRedraw)
{
    // The value must lie within the mask. Otherwise the comparison of masked style and value could
    // never match, and every call would count as a change.
    if (!pColumn || dwMask == 0 || (dwValue & ~dwMask))
        return;
    bool bChanged = false;
    ColumnApplyStyleToCells(pColumn, GetRootNode(), dwValue, dwMask, bExtended, bChanged);
    const DWORD dwStyle = bExtended ? pColumn->GetStyleEx() : pColumn->GetStyle();
    if ((dwStyle & dwMask) != dwValue) {
        // The header cell is changed by the same rule as the row cells: the masked field is
        // replaced as a whole and other bits are left alone.
        bExtended ? pColumn->ModifyStyleEx(dwValue, dwMask) : pColumn->ModifyStyle(dwValue, dwMask);
        bChanged = true;
    }
    if (bRedraw && bChanged && m_hWnd)
        Invalidate(FALSE);
}

void CVzReportGridWnd::ColumnSetIconAlignH(CVzReportGridColumn* pColumn, DWORD dwValue, bool bRedraw)
{
    // The mask names a two-bit field, and the value must already sit in it: 0x200 is accepted,
    // while a bare 2 lies outside 0x300 and is ignored. The three setters below work the same way
    // with their own fields.
    ColumnModifyStyle(pColumn, dwValue, 0x300, false, bRedraw);
}

void CVzReportGridWnd::ColumnSetIconAlignV(CVzReportGridColumn* pColumn, DWORD dwValue, bool bRedraw)
{
    ColumnModifyStyle(pColumn, dwValue, 0x3000, false, bRedraw);
}

void CVzReportGridWnd::ColumnSetTextAlignH(CVzReportGridColumn* pColumn, DWORD dwValue, bool bRedraw)
{
    ColumnModifyStyle(pColumn, dwValue, 0x3, false, bRedraw);
}

void CVzReportGridWnd::ColumnSetTextAlignV(CVzReportGridColumn* pColumn, DWORD dwValue, bool bRedraw)
{
    ColumnModifyStyle(pColumn, dwValue, 0x30, false, bRedraw);
}

bool CVzReportGridWnd::IsLastColumn(const CVzReportGridColumn* pColumn)
{
    CVzReportGridDataProvider* pProvider = GetReportDataProvider();
    // Last means last among the shown columns. The count is tested first, so that an empty grid
    // does not ask for index -1.
    return pColumn && pProvider->GetActiveColumnCount() > 0 &&
           pProvider->GetActiveColumnAt(pProvider->GetActiveColumnCount() - 1) == pColumn;
}
