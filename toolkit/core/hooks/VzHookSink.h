// Hook sinks: toolkit objects that watch the messages of windows they do not own. Every hooked window
// is subclassed once, through one shared window procedure, and carries a chain of sinks that see each
// message before the window's own procedure (and may answer it instead) and again after it. Popup
// menus, bars, resizable dialogs and the animation site derive from CVzHookSink.
#pragma once

#include "framework/include/afxwin.h"
#include "framework/include/afxtempl.h"

class CVzHookSink
{
public:
    // Bit 0: the default OnHookWndMsg splits messages into the typed handlers.
    static constexpr BYTE kDetailedDispatch = 0x01;
    // Bit 1: WM_NCDESTROY notifications of a chain stop at this sink, and the window's own procedure
    // never sees WM_NCDESTROY.
    static constexpr BYTE kStopNcDestroy = 0x02;

    // The sinks of one window; index 0 is the head and sees messages first.
    class HookSinkArray_t : public CTypedPtrArray<CPtrArray, CVzHookSink*>
    {
    public:
        INT_PTR FindSink(const CVzHookSink* pSink) const;
    };

    // One per hooked window: while it exists the window runs the shared procedure.
    class HookChains_t
    {
    public:
        // Subclasses the window; IsSubclassed() tells whether that worked.
        explicit HookChains_t(HWND hWnd);
        HookChains_t(const HookChains_t&) = delete;
        HookChains_t& operator=(const HookChains_t&) = delete;
        ~HookChains_t();

        bool IsSubclassed() const { return m_pfnOriginalWndProc != nullptr; }
        // Deletes the auto-delete sinks, empties the array, restores the original procedure, leaves the
        // map and, with bDelete, deletes this chain (later, when a walk of it is still running).
        void DestroyChains(bool bDelete);
        LRESULT HookChainsWindowProc(UINT message, WPARAM& wParam, LPARAM& lParam);
        LRESULT CallOriginal(UINT message, WPARAM wParam, LPARAM lParam) const;

        // Bit 0 stops WM_NCDESTROY notifications before any sink, as a sink's kStopNcDestroy does.
        BYTE m_nChainFlags = 0;
        HookSinkArray_t m_arrSinks;
        HWND m_hWndHooked;
        WNDPROC m_pfnOriginalWndProc = nullptr;

    private:
        LRESULT RunNcDestroy(WPARAM wParam, LPARAM lParam);
        void RunPostHandlers(CVzHookSink* const* ppSinks, INT_PTR nCount, LRESULT lResult, UINT message,
                             WPARAM wParam, LPARAM lParam);

        // Walks of this chain now running; a chain destroyed during a walk is deleted by the last one.
        int m_nRunDepth = 0;
        bool m_bDeletePending = false;
        bool m_bDestroyed = false;
    };

    using HookedWindows_t = CList<HWND, HWND>;

    explicit CVzHookSink(bool bEnableDetailedWndHooks = true);
    CVzHookSink(const CVzHookSink&) = delete;
    CVzHookSink& operator=(const CVzHookSink&) = delete;
    // Leaves every chain; the chains and the subclassing stay.
    virtual ~CVzHookSink();

    // True: the chain deletes the sink when it is removed or when the window goes away.
    virtual bool IsAutoDelete() const;
    // Call the original procedure of the window the shared procedure is processing now; 0 when that
    // window has no chain.
    virtual LRESULT CallOriginalWndProcWithParams(WPARAM wParam, LPARAM lParam);
    virtual LRESULT CallOriginalWndProcWithMessage(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT CallOriginalWndProc();
    // Seen before the window's procedure; true ends the processing with lResult.
    virtual bool OnHookWndMsg(LRESULT& lResult, HWND hWndHooked, UINT nMessage, WPARAM& wParam,
                              LPARAM& lParam);
    // Seen after the window's procedure with its result.
    virtual void OnPostHookWndMsg(LRESULT lResult, HWND hWndHooked, UINT nMessage, WPARAM wParam,
                                  LPARAM lParam);
    virtual bool OnHookCmdMsg(LRESULT& lResult, HWND hWndHooked, WORD wNotifyCode, WORD wID, HWND hWndCtrl);
    virtual bool OnHookNotifyMsg(LRESULT& lResult, HWND hWndHooked, INT nIdCtrl, LPNMHDR lpnmhdr);
    virtual bool OnHookPaintMsg(LRESULT& lResult, HWND hWndHooked, HDC hDC);
    virtual bool OnHookEraseBackgroundMsg(LRESULT& lResult, HWND hWndHooked, HDC hDC);
    virtual bool OnHookPrintMsg(LRESULT& lResult, HWND hWndHooked, HDC hDC);
    virtual bool OnHookNcPaintMsg(LRESULT& lResult, HWND hWndHooked, HRGN hRgnUpdate);
    virtual void OnHookWndNcDestroy();
    virtual void OnHookWndAttach(HWND hWnd);
    virtual void OnHookWndDetach(HWND hWnd);
    virtual bool SetupHookWndSink(HWND hWnd, bool bRemove = false, bool bAddToHead = false);
    virtual void RemoveAllWndHooks();

    bool IsHookedToWindow(HWND hWnd) const;
    void GetHookedWindows(HookedWindows_t& windows) const;

    static LRESULT CALLBACK stat_HookChainsWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    // The chain of a window, null when it has none.
    static HookChains_t* stat_FindChains(HWND hWnd);

protected:
    BYTE m_nHookSinkFlags;

private:
    // Leaves the window's chain (detach notification, removal, the chain destroyed when now empty)
    // without deleting this sink; false when it was not on that chain.
    bool LeaveChain(HWND hWnd);
};
