// CRichEditCtrl: creation (loading the rich edit library once) and formatting helpers.
#include "framework/include/afxwin.h"
#include "framework/include/afxcmn.h"

// Creates a rich edit window and reads or sets its formatting by sending it messages. Create first
// loads the library that registers the window class, since CWnd::Create would not find the class
// without it. The format helpers fill in cbSize themselves, because the control uses it to tell
// which structure it was given; for the Set calls the caller still fills the mask and values.
IMPLEMENT_DYNAMIC(CRichEditCtrl, CWnd)

namespace {
// Loaded for the process on first use; the library stays until the process ends, as windows of its
// classes may live that long.
BOOL LoadRichEdit()
{
    // The static is set once, so a failed load is remembered and later calls fail too.
    static const HMODULE s_hRichEdit = ::LoadLibrary(_T("riched20.dll"));
    return s_hRichEdit != NULL;
}
} // namespace

BOOL CRichEditCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return LoadRichEdit() && CWnd::Create(RICHEDIT_CLASS, NULL, dwStyle, rect, pParentWnd, nID);
}

CString CRichEditCtrl::GetSelText() const
{
    CHARRANGE cr = {};
    GetSel(cr);
    CString str;
    // A selection from 3 to 8 needs 5 characters. An empty one gives 0, and the buffer still has
    // room for the terminator that the control writes.
    const int nLength = cr.cpMax > cr.cpMin ? int(cr.cpMax - cr.cpMin) : 0;
    const LRESULT nCopied =
        SendMessage(EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(str.GetBufferSetLength(nLength)));
    // The length becomes what the control reports as copied, which may be less than was asked for.
    str.ReleaseBuffer(int(nCopied));
    return str;
}

DWORD CRichEditCtrl::GetDefaultCharFormat(CHARFORMAT& cf) const
{
    cf.cbSize = sizeof(cf);
    return DWORD(SendMessage(EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf)));
}

DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMAT& cf) const
{
    cf.cbSize = sizeof(cf);
    return DWORD(SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf)));
}

BOOL CRichEditCtrl::SetDefaultCharFormat(CHARFORMAT& cf)
{
    cf.cbSize = sizeof(cf);
    return BOOL(SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf)));
}

BOOL CRichEditCtrl::SetSelectionCharFormat(CHARFORMAT& cf)
{
    cf.cbSize = sizeof(cf);
    return BOOL(SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf)));
}

BOOL CRichEditCtrl::SetWordCharFormat(CHARFORMAT& cf)
{
    cf.cbSize = sizeof(cf);
    // SCF_WORD works together with SCF_SELECTION and widens the change to the selected word or
    // words.
    return BOOL(SendMessage(EM_SETCHARFORMAT, SCF_SELECTION | SCF_WORD, reinterpret_cast<LPARAM>(&cf)));
}

DWORD CRichEditCtrl::GetParaFormat(PARAFORMAT& pf) const
{
    pf.cbSize = sizeof(pf);
    return DWORD(SendMessage(EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf)));
}

BOOL CRichEditCtrl::SetParaFormat(PARAFORMAT& pf)
{
    pf.cbSize = sizeof(pf);
    return BOOL(SendMessage(EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf)));
}
