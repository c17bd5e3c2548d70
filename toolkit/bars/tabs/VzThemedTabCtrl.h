// CVzThemedTabCtrl: the system tab control painted through the current paint manager. The control keeps
// its items, layout, keyboard handling and scroll arrows; the toolkit draws its header band, its tabs (or
// push buttons with TCS_BUTTONS) and swaps the scroll arrows for the themed spin. Use it by subclassing an
// existing tab control or by creating one.
#pragma once

#include "framework/include/afxcmn.h"

#include <vector>

#include "toolkit/paint/VzPmHolderBridge.h"
#include "toolkit/controls/ranges/VzSpinWnd.h"

class CVzThemedTabCtrl : public CTabCtrl, public CVzPmHolderBridge
{
    DECLARE_DYNCREATE(CVzThemedTabCtrl)

public:
    // One tab as read from the control; rebuilt for every paint and hit test.
    struct ITEM_RECORD
    {
        CRect rcItem{0, 0, 0, 0};
        CRect rcPainted{0, 0, 0, 0};
        CRect rcSeparator{0, 0, 0, 0};
        CString sText;
        DWORD dwState = 0;
        int nImage = -1;
        int nIndex = -1;
        LPARAM lParam = 0;
        bool bValid = false;
        bool bSelected = false;
    };
    using ItemRecords = std::vector<ITEM_RECORD>;

    static constexpr int kTextBufferLength = 1024;
    // The focus rectangle inside a focused tab.
    static constexpr int kFocusInsetX = 4, kFocusInsetY = 2;
    // The band joining the header to the display area.
    static constexpr int kHeaderEdgeBand = 2;

    CVzThemedTabCtrl();
    ~CVzThemedTabCtrl() override;

    // Reads every tab into the array; with bAdjust closes the gaps between neighbours of one row and
    // grows the painted rectangles by m_rcSelPadding. Answers the number of valid records.
    virtual int CollectItems(ItemRecords& records, bool bAdjust);
    // The index of the tab whose painted rectangle holds the point (its record copied out), -1 for none.
    virtual int HitTestItem(int x, int y, ITEM_RECORD& record);
    virtual void PaintBackground(CDC& dc);
    virtual void PaintItems(CDC& dc);

    HWND GetBridgeWindow() const override { return m_hWnd; }
    void OnPaintManagerChanged(CVzPaintManager* pTheme) override;

    bool m_bAutoDelete = false;
    // How far painted tabs grow beyond the control's own rectangles (left, top, right, bottom).
    CRect m_rcSelPadding{0, 2, 0, 3};
    CVzSpinWnd m_wndSpin;

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void PostNcDestroy() override;

    // The header band: from the client's top down to the display area.
    CRect GetHeaderRect() const;
    CRect GetDisplayRect() const;
    bool IsFocusedItem(const ITEM_RECORD& record) const;
    void OnLButtonDownMsg(CPoint point);
    void PrintClient(HDC hDC, UINT nFlags);
};
