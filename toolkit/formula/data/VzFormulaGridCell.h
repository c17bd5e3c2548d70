// CVzFormulaGridCell: the cell of every inner position of a spreadsheet grid. Its shown value is the
// variant cell's VARIANT; it also keeps the formula text ("=..."), the parsed tree of that text and
// the error of its last computation. Without formula text it behaves as a plain variant cell.
#pragma once

#include "toolkit/grid/cells/numbers/VzGridCellVariant.h"
#include "toolkit/grid/data/VzHashMapT.h"

class CVzFormulaDataManager;
class CVzFormulaInplaceEdit;
class CVzFormulaItem;
class CVzFormulaValue;
class GridRangeSet;

// Positions met during one computation, keyed by column (low) and row (high).
using CVzFormulaCellMap = CVzHashMapT<__int64, __int64, class CVzFormulaGridCell*, CVzFormulaGridCell*>;

class CVzFormulaGridCell : public CVzGridCellVariant
{
    DECLARE_SERIAL(CVzFormulaGridCell)
public:
    explicit CVzFormulaGridCell(CVzGridDataProvider* pDataProvider = nullptr);
    ~CVzFormulaGridCell() override;

    void Serialize(CArchive& ar) override;
    // The variant value, then the formula text when the other cell is a formula cell (else none).
    void Assign(const CVzGridCell& other) override;
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }
    // Plain text always turns the cell into a value cell.
    void SetTextForward(LPCTSTR pszText, bool bFlag) override;
    // A text starting with "=" is a formula and is accepted as it is.
    HRESULT ParseText(LPCTSTR pszText) const override;
    // The editor starts with the formula, not with its value.
    void GetShownText(CString& strText) const override;
    // Cut, clear and the pastes drop the formula with the value.
    bool OnClipboardCommand(DWORD dwCommand, CVzGridWnd& grid, int nColumn, int nRow) override;
    // Pasted or dropped formulas register at their new place and their references move with them;
    // cut and cleared ones are no longer registered.
    LRESULT QueryClipboardHook(CVzGridWnd& grid, const GridClipboardHookInfo& info) override;
    // A cell without a value starts editing with an empty text.
    HWND CreateInplaceEditor(const GridCellPlace& place, HWND hWndParent, const CRect& rcEditor, int nPrevColumn,
                             int nPrevRow) override;
    // In a spreadsheet grid the editor is the formula editor, always left-aligned, and an inner cell
    // shows the grid's cell cursor.
    HWND CreateInplaceEdit(const GridCellPlace& place, HWND hWndParent, const CRect& rcEditor, int nPrevColumn,
                           int nPrevRow) override;
    UINT GetEditorDrawTextFlags(const GridCellPlace& place, bool bHorz, bool bVert,
                                bool bSingleLine) const override;
    bool OnSetCursor(CVzGridWnd& grid, const GridHitInfo& hit) override;
    // In a grid whose provider is a formula data manager an inner cell takes typed formulas itself.
    void OnEditComplete(const GridCellPlace& place, HWND hWndEditor, LPCTSTR pszText, bool bApply) override;

    // A typed text starting with "=" (blanks aside) is registered, stored, computed and its dependents
    // recomputed: true. Otherwise the cell becomes a value cell ready for the text: false.
    bool ApplyEditedText(CVzFormulaDataManager& manager, int nColumn, int nRow, LPCTSTR pszText);

    virtual void SerializeFormula(CArchive& ar);
    // Whether the editor's grid takes the reference over before the editor colours it.
    virtual bool QueryReferenceHook(CVzFormulaItem& item, CVzFormulaInplaceEdit& editor);
    // Rewrites every reference inside pLimit (all when null) moved by the deltas.
    virtual bool ShiftReferences(CVzFormulaDataManager* pManager, int nColumnDelta, int nRowDelta,
                                 const GridRangeSet* pLimit);
    // bGet: copies the text out, false when there is none. Otherwise stores it and drops the tree.
    virtual bool AccessFormulaText(CString& strText, bool bGet);
    virtual void SetError(int nCode);
    virtual void SetErrorInCell(CVzFormulaDataManager* pManager, int nColumn, int nRow);
    virtual void SetCrossReferenceError(CVzFormulaDataManager* pManager, int nColumn, int nRow,
                                        int nOtherColumn, int nOtherRow);
    virtual bool ParseFormula(CVzFormulaDataManager* pManager);
    virtual bool IsEmptyFormulaCell() const;
    virtual void ResetFormula();
    virtual CVzFormulaItem* GetFormulaItem() const { return m_pRoot; }
    virtual CVzFormulaItem* GetErrorItem() const { return m_pErrorItem; }
    virtual int GetErrorCode() const { return m_nErrorCode; }
    virtual bool ComputeEx(CVzFormulaCellMap& visited, int nColumn, int nRow, CVzFormulaValue& value,
                           CVzFormulaDataManager* pManager, DWORD dwFlags);
    virtual bool Compute(int nColumn, int nRow, CVzFormulaValue& value, CVzFormulaDataManager* pManager,
                         DWORD dwFlags);
    // The cells the parsed formula reads, named ranges resolved; empty when never parsed.
    virtual void GetReferencedRanges(CVzFormulaDataManager* pManager, GridRangeSet& ranges);

    CString GetFormulaText() const;
    void SetFormulaText(LPCTSTR pszText);

private:
    void ShowText(LPCTSTR pszText);

    CString m_strFormula;
    CVzFormulaItem* m_pRoot = nullptr;
    CVzFormulaItem* m_pErrorItem = nullptr;
    int m_nErrorCode = 0;
};
