// CColorDialog: the run and the process's custom colours.
#include "framework/include/afxwin.h"
#include "framework/include/afxdlgs.h"

// Fills a CHOOSECOLOR record and runs the system colour dialog on it. The custom colours are one
// static array for the whole process, white at first, so colours the user defines in one dialog
// appear in the next.
IMPLEMENT_DYNAMIC(CColorDialog, CCommonDialog)

COLORREF* PASCAL CColorDialog::GetSavedCustomColors()
{
    static COLORREF s_customColors[16] = {
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};
    return s_customColors;
}

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_cc()
{
    m_cc.lStructSize = sizeof(m_cc);
    m_cc.lpCustColors = GetSavedCustomColors();
    m_cc.Flags = dwFlags;
    m_cc.rgbResult = clrInit;
    // Zero is black, which the dialog selects anyway without CC_RGBINIT, so the flag is needed
    // only for other colours.
    if (clrInit != 0)
        m_cc.Flags |= CC_RGBINIT;
}

INT_PTR CColorDialog::DoModal()
{
    return RunCommonDialog(&::ChooseColor, &m_cc, &CHOOSECOLOR::hwndOwner);
}
