// The command tree node's archive: ids, style (with the marker that tips follow), the tips each behind
// its class reference, texts, field values, the children each behind its class reference, the icon.
#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"

#include "framework/include/afxpriv.h"

namespace {

// Nodes are read inside nodes; a hostile archive nesting deeper than any real menu would overflow the
// stack, so deeper trees are refused as a bad archive.
constexpr int kMaxTreeDepth = 64;
thread_local int t_nTreeDepth = 0;

class TreeDepthGuard
{
public:
    TreeDepthGuard()
    {
        if (++t_nTreeDepth > kMaxTreeDepth) {
            --t_nTreeDepth;
            AfxThrowArchiveException(CArchiveException::badIndex);
        }
    }
    ~TreeDepthGuard() { --t_nTreeDepth; }
    TreeDepthGuard(const TreeDepthGuard&) = delete;
    TreeDepthGuard& operator=(const TreeDepthGuard&) = delete;
};

// A new object of a class derived from pBase, read behind its class reference.
template <class T> T* ReadTaggedObject(CArchive& ar, CRuntimeClass* pBase)
{
    UINT nSchema = 0;
    CRuntimeClass* pClass = ar.ReadClass(pBase, &nSchema);
    CObject* pObject = pClass ? pClass->CreateObject() : nullptr;
    if (!pObject)
        AfxThrowArchiveException(CArchiveException::badClass);
    ar.SetObjectSchema(nSchema);
    try {
        pObject->Serialize(ar);
    } catch (...) {
        delete pObject;
        throw;
    }
    return static_cast<T*>(pObject);
}

void WriteTaggedObject(CArchive& ar, const CObject& object)
{
    ar.WriteClass(object.GetRuntimeClass());
    const_cast<CObject&>(object).Serialize(ar);
}

} // namespace

void CVzCustomizeCmdTreeNode::SerializeTips(CArchive& ar)
{
    if (ar.IsStoring()) {
        for (int i = 0; i < 2; ++i)
            if (m_pKeyTips[i])
                WriteTaggedObject(ar, *m_pKeyTips[i]);
        for (int i = 0; i < 2; ++i)
            if (m_pScreenTips[i])
                WriteTaggedObject(ar, *m_pScreenTips[i]);
        return;
    }
    const DWORD dwKeyBits[2] = {kTipKeyFirst, kTipKeySecond};
    const DWORD dwScreenBits[2] = {kTipScreenFirst, kTipScreenSecond};
    for (int i = 0; i < 2; ++i)
        if (m_dwTipFlags & dwKeyBits[i])
            m_pKeyTips[i] = ReadTaggedObject<CVzCustomizeCmdKeyTip>(ar, RUNTIME_CLASS(CVzCustomizeCmdKeyTip));
    for (int i = 0; i < 2; ++i)
        if (m_dwTipFlags & dwScreenBits[i])
            m_pScreenTips[i] = ReadTaggedObject<CVzCustomizeCmdScreenTip>(ar, RUNTIME_CLASS(CVzCustomizeCmdScreenTip));
}

void CVzCustomizeCmdTreeNode::Serialize(CArchive& ar)
{
    TreeDepthGuard depth;
    if (ar.IsStoring()) {
        m_dwTipFlags &= ~kTipPresenceMask;
        m_dwTipFlags |= (m_pKeyTips[0] ? kTipKeyFirst : 0) | (m_pKeyTips[1] ? kTipKeySecond : 0) |
                        (m_pScreenTips[0] ? kTipScreenFirst : 0) | (m_pScreenTips[1] ? kTipScreenSecond : 0);
        const DWORD dwStyle = m_dwTipFlags ? (m_dwStyle | kStyleTipsArchived) : (m_dwStyle & ~kStyleTipsArchived);
        ar << DWORD(m_nBasicCmdId) << DWORD(m_nEffectiveCmdId) << dwStyle;
        if (dwStyle & kStyleTipsArchived) {
            ar << m_dwTipFlags;
            SerializeTips(ar);
        }
        ar << m_sToolbarText << m_sMenuText << m_sName << m_sDescription << m_sCaption;
        ar << DWORD(m_lUserValue) << DWORD(m_nFieldWidth) << DWORD(m_nDropDownWidth) << DWORD(m_nDropDownHeight);
        ar << m_sExtraText;
        ar << DWORD(GetNodeCount());
        for (INT_PTR i = 0; i < GetNodeCount(); ++i)
            WriteTaggedObject(ar, *m_arrChildren[i]);
    } else {
        // The node keeps its place in its tree: a bar's current tree is read where it stands.
        RemoveNodes(0, -1);
        for (int i = 0; i < 2; ++i) {
            SetKeyTip(i == 0, nullptr, false);
            SetScreenTip(i == 0, nullptr, false);
        }
        DWORD dwBasic = 0, dwEffective = 0, dwStyle = 0;
        ar >> dwBasic >> dwEffective >> dwStyle;
        m_nBasicCmdId = dwBasic;
        m_nEffectiveCmdId = dwEffective;
        m_dwStyle = dwStyle & ~kStyleTipsArchived;
        m_dwTipFlags = 0;
        if (dwStyle & kStyleTipsArchived) {
            ar >> m_dwTipFlags;
            SerializeTips(ar);
        }
        ar >> m_sToolbarText >> m_sMenuText >> m_sName >> m_sDescription >> m_sCaption;
        DWORD dwUser = 0, dwFieldWidth = 0, dwDropDownWidth = 0, dwDropDownHeight = 0;
        ar >> dwUser >> dwFieldWidth >> dwDropDownWidth >> dwDropDownHeight;
        m_lUserValue = LPARAM(LONG(dwUser));
        m_nFieldWidth = int(dwFieldWidth);
        m_nDropDownWidth = int(dwDropDownWidth);
        m_nDropDownHeight = int(dwDropDownHeight);
        ar >> m_sExtraText;
        DWORD dwChildren = 0;
        ar >> dwChildren;
        ar.CheckLoadCount(dwChildren);
        for (DWORD i = 0; i < dwChildren; ++i)
            InsertNode(ReadTaggedObject<CVzCustomizeCmdTreeNode>(ar, RUNTIME_CLASS(CVzCustomizeCmdTreeNode)));
        // Inserting marks a parent as having a drop-down; the stored style is what the node had.
        m_dwStyle = dwStyle & ~kStyleTipsArchived;
    }
    m_icon.Serialize(ar);
}
