// CVzPopupBaseWnd: the window under every toolkit pop-up (menus, colour menu, tips). It owns what all
// pop-ups share: the show animation composed off-screen on 32-bit images, the choice of shadow, printing
// for WM_PRINT and the handling of a window that never takes the focus. Derived classes paint their
// picture in PaintContent; the base never draws content itself.
#pragma once

#include "framework/include/afxwin.h"

#include "toolkit/paint/VzPmHolderBridge.h"
#include "toolkit/menus/shadows/VzShadowCtrl.h"
#include "toolkit/menus/shadows/VzWndShadow.h"

class CVzPopupBaseWnd : public CWnd, public CVzPmHolderBridge
{
    DECLARE_DYNAMIC(CVzPopupBaseWnd)
public:
    // Animation kinds; -2 and -1 are internal.
    static constexpr int kAnimationExpand = -2, kAnimationInstant = -1, kAnimationNone = 0,
                         kAnimationRandom = 1, kAnimationRoll = 2, kAnimationSlide = 3, kAnimationFade = 4,
                         kAnimationRollStretch = 5, kAnimationSlideStretch = 6, kAnimationNoise = 7,
                         kAnimationBoxes = 8, kAnimationCircles = 9, kAnimationHoles = 10;
    static constexpr int kAnimationLastNamed = kAnimationHoles;
    // Timers of the pop-up window.
    static constexpr UINT kTimerAnimationStep = 666, kTimerShowNoActivate = 669, kTimerRepaintLater = 672,
                          kTimerTip = 673;
    static constexpr UINT kAnimationStepMs = 30;
    static constexpr int kAnimationProgressStep = 20, kAnimationProgressDone = 101;
    // Sides of the exclude area the pop-up touches in the combined look.
    static constexpr int kCombineNone = 0, kCombineBelow = 1, kCombineAbove = 2, kCombineLeft = 3,
                         kCombineRight = 4;
    // Placement flags.
    static constexpr BYTE kPlacementHasExcludeArea = 0x01, kPlacementCombined = 0x02;

    // Paints the exclude area in the combined look: (cookie, memory DC, pop-up, exclude area, side).
    using DrawExcludeAreaProc = void (*)(LPARAM lCookie, CDC& dc, CVzPopupBaseWnd* pPopup,
                                         const RECT& rcExclude, int nCombineSide);
    // The clock of the animation steps; tests replace it.
    using ClockProc = DWORD(WINAPI*)();
    static ClockProc g_pfnAnimationClock;
    static DWORD g_LastAnimationTick;

    // Input a pop-up offers its command target before acting on it (Translate* records below).
    static const UINT g_nMsgTranslateKeyboardEvent, g_nMsgTranslateMouseClickEvent,
        g_nMsgTranslateMouseMoveEvent, g_nMsgTranslateMouseWheelEvent;
    // One layout for keys, clicks and moves: the three values are (virtual key, repeat count, key flags)
    // or (message, x, y in the pop-up's client coordinates).
    struct TranslateEventData
    {
        static constexpr BYTE kHandled = 0x01, kPassOn = 0x02;
        CVzPopupBaseWnd* m_pPopup;
        BYTE m_nFlags;
        UINT m_nValue1, m_nValue2, m_nValue3;

        TranslateEventData(CVzPopupBaseWnd* pPopup, bool bPassOn, UINT n1, UINT n2, UINT n3)
            : m_pPopup(pPopup), m_nFlags(bPassOn ? kPassOn : 0), m_nValue1(n1), m_nValue2(n2), m_nValue3(n3)
        {
        }
        // Sends the message to a menu's command target; true when the receiver handled the event.
        bool Notify(UINT nMessage);
        bool IsPassOn() const { return (m_nFlags & kPassOn) != 0; }
    };
    using TranslateKeyboardEventData = TranslateEventData;
    using TranslateMouseClickEventData = TranslateEventData;
    using TranslateMouseMoveEventData = TranslateEventData;
    struct TranslateMouseWheelEventData
    {
        CVzPopupBaseWnd* m_pPopup;
        BYTE m_nFlags;
        UINT m_nMessage;
        const MOUSEHOOKSTRUCT* m_pHookData;

        bool Notify();
    };

    CVzPopupBaseWnd();
    ~CVzPopupBaseWnd() override;

    // Virtual operations, in the order of their slots.
    virtual bool CanFadeOut();
    virtual bool IsRightToLeft();
    virtual LPARAM GetDrawCookie() const;
    virtual bool IsCombinedWithParentItem() const;
    virtual bool IsCustomizeMode();
    virtual void AnimationInit();
    virtual void AnimationStart();
    virtual void AdjustAnimationKind(int& nKind);
    virtual void OnAnimationFinished();
    virtual bool UseBitmapShadow();
    virtual bool UseShadowWindow();
    virtual void PaintAnimationFrame(CDC& dc);
    virtual int GetShadowSize();
    virtual void PaintContent(CDC& dc, bool bUseMemoryDC);
    virtual void RepaintLater();
    virtual void GetPopupClientRect(RECT& rect) const;
    virtual bool IsHelpMode();

    // Destroys the shadow window first, then the pop-up; true when no window is left.
    BOOL DestroyWindow() override;
    HWND GetBridgeWindow() const override { return m_hWnd; }

    // The display name of an animation kind; empty for kinds without one.
    static CString stat_GetAnimationName(int nKind);
    // The no-animation bit of the current state.
    bool IsAnimationIdle() const { return (m_nAnimationState & kAnimationIdleBit) != 0; }
    int GetAnimationKind() const { return m_nAnimationKind; }
    void SetAnimationKind(int nKind) { m_nAnimationKind = nKind; }
    int GetAnimationProgress() const { return m_nProgress; }
    void SetPendingSound(int nSoundEvent) { m_nPendingSound = nSoundEvent; }
    int GetCombineSide() const { return m_nCombineSide; }
    BYTE GetPlacementFlags() const { return m_nPlacementFlags; }
    const RECT& GetExcludeArea() const { return m_rcExclude; }
    // The thing that opened the pop-up, in screen coordinates; an empty rectangle removes it.
    void SetExcludeArea(const RECT& rcExclude, bool bCombined);
    void SetDrawCallback(DrawExcludeAreaProc pfnDraw, LPARAM lCookie, bool bCookieValid);
    POINT GetTrackPoint() const { return m_ptTrack; }
    void SetTrackPoint(POINT pt) { m_ptTrack = pt; }
    POINT GetCurrentPosition() const { return m_ptCurrent; }
    SIZE GetContentSize() const { return {m_nContentWidth, m_nContentHeight}; }
    bool IsPrinting() const { return (m_nPrintingFlags & 1) != 0; }
    // The desktop background an owner supplies (through the prepare-desktop message) for the animation
    // to start from where the desktop is composed; the pop-up takes the bitmap over. Null removes it.
    void SetDesktopImage(HBITMAP hBitmap);
    HBITMAP GetDesktopImage() const { return HBITMAP(m_bmpDesktop.GetSafeHandle()); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // One step of the running animation (timer 666).
    void OnAnimationStep();
    // The bitmap shadow of the pop-up right of and below its client rectangle, drawn on the window DC.
    // A child window (with its rectangle, or its window rectangle) is left out of the shadow.
    virtual void PaintBitmapShadow(CDC& dc, const RECT& rcClient, int nShadowSize, HWND hWndChild = nullptr,
                                   const RECT* prcChild = nullptr);
public:
    // Computes the bitmap shadow over the screen under the created, still hidden window, so that the
    // shadow darkens what lies below instead of the window's own first pixels.
    void PrepareBitmapShadow();

protected:
    // Copies the screen under the window into a new bitmap selected into the memory DC (window
    // coordinates); false when a GDI step fails. The caller restores the DC's old bitmap.
    bool CopyScreenUnderWindow(CDC& dcCopy, CBitmap& bmpCopy, CBitmap*& pOldBitmap);
    // Deletes the animation images and clears their pixel pointers.
    void FreeAnimationImages();

    RECT m_rcExclude = {};
    POINT m_ptCurrent = {};
    POINT m_ptTrack = {};
    BYTE m_nPlacementFlags = 0;
    LPARAM m_lDrawCookie = 0;
    DrawExcludeAreaProc m_pfnDrawCallback = nullptr;
    bool m_bDrawCookieValid = false;
    int m_nAnimationKind;
    int m_nPendingSound = 0;
    DWORD* m_pBackgroundBits = nullptr;
    DWORD* m_pContentBits = nullptr;
    DWORD* m_pFrameBits = nullptr;
    int m_nProgress = 0, m_nPreviousProgress = 0;
    static constexpr BYTE kAnimationIdleBit = 0x01;
    BYTE m_nAnimationState = kAnimationIdleBit;
    int m_nContentWidth = 1, m_nContentHeight = 1;
    int m_nCombineSide = kCombineNone;
    CBitmap m_bmpBackground, m_bmpDesktop, m_bmpContent, m_bmpFrame;
    HFONT m_hFont = nullptr;
    BYTE m_nPrintingFlags = 0;
    // The pop-up's bitmap shadow and, for a root menu drawn joined to its opener, the opener's; owners
    // drop them whenever the window moves or changes size.
    CVzWndShadow m_shadowPopup, m_shadowExclude;
    // The separate layered shadow, used where the system has layered windows and enough colours; its
    // window exists while the pop-up shows.
    CVzShadowCtrl m_shadowWnd;

private:
    bool CreateAnimationImages(CDC& dc, const RECT& rcClient);
    void ComposeFrame(CDC& dc, const RECT& rcClient);
    // The moving and per-pixel kinds in the combined look: the exclude area shows at once and is left
    // out of the frame (with the shadow strips for the per-pixel kinds).
    void ShowCombinedExcludeArea(CDC& dc, const RECT& rcClient, CDC& dcImage);
    void ComposeKind(CDC& dc, const RECT& rcClient, CDC& dcImage);
    void CopyStretched(CDC& dc, const RECT& rcClient, CDC& dcContent);
    LRESULT OnMouseActivate(LPARAM lParam);
    void OnTimerMessage(UINT_PTR nIdEvent);
};
