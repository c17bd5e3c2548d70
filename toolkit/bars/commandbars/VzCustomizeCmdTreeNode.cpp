// A command-tree node: ids, tips, style, texts and the owned child nodes.
#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"

#include "toolkit/core/commands/VzCmdItem.h"

IMPLEMENT_DYNCREATE(CVzCustomizeCmdTreeNode, CObject)

namespace {

CVzCustomizeCmdScreenTip* CloneScreenTip(const CVzCustomizeCmdScreenTip& tip)
{
    auto* pCopy = new CVzCustomizeCmdScreenTip;
    pCopy->m_sCaptionMain = tip.m_sCaptionMain;
    pCopy->m_sTextMain = tip.m_sTextMain;
    pCopy->m_sCaptionSecondary = tip.m_sCaptionSecondary;
    pCopy->m_sTextSecondary = tip.m_sTextSecondary;
    pCopy->m_bmpMain = tip.m_bmpMain;
    pCopy->m_bmpSecondary = tip.m_bmpSecondary;
    pCopy->m_dwFlags = tip.m_dwFlags;
    return pCopy;
}

// The second-variant screen tip of a drop-down node comes from the child holding the effective id.
constexpr DWORD kStyleScreenTipFromChild = 0x80;

} // namespace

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
    if (pIcon && !pIcon->IsEmpty())
        m_icon = *pIcon;
}

CVzCustomizeCmdTreeNode::~CVzCustomizeCmdTreeNode()
{
    RemoveNodes(0, -1);
    for (int i = 0; i < 2; ++i) {
        delete m_pKeyTips[i];
        delete m_pScreenTips[i];
    }
}

// ---- Ids ----

UINT CVzCustomizeCmdTreeNode::SetCmdID(UINT nCmdId, bool bEffectiveOnly)
{
    const UINT nOld = m_nEffectiveCmdId;
    m_nEffectiveCmdId = nCmdId;
    if (!bEffectiveOnly)
        m_nBasicCmdId = nCmdId;
    return nOld;
}

// ---- Tips ----

void CVzCustomizeCmdTreeNode::SetKeyTip(bool bFirst, CVzCustomizeCmdKeyTip* pTip, bool bClone)
{
    CVzCustomizeCmdKeyTip*& rpTip = m_pKeyTips[bFirst ? 0 : 1];
    if (pTip && bClone) {
        auto* pCopy = new CVzCustomizeCmdKeyTip;
        pCopy->AssignFrom(*pTip);
        pTip = pCopy;
    }
    if (rpTip != pTip)
        delete rpTip;
    rpTip = pTip;
}

CVzCustomizeCmdScreenTip* CVzCustomizeCmdTreeNode::GetScreenTip(bool bFirst) const
{
    if (bFirst)
        return m_pScreenTips[0] ? m_pScreenTips[0] : GetScreenTip(false);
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
    if (pTip && bClone)
        pTip = CloneScreenTip(*pTip);
    if (rpTip != pTip)
        delete rpTip;
    rpTip = pTip;
}

// ---- Style, texts ----

DWORD CVzCustomizeCmdTreeNode::ModifyStyle(DWORD dwAdd, DWORD dwRemove)
{
    const DWORD dwOld = m_dwStyle;
    m_dwStyle = (m_dwStyle | dwAdd) & ~dwRemove;
    return dwOld;
}

CString CVzCustomizeCmdTreeNode::GetMenuText(const CVzCmdItem* pCmdItem) const
{
    if (!m_sMenuText.IsEmpty())
        return m_sMenuText;
    if (!m_sToolbarText.IsEmpty())
        return m_sToolbarText;
    if (pCmdItem && !pCmdItem->m_sMenuText.IsEmpty())
        return pCmdItem->m_sMenuText;
    return pCmdItem ? pCmdItem->m_sToolbarText : CString();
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
    m_pParent = pParent;
    return pOld;
}

CVzCustomizeCmdTreeNode* CVzCustomizeCmdTreeNode::GetNodeAt(INT_PTR nIndex) const
{
    if (nIndex < 0 || nIndex >= GetNodeCount())
        AfxThrowInvalidArgException();
    return m_arrChildren[nIndex];
}

INT_PTR CVzCustomizeCmdTreeNode::GetChildIndex(const CVzCustomizeCmdTreeNode* pNode) const
{
    if (!pNode || pNode->m_pParent != this)
        return -1;
    for (INT_PTR i = 0; i < GetNodeCount(); ++i)
        if (m_arrChildren[i] == pNode)
            return i;
    return -1;
}

void CVzCustomizeCmdTreeNode::InsertNode(CVzCustomizeCmdTreeNode* pNode, INT_PTR nPos)
{
    if (!pNode)
        return;
    if (nPos < 0 || nPos > GetNodeCount())
        nPos = GetNodeCount();
    m_arrChildren.InsertAt(nPos, pNode);
    pNode->m_pParent = this;
    m_dwStyle |= kStyleDropDown;
}

INT_PTR CVzCustomizeCmdTreeNode::RemoveNodes(INT_PTR nFirst, INT_PTR nCount)
{
    if (nFirst < 0 || nFirst >= GetNodeCount())
        return 0;
    if (nCount < 0 || nFirst + nCount > GetNodeCount())
        nCount = GetNodeCount() - nFirst;
    for (INT_PTR i = 0; i < nCount; ++i)
        delete m_arrChildren[nFirst + i];
    m_arrChildren.RemoveAt(nFirst, nCount);
    return nCount;
}

bool CVzCustomizeCmdTreeNode::HasDropDown() const
{
    constexpr DWORD kDropDownStyles = kStyleDropDown | kStyleColor | kStyleUndoRedo | kStyleComboField |
                                      kStyleDateField;
    return (m_dwStyle & kDropDownStyles) != 0 || GetNodeCount() > 0;
}
