// The customize dialog's check list of tool bars.
#include "toolkit/bars/customize/VzCustomizeToolbarsListBox.h"

#include "framework/include/afxext.h"

#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/bars/customize/VzCustomizeSite.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"

IMPLEMENT_DYNCREATE(CVzCustomizeToolbarsListBox, CVzCheckListWnd)

namespace {

const CVzCmdItem* BarCommand(const CVzControlBar& bar)
{
    // The command profile is looked up through the window, so a bar without one has no command
    // here.
    LPCTSTR lpszProfile = bar.m_hWnd ? g_CmdManager->ProfileNameFromWnd(bar.m_hWnd) : nullptr;
    return lpszProfile ? g_CmdManager->CmdGetPtr(lpszProfile, UINT(bar.GetDlgCtrlID())) : nullptr;
}

// The command update of a bar's show command: whether it reports a check.
class CCheckProbe : public CCmdUI
{
public:
    // The probe has no menu or control behind it, so the updates that the base class would pass on
    // to one are swallowed.
    void Enable(BOOL) override {}
    void SetCheck(int nCheck) override { m_nCheck = nCheck; }
    void SetRadio(BOOL bOn) override { m_nCheck = bOn ? 1 : 0; }
    void SetText(LPCTSTR) override {}
    // Stays -1 when the handler sets neither check nor radio, which tells "no answer" apart from
    // "unchecked" (0).
    int m_nCheck = -1;
};

} // namespace

CVzControlBar* CVzCustomizeToolbarsListBox::GetBar(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? reinterpret_cast<CVzControlBar*>(GetItemData(nIndex)) : nullptr;
}

int CVzCustomizeToolbarsListBox::FindBar(const CVzControlBar* pBar) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (GetBar(i) == pBar)
            return i;
    return -1;
}

int CVzCustomizeToolbarsListBox::AddBar(CVzControlBar* pBar, LPCTSTR lpszName)
{
    if (!pBar || !m_hWnd)
        return -1;
    // A bar has one item at most: adding it again only refreshes the check and returns the old
    // index.
    int nIndex = FindBar(pBar);
    if (nIndex >= 0) {
        SyncCheck(nIndex);
        return nIndex;
    }
    CString strText = lpszName ? lpszName : _T("");
    if (strText.IsEmpty()) {
        if (const CVzCmdItem* pItem = BarCommand(*pBar))
            pItem->GetPreferredText(strText);
    }
    if (strText.IsEmpty() && pBar->m_hWnd)
        pBar->GetWindowText(strText);
    strText.Remove(_T('&'));
    nIndex = AddString(strText);
    if (nIndex < 0)
        return -1;
    // The bar must be stored before SyncCheck, which finds it through the item data. The list
    // keeps a plain pointer and does not own the bar.
    SetItemData(nIndex, DWORD_PTR(pBar));
    SyncCheck(nIndex);
    return nIndex;
}

bool CVzCustomizeToolbarsListBox::IsBarShown(CVzControlBar* pBar) const
{
    CVzCustomizeSite* pSite = CVzCustomizeSite::stat_FindForWindow(m_hWnd);
    CWnd* pFrame = pSite ? pSite->GetFrame() : nullptr;
    if (pFrame && BarCommand(*pBar)) {
        CCheckProbe probe;
        probe.m_nID = UINT(pBar->GetDlgCtrlID());
        // FALSE keeps DoUpdate from disabling a command without a handler. If no check was
        // reported, the bar's visibility decides below; an indeterminate check (2) counts as
        // shown.
        if (probe.DoUpdate(pFrame, FALSE) && probe.m_nCheck >= 0)
            return probe.m_nCheck != 0;
    }
    return pBar->m_hWnd && pBar->IsWindowVisible();
}

void CVzCustomizeToolbarsListBox::SyncCheck(int nIndex)
{
    CVzControlBar* pBar = GetBar(nIndex);
    if (!pBar || !pBar->m_hWnd)
        return;
    const int nCheck = pBar->IsWindowVisible() ? 1 : 0;
    if (GetCheck(nIndex) != nCheck)
        SetCheck(nIndex, nCheck);
}

void CVzCustomizeToolbarsListBox::ApplyCheck(int nIndex)
{
    CVzControlBar* pBar = GetBar(nIndex);
    CVzCustomizeSite* pSite = CVzCustomizeSite::stat_FindForWindow(m_hWnd);
    CWnd* pFrame = pSite ? pSite->GetFrame() : nullptr;
    if (!pBar || !pBar->m_hWnd || !pFrame)
        return;
    // The command carries only the bar's id, not the wanted state, so it is sent only on a
    // difference. With the item unchecked (0) and the bar shown, false == true fails and the
    // command goes out; with both set, nothing is sent.
    if ((GetCheck(nIndex) != 0) == IsBarShown(pBar))
        return;
    pFrame->SendMessage(WM_COMMAND, WPARAM(pBar->GetDlgCtrlID()));
    // SendMessage returns after the handler has run, and the handler may have destroyed the bar's
    // window.
    if (!::IsWindow(pBar->m_hWnd))
        return;
    pBar->SendMessage(WM_CANCELMODE);
    if (pBar->IsWindowVisible() && pBar->IsFloating()) {
        // A floating bar just shown has its caption buttons tested against the present cursor
        // position before its frame's caption is repainted.
        CPoint ptCursor;
        if (::GetCursorPos(&ptCursor))
            pBar->HitTestNcButtons(ptCursor);
        if (CWnd* pParentFrame = pBar->GetParentFrame())
            pParentFrame->SendMessage(WM_NCPAINT);
    }
}

void CVzCustomizeToolbarsListBox::ApplyAllChecks()
{
    for (int i = 0; i < GetCount(); ++i)
        ApplyCheck(i);
}

void CVzCustomizeToolbarsListBox::GetTextMargins(RECT& rcMargins, int nItem)
{
    rcMargins = nItem >= 0 && nItem < GetCount() ? RECT{2, 1, 2, 1} : RECT{};
}

void CVzCustomizeToolbarsListBox::GetCheckMargins(RECT& rcMargins, int nItem)
{
    rcMargins = nItem >= 0 && nItem < GetCount() ? RECT{0, 0, 2, 0} : RECT{};
}

LRESULT CVzCustomizeToolbarsListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kMsgSyncChecks) {
        for (int i = 0; i < GetCount(); ++i)
            SyncCheck(i);
        return 0;
    }
    // The base class handles the input first, so the checks already have their new values when
    // they are applied. Items that agree with their bars are left alone.
    const LRESULT lResult = CVzCheckListWnd::WindowProc(message, wParam, lParam);
    if (message == WM_LBUTTONDOWN || message == WM_KEYDOWN || message == WM_LBUTTONDBLCLK)
        ApplyAllChecks();
    return lResult;
}
