// CVzPropertyGridComboBoxBar, in sections: creation, the store list, choosing, layout.
#include "toolkit/grid/property/bars/VzPropertyGridComboBoxBar.h"

#include "toolkit/grid/property/control/VzPropertyGridCtrl.h"
#include "toolkit/grid/property/model/VzPropertyStore.h"

#include "framework/include/afxpriv.h"

IMPLEMENT_DYNCREATE(CVzPropertyGridComboBoxBar, CVzComboBox)

BEGIN_MESSAGE_MAP(CVzPropertyGridComboBoxBar, CVzComboBox)
ON_CONTROL_REFLECT_EX(CBN_SELENDOK, OnSelEndOk)
ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
END_MESSAGE_MAP()

// ---- Creation ----

bool CVzPropertyGridComboBoxBar::Create(CWnd* pParent, bool bVisible)
{
    // CBS_HASSTRINGS makes the list keep the store names itself. There is no CBS_SORT, so the
    // entries stay in the order of m_arrStores.
    const DWORD dwStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_VSCROLL | CBS_DROPDOWNLIST |
                          CBS_HASSTRINGS | (bVisible ? WS_VISIBLE : 0);
    // For a drop-down list the height given at creation includes the open list, not just the
    // closed field. The width stays 0 until a layout places the bar.
    if (!CComboBox::Create(dwStyle, CRect(0, 0, 0, kDropDownHeight), pParent,
                           CVzPropertyGridCtrl::kComboBarId))
        return false;
    // A stock font belongs to the system, so nothing has to be kept or deleted.
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), TRUE);
    return true;
}

void CVzPropertyGridComboBoxBar::PostNcDestroy()
{
    // The window is already detached here, so RemoveStore only empties the array. The delete must
    // stay last, as no member may be used after it.
    m_pCtrl = nullptr;
    RemoveStore(-1);
    if (m_nOptions & kOptAutoDelete)
        delete this;
}

// ---- The store list ----

int CVzPropertyGridComboBoxBar::InsertStore(CVzPropertyStore* pStore, int nIndex)
{
    if (!GetSafeHwnd() || !pStore)
        return -1;
    const bool bWasEmpty = m_arrStores.IsEmpty();
    // With three stores, both -1 and 7 become 3, which appends.
    if (nIndex < 0 || nIndex > m_arrStores.GetSize())
        nIndex = static_cast<int>(m_arrStores.GetSize());
    m_arrStores.InsertAt(nIndex, pStore);
    // An index must mean the same store in the array and in the list, so a failed insertion is
    // taken back from the array.
    if (InsertString(nIndex, pStore->GetName()) == CB_ERR) {
        m_arrStores.RemoveAt(nIndex);
        return -1;
    }
    // SetCurSel sends no CBN_SELENDOK, so the control has to be told of the first store
    // explicitly.
    if (bWasEmpty) {
        SetCurSel(0);
        SyncSelectionToCtrl();
    }
    return nIndex;
}

bool CVzPropertyGridComboBoxBar::RemoveStore(int nIndex)
{
    if (nIndex < 0) {
        m_arrStores.RemoveAll();
        if (GetSafeHwnd())
            ResetContent();
        return true;
    }
    if (nIndex >= m_arrStores.GetSize())
        return false;
    // Both lists drop the same index and so stay in step: removing 1 from A, B, C leaves C at 1 in
    // each.
    if (GetSafeHwnd())
        DeleteString(nIndex);
    m_arrStores.RemoveAt(nIndex);
    return true;
}

CVzPropertyStore* CVzPropertyGridComboBoxBar::GetStoreAt(int nIndex) const
{
    return nIndex < 0 || nIndex >= m_arrStores.GetSize() ? nullptr : m_arrStores[nIndex];
}

// ---- Choosing ----

void CVzPropertyGridComboBoxBar::SyncSelectionToCtrl()
{
    if (!m_pCtrl)
        return;
    // Without a window or a selection the control is given a null store.
    const int nSelection = GetSafeHwnd() ? GetCurSel() : CB_ERR;
    m_pCtrl->SetPropertyStore(m_arrStores.IsEmpty() || nSelection < 0 ? nullptr : GetStoreAt(nSelection));
}

BOOL CVzPropertyGridComboBoxBar::OnSelEndOk()
{
    // The control gets the store before it is told of the choice, so OnComboStoreSelected runs
    // with the new store already set.
    SyncSelectionToCtrl();
    const int nSelection = GetCurSel();
    if (m_pCtrl && nSelection >= 0)
        m_pCtrl->OnComboStoreSelected(GetStoreAt(nSelection));
    // The parent may still hear the notification.
    return FALSE;
}

// ---- Layout ----

LRESULT CVzPropertyGridComboBoxBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    auto* pLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    // A hidden bar takes no room from the layout.
    if (!(GetStyle() & WS_VISIBLE))
        return 0;
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    // This is the closed field's height, not that of the open list. With 21 pixels and a layout
    // starting at 0, the strip is 0 to 21 and the rest of the layout starts at 21.
    const int nHeight = rcWindow.Height();
    const CRect rcStrip(pLayout->rect.left, pLayout->rect.top, pLayout->rect.right,
                        pLayout->rect.top + nHeight);
    pLayout->rect.top += nHeight;
    pLayout->sizeTotal.cy += nHeight;
    // Without hDWP the layout is only being measured, so the room is taken but no window moves.
    if (pLayout->hDWP)
        AfxRepositionWindow(pLayout, m_hWnd, &rcStrip);
    return 0;
}
