// CFontDialog: the initial font and the run.
#include "framework/include/afxwin.h"
#include "framework/include/afxdlgs.h"

// Prepares the CHOOSEFONT structure in the constructor and runs the system font dialog on it in
// DoModal.
IMPLEMENT_DYNAMIC(CFontDialog, CCommonDialog)

CFontDialog::CFontDialog(LPLOGFONT lplfInitial, DWORD dwFlags, CDC* pdcPrinter, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_cf(), m_lf(), m_szStyleName()
{
    m_cf.lStructSize = sizeof(m_cf);
    // The structure points at this object's own font and style buffers, so they must outlive the
    // dialog run.
    m_cf.lpLogFont = &m_lf;
    m_cf.Flags = dwFlags | CF_USESTYLE;
    m_cf.lpszStyle = m_szStyleName;
    if (lplfInitial != NULL) {
        // The caller's font is copied, so the dialog works on m_lf and leaves the caller's
        // structure alone.
        m_lf = *lplfInitial;
        m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    }
    if (pdcPrinter != NULL) {
        m_cf.hDC = pdcPrinter->m_hDC;
        m_cf.Flags |= CF_PRINTERFONTS;
    }
}

INT_PTR CFontDialog::DoModal()
{
    return RunCommonDialog(&::ChooseFont, &m_cf, &CHOOSEFONT::hwndOwner);
}
