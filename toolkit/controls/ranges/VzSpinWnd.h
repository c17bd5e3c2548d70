// The toolkit's spin control over the system up-down control: the system keeps the value, the
// auto-repeat and the buddy; the toolkit paints the two arrow buttons through the theme, animates
// their hover and pressed looks and, beside an edit, takes a non-client margin so that the spin
// joins the edit's themed border.
#pragma once

#include "framework/include/afxcmn.h"

#include "toolkit/core/animation/VzAnimationSingleton.h"

class CVzSpinWnd : public CSpinButtonCtrl, public CVzAnimationSingleton
{
    DECLARE_DYNCREATE(CVzSpinWnd)
public:
    // State bits.
    static constexpr BYTE kStateCancelling = 0x01, kStateHoverFirst = 0x02, kStateHoverSecond = 0x04,
                          kStatePressedFirst = 0x08, kStatePressedSecond = 0x10;
    static constexpr BYTE kStateHoverBits = kStateHoverFirst | kStateHoverSecond;
    static constexpr BYTE kStatePressedBits = kStatePressedFirst | kStatePressedSecond;

    CVzSpinWnd();
    ~CVzSpinWnd() override;

    virtual void PaintSpin(CDC& dc, const RECT& rect);
    virtual void PaintSpinBackground(CDC& dc, const RECT& rect);
    virtual COLORREF GetBackgroundColor() const;
    virtual void OnMouseMoveTrack(int x, int y);
    virtual void OnMouseButtonTrack(int x, int y, bool bDown, int nButton);

    void SetBackgroundColor(COLORREF clr) { m_clrBackground = clr; }
    BYTE GetStateBits() const { return m_nState; }
    // The upper (left with UDS_HORZ) and lower (right) halves of the client rectangle.
    void CalcButtonRects(RECT& rcFirst, RECT& rcSecond) const;
    // Aligned to its buddy, and the buddy is an edit.
    bool IsAttachedToEdit() const;
    // Enabled, and with UDS_AUTOBUDDY its buddy too.
    bool IsEnabledWithBuddy() const;

    HWND GetAnimationSiteWindow() const override;
    void RenderAnimationState(CDC& dc, const RECT& rect, bool bStart, int nType) override;
    void OnPaintManagerChanged(CVzPaintManager* pTheme) override;

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    HWND GetBuddyEdit() const;
    // The hover bits the point gives, and the pressed bits kept.
    BYTE HoverBitsAt(int x, int y) const;
    void SetStateBits(BYTE nState, int nType);

    BYTE m_nState = 0;
    COLORREF m_clrBackground = COLORREF(-1);
    bool m_bFrameCalculated = false;
};
