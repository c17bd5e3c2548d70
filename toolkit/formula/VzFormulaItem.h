// CVzFormulaItem: one node of a parsed formula. The parser builds the tree; the formula cell owns its
// root. A node evaluates itself into a CVzFormulaValue, writes its canonical text, and serves the data
// manager and the editor: dependencies, reference outlines, reference shifting and position lookups.
#pragma once

#include "framework/include/afx.h"

#include "framework/include/AfxRect.h"
#include "toolkit/grid/data/GridRangeSet.h"

#include <vector>

class CVzFormulaDataAccess;
class CVzFormulaEditorSink;
class CVzFormulaValue;

class CVzFormulaItem
{
public:
    enum Kind
    {
        kToken = 0,
        kName = 1,
        kInteger = 2,
        kReal = 3,
        kString = 4,
        kMultiply = 5,
        kDivide = 6,
        kPercent = 7,
        kAdd = 8,
        kSubtract = 9,
        kLess = 10,
        kGreater = 11,
        kGreaterOrEqual = 12,
        kLessOrEqual = 13,
        kNotEqual = 14,
        kConcatenate = 15,
        kPower = 16,
        kEqual = 17,
        kNegate = 18,
        kFunctionCall = 19,
        kRange = 20,
        kIntersection = 21,
    };

    explicit CVzFormulaItem(int nKind = kToken);
    CVzFormulaItem(const CVzFormulaItem&) = delete;
    CVzFormulaItem& operator=(const CVzFormulaItem&) = delete;
    virtual ~CVzFormulaItem();

    // ---- Tree ----
    // A negative index or one past the count appends; answers the index used.
    virtual int InsertChild(CVzFormulaItem* pItem, int nIndex);
    virtual int AddChild(CVzFormulaItem* pItem) { return InsertChild(pItem, -1); }
    virtual void AdoptChildren(CVzFormulaItem* pOther, bool bDeleteOther);
    virtual void CopyPositions(const CVzFormulaItem& source, bool bFromChildren, bool bCopyStart,
                               bool bCopyEnd);
    virtual void DeleteChildren();
    virtual void DetachChildren() { m_children.clear(); }
    virtual int GetChildCount() const { return (int)m_children.size(); }
    virtual CVzFormulaItem* GetChild(int nIndex) const;

    // ---- Evaluation and text ----
    // A formula error code, 0 on success; ppFailing (may be null) receives the blamed node while it is
    // still null.
    virtual int Evaluate(void* pContext, CVzFormulaValue& value, CVzFormulaDataAccess* pData,
                         CVzFormulaItem** ppFailing);
    virtual bool EvaluateLiteral(CVzFormulaValue& value) const;
    virtual CString GetText() const;

    // ---- Services for the data manager and the editor ----
    virtual void ShiftReferences(CVzFormulaDataAccess* pData, CString& strFormula, int nColumnOffset,
                                 int nRowOffset, const GridRangeSet* pLimit) const;
    virtual CVzFormulaItem* FindFunctionAt(int nPosition, int& nArgumentIndex);
    virtual CVzFormulaItem* FindByPosition(int nStart, int nEnd);
    virtual CVzFormulaItem* FindReferenceAt(int nStart, int nEnd);
    virtual void CollectReferenceRects(CVzFormulaDataAccess* pData, GridRangeSet& ranges);
    virtual void CollectDependencies(void* pContext, CVzFormulaDataAccess* pData, GridRangeSet& ranges);
    // Colours the formula in its editor; references join the data manager's highlight list.
    virtual void HighlightInEditor(CVzFormulaEditorSink& editor);

    CVzFormulaItem* GetParent() const { return m_pParent; }
    // The smallest start along the chain of first children and the largest end along the last ones.
    void GetExtent(int& nStart, int& nEnd) const;

    std::vector<CVzFormulaItem*> m_children;
    CVzFormulaItem* m_pParent = nullptr;
    CString m_strText;
    CString m_strDescription;
    int m_nKind;
    int m_nStart = 0, m_nEnd = 0;
    int m_nStartColumn = 0, m_nStartLine = 0, m_nEndColumn = 0, m_nEndLine = 0;
    // Passed unchanged to the editor's colouring call.
    unsigned m_nEditorFlags : 2 = 0;
    int m_nColor = -1;
    CRect m_cellRect{-1, -1, -1, -1};
    CRect m_rawRect{-1, -1, -1, -1};
    GridRangeSet m_namedRange;

private:
    int EvaluateName(void* pContext, CVzFormulaValue& value, CVzFormulaDataAccess* pData,
                     CVzFormulaItem** ppFailing);
    int EvaluateBinary(void* pContext, CVzFormulaValue& value, CVzFormulaDataAccess* pData,
                       CVzFormulaItem** ppFailing);
    int EvaluateUnary(void* pContext, CVzFormulaValue& value, CVzFormulaDataAccess* pData,
                      CVzFormulaItem** ppFailing);
    int EvaluateRange(CVzFormulaValue& value, CVzFormulaDataAccess* pData, CVzFormulaItem** ppFailing);
    // Builds the intersection's cells; stops at the first invalid reference or failed operand.
    int BuildIntersection(void* pContext, GridRangeSet& ranges, CVzFormulaDataAccess* pData,
                          CVzFormulaItem** ppFailing);
    // The two corners of a range node; false when either is invalid.
    bool ParseRangeCorners(CVzFormulaDataAccess* pData, CRect& rect) const;
    // A name's cell reference (upper-cased); false when it is none.
    bool ParseNameRef(CVzFormulaDataAccess* pData, int& nColumn, int& nRow) const;
};

// Sets the blamed node when none is set yet.
inline void BlameFormulaItem(CVzFormulaItem** ppFailing, CVzFormulaItem* pItem)
{
    if (ppFailing && !*ppFailing)
        *ppFailing = pItem;
}
