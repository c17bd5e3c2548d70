// CVzPropertyValueCompound: a property made of part values, shown as one row whose text joins the
// parts' texts with the list separator and with the parts as child rows. A text typed into the
// compound is split back into the parts; the grid first parses with validate-only to find a part
// that rejects its token, and applies only when none does.
#pragma once

#include "toolkit/grid/property/model/VzPropertyValue.h"

#include "framework/include/afxtempl.h"

class CVzPropertyGridCtrl;
class CVzPropertyGridWnd;

class CVzPropertyValueCompound : public CVzPropertyValue
{
    DECLARE_SERIAL(CVzPropertyValueCompound)
public:
    explicit CVzPropertyValueCompound(LPCTSTR pszName = nullptr);
    // Removes and deletes the parts.
    ~CVzPropertyValueCompound() override;

    bool HasContent() override;
    // Both cells are compound text cells made on first request.
    CVzGridCell* GetDefaultCell() override;
    CVzGridCell* GetValueCell() override;
    int GetChildCount() override { return static_cast<int>(m_arrParts.GetSize()); }
    CVzPropertyItem* GetChildAt(int nIndex) override;
    // Only values without a parent become parts; the texts follow.
    bool InsertItem(CVzPropertyItem* pItem, int nIndex) override;
    bool RemoveItems(int nFirst, int nCount) override;
    CString GetDefaultText() override { return JoinChildTexts(false); }
    CString GetValueText() override { return JoinChildTexts(true); }
    bool IsModified() override;
    bool ResetToDefault() override;

    virtual void UpdateDefaultText();
    virtual void UpdateValueText();
    // Shows the parts' cells (with reset: their defaults) and the joined text in the window's rows.
    virtual void RefreshInGrid(CVzPropertyGridWnd* pGridWnd, bool bReset, bool bWithParts);
    virtual void RefreshInAllGrids(CVzPropertyGridCtrl* pCtrl, bool bReset, bool bWithParts);
    // Splits the text into the parts (the cells' own parse decides each token) and answers the rest of
    // the text; a rejected token stops the parse and names its part. Validate-only changes nothing.
    virtual LPCTSTR ParseDefaultText(LPCTSTR pszText, bool bValidateOnly, CVzPropertyValue** ppFailedPart,
                                     LPCTSTR pszSeparator, LPCTSTR pszTrimSet);
    virtual LPCTSTR ParseValueText(LPCTSTR pszText, bool bValidateOnly, CVzPropertyValue** ppFailedPart,
                                   LPCTSTR pszSeparator, LPCTSTR pszTrimSet);
    // Recomposes the texts of the enclosing compounds.
    virtual void UpdateParentDefaultTexts();
    virtual void UpdateParentValueTexts();

    // Makes a cell of the class the default cell; failures leave whatever default cell there is.
    CVzGridCell* CreateDefaultCell(CRuntimeClass* pCellClass);
    // Cuts the next token before the separator (null: the list separator) and trims it with the set
    // (null: blanks and line breaks; empty: nothing); answers the text after the token.
    static LPCTSTR stat_NextTextPart(LPCTSTR pszText, CString& strToken, LPCTSTR pszSeparator,
                                     LPCTSTR pszTrimSet);

private:
    LPCTSTR ParseText(bool bValues, LPCTSTR pszText, bool bValidateOnly, CVzPropertyValue** ppFailedPart,
                      LPCTSTR pszSeparator, LPCTSTR pszTrimSet);
    void UpdateParentTexts(bool bValues);

    CTypedPtrArray<CPtrArray, CVzPropertyValue*> m_arrParts;
};
