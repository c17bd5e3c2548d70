// The skinned looks' group buttons in the quick-access bar: a group placed there shows as one small
// button, framed by the quick-access group skin of its state (the collapsed group's where the set has
// none) with the group's small icon in its middle, or its text where it has no icon.
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/paint/ops/ribbon/VzRibbonPaintText.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_Impl.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonGroup.h"
#include "toolkit/ribbon/nodes/VzRibbonNode.h"

namespace {

constexpr RECT kQuickAccessGroupPadding = {3, 3, 3, 3};
// States of the skins: at rest, hovered, pushed, its menu open.
constexpr int kStateNormal = 0, kStateHover = 1, kStatePushed = 2, kStateOpen = 3;

int QuickAccessGroupState(CVzRibbonButtonGroup& group)
{
    if (CVzToolControlBar::g_pTrackingMenuButton == &group)
        return kStateOpen;
    if (group.IsPressed())
        return kStatePushed;
    if (group.IsHover() && !group.IsDisabled() && !CVzToolControlBar::g_pTrackingMenuButton)
        return kStateHover;
    return kStateNormal;
}

// The group's small icon, made from its large one when it has none.
CVzCmdIcon* SmallIconOf(CVzRibbonButtonGroup& group, SIZE size)
{
    CVzRibbonNode* pNode = group.GetRibbonNode();
    if (!pNode)
        return nullptr;
    CVzCmdIcon& small = pNode->GetSmallIcon();
    if (small.IsEmpty() && !pNode->GetLargeIcon().IsEmpty())
        small.AssignScaled(pNode->GetLargeIcon(), size);
    return small.IsEmpty() ? nullptr : &small;
}

} // namespace

bool CVzPaintManagerOffice2007_Impl::PaintRibbonQuickAccessGroup(CDC& dc, const RECT& rect,
                                                                 CVzRibbonButtonGroup* pGroup, LPARAM)
{
    if (::IsRectEmpty(&rect) || !dc.RectVisible(&rect))
        return true;
    if (IsHighContrast() || !pGroup)
        return false;
    const int nState = QuickAccessGroupState(*pGroup);
    CVzBitmap* pSkin = &m_arrBmpRibbonQatGroup[nState];
    if (pSkin->IsEmpty())
        pSkin = &m_arrBmpRibbonCollapsedGroup[nState];
    if (pSkin->IsEmpty())
        return false;
    const SIZE size = pSkin->GetSize();
    pSkin->AlphaBlendNineParts(dc.m_hDC, rect, RECT{0, 0, size.cx, size.cy}, kQuickAccessGroupPadding,
                               CVzBitmap::NinePartsStretch, true, false);
    const CRect rc(rect);
    CVzCmdIcon* pIcon = SmallIconOf(*pGroup, GetRibbonButtonIconSize(pGroup, 0));
    if (!pIcon)
        pIcon = pGroup->GetIcon();
    if (pIcon && !pIcon->IsEmpty()) {
        const CSize icon = pIcon->GetSize();
        pIcon->PaintRect(this, dc.m_hDC,
                         CRect(CPoint(rc.left + (rc.Width() - icon.cx) / 2, rc.top + (rc.Height() - icon.cy) / 2),
                               icon),
                         0, 255);
        return true;
    }
    // Without an icon the button was measured around its text: the text shows in its place.
    CFont* pOldFont = dc.SelectObject(&fontExtra1);
    const COLORREF clrOld = dc.SetTextColor(m_clrRibbonButtonText);
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    CRect rcText = rc;
    dc.DrawText(VzRibbonPaintText::Clean(pGroup->GetText()), &rcText,
                DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    dc.SetBkMode(nOldMode);
    dc.SetTextColor(clrOld);
    dc.SelectObject(pOldFont);
    return true;
}
