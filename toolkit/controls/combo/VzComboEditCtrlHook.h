// The edit part of a toolkit combo box: a toolkit edit whose colours are the combo's, whose clipboard
// and undo commands turn the next inline completion off, and whose context menu follows the combo.
#pragma once

#include "toolkit/controls/edits/VzEditBase.h"

class CVzComboBoxBase;

class CVzComboEditCtrlHook : public CVzEditBase
{
    DECLARE_DYNCREATE(CVzComboEditCtrlHook)
public:
    COLORREF GetBackgroundColor() const override;
    COLORREF GetTextColor() const override;
    CVzComboBoxBase* GetParentCombo() const;
    // On a tool bar the combo's parent answers, and its tip becomes the combo's.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
