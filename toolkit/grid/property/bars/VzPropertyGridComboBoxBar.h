// CVzPropertyGridComboBoxBar: the drop-down list of property stores at the top of a property grid
// control; choosing an entry shows that store. The stores stay the caller's.
#pragma once

#include "toolkit/controls/combo/VzComboBox.h"

#include "framework/include/afxtempl.h"

class CVzPropertyGridCtrl;
class CVzPropertyStore;

class CVzPropertyGridComboBoxBar : public CVzComboBox
{
    DECLARE_DYNCREATE(CVzPropertyGridComboBoxBar)
public:
    static constexpr BYTE kOptAutoDelete = 0x01;
    // The height of the open list.
    static constexpr int kDropDownHeight = 400;

    explicit CVzPropertyGridComboBoxBar(CVzPropertyGridCtrl* pCtrl = nullptr) : m_pCtrl(pCtrl) {}

    virtual bool Create(CWnd* pParent, bool bVisible);
    virtual void SetPropertyGridCtrl(CVzPropertyGridCtrl* pCtrl) { m_pCtrl = pCtrl; }
    virtual CVzPropertyGridCtrl* GetPropertyGridCtrl() const { return m_pCtrl; }
    virtual int GetStoreCount() const { return static_cast<int>(m_arrStores.GetSize()); }
    // The index the store got, or -1; the first store listed is shown at once.
    virtual int InsertStore(CVzPropertyStore* pStore, int nIndex = -1);
    // A negative index removes all; what the control shows does not change.
    virtual bool RemoveStore(int nIndex);
    virtual CVzPropertyStore* GetStoreAt(int nIndex) const;
    virtual void SyncSelectionToCtrl();

    BYTE m_nOptions = 0;

protected:
    void PostNcDestroy() override;
    afx_msg BOOL OnSelEndOk();
    afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CVzPropertyGridCtrl* m_pCtrl;
    CTypedPtrArray<CPtrArray, CVzPropertyStore*> m_arrStores;
};
