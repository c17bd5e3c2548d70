// CVzRibbonBar sections: the fixed key tips of the quick access buttons, showing the bar's and the
// groups' key tips, and the keyboard: a lone Alt (or F10) shows the bar's key tips, typing a tab's key
// tip chooses the tab and shows its groups' key tips, typing any other button's key tip runs it, Tab
// and the arrow keys hide the tips and move the keyboard highlight, and Escape or Alt leaves.
#include "toolkit/ribbon/bar/VzRibbonBar.h"

#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/bars/controlbar/VzAppDeactivation.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonFile.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonGroup.h"

namespace {

// "1" to "9", "09" down to "01", then "0A" to "9Z".
constexpr int kSingleDigits = 9, kDescendingPairs = 9, kLetters = 26;

void ShowTreeKeyTips(CVzRibbonButton& button, bool bShow, const CVzCustomizeCmdKeyTip& typed, HDWP* phDwp)
{
    button.ShowKeyTipRecursive(bShow, &typed, true, false, phDwp);
}

bool IsNavigationKey(UINT nKey)
{
    return nKey == VK_TAB || (nKey >= VK_LEFT && nKey <= VK_DOWN);
}

bool IsKeyTipCharacter(UINT nKey)
{
    return (nKey >= '0' && nKey <= '9') || (nKey >= 'A' && nKey <= 'Z');
}

} // namespace

// ---- Key tips ----

CString CVzRibbonBar::stat_QuickAccessKeyTip(int nPosition)
{
    CString strTip;
    if (nPosition < 0 || nPosition >= kQuickAccessKeyTipCount)
        return strTip;
    if (nPosition < kSingleDigits) {
        strTip.Format(L"%d", nPosition + 1);
    } else if (nPosition < kSingleDigits + kDescendingPairs) {
        strTip.Format(L"0%d", kSingleDigits - (nPosition - kSingleDigits));
    } else {
        const int nRest = nPosition - kSingleDigits - kDescendingPairs;
        strTip.Format(L"%d%c", nRest / kLetters, wchar_t(L'A' + nRest % kLetters));
    }
    return strTip;
}

void CVzRibbonBar::AssignQuickAccessKeyTips()
{
    int nNext = 0;
    for (INT_PTR i = 0; i < m_arrQuickAccess.GetSize(); ++i) {
        CVzBarButton* pButton = m_arrQuickAccess[i];
        CVzCustomizeCmdTreeNode* pNode = pButton->GetCmdNode();
        if (!pButton->IsVisible() || (pButton->GetStyle() & CVzBarButton::kStyleHidden) || !pNode)
            continue;
        CVzCustomizeCmdKeyTip* pTip = pNode->GetKeyTip(true);
        if (!pTip) {
            pNode->SetKeyTip(true, new CVzCustomizeCmdKeyTip, false);
            pTip = pNode->GetKeyTip(true);
        }
        pTip->Empty();
        if (pButton != m_pQuickAccessExpand)
            pTip->SetFromText(stat_QuickAccessKeyTip(nNext++));
    }
}

void CVzRibbonBar::ShowKeyTips(bool bBarTips, bool bGroupTips)
{
    const bool bShow = bBarTips || bGroupTips;
    SetKeyTipMode(bShow);
    ClearKeyTip();
    if (!m_hWnd)
        return;
    CVzPaintManager::stat_PassPaintMessagesAll();
    HDWP hDwp = ::BeginDeferWindowPos(kKeyTipBatchSize);
    HDWP* phDwp = hDwp ? &hDwp : nullptr;
    const CVzCustomizeCmdKeyTip& typed = GetKeyTip();
    if (m_pFileButton)
        m_pFileButton->ShowKeyTip(bBarTips, &typed, false, phDwp);
    for (INT_PTR i = 0; i < m_arrQuickAccess.GetSize(); ++i)
        m_arrQuickAccess[i]->ShowKeyTip(bBarTips, &typed, false, phDwp);
    for (INT_PTR i = 0; i < m_arrRight.GetSize(); ++i)
        m_arrRight[i]->ShowKeyTip(bBarTips, &typed, false, phDwp);
    for (INT_PTR i = 0; i < m_arrTabs.GetSize(); ++i)
        m_arrTabs[i]->ShowKeyTip(bBarTips, &typed, false, phDwp);
    for (INT_PTR i = 0; i < m_arrGroups.GetSize(); ++i)
        ShowTreeKeyTips(*m_arrGroups[i], bGroupTips, typed, phDwp);
    if (hDwp)
        ::EndDeferWindowPos(hDwp);
    CVzPaintManager::stat_PassPaintMessagesAll();
    if (bShow)
        CVzPopupMenuTipWnd::stat_ReapplyLayeredAlphaAll();
}

bool CVzRibbonBar::EnterKeyTipDisplay()
{
    if (VzAppDeactivation::IsQueued() || !m_hWnd || !IsWindowVisible() || !IsActiveWindowRelated())
        return false;
    // The hold on the mouse a hot button took is let go: the keys lead now, and a page a key tip drops
    // down must get the mouse.
    if (::GetCapture() == m_hWnd && GetHeldButton() < 0)
        ::ReleaseCapture();
    SetKeyboardModeFlag(true);
    AssignQuickAccessKeyTips();
    const bool bBarTips = (m_nPaintState & kPaintBarKeyTipsNext) != 0;
    ShowKeyTips(bBarTips, !bBarTips);
    return true;
}

void CVzRibbonBar::LeaveKeyTipDisplay()
{
    ShowKeyTips(false, false);
    m_nPaintState |= kPaintBarKeyTipsNext;
    LeaveKeyboardMode(true);
}

// ---- Keyboard ----

bool CVzRibbonBar::TranslateMenuMessage(MSG* pMsg)
{
    if (!pMsg || !m_hWnd || !::IsWindow(m_hWnd))
        return false;
    const UINT nMessage = pMsg->message;
    const UINT nKey = UINT(pMsg->wParam);
    if (IsKeyTipMode()) {
        switch (nMessage) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (nKey == VK_ESCAPE || nKey == VK_MENU || nKey == VK_F10) {
                // The release of Alt or F10 ends the display; Escape ends it at once.
                if (nKey == VK_ESCAPE)
                    LeaveKeyTipDisplay();
                return true;
            }
            if (IsNavigationKey(nKey)) {
                // The keys take over from the tips: the highlight appears, keyboard mode stays.
                ShowKeyTips(false, false);
                m_nPaintState |= kPaintBarKeyTipsNext;
                return HandleRibbonNavigationKey(nKey, ::GetKeyState(VK_SHIFT) < 0);
            }
            if (IsKeyTipCharacter(nKey)) {
                CVzCustomizeCmdKeyTip& typed = GetKeyTip();
                bool bExecuted = false;
                const int nIndex = KeyTipTranslateChar(TCHAR(nKey), typed, false, bExecuted);
                CVzBarButton* pButton = nIndex >= 0 ? GetButton(nIndex) : nullptr;
                const CVzCustomizeCmdKeyTip* pTip = pButton ? pButton->GetKeyTipObject() : nullptr;
                if (!pButton || !pTip || typed.GetKeyCount() < pTip->GetKeyCount()) {
                    KeyTipFilter(typed);
                    return true;
                }
                // The button may rebuild the bar (a tab does): what it is is noted before it runs.
                const bool bTab = FindTabButton(pButton) >= 0;
                bExecuted = pButton->OnKeyTipInvoke();
                // A tab whose page dropped down handed the key tips to that page.
                if (bTab && !GetLiveTabPagePopup()) {
                    m_nPaintState &= ~kPaintBarKeyTipsNext;
                    ShowKeyTips(false, true);
                } else {
                    ShowKeyTips(false, false);
                    m_nPaintState |= kPaintBarKeyTipsNext;
                    if (!bExecuted)
                        LeaveKeyboardMode(true);
                }
            }
            return true;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            if (nKey == VK_MENU || nKey == VK_F10)
                LeaveKeyTipDisplay();
            return true;
        case WM_CHAR:
        case WM_SYSCHAR:
            return true;
        default:
            if (nMessage >= WM_LBUTTONDOWN && nMessage <= WM_MBUTTONDBLCLK)
                LeaveKeyTipDisplay();
            return false;
        }
    }
    if (nMessage == WM_SYSKEYDOWN && nKey == VK_MENU)
        g_bAltUsed = false;
    else if ((nMessage == WM_KEYDOWN || nMessage == WM_SYSKEYDOWN) && nKey != VK_MENU && nKey != VK_F10)
        g_bAltUsed = true;
    const bool bLoneAlt = (nMessage == WM_SYSKEYUP || nMessage == WM_KEYUP) && nKey == VK_MENU && !g_bAltUsed;
    const bool bF10 = nMessage == WM_SYSKEYUP && nKey == VK_F10;
    if ((bLoneAlt || bF10) && !g_bMenuTracking && !CVzPopupMenuWnd::stat_IsTopMenuOpen() && EnterKeyTipDisplay()) {
        // The highlight starts where Alt puts it: the file button of a minimised ribbon, else the
        // selected tab.
        HandleRibbonNavigationKey(VK_MENU, false);
        return true;
    }
    if (nMessage == WM_SYSKEYDOWN && nKey == VK_F10)
        return true;
    if (nMessage == WM_KEYDOWN && IsKeyboardMode() && IsNavigationKey(nKey))
        return HandleRibbonNavigationKey(nKey, ::GetKeyState(VK_SHIFT) < 0);
    return CVzRibbonPage::TranslateMenuMessage(pMsg);
}
