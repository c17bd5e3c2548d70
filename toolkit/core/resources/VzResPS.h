// CVzResPS: the base of the toolkit's property sheets. Its caption comes through the resource
// manager, its pages' templates are prepared by the pages themselves when they are CVzResPP, and the
// resource manager's user-interface font is applied to its children.
#pragma once

#include "framework/include/afxdlgs.h"

#include "toolkit/paint/VzPmHolderBridge.h"

class CVzResPS : public CPropertySheet, public CVzPmHolderBridge
{
    DECLARE_DYNCREATE(CVzResPS)
public:
    // The sheet flags a page's template is prepared for.
    static constexpr DWORD kWizardFlagsMask = 0x01002020;

    CVzResPS();
    explicit CVzResPS(UINT nIDCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);
    ~CVzResPS() override;

    BOOL OnInitDialog() override;
    void BuildPropPageArray() override;
    // Runs after the sheet's window is created and again after its dialog initialisation.
    virtual void OnSheetCreated();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
