// CVzPopupControlMenuWnd: a pop-up menu that hosts one child control (a list box, a calendar) instead
// of items. It is created and tracked like any toolkit menu; it sizes itself around the control,
// creates the control with its window and hands the keys and mouse events the menu site catches to
// the control through a registered message.
#pragma once

#include "toolkit/menus/model/VzPopupMenuWnd.h"

class CVzPopupControlMenuWnd : public CVzPopupMenuWnd
{
    DECLARE_DYNCREATE(CVzPopupControlMenuWnd)
public:
    // What g_nMsgControlInputRetranslate carries in wParam; a non-zero result means handled.
    struct ControlInputRetranslateData
    {
        static constexpr int kMouseMove = 0, kMouseButton = 1, kMouseWheel = 2, kKeyDown = 3;
        int nKind = kKeyDown;
        // The mouse message (kinds 0, 1) or the key's flag word (kind 3).
        UINT nMessageOrFlags = 0;
        int x = 0, y = 0;
        // The receiver sets it: true lets the caught message go on to its window.
        bool* pbPassOn = nullptr;
        UINT nVirtKey = 0;
        UINT nRepeat = 0;
        UINT nWheelValue = 0;
        const MOUSEHOOKSTRUCT* pWheelData = nullptr;
        CVzPopupControlMenuWnd* pMenu = nullptr;
    };
    static const UINT g_nMsgControlInputRetranslate;
    static bool g_bUseShadows;
    // Option bit: Escape closes the menu instead of going to the control.
    static constexpr BYTE kEscapeCloses = 0x01;
    static constexpr SIZE kDefaultControlSize = {150, 100};

    CVzPopupControlMenuWnd() = default;
    ~CVzPopupControlMenuWnd() override = default;

    // Turns the control's size limits into the menu's resize limits (-1 = no limit).
    virtual void AdjustResizeLimits();
    virtual void GetControlRect(RECT& rect);
    // Creates the hosted control inside the rectangle; the base menu hosts none.
    virtual HWND CreateControl(const RECT& rect);
    // The control window's actual size.
    virtual SIZE GetControlSize();
    // A hosted list that goes without having ended asks its menu to drop the owner's hooks; the base
    // menu keeps them.
    virtual void OnHostedListReset() {}
    // A file-style root menu with a panel beside its items: the panel's screen rectangle, and the
    // smallest size of the sub-menus that open over it (0 x 0 when none); false without a panel.
    virtual bool GetFileMenuPanel(RECT& rcPanel, SIZE& sizeMin);

    SIZE m_sizeControl = kDefaultControlSize;
    SIZE m_sizeMinControl = {-1, -1};
    SIZE m_sizeMaxControl = {-1, -1};
    BYTE m_nOptions = kEscapeCloses;
    HWND GetControlWnd() const { return m_hWndControl; }
    // The control still exists (a hook may have destroyed it).
    bool IsControlAlive() const { return m_hWndControl && ::IsWindow(m_hWndControl); }

    // ---- Menu overrides ----
    bool AreAllItemsHidden() const override { return false; }
    // A control has nothing to show for help on a command or to customize: it stays shut then.
    bool CanOpenAsSubMenuOf(CVzPopupMenuWnd& parent) override;
    void AdjustAnimationKind(int& nKind) override;
    bool UseBitmapShadow() override;
    bool UseShadowWindow() override;
    SIZE CalcPopupSize() override;
    bool CreatePopupWindow(HWND hWndParent) override;
    void OnResizeDelta(int cxChange, int cyChange) override;
    bool HandleMouseWheel(UINT message, const MOUSEHOOKSTRUCT* pData, bool& bPassOn) override;
    bool HandleMouseMove(int x, int y, bool& bPassOn) override;
    bool HandleMouseClick(UINT message, int x, int y, bool& bPassOn) override;
    bool HandleKeyboard(UINT nVirtKey, UINT nRepCnt, UINT nFlags, bool& bPassOn) override;
    // A control holds no commands: a command dragged in customize mode has no effect over it and is
    // never dropped into it.
    DROPEFFECT OnCommandDragOver(const CustomizeDragRecord&, CPoint, DWORD) override
    {
        return DROPEFFECT_NONE;
    }
    void OnCommandDragLeave() override {}
    bool OnCommandDrop(const CustomizeDragRecord&, DROPEFFECT, CPoint, DWORD) override { return false; }
    // Ends this menu level without a command: the whole tracking for a root, else only this level,
    // the parent taking the keyboard back.
    void CloseLevel();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Moves the control to its rectangle after the menu's layout changed (its creation, a resize step).
    virtual void PlaceControl();
    LRESULT Retranslate(ControlInputRetranslateData& data);
    // No window, or a menu's opening animation still running: every input handler swallows the event.
    bool IsInputHeldBack() const;
    // A move outside a sub-menu goes to the menu above it; true when that menu took it.
    bool PassMoveToParent(POINT ptScreen, bool& bPassOn);
    // A click outside a sub-menu: into the opening item's field, else to the menu above.
    bool PassClickToParent(CVzPopupMenuWnd& parent, UINT message, POINT ptScreen, bool& bPassOn);
    // The point lies in the in-place field of an in-place edit item.
    static bool stat_IsInItemEdit(CVzPopupMenuWnd& menu, int nItem, POINT ptClient);
    // Makes the item current again (closing its sub-menu) and gives its field the focus.
    static void stat_FocusItemEdit(CVzPopupMenuWnd& menu, int nItem);
    // The window is the control or lies inside it.
    bool IsInControl(HWND hWnd) const;
    static bool stat_IsScrollBarKind(HWND hWnd);
    // The pointer over the tear-off bar: the item focus goes, the size-all cursor and the bar's tip show.
    void HoverTearOffBar();
    // The pointer away from the bar after it hovered it: the arrow cursor and a repaint.
    void LeaveTearOffBar();
    // A scroll bar standing inside the menu (the control's themed bars): its clicks pass on.
    bool IsScrollBarInMenu(HWND hWnd) const;
    RECT m_rcControl = {};
    HWND m_hWndControl = nullptr;
    bool m_bTearOffBarHover = false;
};
