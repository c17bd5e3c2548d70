// CVzPopupInplaceListBox: the list of a drop-down pop-up (the grid's combo-box and check-list cells,
// toolbar text fields). Its owner never subclasses it: it fills plain function hooks with a cookie,
// and for every hook left empty the list sends the matching registered message to the owner's
// command-target window. The list follows the mouse, takes the keys its pop-up hands over, skips
// disabled items and reports the end of the selection exactly once.
#pragma once

#include "framework/include/afxwin.h"

#include "toolkit/pickers/VzPopupControlMenuWnd.h"

#include <vector>

class CVzPopupInplaceListBox : public CListBox
{
    DECLARE_DYNCREATE(CVzPopupInplaceListBox)
public:
    // Selection hook event codes.
    enum SelectionEvent
    {
        kSelChange = 0,
        kSelEndOK = 1,
        kSelEndCancel = 2,
        kDestroyedWhileTracked = 3
    };
    // One item's record: bit 0 of the flags enabled; -1 colours are the theme's.
    struct POPUPLISTBOXITEM
    {
        DWORD dwFlags = kItemEnabled;
        COLORREF clrText = COLORREF(-1);
        COLORREF clrBack = COLORREF(-1);
    };
    static constexpr DWORD kItemEnabled = 0x1;
    // The list's control id inside its pop-up.
    static constexpr UINT kControlId = 0x7FFE;

    using SelectionHook = bool (*)(CVzPopupInplaceListBox& list, LPVOID pCookie, int nEvent);
    using ListHook = bool (*)(CVzPopupInplaceListBox& list, LPVOID pCookie);
    using DrawHook = bool (*)(CVzPopupInplaceListBox& list, LPVOID pCookie, LPDRAWITEMSTRUCT pDraw);
    using MeasureHook = bool (*)(CVzPopupInplaceListBox& list, LPVOID pCookie, LPMEASUREITEMSTRUCT pMeasure);
    // Sees every message of the list first; true answers it with lResult.
    using MessageHook = bool (*)(CVzPopupInplaceListBox& list, LPVOID pCookie, LRESULT& lResult, UINT message,
                                 WPARAM wParam, LPARAM lParam);

    // What the registered messages carry in wParam (lParam is the notification parameter).
    struct ListNotify
    {
        CVzPopupInplaceListBox* pList;
        int nIndex;
    };
    struct ItemDrawNotify
    {
        CVzPopupInplaceListBox* pList;
        LPDRAWITEMSTRUCT pDraw;
    };
    struct ItemMeasureNotify
    {
        CVzPopupInplaceListBox* pList;
        LPMEASUREITEMSTRUCT pMeasure;
    };
    static const UINT g_nMsgPopupListBoxInitContent;
    static const UINT g_nMsgPopupListBoxItemMeasure;
    static const UINT g_nMsgPopupListBoxItemDraw;
    static const UINT g_nMsgPopupListBoxSelChange;
    static const UINT g_nMsgPopupListBoxItemClick;
    static const UINT g_nMsgPopupListBoxSelEndOK;
    static const UINT g_nMsgPopupListBoxSelEndCancel;

    CVzPopupInplaceListBox() = default;
    ~CVzPopupInplaceListBox() override = default;

    // ---- item records; indexes outside the list are ignored ----
    bool IsItemEnabled(int nIndex) const;
    void EnableItem(int nIndex, bool bEnable);
    COLORREF GetItemTextColor(int nIndex) const;
    COLORREF GetItemBkColor(int nIndex) const;
    void SetItemTextColor(int nIndex, COLORREF color);
    void SetItemBkColor(int nIndex, COLORREF color);
    POPUPLISTBOXITEM* GetItemRecord(int nIndex);

    // ---- selection ----
    virtual void OnSelEndOK();
    // bDestroying: the list's window is going away without an earlier end.
    virtual void OnSelEndCancel(bool bDestroying);
    virtual void OnSelChange();
    // True when the click was consumed and the selection does not end.
    virtual bool OnItemClick();
    bool HasEnded() const { return m_bEnded; }

    // A key handed over by the pop-up; 1 when the list took it.
    LRESULT HandleKey(UINT nVirtKey, UINT nRepeat, UINT nFlags);
    // A wheel turn handed over by the pop-up: scrolls the list by the theme holder's wheel lines.
    LRESULT HandleWheel(const CVzPopupControlMenuWnd::ControlInputRetranslateData& data);
    // A move handed over by the pop-up: replayed to the list when it lies over it; 1 then.
    LRESULT HandleMove(const CVzPopupControlMenuWnd::ControlInputRetranslateData& data);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

    SelectionHook m_pSelectionHook = nullptr;
    LPVOID m_pSelectionCookie = nullptr;
    ListHook m_pItemClickHook = nullptr;
    LPVOID m_pItemClickCookie = nullptr;
    ListHook m_pInitContentHook = nullptr;
    LPVOID m_pInitContentCookie = nullptr;
    DrawHook m_pDrawItemHook = nullptr;
    MeasureHook m_pMeasureItemHook = nullptr;
    LPVOID m_pItemHookCookie = nullptr;
    MessageHook m_pMessageHook = nullptr;
    LPVOID m_pMessageCookie = nullptr;
    LPARAM m_lNotifyParam = 0;
    // The window the registered messages go to (the pop-up's command target); none sends nothing.
    HWND m_hWndCommandTarget = nullptr;
    // The object deletes itself once its window is gone. A creator that deletes the object when its
    // window cannot be made clears this until the window exists.
    bool m_bAutoDelete = true;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    LRESULT Notify(UINT nMessage, WPARAM wParam);
    // The menu above the list's own menu when that is a sub-menu, else null.
    CVzPopupMenuWnd* GetParentMenuOfList() const;
    void ShowTextInParentItem();
    // Ends the pop-up that holds the list.
    void CloseHost();
    // The item at a client point, -1 outside the items.
    int ItemAt(CPoint pt, bool* pbInside = nullptr) const;
    // The first enabled item from nFrom in the direction, -1 when none.
    int EnabledFrom(int nFrom, int nStep) const;
    bool SelectItem(int nIndex);
    void TypeAhead(TCHAR ch);
    void Navigate(UINT nVirtKey);
    void PaintItems(CDC& dc);
    void OnMouseMoveTo(CPoint pt);

    std::vector<POPUPLISTBOXITEM> m_items;
    bool m_bEnded = false;
};
