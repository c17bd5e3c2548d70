// The toolkit's check box: a CVzButton whose box and text the theme draws; it advances its own state
// on a click only for the automatic styles. The base of the radio button.
#pragma once

#include "toolkit/controls/buttons/VzButton.h"

class CVzCheckBox : public CVzButton
{
    DECLARE_DYNCREATE(CVzCheckBox)
public:
    CVzCheckBox();

    void OnClicked(bool bKeyboard, bool bDropDownPart) override;
    void PaintButton(CDC& dc, bool bInMenu, bool bMirror) override;
    int GetTextAlignment() const override;
    // Called after box and text are painted, with the box as the theme laid it out; for subclasses
    // that draw over the box. False: nothing drawn.
    virtual bool OnPaintBoxExtra(CDC& dc, const RECT& rcBox, int nStateCode);

    // The theme's state code: 0-2 normal, 3-5 pressed, 6-8 hot, 9-11 disabled, each for unchecked,
    // checked and indeterminate.
    int GetBoxStateCode() const;

protected:
    // The box and text through the theme's check-box or radio-button operation.
    void PaintBoxed(CDC& dc, bool bInMenu, bool bRadio);
    // The click's end: the parent is told and a surviving button repainted.
    void FinishClick();
};
