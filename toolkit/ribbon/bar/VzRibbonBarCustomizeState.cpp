// CVzRibbonBar section: the quick access toolbar's part of the customize state, after the page's:
// the number of default entries, a list of (command id, entry flags) pairs, one per quick access
// button, and the nodes of the added commands, each a class reference and its archive form. Entry
// flags: bit 0 a default button, bit 1 that button hidden; an added button writes 0.
//
// Both directions walk the same buttons (the content-expand button and buttons without a ribbon node
// skipped), so a default entry lands on the button it was written for. A load reads everything first:
// a damaged archive leaves the toolbar and the page's settings as they were.
#include "toolkit/ribbon/bar/VzRibbonBar.h"

#include "toolkit/ribbon/buttons/VzRibbonButtonGroup.h"
#include "toolkit/ribbon/nodes/VzRibbonNodeKinds.h"

#include <memory>
#include <vector>

namespace {

constexpr DWORD kEntryDefault = 0x01, kEntryHidden = 0x02;

bool IsUserAdded(const CVzRibbonNode& node)
{
    return CVzRibbonNode::stat_IsUserQuickAccess(&node);
}

} // namespace

bool CVzRibbonBar::SerializeCustomizeState(CArchive& ar, bool bRethrow)
{
    const bool bAbove = IsQuickAccessToolbarAbove(), bExpanded = IsExpanded();
    if (!CVzRibbonPage::SerializeCustomizeState(ar, bRethrow))
        return false;
    // The quick access buttons with a ribbon node, in order, hidden ones included.
    std::vector<std::pair<CVzBarButton*, CVzRibbonNode*>> buttons;
    for (int i = 0; i < GetQuickAccessButtonCount(false); ++i) {
        CVzBarButton* pButton = GetQuickAccessButton(i, false);
        auto* pNode = DYNAMIC_DOWNCAST(CVzRibbonNode, pButton->GetCmdNode(true));
        if (pButton != m_pQuickAccessExpand && pNode)
            buttons.emplace_back(pButton, pNode);
    }
    try {
        if (ar.IsStoring()) {
            CList<DWORD, DWORD> entries;
            std::vector<CVzRibbonNode*> added;
            for (const auto& [pButton, pNode] : buttons) {
                entries.AddTail(pButton->GetCmdID());
                if (IsUserAdded(*pNode)) {
                    entries.AddTail(DWORD(0));
                    added.push_back(pNode);
                } else {
                    entries.AddTail((pButton->GetStyle() & CVzBarButton::kStyleHidden) ? kEntryDefault | kEntryHidden
                                                                                        : kEntryDefault);
                }
            }
            ar << DWORD(buttons.size() - added.size());
            entries.Serialize(ar);
            ar << DWORD(added.size());
            for (CVzRibbonNode* pNode : added) {
                ar.WriteClass(pNode->GetRuntimeClass());
                pNode->Serialize(ar);
            }
            return true;
        }

        ResetLayout();
        DWORD dwDefaults = 0, dwAdded = 0;
        ar >> dwDefaults;
        CList<DWORD, DWORD> entries;
        entries.Serialize(ar);
        // Pairs only: an odd list cannot have been written.
        if (entries.GetCount() % 2)
            AfxThrowArchiveException(CArchiveException::badIndex);
        ar >> dwAdded;
        std::vector<std::unique_ptr<CVzRibbonNode>> nodes;
        for (DWORD i = 0; i < dwAdded; ++i) {
            CRuntimeClass* pClass = ar.ReadClass(RUNTIME_CLASS(CVzRibbonNode));
            std::unique_ptr<CObject> pObject(pClass ? pClass->CreateObject() : nullptr);
            auto* pNode = DYNAMIC_DOWNCAST(CVzRibbonNode, pObject.get());
            if (!pNode)
                AfxThrowArchiveException(CArchiveException::badClass);
            pObject.release();
            nodes.emplace_back(pNode);
            pNode->Serialize(ar);
        }

        // What was added goes, every default button shows; the defaults remain in order.
        std::vector<CVzBarButton*> defaults;
        for (const auto& [pButton, pNode] : buttons) {
            if (IsUserAdded(*pNode)) {
                RemoveQuickAccessButton(pButton);
            } else {
                pButton->ModifyStyle(0, CVzBarButton::kStyleHidden);
                defaults.push_back(pButton);
            }
        }
        size_t nDefault = 0, nNode = 0;
        for (POSITION pos = entries.GetHeadPosition(); pos;) {
            const DWORD dwId = entries.GetNext(pos), dwFlags = entries.GetNext(pos);
            if (dwFlags & kEntryDefault) {
                if (nDefault < defaults.size()) {
                    CVzBarButton* pButton = defaults[nDefault++];
                    if ((dwFlags & kEntryHidden) && pButton->GetCmdID() == dwId)
                        pButton->ModifyStyle(CVzBarButton::kStyleHidden);
                }
            } else if (nNode < nodes.size()) {
                // An added entry without a stored node is skipped.
                AppendUserQuickAccessNode(nodes[nNode++].release());
            }
        }
        AfterQuickAccessChange();
        return true;
    } catch (CException* pException) {
        // A damaged ribbon part leaves the page's settings as they were.
        SetQuickAccessToolbarAbove(bAbove, false);
        SetExpanded(bExpanded, false);
        if (bRethrow)
            throw;
        pException->Delete();
        return false;
    }
}
