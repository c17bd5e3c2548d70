// CToolTipCtrl: the common "tooltips_class32" control.
#pragma once

#include "framework/include/AfxWnd.h"

// Wraps the tooltip window's messages: the inline methods pack their arguments into one TTM_
// message, so the window must be created before they are called. Tools are registered with AddTool
// and afterwards named by the same pair of window and nIDTool. Mouse messages then reach the
// control through RelayEvent, or TrackActivate and TrackPosition place a tip by hand.
class CToolTipCtrl : public CWnd
{
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    CToolTipCtrl() = default;
    // A top-level tip window owned by pParentWnd (may be null).
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwStyle = 0, DWORD dwStyleEx = 0);

    // With the default LPSTR_TEXTCALLBACK no text is stored; the control asks for it by
    // notification whenever the tip is about to show.
    BOOL AddTool(CWnd* pWnd, LPCTSTR lpszText = LPSTR_TEXTCALLBACK, LPCRECT lpRectTool = NULL,
                 UINT_PTR nIDTool = 0);
    BOOL AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool = NULL, UINT_PTR nIDTool = 0);
    void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
    void UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    void GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
    BOOL GetToolInfo(TOOLINFO* pToolInfo, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
    // The structure goes out unchanged, so the caller must set cbSize, and hwnd and uId must name
    // a registered tool.
    void SetToolInfo(TOOLINFO* pToolInfo)
    {
        SendMessage(TTM_SETTOOLINFO, 0, reinterpret_cast<LPARAM>(pToolInfo));
    }
    void SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect);
    int GetToolCount() const { return int(SendMessage(TTM_GETTOOLCOUNT)); }
    void Activate(BOOL bActivate) { SendMessage(TTM_ACTIVATE, bActivate); }
    void RelayEvent(LPMSG lpMsg) { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(lpMsg)); }
    void Pop() { SendMessage(TTM_POP); }
    void Popup() { SendMessage(TTM_POPUP); }
    void Update() { SendMessage(TTM_UPDATE); }
    int SetMaxTipWidth(int iWidth) { return int(SendMessage(TTM_SETMAXTIPWIDTH, 0, iWidth)); }
    int GetMaxTipWidth() const { return int(SendMessage(TTM_GETMAXTIPWIDTH)); }
    // Derives all three delays from one number: 500 gives 500 ms before showing, 5000 ms on
    // display and 100 ms between tools.
    void SetDelayTime(UINT nDelay) { SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, nDelay); }
    // dwDuration is a TTDT_ selector, not a time; iTime holds the milliseconds, of which only the
    // low 16 bits are sent.
    void SetDelayTime(DWORD dwDuration, int iTime)
    {
        SendMessage(TTM_SETDELAYTIME, dwDuration, MAKELPARAM(iTime, 0));
    }
    int GetDelayTime(DWORD dwDuration) const { return int(SendMessage(TTM_GETDELAYTIME, dwDuration)); }
    void SetTipBkColor(COLORREF clr) { SendMessage(TTM_SETTIPBKCOLOR, clr); }
    void SetTipTextColor(COLORREF clr) { SendMessage(TTM_SETTIPTEXTCOLOR, clr); }
    void SetMargin(LPRECT lprc) { SendMessage(TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(lprc)); }
    BOOL SetTitle(UINT uIcon, LPCTSTR lpstrTitle)
    {
        return BOOL(SendMessage(TTM_SETTITLE, uIcon, reinterpret_cast<LPARAM>(lpstrTitle)));
    }
    // Rewrites lprc in place: TRUE turns a text rectangle into the window rectangle around it,
    // FALSE does the reverse.
    BOOL AdjustRect(LPRECT lprc, BOOL bLarger = TRUE)
    {
        return BOOL(SendMessage(TTM_ADJUSTRECT, bLarger, reinterpret_cast<LPARAM>(lprc)));
    }
    void TrackActivate(BOOL bActivate, TOOLINFO* pToolInfo)
    {
        SendMessage(TTM_TRACKACTIVATE, bActivate, reinterpret_cast<LPARAM>(pToolInfo));
    }
    void TrackPosition(int x, int y) { SendMessage(TTM_TRACKPOSITION, 0, MAKELPARAM(x, y)); }

protected:
    void FillInToolInfo(TOOLINFO& ti, CWnd* pWnd, UINT_PTR nIDTool) const;
};
