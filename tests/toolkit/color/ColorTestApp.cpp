// The application object of the colour tests: the colour dialog's position and model live in its
// registry key, which the tests delete when they end.
#include "framework/include/afxwin.h"

namespace {
class CColorTestApp : public CWinApp
{
public:
    CColorTestApp() : CWinApp(_T("Colour tests")) { SetRegistryKey(_T("Zem8Tests")); }
};

CColorTestApp theApp;
} // namespace
