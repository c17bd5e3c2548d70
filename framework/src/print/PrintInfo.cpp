// CPrintInfo: a print job's page range, current page and print dialog.
#include "framework/include/afxwin.h"
#include "framework/include/afxdlgs.h"
#include "framework/include/afxext.h"

namespace {
// The largest value a WORD can hold, so SetMaxPage stores it without loss.
constexpr UINT kUnknownLastPage = 0xFFFF;
} // namespace

CPrintInfo::CPrintInfo()
    : m_pPD(new CPrintDialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION)), m_bDocObject(FALSE),
      m_dwFlags(0), m_nOffsetPage(0), m_bPreview(FALSE), m_bDirect(FALSE), m_bContinuePrinting(TRUE),
      m_nCurPage(1), m_nNumPreviewPages(0), m_lpUserData(NULL), m_nJobNumber(SP_ERROR)
{
    // The limits are written through m_pPD into the dialog's own structure, so the dialog must
    // exist first.
    SetMinPage(1);
    SetMaxPage(kUnknownLastPage);
}

CPrintInfo::~CPrintInfo()
{
    delete m_pPD;
}

// The page limits live in the PRINTDLG as 16-bit values, so a page number has to lie within 0 to
// 65535.
void CPrintInfo::SetMinPage(UINT nMinPage)
{
    m_pPD->m_pd.nMinPage = WORD(nMinPage);
}

void CPrintInfo::SetMaxPage(UINT nMaxPage)
{
    m_pPD->m_pd.nMaxPage = WORD(nMaxPage);
}

UINT CPrintInfo::GetMinPage() const
{
    return m_pPD->m_pd.nMinPage;
}

UINT CPrintInfo::GetMaxPage() const
{
    return m_pPD->m_pd.nMaxPage;
}

// Returned as the dialog holds it, without being fitted to the minimum and maximum page.
UINT CPrintInfo::GetFromPage() const
{
    return m_pPD->m_pd.nFromPage;
}

UINT CPrintInfo::GetToPage() const
{
    return m_pPD->m_pd.nToPage;
}

UINT CPrintInfo::GetOffsetPage() const
{
    return m_nOffsetPage;
}
