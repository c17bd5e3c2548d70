// CPropButton: the "Start/stop" row of the PC value log: a button cell showing the caption, which sends
// its button code as a grid action when pressed.
#pragma once

#include "toolkit/grid/property/model/VzPropertyValue.h"

class CPropButton : public CVzPropertyValue
{
    DECLARE_SERIAL(CPropButton)
public:
    CPropButton(LPCTSTR pszCaption = nullptr, LPCTSTR pszDescription = nullptr, LPCTSTR pszButtonText = nullptr,
                DWORD dwButtonCode = 0);
};
