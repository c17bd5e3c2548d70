// The switch for ActiveX items in dialog templates, taking them out of a template, and making them when
// the dialog initialises.
#include "framework/src/ole/DialogControlItems.h"

#include "framework/include/ole/AfxDialogControls.h"
#include "framework/include/ole/AfxOleControlContainer.h"
#include "framework/include/ole/AfxOleControlSite.h"
#include "framework/src/DialogTemplateWalk.h"

#include <cstring>

using namespace dialog_template;

namespace {

bool g_bControlContainerEnabled = false;

struct PendingItems
{
    CDialog* pDialog;
    std::vector<AFX_DIALOGCONTROLITEM> items;
};
// Made by the outermost scope and deleted when it ends: a thread_local object with a destructor would
// run it after the compiler's emulated thread-local storage freed the thread's variables, and free what
// it then read from freed memory.
thread_local std::vector<PendingItems>* t_pPending = nullptr;

// The class id an item's class names as "{...}"; false for an ordinal or any other name.
bool ItemClassId(const WORD* pClass, CLSID& clsid)
{
    if (*pClass != L'{')
        return false;
    return SUCCEEDED(::CLSIDFromString(reinterpret_cast<LPCOLESTR>(pClass), &clsid));
}

AFX_DIALOGCONTROLITEM ReadControlItem(const BYTE* pItem, BOOL bEx, const CLSID& clsid, int nIndex)
{
    AFX_DIALOGCONTROLITEM item = {};
    item.clsid = clsid;
    item.nIndex = nIndex;
    short place[4] = {};
    if (bEx) {
        // helpID, exStyle, style, x, y, cx, cy, id (DWORD)
        std::memcpy(&item.dwStyle, pItem + 8, sizeof(DWORD));
        std::memcpy(place, pItem + 12, sizeof(place));
        DWORD dwID = 0;
        std::memcpy(&dwID, pItem + 20, sizeof(DWORD));
        item.nID = dwID;
    } else {
        // style, exStyle, x, y, cx, cy, id (WORD)
        std::memcpy(&item.dwStyle, pItem, sizeof(DWORD));
        std::memcpy(place, pItem + 8, sizeof(place));
        WORD wID = 0;
        std::memcpy(&wID, pItem + 16, sizeof(WORD));
        item.nID = wID;
    }
    item.rect = {place[0], place[1], place[0] + place[2], place[1] + place[3]};
    return item;
}

// The child window at the place in the Z order (tab order) with one window left out, null past the last.
HWND ChildAt(HWND hWndParent, int nPlace, HWND hWndLeftOut)
{
    for (HWND hWnd = ::GetWindow(hWndParent, GW_CHILD); hWnd != NULL; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
        if (hWnd == hWndLeftOut)
            continue;
        if (nPlace-- == 0)
            return hWnd;
    }
    return NULL;
}

} // namespace

// ---- the switch ----

void AFXAPI AfxEnableControlContainer(BOOL bEnable)
{
    g_bControlContainerEnabled = bEnable != FALSE;
}

BOOL AFXAPI AfxIsControlContainerEnabled()
{
    return g_bControlContainerEnabled;
}

// ---- taking the items out of the template ----

BOOL AfxSplitDialogControlItems(const DLGTEMPLATE* pTemplate, std::vector<AFX_DIALOGCONTROLITEM>& items,
                                HGLOBAL* phStripped)
{
    items.clear();
    *phStripped = NULL;
    const BYTE* pBase = reinterpret_cast<const BYTE*>(pTemplate);
    const BOOL bEx = CDialogTemplate::IsDialogEx(pTemplate);
    const WORD nItems = TemplateItemCount(pTemplate);
    const BYTE* pFirst = FirstItem(pTemplate);
    const BYTE* p = pFirst;
    for (int nIndex = 0; nIndex < nItems; ++nIndex) {
        p = AlignDword(p, pBase);
        CLSID clsid;
        if (ItemClassId(ItemClass(p, bEx), clsid))
            items.push_back(ReadControlItem(p, bEx, clsid, nIndex));
        p = ItemEnd(p, bEx);
    }
    if (items.empty())
        return TRUE;

    // The copy is never longer than the template.
    const size_t cbTemplate = size_t(p - pBase);
    HGLOBAL hCopy = ::GlobalAlloc(GPTR, cbTemplate);
    if (hCopy == NULL)
        return FALSE;
    BYTE* pCopy = static_cast<BYTE*>(hCopy);
    const size_t cbHeader = size_t(pFirst - pBase);
    std::memcpy(pCopy, pBase, cbHeader);
    size_t cbCopied = cbHeader;
    size_t nNext = 0;
    p = pFirst;
    for (int nIndex = 0; nIndex < nItems; ++nIndex) {
        p = AlignDword(p, pBase);
        const BYTE* pEnd = ItemEnd(p, bEx);
        if (nNext < items.size() && items[nNext].nIndex == nIndex) {
            ++nNext;
        } else {
            cbCopied = (cbCopied + 3) & ~size_t(3);
            std::memcpy(pCopy + cbCopied, p, size_t(pEnd - p));
            cbCopied += size_t(pEnd - p);
        }
        p = pEnd;
    }
    const WORD nKept = WORD(nItems - items.size());
    if (bEx)
        reinterpret_cast<DLGTEMPLATEEX_HEADER*>(pCopy)->cDlgItems = nKept;
    else
        reinterpret_cast<DLGTEMPLATE*>(pCopy)->cdit = nKept;
    *phStripped = hCopy;
    return TRUE;
}

// ---- keeping them while the dialog is created ----

CDialogControlItemsScope::CDialogControlItemsScope(CDialog* pDialog, std::vector<AFX_DIALOGCONTROLITEM> items)
    : m_bPushed(!items.empty())
{
    if (!m_bPushed)
        return;
    if (t_pPending == nullptr)
        t_pPending = new std::vector<PendingItems>;
    t_pPending->push_back({pDialog, std::move(items)});
}

CDialogControlItemsScope::~CDialogControlItemsScope()
{
    if (!m_bPushed)
        return;
    t_pPending->pop_back();
    if (t_pPending->empty()) {
        delete t_pPending;
        t_pPending = nullptr;
    }
}

// ---- making them ----

BOOL AfxCreateDialogControlItems(CDialog* pDialog)
{
    if (t_pPending == nullptr || t_pPending->back().pDialog != pDialog)
        return TRUE;
    // Taken once: a second WM_INITDIALOG makes nothing more.
    const std::vector<AFX_DIALOGCONTROLITEM> items = std::move(t_pPending->back().items);
    t_pPending->back().items.clear();
    if (items.empty())
        return TRUE;
    if (!pDialog->InitControlContainer())
        return FALSE;
    for (const AFX_DIALOGCONTROLITEM& item : items) {
        RECT rect = item.rect;
        ::MapDialogRect(pDialog->m_hWnd, &rect);
        COleControlSite* pSite = NULL;
        if (!pDialog->m_pCtrlCont->CreateControl(NULL, item.clsid, item.dwStyle, rect, item.nID, &pSite))
            return FALSE;
        // The template's order is the tab order: the items before it are the windows before it.
        const HWND hWndBefore =
            item.nIndex > 0 ? ChildAt(pDialog->m_hWnd, item.nIndex - 1, pSite->m_hWnd) : HWND_TOP;
        if (hWndBefore != NULL)
            ::SetWindowPos(pSite->m_hWnd, hWndBefore, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    return TRUE;
}
