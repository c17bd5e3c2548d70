// The application object of the window tests: it takes the application's part in command routing.
#pragma once

#include "framework/include/afxwin.h"

class CWindowTestApp : public CWinApp
{
public:
    CWindowTestApp();

    int m_nAppCommands;

protected:
    afx_msg void OnAppCommand();
    DECLARE_MESSAGE_MAP()
};

CWindowTestApp& TheTestApp();
