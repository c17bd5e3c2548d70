// The application object of the message-box tests: remembered answers live in its registry key.
#include "framework/include/afxwin.h"

namespace {
class CMsgBoxTestApp : public CWinApp
{
public:
    CMsgBoxTestApp() : CWinApp(_T("Message box tests")) { SetRegistryKey(_T("Zem8 tests")); }
};

CMsgBoxTestApp theApp;
} // namespace
