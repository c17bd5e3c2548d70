// CVzPopupColorMenuWnd: sections
//   the colour table, construction and entries, grid geometry, keys on the grid, painting, input,
//   notifications and the end of the menu.
#include "toolkit/menus/color/VzPopupColorMenuWnd.h"

#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/menus/site/VzMenuNodeSite.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"
#include "toolkit/menus/notify/VzPopupMenuNotifications.h"
#include "toolkit/menus/sound/VzSoundPlayer.h"
#include "toolkit/paint/VzThemePaletteScope.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

#include <algorithm>

// Shows a grid of colour cells and up to two push buttons as a pop-up menu and reports the colour
// the user picks. CalcPopupSize lays out the buttons, CreatePopupWindow moves them into client
// coordinates, and CalcCellRect works out cells on demand for painting, hit testing and tips.
// Mouse and keyboard meet in one hot index, where cells count from zero and the buttons have
// negative codes. A change of the hot index reports a provisional colour; ChooseHot reports the
// final one and ends tracking with command delivery switched off.
IMPLEMENT_DYNCREATE(CVzPopupColorMenuWnd, CVzPopupMenuWnd)

namespace {

using ENTRY = CVzPopupColorMenuWnd::COLORREF_TABLE_ENTRY;

constexpr UINT kDefaultButtonTextId = 30011, kCustomButtonTextId = 30010;
constexpr UINT kTearOffTipId = 30402;
constexpr LPCWSTR kTearOffTipText = L"Drag to make this menu float";
// The space above the grid is worked out twice: CalcPopupSize reserves separator, button height
// and kButtonGap for the default button, and CalcCellRect moves the cells down by the same sum.
// Change both together, or the last row no longer fits the window.
constexpr int kButtonMinHeight = 22, kButtonInset = 3, kButtonGap = 6, kCustomButtonGap = 7;
constexpr int kSwatchFrameColorIndex = 21;
constexpr int kSeparatorColorIndex = COLOR_3DSHADOW;

// Table order is grid order, whatever the ids: with eight columns the entry at index 8, dark red,
// starts the second row. The name is used only when the string resource of the id gives no text.
struct DefaultColor
{
    UINT nId;
    COLORREF clr;
    LPCWSTR lpszName;
};

// Eight columns by five rows.
constexpr DefaultColor kDefaultColors[CVzPopupColorMenuWnd::kDefaultColorCount] = {
    {30302, RGB(0, 0, 0), L"Black"},
    {30303, RGB(165, 42, 0), L"Brown"},
    {30304, RGB(0, 64, 64), L"Dark Olive Green"},
    {30305, RGB(0, 85, 0), L"Dark Green"},
    {30306, RGB(0, 0, 94), L"Dark Teal"},
    {30307, RGB(0, 0, 139), L"Dark blue"},
    {30308, RGB(75, 0, 130), L"Indigo"},
    {30309, RGB(40, 40, 40), L"Dark grey"},
    {30310, RGB(139, 0, 0), L"Dark red"},
    {30311, RGB(255, 104, 32), L"Orange"},
    {30312, RGB(139, 139, 0), L"Dark yellow"},
    {30313, RGB(0, 147, 0), L"Green"},
    {30314, RGB(56, 142, 142), L"Teal"},
    {30315, RGB(0, 0, 255), L"Blue"},
    {30316, RGB(123, 123, 192), L"Blue-grey"},
    {30325, RGB(102, 102, 102), L"Grey - 50"},
    {30318, RGB(255, 0, 0), L"Red"},
    {30319, RGB(255, 173, 91), L"Light orange"},
    {30320, RGB(50, 205, 50), L"Lime"},
    {30321, RGB(60, 179, 113), L"Sea green"},
    {30322, RGB(127, 255, 212), L"Aqua"},
    {30323, RGB(125, 158, 192), L"Light blue"},
    {30324, RGB(128, 0, 128), L"Violet"},
    {30317, RGB(127, 127, 127), L"Grey - 40"},
    {30326, RGB(255, 192, 203), L"Pink"},
    {30327, RGB(255, 215, 0), L"Gold"},
    {30328, RGB(255, 255, 0), L"Yellow"},
    {30329, RGB(0, 255, 0), L"Bright green"},
    {30330, RGB(64, 224, 208), L"Turquoise"},
    {30331, RGB(192, 255, 255), L"Skyblue"},
    {30332, RGB(72, 0, 72), L"Plum"},
    {30333, RGB(192, 192, 192), L"Light grey"},
    {30334, RGB(255, 228, 225), L"Rose"},
    {30335, RGB(210, 180, 140), L"Tan"},
    {30336, RGB(255, 255, 224), L"Light yellow"},
    {30337, RGB(152, 251, 152), L"Pale green "},
    {30338, RGB(175, 238, 238), L"Pale turquoise"},
    {30339, RGB(104, 131, 139), L"Pale blue"},
    {30340, RGB(230, 230, 250), L"Lavender"},
    {30341, RGB(255, 255, 255), L"White"},
};

// A resource that loads as an empty string counts as missing too, so a button or tip does not end
// up blank. The constructor calls this, so g_ResourceManager must be usable before the first menu
// is created.
CString LoadToolkitString(UINT nId, LPCWSTR lpszFallback)
{
    CString strText;
    if (!g_ResourceManager->LoadString(strText, nId) || strText.IsEmpty())
        strText = lpszFallback;
    return strText;
}

} // namespace

int CVzPopupColorMenuWnd::g_nTipShapeKind = CVzPopupMenuTipWnd::kShapeBelowNoIcon;
// Registered by name, so a receiver that registers the same string gets the same number. The
// numbers are known only at run time and cannot be case labels in a switch.
const UINT CVzPopupColorMenuWnd::g_nMsgNotifyColorChanged =
    ::RegisterWindowMessageW(L"CVzPopupColorMenuWnd::g_nMsgNotifyColorChanged");
const UINT CVzPopupColorMenuWnd::g_nMsgNotifyColorChangedFinally =
    ::RegisterWindowMessageW(L"CVzPopupColorMenuWnd::g_nMsgNotifyColorChangedFinally");
const UINT CVzPopupColorMenuWnd::g_nMsgNotifyCustColor =
    ::RegisterWindowMessageW(L"CVzPopupColorMenuWnd::g_nMsgNotifyCustColor");

// ---- Construction and entries ----

CString CVzPopupColorMenuWnd::COLORREF_TABLE_ENTRY::GetName() const
{
    // The name is looked up on each call and not cached, so it follows the resources in force at
    // that moment. An id of 0 skips the lookup and gives the stored name.
    CString strName;
    if (m_nNameId != 0 && g_ResourceManager->LoadString(strName, m_nNameId) && !strName.IsEmpty())
        return strName;
    return m_sName;
}

CVzPopupColorMenuWnd::CVzPopupColorMenuWnd()
    : m_sDefaultButtonText(LoadToolkitString(kDefaultButtonTextId, L"Default Color")),
      m_sCustomButtonText(LoadToolkitString(kCustomButtonTextId, L"Custom Color ..."))
{
    // SetColumnCount and RemoveAllColors are virtual, but during construction the versions of this
    // class run, so a derived class's overrides take no part in this first fill.
    LoadDefaultColors();
}

CVzPopupColorMenuWnd::~CVzPopupColorMenuWnd() = default;

// Replaces whatever the table holds, entries added by the opener included, and goes back to eight
// columns. An opener with its own palette calls RemoveAllColors before adding, since the
// constructor has already filled the table.
void CVzPopupColorMenuWnd::LoadDefaultColors()
{
    SetColumnCount(kDefaultColumns);
    RemoveAllColors();
    for (const DefaultColor& color : kDefaultColors)
        AddColorEntry(ENTRY(color.nId, color.clr, color.lpszName));
}

// The menu stores its own copy, so the caller's entry may be a temporary. Duplicate colours are
// accepted; FindColorIndex then finds the first of them.
void CVzPopupColorMenuWnd::AddColorEntry(const COLORREF_TABLE_ENTRY& entry)
{
    m_entries.push_back(std::make_unique<ENTRY>(entry));
}

void CVzPopupColorMenuWnd::RemoveAllColors()
{
    m_entries.clear();
}

// The menu keeps ownership of the entry. The pointer survives further additions, because the
// vector holds pointers and not the entries themselves, but it dies with RemoveAllColors or
// LoadDefaultColors.
const ENTRY* CVzPopupColorMenuWnd::GetColorEntry(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetColorCount() ? m_entries[size_t(nIndex)].get() : nullptr;
}

COLORREF CVzPopupColorMenuWnd::GetColorAt(int nIndex) const
{
    // An index outside the table gives 0, which is also black. Callers that may hold -1 or a
    // button code have to sort those out first, as NotifyColorChanged does.
    const ENTRY* pEntry = GetColorEntry(nIndex);
    return pEntry ? pEntry->m_clr : 0;
}

CString CVzPopupColorMenuWnd::GetColorNameAt(int nIndex) const
{
    const ENTRY* pEntry = GetColorEntry(nIndex);
    return pEntry ? pEntry->GetName() : CString();
}

// The comparison covers the whole 32-bit value, so the initial m_clrSelected of -1 matches no RGB
// colour and leaves the menu without a selected cell.
int CVzPopupColorMenuWnd::FindColorIndex(COLORREF clr) const
{
    for (int i = 0; i < GetColorCount(); ++i)
        if (m_entries[size_t(i)]->m_clr == clr)
            return i;
    return -1;
}

// ---- Grid geometry ----

SIZE CVzPopupColorMenuWnd::GetGridSize() const
{
    // The row count is rounded up: 40 colours in 8 columns give 5 rows, 42 give 6. A single row is
    // only as wide as its colours, so 5 colours give 5 by 1 and the window shrinks to fit. An
    // empty table gives no rows but keeps the column count. The division relies on SetColumnCount
    // never storing less than 1.
    const int n = GetColorCount(), c = m_nColumns;
    const int nRows = n / c + (n % c ? 1 : 0);
    return {nRows == 1 ? n : c, nRows};
}

SIZE CVzPopupColorMenuWnd::MeasureButtonText(const CString& strText)
{
    CVzPaintManager* pPM = GetPaintManager();
    CString strPlain = strText;
    // The ampersand only marks the access key and takes no width when drawn, so it must not be
    // measured.
    strPlain.Remove(L'&');
    CWindowDC dc(nullptr);
    CFont* pOld = pPM ? dc.SelectObject(&pPM->fontNormal) : nullptr;
    RECT rc = {};
    dc.DrawText(strPlain, &rc, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER);
    // The font belongs to the paint manager and must be out of the device context before that is
    // destroyed at the end of the method.
    if (pOld)
        dc.SelectObject(pOld);
    return {rc.right - rc.left, rc.bottom - rc.top};
}

int CVzPopupColorMenuWnd::GetButtonHeight(const CString& strText)
{
    CVzPaintManager* pPM = GetPaintManager();
    const int nMin = pPM ? pPM->ScaleForDpi(kButtonMinHeight, 1) : kButtonMinHeight;
    // The scaled minimum wins over small text: at a scale of one, text 16 pixels high gives a
    // button of 22, while text 30 high gives 30.
    return std::max<int>(MeasureButtonText(strText).cy, nMin);
}

// Gives client coordinates. Spacing lies on both sides of a cell, so with 16-pixel cells and a
// spacing of 2 the step is 20. Index 10 in 8 columns is column 2, row 1, and starts 42 pixels
// right of the left border and 22 below the top one, before the shifts for the default button, the
// left area and the tear-off bar.
RECT CVzPopupColorMenuWnd::CalcCellRect(int nIndex)
{
    CVzPaintManager* pPM = GetPaintManager();
    RECT m;
    ApplyBorderMetrics(m);
    const SIZE grid = GetGridSize();
    // GetGridSize is virtual; the lower bound keeps the division valid even when an override
    // reports no columns.
    const int nCols = std::max<int>(grid.cx, 1);
    const int col = nIndex % nCols, row = nIndex / nCols;
    const SIZE cell = GetCellSize(), sp = GetCellSpacing();
    int x = m.left + sp.cx + (cell.cx + 2 * sp.cx) * col;
    int y = m.top + sp.cy + (cell.cy + 2 * sp.cy) * row;
    if (m_nOptions & kShowDefaultButton)
        y += (pPM ? pPM->GetSeparatorItemHeight() : 0) + GetButtonHeight(m_sDefaultButtonText) + kButtonGap;
    RECT q;
    GetPopupClientRect(q);
    x += q.left + GetLeftAreaWidth();
    y += q.top + GetTearOffBarHeight();
    return {x, y, x + cell.cx, y + cell.cy};
}

// Besides returning the size, this stores both button rectangles, relative to the popup's corner
// and without the left area. CreatePopupWindow shifts them later, so a new call leaves the shown
// buttons unshifted again.
SIZE CVzPopupColorMenuWnd::CalcPopupSize()
{
    CVzPaintManager* pPM = GetPaintManager();
    RECT m;
    ApplyBorderMetrics(m);
    const int s = GetShadowSize();
    const SIZE grid = GetGridSize(), cell = GetCellSize(), sp = GetCellSpacing();
    const int nSeparator = pPM ? pPM->GetSeparatorItemHeight() : 0;
    // For the default table the grid takes 20 * 8 = 160 by 20 * 5 = 100 pixels; border and shadow
    // come on top. Each button shown then adds its height, a separator and a gap, and may widen
    // the window to fit its text.
    int cx = (cell.cx + 2 * sp.cx) * grid.cx + m.left + m.right + s;
    int cy = (cell.cy + 2 * sp.cy) * grid.cy + m.top + m.bottom + s;
    int nDefaultHeight = 0;
    if (m_nOptions & kShowDefaultButton) {
        nDefaultHeight = GetButtonHeight(m_sDefaultButtonText);
        cy += nSeparator + kButtonGap + nDefaultHeight;
        const int nGap = pPM ? pPM->ScaleForDpi(kButtonGap, 0) : kButtonGap;
        cx = std::max<int>(cx, MeasureButtonText(m_sDefaultButtonText).cx + nGap);
        m_rcDefaultButton = {m.left + kButtonInset, m.top + kButtonInset, cx - m.right - s - kButtonInset,
                             m.top + kButtonInset + nDefaultHeight};
    }
    if (m_nOptions & kShowCustomButton) {
        const int nHeight = GetButtonHeight(m_sCustomButtonText);
        cy += nSeparator + kCustomButtonGap + nHeight;
        cx = std::max<int>(cx, MeasureButtonText(m_sCustomButtonText).cx + kButtonGap);
        m_rcCustomButton = {m.left + kButtonInset, m.top + kButtonInset, cx - m.right - s - kButtonInset,
                            m.top + kButtonInset + nHeight};
        // Moves the custom button below the grid: the 100 pixels of the five default rows, the top
        // border and one spacing, then the space of the default button when that is shown.
        int dy = (cell.cy + 2 * sp.cy) * grid.cy + m.top + sp.cy;
        if (m_nOptions & kShowDefaultButton)
            dy += nSeparator + nDefaultHeight + kButtonGap;
        ::OffsetRect(&m_rcCustomButton, 0, dy);
    }
    // The tear-off bar stands above both buttons; the window rectangle adds its height.
    const int nTearOff = GetTearOffBarHeight();
    ::OffsetRect(&m_rcDefaultButton, 0, nTearOff);
    ::OffsetRect(&m_rcCustomButton, 0, nTearOff);
    // Added last on purpose: the button rectangles are derived from cx and must not grow by the
    // left area, which only shifts them.
    cx += GetLeftAreaWidth();
    return {cx, cy};
}

bool CVzPopupColorMenuWnd::CreatePopupWindow(HWND hWndParent)
{
    if (!CVzPopupMenuWnd::CreatePopupWindow(hWndParent))
        return false;
    // The cell of the current colour starts out both selected and hot, so arrow keys set off from
    // it. The members are set directly and not through SetHotIndex, so opening the menu reports no
    // colour change.
    const int nSelected = FindColorIndex(m_clrSelected);
    if (nSelected >= 0) {
        m_nHotIndex = m_nSelectedIndex = nSelected;
        Invalidate(FALSE);
    }
    // From here on the button rectangles share the coordinate system of CalcCellRect, so painting
    // and hit testing use them as they are. The tear-off bar is left out because CalcPopupSize has
    // already added it.
    RECT q;
    GetPopupClientRect(q);
    ::OffsetRect(&m_rcDefaultButton, q.left + GetLeftAreaWidth(), q.top);
    ::OffsetRect(&m_rcCustomButton, q.left + GetLeftAreaWidth(), q.top);
    return true;
}

// With the default sizes 4 pixels lie between neighbouring cells, and a point there gives -1 just
// like one on the border. Button codes are below -1, so testing for a negative result alone does
// not tell a button from a miss.
int CVzPopupColorMenuWnd::HitTestColorGrid(POINT ptClient)
{
    for (int i = 0; i < GetColorCount(); ++i) {
        const RECT rc = CalcCellRect(i);
        if (::PtInRect(&rc, ptClient))
            return i;
    }
    if ((m_nOptions & kShowDefaultButton) && ::PtInRect(&m_rcDefaultButton, ptClient))
        return kHotDefaultButton;
    if ((m_nOptions & kShowCustomButton) && ::PtInRect(&m_rcCustomButton, ptClient))
        return kHotCustomButton;
    return -1;
}

// ---- Keys on the grid ----

int CVzPopupColorMenuWnd::NavigateByKey(int nIndex, UINT nVirtKey) const
{
    const int n = GetColorCount(), c = m_nColumns;
    if (n == 0)
        return -1;
    // With nothing hot, or with one of the buttons hot, any key passed in leads to the first cell.
    if (nIndex < 0 || nIndex >= n)
        return 0;
    const SIZE grid = GetGridSize();
    const int W = grid.cx, nRows = grid.cy, r = n % c;
    int row = nIndex / c, col = nIndex % c;
    const bool bPartialLast = r != 0;
    const int nLastRow = nRows - 1;
    // Cells in a row: a partial last row has r of them.
    auto cellsIn = [&](int nRow) { return nRow == nLastRow && bPartialLast && nRows > 1 ? r : W; };
    switch (nVirtKey) {
    case VK_LEFT:
        if (W == 1)
            return nIndex;
        // Wraps within the row. With 20 colours in 8 columns the last row holds 4 cells, so Left
        // from index 16 goes to 19 and Right from 19 goes back to 16.
        col = col == 0 ? cellsIn(row) - 1 : col - 1;
        break;
    case VK_RIGHT:
        if (W == 1)
            return nIndex;
        col = col >= cellsIn(row) - 1 ? 0 : col + 1;
        break;
    case VK_UP:
        if (nRows == 1)
            return nIndex;
        // Wraps from the top row to the last one, and a column missing there falls back one row.
        // With 20 colours Up from index 5 tries row 2, which has only columns 0 to 3, and lands on
        // 13 in row 1.
        row = row == 0 ? nLastRow : row - 1;
        if (col >= cellsIn(row))
            row = row - 1;
        break;
    case VK_DOWN:
        if (nRows == 1)
            return nIndex;
        // The reverse of Up: a column missing from the partial last row goes on to the top. With
        // 20 colours Down from index 13 gives 5.
        row = row == nLastRow ? 0 : row + 1;
        if (col >= cellsIn(row))
            row = 0;
        break;
    default:
        break;
    }
    // With several rows W equals the column count; with one row the row is 0, so the narrower W
    // does no harm.
    return col + row * W;
}

// ---- Painting ----

void CVzPopupColorMenuWnd::PaintContent(CDC& dcTarget, bool bUseMemoryDC)
{
    CVzPaintManager* pPM = GetPaintManager();
    if (!pPM)
        return;
    RECT q;
    GetPopupClientRect(q);
    // The palette scopes and the memory context undo their work in reverse order at the end of the
    // method, so the scope on the memory context ends before that context goes.
    const CVzThemePaletteScope targetPalette(dcTarget, pPM);
    CVzMemoryDC dcMemory(&dcTarget, &q, bUseMemoryDC ? CVzMemoryDC::MDCOPT_DEFAULT : 0);
    CDC& dc = bUseMemoryDC ? static_cast<CDC&>(dcMemory) : dcTarget;
    const CVzThemePaletteScope memoryPalette(dc, pPM);
    CFont* pOldFont = dc.SelectObject(&pPM->fontNormal);
    const COLORREF clrBackground = pPM->GetMenuBackgroundColor(this);
    if (clrBackground != COLORREF(-1))
        dc.FillSolidRect(&q, clrBackground);
    pPM->PaintMenuBorder(dc, q, this);
    // Buttons and cells stay inside the border bands.
    RECT m;
    ApplyBorderMetrics(m);
    // The clip keeps buttons and cells off the top and bottom border bands. It must be lifted
    // again before PaintMenuFrameParts and the flush, which is what the matching RestoreDC does.
    const int nSaved = dc.SaveDC();
    dc.ExcludeClipRect(q.left, q.top, q.right, q.top + m.top);
    dc.ExcludeClipRect(q.left, q.bottom - m.bottom, q.right, q.bottom);
    const int nSeparator = pPM->GetSeparatorItemHeight();
    const COLORREF clrLine = pPM->ColorByIndex(kSeparatorColorIndex);
    auto paintButton = [&](const RECT& rc, const CString& strText, bool bHot) {
        CVzPaintManager::PAINTPUSHBUTTONDATA data(this, true, rc, strText, nullptr, true, bHot, bHot, false, true,
                                                  true, false, false, 1, HFONT(pPM->fontNormal.GetSafeHandle()),
                                                  false, 0, false);
        pPM->PaintPushButton(dc, data);
    };
    if (m_nOptions & kShowDefaultButton) {
        paintButton(m_rcDefaultButton, m_sDefaultButtonText, m_nHotIndex == kHotDefaultButton);
        // The line runs through the middle of the separator space. With a separator height of 5 it
        // lies 3 + 2 = 5 pixels below the default button, and the one further down lies 2 + 3 = 5
        // pixels above the custom button.
        const int y = m_rcDefaultButton.bottom + kButtonInset + nSeparator / 2;
        dc.FillSolidRect(m_rcDefaultButton.left, y, m_rcDefaultButton.right - m_rcDefaultButton.left, 1, clrLine);
    }
    if (m_nOptions & kShowCustomButton) {
        paintButton(m_rcCustomButton, m_sCustomButtonText, m_nHotIndex == kHotCustomButton);
        const int y = m_rcCustomButton.top - GetCellSpacing().cy - (nSeparator - nSeparator / 2);
        dc.FillSolidRect(m_rcCustomButton.left, y, m_rcCustomButton.right - m_rcCustomButton.left, 1, clrLine);
    }
    const SIZE sp = GetCellSpacing();
    const COLORREF clrFrame = pPM->ColorByIndex(kSwatchFrameColorIndex);
    for (int i = 0; i < GetColorCount(); ++i) {
        const RECT rcCell = CalcCellRect(i);
        if (!dc.RectVisible(&rcCell))
            continue;
        // The selected cell stays highlighted while the pointer is elsewhere, so two cells can
        // look hot at once.
        const bool bHot = i == m_nHotIndex || i == m_nSelectedIndex;
        paintButton(rcCell, CString(), bHot);
        // The swatch is inset by the spacing, so a 16-pixel cell shows 12 pixels of colour and the
        // button's hot look remains visible around it.
        RECT rcSwatch = rcCell;
        ::InflateRect(&rcSwatch, -sp.cx, -sp.cy);
        dc.FillSolidRect(&rcSwatch, GetColorAt(i));
        dc.Draw3dRect(&rcSwatch, clrFrame, clrFrame);
    }
    dc.RestoreDC(nSaved);
    PaintMenuFrameParts(dc, q, m);
    dc.SelectObject(pOldFont);
    if (bUseMemoryDC)
        dcMemory.FlushToTarget();
    // The rest goes straight to the target and has to follow the flush, or the copied buffer would
    // paint over it.
    PaintCombinedArea(dcTarget, q);
    const int s = GetShadowSize();
    if (UseBitmapShadow() && IsAnimationIdle() && s > 0)
        PaintMenuBitmapShadow(dcTarget, q, s);
}

void CVzPopupColorMenuWnd::PaintMenuFrameParts(CDC& dc, const RECT& q, const RECT& m)
{
    CVzPaintManager* pPM = GetPaintManager();
    if (const int nLeftArea = GetLeftAreaWidth(); nLeftArea > 0) {
        const RECT rcLeft = {q.left + m.left, q.top + m.top, q.left + m.left + nLeftArea,
                             q.bottom - m.bottom};
        DrawLeftAreaData leftArea{&dc, &rcLeft, this};
        leftArea.Notify();
    }
    if (RECT rcBar; GetItemRect(kAreaTearOffBar, rcBar, false)) {
        // No member records whether the bar is hovered; each paint asks for the pointer's position
        // anew. In customize mode the bar is never drawn as hovered.
        POINT ptCursor = {};
        ::GetCursorPos(&ptCursor);
        if (m_hWnd)
            ScreenToClient(&ptCursor);
        const bool bHover = ::PtInRect(&rcBar, ptCursor) && !IsCustomizeMode();
        pPM->PaintMenuTearOffBar(dc, rcBar, bHover, bHover, this);
    }
}

// ---- Input ----

void CVzPopupColorMenuWnd::SetHotIndex(int nIndex, bool bNotify)
{
    if (nIndex == m_nHotIndex)
        return;
    // Stored before the notification, because NotifyColorChanged takes the colour from this
    // member.
    m_nHotIndex = nIndex;
    // The custom button has no colour to preview, and NotifyColorChanged sends its message even
    // when the choice is not final, so hovering must not get that far. Leaving the grid does
    // notify, with the selected colour, so a listener can drop its preview.
    if (bNotify && nIndex != kHotCustomButton)
        NotifyColorChanged(false);
    if (IsAlive())
        Invalidate(FALSE);
}

void CVzPopupColorMenuWnd::ShowColorTip(int nIndex)
{
    const CString strName = GetColorNameAt(nIndex);
    // The empty name also filters out the button codes, which have no table entry, so CalcCellRect
    // below gets a real cell index.
    if (strName.IsEmpty() || !g_OptMenuScreenTips || GetSite().GetTopMenu() != this || GetSite().IsClosing() ||
        !IsAlive())
        return;
    RECT rc = CalcCellRect(nIndex);
    ClientToScreen(&rc);
    CVzPopupMenuTipWnd* pTip = GetMenuTipWnd();
    pTip->SetShapeKind(GetTipShapeKind());
    pTip->SetText(strName);
    pTip->ShowForRect(m_hWnd, rc);
}

bool CVzPopupColorMenuWnd::IsOnTearOffBar(POINT ptClient)
{
    RECT rcBar;
    return GetItemRect(kAreaTearOffBar, rcBar, false) && ::PtInRect(&rcBar, ptClient);
}

void CVzPopupColorMenuWnd::ShowColorTearOffTip()
{
    if (!g_OptMenuScreenTips || GetSite().GetTopMenu() != this)
        return;
    RECT rcBar;
    if (!GetItemRect(kAreaTearOffBar, rcBar, false))
        return;
    ClientToScreen(&rcBar);
    CVzPopupMenuTipWnd* pTip = GetSite().GetTipWnd();
    // Mouse moves along the bar arrive in quick succession; a tip already visible for this same
    // rectangle is left alone instead of being shown again.
    if (!pTip || (pTip->GetSafeHwnd() && pTip->IsWindowVisible() && ::EqualRect(&pTip->GetTarget(), &rcBar)))
        return;
    pTip->SetShapeKind(GetTipShapeKind());
    pTip->SetText(LoadToolkitString(kTearOffTipId, kTearOffTipText));
    pTip->ShowForRect(m_hWnd, rcBar);
}

bool CVzPopupColorMenuWnd::CanOpenAsSubMenuOf(CVzPopupMenuWnd& parent)
{
    // Help and customize menus show what a command is; a colour grid there would choose a colour.
    const DWORD dwNoGrid = TPMX_HELP_MODE | TPMX_CUSTOMIZE_MODE;
    return !(GetTrackFlags() & dwNoGrid) && !parent.IsHelpMode() && !parent.IsCustomizeMode();
}

bool CVzPopupColorMenuWnd::HandleMouseWheel(UINT message, const MOUSEHOOKSTRUCT* pData, bool& bPassOn)
{
    // The wheel is reported as handled whether or not a receiver takes the notification. A
    // receiver decides only whether the message is passed on as well.
    TranslateMouseWheelEventData translate{this, BYTE(bPassOn ? TranslateEventData::kPassOn : 0), message, pData};
    if (translate.Notify())
        bPassOn = (translate.m_nFlags & TranslateEventData::kPassOn) != 0;
    return true;
}

bool CVzPopupColorMenuWnd::HandleMouseMove(int x, int y, bool& bPassOn)
{
    if (!IsAlive())
        return false;
    TranslateMouseMoveEventData translate(this, bPassOn, WM_MOUSEMOVE, UINT(x), UINT(y));
    if (translate.Notify(g_nMsgTranslateMouseMoveEvent)) {
        bPassOn = translate.IsPassOn();
        return true;
    }
    POINT ptScreen = {x, y};
    ClientToScreen(&ptScreen);
    HWND hWndUnder = ::WindowFromPoint(ptScreen);
    if (hWndUnder && hWndUnder != m_hWnd && ::IsChild(m_hWnd, hWndUnder))
        return false;
    // The pointer has left this window. The parent menu gets the move in its own client
    // coordinates, and only if it takes it does this menu close; otherwise the caller hears that
    // the move was not handled.
    if (hWndUnder != m_hWnd) {
        CVzPopupMenuWnd* pParent = GetParentMenu();
        if (IsRoot() || !pParent || !pParent->GetSafeHwnd())
            return false;
        POINT ptParent = ptScreen;
        pParent->ScreenToClient(&ptParent);
        if (!pParent->HandleMouseMove(ptParent.x, ptParent.y, bPassOn))
            return false;
        if (IsAlive())
            CloseMenuTree(false);
        return true;
    }
    if (IsOnTearOffBar({x, y})) {
        // No cell is hot over the bar: the hit test below deselects the hot one.
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZEALL));
        ShowColorTearOffTip();
    } else {
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    }
    const int nHit = HitTestColorGrid({x, y});
    if (nHit == m_nHotIndex)
        return true;
    SetHotIndex(nHit, true);
    // The notification can run code of the customize site, so the menu is checked again before any
    // tip is touched.
    if (!IsAlive())
        return true;
    if (nHit < 0)
        HideTips(false);
    else
        ShowColorTip(nHit);
    return true;
}

bool CVzPopupColorMenuWnd::HandleMouseClick(UINT message, int x, int y, bool& bPassOn)
{
    if (!IsAlive())
        return false;
    TranslateMouseClickEventData translate(this, bPassOn, message, UINT(x), UINT(y));
    if (translate.Notify(g_nMsgTranslateMouseClickEvent)) {
        bPassOn = translate.IsPassOn();
        return true;
    }
    POINT ptScreen = {x, y};
    ClientToScreen(&ptScreen);
    HWND hWndUnder = ::WindowFromPoint(ptScreen);
    const bool bRelease = message == WM_LBUTTONUP || message == WM_NCLBUTTONUP;
    // The joined window covers its opening button: a press there closes the menu, a release goes on.
    if (IsRoot() && (GetPlacementFlags() & kPlacementCombined) && ::PtInRect(&GetExcludeArea(), ptScreen)) {
        if (bRelease)
            return false;
        CloseMenuTree(false);
        return true;
    }
    if (hWndUnder == m_hWnd && IsOnTearOffBar({x, y})) {
        OnTearOffBarClick(message);
        return true;
    }
    if (hWndUnder != m_hWnd) {
        CVzPopupMenuWnd* pParent = GetParentMenu();
        // A release over the direct parent belongs to the parent, so a drag from the grid back
        // onto one of its items still counts. A press there is reported as not handled.
        if (bRelease && pParent && pParent->GetSafeHwnd() && hWndUnder == pParent->GetSafeHwnd()) {
            POINT ptParent = ptScreen;
            pParent->ScreenToClient(&ptParent);
            return pParent->HandleMouseClick(message, ptParent.x, ptParent.y, bPassOn);
        }
        return false;
    }
    // The choice is made on release. A press is swallowed, so the menu stays open.
    if (!bRelease)
        return true;
    const int nHit = HitTestColorGrid({x, y});
    if (nHit < 0 && nHit != kHotDefaultButton && nHit != kHotCustomButton)
        return true;
    if (IsCustomizeMode())
        return true;
    // Set directly and not through SetHotIndex, so the click produces the final notification
    // alone, without a provisional one before it.
    m_nHotIndex = nHit;
    ChooseHot();
    return true;
}

bool CVzPopupColorMenuWnd::HandleKeyboard(UINT nVirtKey, UINT nRepCnt, UINT nFlags, bool& bPassOn)
{
    if (!IsAlive())
        return true;
    TranslateKeyboardEventData translate(this, bPassOn, nVirtKey, nRepCnt, nFlags);
    if (translate.Notify(g_nMsgTranslateKeyboardEvent)) {
        bPassOn = translate.IsPassOn();
        return true;
    }
    const bool bCtrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0, bAlt = (::GetKeyState(VK_MENU) & 0x8000) != 0;
    if (nVirtKey == VK_TAB) {
        if (bCtrl || bAlt)
            return false;
        // Tab and Shift+Tab walk the current row like Right and Left, wrapping included.
        nVirtKey = (::GetKeyState(VK_SHIFT) & 0x8000) ? VK_LEFT : VK_RIGHT;
    }
    switch (nVirtKey) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
        const int nNext = NavigateByKey(m_nHotIndex, nVirtKey);
        // The key had nowhere to go, as with a single cell, and counts as not handled.
        if (nNext == m_nHotIndex)
            return false;
        HideTips(false);
        SetHotIndex(nNext, true);
        return true;
    }
    case VK_RETURN:
        if (m_nHotIndex >= 0 || m_nHotIndex == kHotDefaultButton || m_nHotIndex == kHotCustomButton) {
            if (!IsCustomizeMode())
                ChooseHot();
            return true;
        }
        // Nothing hot: the menu ends without a choice.
        SetTrackFlags(GetTrackFlags() | TPMX_NO_DELIVERY);
        EndTracking(0);
        return true;
    case VK_ESCAPE:
        if (!IsRoot() && GetParentMenu()) {
            CVzPopupMenuWnd* pParent = GetParentMenu();
            // The index is read before the item is released, and nothing after the release uses
            // this menu's own members; only the parent is asked whether it still has a window.
            const int nItem = pParent->FindSubMenuItem(this);
            pParent->TakeSiteCapture();
            pParent->ReleaseTrackedItem(false, true, false);
            if (pParent->GetSafeHwnd() && nItem >= 0)
                pParent->TrackItem(nItem, false, true, false, false);
            return true;
        }
        [[fallthrough]];
    case VK_MENU:
        SetTrackFlags(GetTrackFlags() | TPMX_NO_DELIVERY);
        EndTracking(0);
        return true;
    default:
        return false;
    }
}

// ---- Notifications and the end of the menu ----

void CVzPopupColorMenuWnd::NotifyColorChanged(bool bFinal)
{
    if (m_bNotifying)
        return;
    // The site callbacks below run while this flag is set, so a hot change they cause does not
    // notify a second time.
    m_bNotifying = true;
    HWND hWndTarget = m_hWndNotifyTarget ? m_hWndNotifyTarget : GetCmdTarget();
    // A colour node's menu lets the customize site take the change first.
    CVzCustomizeCmdTreeNode* pNode = GetCmdNode();
    CVzMenuNodeSite* pSite = pNode ? GetCustomizeSite() : nullptr;
    if (m_nHotIndex == kHotCustomButton) {
        if (bFinal && m_pclrResult)
            *m_pclrResult = COLORREF(kResultCustom);
        if (!(pSite && pSite->OnPopupCustomColor(*pNode)) && ::IsWindow(hWndTarget))
            ::PostMessage(hWndTarget, g_nMsgNotifyCustColor, 0, m_lCookie);
    } else {
        COLORREF clr;
        if (m_nHotIndex == kHotDefaultButton)
            clr = m_clrDefault;
        else if (m_nHotIndex < 0)
            clr = m_clrSelected; // -1 while nothing is selected: no colour, never black
        else
            clr = GetColorAt(m_nHotIndex);
        // Written before the site or the target hears of the choice, and only for a final one, so
        // hovering leaves the opener's variable unchanged. The variable must live until the menu
        // ends.
        if (bFinal && m_pclrResult)
            *m_pclrResult = clr;
        if (!(pSite && pSite->OnPopupColorChanged(*pNode, bFinal, clr, m_lCookie)) && ::IsWindow(hWndTarget))
            ::PostMessage(hWndTarget, bFinal ? g_nMsgNotifyColorChangedFinally : g_nMsgNotifyColorChanged,
                          WPARAM(clr), m_lCookie);
    }
    m_bNotifying = false;
}

void CVzPopupColorMenuWnd::ChooseHot()
{
    NotifyColorChanged(true);
    // A site callback may already have closed the menu. The hot index must be a cell or a button
    // on entry, since -1 would give black as the result; both callers make sure of that.
    if (!IsAlive())
        return;
    g_SoundPlayer->PlayMenuSound(CVzSoundPlayer::kSoundMenuCommand);
    if (!IsAlive())
        return;
    UINT nResult;
    if (m_nHotIndex == kHotDefaultButton)
        nResult = kResultDefault;
    else if (m_nHotIndex == kHotCustomButton)
        nResult = kResultCustom;
    else
        nResult = UINT(GetColorAt(m_nHotIndex));
    // A colour is no command: it goes to the result pointer and the notifications only, so that a colour
    // whose value equals a command id never runs that command.
    SetTrackFlags(GetTrackFlags() | TPMX_NO_DELIVERY);
    // The buttons end tracking with their reserved codes and a cell with its colour value: red,
    // RGB(255, 0, 0), ends it with 255.
    EndTracking(nResult);
}
