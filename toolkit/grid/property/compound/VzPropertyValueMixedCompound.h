// CVzPropertyValueMixedCompound: a mixed value whose members are compound values. Besides the members
// it owns one mixed part per part name, so the combined row's parts stand for the members' parts.
#pragma once

#include "toolkit/grid/property/compound/VzPropertyValueMixed.h"

class CVzPropertyGridCtrl;

class CVzPropertyValueMixedCompound : public CVzPropertyValueMixed
{
    DECLARE_DYNCREATE(CVzPropertyValueMixedCompound)
public:
    explicit CVzPropertyValueMixedCompound(LPCTSTR pszName = nullptr);
    // Forgets the members and deletes the mixed parts.
    ~CVzPropertyValueMixedCompound() override;

    // Adds the source compound as member and combines its parts into same-named mixed parts.
    void CombineWith(CVzPropertyItem* pSource) override;
    // Members keep their own expanded flags.
    bool InsertItem(CVzPropertyItem* pItem, int nIndex) override;
    // The members' common text, empty as soon as two members differ.
    CString GetDefaultText() override { return CommonMemberText(false); }
    CString GetValueText() override { return CommonMemberText(true); }
    bool ResetToDefault() override;

    virtual int GetPartCount() { return static_cast<int>(m_arrParts.GetSize()); }
    virtual CVzPropertyValueMixed* GetPartAt(int nIndex);
    virtual CVzPropertyValueMixed* FindPartByName(LPCTSTR pszName, int& nPosition, CRuntimeClass* pClass);
    virtual bool InsertPart(CVzPropertyValueMixed* pPart, int nIndex);
    virtual bool RemoveParts(int nFirst, int nCount);
    // Each compound member parses the text; the answer is the first member's. The failed part is the
    // first part that refuses its token in any member, and then no member takes the text.
    virtual LPCTSTR ParseDefaultText(LPCTSTR pszText, bool bValidateOnly, CVzPropertyValue** ppFailedPart,
                                     LPCTSTR pszSeparator, LPCTSTR pszTrimSet);
    virtual LPCTSTR ParseValueText(LPCTSTR pszText, bool bValidateOnly, CVzPropertyValue** ppFailedPart,
                                   LPCTSTR pszSeparator, LPCTSTR pszTrimSet);
    virtual void UpdateParentDefaultTexts();
    virtual void UpdateParentValueTexts();
    virtual void RefreshInGrid(CVzPropertyGridWnd* pGridWnd, bool bReset, bool bWithParts);
    virtual void RefreshInAllGrids(CVzPropertyGridCtrl* pCtrl, bool bReset, bool bWithParts);

private:
    CString CommonMemberText(bool bValues);
    LPCTSTR ParseMembers(bool bValues, LPCTSTR pszText, bool bValidateOnly, CVzPropertyValue** ppFailedPart,
                         LPCTSTR pszSeparator, LPCTSTR pszTrimSet);

    CTypedPtrArray<CPtrArray, CVzPropertyValueMixed*> m_arrParts;
};
