// The application object of the image editor tests; the icon editor keeps its settings in its registry
// key, which the tests delete when they end.
#include "framework/include/afxwin.h"

namespace {
class CImageEditTestApp : public CWinApp
{
public:
    CImageEditTestApp() : CWinApp(_T("Image editor tests")) { SetRegistryKey(_T("Zem8Tests")); }
};

CImageEditTestApp theApp;
} // namespace
