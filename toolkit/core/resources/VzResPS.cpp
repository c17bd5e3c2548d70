// CVzResPS, in sections: construction; the page array; messages.
#include "toolkit/core/resources/VzResPS.h"

#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/core/resources/VzResPP.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVzResPS, CPropertySheet)

// ---- construction ----

CVzResPS::CVzResPS()
{
    RegisterBridge(true);
}

CVzResPS::CVzResPS(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    CommonConstruct(pParentWnd, iSelectPage);
    if (g_ResourceManager->LoadString(m_strCaption, nIDCaption))
        m_psh.pszCaption = m_strCaption;
    RegisterBridge(true);
}

CVzResPS::~CVzResPS()
{
    UnregisterBridge();
}

// ---- the page array ----

void CVzResPS::BuildPropPageArray()
{
    // The array can be built more than once. Clearing the pointer after freeing means that a
    // failed allocation below leaves no stale pointer behind.
    free(const_cast<PROPSHEETPAGE*>(m_psh.ppsp));
    m_psh.ppsp = NULL;
    // Used by both passes, so the total and the offsets agree. The cap keeps a page from copying
    // more than a PROPSHEETPAGE.
    const auto pageSize = [](CPropertyPage* pPage) {
        return std::min<size_t>(pPage->m_psp.dwSize, sizeof(PROPSHEETPAGE));
    };
    size_t nBytes = 0;
    for (int i = 0; i < int(m_pages.GetSize()); i++)
        nBytes += pageSize(GetPage(i));
    // With no pages one byte is still requested, because calloc may return null for zero bytes and
    // that would look like lack of memory.
    BYTE* pArray = static_cast<BYTE*>(calloc(nBytes > 0 ? nBytes : 1, 1));
    if (pArray == NULL)
        AfxThrowMemoryException();
    // Stored before the pages are prepared: if one of them throws, the sheet still holds the array
    // and the next build frees it.
    m_psh.ppsp = reinterpret_cast<PROPSHEETPAGE*>(pArray);
    const DWORD dwWizardFlags = m_psh.dwFlags & kWizardFlagsMask;
    BYTE* p = pArray;
    for (int i = 0; i < int(m_pages.GetSize()); i++) {
        CPropertyPage* pPage = GetPage(i);
        const size_t nSize = pageSize(pPage);
        PROPSHEETPAGE* ppsp = reinterpret_cast<PROPSHEETPAGE*>(p);
        memcpy(ppsp, &pPage->m_psp, nSize);
        // The entries are packed by their own sizes, and dwSize tells the reader where the next
        // begins. Pages of 40 and 56 bytes take 96, the second starting at byte 40.
        ppsp->dwSize = DWORD(nSize);
        if (!pPage->m_strHeaderTitle.IsEmpty()) {
            ppsp->pszHeaderTitle = pPage->m_strHeaderTitle;
            ppsp->dwFlags |= PSP_USEHEADERTITLE;
        }
        if (!pPage->m_strHeaderSubTitle.IsEmpty()) {
            ppsp->pszHeaderSubTitle = pPage->m_strHeaderSubTitle;
            ppsp->dwFlags |= PSP_USEHEADERSUBTITLE;
        }
        // Toolkit pages get the wizard flags themselves, other pages only a yes or no.
        if (pPage->IsKindOf(RUNTIME_CLASS(CVzResPP)))
            static_cast<CVzResPP*>(pPage)->PreparePageTemplate(*ppsp, dwWizardFlags);
        else
            pPage->PreProcessPageTemplate(*ppsp, dwWizardFlags != 0);
        p += nSize;
    }
    m_psh.nPages = UINT(m_pages.GetSize());
}

// ---- messages ----

LRESULT CVzResPS::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The base class handles the message first, so OnSheetCreated runs after its WM_CREATE work.
    const LRESULT lResult = CPropertySheet::WindowProc(message, wParam, lParam);
    if (message == WM_CREATE)
        OnSheetCreated();
    return lResult;
}

BOOL CVzResPS::OnInitDialog()
{
    const BOOL bResult = CPropertySheet::OnInitDialog();
    OnSheetCreated();
    // The base initialisation has to come first so that the sheet's controls exist; the font is
    // then applied to each direct child and its tree.
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != NULL;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        g_ResourceManager->ApplyUiFont(hChild, CVzResourceManager::kWholeWindowTree, true);
    return bResult;
}

// Called after WM_CREATE and again from OnInitDialog, so work placed here must bear being run
// twice for one sheet.
void CVzResPS::OnSheetCreated() {}
