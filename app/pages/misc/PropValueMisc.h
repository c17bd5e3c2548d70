// CPropValueMisc: a number row of the miscellaneous parameters page. The value cell is an editable
// number cell holding a double, or the typed text that reads as no number; an edit stays in the row
// (shown as modified) until the page writes it.
#pragma once

#include "toolkit/grid/property/model/VzPropertyValue.h"

class CMiscNumberCell;

class CPropValueMisc : public CVzPropertyValue
{
    DECLARE_SERIAL(CPropValueMisc)
public:
    // The value is then the default.
    CPropValueMisc(LPCTSTR pszCaption, LPCTSTR pszDescription, double dValue, DWORD dwAction);

    // Whether the row holds a number, not a typed text that reads as none.
    bool HasNumber();
    // The number the row shows; 0 when its text is no number.
    double GetNumber();
    // The refusal of the row's text when it is no number, naming the row.
    CString NotANumberText();
    // Shows the number and takes it as default.
    void SetNumber(double dValue);

protected:
    CPropValueMisc() = default;

private:
    CMiscNumberCell* Number();
};
