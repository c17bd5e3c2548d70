// The application object of the dialog tests: the placement profile lives in its registry key.
#include "framework/include/afxwin.h"

namespace {
class CDialogTestApp : public CWinApp
{
public:
    CDialogTestApp() : CWinApp(_T("Dialog tests")) { SetRegistryKey(_T("Zem8 tests")); }
};

CDialogTestApp theApp;
} // namespace
