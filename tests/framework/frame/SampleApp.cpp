// The sample program's application object: it takes ID_APP_EXIT like any framework application.
#include "framework/include/afxwin.h"

namespace {
class CSampleApp : public CWinApp
{
public:
    CSampleApp() : CWinApp(_T("Sample frame")) {}
};

CSampleApp theApp;
} // namespace
