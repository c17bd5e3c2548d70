// CVzTreeCtrl layout: the eight parts of an item (row, indent zone, expand button, check box, icon,
// label, value, right remainder) from the native label rectangle and the record, the hit test over
// them, and the item walks in display order.
#include "toolkit/controls/tree/VzTreeCtrl.h"

#include "toolkit/controls/tree/VzTreeCtrlItemInfo.h"

#include <algorithm>

// ---- Layout ----

int CVzTreeCtrl::GetCheckBoxWidth()
{
    // An indent of 12 gives a box 16 wide, an indent of 19 one of 19.
    constexpr int kMinimumCheckBoxWidth = 16;
    return std::max(kMinimumCheckBoxWidth, int(GetIndent()));
}

// Measures the text in the font for the item's bold and italic bits, as the native rectangle's
// width knows nothing of the record. An empty label is as wide as its two insets.
int CVzTreeCtrl::GetItemLabelWidth(HTREEITEM hItem)
{
    const CString strLabel = GetItemText(hItem);
    int nWidth = m_nLabelLeftInset + m_nLabelRightInset;
    if (strLabel.IsEmpty())
        return nWidth;
    const TREEITEMINFO_t* pInfo = ItemInfoFindOrCreate(hItem);
    const bool bBold = pInfo && (pInfo->m_nFlags & TREEITEMINFO_t::kBold);
    const bool bItalic = pInfo && (pInfo->m_nFlags & TREEITEMINFO_t::kItalic);
    CWindowDC dc(this);
    CFont& font = m_fonts[(bBold ? kFontBold : 0) | (bItalic ? kFontItalic : 0)];
    // A font that was never created is not selected, and the text is then measured in the window
    // DC's default font.
    CFont* pOldFont = font.GetSafeHandle() ? dc.SelectObject(&font) : nullptr;
    RECT rect = {};
    dc.DrawText(strLabel, &rect, DT_CALCRECT | DT_SINGLELINE);
    if (pOldFont)
        dc.SelectObject(pOldFont);
    // An italic text leans past its advance width.
    constexpr int kItalicOverhang = 3;
    return nWidth + (rect.right - rect.left) + (bItalic ? kItalicOverhang : 0);
}

// Lays the parts out from left to right, starting at the left edge of the native label rectangle.
// Any pointer may be null, and the running position advances all the same. Answers false for a
// null item, one without a native rectangle or one without a record.
bool CVzTreeCtrl::ComputeItemRects(HTREEITEM hItem, RECT* pRow, RECT* pIndent, RECT* pButton, RECT* pCheck,
                                   RECT* pIcon, RECT* pLabel, RECT* pValue, RECT* pRight)
{
    RECT native = {};
    if (!hItem || !m_hWnd || !GetItemRect(hItem, &native, TRUE))
        return false;
    TREEITEMINFO_t* pInfo = ItemInfoFindOrCreate(hItem);
    if (!pInfo)
        return false;
    const RECT client = ClientRectLessBars();
    const int l = native.left, t = native.top, b = native.bottom;
    const int nIndent = int(GetIndent());
    const bool bCheck = pInfo->m_nCheckKind != checkNone;
    CVzCmdIcon* pItemIcon = GetItemIcon(hItem);
    const int* g = m_arrGaps;

    if (pRow)
        *pRow = RECT{client.left, t, client.right, b};
    // One pixel more above and below makes the zones of neighbouring rows overlap. The hit test
    // checks the row rectangle first, so the overlap cannot pick the wrong item.
    if (pIndent)
        *pIndent = RECT{client.left, t - 1, l, b + 1};
    // The button lies inside the indent zone, taking its last indent step.
    if (pButton)
        *pButton = RECT{l - nIndent, t - 1, l, b + 1};

    int x = bCheck ? l + g[gapBeforeCheck] : l;
    if (bCheck) {
        if (pCheck)
            *pCheck = RECT{x, t, x + GetCheckBoxWidth(), b};
        x += GetCheckBoxWidth();
    } else if (pCheck) {
        *pCheck = RECT{};
    }
    // The after-check gap counts here and again before the label when there is no icon.
    x += (pItemIcon ? g[gapBeforeIcon] : 0) + (bCheck ? g[gapAfterCheck] : 0);
    if (pItemIcon) {
        const int cx = pItemIcon->GetSize().cx;
        if (pIcon)
            *pIcon = RECT{x, t, x + cx, b};
        x += cx;
    } else if (pIcon) {
        *pIcon = RECT{};
    }
    // Example with l = 40, a check box 19 wide and no icon, gaps of 2 before the check, 3 after it
    // and 4 before the label: 40 + 2 + 19 + 3 makes x = 64, and 3 + 4 more put the label at 71.
    const int nAfter = pItemIcon ? g[gapAfterIcon] : bCheck ? g[gapAfterCheck] : 0;
    const int nLabelLeft = x + nAfter + g[gapBeforeLabel];
    const int nLabelRight = nLabelLeft + GetItemLabelWidth(hItem);
    if (pLabel)
        *pLabel = RECT{nLabelLeft, t, nLabelRight, b};

    // A negative width counts as no value part.
    const int nValueWidth = std::max(0, pInfo->m_nValueWidth);
    // The extra gaps count only for a value with text and width, yet the width itself is reserved
    // for an empty value too. With the label ending at 120, gaps of 5, 2 and 3 and a width of 50,
    // a shown value spans 127 to 177 and the remainder starts at 180; an empty one spans 125 to
    // 175 with the remainder at 175.
    const bool bShown = nValueWidth >= 1 && !pInfo->m_strValue.IsEmpty();
    const int nValueLeft = nLabelRight + g[gapBeforeValue] + (bShown ? g[gapExtraBeforeValue] : 0);
    const int nValueRight = nValueLeft + nValueWidth;
    if (pValue)
        *pValue = RECT{nValueLeft, t, nValueRight, b + 1};
    if (pRight)
        *pRight = RECT{nValueRight + (bShown ? g[gapAfterValue] : 0), t, client.right, b + 1};
    return true;
}

// Leaves rect untouched when it answers false: for a part number out of range, a failed layout, or
// a check box or icon the item does not have.
bool CVzTreeCtrl::GetItemPartRect(HTREEITEM hItem, RECT& rect, int nPart)
{
    if (nPart < partRow || nPart >= partCount)
        return false;
    RECT parts[partCount] = {};
    if (!ComputeItemRects(hItem, &parts[partRow], &parts[partIndent], &parts[partButton], &parts[partCheck],
                          &parts[partIcon], &parts[partLabel], &parts[partValue], &parts[partRight]))
        return false;
    if (nPart == partCheck && ItemInfoRef(hItem).m_nCheckKind == checkNone)
        return false;
    if (nPart == partIcon && !GetItemIcon(hItem))
        return false;
    rect = parts[nPart];
    return true;
}

// ---- Hit test ----

HTREEITEM CVzTreeCtrl::HitTestItemParts(int x, int y, UINT& nHit)
{
    nHit = kHitNowhere;
    if (!m_hWnd)
        return nullptr;
    RECT client = {};
    GetClientRect(&client);
    const POINT point = {x, y};
    const auto inside = [&point](const RECT& rect) {
        return !::IsRectEmpty(&rect) && ::PtInRect(&rect, point);
    };
    // Starts at the first row scrolled into view, so items above the window cost nothing.
    for (HTREEITEM hItem = GetFirstVisibleItem(); hItem; hItem = GetNextVisibleItem(hItem)) {
        RECT parts[partCount] = {};
        if (!ComputeItemRects(hItem, &parts[partRow], &parts[partIndent], &parts[partButton],
                              &parts[partCheck], &parts[partIcon], &parts[partLabel], &parts[partValue],
                              &parts[partRight]))
            continue;
        // Rows come in descending order, so none after this one can be hit.
        if (parts[partRow].top > client.bottom)
            break;
        if (!inside(parts[partRow]))
            continue;
        // The first match wins, so the button must stand before the indent zone that contains it.
        static constexpr struct
        {
            int nPart;
            UINT nHit;
        } kOrder[] = {{partLabel, kHitLabel},   {partIcon, kHitIcon},
                      {partCheck, kHitCheck},   {partButton, kHitIndent | kHitButton},
                      {partIndent, kHitIndent}, {partValue, kHitValue},
                      {partRight, kHitRight}};
        for (const auto& entry : kOrder)
            if (inside(parts[entry.nPart])) {
                nHit = entry.nHit;
                break;
            }
        // A point in a gap between parts still answers the item, with nHit left at kHitNowhere.
        return hItem;
    }
    return nullptr;
}

// ---- Item walks ----

HTREEITEM CVzTreeCtrl::GetNextTreeItem(HTREEITEM hItem, bool bVisibleOnly)
{
    if (!hItem)
        return nullptr;
    if (!bVisibleOnly || IsItemExpanded(hItem))
        if (const HTREEITEM hChild = GetChildItem(hItem))
            return hChild;
    // Without a child to enter, the next item is the nearest following sibling of the item or of
    // one of its ancestors.
    for (HTREEITEM hUp = hItem; hUp; hUp = GetParentItem(hUp))
        if (const HTREEITEM hNext = GetNextSiblingItem(hUp))
            return hNext;
    return nullptr;
}

// The exact reverse of GetNextTreeItem: a first child leads to its parent, any other item to the
// deepest last descendant of the sibling before it. With bVisibleOnly the descent stops at a
// collapsed item.
HTREEITEM CVzTreeCtrl::GetPrevTreeItem(HTREEITEM hItem, bool bVisibleOnly)
{
    if (!hItem)
        return nullptr;
    HTREEITEM hPrev = GetPrevSiblingItem(hItem);
    if (!hPrev)
        return GetParentItem(hItem);
    // The previous sibling's last descendant.
    while (!bVisibleOnly || IsItemExpanded(hPrev)) {
        HTREEITEM hChild = GetChildItem(hPrev);
        if (!hChild)
            break;
        for (HTREEITEM hNext = GetNextSiblingItem(hChild); hNext; hNext = GetNextSiblingItem(hNext))
            hChild = hNext;
        hPrev = hChild;
    }
    return hPrev;
}

// The search begins after hItem, which is never the answer itself.
HTREEITEM CVzTreeCtrl::GetNextEnabledItem(HTREEITEM hItem, bool bVisibleOnly, bool bTakeDisabled)
{
    for (HTREEITEM hNext = GetNextTreeItem(hItem, bVisibleOnly); hNext;
         hNext = GetNextTreeItem(hNext, bVisibleOnly))
        if (bTakeDisabled || IsItemEffectivelyEnabled(hNext))
            return hNext;
    return nullptr;
}

HTREEITEM CVzTreeCtrl::GetPrevEnabledItem(HTREEITEM hItem, bool bVisibleOnly, bool bTakeDisabled)
{
    for (HTREEITEM hPrev = GetPrevTreeItem(hItem, bVisibleOnly); hPrev;
         hPrev = GetPrevTreeItem(hPrev, bVisibleOnly))
        if (bTakeDisabled || IsItemEffectivelyEnabled(hPrev))
            return hPrev;
    return nullptr;
}

// A positive count walks down, a negative one up, and zero answers hItem. When the items run out
// it answers the last one reached, and pStepsDone tells how many steps were made.
HTREEITEM CVzTreeCtrl::StepItems(HTREEITEM hItem, int nCount, int* pStepsDone, bool bVisibleOnly,
                                 bool bTakeDisabled)
{
    int nDone = 0;
    while (hItem && nDone < std::abs(nCount)) {
        const HTREEITEM hNext = nCount > 0 ? GetNextEnabledItem(hItem, bVisibleOnly, bTakeDisabled)
                                           : GetPrevEnabledItem(hItem, bVisibleOnly, bTakeDisabled);
        if (!hNext)
            break;
        hItem = hNext;
        ++nDone;
    }
    if (pStepsDone)
        *pStepsDone = nDone;
    return hItem;
}

// Walks upwards from hA, so it answers true when hB stands before hA in display order. An item is
// not above itself.
bool CVzTreeCtrl::IsItemAbove(HTREEITEM hA, HTREEITEM hB, bool bVisibleOnly)
{
    if (!hA || !hB)
        return false;
    for (HTREEITEM hItem = GetPrevTreeItem(hA, bVisibleOnly); hItem;
         hItem = GetPrevTreeItem(hItem, bVisibleOnly))
        if (hItem == hB)
            return true;
    return false;
}

// A null or TVI_ROOT ancestor stands for the root item. nDepth limits how many parents are tried:
// 1 tests the direct parent only, 0 none, and a negative value never reaches zero and so climbs to
// the top.
bool CVzTreeCtrl::IsAncestorItem(HTREEITEM hAncestor, HTREEITEM hItem, int nDepth)
{
    if (!hAncestor || hAncestor == TVI_ROOT)
        hAncestor = GetRootItem();
    if (!hAncestor || !hItem)
        return false;
    for (HTREEITEM hUp = GetParentItem(hItem); hUp && nDepth != 0; hUp = GetParentItem(hUp), --nDepth)
        if (hUp == hAncestor)
            return true;
    return false;
}

// In a client area 100 high with rows of 18, five rows end at 90 and the sixth spans 90 to 108:
// the answer is 5, partly visible. At a height of 90 the sixth starts on the edge and does not
// count as partly visible.
int CVzTreeCtrl::CountFullyVisibleItems(bool* pPartlyVisible)
{
    RECT client = {};
    GetClientRect(&client);
    int nCount = 0;
    bool bPartly = false;
    for (HTREEITEM hItem = GetFirstVisibleItem(); hItem; hItem = GetNextVisibleItem(hItem)) {
        RECT label = {};
        if (!GetItemRect(hItem, &label, TRUE))
            break;
        if (label.bottom <= client.bottom) {
            ++nCount;
            continue;
        }
        bPartly = label.top < client.bottom;
        break;
    }
    if (pPartlyVisible)
        *pPartlyVisible = bPartly;
    return nCount;
}

// Takes the last sibling on each level and goes down while that item is expanded. Visible means
// here that no ancestor is collapsed; the item may well be scrolled out of view.
HTREEITEM CVzTreeCtrl::LastVisibleItem()
{
    HTREEITEM hItem = GetRootItem();
    while (hItem) {
        for (HTREEITEM hNext = GetNextSiblingItem(hItem); hNext; hNext = GetNextSiblingItem(hNext))
            hItem = hNext;
        const HTREEITEM hChild = IsItemExpanded(hItem) ? GetChildItem(hItem) : nullptr;
        if (!hChild)
            break;
        hItem = hChild;
    }
    return hItem;
}
