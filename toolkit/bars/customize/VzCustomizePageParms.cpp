// The customize dialog's options page.
#include "toolkit/bars/customize/VzCustomizePageParms.h"

#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/bars/customize/VzCustomizeDialogIds.h"
#include "toolkit/bars/customize/VzCustomizePageSync.h"
#include "toolkit/bars/customize/VzCustomizeSite.h"
#include "toolkit/bars/customize/VzCustomizeTexts.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

// Shows process-wide menu and tool bar options as check boxes and a combo box, and writes each
// change straight back to the static variable behind it, with no separate apply step. The table
// kOptionBoxes ties a check box to its variable; OnSyncContent reads through it to set the boxes,
// OnOptionClicked writes through it, and UpdateEnabledStates walks it to enable them.
// m_bInitialised is false while OnSyncContent loads the controls, and OnOptionClicked and
// OnResetUsage do nothing until it is true.
IMPLEMENT_DYNCREATE(CVzCustomizePageParms, CVzResPP)

BEGIN_MESSAGE_MAP(CVzCustomizePageParms, CVzResPP)
    ON_BN_CLICKED(IDC_VZ_CUSTOMIZE_OPT_RESET_USAGE, OnResetUsage)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_VZ_CUSTOMIZE_OPT_FULL_MENUS, IDC_VZ_CUSTOMIZE_OPT_SHADOWS,
                     OnOptionClicked)
    ON_CBN_SELENDOK(IDC_VZ_CUSTOMIZE_OPT_ANIMATION, OnAnimationChosen)
    ON_REGISTERED_MESSAGE(CVzCustomizeSite::g_nMsgSyncContent, OnSyncContent)
END_MESSAGE_MAP()

namespace {

// Each check box and its option; "Always show full menus" shows the opposite of personalized menus.
struct OptionBox
{
    UINT nId;
    // Points at a static variable that is read and written in place.
    bool* pOption;
    bool bInverted;
    // Chooses the site flag that can disable the box: kSiteNoMenuOptions when true,
    // kSiteNoOtherOptions when false. Large menu icons and menu tips belong to the second group
    // although their variables are in CVzPopupMenuWnd.
    bool bMenuOption;
};
const OptionBox kOptionBoxes[] = {
    {IDC_VZ_CUSTOMIZE_OPT_FULL_MENUS, &CVzPopupMenuWnd::g_OptHideRarelyUsed, true, true},
    {IDC_VZ_CUSTOMIZE_OPT_FULL_DELAY, &CVzPopupMenuWnd::g_OptExpandAfterDelay, false, true},
    {IDC_VZ_CUSTOMIZE_OPT_HIGHLIGHT_RARE, &CVzPopupMenuWnd::g_OptHighlightRarelyUsed, false, true},
    {IDC_VZ_CUSTOMIZE_OPT_ANIMATE_EXPAND, &CVzPopupMenuWnd::g_OptAnimateExpanding, false, true},
    {IDC_VZ_CUSTOMIZE_OPT_SHADOWS, &CVzPopupMenuWnd::g_OptShadows, false, true},
    {IDC_VZ_CUSTOMIZE_OPT_LARGE_MENU_ICONS, &CVzPopupMenuWnd::g_OptLargeIcons, false, false},
    {IDC_VZ_CUSTOMIZE_OPT_LARGE_BAR_ICONS, &CVzToolControlBar::g_bLargeIcons, false, false},
    {IDC_VZ_CUSTOMIZE_OPT_MENU_TIPS, &CVzPopupMenuWnd::g_OptMenuScreenTips, false, false},
    {IDC_VZ_CUSTOMIZE_OPT_BAR_TIPS, &CVzToolControlBar::g_bScreenTips, false, false},
    {IDC_VZ_CUSTOMIZE_OPT_TIP_KEYS, &CVzToolControlBar::g_bShortcutKeysInTips, false, false},
};

// Null for an id without a table row, which OnOptionClicked ignores.
const OptionBox* FindBox(UINT nId)
{
    for (const OptionBox& box : kOptionBoxes)
        if (box.nId == nId)
            return &box;
    return nullptr;
}

// The position is the value kept in g_DefaultAnimation and the offset from
// IDS_VZ_CUSTOMIZE_ANIMATION_FIRST: "Fade" is 4 in both. A new name must keep the array, the
// string ids and kAnimationCount aligned.
const LPCTSTR kAnimationNames[CVzCustomizePageParms::kAnimationCount] = {
    _T("(none)"), _T("Random select"),     _T("Roll"),  _T("Slide"), _T("Fade"),  _T("Roll and stretch"),
    _T("Slide and stretch"), _T("Noise"), _T("Boxes"), _T("Circles"), _T("Holes")};

} // namespace

CVzCustomizePageParms::CVzCustomizePageParms() : CVzResPP(IDD_VZ_CUSTOMIZE_OPTIONS, IDS_VZ_CUSTOMIZE_PAGE_OPTIONS) {}

BOOL CVzCustomizePageParms::OnInitDialog()
{
    CVzResPP::OnInitDialog();
    SendMessage(CVzCustomizeSite::g_nMsgSyncContent);
    UpdateEnabledStates();
    return TRUE;
}

LRESULT CVzCustomizePageParms::OnSyncContent(WPARAM wParam, LPARAM lParam)
{
    m_bInitialised = false;
    // The != flips an inverted option. With g_OptHideRarelyUsed true, the full menus box gets true
    // != true, so it is unchecked. OnOptionClicked uses the same test the other way round:
    // checking that box stores true != true, which is false.
    for (const OptionBox& box : kOptionBoxes)
        CheckDlgButton(int(box.nId), (*box.pOption != box.bInverted) ? BST_CHECKED : BST_UNCHECKED);
    auto* pCombo = static_cast<CComboBox*>(GetDlgItem(IDC_VZ_CUSTOMIZE_OPT_ANIMATION));
    pCombo->ResetContent();
    for (int i = 0; i < kAnimationCount; ++i)
        pCombo->AddString(VzCustomizeLoadText(IDS_VZ_CUSTOMIZE_ANIMATION_FIRST + UINT(i), kAnimationNames[i]));
    // The stored value is used as a row index, so the rows must stay in the order they were added.
    pCombo->SetCurSel(CVzPopupMenuWnd::g_DefaultAnimation);
    m_bInitialised = true;
    VzCustomizeSyncChildren(*this, wParam, lParam);
    return 1;
}

void CVzCustomizePageParms::UpdateEnabledStates()
{
    CVzCustomizeSite* pSite = CVzCustomizeSite::stat_FindForWindow(m_hWnd);
    // Without a site the flags are 0, so neither group is disabled.
    const DWORD dwFlags = pSite ? pSite->GetSiteFlags() : 0;
    const bool bMenuOptions = !(dwFlags & CVzCustomizeSite::kSiteNoMenuOptions);
    const bool bOtherOptions = !(dwFlags & CVzCustomizeSite::kSiteNoOtherOptions);
    const bool bPersonalized = CVzPopupMenuWnd::g_OptHideRarelyUsed;
    for (const OptionBox& box : kOptionBoxes) {
        bool bEnabled = box.bMenuOption ? bMenuOptions : bOtherOptions;
        // These two refine the hiding of rarely used commands, so they are enabled only while that
        // is on, which is while the full menus box is unchecked.
        if (box.nId == IDC_VZ_CUSTOMIZE_OPT_FULL_DELAY || box.nId == IDC_VZ_CUSTOMIZE_OPT_ANIMATE_EXPAND)
            bEnabled = bEnabled && bPersonalized;
        // Shortcut keys appear inside the tool bar tips, so the box depends on those tips being
        // shown.
        if (box.nId == IDC_VZ_CUSTOMIZE_OPT_TIP_KEYS)
            bEnabled = bEnabled && CVzToolControlBar::g_bScreenTips;
        GetDlgItem(int(box.nId))->EnableWindow(bEnabled);
    }
    GetDlgItem(IDC_VZ_CUSTOMIZE_OPT_RESET_USAGE)->EnableWindow(bMenuOptions);
    GetDlgItem(IDC_VZ_CUSTOMIZE_OPT_ANIMATION)->EnableWindow(bOtherOptions);
}

void CVzCustomizePageParms::OnOptionClicked(UINT nId)
{
    const OptionBox* pBox = FindBox(nId);
    if (!m_bInitialised || !pBox)
        return;
    *pBox->pOption = (IsDlgButtonChecked(int(nId)) == BST_CHECKED) != pBox->bInverted;
    CVzCustomizeSite* pSite = CVzCustomizeSite::stat_FindForWindow(m_hWnd);
    if (pSite && (nId == IDC_VZ_CUSTOMIZE_OPT_LARGE_MENU_ICONS || nId == IDC_VZ_CUSTOMIZE_OPT_LARGE_BAR_ICONS))
        pSite->UpdateCustomizePopups(-2);
    // These two options decide whether other boxes are enabled, so the states are worked out again
    // after the new value is stored.
    if (nId == IDC_VZ_CUSTOMIZE_OPT_FULL_MENUS || nId == IDC_VZ_CUSTOMIZE_OPT_BAR_TIPS)
        UpdateEnabledStates();
}

void CVzCustomizePageParms::OnAnimationChosen()
{
    const int nIndex = static_cast<CComboBox*>(GetDlgItem(IDC_VZ_CUSTOMIZE_OPT_ANIMATION))->GetCurSel();
    // A combo box without a selection gives -1, and the current animation is then kept.
    if (nIndex >= 0)
        CVzPopupMenuWnd::g_DefaultAnimation = nIndex;
}

void CVzCustomizePageParms::OnResetUsage()
{
    CVzCustomizeSite* pSite = CVzCustomizeSite::stat_FindForWindow(m_hWnd);
    // The usage record is reached through the frame window's profile name, so without a frame the
    // handler leaves before asking the user.
    CWnd* pFrame = pSite ? pSite->GetFrame() : nullptr;
    if (!m_bInitialised || !pFrame)
        return;
    if (!VzCustomizeAskYesNo(m_hWnd, IDS_VZ_CUSTOMIZE_RESET_USAGE,
                             _T("This will delete the record of the commands you've used in this application and ")
                             _T("restore the default set of visible commands to the menus and toolbars. It will ")
                             _T("not undo any explicit customizations. Are you sure you want to do this?")))
        return;
    // A frame with no profile name has nothing to reset.
    if (LPCTSTR lpszProfile = g_CmdManager->ProfileNameFromWnd(pFrame->m_hWnd))
        g_CmdManager->ProfileResetUsageStatistics(lpszProfile);
}
