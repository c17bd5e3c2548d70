// CVzGridCellInplaceSlider sections: painting the slider's parts, and the press on it, tracked in a
// loop of its own until the left button is released.
#include "toolkit/grid/cells/numbers/VzGridCellInplaceSlider.h"

#include "toolkit/grid/data/GridHitInfo.h"
#include "toolkit/grid/windows/VzGridWnd.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintManagerGlyph.h"
#include "toolkit/paint/VzPaintRecords.h"

#include <algorithm>
#include "framework/include/AfxWindowsX.h"

namespace {

// Paint flags of a cell the grid shows as hovered.
constexpr DWORD kPaintWindowFocused = 0x40, kPaintPressedLines = 0x180;
// A pair counts only when both of its bits are set: 0x3 needs 0x1 and 0x2 together.
constexpr DWORD kPaintPairs[] = {0x3, 0xC, 0x30};
// The built-in arrow glyphs of the arrow buttons (up, down, left, right), and the theme's glyph colours.
constexpr int kGlyphArrowUp = 36, kGlyphArrowDown = 37, kGlyphArrowLeft = 38, kGlyphArrowRight = 39;
constexpr int kColorGlyphNormal = 1015, kColorGlyphHot = 1016, kColorGlyphDisabled = 1017;

// Asks the grid for the colour when the place has one, and falls back to the system colour of the
// same index otherwise.
COLORREF ItemColor(const GridCellPlace& place, int nIndex)
{
    return place.pGrid ? place.pGrid->GetItemColor(nIndex) : ::GetSysColor(nIndex);
}

// Averages the two colours channel by channel; the halves are cut off, so 255 and 128 give 191.
COLORREF Mix(COLORREF a, COLORREF b)
{
    return RGB((GetRValue(a) + GetRValue(b)) / 2, (GetGValue(a) + GetGValue(b)) / 2,
               (GetBValue(a) + GetBValue(b)) / 2);
}

// Without the 0x40 bit the answer is false whatever else is set. With it, both bits of 0x180 or
// one full pair are enough: 0x43 is hovered, while 0x41 has half of a pair and is not.
bool IsHoveredCell(DWORD f)
{
    if (!(f & kPaintWindowFocused))
        return false;
    if ((f & kPaintPressedLines) == kPaintPressedLines)
        return true;
    return std::any_of(std::begin(kPaintPairs), std::end(kPaintPairs), [f](DWORD pair) { return (f & pair) == pair; });
}

} // namespace

// ---- Painting ----

bool CVzGridCellInplaceSlider::PaintContent(CDC& dc, const GridCellPlace& place, const CRect& rcContent)
{
    if (rcContent.IsRectEmpty() || !dc.RectVisible(rcContent) || IsDisabled() || IsEmpty())
        return false;
    // The variant's content goes down first, so that the slider's parts are drawn over it.
    CVzGridCellVariant::PaintContent(dc, place, rcContent);
    CRect rects[kPartCount];
    CalcSliderLayout(rcContent, rects);
    // The content is already painted here, so a slider without room still answers true, unlike the
    // refusals above.
    if (rects[kPartSlider].IsRectEmpty() || !dc.RectVisible(rects[kPartSlider]))
        return true;
    const bool bEnabled = !(GetStyle() & kVzCellStyleReadOnly);
    const bool bCellHot = IsHoveredCell(place.dwPaintFlags);
    // The tracking state is static and shared by all slider cells, so the hot and pressed parts
    // count only for the cell that owns the press.
    const bool bTracked = g_pTracked == this;
    // Starting at the track skips the caption and the whole-slider rectangle. The order of the
    // enum is the paint order: the track lies below the page areas and arrows, and the thumb comes
    // last, on top.
    for (int nPart = kPartTrack; nPart < kPartCount; ++nPart) {
        if (rects[nPart].IsRectEmpty() || !dc.RectVisible(rects[nPart]))
            continue;
        // A hovered cell shows all its parts hot; otherwise just the part under the tracked press
        // is.
        const bool bHot = bCellHot || (bTracked && nPart == g_nHotPart);
        const bool bPressed = bTracked && nPart == g_nPressedPart;
        PaintSliderPart(dc, nPart, rects[nPart], bEnabled, bHot, bPressed, place);
    }
    return true;
}

// Dispatches one part to its drawing. It repeats the range and visibility checks because it is
// virtual and public, and so can be called from outside PaintContent.
void CVzGridCellInplaceSlider::PaintSliderPart(CDC& dc, int nPart, const CRect& rcPart, bool bEnabled,
                                               bool bHot, bool bPressed, const GridCellPlace& place)
{
    if (nPart < kPartTrack || nPart >= kPartCount || rcPart.IsRectEmpty() || !dc.RectVisible(rcPart))
        return;
    // A page that holds the whole range leaves nowhere to move, so the parts look disabled even in
    // a writable cell: range 10 with page size 10, for instance.
    if (m_nPageSize >= m_nRange || m_nRange == 0)
        bEnabled = false;
    const COLORREF clrFace = ItemColor(place, COLOR_3DFACE), clrWindow = ItemColor(place, COLOR_WINDOW),
                   clrLight = ItemColor(place, COLOR_3DHILIGHT),
                   clrShadow = ItemColor(place, COLOR_BTNSHADOW);
    const bool bVert = IsVertical();
    // The button's length along the slider's axis. Zero means no arrow buttons, which also selects
    // the groove look instead of a filled track.
    const int nButton = bVert ? m_nButtonHeight : m_nButtonWidth;
    switch (nPart) {
    case kPartTrack:
        if (nButton > 0) {
            dc.FillSolidRect(rcPart, bHot && bEnabled ? Mix(clrWindow, clrLight) : Mix(clrFace, clrWindow));
        } else {
            // A groove along the middle, one pixel wider than the line to each side.
            CRect rcGroove = rcPart;
            // With the centre at x = 20 the groove runs from 18 to 22, and deflating it by one
            // leaves a line from 19 to 21.
            if (bVert) {
                rcGroove.left = rcPart.CenterPoint().x - 2;
                rcGroove.right = rcGroove.left + 4;
            } else {
                rcGroove.top = rcPart.CenterPoint().y - 2;
                rcGroove.bottom = rcGroove.top + 4;
            }
            // Shadow on the top and left edges and light on the other two make the groove look
            // sunken.
            dc.Draw3dRect(rcGroove, clrShadow, clrLight);
            rcGroove.DeflateRect(1, 1);
            dc.FillSolidRect(rcGroove, bHot && bEnabled ? clrWindow : clrFace);
        }
        break;
    case kPartPageBefore:
    case kPartPageAfter:
        // Pressed wins over hot. An idle page area paints nothing, so the track drawn before it
        // shows through.
        if (nButton > 0 && bPressed)
            dc.FillSolidRect(rcPart, clrShadow);
        else if (nButton > 0 && bHot)
            dc.FillSolidRect(rcPart, Mix(clrFace, clrShadow));
        break;
    // The range check at the top leaves just the two arrows and the thumb for this case.
    default:
        PaintSliderButton(dc, nPart, rcPart, bEnabled, bHot, bPressed, place);
        break;
    }
}

// The arrow buttons and the thumb are push buttons of the theme; the arrows carry its built-in glyphs.
void CVzGridCellInplaceSlider::PaintSliderButton(CDC& dc, int nPart, const CRect& rcPart, bool bEnabled,
                                                 bool bHot, bool bPressed, const GridCellPlace& place)
{
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    if (!pTheme)
        return;
    const bool bVert = IsVertical();
    CVzPaintManager::PAINTPUSHBUTTONDATA data(place.pGrid, !bVert, rcPart, L"", nullptr, false, bHot,
                                              bPressed, false, bEnabled, true, false, false, 0, nullptr,
                                              false, 0, false);
    pTheme->PaintPushButton(dc, data);
    if (nPart == kPartThumb)
        return;
    CRect rcGlyph = rcPart;
    // The glyph moves with the pushed button face, by the offset the theme gives.
    if (bPressed)
        rcGlyph.OffsetRect(pTheme->GetPushedContentOffset());
    const int nGlyph = nPart == kPartArrowFirst ? (bVert ? kGlyphArrowUp : kGlyphArrowLeft)
                                                : (bVert ? kGlyphArrowDown : kGlyphArrowRight);
    // Disabled is tested first, so an arrow that cannot move keeps the disabled colour even while
    // hovered or pressed.
    const int nColor = !bEnabled          ? kColorGlyphDisabled
                       : bHot || bPressed ? kColorGlyphHot
                                          : kColorGlyphNormal;
    const COLORREF colors[2] = {0, pTheme->ColorByIndex(nColor, place.pGrid)};
    pTheme->PaintGlyphCentered(dc, rcGlyph, CVzPaintManager::stat_GetGlyph(nGlyph), colors);
}

// ---- The press ----

bool CVzGridCellInplaceSlider::OnClick(CVzGridWnd& grid, const GridHitInfo& hit, int nButton, int nEvent,
                                       UINT nKeyFlags)
{
    if (IsDisabled())
        return false;
    // The handle is kept because the calls below can run handlers that destroy the window; it can
    // still be tested afterwards without touching the grid.
    const HWND hWnd = grid.GetSafeHwnd();
    if (CVzGridCellVariant::OnClick(grid, hit, nButton, nEvent, nKeyFlags) || !::IsWindow(hWnd))
        return true;
    if (nButton != 1)
        return false;
    // The double click and the later plain press of a press already tracked do nothing more.
    if (nEvent == 2 || nEvent == 3)
        return true;
    // The g_pTracked test keeps a second press from starting inside the first one's message loop,
    // where both would share the static state. A span of 0 has no position to move to.
    if ((nKeyFlags & (MK_SHIFT | MK_CONTROL)) || ::GetKeyState(VK_MENU) < 0 ||
        (GetStyle() & kVzCellStyleReadOnly) || GetRangeSpan() == 0 || g_pTracked)
        return false;
    GridCellPlace place;
    // The place supplies the cell's rectangle and the column and row types that layout, repainting
    // and change notification need later.
    if (!grid.MakeCellPlace(hit.m_nCellColumn, hit.m_nCellRow, hit.GetColumnType(), hit.GetRowType(), place))
        return false;
    const CPoint ptCell(place.nColumn, place.nRow);
    // A focused cell that lost its selection is selected again as well.
    if (!place.IsOuter() && grid.GetSelectionKind() != CVzGridBaseWnd::kSelectNone &&
        (grid.GetFocusCell() != ptCell || !grid.IsCellSelected(place.nColumn, place.nRow))) {
        stat_FocusCellForAction(place);
        grid.UpdateNow();
        // Moving the focus may have scrolled: the press counts only where it still hits this cell.
        GridHitInfo again(hit.m_ptWhere);
        grid.HitTest(again, false, false, false);
        // A press that no longer hits the cell is used up by the focus change and moves nothing.
        // Otherwise the place is made anew, since the cell's rectangle may have shifted.
        if (!::IsWindow(hWnd) || again.m_nCellColumn != place.nColumn || again.m_nCellRow != place.nRow ||
            !grid.MakeCellPlace(place.nColumn, place.nRow, place.nColumnType, place.nRowType, place))
            return true;
    }
    return TrackPress(grid, place, hit.m_ptWhere, nEvent == 1);
}

// Compares before it adds or subtracts, because the positions are unsigned and would wrap. Going
// back from 3 by 10 gives 0; going forward from 95 by 10 with a span of 100 gives 100.
UINT CVzGridCellInplaceSlider::SteppedPosition(int nPart, UINT nStep) const
{
    const UINT nPosition = GetPosition(), nSpan = GetRangeSpan();
    if (nPart == kPartPageBefore || nPart == kPartArrowFirst)
        return nPosition >= nStep ? nPosition - nStep : 0;
    // SetPositionNotify stores without a limit, so a position can lie beyond the span. A forward
    // step leaves it there, and the subtraction below cannot wrap.
    if (nPosition >= nSpan)
        return nPosition;
    return nSpan - nPosition >= nStep ? nPosition + nStep : nSpan;
}

// Runs a nested message loop that looks at each message before removing it: moves and step ticks
// are handled here, messages that end the press stay queued, and the rest go through the normal
// pump. The static tracking fields tell PaintContent what to show meanwhile.
bool CVzGridCellInplaceSlider::TrackPress(CVzGridWnd& grid, const GridCellPlace& place, CPoint ptPress,
                                          bool bPress)
{
    const HWND hWnd = grid.GetSafeHwnd();
    const bool bVert = IsVertical();
    const auto Along = [bVert](CPoint pt) { return int(bVert ? pt.y : pt.x); };
    const auto Length = [bVert](const CRect& r) { return bVert ? r.Height() : r.Width(); };
    CRect rcContent;
    {
        // The inner block releases the device context before the loop starts.
        CClientDC dc(&grid);
        GridCellLayout layout;
        ComputeLayout(dc, place, layout);
        rcContent = layout.rcContent;
    }
    CRect rects[kPartCount];
    CalcSliderLayout(rcContent, rects);
    grid.InvalidateRect(place.rcCell, FALSE);
    g_nHotPart = g_nPressedPart = -1;
    int nPart = -1;
    // The first hit wins, so the thumb takes precedence over any part it overlaps. The bare track
    // is not a candidate, and a press on the caption leaves before any tracking state is set.
    for (const int nCandidate : {int(kPartThumb), int(kPartArrowFirst), int(kPartArrowLast), int(kPartPageBefore),
                                 int(kPartPageAfter)})
        if (rects[nCandidate].PtInRect(ptPress)) {
            nPart = nCandidate;
            break;
        }
    if (nPart < 0)
        return false;
    // Set before the first step, so that the repaint it causes already shows the part pressed.
    g_pTracked = this;
    g_nHotPart = g_nPressedPart = nPart;
    const UINT nSpan = GetRangeSpan();
    UINT nStep = 0;
    // A page size of 0 still steps by one, and a page larger than the span is cut to it. The thumb
    // keeps a step of 0, which switches off the timer and the stepping branch below.
    if (nPart == kPartPageBefore || nPart == kPartPageAfter)
        nStep = std::min(std::max<UINT>(m_nPageSize, 1), nSpan);
    else if (nPart == kPartArrowFirst || nPart == kPartArrowLast)
        nStep = std::min<UINT>(1, nSpan);
    // A drag is computed from this position and the press point, not from the last move, so
    // rounding does not add up.
    const UINT nPositionAtPress = GetPosition();
    // The pixels the thumb can travel: a track of 100 with a thumb of 20 leaves 80.
    const int nMovable = Length(rects[kPartTrack]) - Length(rects[kPartThumb]);

    // Stores a changed position, then lays the parts out again, because the moved thumb changes
    // the areas that later hit tests use. An unchanged position causes no notification and no
    // repaint.
    const auto Store = [&](UINT nNew) {
        if (nNew == GetPosition())
            return;
        SetPositionNotify(nNew, &grid, place.nColumn, place.nRow, place.nColumnType, place.nRowType);
        // The change notification can run code that destroys the grid window.
        if (!::IsWindow(hWnd))
            return;
        CalcSliderLayout(rcContent, rects);
        grid.InvalidateRect(place.rcCell, FALSE);
        grid.UpdateNow();
    };
    // A press steps at once, so that a short click on an arrow or the track moves the slider even when
    // no tick or move comes before the release. A release only shows the tracking end.
    if (nStep && bPress)
        Store(SteppedPosition(nPart, nStep));
    // Moves are counted only where the pointer went somewhere: the capture brings a move that stays put.
    CPoint ptLastMove = ptPress;
    if (::IsWindow(hWnd)) {
        grid.InvalidateRect(place.rcCell, FALSE);
        grid.UpdateNow();
        // With the capture, moves outside the window still reach the grid during a drag.
        grid.SetCapture();
        if (nStep)
            grid.SetTimer(kTimerStep, g_nStepPeriodMs, nullptr);
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    }

    // Ends as well when a handler destroys the window or g_pTracked stops naming this cell.
    while (::IsWindow(hWnd) && g_pTracked == this) {
        MSG msg;
        // The message stays in the queue, so one that breaks the loop is still there for the
        // caller's message loop.
        if (!::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            ::WaitMessage();
            continue;
        }
        const UINT m = msg.message;
        // The range from WM_LBUTTONUP to WM_MBUTTONDBLCLK takes in the left release and the right
        // and middle buttons, but not WM_LBUTTONDOWN, which lies just below it.
        if (m == WM_CANCELMODE || m == WM_ACTIVATEAPP || m == WM_KEYDOWN || m == WM_KEYUP ||
            m == WM_SYSKEYDOWN || m == WM_SYSKEYUP || (m >= WM_LBUTTONUP && m <= WM_MBUTTONDBLCLK) ||
            (m == WM_CAPTURECHANGED && HWND(msg.lParam) != hWnd))
            break;
        // The press lives only while the left button alone is down and no pop-up menu took the input.
        const bool bLeftOnly = ::GetAsyncKeyState(VK_LBUTTON) < 0 && ::GetAsyncKeyState(VK_RBUTTON) >= 0 &&
                               ::GetAsyncKeyState(VK_MBUTTON) >= 0;
        // Reading the button state directly also catches a release whose message went to another
        // window.
        if (!bLeftOnly || CVzPopupMenuWnd::stat_IsTopMenuOpen())
            break;
        if (m == WM_SETCURSOR) {
            ::PeekMessage(&msg, nullptr, m, m, PM_REMOVE);
            ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
            continue;
        }
        if (m == WM_MOUSEMOVE && msg.hwnd == hWnd && nPart == kPartThumb) {
            ::PeekMessage(&msg, nullptr, m, m, PM_REMOVE);
            // A thumb that fills its track cannot be dragged; this also keeps the clamp bounds in
            // order and the divisor above zero.
            if (nMovable < 1)
                continue;
            const CPoint pt(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
            const int nDistance = std::clamp(int(Along(pt) - Along(ptPress)), -nMovable, nMovable);
            // Scales pixels to positions, rounded to the nearest. With span 100, 80 movable pixels
            // and a start at 20, a drag of 12 pixels adds 15 and gives 35. The 64-bit type lets a
            // drag backwards go below zero before the clamp: 40 pixels back gives -30, stored as
            // 0.
            const LONGLONG nNew =
                LONGLONG(nPositionAtPress) + ::MulDiv(int(nSpan), std::abs(nDistance), nMovable) *
                                                 (nDistance < 0 ? -1LL : 1LL);
            Store(UINT(std::clamp<LONGLONG>(nNew, 0, LONGLONG(nSpan))));
            continue;
        }
        const bool bTimer = m == WM_TIMER && msg.hwnd == hWnd && msg.wParam == kTimerStep;
        if (nStep && (bTimer || (m == WM_MOUSEMOVE && msg.hwnd == hWnd))) {
            ::PeekMessage(&msg, nullptr, m, m, PM_REMOVE);
            CPoint pt;
            // A timer message carries no pointer position, so the cursor is read and converted to
            // client coordinates.
            if (bTimer) {
                ::GetCursorPos(&pt);
                ::ScreenToClient(hWnd, &pt);
            } else {
                pt = CPoint(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
                // Without this test a move message at an unchanged point would add a step of its
                // own.
                if (pt == ptLastMove)
                    continue;
                ptLastMove = pt;
            }
            if (!rects[nPart].PtInRect(pt)) {
                // The cursor left the part (or the thumb has reached it): the part looks released.
                if (g_nPressedPart != -1) {
                    // Tracking goes on while the cursor is outside; coming back over the part
                    // makes it pressed again and resumes the steps.
                    g_nPressedPart = -1;
                    grid.InvalidateRect(place.rcCell, FALSE);
                    grid.UpdateNow();
                }
                continue;
            }
            g_nPressedPart = nPart;
            // Each tick and each movement over the pressed part steps once.
            Store(SteppedPosition(nPart, nStep));
            continue;
        }
        // Everything else is dispatched as usual, so the grid and other windows keep working
        // during the press. A false answer means WM_QUIT was taken.
        if (!AfxPumpMessage())
            break;
    }

    // Cleared before the last repaint, so that the cell is drawn without its pressed part. A value
    // that another cell has set meanwhile is left alone.
    if (g_pTracked == this)
        g_pTracked = nullptr;
    g_nHotPart = g_nPressedPart = -1;
    if (::IsWindow(hWnd)) {
        grid.KillTimer(kTimerStep);
        grid.InvalidateRect(place.rcCell, FALSE);
        grid.UpdateNow();
        // The capture is given back only if the grid still holds it, so another window's capture
        // is not broken.
        if (::GetCapture() == hWnd)
            ::ReleaseCapture();
    }
    return true;
}
