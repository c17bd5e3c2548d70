// CVzPropertyValueMixedCompound, in sections: construction, members and combining, parts, texts and
// parsing, reset.
#include "toolkit/grid/property/compound/VzPropertyValueMixedCompound.h"

#include "toolkit/grid/property/compound/VzPropertyValueCompound.h"

// Keeps one combined row in step with the compound values behind it. CombineWith is the way in: it
// takes a source as member, then feeds each of the source's children into the part of the same
// name, creating that part on first sight, so nested compounds grow a matching tree by recursion.
// Texts and parsing work on the members and not on the parts, while a reset runs over both.
// Members are borrowed from their stores; a part is owned, has this value as parent and is given
// up through RemoveParts.
IMPLEMENT_DYNCREATE(CVzPropertyValueMixedCompound, CVzPropertyValueMixed)

// ---- Construction ----

CVzPropertyValueMixedCompound::CVzPropertyValueMixedCompound(LPCTSTR pszName) : CVzPropertyValueMixed(pszName)
{
}

CVzPropertyValueMixedCompound::~CVzPropertyValueMixedCompound()
{
    // A count of -1 stands for all parts. In a destructor the call binds to this class's own
    // RemoveParts, and the base destructor sees to the members afterwards.
    RemoveParts(0, -1);
}

// ---- Members and combining ----

bool CVzPropertyValueMixedCompound::InsertItem(CVzPropertyItem* pItem, int nIndex)
{
    return InsertMember(pItem, nIndex, false);
}

void CVzPropertyValueMixedCompound::CombineWith(CVzPropertyItem* pSource)
{
    // A source refused as member must not leave parts behind, so a failed insert ends the call
    // before its children are looked at.
    if (!InsertItem(pSource, -1))
        return;
    for (int i = 0; i < pSource->GetChildCount(); ++i) {
        CVzPropertyItem* pSourcePart = pSource->GetChildAt(i);
        if (!pSourcePart)
            continue;
        const CString strName = pSourcePart->GetName();
        // Starting at -1 makes the search begin with the first part. An empty name finds nothing,
        // so each unnamed source part gets a mixed part of its own.
        int nPosition = -1;
        CVzPropertyValueMixed* pPart =
            FindPartByName(strName, nPosition, RUNTIME_CLASS(CVzPropertyValueMixed));
        if (!pPart) {
            // The first source that brings a name decides the kind of its part. The search above
            // asks for the base class, so it finds plain and compound parts alike.
            if (pSourcePart->IsKindOf(RUNTIME_CLASS(CVzPropertyValueCompound)))
                pPart = new CVzPropertyValueMixedCompound(strName);
            else
                pPart = new CVzPropertyValueMixed(strName);
            pPart->SetDescription(pSourcePart->GetDescription());
            InsertPart(pPart, -1);
        }
        // Runs for new and found parts alike. Sources with the parts Width and Height, then Width
        // and Depth, end in three parts: Width was combined twice, Height and Depth once.
        pPart->CombineWith(pSourcePart);
    }
}

// ---- Parts ----

CVzPropertyValueMixed* CVzPropertyValueMixedCompound::GetPartAt(int nIndex)
{
    return nIndex < 0 || nIndex >= m_arrParts.GetSize() ? nullptr : m_arrParts[nIndex];
}

CVzPropertyValueMixed* CVzPropertyValueMixedCompound::FindPartByName(LPCTSTR pszName, int& nPosition,
                                                                     CRuntimeClass* pClass)
{
    const int nCount = GetPartCount();
    if (!pszName || !*pszName || nCount == 0 || nPosition >= nCount)
        return nullptr;
    // The search resumes behind the position passed in: with 4 parts and a hit at 1, the next call
    // starts at 2. A miss sets the position to 4, and a further call with it returns at once.
    for (int i = nPosition < 0 ? 0 : nPosition + 1; i < nCount; ++i) {
        CVzPropertyValueMixed* pPart = m_arrParts[i];
        if (pClass && !pPart->IsKindOf(pClass))
            continue;
        const CString strName = pPart->GetName();
        if (!strName.IsEmpty() && strName == pszName) {
            nPosition = i;
            return pPart;
        }
    }
    nPosition = nCount;
    return nullptr;
}

bool CVzPropertyValueMixedCompound::InsertPart(CVzPropertyValueMixed* pPart, int nIndex)
{
    // A part has one parent at a time. A refused part is left untouched and stays with the caller.
    if (!pPart || pPart->GetParent())
        return false;
    pPart->SetParent(this);
    m_arrParts.InsertAt(InsertionIndex(m_arrParts.GetSize(), nIndex), pPart);
    return true;
}

bool CVzPropertyValueMixedCompound::RemoveParts(int nFirst, int nCount)
{
    const INT_PTR nSize = m_arrParts.GetSize();
    // Tested before the range, so that removing from an empty list succeeds, as the destructor's
    // call does when there are no parts.
    if (nCount == 0 || nSize == 0)
        return true;
    if (nFirst < 0 || nFirst >= nSize)
        return false;
    const INT_PTR nLeft = nSize - nFirst;
    // With 5 parts and nFirst 3, a count of 10 or -1 is cut to the 2 parts left.
    const INT_PTR nRemove = nCount < 0 || nCount > nLeft ? nLeft : nCount;
    // The parts are owned, unlike the members that DisposeChild leaves alone.
    for (INT_PTR i = nFirst; i < nFirst + nRemove; ++i) {
        m_arrParts[i]->SetParent(nullptr);
        // From here until RemoveAt the array still holds pointers to deleted parts, so nothing in
        // between may go through it.
        m_arrParts[i]->Delete();
    }
    m_arrParts.RemoveAt(nFirst, nRemove);
    return true;
}

// ---- Texts and parsing ----

CString CVzPropertyValueMixedCompound::CommonMemberText(bool bValues)
{
    CString strResult;
    for (INT_PTR i = 0; i < m_arrMembers.GetSize(); ++i) {
        CVzPropertyItem* pMember = m_arrMembers[i];
        // Members without content have no say: "3", no content, "3" gives "3", while "3", "4"
        // gives an empty text.
        if (!pMember->HasContent())
            continue;
        const CString strText = bValues ? pMember->GetValueText() : pMember->GetDefaultText();
        if (strResult.IsEmpty()) {
            strResult = strText;
        } else if (strText != strResult) {
            strResult.Empty();
            break;
        }
    }
    return strResult;
}

LPCTSTR CVzPropertyValueMixedCompound::ParseDefaultText(LPCTSTR pszText, bool bValidateOnly,
                                                        CVzPropertyValue** ppFailedPart, LPCTSTR pszSeparator,
                                                        LPCTSTR pszTrimSet)
{
    return ParseMembers(false, pszText, bValidateOnly, ppFailedPart, pszSeparator, pszTrimSet);
}

LPCTSTR CVzPropertyValueMixedCompound::ParseValueText(LPCTSTR pszText, bool bValidateOnly,
                                                      CVzPropertyValue** ppFailedPart, LPCTSTR pszSeparator,
                                                      LPCTSTR pszTrimSet)
{
    return ParseMembers(true, pszText, bValidateOnly, ppFailedPart, pszSeparator, pszTrimSet);
}

// Every compound member checks the text before any takes it: a part that refuses its token, in whichever
// member, is the failed part and no member changes (else the members' parts before it would take theirs).
LPCTSTR CVzPropertyValueMixedCompound::ParseMembers(bool bValues, LPCTSTR pszText, bool bValidateOnly,
                                                    CVzPropertyValue** ppFailedPart, LPCTSTR pszSeparator,
                                                    LPCTSTR pszTrimSet)
{
    if (ppFailedPart)
        *ppFailedPart = nullptr;
    // This stays the answer when there are no members or the first one is no compound value.
    LPCTSTR pszAnswer = pszText;
    const auto parse = [&](bool bValidate, CVzPropertyValue*& pFirstFailed) {
        pFirstFailed = nullptr;
        for (INT_PTR i = 0; i < m_arrMembers.GetSize(); ++i) {
            if (!m_arrMembers[i]->IsKindOf(RUNTIME_CLASS(CVzPropertyValueCompound)))
                continue;
            auto* pCompound = static_cast<CVzPropertyValueCompound*>(m_arrMembers[i]);
            CVzPropertyValue* pFailed = nullptr;
            LPCTSTR pszRest =
                bValues ? pCompound->ParseValueText(pszText, bValidate, &pFailed, pszSeparator, pszTrimSet)
                        : pCompound->ParseDefaultText(pszText, bValidate, &pFailed, pszSeparator, pszTrimSet);
            if (i == 0)
                pszAnswer = pszRest;
            // Only the first refusal is reported, though the remaining members are still parsed.
            if (!pFirstFailed)
                pFirstFailed = pFailed;
        }
    };
    CVzPropertyValue* pFailed = nullptr;
    parse(true, pFailed);
    // The writing pass sets the answer and the failed part anew, so the caller gets the results of
    // the last pass that ran.
    if (!bValidateOnly && !pFailed)
        parse(false, pFailed);
    if (ppFailedPart)
        *ppFailedPart = pFailed;
    return pszAnswer;
}

// Hands the call to the compound members only: a member can be another kind of item, and the cast
// holds only after the class test.
void CVzPropertyValueMixedCompound::UpdateParentDefaultTexts()
{
    for (INT_PTR i = 0; i < m_arrMembers.GetSize(); ++i) {
        if (m_arrMembers[i]->IsKindOf(RUNTIME_CLASS(CVzPropertyValueCompound)))
            static_cast<CVzPropertyValueCompound*>(m_arrMembers[i])->UpdateParentDefaultTexts();
    }
}

void CVzPropertyValueMixedCompound::UpdateParentValueTexts()
{
    for (INT_PTR i = 0; i < m_arrMembers.GetSize(); ++i) {
        if (m_arrMembers[i]->IsKindOf(RUNTIME_CLASS(CVzPropertyValueCompound)))
            static_cast<CVzPropertyValueCompound*>(m_arrMembers[i])->UpdateParentValueTexts();
    }
}

// ---- Reset ----

bool CVzPropertyValueMixedCompound::ResetToDefault()
{
    // False tells the caller that no member was modified and nothing was touched.
    if (!IsAnyMemberModified())
        return false;
    for (INT_PTR i = 0; i < m_arrMembers.GetSize(); ++i)
        m_arrMembers[i]->ResetToDefault();
    // The results are ignored: once the members are reset, a part may find nothing left to change
    // and return false, which is no failure.
    for (INT_PTR i = 0; i < m_arrParts.GetSize(); ++i)
        m_arrParts[i]->ResetToDefault();
    return true;
}
