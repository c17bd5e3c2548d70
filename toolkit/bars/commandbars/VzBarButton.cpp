// CVzBarButton, in sections: construction and command; style and state; geometry and menu;
// measuring and painting; input (clicks, hover, tips, command update); animation.
#include "toolkit/bars/commandbars/VzBarButton.h"

#include <algorithm>

#include "toolkit/paint/VzAnimationParameters.h"
#include "toolkit/bars/commandbars/VzBarContentExpandButton.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/menus/site/VzPopupMenuLiveList.h"
#include "toolkit/menus/notify/VzPopupMenuNotifications.h"
#include "toolkit/ribbon/nodes/VzRibbonNode.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/bars/commandbars/buttons/VzBarButtonPaintRecord.h"
#include "toolkit/bars/commandbars/buttons/VzBarButtonSelectionFrame.h"

IMPLEMENT_DYNCREATE(CVzBarButton, CObject)

namespace {
// Margins round a button's content, its icon and its text.
constexpr int kIconMargin = 2, kTextMargin = 2;
// Menu-bar titles stand further apart than tool-bar texts.
constexpr int kMenuBarTextExtra = 10;
// DrawText measuring: DT_CALCRECT | DT_SINGLELINE.
constexpr UINT kMeasureSingleLine = DT_CALCRECT | DT_SINGLELINE;
// A text with a maximum width is word-wrapped at it.
constexpr UINT kMeasureWordWrap = DT_CALCRECT | DT_WORDBREAK;
// The push-button record's alignment: centred in both directions.
constexpr int kCentredAlignment = 9;
// The help answer of a button with a drop-down: no help (the bar's frame does nothing).
constexpr int kHelpNone = -3;
// The default arrangements: an icon alone centred, an icon beside a text.
constexpr int kArrangementIconOnly = 9, kArrangementIconAndText = 8;
// The tool text of a part that has a rich screen tip.
LPCTSTR const kScreenTipMarker = _T("ScreenTip");
} // namespace

// ---- Construction and command ----

CVzBarButton::CVzBarButton(CVzToolControlBar* pBar, UINT nCmdId, DWORD dwStyle)
    : CVzAnimationClient(pBar, true, false, 0, kDefaultAnimationSteps, kDefaultAnimationStepTime),
      m_pBar(pBar), m_dwStyle(dwStyle)
{
    SetCmdID(nCmdId, false, false);
}

void CVzBarButton::SetBar(CVzToolControlBar* pBar)
{
    m_pBar = pBar;
    SetAnimationSite(pBar);
    for (int i = 0; i < ChildButtonGetCount(); ++i)
        if (CVzBarButton* pChild = ChildButtonGetAt(i))
            pChild->SetBar(pBar);
}

bool CVzBarButton::IsLargeIcon() const
{
    return !IsSeparator() && m_pBar && m_pBar->IsLargeIcons();
}

bool CVzBarButton::IsScreenTipEnabled() const
{
    return !IsSeparator() && m_pBar && m_pBar->IsScreenTipsEnabled();
}

bool CVzBarButton::IsShortcutInTipEnabled() const
{
    return !IsSeparator() && m_pBar && m_pBar->IsShortcutKeysInTips();
}

CVzBarButton::~CVzBarButton()
{
    if (CVzToolControlBar::g_pTrackingMenuButton == this)
        CVzToolControlBar::g_pTrackingMenuButton = nullptr;
    if (m_hMenu && (m_nOptionFlags & kOptOwnsMenu))
        ::DestroyMenu(m_hMenu);
    HideKeyTip();
    CtrlSet(nullptr, false);
    UnlinkFamily();
}

void CVzBarButton::SetCmdID(UINT nCmdId, bool bEffectiveOnly, bool bRecalc)
{
    const bool bChanged = m_nEffectiveCmdId != nCmdId;
    m_nEffectiveCmdId = nCmdId;
    if (!bEffectiveOnly) {
        m_nBasicCmdId = nCmdId;
        m_dwStyle = nCmdId == 0 ? (m_dwStyle | kStyleSeparator) : (m_dwStyle & ~kStyleSeparator);
    }
    if (!bRecalc || !bChanged || !m_pBar || !m_pBar->m_hWnd)
        return;
    m_pBar->Invalidate();
    if (CFrameWnd* pFrame = m_pBar->GetParentFrame())
        pFrame->RecalcLayout();
    else
        m_pBar->RequestFrameRecalc();
}

CVzCmdItem* CVzBarButton::GetCmdItem() const
{
    if (!m_pBar || !m_pBar->m_hWnd)
        return nullptr;
    LPCTSTR lpszProfile = g_CmdManager->ProfileNameFromWnd(m_pBar->m_hWnd);
    return lpszProfile ? g_CmdManager->CmdGetPtr(lpszProfile, m_nEffectiveCmdId) : nullptr;
}

bool CVzBarButton::IsCustomizeMode() const
{
    return m_pBar && m_pBar->IsCustomizeMode();
}

// ---- Style and state ----

// A change between pushed and released fades from the old look to the new one; a capture that is
// already waiting as the next image (a fade still running) stays the starting look.
void CVzBarButton::SetStyle(DWORD dwStyle)
{
    const DWORD dwOld = m_dwStyle;
    const bool bPushedBefore = (dwOld & kStylePressed) || IsPressed();
    m_dwStyle = dwStyle;
    const bool bPushedAfter = (dwStyle & kStylePressed) || IsPressed();
    m_dwStyle = dwOld;
    const bool bAnimate = bPushedBefore != bPushedAfter;
    const int nType = bPushedAfter ? kAnimPushed : kAnimReleased;
    if (bAnimate) {
        LockAnimation();
        if (GetStateImage(true).IsEmpty())
            CaptureLook(false, nType);
    }
    m_dwStyle = dwStyle;
    if (!(m_dwStyle & kStylePressed) && !IsHover())
        m_nOptionFlags &= ~kOptArrowActive;
    OnStateChanged();
    if (m_dwStyle & kStyleSeparator)
        m_nBasicCmdId = m_nEffectiveCmdId = 0;
    SyncCtrl();
    SyncHiddenToNode();
    if (bAnimate) {
        CaptureLook(true, nType);
        UnlockAnimation();
    }
}

void CVzBarButton::PaintWithStyle(CDC& dc, DWORD dwStyle)
{
    const DWORD dwOwnStyle = m_dwStyle;
    const BYTE nOwnLayout = m_nLayoutFlags;
    m_dwStyle = dwStyle;
    m_nLayoutFlags &= ~kLayoutHover;
    Paint(dc);
    m_dwStyle = dwOwnStyle;
    m_nLayoutFlags = nOwnLayout;
}

void CVzBarButton::SetHover(bool bOn)
{
    const int nType = bOn ? kAnimHoverOn : kAnimHoverOff;
    const bool bAnimate = !IsAnimationBlocked() && IsHover() != bOn;
    if (bAnimate) {
        LockAnimation();
        EmptyStateImages();
        CaptureLook(false, nType);
    }
    SetLayoutFlag(kLayoutHover, bOn);
    OnStateChanged();
    if (bAnimate) {
        CaptureLook(true, nType);
        UnlockAnimation();
    }
    SyncCtrl();
}

void CVzBarButton::ModifyStyle(DWORD dwAdd, DWORD dwRemove)
{
    SetStyle((m_dwStyle | dwAdd) & ~dwRemove);
}

bool CVzBarButton::IsDisabledHoverAllowed() const
{
    return !m_pBar || m_pBar->IsDisabledHoverAllowed(this);
}

void CVzBarButton::SetVisible(bool bOn)
{
    SetLayoutFlag(kLayoutVisible, bOn);
    SyncCtrl();
    for (int i = 0; i < ChildButtonGetCount(); ++i)
        if (CVzBarButton* pChild = ChildButtonGetAt(i))
            pChild->SetVisible(bOn);
}

CString CVzBarButton::GetText() const
{
    if (IsSeparator())
        return CString();
    const CVzCmdItem* pItem = GetCmdItem();
    if (m_pCmdNode)
        return m_pCmdNode->GetToolbarText(pItem, false);
    if (!pItem)
        return CString();
    CString strText = pItem->m_sToolbarText;
    const int nTab = strText.Find(_T('\t'));
    return nTab >= 0 ? strText.Left(nTab) : strText;
}

// ---- Geometry and menu ----

void CVzBarButton::SetRect(const RECT& rect)
{
    if (m_pSite)
        m_pSite->StopAnimation(this);
    EmptyStateImages();
    SetAnimationRect(&rect);
    m_rc = rect;
    SyncCtrl();
}

bool CVzBarButton::IsOnRibbonPage() const
{
    return m_pBar && m_pBar->IsRibbonPage();
}

CRect CVzBarButton::GetDropDownRect() const
{
    CRect rc = m_rc;
    const bool bHorz =
        IsNoRotateVerticalLayout() || !m_pBar || !m_pBar->IsDockedVertically() || !m_pBar->m_pDockSite;
    // A bar outside a dock bar is mirrored with the window it sits in; a ribbon page mirrors itself.
    bool bRightToLeft = false;
    if (m_pBar && m_pBar->m_hWnd && !IsOnRibbonPage()) {
        bRightToLeft = (m_pBar->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        if (!bRightToLeft && !m_pBar->m_pDockBar)
            if (HWND hWndParent = ::GetParent(m_pBar->m_hWnd))
                bRightToLeft = (::GetWindowLongPtr(hWndParent, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
    }
    if (!bHorz)
        rc.top = std::max<LONG>(rc.top, rc.bottom - kDropDownArrowExtent);
    else if (bRightToLeft)
        rc.right = std::min<LONG>(rc.right, rc.left + kDropDownArrowExtent);
    else
        rc.left = std::max<LONG>(rc.left, rc.right - kDropDownArrowExtent);
    return rc;
}

CRect CVzBarButton::GetCommandPartRect() const
{
    CRect rc = GetRect();
    if (IsSeparatedDropDown())
        rc.right = GetDropDownRect().left;
    return rc;
}

void CVzBarButton::SetMenu(HMENU hMenu, bool bPopup, bool bDestroy)
{
    if (m_hMenu && m_hMenu != hMenu && (m_nOptionFlags & kOptOwnsMenu))
        ::DestroyMenu(m_hMenu);
    m_hMenu = hMenu;
    if (!hMenu)
        return;
    if (m_pBar && m_pBar->m_hWnd) {
        if (LPCTSTR lpszProfile = g_CmdManager->ProfileNameFromWnd(m_pBar->m_hWnd))
            g_CmdManager->UpdateFromMenuHandle(lpszProfile, hMenu, false, true, true);
    }
    SetLayoutFlag(kLayoutMenuPopup, bPopup);
    ModifyStyle(0, kStyleDisabled);
    m_nOptionFlags = bDestroy ? (m_nOptionFlags | kOptOwnsMenu) : (m_nOptionFlags & ~kOptOwnsMenu);
}

HMENU CVzBarButton::GetDropDownMenuHandle() const
{
    return m_hMenu && GetMenuPopupFlag() ? ::GetSubMenu(m_hMenu, 0) : m_hMenu;
}

bool CVzBarButton::IsAbleToTrackMenu() const
{
    return m_hMenu != nullptr || IsKindOf(RUNTIME_CLASS(CVzBarContentExpandButton)) ||
           (m_pCmdNode && ((m_pCmdNode->GetStyle() & CVzCustomizeCmdTreeNode::kStyleDropDown) ||
                           m_pCmdNode->GetNodeCount() > 0));
}

DWORD CVzBarButton::GetTrackPopupFlags() const
{
    DWORD dwFlags = CVzPopupMenuWnd::kAlignBelow;
    if (m_pBar && m_pBar->IsInFixedMode()) {
        if (m_pBar->IsDockedAtRight())
            dwFlags = CVzPopupMenuWnd::kAlignLeft;
        else if (m_pBar->IsDockedAtLeft())
            dwFlags = CVzPopupMenuWnd::kAlignRight;
        else if (m_pBar->IsDockedAtBottom())
            dwFlags = CVzPopupMenuWnd::kAlignAbove;
    } else if (m_pBar) {
        switch (m_pBar->GetDockBarCtrlId()) {
        case CVzControlBar::kDockBarLeft:
            dwFlags = CVzPopupMenuWnd::kAlignRight;
            break;
        case CVzControlBar::kDockBarRight:
            dwFlags = CVzPopupMenuWnd::kAlignLeft;
            break;
        case CVzControlBar::kDockBarBottom:
            dwFlags = CVzPopupMenuWnd::kAlignAbove;
            break;
        default:
            break;
        }
    }
    if (m_pBar && m_pBar->IsKeyTipMode())
        dwFlags |= CVzPopupMenuWnd::TPMX_KEY_TIPS;
    // A ribbon node adds the menu flags of its kind (a file menu's, for one).
    if (const CVzRibbonNode* pNode = GetRibbonNode())
        dwFlags |= pNode->GetRibbonFlags();
    return dwFlags;
}

bool CVzBarButton::IsDropDownArrowShown() const
{
    return m_pBar && IsAbleToTrackMenu() && !m_pBar->IsMenuBar();
}

CWnd* CVzBarButton::GetCmdTargetWnd() const
{
    if (!m_pBar || !m_pBar->m_hWnd)
        return nullptr;
    CWnd* pOwner = m_pBar->GetOwner();
    return pOwner ? pOwner : m_pBar->GetParent();
}

bool CVzBarButton::IsHorizontalLayout() const
{
    return !m_pBar || m_pBar->IsRibbonPage() || m_pBar->IsHorizontalBar() || IsNoRotateVerticalLayout();
}

bool CVzBarButton::OnDblClick(CPoint)
{
    // A double click on the button whose menu is open ends the menu; the bar replays it as clicks.
    if (CVzToolControlBar::g_pTrackingMenuButton == this) {
        CVzPopupMenuWnd::stat_CloseOpenMenus();
        CVzToolControlBar::g_pTrackingMenuButton = nullptr;
    }
    return false;
}

// ---- Layout parameters ----

namespace {
CRect MarginsOrDefault(const CRect& rcMargins, int nDefault)
{
    const bool bAnyNegative = rcMargins.left < 0 || rcMargins.top < 0 || rcMargins.right < 0 || rcMargins.bottom < 0;
    return bAnyNegative ? CRect(nDefault, nDefault, nDefault, nDefault) : rcMargins;
}
} // namespace

int CVzBarButton::GetTextAlignment(bool) const
{
    return m_nTextAlignment < 0 ? kCentredAlignment : m_nTextAlignment;
}

int CVzBarButton::GetContentArrangement(bool) const
{
    if (m_nContentArrangement >= 0)
        return m_nContentArrangement;
    return GetText().IsEmpty() ? kArrangementIconOnly : kArrangementIconAndText;
}

CRect CVzBarButton::GetTextMargins(bool) const
{
    return MarginsOrDefault(m_rcTextMargins, kTextMargin);
}

CRect CVzBarButton::GetIconMargins(bool) const
{
    return MarginsOrDefault(m_rcIconMargins, kIconMargin);
}

// ---- Measuring and painting ----

CVzCmdIcon* CVzBarButton::GetIcon() const
{
    if (!m_pBar || !m_pBar->m_hWnd || int(m_nEffectiveCmdId) <= 0)
        return nullptr;
    LPCTSTR lpszProfile = g_CmdManager->ProfileNameFromWnd(m_pBar->m_hWnd);
    if (!lpszProfile)
        return nullptr;
    if (m_pCmdNode) {
        CVzCmdIcon* pIcon = m_pCmdNode->GetToolbarIcon(g_CmdManager->CmdGetPtr(lpszProfile, m_nEffectiveCmdId));
        if (!pIcon || !IsAutoChangeID())
            return pIcon;
    }
    return g_CmdManager->CmdGetIconPtr(lpszProfile, m_nEffectiveCmdId);
}

CSize CVzBarButton::CalculateLayout(CDC& dc, CSize sizeDefault, bool bHorz)
{
    // A button that does not turn on a vertical bar is measured as on a horizontal one.
    if (IsNoRotateVerticalLayout())
        bHorz = true;
    CSize size = sizeDefault;
    if (IsCtrlShown()) {
        // The control decides the size, at least as high as a button.
        CRect rcCtrl;
        CtrlGet()->GetWindowRect(rcCtrl);
        m_size = CSize(rcCtrl.Width(), std::max<int>(rcCtrl.Height(), sizeDefault.cy));
        return m_size;
    }
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    // The theme may enlarge a measured button: its extra size adds along the bar and is a minimum across.
    const auto withThemeExtra = [&](CSize sizeButton) {
        SIZE sizeExtra = {};
        if (pPM)
            pPM->GetToolbarButtonExtraSize(sizeExtra, this);
        m_size = bHorz ? CSize(sizeButton.cx + sizeExtra.cx, std::max<LONG>(sizeButton.cy, sizeExtra.cy))
                       : CSize(std::max<LONG>(sizeButton.cx, sizeExtra.cx), sizeButton.cy + sizeExtra.cy);
        return m_size;
    };
    if (IsSeparator()) {
        (bHorz ? size.cx : size.cy) = kSeparatorExtent;
        return withThemeExtra(size);
    }
    if (!m_pCmdNode && !GetCmdItem() && !IsKindOf(RUNTIME_CLASS(CVzBarContentExpandButton))) {
        m_size = size;
        return size;
    }
    CSize sizeContent(0, 0);
    const CVzCmdIcon* pIcon = GetIcon();
    if (pIcon && !pIcon->IsEmpty()) {
        CSize sizeIcon = pIcon->GetSize();
        if (IsLargeIcon())
            sizeIcon = CSize(sizeIcon.cx * 2, sizeIcon.cy * 2);
        const CRect rcMargins = GetIconMargins(bHorz);
        sizeContent = CSize(sizeIcon.cx + rcMargins.left + rcMargins.right,
                            sizeIcon.cy + rcMargins.top + rcMargins.bottom);
        if (!bHorz)
            sizeContent = CSize(sizeIcon.cx + rcMargins.top + rcMargins.bottom,
                                sizeIcon.cy + rcMargins.left + rcMargins.right);
    }
    const CString strText = GetText();
    if (!strText.IsEmpty()) {
        const int nMaxTextWidth = GetMaxTextWidth(bHorz);
        CRect rcText(0, 0, std::max(nMaxTextWidth, 0), 0);
        dc.DrawText(strText, rcText, nMaxTextWidth >= 0 ? kMeasureWordWrap : kMeasureSingleLine);
        const CRect rcMargins = GetTextMargins(bHorz);
        const int nAlong = rcText.Width() + rcMargins.left + rcMargins.right +
                           (m_pBar && m_pBar->IsMenuBar() ? kMenuBarTextExtra : 0);
        const int nAcross = rcText.Height() + rcMargins.top + rcMargins.bottom;
        const int nArrangement = GetContentArrangement(bHorz);
        const bool bStacked = (nArrangement & 0x03) == 1;
        const bool bHidden = bStacked && (nArrangement & 0x1C) == 8;
        if (bHidden)
            sizeContent = CSize(0, 0);
        else if (bStacked && bHorz)
            sizeContent = CSize(std::max<LONG>(sizeContent.cx, nAlong), sizeContent.cy + nAcross);
        else if (bStacked)
            sizeContent = CSize(sizeContent.cx + nAcross, std::max<LONG>(sizeContent.cy, nAlong));
        else if (bHorz)
            sizeContent = CSize(sizeContent.cx + nAlong, std::max<LONG>(sizeContent.cy, nAcross));
        else
            sizeContent = CSize(std::max<LONG>(sizeContent.cx, nAcross), sizeContent.cy + nAlong);
    }
    const CRect rcContent = GetContentMargins(bHorz);
    sizeContent += bHorz ? CSize(rcContent.left + rcContent.right, rcContent.top + rcContent.bottom)
                         : CSize(rcContent.top + rcContent.bottom, rcContent.left + rcContent.right);
    size.cx = std::max(size.cx, sizeContent.cx);
    size.cy = std::max(size.cy, sizeContent.cy);
    if (pPM) {
        SIZE sizeAdjusted = size;
        pPM->AdjustToolbarButtonSize(this, sizeAdjusted);
        size = sizeAdjusted;
    }
    if (IsDropDownArrowShown())
        (bHorz ? size.cx : size.cy) += kDropDownArrowExtent;
    return withThemeExtra(size);
}

bool CVzBarButton::IsPaintAble(CDC& dc) const
{
    return IsVisible() && !(m_dwStyle & kStyleHidden) && !m_rc.IsRectEmpty() && dc.RectVisible(m_rc);
}

namespace {

// The button's menu is open and joined to it (the bar's pressed button, its visible menu combined with
// it), so that the menu paints the button's pressed look around it. A menu placed away from its button
// paints no joint: the button keeps its own pressed look then.
bool IsJoinedToOpenMenu(const CVzBarButton& button)
{
    const CVzToolControlBar* pBar = button.GetBar();
    if (!CVzToolControlBar::g_bMenuTracking || !pBar || pBar->GetPressedButton() < 0 ||
        pBar->GetPressedButton() != pBar->FindButtonIndex(&button))
        return false;
    const CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_GetTrackedMenu();
    return pMenu && pMenu->m_hWnd && (pMenu->GetStyle() & WS_VISIBLE) &&
           (pMenu->GetPlacementFlags() & CVzPopupBaseWnd::kPlacementCombined);
}

} // namespace

void CVzBarButton::Paint(CDC& dc)
{
    if (!IsPaintAble(dc) || !m_pBar || PaintAnimationFrame(dc) || IsCtrlShown())
        return;
    const bool bCustomize = IsCustomizeMode();
    bool bPushed = !bCustomize && IsPressed();
    bool bHover = !bCustomize && IsHover();
    const bool bIndeterminate = !bCustomize && IsIndeterminate();
    const bool bEnabled = bCustomize || !IsDisabled();
    if (!bCustomize && !m_pBar->IsHostedInPopup()) {
        if (CVzToolControlBar::g_bMenuTracking || CVzPopupMenuWnd::stat_IsTopMenuOpen())
            bHover = false;
        else if (!bHover && IsPressedMark())
            bHover = true;
    }
    const CString strText = GetText();
    const bool bHorz = IsHorizontalLayout();
    CFont* pFont = m_pBar->GetButtonFont(bHorz);
    CVzCmdIcon iconLarge;
    CVzPaintManager::PAINTPUSHBUTTONDATA data(
        this, bHorz, m_rc, strText, VzBarButtonPaintIcon(*this, iconLarge), true, bHover, bPushed, bIndeterminate,
        bEnabled, true, false, false, 0, pFont ? HFONT(pFont->GetSafeHandle()) : nullptr, IsDropDownArrowShown(), 0,
        !bEnabled || (!bHover && !bPushed));
    VzFillBarButtonLayout(*this, data, bHorz);
    data.m_bChecked = (m_dwStyle & kStyleChecked) != 0;
    if (const COLORREF clrText = QueryColor(dc); clrText != COLORREF(-1))
        data.m_clrForceTextNormal = data.m_clrForceTextHover = data.m_clrForceTextPressed = clrText;
    data.m_bMultiLineText = GetMaxTextWidth(bHorz) >= 0;
    if (IsSeparatedDropDown()) {
        data.m_bSeparatedDropDown = true;
        data.m_bPushedDropDown = (m_nOptionFlags & kOptArrowActive) != 0;
        data.m_bHoverDropDown = data.m_bPushedDropDown && !bCustomize && IsHover();
    }
    if (IsJoinedToOpenMenu(*this)) {
        // The menu's joint is the button's pressed look: the button adds only its content.
        data.m_bHover = data.m_bPushed = data.m_bChecked = data.m_bDrawBorder = false;
        data.m_bSeparatedDropDown = data.m_bPushedDropDown = data.m_bHoverDropDown = false;
        data.m_bTransparentBackground = true;
    }
    if (CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager())
        pPM->PaintPushButton(dc, data);
    VzPaintBarButtonSelectionFrame(*this, dc);
}

void CVzBarButton::PaintButton(CDC& dc, bool bParents, bool bChildren)
{
    if (bParents)
        PaintParentChain(dc);
    Paint(dc);
    if (bChildren)
        PaintChildren(dc);
}

void CVzBarButton::PaintParentChain(CDC& dc)
{
    CArray<CVzBarButton*, CVzBarButton*> chain;
    for (CVzBarButton* pParent = GetParentButton(); pParent; pParent = pParent->GetParentButton())
        chain.InsertAt(0, pParent);
    for (INT_PTR i = 0; i < chain.GetSize(); ++i)
        chain[i]->PaintButton(dc, false, false);
}

void CVzBarButton::PaintChildren(CDC& dc)
{
    for (int i = 0; i < ChildButtonGetCount(); ++i) {
        CVzBarButton* pChild = ChildButtonGetAt(i);
        if (pChild && pChild->IsVisible() && !(pChild->GetStyle() & kStyleHidden))
            pChild->PaintButton(dc, false, true);
    }
}

COLORREF CVzBarButton::QueryColor(CDC& dc) const
{
    return m_pBar ? m_pBar->QueryButtonColour(dc, this) : COLORREF(-1);
}

CSize CVzBarButton::MeasureWithPaintManager(CDC& dc, int nVisualSize)
{
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    if (!pPM || !IsVisible() || (m_dwStyle & kStyleHidden))
        return CSize(0, 0);
    return pPM->MeasureRibbonButton(dc, nVisualSize, this);
}

// ---- Input ----

// A floating bar's drop-down opens over the frame it belongs to: the top-level window comes to the
// foreground unless it holds the foreground already, and the floating frame comes to the top.
void CVzBarButton::BringFloatingBarForward(CVzToolControlBar& bar)
{
    if (!bar.IsFloating())
        return;
    const HWND hWndForeground = ::GetForegroundWindow();
    if (!hWndForeground || (hWndForeground != bar.m_hWnd && !::IsChild(hWndForeground, bar.m_hWnd)))
        if (CWnd* pTop = bar.GetTopLevelParent())
            pTop->SetForegroundWindow();
    if (CFrameWnd* pFrame = bar.GetParentFrame())
        pFrame->BringWindowToTop();
}

int CVzBarButton::OnTrackPopup(CPoint point, bool bSelectFirst, bool bNoAnimation)
{
    if (!m_pBar || !m_pBar->m_hWnd || IsCustomizeMode() || IsDropDownBlocked())
        return -1;
    // A hosted control opens its own drop-down.
    if (CWnd* pCtrl = CtrlGet(); pCtrl && pCtrl->m_hWnd) {
        pCtrl->SendMessage(CVzToolControlBar::g_nMsgContinueTrackMenu, WPARAM(this), bSelectFirst ? 1 : 0);
        return -1;
    }
    if (!IsAbleToTrackMenu())
        return -1;
    const int nIndex = m_pBar->FindButtonIndex(this);
    if (CVzToolControlBar::g_bMenuTracking && m_pBar->GetPressedButton() == nIndex)
        return -1;
    // The tracking flag is set again once the menu is up: a menu that fails to open leaves it clear.
    CVzToolControlBar::stat_ReleasePressedButtons();
    BringFloatingBarForward(*m_pBar);
    CWnd* pTarget = GetCmdTargetWnd();
    CVzPopupMenuWnd* pPopup = CreatePopupMenuObject();
    if (!pPopup)
        return -1;
    const HWND hWndTarget = pTarget ? pTarget->m_hWnd : nullptr;
    if (!pPopup->CreateRootMenu(hWndTarget) ||
        !(m_pCmdNode ? pPopup->BuildFromCmdTreeNode(hWndTarget, m_pCmdNode, true)
                     : pPopup->UpdateFromMenuHandle(GetDropDownMenuHandle(), true, false))) {
        delete pPopup;
        return -1;
    }
    if (IsAppendMdiWindowsMenu())
        pPopup->AppendMdiWindowList();
    if (pPopup->ItemGetCount() == 0) {
        delete pPopup;
        return -1;
    }
    const DWORD dwFlags = GetOwnPopupTrackFlags();
    MarkArrowOpened();
    if (IsAutoChangeID() && !CVzControlBar::stat_IsFrameInHelpMode(m_pBar) &&
        !DYNAMIC_DOWNCAST(CVzPopupMenuWnd, m_pBar->GetParent()))
        return TrackAutoChangeMenu(pPopup, dwFlags, nIndex, bSelectFirst, bNoAnimation);
    return TrackMenuUnderButton(pPopup, dwFlags, nIndex, bSelectFirst, bNoAnimation);
}

int CVzBarButton::TrackAutoChangeMenu(CVzPopupMenuWnd* pPopup, DWORD dwFlags, int nIndex, bool bSelectFirst,
                                      bool bNoAnimation)
{
    if (bSelectFirst)
        dwFlags |= CVzPopupMenuWnd::TPMX_SELECT_FIRST;
    if (bNoAnimation)
        dwFlags |= CVzPopupMenuWnd::TPMX_NO_ANIMATION;
    // The button takes the chosen command before it is delivered: the menu only answers it.
    dwFlags |= CVzPopupMenuWnd::TPMX_MODAL | CVzPopupMenuWnd::TPMX_NO_DELIVERY;
    CRect rcExclude = m_rc;
    m_pBar->ClientToScreen(rcExclude);
    pPopup->SetExcludeArea(rcExclude, true);
    m_pBar->SetPressedButton(nIndex);
    pPopup->SetNotificationWnd(m_pBar->m_hWnd);
    CVzToolControlBar::g_bMenuTracking = true;
    CVzToolControlBar::g_pTrackingMenuButton = this;
    CVzToolControlBar* pBar = m_pBar;
    const HWND hWndBar = pBar->m_hWnd;
    UINT nChosen = 0;
    const bool bTracked =
        pPopup->TrackPopupMenuEx(dwFlags, rcExclude.left, rcExclude.bottom, &rcExclude, LPARAM(this),
                                 &CVzToolControlBar::stat_PaintButtonIntoMenu, &nChosen, true);
    // The command may have changed or closed the bar meanwhile.
    const bool bBarAlive = ::IsWindow(hWndBar) && CWnd::FromHandlePermanent(hWndBar) == pBar;
    if (CVzToolControlBar::g_pTrackingMenuButton == this)
        CVzToolControlBar::g_pTrackingMenuButton = nullptr;
    if (bBarAlive)
        CVzToolControlBar::stat_ReleasePressedButtons();
    if (!bTracked || !bBarAlive || pBar->FindButtonIndex(this) < 0)
        return -1;
    pBar->Invalidate();
    if (nChosen == 0)
        return -1;
    SetCmdID(nChosen, true, false);
    if (m_pCmdNode) {
        LPCTSTR lpszProfile = g_CmdManager->ProfileNameFromWnd(hWndBar);
        if (const CVzCmdItem* pItem = lpszProfile ? g_CmdManager->CmdGetPtr(lpszProfile, nChosen) : nullptr) {
            const CString strText =
                pItem->m_sToolbarText.IsEmpty() ? pItem->m_sMenuText : pItem->m_sToolbarText;
            m_pCmdNode->SetToolbarText(strText);
            m_pCmdNode->SetMenuText(strText);
        }
    }
    if (CFrameWnd* pFrame = pBar->GetParentFrame())
        pFrame->RecalcLayout();
    else
        pBar->RequestFrameRecalc();
    DeliverCommand();
    if (::IsWindow(hWndBar) && CWnd::FromHandlePermanent(hWndBar) == pBar) {
        const int nNow = pBar->FindButtonIndex(this);
        if (nNow >= 0)
            pBar->UpdateButtonCmdUI(nNow);
    }
    return -1;
}

CVzPopupMenuWnd* CVzBarButton::CreatePopupMenuObject()
{
    return CVzPopupMenuWnd::stat_InstantiateForWindow(m_pBar ? m_pBar->m_hWnd : nullptr,
                                                      RUNTIME_CLASS(CVzPopupMenuWnd), LPARAM(this), 0);
}

bool CVzBarButton::NotifyHoverCovering(bool bEntering)
{
    using Data = CVzPopupMenuWnd::ItemCoveringNotificationData;
    CFrameWnd* pFrame = m_pBar->m_pDockSite ? m_pBar->m_pDockSite : m_pBar->GetParentFrame();
    if (!pFrame || !::IsWindow(pFrame->m_hWnd) || CVzControlBar::stat_IsFrameInHelpMode(pFrame))
        return false;
    Data data(nullptr, -1, bEntering ? Data::kEventCurrent : Data::kEventLeft, 0);
    data.m_pBarButton = this;
    ::SendMessage(pFrame->m_hWnd, CVzPopupMenuWnd::g_nMsgItemCoveringNotification, reinterpret_cast<WPARAM>(&data),
                  0);
    return (data.m_nFlags & Data::kSuppressTip) != 0;
}

void CVzBarButton::OnHover(CPoint point, bool bEntering)
{
    if (!m_pBar || IsCustomizeMode())
        return;
    if (!CVzToolControlBar::g_bMenuTracking && !CVzPopupMenuWnd::stat_IsTopMenuOpen()) {
        // The owner hears of the hover and may keep the button's tip away.
        CVzToolControlBar* pBar = m_pBar;
        const HWND hWndBar = pBar->m_hWnd;
        const bool bSuppressTip = NotifyHoverCovering(bEntering);
        // The receiver may have taken the button or the bar away.
        if (!::IsWindow(hWndBar) || CWnd::FromHandlePermanent(hWndBar) != pBar || pBar->FindButtonIndex(this) < 0)
            return;
        m_bHoverTipSuppressed = bEntering && bSuppressTip;
    }
    const bool bTopMenuOpen = CVzPopupMenuWnd::stat_IsTopMenuOpen();
    if (!bEntering) {
        if (!bTopMenuOpen)
            m_nOptionFlags &= ~kOptArrowActive;
        CVzControlBar::stat_SetMessageText(GetCmdTargetWnd(), kIdlePromptId);
        HoldBarMouseForHover(false);
        return;
    }
    // The buttons holding this one show the hover too.
    for (CVzBarButton* pButton = this; pButton; pButton = pButton->GetParentButton()) {
        pButton->SetHover(true);
        pButton->RedrawButton(false);
    }
    if (!bTopMenuOpen) {
        m_nOptionFlags &= ~kOptArrowActive;
        if (IsSeparatedDropDown() && GetDropDownRect().PtInRect(point))
            m_nOptionFlags |= kOptArrowActive;
    }
    if (CVzToolControlBar::g_bMenuTracking) {
        // Moving across the bar while a menu is open opens the next button's menu.
        if (CanHotTrackMenu() && IsAbleToTrackMenu() && !IsDisabled() &&
            m_pBar->GetPressedButton() != m_pBar->FindButtonIndex(this))
            OnTrackPopup(point, false, false);
        return;
    }
    const bool bIdle =
        m_pBar->IsMenuBar() || IsKindOf(RUNTIME_CLASS(CVzBarContentExpandButton)) || int(m_nBasicCmdId) <= 0;
    CVzControlBar::stat_SetMessageText(GetCmdTargetWnd(), bIdle ? kIdlePromptId : m_nBasicCmdId);
    HoldBarMouseForHover(true);
}

void CVzBarButton::HoldBarMouseForHover(bool bEntering)
{
    if (!m_pBar || !m_pBar->m_hWnd)
        return;
    if (!bEntering) {
        if (::GetCapture() == m_pBar->m_hWnd && m_pBar->GetHeldButton() < 0)
            ::ReleaseCapture();
        return;
    }
    if (CWnd* pCtrl = CtrlGet(); !(pCtrl && pCtrl->m_hWnd && pCtrl->IsWindowVisible()))
        m_pBar->SetMouseCapture(m_pBar->m_hWnd);
}

bool CVzBarButton::CanHotTrackMenu() const
{
    return !m_pBar || m_pBar->IsHoverMenuSwitchAllowed(this);
}

void CVzBarButton::OnClick(CPoint point, bool bDown)
{
    if (!m_pBar || IsCustomizeMode())
        return;
    const bool bInArrow = IsSeparatedDropDown() && GetDropDownRect().PtInRect(point);
    // Only the arrow part of a disabled button may still drop its menu down.
    if (IsDisabled() && !(CanDropDownWhenDisabled() && bInArrow))
        return;
    if (bDown) {
        const bool bMenuOpen =
            CVzToolControlBar::g_pTrackingMenuButton == this && CVzPopupMenuWnd::stat_IsTopMenuOpen();
        // Any press ends a drop-down still open on this or another bar.
        CVzToolControlBar::stat_ReleasePressedButtons();
        m_nOptionFlags &= ~kOptArrowActive;
        if (bInArrow)
            m_nOptionFlags |= kOptArrowActive;
        if (IsAbleToTrackMenu() && (!IsSeparatedDropDown() || bInArrow)) {
            CVzToolControlBar::g_bMenuExpanded = false;
            if (bMenuOpen) {
                // A second press on the button closes its menu.
                CVzPopupMenuWnd::stat_CloseOpenMenus();
                CVzToolControlBar::g_pTrackingMenuButton = nullptr;
                return;
            }
            OnTrackPopup(point, false, false);
            return;
        }
        CVzControlBar::stat_SetMessageText(GetCmdTargetWnd(), m_nBasicCmdId);
        return;
    }
    CVzControlBar::stat_SetMessageText(GetCmdTargetWnd(), kIdlePromptId);
    const bool bArrowWasActive = (m_nOptionFlags & kOptArrowActive) != 0 && bInArrow;
    m_nOptionFlags &= ~kOptArrowActive;
    if ((IsAbleToTrackMenu() && !IsSeparatedDropDown()) || bArrowWasActive)
        return;
    if (CWnd* pCtrl = CtrlGet(); pCtrl && pCtrl->m_hWnd && pCtrl->IsWindowVisible()) {
        // The control takes its own clicks; the bar lets go of the mouse.
        if (::GetCapture() == m_pBar->m_hWnd)
            m_pBar->SendMessage(WM_CANCELMODE);
        return;
    }
    DeliverCommand();
}

void CVzBarButton::DeliverCommand()
{
    if (!m_pBar)
        return;
    // The command may change the bar or take its window away; no fade is left half done.
    m_pBar->StopAllAnimations();
    if (m_pBar->OnButtonCommand(this))
        return;
    CVzCmdItem* pItem = int(m_nBasicCmdId) > 0 ? GetCmdItem() : nullptr;
    if (pItem)
        pItem->DeliverToOwner(m_pBar, true);
}

INT_PTR CVzBarButton::OnToolHitTest(CPoint point, TOOLINFO* pTI)
{
    if (!IsScreenTipEnabled() || (m_bHoverTipSuppressed && IsHover()))
        return -1;
    m_nOptionFlags &= ~kOptArrowActive;
    if (IsSeparatedDropDown() && GetDropDownRect().PtInRect(point))
        m_nOptionFlags |= kOptArrowActive;
    const bool bArrowPart = (m_nOptionFlags & kOptArrowActive) != 0;
    // The bar's tip follows the part it was asked for.
    if (m_pBar) {
        BYTE& nFlags = m_pBar->m_nNavigationFlags;
        nFlags = bArrowPart ? BYTE(nFlags | CVzToolControlBar::kNavigateOverArrow)
                            : BYTE(nFlags & ~CVzToolControlBar::kNavigateOverArrow);
    }
    // A part with a rich screen tip names it by a marker: the bar shows the screen tip itself.
    if (const CVzCustomizeCmdTreeNode* pNode = GetCmdNode(true)) {
        const CVzCustomizeCmdScreenTip* pScreenTip = pNode->GetScreenTip(!bArrowPart);
        if (pScreenTip && !pScreenTip->IsEmpty()) {
            if (pTI)
                FillToolInfo(*pTI, bArrowPart ? GetDropDownRect() : GetCommandPartRect(), kScreenTipMarker);
            return INT_PTR(m_nEffectiveCmdId);
        }
    }
    const CVzCmdItem* pItem = GetCmdItem();
    if (!pItem || pItem->m_sTipTool.IsEmpty())
        return -1;
    if (!pTI)
        return INT_PTR(m_nEffectiveCmdId);
    CString strTip = pItem->m_sTipTool;
    if (IsShortcutInTipEnabled() && !pItem->m_sAccelText.IsEmpty())
        strTip += _T(" (") + pItem->m_sAccelText + _T(")");
    FillToolInfo(*pTI, m_rc, strTip);
    return INT_PTR(m_nEffectiveCmdId);
}

void CVzBarButton::FillToolInfo(TOOLINFO& ti, const RECT& rect, const CString& strText) const
{
    ti.rect = rect;
    ti.uId = UINT_PTR(m_nEffectiveCmdId);
    ti.hwnd = m_pBar->m_hWnd;
    // The tool-tip machinery frees the text with free().
    const size_t nChars = size_t(strText.GetLength()) + 1;
    LPTSTR lpszCopy = static_cast<LPTSTR>(malloc(nChars * sizeof(TCHAR)));
    if (lpszCopy)
        _tcscpy_s(lpszCopy, nChars, strText);
    ti.lpszText = lpszCopy ? lpszCopy : LPSTR_TEXTCALLBACK;
}

int CVzBarButton::OnHelpHitTest(CPoint point)
{
    if (IsSeparator())
        return -1;
    if (IsAbleToTrackMenu()) {
        // In help mode the drop-down opens, so that the user can point at one of its commands.
        if (!m_pBar || !CVzControlBar::stat_IsFrameInHelpMode(m_pBar))
            return kHelpNone;
        OnTrackPopup(point, false, false);
        return CVzToolControlBar::stat_RunHelpModeLoop(m_pBar);
    }
    if (!m_pBar || !m_pBar->m_hWnd)
        return -1;
    LPCTSTR lpszProfile = g_CmdManager->ProfileNameFromWnd(m_pBar->m_hWnd);
    return lpszProfile && g_CmdManager->CmdGetPtr(lpszProfile, m_nBasicCmdId) ? int(m_nBasicCmdId) : -1;
}

void CVzBarButton::OnUpdateCmdUI(CWnd* pTarget, BOOL bDisableIfNoHandler, int nIndex)
{
    if (!m_pBar || IsSeparator() || (IsAbleToTrackMenu() && m_pBar->IsMenuBar()))
        return;
    if (!pTarget)
        pTarget = GetCmdTargetWnd();
    if (!pTarget)
        return;
    // Pop-ups made from menus and the site's bar toggles have no handlers of their own to ask.
    if (CVzCustomizeSite* pSite = m_pBar->GetBarCustomizeSite()) {
        const CVzCustomizeCmdTreeNode* pNode = GetCmdNode(false);
        if ((pNode && (pNode->GetStyle() & CVzCustomizeCmdTreeNode::kStyleMenuPopup)) ||
            pSite->IsBarToggleCommand(m_nBasicCmdId))
            return;
    }
    CVzToolControlBar::CVzToolControlBarCmdUI cmdUI;
    cmdUI.m_nID = m_nEffectiveCmdId;
    cmdUI.m_pOther = m_pBar;
    cmdUI.m_nIndex = UINT(nIndex);
    cmdUI.m_nIndexMax = UINT(m_pBar->GetButtonCount());
    cmdUI.DoUpdate(pTarget, bDisableIfNoHandler);
}

void CVzBarButton::RedrawButton(bool bUpdateNow)
{
    if (!m_pBar || !IsVisible() || (m_dwStyle & kStyleHidden))
        return;
    m_pBar->RedrawButton(m_pBar->FindButtonIndex(this));
    if (bUpdateNow && m_pBar->m_hWnd)
        m_pBar->UpdateWindow();
}

int CVzBarButton::PrepareOwnPopup()
{
    if (!m_pBar || !m_pBar->m_hWnd || IsCustomizeMode() || IsDisabled())
        return -1;
    const int nIndex = m_pBar->FindButtonIndex(this);
    if (CVzToolControlBar::g_bMenuTracking && m_pBar->GetPressedButton() == nIndex)
        return -1;
    // The tracking flag is set again once the menu is up: a pop-up that cannot be made leaves it clear.
    CVzToolControlBar::stat_ReleasePressedButtons();
    BringFloatingBarForward(*m_pBar);
    return nIndex;
}

DWORD CVzBarButton::GetOwnPopupTrackFlags() const
{
    using MENU = CVzPopupMenuWnd;
    return GetTrackPopupFlags() | MENU::TPMX_OWNERDRAW |
           (IsOnRibbonPage() ? MENU::TPMX_BAR_OWNED | MENU::TPMX_SHOW_ALL : MENU::TPMX_COMBINE_ASK) |
           (CVzToolControlBar::g_bMenuExpanded ? MENU::TPMX_SHOW_ALL : 0);
}

// The menu opens under the button, keeping clear of it, with the button pressed until it closes.
int CVzBarButton::TrackMenuUnderButton(CVzPopupMenuWnd* pPopup, DWORD dwFlags, int nIndex, bool bSelectFirst,
                                       bool bNoAnimation)
{
    if (bSelectFirst)
        dwFlags |= CVzPopupMenuWnd::TPMX_SELECT_FIRST;
    if (bNoAnimation)
        dwFlags |= CVzPopupMenuWnd::TPMX_NO_ANIMATION;
    CRect rcExclude = m_rc;
    m_pBar->ClientToScreen(rcExclude);
    pPopup->SetExcludeArea(rcExclude, true);
    m_pBar->SetPressedButton(nIndex);
    // The bar hears of the closing too, so that its hot button follows the cursor again; the menu's
    // joint with the button is painted as soon as the menu shows, so the button is known before that.
    pPopup->SetNotificationWnd(m_pBar->m_hWnd);
    CVzToolControlBar::g_pTrackingMenuButton = this;
    CVzToolControlBar* pBar = m_pBar;
    const HWND hWndBar = pBar->m_hWnd;
    if (!CVzControlBar::stat_ShowBarMenu(pPopup, dwFlags, CPoint(rcExclude.left, rcExclude.bottom),
                                         &rcExclude, &CVzToolControlBar::stat_PaintButtonIntoMenu,
                                         LPARAM(this))) {
        if (CVzToolControlBar::g_pTrackingMenuButton == this)
            CVzToolControlBar::g_pTrackingMenuButton = nullptr;
        CVzToolControlBar::stat_ReleasePressedButtons();
        return -1;
    }
    // The command a menu ran while it was tracked may have destroyed the bar.
    const bool bMenuOpen = VzPopupMenuLiveList::Contains(pPopup) && pPopup->GetSafeHwnd();
    if (!::IsWindow(hWndBar) || CWnd::FromHandlePermanent(hWndBar) != pBar)
        return -1;
    if (!bMenuOpen) {
        // A menu that closed while it was tracked (a modal one, or one that closes at once) closed with
        // the tracking flag clear, which releases nothing: its press goes now.
        if (pBar->GetPressedButton() == nIndex)
            pBar->SetPressedButton(-1);
        return -1;
    }
    CVzToolControlBar::g_bMenuTracking = true;
    pBar->SetPressedButton(nIndex);
    return -1;
}

// ---- Animation ----

CVzAnimationParameters* CVzBarButton::GetAnimationParameters(int nType) const
{
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    auto* pThis = const_cast<CVzBarButton*>(this);
    return pTheme ? pTheme->GetAnimationParameters(nType, pThis, pThis, 0) : nullptr;
}

void CVzBarButton::CaptureLook(bool bStart, int nType)
{
    if (m_pBar && m_pBar->m_hWnd && m_pBar->IsWindowVisible())
        AnimationCaptureFromSiteWindow(bStart, nType);
}

void CVzBarButton::RenderAnimationState(CDC& dc, const RECT&, bool, int)
{
    if (!m_pBar)
        return;
    m_pBar->PaintButtonsBackground(dc);
    PaintParentChain(dc);
    Paint(dc);
}

bool CVzBarButton::PaintAnimationFrame(CDC& dc)
{
    if (!m_pSite && m_pBar)
        SetAnimationSite(m_pBar);
    if (!CVzAnimationClient::PaintAnimationFrame(dc))
        return false;
    // The blend covers the children's places.
    PaintChildren(dc);
    return true;
}
