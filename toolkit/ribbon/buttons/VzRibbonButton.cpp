// Ribbon buttons: measuring and painting through the theme; the
// tab, the dialog launcher and the quick access toolbar's expand button.
#include "toolkit/ribbon/buttons/VzRibbonButton.h"

#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/paint/VzAnimationParameters.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/ribbon/bar/VzRibbonBar.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonGroup.h"
#include "toolkit/ribbon/nodes/VzRibbonNodeKinds.h"
#include "toolkit/ribbon/page/VzRibbonPage.h"
#include "toolkit/ribbon/page/VzRibbonPopupMenuWnd.h"
#include "toolkit/ribbon/res/RibbonResources.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVzRibbonButton, CVzBarButton)
IMPLEMENT_DYNCREATE(CVzRibbonButtonTabPage, CVzRibbonButton)
IMPLEMENT_DYNCREATE(CVzRibbonButtonDialogLauncher, CVzRibbonButton)
IMPLEMENT_DYNCREATE(CVzRibbonButtonQuickAccessContentExpand, CVzRibbonButton)

namespace {

CVzPaintManager* Theme()
{
    return g_PaintManagerHolder.GetPaintManager();
}

// Tabs are this much wider than their measured text.
constexpr int kTabExtraWidth = 16;
// The quick access expand button's menu drops down below it, owned by its bar.
constexpr DWORD kExpandMenuFlags = 0x100900;

static_assert(CVzRibbonNode::kMaxLevel == CVzBarButton::kRibbonMaxLevel, "the bar button walks the node's levels");

} // namespace

CVzRibbonButton::CVzRibbonButton(CVzToolControlBar* pBar, UINT nCmdId, DWORD dwStyle)
    : CVzBarButton(pBar, nCmdId, dwStyle)
{
}

void CVzRibbonButton::SetVisible(bool bOn)
{
    SetLayoutFlag(kLayoutVisible, bOn);
    SyncCtrl();
}

// ---- Levels ----

CVzRibbonPage* CVzRibbonButton::GetPage() const
{
    return DYNAMIC_DOWNCAST(CVzRibbonPage, GetBar());
}

// ---- Measuring ----

CRect CVzRibbonButton::GetMargins() const
{
    // The page answers for its buttons; a button without one asks the theme itself.
    if (const CVzRibbonPage* pPage = GetPage()) {
        if (IsKindOf(RUNTIME_CLASS(CVzRibbonButtonGroup)))
            return pPage->GetGroupMargins(static_cast<const CVzRibbonButtonGroup*>(this));
        return pPage->GetButtonMargins(this);
    }
    CVzPaintManager* pPM = Theme();
    return pPM ? pPM->GetRibbonButtonContentPadding(this) : CRect(0, 0, 0, 0);
}

int CVzRibbonButton::GetSeparatorExtent(bool bHorz) const
{
    const CVzRibbonPage* pPage = GetPage();
    return pPage ? pPage->GetSeparatorExtent(this, bHorz) : kRibbonSeparatorExtent;
}

CSize CVzRibbonButton::MeasureWithPaintManager(CDC& dc, int nVisualSize)
{
    CVzPaintManager* pPM = Theme();
    if (!pPM || !IsShown())
        return CSize(0, 0);
    return pPM->MeasureRibbonButton(dc, nVisualSize, this);
}

CSize CVzRibbonButton::MeasureText(CDC& dc) const
{
    const CString strText = GetText();
    const CVzRibbonPage* pPage = GetPage();
    if (strText.IsEmpty() || !pPage)
        return CSize(0, 0);
    CFont* pOld = dc.SelectObject(pPage->GetButtonFont(true));
    CRect rc(0, 0, 0, 0);
    dc.DrawText(strText, &rc, DT_CALCRECT);
    dc.SelectObject(pOld);
    CVzPaintManager* pPM = Theme();
    const CSize margin = pPM ? pPM->GetRibbonTextMargin() : CSize(10, 6);
    return CSize(rc.Width() + margin.cx, rc.Height());
}

CSize CVzRibbonButton::CalculateLayout(CDC& dc, CSize, bool)
{
    m_size = MeasureWithPaintManager(dc, -1);
    return m_size;
}

CString CVzRibbonButton::GetText() const
{
    if (IsSeparator() || GetVisualSize() == 0)
        return CString();
    if (const CVzCustomizeCmdTreeNode* pNode = GetCmdNode())
        return pNode->GetToolbarText(GetCmdItem(), true);
    return CVzBarButton::GetText();
}

CVzCmdIcon* CVzRibbonButton::GetIcon() const
{
    CVzRibbonNode* pNode = GetRibbonNode();
    CVzPaintManager* pPM = Theme();
    if (!pNode || !pPM)
        return CVzBarButton::GetIcon();
    const bool bLarge = GetVisualSize() == 2;
    CVzCmdIcon& wanted = bLarge ? pNode->GetLargeIcon() : pNode->GetSmallIcon();
    const CVzCmdIcon& other = bLarge ? pNode->GetSmallIcon() : pNode->GetLargeIcon();
    if (wanted.IsEmpty() && !other.IsEmpty())
        wanted.AssignScaled(other, pPM->GetRibbonButtonIconSize(this, bLarge ? 2 : 0));
    return wanted.IsEmpty() ? CVzBarButton::GetIcon() : &wanted;
}

CRect CVzRibbonButton::GetDropDownRect() const
{
    CVzPaintManager* pPM = Theme();
    if (GetVisualSize() == 2 && pPM)
        return pPM->GetRibbonLargeButtonTextRect(this);
    return CVzBarButton::GetDropDownRect();
}

CRect CVzRibbonButton::GetCommandPartRect() const
{
    CRect rc = GetRect();
    if (!IsSeparatedDropDown())
        return rc;
    const CRect rcDropDown = GetDropDownRect();
    if (GetVisualSize() == 2)
        rc.bottom = rcDropDown.top;
    else
        rc.right = rcDropDown.left;
    return rc;
}

bool CVzRibbonButton::IsDropDownArrowShown() const
{
    const CVzCustomizeCmdTreeNode* pNode = GetCmdNode();
    return pNode && pNode->GetNodeCount() > 0 && !IsSeparator();
}

bool CVzRibbonButton::IsAbleToTrackMenu() const
{
    return IsDropDownArrowShown();
}

// ---- Painting ----

bool CVzRibbonButton::IsPaintableNow(CDC& dc) const
{
    return IsShown() && !IsCtrlShown() && dc.RectVisible(&m_rc);
}

void CVzRibbonButton::PaintButton(CDC& dc, bool bParents, bool bChildren)
{
    if (!IsPaintableNow(dc) || !m_pBar)
        return;
    if (bParents)
        PaintParentChain(dc);
    CVzPaintManager* pPM = Theme();
    if (!pPM)
        return;
    if (IsSeparator()) {
        pPM->PaintRibbonSeparator(dc, m_rc, this);
        return;
    }
    if (!m_arrChildren.IsEmpty()) {
        if (bChildren)
            PaintChildren(dc);
        return;
    }
    if (PaintAnimationFrame(dc))
        return;
    const bool bEnabled = !IsDisabled();
    const bool bHover = IsHover() && (!CVzToolControlBar::g_bMenuTracking || m_pBar->IsHostedInPopup());
    const CString strText = GetText();
    CFont* pFont = m_pBar->GetButtonFont(true);
    CVzPaintManager::PAINTPUSHBUTTONDATA data(this, true, m_rc, strText, GetIcon(), true, bHover, IsPressed(),
                                              IsIndeterminate(), bEnabled, false, false, false, 1,
                                              pFont ? HFONT(pFont->GetSafeHandle()) : nullptr,
                                              IsDropDownArrowShown(), GetCmdID(), true);
    if (IsSeparatedDropDown()) {
        data.m_bSeparatedDropDown = true;
        data.m_bPushedDropDown = (m_nOptionFlags & kOptArrowActive) != 0;
    }
    pPM->PaintRibbonButton(dc, data);
}

// ---- Tab ----

CVzRibbonButtonTabPage::CVzRibbonButtonTabPage(CVzToolControlBar* pBar, UINT nCmdId, DWORD dwStyle)
    : CVzRibbonButton(pBar, nCmdId, dwStyle)
{
    ModifyStyle(0, kStyleSeparator);
}

CString CVzRibbonButtonTabPage::GetText() const
{
    if (const CVzCustomizeCmdTreeNode* pNode = GetCmdNode()) {
        const CString texts[] = {pNode->GetOwnToolbarText(), pNode->GetOwnMenuText(), pNode->GetName()};
        for (const CString& strText : texts)
            if (!strText.IsEmpty())
                return strText;
    }
    return CVzBarButton::GetText();
}

CSize CVzRibbonButtonTabPage::CalculateLayout(CDC& dc, CSize sizeDefault, bool bHorz)
{
    // A tab measures as a plain bar button in the page's font, with room on both sides.
    const CVzToolControlBar* pBar = GetBar();
    CFont* pOld = pBar ? dc.SelectObject(pBar->GetButtonFont(true)) : nullptr;
    CSize size = CVzBarButton::CalculateLayout(dc, sizeDefault, bHorz);
    if (pOld)
        dc.SelectObject(pOld);
    CVzPaintManager* pPM = Theme();
    size.cx += pPM ? pPM->ScaleForDpi(kTabExtraWidth, 0) : kTabExtraWidth;
    m_size = size;
    return m_size;
}

void CVzRibbonButtonTabPage::DeliverCommand()
{
    CVzRibbonPage* pPage = GetPage();
    const HWND hWndPage = pPage ? pPage->GetSafeHwnd() : nullptr;
    if (pPage)
        pPage->SetDeliveringTabCommand(true);
    CVzRibbonButton::DeliverCommand();
    // The command may have taken the page's buttons away, this tab too, or the page itself, window and
    // object: a page with a window is told only while that window is still its own.
    if (pPage && (!hWndPage || CWnd::FromHandlePermanent(hWndPage) == pPage))
        pPage->SetDeliveringTabCommand(false);
}

CVzAnimationParameters* CVzRibbonButtonTabPage::GetAnimationParameters(int nType) const
{
    CVzPaintManager* pPM = Theme();
    if (pPM && pPM->IsRibbonOffice2010Style())
        return CVzAnimationParameters::GetStandardSet(CVzAnimationParameters::kNoAnimation);
    return CVzRibbonButton::GetAnimationParameters(nType);
}

bool CVzRibbonButtonTabPage::IsSelectedTab() const
{
    const CVzCustomizeCmdTreeNode* pNode = GetCmdNode();
    const CVzRibbonNodeTabPageCollection* pCollection =
        pNode ? DYNAMIC_DOWNCAST(CVzRibbonNodeTabPageCollection, pNode->GetParent()) : nullptr;
    return pCollection && pCollection->GetSelectedTabPage() >= 0 &&
           pCollection->GetNodeAt(pCollection->GetSelectedTabPage()) == pNode;
}

int CVzRibbonButtonTabPage::GetTabSeparatorAlpha() const
{
    const CVzRibbonPage* pPage = GetPage();
    return pPage ? pPage->GetTabSeparatorAlpha() : 0;
}

void CVzRibbonButtonTabPage::OnClick(CPoint point, bool bDown)
{
    if (!bDown) {
        // Pressed by keyboard (no point) on a minimised ribbon, the tab drops its page down with the
        // keyboard highlight in it.
        auto* pRibbon = DYNAMIC_DOWNCAST(CVzRibbonBar, GetPage());
        if (pRibbon && pRibbon->IsTabPopupMode() && point == kKeyboardPoint)
            pRibbon->ShowTabPagePopup(this, true);
        return;
    }
    DeliverCommand();
    if (CVzRibbonPage* pPage = GetPage())
        pPage->OnTabClicked(this);
}

bool CVzRibbonButtonTabPage::OnDblClick(CPoint)
{
    CVzRibbonPage* pPage = GetPage();
    if (!pPage)
        return false;
    const auto* pRibbon = DYNAMIC_DOWNCAST(CVzRibbonBar, pPage);
    if (pRibbon && pRibbon->IsTabPopupMode()) {
        // The first click of the pair dropped the page down; the ribbon takes its place.
        CVzPopupMenuWnd::stat_CloseOpenMenus();
        pPage->SetExpandedAndRecalc(!pPage->IsExpanded());
    } else if (pPage->IsExpanded()) {
        pPage->SetExpandedAndRecalc(false);
    }
    return true;
}

CVzBitmap CVzRibbonButtonTabPage::CaptureSwitchLook(int nType)
{
    EmptyStateImages();
    CaptureLook(false, nType);
    return GetStateImage(true);
}

void CVzRibbonButtonTabPage::FadeFromSwitchLook(const CVzBitmap& before, int nType)
{
    if (before.IsEmpty())
        return;
    GetStateImage(true) = before;
    CaptureLook(true, nType);
}

bool CVzRibbonButtonTabPage::OnKeyTipInvoke()
{
    auto* pRibbon = DYNAMIC_DOWNCAST(CVzRibbonBar, GetPage());
    if (!pRibbon || pRibbon->IsExpanded() || !pRibbon->IsTabPopupMode())
        return CVzRibbonButton::OnKeyTipInvoke();
    // A minimised ribbon drops the page down; its key tips go on there.
    pRibbon->ClearKeyTip();
    return pRibbon->ShowTabPagePopup(this, true);
}

void CVzRibbonButtonTabPage::OnUpdateCmdUI(CWnd*, BOOL, int)
{
    ModifyStyle(0, kStyleChecked | kStylePressed | kStyleDisabled);
}

void CVzRibbonButtonTabPage::PaintButton(CDC& dc, bool, bool)
{
    CVzRibbonPage* pPage = GetPage();
    CVzPaintManager* pPM = Theme();
    if (!IsPaintableNow(dc) || PaintAnimationFrame(dc) || !pPage || !pPM)
        return;
    CRect rcTabArea;
    pPage->GetClientRect(&rcTabArea);
    rcTabArea.top += pPage->GetCaptionRowTop() + pPage->GetCaptionHeight(nullptr);
    rcTabArea.bottom = rcTabArea.top + pPage->GetTabRowHeight();
    pPage->AdjustTabRowRect(rcTabArea);
    bool bSelected = IsSelectedTab();
    if (bSelected && !pPage->IsExpanded()) {
        // A minimised ribbon shows its tab chosen only while the tab is hot or its page is dropped down.
        const auto* pRibbon = DYNAMIC_DOWNCAST(CVzRibbonBar, pPage);
        const CVzRibbonPopupMenuWnd* pPopup = pPage->GetTabPagePopup();
        bSelected = pRibbon && pRibbon->IsTabPopupMode() &&
                    (pPage->GetHotButton() == pPage->FindButtonIndex(this) ||
                     (pPopup && pPopup->GetSafeHwnd() && pPopup->IsWindowVisible()));
    }
    pPM->PaintRibbonTabItem(dc, rcTabArea, bSelected, m_rc, pPage->GetButtonFont(true), GetText(), GetIcon(), this);
}

// ---- Dialog launcher ----

CVzRibbonButtonDialogLauncher::CVzRibbonButtonDialogLauncher(CVzToolControlBar* pBar, UINT nCmdId,
                                                             DWORD dwStyle)
    : CVzRibbonButton(pBar, nCmdId, dwStyle)
{
    ModifyStyle(0, kStyleSeparator);
}

bool CVzRibbonButtonDialogLauncher::IsVisible() const
{
    CVzPaintManager* pPM = Theme();
    const auto* pPage = DYNAMIC_DOWNCAST(CVzRibbonPage, m_pBar);
    if (!CVzRibbonButton::IsVisible() || !pPM || !pPage ||
        !pPM->IsRibbonDialogLauncherVisible(const_cast<CVzRibbonButtonDialogLauncher*>(this)))
        return false;
    const auto* pGroup = DYNAMIC_DOWNCAST(CVzRibbonButtonGroup, GetParentButton());
    return !pGroup ||
           (pGroup->HasCaption() && (!pGroup->IsPopupGroup() || pPM->ShowRibbonGroupCaptionInPopup(pPage)));
}

CSize CVzRibbonButtonDialogLauncher::MeasureWithPaintManager(CDC& dc, int)
{
    CVzPaintManager* pPM = Theme();
    SIZE size = {};
    m_size = pPM ? pPM->GetRibbonDialogLauncherSize(size, dc, this) : SIZE{0, 0};
    return m_size;
}

void CVzRibbonButtonDialogLauncher::PaintButton(CDC& dc, bool, bool)
{
    CVzPaintManager* pPM = Theme();
    if (IsPaintableNow(dc) && !PaintAnimationFrame(dc) && pPM)
        pPM->PaintRibbonDialogLauncher(dc, this);
}

// ---- Quick access toolbar's expand button ----

CVzRibbonButtonQuickAccessContentExpand::CVzRibbonButtonQuickAccessContentExpand(CVzToolControlBar* pBar,
                                                                                 UINT nCmdId, DWORD dwStyle)
    : CVzRibbonButton(pBar, nCmdId, dwStyle)
{
    // Created with command 0, which marks a bar button as a separator.
    ModifyStyle(0, kStyleSeparator);
}

CSize CVzRibbonButtonQuickAccessContentExpand::CalculateLayout(CDC& dc, CSize, bool)
{
    auto* pBar = DYNAMIC_DOWNCAST(CVzRibbonBar, m_pBar);
    if (!pBar || !pBar->MeasureQuickAccessExpandButton(dc))
        m_size = CSize(0, 0);
    return m_size;
}

void CVzRibbonButtonQuickAccessContentExpand::PaintButton(CDC& dc, bool, bool)
{
    if (!IsPaintableNow(dc) || PaintAnimationFrame(dc))
        return;
    if (auto* pBar = DYNAMIC_DOWNCAST(CVzRibbonBar, m_pBar))
        pBar->PaintQuickAccessExpandButton(dc);
}

// The menu opens at the click point (below the button when the point lies elsewhere), keeping clear of
// the button; both move with the button's face where the theme draws it off its rectangle.
int CVzRibbonButtonQuickAccessContentExpand::OnTrackPopup(CPoint point, bool bSelectFirst, bool bNoAnimation)
{
    auto* pBar = DYNAMIC_DOWNCAST(CVzRibbonBar, m_pBar);
    if (!pBar || !pBar->m_hWnd || IsCustomizeMode())
        return -1;
    const int nIndex = pBar->FindButtonIndex(this);
    CVzToolControlBar::stat_ReleasePressedButtons();
    CVzPopupMenuWnd* pPopup = pBar->CreateQuickAccessMenu();
    if (!pPopup) {
        CVzToolControlBar::stat_ReleasePressedButtons();
        return -1;
    }
    CString strCaption;
    if (g_ResourceManager->LoadString(strCaption, kIdsRibbonQuickAccessMenuCaption))
        pPopup->SetCaptionText(strCaption);
    DWORD dwFlags = GetTrackPopupFlags() | kExpandMenuFlags;
    if (bSelectFirst)
        dwFlags |= CVzPopupMenuWnd::TPMX_SELECT_FIRST;
    if (bNoAnimation)
        dwFlags |= CVzPopupMenuWnd::TPMX_NO_ANIMATION;
    const CSize offset = pBar->MeasureQuickAccessExpandOffset();
    CRect rcExclude = m_rc;
    pBar->ClientToScreen(rcExclude);
    rcExclude.left += offset.cx;
    rcExclude.bottom += offset.cy;
    // Opened by keyboard the point is where the pointer rests, which may be far from the button.
    if (!m_rc.PtInRect(point))
        point = CPoint(m_rc.left, m_rc.bottom);
    pBar->ClientToScreen(&point);
    point += offset;
    pPopup->SetExcludeArea(rcExclude, true);
    pBar->SetPressedButton(nIndex);
    MarkArrowOpened();
    CVzPaintManager::stat_PassPaintMessagesAll();
    if (!CVzControlBar::stat_ShowBarMenu(pPopup, dwFlags, point, &rcExclude,
                                         &CVzToolControlBar::stat_PaintButtonIntoMenu, LPARAM(this))) {
        CVzToolControlBar::stat_ReleasePressedButtons();
        return -1;
    }
    CVzToolControlBar::g_bMenuTracking = true;
    CVzToolControlBar::g_pTrackingMenuButton = this;
    return -1;
}
