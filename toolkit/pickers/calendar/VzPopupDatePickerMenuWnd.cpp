// CVzPopupDatePickerMenuWnd sections: measuring and creating the calendar, the input the menu site
// hands over, and the selection notifications.
#include "toolkit/pickers/calendar/VzPopupDatePickerMenuWnd.h"

#include "toolkit/pickers/calendar/VzDatePickerHeaderPopupWnd.h"

// Hosts a calendar control inside a popup menu. The stored dimension and styles first size an
// unattached picker, and that size then drives both the popup's size and the control's rectangle.
// CreateControl later builds the real calendar from the same values, so measurement and control
// agree. Mouse input is either handed on, swallowed or left to the base class, depending on the
// month list and on resizing. Selection messages go to the hook first and then to the command
// target.
IMPLEMENT_DYNCREATE(CVzPopupDatePickerMenuWnd, CVzPopupControlMenuWnd)

// ---- Measuring and creating the calendar ----

CVzPopupDatePickerMenuWnd::CVzPopupDatePickerMenuWnd(LPARAM lNotifyParam, int nColumns, int nRows,
                                                     DWORD dwWindowStyle, DWORD dwPickerStyle)
    : m_lNotifyParam(lNotifyParam), m_sizeDimension{nColumns, nRows}, m_dwWindowStyle(dwWindowStyle),
      m_dwPickerStyle(dwPickerStyle)
{
    MeasurePicker();
}

// Updates the stored values and the measured size only. A calendar that already exists is not
// changed, so call this before the control is created.
void CVzPopupDatePickerMenuWnd::SetPickerParams(LPARAM lNotifyParam, int nColumns, int nRows, DWORD dwWindowStyle,
                                                DWORD dwPickerStyle)
{
    m_lNotifyParam = lNotifyParam;
    m_sizeDimension = {nColumns, nRows};
    m_dwWindowStyle = dwWindowStyle;
    m_dwPickerStyle = dwPickerStyle;
    MeasurePicker();
}

void CVzPopupDatePickerMenuWnd::MeasurePicker()
{
    CVzDatePickerWnd picker;
    picker.DimensionSet(m_sizeDimension.cx, m_sizeDimension.cy, m_sizeDimension.cx, m_sizeDimension.cy, false);
    // The all-ones mask covers every style bit, so the picker's default style does not leak into
    // the measurement.
    picker.ModifyPickerStyle(~DWORD(0), m_dwPickerStyle, false);
    m_sizeControl = picker.CalcSizeForDimension(m_sizeDimension.cx, m_sizeDimension.cy);
}

CVzPopupInplaceDatePicker* CVzPopupDatePickerMenuWnd::GetDatePicker() const
{
    if (!IsControlAlive())
        return nullptr;
    // FromHandlePermanent finds only objects already attached to the handle and makes no temporary
    // wrapper. The cast yields null if the control is of another class.
    return dynamic_cast<CVzPopupInplaceDatePicker*>(CWnd::FromHandlePermanent(GetControlWnd()));
}

SIZE CVzPopupDatePickerMenuWnd::CalcPopupSize()
{
    // The calendar fills the client area: the menu has no border metrics.
    const int s = GetShadowSize();
    // With a 150 by 160 calendar, a shadow of 4 and a left area of 20, the result is 174 by 164.
    return {m_sizeControl.cx + s + GetLeftAreaWidth(), m_sizeControl.cy + s};
}

void CVzPopupDatePickerMenuWnd::GetControlRect(RECT& rect)
{
    RECT q;
    GetPopupClientRect(q);
    const int x = q.left + GetLeftAreaWidth(), y = q.top + GetTearOffBarHeight();
    rect = {x, y, x + m_sizeControl.cx, y + m_sizeControl.cy};
}

HWND CVzPopupDatePickerMenuWnd::CreateControl(const RECT& rect)
{
    auto* pPicker = new CVzPopupInplaceDatePicker;
    // These fields are filled in before Create so that they are already in place while the window
    // is being created.
    pPicker->m_pExternalSelection = m_pSelectionStorage;
    pPicker->m_pInitContentHook = m_pInitContentHook;
    pPicker->m_pInitContentCookie = m_pInitContentCookie;
    pPicker->m_lNotifyParam = m_lNotifyParam;
    pPicker->m_hWndCommandTarget = GetCmdTarget();
    if (!pPicker->Create(this, rect, CVzPopupInplaceDatePicker::kControlId, m_sizeDimension.cx, m_sizeDimension.cy, m_sizeDimension.cx,
                         m_sizeDimension.cy, m_dwWindowStyle, m_dwPickerStyle)) {
        // Create can fail after the window exists, so the window is destroyed before the object is
        // deleted.
        if (pPicker->GetSafeHwnd())
            pPicker->DestroyWindow();
        delete pPicker;
        return nullptr;
    }
    // Set only after Create has succeeded, because the failure path above deletes the object
    // itself.
    pPicker->m_bAutoDelete = true;
    if (IsRightToLeft()) {
        pPicker->ModifyStyleEx(0, WS_EX_LAYOUTRTL);
        // Moves and resizes nothing. SWP_FRAMECHANGED makes the window take up the extended style
        // just changed.
        pPicker->SetWindowPos(nullptr, 0, 0, 0, 0,
                              SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    return pPicker->GetSafeHwnd();
}

// ---- Input hand-over ----

bool CVzPopupDatePickerMenuWnd::stat_IsHeaderPopup(HWND hWnd)
{
    const LPCTSTR pszClass = CVzDatePickerHeaderPopupWnd::GetPopupClassName();
    TCHAR szClass[64] = {};
    // The class name is compared without regard to case. A null window or an unavailable class
    // name counts as no match.
    return hWnd && pszClass && ::GetClassName(hWnd, szClass, 64) > 0 && lstrcmpi(szClass, pszClass) == 0;
}

bool CVzPopupDatePickerMenuWnd::HandleMouseWheel(UINT message, const MOUSEHOOKSTRUCT* pData, bool& bPassOn)
{
    if (!IsAlive())
        return true;
    if (IsResizing()) {
        bPassOn = true;
        return false;
    }
    // The pass-on flag travels both ways: the caller's value goes in, and whatever the receiver
    // leaves in m_nFlags comes back if Notify returns true.
    TranslateMouseWheelEventData translate{this, BYTE(bPassOn ? TranslateEventData::kPassOn : 0), message,
                                           pData};
    if (translate.Notify()) {
        bPassOn = (translate.m_nFlags & TranslateEventData::kPassOn) != 0;
        return true;
    }
    // The calendar takes no wheel: months move only by their buttons and the keys.
    bPassOn = false;
    return true;
}

bool CVzPopupDatePickerMenuWnd::HandleMouseMove(int x, int y, bool& bPassOn)
{
    if (IsAlive() && !IsResizing()) {
        POINT ptScreen = {x, y};
        // WindowFromPoint expects screen coordinates, while x and y arrive relative to this
        // window.
        ClientToScreen(&ptScreen);
        // Moves are handed on only while the pointer is over the month list. Clicks are handed on
        // wherever they land while the list is open.
        if (stat_IsHeaderPopup(::WindowFromPoint(ptScreen))) {
            bPassOn = true;
            return false;
        }
    }
    return CVzPopupControlMenuWnd::HandleMouseMove(x, y, bPassOn);
}

bool CVzPopupDatePickerMenuWnd::HandleMouseClick(UINT message, int x, int y, bool& bPassOn)
{
    if (IsAlive() && !IsResizing()) {
        POINT ptScreen = {x, y};
        ClientToScreen(&ptScreen);
        // The month list runs a loop of its own: every click belongs to it while it is open.
        if (CVzDatePickerWnd::g_hWndHeaderPopup || stat_IsHeaderPopup(::WindowFromPoint(ptScreen))) {
            bPassOn = true;
            return false;
        }
    }
    return CVzPopupControlMenuWnd::HandleMouseClick(message, x, y, bPassOn);
}

// ---- Selection notifications ----

LRESULT CVzPopupDatePickerMenuWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == CVzDatePickerWnd::g_nMsgSelectionNotification) {
        const auto* pNotification = reinterpret_cast<const CVzDatePickerWnd::SELECTION_NOTIFICATION*>(wParam);
        if (m_pSelectionHook && m_pSelectionHook(pNotification, m_pSelectionCookie))
            return 1;
        const HWND hWndTarget = GetCmdTarget();
        // SendMessage returns only after the target has processed the message, so the notification
        // pointer in wParam is not left waiting in a queue. With no live target the result is 0.
        return hWndTarget && ::IsWindow(hWndTarget) ? ::SendMessage(hWndTarget, message, wParam, lParam) : 0;
    }
    return CVzPopupControlMenuWnd::WindowProc(message, wParam, lParam);
}
