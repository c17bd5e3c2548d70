// CVzToolControlBar, in sections: statics and construction; buttons (creating, inserting, removing,
// loading from a tool-bar resource); styles and menus; command update; key tips. Layout and painting
// are in VzToolControlBarLayout.cpp, mouse tracking in VzToolControlBarTracking.cpp.
#include "toolkit/bars/commandbars/VzToolControlBar.h"

#include "toolkit/bars/customize/VzCustomizeSite.h"

#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzBarContentExpandButton.h"
#include "toolkit/bars/commandbars/VzBarMdiDocButton.h"
#include "toolkit/bars/commandbars/VzMenuControlBar.h"
#include "toolkit/bars/controlbar/VzAppDeactivation.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/menus/site/VzMenuBarsLink.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/menus/tips/VzPopupKeyTipWnd.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

IMPLEMENT_DYNCREATE(CVzToolControlBar, CVzControlBar)

// ---- Statics and construction ----

bool CVzToolControlBar::g_bLargeIcons = false;
bool CVzToolControlBar::g_bScreenTips = true;
bool CVzToolControlBar::g_bShortcutKeysInTips = false;
bool CVzToolControlBar::g_bMenuTracking = false;
bool CVzToolControlBar::g_bMenuExpanded = false;
CVzBarButton* CVzToolControlBar::g_pTrackingMenuButton = nullptr;
const UINT CVzToolControlBar::g_nMsgTrackButtonMenu =
    ::RegisterWindowMessage(_T("CVzToolControlBar::g_nMsgTrackButtonMenu"));
const UINT CVzToolControlBar::g_nMsgContinueTrackMenu =
    ::RegisterWindowMessage(_T("CVzToolControlBar::g_nMsgContinueTrackMenu"));

namespace {
bool IsMdiDocButtonAt(POINT ptScreen)
{
    auto* pBar = DYNAMIC_DOWNCAST(CVzMenuControlBar, CWnd::FromHandlePermanent(::WindowFromPoint(ptScreen)));
    if (!pBar)
        return false;
    CPoint ptClient(ptScreen);
    pBar->ScreenToClient(&ptClient);
    const int nIndex = pBar->HitTestButton(ptClient);
    return nIndex >= 0 && pBar->GetButton(nIndex)->IsKindOf(RUNTIME_CLASS(CVzBarMdiDocButton));
}

// The menus sit below the bars and reach them through the link, filled in as soon as tool bars exist.
const bool g_bMenuBarsLinked = [] {
    CVzMenuBarsLink::pfnIsMenuTracking = [] { return CVzToolControlBar::g_bMenuTracking; };
    CVzMenuBarsLink::pfnNotifyMenuTrackingEnded = &CVzToolControlBar::stat_BroadcastClosePopups;
    CVzMenuBarsLink::pfnNotifyTopMenuChanged = &CVzToolControlBar::stat_BroadcastMenuTrackingChanged;
    CVzMenuBarsLink::pfnReleasePressedButtons = &CVzToolControlBar::stat_ReleasePressedButtons;
    CVzMenuBarsLink::pfnIsMenuButtonAt = &CVzToolControlBar::stat_IsTrackingMenuButtonAt;
    CVzMenuBarsLink::pfnClearMenuButton = [] { CVzToolControlBar::g_pTrackingMenuButton = nullptr; };
    CVzMenuBarsLink::pfnIsMdiDocButtonAt = &IsMdiDocButtonAt;
    CVzMenuBarsLink::pfnSetMessageText = &CVzControlBar::stat_SetMessageText;
    return true;
}();
} // namespace

namespace {
// The tool bar's own gripper sizes.
constexpr int kGripperHeightAtTop = 10, kGripperWidthAtLeft = 8;
// Styles the command update of a check button rewrites.
constexpr DWORD kCheckStyles = CVzBarButton::kStyleChecked | CVzBarButton::kStyleIndeterminate;
// An RT_TOOLBAR resource: version, button width and height, entry count, then one command id per entry
// (0 for a separator), all 16-bit words.
constexpr int kToolbarHeaderWords = 4;
constexpr WORD kToolbarVersion = 1;

// Every entry of the tool-bar resource, separators included as 0; false for a missing, unknown-version
// or truncated resource.
bool ReadToolbarEntries(LPCTSTR lpszResourceName, CArray<UINT, UINT>& arrIds)
{
    HRSRC hResource = nullptr;
    HINSTANCE hModule =
        g_ResourceManager->FindResourceHandle(RT_TOOLBAR, lpszResourceName, nullptr, &hResource);
    if (!hModule || !hResource)
        return false;
    HGLOBAL hData = ::LoadResource(hModule, hResource);
    const WORD* pWords = hData ? static_cast<const WORD*>(::LockResource(hData)) : nullptr;
    const DWORD dwBytes = ::SizeofResource(hModule, hResource);
    if (!pWords || dwBytes < kToolbarHeaderWords * sizeof(WORD) || pWords[0] != kToolbarVersion)
        return false;
    const int nCount = pWords[3];
    if (dwBytes < (kToolbarHeaderWords + nCount) * sizeof(WORD))
        return false;
    arrIds.SetSize(nCount);
    for (int i = 0; i < nCount; ++i)
        arrIds[i] = pWords[kToolbarHeaderWords + i];
    return true;
}
} // namespace

CVzToolControlBar::CVzToolControlBar()
{
    SetBorders(kBorderLeft, kBorderTop, kBorderRight, kBorderBottom);
    m_nGripperHeightAtTop = kGripperHeightAtTop;
    m_nGripperWidthAtLeft = kGripperWidthAtLeft;
    m_bFixedSizeBar = true;
    // A docked tool bar's gripper runs down its left side when horizontal: a caption across the top
    // would take the height its buttons are laid out in.
    m_nBarOptions &= ~kOptCaptionAtTop;
    // Buttons, not a fitted child, fill the bar; the bar takes part in customization.
    m_nTrackingModes &= ~kTrackFitChild;
    m_nFlashAndUpdateFlags |= kInCustomization;
}

CVzToolControlBar::~CVzToolControlBar()
{
    RemoveAllButtons();
    if (m_pCustomizeSite)
        m_pCustomizeSite->OnBarDestroyed(this);
}

// ---- Buttons ----

CVzBarButton* CVzToolControlBar::OnCreateBarButton(UINT nCmdId)
{
    return new CVzBarButton(this, nCmdId);
}

CVzBarContentExpandButton* CVzToolControlBar::OnCreateContentExpandButton()
{
    return (m_nBarFlags & kBarPanelMode) ? nullptr : new CVzBarContentExpandButton(this);
}

CVzBarButton* CVzToolControlBar::GetButton(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetButtonCount() ? m_arrButtons[nIndex] : nullptr;
}

int CVzToolControlBar::CommandToIndex(UINT nCmdId) const
{
    for (int i = 0; i < GetButtonCount(); ++i)
        if (m_arrButtons[i]->GetCmdID(true) == nCmdId)
            return i;
    return -1;
}

int CVzToolControlBar::FindButtonIndex(const CVzBarButton* pButton) const
{
    for (int i = 0; pButton && i < GetButtonCount(); ++i)
        if (m_arrButtons[i] == pButton)
            return i;
    return -1;
}

bool CVzToolControlBar::IsContentExpandButtonAt(int nIndex) const
{
    const CVzBarButton* pButton = GetButton(nIndex);
    return pButton && pButton->IsKindOf(RUNTIME_CLASS(CVzBarContentExpandButton));
}

bool CVzToolControlBar::SetButtons(const UINT* pIds, int nCount)
{
    RemoveAllButtons();
    if (!pIds || nCount <= 0)
        return true;
    try {
        for (int i = 0; i < nCount; ++i)
            PlaceBuiltButton(OnCreateBarButton(pIds[i]));
        AppendNewContentExpandButton();
    } catch (CException* pException) {
        pException->Delete();
        return false;
    }
    return true;
}

void CVzToolControlBar::PlaceBuiltButton(CVzBarButton* pButton)
{
    // A button the array cannot take belongs to nobody: it goes before the failure travels on.
    try {
        if (IsRightToLeftOrder())
            m_arrButtons.InsertAt(0, pButton);
        else
            m_arrButtons.Add(pButton);
    } catch (CException*) {
        delete pButton;
        throw;
    }
}

void CVzToolControlBar::AppendNewContentExpandButton()
{
    if (CVzBarContentExpandButton* pChevron = OnCreateContentExpandButton()) {
        try {
            m_arrButtons.Add(pChevron);
        } catch (CException*) {
            delete pChevron;
            throw;
        }
        m_pContentExpand = pChevron;
    }
}

bool CVzToolControlBar::LoadToolBar(LPCTSTR lpszResourceName, COLORREF clrTransparent)
{
    LPCTSTR lpszProfile = m_hWnd ? g_CmdManager->ProfileNameFromWnd(m_hWnd) : nullptr;
    UINT* pIds = nullptr;
    int nCount = 0;
    if (!lpszProfile || !g_CmdManager->UpdateFromToolBarResource(lpszProfile, lpszResourceName, &pIds,
                                                                 &nCount, false, true, clrTransparent))
        return false;
    delete[] pIds;
    // The profile hands out the commands without the separators; the bar needs every entry.
    CArray<UINT, UINT> arrIds;
    if (!ReadToolbarEntries(lpszResourceName, arrIds))
        return false;
    return SetButtons(arrIds.GetData(), int(arrIds.GetSize()));
}

bool CVzToolControlBar::InsertButtonObject(int nPos, CVzBarButton* pButton, bool bRecalc)
{
    if (!pButton || FindButtonIndex(pButton) >= 0)
        return false;
    const int nCount = GetButtonCount();
    if (nPos < 0)
        nPos = nCount;
    if (nPos > nCount)
        return false;
    // New buttons always stay in front of the content-expand button.
    if (nPos == nCount && nCount > 0 && m_arrButtons[nCount - 1] == m_pContentExpand)
        --nPos;
    m_arrButtons.InsertAt(nPos, pButton);
    pButton->SetBar(this);
    if (bRecalc)
        RequestFrameRecalc();
    return true;
}

bool CVzToolControlBar::InsertButton(int nPos, UINT nCmdId, bool bRecalc)
{
    if (nPos > GetButtonCount())
        return false;
    CVzBarButton* pButton = nullptr;
    bool bInserted = false;
    try {
        pButton = OnCreateBarButton(nCmdId);
        bInserted = InsertButtonObject(nPos, pButton, bRecalc);
    } catch (CException* pException) {
        pException->Delete();
    }
    // Refused, or the array could not grow: the button never joined the bar and goes. One that did
    // join before a later failure is the bar's.
    if (!bInserted && pButton && FindButtonIndex(pButton) < 0)
        delete pButton;
    return bInserted;
}

bool CVzToolControlBar::RemoveButton(int nIndex, bool bRecalc)
{
    CVzBarButton* pButton = GetButton(nIndex);
    if (!pButton || pButton == m_pContentExpand)
        return false;
    m_arrButtons.RemoveAt(nIndex);
    if (m_pContentExpand) {
        for (INT_PTR i = m_pContentExpand->m_arrHidden.GetSize() - 1; i >= 0; --i)
            if (m_pContentExpand->m_arrHidden[i] == pButton)
                m_pContentExpand->m_arrHidden.RemoveAt(i);
    }
    // The children on the bar go with their parent; they are listed first because each one leaves
    // its parent's list when it is deleted.
    CArray<CVzBarButton*, CVzBarButton*> arrChildren;
    for (int i = 0; i < pButton->ChildButtonGetCount(); ++i)
        arrChildren.Add(pButton->ChildButtonGetAt(i));
    for (INT_PTR i = 0; i < arrChildren.GetSize(); ++i) {
        const int nChild = FindButtonIndex(arrChildren[i]);
        if (nChild >= 0)
            RemoveButton(nChild, false);
    }
    RemoveAnimationClient(pButton, false);
    delete pButton;
    m_nPressedIndex = m_nHeldIndex = m_nHotIndex = -1;
    if (bRecalc)
        RequestFrameRecalc();
    return true;
}

void CVzToolControlBar::RemoveAllButtons()
{
    RemoveAnimationClients(0, -1, false);
    if (m_nPressedIndex >= 0)
        stat_ReleasePressedButtons();
    if (m_pContentExpand)
        m_pContentExpand->m_arrHidden.RemoveAll();
    CArray<CVzBarButton*, CVzBarButton*> arrDoomed;
    arrDoomed.Copy(m_arrButtons);
    m_arrButtons.RemoveAll();
    for (INT_PTR i = 0; i < arrDoomed.GetSize(); ++i)
        delete arrDoomed[i];
    m_pContentExpand = nullptr;
    m_nPressedIndex = m_nHeldIndex = m_nHotIndex = -1;
}

bool CVzToolControlBar::EnsureContentExpandButton()
{
    if (!m_pContentExpand) {
        if (CVzBarContentExpandButton* pChevron = OnCreateContentExpandButton()) {
            m_pContentExpand = pChevron;
            m_arrButtons.Add(pChevron);
        }
    }
    return m_pContentExpand != nullptr;
}

void CVzToolControlBar::ToggleDockState()
{
    if (!m_pDockSite || !m_pDockBar)
        return;
    CFrameWnd* pParentFrame = GetParentFrame();
    const bool bHideFloatingFrame =
        pParentFrame && pParentFrame != m_pDockSite && pParentFrame->IsWindowVisible();
    if (bHideFloatingFrame)
        pParentFrame->ShowWindow(SW_HIDE);
    if (m_pDockContext)
        m_pDockContext->ToggleDocking();
    // A bar that could not dock again stays where it floated, not in a hidden frame.
    if (bHideFloatingFrame && ::IsWindow(m_hWnd) && GetParentFrame() == pParentFrame)
        pParentFrame->ShowWindow(SW_SHOWNA);
    m_pDockSite->DelayRecalcLayout(TRUE);
    RequestFrameRecalc();
}

CRect CVzToolControlBar::GetButtonRect(int nIndex) const
{
    const CVzBarButton* pButton = GetButton(nIndex);
    return pButton ? pButton->GetRect() : CRect(0, 0, 0, 0);
}

void CVzToolControlBar::RedrawToolBar()
{
    if (!m_hWnd)
        return;
    Invalidate(TRUE);
    UpdateWindow();
}

void CVzToolControlBar::RedrawButton(int nIndex)
{
    const CVzBarButton* pButton = GetButton(nIndex);
    if (!pButton || !m_hWnd || pButton->IsRedrawSuppressed())
        return;
    CRect rc = pButton->GetRect();
    if (rc.IsRectEmpty())
        return;
    // What is drawn around the button beyond its rectangle goes with it: the background the theme
    // takes from the parent around the content-expand button, and the customize selection frame.
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    if (pPM && pButton == m_pContentExpand && pPM->QueryBackgroundTransparency(this, 0)) {
        SIZE sizeMargin = {};
        pPM->GetContentExpandButtonOutset(sizeMargin);
        rc.InflateRect(sizeMargin.cx + 1, sizeMargin.cy + 1);
    }
    if (pPM && (pButton == m_pCustomizeSelected || pButton == m_pDropTargetButton)) {
        SIZE sizeMargins = {};
        pPM->GetCustomizeSelectionMargins(sizeMargins);
        rc.InflateRect(sizeMargins.cx + 1, sizeMargins.cy + 1);
    }
    rc.InflateRect(1, 1);
    // A bar that draws its frame's caption has the frame repaint the part of the caption it shares.
    if (const int nCaption = GetCaptionHeight(nullptr); !m_pDockBar && nCaption > 0 && rc.top < nCaption)
        if (CWnd* pParent = GetParent())
            pParent->SendMessage(WM_NCPAINT, 1);
    InvalidateRect(rc, TRUE);
}

// ---- Styles and menus ----

DWORD CVzToolControlBar::GetButtonStyle(int nIndex) const
{
    const CVzBarButton* pButton = GetButton(nIndex);
    return pButton ? pButton->GetStyle() : 0;
}

DWORD CVzToolControlBar::SetButtonStyle(int nIndex, DWORD dwStyle)
{
    CVzBarButton* pButton = GetButton(nIndex);
    if (!pButton)
        return 0;
    const DWORD dwOld = pButton->GetStyle();
    if (dwOld != dwStyle) {
        pButton->SetStyle(dwStyle);
        RedrawButton(nIndex);
    }
    return dwOld;
}

bool CVzToolControlBar::SetButtonMenu(int nIndex, HMENU hMenu, bool bPopup, bool bDestroy, bool bRecalc)
{
    CVzBarButton* pButton = GetButton(nIndex);
    if (!pButton)
        return false;
    pButton->SetMenu(hMenu, bPopup, bDestroy);
    if (bRecalc)
        RequestFrameRecalc();
    return true;
}

bool CVzToolControlBar::SetButtonAppendMdiWindowsMenu(int nIndex, bool bOn)
{
    CVzBarButton* pButton = GetButton(nIndex);
    if (!pButton)
        return false;
    pButton->SetAppendMdiWindowsMenu(bOn);
    return true;
}

// ---- Hosted controls ----

bool CVzToolControlBar::SetButtonCtrl(int nIndex, CWnd* pCtrl, bool bDeleteWithButton)
{
    CVzBarButton* pButton = GetButton(nIndex);
    if (!pButton)
        return false;
    if (pCtrl && (!pCtrl->m_hWnd || !(pCtrl->GetStyle() & WS_CHILD) || ::GetParent(pCtrl->m_hWnd) != m_hWnd ||
                  UINT(pCtrl->GetDlgCtrlID()) != pButton->GetCmdID(false)))
        return false;
    pButton->CtrlSet(pCtrl, !bDeleteWithButton);
    RequestFrameRecalc();
    return true;
}

void CVzToolControlBar::SyncButtonControls()
{
    if (!m_hWnd)
        return;
    for (int i = 0; i < GetButtonCount(); ++i)
        m_arrButtons[i]->SyncCtrl();
}

int CVzToolControlBar::GetWrapKind() const
{
    if (IsInFixedMode() || !m_hWnd || IsFloating())
        return 2;
    return IsDockedVertically() ? 1 : 0;
}

// ---- Command update ----

void CVzToolControlBar::CVzToolControlBarCmdUI::Enable(BOOL bOn)
{
    m_bEnableChanged = TRUE;
    auto* pBar = static_cast<CVzToolControlBar*>(m_pOther);
    if (pBar->IsContentExpandButtonAt(int(m_nIndex)))
        return;
    const DWORD dwStyle = pBar->GetButtonStyle(int(m_nIndex));
    pBar->SetButtonStyle(int(m_nIndex), bOn ? (dwStyle & ~CVzBarButton::kStyleDisabled)
                                            : (dwStyle | CVzBarButton::kStyleDisabled));
}

void CVzToolControlBar::CVzToolControlBarCmdUI::SetCheck(int nCheck)
{
    auto* pBar = static_cast<CVzToolControlBar*>(m_pOther);
    if (pBar->IsContentExpandButtonAt(int(m_nIndex)))
        return;
    DWORD dwStyle = (pBar->GetButtonStyle(int(m_nIndex)) & ~kCheckStyles) | CVzBarButton::kStyleCheckBox;
    if (nCheck == 1)
        dwStyle |= CVzBarButton::kStyleChecked;
    else if (nCheck == 2)
        dwStyle |= CVzBarButton::kStyleIndeterminate;
    pBar->SetButtonStyle(int(m_nIndex), dwStyle);
}

void CVzToolControlBar::CVzToolControlBarCmdUI::SetRadio(BOOL bOn)
{
    SetCheck(bOn ? 1 : 0);
}

void CVzToolControlBar::UpdateButtonCmdUI(int nIndex)
{
    CVzBarButton* pButton = GetButton(nIndex);
    if (!pButton || !m_hWnd || IsInFixedMode())
        return;
    CWnd* pTarget = GetOwner();
    if (!pTarget)
        pTarget = GetParent();
    if (!pTarget)
        pTarget = GetParentFrame();
    CFrameWnd* pFrame = pTarget ? DYNAMIC_DOWNCAST(CFrameWnd, pTarget) : nullptr;
    pButton->OnUpdateCmdUI(pTarget, pFrame ? pFrame->m_bAutoMenuEnable : TRUE, nIndex);
}

void CVzToolControlBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CWnd* pCmdTarget = pTarget;
    if (IsInFixedMode()) {
        // Outside a frame the idle update of the frame is not the bar's; its owner updates it.
        if (pTarget && pTarget->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return;
        pCmdTarget = GetOwner() ? GetOwner() : GetParent();
    } else {
        CVzControlBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
        // A drag of any bar re-lays out the frame at every move; the buttons wait for the drop.
        if (stat_GetDraggingBar())
            return;
    }
    if (!pCmdTarget || (m_nTrackingModes & kTrackDragging))
        return;
    if (!(GetStyle() & WS_VISIBLE) && !(m_nFlashAndUpdateFlags & kUpdateWhileHidden))
        return;
    for (int i = 0; i < GetButtonCount(); ++i)
        m_arrButtons[i]->OnUpdateCmdUI(pCmdTarget, bDisableIfNoHndler, i);
    // Child windows of the bar that are no button's control are updated as a dialog's controls are.
    UpdateDialogControls(pCmdTarget, bDisableIfNoHndler);
}

// ---- Key tips ----

void CVzToolControlBar::SetKeyTipMode(bool bOn)
{
    // Key tips are shown only on bars that allow them (the ribbon page sets the permission).
    if (bOn && (m_nBarFlags & kBarKeyTipsAllowed))
        m_nBarFlags |= kBarKeyTipsShown;
    else
        m_nBarFlags &= ~kBarKeyTipsShown;
}

int CVzToolControlBar::KeyTipTranslateChar(TCHAR ch, CVzCustomizeCmdKeyTip& typed, bool bExecute,
                                           bool& bExecuted)
{
    bExecuted = false;
    for (int i = 0; i < GetButtonCount(); ++i)
        if (m_arrButtons[i]->OnKeyTipTranslateChar(ch, typed, bExecute, bExecuted))
            return i;
    return -1;
}

void CVzToolControlBar::KeyTipFilter(const CVzCustomizeCmdKeyTip& typed)
{
    for (int i = 0; i < GetButtonCount(); ++i)
        m_arrButtons[i]->OnKeyTipFilter(typed);
}

void CVzToolControlBar::ShowKeyTips(HDWP* phDwp)
{
    // Not while the application is being left, nor for a bar of another window than the active one.
    if (VzAppDeactivation::IsQueued() || !IsActiveWindowRelated())
        return;
    SetKeyTipMode(true);
    ClearKeyTip();
    HDWP hDwpOwn = phDwp ? nullptr : ::BeginDeferWindowPos(kKeyTipBatchSize);
    HDWP* phBatch = phDwp ? phDwp : (hDwpOwn ? &hDwpOwn : nullptr);
    for (int i = 0; i < GetButtonCount(); ++i)
        m_arrButtons[i]->ShowKeyTipForBar(false, phBatch);
    if (phDwp)
        return;
    if (hDwpOwn && !::EndDeferWindowPos(hDwpOwn))
        TRACE(_T("Key tips: the batch of their places failed\n"));
    // The batch shows the tips transparent; they take their opacity once all are in place.
    CVzPopupMenuTipWnd::stat_ReapplyLayeredAlphaAll(RUNTIME_CLASS(CVzPopupKeyTipWnd));
    CVzPaintManager::stat_PassPaintMessagesAll();
}

void CVzToolControlBar::HideKeyTips()
{
    for (int i = 0; i < GetButtonCount(); ++i)
        m_arrButtons[i]->HideKeyTip();
    SetKeyTipMode(false);
    ClearKeyTip();
}
