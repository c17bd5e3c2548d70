// CVzDatePickerHeaderPopupWnd: the list of seven months that opens over a month header of the
// calendar while the left button is held there. It highlights the month under the cursor, scrolls
// by timer while the cursor is held above or below it, and reports the highlighted month; the
// calendar creates it, runs the tracking loop and applies the choice.
#pragma once

#include "framework/include/afxwin.h"

#include "toolkit/menus/shadows/VzShadowCtrl.h"
#include "toolkit/menus/shadows/VzWndShadow.h"

class CVzDatePickerWnd;

class CVzDatePickerHeaderPopupWnd : public CWnd
{
public:
    static constexpr int kItemCount = 7;
    // The own shadow's width at the right and the bottom.
    static constexpr int kShadowSize = 3;
    static constexpr UINT kTimerScrollUp = 2, kTimerScrollDown = 3;
    static constexpr int kItemExtraWidth = 24, kItemExtraHeight = 2;

    CVzDatePickerHeaderPopupWnd(CVzDatePickerWnd* pOwner, bool bShadow);
    ~CVzDatePickerHeaderPopupWnd() override;

    static LPCTSTR GetPopupClassName();
    void MeasureItems();
    // The whole window, or the list alone without an own shadow.
    SIZE GetWindowSize(bool bWithoutShadow) const;
    void SetCurrentMonth(int nMonth, int nYear);
    void GetCurrentMonth(int& nMonth, int& nYear) const;
    // False while no row is hovered.
    bool GetSelectedMonth(int& nMonth, int& nYear) const;
    void TrackMouse();
    int ItemFromPoint(POINT pt) const;
    SIZE GetItemSize() const { return m_sizeItem; }
    // Drawn by the window itself: the layered shadow is not available.
    bool HasOwnShadow() const;
    // The period the scroll timer of the direction runs with, 0 while it does not run.
    UINT GetScrollPeriod(bool bUp) const;
    static UINT stat_GetScrollPeriod(int nDistance);

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PaintList(CDC& dc, const RECT& rcClient);
    void PaintFrame();
    void StartScrollTimer(bool bUp, UINT nPeriod);
    void StopScrollTimers();
    // Steps the centre month, staying within January 100 and December 9999.
    void StepCenterMonth(int nStep);

    SIZE m_sizeWindow = {};
    SIZE m_sizeItem = {};
    int m_nCenterMonth = 0, m_nCenterYear = 0;
    int m_nHoveredMonth = 0, m_nHoveredYear = 0;
    int m_nItemCount = kItemCount;
    CVzDatePickerWnd* m_pOwner;
    CVzWndShadow m_shadowPainted;
    CVzShadowCtrl m_shadowLayered;
    bool m_bUpTimer = false, m_bDownTimer = false, m_bShadowWanted;
    UINT m_nLastUpPeriod = 0, m_nLastDownPeriod = 0;
};
