// CVzRibbonGalleryPopupMenuWnd: the menu a gallery drops down: a control menu whose control is a second
// gallery window, standing above the menu's items (or beside them), resizable by its gripper within
// the gallery node's limits. The keyboard moves between the gallery and the items.
#pragma once

#include "toolkit/core/hooks/VzHookSpy.h"
#include "toolkit/pickers/VzPopupControlMenuWnd.h"
#include "toolkit/ribbon/gallery/VzRibbonGalleryWnd.h"

class CVzRibbonButtonGallery;
class CVzRibbonPage;

class CVzRibbonGalleryPopupMenuWnd : public CVzPopupControlMenuWnd
{
    DECLARE_DYNCREATE(CVzRibbonGalleryPopupMenuWnd)
public:
    static constexpr UINT kGalleryId = 0xE805;
    // Option bits.
    static constexpr BYTE kOptKeyboardInGallery = 0x01, kOptGalleryBeside = 0x02, kOptKeyHandled = 0x04;
    // The hook kinds the spy listens to while the window exists: mouse, wheel and keys.
    static constexpr DWORD kHookKinds = 0x3F;

    CVzRibbonGalleryPopupMenuWnd();
    ~CVzRibbonGalleryPopupMenuWnd() override;

    // The owner window is the ribbon page the menu serves; the button may be null.
    void SetOwner(HWND hWndOwner, CVzRibbonButtonGallery* pButton);
    CVzRibbonButtonGallery* GetOwnerButton() const { return m_pOwnerButton; }
    // The ribbon page whose window is the owner window, null for none.
    CVzRibbonPage* GetOwnerPage() const;
    CVzRibbonGalleryWnd& GetGalleryWnd() { return m_wndGallery; }
    BYTE GetGalleryOptions() const { return m_nGalleryOptions; }
    bool IsKeyboardInGallery() const { return (m_nGalleryOptions & kOptKeyboardInGallery) != 0; }
    bool IsGalleryBeside() const { return (m_nGalleryOptions & kOptGalleryBeside) != 0; }
    void SetGalleryBeside(bool bBeside);
    // Whether the keys go to the gallery first (from construction) or to the menu items.
    void SetKeyboardInGallery(bool bInGallery);
    // The hook kinds its spy watches: all of kHookKinds while the window exists, none otherwise.
    DWORD GetSpyKinds() const { return m_hookSpy.GetHookSpyMask(); }

    // ---- Control menu ----
    HWND CreateControl(const RECT& rect) override;
    void GetControlRect(RECT& rect) override;
    // The file menu's panel is its gallery beside the items; its sub-menus are at least the minimum size.
    bool GetFileMenuPanel(RECT& rcPanel, SIZE& sizeMin) override;
    SIZE CalcPopupSize() override;
    // The menu's borders with the gallery's room at the top (or at the right beside the items).
    void ApplyBorderMetrics(RECT& rcMargins) override;
    // A gallery pop-up is laid out as a resizable menu whatever flags it is tracked with.
    bool IsResizableOrFileMenu() const override { return true; }
    BOOL DestroyWindow() override;
    bool HandleMouseWheel(UINT message, const MOUSEHOOKSTRUCT* pData, bool& bPassOn) override;
    bool HandleMouseMove(int x, int y, bool& bPassOn) override;
    bool HandleMouseClick(UINT message, int x, int y, bool& bPassOn) override;
    bool HandleKeyboard(UINT nVirtKey, UINT nRepCnt, UINT nFlags, bool& bPassOn) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // After the control menu's placing, the gallery's bar at its right edge and its layout again.
    void PlaceControl() override;

private:
    // Sees the keys before the menu does, and the mouse, which hands the keys back to the menu.
    class CHookSpy : public CVzHookSpy
    {
    public:
        explicit CHookSpy(CVzRibbonGalleryPopupMenuWnd& popup) : m_popup(popup) {}
        bool OnHookSpyMouseWheelMsg(MSG& msg) override;
        bool OnHookSpyMouseMoveMsg(MSG& msg) override;
        bool OnHookSpyMouseClickMsg(MSG& msg) override;
        bool OnHookSpyKeyMsg(MSG& msg) override;

    private:
        CVzRibbonGalleryPopupMenuWnd& m_popup;
    };

    // A key-down while this menu takes the input; true when handled.
    bool OnSpyKey(UINT nVirtKey);
    // The ribbon page whose window is the owner window (the page the owner button lies on).
    CVzRibbonPage* GetOwnerWindowPage() const;
    // The owner button, while it is still the page's button at the remembered index.
    CVzRibbonButtonGallery* GetLiveOwnerButton() const;
    bool IsPointOnGallery(int x, int y) const;
    // The keys while the gallery has the keyboard; true when handled.
    bool HandleGalleryKey(UINT nVirtKey);
    // Up or Down while the menu items have the keyboard: at the ends they enter the gallery.
    bool HandleItemKey(UINT nVirtKey);
    // The menu's own handling of a key: Escape as the control menu, the rest as a menu of items.
    bool HandleMenuKey(UINT nVirtKey, UINT nRepCnt, UINT nFlags, bool& bPassOn);
    // Activates and selects the gallery's first or last item; false when it has none.
    bool EnterGallery(bool bLast);

    HWND m_hWndOwner = nullptr;
    CVzRibbonButtonGallery* m_pOwnerButton = nullptr;
    int m_nOwnerIndex = -1;
    BYTE m_nGalleryOptions = kOptKeyboardInGallery;
    CVzRibbonGalleryWnd m_wndGallery;
    CHookSpy m_hookSpy{*this};
};
