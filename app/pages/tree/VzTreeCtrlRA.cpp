// CVzTreeCtrlRA. Sections: layout, editors, painting.
#include "app/pages/tree/VzTreeCtrlRA.h"

#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/controls/tree/VzTreeCtrlItemInfo.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Between the frame and the bar, and between blocks.
constexpr int kBarGap = 2;

// kNoColor marks a colour nobody has set; the system colour is then looked up at each paint and
// not stored.
COLORREF Pick(COLORREF clr, int nSysColor)
{
    return clr == CVzTreeCtrl::kNoColor ? ::GetSysColor(nSysColor) : clr;
}

// Empty or inverted rectangles are skipped, so PaintBar can pass a bar of no width, as when the
// position equals the minimum.
void Fill(CDC& dc, const RECT& rect, COLORREF clr)
{
    if (rect.right > rect.left && rect.bottom > rect.top)
        dc.FillSolidRect(&rect, clr);
}

} // namespace

CVzTreeCtrlRA::CVzTreeCtrlRA() : CVzNCSB<CVzTreeCtrl>(false, false) {}

CVzTreeCtrlRA::~CVzTreeCtrlRA() = default;

// ---- Layout ----

bool CVzTreeCtrlRA::ComputeItemRects(HTREEITEM hItem, RECT* pRow, RECT* pIndent, RECT* pButton, RECT* pCheck,
                                     RECT* pIcon, RECT* pLabel, RECT* pValue, RECT* pRight)
{
    // Row, label, value and free area go through locals because the shift needs them even when the
    // caller passes null for some.
    RECT row = {}, label = {}, value = {}, right = {};
    if (!CVzTreeCtrl::ComputeItemRects(hItem, &row, pIndent, pButton, pCheck, pIcon, &label, &value, &right))
        return false;
    // The value moves to end one pixel before the row's right edge, the free area shrinks to that pixel
    // and the label reaches the value; a label too long for the tree is covered by its value.
    const int d = (row.right - 1) - value.right;
    // With a row ending at 200 and a value at 100 to 150, d is 49: the value moves to 149 to 199,
    // the free area becomes 199 to 200 and the label ends at 149. With d at 0 the base layout
    // stands.
    if (d != 0) {
        ::OffsetRect(&value, d, 0);
        right = {row.right - 1, row.top, row.right, row.bottom};
        label.right = value.left;
    }
    if (pRow)
        *pRow = row;
    if (pLabel)
        *pLabel = label;
    if (pValue)
        *pValue = value;
    if (pRight)
        *pRight = right;
    return true;
}

HTREEITEM CVzTreeCtrlRA::HitTestItemParts(int x, int y, UINT& nHit)
{
    const HTREEITEM hItem = CVzTreeCtrl::HitTestItemParts(x, y, nHit);
    // A click on a value acts as one on its label unless value hits are asked for.
    if (nHit == kHitValue && !m_bValueHit)
        nHit = kHitLabel;
    return hItem;
}

// ---- Editors ----

HWND CVzTreeCtrlRA::CreateInplaceEditor(HTREEITEM hItem, const RECT& rcValue)
{
    // A null item has no disabled state to check and goes straight to the base class.
    const TREEITEMINFO_t* info = hItem ? ItemInfoFindOrCreate(hItem) : nullptr;
    if (info && info->IsDisabled())
        return nullptr;
    return CVzTreeCtrl::CreateInplaceEditor(hItem, rcValue);
}

void CVzTreeCtrlRA::ApplyEditedText(const CString& strText, bool bLabelMode)
{
    // The base class applies the text first, so the parent's handler runs after the edit.
    // SendMessageW waits for that handler, and without a window nothing is sent.
    CVzTreeCtrl::ApplyEditedText(strText, bLabelMode);
    if (m_hWnd)
        ::SendMessageW(::GetParent(m_hWnd), kMsgValueEdited, 0, 0);
}

// ---- Painting ----

void CVzTreeCtrlRA::PaintItemValue(HTREEITEM hItem, CDC& dc, const RECT& rcValue, COLORREF clrText)
{
    if (!dc.RectVisible(&rcValue))
        return;
    TREEITEMINFO_t& info = ItemInfoRef(hItem);
    switch (info.m_nEditorKind) {
    case editorThemedProgress: {
        // The bar data is shifted to start at 0: a value of -35 in a range of 10 to 60 is passed
        // as 25 of 50.
        CVzPaintManager::ProgressBarPaintData data(std::abs(info.m_nProgressValue) - info.m_nProgressMinimum,
                                                   info.m_nProgressMaximum - info.m_nProgressMinimum, rcValue,
                                                   true, false, true, this, 0);
        CVzPaintManager* pTheme = GetPaintManager();
        // Without a paint manager, or when it declines to draw, the item gets the plain solid bar.
        if (!pTheme || !pTheme->PaintProgressBar(dc, data))
            PaintBar(info, dc, rcValue, editorSolidProgress);
        return;
    }
    case editorBlockProgress:
    case editorSolidProgress:
    case editorMovingBlockProgress:
        PaintBar(info, dc, rcValue, info.m_nEditorKind);
        return;
    default:
        break;
    }
    if (GetItemText(hItem).IsEmpty())
        return;
    // With kNoColor the text keeps the colour already set in the device context.
    if (clrText != kNoColor)
        dc.SetTextColor(clrText);
    CFont& font = GetTreeFont(0);
    CFont* pOldFont = font.GetSafeHandle() ? dc.SelectObject(&font) : nullptr;
    RECT rect = rcValue;
    dc.DrawText(info.m_strValue, &rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (pOldFont)
        dc.SelectObject(pOldFont);
}

// Kinds 5 (blocks), 6 (solid) and 7 (a moving strip of blocks); the position counts by its size, and a
// negative one takes the negative bar colour.
void CVzTreeCtrlRA::PaintBar(TREEITEMINFO_t& info, CDC& dc, const RECT& rcValue, int nKind)
{
    RECT frame = rcValue;
    frame.top += 1;
    frame.bottom -= 2;
    RECT inner = frame;
    ::InflateRect(&inner, -kBarGap, -kBarGap);
    const int innerHeight = inner.bottom - inner.top;
    // MulDiv rounds to nearest: a value rectangle 50 wide and 20 high leaves an inner area 46 by
    // 13, and 13 * 3 / 5 gives blocks 8 wide.
    int block = ::MulDiv(innerHeight, 3, 5);
    // A row too low for a block still needs a positive width, since block plus gap is the divisor
    // below and the step of the painting loop.
    if (block < 1)
        block = 2;
    // The last block needs no gap after it, so one gap is added to the width: (46 + 2) / (8 + 2)
    // gives 4 blocks.
    const int count = std::max(0, int(inner.right - inner.left + kBarGap) / (block + kBarGap));
    // The block bar shrinks to whole blocks: 4 of them make the inner area 38 wide and the frame
    // 42, with the same gap at both ends.
    if (nKind == editorBlockProgress) {
        inner.right = inner.left + count * (block + kBarGap) - kBarGap;
        frame.right = frame.left + count * (block + kBarGap) + kBarGap;
    }
    const COLORREF clrFrame = Pick(m_clrProgressFrame, COLOR_3DDKSHADOW);
    const COLORREF clrBack = Pick(m_clrProgressBackground, COLOR_HIGHLIGHTTEXT);
    Fill(dc, frame, clrBack);
    CPen pen(PS_SOLID, 1, clrFrame);
    CPen* pOldPen = dc.SelectObject(&pen);
    CGdiObject* pOldBrush = dc.SelectStockObject(HOLLOW_BRUSH);
    dc.Rectangle(&frame);
    // The old objects go back before the local pen is destroyed, as a pen must not be deleted
    // while selected.
    dc.SelectObject(pOldBrush);
    dc.SelectObject(pOldPen);

    const int position = std::abs(info.m_nProgressValue);
    const int minimum = info.m_nProgressMinimum, maximum = info.m_nProgressMaximum;
    // An empty range or a position outside it leaves just the empty frame. This also keeps the
    // divisor of the scaling below positive.
    if (!(minimum < maximum) || position < minimum || position > maximum)
        return;
    const COLORREF clrBar = info.m_nProgressValue < 0 && m_clrNegativeBar != kNoColor
                                ? m_clrNegativeBar
                                : Pick(m_clrProgressBar, COLOR_HIGHLIGHT);
    const int innerWidth = inner.right - inner.left;
    if (nKind == editorMovingBlockProgress) {
        // The strip is a third of the blocks, rounded, but at least one: 4 blocks give a strip of
        // 1.
        const int blocks = std::max(1, ::MulDiv(count, 1, 3));
        const int stripWidth = blocks * (block + kBarGap) - kBarGap;
        // The strip's left edge travels the inner width less the strip: 46 - 8 = 38 pixels, so at
        // the maximum the strip ends exactly at the inner right edge.
        const int left = inner.left + ::MulDiv(inner.right - (inner.left + stripWidth), position - minimum,
                                               maximum - minimum);
        for (int i = 0; i < blocks; ++i) {
            const int x = left + i * (block + kBarGap);
            Fill(dc, RECT{x, inner.top, x + block, inner.bottom}, clrBar);
        }
        return;
    }
    const int end = inner.left + ::MulDiv(innerWidth, position - minimum, maximum - minimum);
    if (nKind == editorSolidProgress) {
        Fill(dc, RECT{inner.left, inner.top, end, inner.bottom}, clrBar);
        return;
    }
    // A block is drawn whole once the end passes its left edge: at half of a 38 pixel width the
    // end is 19 pixels in, and the blocks at 0 and 10 are drawn.
    for (int x = inner.left; x < end; x += block + kBarGap)
        Fill(dc, RECT{x, inner.top, x + block, inner.bottom}, clrBar);
}
