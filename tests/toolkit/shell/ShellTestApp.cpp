// The application object of the shell tests: the dialogs' window placement lives in its registry key,
// which the tests delete when they end.
#include "framework/include/afxwin.h"

namespace {
class CShellTestApp : public CWinApp
{
public:
    CShellTestApp() : CWinApp(_T("Shell tests")) { SetRegistryKey(_T("Zem8Tests")); }
};

CShellTestApp theApp;
} // namespace
