// The themed combo box: the theme paints its frame and drop-down button, with hover, pushed and
// focus looks; every plain COMBOBOX child of the application's dialogs becomes one.
#pragma once

#include "toolkit/controls/combo/VzComboBoxBase.h"

class CVzComboBox : public CVzComboBoxBase
{
    DECLARE_DYNCREATE(CVzComboBox)
public:
    static constexpr UINT_PTR kTimerHover = 1;
    static constexpr UINT kHoverPeriod = 100;
    // State bits.
    static constexpr BYTE kStateLButtonDown = 0x01;
    static constexpr BYTE kStateHoverPainted = 0x02;

    void PaintComboFrame(bool bPushed, bool bHover, CDC* pDC) override;
    // The combo is its own animation site, and its state changes are never animated (zero steps).
    HWND GetAnimationSiteWindow() const override { return m_hWnd; }
    CVzAnimationParameters* GetAnimationParameters(int nType) const override;
    bool IsCursorInside() const;
    // The visual state last painted: 1 left button down, 2 cursor inside, 4 focus within, 8 pushed.
    int GetLastVisualState() const { return m_nLastVisualState; }
    bool IsHoverPainted() const { return (m_nState & kStateHoverPainted) != 0; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void OnPaintCombo();
    void PaintSimpleBackground(CDC& dc, const RECT& rcClient);
    void OnHoverTick();
    LRESULT OnPrint(UINT message, WPARAM wParam, LPARAM lParam);
    COLORREF StripColor();

    BYTE m_nState = 0;
    int m_nLastVisualState = 0;
};
