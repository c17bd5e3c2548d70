// CVzReportGridGroupAreaWnd
//   construction and the window
//   layout and hit tests
//   painting
//   pressing, clicking and dragging a button
#include "toolkit/grid/report/VzReportGridGroupAreaWnd.h"

#include "framework/include/afxpriv.h"
#include "toolkit/controls/expand/VzContentExpandWnd.h"
#include "toolkit/grid/report/VzReportGridDragLoop.h"
#include "toolkit/grid/report/VzReportGridWnd.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include "framework/include/AfxWindowsX.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVzReportGridGroupAreaWnd, CWnd)

bool CVzReportGridGroupAreaWnd::s_bDragActive = false;

namespace {

// With CS_DBLCLKS the second press of a quick pair arrives as WM_LBUTTONDBLCLK, which WindowProc
// leaves to the default handling, so a double click reverses the sort direction once and not
// twice.
constexpr UINT kClassStyle = CS_DBLCLKS | CS_GLOBALCLASS;
constexpr int kTextColorIndex = 18;
// Paint flags of a group button, and of the drag image's face (hovered and pressed) and content (raised).
constexpr DWORD kPaintGroupButton = 0x40000, kPaintDragImageBackground = 0x101, kPaintDragImageContent = 0x200;
// The drag image's bottom edge stands this far below the press point.
constexpr int kImageBelowPress = 4;
constexpr UINT kHintFormat = DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX;

// Looks the class up first, because registering a name twice fails; a second group area therefore
// reuses the class of the first.
bool RegisterGroupAreaClass()
{
    WNDCLASS wc = {};
    if (::GetClassInfo(AfxGetInstanceHandle(), CVzReportGridGroupAreaWnd::kWindowClassName, &wc))
        return true;
    wc.style = kClassStyle;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = CVzReportGridGroupAreaWnd::kWindowClassName;
    return AfxRegisterClass(&wc) != FALSE;
}

} // namespace

// ---- Construction and the window ----

CVzReportGridGroupAreaWnd::CVzReportGridGroupAreaWnd(CVzReportGridWnd* pGrid) : m_pGrid(pGrid)
{
}

CVzReportGridGroupAreaWnd::~CVzReportGridGroupAreaWnd() = default;

// PreSubclassWindow runs inside CWnd::Create, so m_bCreating holds its initialisation back and
// InitGroupArea runs once, on the finished window. A failed class registration or window creation
// returns false, while a failed initialisation throws.
bool CVzReportGridGroupAreaWnd::Create(CWnd* pParent, const RECT& rect, UINT nId, DWORD dwStyle)
{
    if (!RegisterGroupAreaClass())
        return false;
    m_bCreating = true;
    const BOOL bCreated = CWnd::Create(kWindowClassName, nullptr, dwStyle, rect, pParent, nId);
    m_bCreating = false;
    if (!bCreated)
        return false;
    if (!InitGroupArea())
        AfxThrowMemoryException();
    return true;
}

// Serves windows that are attached by subclassing and so do not pass through Create.
void CVzReportGridGroupAreaWnd::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    // A window made by Create is initialised there, once it exists.
    if (!m_bCreating && !InitGroupArea())
        AfxThrowMemoryException();
}

// Runs after the window's last message. With m_bAutoDelete the object is gone afterwards, which is
// why RunButtonDrag tests a copied window handle before it touches a member again.
void CVzReportGridGroupAreaWnd::PostNcDestroy()
{
    if (m_bAutoDelete)
        delete this;
}

// Negative margins are raised to 0, so the layout does not start outside the client area.
void CVzReportGridGroupAreaWnd::SetMargins(const RECT& rcMargins)
{
    m_rcMargins.SetRect(std::max<LONG>(rcMargins.left, 0), std::max<LONG>(rcMargins.top, 0),
                        std::max<LONG>(rcMargins.right, 0), std::max<LONG>(rcMargins.bottom, 0));
}

// Null until the grid has a window, so a caller has to test the result.
const CVzReportGridSortOrder* CVzReportGridGroupAreaWnd::GetSortOrder()
{
    if (!m_pGrid || !m_pGrid->GetSafeHwnd())
        return nullptr;
    return &m_pGrid->GetSortOrder();
}

LRESULT CVzReportGridGroupAreaWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZEPARENT:
        return OnSizeParent(reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam));
    // Erasing is reported as done because Paint fills the whole client area itself; a separate
    // erase would flicker.
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        CDC* pDC = BeginPaint(&ps);
        PaintBuffered(*pDC);
        EndPaint(&ps);
        return 0;
    }
    case WM_PRINT:
    case WM_PRINTCLIENT:
        if (lParam & (PRF_CLIENT | PRF_ERASEBKGND)) {
            CDC* pDC = CDC::FromHandle(HDC(wParam));
            const int nSaved = pDC->SaveDC();
            // When the non-client part is printed too, the DC's origin is the window's corner.
            // Shifting it by the border puts the client content in place: a client area 2 pixels
            // inside the window moves the origin by (2, 2).
            if (message == WM_PRINT && (lParam & PRF_NONCLIENT)) {
                CRect rcWindow, rcClient;
                GetWindowRect(&rcWindow);
                GetClientRect(&rcClient);
                ClientToScreen(&rcClient);
                pDC->OffsetViewportOrg(rcClient.left - rcWindow.left, rcClient.top - rcWindow.top);
            }
            PaintBuffered(*pDC);
            if (lParam & PRF_CHILDREN)
                CVzPaintManager::stat_PrintChildWindows(m_hWnd, WM_PRINT, pDC->GetSafeHdc(), UINT(lParam), true);
            pDC->RestoreDC(nSaved);
        }
        return 1;
    case WM_RBUTTONDOWN: {
        // A button's column menu; elsewhere the default handling.
        const CPoint point(short(LOWORD(lParam)), short(HIWORD(lParam)));
        CRect rcButton;
        // While a drag loop runs, the press counts as a miss, so no menu opens in the middle of a
        // drag.
        const int nIndex = s_bDragActive ? -1 : HitTestButton(point, &rcButton);
        CVzReportGridColumn* pColumn = nIndex >= 0 ? m_pGrid->GetSortOrder().GetAt(nIndex) : nullptr;
        if (!pColumn)
            break;
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        ClientToScreen(&rcButton);
        m_pGrid->ShowColumnContextMenu(this, pColumn, ptScreen, &rcButton, 0);
        return 0;
    }
    // The second press of a double click gets the default handling.
    case WM_LBUTTONDOWN:
        OnLeftButtonDown(CPoint(short(LOWORD(lParam)), short(HIWORD(lParam))));
        return 0;
    default:
        break;
    }
    // The drag image asks for its content with this message. RunButtonDrag sets m_pDraggedColumn
    // before it creates the image; without a dragged column the message goes to the base class.
    if (message == CVzContentExpandWnd::g_nMsgPaintItemContent && m_pDraggedColumn && m_pGrid) {
        auto* pData = reinterpret_cast<CVzContentExpandWnd::PAINTITEMCONTENTDATA*>(wParam);
        PaintDragImage(*pData->m_pDC, pData->m_rcItem, m_pDraggedColumn);
        return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// ---- Layout and hit tests ----

void CVzReportGridGroupAreaWnd::MeasureButton(CSize& size, CVzReportGridColumn* pColumn)
{
    pColumn->MeasureGroupButton(size);
    // GetButtonRect measures through this method, and painting and hit tests take their rectangles
    // from there, so a capped width holds for all of them.
    size.cx = std::min<LONG>(size.cx, m_nMaxButtonWidth);
}

// Buttons form a staircase: each starts kButtonSpacingX right of the previous one and
// kButtonSpacingY lower than its top. With a left margin of 10 and a first button 80 wide, the
// second starts at 90 + kButtonSpacingX. The widths before nIndex have to be measured on each
// call. The loop has no end test of its own; the range check above it guarantees that i reaches
// nIndex. An index outside the groups gives an empty rectangle.
CRect CVzReportGridGroupAreaWnd::GetButtonRect(int nIndex)
{
    const CVzReportGridSortOrder* pOrder = m_pGrid ? &m_pGrid->GetSortOrder() : nullptr;
    if (!pOrder || nIndex < 0 || nIndex >= pOrder->GetGroupCount())
        return CRect();
    int x = m_rcMargins.left;
    for (int i = 0;; ++i) {
        CSize size;
        MeasureButton(size, pOrder->GetAt(i));
        const int y = m_rcMargins.top + kButtonSpacingY * i;
        if (i == nIndex)
            return CRect(x, y, x + size.cx, y + size.cy);
        x += size.cx + kButtonSpacingX;
    }
}

// The last button's right and bottom edges already contain the left and top margins, so just the
// opposite margins are added. Without groups the margins alone count, and the height is raised to
// m_nMinHeight in both cases.
void CVzReportGridGroupAreaWnd::CalcLayoutSize(CSize& size)
{
    const int nGroups = m_pGrid ? m_pGrid->GetSortOrder().GetGroupCount() : 0;
    size = CSize(m_rcMargins.left + m_rcMargins.right, m_rcMargins.top + m_rcMargins.bottom);
    if (nGroups > 0) {
        const CRect rcLast = GetButtonRect(nGroups - 1);
        size.cx = rcLast.right + m_rcMargins.right;
        size.cy = rcLast.bottom + m_rcMargins.bottom;
    }
    size.cy = std::max<LONG>(size.cy, m_nMinHeight);
}

// Takes the strip off the top of the space the parent is sharing out. With 300 pixels left and a
// wanted height of 40, the strip gets 0 to 40 and the windows laid out next start at 40; with 30
// left it gets those 30. A hidden strip returns early and leaves the space whole.
LRESULT CVzReportGridGroupAreaWnd::OnSizeParent(AFX_SIZEPARENTPARAMS* pLayout)
{
    if (!(GetStyle() & WS_VISIBLE))
        return 0;
    CSize size;
    CalcLayoutSize(size);
    CRect rcStrip(pLayout->rect);
    rcStrip.bottom = std::min<LONG>(rcStrip.top + size.cy, pLayout->rect.bottom);
    pLayout->rect.top = rcStrip.bottom;
    pLayout->sizeTotal.cy += rcStrip.Height();
    AfxRepositionWindow(pLayout, m_hWnd, &rcStrip);
    return 0;
}

bool CVzReportGridGroupAreaWnd::IsShownByGrid()
{
    return m_hWnd && m_pGrid && m_pGrid->GetSafeHwnd() && m_pGrid->IsGroupAreaVisible();
}

// Returns the button's group index, which is also its index in the sort order, or -1. The
// rectangle is written on a hit and left alone otherwise.
int CVzReportGridGroupAreaWnd::HitTestButton(CPoint point, CRect* prcButton)
{
    CRect rcClient;
    if (!IsShownByGrid() || (GetClientRect(&rcClient), !rcClient.PtInRect(point)))
        return -1;
    for (int i = 0; i < m_pGrid->GetSortOrder().GetGroupCount(); ++i) {
        const CRect rcButton = GetButtonRect(i);
        if (rcButton.PtInRect(point)) {
            if (prcButton)
                *prcButton = rcButton;
            return i;
        }
    }
    return -1;
}

// The horizontal position alone decides, as long as the point is in the client area. For buttons
// at 10 to 90 and 100 to 160 the middles are 50 and 130: x = 40 gives 0, x = 60 gives 1 and x =
// 140 gives 2, behind the last button.
int CVzReportGridGroupAreaWnd::HitTestInsertPosition(CPoint point)
{
    CRect rcClient;
    if (!IsShownByGrid() || (GetClientRect(&rcClient), !rcClient.PtInRect(point)))
        return -1;
    const int nGroups = m_pGrid->GetSortOrder().GetGroupCount();
    for (int i = 0; i < nGroups; ++i) {
        const CRect rcButton = GetButtonRect(i);
        if (point.x < rcButton.left + rcButton.Width() / 2)
            return i;
    }
    return nGroups;
}

// Accepts the insert positions 0 to the group count. A position before a button uses that button's
// left edge, the one behind the last button its right edge. With no groups the marker stands at
// the margins and is at least kMinMarkerHeight high, however low the strip is.
bool CVzReportGridGroupAreaWnd::GetInsertMarker(int nIndex, CPoint& ptTop, int& nHeight)
{
    if (!IsShownByGrid())
        return false;
    const int nGroups = m_pGrid->GetSortOrder().GetGroupCount();
    if (nIndex < 0 || nIndex > nGroups)
        return false;
    if (nGroups == 0) {
        CRect rcClient;
        GetClientRect(&rcClient);
        ptTop = CPoint(m_rcMargins.left, m_rcMargins.top);
        nHeight = std::max<int>(rcClient.Height() - m_rcMargins.top - m_rcMargins.bottom, kMinMarkerHeight);
        return true;
    }
    const CRect rcButton = GetButtonRect(nIndex < nGroups ? nIndex : nGroups - 1);
    ptTop = CPoint(nIndex < nGroups ? rcButton.left : rcButton.right, rcButton.top);
    nHeight = rcButton.Height();
    return true;
}

// ---- Painting ----

GridCellPlace CVzReportGridGroupAreaWnd::HeaderPlace(const CRect& rect, int nIndex, DWORD dwPaintFlags) const
{
    // The button is the column's header cell in the near outer row.
    GridCellPlace place;
    place.pGrid = m_pGrid;
    // This is the group index for a button and 0 for the drag image, not the column's position
    // among the shown columns.
    place.nColumn = nIndex;
    place.nRow = 0;
    place.nColumnType = 0;
    place.nRowType = -1;
    place.rcCell = place.rcVisible = rect;
    place.dwPaintFlags = dwPaintFlags;
    return place;
}

// The theme may draw the background; when it is off or declines, the column draws its own. The
// content comes from the column in both cases.
void CVzReportGridGroupAreaWnd::PaintButton(CDC& dc, const CRect& rect, CVzReportGridColumn* pColumn, int nIndex)
{
    const GridCellPlace place = HeaderPlace(rect, nIndex, kPaintGroupButton);
    if (!(m_pGrid->PaintsThemed() && g_PaintManagerHolder.GetPaintManager()->PaintReportGroupAreaItem(dc, rect, pColumn)))
        pColumn->PaintBackground(dc, place);
    pColumn->Paint(dc, place);
}

// Draws into a DC that belongs to the drag image window, hence the save and restore. Face and
// content take separate passes because they need different paint flags.
void CVzReportGridGroupAreaWnd::PaintDragImage(CDC& dc, const CRect& rect, CVzReportGridColumn* pColumn)
{
    const int nSaved = dc.SaveDC();
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(g_PaintManagerHolder.GetPaintManager()->ColorByIndex(kTextColorIndex));
    ::SelectObject(dc.GetSafeHdc(), m_pGrid->GetItemFont());
    pColumn->PaintBackground(dc, HeaderPlace(rect, 0, kPaintDragImageBackground));
    pColumn->Paint(dc, HeaderPlace(rect, 0, kPaintDragImageContent));
    dc.RestoreDC(nSaved);
}

// Draws into a bitmap and copies it over in one step to avoid flicker. When the memory DC or the
// bitmap cannot be created, it paints straight to the target.
void CVzReportGridGroupAreaWnd::PaintBuffered(CDC& dc)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    CDC memory;
    CBitmap bitmap;
    if (!memory.CreateCompatibleDC(&dc) || !bitmap.CreateCompatibleBitmap(&dc, rcClient.Width(), rcClient.Height())) {
        Paint(dc);
        return;
    }
    CBitmap* pOld = memory.SelectObject(&bitmap);
    Paint(memory);
    dc.BitBlt(0, 0, rcClient.Width(), rcClient.Height(), &memory, 0, 0, SRCCOPY);
    // The bitmap has to leave the memory DC before the two locals are destroyed, since GDI does
    // not delete a bitmap that is still selected.
    memory.SelectObject(pOld);
}

// The theme's colour replaces the system text colour unless the theme answers -1 for none. A pen
// the caller has used before is deleted first, so the object can take the new handle.
bool CVzReportGridGroupAreaWnd::CreateConnectorPen(CPen& pen, int& nElbowInset, int& nElbowDrop)
{
    COLORREF clrConnector = ::GetSysColor(COLOR_BTNTEXT);
    if (m_pGrid && m_pGrid->PaintsThemed()) {
        const COLORREF clrTheme = g_PaintManagerHolder.GetPaintManager()->GetReportGroupAreaColor(m_pGrid);
        if (clrTheme != COLORREF(-1))
            clrConnector = clrTheme;
    }
    pen.DeleteObject();
    nElbowInset = kElbowInset;
    nElbowDrop = kElbowDrop;
    return pen.CreatePen(PS_SOLID, 1, clrConnector) != FALSE;
}

void CVzReportGridGroupAreaWnd::Paint(CDC& dc)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    const int nSaved = dc.SaveDC();
    // The flag tells the grid that its columns are being painted for the group area. It is taken
    // back in the last line, so a return added in between would leave it set.
    m_pGrid->ModifyPaintContext(CVzReportGridWnd::kPaintingGroupArea, 0);
    dc.FillSolidRect(&rcClient, ::GetSysColor(COLOR_BTNSHADOW));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(g_PaintManagerHolder.GetPaintManager()->ColorByIndex(kTextColorIndex));
    ::SelectObject(dc.GetSafeHdc(), m_pGrid->GetItemFont());
    const CString strHint = m_pGrid->GetGroupAreaEmptyText();
    const CVzReportGridSortOrder& order = m_pGrid->GetSortOrder();
    const int nGroups = order.GetGroupCount();
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    bool bThemed = false;
    // The hint goes to the theme only when there are no groups. If the theme reports the
    // background as painted, the plain hint box below is skipped.
    if (m_pGrid->PaintsThemed())
        bThemed = pTheme->PaintReportGroupAreaBackground(dc, rcClient, nGroups == 0 ? LPCTSTR(strHint) : nullptr,
                                                         m_pGrid);
    if (nGroups > 0) {
        CPen pen;
        int nElbowInset = 0, nElbowDrop = 0;
        CreateConnectorPen(pen, nElbowInset, nElbowDrop);
        CPen* pOldPen = dc.SelectObject(&pen);
        for (int i = 0; i < nGroups; ++i) {
            const CRect rcButton = GetButtonRect(i);
            if (i + 1 < nGroups) {
                // The elbow from under this button to the left edge of the next one.
                dc.MoveTo(rcButton.right - nElbowInset, rcButton.bottom);
                dc.LineTo(rcButton.right - nElbowInset, rcButton.bottom + nElbowDrop);
                // GetButtonRect places the next button by the same kButtonSpacingX; changing the
                // distance in one place alone would leave a gap or an overlap.
                dc.LineTo(rcButton.right + kButtonSpacingX, rcButton.bottom + nElbowDrop);
            }
            PaintButton(dc, rcButton, order.GetAt(i), i);
        }
        // The pen goes out of scope at the end of this block, before RestoreDC, so it has to be
        // deselected here.
        dc.SelectObject(pOldPen);
    } else if (!bThemed && !strHint.IsEmpty()) {
        CRect rcArea(rcClient.left + m_rcMargins.left, rcClient.top + m_rcMargins.top,
                     rcClient.right - m_rcMargins.right, rcClient.bottom - m_rcMargins.bottom);
        CRect rcMeasure(0, 0, 0, 0);
        dc.DrawText(strHint, &rcMeasure, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        CRect rcBox = rcArea;
        // The box hugs the text but stops at the right margin. In an area from 10 to 200 a text of
        // 120 ends the box at 130 plus twice the padding; a text too long for the area ends it at
        // 200 and is shortened with an ellipsis.
        rcBox.right = std::min<LONG>(rcArea.left + rcMeasure.Width() + 2 * kHintPadding, rcArea.right);
        dc.FillSolidRect(&rcBox, ::GetSysColor(COLOR_BTNFACE));
        dc.SetTextColor(::GetSysColor(COLOR_BTNSHADOW));
        rcBox.DeflateRect(kHintPadding, 0);
        dc.DrawText(strHint, &rcBox, kHintFormat);
    }
    dc.RestoreDC(nSaved);
    m_pGrid->ModifyPaintContext(0, CVzReportGridWnd::kPaintingGroupArea);
}

// ---- Pressing, clicking and dragging ----

void CVzReportGridGroupAreaWnd::OnLeftButtonDown(CPoint point)
{
    // Columns that do not allow dragging ignore the press altogether, the click that reverses the
    // direction included. RunButtonDrag answers false for a plain click only; when the window
    // ended during the loop it answers true, so no member is touched here after that.
    CRect rcButton;
    const int nIndex = s_bDragActive ? -1 : HitTestButton(point, &rcButton);
    CVzReportGridColumn* pColumn = nIndex >= 0 ? m_pGrid->GetSortOrder().GetAt(nIndex) : nullptr;
    if (!pColumn || !pColumn->IsDragDropEnabled())
        return;
    if (!RunButtonDrag(pColumn, nIndex, rcButton, point))
        ReverseDirection(pColumn);
}

// Changes a copy of the order and hands it to the grid, so the grid can still compare and check it
// against the current one. A column that is no longer in the order leads to a repaint and nothing
// else.
void CVzReportGridGroupAreaWnd::ReverseDirection(CVzReportGridColumn* pColumn)
{
    CVzReportGridSortOrder order = m_pGrid->GetSortOrder();
    const int nPosition = order.Find(pColumn);
    if (nPosition >= 0 && order.SetAt(pColumn, nPosition, !pColumn->IsSortAscending()))
        m_pGrid->SetSortOrder(order, true, true);
    Invalidate(FALSE);
}

// Runs its own message loop from the press to the end of the gesture. The press turns into a drag
// once the mouse has moved 4 pixels; from then on TrackDragTarget keeps the current target, and
// ApplyDrop carries it out after the loop. False means a click: released over the same button
// without a drag.
bool CVzReportGridGroupAreaWnd::RunButtonDrag(CVzReportGridColumn* pColumn, int nIndex, const CRect& rcButton,
                                              CPoint ptPress)
{
    // Kept in a local because a dispatched message may destroy the window and delete this object;
    // the loop can then still test the handle.
    const HWND hWnd = m_hWnd;
    int nWidth = 0;
    pColumn->GetExtent(nWidth, 0);
    const int nImageWidth = std::max<int>(nWidth, rcButton.Width());
    // Centres the button's width on the press point. A press at (50, 20) on a button of 80 by 20
    // gives left 10, top 4 and bottom 24; with a column extent of 120 the image reaches to 130, so
    // a wide column extends to the right only.
    CRect rcImage(ptPress.x - rcButton.Width() / 2, ptPress.y + kImageBelowPress - rcButton.Height(), 0,
                  ptPress.y + kImageBelowPress);
    rcImage.right = rcImage.left + nImageWidth;
    m_pDraggedColumn = pColumn;
    s_bDragActive = true;
    SetMouseCapture(hWnd);
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    bool bDragging = false, bClick = false, bDrop = false;
    // A key pumped while the button is only pressed keeps the press from becoming a drag.
    bool bNoDrag = false;
    DragTarget target = DragTarget::kNone;
    int nTargetIndex = -1;
    CRect rcImageWindow;
    for (bool bDone = false; !bDone;) {
        MSG msg;
        // Tested after each look at the queue, before a member is used, as the last dispatched
        // message may have ended the window or the drag. Leaving here sets neither click nor drop,
        // and a WM_QUIT stays queued for the outer loop.
        if (!VzReportGridDragLoop::PeekNext(msg) || !::IsWindow(hWnd) || !s_bDragActive)
            break;
        const bool bMine = msg.hwnd == hWnd;
        // These coordinates are relative to the message's own window, so they are used just for a
        // move or a release that belongs to this one.
        const CPoint pt(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
        bool bRemove = false;
        const VzReportGridDragLoop::Step step = VzReportGridDragLoop::Classify(msg, hWnd, bDragging, bRemove);
        switch (step) {
        case VzReportGridDragLoop::Step::kTrack:
            VzReportGridDragLoop::Remove(msg);
            // From a press at (50, 20), a move to (53, 23) is still a press, while (54, 20) starts
            // the drag.
            if (!bDragging && !bNoDrag && (std::abs(pt.x - ptPress.x) >= 4 || std::abs(pt.y - ptPress.y) >= 4)) {
                bDragging = true;
                m_pDragImage = std::make_unique<CVzContentExpandWnd>();
                m_pMarker = std::make_unique<CVzContentExpandWnd>();
                m_pDragImage->ShowOver(rcImage, this, CVzContentExpandWnd::kDragImageFlags);
                m_pDragImage->GetWindowRect(&rcImageWindow);
            }
            if (bDragging) {
                TrackDragTarget(pt, nIndex, target, nTargetIndex);
                // The offset is measured from the press point and added to the image's first
                // position, so errors do not add up from move to move.
                const CPoint offset = pt - ptPress;
                if (m_pDragImage->GetSafeHwnd())
                    m_pDragImage->SetWindowPos(nullptr, rcImageWindow.left + offset.x, rcImageWindow.top + offset.y,
                                               0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                if (m_pMarker->GetSafeHwnd())
                    m_pMarker->UpdateWindow();
                if (m_pDragImage->GetSafeHwnd())
                    m_pDragImage->UpdateWindow();
                // WM_PAINT waits until the queue holds nothing else, so what the moving image
                // uncovers is repainted at once.
                UpdateWindow();
                m_pGrid->UpdateWindow();
            }
            // Here continue goes on with the message loop, whereas the break of the two ending
            // steps leaves the switch and reaches bDone.
            continue;
        case VzReportGridDragLoop::Step::kIgnore:
            VzReportGridDragLoop::Remove(msg);
            continue;
        case VzReportGridDragLoop::Step::kPump:
            VzReportGridDragLoop::Remove(msg);
            if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST)
                bNoDrag = true;
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
            continue;
        case VzReportGridDragLoop::Step::kRelease:
            bClick = !bDragging && bMine && HitTestButton(pt) == nIndex;
            bDrop = bDragging;
            break;
        case VzReportGridDragLoop::Step::kCancel:
            // In the press phase these cancel; once dragging, they drop at the current target.
            bDrop = VzReportGridDragLoop::EndsWithDrop(msg, bDragging);
            break;
        }
        if (bRemove)
            VzReportGridDragLoop::Remove(msg);
        bDone = true;
    }
    // Another window may have taken the capture meanwhile; it is not released on that window's
    // behalf.
    if (::GetCapture() == hWnd)
        ::ReleaseCapture();
    // The flag is shared by all group areas, so it is cleared before the window test; otherwise a
    // window that ended in mid-drag would block later drags.
    s_bDragActive = false;
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    // A message pumped above may have ended the window, and with it this object (its marker and drag
    // image went with it): nothing of it is touched any more.
    if (!::IsWindow(hWnd))
        return true;
    if (m_pMarker && m_pMarker->GetSafeHwnd())
        m_pMarker->Dismiss();
    if (m_pDragImage && m_pDragImage->GetSafeHwnd())
        m_pDragImage->Dismiss();
    m_pMarker.reset();
    m_pDragImage.reset();
    m_pDraggedColumn = nullptr;
    if (bDrop)
        ApplyDrop(pColumn, nIndex, target, nTargetIndex);
    Invalidate(FALSE);
    UpdateWindow();
    return !bClick;
}

// The grid's header is tested first, then this strip; a point in neither means removal. For
// removal nTargetIndex keeps its old value, which ApplyDrop does not read in that case.
void CVzReportGridGroupAreaWnd::TrackDragTarget(CPoint point, int nIndex, DragTarget& target, int& nTargetIndex)
{
    CPoint ptGrid = point;
    MapWindowPoints(m_pGrid, &ptGrid, 1);
    GridHitInfo hit(ptGrid);
    m_pGrid->SameAreaHit(hit);
    const bool bOverHeader = hit.m_nCellColumn >= 0 && hit.GetRowType() < 0 && hit.GetColumnType() == 0;
    if (bOverHeader) {
        target = DragTarget::kHeader;
        // The second half of a header cell means behind it: over column 3, the first half gives 3
        // and the second half gives 4.
        const bool bAfter = (hit.m_dwWhereFlags & GridHitInfo::kSecondHalf) != 0;
        nTargetIndex = hit.m_nCellColumn + (bAfter ? 1 : 0);
        CRect rcMarker = hit.m_rcCellOuter;
        // The cell rectangle is narrowed to the chosen edge and then widened by a pixel on each
        // side, so an edge at 100 gives a marker from 99 to 101.
        rcMarker.left = rcMarker.right = bAfter ? rcMarker.right : rcMarker.left;
        rcMarker.InflateRect(1, 0);
        // The marker is put directly behind the drag image in the window order, so the image stays
        // on top.
        if (m_pMarker->ShowOver(rcMarker, m_pGrid, CVzContentExpandWnd::kDropMarkerFlags))
            m_pMarker->SetWindowPos(m_pDragImage.get(), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        return;
    }
    const int nInsert = HitTestInsertPosition(point);
    if (nInsert < 0) {
        target = DragTarget::kRemove;
        if (m_pMarker->GetSafeHwnd())
            m_pMarker->Dismiss();
        const HCURSOR hRemove = m_pGrid->GetHeaderRemoveCursor();
        ::SetCursor(hRemove ? hRemove : ::LoadCursor(nullptr, IDC_NO));
        return;
    }
    target = DragTarget::kGroup;
    nTargetIndex = nInsert;
    CPoint ptTop;
    int nHeight = 0;
    // Both places beside the dragged button leave the order as it is: for button 1 these are
    // positions 1 and 2. No marker is shown there, and ApplyDrop ignores such a drop.
    if (nInsert == nIndex || nInsert == nIndex + 1 || !GetInsertMarker(nInsert, ptTop, nHeight)) {
        if (m_pMarker->GetSafeHwnd())
            m_pMarker->Dismiss();
    } else if (m_pMarker->ShowOver(CRect(ptTop.x - 1, ptTop.y, ptTop.x + 1, ptTop.y + nHeight), this,
                                   CVzContentExpandWnd::kDropMarkerFlags)) {
        m_pMarker->SetWindowPos(m_pDragImage.get(), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

// Looks the column up again, because messages dispatched during the loop may have changed the
// order since nIndex was taken. A column that has left the order is not dropped.
void CVzReportGridGroupAreaWnd::ApplyDrop(CVzReportGridColumn* pColumn, int nIndex, DragTarget target,
                                          int nTargetIndex)
{
    CVzReportGridSortOrder order = m_pGrid->GetSortOrder();
    const int nPosition = order.Find(pColumn);
    if (nPosition < 0)
        return;
    if (target == DragTarget::kHeader || target == DragTarget::kRemove) {
        const bool bShow = target == DragTarget::kHeader;
        // The column is shown or hidden first; if the grid refuses, the sort order stays
        // untouched.
        if (!m_pGrid->ColumnActivateByObject(pColumn, bShow, bShow ? nTargetIndex : 0, false))
            return;
        // The grouped columns are the first ones of the order, so taking one out also lowers the
        // count. With A and B grouped and C just sorted, removing A lowers it from 2 to 1, and C
        // stays ungrouped.
        if (nPosition < order.GetGroupCount())
            order.SetGroupCount(order.GetGroupCount() - 1);
        order.RemoveAt(nPosition);
        m_pGrid->SetSortOrder(order, true, true);
        return;
    }
    if (target != DragTarget::kGroup || nTargetIndex == nIndex || nTargetIndex == nIndex + 1)
        return;
    const bool bAscending = pColumn->IsSortAscending();
    if (nPosition < order.GetGroupCount()) {
        order.SetGroupCount(order.GetGroupCount() - 1);
        // Taking the column out moves the later ones down by one. With groups A, B, C and A
        // dropped at position 2, the target becomes 1, which gives B, A, C, and the count goes
        // from 3 to 2 and back to 3.
        if (nPosition < nTargetIndex)
            --nTargetIndex;
    }
    order.RemoveAt(nPosition);
    order.InsertAt(pColumn, nTargetIndex, bAscending);
    order.SetGroupCount(order.GetGroupCount() + 1);
    // An unchanged order is not handed over, which spares the grid a needless rebuild.
    if (order != m_pGrid->GetSortOrder())
        m_pGrid->SetSortOrder(order, true, true);
}
