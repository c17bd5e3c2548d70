/*
 * Joins a string cell with a masked-edit behaviour, so that the mask settings are copied and
 * archived along with the text. Assign and Serialize let the string cell do its part first and
 * then transfer the rules, flags, prompt character and mask. Both set the mask last, after the
 * settings it is applied with.
 */
#include "toolkit/grid/cells/text/VzGridCellStringMasked.h"

#include "framework/include/AfxArchive.h"
#include "toolkit/grid/cells/model/VzGridCellOwnEditor.h"
#include "toolkit/grid/editors/VzGridInplaceEditMasked.h"

IMPLEMENT_SERIAL(CVzGridCellStringMasked, CVzGridCellString, VERSIONABLE_SCHEMA | 1)

CVzGridCellStringMasked::CVzGridCellStringMasked(CVzGridDataProvider* pDataProvider)
    : CVzGridCellString(pDataProvider), CVzEditWithBehavior::CBehaviorMasked(nullptr, _T(""))
{
}

void CVzGridCellStringMasked::stat_CopyMaskSettings(CVzEditWithBehavior::CBehaviorMasked& target,
                                                    CVzEditWithBehavior::CBehaviorMasked& source)
{
    // Without this check, RemoveAll would empty the source's rules before they are appended.
    if (&target == &source)
        return;
    CharRuleArray& rules = target.RulesRef();
    rules.RemoveAll();
    rules.Append(source.RulesRef());
    target.SetFlag2(source.GetFlag2());
    target.SetFlag0(source.GetFlag0());
    target.SetFlag1(source.GetFlag1());
    target.SetPromptChar(source.GetPromptChar());
    target.SetMask(source.GetMask());
}

void CVzGridCellStringMasked::Assign(const CVzGridCell& other)
{
    CVzGridCellString::Assign(other);
    // The cast away from const is needed because the copy takes a non-const source; it only reads
    // from it.
    if (auto* pMasked = dynamic_cast<const CVzGridCellStringMasked*>(&other))
        stat_CopyMaskSettings(*this, const_cast<CVzGridCellStringMasked&>(*pMasked));
}

void CVzGridCellStringMasked::Serialize(CArchive& ar)
{
    CVzGridCellString::Serialize(ar);
    if (ar.IsStoring()) {
        // The three flags are packed into one number: flag 2 and flag 1 without flag 0 give 0x1 |
        // 0x4 = 0x5. Loading must read the fields in the order written here: options, prompt,
        // mask, rules.
        const DWORD dwOptions = (GetFlag2() ? kArchivedSelectNextGroup : 0) |
                                (GetFlag0() ? kArchivedInsert : 0) | (GetFlag1() ? kArchivedShowPrompts : 0);
        ar << dwOptions << DWORD(GetPromptChar()) << GetMask();
        RulesRef().Serialize(ar);
        return;
    }
    DWORD dwOptions = 0, dwPrompt = 0;
    CString strMask;
    ar >> dwOptions >> dwPrompt >> strMask;
    // Everything is read into locals first, so an archive exception up to this point leaves the
    // cell's present mask settings alone.
    CharRuleArray rules;
    rules.Serialize(ar);
    // The archive keeps a rule's character and colour only: the built-in rules get their checks back.
    CVzEditWithBehavior::CBehaviorMasked defaults(nullptr, _T(""));
    const CharRuleArray& defaultRules = defaults.RulesRef();
    for (INT_PTR i = 0; i < rules.GetSize(); ++i) {
        const INT_PTR nDefault = defaultRules.FindRule(rules[i].m_chMask);
        // Rules are matched by mask character. One that no built-in rule uses stays as loaded, and
        // a check already present is not replaced.
        if (nDefault >= 0 && !rules[i].m_pfnCheck) {
            rules[i].m_pfnCheck = defaultRules[nDefault].m_pfnCheck;
            rules[i].m_pfnConvert = defaultRules[nDefault].m_pfnConvert;
        }
    }
    RulesRef().RemoveAll();
    RulesRef().Append(rules);
    SetFlag2((dwOptions & kArchivedSelectNextGroup) != 0);
    SetFlag0((dwOptions & kArchivedInsert) != 0);
    SetFlag1((dwOptions & kArchivedShowPrompts) != 0);
    SetPromptChar(WCHAR(dwPrompt));
    SetMask(strMask);
}

HWND CVzGridCellStringMasked::CreateInplaceEdit(const GridCellPlace& place, HWND hWndParent,
                                                const CRect& rcEditor, int nPrevColumn, int nPrevRow)
{
    return VzNewCellEditor<CVzGridInplaceEditMasked>(this, place, hWndParent, rcEditor, nPrevColumn, nPrevRow);
}
