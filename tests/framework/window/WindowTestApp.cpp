// The window tests' application object.
#include "tests/framework/window/WindowTestApp.h"

#include "tests/framework/window/WindowTestResources.h"

namespace {
// The framework finds its application through this object, so it has static storage and exists
// before any test calls AfxGetApp.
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
