// Hook spies: toolkit objects that watch the user-interface thread's message traffic through thread
// hooks of seven kinds (mouse, keyboard, messages taken from the queue, system message filter, window
// procedure calls and their results, focus moves). A hook is installed only while some spy listens to
// its kind, and only for the thread that registers the spies. Popup menus and tracking windows derive
// from it.
#pragma once

#include <windows.h>

class HookSpyKindList;

class CVzHookSpy
{
public:
    // Kinds a spy listens to.
    static constexpr DWORD kMouseMove = 0x01;
    static constexpr DWORD kNcMouseMove = 0x02;
    static constexpr DWORD kMouseClick = 0x04;
    static constexpr DWORD kNcMouseClick = 0x08;
    static constexpr DWORD kMouseWheel = 0x10;
    static constexpr DWORD kKeyboard = 0x20;
    static constexpr DWORD kGetMessage = 0x40;
    static constexpr DWORD kSysMsgFilter = 0x80;
    static constexpr DWORD kCallWndProc = 0x100;
    static constexpr DWORD kCallWndProcRet = 0x200;
    // The focus about to move (SetFocus). Under Wine a window-procedure hook costs server round trips
    // on every message the thread sends; this one costs them only when the focus moves.
    static constexpr DWORD kFocusChange = 0x400;
    static constexpr DWORD kAllKinds = 0x7FF;
    // Dispatch options.
    static constexpr DWORD kFirstPreview = 0x20000000;
    static constexpr DWORD kSecondPreview = 0x40000000;
    static constexpr DWORD kFallback = 0x80000000;
    static constexpr DWORD kAllOptions = 0xE0000000;
    static constexpr DWORD kAllBits = 0xFFFFFFFF;
    // Flag: points of client-area mouse moves and buttons come in client coordinates.
    static constexpr BYTE kClientPoints = 0x01;

    // A non-zero mask registers the spy at the head of its lists.
    explicit CVzHookSpy(DWORD dwMask = 0);
    CVzHookSpy(const CVzHookSpy&) = delete;
    CVzHookSpy& operator=(const CVzHookSpy&) = delete;
    virtual ~CVzHookSpy();

    // Each answers whether the spy handled the hook event.
    virtual bool DispatchMouseWheelHook(UINT message, const MOUSEHOOKSTRUCTEX* pHookData);
    virtual bool DispatchMouseMoveHook(HWND hWnd, UINT nHitTest, int x, int y);
    virtual bool DispatchMouseClickHook(HWND hWnd, UINT message, UINT nHitTest, int x, int y);
    virtual bool DispatchKeyboardHook(UINT nVirtualKey, WORD wKeyDataLow, WORD wKeyDataHigh);
    // The four below may clear bPassOn to answer lResult without the next hook being called.
    virtual bool DispatchGetMessageHook(bool& bPassOn, LRESULT& lResult, int nCode, WPARAM wParam,
                                        LPARAM lParam);
    virtual bool DispatchSysMsgFilterHook(bool& bPassOn, LRESULT& lResult, int nCode, WPARAM wParam,
                                          LPARAM lParam);
    virtual bool DispatchCallWndProcHook(bool& bPassOn, LRESULT& lResult, int nCode, WPARAM wParam,
                                         LPARAM lParam);
    virtual bool DispatchCallWndRetHook(bool& bPassOn, LRESULT& lResult, int nCode, WPARAM wParam,
                                        LPARAM lParam);
    // The move as the two messages it sends: the losing window's WM_KILLFOCUS, then the gaining
    // window's WM_SETFOCUS (either window may be null, and then has no record).
    virtual bool DispatchFocusChangeHook(HWND hWndGaining, HWND hWndLosing);

    // Handlers: each gets the message record and answers whether it handled it.
    virtual bool OnHookSpyFirstPreview(MSG& msg);
    virtual bool OnHookSpySecondPreview(MSG& msg);
    virtual bool OnHookSpyFallback(MSG& msg);
    virtual bool OnHookSpyMouseWheelMsg(MSG& msg);
    virtual bool OnHookSpyMouseMoveMsg(MSG& msg);
    virtual bool OnHookSpyMouseClickMsg(MSG& msg);
    virtual bool OnHookSpyKeyMsg(MSG& msg);
    virtual bool OnHookSpyGetMsgProc(MSG& msg);
    virtual bool OnHookSpyCallWindowProc(MSG& msg);
    virtual bool OnHookSpyCallWindowProcRet(MSG& msg);
    virtual bool OnHookSpyFocusChangeMsg(MSG& msg);

    DWORD GetHookSpyMask() const { return m_dwHookSpyMask; }
    BYTE GetHookSpyFlags() const { return m_nHookSpyFlags; }
    // Both answer the spy's mask afterwards.
    DWORD RegisterSpy(DWORD dwMask, bool bAddToHead = true);
    DWORD UnregisterSpy(DWORD dwMask = kAllBits);

    static DWORD stat_RegisterSpy(CVzHookSpy* pSpy, DWORD dwMask, bool bAddToHead);
    static DWORD stat_UnregisterSpy(CVzHookSpy* pSpy, DWORD dwMask);
    // True when the spy is on any kind list; the mask only has to be non-zero.
    static bool stat_IsRegistered(const CVzHookSpy* pSpy, DWORD dwMask);

protected:
    BYTE m_nHookSpyFlags = 0;

private:
    friend class HookSpyKindList;
    using Handler = bool (CVzHookSpy::*)(MSG&);
    // Previews, the typed handler, the fallback; stops when the spy leaves the lists in between.
    bool RunHandlers(MSG& msg, Handler typedHandler);

    DWORD m_dwHookSpyMask = 0;
};
