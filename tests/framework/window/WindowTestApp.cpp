// The window tests' application object.
#include "WindowTestApp.h"

#include "WindowTestResources.h"

namespace {
CWindowTestApp theApp;
}

BEGIN_MESSAGE_MAP(CWindowTestApp, CWinApp)
ON_COMMAND(ID_APP_CMD, OnAppCommand)
END_MESSAGE_MAP()

CWindowTestApp::CWindowTestApp() : CWinApp(_T("Window tests")), m_nAppCommands(0) {}

void CWindowTestApp::OnAppCommand()
{
    m_nAppCommands++;
}

CWindowTestApp& TheTestApp()
{
    return theApp;
}
