// CPreviewDC: the printer is the attribute DC, the screen the output DC, whose mapping mirrors the
// printer's at the scale ratio and is moved by the top-left offset. Unlike its namesake it neither
// swaps printer fonts for matching screen fonts nor mirrors later mapping changes of the printer DC:
// what it shows is played from metafiles, which carry their own fonts and mapping.
#include "framework/include/afxwin.h"
#include "framework/include/afxext.h"

IMPLEMENT_DYNAMIC(CPreviewDC, CDC)

namespace {
// Extents are widened before scaling so the scaled ones keep their precision.
constexpr int kExtentPrecision = 0x4000;

int ScreenPixelsPerInch(int nIndex)
{
    HDC hScreen = ::GetDC(NULL);
    const int nPixels = ::GetDeviceCaps(hScreen, nIndex);
    ::ReleaseDC(NULL, hScreen);
    return nPixels;
}

int ScaleExtent(int nExtent, int nNum, int nScreen, int nDen, int nPrinter)
{
    const long long nDivisor = 1LL * nDen * nPrinter;
    return nDivisor == 0 ? nExtent : int(1LL * nExtent * nNum * nScreen / nDivisor);
}

void WidenExtents(LONG& nWindow, LONG& nViewport)
{
    while (nWindow > -kExtentPrecision && nWindow < kExtentPrecision && nViewport > -kExtentPrecision &&
           nViewport < kExtentPrecision && nWindow != 0 && nViewport != 0) {
        nWindow <<= 1;
        nViewport <<= 1;
    }
}
} // namespace

CPreviewDC::CPreviewDC()
    : m_nScaleNum(1), m_nScaleDen(1), m_nSaveDCIndex(0), m_nSaveDCDelta(0), m_sizeTopLeft(0, 0),
      m_hFont(NULL), m_hPrinterFont(NULL), m_sizeWinExt(1, 1), m_sizeVpExt(1, 1)
{
}

CPreviewDC::~CPreviewDC()
{
    // The output DC is the caller's and the printer DC the job's: neither is deleted here.
    m_hDC = NULL;
    m_hAttribDC = NULL;
}

void CPreviewDC::SetAttribDC(HDC hDC)
{
    m_hAttribDC = hDC;
    SetScaleRatio(m_nScaleNum, m_nScaleDen);
}

void CPreviewDC::SetOutputDC(HDC hDC)
{
    m_hDC = hDC;
    m_nSaveDCIndex = hDC != NULL ? ::SaveDC(hDC) : 0;
    SetTopLeftOffset(m_sizeTopLeft);
}

void CPreviewDC::ReleaseOutputDC()
{
    if (m_hDC != NULL && m_nSaveDCIndex != 0)
        ::RestoreDC(m_hDC, m_nSaveDCIndex);
    m_nSaveDCIndex = 0;
    m_hDC = NULL;
}

void CPreviewDC::SetScaleRatio(int nNumerator, int nDenominator)
{
    m_nScaleNum = nNumerator;
    m_nScaleDen = nDenominator > 0 ? nDenominator : 1;
    if (m_hAttribDC == NULL)
        return;
    // The screen's viewport extent: the printer's scaled by the ratio and the two resolutions, the
    // window extents kept equal.
    ::GetViewportExtEx(m_hAttribDC, &m_sizeVpExt);
    ::GetWindowExtEx(m_hAttribDC, &m_sizeWinExt);
    WidenExtents(m_sizeWinExt.cx, m_sizeVpExt.cx);
    WidenExtents(m_sizeWinExt.cy, m_sizeVpExt.cy);
    m_sizeVpExt.cx = ScaleExtent(m_sizeVpExt.cx, m_nScaleNum, ScreenPixelsPerInch(LOGPIXELSX), m_nScaleDen,
                                 ::GetDeviceCaps(m_hAttribDC, LOGPIXELSX));
    m_sizeVpExt.cy = ScaleExtent(m_sizeVpExt.cy, m_nScaleNum, ScreenPixelsPerInch(LOGPIXELSY), m_nScaleDen,
                                 ::GetDeviceCaps(m_hAttribDC, LOGPIXELSY));
    SetTopLeftOffset(m_sizeTopLeft);
}

void CPreviewDC::SetTopLeftOffset(CSize sizeTopLeft)
{
    m_sizeTopLeft = sizeTopLeft;
    if (m_hAttribDC == NULL || m_hDC == NULL)
        return;
    ::SetMapMode(m_hDC, MM_ANISOTROPIC);
    ::SetWindowExtEx(m_hDC, m_sizeWinExt.cx, m_sizeWinExt.cy, NULL);
    ::SetViewportExtEx(m_hDC, m_sizeVpExt.cx, m_sizeVpExt.cy, NULL);
    CPoint ptViewport;
    ::GetViewportOrgEx(m_hAttribDC, &ptViewport);
    PrinterDPtoScreenDP(&ptViewport);
    ptViewport += m_sizeTopLeft;
    ::SetViewportOrgEx(m_hDC, ptViewport.x, ptViewport.y, NULL);
    CPoint ptWindow;
    ::GetWindowOrgEx(m_hAttribDC, &ptWindow);
    ::SetWindowOrgEx(m_hDC, ptWindow.x, ptWindow.y, NULL);
}

void CPreviewDC::PrinterDPtoScreenDP(LPPOINT lpPoint) const
{
    if (m_hAttribDC == NULL)
        return;
    lpPoint->x = ScaleExtent(lpPoint->x, m_nScaleNum, ScreenPixelsPerInch(LOGPIXELSX), m_nScaleDen,
                             ::GetDeviceCaps(m_hAttribDC, LOGPIXELSX));
    lpPoint->y = ScaleExtent(lpPoint->y, m_nScaleNum, ScreenPixelsPerInch(LOGPIXELSY), m_nScaleDen,
                             ::GetDeviceCaps(m_hAttribDC, LOGPIXELSY));
}

void CPreviewDC::ClipToPage()
{
    if (m_hAttribDC == NULL || m_hDC == NULL)
        return;
    // One pixel more on every side hides the rounding of the printer-to-screen mapping.
    CPoint ptPage(::GetDeviceCaps(m_hAttribDC, HORZRES), ::GetDeviceCaps(m_hAttribDC, VERTRES));
    PrinterDPtoScreenDP(&ptPage);
    ptPage += m_sizeTopLeft;
    HRGN hPage = ::CreateRectRgn(m_sizeTopLeft.cx - 1, m_sizeTopLeft.cy - 1, ptPage.x + 1, ptPage.y + 1);
    ::ExtSelectClipRgn(m_hDC, hPage, RGN_AND);
    ::DeleteObject(hPage);
}
