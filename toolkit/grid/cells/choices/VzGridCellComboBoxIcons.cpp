// CVzGridCellComboBox: the image list and the icons its items take from it.
#include "toolkit/grid/cells/choices/VzGridCellComboBox.h"

#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

namespace {

// The icon is emptied first, so a missing list or an index outside it leaves an empty icon, which
// the callers test with IsEmpty.
void TakeImage(const CImageList* pImageList, int nImage, CVzCmdIcon& icon)
{
    icon.Empty();
    if (!pImageList || nImage < 0 || nImage >= pImageList->GetImageCount())
        return;
    if (const HICON hIcon = ::ImageList_GetIcon(pImageList->GetSafeHandle(), nImage, ILD_NORMAL))
        icon.AssignFromHIcon(hIcon, false);
}

} // namespace

CVzGridCellComboBox::~CVzGridCellComboBox() = default;

void CVzGridCellComboBox::SetImageList(CImageList* pImageList)
{
    m_pImageList.reset();
    if (!pImageList || !pImageList->GetSafeHandle() || pImageList->GetImageCount() <= 0)
        return;
    // The cell keeps its own copy, so the caller's list may be destroyed afterwards. If copying
    // fails, the cell is left without a list.
    auto pCopy = std::make_unique<CImageList>();
    if (pCopy->Create(pImageList))
        m_pImageList = std::move(pCopy);
}

void CVzGridCellComboBox::GetItemIcons(int nIndex, CVzCmdIcon& listIcon, CVzCmdIcon& highlightedListIcon,
                                       CVzCmdIcon& cellIcon) const
{
    // A bad index, such as -1 for no selection, becomes image -1 and so three empty icons; callers
    // need no check of their own.
    const ITEM_INFO* pItem = GetItemInfo(nIndex);
    TakeImage(m_pImageList.get(), pItem ? pItem->nListIcon : -1, listIcon);
    TakeImage(m_pImageList.get(), pItem ? pItem->nHighlightedListIcon : -1, highlightedListIcon);
    TakeImage(m_pImageList.get(), pItem ? pItem->nCellIcon : -1, cellIcon);
}

CSize CVzGridCellComboBox::GetIconSize() const
{
    CVzCmdIcon listIcon, highlightedIcon, cellIcon;
    GetItemIcons(GetCurSel(), listIcon, highlightedIcon, cellIcon);
    // PaintIcon chooses between the item's icon and the base's by the same test, so the two must
    // change together.
    return cellIcon.IsEmpty() ? CVzGridCellString::GetIconSize() : CSize(cellIcon.GetSize());
}

void CVzGridCellComboBox::PaintIcon(CDC& dc, const GridCellPlace& place, const CRect& rcIcon)
{
    CVzCmdIcon listIcon, highlightedIcon, cellIcon;
    GetItemIcons(GetCurSel(), listIcon, highlightedIcon, cellIcon);
    if (cellIcon.IsEmpty()) {
        CVzGridCellString::PaintIcon(dc, place, rcIcon);
        return;
    }
    if (rcIcon.IsRectEmpty() || !dc.RectVisible(rcIcon))
        return;
    const CSize size(cellIcon.GetSize());
    // Drawn unscaled from the top left corner: a 16 by 16 icon in a 20 by 20 rectangle leaves 4
    // pixels free on the right and below.
    cellIcon.Paint(g_PaintManagerHolder.GetPaintManager(), dc.GetSafeHdc(), rcIcon.left, rcIcon.top, size.cx,
                   size.cy, CVzCmdIcon::stateNormal);
}
