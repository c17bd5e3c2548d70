// CVzFormulaDataManager: the bookkeeping of a spreadsheet grid's formulas, mixed into its data provider.
// It knows which cells carry formulas (the registration map), finds the cells that depend on a cell,
// recomputes them in dependency order, marks circular references, keeps named ranges and owns the
// parser, alphabet and function set all formulas of the grid share.
#pragma once

#include "toolkit/formula/VzFormulaDataAccess.h"
#include "toolkit/formula/data/VzFormulaGridCell.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CVzFormulaParser;
class CVzGridDataProvider;
class CVzGridCell;
class CVzBitmapCache;

using CVzFormulaPairMap = CVzHashMapT<__int64, __int64, __int64, __int64>;

class CVzFormulaDataManager : public CVzFormulaDataAccess
{
public:
    static constexpr UINT kNodeBlock = 10;
    // The stack a referenced cell's computation may need: the deepest formula's evaluation (a few
    // hundred kilobytes) and the walks over the dependents of a long chain.
    static constexpr size_t kNestedComputationRoom = 1024 * 1024;

    CVzFormulaDataManager();
    ~CVzFormulaDataManager() override;
    CVzFormulaDataManager(const CVzFormulaDataManager&) = delete;
    CVzFormulaDataManager& operator=(const CVzFormulaDataManager&) = delete;

    static __int64 MakePosition(int nColumn, int nRow)
    {
        return (__int64)((ULONGLONG)(DWORD)nColumn | ((ULONGLONG)(DWORD)nRow << 32));
    }
    static int PositionColumn(__int64 nPosition) { return (int)(DWORD)nPosition; }
    static int PositionRow(__int64 nPosition) { return (int)(DWORD)((ULONGLONG)nPosition >> 32); }

    virtual CVzGridDataProvider* GetDataProvider() = 0;
    CVzFormulaAlphabet& GetAlphabet() override;
    virtual CVzFormulaParser& GetParser();
    CVzFormulaFunctionSet& GetFunctionSet() override;
    // Inner column and row; false outside the grid. A cell missing without a class is made by position.
    virtual bool GetCell(int nColumn, int nRow, CVzGridCell*& pCell, CRuntimeClass* pClass, bool bAutoCreate,
                         bool bUseDefault) = 0;
    // The value a formula reads from a cell; a visited formula cell answers its stored value.
    virtual bool ComputeReferencedCell(CVzFormulaCellMap& visited, int nColumn, int nRow, CVzFormulaValue& value,
                                       DWORD dwFlags);

    // ---- Registration ----
    virtual void UnregisterCells(const std::vector<__int64>& positions);
    virtual void UnregisterRange(const GridRangeSet& ranges);
    virtual void UnregisterCell(int nColumn, int nRow);
    virtual void RegisterCell(int nColumn, int nRow, CVzFormulaGridCell* pCell);
    virtual void SetCellRegistration(int nColumn, int nRow, CVzFormulaGridCell* pCell);
    bool IsRegistered(int nColumn, int nRow) const;
    // Walks the registration map: BEFORE_START_POSITION begins, false when no entry is left.
    bool GetNextRegistered(POSITION& pos, __int64& nPosition, CVzFormulaGridCell*& pCell) const
    {
        return m_registered.GetNextAssoc(pos, nPosition, pCell);
    }
    INT_PTR GetRegisteredCount() const { return m_registered.GetCount(); }

    // The registration map's archive: the entry count (the framework's count form), then per entry the
    // 8-byte position and 4 bytes where the cell's address would stand, written as 0: an address means
    // nothing once loaded, the cell is found again at its position. Loading takes every entry or none:
    // an archive that ends early, or names a position that holds no formula cell of this grid, raises
    // the archive exception and leaves the registration as it was.
    void SerializeRegistration(CArchive& ar);

    // ---- Dependencies ----
    virtual void CollectDependents(int nColumn, int nRow, bool bIncludeSelf, CVzFormulaCellMap& dependents,
                                   bool bTransitive, bool bSkipKnown);
    virtual void CollectPrecedents(CVzFormulaCellMap& precedents, int nColumn, int nRow);
    virtual void FindCrossReferencesFrom(int nColumn, int nRow, CVzFormulaPairMap& pairs,
                                         CVzFormulaCellMap& path);
    virtual void FindCrossReferences(int nColumn, int nRow, CVzFormulaPairMap& pairs);
    // Post-order: every cell follows the registered cells it reads; done cuts cycles.
    virtual void OrderForComputation(CVzFormulaCellMap& set, CVzFormulaCellMap& done,
                                     std::vector<__int64>& order);
    // False when some dependent failed to compute; the others are still computed.
    virtual bool RecalcDependents(CVzFormulaCellMap& visited, int nColumn, int nRow, bool bIncludeSelf);

    // ---- Named ranges ----
    virtual bool IsValidRangeName(LPCTSTR pszName) const;
    virtual int GetRangeNameCount() const;
    virtual POSITION GetFirstRangeNamePosition() const;
    virtual GridRangeSet* GetNextRangeName(POSITION& pos, CString& strName) const;
    virtual GridRangeSet* FindRangeName(LPCTSTR pszName) const;
    // bCopy: the set is copied; otherwise the manager owns the caller's set from then on. False when
    // memory runs out (a set handed over then stays the caller's).
    virtual bool SetRangeName(LPCTSTR pszName, GridRangeSet* pRanges, bool bCopy);
    virtual bool RemoveRangeName(LPCTSTR pszName);
    virtual int RemoveAllRangeNames();

    CVzFormulaGridCell* GetFormulaCell(int nColumn, int nRow);

    // ---- Reference highlighting of the formula being edited ----
    static constexpr BYTE kHighlightRangeSetBorder = 0x1;
    static constexpr BYTE kHighlightRectBorder = 0x2;
    static constexpr BYTE kDefaultFillAlpha = 16;
    static constexpr int kNoHandle = -32767;
    static constexpr UINT kDashInterval = 100;

    // Empties both lists and forgets the hot handle.
    void ResetHighlightState();
    // A solid opaque bitmap of the colour the painter stretches over highlighted cells; null when it
    // cannot be made.
    CVzBitmapCache* GetTintBitmap(COLORREF clr);
    // The colour of the n-th coloured reference: the palette in turn.
    COLORREF GetHighlightColor(int nIndex) const;

    std::vector<COLORREF> m_palette;
    COLORREF m_clrNumberText = (COLORREF)-1;
    COLORREF m_clrStringText = (COLORREF)-1;
    COLORREF m_clrFunctionText = (COLORREF)-1;
    BYTE m_nHighlightOptions = kHighlightRangeSetBorder | kHighlightRectBorder;
    BYTE m_nRangeSetFillAlpha = kDefaultFillAlpha;
    BYTE m_nRectFillAlpha = kDefaultFillAlpha;
    int m_nColorCounter = 0;
    // Items of the edited formula, owned by its tree.
    CList<CVzFormulaItem*, CVzFormulaItem*> m_highlightItems;
    CList<CVzFormulaItem*, CVzFormulaItem*> m_functionItems;
    CVzFormulaItem* m_pHotItem = nullptr;
    // 1 left, 2 top, 4 right, 8 bottom edge.
    BYTE m_nHotHandle = 0;
    CRect m_rcHotHandle{kNoHandle, kNoHandle, kNoHandle, kNoHandle};
    int m_nCaretRefStart = -1;
    int m_nCaretRefEnd = -1;
    UINT m_nDashInterval = kDashInterval;
    int m_nDashLength = 2;
    int m_nDashGap = 2;
    int m_nDashWidth = 1;
    int m_nDashHeight = 1;

    // ---- Formula engine access ----
    const GridRangeSet* LookupNamedRange(LPCTSTR pszName) override { return FindRangeName(pszName); }
    bool GetCellValue(void* pContext, int nColumn, int nRow, CVzFormulaValue& value,
                      CVzFormulaItem* pRequester) override;
    bool GetLastCell(int& nLastColumn, int& nLastRow) const override;
    void GetHeaderCounts(ULONG& nColumns, ULONG& nRows) override;
    bool WalkStoredCells(const GridRangeSet& ranges,
                         CVzGridDataProvider::IDataProviderForEachCallBack& walker) override;

private:
    // SetRangeName's work, which may run out of memory.
    bool StoreRangeName(LPCTSTR pszName, GridRangeSet* pRanges, bool bCopy);
    std::unique_ptr<CVzFormulaParser> m_pParser;
    std::unique_ptr<CVzFormulaAlphabet> m_pAlphabet;
    std::unique_ptr<CVzFormulaFunctionSet> m_pFunctionSet;
    CVzFormulaCellMap m_registered{kNodeBlock};
    std::map<std::wstring, std::unique_ptr<GridRangeSet>> m_rangeNames;
    std::map<COLORREF, std::unique_ptr<CVzBitmapCache>> m_tints;
};
