// Dialog data exchange, in sections: CDataExchange and the failure prompts; text fields; buttons;
// list and combo boxes; scroll bars, sliders and controls; validation.
#include "framework/include/afxwin.h"
#include "framework/include/afxpriv.h"
#include "framework/include/afxcmn.h"

#include <errno.h>
#include <float.h>
#include <math.h>

// ---- CDataExchange and the failure prompts ----

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd), m_idLastControl(0), m_bEditLastControl(FALSE)
{
}

// Looks the control up and records it as the last one, which is how Fail and the DDV_ functions
// below know which control to act on. A missing control throws and leaves the previous record as
// it was.
HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND hWndCtrl = NULL;
    m_pDlgWnd->GetDlgItem(nIDC, &hWndCtrl);
    if (hWndCtrl == NULL)
        AfxThrowNotSupportedException();
    m_idLastControl = UINT(nIDC);
    // Reset here so that a button or list following a text field does not inherit its edit flag.
    m_bEditLastControl = FALSE;
    return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hWndCtrl = PrepareCtrl(nIDC);
    // Set after PrepareCtrl, which clears the flag.
    m_bEditLastControl = TRUE;
    return hWndCtrl;
}

// Ends in an exception on every path, so code after a failed exchange, such as the assignment to
// the caller's variable, does not run.
void CDataExchange::Fail()
{
    // While loading there is no entry to correct, so the focus stays where it is. An id of 0 means
    // that no control has been prepared yet.
    if (m_bSaveAndValidate && m_idLastControl != 0) {
        HWND hWndLastControl = NULL;
        m_pDlgWnd->GetDlgItem(int(m_idLastControl), &hWndLastControl);
        if (hWndLastControl != NULL) {
            ::SetFocus(hWndLastControl);
            // Selecting from 0 to -1 takes the whole text, so the next key typed replaces the
            // rejected entry. EM_SETSEL is an edit control message, hence the flag.
            if (m_bEditLastControl)
                ::SendMessage(hWndLastControl, EM_SETSEL, 0, -1);
        }
    }
    // AfxDlgProc takes a CUserException as already reported and shows no second message for it.
    AfxThrowUserException();
}

namespace {
// The application's string for nIDPrompt, else the built-in English text.
CString LoadPrompt(UINT nIDPrompt)
{
    CString strPrompt;
    // String resources are stored in blocks of 16, numbered (id >> 4) + 1, so string 100 would be
    // in block 7. When the block is absent, or LoadString fails for this id, control falls through
    // to the switch.
    if (::FindResource(AfxFindResourceHandle(MAKEINTRESOURCE((nIDPrompt >> 4) + 1), RT_STRING),
                       MAKEINTRESOURCE((nIDPrompt >> 4) + 1), RT_STRING) != NULL &&
        strPrompt.LoadString(nIDPrompt))
        return strPrompt;
    // The %1 and %2 in these texts are filled in by FailWithPrompt.
    switch (nIDPrompt) {
    case AFX_IDP_PARSE_INT:
        return _T("Please enter an integer.");
    case AFX_IDP_PARSE_REAL:
        return _T("Please enter a number.");
    case AFX_IDP_PARSE_INT_RANGE:
        return _T("Please enter an integer between %1 and %2.");
    case AFX_IDP_PARSE_REAL_RANGE:
        return _T("Please enter a number between %1 and %2.");
    case AFX_IDP_PARSE_STRING_SIZE:
        return _T("Please enter no more than %1 characters.");
    case AFX_IDP_PARSE_RADIO_BUTTON:
        return _T("Please select a button.");
    case AFX_IDP_PARSE_BYTE:
        return _T("Please enter an integer between 0 and 255.");
    case AFX_IDP_PARSE_UINT:
        return _T("Please enter a positive integer.");
    // An id without built-in text yields an empty prompt.
    default:
        return CString();
    }
}

// Shows the message first and calls Fail only once the box has closed, so that the focus then goes
// to the rejected control. Callers count on this not returning: they place the assignment of the
// new value straight after the failure check, with no else.
[[noreturn]] void FailWithPrompt(CDataExchange* pDX, UINT nIDPrompt, LPCTSTR lpsz1 = NULL,
                                 LPCTSTR lpsz2 = NULL)
{
    CString strPrompt = LoadPrompt(nIDPrompt);
    // Null arguments become empty strings, so both slots hold valid text even for prompts that use
    // one placeholder or none.
    LPCTSTR rglpsz[2] = {lpsz1 != NULL ? lpsz1 : _T(""), lpsz2 != NULL ? lpsz2 : _T("")};
    CString strMessage;
    AfxFormatStrings(strMessage, strPrompt, rglpsz, 2);
    AfxMessageBox(strMessage, MB_ICONEXCLAMATION, nIDPrompt);
    pDX->Fail();
}

CString GetText(HWND hWndCtrl)
{
    CString str;
    // The reported length excludes the terminator, while the size given to GetWindowText includes
    // it, hence the + 1.
    const int nLength = ::GetWindowTextLength(hWndCtrl);
    ::GetWindowText(hWndCtrl, str.GetBufferSetLength(nLength), nLength + 1);
    // GetWindowTextLength may report more than is finally copied; this recounts up to the
    // terminator.
    str.ReleaseBuffer();
    return str;
}

void SetTextIfChanged(HWND hWndCtrl, LPCTSTR lpszNew)
{
    // Setting equal text would still flicker and send EN_CHANGE.
    if (GetText(hWndCtrl) != lpszNew)
        ::SetWindowText(hWndCtrl, lpszNew);
}

// Signed and unsigned whole-field parsing: spaces around the number are allowed, nothing else.
bool ParseSigned(const CString& str, LONGLONG minVal, LONGLONG maxVal, LONGLONG& value)
{
    // Trimming works on a copy because the caller's string is const.
    CString s = str;
    s.Trim();
    if (s.IsEmpty())
        return false;
    LPTSTR pEnd = NULL;
    // wcstoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    const long long n = wcstoll(s, &pEnd, 10);
    // "12 3" stops at the inner space and "abc" at its first letter, so *pEnd is not zero and both
    // fail. ERANGE needs its own test: an overflowing number comes back clamped to the LONGLONG
    // limits, which the range test would accept for a LONGLONG field.
    if (errno == ERANGE || pEnd == NULL || *pEnd != 0 || n < minVal || n > maxVal)
        return false;
    value = n;
    return true;
}

bool ParseUnsigned(const CString& str, ULONGLONG maxVal, ULONGLONG& value)
{
    CString s = str;
    s.Trim();
    // wcstoull accepts a minus sign and wraps the result: "-1" would come back as ULLONG_MAX and
    // pass for a ULONGLONG field.
    if (s.IsEmpty() || s[0] == _T('-'))
        return false;
    LPTSTR pEnd = NULL;
    errno = 0;
    const unsigned long long n = wcstoull(s, &pEnd, 10);
    if (errno == ERANGE || pEnd == NULL || *pEnd != 0 || n > maxVal)
        return false;
    value = n;
    return true;
}

// Shared body for the signed DDX_Text overloads. Saving parses into 64 bits and narrows
// afterwards; on bad input FailWithPrompt throws, so the caller's variable keeps its old value.
template <class T>
void TextSigned(CDataExchange* pDX, int nIDC, T& value, LONGLONG minVal, LONGLONG maxVal, UINT nIDPrompt)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        LONGLONG n = 0;
        if (!ParseSigned(GetText(hWndCtrl), minVal, maxVal, n))
            FailWithPrompt(pDX, nIDPrompt);
        // The narrowing loses nothing, because the overloads pass the limits of T as minVal and
        // maxVal.
        value = T(n);
    } else {
        CString str;
        str.Format(_T("%lld"), static_cast<long long>(value));
        SetTextIfChanged(hWndCtrl, str);
    }
}

// Unsigned counterpart of TextSigned. It needs no lower bound, since ParseUnsigned refuses a
// leading minus sign.
template <class T> void TextUnsigned(CDataExchange* pDX, int nIDC, T& value, ULONGLONG maxVal, UINT nIDPrompt)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        ULONGLONG n = 0;
        if (!ParseUnsigned(GetText(hWndCtrl), maxVal, n))
            FailWithPrompt(pDX, nIDPrompt);
        value = T(n);
    } else {
        CString str;
        str.Format(_T("%llu"), static_cast<unsigned long long>(value));
        SetTextIfChanged(hWndCtrl, str);
    }
}

// nDigits matters only for loading; saving takes whatever precision the user typed.
void TextFloating(CDataExchange* pDX, int nIDC, double& value, int nDigits)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        CString s = GetText(hWndCtrl);
        s.Trim();
        LPTSTR pEnd = NULL;
        const double d = s.IsEmpty() ? 0.0 : _tcstod(s, &pEnd);
        // An overflowing entry such as "1e999" becomes infinity, which isfinite rejects along with
        // a typed "inf" or "nan". For an empty field the first test decides, as pEnd is still
        // null.
        if (s.IsEmpty() || pEnd == NULL || *pEnd != 0 || !isfinite(d))
            FailWithPrompt(pDX, AFX_IDP_PARSE_REAL);
        value = d;
    } else {
        CString str;
        // With six digits, 2.50 is shown as 2.5 and 1234567 as 1.23457e+06.
        str.Format(_T("%.*g"), nDigits, value);
        SetTextIfChanged(hWndCtrl, str);
    }
}

// Turns a limit into text for a prompt placeholder. The temporary string lives until the full call
// expression ends, so its pointer stays valid inside FailWithPrompt.
CString ToText(LONGLONG n)
{
    CString str;
    str.Format(_T("%lld"), static_cast<long long>(n));
    return str;
}

CString ToTextUnsigned(ULONGLONG n)
{
    CString str;
    str.Format(_T("%llu"), static_cast<unsigned long long>(n));
    return str;
}

// Callers pass the same digit count that DDX_Text uses for the type, so a limit reads as the field
// itself would show it.
CString ToTextReal(double d, int nDigits)
{
    CString str;
    str.Format(_T("%.*g"), nDigits, d);
    return str;
}
} // namespace

// ---- text fields ----

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value)
{
    // Typing 256 already fails here with the byte prompt, before a DDV_MinMaxByte placed after
    // this call can run.
    TextUnsigned(pDX, nIDC, value, 255, AFX_IDP_PARSE_BYTE);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, short& value)
{
    TextSigned(pDX, nIDC, value, SHRT_MIN, SHRT_MAX, AFX_IDP_PARSE_INT);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    TextSigned(pDX, nIDC, value, INT_MIN, INT_MAX, AFX_IDP_PARSE_INT);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    TextUnsigned(pDX, nIDC, value, UINT_MAX, AFX_IDP_PARSE_UINT);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, long& value)
{
    TextSigned(pDX, nIDC, value, LONG_MIN, LONG_MAX, AFX_IDP_PARSE_INT);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value)
{
    TextUnsigned(pDX, nIDC, value, ULONG_MAX, AFX_IDP_PARSE_UINT);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, LONGLONG& value)
{
    TextSigned(pDX, nIDC, value, LLONG_MIN, LLONG_MAX, AFX_IDP_PARSE_INT);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, ULONGLONG& value)
{
    TextUnsigned(pDX, nIDC, value, ULLONG_MAX, AFX_IDP_PARSE_UINT);
}

// Any text is accepted, so saving has no parse failure; a length limit comes from a DDV_MaxChars
// call after this one.
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = GetText(hWndCtrl);
    else
        SetTextIfChanged(hWndCtrl, value);
}

// nMaxLen counts the terminator: with 10, the edit control lets the user type 9 characters and
// GetWindowText copies at most 9 plus the terminating zero.
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, LPTSTR value, int nMaxLen)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        ::GetWindowText(hWndCtrl, value, nMaxLen);
    } else {
        ::SendMessage(hWndCtrl, EM_LIMITTEXT, WPARAM(nMaxLen - 1), 0);
        SetTextIfChanged(hWndCtrl, value);
    }
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, float& value)
{
    // Goes through a double so that TextFloating can serve both types. 0.1f widens to about
    // 0.10000000149, but FLT_DIG (6) digits still show 0.1.
    double d = value;
    TextFloating(pDX, nIDC, d, FLT_DIG);
    if (pDX->m_bSaveAndValidate) {
        // 1e39 is finite as a double, so TextFloating accepts it, yet it lies beyond FLT_MAX
        // (about 3.4e38) and has no float value. The check comes before value is touched.
        if (fabs(d) > FLT_MAX)
            FailWithPrompt(pDX, AFX_IDP_PARSE_REAL);
        value = float(d);
    }
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    TextFloating(pDX, nIDC, value, DBL_DIG);
}

// ---- buttons ----

void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = int(::SendMessage(hWndCtrl, BM_GETCHECK, 0, 0));
    else
        ::SendMessage(hWndCtrl, BM_SETCHECK, WPARAM(value), 0);
}

// Maps a radio group to the zero-based position of its checked button, with -1 for none checked.
// nIDC must be the first button of the group, since the walk only goes forward in window order.
void AFXAPI DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = -1;
    // The group runs from nIDC to the next control with WS_GROUP.
    int iButton = 0;
    // The test comes last because the first button normally carries WS_GROUP itself and would
    // otherwise end the walk at once.
    do {
        // Other controls inside the group are passed over without taking a number: a button, a
        // label and a button count as 0 and 1.
        if (::SendMessage(hWndCtrl, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
            if (pDX->m_bSaveAndValidate) {
                if (::SendMessage(hWndCtrl, BM_GETCHECK, 0, 0) != 0)
                    value = iButton;
            } else {
                ::SendMessage(hWndCtrl, BM_SETCHECK, iButton == value, 0);
            }
            iButton++;
        }
        hWndCtrl = ::GetWindow(hWndCtrl, GW_HWNDNEXT);
    } while (hWndCtrl != NULL && !(::GetWindowLongPtr(hWndCtrl, GWL_STYLE) & WS_GROUP));
}

// ---- list and combo boxes ----

namespace {
// List and combo boxes differ here only in their message numbers, so the caller passes those. A
// negative length is the control's error answer and gives an empty string.
CString ListText(HWND hWndCtrl, int nIndex, UINT nGetLen, UINT nGetText)
{
    CString str;
    const LRESULT nLength = ::SendMessage(hWndCtrl, nGetLen, WPARAM(nIndex), 0);
    if (nLength < 0)
        return str;
    ::SendMessage(hWndCtrl, nGetText, WPARAM(nIndex),
                  reinterpret_cast<LPARAM>(str.GetBufferSetLength(int(nLength))));
    str.ReleaseBuffer();
    return str;
}
} // namespace

// Saving with no selection gives an empty string. Loading uses LB_SELECTSTRING, which matches the
// start of an item regardless of case, so "Ban" selects "Banana"; use DDX_LBStringExact where that
// is too loose.
void AFXAPI DDX_LBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        const int nIndex = int(::SendMessage(hWndCtrl, LB_GETCURSEL, 0, 0));
        value = nIndex != LB_ERR ? ListText(hWndCtrl, nIndex, LB_GETTEXTLEN, LB_GETTEXT) : CString();
    } else if (::SendMessage(hWndCtrl, LB_SELECTSTRING, WPARAM(-1),
                             reinterpret_cast<LPARAM>(LPCTSTR(value))) == LB_ERR) {
        ::SendMessage(hWndCtrl, LB_SETCURSEL, WPARAM(-1), 0);
    }
}

// Differs from DDX_LBString only in loading, where the whole item text must match, though still
// regardless of case.
void AFXAPI DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        DDX_LBString(pDX, nIDC, value);
        return;
    }
    // The -1 start index searches the list from its top. This message only finds the item, so
    // selecting it, or clearing the selection, is a separate step.
    const LRESULT nIndex =
        ::SendMessage(hWndCtrl, LB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(LPCTSTR(value)));
    ::SendMessage(hWndCtrl, LB_SETCURSEL, nIndex == LB_ERR ? WPARAM(-1) : WPARAM(nIndex), 0);
}

// LB_ERR is -1, and setting -1 clears the selection, so "nothing selected" passes through both
// directions as -1.
void AFXAPI DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = int(::SendMessage(hWndCtrl, LB_GETCURSEL, 0, 0));
    else
        ::SendMessage(hWndCtrl, LB_SETCURSEL, WPARAM(index), 0);
}

// With an edit field the saved value is the text shown, whether or not it is in the list; without
// one it is the selected item, or empty if there is none.
void AFXAPI DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    // The low two bits of the style hold the combo box type, and CBS_DROPDOWNLIST is the type
    // without an edit field.
    const bool bHasEdit = (::GetWindowLongPtr(hWndCtrl, GWL_STYLE) & 0x3) != CBS_DROPDOWNLIST;
    if (pDX->m_bSaveAndValidate) {
        if (bHasEdit) {
            value = GetText(hWndCtrl);
        } else {
            const int nIndex = int(::SendMessage(hWndCtrl, CB_GETCURSEL, 0, 0));
            value = nIndex != CB_ERR ? ListText(hWndCtrl, nIndex, CB_GETLBTEXTLEN, CB_GETLBTEXT) : CString();
        }
    } else if (::SendMessage(hWndCtrl, CB_SELECTSTRING, WPARAM(-1),
                             reinterpret_cast<LPARAM>(LPCTSTR(value))) == CB_ERR) {
        // A value matching no item can still be shown in an edit field. A drop-down list can show
        // only its own items, so its selection is cleared instead.
        if (bHasEdit)
            SetTextIfChanged(hWndCtrl, value);
        else
            ::SendMessage(hWndCtrl, CB_SETCURSEL, WPARAM(-1), 0);
    }
}

// Saving is left to DDX_CBString; loading asks for a match of the whole item text, so "Ban" does
// not select "Banana" but goes into the edit field if there is one.
void AFXAPI DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        DDX_CBString(pDX, nIDC, value);
        return;
    }
    const LRESULT nIndex =
        ::SendMessage(hWndCtrl, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(LPCTSTR(value)));
    if (nIndex != CB_ERR)
        ::SendMessage(hWndCtrl, CB_SETCURSEL, WPARAM(nIndex), 0);
    else if ((::GetWindowLongPtr(hWndCtrl, GWL_STYLE) & 0x3) != CBS_DROPDOWNLIST)
        SetTextIfChanged(hWndCtrl, value);
    else
        ::SendMessage(hWndCtrl, CB_SETCURSEL, WPARAM(-1), 0);
}

// As with DDX_LBIndex, -1 stands for no selection in both directions.
void AFXAPI DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = int(::SendMessage(hWndCtrl, CB_GETCURSEL, 0, 0));
    else
        ::SendMessage(hWndCtrl, CB_SETCURSEL, WPARAM(index), 0);
}

// ---- scroll bars, sliders and controls ----

void AFXAPI DDX_Scroll(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = ::GetScrollPos(hWndCtrl, SB_CTL);
    else
        ::SetScrollPos(hWndCtrl, SB_CTL, value, TRUE);
}

// TBM_SETPOS takes the position in its last argument; the TRUE before it asks for a redraw.
void AFXAPI DDX_Slider(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = int(::SendMessage(hWndCtrl, TBM_GETPOS, 0, 0));
    else
        ::SendMessage(hWndCtrl, TBM_SETPOS, TRUE, value);
}

void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // The control is attached on the first exchange only; later passes, loading or saving, return
    // here. They also skip PrepareCtrl, so the last-control record still names the control before
    // this one.
    if (rControl.m_hWnd != NULL)
        return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(hWndCtrl))
        AfxThrowNotSupportedException();
}

// ---- validation ----

void AFXAPI DDV_MaxChars(CDataExchange* pDX, CString const& value, int nChars)
{
    if (pDX->m_bSaveAndValidate && value.GetLength() > nChars)
        FailWithPrompt(pDX, AFX_IDP_PARSE_STRING_SIZE, ToText(nChars));
    // After a combo box or list the edit flag is clear, and no limit is sent.
    if (!pDX->m_bSaveAndValidate && pDX->m_idLastControl != 0 && pDX->m_bEditLastControl) {
        HWND hWndLastControl = NULL;
        pDX->m_pDlgWnd->GetDlgItem(int(pDX->m_idLastControl), &hWndLastControl);
        ::SendMessage(hWndLastControl, EM_LIMITTEXT, WPARAM(nChars), 0);
    }
}

namespace {
// Both bounds are allowed values. The check runs only when saving, so an out-of-range variable is
// still loaded and shown.
void MinMaxSigned(CDataExchange* pDX, LONGLONG value, LONGLONG minVal, LONGLONG maxVal)
{
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        FailWithPrompt(pDX, AFX_IDP_PARSE_INT_RANGE, ToText(minVal), ToText(maxVal));
}

// Kept apart from MinMaxSigned because large ULONGLONG values would turn negative as LONGLONG.
void MinMaxUnsigned(CDataExchange* pDX, ULONGLONG value, ULONGLONG minVal, ULONGLONG maxVal)
{
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        FailWithPrompt(pDX, AFX_IDP_PARSE_INT_RANGE, ToTextUnsigned(minVal), ToTextUnsigned(maxVal));
}

// nDigits affects only the wording of the prompt; the comparison uses the full double values.
void MinMaxReal(CDataExchange* pDX, double value, double minVal, double maxVal, int nDigits)
{
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        FailWithPrompt(pDX, AFX_IDP_PARSE_REAL_RANGE, ToTextReal(minVal, nDigits),
                       ToTextReal(maxVal, nDigits));
}
} // namespace

void AFXAPI DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal)
{
    MinMaxUnsigned(pDX, value, minVal, maxVal);
}

void AFXAPI DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal)
{
    MinMaxSigned(pDX, value, minVal, maxVal);
}

void AFXAPI DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    MinMaxSigned(pDX, value, minVal, maxVal);
}

void AFXAPI DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal)
{
    MinMaxSigned(pDX, value, minVal, maxVal);
}

void AFXAPI DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    MinMaxUnsigned(pDX, value, minVal, maxVal);
}

void AFXAPI DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal)
{
    MinMaxUnsigned(pDX, value, minVal, maxVal);
}

void AFXAPI DDV_MinMaxLongLong(CDataExchange* pDX, LONGLONG value, LONGLONG minVal, LONGLONG maxVal)
{
    MinMaxSigned(pDX, value, minVal, maxVal);
}

void AFXAPI DDV_MinMaxFloat(CDataExchange* pDX, float const& value, float minVal, float maxVal)
{
    // Widening float to double is exact, so the comparison gives the same answer as one made in
    // float.
    MinMaxReal(pDX, value, minVal, maxVal, FLT_DIG);
}

void AFXAPI DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal)
{
    MinMaxReal(pDX, value, minVal, maxVal, DBL_DIG);
}

// Also relies on the last prepared control, so it must directly follow the slider's DDX_ call.
// When loading, only the second range message asks for a redraw, so the slider is repainted once
// for both bounds.
void AFXAPI DDV_MinMaxSlider(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal)
{
    if (pDX->m_bSaveAndValidate) {
        MinMaxUnsigned(pDX, value, minVal, maxVal);
        return;
    }
    // Loading sets the slider's range from the bounds.
    HWND hWndLastControl = NULL;
    pDX->m_pDlgWnd->GetDlgItem(int(pDX->m_idLastControl), &hWndLastControl);
    ::SendMessage(hWndLastControl, TBM_SETRANGEMIN, FALSE, LPARAM(minVal));
    ::SendMessage(hWndLastControl, TBM_SETRANGEMAX, TRUE, LPARAM(maxVal));
}
