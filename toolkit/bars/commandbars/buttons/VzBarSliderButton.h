// CVzBarSliderButton: a small scroll control on a command bar. Its rectangle holds a label part (the
// command's icon and text) and a control part: back arrow, track and forward arrow, with a thumb and
// two page areas on the track. It keeps an unsigned position, a total range and a page size, sends no
// message when the position changes (a derived class overrides SetPos) and offers every release to the
// bar's OnButtonCommand hook.
#pragma once

#include "toolkit/bars/commandbars/VzBarButton.h"

class CVzBarSliderButton : public CVzBarButton
{
    DECLARE_DYNCREATE(CVzBarSliderButton)
public:
    // Part indexes.
    static constexpr int kPartLabel = 0, kPartControl = 1, kPartTrack = 2, kPartPageBack = 3,
                         kPartPageForward = 4, kPartArrowBack = 5, kPartArrowForward = 6, kPartThumb = 7,
                         kPartCount = 8;
    // The lParam a slider button's part passes to the push-button painting (the thumb's index).
    static constexpr LPARAM kSliderPartParam = kPartThumb;
    // A thumb is never shorter than this, and a track this short or shorter has none.
    static constexpr int kMinThumbLength = 6, kMinTrackLength = 5;
    // The repeat timer of a held arrow or page area.
    static constexpr UINT kRepeatTimerId = 401, kRepeatTimerMs = 50;
    // Dynamic creation's control extents.
    static constexpr int kDefaultControlExtent = 50;

    CVzBarSliderButton() : CVzBarSliderButton(nullptr, 0, 0, 0, 0, 0, 0, 0, kDefaultControlExtent, kDefaultControlExtent) {}
    CVzBarSliderButton(CVzToolControlBar* pBar, UINT nCmdId, DWORD dwStyle, UINT nTotalRange, UINT nPos,
                       UINT nPageSize, int nArrowExtentH, int nArrowExtentV, int nControlExtentH,
                       int nControlExtentV);

    // ---- Values (each setter recomputes the parts and answers the previous value) ----
    virtual UINT GetTotalRange() const { return m_nTotalRange; }
    // A position above the new range is moved down to it first.
    virtual UINT SetTotalRange(UINT nValue);
    virtual UINT GetPos() const { return m_nPos; }
    // Stored unchanged, even above the maximum: the owner may widen the range afterwards.
    virtual UINT SetPos(UINT nValue);
    virtual UINT GetPageSize() const { return m_nPageSize; }
    virtual UINT SetPageSize(UINT nValue);
    virtual int GetArrowExtentH() const { return m_nArrowExtentH; }
    virtual int SetArrowExtentH(int nValue);
    virtual int GetArrowExtentV() const { return m_nArrowExtentV; }
    virtual int SetArrowExtentV(int nValue);
    virtual int GetControlExtentH() const { return m_nControlExtentH; }
    virtual int SetControlExtentH(int nValue);
    virtual int GetControlExtentV() const { return m_nControlExtentV; }
    virtual int SetControlExtentV(int nValue);
    virtual void RecalcParts();
    virtual void PaintPart(CDC& dc, int nPart, bool bHorz);

    // 0 when the page covers the range; range - page with arrows, else the range itself.
    UINT GetMaxPos() const;
    CRect GetSliderPartRect(int nPart) const;
    int GetTrackedPart() const { return m_nTrackedPart; }

    // ---- Bar-button overrides ----
    bool IsSeparatedDropDown() const override { return false; }
    void SetSeparatedDropDown(bool) override {}
    bool IsAutoChangeID() const override { return false; }
    void SetAutoChangeID(bool) override {}
    bool CanDropDownWhenDisabled() const override { return false; }
    bool IsAbleToTrackMenu() const override { return false; }
    bool GetMenuPopupFlag() const override { return false; }
    void CtrlSet(CWnd*, bool) override {}
    void SetMenu(HMENU, bool, bool) override {}
    HMENU GetMenu() const override { return nullptr; }
    int OnTrackPopup(CPoint, bool, bool) override { return -1; }
    void SetRect(const RECT& rect) override;
    CSize CalculateLayout(CDC& dc, CSize sizeDefault, bool bHorz) override;
    void Paint(CDC& dc) override;
    void OnHover(CPoint point, bool bEntering) override;
    void OnClick(CPoint point, bool bDown) override;
    // Only the bar's hook hears a slider: no command is sent.
    void DeliverCommand() override;

protected:
    // Whether a press may go on: the left button held, the others up and no menu open.
    virtual bool IsPressStillHeld() const;
    // The control part lies along the bar unless the bar is docked upright.
    bool IsSliderHorizontal() const;
    int ArrowExtent(bool bHorz) const { return bHorz ? m_nArrowExtentH : m_nArrowExtentV; }
    int ControlExtent(bool bHorz) const { return bHorz ? m_nControlExtentH : m_nControlExtentV; }
    void StopAnimationAndEmptyImages();
    void PaintLabel(CDC& dc, const CRect& rcLabel, bool bHorz);
    // The press loop of VzBarSliderButtonTracking.cpp and its two steps.
    void TrackPress(CPoint point);
    bool RepeatStep(UINT& nPos, UINT& nMax, UINT nStep, bool bIncrease);
    bool DragStep(CPoint ptPress, UINT nPosAtPress, UINT& nPos, UINT& nMax, bool bHorz);
    // Takes the cursor in the bar's client coordinates.
    CPoint CursorInBar() const;

    UINT m_nTotalRange;
    UINT m_nPos;
    UINT m_nPageSize;
    int m_nArrowExtentH, m_nArrowExtentV;
    int m_nControlExtentH, m_nControlExtentV;
    CRect m_arrParts[kPartCount];
    int m_nPressedPart = -1;
    int m_nTrackedPart = -1;
};
