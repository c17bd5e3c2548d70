// CVzGridCellInplaceSlider: a position chosen on a slider drawn inside the cell (track, thumb and
// optional arrow buttons) beside an optional caption. It opens no editor: the mouse (arrows step by
// one, the track beside the thumb by a page, the thumb is dragged) and Alt with the movement keys move
// it in place. The position is a VT_UI4 from 0 to the largest position (GetRangeSpan).
#pragma once

#include "toolkit/grid/cells/numbers/VzGridCellVariant.h"

class CVzGridCellInplaceSlider : public CVzGridCellVariant
{
    DECLARE_SERIAL(CVzGridCellInplaceSlider)
public:
    // The slider's parts as CalcSliderLayout numbers them.
    enum Part
    {
        kPartCaption,
        kPartSlider,
        kPartTrack,
        kPartPageBefore,
        kPartPageAfter,
        kPartArrowFirst,
        kPartArrowLast,
        kPartThumb,
        kPartCount
    };
    // A thumb is never shorter than this on a track that has room for it.
    static constexpr int kMinThumbLength = 6;
    // The timer that repeats a step while an arrow or the track stays pressed, and its period (tests
    // lengthen it and tick the timer themselves).
    static constexpr UINT_PTR kTimerStep = 401;
    static constexpr UINT kDefaultStepPeriodMs = 50;
    static UINT g_nStepPeriodMs;

    explicit CVzGridCellInplaceSlider(CVzGridDataProvider* pDataProvider = nullptr);

    // Two pixels on every side of the icon.
    CRect GetIconMargins(const GridCellPlace&) const override { return CRect(2, 2, 2, 2); }

    // The variant, the caption, then range, page size, button width and height, slider width and height.
    void Serialize(CArchive& ar) override;
    // No position, no caption, all six numbers 0.
    void Empty() override;
    // The variant; caption and numbers of another in-place slider, else none.
    void Assign(const CVzGridCell& other) override;
    // The text is the caption; the position stays.
    void SetText(LPCTSTR pszText, bool bFlag) override;
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }
    // The cell shows its caption, not its number.
    void FormatValueText(CString& strText, const VARIANT* pValue) const override;
    bool PaintContent(CDC& dc, const GridCellPlace& place, const CRect& rcContent) override;
    // Presses on the arrows, the track and the thumb, tracked until the left button is released.
    bool OnClick(CVzGridWnd& grid, const GridHitInfo& hit, int nButton, int nEvent, UINT nKeyFlags) override;
    // Alt with Page Up, Page Down, Home, End or an arrow moves the focused slider.
    bool OnSysKey(CVzGridWnd& grid, bool bDown, UINT nChar, UINT nRepeat, UINT nFlags) override;
    bool CanStepUp(const GridCellPlace& place) override;
    bool CanStepDown(const GridCellPlace& place) override;
    bool StepUp(const GridCellPlace& place) override;
    bool StepDown(const GridCellPlace& place) override;
    // The slider is its own editor.
    HWND CreateInplaceEditor(const GridCellPlace& place, HWND hWndParent, const CRect& rcEditor,
                             int nPrevColumn, int nPrevRow) override
    {
        return nullptr;
    }
    // An applied text is read as an unsigned number, kept within the range.
    void OnEditComplete(const GridCellPlace& place, HWND hWndEditor, LPCTSTR pszText, bool bApply) override;

    // The setters answer the old value.
    UINT GetRangeMax() const { return m_nRange; }
    // A position beyond the new range comes down to it.
    UINT SetRangeMax(UINT nRange);
    // 0 for a value that is not a VT_UI4.
    UINT GetPosition() const;
    UINT SetPosition(UINT nPosition) { return SetPositionNotify(nPosition, nullptr, -1, -1, 0, 0); }
    // Stores the position as it is (no limit) and, with a grid, tells it that the value changed.
    UINT SetPositionNotify(UINT nPosition, CVzGridWnd* pGrid, int nColumn, int nRow, int nColumnType,
                           int nRowType);
    UINT GetPageSize() const { return m_nPageSize; }
    UINT SetPageSize(UINT nPageSize) { return Exchange(m_nPageSize, nPageSize); }
    int GetButtonWidth() const { return m_nButtonWidth; }
    int SetButtonWidth(int nWidth) { return Exchange(m_nButtonWidth, nWidth); }
    int GetButtonHeight() const { return m_nButtonHeight; }
    int SetButtonHeight(int nHeight) { return Exchange(m_nButtonHeight, nHeight); }
    int GetSliderWidth() const { return m_nSliderWidth; }
    int SetSliderWidth(int nWidth) { return Exchange(m_nSliderWidth, nWidth); }
    int GetSliderHeight() const { return m_nSliderHeight; }
    int SetSliderHeight(int nHeight) { return Exchange(m_nSliderHeight, nHeight); }
    const CString& GetCaption() const { return m_strCaption; }

    // The largest position: 0 when a page holds the whole range; the range less a page with arrow
    // buttons, the whole range without them.
    UINT GetRangeSpan() const;
    bool IsVertical() const { return IsStyleEx0100(); }
    // The eight part rectangles of the slider laid into the rectangle, indexed by the part codes above.
    void CalcSliderLayout(const CRect& rc, CRect rects[kPartCount]) const;
    virtual void PaintSliderPart(CDC& dc, int nPart, const CRect& rcPart, bool bEnabled, bool bHot,
                                 bool bPressed, const GridCellPlace& place);

    // The slider cell whose press is being tracked; null while none is.
    static CVzGridCellInplaceSlider* stat_GetTracked() { return g_pTracked; }

private:
    template <class T> static T Exchange(T& member, T value)
    {
        const T old = member;
        member = value;
        return old;
    }
    // Where a step of the pressed part goes: the new position, or the old one when it does not move.
    UINT SteppedPosition(int nPart, UINT nStep) const;
    // An arrow button or the thumb.
    void PaintSliderButton(CDC& dc, int nPart, const CRect& rcPart, bool bEnabled, bool bHot, bool bPressed,
                           const GridCellPlace& place);
    // The press loop, until the button is released, the capture lost or the loop cancelled; false when
    // the press is on no part that moves the slider.
    // bPress: a press, not a release, whose step lands at once; then each tick of the step timer and
    // each move over the pressed part steps once.
    bool TrackPress(CVzGridWnd& grid, const GridCellPlace& place, CPoint ptPress, bool bPress);

    UINT m_nRange = 0;
    UINT m_nPageSize = 0;
    int m_nButtonWidth = 0;
    int m_nButtonHeight = 0;
    int m_nSliderWidth = 0;
    int m_nSliderHeight = 0;
    CString m_strCaption;

    static CVzGridCellInplaceSlider* g_pTracked;
    static int g_nHotPart;
    static int g_nPressedPart;
};
