// The application object of the non-client scroll-bar tests.
#include "framework/include/afxwin.h"

namespace {
class CNcScrollTestApp : public CWinApp
{
public:
    CNcScrollTestApp() : CWinApp(_T("Scroll bar tests")) {}
};

CNcScrollTestApp theApp;
} // namespace
