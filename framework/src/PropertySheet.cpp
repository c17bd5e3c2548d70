// CPropertySheet, in sections: construction; pages; the page array and the sheet callback;
// modeless and modal runs; messages.
#include "framework/include/afxwin.h"
#include "framework/include/afxcmn.h"
#include "framework/include/afxdlgs.h"

// Runs a property sheet, modeless or modal, through the system's PropertySheet call. Before a run,
// BuildPropPageArray copies the records of the pages in m_pages into one block, and the styles are
// left in the thread state for the sheet callback to write into the template. A creation hook then
// ties the new window to this object. Until m_hWnd is set, calls about pages work on the stored
// header and page list; after that they go to the window as PSM_ messages. A modal run leaves its
// outcome in m_nModalResult.
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
ON_WM_CLOSE()
ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

namespace {
const DWORD kDefaultSheetStyle =
    DS_MODALFRAME | DS_3DLOOK | DS_CONTEXTHELP | DS_SETFONT | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU;
}

// ---- construction ----

CPropertySheet::CPropertySheet() : m_psh(), m_pParentWnd(NULL), m_bStacked(TRUE), m_bModeless(FALSE)
{
    CommonConstruct(NULL, 0);
}

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_psh(), m_pParentWnd(NULL), m_bStacked(TRUE), m_bModeless(FALSE)
{
    Construct(nIDCaption, pParentWnd, iSelectPage);
}

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_psh(), m_pParentWnd(NULL), m_bStacked(TRUE), m_bModeless(FALSE)
{
    Construct(pszCaption, pParentWnd, iSelectPage);
}

CPropertySheet::~CPropertySheet()
{
    // The block comes from calloc in BuildPropPageArray; before the first build the pointer is
    // null, which free accepts.
    free(const_cast<PROPSHEETPAGE*>(m_psh.ppsp));
    m_psh.ppsp = NULL;
}

void CPropertySheet::Construct(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    if (!m_strCaption.LoadString(nIDCaption))
        AfxThrowResourceException();
    CommonConstruct(pParentWnd, iSelectPage);
}

void CPropertySheet::Construct(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    m_strCaption = pszCaption;
    CommonConstruct(pParentWnd, iSelectPage);
}

void CPropertySheet::CommonConstruct(CWnd* pParentWnd, UINT iSelectPage)
{
    // The old array must go before memset wipes its pointer. This relies on the constructors
    // having zeroed m_psh first.
    free(const_cast<PROPSHEETPAGE*>(m_psh.ppsp));
    memset(&m_psh, 0, sizeof(m_psh));
    m_psh.dwSize = sizeof(m_psh);
    m_psh.dwFlags = PSH_PROPSHEETPAGE | PSH_USECALLBACK;
    // The header borrows the string's buffer, so each change of m_strCaption must set pszCaption
    // again, as SetTitle does.
    m_psh.pszCaption = m_strCaption;
    m_psh.nStartPage = iSelectPage;
    m_psh.pfnCallback = &PropSheetCallback;
    m_pParentWnd = pParentWnd;
}

// ---- pages ----

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    ENSURE(pPage != NULL);
    m_pages.Add(pPage);
    if (m_hWnd == NULL)
        return;
    // A live sheet takes its own copy of the page record.
    PROPSHEETPAGE psp;
    // Work on a copy, because preparing the template rewrites its flags and template pointer, and
    // the page's own record must stay usable for another run.
    memcpy(&psp, &pPage->m_psp, pPage->m_psp.dwSize);
    pPage->PreProcessPageTemplate(psp, (m_psh.dwFlags & (PSH_WIZARD | PSH_WIZARD97)) != 0);
    HPROPSHEETPAGE hPage = ::CreatePropertySheetPage(&psp);
    if (hPage == NULL)
        AfxThrowMemoryException();
    // The handle belongs to this code until the sheet accepts it, so a refused page is destroyed
    // here.
    if (!SendMessage(PSM_ADDPAGE, 0, reinterpret_cast<LPARAM>(hPage))) {
        ::DestroyPropertySheetPage(hPage);
        AfxThrowMemoryException();
    }
}

void CPropertySheet::RemovePage(CPropertyPage* pPage)
{
    const int nPage = GetPageIndex(pPage);
    if (nPage >= 0)
        RemovePage(nPage);
}

// nPage must be a valid index. Later pages move down by one in both the window and the array,
// which keeps their indexes in step.
void CPropertySheet::RemovePage(int nPage)
{
    if (m_hWnd != NULL)
        SendMessage(PSM_REMOVEPAGE, WPARAM(nPage));
    m_pages.RemoveAt(nPage);
}

int CPropertySheet::GetPageCount() const
{
    // Without a window the array is the count; a live sheet is asked through its tabs.
    if (m_hWnd == NULL)
        return int(m_pages.GetSize());
    CTabCtrl* pTab = GetTabControl();
    return pTab != NULL ? pTab->GetItemCount() : 0;
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage)
{
    for (int i = 0; i < int(m_pages.GetSize()); i++)
        if (GetPage(i) == pPage)
            return i;
    return -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    if (m_hWnd == NULL)
        return GetPage(int(m_psh.nStartPage));
    // Only a window already tied to a framework object is found, so a page without one gives NULL.
    CWnd* pPage = CWnd::FromHandlePermanent(reinterpret_cast<HWND>(SendMessage(PSM_GETCURRENTPAGEHWND)));
    return pPage != NULL && pPage->IsKindOf(RUNTIME_CLASS(CPropertyPage)) ? static_cast<CPropertyPage*>(pPage)
                                                                          : NULL;
}

int CPropertySheet::GetActiveIndex() const
{
    if (m_hWnd == NULL)
        return int(m_psh.nStartPage);
    CTabCtrl* pTab = GetTabControl();
    return pTab != NULL ? pTab->GetCurSel() : -1;
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (m_hWnd == NULL) {
        // The index is only stored and takes effect when the sheet is next created.
        m_psh.nStartPage = UINT(nPage);
        return TRUE;
    }
    return BOOL(SendMessage(PSM_SETCURSEL, WPARAM(nPage)));
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage)
{
    const int nPage = GetPageIndex(pPage);
    return nPage >= 0 && SetActivePage(nPage);
}

CTabCtrl* CPropertySheet::GetTabControl() const
{
    // FromHandle may return a temporary wrapper, so use the pointer at once and do not keep it.
    return static_cast<CTabCtrl*>(CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(PSM_GETTABCONTROL))));
}

void CPropertySheet::SetTitle(LPCTSTR lpszText, UINT nStyle)
{
    m_strCaption = lpszText;
    m_psh.pszCaption = m_strCaption;
    // Only the PSH_PROPTITLE bit is taken from nStyle; the other header flags keep their values.
    m_psh.dwFlags = (m_psh.dwFlags & ~PSH_PROPTITLE) | (nStyle & PSH_PROPTITLE);
    if (m_hWnd != NULL)
        SendMessage(PSM_SETTITLE, nStyle, reinterpret_cast<LPARAM>(lpszText));
}

// ---- the page array and the sheet callback ----

void CPropertySheet::BuildPropPageArray()
{
    free(const_cast<PROPSHEETPAGE*>(m_psh.ppsp));
    // Cleared at once, so that a throw below cannot leave a freed pointer for the destructor.
    m_psh.ppsp = NULL;
    size_t nBytes = 0;
    for (int i = 0; i < int(m_pages.GetSize()); i++)
        nBytes += GetPage(i)->m_psp.dwSize;
    // calloc may return NULL for zero bytes, which would look like a memory failure on a sheet
    // without pages.
    BYTE* pArray = static_cast<BYTE*>(calloc(nBytes > 0 ? nBytes : 1, 1));
    if (pArray == NULL)
        AfxThrowMemoryException();
    // Stored before the pages are prepared: if one throws, the destructor or the next build still
    // frees the block.
    m_psh.ppsp = reinterpret_cast<PROPSHEETPAGE*>(pArray);
    const BOOL bWizard = (m_psh.dwFlags & (PSH_WIZARD | PSH_WIZARD97)) != 0;
    BYTE* p = pArray;
    for (int i = 0; i < int(m_pages.GetSize()); i++) {
        CPropertyPage* pPage = GetPage(i);
        PROPSHEETPAGE* ppsp = reinterpret_cast<PROPSHEETPAGE*>(p);
        memcpy(ppsp, &pPage->m_psp, pPage->m_psp.dwSize);
        if (!pPage->m_strHeaderTitle.IsEmpty()) {
            // The header texts go into the copy only and point into the page's strings, which the
            // page must keep alive.
            ppsp->pszHeaderTitle = pPage->m_strHeaderTitle;
            ppsp->dwFlags |= PSP_USEHEADERTITLE;
        }
        if (!pPage->m_strHeaderSubTitle.IsEmpty()) {
            ppsp->pszHeaderSubTitle = pPage->m_strHeaderSubTitle;
            ppsp->dwFlags |= PSP_USEHEADERSUBTITLE;
        }
        pPage->PreProcessPageTemplate(*ppsp, bWizard);
        // Pages may have records of different sizes, so the step is each record's own. With sizes
        // 40 and 56, the second starts at byte 40 and the block holds 96.
        p += pPage->m_psp.dwSize;
    }
    m_psh.nPages = UINT(m_pages.GetSize());
}

int CALLBACK CPropertySheet::PropSheetCallback(HWND, UINT message, LPARAM lParam)
{
    if (message != PSCB_PRECREATE)
        return 0;
    // The callback gets no object, so Create and DoModal pass the wanted styles through the thread
    // state just before calling PropertySheet.
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    // The template may be plain or extended; its style words sit at different places.
    DWORD* pdwStyle;
    DWORD* pdwExStyle;
    WORD* pWords = reinterpret_cast<WORD*>(lParam);
    // An extended template has 0xFFFF as its second word, then a help ID, the extended style at
    // word 4 and the style at word 6. A plain one starts with the style, followed by the extended
    // style at word 2.
    if (pWords[1] == 0xFFFF) {
        pdwExStyle = reinterpret_cast<DWORD*>(pWords + 4);
        pdwStyle = reinterpret_cast<DWORD*>(pWords + 6);
    } else {
        pdwStyle = reinterpret_cast<DWORD*>(pWords);
        pdwExStyle = reinterpret_cast<DWORD*>(pWords + 2);
    }
    // DS_SETFONT tells whether font data follows in the template, so the template's own bit must
    // win over the wanted style; otherwise the system would misread what comes next.
    const DWORD dwStyle = (*pdwStyle & DS_SETFONT) ? (pState->m_dwPropStyle | DS_SETFONT)
                                                   : (pState->m_dwPropStyle & ~DS_SETFONT);
    if (*pdwStyle == dwStyle && *pdwExStyle == pState->m_dwPropExStyle)
        return 0;
    *pdwStyle = dwStyle;
    *pdwExStyle = pState->m_dwPropExStyle;
    return 1;
}

// ---- modeless and modal runs ----

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle)
{
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    pState->m_dwPropStyle = dwStyle == DWORD(-1) ? kDefaultSheetStyle : dwStyle;
    pState->m_dwPropExStyle = dwExStyle;
    m_psh.dwFlags |= PSH_MODELESS | PSH_USECALLBACK;
    m_psh.pfnCallback = &PropSheetCallback;
    // A parent given here takes the place of the constructor's for this run.
    m_psh.hwndParent = pParentWnd != NULL ? pParentWnd->GetSafeHwnd() : m_pParentWnd->GetSafeHwnd();
    m_bModeless = TRUE;
    BuildPropPageArray();

    AfxHookWindowCreate(this);
    const INT_PTR nResult = ::PropertySheet(&m_psh);
    if (!AfxUnhookWindowCreate())
        PostNcDestroy();
    // Both 0 and -1 count as failure, and m_hWnd confirms that the hook tied the window to this
    // object.
    return nResult != 0 && nResult != -1 && m_hWnd != NULL;
}

INT_PTR CPropertySheet::DoModal()
{
    HWND hWndTop = NULL;
    HWND hWndParent = CWnd::GetSafeOwner_(m_pParentWnd->GetSafeHwnd(), &hWndTop);
    // Records whether this call disabled the parent, so a parent that was already disabled stays
    // so afterwards.
    BOOL bEnableParent = FALSE;
    if (hWndParent != NULL && ::IsWindowEnabled(hWndParent)) {
        ::EnableWindow(hWndParent, FALSE);
        bEnableParent = TRUE;
    }
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    // The sheet starts hidden; MLF_SHOWONIDLE lets the loop show it once the first messages are
    // handled.
    pState->m_dwPropStyle = kDefaultSheetStyle & ~WS_VISIBLE;
    pState->m_dwPropExStyle = 0;
    // A modal sheet is a modeless one run by the framework's modal loop.
    m_psh.dwFlags |= PSH_MODELESS | PSH_USECALLBACK;
    m_psh.pfnCallback = &PropSheetCallback;
    m_psh.hwndParent = hWndParent;
    m_bModeless = FALSE;
    // Set before the window exists, so that an EndDialog during creation can clear it and the loop
    // below is never entered.
    m_nFlags |= WF_CONTINUEMODAL;
    // Cancel is the answer unless a button or EndDialog records another.
    m_nModalResult = IDCANCEL;

    // Stays -1 if the sheet cannot be created; a framework exception gives the same result instead
    // of leaving the parent disabled.
    INT_PTR nResult = -1;
    try {
        BuildPropPageArray();
        AfxHookWindowCreate(this);
        const INT_PTR hSheet = ::PropertySheet(&m_psh);
        AfxUnhookWindowCreate();
        if (hSheet != 0 && hSheet != -1 && m_hWnd != NULL) {
            if (ContinueModal())
                RunModalLoop(MLF_SHOWONIDLE);
            nResult = m_nModalResult;
        }
    } catch (CException* e) {
        e->Delete();
        nResult = -1;
    }
    m_nFlags &= ~WF_CONTINUEMODAL;
    // The parent is enabled before the sheet is destroyed; otherwise the system could not activate
    // it and might pick another application's window.
    if (bEnableParent)
        ::EnableWindow(hWndParent, TRUE);
    if (hWndParent != NULL && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(hWndParent);
    if (m_hWnd != NULL)
        DestroyWindow();
    if (hWndTop != NULL)
        ::EnableWindow(hWndTop, TRUE);
    return nResult;
}

BOOL CPropertySheet::ContinueModal()
{
    if (!CWnd::ContinueModal())
        return FALSE;
    // The system closes a modeless sheet by taking away its current page; how it ended (OK, or
    // Cancel with a result of 0) is its result then, since OK may come without any button message.
    if (SendMessage(PSM_GETCURRENTPAGEHWND) != 0)
        return TRUE;
    // A positive result turns the initial IDCANCEL into IDOK, but a different button ID that
    // OnCommand recorded is kept.
    if (SendMessage(PSM_GETRESULT) <= 0)
        m_nModalResult = IDCANCEL;
    else if (m_nModalResult == IDCANCEL)
        m_nModalResult = IDOK;
    return FALSE;
}

void CPropertySheet::EndDialog(int nEndID)
{
    // The result is recorded first. A modeless sheet is then destroyed at once, while a modal one
    // gets a posted Cancel press, so the running handler can finish.
    CWnd::EndModalLoop(nEndID);
    if (m_bModeless)
        DestroyWindow();
    else
        PostMessage(PSM_PRESSBUTTON, PSBTN_CANCEL);
}

// Does nothing, so destroying the window does not delete the object.
void CPropertySheet::PostNcDestroy() {}

// ---- messages ----

LRESULT CPropertySheet::HandleInitDialog(WPARAM, LPARAM)
{
    return OnInitDialog();
}

BOOL CPropertySheet::OnInitDialog()
{
    // The system's sheet procedure makes the pages and the tabs.
    const BOOL bResult = BOOL(Default());
    // The tab control exists only after the default handling above, so its style cannot be changed
    // sooner.
    if (!m_bStacked) {
        if (CTabCtrl* pTab = GetTabControl())
            pTab->ModifyStyle(TCS_MULTILINE, TCS_SINGLELINE);
    }
    return bResult;
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // The system's sheet handles Tab, Enter and similar keys here; a nonzero answer means the
    // message is used up and must not be dispatched again.
    return BOOL(SendMessage(PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(pMsg)));
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    // The push button that was pressed is the modal result; PSM_PRESSBUTTON comes without a control.
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    if (hWndCtrl == NULL && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL))
        m_nModalResult = LOWORD(wParam);
    else if (hWndCtrl != NULL && HIWORD(wParam) == BN_CLICKED &&
             (::SendMessage(hWndCtrl, WM_GETDLGCODE, 0, 0) & (DLGC_BUTTON | DLGC_DEFPUSHBUTTON))) {
        // The low four bits hold the button type. BS_DEFPUSHBUTTON is 1 and passes the test;
        // BS_AUTOCHECKBOX is 3 and fails, so ticking a box does not alter the result.
        const LONG_PTR lStyle = ::GetWindowLongPtr(hWndCtrl, GWL_STYLE) & 0x0F;
        if (lStyle == BS_PUSHBUTTON || lStyle == BS_DEFPUSHBUTTON || lStyle == BS_USERBUTTON ||
            lStyle == BS_OWNERDRAW)
            m_nModalResult = LOWORD(wParam);
    }
    // FALSE lets the system's sheet procedure act on the button as well.
    return FALSE;
}

void CPropertySheet::OnClose()
{
    m_nModalResult = IDCANCEL;
    // A modeless sheet has no loop to clean up after it, so it destroys its own window; a modal
    // one leaves closing to the system.
    if (m_bModeless)
        DestroyWindow();
    else
        Default();
}

void CPropertySheet::OnSysCommand(UINT nID, LPARAM)
{
    m_nModalResult = IDCANCEL;
    // The system uses the low four bits of the command itself, so 0xF063 must still compare equal
    // to SC_CLOSE, 0xF060.
    if ((nID & 0xFFF0) == SC_CLOSE && m_bModeless) {
        // Going through WM_CLOSE brings the system menu to the same OnClose as other close
        // requests.
        SendMessage(WM_CLOSE);
        return;
    }
    Default();
}
