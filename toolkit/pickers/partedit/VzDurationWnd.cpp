// CVzDurationWnd, the shared part. Sections: construction and window class, creation and
// initialisation, settings, the row of parts, selection and navigation, change notifications, locale
// texts. Layout lives in VzDurationWndLayout.cpp, painting in VzDurationWndPaint.cpp, messages and
// input in VzDurationWndInput.cpp, keys and the clipboard in VzDurationWndKeys.cpp, and the duration
// value in VzDurationWndValue.cpp.
#include "toolkit/pickers/partedit/VzDurationWnd.h"

#include "toolkit/controls/VzControlAnimation.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

// Keeps a row of editable parts and their labels inside a window and steers creation, selection,
// redrawing and change notices for it. Both ways of getting a window handle lead to OnInitialize,
// which builds the row, and only then is kOptInitialized set. Setters that affect the layout store
// their value and go through RecalcAndRedraw, which does nothing until that bit is set. Selection
// changes from the navigation methods go through SelectItem, which also ends typing in the
// previous part. Value changes are reported through SendChangingNotification, whose answer becomes
// the yes or no of the two value hooks.
IMPLEMENT_DYNCREATE(CVzDurationWnd, CWnd)

const TCHAR CVzDurationWnd::kWindowClassName[] = _T("VaraZER-DurationWnd");

// Windows gives the same number to every caller that registers the same text, so a listener must
// use exactly this string to recognise the message.
const UINT CVzDurationWnd::g_nMsgChangingNotification =
    ::RegisterWindowMessage(_T("CVzDurationWnd::g_nMsgChangingNotification"));

namespace {

constexpr int kDefaultStepCount = 5, kDefaultStepTime = 40;

} // namespace

// ---- Construction and window class ----

CVzDurationWnd::ITEM_INFO::ITEM_INFO(int nKind, LPCTSTR lpszText, bool bLeading)
    : m_nKind(nKind), m_strText(lpszText ? lpszText : _T("")), m_bLeading(bLeading ? 1 : 0)
{
}

CVzDurationWnd::CVzDurationWnd() : CVzAnimationSingleton(true, 0, kDefaultStepCount, kDefaultStepTime)
{
    // Done here as well as in Create, because a dialog template creates its controls by class name
    // and needs the class registered by then.
    RegisterWindowClass();
}

CVzDurationWnd::~CVzDurationWnd()
{
    // The site is told to drop this client before the members go, so it keeps no pointer to a dead
    // object.
    if (CVzAnimationSite* pSite = GetAnimationSite())
        pSite->RemoveAnimationClient(this, false);
    RemoveAllItems();
}

// Can be called repeatedly: a class already known to this module counts as success, and only the
// first call registers it.
bool CVzDurationWnd::RegisterWindowClass()
{
    HINSTANCE hInstance = AfxGetInstanceHandle();
    WNDCLASS wc = {};
    if (::GetClassInfo(hInstance, kWindowClassName, &wc))
        return true;
    // CS_DBLCLKS makes double clicks arrive as messages of their own; CS_GLOBALCLASS lets other
    // modules in the process create the window by class name.
    wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
    // Only a placeholder procedure: MFC subclasses the window when it attaches the object, and
    // messages then reach WindowProc.
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hInstance = hInstance;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kWindowClassName;
    return ::RegisterClass(&wc) != 0;
}

// ---- Creation and initialisation ----

BOOL CVzDurationWnd::Create(CWnd* pParentWnd, const RECT& rect, UINT nID, DWORD dwStyle,
                            CCreateContext* pContext)
{
    if (!RegisterWindowClass())
        return FALSE;
    // Must be set before CWnd::Create, which calls PreSubclassWindow on the way. The bit makes
    // that hook return at once, so the row is built here after the window is complete.
    m_nOptions |= kOptCreated;
    if (!CWnd::Create(kWindowClassName, nullptr, dwStyle, rect, pParentWnd, nID, pContext))
        return FALSE;
    if (!OnInitialize())
        AfxThrowMemoryException();
    // Set after OnInitialize, so redraw requests made while the row is being built are ignored,
    // and before RecalcAndRedraw, which would otherwise return without doing anything.
    m_nOptions |= kOptInitialized;
    RecalcAndRedraw(true, false);
    return TRUE;
}

BOOL CVzDurationWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // The theme paints the frame.
    cs.style &= ~WS_BORDER;
    return CWnd::PreCreateWindow(cs);
}

// Initialises a window that was not made by Create, such as a dialog control being subclassed.
// With kOptCreated set, Create does this work itself.
void CVzDurationWnd::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    if (m_nOptions & kOptCreated)
        return;
    if (!OnInitialize())
        AfxThrowMemoryException();
    m_nOptions |= kOptInitialized;
    RecalcAndRedraw(true, false);
}

// The last call MFC makes for the window. With auto-delete on, the object must have been allocated
// with new, and nothing may touch it after this returns.
void CVzDurationWnd::PostNcDestroy()
{
    CWnd::PostNcDestroy();
    if (IsAutoDelete())
        delete this;
}

// The early return keeps a second call from appending the same parts again.
bool CVzDurationWnd::OnInitialize()
{
    if (m_nOptions & kOptInitialized)
        return true;
    BuildItems();
    ResetAnimation();
    return true;
}

void CVzDurationWnd::ResetAnimation()
{
    if (m_hWnd)
        VzControlAnimation::Reset(*this, m_hWnd);
}

HWND CVzDurationWnd::GetAnimationSiteWindow() const
{
    return m_hWnd;
}

// Paints the current state whichever end of the transition is asked for; the start flag and the
// animation type are ignored.
void CVzDurationWnd::RenderAnimationState(CDC& dc, const RECT& rect, bool, int)
{
    Paint(dc, rect);
}

void CVzDurationWnd::OnPaintManagerChanged(CVzPaintManager* pTheme)
{
    CVzAnimationSingleton::OnPaintManagerChanged(pTheme);
    // The new theme's button widths and margins take effect.
    RecalcAndRedraw(true, false);
}

// ---- Settings ----

void CVzDurationWnd::SetAlignment(int nAlignment)
{
    m_nAlignment = nAlignment;
    RecalcAndRedraw(true, true);
}

// Colours do not move anything, so this only invalidates and skips the recalculation that the
// alignment setter needs.
void CVzDurationWnd::SetBkColor(COLORREF clr)
{
    m_clrBackground = clr;
    if (m_hWnd)
        Invalidate();
}

void CVzDurationWnd::SetTextColor(COLORREF clr)
{
    m_clrText = clr;
    if (m_hWnd)
        Invalidate();
}

void CVzDurationWnd::SetReadOnly(bool bReadOnly)
{
    m_nReadOnly = bReadOnly ? 1 : 0;
    RecalcAndRedraw(true, true);
}

// The complement is computed as an int, so it is cut back to a byte: ~0x80 becomes 0x7F, which
// clears the top bit and keeps the other seven options.
void CVzDurationWnd::SetOptionBit7(bool bContinuous)
{
    if (bContinuous)
        m_nOptions |= kOptContinuousStepping;
    else
        m_nOptions &= BYTE(~kOptContinuousStepping);
}

bool CVzDurationWnd::HasSpinButtons() const
{
    return (m_nOptions & kOptSpinButtons) != 0;
}

// Does not look at kOptDropDownButton, although that bit is on by default; an editor with such a
// button overrides this.
bool CVzDurationWnd::HasDropDownButton() const
{
    return false;
}

DWORD CVzDurationWnd::GetStyle() const
{
    return m_dwStyle;
}

// Bits are removed first and added second, so a bit named in both ends up set. With both masks
// zero the call only reads the style word.
DWORD CVzDurationWnd::ModifyStyle(DWORD dwAdd, DWORD dwRemove, bool bRedraw)
{
    const DWORD dwOld = m_dwStyle;
    if (dwAdd == 0 && dwRemove == 0)
        return dwOld;
    m_dwStyle = (dwOld & ~dwRemove) | dwAdd;
    if (bRedraw && m_hWnd)
        RecalcAndRedraw(true, true);
    return dwOld;
}

// Stores the status and redraws, but sends no change notification.
void CVzDurationWnd::SetStatus(int nStatus)
{
    m_nStatus = nStatus;
    RecalcAndRedraw(true, true);
}

int CVzDurationWnd::GetStatus() const
{
    return m_nStatus;
}

void CVzDurationWnd::RecalcAndRedraw(bool bRecalc, bool bUpdateNow)
{
    if (!m_hWnd || !::IsWindow(m_hWnd) || !(m_nOptions & kOptInitialized))
        return;
    if (bRecalc) {
        // The parts take their numbers from the value first, so the layout runs on current parts.
        UpdateItemsFromValue();
        RecalcLayout();
    }
    // A hidden window still has its parts and layout brought up to date; only the drawing is
    // skipped.
    if (IsWindowVisible()) {
        UINT flags = RDW_INVALIDATE | RDW_ERASE;
        if (bUpdateNow)
            flags |= RDW_UPDATENOW | RDW_ERASENOW;
        RedrawWindow(nullptr, nullptr, flags);
    }
}

// ---- The row of parts ----

CVzDurationWnd::ITEM_INFO* CVzDurationWnd::AddItem(int nKind, LPCTSTR lpszLeading, LPCTSTR lpszTrailing)
{
    // The part is created first but appended between its labels. With both texts given the row
    // grows by three entries: leading label, part, trailing label. The row owns all three, while
    // the part's m_arrLabels merely points at its two.
    auto* pItem = new ITEM_INFO(nKind, nullptr, true);
    if (lpszLeading) {
        auto* pLabel = new ITEM_INFO(kKindLabel, lpszLeading, true);
        m_arrItems.Add(pLabel);
        pItem->m_arrLabels.Add(pLabel);
    }
    m_arrItems.Add(pItem);
    if (lpszTrailing) {
        auto* pLabel = new ITEM_INFO(kKindLabel, lpszTrailing, false);
        m_arrItems.Add(pLabel);
        pItem->m_arrLabels.Add(pLabel);
    }
    return pItem;
}

// Labels are entries of the row in their own right, so one pass frees everything; deleting through
// m_arrLabels too would free them twice. The selection and typing pointers are cleared directly,
// so no selection hook runs.
void CVzDurationWnd::RemoveAllItems()
{
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); ++i)
        delete m_arrItems[i];
    m_arrItems.RemoveAll();
    m_pSelectedItem = nullptr;
    m_pTypingItem = nullptr;
}

CVzDurationWnd::ITEM_INFO* CVzDurationWnd::AddYearItem(LPCTSTR, LPCTSTR)
{
    return nullptr;
}

CVzDurationWnd::ITEM_INFO* CVzDurationWnd::AddMonthItem(LPCTSTR, LPCTSTR)
{
    return nullptr;
}

CVzDurationWnd::ITEM_INFO* CVzDurationWnd::AddDayItem(LPCTSTR lpszLeading, LPCTSTR lpszTrailing)
{
    return AddItem(kKindDays, lpszLeading, lpszTrailing);
}

CVzDurationWnd::ITEM_INFO* CVzDurationWnd::AddHourItem(LPCTSTR lpszLeading, LPCTSTR lpszTrailing)
{
    return AddItem(kKindHours, lpszLeading, lpszTrailing);
}

CVzDurationWnd::ITEM_INFO* CVzDurationWnd::AddMinuteItem(LPCTSTR lpszLeading, LPCTSTR lpszTrailing)
{
    return AddItem(kKindMinutes, lpszLeading, lpszTrailing);
}

CVzDurationWnd::ITEM_INFO* CVzDurationWnd::AddSecondItem(LPCTSTR lpszLeading, LPCTSTR lpszTrailing)
{
    return AddItem(kKindSeconds, lpszLeading, lpszTrailing);
}

CVzDurationWnd::ITEM_INFO* CVzDurationWnd::AddDesignatorItem(LPCTSTR, LPCTSTR)
{
    return nullptr;
}

// Labels all share kind 0, so asking for one by kind is refused. Hidden parts are found too, and
// the first match wins.
CVzDurationWnd::ITEM_INFO* CVzDurationWnd::FindItem(int nKind) const
{
    if (nKind == kKindLabel)
        return nullptr;
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); ++i)
        if (m_arrItems[i]->m_nKind == nKind)
            return m_arrItems[i];
    return nullptr;
}

// A kind missing from the row also answers true, so a true result does not mean FindItem will
// return a part.
bool CVzDurationWnd::IsItemVisible(int nKind) const
{
    const ITEM_INFO* pItem = FindItem(nKind);
    return !pItem || pItem->m_bVisible;
}

void CVzDurationWnd::ShowItem(int nKind, bool bShow, bool bRedraw)
{
    ITEM_INFO* pItem = FindItem(nKind);
    if (!pItem || bool(pItem->m_bVisible) == bShow)
        return;
    pItem->m_bVisible = bShow ? 1 : 0;
    RecalcAndRedraw(true, bRedraw);
}

CVzDurationWnd::ITEM_INFO* CVzDurationWnd::FirstVisiblePart() const
{
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); ++i)
        if (!m_arrItems[i]->IsLabel() && m_arrItems[i]->m_bVisible)
            return m_arrItems[i];
    return nullptr;
}

CVzDurationWnd::ITEM_INFO* CVzDurationWnd::LastVisiblePart() const
{
    for (INT_PTR i = m_arrItems.GetSize() - 1; i >= 0; --i)
        if (!m_arrItems[i]->IsLabel() && m_arrItems[i]->m_bVisible)
            return m_arrItems[i];
    return nullptr;
}

bool CVzDurationWnd::IsFirstVisibleItem(const ITEM_INFO* pItem) const
{
    return pItem && pItem == FirstVisiblePart();
}

bool CVzDurationWnd::IsLastVisibleItem(const ITEM_INFO* pItem) const
{
    return pItem && pItem == LastVisiblePart();
}

// Can return a label, which SelectItem then maps to its part. PtInRect leaves out the right and
// bottom edges, so a point on a shared border belongs to one neighbour only.
CVzDurationWnd::ITEM_INFO* CVzDurationWnd::ItemFromPoint(POINT point) const
{
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); ++i) {
        ITEM_INFO* pItem = m_arrItems[i];
        if (pItem->m_bVisible && ::PtInRect(&pItem->m_rcItem, point))
            return pItem;
    }
    return nullptr;
}

// Matches by pointer, not by text, so labels with equal texts keep their own owners.
CVzDurationWnd::ITEM_INFO* CVzDurationWnd::FindLabelOwner(const ITEM_INFO* pLabel, bool bVisibleOnly) const
{
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); ++i) {
        ITEM_INFO* pItem = m_arrItems[i];
        if (pItem->IsLabel() || (bVisibleOnly && !pItem->m_bVisible))
            continue;
        for (INT_PTR j = 0; j < pItem->m_arrLabels.GetSize(); ++j)
            if (pItem->m_arrLabels[j] == pLabel)
                return pItem;
    }
    return nullptr;
}

// ---- Selection and navigation ----

void CVzDurationWnd::SelectItem(ITEM_INFO* pItem)
{
    // Runs while m_pTypingItem still names the old part, so an override can finish its input. The
    // test comes before a label is mapped to its part, so choosing the typing part's own label
    // also completes the input.
    if (m_pTypingItem && m_pTypingItem != pItem)
        OnItemInputComplete();
    if (pItem && pItem->IsLabel()) {
        ITEM_INFO* pOwner = FindLabelOwner(pItem, true);
        // A label without a visible owner leaves the selection as it was, whereas a null item
        // passes through and clears it.
        if (!pOwner)
            return;
        pItem = pOwner;
    }
    m_pSelectedItem = pItem;
    m_pTypingItem = nullptr;
    if (m_hWnd)
        Invalidate();
    // Called last, so an override sees the new selection; it also runs when the same part is
    // selected again.
    OnItemSelected();
}

void CVzDurationWnd::OnItemSelected() {}

void CVzDurationWnd::OnItemInputComplete() {}

bool CVzDurationWnd::SelectFirstPart()
{
    ITEM_INFO* pItem = FirstVisiblePart();
    if (!pItem)
        return false;
    SelectItem(pItem);
    return true;
}

bool CVzDurationWnd::SelectLastPart()
{
    ITEM_INFO* pItem = LastVisiblePart();
    if (!pItem)
        return false;
    SelectItem(pItem);
    return true;
}

// Walks forward with wrap-around, skipping labels and hidden parts. In a row of label, part,
// label, part, starting from index 3, step 1 gives (3+1+4)%4 = 0, a label, and step 2 gives index
// 1, which is selected. If only the given part is visible, it is selected again and the answer is
// true. An empty row never enters the loop, so there is no division by zero.
bool CVzDurationWnd::SelectNextPart(ITEM_INFO* pItem)
{
    const INT_PTR nCount = m_arrItems.GetSize();
    INT_PTR nStart = -1;
    for (INT_PTR i = 0; i < nCount; ++i)
        if (m_arrItems[i] == pItem)
            nStart = i;
    // A part outside the row stands just before its start; the part itself is looked at last.
    for (INT_PTR nStep = 1; nStep <= nCount; ++nStep) {
        ITEM_INFO* pCandidate = m_arrItems[(nStart + nStep + nCount) % nCount];
        if (!pCandidate->IsLabel() && pCandidate->m_bVisible) {
            SelectItem(pCandidate);
            return true;
        }
    }
    return false;
}

bool CVzDurationWnd::SelectPrevPart(ITEM_INFO* pItem)
{
    const INT_PTR nCount = m_arrItems.GetSize();
    INT_PTR nStart = nCount;
    for (INT_PTR i = 0; i < nCount; ++i)
        if (m_arrItems[i] == pItem)
            nStart = i;
    // A part outside the row stands just after its end.
    for (INT_PTR nStep = 1; nStep <= nCount; ++nStep) {
        // C++ keeps the sign of a negative remainder, hence the second addition: from index 1 of
        // 4, step 2 gives -1, then 3.
        ITEM_INFO* pCandidate = m_arrItems[((nStart - nStep) % nCount + nCount) % nCount];
        if (!pCandidate->IsLabel() && pCandidate->m_bVisible) {
            SelectItem(pCandidate);
            return true;
        }
    }
    return false;
}

// Focus in a child window counts as focus in the editor.
bool CVzDurationWnd::IsFocused() const
{
    const HWND hFocus = ::GetFocus();
    return m_hWnd && hFocus && (hFocus == m_hWnd || ::IsChild(m_hWnd, hFocus));
}

// ---- Change notifications ----

HWND CVzDurationWnd::GetNotificationTarget() const
{
    // A notification window that has since been destroyed is passed over, and the parent gets the
    // message instead.
    if (m_hWndNotification && ::IsWindow(m_hWndNotification))
        return m_hWndNotification;
    if (!m_hWnd)
        return nullptr;
    return ::GetParent(m_hWnd);
}

LRESULT CVzDurationWnd::SendChangingNotification(UINT nMessage, bool bFinal, double dblOld, int nOldStatus,
                                                 double dblNew, int nNewStatus)
{
    const HWND hTarget = GetNotificationTarget();
    if (!hTarget)
        return 0;
    CHANGING_NOTIFICATION notification;
    notification.m_bFinal = bFinal ? 1 : 0;
    notification.m_lCookie = m_lCookie;
    notification.m_dblOldValue = dblOld;
    notification.m_nOldStatus = nOldStatus;
    notification.m_dblNewValue = dblNew;
    notification.m_nNewStatus = nNewStatus;
    // SendMessage waits for the answer, so the structure can live on the stack; a listener must
    // copy what it wants to keep after returning.
    return ::SendMessage(hTarget, nMessage, reinterpret_cast<WPARAM>(&notification), m_lCookie);
}

// An answer of -1 yields false; 0 yields true, and so does having no target.
bool CVzDurationWnd::OnValueChanging(const COleDateTimeSpan& spanOld, const COleDateTimeSpan& spanNew)
{
    return SendChangingNotification(g_nMsgChangingNotification, false, spanOld.m_span, spanOld.m_status,
                                    spanNew.m_span, spanNew.m_status) >= 0;
}

// Uses the same message as OnValueChanging; listeners tell the two apart by m_bFinal.
bool CVzDurationWnd::OnValueChanged(const COleDateTimeSpan& spanOld, const COleDateTimeSpan& spanNew)
{
    return SendChangingNotification(g_nMsgChangingNotification, true, spanOld.m_span, spanOld.m_status,
                                    spanNew.m_span, spanNew.m_status) >= 0;
}

bool CVzDurationWnd::OnDropDown()
{
    return false;
}

// ---- Locale texts ----

CString CVzDurationWnd::ReadLocaleText(LCTYPE lcType, int nChars) const
{
    CString strText;
    // The extra character is room for the terminator, so the default of 10 asks for a buffer of
    // 11.
    const int nRead = g_ResourceManager->GetLocaleInfo(lcType, strText.GetBuffer(nChars + 1), nChars + 1);
    // On success -1 makes CString measure the text up to its terminator; on failure the length is
    // forced to 0, so callers get an empty string and not leftover buffer contents.
    strText.ReleaseBuffer(nRead > 0 ? -1 : 0);
    return strText;
}

CString CVzDurationWnd::GetTimeSeparator() const
{
    return ReadLocaleText(LOCALE_STIME);
}

CString CVzDurationWnd::GetDateSeparator() const
{
    return ReadLocaleText(LOCALE_SDATE);
}

// Numeric locale settings come back as digit text such as "1", so callers have to compare or parse
// it; an empty string means the read failed.
CString CVzDurationWnd::GetHourLeadingZero() const
{
    return ReadLocaleText(LOCALE_ITLZERO);
}

CString CVzDurationWnd::GetDayLeadingZero() const
{
    return ReadLocaleText(LOCALE_IDAYLZERO);
}

CString CVzDurationWnd::GetMonthLeadingZero() const
{
    return ReadLocaleText(LOCALE_IMONLZERO);
}

CString CVzDurationWnd::GetCenturyDigits() const
{
    return ReadLocaleText(LOCALE_ICENTURY);
}

CString CVzDurationWnd::GetAmDesignator() const
{
    return ReadLocaleText(LOCALE_S1159);
}

CString CVzDurationWnd::GetPmDesignator() const
{
    return ReadLocaleText(LOCALE_S2359);
}

CString CVzDurationWnd::GetTimeMarkPosition() const
{
    return ReadLocaleText(LOCALE_ITIMEMARKPOSN);
}
