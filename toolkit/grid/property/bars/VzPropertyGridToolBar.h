// CVzPropertyGridToolBar: the property grid control's tool bar with its two view buttons,
// Categorized and Alphabetical. The control owns the bar's commands and turns them into view switches.
#pragma once

#include "toolkit/bars/commandbars/VzToolControlBar.h"

class CVzPropertyGridCtrl;

class CVzPropertyGridToolBar : public CVzToolControlBar
{
    DECLARE_DYNCREATE(CVzPropertyGridToolBar)
public:
    static constexpr BYTE kOptAutoDelete = 0x01;
    static constexpr UINT kToolBarResourceId = 30387;

    explicit CVzPropertyGridToolBar(CVzPropertyGridCtrl* pCtrl = nullptr);

    virtual bool Create(CWnd* pParent, bool bVisible);
    virtual void SetPropertyGridCtrl(CVzPropertyGridCtrl* pCtrl) { m_pCtrl = pCtrl; }
    virtual CVzPropertyGridCtrl* GetPropertyGridCtrl() const { return m_pCtrl; }
    // The bar shows its two buttons only; nothing is ever hidden behind a content-expand button.
    CVzBarContentExpandButton* OnCreateContentExpandButton() override { return nullptr; }

    BYTE m_nOptions = 0;

protected:
    void PostNcDestroy() override;
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp) {}
    DECLARE_MESSAGE_MAP()

private:
    // Gives the two view commands their button and menu texts in the bar's command profile.
    bool NameViewCommands();

    CVzPropertyGridCtrl* m_pCtrl;
};
