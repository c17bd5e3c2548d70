// The program's entry point for a Unicode GUI executable: the application object is constructed
// statically, everything else runs through AfxWinMain.
#include "framework/include/afxwin.h"

extern "C" int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPWSTR lpCmdLine, int nCmdShow)
{
    return AfxWinMain(hInstance, hPrevInstance, lpCmdLine, nCmdShow);
}
