// CVzFormulaItem
//   ---- Tree ----              children, positions
//   ---- Evaluation ----        literals, names, operators, ranges, intersections, calls
//   ---- Text ----              canonical text
//   ---- References ----        dependencies, outlines, shifting
//   ---- Position lookups ----  for the editor's tip and colouring
#include "toolkit/formula/VzFormulaItem.h"

#include "toolkit/formula/FormulaErrors.h"
#include "toolkit/formula/VzFormulaAlphabet.h"
#include "toolkit/formula/VzFormulaDataAccess.h"
#include "toolkit/formula/VzFormulaFunction.h"
#include "toolkit/formula/VzFormulaFunctionSet.h"
#include "toolkit/formula/VzFormulaValue.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

CVzFormulaItem::CVzFormulaItem(int nKind) : m_nKind(nKind) {}

// A node owns its children, so deleting the root frees the whole tree. A node still listed by a
// parent must not be deleted on its own, because the parent would delete it again.
CVzFormulaItem::~CVzFormulaItem()
{
    DeleteChildren();
}

// ---- Tree ----

int CVzFormulaItem::InsertChild(CVzFormulaItem* pItem, int nIndex)
{
    // Any index outside the list appends: with three children, both -1 and 7 become 3, and the
    // index actually used is returned.
    if (nIndex < 0 || nIndex > GetChildCount())
        nIndex = GetChildCount();
    m_children.insert(m_children.begin() + nIndex, pItem);
    pItem->m_pParent = this;
    return nIndex;
}

void CVzFormulaItem::AdoptChildren(CVzFormulaItem* pOther, bool bDeleteOther)
{
    for (CVzFormulaItem* pChild : pOther->m_children)
        AddChild(pChild);
    // The other node must forget the children before it is deleted, since its destructor deletes
    // everything it still lists.
    pOther->m_children.clear();
    if (bDeleteOther)
        delete pOther;
}

// Start and end are copied independently. With bFromChildren the start comes from the source's
// first child and the end from its last, so the node covers the operands; a source without
// children supplies its own positions instead.
void CVzFormulaItem::CopyPositions(const CVzFormulaItem& source, bool bFromChildren, bool bCopyStart,
                                   bool bCopyEnd)
{
    const bool bChildren = bFromChildren && source.GetChildCount() > 0;
    if (bCopyStart) {
        const CVzFormulaItem& from = bChildren ? *source.m_children.front() : source;
        m_nStart = from.m_nStart;
        m_nStartColumn = from.m_nStartColumn;
        m_nStartLine = from.m_nStartLine;
    }
    if (bCopyEnd) {
        const CVzFormulaItem& from = bChildren ? *source.m_children.back() : source;
        m_nEnd = from.m_nEnd;
        m_nEndColumn = from.m_nEndColumn;
        m_nEndLine = from.m_nEndLine;
    }
}

void CVzFormulaItem::DeleteChildren()
{
    for (CVzFormulaItem* pChild : m_children)
        delete pChild;
    m_children.clear();
}

// An index out of range gives null, which the evaluators use to detect a missing operand.
CVzFormulaItem* CVzFormulaItem::GetChild(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetChildCount() ? m_children[nIndex] : nullptr;
}

// Finds the text span of the whole subtree. A node's own positions may cover less than its
// operands, so the start is the minimum along the chain of first children and the end the maximum
// along the chain of last children. This relies on children being in text order.
void CVzFormulaItem::GetExtent(int& nStart, int& nEnd) const
{
    nStart = m_nStart;
    for (const CVzFormulaItem* pItem = this; pItem->GetChildCount() > 0;) {
        pItem = pItem->m_children.front();
        nStart = std::min(nStart, pItem->m_nStart);
    }
    nEnd = m_nEnd;
    for (const CVzFormulaItem* pItem = this; pItem->GetChildCount() > 0;) {
        pItem = pItem->m_children.back();
        nEnd = std::max(nEnd, pItem->m_nEnd);
    }
}

// ---- Evaluation ----

bool CVzFormulaItem::EvaluateLiteral(CVzFormulaValue& value) const
{
    switch (m_nKind) {
    case kInteger:
        // Hexadecimal needs at least one character after the prefix: "0x1F" is read from "1F" and
        // gives 31.
        if (m_strText.GetLength() > 2 && m_strText[0] == L'0' &&
            (m_strText[1] == L'x' || m_strText[1] == L'X'))
            value.SetLong((long)wcstoul((LPCWSTR)m_strText + 2, nullptr, 16));
        else
            value.SetLong(wcstol(m_strText, nullptr, 10));
        return true;
    case kReal:
        value.SetDouble(wcstod(m_strText, nullptr));
        return true;
    case kString:
        value.SetString(m_strText);
        return true;
    default:
        return false;
    }
}

// Parses an upper-cased copy, so references match in either case while m_strText keeps the
// spelling that GetText prints.
bool CVzFormulaItem::ParseNameRef(CVzFormulaDataAccess* pData, int& nColumn, int& nRow) const
{
    CString strName(m_strText);
    strName.MakeUpper();
    return pData->GetAlphabet().ParseCellRef(strName, nColumn, nRow);
}

// Reads the corners from the text of the two children without evaluating them. The rectangle is
// left as parsed; callers that need it normalized call NormalizeRangeRect themselves. Both corners
// must be good for success.
bool CVzFormulaItem::ParseRangeCorners(CVzFormulaDataAccess* pData, CRect& rect) const
{
    if (GetChildCount() != 2)
        return false;
    CString strFirst(m_children[0]->m_strText);
    CString strSecond(m_children[1]->m_strText);
    strFirst.MakeUpper();
    strSecond.MakeUpper();
    bool bBad1 = false, bBad2 = false;
    pData->GetAlphabet().ParseRange(rect, strFirst, strSecond, bBad1, bBad2, pData);
    return !bBad1 && !bBad2;
}

// Evaluates the subtree into value and returns a formula code, kFormulaOk on success. On failure
// ppFailing, when given, receives the node to blame, and value may hold a partial result, so
// callers must check the code first.
int CVzFormulaItem::Evaluate(void* pContext, CVzFormulaValue& value, CVzFormulaDataAccess* pData,
                             CVzFormulaItem** ppFailing)
{
    // A slot left over from an earlier evaluation would keep this one from naming its own failure.
    value.Reset();
    if (ppFailing)
        *ppFailing = nullptr;
    if (EvaluateLiteral(value))
        return kFormulaOk;
    switch (m_nKind) {
    case kName:
        return EvaluateName(pContext, value, pData, ppFailing);
    case kMultiply:
    case kDivide:
    case kAdd:
    case kSubtract:
    case kLess:
    case kGreater:
    case kGreaterOrEqual:
    case kLessOrEqual:
    case kNotEqual:
    case kConcatenate:
    case kPower:
    case kEqual:
        return EvaluateBinary(pContext, value, pData, ppFailing);
    case kPercent:
    case kNegate:
        return EvaluateUnary(pContext, value, pData, ppFailing);
    case kFunctionCall: {
        // The lookup compares names exactly, so the text must already have the case under which
        // the function was registered.
        CVzFormulaFunction* pFunction = pData->GetFunctionSet().Lookup(m_strText);
        if (!pFunction) {
            BlameFormulaItem(ppFailing, this);
            return kFormulaUnknownFunction;
        }
        return pFunction->Evaluate(pContext, value, pData, this, ppFailing);
    }
    case kRange:
        return EvaluateRange(value, pData, ppFailing);
    case kIntersection: {
        // The kind is set before the cells are known, because BuildIntersection writes straight
        // into the value's ranges.
        value.m_nKind = CVzFormulaValue::kRange;
        return BuildIntersection(pContext, value.m_ranges, pData, ppFailing);
    }
    default:
        BlameFormulaItem(ppFailing, this);
        return kFormulaNotImplemented;
    }
}

// Resolves a name in a fixed order: named range, function written without parentheses, cell
// reference. A named range therefore hides a function or cell of the same name.
// CollectDependencies follows the same order and must be changed together with this method.
int CVzFormulaItem::EvaluateName(void* pContext, CVzFormulaValue& value, CVzFormulaDataAccess* pData,
                                 CVzFormulaItem** ppFailing)
{
    if (const GridRangeSet* pNamed = pData->LookupNamedRange(m_strText)) {
        // A named range of one cell acts like a reference to that cell and yields its value; a
        // larger one stays a range for the function or operator above to handle.
        if (pNamed->IsSingleCell()) {
            const CRect cell = pNamed->GetRangeAt(0);
            if (!pData->GetCellValue(pContext, cell.left, cell.top, value, this)) {
                BlameFormulaItem(ppFailing, this);
                return kFormulaDependency;
            }
            return kFormulaOk;
        }
        value.m_nKind = CVzFormulaValue::kRange;
        value.m_ranges.AssignSet(*pNamed);
        return kFormulaOk;
    }
    CVzFormulaFunction* pFunction = pData->GetFunctionSet().Lookup(m_strText);
    // This node itself is passed as the call. A name that is no such function falls through and is
    // tried as a cell.
    if (pFunction && pFunction->AllowsNameForm())
        return pFunction->Evaluate(pContext, value, pData, this, ppFailing);
    int nColumn = 0, nRow = 0;
    if (!ParseNameRef(pData, nColumn, nRow)) {
        BlameFormulaItem(ppFailing, this);
        return kFormulaUnknownName;
    }
    if (!pData->GetCellValue(pContext, nColumn, nRow, value, this)) {
        BlameFormulaItem(ppFailing, this);
        return kFormulaDependency;
    }
    return kFormulaOk;
}

// Evaluates the left operand, then the right, and stops at the first failure. Both must be
// scalars. Arithmetic then works on doubles, concatenation on strings, and the remaining operators
// on the result of one comparison.
int CVzFormulaItem::EvaluateBinary(void* pContext, CVzFormulaValue& value, CVzFormulaDataAccess* pData,
                                   CVzFormulaItem** ppFailing)
{
    CVzFormulaItem* pLeft = GetChild(0);
    CVzFormulaItem* pRight = GetChild(1);
    if (!pLeft || !pRight) {
        BlameFormulaItem(ppFailing, this);
        return kFormulaNotImplemented;
    }
    CVzFormulaValue left, right;
    int nCode = pLeft->Evaluate(pContext, left, pData, ppFailing);
    if (nCode != kFormulaOk) {
        BlameFormulaItem(ppFailing, pLeft);
        return nCode;
    }
    // Remembered now because the conversion removes the date type from the operand, and the
    // arithmetic below needs it to choose the result type.
    const bool bLeftDate = left.DateToNumber();
    nCode = pRight->Evaluate(pContext, right, pData, ppFailing);
    if (nCode != kFormulaOk) {
        BlameFormulaItem(ppFailing, pRight);
        return nCode;
    }
    right.DateToNumber();
    // A range cannot be an operand, so a named range of several cells ends here while one of a
    // single cell has already become its value.
    if (left.m_nKind != CVzFormulaValue::kScalar || right.m_nKind != CVzFormulaValue::kScalar) {
        BlameFormulaItem(ppFailing, this);
        return kFormulaInvalidType;
    }

    switch (m_nKind) {
    case kMultiply:
    case kDivide:
    case kAdd:
    case kSubtract:
    case kPower: {
        // The two sides are converted separately so that the code tells which operand was not a
        // number.
        if (!left.ChangeType(VT_R8)) {
            BlameFormulaItem(ppFailing, this);
            return kFormulaRealConversionLeft;
        }
        if (!right.ChangeType(VT_R8)) {
            BlameFormulaItem(ppFailing, this);
            return kFormulaRealConversionRight;
        }
        const double x = left.GetDouble();
        const double y = right.GetDouble();
        double dResult = 0.0;
        switch (m_nKind) {
        case kMultiply:
            dResult = x * y;
            break;
        case kDivide:
            // Tested after the conversion, so it also catches an operand of another type that
            // converts to zero.
            if (y == 0.0) {
                BlameFormulaItem(ppFailing, this);
                return kFormulaDivisionByZero;
            }
            dResult = x / y;
            break;
        case kAdd:
            dResult = x + y;
            break;
        case kSubtract:
            dResult = x - y;
            break;
        // Only kPower is left here, since the outer case admits just these five operators.
        default:
            dResult = std::pow(x, y);
            break;
        }
        // A date plus a number stays a date.
        value.SetDouble(dResult, bLeftDate && m_nKind != kPower ? VT_DATE : VT_R8);
        return kFormulaOk;
    }
    case kConcatenate: {
        left.ChangeType(VT_BSTR);
        right.ChangeType(VT_BSTR);
        // The type is tested instead of the conversion results, and the blame goes to the operand
        // that is not a string, not to the operator.
        if (left.GetType() != VT_BSTR) {
            BlameFormulaItem(ppFailing, pLeft);
            return kFormulaStringLeft;
        }
        if (right.GetType() != VT_BSTR) {
            BlameFormulaItem(ppFailing, pRight);
            return kFormulaStringRight;
        }
        value.SetString(left.GetString() + right.GetString());
        return kFormulaOk;
    }
    default: {
        // One three-way comparison serves all six operators through its sign: a negative c makes
        // "less", "less or equal" and "not equal" true and the other three false.
        const int c = left.Compare(right);
        bool bResult = false;
        switch (m_nKind) {
        case kLess:
            bResult = c < 0;
            break;
        case kGreater:
            bResult = c > 0;
            break;
        case kGreaterOrEqual:
            bResult = c >= 0;
            break;
        // For an integer, c < 1 is the same as c <= 0.
        case kLessOrEqual:
            bResult = c < 1;
            break;
        case kNotEqual:
            bResult = c != 0;
            break;
        default:
            bResult = c == 0;
            break;
        }
        value.SetBool(bResult);
        return kFormulaOk;
    }
    }
}

// Evaluates the operand directly into value and then changes it in place. A failing operand
// returns its code unchanged, with the blame its own evaluation recorded.
int CVzFormulaItem::EvaluateUnary(void* pContext, CVzFormulaValue& value, CVzFormulaDataAccess* pData,
                                  CVzFormulaItem** ppFailing)
{
    CVzFormulaItem* pOperand = GetChild(0);
    if (!pOperand) {
        BlameFormulaItem(ppFailing, this);
        return kFormulaNotImplemented;
    }
    const int nCode = pOperand->Evaluate(pContext, value, pData, ppFailing);
    if (nCode != kFormulaOk)
        return nCode;
    if (value.m_nKind != CVzFormulaValue::kScalar) {
        BlameFormulaItem(ppFailing, this);
        return kFormulaInvalidType;
    }
    // Percent converts its operand to a double first, so 50 becomes 0.5. Negation below converts
    // nothing and accepts only the numeric types it lists.
    if (m_nKind == kPercent) {
        if (!value.ChangeType(VT_R8)) {
            BlameFormulaItem(ppFailing, this);
            return kFormulaRealConversion;
        }
        value.SetDouble(value.GetDouble() / 100.0);
        return kFormulaOk;
    }
    // Works on a copy of the VARIANT structure. Only its numeric members are changed, so no string
    // or other resource changes hands, and an integer stays an integer: 5 becomes -5 of the same
    // type.
    VARIANT negated = value.GetVariant();
    switch (negated.vt) {
    case VT_I4:
        negated.lVal = -negated.lVal;
        break;
    case VT_I8:
        negated.llVal = -negated.llVal;
        break;
    // Flipping the sign keeps -0 distinct from 0.
    case VT_R4:
        negated.fltVal = std::copysign(negated.fltVal, -std::copysign(1.0f, negated.fltVal));
        break;
    case VT_R8:
        // The inner copysign yields 1 or -1 with the value's sign, and the minus reverses it: for
        // 3.0 it gives 1.0, the sign argument is -1.0, and the result is -3.0.
        negated.dblVal = std::copysign(negated.dblVal, -std::copysign(1.0, negated.dblVal));
        break;
    default:
        BlameFormulaItem(ppFailing, this);
        return kFormulaInvalidType;
    }
    value.SetVariant(negated);
    return kFormulaOk;
}

// Yields the cells as a range without reading any of them, so a cell that cannot be computed does
// not fail here but in the function that walks the range.
int CVzFormulaItem::EvaluateRange(CVzFormulaValue& value, CVzFormulaDataAccess* pData,
                                  CVzFormulaItem** ppFailing)
{
    CRect rect;
    if (!ParseRangeCorners(pData, rect)) {
        BlameFormulaItem(ppFailing, this);
        return kFormulaUnknownName;
    }
    NormalizeRangeRect(rect);
    value.m_nKind = CVzFormulaValue::kRange;
    value.m_ranges.AssignRect(rect);
    return kFormulaOk;
}

// Intersects the children from left to right into ranges, replacing what it held before. Names are
// resolved to cell positions here, because Evaluate would return the content of a single cell
// instead of its place. Other children are evaluated and must give a range.
int CVzFormulaItem::BuildIntersection(void* pContext, GridRangeSet& ranges, CVzFormulaDataAccess* pData,
                                      CVzFormulaItem** ppFailing)
{
    int nResult = kFormulaOk;
    bool bFirst = true;
    for (CVzFormulaItem* pChild : m_children) {
        GridRangeSet contribution;
        // Asked only for name nodes; an operand of another kind goes to Evaluate below.
        const GridRangeSet* pNamed =
            pChild->m_nKind == kName ? pData->LookupNamedRange(pChild->m_strText) : nullptr;
        if (pNamed) {
            contribution.AssignSet(*pNamed);
        } else if (pChild->m_nKind == kName) {
            int nColumn = 0, nRow = 0;
            if (!pChild->ParseNameRef(pData, nColumn, nRow)) {
                BlameFormulaItem(ppFailing, pChild);
                return kFormulaUnknownName;
            }
            contribution.AssignPoint(nColumn, nRow);
        } else {
            CVzFormulaValue operand;
            const int nCode = pChild->Evaluate(pContext, operand, pData, ppFailing);
            if (nCode != kFormulaOk)
                return nCode;
            contribution.AssignSet(operand.m_ranges);
            // The loop goes on after a scalar operand; the code is kept and returned at the end.
            if (operand.m_nKind != CVzFormulaValue::kRange) {
                BlameFormulaItem(ppFailing, pChild);
                nResult = kFormulaInvalidType;
            }
        }
        // The first child is assigned, since intersecting with a set that starts empty would leave
        // nothing. A later empty contribution clears the result explicitly.
        if (bFirst)
            ranges.AssignSet(contribution);
        else if (contribution.IsEmpty())
            ranges.RemoveAll();
        else
            ranges.IntersectWithSet(contribution);
        bFirst = false;
    }
    return nResult;
}

// ---- Text ----

CString CVzFormulaItem::GetText() const
{
    // Rebuilds the text from the tree and puts parentheses around every operator, so the grouping
    // survives without knowledge of precedence. A product of A1 and a sum of B1 and 2 prints as
    // "=(A1*(B1+2))" from the root.
    CString strText;
    switch (m_nKind) {
    case kName:
    case kInteger:
    case kReal:
        strText = m_strText;
        break;
    case kString:
        strText = L"\"" + m_strText + L"\"";
        break;
    case kPercent:
        strText = L"((" + (GetChild(0) ? GetChild(0)->GetText() : CString()) + L")%)";
        break;
    case kNegate:
        strText = L"(-(" + (GetChild(0) ? GetChild(0)->GetText() : CString()) + L"))";
        break;
    case kFunctionCall:
        strText = m_strText + L"(";
        for (int i = 0; i < GetChildCount(); ++i) {
            if (i > 0)
                strText += L",";
            strText += m_children[i]->GetText();
        }
        strText += L")";
        break;
    case kRange:
        if (GetChildCount() == 2)
            strText = m_children[0]->GetText() + L":" + m_children[1]->GetText();
        break;
    case kIntersection:
        for (int i = 0; i < GetChildCount(); ++i) {
            if (i > 0)
                strText += L" ";
            strText += m_children[i]->GetText();
        }
        break;
    case kMultiply:
    case kDivide:
    case kAdd:
    case kSubtract:
    case kLess:
    case kGreater:
    case kGreaterOrEqual:
    case kLessOrEqual:
    case kNotEqual:
    case kConcatenate:
    case kPower:
    case kEqual:
        // Without exactly two operands the text stays empty, as it does for a range.
        if (GetChildCount() == 2)
            strText = L"(" + m_children[0]->GetText() + m_strText + m_children[1]->GetText() + L")";
        break;
    default:
        break;
    }
    // Only the root has no parent, so the equals sign appears once, at the front of the whole
    // formula.
    return m_pParent ? strText : L"=" + strText;
}

// ---- References ----

void CVzFormulaItem::CollectDependencies(void* pContext, CVzFormulaDataAccess* pData, GridRangeSet& ranges)
{
    // Adds the cells this subtree refers to, keeping what ranges already holds. Names are resolved
    // in the order EvaluateName uses, so the recorded cells are the ones evaluation would read.
    if (m_nKind == kName) {
        if (const GridRangeSet* pNamed = pData->LookupNamedRange(m_strText)) {
            ranges.AddRangesUnion(*pNamed);
            return;
        }
        CVzFormulaFunction* pFunction = pData->GetFunctionSet().Lookup(m_strText);
        // A function written as a bare name refers to no cell, even if its name could also be read
        // as a reference.
        if (pFunction && pFunction->AllowsNameForm())
            return;
        int nColumn = 0, nRow = 0;
        if (ParseNameRef(pData, nColumn, nRow))
            ranges.AddCell(nColumn, nRow);
        return;
    }
    if (m_nKind == kRange) {
        CRect rect;
        if (ParseRangeCorners(pData, rect))
            ranges.AddRect(rect);
        return;
    }
    // Only references are intersected: evaluating an operand (a call) here would compute cells while
    // dependencies are collected, and each computed cell collects its dependents' dependencies again,
    // without end when the call reads its own cell. A computed operand yields at most the cells its
    // arguments reference, so their union stands for the intersection.
    const auto isReference = [](const CVzFormulaItem* pChild) {
        return pChild->m_nKind == kName || pChild->m_nKind == kRange;
    };
    if (m_nKind == kIntersection && std::all_of(m_children.begin(), m_children.end(), isReference)) {
        // BuildIntersection overwrites its output, so a separate set protects the dependencies
        // gathered so far.
        GridRangeSet cells;
        BuildIntersection(pContext, cells, pData, nullptr);
        ranges.AddRangesUnion(cells);
        return;
    }
    // Operators, calls and mixed intersections gather from their children; literals have none and
    // add nothing.
    for (CVzFormulaItem* pChild : m_children)
        pChild->CollectDependencies(pContext, pData, ranges);
}

// Gathers the referenced cells and also stores each reference's rectangle in its node.
// FindReferenceAt depends on those stored rectangles, so this must run over the tree first. Unlike
// CollectDependencies, it does not consider functions written as bare names.
void CVzFormulaItem::CollectReferenceRects(CVzFormulaDataAccess* pData, GridRangeSet& ranges)
{
    if (m_nKind == kName) {
        if (const GridRangeSet* pNamed = pData->LookupNamedRange(m_strText)) {
            ranges.AddRangesUnion(*pNamed);
            m_namedRange.AssignSet(*pNamed);
            return;
        }
        // The rectangle is stored even when the parse fails; negative coordinates mark it as no
        // reference for FindReferenceAt.
        int nColumn = -1, nRow = -1;
        if (ParseNameRef(pData, nColumn, nRow))
            ranges.AddCell(nColumn, nRow);
        m_cellRect.SetRect(nColumn, nRow, nColumn, nRow);
        m_rawRect = m_cellRect;
        return;
    }
    if (m_nKind == kRange) {
        CRect rect;
        if (ParseRangeCorners(pData, rect)) {
            // The raw rectangle keeps the corners as parsed, so it must be taken before the
            // normalization. If the parse fails, the loop below still handles each corner as a
            // name of its own.
            m_rawRect = rect;
            NormalizeRangeRect(rect);
            m_cellRect = rect;
            ranges.AddRangeUnion(rect);
            return;
        }
    }
    for (CVzFormulaItem* pChild : m_children)
        pChild->CollectReferenceRects(pData, ranges);
}

// Rewrites the cell references inside strFormula, which must be the text this tree's positions
// refer to. A range moves through its two corner names. The nodes keep their old text and
// positions, so after a rewrite the tree no longer describes the new text.
void CVzFormulaItem::ShiftReferences(CVzFormulaDataAccess* pData, CString& strFormula, int nColumnOffset,
                                     int nRowOffset, const GridRangeSet* pLimit) const
{
    // Last to first, so that a rewrite never moves the positions of a node still to come.
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
        (*it)->ShiftReferences(pData, strFormula, nColumnOffset, nRowOffset, pLimit);
    // A named range is left alone, since its cells are not spelled out in the formula text.
    if (m_nKind != kName || pData->LookupNamedRange(m_strText))
        return;
    int nColumn = 0, nRow = 0;
    if (!ParseNameRef(pData, nColumn, nRow))
        return;
    // Without a limit every cell reference moves. With one, each corner of a range is tested
    // separately, so one corner can move while the other stays.
    if (pLimit && !pLimit->ContainsPoint(nColumn, nRow))
        return;
    // The moved reference is written plain: a "$" before the column moves with it and is dropped.
    CString strReference = pData->GetAlphabet().CellRefToText(nColumn + nColumnOffset, nRow + nRowOffset);
    // Skips a reference the alphabet cannot express and positions that do not fit the text.
    if (strReference.IsEmpty() || m_nStart < 0 || m_nEnd > strFormula.GetLength() || m_nStart > m_nEnd)
        return;
    // m_nEnd is the position after the last character. In "=A9+B1" the name A9 spans 1 to 3; one
    // row down, the text becomes "=" plus "A10" plus the rest from position 3. The extra character
    // shifts only text to the right, which has already been handled.
    strFormula = strFormula.Left(m_nStart) + strReference + strFormula.Mid(m_nEnd);
}

// ---- Position lookups ----

CVzFormulaItem* CVzFormulaItem::FindFunctionAt(int nPosition, int& nArgumentIndex)
{
    int nStart = 0, nEnd = 0;
    // The extent of the whole subtree is tested, both ends included, so that branches away from
    // the position are skipped early.
    GetExtent(nStart, nEnd);
    if (nPosition < nStart || nPosition > nEnd)
        return nullptr;
    // Children are searched first, so the innermost call around the position wins over the calls
    // that enclose it.
    for (CVzFormulaItem* pChild : m_children) {
        if (CVzFormulaItem* pFound = pChild->FindFunctionAt(nPosition, nArgumentIndex))
            return pFound;
    }
    if (m_nKind != kFunctionCall)
        return nullptr;
    // The index counts from 1, and 0 means the position lies before the first argument. For
    // arguments at 2 to 3 and 5 to 6, position 3 gives 1 and position 5 gives 2.
    nArgumentIndex = 0;
    for (int i = 0; i < GetChildCount(); ++i) {
        int nArgStart = 0, nArgEnd = 0;
        m_children[i]->GetExtent(nArgStart, nArgEnd);
        if (nPosition >= nArgStart && nPosition <= nArgEnd) {
            nArgumentIndex = i + 1;
            break;
        }
        // Between or after arguments, the last one that starts before the position counts: with
        // the same spans, position 4 gives 1 and position 9 gives 2.
        if (nArgStart < nPosition)
            nArgumentIndex = i + 1;
    }
    return this;
}

// Finds a node by its exact recorded start, end or both; a negative value means that side is not
// compared. The node is tested before its children, so of several nodes with the same positions
// the outermost is returned.
CVzFormulaItem* CVzFormulaItem::FindByPosition(int nStart, int nEnd)
{
    if (nStart < 0 && nEnd < 0)
        return nullptr;
    if (nStart >= 0 ? nStart == m_nStart && (nEnd < 0 || nEnd == m_nEnd) : nEnd == m_nEnd)
        return this;
    for (CVzFormulaItem* pChild : m_children) {
        if (CVzFormulaItem* pFound = pChild->FindByPosition(nStart, nEnd))
            return pFound;
    }
    return nullptr;
}

// Finds the reference that ends at nEnd, using the rectangles CollectReferenceRects stored. The
// start must match too, unless the selection is empty: for a reference at 1 to 3, the pairs 1, 3
// and 3, 3 match, while 2, 3 does not.
CVzFormulaItem* CVzFormulaItem::FindReferenceAt(int nStart, int nEnd)
{
    // A node with any negative coordinate holds no usable rectangle and is passed over, but its
    // children are still searched.
    const bool bHasRect =
        m_cellRect.left >= 0 && m_cellRect.top >= 0 && m_cellRect.right >= 0 && m_cellRect.bottom >= 0;
    if (bHasRect && nEnd == m_nEnd && (nStart == m_nStart || nStart == nEnd))
        return this;
    for (CVzFormulaItem* pChild : m_children) {
        if (CVzFormulaItem* pFound = pChild->FindReferenceAt(nStart, nEnd))
            return pFound;
    }
    return nullptr;
}
