// The window side of the animation: a mix-in that owns animation clients, runs one window timer per
// distinct step time (ids 8700 to 9699) and steps and repaints its clients on each tick. It hears of
// theme changes as a paint-manager bridge and catches its timers through a hook sink on its window.
#pragma once

#include "framework/include/afxwin.h"
#include "framework/include/afxtempl.h"

#include "toolkit/core/hooks/VzHookSink.h"
#include "toolkit/paint/VzPmHolderBridge.h"

class CVzAnimationClient;

class CVzAnimationSite : public CVzPmHolderBridge
{
public:
    // Catches the site window's timers before the window sees them.
    class AnimationHookSink : public CVzHookSink
    {
    public:
        explicit AnimationHookSink(CVzAnimationSite* pSite = nullptr);
        ~AnimationHookSink() override;

        // False without a site or site window; with bHook joins the tail of the window's chain.
        bool AttachToSiteWindow(bool bHook);
        // Leaves every window's chain and tells the site.
        void DetachFromSite();
        void SetSite(CVzAnimationSite* pSite, bool bHook);
        CVzAnimationSite* GetSite() const { return m_pSite; }

        bool OnHookWndMsg(LRESULT& lResult, HWND hWndHooked, UINT nMessage, WPARAM& wParam,
                          LPARAM& lParam) override;

    private:
        CVzAnimationSite* m_pSite;
    };

    static constexpr BYTE kSiteEnabled = 0x01;
    // A tick repaints at most this many clients and finishes the rest at once.
    static constexpr int kMaxRepaintsPerTick = 11;

    explicit CVzAnimationSite(bool bEnabled = true);
    CVzAnimationSite(const CVzAnimationSite&) = delete;
    CVzAnimationSite& operator=(const CVzAnimationSite&) = delete;
    ~CVzAnimationSite() override;

    // Bridge.
    HWND GetBridgeWindow() const override;
    // Stops every client and empties its images before the base refresh of the window.
    void OnPaintManagerChanged(CVzPaintManager* pTheme) override;

    virtual bool IsAnimationSiteEnabled() const;
    virtual void EnableAnimationSite(bool bEnable);
    // Enabled and the site window exists.
    virtual bool IsAnimationSiteActive() const;
    virtual INT_PTR GetAnimationClientCount(bool bFlag1 = true, bool bFlag2 = true) const;
    virtual CVzAnimationClient* GetAnimationClientAt(INT_PTR nIndex) const;
    virtual bool InsertAnimationClient(INT_PTR nIndex, CVzAnimationClient* pClient);
    virtual INT_PTR FindAnimationClient(const CVzAnimationClient* pClient) const;
    // nCount -1: all from nFirst on. Answers how many were removed.
    virtual INT_PTR RemoveAnimationClients(INT_PTR nFirst = 0, INT_PTR nCount = -1, bool bDelete = false);
    // Every window class answers its own window handle; null while there is none.
    virtual HWND GetAnimationSiteWindow() const;
    virtual UINT GetFirstAnimationTimerId() const;
    virtual UINT GetLastAnimationTimerId() const;
    virtual bool StartAnimation(CVzAnimationClient* pClient, int nType);
    virtual void StopAnimation(CVzAnimationClient* pClient);
    virtual bool FilterAnimationTimerMessage(LRESULT& lResult, HWND hWnd, UINT message, WPARAM wParam,
                                             LPARAM lParam);
    virtual bool OnAnimationTimer(UINT nTimerId);
    virtual void OnAnimationHookAttached();
    virtual void OnAnimationHookDetached();
    virtual bool HookAnimationSite(bool bHook);
    virtual void UnhookAnimationSite();
    virtual bool RequestAnimationStart(CVzAnimationClient* pClient, int nType);
    virtual int PumpAnimationMessages();
    virtual void OnAnimationTimerKilled(UINT nTimerId);

    bool AddAnimationClient(CVzAnimationClient* pClient);
    bool RemoveAnimationClient(CVzAnimationClient* pClient, bool bDelete = false);
    // The timer a client animates on; false while it is idle.
    bool LookupAnimationTimer(const CVzAnimationClient* pClient, UINT& nTimerId) const;
    // The timer of a step time; false when no client animates with it.
    bool LookupPeriodTimer(UINT nPeriod, UINT& nTimerId) const;
    AnimationHookSink& GetAnimationHookSink() { return m_hookSink; }

protected:
    CTypedPtrArray<CPtrArray, CVzAnimationClient*> m_arrClients;
    CTypedPtrMap<CMapPtrToWord, CVzAnimationClient*, WORD> m_mapClientTimers;
    CMap<WORD, WORD, WORD, WORD> m_mapPeriodTimers;
    BYTE m_nSiteFlags;
    AnimationHookSink m_hookSink;

private:
    bool IsPeriodTimer(WORD wTimerId) const;
    bool FindFreeTimerId(WORD& wTimerId) const;
    // The window the timers were set on; the destructor kills what is left on it, since the window
    // class's own answer is gone by then.
    HWND m_hWndTimers = nullptr;
};
