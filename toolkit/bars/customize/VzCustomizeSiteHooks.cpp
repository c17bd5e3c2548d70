// The customize site's default answers to the controls bars host that do more than leave the control to
// itself: the size of a field's drop-down list, the node text a list choice sets, the text a field
// stores, and the colour button's command.
#include "toolkit/bars/customize/VzCustomizeSite.h"

#include <algorithm>

#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

namespace {
// The drop-down width that means "as wide as the field", and the least list extent.
constexpr int kWidthOfField = -2, kMinListExtent = 10;
} // namespace

// The list's parent is asked through WM_MEASUREITEM for the size of the items; the widest item and
// the sum of the heights are then cut to the node's limits and to the parent's client area. Every
// path returns true.
bool CVzCustomizeSite::CalcFieldDropDownSize(SIZE& size, CVzBarButton* pButton,
                                             CVzCustomizeCmdTreeNode* pNode, CListBox& list)
{
    // Without a usable parent or a node there is nothing to measure with: a list that has a window
    // keeps its present size, one without a window gets 0 by 0.
    CWnd* pParent = list.m_hWnd ? list.GetParent() : nullptr;
    if (!pParent || !::IsWindow(pParent->m_hWnd) || !pNode) {
        CRect rcList(0, 0, 0, 0);
        if (list.m_hWnd)
            list.GetWindowRect(rcList);
        size = rcList.Size();
        return true;
    }
    int nWidthLimit = pNode->GetDropDownWidth();
    // The field's width can only be taken from a button. Without one the limit becomes -1, which
    // sets no limit because only positive values are applied below, and pButton is not touched.
    if (nWidthLimit == kWidthOfField && !pButton)
        nWidthLimit = -1;
    int nHeightLimit = pNode->GetDropDownHeight();
    CRect rcAvailable;
    pParent->GetClientRect(rcAvailable);
    if (auto* pMenu = DYNAMIC_DOWNCAST(CVzPopupMenuWnd, pParent)) {
        RECT rcBorders = {};
        if (CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager())
            pPM->GetMenuBorderMetrics(rcBorders, pMenu);
        rcAvailable.top += rcBorders.top;
        rcAvailable.bottom -= rcBorders.bottom;
        // A list as wide as the field takes its width from the button, so the side borders matter
        // only when the width comes from the items.
        if (nWidthLimit != kWidthOfField) {
            rcAvailable.left += rcBorders.left;
            rcAvailable.right -= rcBorders.right;
        }
    }
    int nAvailableWidth = rcAvailable.Width();
    if (nWidthLimit > 0)
        nAvailableWidth = std::min(nAvailableWidth, nWidthLimit);
    nHeightLimit = std::min(nHeightLimit, rcAvailable.Height());
    int nWidest = 0, nSum = 0;
    for (int i = 0; i < list.GetCount(); ++i) {
        // The widest item is not needed at the field's width, so measuring may stop once the
        // height is filled. Otherwise all items must be measured.
        if (nWidthLimit == kWidthOfField && nHeightLimit > 0 && nSum >= nHeightLimit)
            break;
        MEASUREITEMSTRUCT measure = {ODT_LISTBOX, UINT(list.GetDlgCtrlID()),     UINT(i), 0,
                                     0,           ULONG_PTR(list.GetItemData(i))};
        pParent->SendMessage(WM_MEASUREITEM, WPARAM(measure.CtlID), LPARAM(&measure));
        nWidest = std::max(nWidest, int(measure.itemWidth));
        // With a limit of 100 and items 30 high the sum runs 30, 60, 90, 120 and then stops; the
        // last step cuts it to 100.
        if (nHeightLimit > 0 && nSum < nHeightLimit)
            nSum += int(measure.itemHeight);
    }
    if (nWidthLimit == kWidthOfField) {
        size.cx = pButton->GetRect().Width();
    } else {
        // The scroll bar is added before the cut, so the available width has the last word: 80
        // plus a bar of 17 under a limit of 90 gives 90.
        size.cx = std::max(nWidest, kMinListExtent) + ::GetSystemMetrics(SM_CXVSCROLL);
        if (nAvailableWidth > 0)
            size.cx = std::min<LONG>(size.cx, nAvailableWidth);
    }
    size.cy = std::max(nSum, kMinListExtent);
    if (nHeightLimit > 0)
        size.cy = std::min(size.cy, LONG(nHeightLimit));
    return true;
}

bool CVzCustomizeSite::OnPopupListBoxSelEndOK(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode,
                                              CListBox& list)
{
    // Only a list without a button is handled here, and it must store strings, since GetText would
    // otherwise yield item data.
    if (pButton || !pNode || !list.m_hWnd || !(list.GetStyle() & LBS_HASSTRINGS))
        return false;
    const int nSelected = list.GetCurSel();
    if (list.GetCount() <= 0 || nSelected < 0)
        return false;
    CString strItem;
    list.GetText(nSelected, strItem);
    SetCommandText(nullptr, pNode, pNode->m_sExtraText, strItem);
    // The result is false after a stored choice too, so it does not tell the caller whether the
    // text changed.
    return false;
}

void CVzCustomizeSite::SetCommandText(CVzBarButton* /*pButton*/, CVzCustomizeCmdTreeNode* /*pNode*/,
                                      CString& strFieldText, LPCTSTR lpszNew)
{
    strFieldText = lpszNew ? lpszNew : _T("");
    // The message is posted, not sent, so the handler that is now running returns before the menu
    // is cancelled.
    if (CVzPopupMenuWnd* pTracked = CVzPopupMenuWnd::stat_GetTrackedMenu())
        if (pTracked->m_hWnd)
            pTracked->PostMessage(WM_CANCELMODE);
}

bool CVzCustomizeSite::CallButtonHookIfFlag(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode, bool bFlag,
                                            COLORREF clr, LPARAM /*lNotifyValue*/)
{
    // Without the flag the hook is skipped and the answer is true; with it the answer is the
    // hook's own.
    if (!bFlag)
        return true;
    return OnColorButtonSetColor(pButton, pNode, clr, true);
}
