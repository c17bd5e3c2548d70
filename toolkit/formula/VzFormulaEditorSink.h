// What a formula tree needs of the editor it colours (CVzFormulaItem::HighlightInEditor): the data
// manager that holds the colour scheme and the lists of the edited formula's references and function
// calls, the grid's chance to take a reference over, and the two edits of the editor's text.
#pragma once

#include "framework/include/afx.h"

class CVzFormulaDataManager;
class CVzFormulaItem;

class CVzFormulaEditorSink
{
public:
    virtual ~CVzFormulaEditorSink() = default;

    virtual CVzFormulaDataManager& GetDataManager() = 0;
    // True when the editor's grid colours the reference itself.
    virtual bool QueryReferenceHook(CVzFormulaItem& item) = 0;
    // Gives the range [start, end) the default format with the effects and the colour.
    virtual void FormatTextRange(int nStart, int nEnd, bool bBold, bool bItalic, COLORREF clr) = 0;
    // Replaces the range [start, end) when its text differs.
    virtual void ReplaceTextRange(int nStart, int nEnd, LPCTSTR pszText) = 0;
};
