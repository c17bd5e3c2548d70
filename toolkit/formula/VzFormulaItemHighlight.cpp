// CVzFormulaItem::HighlightInEditor: the colours of a formula being edited. References take the data
// manager's palette colours in turn and join its highlight list, which the grid outlines; literals and
// function names take the manager's text colours.
#include "toolkit/formula/VzFormulaItem.h"

#include "toolkit/core/images/VzBitmap.h"
#include "toolkit/formula/VzFormulaAlphabet.h"
#include "toolkit/formula/VzFormulaEditorSink.h"
#include "toolkit/formula/VzFormulaFunctionSet.h"
#include "toolkit/formula/data/VzFormulaDataManager.h"

namespace
{
// The two low bits of m_nEditorFlags go to the editor as separate booleans; kNoColor leaves the
// stretch as it is.
void Colour(CVzFormulaEditorSink& editor, const CVzFormulaItem& item, COLORREF clr)
{
    if (clr != kNoColor)
        editor.FormatTextRange(item.m_nStart, item.m_nEnd, (item.m_nEditorFlags & 1) != 0,
                               (item.m_nEditorFlags & 2) != 0, clr);
}

// The next palette colour, or none when the palette is empty.
COLORREF TakePaletteColor(CVzFormulaDataManager& manager)
{
    // The counter is left alone here; callers advance it once they have a colour.
    if (manager.m_palette.empty())
        return kNoColor;
    return manager.GetHighlightColor(manager.m_nColorCounter);
}

// The defined range names are asked first, with the text as typed. The upper-cased copy serves the
// cell test, so a1 is tried as A1.
bool IsCellReference(CVzFormulaDataManager& manager, const CVzFormulaItem& item)
{
    if (item.m_nKind != CVzFormulaItem::kName)
        return false;
    if (manager.FindRangeName(item.m_strText))
        return true;
    CString strUpper = item.m_strText;
    strUpper.MakeUpper();
    int nColumn = 0, nRow = 0;
    return manager.GetAlphabet().ParseCellRef(strUpper, nColumn, nRow);
}

// The list keeps a pointer to the node itself, so the node has to outlive its entry.
void EnterReference(CVzFormulaDataManager& manager, CVzFormulaItem& item, COLORREF clr)
{
    item.m_nColor = (int)clr;
    manager.m_highlightItems.AddTail(&item);
}
} // namespace

void CVzFormulaItem::HighlightInEditor(CVzFormulaEditorSink& editor)
{
    // A true answer ends the work for this node before its flags and colour are reset and before
    // its children are visited.
    if (editor.QueryReferenceHook(*this))
        return;
    m_nEditorFlags = 0;
    m_nColor = -1;
    CVzFormulaDataManager& manager = editor.GetDataManager();
    switch (m_nKind) {
    case kName: {
        // A name that is no reference takes no palette entry and keeps the colour -1 set above.
        if (!IsCellReference(manager, *this))
            break;
        const COLORREF clr = TakePaletteColor(manager);
        if (clr == kNoColor)
            break;
        // Repeated references are not matched up: A1+A1 takes two palette entries and adds two
        // list entries.
        ++manager.m_nColorCounter;
        EnterReference(manager, *this, clr);
        Colour(editor, *this, clr);
        break;
    }
    case kInteger:
    case kReal:
        Colour(editor, *this, manager.m_clrNumberText);
        break;
    case kString:
        Colour(editor, *this, manager.m_clrStringText);
        break;
    case kFunctionCall: {
        manager.m_functionItems.AddTail(this);
        CVzFormulaFunctionSet& functions = manager.GetFunctionSet();
        // The spelling as typed wins, then upper case, then lower case. If just SUM is known, Sum
        // is rewritten as SUM in the editor, while m_strText stays as typed.
        if (!functions.Lookup(m_strText)) {
            CString strUpper = m_strText, strLower = m_strText;
            strUpper.MakeUpper();
            strLower.MakeLower();
            if (functions.Lookup(strUpper))
                editor.ReplaceTextRange(m_nStart, m_nEnd, strUpper);
            else if (functions.Lookup(strLower))
                editor.ReplaceTextRange(m_nStart, m_nEnd, strLower);
        }
        Colour(editor, *this, manager.m_clrFunctionText);
        for (CVzFormulaItem* pChild : m_children)
            pChild->HighlightInEditor(editor);
        break;
    }
    case kRange: {
        // One colour for the whole range, whatever its corners name (cells, or whole columns or rows).
        const COLORREF clr = TakePaletteColor(manager);
        if (clr == kNoColor) {
            for (CVzFormulaItem* pChild : m_children)
                pChild->HighlightInEditor(editor);
            break;
        }
        ++manager.m_nColorCounter;
        EnterReference(manager, *this, clr);
        // The corners are coloured directly, because recursing would give each its own colour and
        // list entry. A1:B2 thus advances the counter once and lists the range node alone.
        for (CVzFormulaItem* pChild : m_children) {
            pChild->m_nEditorFlags = 0;
            pChild->m_nColor = (int)clr;
            Colour(editor, *pChild, clr);
        }
        break;
    }
    // Operators colour nothing of their own. Children are visited in order, so in A1+B1 the name
    // A1 takes the current palette entry and B1 the next.
    default:
        for (CVzFormulaItem* pChild : m_children)
            pChild->HighlightInEditor(editor);
        break;
    }
}
