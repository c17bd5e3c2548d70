// CVzCustomizeCmdTreeNode, in sections: construction; ids and copies; tips; style, texts and icons;
// tree; loading from a menu. The archive is in VzCustomizeCmdTreeNodeArchive.cpp.
#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"

#include "toolkit/bars/commandbars/VzCustomizeCloneBySerialize.h"
#include "toolkit/bars/customize/VzCustomizeCommandListBox.h"
#include "toolkit/bars/customize/VzCustomizeSite.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/core/commands/VzCmdProfile.h"

// Builds and edits a tree of command nodes in which a parent owns its children, and a node owns
// its icon and up to two key tips and two screen tips. InsertNode takes a child over and sets its
// parent pointer, and RemoveNodes deletes children with their subtrees; the other removal methods
// end in RemoveNodes. Texts and icons are looked up at the moment of asking, from the node's own
// values and from the command item the caller passes in. A menu is loaded recursively, with
// command items from the frame's profile filling the nodes before they are inserted.
IMPLEMENT_SERIAL(CVzCustomizeCmdTreeNode, CObject, VERSIONABLE_SCHEMA | 1)

namespace {

// The second-variant screen tip of a drop-down node comes from the child holding the effective id.
constexpr DWORD kStyleScreenTipFromChild = 0x80;
// A command item's state bit that forces the command's own icon.
constexpr DWORD kItemStateForceCommandIcon = 0x200;

// Command item state bits and the node style bits they mirror (beyond the field kinds).
struct StyleFromState
{
    DWORD dwState;
    DWORD dwStyle;
};
// AssignFromCmdItem sets or clears the second value according to the first. State 0x40000, for
// example, gives style 0x80, the bit GetScreenTip tests before it asks the children.
constexpr StyleFromState kStylesFromState[] = {
    {0x800, 0x1000},      {0x4000, 0x8000},       {0x8000, 0x10000},      {0x10000, 0x20000},
    {0x20000, 0x40},      {0x40000, 0x80},        {0x80000, 0x100},       {0x100000, 0x200},
    {0x200000, 0x40000},  {0x20000000, 0x100000}, {0x40000000, 0x2000000}, {0x80000000, 0x4000000},
};

CVzCmdIcon* CommandIcon(const CVzCmdItem* pItem)
{
    // A negative index or one past the profile's icon count means the command has no icon, and
    // callers then get null.
    if (!pItem || pItem->m_nIconIndex < 0 || !pItem->m_pProfile ||
        pItem->m_nIconIndex >= pItem->m_pProfile->GetIconCount())
        return nullptr;
    return pItem->m_pProfile->GetIconAt(pItem->m_nIconIndex);
}

} // namespace

// ---- Construction ----

CVzCustomizeCmdTreeNode::CVzCustomizeCmdTreeNode(UINT nBasicCmdId, UINT nEffectiveCmdId,
                                                 CVzCustomizeCmdTreeNode* pParent, DWORD dwStyle,
                                                 LPCTSTR lpszToolbarText, LPCTSTR lpszMenuText, LPCTSTR lpszName,
                                                 LPARAM lUserValue, const CVzCmdIcon* pIcon, int nFieldWidth,
                                                 int nDropDownWidth, int nDropDownHeight)
    : m_nBasicCmdId(nBasicCmdId), m_nEffectiveCmdId(nEffectiveCmdId), m_pParent(pParent), m_dwStyle(dwStyle),
      m_sToolbarText(lpszToolbarText ? lpszToolbarText : L""), m_sMenuText(lpszMenuText ? lpszMenuText : L""),
      m_sName(lpszName ? lpszName : L""), m_lUserValue(lUserValue), m_nFieldWidth(nFieldWidth),
      m_nDropDownWidth(nDropDownWidth), m_nDropDownHeight(nDropDownHeight)
{
    // An empty icon counts as none. The parent passed in is merely stored: its child list does not
    // change until InsertNode is called on it.
    if (pIcon && !pIcon->IsEmpty())
        m_icon = *pIcon;
}

CVzCustomizeCmdTreeNode::~CVzCustomizeCmdTreeNode()
{
    // Children go first, and their destructors do the same for their own subtrees. The parent's
    // child list is not touched here, so a listed node has to be removed through its parent rather
    // than deleted directly.
    RemoveNodes(0, -1);
    for (int i = 0; i < 2; ++i) {
        delete m_pKeyTips[i];
        delete m_pScreenTips[i];
    }
}

// ---- Ids and copies ----

UINT CVzCustomizeCmdTreeNode::SetCmdID(UINT nCmdId, bool bEffectiveOnly)
{
    // The old effective id is returned even when the basic id changes too. With ids 100 and 205,
    // setting 300 for both returns 205.
    const UINT nOld = m_nEffectiveCmdId;
    m_nEffectiveCmdId = nCmdId;
    if (!bEffectiveOnly)
        m_nBasicCmdId = nCmdId;
    return nOld;
}

void CVzCustomizeCmdTreeNode::Assign(const CVzCustomizeCmdTreeNode& other)
{
    if (&other == this)
        return;
    // The old children are deleted before anything is read from the source, so the source must not
    // lie below this node. The node's own parent pointer is left as it is.
    RemoveNodes(0, -1);
    m_nBasicCmdId = other.m_nBasicCmdId;
    m_nEffectiveCmdId = other.m_nEffectiveCmdId;
    m_dwStyle = other.m_dwStyle;
    m_dwTipFlags = other.m_dwTipFlags;
    for (int i = 0; i < 2; ++i) {
        // Tips are cloned because both nodes delete theirs in the destructor; a null tip in the
        // source clears the slot here.
        SetKeyTip(i == 0, other.m_pKeyTips[i], true);
        SetScreenTip(i == 0, other.m_pScreenTips[i], true);
    }
    m_sToolbarText = other.m_sToolbarText;
    m_sMenuText = other.m_sMenuText;
    m_sName = other.m_sName;
    m_sDescription = other.m_sDescription;
    m_sCaption = other.m_sCaption;
    m_lUserValue = other.m_lUserValue;
    if (other.m_icon.IsEmpty())
        m_icon.Empty();
    else
        m_icon = other.m_icon;
    m_nFieldWidth = other.m_nFieldWidth;
    m_nDropDownWidth = other.m_nDropDownWidth;
    m_nDropDownHeight = other.m_nDropDownHeight;
    m_sExtraText = other.m_sExtraText;
    // No site is passed to Clone, so the child copies are made with plain new instead of the
    // site's factory.
    for (INT_PTR i = 0; i < other.GetNodeCount(); ++i)
        InsertNode(other.m_arrChildren[i]->Clone(nullptr, true));
}

void CVzCustomizeCmdTreeNode::AssignFromCmdItem(const CVzCmdItem& item, const CVzCmdIcon* pIcon)
{
    m_nBasicCmdId = m_nEffectiveCmdId = item.m_nCmdId;
    m_sToolbarText = item.m_sToolbarText;
    m_sMenuText = item.m_sMenuText;
    if (pIcon && !pIcon->IsEmpty())
        m_icon = *pIcon;
    else
        m_icon.Empty();
    m_lUserValue = item.m_nValue1;
    m_nFieldWidth = item.m_nTextFieldWidth;
    m_nDropDownWidth = item.m_nDropDownWidth;
    m_nDropDownHeight = item.m_nDropDownHeight;
    const DWORD dwState = item.m_dwStateFlags;
    // This bit can only add the drop-down style. A node that already has the style keeps it when
    // the item lacks the bit, unlike the mirrored bits at the end.
    if (dwState & 0x100)
        m_dwStyle |= kStyleDropDown;
    // The field kinds exclude one another, so each case also clears the styles of the others. A
    // text field with a list gets the text and combo styles and loses the date style; an item
    // without a field loses all three and 0x4000.
    switch (dwState & CVzCmdItem::kFieldKindMask) {
    case CVzCmdItem::kTextField:
        m_dwStyle = (m_dwStyle | kStyleTextField) & ~(kStyleComboField | kStyleDateField);
        break;
    case CVzCmdItem::kTextFieldWithList:
        m_dwStyle = (m_dwStyle | kStyleTextField | kStyleComboField) & ~kStyleDateField;
        break;
    case CVzCmdItem::kDateField:
        m_dwStyle = (m_dwStyle | kStyleTextField | kStyleDateField) & ~kStyleComboField;
        break;
    default:
        m_dwStyle &= ~(kStyleTextField | kStyleComboField | kStyleDateField | 0x4000);
        break;
    }
    // Has to follow the switch, because the text field style tested here has just been settled
    // there. State 0x2000 on an item that is no field has no effect.
    if ((dwState & 0x2000) && (m_dwStyle & kStyleTextField))
        m_dwStyle |= 0x4000;
    // Mirrors in both directions: with state 0x20000 present style 0x40 is switched on, without it
    // 0x40 is switched off. Style bits outside the table pass through unchanged.
    for (const StyleFromState& bits : kStylesFromState)
        m_dwStyle = (dwState & bits.dwState) ? (m_dwStyle | bits.dwStyle) : (m_dwStyle & ~bits.dwStyle);
}

CVzCustomizeCmdTreeNode* CVzCustomizeCmdTreeNode::Clone(CVzCustomizeSite* pSite, bool bDeep) const
{
    // An empty icon is passed as null. The copy gets no parent; whoever inserts it sets one. A
    // null from the site's factory is handed on to the caller.
    const CVzCmdIcon* pIcon = m_icon.IsEmpty() ? nullptr : &m_icon;
    CVzCustomizeCmdTreeNode* pCopy =
        pSite ? pSite->CreateCmdTreeNode(m_nBasicCmdId, m_nEffectiveCmdId, nullptr, m_dwStyle, m_sToolbarText,
                                         m_sMenuText, m_sName, m_lUserValue, pIcon, m_nFieldWidth,
                                         m_nDropDownWidth, m_nDropDownHeight)
              : new CVzCustomizeCmdTreeNode(m_nBasicCmdId, m_nEffectiveCmdId, nullptr, m_dwStyle, m_sToolbarText,
                                            m_sMenuText, m_sName, m_lUserValue, pIcon, m_nFieldWidth,
                                            m_nDropDownWidth, m_nDropDownHeight);
    if (pCopy && bDeep)
        pCopy->CloneChildrenFrom(pSite, *this);
    return pCopy;
}

INT_PTR CVzCustomizeCmdTreeNode::CloneChildrenFrom(CVzCustomizeSite* pSite, const CVzCustomizeCmdTreeNode& other)
{
    // Copying from itself must stop here, since the next step would delete the very children to be
    // copied.
    if (&other == this)
        return GetNodeCount();
    RemoveNodes(0, -1);
    // A child the site does not create is skipped, so the count returned can be lower than the
    // source's.
    for (INT_PTR i = 0; i < other.GetNodeCount(); ++i)
        if (CVzCustomizeCmdTreeNode* pChild = other.m_arrChildren[i]->Clone(pSite, true))
            InsertNode(pChild, -1, pSite);
    return GetNodeCount();
}

CVzCustomizeCmdTreeNode* CVzCustomizeCmdTreeNode::CloneBySerialize() const
{
    return VzCustomizeClone::CloneBySerialize(*this);
}

// ---- Tips ----

void CVzCustomizeCmdTreeNode::SetKeyTip(bool bFirst, CVzCustomizeCmdKeyTip* pTip, bool bClone)
{
    // Without bClone the node takes ownership of the pointer passed in. With it the copy is made
    // before the old tip is deleted, so even the node's current tip may be passed.
    CVzCustomizeCmdKeyTip*& rpTip = m_pKeyTips[bFirst ? 0 : 1];
    if (pTip && bClone) {
        auto* pCopy = new CVzCustomizeCmdKeyTip;
        pCopy->AssignFrom(*pTip);
        pTip = pCopy;
    }
    // Setting the pointer already held must not delete it, or the slot would keep a dead object.
    if (rpTip != pTip)
        delete rpTip;
    rpTip = pTip;
}

CVzCustomizeCmdKeyTip* CVzCustomizeCmdTreeNode::DetachKeyTip(bool bFirst)
{
    CVzCustomizeCmdKeyTip* pTip = m_pKeyTips[bFirst ? 0 : 1];
    // Clearing the slot hands ownership to the caller; otherwise the destructor would delete the
    // tip as well.
    m_pKeyTips[bFirst ? 0 : 1] = nullptr;
    return pTip;
}

CVzCustomizeCmdScreenTip* CVzCustomizeCmdTreeNode::DetachScreenTip(bool bFirst)
{
    CVzCustomizeCmdScreenTip* pTip = m_pScreenTips[bFirst ? 0 : 1];
    m_pScreenTips[bFirst ? 0 : 1] = nullptr;
    return pTip;
}

CVzCustomizeCmdScreenTip* CVzCustomizeCmdTreeNode::GetScreenTip(bool bFirst) const
{
    // The first variant falls back to the second, and so also to the child lookup below.
    if (bFirst)
        return m_pScreenTips[0] ? m_pScreenTips[0] : GetScreenTip(false);
    // Applies while the node stands for another command than its basic one. With basic id 100 and
    // effective id 205, the tip of the direct child with basic id 205 is used; if there is no such
    // child or it has no tip, the node's own second tip is returned.
    if ((m_dwStyle & kStyleScreenTipFromChild) && m_nBasicCmdId != m_nEffectiveCmdId) {
        for (INT_PTR i = 0; i < GetNodeCount(); ++i) {
            const CVzCustomizeCmdTreeNode* pChild = m_arrChildren[i];
            if (pChild->GetCmdID(false) == m_nEffectiveCmdId && pChild->GetOwnScreenTip(false))
                return pChild->GetOwnScreenTip(false);
        }
    }
    return m_pScreenTips[1];
}

void CVzCustomizeCmdTreeNode::SetScreenTip(bool bFirst, CVzCustomizeCmdScreenTip* pTip, bool bClone)
{
    CVzCustomizeCmdScreenTip*& rpTip = m_pScreenTips[bFirst ? 0 : 1];
    if (pTip && bClone) {
        auto* pCopy = new CVzCustomizeCmdScreenTip;
        pCopy->AssignFrom(*pTip);
        pTip = pCopy;
    }
    if (rpTip != pTip)
        delete rpTip;
    rpTip = pTip;
}

// ---- Style, texts and icons ----

DWORD CVzCustomizeCmdTreeNode::ModifyStyle(DWORD dwAdd, DWORD dwRemove)
{
    const DWORD dwOld = m_dwStyle;
    // Removal is applied after adding, so a bit present in both masks ends up cleared.
    m_dwStyle = (m_dwStyle | dwAdd) & ~dwRemove;
    return dwOld;
}

DWORD CVzCustomizeCmdTreeNode::ModifyTipFlags(DWORD dwAdd, DWORD dwRemove)
{
    const DWORD dwOld = m_dwTipFlags;
    m_dwTipFlags = (m_dwTipFlags | dwAdd) & ~dwRemove;
    return dwOld;
}

CString CVzCustomizeCmdTreeNode::GetToolbarText(const CVzCmdItem* pCmdItem, bool bIgnoreStyle) const
{
    const DWORD dwMode = GetDisplayMode();
    // In these two modes a button with an icon shows no text. The icon lookup may ask for the text
    // again, but it does so with bIgnoreStyle set, which skips this test and keeps the two methods
    // from calling each other endlessly.
    if (!bIgnoreStyle && (dwMode == kDisplayDefault || dwMode == kDisplayTextInMenus) &&
        const_cast<CVzCustomizeCmdTreeNode*>(this)->GetToolbarIcon(pCmdItem, false))
        return CString();
    // The node's own texts come before the command's. A node with no toolbar text but the menu
    // text "Open" gives "Open", even if the command's toolbar text is "Open file".
    if (!m_sToolbarText.IsEmpty())
        return m_sToolbarText;
    if (!m_sMenuText.IsEmpty())
        return m_sMenuText;
    if (pCmdItem && !pCmdItem->m_sToolbarText.IsEmpty())
        return pCmdItem->m_sToolbarText;
    return pCmdItem ? pCmdItem->m_sMenuText : CString();
}

bool CVzCustomizeCmdTreeNode::QueryDisplayTextAndIcon(LPCTSTR lpszProfileName, CVzCustomizeSite* pSite,
                                                      const CVzCmdItem* pCmdItem, CString& strText, CVzCmdIcon* pIcon,
                                                      int nWidth, int nHeight)
{
    // A command the site does not let the user drag is refused before the text or icon of the
    // caller is touched.
    if (pSite && pCmdItem && !pSite->IsCommandDraggable(*pCmdItem))
        return false;
    strText.Empty();
    // Here the command's preferred text comes first and the node's own texts serve as the
    // fallback, the reverse of GetToolbarText.
    if (pCmdItem)
        pCmdItem->GetPreferredText(strText);
    if (strText.IsEmpty())
        strText = GetToolbarText(pCmdItem, true);
    if (strText.IsEmpty())
        strText = GetMenuText(pCmdItem);
    // Turns the text into one plain line: "&Save\tCtrl+S" becomes "Save Ctrl+S". Doubled
    // ampersands vanish too, so "A && B" keeps just its two spaces.
    for (TCHAR ch : {_T('\r'), _T('\n'), _T('\t')})
        strText.Replace(ch, _T(' '));
    strText.Remove(_T('&'));
    if (!pIcon)
        return true;
    pIcon->Empty();
    // The icon is looked up in the profile by the basic id; the node's own icon is not consulted.
    // Without a profile name the caller's icon stays empty and the result is still true.
    const CVzCmdIcon* pCommandIcon =
        lpszProfileName ? g_CmdManager->CmdGetIconPtr(lpszProfileName, GetCmdID(false)) : nullptr;
    if (pCommandIcon && !pCommandIcon->IsEmpty())
        *pIcon = *pCommandIcon;
    if (!pIcon->IsEmpty() && nWidth > 0 && nHeight > 0)
        pIcon->ScaleAll(CSize(nWidth, nHeight));
    return true;
}

int CVzCustomizeCmdTreeNode::AddToListBox(CVzCustomizeCommandListBox& list, int nPos, bool bSelf,
                                          bool bRecursive)
{
    if (bSelf) {
        // A node whose id is zero or negative as a signed number is added as a null entry. A
        // position of zero or more moves on past the new entry, while a negative one is passed
        // along unchanged.
        const int nIndex = list.AddNode(int(GetCmdID(false)) > 0 ? this : nullptr, nPos);
        if (nPos >= 0 && nIndex >= 0)
            nPos = nIndex + 1;
    }
    if (bRecursive)
        for (INT_PTR i = 0; i < GetNodeCount(); ++i)
            nPos = GetNodeAt(i)->AddToListBox(list, nPos, true, true);
    return nPos;
}

CString CVzCustomizeCmdTreeNode::GetMenuText(const CVzCmdItem* pCmdItem, bool /*bIgnoreStyle*/) const
{
    // The same chain as for the toolbar, with the menu text ahead of the toolbar text at both
    // levels.
    if (!m_sMenuText.IsEmpty())
        return m_sMenuText;
    if (!m_sToolbarText.IsEmpty())
        return m_sToolbarText;
    if (pCmdItem && !pCmdItem->m_sMenuText.IsEmpty())
        return pCmdItem->m_sMenuText;
    return pCmdItem ? pCmdItem->m_sToolbarText : CString();
}

CVzCmdIcon* CVzCustomizeCmdTreeNode::GetToolbarIcon(const CVzCmdItem* pCmdItem, bool bUseCommand)
{
    // With bUseCommand the command's icon wins over the display mode too; without one the normal
    // rules below apply.
    if (bUseCommand)
        if (CVzCmdIcon* pIcon = CommandIcon(pCmdItem))
            return pIcon;
    // Text mode hides the icon only if there is a text to show, so a button without texts keeps
    // its icon.
    if (GetDisplayMode() == kDisplayTextAlways && !GetToolbarText(pCmdItem, true).IsEmpty())
        return nullptr;
    // When the command insists on its own icon, the node's icon is not used even if the command
    // has none, and the result is null.
    if (pCmdItem && (pCmdItem->m_dwStateFlags & kItemStateForceCommandIcon))
        return CommandIcon(pCmdItem);
    // The pointer may lead to the node's own member, so it must not be deleted and is good only
    // while the node lives.
    return m_icon.IsEmpty() ? CommandIcon(pCmdItem) : &m_icon;
}

CVzCmdIcon* CVzCustomizeCmdTreeNode::GetMenuIcon(const CVzCmdItem* pCmdItem, bool bUseCommand)
{
    if (bUseCommand)
        if (CVzCmdIcon* pIcon = CommandIcon(pCmdItem))
            return pIcon;
    const DWORD dwMode = GetDisplayMode();
    // Menus drop the icon in one mode more than toolbars do, again provided there is a text to
    // take its place.
    if ((dwMode == kDisplayTextInMenus || dwMode == kDisplayTextAlways) && !GetMenuText(pCmdItem).IsEmpty())
        return nullptr;
    if (pCmdItem && (pCmdItem->m_dwStateFlags & kItemStateForceCommandIcon))
        return CommandIcon(pCmdItem);
    return m_icon.IsEmpty() ? CommandIcon(pCmdItem) : &m_icon;
}

bool CVzCustomizeCmdTreeNode::HasToolbarImage(const CVzCmdItem* pCmdItem)
{
    if (m_dwStyle & (kStyleTextField | kStyleComboField | kStyleDateField))
        return false;
    return GetToolbarIcon(pCmdItem, false) != nullptr;
}

CVzCmdIcon* CVzCustomizeCmdTreeNode::GetMenuIconForItem(bool bOwnIcon, const CVzCmdItem* pCmdItem)
{
    // This lookup decides whether there is an icon at all. After that bOwnIcon makes the node's
    // own icon the answer even while it is empty; without the flag an empty one gives null.
    CVzCmdIcon* pFound = GetToolbarIcon(pCmdItem, true);
    if (!pFound)
        return nullptr;
    if (pCmdItem && (pCmdItem->m_dwStateFlags & kItemStateForceCommandIcon))
        return pFound;
    if (!bOwnIcon && m_icon.IsEmpty())
        return nullptr;
    return &m_icon;
}

LPARAM CVzCustomizeCmdTreeNode::SetUserValue(LPARAM lValue)
{
    const LPARAM lOld = m_lUserValue;
    m_lUserValue = lValue;
    return lOld;
}

// ---- Tree ----

CVzCustomizeCmdTreeNode* CVzCustomizeCmdTreeNode::SetParent(CVzCustomizeCmdTreeNode* pParent)
{
    CVzCustomizeCmdTreeNode* pOld = m_pParent;
    // Only the back pointer changes; neither the old nor the new parent's child list is updated.
    m_pParent = pParent;
    return pOld;
}

CVzCustomizeCmdTreeNode* CVzCustomizeCmdTreeNode::GetNodeAt(INT_PTR nIndex) const
{
    // A bad index throws here, whereas the search and removal methods answer with -1, 0 or false.
    if (nIndex < 0 || nIndex >= GetNodeCount())
        AfxThrowInvalidArgException();
    return m_arrChildren[nIndex];
}

INT_PTR CVzCustomizeCmdTreeNode::GetChildIndex(const CVzCustomizeCmdTreeNode* pNode) const
{
    // The parent pointer rules out foreign nodes without a scan. The scan is still needed, as
    // SetParent can set the pointer without listing the node.
    if (!pNode || pNode->m_pParent != this)
        return -1;
    for (INT_PTR i = 0; i < GetNodeCount(); ++i)
        if (m_arrChildren[i] == pNode)
            return i;
    return -1;
}

void CVzCustomizeCmdTreeNode::InsertNode(CVzCustomizeCmdTreeNode* pNode, INT_PTR nPos, CVzCustomizeSite* pSite)
{
    if (!pNode)
        return;
    // A negative position or one beyond the end appends. The node now belongs to this one and must
    // not be listed under another parent, or it would be deleted twice.
    if (nPos < 0 || nPos > GetNodeCount())
        nPos = GetNodeCount();
    m_arrChildren.InsertAt(nPos, pNode);
    pNode->m_pParent = this;
    // The style stays on when the children are removed later; RemoveNodes does not clear it.
    m_dwStyle |= kStyleDropDown;
    if (pSite)
        pSite->OnNodeInserted(this);
}

INT_PTR CVzCustomizeCmdTreeNode::RemoveNodes(INT_PTR nFirst, INT_PTR nCount)
{
    if (nFirst < 0 || nFirst >= GetNodeCount())
        return 0;
    // A negative count means up to the end, and one that is too large is cut. With five children,
    // removing 10 from index 3 deletes two.
    if (nCount < 0 || nFirst + nCount > GetNodeCount())
        nCount = GetNodeCount() - nFirst;
    for (INT_PTR i = 0; i < nCount; ++i)
        delete m_arrChildren[nFirst + i];
    m_arrChildren.RemoveAt(nFirst, nCount);
    return nCount;
}

void CVzCustomizeCmdTreeNode::RemoveFromParent(bool bFixGroup)
{
    // Parent and index are kept in locals because the removal deletes this very object; after it
    // no member may be used, and the caller's pointer is dead.
    CVzCustomizeCmdTreeNode* pParent = m_pParent;
    const INT_PTR nIndex = pParent ? pParent->GetChildIndex(this) : -1;
    if (nIndex < 0)
        return;
    pParent->RemoveNodes(nIndex, 1);
    // The next sibling has moved into the freed index, and this clears its group start.
    if (bFixGroup && nIndex < pParent->GetNodeCount())
        pParent->m_arrChildren[nIndex]->ModifyStyle(0, kStyleGroupStart);
}

void CVzCustomizeCmdTreeNode::RemoveFromParentMovingGroupStart()
{
    CVzCustomizeCmdTreeNode* pParent = m_pParent;
    const INT_PTR nIndex = pParent ? pParent->GetChildIndex(this) : -1;
    if (nIndex < 0)
        return;
    // The neighbour is looked up first, since this node no longer exists after the removal.
    CVzCustomizeCmdTreeNode* pNext =
        nIndex + 1 < pParent->GetNodeCount() ? pParent->m_arrChildren[nIndex + 1] : nullptr;
    // The first child carries no group start, so a neighbour moving to index 0 loses it. Elsewhere
    // the neighbour inherits it: with A, B, C and a group starting at B, removing B makes C start
    // the group.
    if (pNext && nIndex == 0)
        pNext->ModifyStyle(0, kStyleGroupStart);
    else if (pNext && (m_dwStyle & kStyleGroupStart))
        pNext->ModifyStyle(kStyleGroupStart);
    // Passes false so that the group start just handed over is not cleared again.
    RemoveFromParent(false);
}

bool CVzCustomizeCmdTreeNode::SwapNodes(INT_PTR nFirst, INT_PTR nSecond, DWORD dwStyleMask)
{
    if (nFirst < 0 || nSecond < 0 || nFirst >= GetNodeCount() || nSecond >= GetNodeCount())
        return false;
    CVzCustomizeCmdTreeNode* pFirst = m_arrChildren[nFirst];
    CVzCustomizeCmdTreeNode* pSecond = m_arrChildren[nSecond];
    m_arrChildren[nFirst] = pSecond;
    m_arrChildren[nSecond] = pFirst;
    // The masked bits trade places as well and so stay with the position. If only the node at
    // index 0 had a masked bit, the node moved there has it afterwards.
    if (dwStyleMask) {
        const DWORD dwFirst = pFirst->m_dwStyle & dwStyleMask;
        pFirst->m_dwStyle = (pFirst->m_dwStyle & ~dwStyleMask) | (pSecond->m_dwStyle & dwStyleMask);
        pSecond->m_dwStyle = (pSecond->m_dwStyle & ~dwStyleMask) | dwFirst;
    }
    return true;
}

INT_PTR CVzCustomizeCmdTreeNode::RemoveNodesInIdRange(bool bEffective, UINT nFirstId, UINT nLastId,
                                                      bool bRecursive)
{
    INT_PTR nRemoved = 0;
    // Runs backwards so that a removal does not shift the children still to be visited. Both range
    // ends are included, and a removed child counts as one whatever its subtree held.
    for (INT_PTR i = GetNodeCount() - 1; i >= 0; --i) {
        CVzCustomizeCmdTreeNode* pChild = m_arrChildren[i];
        const UINT nId = pChild->GetCmdID(bEffective);
        if (nId >= nFirstId && nId <= nLastId)
            nRemoved += RemoveNodes(i, 1);
        else if (bRecursive)
            nRemoved += pChild->RemoveNodesInIdRange(bEffective, nFirstId, nLastId, true);
    }
    return nRemoved;
}

CString CVzCustomizeCmdTreeNode::GetTextOfKind(int nKind) const
{
    // The toolbar kind goes through GetToolbarText and may yield the menu text; the other kinds
    // compare the stored text as it is, and an unknown kind means the name.
    switch (nKind) {
    case kFindToolbarText:
        return GetToolbarText(nullptr);
    case kFindMenuText:
        return m_sMenuText;
    default:
        return m_sName;
    }
}

INT_PTR CVzCustomizeCmdTreeNode::FindNodeByText(LPCTSTR lpszText, int nKind, INT_PTR nStart) const
{
    const CString strText = lpszText ? lpszText : L"";
    // The start index itself is skipped, so passing the last hit finds the next one: 2 continues
    // at 3. The last index finds nothing more, while a start out of range begins at 0.
    const INT_PTR nFrom = nStart < 0 || nStart >= GetNodeCount() ? 0 : nStart + 1;
    for (INT_PTR i = nFrom; i < GetNodeCount(); ++i)
        if (m_arrChildren[i]->GetTextOfKind(nKind) == strText)
            return i;
    return -1;
}

INT_PTR CVzCustomizeCmdTreeNode::FindNodeByTextBackward(LPCTSTR lpszText, int nKind, INT_PTR nStart) const
{
    const CString strText = lpszText ? lpszText : L"";
    // Mirrors the forward search: a start of 0 leaves nothing to look at, and one out of range
    // begins with the last child.
    const INT_PTR nFrom = nStart < 0 || nStart >= GetNodeCount() ? GetNodeCount() - 1 : nStart - 1;
    for (INT_PTR i = nFrom; i >= 0; --i)
        if (m_arrChildren[i]->GetTextOfKind(nKind) == strText)
            return i;
    return -1;
}

INT_PTR CVzCustomizeCmdTreeNode::FindNodeById(UINT nCmdId, INT_PTR nStart, bool bEffective) const
{
    const INT_PTR nFrom = nStart < 0 || nStart >= GetNodeCount() ? 0 : nStart + 1;
    for (INT_PTR i = nFrom; i < GetNodeCount(); ++i)
        if (m_arrChildren[i]->GetCmdID(bEffective) == nCmdId)
            return i;
    return -1;
}

INT_PTR CVzCustomizeCmdTreeNode::FindNodeByIdBackward(UINT nCmdId, INT_PTR nStart, bool bEffective) const
{
    const INT_PTR nFrom = nStart < 0 || nStart >= GetNodeCount() ? GetNodeCount() - 1 : nStart - 1;
    for (INT_PTR i = nFrom; i >= 0; --i)
        if (m_arrChildren[i]->GetCmdID(bEffective) == nCmdId)
            return i;
    return -1;
}

CVzCustomizeCmdTreeNode* CVzCustomizeCmdTreeNode::FindNodeByIdDeep(UINT nCmdId, INT_PTR nStart, bool bEffective,
                                                                   bool bRecursive) const
{
    // Direct children are checked before deeper levels. The start index counts for this level
    // alone; the descent below enters each child's subtree, including those before the start.
    const INT_PTR nIndex = FindNodeById(nCmdId, nStart, bEffective);
    if (nIndex >= 0)
        return m_arrChildren[nIndex];
    if (!bRecursive)
        return nullptr;
    for (INT_PTR i = 0; i < GetNodeCount(); ++i)
        if (CVzCustomizeCmdTreeNode* pFound = m_arrChildren[i]->FindNodeByIdDeep(nCmdId, -1, bEffective, true))
            return pFound;
    return nullptr;
}

bool CVzCustomizeCmdTreeNode::IsAncestorOf(const CVzCustomizeCmdTreeNode* pNode) const
{
    // Climbs the parent pointers from the node, which makes a node no ancestor of itself and gives
    // false for null.
    for (const CVzCustomizeCmdTreeNode* p = pNode ? pNode->m_pParent : nullptr; p; p = p->m_pParent)
        if (p == this)
            return true;
    return false;
}

bool CVzCustomizeCmdTreeNode::HasDropDown() const
{
    constexpr DWORD kDropDownStyles = kStyleDropDown | kStyleColor | kStyleUndoRedo | kStyleComboField |
                                      kStyleDateField;
    return (m_dwStyle & kDropDownStyles) != 0 || GetNodeCount() > 0;
}

// ---- Loading from a menu ----

bool CVzCustomizeCmdTreeNode::LoadFromMenu(CWnd* pFrame, CVzCustomizeSite* pSite, HMENU hMenu, bool bFirstSubMenu)
{
    // Menu resources often wrap a popup in a bar; this steps into the submenu at position 0, and a
    // missing one fails the check below.
    if (hMenu && bFirstSubMenu)
        hMenu = ::GetSubMenu(hMenu, 0);
    LPCTSTR lpszProfile = pFrame && pFrame->m_hWnd ? g_CmdManager->ProfileNameFromWnd(pFrame->m_hWnd) : nullptr;
    CVzCmdProfile* pProfile = lpszProfile ? g_CmdManager->ProfileGetPtr(lpszProfile) : nullptr;
    if (!hMenu || !::IsMenu(hMenu) || !pProfile)
        return false;
    // The old children go only after menu and profile have been checked, so those failures leave
    // the tree as it was. A failure while reading items leaves the nodes loaded so far.
    RemoveNodes(0, -1);
    return LoadMenuItems(*pProfile, pSite, hMenu);
}

bool CVzCustomizeCmdTreeNode::LoadMenuItems(CVzCmdProfile& profile, CVzCustomizeSite* pSite, HMENU hMenu)
{
    // The same state bit that AssignFromCmdItem turns into the drop-down style.
    constexpr UINT kCommandStatePopup = 0x100;
    bool bGroupStart = false;
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i) {
        TCHAR szText[1024] = {};
        // Set up anew for each item because GetMenuItemInfo writes its results, including the text
        // length, into the structure.
        MENUITEMINFO info = {sizeof(MENUITEMINFO)};
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
        info.dwTypeData = szText;
        info.cch = _countof(szText) - 1;
        if (!::GetMenuItemInfo(hMenu, UINT(i), TRUE, &info))
            return false;
        if (info.fType & MFT_SEPARATOR) {
            // A separator makes no node but marks the next item as a group start. One at the very
            // top is ignored, and one at the end has no effect.
            bGroupStart = i > 0;
            continue;
        }
        CString strText = szText;
        const int nTab = strText.Find(_T('\t'));
        // Cuts the shortcut part: "Open\tCtrl+O" becomes "Open".
        if (nTab >= 0)
            strText = strText.Left(nTab);
        const DWORD dwGroup = bGroupStart ? kStyleGroupStart : 0;
        bGroupStart = false;
        CVzCustomizeCmdTreeNode* pNode = nullptr;
        if (info.hSubMenu) {
            // A popup gets its id from a command allocated for it in the profile, and that command
            // carries the popup's text.
            CVzCmdItem* pItem = profile.CmdAllocPtr(0);
            if (!pItem)
                return false;
            pItem->SetBasic(true);
            pItem->m_dwStateFlags |= kCommandStatePopup;
            pItem->m_sToolbarText = pItem->m_sMenuText = strText;
            const UINT nId = pItem->m_nCmdId;
            pNode = pSite ? pSite->CreateCmdTreeNode(nId, nId, nullptr, kStyleMenuPopup | dwGroup, strText, strText)
                          : new CVzCustomizeCmdTreeNode(nId, nId, nullptr, kStyleMenuPopup | dwGroup, strText,
                                                        strText);
            // Inserted before its submenu is read, so that the tree already owns the node if the
            // recursion fails.
            InsertNode(pNode, -1, pSite);
            if (!pNode->LoadMenuItems(profile, pSite, info.hSubMenu))
                return false;
            continue;
        }
        // An id that is zero or negative as a signed number ends the whole load, not just this
        // item.
        if (int(info.wID) <= 0)
            return false;
        const CVzCmdItem* pItem = profile.CmdGetPtr(info.wID);
        pNode = pSite ? pSite->CreateCmdTreeNode(info.wID, info.wID) : new CVzCustomizeCmdTreeNode(info.wID, info.wID);
        if (pItem)
            pNode->AssignFromCmdItem(*pItem);
        // Comes after the command's values, which would otherwise overwrite the menu's own text;
        // an item without text keeps the command's.
        if (!strText.IsEmpty())
            pNode->m_sToolbarText = pNode->m_sMenuText = strText;
        pNode->m_dwStyle |= dwGroup;
        InsertNode(pNode, -1, pSite);
    }
    return true;
}
