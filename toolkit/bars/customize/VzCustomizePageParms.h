// CVzCustomizePageParms: the "Options" page of the customize dialog: the process-wide options of the
// pop-up menus and tool bars, the menu animation and resetting the command usage record.
#pragma once

#include "toolkit/core/resources/VzResPP.h"

class CVzCustomizePageParms : public CVzResPP
{
    DECLARE_DYNCREATE(CVzCustomizePageParms)
public:
    // The menu animations offered: "(none)" to "Holes".
    static constexpr int kAnimationCount = 11;

    CVzCustomizePageParms();

    BOOL OnInitDialog() override;
    bool IsInitialised() const { return m_bInitialised; }

    afx_msg void OnOptionClicked(UINT nId);
    afx_msg void OnAnimationChosen();
    afx_msg void OnResetUsage();

protected:
    afx_msg LRESULT OnSyncContent(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // Enables the controls the site flags and the options allow.
    void UpdateEnabledStates();

    bool m_bInitialised = false;
};
