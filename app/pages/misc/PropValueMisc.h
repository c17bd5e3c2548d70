// CPropValueMisc: a number row of the miscellaneous parameters page. The value cell is an editable
// number cell holding a double; an edit stays in the row (shown as modified) until the page writes it.
#pragma once

#include "toolkit/grid/property/model/VzPropertyValue.h"

class CVzGridCellNumber;

class CPropValueMisc : public CVzPropertyValue
{
    DECLARE_SERIAL(CPropValueMisc)
public:
    // The value is then the default.
    CPropValueMisc(LPCTSTR pszCaption, LPCTSTR pszDescription, double dValue, DWORD dwAction);

    // The number the row shows; 0 when its text is no number.
    double GetNumber();
    // Shows the number and takes it as default.
    void SetNumber(double dValue);

protected:
    CPropValueMisc() = default;

private:
    CVzGridCellNumber* Number();
};
