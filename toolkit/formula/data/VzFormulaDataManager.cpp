// CVzFormulaDataManager
//   ---- Highlighting ----
//   ---- Shared engine parts ----
//   ---- Registration ----
//   ---- Dependencies and recomputation ----
//   ---- Named ranges ----
//   ---- Formula engine access ----
#include "toolkit/formula/data/VzFormulaDataManager.h"

#include "toolkit/core/images/VzBitmapCache.h"
#include "toolkit/formula/VzFormulaAlphabet.h"
#include "toolkit/formula/VzFormulaFunctionSet.h"
#include "toolkit/formula/FormulaStackRoom.h"
#include "toolkit/formula/VzFormulaParser.h"
#include "toolkit/formula/VzFormulaValue.h"
#include "toolkit/grid/data/VzGridDataProvider.h"

#include "framework/include/AfxArchiveException.h"

#include <new>
#include <utility>

// The palette must keep at least one colour, because GetHighlightColor divides by its size.
CVzFormulaDataManager::CVzFormulaDataManager()
    : m_palette{RGB(0, 0, 255),   RGB(0, 128, 0),  RGB(153, 0, 204), RGB(128, 0, 0),
                RGB(0, 204, 51), RGB(255, 102, 0), RGB(204, 0, 153)}
{
}

CVzFormulaDataManager::~CVzFormulaDataManager()
{
    m_pParser.reset();
    m_pAlphabet.reset();
    m_pFunctionSet.reset();
    ResetHighlightState();
    m_rangeNames.clear();
    m_tints.clear();
    // The registry holds bare pointers, so emptying it deletes no cell.
    m_registered.RemoveAll();
}

// ---- Highlighting ----

CVzBitmapCache* CVzFormulaDataManager::GetTintBitmap(COLORREF clr)
{
    // Each colour's bitmap is made once and owned by m_tints, so callers must not delete it. A
    // failed one is not stored, and the next call tries again.
    auto it = m_tints.find(clr);
    if (it != m_tints.end())
        return it->second.get();
    try {
        auto pTint = std::make_unique<CVzBitmapCache>();
        if (!pTint->CreateFilled(clr, CSize(1, 1), 255))
            return nullptr;
        return m_tints.emplace(clr, std::move(pTint)).first->second.get();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void CVzFormulaDataManager::ResetHighlightState()
{
    m_highlightItems.RemoveAll();
    m_functionItems.RemoveAll();
    m_nHotHandle = 0;
    m_pHotItem = nullptr;
    m_rcHotHandle.SetRect(kNoHandle, kNoHandle, kNoHandle, kNoHandle);
}

COLORREF CVzFormulaDataManager::GetHighlightColor(int nIndex) const
{
    const int nCount = (int)m_palette.size();
    // The second modulo brings negative indexes into range: with seven colours, 8 gives 1, and -1
    // gives (-1 + 7) % 7 = 6.
    return m_palette[((nIndex % nCount) + nCount) % nCount];
}

// ---- Shared engine parts ----

CVzFormulaAlphabet& CVzFormulaDataManager::GetAlphabet()
{
    if (!m_pAlphabet)
        m_pAlphabet = std::make_unique<CVzFormulaAlphabet>();
    return *m_pAlphabet;
}

CVzFormulaParser& CVzFormulaDataManager::GetParser()
{
    if (!m_pParser)
        m_pParser = std::make_unique<CVzFormulaParser>();
    return *m_pParser;
}

CVzFormulaFunctionSet& CVzFormulaDataManager::GetFunctionSet()
{
    if (!m_pFunctionSet) {
        m_pFunctionSet = std::make_unique<CVzFormulaFunctionSet>();
        // The defaults are loaded only when the set is created, so later changes to it survive
        // further calls.
        m_pFunctionSet->ResetToDefaults();
    }
    return *m_pFunctionSet;
}

// Asks for the formula cell class with creation allowed, so a call can add a cell to an empty
// position. Null means that the position was refused or that the cell there is of another class.
CVzFormulaGridCell* CVzFormulaDataManager::GetFormulaCell(int nColumn, int nRow)
{
    CVzGridCell* pCell = nullptr;
    if (!GetCell(nColumn, nRow, pCell, RUNTIME_CLASS(CVzFormulaGridCell), true, true))
        return nullptr;
    return DYNAMIC_DOWNCAST(CVzFormulaGridCell, pCell);
}

// ---- Registration ----

void CVzFormulaDataManager::UnregisterCells(const std::vector<__int64>& positions)
{
    for (__int64 nPosition : positions)
        m_registered.RemoveKey(nPosition);
}

void CVzFormulaDataManager::UnregisterRange(const GridRangeSet& ranges)
{
    if (ranges.GetRangeCount() == 0)
        return;
    // Matching positions are gathered first and removed afterwards, because taking keys out during
    // the GetNextAssoc walk would disturb it.
    std::vector<__int64> inside;
    POSITION pos = BEFORE_START_POSITION;
    __int64 nPosition;
    CVzFormulaGridCell* pCell;
    while (m_registered.GetNextAssoc(pos, nPosition, pCell)) {
        if (ranges.ContainsPoint(PositionColumn(nPosition), PositionRow(nPosition)))
            inside.push_back(nPosition);
    }
    UnregisterCells(inside);
}

void CVzFormulaDataManager::UnregisterCell(int nColumn, int nRow)
{
    m_registered.RemoveKey(MakePosition(nColumn, nRow));
}

void CVzFormulaDataManager::RegisterCell(int nColumn, int nRow, CVzFormulaGridCell* pCell)
{
    // A position has one entry, so registering again replaces the pointer. The cell is not owned
    // here and gets called through this pointer in later walks, so it must be unregistered before
    // it is destroyed.
    m_registered.SetAt(MakePosition(nColumn, nRow), pCell);
}

void CVzFormulaDataManager::SetCellRegistration(int nColumn, int nRow, CVzFormulaGridCell* pCell)
{
    if (pCell)
        RegisterCell(nColumn, nRow, pCell);
    else
        UnregisterCell(nColumn, nRow);
}

bool CVzFormulaDataManager::IsRegistered(int nColumn, int nRow) const
{
    CVzFormulaGridCell* pCell;
    return m_registered.Lookup(MakePosition(nColumn, nRow), pCell);
}

void CVzFormulaDataManager::SerializeRegistration(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(m_registered.GetCount());
        POSITION pos = BEFORE_START_POSITION;
        __int64 nPosition;
        CVzFormulaGridCell* pCell;
        // Only positions are written, since cell addresses mean nothing in another run; the zero
        // fills the field that loading reads into dwAddress and ignores.
        while (m_registered.GetNextAssoc(pos, nPosition, pCell))
            ar << (LONGLONG)nPosition << (DWORD)0;
        return;
    }
    // Read whole and checked before anything changes; the count is not trusted for an allocation.
    std::vector<std::pair<__int64, CVzFormulaGridCell*>> entries;
    for (DWORD_PTR nLeft = ar.ReadCount(); nLeft > 0; nLeft--) {
        LONGLONG nPosition = 0;
        DWORD dwAddress = 0;
        ar >> nPosition >> dwAddress;
        CVzGridCell* pGridCell = nullptr;
        // Looked up without creation or defaults, so a bad position in the archive adds no cell.
        // The grid's cells must be loaded before the registration, as the pointers are found again
        // through them.
        GetCell(PositionColumn(nPosition), PositionRow(nPosition), pGridCell, nullptr, false, false);
        auto* pCell = DYNAMIC_DOWNCAST(CVzFormulaGridCell, pGridCell);
        // Throwing here leaves the old registration whole, because m_registered is first touched
        // after the loop.
        if (!pCell || pCell->GetFormulaText().IsEmpty())
            AfxThrowArchiveException(CArchiveException::badIndex);
        entries.emplace_back(nPosition, pCell);
    }
    m_registered.RemoveAll();
    for (const auto& entry : entries)
        m_registered.SetAt(entry.first, entry.second);
}

// ---- Dependencies and recomputation ----

void CVzFormulaDataManager::CollectDependents(int nColumn, int nRow, bool bIncludeSelf,
                                              CVzFormulaCellMap& dependents, bool bTransitive, bool bSkipKnown)
{
    // Only the outermost call clears the map; the recursive calls pass bSkipKnown and add to what
    // is already there.
    if (!bSkipKnown)
        dependents.RemoveAll();
    // No reverse index is kept: every registered cell is asked for the ranges it reads, so each
    // call walks the whole registry, and a formula cell that is not registered is not found as a
    // dependent.
    const __int64 nSelf = MakePosition(nColumn, nRow);
    GridRangeSet ranges;
    POSITION pos = BEFORE_START_POSITION;
    __int64 nPosition;
    CVzFormulaGridCell* pCell;
    while (m_registered.GetNextAssoc(pos, nPosition, pCell)) {
        CVzFormulaGridCell* pKnown;
        // Skipping known cells ends the recursion on a cycle. If A1 reads B1 and B1 reads A1, a
        // start at A1 adds B1, then A1 through B1, and the next level finds B1 known and stops.
        if ((nPosition == nSelf && !bIncludeSelf) || (bSkipKnown && dependents.Lookup(nPosition, pKnown)))
            continue;
        pCell->GetReferencedRanges(this, ranges);
        if (!ranges.ContainsPoint(nColumn, nRow))
            continue;
        dependents.SetAt(nPosition, pCell);
        if (bTransitive)
            CollectDependents(PositionColumn(nPosition), PositionRow(nPosition), false, dependents, true, true);
    }
}

// Gives direct precedents only, and of those only registered formula cells; plain values in the
// ranges need no computing and are left out. An unregistered position gives an empty map.
void CVzFormulaDataManager::CollectPrecedents(CVzFormulaCellMap& precedents, int nColumn, int nRow)
{
    precedents.RemoveAll();
    CVzFormulaGridCell* pSelf;
    if (!m_registered.Lookup(MakePosition(nColumn, nRow), pSelf))
        return;
    GridRangeSet ranges;
    pSelf->GetReferencedRanges(this, ranges);
    POSITION pos = BEFORE_START_POSITION;
    __int64 nPosition;
    CVzFormulaGridCell* pCell;
    while (m_registered.GetNextAssoc(pos, nPosition, pCell)) {
        if (ranges.ContainsPoint(PositionColumn(nPosition), PositionRow(nPosition)))
            precedents.SetAt(nPosition, pCell);
    }
}

// A cell's message names one partner of its cycle: another cell rather than the cell itself, and of
// several others the first in reading order, so the order the walks meet them in decides nothing.
static void RecordCrossReference(CVzFormulaPairMap& pairs, __int64 nCell, __int64 nPartner)
{
    __int64 nKnown;
    // With partner 20 known for cell 5, a new 30 or 5 is dropped and 12 replaces it. A cell known
    // only as its own partner takes whatever comes next.
    if (pairs.Lookup(nCell, nKnown) && nKnown != nCell &&
        (nPartner == nCell || (ULONGLONG)nKnown < (ULONGLONG)nPartner))
        return;
    pairs.SetAt(nCell, nPartner);
}

// Walks the dependents depth first while path holds the chain from the start to the current cell.
// A dependent already on the path closes a cycle, and the two ends of that last step are recorded
// as each other's partners. If A1 reads B1 and B1 reads A1, the walk goes from A1 to B1, meets A1
// again and records the pair both ways.
void CVzFormulaDataManager::FindCrossReferencesFrom(int nColumn, int nRow, CVzFormulaPairMap& pairs,
                                                    CVzFormulaCellMap& path)
{
    const __int64 nSelf = MakePosition(nColumn, nRow);
    CVzFormulaGridCell* pSelf = nullptr;
    m_registered.Lookup(nSelf, pSelf);
    path.SetAt(nSelf, pSelf);
    CVzFormulaCellMap direct(kNodeBlock);
    // The cell itself is included so that a formula reading its own cell shows up as a cycle of
    // one.
    CollectDependents(nColumn, nRow, true, direct, false, false);
    POSITION pos = BEFORE_START_POSITION;
    __int64 nPosition;
    CVzFormulaGridCell* pCell;
    while (direct.GetNextAssoc(pos, nPosition, pCell)) {
        CVzFormulaGridCell* pOnPath;
        if (!path.Lookup(nPosition, pOnPath)) {
            FindCrossReferencesFrom(PositionColumn(nPosition), PositionRow(nPosition), pairs, path);
        } else {
            RecordCrossReference(pairs, nPosition, nSelf);
            RecordCrossReference(pairs, nSelf, nPosition);
        }
    }
    // Taken off on the way back, so that a cell reached over two separate branches is not mistaken
    // for a cycle.
    path.RemoveKey(nSelf);
}

void CVzFormulaDataManager::FindCrossReferences(int nColumn, int nRow, CVzFormulaPairMap& pairs)
{
    // The path starts empty on each call, but pairs is not cleared, so RecalcDependents can gather
    // the cycles of many cells in one map.
    CVzFormulaCellMap path(kNodeBlock);
    FindCrossReferencesFrom(nColumn, nRow, pairs, path);
}

// Appends cells so that each comes after its registered precedents: if C1 reads B1 and B1 reads
// A1, all formulas, a set of just C1 gives A1, B1, C1. Precedents outside the set are thus ordered
// too. The set is emptied on the way, and cells already in done are left out.
void CVzFormulaDataManager::OrderForComputation(CVzFormulaCellMap& set, CVzFormulaCellMap& done,
                                                std::vector<__int64>& order)
{
    while (!set.IsEmpty()) {
        // Each round starts again from the first entry, since the entry just taken is removed from
        // the map.
        POSITION pos = BEFORE_START_POSITION;
        __int64 nPosition;
        CVzFormulaGridCell* pCell;
        set.GetNextAssoc(pos, nPosition, pCell);
        set.RemoveKey(nPosition);
        CVzFormulaGridCell* pDone;
        if (done.Lookup(nPosition, pDone))
            continue;
        // Marked before its precedents are followed; otherwise a cycle would recurse without end.
        // Within a cycle the order therefore depends on where the walk entered it.
        done.SetAt(nPosition, pCell);
        CVzFormulaCellMap precedents(kNodeBlock);
        CollectPrecedents(precedents, PositionColumn(nPosition), PositionRow(nPosition));
        OrderForComputation(precedents, done, order);
        order.push_back(nPosition);
    }
}

bool CVzFormulaDataManager::RecalcDependents(CVzFormulaCellMap& visited, int nColumn, int nRow, bool bIncludeSelf)
{
    CVzFormulaCellMap dependents(kNodeBlock);
    CollectDependents(nColumn, nRow, true, dependents, true, false);
    std::vector<__int64> order;
    // Passing visited as the done map marks every ordered cell before any is computed.
    // ComputeReferencedCell then reads the stored values of these cells instead of nesting another
    // evaluation, which is why precedents must come first in the order.
    OrderForComputation(dependents, visited, order);

    bool bResult = true;
    const __int64 nSelf = MakePosition(nColumn, nRow);
    CVzFormulaPairMap crossed(kNodeBlock);
    for (__int64 nPosition : order) {
        const int nCellColumn = PositionColumn(nPosition), nCellRow = PositionRow(nPosition);
        CVzGridCell* pGridCell = nullptr;
        GetCell(nCellColumn, nCellRow, pGridCell, nullptr, true, true);
        auto* pCell = DYNAMIC_DOWNCAST(CVzFormulaGridCell, pGridCell);
        if (!pCell)
            continue;
        // An earlier error is dropped before computing; cells that are still in a cycle get theirs
        // back in the last loop.
        pCell->SetError(0);
        // The starting cell can be in the order as a precedent of its own dependents. Without
        // bIncludeSelf it is not computed again here, because the caller has just done so.
        if (nPosition != nSelf || bIncludeSelf) {
            CVzFormulaValue value;
            if (pCell->ComputeEx(visited, nCellColumn, nCellRow, value, this, 0))
                pCell->AssignVariant(value.GetVariant());
            else
                bResult = false;
        }
        FindCrossReferences(nCellColumn, nCellRow, crossed);
    }

    // Cycle errors are set only after the whole order is done, because SetError(0) above would
    // wipe one given to a cell that comes later.
    POSITION pos = BEFORE_START_POSITION;
    __int64 nFirst, nSecond;
    while (crossed.GetNextAssoc(pos, nFirst, nSecond)) {
        CVzGridCell* pGridCell = nullptr;
        GetCell(PositionColumn(nFirst), PositionRow(nFirst), pGridCell, nullptr, true, true);
        if (auto* pCell = DYNAMIC_DOWNCAST(CVzFormulaGridCell, pGridCell))
            pCell->SetCrossReferenceError(this, PositionColumn(nFirst), PositionRow(nFirst),
                                          PositionColumn(nSecond), PositionRow(nSecond));
    }
    return bResult;
}

// Answers a reference made by a formula. A formula cell not yet visited is computed now, followed
// by its dependents; other cells give their stored value. False means that the position was
// refused or that a computation failed, and a failure among the dependents counts even though
// value is already filled.
bool CVzFormulaDataManager::ComputeReferencedCell(CVzFormulaCellMap& visited, int nColumn, int nRow,
                                                  CVzFormulaValue& value, DWORD dwFlags)
{
    value.Reset();
    CVzGridCell* pGridCell = nullptr;
    if (!GetCell(nColumn, nRow, pGridCell, nullptr, true, true))
        return false;
    int nSpanColumns = 1, nSpanRows = 1;
    if (pGridCell)
        pGridCell->GetJoin(nSpanColumns, nSpanRows);
    if (!pGridCell || nSpanColumns < 1 || nSpanRows < 1) {
        // A position without a cell, or whose cell reports a span below 1, reads as 0.0 and counts
        // as success, so the formula that refers to it still computes.
        value.SetDouble(0.0);
        return true;
    }
    auto* pCell = DYNAMIC_DOWNCAST(CVzFormulaGridCell, pGridCell);
    CVzFormulaGridCell* pVisited;
    // A referenced formula computed first nests a whole evaluation, and the walks of its dependents,
    // on the stack. Without room for that (a long chain of cells, each reading the one before) the
    // cell's last computed value is read, as for a cell this computation already visited.
    if (pCell && !pCell->GetFormulaText().IsEmpty() &&
        !visited.Lookup(MakePosition(nColumn, nRow), pVisited) &&
        FormulaStackRoom() > kNestedComputationRoom) {
        // Marked before computing, so that a reference leading back to this cell takes the stored
        // value below instead of nesting again.
        visited.SetAt(MakePosition(nColumn, nRow), pCell);
        if (!pCell->ComputeEx(visited, nColumn, nRow, value, this, dwFlags))
            return false;
        return RecalcDependents(visited, nColumn, nRow, false);
    }
    VARIANT stored;
    VariantInit(&stored);
    pGridCell->GetVariant(stored);
    value.SetVariant(stored);
    VariantClear(&stored);
    return true;
}

// ---- Named ranges ----

bool CVzFormulaDataManager::IsValidRangeName(LPCTSTR pszName) const
{
    // Every range name method that takes a name checks it here first, since a null pointer must
    // not reach the map, which builds its key string from it.
    return pszName && *pszName;
}

int CVzFormulaDataManager::GetRangeNameCount() const
{
    return (int)m_rangeNames.size();
}

// Positions as the function set gives them: -1 before the first name, then the one-based index of
// the next name in sorted order, 0 once every name was given.
POSITION CVzFormulaDataManager::GetFirstRangeNamePosition() const
{
    return m_rangeNames.empty() ? nullptr : BEFORE_START_POSITION;
}

GridRangeSet* CVzFormulaDataManager::GetNextRangeName(POSITION& pos, CString& strName) const
{
    // With three names, -1 gives index 0 and leaves position 2, which gives index 1 and leaves 3,
    // which gives index 2 and leaves null. Positions are plain indexes, so adding or removing
    // names during a walk shifts what they refer to.
    const INT_PTR nIndex = pos == BEFORE_START_POSITION ? 0 : (INT_PTR)pos - 1;
    if (!pos || nIndex < 0 || nIndex >= (INT_PTR)m_rangeNames.size()) {
        pos = nullptr;
        strName.Empty();
        return nullptr;
    }
    auto it = std::next(m_rangeNames.begin(), nIndex);
    strName = it->first.c_str();
    pos = nIndex + 1 < (INT_PTR)m_rangeNames.size() ? (POSITION)(nIndex + 2) : nullptr;
    return it->second.get();
}

GridRangeSet* CVzFormulaDataManager::FindRangeName(LPCTSTR pszName) const
{
    if (!IsValidRangeName(pszName))
        return nullptr;
    auto it = m_rangeNames.find(pszName);
    return it == m_rangeNames.end() ? nullptr : it->second.get();
}

bool CVzFormulaDataManager::SetRangeName(LPCTSTR pszName, GridRangeSet* pRanges, bool bCopy)
{
    if (!IsValidRangeName(pszName))
        return false;
    // Running out of memory answers false; a set handed over stays the caller's then.
    try {
        // On true with bCopy false the manager owns pRanges, and the caller must no longer delete
        // it.
        return StoreRangeName(pszName, pRanges, bCopy);
    } catch (const std::bad_alloc&) {
        return false;
    } catch (CMemoryException* pException) {
        // MFC throws its memory exception as a pointer, which the catcher has to release with
        // Delete; the standard containers throw bad_alloc instead, hence the two handlers.
        pException->Delete();
        return false;
    }
}

bool CVzFormulaDataManager::StoreRangeName(LPCTSTR pszName, GridRangeSet* pRanges, bool bCopy)
{
    auto it = m_rangeNames.find(pszName);
    if (it == m_rangeNames.end()) {
        std::unique_ptr<GridRangeSet> pStored;
        if (bCopy || !pRanges)
            pStored = pRanges ? std::make_unique<GridRangeSet>(*pRanges) : std::make_unique<GridRangeSet>();
        else
            pStored.reset(pRanges);
        try {
            m_rangeNames.emplace(pszName, std::move(pStored));
        } catch (...) {
            if (!bCopy && pStored)
                pStored.release();
            throw;
        }
        return true;
    }
    // Handing over the set already stored must change nothing: reset with the same pointer would
    // delete the set and keep the dead pointer.
    if (it->second.get() == pRanges)
        return true;
    // Clearing and copying work on the stored object, so pointers from FindRangeName stay valid.
    // Handing over a new set deletes the old one, and such pointers then dangle.
    if (!pRanges)
        it->second->RemoveAll();
    else if (bCopy)
        it->second->AssignSet(*pRanges);
    else
        it->second.reset(pRanges);
    return true;
}

bool CVzFormulaDataManager::RemoveRangeName(LPCTSTR pszName)
{
    // The set is deleted together with its name, so pointers obtained earlier from FindRangeName
    // or GetNextRangeName must not be used afterwards.
    return IsValidRangeName(pszName) && m_rangeNames.erase(pszName) > 0;
}

int CVzFormulaDataManager::RemoveAllRangeNames()
{
    const int nCount = (int)m_rangeNames.size();
    m_rangeNames.clear();
    return nCount;
}

// ---- Formula engine access ----

bool CVzFormulaDataManager::GetCellValue(void* pContext, int nColumn, int nRow, CVzFormulaValue& value,
                                         CVzFormulaItem*)
{
    // A non-null pContext must point to a CVzFormulaCellMap. Passing on the map of the running
    // computation keeps its marks, which stop cycles; without one, the reference starts a
    // computation of its own with nothing visited.
    if (pContext)
        return ComputeReferencedCell(*static_cast<CVzFormulaCellMap*>(pContext), nColumn, nRow, value, 0);
    CVzFormulaCellMap visited(kNodeBlock);
    return ComputeReferencedCell(visited, nColumn, nRow, value, 0);
}

bool CVzFormulaDataManager::GetLastCell(int& nLastColumn, int& nLastRow) const
{
    CVzGridDataProvider* pProvider = const_cast<CVzFormulaDataManager*>(this)->GetDataProvider();
    ULONG nOuterColumns = 0, nOuterRows = 0;
    pProvider->GetOuterCellReserve(&nOuterColumns, &nOuterRows);
    // The totals are cast before subtracting, as unsigned arithmetic would wrap: 10 columns with 1
    // outer give 8 as the last index, and a grid with no inner column gives -1 and the answer
    // false.
    nLastColumn = (int)pProvider->GetColumnTotal() - (int)nOuterColumns - 1;
    nLastRow = (int)pProvider->GetRowTotal() - (int)nOuterRows - 1;
    return nLastColumn >= 0 && nLastRow >= 0;
}

void CVzFormulaDataManager::GetHeaderCounts(ULONG& nColumns, ULONG& nRows)
{
    nColumns = nRows = 0;
    GetDataProvider()->GetOuterCellReserve(&nColumns, &nRows);
}

bool CVzFormulaDataManager::WalkStoredCells(const GridRangeSet& ranges,
                                            CVzGridDataProvider::IDataProviderForEachCallBack& walker)
{
    return GetDataProvider()->WalkCells(ranges, &walker, 0, nullptr, nullptr, nullptr, nullptr, false, false);
}
