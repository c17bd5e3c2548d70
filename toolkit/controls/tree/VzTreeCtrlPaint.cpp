// CVzTreeCtrl painting, in sections: the paint message and the item loop; one item's colours and parts;
// lines and expand buttons; label, check box, radio button and icon; the value part with its progress
// bars; the insert mark; the item painted into the content-expand window. Colours come from the item
// record, then the control's members, then the system; -1 always defers to the next level.
#include "toolkit/controls/tree/VzTreeCtrl.h"

#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/controls/tree/VzTreeCtrlItemInfo.h"

#include <algorithm>

namespace {

constexpr COLORREF kNoColor = CVzTreeCtrl::kNoColor;
constexpr COLORREF kDefaultHoverText = RGB(0, 0, 255);
constexpr double kVistaInactiveLightness = -0.1;

// Calls nest to form the chain of defaults: Pick(a, Pick(b, c)) gives a if set, else b if set,
// else c.
COLORREF Pick(COLORREF clrFirst, COLORREF clrSecond)
{
    return clrFirst != kNoColor ? clrFirst : clrSecond;
}

// The selection colours of the system lose contrast in an inactive control on this system version.
bool DarkensInactiveSelection()
{
    return (g_PaintManagerHolder.m_nOsFlagsB & CVzPaintManager::CVzPaintManagerAutoPtr::kOsVista) &&
           HIWORD(g_PaintManagerHolder.m_uxTheme.m_dwComCtlVersion) >= 6;
}

// Draws nothing for an empty or inverted rectangle, so callers can pass computed ones unchecked.
// FillSolidRect also changes the background colour of the DC, which is one reason why PaintTree
// sets it again after each item.
void FillRect(CDC& dc, const RECT& rect, COLORREF clr)
{
    if (rect.right > rect.left && rect.bottom > rect.top)
        dc.FillSolidRect(&rect, clr);
}

} // namespace

// ---- The paint message and the item loop ----

void CVzTreeCtrl::OnPaint()
{
    CPaintDC paintDC(this);
    RECT client = {};
    GetClientRect(&client);
    // Declared after paintDC and so destroyed before it: the buffer still has a valid target DC
    // when it ends.
    CVzMemoryDC dc(&paintDC, &client);
    PaintTree(dc);
}

void CVzTreeCtrl::PaintTree(CDC& dc)
{
    RECT client = {};
    GetClientRect(&client);
    const COLORREF clrBackground = BackgroundColor();
    dc.FillSolidRect(&client, clrBackground);
    // Font, colours and mode set from here on are undone together by RestoreDC.
    const int nSaved = dc.SaveDC();
    if (m_fonts[0].GetSafeHandle())
        dc.SelectObject(&m_fonts[0]);
    dc.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    dc.SetBkColor(clrBackground);
    dc.SetBkMode(TRANSPARENT);
    const bool bFocused = HasFocusWithin();
    const HTREEITEM hCaret = GetCaretItem(), hDrop = GetDropHilightItem();
    for (HTREEITEM hItem = GetFirstVisibleItem(); hItem; hItem = GetNextVisibleItem(hItem)) {
        RECT row = {};
        // An item without a row rectangle is passed over, and the loop goes on with the next.
        if (!GetItemPartRect(hItem, row, partRow))
            continue;
        // GetNextVisibleItem follows expanded items past the lower edge of the window, so this
        // test is what ends the loop in a long tree.
        if (row.top > client.bottom)
            break;
        PaintItem(hItem, dc, row, bFocused, !IsItemEffectivelyEnabled(hItem), IsItemSelected(hItem),
                  hItem == hCaret, hItem == hDrop);
        // Painting an item leaves its colours in the DC. Items without a text colour of their own
        // rely on finding the default here.
        dc.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
        dc.SetBkColor(clrBackground);
    }
    dc.RestoreDC(nSaved);
}

// ---- One item ----

void CVzTreeCtrl::PaintItem(HTREEITEM hItem, CDC& dc, const RECT& rcRow, bool bFocused, bool bDisabled,
                            bool bSelected, bool bCaret, bool bDropHighlight)
{
    TREEITEMINFO_t* pInfo = ItemInfoFindOrCreate(hItem);
    if (!pInfo)
        return;
    TREEITEMINFO_t& info = *pInfo;
    const DWORD dwStyle = GetStyle();
    const bool bShowSel = (dwStyle & TVS_SHOWSELALWAYS) != 0;
    const bool bFullRow = (dwStyle & TVS_FULLROWSELECT) != 0;
    // A selection in a tree without the focus shows only with TVS_SHOWSELALWAYS; otherwise the
    // item is coloured like an unselected one.
    const bool bShownSelected = bSelected && (bFocused || bShowSel);
    COLORREF clrText = kNoColor, clrBack = kNoColor;
    bool bSystemSelection = false;
    // Prefers the item's own selection colour. Only when the system colour is used does it set
    // bSystemSelection, so that the darkening further down leaves a colour set for the item as it
    // is.
    const auto selectionBack = [&](bool bFocusedLook) {
        if (info.m_clrSelectedBackground != kNoColor)
            return info.m_clrSelectedBackground;
        bSystemSelection = true;
        return ::GetSysColor(bFocusedLook ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
    };
    // The first state that applies decides: disabled, then selected, then drop target, then the
    // item's own colours. A disabled item that is selected keeps its disabled text on the
    // selection background.
    if (bDisabled) {
        clrText = Pick(info.m_clrDisabledText, ::GetSysColor(COLOR_BTNSHADOW));
        clrBack = Pick(info.m_clrDisabledBackground, BackgroundColor());
        if (bShownSelected)
            clrBack = selectionBack(bFocused);
    } else if (bShownSelected) {
        clrText = Pick(info.m_clrSelectedText, ::GetSysColor(bFocused ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT));
        clrBack = selectionBack(bFocused);
    } else if (bDropHighlight) {
        clrText = Pick(info.m_clrSelectedText, ::GetSysColor(COLOR_HIGHLIGHTTEXT));
        clrBack = selectionBack(true);
    } else {
        // Either may remain kNoColor. The label is then drawn in the DC's current text colour, and
        // the background fill is left out so that the tree's own background shows.
        clrText = info.m_clrText;
        clrBack = info.m_clrBackground;
    }
    if (bSystemSelection && !bFocused && DarkensInactiveSelection())
        clrBack = CVzPaintManager::stat_AdjustColorHLS(clrBack, 0.0, kVistaInactiveLightness, 0.0);
    const bool bHoverAllowed = !bDisabled || (m_dwTreeStyle & kStyleHoverOnDisabled);
    // The hover colour replaces the text colour last, but a visible selection keeps its own.
    // Without full-row selection the pointer has to be on the label itself.
    if (hItem == m_hHoverItem && bHoverAllowed && !bShownSelected && (dwStyle & TVS_TRACKSELECT) &&
        ((m_nHoverHit & kHitLabel) || bFullRow))
        clrText = Pick(info.m_clrHoverText, kDefaultHoverText);

    RECT parts[partCount] = {};
    if (!ComputeItemRects(hItem, &parts[partRow], &parts[partIndent], &parts[partButton], &parts[partCheck],
                          &parts[partIcon], &parts[partLabel], &parts[partValue], &parts[partRight]))
        return;
    // The same rectangle serves the background and the focus frame, so the frame encloses what was
    // filled.
    const RECT& rcBack = bFullRow ? rcRow : parts[partLabel];
    PaintItemBackground(hItem, dc, rcBack, bFocused, bDisabled, bSelected, bCaret, bDropHighlight, clrBack);
    const bool bFullRowSelected = bFullRow && bSelected;
    // With full-row selection the highlight also lies under lines and button, which therefore take
    // over the item's colours. In the other cases kNoColor leaves them their usual ones.
    PaintItemLines(hItem, dc, int(GetIndent()), parts[partIndent], bFullRowSelected ? clrText : kNoColor);
    PaintExpandButton(hItem, dc, parts[partButton], bFullRowSelected ? clrText : kNoColor,
                      bFullRowSelected ? clrBack : kNoColor,
                      bFullRow && (bFocused || bShowSel) ? clrBack : kNoColor);
    if (info.m_nCheckKind == checkBox || info.m_nCheckKind == checkThreeState)
        PaintItemCheckBox(hItem, dc, parts[partCheck]);
    else if (info.m_nCheckKind == checkRadio)
        PaintItemRadioButton(hItem, dc, parts[partCheck]);
    if (!::IsRectEmpty(&parts[partIcon]) && dc.RectVisible(&parts[partIcon]))
        if (CVzCmdIcon* pIcon = GetItemIcon(hItem))
            PaintItemIcon(hItem, dc, *pIcon, parts[partIcon], 255);
    // Drawn before the label on purpose: without full-row selection the value gets no colour and
    // uses the one in the DC, which PaintItemLabel may change. With full-row selection the value
    // lies on the row's background and takes the matching text colour.
    if (info.m_nValueWidth > 0)
        PaintItemValue(hItem, dc, parts[partValue], bFullRow ? clrText : kNoColor);
    PaintItemLabel(hItem, dc, parts[partLabel], clrText);
    // DrawFocusRect inverts pixels, so it has to follow everything that fills the same area.
    if (bCaret && bFocused)
        dc.DrawFocusRect(&rcBack);
    // Comes last so that no part of this item covers the mark.
    if (hItem == m_hInsertMarkItem)
        PaintInsertMark(hItem, dc, (m_nInsertMarkFlags & kInsertMarkAfter) != 0,
                        COLORREF(SendMessage(TVM_GETINSERTMARKCOLOR)), rcRow, parts[partLabel]);
}

// With kNoColor nothing is filled, and the background laid down by PaintTree stays visible.
void CVzTreeCtrl::PaintItemBackground(HTREEITEM, CDC& dc, const RECT& rect, bool, bool, bool, bool, bool,
                                      COLORREF clr)
{
    if (clr != kNoColor && dc.RectVisible(&rect))
        FillRect(dc, rect, clr);
}

// ---- Lines and expand buttons ----

void CVzTreeCtrl::PaintItemLines(HTREEITEM hItem, CDC& dc, int nIndent, const RECT& rcIndent, COLORREF clr)
{
    if (!(GetStyle() & TVS_HASLINES) || nIndent <= 0 || !dc.RectVisible(&rcIndent))
        return;
    const COLORREF clrLine = Pick(clr, Pick(m_clrLines, RGB(0, 0, 0)));
    CPen pen(PS_SOLID, 1, clrLine);
    CPen* pOldPen = dc.SelectObject(&pen);
    // Both ends inclusive.
    const auto vertical = [&](int x, int y0, int y1) {
        // LineTo leaves out its end point, hence the extra pixel. Any style other than 0 draws
        // dots one by one.
        if (m_nLineStyle == 0) {
            dc.MoveTo(x, y0);
            dc.LineTo(x, y1 + 1);
            return;
        }
        // Dots depend on the coordinate and not on the start of the line, so those of neighbouring
        // rows join into one even pattern.
        for (int y = y0; y <= y1; ++y)
            if (y % 2 == 0)
                dc.SetPixel(x, y, clrLine);
    };
    const auto horizontal = [&](int x0, int x1, int y) {
        if (m_nLineStyle == 0) {
            dc.MoveTo(x0, y);
            dc.LineTo(x1 + 1, y);
            return;
        }
        for (int x = x0; x <= x1; ++x)
            if ((x + y) % 2 != 0)
                dc.SetPixel(x, y, clrLine);
    };
    // One cell per level, from the item's own at the right edge to its ancestors further left.
    // With an indent of 19 and an indent zone from 0 to 57, the item has 38 to 57, its parent 19
    // to 38 and its grandparent 0 to 19. The walk ends at the left edge of the zone or at the
    // root.
    RECT cell = {rcIndent.right - nIndent, rcIndent.top, rcIndent.right, rcIndent.bottom};
    for (HTREEITEM hLevel = hItem; hLevel && cell.right > rcIndent.left;
         hLevel = GetParentItem(hLevel), ::OffsetRect(&cell, -nIndent, 0)) {
        if (!dc.RectVisible(&cell))
            continue;
        const int cx = (cell.left + cell.right) / 2, cy = (cell.top + cell.bottom) / 2;
        const bool bNextSibling = GetNextSiblingItem(hLevel) != nullptr;
        // In its own cell the item gets the elbow: down from the top to the middle, then right to
        // the cell's edge, and on to the bottom only if a sibling follows.
        if (hLevel == hItem) {
            vertical(cx, cell.top, cy);
            horizontal(cx, cell.right - 1, cy);
            if (bNextSibling)
                vertical(cx, cy, cell.bottom - 1);
        } else if (bNextSibling) {
            vertical(cx, cell.top, cell.bottom - 1);
        }
    }
    // The pen must be out of the DC before its destructor deletes it at the end of the method.
    dc.SelectObject(pOldPen);
}

// Draws a bitmap for shape 2, a circle for shape 1 and a square for any other value. The colours
// passed in come before the control's; clrFrame is used only by the bitmap shape.
void CVzTreeCtrl::PaintExpandButton(HTREEITEM hItem, CDC& dc, const RECT& rcButton, COLORREF clrGlyph,
                                    COLORREF clrFill, COLORREF clrFrame)
{
    if (!(GetStyle() & TVS_HASBUTTONS) || !dc.RectVisible(&rcButton) || !ItemHasChildren(hItem))
        return;
    const bool bHot =
        hItem == m_hHoverItem && (m_dwTreeStyleEx & kExStyleHotButtons) && (m_nHoverHit & kHitButton);
    const bool bExpanded = IsItemExpanded(hItem);
    const int cx = (rcButton.left + rcButton.right) / 2, cy = (rcButton.top + rcButton.bottom) / 2;
    // Nine pixels each way with the centre in the middle: for cx = 20 the box runs from 16 up to
    // but not including 25.
    const RECT box = {cx - 4, cy - 4, cx + 5, cy + 5};
    if (m_nExpandButtonShape == 2) {
        // Lays a disc in the background colour under the bitmap, so that the tree lines already
        // drawn don't show through around it.
        CBrush brush(Pick(clrFrame, BackgroundColor()));
        CBrush* pOldBrush = dc.SelectObject(&brush);
        CGdiObject* pOldPen = dc.SelectStockObject(NULL_PEN);
        // A null pen leaves out the right and bottom edges: one more pixel each way.
        dc.Ellipse(box.left - 2, box.top - 2, box.right + 3, box.bottom + 3);
        dc.SelectObject(pOldPen);
        dc.SelectObject(pOldBrush);
        // Slot 0 is expanded and 1 collapsed, with 2 added while hot: a collapsed button under the
        // pointer uses slot 3. If the slot is empty, only the disc is seen.
        CVzBitmap& bitmap = m_bmpExpand[(bExpanded ? 0 : 1) + (bHot ? 2 : 0)];
        if (!bitmap.IsEmpty())
            bitmap.AlphaBlendWhole(dc.m_hDC, box, 255);
        return;
    }
    const COLORREF clrGlyphUsed = Pick(clrGlyph, Pick(m_clrButtonGlyph, RGB(0, 0, 0)));
    // The hot colour goes before all others, even the fill passed in for a selected row.
    const COLORREF clrFillUsed =
        bHot ? ::GetSysColor(COLOR_BTNFACE) : Pick(clrFill, Pick(m_clrButtonBackground, RGB(255, 255, 255)));
    const COLORREF clrOutline = Pick(clrGlyph, Pick(m_clrLines, RGB(0, 0, 0)));
    CPen outline(PS_SOLID, 1, clrOutline), glyph(PS_SOLID, 1, clrGlyphUsed);
    CBrush fill(clrFillUsed);
    CPen* pOldPen = dc.SelectObject(&outline);
    CBrush* pOldBrush = dc.SelectObject(&fill);
    if (m_nExpandButtonShape == 1)
        dc.Ellipse(&box);
    else
        dc.Rectangle(&box);
    dc.SelectObject(&glyph);
    // Five pixels from cx - 2 to cx + 2, since LineTo stops short of its end. A collapsed item
    // gets the vertical stroke too, turning the minus into a plus.
    dc.MoveTo(cx - 2, cy);
    dc.LineTo(cx + 3, cy);
    if (!bExpanded) {
        dc.MoveTo(cx, cy - 2);
        dc.LineTo(cx, cy + 3);
    }
    dc.SelectObject(pOldBrush);
    dc.SelectObject(pOldPen);
}

// ---- Label, check box, radio button, icon ----

CFont* CVzTreeCtrl::GetItemFont(HTREEITEM hItem)
{
    // Null means that the caller should keep the font already in the DC, which PaintTree has set
    // to m_fonts[0]. It is returned for a plain item, for an unknown one and where the wanted
    // variant has no font.
    TREEITEMINFO_t* pInfo = hItem ? ItemInfoFindOrCreate(hItem) : nullptr;
    if (!pInfo)
        return nullptr;
    bool bUnderline = (pInfo->m_nFlags & TREEITEMINFO_t::kUnderline) != 0;
    const DWORD dwStyle = GetStyle();
    // Hovering flips the underline: a plain label gains it and an underlined one loses it, so the
    // change can be seen in both. Unlike the hover colour, this also applies to a selected item.
    if (hItem == m_hHoverItem &&
        (IsItemEffectivelyEnabled(hItem) || (m_dwTreeStyle & kStyleHoverOnDisabled)) &&
        (dwStyle & TVS_TRACKSELECT) && ((m_nHoverHit & kHitLabel) || (dwStyle & TVS_FULLROWSELECT)))
        bUnderline = !bUnderline;
    // The font table is indexed by the combined style bits, so a bold, underlined item uses the
    // slot kFontBold | kFontUnderline.
    const int nIndex = ((pInfo->m_nFlags & TREEITEMINFO_t::kBold) ? kFontBold : 0) |
                       ((pInfo->m_nFlags & TREEITEMINFO_t::kItalic) ? kFontItalic : 0) |
                       (bUnderline ? kFontUnderline : 0);
    if (nIndex == 0 || !m_fonts[nIndex].GetSafeHandle())
        return nullptr;
    return &m_fonts[nIndex];
}

// Draws the text on one line, centred vertically, between the two insets. It doesn't reset the
// text colour, which PaintTree does after each item.
void CVzTreeCtrl::PaintItemLabel(HTREEITEM hItem, CDC& dc, const RECT& rcLabel, COLORREF clrText)
{
    const CString strLabel = GetItemText(hItem);
    if (strLabel.IsEmpty() || !dc.RectVisible(&rcLabel))
        return;
    if (clrText != kNoColor)
        dc.SetTextColor(clrText);
    CFont* pFont = GetItemFont(hItem);
    CFont* pOldFont = pFont ? dc.SelectObject(pFont) : nullptr;
    RECT rect = rcLabel;
    rect.left += m_nLabelLeftInset;
    rect.right -= m_nLabelRightInset;
    dc.DrawText(strLabel, &rect, DT_SINGLELINE | DT_VCENTER);
    // Put back only if a font was selected above; without one the DC still has its former font.
    if (pOldFont)
        dc.SelectObject(pOldFont);
}

// Adds the check state to an offset for the look: 0 normal, 6 hot, 9 disabled. A checked box that
// is disabled gives 1 + 9 = 10, and state 2 under the pointer gives 2 + 6 = 8. Disabled goes
// before hot, and stored states other than 1 and 2 count as 0. The caller passes the style bit
// that allows the hot look for its kind of button.
int CVzTreeCtrl::CheckBoxThemeState(HTREEITEM hItem, TREEITEMINFO_t& info, DWORD dwHotBit)
{
    constexpr int kHotOffset = 6, kDisabledOffset = 9;
    const int nCheck = info.m_nCheckState == 1 || info.m_nCheckState == 2 ? info.m_nCheckState : 0;
    if (!IsItemEffectivelyEnabled(hItem))
        return nCheck + kDisabledOffset;
    const bool bHot = hItem == m_hHoverItem && m_nHoverHit == kHitCheck && (m_dwTreeStyleEx & dwHotBit);
    return nCheck + (bHot ? kHotOffset : 0);
}

// The paint manager does all the drawing; without one the box stays blank.
void CVzTreeCtrl::PaintItemCheckBox(HTREEITEM hItem, CDC& dc, const RECT& rect)
{
    CVzPaintManager* pTheme = Theme();
    if (!pTheme || !dc.RectVisible(&rect))
        return;
    TREEITEMINFO_t& info = ItemInfoRef(hItem);
    CVzPaintManager::PAINTCHECKRADIOBUTTONDATA data(
        this, CheckBoxThemeState(hItem, info, kExStyleHotCheckBoxes), false, false, rect, L"", false, false,
        IsItemEffectivelyEnabled(hItem), false, 8, nullptr, false);
    pTheme->PaintCheckButton(dc, data);
}

// Works like the check box, with the hot look under a style bit of its own.
void CVzTreeCtrl::PaintItemRadioButton(HTREEITEM hItem, CDC& dc, const RECT& rect)
{
    CVzPaintManager* pTheme = Theme();
    if (!pTheme || !dc.RectVisible(&rect))
        return;
    TREEITEMINFO_t& info = ItemInfoRef(hItem);
    CVzPaintManager::PAINTCHECKRADIOBUTTONDATA data(
        this, CheckBoxThemeState(hItem, info, kExStyleHotRadioButtons), false, false, rect, L"", false, false,
        IsItemEffectivelyEnabled(hItem), false, 8, nullptr, false);
    pTheme->PaintRadioButton(dc, data);
}

void CVzTreeCtrl::PaintItemIcon(HTREEITEM hItem, CDC& dc, CVzCmdIcon& icon, const RECT& rect, BYTE nAlpha)
{
    if (!dc.RectVisible(&rect))
        return;
    const SIZE size = icon.GetSize();
    RECT target = rect;
    // The icon is centred in its natural size and not scaled. A 16 pixel icon in a 20 pixel cell
    // starting at 100 runs from 102 to 118; a 24 pixel icon in a 16 pixel cell sticks out by 4 on
    // either side.
    if (size.cx != rect.right - rect.left || size.cy != rect.bottom - rect.top) {
        target.left = rect.left + (rect.right - rect.left - size.cx) / 2;
        target.top = rect.top + (rect.bottom - rect.top - size.cy) / 2;
        target.right = target.left + size.cx;
        target.bottom = target.top + size.cy;
    }
    const TREEITEMINFO_t* pInfo = ItemInfoFindOrCreate(hItem);
    const bool bDisabled = pInfo && pInfo->IsDisabled();
    icon.PaintRect(Theme(), dc.m_hDC, target, bDisabled ? CVzCmdIcon::stateDisabled : CVzCmdIcon::stateNormal,
                   nAlpha);
}

// ---- The value part ----

void CVzTreeCtrl::PaintItemValue(HTREEITEM hItem, CDC& dc, const RECT& rcValue, COLORREF clrText)
{
    if (!dc.RectVisible(&rcValue))
        return;
    TREEITEMINFO_t& info = ItemInfoRef(hItem);
    // The progress kinds fill the whole value part and never show m_strValue; any other kind is
    // drawn as text.
    switch (info.m_nEditorKind) {
    case editorThemedProgress:
        PaintProgressValue(info, dc, rcValue);
        return;
    case editorBlockProgress:
    case editorSolidProgress:
    case editorMovingBlockProgress:
        PaintOwnProgress(info, dc, rcValue, info.m_nEditorKind);
        return;
    default:
        break;
    }
    if (info.m_strValue.IsEmpty())
        return;
    if (clrText != kNoColor)
        dc.SetTextColor(clrText);
    // Values use the base font, whatever bold or italic style the item's label has.
    CFont* pOldFont = m_fonts[0].GetSafeHandle() ? dc.SelectObject(&m_fonts[0]) : nullptr;
    RECT rect = rcValue;
    dc.DrawText(info.m_strValue, &rect, DT_SINGLELINE | DT_VCENTER);
    if (pOldFont)
        dc.SelectObject(pOldFont);
}

// Shifts the range to start at 0, so a value of 70 between 20 and 120 is passed as 50 of 100. If
// there is no paint manager or it declines, the tree draws its own solid bar.
void CVzTreeCtrl::PaintProgressValue(TREEITEMINFO_t& info, CDC& dc, const RECT& rcValue)
{
    CVzPaintManager::ProgressBarPaintData data(info.m_nProgressValue - info.m_nProgressMinimum,
                                               info.m_nProgressMaximum - info.m_nProgressMinimum, rcValue,
                                               true, false, true, this, 0);
    CVzPaintManager* pTheme = Theme();
    if (!pTheme || !pTheme->PaintProgressBar(dc, data))
        PaintOwnProgress(info, dc, rcValue, editorSolidProgress);
}

// Draws frame, background and bar without the paint manager. The frame appears even if the range
// is empty or the value lies outside it; then only the bar is left out.
void CVzTreeCtrl::PaintOwnProgress(TREEITEMINFO_t& info, CDC& dc, const RECT& rcValue, int nKind)
{
    constexpr int kGap = 2;
    const COLORREF clrFrame = Pick(m_clrProgressFrame, ::GetSysColor(COLOR_3DDKSHADOW));
    const COLORREF clrBack = Pick(m_clrProgressBackground, ::GetSysColor(COLOR_HIGHLIGHTTEXT));
    const COLORREF clrBar = Pick(m_clrProgressBar, ::GetSysColor(COLOR_HIGHLIGHT));
    RECT outer = rcValue;
    outer.top += 1;
    outer.bottom -= 2;
    RECT inner = outer;
    ::InflateRect(&inner, -kGap, -kGap);
    const int nInnerHeight = inner.bottom - inner.top;
    // Blocks are three fifths as wide as the bar is high, rounded by MulDiv. A value part 20 high
    // leaves 17 for the frame and 13 inside, so a block is 8 wide.
    int nBlock = ::MulDiv(nInnerHeight, 3, 5);
    if (nBlock < 1)
        nBlock = 2;
    // The last block needs no gap after it, so one gap is added to the width before dividing. With
    // 96 pixels inside and a block of 8, (96 + 2) / 10 gives 9 blocks.
    const int nCount = std::max(0, int(inner.right - inner.left + kGap) / (nBlock + kGap));
    if (nKind == editorBlockProgress && nCount > 0) {
        // Shrinks the bar to whole blocks: 9 of them take 9 * 10 - 2 = 88 pixels, and the frame
        // moves in to match.
        inner.right = inner.left + nCount * (nBlock + kGap) - kGap;
        outer.right = inner.right + kGap;
    }
    if (outer.right <= outer.left || outer.bottom <= outer.top)
        return;
    FillRect(dc, outer, clrBack);
    CBrush frame(clrFrame);
    dc.FrameRect(&outer, &frame);
    const int nMin = info.m_nProgressMinimum, nMax = info.m_nProgressMaximum, nValue = info.m_nProgressValue;
    const int nInnerWidth = inner.right - inner.left;
    if (nMin >= nMax || nValue < nMin || nValue > nMax || nInnerWidth <= 0 || nInnerHeight <= 0)
        return;
    const int nRange = nMax - nMin, nPos = nValue - nMin;
    // MulDiv multiplies in 64 bits, so a large range can't overflow the product.
    const int nScaledRight = inner.left + ::MulDiv(nInnerWidth, nPos, nRange);
    if (nKind == editorSolidProgress) {
        FillRect(dc, RECT{inner.left, inner.top, nScaledRight, inner.bottom}, clrBar);
    } else if (nKind == editorBlockProgress) {
        // A block that has been reached only in part is drawn whole. At a quarter of 88 pixels the
        // limit is 22, so blocks start at 0, 10 and 20 and the third ends at 28.
        for (int x = inner.left; x < nScaledRight; x += nBlock + kGap)
            FillRect(dc, RECT{x, inner.top, x + nBlock, inner.bottom}, clrBar);
    } else {
        // A group of a third of the blocks, at least one, slides along the bar. With 9 blocks in
        // 96 pixels the group has 3 and is 28 wide; its offset runs from 0 at the minimum through
        // 34 halfway to 68 at the maximum, where it touches the right end.
        const int nBlocks = std::max(1, ::MulDiv(nCount, 1, 3));
        const int nGroupWidth = nBlocks * (nBlock + kGap) - kGap;
        const int xStart = inner.left + ::MulDiv(nInnerWidth - nGroupWidth, nPos, nRange);
        for (int i = 0; i < nBlocks; ++i) {
            const int x = xStart + i * (nBlock + kGap);
            FillRect(dc, RECT{x, inner.top, x + nBlock, inner.bottom}, clrBar);
        }
    }
}

// ---- The insert mark ----

void CVzTreeCtrl::PaintInsertMark(HTREEITEM, CDC& dc, bool bAfter, COLORREF clr, const RECT& rcRow,
                                  const RECT& rcLabel)
{
    // Both values mean that no colour was chosen for the mark.
    if (clr == kNoColor || clr == CLR_DEFAULT)
        clr = ::GetSysColor(COLOR_BTNTEXT);
    const int y = bAfter ? rcRow.bottom : rcRow.top;
    const int nLeft = rcLabel.left, nRight = rcRow.right;
    // Two pixels high, one on each side of the row's edge, from the start of the label to the end
    // of the row.
    const RECT bar = {nLeft, y - 1, nRight, y + 1};
    // The two ends take three columns each, so a mark narrower than 6 pixels would have them
    // overlap.
    if (!dc.RectVisible(&bar) || nRight - nLeft < 6)
        return;
    FillRect(dc, bar, clr);
    // Three columns at each end, 6, 4 and 2 pixels taller than the bar, point inwards.
    for (int i = 0; i < 3; ++i) {
        // Half of the extra height goes above the bar and half below: 3, 2 and 1 pixels for the
        // three columns.
        const int nExtra = (6 - 2 * i) / 2;
        FillRect(dc, RECT{nLeft + i, bar.top - nExtra, nLeft + i + 1, bar.bottom + nExtra}, clr);
        FillRect(dc, RECT{nRight - 1 - i, bar.top - nExtra, nRight - i, bar.bottom + nExtra}, clr);
    }
}

// ---- The item in the content-expand window ----

LRESULT CVzTreeCtrl::OnPaintItemContent(WPARAM wParam)
{
    const auto* pData = reinterpret_cast<const CVzContentExpandWnd::PAINTITEMCONTENTDATA*>(wParam);
    RECT label = {};
    // The window shows the hover item, so without one, or without a label rectangle, nothing is
    // drawn.
    if (!pData || !pData->m_pDC || !m_hHoverItem || !GetItemPartRect(m_hHoverItem, label, partLabel))
        return 1;
    CDC& dc = *pData->m_pDC;
    const int nSaved = dc.SaveDC();
    if (m_fonts[0].GetSafeHandle())
        dc.SelectObject(&m_fonts[0]);
    dc.SetBkColor(BackgroundColor());
    dc.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    dc.SetBkMode(TRANSPARENT);
    // Moves the origin so that PaintItem can go on using the tree's coordinates. With the label at
    // x = 150 in the tree and its place at 2 in the window, the shift is -148 and the label lands
    // on 2.
    dc.OffsetViewportOrg(pData->m_rcItem.left - label.left, pData->m_rcItem.top - label.top);
    RECT row = {};
    ::GetClientRect(m_wndContentExpand.m_hWnd, &row);
    ::MapWindowPoints(m_wndContentExpand.m_hWnd, m_hWnd, reinterpret_cast<POINT*>(&row), 2);
    // The row passed in is the window's own client area in tree coordinates, so with full-row
    // selection the background fills the window completely. The drop highlight is always left out
    // here.
    PaintItem(m_hHoverItem, dc, row, HasFocusWithin(), !IsItemEffectivelyEnabled(m_hHoverItem),
              IsItemSelected(m_hHoverItem), m_hHoverItem == GetCaretItem(), false);
    // Undoes the moved origin along with the font and colours, as the DC belongs to the sender of
    // the message.
    dc.RestoreDC(nSaved);
    return 1;
}
