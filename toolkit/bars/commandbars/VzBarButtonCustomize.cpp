// The bar button's part in customization: the command nodes it follows, the options a node carries,
// the initial node that describes the button to the customize site, and the site's drop highlight.
#include "toolkit/bars/commandbars/VzBarButton.h"

#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/bars/customize/VzCustomizeSite.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/menus/site/VzFieldResizeCursor.h"

namespace {

using NODE = CVzCustomizeCmdTreeNode;

// Node flags that mirror the button's options.
constexpr DWORD kNodeAppendMdiWindows = 0x20, kNodeSeparatedDropDown = 0x40, kNodeAutoChangeId = 0x80,
                kNodeNoRotate = 0x100, kNodeNotInShowHideList = 0x200, kNodeCtrlVertical = 0x40000;

// A command item's extra flags that mean the same as the node flags (CreateInitialCmdNode).
struct ItemFlagToNode
{
    DWORD dwItem;
    DWORD dwNode;
};
// Each pair is copied in both directions: an item with 0x800 gives its node 0x1000, and an item
// without it has 0x1000 cleared. The two columns are separate numberings, so 0x8000 as an item bit
// becomes node bit 0x10000, while node bit 0x8000 comes from item bit 0x4000.
constexpr ItemFlagToNode kItemFlagsToNode[] = {
    {0x800, 0x1000},      {0x40000000, 0x2000000}, {0x80000000, 0x4000000}, {0x20000000, 0x100000},
    {0x4000, 0x8000},     {0x8000, 0x10000},       {0x10000, 0x20000},
};

// The texts a button that changes its command gives its node: the command's tool-bar text, else its
// menu text, else none.
CString AutoChangeText(const CVzCmdItem* pItem)
{
    // Without an item the callers still store the result, so the node's texts become empty rather
    // than keeping the previous command's.
    if (!pItem)
        return CString();
    return pItem->m_sToolbarText.IsEmpty() ? pItem->m_sMenuText : pItem->m_sToolbarText;
}

} // namespace

// ---- Options that a node carries ----

bool CVzBarButton::IsSeparatedDropDown() const
{
    // The node wins outright: while one is followed, a clear node flag answers false even if the
    // button's own option bit is set. The other option getters below follow the same rule.
    return m_pCmdNode ? (m_pCmdNode->GetStyle() & kNodeSeparatedDropDown) != 0
                      : (m_nOptionFlags & kOptSeparatedDropDown) != 0;
}

void CVzBarButton::SetSeparatedDropDown(bool bOn)
{
    // Read before either write, since the getter answers from the very flags changed below.
    const bool bOld = IsSeparatedDropDown();
    if (m_pCmdNode)
        m_pCmdNode->ModifyStyle(bOn ? kNodeSeparatedDropDown : 0, bOn ? 0 : kNodeSeparatedDropDown);
    // The button's own bit is written even when a node took the flag, so the option still holds
    // once the button follows no node.
    m_nOptionFlags = bOn ? BYTE(m_nOptionFlags | kOptSeparatedDropDown) : BYTE(m_nOptionFlags & ~kOptSeparatedDropDown);
    if (bOld != bOn)
        SyncCtrl();
}

bool CVzBarButton::IsAutoChangeID() const
{
    return m_pCmdNode ? (m_pCmdNode->GetStyle() & kNodeAutoChangeId) != 0 : (m_nOptionFlags & kOptAutoChangeId) != 0;
}

void CVzBarButton::SetAutoChangeID(bool bOn)
{
    const bool bOld = IsAutoChangeID();
    if (m_pCmdNode)
        m_pCmdNode->ModifyStyle(bOn ? kNodeAutoChangeId : 0, bOn ? 0 : kNodeAutoChangeId);
    m_nOptionFlags = bOn ? BYTE(m_nOptionFlags | kOptAutoChangeId) : BYTE(m_nOptionFlags & ~kOptAutoChangeId);
    if (bOld != bOn)
        SyncCtrl();
}

bool CVzBarButton::IsNoRotateVerticalLayout() const
{
    // Panel mode answers true whatever the node and the option bit say. The setter still stores
    // both, and they count again when the bar leaves that mode.
    if (m_pBar && (m_pBar->m_nBarFlags & CVzToolControlBar::kBarPanelMode))
        return true;
    return m_pCmdNode ? (m_pCmdNode->GetStyle() & kNodeNoRotate) != 0 : (m_nOptionFlags & kOptNoRotate) != 0;
}

void CVzBarButton::SetNoRotateVerticalLayout(bool bOn)
{
    const bool bOld = IsNoRotateVerticalLayout();
    if (m_pCmdNode)
        m_pCmdNode->ModifyStyle(bOn ? kNodeNoRotate : 0, bOn ? 0 : kNodeNoRotate);
    m_nOptionFlags = bOn ? BYTE(m_nOptionFlags | kOptNoRotate) : BYTE(m_nOptionFlags & ~kOptNoRotate);
    if (bOld != bOn)
        SyncCtrl();
}

bool CVzBarButton::IsCtrlVisibleVertically() const
{
    return m_pCmdNode ? (m_pCmdNode->GetStyle() & kNodeCtrlVertical) != 0 : (m_nOptionFlags & kOptCtrlVertical) != 0;
}

void CVzBarButton::SetCtrlVisibleVertically(bool bOn)
{
    if (m_pCmdNode)
        m_pCmdNode->ModifyStyle(bOn ? kNodeCtrlVertical : 0, bOn ? 0 : kNodeCtrlVertical);
    m_nOptionFlags = bOn ? BYTE(m_nOptionFlags | kOptCtrlVertical) : BYTE(m_nOptionFlags & ~kOptCtrlVertical);
    // IsCtrlShown depends on this flag for a vertically placed button, so the sync is what shows
    // or hides the control after the change.
    SyncCtrl();
}

void CVzBarButton::SyncHiddenToNode()
{
    if (!m_pBar || !m_pCmdNode)
        return;
    if (m_dwStyle & kStyleHidden)
        m_pCmdNode->ModifyStyle(NODE::kStyleHidden, 0);
    else
        m_pCmdNode->ModifyStyle(0, NODE::kStyleHidden);
}

// ---- Nodes ----

void CVzBarButton::SetCmdNode(CVzCustomizeCmdTreeNode* pNode)
{
    // Stored before the test below, because IsAutoChangeID reads the flag from the node now
    // followed, not from the former one.
    m_pCmdNode = pNode;
    // The bar's window is needed because the command item is looked up in that window's profile.
    if (!pNode || !IsAutoChangeID() || !m_pBar || !m_pBar->m_hWnd)
        return;
    const CString strText = AutoChangeText(GetCmdItem());
    pNode->SetToolbarText(strText);
    pNode->SetMenuText(strText);
}

void CVzBarButton::ApplyCmdNode(CVzCustomizeCmdTreeNode* pNode)
{
    if (!pNode)
        pNode = m_pInitialCmdNode;
    if (!pNode)
        return;
    // The basic id goes first; the second call passes bEffectiveOnly, so the effective id can
    // differ from the basic one.
    SetCmdID(pNode->GetCmdID(false), false, false);
    SetCmdID(pNode->GetCmdID(true), true, false);
    // Options are only switched on here: a flag the node lacks leaves the button's option as it
    // was. Each setter also writes the flag into the node the button follows, which need not be
    // the node applied.
    const DWORD dwStyle = pNode->GetStyle();
    if (dwStyle & kNodeAppendMdiWindows)
        SetAppendMdiWindowsMenu(true);
    if (dwStyle & kNodeSeparatedDropDown)
        SetSeparatedDropDown(true);
    if (dwStyle & kNodeAutoChangeId)
        SetAutoChangeID(true);
    if (dwStyle & kNodeNoRotate)
        SetNoRotateVerticalLayout(true);
    // Done after the ids are set, since GetCmdItem looks up the effective id. The texts go to the
    // followed node, not to the one passed in.
    if (IsAutoChangeID() && m_pCmdNode) {
        const CString strText = AutoChangeText(GetCmdItem());
        m_pCmdNode->SetToolbarText(strText);
        m_pCmdNode->SetMenuText(strText);
    }
}

CVzCustomizeCmdTreeNode* CVzBarButton::CreateInitialCmdNode(CVzCustomizeSite* pSite, CVzCustomizeCmdTreeNode* pParent)
{
    // A separator gets no node of its own; it survives as the group-start flag of the button that
    // follows it.
    if (IsSeparator())
        return nullptr;
    // Both links are cleared first so that the option getters used below answer from the button's
    // own bits and not from an earlier node. The followed node stays null on return until
    // SetCmdNode gives one.
    m_pInitialCmdNode = m_pCmdNode = nullptr;
    NODE* pNode = pSite ? pSite->CreateCmdTreeNode(m_nBasicCmdId, m_nEffectiveCmdId)
                        : new NODE(m_nBasicCmdId, m_nEffectiveCmdId);
    m_pInitialCmdNode = pNode;
    if (pParent)
        pParent->InsertNode(pNode, -1, pSite);
    // With a separator at index 3, the button at index 4 starts a group. Index 0 and a button not
    // on a bar (-1) have no predecessor to look at.
    const int nIndex = m_pBar ? m_pBar->FindButtonIndex(this) : -1;
    const CVzBarButton* pBefore = m_pBar && nIndex > 0 ? m_pBar->GetButton(nIndex - 1) : nullptr;
    if (pBefore && pBefore->IsSeparator())
        pNode->ModifyStyle(NODE::kStyleGroupStart);
    const CVzCmdItem* pItem = GetCmdItem();
    const DWORD dwExtra = pItem ? pItem->m_dwStateFlags : 0;
    if (pItem) {
        pNode->SetToolbarText(pItem->m_sToolbarText);
        pNode->SetMenuText(pItem->m_sMenuText);
        pNode->SetUserValue(pItem->m_nValue1);
        pNode->SetFieldWidth(pItem->m_nTextFieldWidth);
        pNode->SetDropDownWidth(pItem->m_nDropDownWidth);
        pNode->SetDropDownHeight(pItem->m_nDropDownHeight);
    }
    // An option is set when either the button or its command item asks for it. Item bits must not
    // be passed on as they are: 0x40000 in the item means automatic command change, but in the
    // node it means a control shown vertically.
    DWORD dwAdd = 0;
    if (IsAppendMdiWindowsMenu())
        dwAdd |= kNodeAppendMdiWindows;
    if (IsSeparatedDropDown() || (dwExtra & 0x20000))
        dwAdd |= kNodeSeparatedDropDown;
    if (IsAutoChangeID() || (dwExtra & 0x40000))
        dwAdd |= kNodeAutoChangeId;
    if (IsNoRotateVerticalLayout() || (dwExtra & 0x80000))
        dwAdd |= kNodeNoRotate;
    if (IsCtrlVisibleVertically() || (dwExtra & 0x200000))
        dwAdd |= kNodeCtrlVertical;
    if (dwExtra & 0x100000)
        dwAdd |= kNodeNotInShowHideList;
    pNode->ModifyStyle(dwAdd);
    // The field kinds exclude one another, so each case also clears the styles of the others. The
    // default, taken too when there is no item, clears them all and 0x4000.
    switch (dwExtra & CVzCmdItem::kFieldKindMask) {
    case CVzCmdItem::kTextFieldWithList:
        pNode->ModifyStyle(NODE::kStyleTextField | NODE::kStyleComboField, NODE::kStyleDateField);
        break;
    case CVzCmdItem::kDateField:
        pNode->ModifyStyle(NODE::kStyleTextField | NODE::kStyleDateField, NODE::kStyleComboField);
        break;
    case CVzCmdItem::kTextField:
        pNode->ModifyStyle(NODE::kStyleTextField, NODE::kStyleComboField | NODE::kStyleDateField);
        break;
    default:
        pNode->ModifyStyle(0, NODE::kStyleTextField | NODE::kStyleComboField | NODE::kStyleDateField | 0x4000);
        break;
    }
    for (const ItemFlagToNode& bits : kItemFlagsToNode)
        pNode->ModifyStyle((dwExtra & bits.dwItem) ? bits.dwNode : 0, (dwExtra & bits.dwItem) ? 0 : bits.dwNode);
    // Has to follow the switch, whose default case clears 0x4000. One of the node bits 0x80000,
    // 0x2000 or 0x800 is enough, together with the item's 0x2000.
    if ((pNode->GetStyle() & 0x82800) && (dwExtra & 0x2000))
        pNode->ModifyStyle(0x4000);
    // The menu's items move into the node, after which the button holds no menu handle. Loading
    // comes first because SetMenu replaces the handle and the pop-up flag used here.
    if (m_hMenu) {
        pNode->LoadFromMenu(m_pBar, pSite, m_hMenu, (m_nLayoutFlags & kLayoutMenuPopup) != 0);
        SetMenu(nullptr, true, true);
    }
    return pNode;
}

// ---- Key tip and the site's drop highlight ----

const CVzCustomizeCmdKeyTip* CVzBarButton::GetKeyTipObject() const
{
    // Through the virtual getter: a button may take its node from elsewhere (the ribbon's file button
    // follows its bar's file node).
    const CVzCustomizeCmdTreeNode* pNode = GetCmdNode();
    return pNode ? pNode->GetKeyTip(true) : nullptr;
}

bool CVzBarButton::IsCustomizeDropHighlight() const
{
    CVzCustomizeSite* pSite = m_pBar ? m_pBar->GetBarCustomizeSite() : nullptr;
    // The site knows the highlighted button by its address, so at most one button per site
    // matches.
    return pSite && pSite->GetDropHighlight() == LPARAM(this);
}

void CVzBarButton::SetCustomizeDropHighlight()
{
    CVzCustomizeSite* pSite = m_pBar ? m_pBar->GetBarCustomizeSite() : nullptr;
    if (IsSeparator() || !pSite)
        return;
    pSite->SetDropHighlight(LPARAM(this), m_pBar->m_hWnd);
    RedrawButton(false);
}

bool CVzBarButton::CanStartCommandDrag() const
{
    // A button whose hosted control has a live window cannot be dragged, and through
    // OnCustomizeDragOver it is no drop target either. A control without a window does not prevent
    // it.
    if (IsSeparator() || (CtrlGet() && CtrlGet()->m_hWnd))
        return false;
    return m_pCmdNode != nullptr;
}

int CVzBarButton::OnCustomizeDragOver(CPoint point, bool bMayOpenMenu) const
{
    if (IsSeparator() || !CanStartCommandDrag() || !m_pCmdNode || !m_pBar)
        return 0;
    const bool bHorz = (m_pBar->GetBarStyle() & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
    const int nStart = bHorz ? m_rc.left : m_rc.top;
    const int nLength = bHorz ? m_rc.Width() : m_rc.Height();
    const int nAt = bHorz ? point.x : point.y;
    // The quarter and the half are rounded down separately and the last part takes the rest. For a
    // start of 100 and a length of 23 they are 5 and 11: up to 105 gives -1, 106 to 115 gives -2,
    // and 116 onwards gives 1.
    const int nSide = nAt <= nStart + nLength / 4 ? -1 : nAt < nStart + nLength / 4 + nLength / 2 ? -2 : 1;
    if (CVzCustomizeSite* pSite = m_pBar->GetBarCustomizeSite()) {
        // The menu only accompanies the drag; the side is returned whether one is opened or
        // closed. The site takes screen coordinates, hence the converted copies.
        if (bMayOpenMenu && HasCustomizeMenu() && m_pBar->m_hWnd) {
            CRect rcScreen = m_rc;
            m_pBar->ClientToScreen(&rcScreen);
            CPoint ptScreen = point;
            m_pBar->ClientToScreen(&ptScreen);
            pSite->ShowCustomizePopup(m_pCmdNode, m_pBar, ptScreen.x, ptScreen.y, GetTrackPopupFlags(),
                                      &rcScreen);
        } else {
            pSite->CloseCustomizePopup();
        }
    }
    return nSide;
}

bool CVzBarButton::HasCustomizeMenu() const
{
    // Colour and undo-redo pop-ups are no menus of commands.
    const DWORD dwOwnContent = NODE::kStyleColor | NODE::kStyleUndoRedo;
    return m_pCmdNode && IsAbleToTrackMenu() && !(m_pCmdNode->GetStyle() & dwOwnContent);
}

bool CVzBarButton::OnCustomizeSetCursor(CPoint point)
{
    // The base HitTestResizeEdge answers 0, so only a kind that overrides it can get past this
    // test.
    if (!IsCustomizeDropHighlight() || !m_pCmdNode ||
        !(m_pCmdNode->GetStyle() & NODE::kStyleResizableField) || !HitTestResizeEdge(point))
        return false;
    VzSetFieldResizeCursor();
    return true;
}
