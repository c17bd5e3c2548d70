// The toolkit's radio button: a themed check box that clears the other radio buttons of its dialog
// group when it becomes checked, keeps the group's only tab stop on the checked one and moves the
// check with the arrow keys.
#pragma once

#include "toolkit/controls/buttons/VzCheckBox.h"

class CVzRadioButton : public CVzCheckBox
{
    DECLARE_DYNCREATE(CVzRadioButton)
public:
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnClicked(bool bKeyboard, bool bDropDownPart) override;
    void PaintButton(CDC& dc, bool bInMenu, bool bMirror) override;

    // Unchecks every other checked radio button of the dialog group.
    void UncheckGroup();
    // Moves the check to the next (or previous) enabled, visible radio button of the group; false when
    // there is none or it is checked already.
    bool MoveInGroup(bool bNext);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Calls the visitor for every other item of the group, walking backwards and then forwards.
    template <typename Visitor> void ForEachGroupItem(Visitor visit);
};
