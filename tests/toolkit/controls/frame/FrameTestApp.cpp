// The application object of the frame tests.
#include "framework/include/afxwin.h"

namespace {
class CFrameTestApp : public CWinApp
{
public:
    CFrameTestApp() : CWinApp(_T("Frame tests")) {}
};

CFrameTestApp theApp;
} // namespace
