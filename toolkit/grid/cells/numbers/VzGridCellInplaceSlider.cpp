// CVzGridCellInplaceSlider sections: construction and value, archive, layout, steps and keys. Painting
// and the mouse are in VzGridCellInplaceSliderTrack.cpp.
#include "toolkit/grid/cells/numbers/VzGridCellInplaceSlider.h"

#include "framework/include/AfxArchive.h"
#include "toolkit/grid/windows/VzGridWnd.h"

#include <algorithm>
#include <cwchar>

IMPLEMENT_SERIAL(CVzGridCellInplaceSlider, CVzGridCellVariant, VERSIONABLE_SCHEMA | 1)

CVzGridCellInplaceSlider* CVzGridCellInplaceSlider::g_pTracked = nullptr;
// Static, so all sliders share one hot and one pressed part. Parts are array indices from 0, which
// leaves -1 to name none.
int CVzGridCellInplaceSlider::g_nHotPart = -1;
int CVzGridCellInplaceSlider::g_nPressedPart = -1;
UINT CVzGridCellInplaceSlider::g_nStepPeriodMs = CVzGridCellInplaceSlider::kDefaultStepPeriodMs;

// ---- Construction and value ----

CVzGridCellInplaceSlider::CVzGridCellInplaceSlider(CVzGridDataProvider* pDataProvider)
    : CVzGridCellVariant(pDataProvider)
{
    // The text part is only as wide as the caption; the rest of the cell is the slider's.
    ModifyStyleEx(kVzCellStyleExTextFitsContent, 0);
    SetPosition(0);
}

UINT CVzGridCellInplaceSlider::GetPosition() const
{
    const VARIANT& value = GetValue();
    // Only a VT_UI4 value counts as a position; a value of another type reads as 0, even a VT_I4.
    return value.vt == VT_UI4 ? value.ulVal : 0;
}

UINT CVzGridCellInplaceSlider::SetPositionNotify(UINT nPosition, CVzGridWnd* pGrid, int nColumn, int nRow,
                                                 int nColumnType, int nRowType)
{
    const UINT nOld = GetPosition();
    // The position is stored without a check against the range, so callers limit it first. The
    // grid is notified after the store, also when the position did not change.
    AssignULong(nPosition);
    if (pGrid)
        pGrid->OnCellValueChanged(this, nColumn, nRow, nColumnType, nRowType, false);
    return nOld;
}

UINT CVzGridCellInplaceSlider::SetRangeMax(UINT nRange)
{
    // The position is pulled down before the range shrinks: at position 80, a new range of 50
    // leaves 50.
    if (GetPosition() > nRange)
        SetPosition(nRange);
    return Exchange(m_nRange, nRange);
}

UINT CVzGridCellInplaceSlider::GetRangeSpan() const
{
    // The span is the highest position the steps and keys reach. With range 100 and page 10 it is
    // 90 when the slider has buttons and 100 when it has none. A page as large as the range leaves
    // nothing to move, and this test also keeps the unsigned subtraction from wrapping.
    if (m_nPageSize >= m_nRange)
        return 0;
    const int nButton = IsVertical() ? m_nButtonHeight : m_nButtonWidth;
    return nButton >= 1 ? m_nRange - m_nPageSize : m_nRange;
}

void CVzGridCellInplaceSlider::Empty()
{
    CVzGridCellVariant::Empty();
    m_strCaption.Empty();
    // With a range of 0 the span is 0 too, so the layout gives no thumb and the steps up are
    // refused.
    m_nRange = m_nPageSize = 0;
    m_nButtonWidth = m_nButtonHeight = m_nSliderWidth = m_nSliderHeight = 0;
}

void CVzGridCellInplaceSlider::Assign(const CVzGridCell& other)
{
    CVzGridCellVariant::Assign(other);
    if (&other == this)
        return;
    // The layout and range come only from another slider; a cell of another class resets them as
    // Empty does.
    if (const auto* pSlider = dynamic_cast<const CVzGridCellInplaceSlider*>(&other)) {
        m_strCaption = pSlider->m_strCaption;
        m_nRange = pSlider->m_nRange;
        m_nPageSize = pSlider->m_nPageSize;
        m_nButtonWidth = pSlider->m_nButtonWidth;
        m_nButtonHeight = pSlider->m_nButtonHeight;
        m_nSliderWidth = pSlider->m_nSliderWidth;
        m_nSliderHeight = pSlider->m_nSliderHeight;
        return;
    }
    m_strCaption.Empty();
    m_nRange = m_nPageSize = 0;
    m_nButtonWidth = m_nButtonHeight = m_nSliderWidth = m_nSliderHeight = 0;
}

void CVzGridCellInplaceSlider::SetText(LPCTSTR pszText, bool)
{
    // Text set on the cell is its caption and leaves the position alone. A null pointer clears the
    // caption.
    m_strCaption = pszText ? pszText : _T("");
}

void CVzGridCellInplaceSlider::FormatValueText(CString& strText, const VARIANT*) const
{
    // The value passed in is ignored: the text part shows the caption, while the position is seen
    // only in the thumb.
    strText = m_strCaption;
}

void CVzGridCellInplaceSlider::OnEditComplete(const GridCellPlace& place, HWND hWndEditor, LPCTSTR pszText,
                                              bool bApply)
{
    if (bApply && pszText) {
        wchar_t* pEnd = nullptr;
        const unsigned long nNumber = std::wcstoul(pszText, &pEnd, 10);
        // wcstoul answers this value on overflow, and the position is then left alone. Other
        // numbers are limited to the range: "150" with range 100 stores 100.
        if (nNumber != 0xFFFFFFFFul)
            SetPositionNotify(std::min<UINT>(m_nRange, UINT(nNumber)), place.pGrid, place.nColumn, place.nRow,
                              place.nColumnType, place.nRowType);
    }
    // The grid hears of the end of editing in either case, after the new position is in place.
    if (place.pGrid)
        place.pGrid->OnEditCompleteHook(this, place, hWndEditor, pszText, bApply);
}

// ---- Archive ----

void CVzGridCellInplaceSlider::Serialize(CArchive& ar)
{
    CVzGridCellVariant::Serialize(ar);
    if (ar.IsStoring())
        ar << m_strCaption;
    else
        ar >> m_strCaption;
    // These fields have no tags, so their order and number must be the same when storing and
    // loading.
    VzSerializeValue(ar, m_nRange);
    VzSerializeValue(ar, m_nPageSize);
    VzSerializeValue(ar, m_nButtonWidth);
    VzSerializeValue(ar, m_nButtonHeight);
    VzSerializeValue(ar, m_nSliderWidth);
    VzSerializeValue(ar, m_nSliderHeight);
}

// ---- Layout ----

void CVzGridCellInplaceSlider::CalcSliderLayout(const CRect& rc, CRect rects[kPartCount]) const
{
    // Parts that get no place below stay empty.
    for (int i = 0; i < kPartCount; ++i)
        rects[i].SetRectEmpty();
    const bool bVert = IsVertical();
    // Along the slider: left to right, or top to bottom for a vertical one.
    const auto Start = [bVert](CRect& r) -> LONG& { return bVert ? r.top : r.left; };
    // Start and End return references, so one set of assignments moves left and right or top and
    // bottom.
    const auto End = [bVert](CRect& r) -> LONG& { return bVert ? r.bottom : r.right; };
    const auto Length = [bVert](const CRect& r) { return bVert ? r.Height() : r.Width(); };

    const int nWhole = Length(rc);
    int nExtent = bVert ? m_nSliderHeight : m_nSliderWidth;
    // An unset or too large extent gives the slider the whole cell and the caption no length. In a
    // cell 200 wide, a slider width of 120 leaves 80 for the caption.
    if (nExtent <= 0 || nExtent > nWhole)
        nExtent = std::max(nWhole, 0);
    rects[kPartCaption] = rc;
    End(rects[kPartCaption]) -= nExtent;
    rects[kPartSlider] = rc;
    Start(rects[kPartSlider]) = End(rects[kPartCaption]);

    const CRect& rcSlider = rects[kPartSlider];
    // Half the slider is the limit, so the two buttons cannot overlap: buttons of 20 in a slider
    // of 30 become 15 each, with no track between them.
    const int nButton = std::clamp(bVert ? m_nButtonHeight : m_nButtonWidth, 0, Length(rcSlider) / 2);
    CRect rcTrack = rcSlider;
    Start(rcTrack) += nButton;
    End(rcTrack) -= nButton;
    rects[kPartTrack] = rcTrack;
    if (nButton > 0) {
        rects[kPartArrowFirst] = rects[kPartArrowLast] = rcSlider;
        End(rects[kPartArrowFirst]) = Start(rects[kPartArrowFirst]) + nButton;
        Start(rects[kPartArrowLast]) = End(rects[kPartArrowLast]) - nButton;
    }

    const UINT nSpan = GetRangeSpan();
    // A position beyond the span is drawn at the end of the track; the stored value is not
    // changed.
    const UINT nPosition = std::min(GetPosition(), nSpan);
    const int nTrack = Length(rcTrack);
    int nThumb = 0;
    if (nSpan != 0) {
        // Without a page the thumb is as long as a button, or the minimum. With one it takes the
        // page's share of the range: track 200, page 10 and range 100 give 20.
        if (m_nPageSize == 0)
            nThumb = nButton > 0 ? nButton : kMinThumbLength;
        else
            nThumb = ::MulDiv(nTrack, int(m_nPageSize), int(m_nRange));
    }
    // A zero span leaves nThumb at 0 and ends here, which also keeps it from being the divisor of
    // the offset below.
    if (nTrack < kMinThumbLength || nThumb <= 0)
        return;
    nThumb = std::min(std::max(nThumb, kMinThumbLength), nTrack);
    // The thumb travels over the track less its own length. With track 200, thumb 20 and span 90,
    // position 45 gives offset 90, and position 90 gives 180, flush with the end.
    const int nOffset = ::MulDiv(std::max(0, nTrack - nThumb), int(nPosition), int(nSpan));
    CRect rcThumb = rcTrack;
    Start(rcThumb) += nOffset;
    End(rcThumb) = Start(rcThumb) + nThumb;
    rects[kPartThumb] = rcThumb;
    // The page areas exist only on a side where there is still room to move.
    if (nPosition != 0) {
        rects[kPartPageBefore] = rcTrack;
        End(rects[kPartPageBefore]) = Start(rcThumb);
    }
    if (nPosition < nSpan) {
        rects[kPartPageAfter] = rcTrack;
        Start(rects[kPartPageAfter]) = End(rcThumb);
    }
}

// ---- Steps and keys ----

bool CVzGridCellInplaceSlider::CanStepUp(const GridCellPlace& place)
{
    bool bAnswer = false;
    // A hook that returns true has the last word, even for a disabled or empty cell.
    if (place.pGrid && place.pGrid->CanStepUpHook(this, place, bAnswer))
        return bAnswer;
    if (IsDisabled() || IsValueHidden() || IsEmpty())
        return false;
    // The second test is needed because the largest UINT plus 1 wraps to 0 and would pass the
    // first.
    return GetRangeSpan() >= GetPosition() + 1 && GetPosition() != 0xFFFFFFFFu;
}

bool CVzGridCellInplaceSlider::CanStepDown(const GridCellPlace& place)
{
    bool bAnswer = false;
    if (place.pGrid && place.pGrid->CanStepDownHook(this, place, bAnswer))
        return bAnswer;
    if (IsDisabled() || IsValueHidden() || IsEmpty())
        return false;
    return GetPosition() >= 1;
}

bool CVzGridCellInplaceSlider::StepUp(const GridCellPlace& place)
{
    // When the hook has taken the step, the cell does not move its position as well.
    if (place.pGrid && place.pGrid->StepUpHook(this, place))
        return true;
    const UINT nPosition = GetPosition();
    if (nPosition >= GetRangeSpan())
        return false;
    SetPosition(nPosition + 1);
    return true;
}

bool CVzGridCellInplaceSlider::StepDown(const GridCellPlace& place)
{
    if (place.pGrid && place.pGrid->StepDownHook(this, place))
        return true;
    const UINT nPosition = GetPosition();
    // The position is unsigned, so stepping below 0 would wrap to the largest value.
    if (nPosition == 0)
        return false;
    SetPosition(nPosition - 1);
    return true;
}

bool CVzGridCellInplaceSlider::OnSysKey(CVzGridWnd& grid, bool bDown, UINT nChar, UINT nRepeat, UINT nFlags)
{
    if (IsDisabled() || (GetStyle() & kVzCellStyleReadOnly))
        return false;
    const bool bAlt = (nFlags & KF_ALTDOWN) || ::GetKeyState(VK_MENU) < 0;
    const bool bMovementKey = nChar == VK_PRIOR || nChar == VK_NEXT || nChar == VK_END || nChar == VK_HOME ||
                              (nChar >= VK_LEFT && nChar <= VK_DOWN);
    // Only Alt with a movement key, and neither Ctrl nor Shift, moves the slider. Other
    // combinations and key releases go to the base class.
    if (!bDown || !bAlt || !bMovementKey || ::GetKeyState(VK_CONTROL) < 0 || ::GetKeyState(VK_SHIFT) < 0)
        return CVzGridCellVariant::OnSysKey(grid, bDown, nChar, nRepeat, nFlags);
    const UINT nPosition = GetPosition(), nSpan = GetRangeSpan();
    UINT nNew = nPosition;
    switch (nChar) {
    case VK_PRIOR:
        // A page is moved whole or not at all: with page 10, position 5 stays at 5 and does not go
        // to 0.
        nNew = nPosition >= m_nPageSize ? nPosition - m_nPageSize : nPosition;
        break;
    case VK_NEXT:
        // For a position beyond the span the unsigned difference wraps, and the second test
        // rejects it. With span 90 and page 10, 80 moves to 90 while 85 stays.
        nNew = nSpan - nPosition >= m_nPageSize && nPosition <= nSpan ? nPosition + m_nPageSize : nPosition;
        break;
    case VK_END:
        nNew = nSpan;
        break;
    case VK_HOME:
        nNew = 0;
        break;
    case VK_LEFT:
    case VK_UP:
        nNew = nPosition >= 1 ? nPosition - 1 : nPosition;
        break;
    // Only VK_RIGHT and VK_DOWN are left here, as bMovementKey let no other key through.
    default:
        nNew = nPosition < nSpan ? nPosition + 1 : nPosition;
        break;
    }
    // The key counts as handled even when the slider is at its end, so it does not go on to the
    // base class.
    if (nNew == nPosition)
        return true;
    const CPoint ptFocus = grid.GetFocusCell();
    // The notification needs the cell's coordinates; without a focus cell the key is consumed and
    // the position stays.
    if (ptFocus.x < 0 || ptFocus.y < 0)
        return true;
    SetPositionNotify(nNew, &grid, ptFocus.x, ptFocus.y, 0, 0);
    CRect rcCell;
    if (grid.GetCellRects(ptFocus.x, ptFocus.y, 0, 0, &rcCell)) {
        grid.InvalidateRect(rcCell, TRUE);
        grid.UpdateNow();
    }
    return true;
}
