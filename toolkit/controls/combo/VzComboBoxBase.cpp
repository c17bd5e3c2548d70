// CVzComboBoxBase: initialisation, item records kept in step with the items, disabled items,
// keyboard navigation of the closed combo and the colours of the combo's own face.
#include "toolkit/controls/combo/VzComboBoxBase.h"

#include "toolkit/controls/combo/EnabledItemNavigation.h"

#include "toolkit/controls/combo/VzComboBoxFilterPopupListBox.h"
#include "toolkit/controls/VzControlAnimation.h"
#include "toolkit/controls/ncscroll/VzNCSB.h"
#include "toolkit/paint/VzPaintManager.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVzComboBoxBase, CComboBox)

namespace {

constexpr int kColorWindow = 5, kColorWindowText = 8, kColorFace = 15, kColorDisabledText = 1017;

// The first child window whose lower-cased class name is the given one.
HWND FindChildOfClass(HWND hWndParent, LPCTSTR lpszClass)
{
    // Looks at direct children only and ignores case, so the system's "ComboLBox" is found as
    // "combolbox".
    for (HWND hWnd = ::GetWindow(hWndParent, GW_CHILD); hWnd != NULL; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
        TCHAR szClass[32] = {};
        ::GetClassName(hWnd, szClass, 32);
        if (_tcsicmp(szClass, lpszClass) == 0)
            return hWnd;
    }
    return NULL;
}

} // namespace

CString CVzComboBoxBase::LB_ITEM::FirstText() const
{
    return m_arrCells.empty() ? CString() : m_arrCells.front()->m_strText;
}

CVzComboBoxBase::CVzComboBoxBase() : CVzAnimationSingleton(true, 0, kAnimationStepCount, kAnimationStepTime)
{
}

CVzComboBoxBase::~CVzComboBoxBase()
{
    // The hooks, the animation site and the list's wrapper can each hold a pointer to this object,
    // so all three let go before the members are destroyed.
    UnregisterSpy();
    if (CVzAnimationSite* pSite = GetAnimationSite())
        pSite->RemoveAnimationClient(this, false);
    UnlinkDropDownList();
}

bool CVzComboBoxBase::InitializeCombo()
{
    // Reached from PreSubclassWindow and again from WM_CREATE; the option bit makes the second
    // call do nothing, so the hook is registered once.
    if ((m_nOptions & kOptInitialized) != 0)
        return true;
    HookEditChild();
    RegisterSpy(kKeyboard | kFallback, true);
    m_nOptions |= kOptInitialized;
    return true;
}

CVzComboEditCtrlHook* CVzComboBoxBase::HookEditChild()
{
    // May be called at any time and as often as needed: a hooked edit is kept, and without an edit
    // the next call looks again. The result is never null, so callers must test its m_hWnd, as
    // GetEditCtrl does.
    if (m_wndEditHook.m_hWnd != NULL)
        return &m_wndEditHook;
    const HWND hWndEdit = FindChildOfClass(m_hWnd, _T("edit"));
    if (hWndEdit == NULL)
        return &m_wndEditHook;
    const bool bMenu = (m_nOptions & kOptEditContextMenu) != 0;
    m_wndEditHook.ModifyOptions(CVzEditBase::kOptEditCommands, bMenu ? CVzEditBase::kOptEditCommands : 0);
    m_wndEditHook.SubclassWindow(hWndEdit);
    return &m_wndEditHook;
}

CVzComboEditCtrlHook* CVzComboBoxBase::GetEditCtrl()
{
    // A drop-down list has no edit part. For the other kinds the edit is hooked here if that has
    // not happened yet.
    if ((GetStyle() & 0x3) == CBS_DROPDOWNLIST)
        return NULL;
    CVzComboEditCtrlHook* pEdit = HookEditChild();
    return pEdit->m_hWnd != NULL ? pEdit : NULL;
}

void CVzComboBoxBase::PreSubclassWindow()
{
    CComboBox::PreSubclassWindow();
    if (!InitializeCombo())
        AfxThrowNotSupportedException();
    // A combo attached to an existing window has its list by now; for one created through the
    // class the same is done in WM_CREATE.
    if (IsSimple())
        AttachDropDownList(FindChildOfClass(m_hWnd, _T("combolbox")));
    // Without this style, painting the combo, above all directly outside WM_PAINT, would draw over
    // the edit and the list.
    if ((GetStyle() & WS_CLIPCHILDREN) == 0)
        ModifyStyle(0, WS_CLIPCHILDREN, SWP_FRAMECHANGED);
    VzControlAnimation::Reset(*this, m_hWnd);
}

void CVzComboBoxBase::PostNcDestroy()
{
    // Has to run while m_pDropDownList still points to the wrapper; cleared first, the pointer
    // would leave nothing to unlink.
    UnlinkDropDownList();
    m_hWndDropDownList = NULL;
    m_pDropDownList = nullptr;
    CComboBox::PostNcDestroy();
}

HFONT CVzComboBoxBase::GetComboFont() const
{
    // Tries the combo's own font, then the parent's, then the stock fonts. WM_GETFONT answers null
    // for a window that uses the system font. The handle is borrowed in every case, so the caller
    // must not delete it.
    if (m_hWnd != NULL) {
        if (const HFONT hFont = reinterpret_cast<HFONT>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0)))
            return hFont;
        const HWND hWndParent = ::GetParent(m_hWnd);
        if (hWndParent != NULL)
            if (const HFONT hFont = reinterpret_cast<HFONT>(::SendMessage(hWndParent, WM_GETFONT, 0, 0)))
                return hFont;
    }
    if (const HGDIOBJ hFont = ::GetStockObject(DEFAULT_GUI_FONT))
        return static_cast<HFONT>(hFont);
    return static_cast<HFONT>(::GetStockObject(SYSTEM_FONT));
}

bool CVzComboBoxBase::IsItemEnabled(int nIndex) const
{
    // An index outside the list, such as -1 for no selection, counts as disabled, whereas an
    // existing item without a record counts as enabled.
    if (nIndex < 0 || nIndex >= GetCount())
        return false;
    const LB_ITEM* pItem = GetItemRecord(nIndex);
    return pItem == NULL || pItem->IsEnabled();
}

CVzComboBoxBase::LB_ITEM* CVzComboBoxBase::GetItemRecord(int nIndex) const
{
    return nIndex >= 0 && nIndex < int(m_arrItems.size()) ? m_arrItems[size_t(nIndex)].get() : NULL;
}

int CVzComboBoxBase::FindItemRecord(const LB_ITEM* pItem) const
{
    for (size_t i = 0; pItem != NULL && i < m_arrItems.size(); ++i)
        if (m_arrItems[i].get() == pItem)
            return int(i);
    return -1;
}

bool CVzComboBoxBase::HasFocusWithin() const
{
    const HWND hWndFocus = ::GetFocus();
    // IsChild is false for the window itself, hence the separate comparison.
    return hWndFocus != NULL && (hWndFocus == m_hWnd || ::IsChild(m_hWnd, hWndFocus));
}

void CVzComboBoxBase::NotifyParent(UINT nCode)
{
    // Sent, not posted: the parent has dealt with the notification when this returns, and may have
    // changed the combo meanwhile.
    const HWND hWndParent = ::GetParent(m_hWnd);
    if (hWndParent != NULL)
        ::SendMessage(hWndParent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), nCode),
                      reinterpret_cast<LPARAM>(m_hWnd));
}

COLORREF CVzComboBoxBase::ThemeColor(int nIndex)
{
    return GetBridgePaintManager()->ColorByIndex(nIndex, this);
}

LRESULT CVzComboBoxBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const LRESULT lResult = CComboBox::WindowProc(message, wParam, lParam);
        // Creation has failed, so there are no child windows to hook.
        if (lResult == -1)
            return lResult;
        if (!InitializeCombo())
            AfxThrowNotSupportedException();
        // Created through the class, the edit and a simple combo's list exist only now.
        HookEditChild();
        if (IsSimple())
            AttachDropDownList(FindChildOfClass(m_hWnd, _T("combolbox")));
        return lResult;
    }
    case WM_SIZE:
        VzControlAnimation::Reset(*this, m_hWnd);
        return CComboBox::WindowProc(message, wParam, lParam);
    case WM_DESTROY:
        // Done while the window still exists; the records go along with the items they describe.
        UnregisterSpy();
        ResetRecords();
        return CComboBox::WindowProc(message, wParam, lParam);
    case WM_KEYDOWN:
        // Only the closed combo is handled here; with the list open, the keys go to the system. A
        // navigation key is used up even if the selection stays where it is.
        if (!GetDroppedState() && NavigateKey(UINT(wParam)))
            return 0;
        return CComboBox::WindowProc(message, wParam, lParam);
    case WM_CHARTOITEM: {
        const LRESULT lResult = CComboBox::WindowProc(message, wParam, lParam);
        // An index makes the system select that item; -2 tells it that the key is dealt with, so
        // typing a letter cannot select a disabled item.
        return lResult >= 0 && !IsItemEnabled(int(lResult)) ? -2 : lResult;
    }
    case WM_ENABLE: {
        // After the system's own processing, which would disable the edit part as well.
        const LRESULT lResult = CComboBox::WindowProc(message, wParam, lParam);
        if (const HWND hWndChild = ::GetWindow(m_hWnd, GW_CHILD)) {
            // The edit part stays enabled and is made read-only, so it shows the read-only look.
            ::EnableWindow(hWndChild, TRUE);
            ::SendMessage(hWndChild, EM_SETREADONLY, wParam == 0, 0);
        }
        Invalidate();
        return lResult;
    }
    case WM_CTLCOLORLISTBOX:
        // The list of a drop-down combo is a pop-up and no child of it, so its handle is taken
        // from this message, which the list sends for its colours. FromHandlePermanent is null as
        // long as no object is attached to that window.
        if (!IsSimple() && lParam != 0 && HWND(lParam) != m_hWnd &&
            CWnd::FromHandlePermanent(HWND(lParam)) == NULL)
            AttachDropDownList(HWND(lParam));
        return CComboBox::WindowProc(message, wParam, lParam);
    case WM_MEASUREITEM: {
        // The pop-up list (identifier 0) asks its owner, the combo, for its entries' heights.
        MEASUREITEMSTRUCT* pMeasure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (m_pFilterPopup != nullptr && pMeasure->CtlType == ODT_LISTBOX && pMeasure->CtlID == 0) {
            m_pFilterPopup->MeasureItem(pMeasure);
            return TRUE;
        }
        return CComboBox::WindowProc(message, wParam, lParam);
    }
    case WM_MOUSEMOVE:
        OnTipMouseMove(wParam);
        return CComboBox::WindowProc(message, wParam, lParam);
    case WM_NOTIFY: {
        // The system tip comes to the top of the z-order when it shows, where no sibling covers it.
        const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
        if (pHeader != NULL && pHeader->code == TTN_SHOW && pHeader->hwndFrom == m_wndToolTip.GetSafeHwnd()) {
            ::SetWindowPos(pHeader->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            return 0;
        }
        return CComboBox::WindowProc(message, wParam, lParam);
    }
    case kMsgCheckDisabledChoice:
        CheckDisabledChoice();
        return 0;
    case kMsgInlineComplete:
        CompleteInline(wParam != 0);
        return 0;
    case CB_ADDSTRING:
    case CB_INSERTSTRING:
    case CB_DELETESTRING:
    case CB_RESETCONTENT:
    case CB_SETCURSEL: {
        // Has to be read before the base class changes the selection; only CB_SETCURSEL needs it.
        const int nOldSel = message == CB_SETCURSEL ? GetCurSel() : -1;
        const LRESULT lResult = CComboBox::WindowProc(message, wParam, lParam);
        // The system acts first, because the records follow its answer: it decides whether an item
        // was added and at what index.
        UpdateRecordsAfter(message, wParam, lParam, lResult, nOldSel);
        return lResult;
    }
    default:
        return CComboBox::WindowProc(message, wParam, lParam);
    }
}

void CVzComboBoxBase::UpdateRecordsAfter(UINT message, WPARAM wParam, LPARAM lParam, LRESULT lResult,
                                         int nOldSel)
{
    switch (message) {
    case CB_ADDSTRING:
    case CB_INSERTSTRING: {
        // CB_ERR and CB_ERRSPACE are both negative: no item was added, so no record may be either.
        if (lResult < 0)
            return;
        auto pItem = std::make_unique<LB_ITEM>();
        auto pCell = std::make_unique<LB_ITEM::CELL>();
        // Without strings an owner-drawn combo's value is item data, not text.
        if ((!IsOwnerDrawn() || (GetStyle() & CBS_HASSTRINGS) != 0) && lParam != 0)
            pCell->m_strText = reinterpret_cast<LPCTSTR>(lParam);
        pItem->m_arrCells.push_back(std::move(pCell));
        // The answer is the index where the item landed, which in a sorted combo need not be the
        // end: adding "b" to "a" and "c" gives 1, and the record goes between the two. The minimum
        // keeps the insert position within the vector if there are fewer records than items.
        const size_t nAt = std::min(size_t(lResult), m_arrItems.size());
        m_arrItems.insert(m_arrItems.begin() + std::ptrdiff_t(nAt), std::move(pItem));
        return;
    }
    case CB_DELETESTRING:
        // Here wParam is the deleted index, while the result is the count of items left.
        if (lResult != CB_ERR && wParam < m_arrItems.size())
            m_arrItems.erase(m_arrItems.begin() + std::ptrdiff_t(wParam));
        return;
    case CB_RESETCONTENT:
        ResetRecords();
        if ((m_nOptions & kOptNotifyProgrammatic) != 0)
            NotifyParent(CBN_SELCHANGE);
        return;
    case CB_SETCURSEL:
        // Clearing the selection answers CB_ERR: no choice was made, so nothing is told.
        if ((m_nOptions & kOptNotifyProgrammatic) != 0 && lResult != CB_ERR && GetCurSel() != nOldSel) {
            NotifyParent(CBN_SELENDOK);
            NotifyParent(CBN_SELCHANGE);
        }
        return;
    default:
        return;
    }
}

// True means that the key is a navigation key, not that the selection has moved. With item 2 of 0
// to 3 disabled and item 1 selected, Down tries 2, skips it and selects 3.
bool CVzComboBoxBase::NavigateKey(UINT nVirtKey)
{
    const int nCur = GetCurSel();
    int nNew = -1;
    if (!FindEnabledItemForKey(
            nVirtKey, nCur, GetCount(), [this](int i) { return IsItemEnabled(i); }, nNew))
        return false;
    // No enabled item lies in that direction, or it is the current one: Down on the last item
    // starts past the end and gives -1.
    if (nNew < 0 || nNew == nCur)
        return true;
    SetCurSel(nNew);
    // SetCurSel comes back through WindowProc as CB_SETCURSEL, where UpdateRecordsAfter notifies
    // the parent if kOptNotifyProgrammatic is set. Notifying here as well would tell it twice.
    if (GetCurSel() != nCur && (m_nOptions & kOptNotifyProgrammatic) == 0) {
        NotifyParent(CBN_SELENDOK);
        NotifyParent(CBN_SELCHANGE);
    }
    return true;
}

void CVzComboBoxBase::CheckDisabledChoice()
{
    CString strText;
    GetWindowText(strText);
    // The choice is looked up by its text, ignoring case; where several items share a text, the
    // first match decides.
    const int nIndex = FindStringExact(-1, strText);
    if (nIndex < 0 || IsItemEnabled(nIndex)) {
        // Text that names an enabled item, or no item at all, is accepted and becomes the text to
        // return to after a later disabled choice.
        m_strTextBeforeSelection = strText;
        return;
    }
    // Back to the item that was chosen before (none when that text names no item): a drop-down list
    // has no text of its own, and the disabled item must not stay selected.
    DefWindowProc(CB_SETCURSEL, WPARAM(FindStringExact(-1, m_strTextBeforeSelection)), 0);
    if (GetEditCtrl() != NULL)
        SetWindowText(m_strTextBeforeSelection);
    // The reset above went through DefWindowProc and so past UpdateRecordsAfter, which means that
    // the parent has not heard of it yet.
    NotifyParent(CBN_SELCHANGE);
}

BOOL CVzComboBoxBase::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // These are the combo's own notifications, handed back by the parent. After the work here they
    // still go on to the base class.
    if (message == WM_COMMAND) {
        switch (HIWORD(wParam)) {
        case CBN_EDITUPDATE:
            OnEditUpdate();
            break;
        case CBN_DROPDOWN:
            HideFilterPopup();
            // By CBN_SELENDOK the system has already shown the chosen item's text: the text to go back
            // to is the one from before the list opened.
            GetWindowText(m_strTextBeforeSelection);
            break;
        case CBN_SELENDOK:
            // Without strings there is no text by which the chosen item could be looked up. The
            // check is posted, so it runs once the system has finished with the selection.
            if (!IsOwnerDrawn() || (GetStyle() & CBS_HASSTRINGS) != 0)
                PostMessage(kMsgCheckDisabledChoice);
            break;
        default:
            break;
        }
    } else if (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORMSGBOX) {
        *pResult = reinterpret_cast<LRESULT>(ColorQuery(CDC::FromHandle(reinterpret_cast<HDC>(wParam))));
        // The answer is complete with the brush in pResult; the base class is not asked.
        return TRUE;
    }
    return CComboBox::OnChildNotify(message, wParam, lParam, pResult);
}

HBRUSH CVzComboBoxBase::ColorQuery(CDC* pDC)
{
    const bool bEnabled = IsWindowEnabled() != FALSE;
    // A colour set on the combo wins in both states; only the theme's colours differ between
    // enabled and disabled.
    COLORREF clrText = GetTextColor();
    if (clrText == COLORREF(-1))
        clrText = ThemeColor(bEnabled ? kColorWindowText : kColorDisabledText);
    COLORREF clrBack = GetBkColor();
    if (clrBack == COLORREF(-1))
        clrBack = ThemeColor(bEnabled ? kColorWindow : kColorFace);
    pDC->SetTextColor(clrText);
    pDC->SetBkColor(clrBack);
    // The brush is kept between calls and made anew only when the background colour changes. The
    // old one must be deleted first, as a CBrush holds one handle at a time. The handle returned
    // stays owned by m_brush, so the caller must not delete it.
    if (m_brush.GetSafeHandle() == NULL || m_clrBrush != clrBack) {
        m_brush.DeleteObject();
        m_brush.CreateSolidBrush(clrBack);
        m_clrBrush = clrBack;
    }
    return static_cast<HBRUSH>(m_brush.GetSafeHandle());
}
