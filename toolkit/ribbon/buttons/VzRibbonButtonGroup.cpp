// Ribbon groups: column layout with the caption and its dialog launchers, the collapsed form and its
// measure, alignment after layout and painting; the tool group's row layout.
#include "toolkit/ribbon/buttons/VzRibbonButtonGroup.h"

#include <algorithm>
#include <vector>

#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/menus/site/VzPopupMenuLiveList.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/pickers/toolfields/VzBarTextFieldButton.h"
#include "toolkit/ribbon/nodes/VzRibbonNodeKinds.h"
#include "toolkit/ribbon/page/VzRibbonPage.h"
#include "toolkit/ribbon/page/VzRibbonPopupMenuWnd.h"

// Lays out, aligns and paints groups of ribbon buttons, in columns or, for the tool group, in
// rows. CalcLayout measures the children, and with bApply set also places them and marks the last
// button of a column or row with a wrap flag. OnAfterLayout reads those flags back to centre and
// spread the buttons, so it has to follow an applying CalcLayout. Dialog launchers stand apart:
// their width counts towards the caption, and LayoutCaption places them last. A collapsed group
// skips the layout of its children and shows them in a pop-up through OnTrackPopup.
IMPLEMENT_DYNCREATE(CVzRibbonButtonGroup, CVzRibbonButton)
IMPLEMENT_DYNCREATE(CVzRibbonButtonToolGroup, CVzRibbonButtonGroup)

namespace {

// Can be null, so callers test the result before they use it.
CVzPaintManager* Theme()
{
    return g_PaintManagerHolder.GetPaintManager();
}

// Room between a launcher and the caption's right edge; the caption text overlaps a launcher by this.
constexpr int kLauncherInset = 4, kLauncherOverlap = 8;
// Room beside the caption text.
constexpr int kCaptionTextExtra = 6;
// A collapsed group's icon box is at least this big, plus this room around the icon.
constexpr int kCollapsedIconMin = 32, kCollapsedIconExtraX = 4, kCollapsedIconExtraY = 6,
              kCollapsedTextExtra = 10;

bool IsLauncher(const CVzBarButton* pButton)
{
    return pButton->IsKindOf(RUNTIME_CLASS(CVzRibbonButtonDialogLauncher));
}

// Decided by the parent of the button's node, not by the bar the button sits on; a button without
// a node is not in quick access.
bool InQuickAccess(const CVzBarButton& button)
{
    const CVzRibbonNode* pNode = button.GetRibbonNode();
    return pNode && DYNAMIC_DOWNCAST(CVzRibbonNodeQuickAccessButtonsCollection, pNode->GetParent());
}

// For a nested group SetRectForDc lays out its children again, so an unchanged rectangle is left
// alone.
void SetRectIfChanged(CDC& dc, CVzBarButton& button, const CRect& rc)
{
    if (button.GetRect() != rc)
        button.SetRectForDc(dc, rc);
}

} // namespace

CVzRibbonButtonGroup::CVzRibbonButtonGroup(CVzToolControlBar* pBar, UINT nCmdId, DWORD dwStyle)
    : CVzRibbonButton(pBar, nCmdId, dwStyle)
{
    ModifyStyle(0, kStyleSeparator);
}

// A group of visual size 0 directly on a tab page has no text of its own. Otherwise the node's
// text is used, and the plain button text when there is no node.
CString CVzRibbonButtonGroup::GetText() const
{
    const CVzBarButton* pParent = GetParentButton();
    if (GetVisualSize() == 0 && pParent && pParent->IsKindOf(RUNTIME_CLASS(CVzRibbonButtonTabPage)))
        return CString();
    const CVzCustomizeCmdTreeNode* pNode = GetCmdNode();
    return pNode ? pNode->GetToolbarText(GetCmdItem(), true) : CVzBarButton::GetText();
}

// An open drop-down keeps the group looking pressed, whatever the base class says.
bool CVzRibbonButtonGroup::IsPressed() const
{
    return (m_nFlags & kDropDownShown) != 0 || CVzRibbonButton::IsPressed();
}

// A group in quick access counts as collapsed whatever its flag says, so code that needs the flag
// itself must read kCollapsed, as OnLevelChange does.
bool CVzRibbonButtonGroup::IsCollapsed() const
{
    return (m_nFlags & kCollapsed) != 0 || InQuickAccess(*this);
}

void CVzRibbonButtonGroup::SetCollapsed(bool bCollapsed)
{
    // Expanding also clears kDropDownShown, since an expanded group has no drop-down; collapsing
    // leaves that flag as it was.
    m_nFlags = bCollapsed ? BYTE(m_nFlags | kCollapsed) : BYTE(m_nFlags & ~(kCollapsed | kDropDownShown));
}

void CVzRibbonButtonGroup::SetDropDownShown(bool bShown)
{
    m_nFlags = bShown ? BYTE(m_nFlags | kDropDownShown) : BYTE(m_nFlags & ~kDropDownShown);
}

// Collapses the group at its collapse level and below, and reports whether that changed anything.
// With a collapse level of 2, level 2 collapses it and level 3 expands it again.
bool CVzRibbonButtonGroup::OnLevelChange(int nLevel)
{
    const bool bCollapse = GetCollapseLevel() >= nLevel;
    // Compares with the flag, not IsCollapsed(), which is true in quick access even when the flag
    // is clear.
    if (bCollapse == ((m_nFlags & kCollapsed) != 0))
        return false;
    SetCollapsed(bCollapse);
    return true;
}

bool CVzRibbonButtonGroup::HasCaption() const
{
    const CVzRibbonPage* pPage = GetPage();
    return pPage && pPage->HasGroupCaption(this);
}

// Room the page wants beside the group, outside its rectangle. A nested group gets none.
int CVzRibbonButtonGroup::GetOuterSpacing(bool bBefore) const
{
    const CVzRibbonPage* pPage = GetPage();
    return (m_pParentButton || !pPage) ? 0 : pPage->GetGroupSpacing(this, bBefore);
}

bool CVzRibbonButtonGroup::IsPopupGroup() const
{
    const CVzRibbonPage* pPage = GetPage();
    return pPage && pPage->IsPopupPage() && !pPage->IsTabPagePopup();
}

// The caption is drawn on a single line, so line breaks are taken out: "Page\r\nSetup" becomes
// "Page Setup". Unlike GetText, it is not blanked on a tab page, and it is empty without a node.
CString CVzRibbonButtonGroup::GetCaptionText() const
{
    CString strText;
    if (const CVzCustomizeCmdTreeNode* pNode = GetCmdNode())
        strText = pNode->GetToolbarText(GetCmdItem(), true);
    strText.Remove(L'\r');
    strText.Replace(L'\n', L' ');
    return strText;
}

// Gathers the outer spacing and the margins, with the caption's height added to them. A caption at
// the top counts in both layouts because it moves the first button down. One at the bottom counts
// only on request: the column layout asks for it, while the tool group leaves it out of its
// height.
CVzRibbonButtonGroup::Frame CVzRibbonButtonGroup::GetFrame(bool bCaptionBelowToo) const
{
    Frame frame;
    frame.nBefore = GetOuterSpacing(true);
    frame.nAfter = GetOuterSpacing(false);
    frame.margins = GetMargins();
    const CVzRibbonPage* pPage = GetPage();
    if (pPage && HasCaption()) {
        const int nCaption = pPage->GetGroupCaptionHeight(this);
        if (pPage->IsGroupCaptionAtTop(this))
            frame.margins.top += nCaption;
        else if (bCaptionBelowToo)
            frame.margins.bottom += nCaption;
    }
    return frame;
}

// Width the caption row needs: the launchers plus the text and its extra room. With 16 for a
// launcher and 60 for the text that is 16 + 60 + 6 = 82. Without text the launchers alone decide.
int CVzRibbonButtonGroup::MeasureCaption(CDC& dc, int nLauncherWidth) const
{
    const CString strText = GetCaptionText();
    if (strText.IsEmpty())
        return nLauncherWidth;
    CVzPaintManager* pPM = Theme();
    CFont* pFont = pPM && pPM->fontExtra2.GetSafeHandle() ? &pPM->fontExtra2
                                                          : (m_pBar ? m_pBar->GetButtonFont(true) : nullptr);
    CFont* pOld = pFont ? dc.SelectObject(pFont) : nullptr;
    CRect rc(0, 0, 0, 0);
    dc.DrawText(strText, &rc, DT_SINGLELINE | DT_CALCRECT);
    // The caller's font goes back into the device context, which is used for further measuring.
    if (pOld)
        dc.SelectObject(pOld);
    return nLauncherWidth + rc.Width() + kCaptionTextExtra;
}

// Widens content that is narrower than its caption and centres the buttons in the new width.
// Content 50 and caption 82 give a shift of 16 and a width of 82. nContentWidth is changed in
// place, before the caller adds the margins.
void CVzRibbonButtonGroup::FitToCaption(int& nContentWidth, int nCaptionWidth, bool bApply)
{
    // Cleared first so that the result of an earlier layout does not linger.
    m_nFlags2 &= ~kCaptionWider;
    if (nContentWidth >= nCaptionWidth)
        return;
    const CVzRibbonPage* pPage = GetPage();
    if (!pPage || !pPage->FitGroupToCaption(this)) {
        // The page refuses to widen the group: the content width stays, and the flag records that
        // the caption needs more than it has.
        m_nFlags2 |= kCaptionWider;
        return;
    }
    const int nShift = (nCaptionWidth - nContentWidth) / 2;
    nContentWidth = nCaptionWidth;
    if (!bApply || nShift < 1)
        return;
    // Launchers are left out because LayoutCaption positions them from the caption's right edge.
    for (CVzBarButton* pChild : Children())
        if (pChild->IsShown() && !IsLauncher(pChild)) {
            CRect rc = pChild->GetRect();
            rc.OffsetRect(nShift, 0);
            pChild->SetRect(rc);
        }
}

// Returns the launcher's width plus 1 for the caption measure. When applying, it stores just the
// size, at the origin, and hides the launcher; LayoutCaption later reads that size, moves the
// launcher into the caption and shows it. If the caption has no room, the launcher stays hidden.
int CVzRibbonButtonGroup::PlaceLauncher(CDC& dc, CVzBarButton& launcher, bool bApply)
{
    launcher.SetWrap(2, true);
    const CSize size = launcher.MeasureWithPaintManager(dc);
    if (bApply) {
        launcher.SetRect(CRect(0, 0, size.cx, size.cy));
        launcher.SetVisible(false);
    }
    return size.cx + 1;
}

// The group's rectangle leaves out the outer spacing, but the returned width includes it, so the
// caller can place the next group right after.
CSize CVzRibbonButtonGroup::FinishLayout(CDC&, CPoint ptPos, CSize size, const Frame& frame, bool bApply)
{
    // While SetRectForDc runs, the rectangle is already the one its caller gave and must not be
    // replaced by the measured size.
    if (bApply && !(m_nFlags & kInsideSetRect))
        SetRect(CRect(CPoint(ptPos.x + frame.nBefore, ptPos.y), size));
    return CSize(size.cx + frame.nBefore + frame.nAfter, size.cy);
}

// Fills columns from top to bottom and starts a new one when the next button would pass the
// available height. With 66 available, three buttons of 22 fill a column exactly and a fourth
// opens the next. ptPos is the position before the outer spacing. Without bApply the children keep
// their rectangles, so the same code serves for measuring.
CSize CVzRibbonButtonGroup::CalcLayout(CDC& dc, CPoint ptPos, bool bApply)
{
    const CVzRibbonPage* pPage = GetPage();
    if (!IsShown() || !pPage)
        return CSize(0, 0);
    const Frame frame = GetFrame(true);
    const CRect& m = frame.margins;
    if (IsCollapsed()) {
        const CSize size = MeasureCollapsed(dc);
        return FinishLayout(dc, ptPos, size, frame, bApply);
    }
    const int nAvailable = pPage->GetGroupAreaHeight(this) - m.top - m.bottom;
    const int nLeft = ptPos.x + frame.nBefore + m.left, nTop = ptPos.y + m.top;
    int nColX = nLeft, nColY = nTop, nColW = 0, nColH = 0, nTallest = 0, nTotal = 0, nLaunchers = 0;
    CVzBarButton* pPrev = nullptr;
    for (CVzBarButton* pChild : Children()) {
        // Old wrap flags go first. The flags set further down are put on this child or on an
        // earlier one already cleared, so they survive the loop.
        if (bApply)
            pChild->SetWrap(2, false);
        // Tested before IsShown(), so a launcher that is not shown still counts towards the
        // caption width. It takes no place in a column.
        if (IsLauncher(pChild)) {
            nLaunchers += PlaceLauncher(dc, *pChild, bApply);
            continue;
        }
        if (!pChild->IsShown())
            continue;
        const CRect cm = pChild->GetMargins();
        // A separator ends the current column, takes a strip of its own and starts the next column
        // to its right.
        if (pChild->IsSeparator()) {
            const int nExtent = pChild->GetSeparatorExtent(true);
            nTallest = std::max(nTallest, nColH);
            nTotal += nColW + cm.left + nExtent + cm.right;
            nColX += nColW;
            nColY = nTop;
            nColW = nColH = 0;
            if (bApply) {
                // Both the separator and the button before it are marked, so OnAfterLayout sees
                // the column end here.
                pChild->SetWrap(2, true);
                if (pPrev)
                    pPrev->SetWrap(2, true);
                // The height of 100 is provisional; OnAfterLayout stretches the separator over the
                // content rectangle.
                pChild->SetRect(CRect(CPoint(nColX + cm.left, nColY + cm.top), CSize(nExtent, 100)));
            }
            nColX += cm.left + nExtent + cm.right;
            pPrev = pChild;
            continue;
        }
        const CSize size = pChild->MeasureWithPaintManager(dc);
        const int nFull = cm.top + size.cy + cm.bottom;
        // A first button taller than the available height also comes through here. The column it
        // closes is still empty, with width 0, so the button stays at the left edge and no gap
        // appears.
        if (nColH + nFull > nAvailable) {
            nTallest = std::max(nTallest, nColH);
            nTotal += nColW;
            nColX += nColW;
            nColY = nTop;
            nColW = cm.left + size.cx + cm.right;
            nColH = nFull;
            // The flag belongs on the last button of the finished column. With no earlier button
            // there is none to mark, and the child takes it itself.
            if (bApply)
                (pPrev ? pPrev : pChild)->SetWrap(2, true);
        } else {
            nColW = std::max(nColW, int(cm.left + size.cx + cm.right));
            nColH += nFull;
        }
        // SetRectForDc rather than SetRect, so that a nested group lays out its own children at
        // the new place.
        if (bApply)
            pChild->SetRectForDc(dc, CRect(CPoint(nColX + cm.left, nColY + cm.top), size));
        nColY += nFull;
        pPrev = pChild;
    }
    if (bApply && pPrev)
        pPrev->SetWrap(2, true);
    // The last column has not been added to the totals yet, so its width and height come in here.
    int nWidth = nTotal + nColW;
    const int nHeight = std::max(nTallest, nColH);
    FitToCaption(nWidth, MeasureCaption(dc, nLaunchers), bApply);
    nWidth += m.left + m.right;
    // The minimum width holds for groups directly on the page; a nested one may be narrower.
    if (!m_pParentButton)
        nWidth = std::max(nWidth, kMinWidth);
    return FinishLayout(dc, ptPos, CSize(nWidth, m.top + nHeight + m.bottom - 2), frame, bApply);
}

// Runs the layout without applying it. The result includes the outer spacing, as FinishLayout adds
// it. In quick access the group is measured as an ordinary button.
CSize CVzRibbonButtonGroup::MeasureWithPaintManager(CDC& dc, int nVisualSize)
{
    if (!IsShown() || !GetRibbonNode())
        return CSize(0, 0);
    if (InQuickAccess(*this))
        return CVzRibbonButton::MeasureWithPaintManager(dc, nVisualSize);
    // The guard's earlier state is kept, so that measuring during SetRectForDc does not lift the
    // guard too early.
    const bool bInside = (m_nFlags & kInsideSetRect) != 0;
    m_nFlags |= kInsideSetRect;
    const CSize size = CalcLayout(dc, CPoint(0, 0), false);
    if (!bInside)
        m_nFlags &= ~kInsideSetRect;
    return size;
}

// Stores the rectangle and lays out the children inside it. A call that arrives while the guard is
// set stores the rectangle and stops there, which keeps the layout from starting itself again.
void CVzRibbonButtonGroup::SetRectForDc(CDC& dc, const RECT& rect)
{
    SetRect(rect);
    if (m_nFlags & kInsideSetRect)
        return;
    m_nFlags |= kInsideSetRect;
    // CalcLayout adds the outer spacing itself, so it is taken off here. With a left edge of 100
    // and a spacing of 3 it gets 97 and arrives at 100 again.
    CalcLayout(dc, CPoint(rect.left - GetOuterSpacing(true), rect.top), true);
    m_nFlags &= ~kInsideSetRect;
}

// Size of the single button a collapsed group becomes: an icon box above the text. A 16 by 16 icon
// counts as 32 by 32 and gives a box of 36 by 38. Without an icon the height is that of the text
// alone. Margins are added to the width but not to the height.
CSize CVzRibbonButtonGroup::MeasureCollapsed(CDC& dc)
{
    if (!IsShown())
        return CSize(0, 0);
    CVzPaintManager* pPM = Theme();
    CVzCmdIcon* pIcon = pPM ? pPM->GetRibbonGroupCollapsedIcon(this) : nullptr;
    int nMinWidth = 0, nHeight = 0;
    if (pIcon && !pIcon->IsEmpty()) {
        const SIZE size = pIcon->GetSize();
        nMinWidth = std::max(int(size.cx), kCollapsedIconMin) + kCollapsedIconExtraX;
        nHeight = std::max(int(size.cy), kCollapsedIconMin) + kCollapsedIconExtraY;
    }
    const CSize text = MeasureText(dc);
    const CRect m = GetMargins();
    const int nWidth = std::max(
        int(std::max(int(text.cx + kCollapsedTextExtra), nMinWidth) + m.left + m.right), kMinCollapsedWidth);
    return CSize(nWidth, nHeight + text.cy);
}

CRect CVzRibbonButtonGroup::GetContentRect() const
{
    const CVzRibbonPage* pPage = GetPage();
    return pPage ? pPage->CalcGroupContentRect(this) : CRect(0, 0, 0, 0);
}

CRect CVzRibbonButtonGroup::CalcCaptionRect() const
{
    const CVzRibbonPage* pPage = GetPage();
    return pPage ? pPage->CalcGroupCaptionRect(this) : CRect(0, 0, 0, 0);
}

// Both answers are false unless the page sets them, so without a page nothing is moved.
void CVzRibbonButtonGroup::GetAlignment(bool& bCentre, bool& bDistribute) const
{
    bCentre = bDistribute = false;
    if (const CVzRibbonPage* pPage = GetPage())
        pPage->GetGroupAlignment(this, bCentre, bDistribute);
}

// Aligns the columns CalcLayout made and then places the caption. Centring shifts the buttons from
// where they are, so it relies on freshly laid out positions: a second run without a new
// CalcLayout would shift narrower buttons again.
void CVzRibbonButtonGroup::OnAfterLayout(CDC& dc)
{
    const CVzRibbonPage* pPage = GetPage();
    if (!pPage || IsCollapsed()) {
        LayoutCaption(dc);
        return;
    }
    bool bCentre = false, bDistribute = false;
    GetAlignment(bCentre, bDistribute);
    const CRect rcContent = GetContentRect();
    std::vector<CVzBarButton*> column;
    // Closes the collected column: centres its buttons on the widest one, spreads them over the
    // content height as asked, and passes the call on to each. An empty column does nothing.
    auto finishColumn = [&]() {
        int nWidest = 0, nSum = 0;
        for (CVzBarButton* p : column) {
            nWidest = std::max(nWidest, p->GetRect().Width());
            nSum += p->GetRect().Height();
        }
        // One gap goes above, between and below the buttons, hence the count plus 1, which also
        // avoids dividing by zero. Two buttons of 22 in a height of 66 leave 22, so the gap is 7
        // and the tops lie at 7 and 36. A column that is too tall gets gap 0.
        const int nGap = std::max(0, MulDiv(rcContent.Height() - nSum, 1, int(column.size()) + 1));
        int nTop = rcContent.top + nGap;
        for (CVzBarButton* p : column) {
            CRect rc = p->GetRect();
            if (bCentre)
                rc.OffsetRect((nWidest - rc.Width()) / 2, 0);
            if (bDistribute) {
                rc.OffsetRect(0, nTop - rc.top);
                nTop = rc.bottom + nGap;
            }
            SetRectIfChanged(dc, *p, rc);
            p->OnAfterLayout(dc);
        }
        column.clear();
    };
    for (CVzBarButton* pChild : Children()) {
        if (!pChild->IsShown() || IsLauncher(pChild))
            continue;
        if (pChild->IsSeparator()) {
            finishColumn();
            CRect rc = pChild->GetRect();
            rc.top = rcContent.top;
            rc.bottom = rcContent.bottom;
            if (rc != pChild->GetRect())
                pChild->SetRect(rc);
            continue;
        }
        column.push_back(pChild);
        // The wrap flag set by CalcLayout marks the last button of a column.
        if (pChild->IsWrap(2))
            finishColumn();
    }
    // Picks up buttons left without a closing wrap flag; normally the column is empty by now.
    finishColumn();
    LayoutCaption(dc);
}

// Moves the launchers into the caption from the right and leaves the remaining width to the text.
void CVzRibbonButtonGroup::LayoutCaption(CDC& dc)
{
    // Emptied first, so each early return below leaves the group without a caption text area.
    m_rcCaptionText.SetRectEmpty();
    const CVzRibbonPage* pPage = GetPage();
    CVzPaintManager* pPM = Theme();
    if (!pPage || !pPM || IsCollapsed() || !HasCaption() ||
        (IsPopupGroup() && !pPM->ShowRibbonGroupCaptionInPopup(pPage)))
        return;
    CRect rcCaption = CalcCaptionRect();
    for (CVzBarButton* pChild : Children()) {
        // A launcher the theme does not show keeps its room: its own visibility asks the theme.
        if (!IsLauncher(pChild) || (pChild->GetStyle() & kStyleHidden))
            continue;
        const CSize size = pChild->GetRect().Size();
        const int nLeft = rcCaption.right - kLauncherInset - size.cx;
        // No room is left: this launcher and those after it stay hidden, as PlaceLauncher left
        // them.
        if (nLeft <= rcCaption.left)
            break;
        const int nTop = rcCaption.top + (rcCaption.Height() - size.cy) / 2;
        pChild->SetRect(CRect(CPoint(nLeft, nTop), size));
        pChild->SetVisible(true);
        pChild->OnAfterLayout(dc);
        // In a caption from 0 to 100, a launcher 15 wide starts at 81 and the text area then ends
        // at 89.
        rcCaption.right = nLeft + kLauncherOverlap;
    }
    m_rcCaptionText = rcCaption;
}

// A parent is painted first and without its children, as the background for this group. A
// collapsed group never paints its children here, since they belong to its pop-up.
void CVzRibbonButtonGroup::PaintButton(CDC& dc, bool bParents, bool bChildren)
{
    CVzPaintManager* pPM = Theme();
    if (!IsPaintableNow(dc) || !pPM)
        return;
    if (bParents && m_pParentButton)
        m_pParentButton->PaintButton(dc, true, false);
    if (InQuickAccess(*this)) {
        if (!pPM->PaintRibbonQuickAccessGroup(dc, m_rc, this))
            CVzBarButton::Paint(dc);
        return;
    }
    pPM->PaintRibbonGroup(dc, m_rc, this);
    if (bChildren && !IsCollapsed())
        PaintChildren(dc);
}

// The group follows no command handler, so the call is not passed to the base class.
void CVzRibbonButtonGroup::OnUpdateCmdUI(CWnd*, BOOL, int)
{
    if (GetStyle() & kStyleDisabled)
        ModifyStyle(0, kStyleDisabled);
}

// Lifts the base class's block for a group of visual size 0 that is not directly on a tab page. It
// never adds a block of its own.
bool CVzRibbonButtonGroup::IsDropDownBlocked() const
{
    if (!CVzRibbonButton::IsDropDownBlocked())
        return false;
    const CVzBarButton* pParent = GetParentButton();
    return GetVisualSize() != 0 || (pParent && pParent->IsKindOf(RUNTIME_CLASS(CVzRibbonButtonTabPage)));
}

// Opens the pop-up of a collapsed group. An expanded group has none, because its buttons are
// already on the page.
int CVzRibbonButtonGroup::OnTrackPopup(CPoint, bool bSelectFirst, bool bNoAnimation)
{
    CVzRibbonPage* pPage = GetPage();
    if (!pPage || !pPage->m_hWnd || IsCustomizeMode() || IsDropDownBlocked())
        return -1;
    // A hosted control opens its own drop-down, as on any bar button.
    if (m_pCtrl && m_pCtrl->m_hWnd) {
        m_pCtrl->SendMessage(CVzToolControlBar::g_nMsgContinueTrackMenu, WPARAM(this), bSelectFirst ? 1 : 0);
        return -1;
    }
    if (!IsCollapsed())
        return -1;
    const int nIndex = pPage->FindButtonIndex(this);
    // This group's menu is already open: the last lines of this method leave exactly this state
    // after a mouse opening.
    if (CVzToolControlBar::g_bMenuTracking && pPage->GetPressedButton() == nIndex)
        return -1;
    CVzToolControlBar::stat_ReleasePressedButtons();
    CVzRibbonPopupMenuWnd* pPopup = pPage->PrepareGroupPopup(*this);
    if (!pPopup || !pPopup->CreateRootMenu(pPage->m_hWnd) || !pPopup->BuildFromGroup(*this))
        return -1;
    // Set before paint messages are passed on, so that a repaint from here on shows the group
    // pressed. Once the pop-up is up, the flag stays set when this method returns.
    SetDropDownShown(true);
    CVzPaintManager::stat_PassPaintMessagesAll();
    const DWORD dwFlags = GetTrackPopupFlags() | 0x188100;
    // A key tip opens the drop-down with the page in key-tip mode: the key tips move on to the pop-up.
    const bool bFromKeyTip = pPage->IsKeyTipMode();
    // Read before the menu starts, so that an opening by keyboard or key tip can put the old value
    // back.
    const bool bWasTracking = CVzToolControlBar::g_bMenuTracking;
    MarkArrowOpened();
    const int nResult = TrackMenuUnderButton(pPopup, dwFlags, nIndex, bSelectFirst, bNoAnimation);
    // A pop-up that could not be shown was deleted by the bar's menu call.
    if (!VzPopupMenuLiveList::Contains(pPopup)) {
        pPage->ForgetGroupPopup();
        SetDropDownShown(false);
        return nResult;
    }
    if (!pPopup->GetSafeHwnd() || !pPopup->GetPage().GetSafeHwnd()) {
        SetDropDownShown(false);
        return nResult;
    }
    CVzRibbonPage& popupPage = pPopup->GetPage();
    if (bFromKeyTip) {
        // The key tips move on to the pop-up: the bar leaves its key-tip mode, not only its tips.
        pPage->LeaveKeyboardMode(false);
        pPage->SetPressedButton(-1);
        pPage->Invalidate();
        popupPage.SetKeyboardModeFlag(true);
        popupPage.ShowKeyTips();
    }
    if (bSelectFirst) {
        // Opened by keyboard: the highlight starts on the pop-up's first button that takes it.
        popupPage.SetKeyboardModeFlag(true);
        // The selection stops at the first navigable button; if there is none, nothing is
        // selected.
        for (int i = 0; i < popupPage.GetButtonCount(); ++i)
            if (popupPage.GetButton(i)->IsNavigable()) {
                popupPage.SetKeyboardSelection(i);
                popupPage.UpdateKeyboardSelection(true);
                break;
            }
    }
    // Only a drop-down the mouse opened is a bar menu the mouse moves on from.
    if (bSelectFirst || bFromKeyTip) {
        CVzToolControlBar::g_bMenuTracking = bWasTracking;
    } else {
        CVzToolControlBar::g_bMenuTracking = true;
        pPage->SetPressedButton(nIndex);
    }
    return nResult;
}

// A nested group does not animate by itself.
bool CVzRibbonButtonGroup::AnimationHasMoreSteps(int nType) const
{
    return !m_pParentButton && CVzRibbonButton::AnimationHasMoreSteps(nType);
}

// ---- Keys, key tips and tips ----

bool CVzRibbonButtonGroup::IsNavigable() const
{
    // An expanded group is passed over by the keyboard, which goes to its buttons instead.
    return IsCollapsed() && IsVisible() && !(GetStyle() & kStyleHidden);
}

void CVzRibbonButtonGroup::ShowKeyTip(bool bShow, const CVzCustomizeCmdKeyTip* pTyped, bool bDelayShow, HDWP* phDwp)
{
    // For an expanded group a request to show turns into one to hide, so a tip left from its
    // collapsed state goes away.
    CVzRibbonButton::ShowKeyTip(bShow && IsCollapsed(), pTyped, bDelayShow, phDwp);
}

void CVzRibbonButtonGroup::ShowKeyTipRecursive(bool bShow, const CVzCustomizeCmdKeyTip* pTyped, bool bThisToo,
                                               bool bDelayShow, HDWP* phDwp)
{
    if (!IsCollapsed() || m_pParentButton) {
        CVzRibbonButton::ShowKeyTipRecursive(bShow, pTyped, bThisToo, bDelayShow, phDwp);
        return;
    }
    if (bThisToo)
        ShowKeyTip(bShow, pTyped, bDelayShow, phDwp);
    // The children of a collapsed group are not on the page, so their key tips are hidden even
    // while the group's own is shown.
    for (CVzBarButton* pChild : Children())
        pChild->ShowKeyTipRecursive(false, pTyped, true, bDelayShow, phDwp);
}

// A collapsed group has a button's tip. An expanded one offers its caption text if the page allows
// it, and answers -1, meaning no tip, otherwise.
INT_PTR CVzRibbonButtonGroup::OnToolHitTest(CPoint point, TOOLINFO* pTI)
{
    if (IsCollapsed())
        return CVzRibbonButton::OnToolHitTest(point, pTI);
    const CVzRibbonPage* pPage = GetPage();
    const CString strText = GetCaptionText();
    if (!pPage || !pPage->m_hWnd || !pPage->IsScreenTipsEnabled() || !pPage->ShowGroupCaptionTip(this) ||
        strText.IsEmpty())
        return -1;
    const INT_PTR nId = INT_PTR(GetCmdID());
    // Without a structure to fill, the caller wants just the identifier.
    if (!pTI)
        return nId;
    pTI->rect = m_rc;
    pTI->uId = UINT_PTR(nId);
    pTI->hwnd = pPage->m_hWnd;
    const size_t nChars = size_t(strText.GetLength()) + 1;
    // MFC releases this text with free(), so it must come from malloc. If the allocation fails,
    // the tooltip asks for its text by callback instead.
    auto* lpszCopy = static_cast<LPTSTR>(malloc(nChars * sizeof(TCHAR)));
    if (lpszCopy)
        _tcscpy_s(lpszCopy, nChars, strText);
    pTI->lpszText = lpszCopy ? lpszCopy : LPSTR_TEXTCALLBACK;
    return nId;
}

// ---- Tool group ----

CSize CVzRibbonButtonToolGroup::CalcLayout(CDC& dc, CPoint ptPos, bool bApply)
{
    // Works like the column layout but in rows, which end where a button's size rule asks for a
    // wrap and not where space runs out. The caption at the bottom is left out of the height.
    if (!IsShown() || !GetPage())
        return CSize(0, 0);
    const Frame frame = GetFrame(false);
    const CRect& m = frame.margins;
    if (IsCollapsed())
        return FinishLayout(dc, ptPos, MeasureCollapsed(dc), frame, bApply);
    // Every row starts at the same inset from the group's left edge.
    const int nRowStart = ptPos.x + frame.nBefore + m.left;
    int nRowX = nRowStart, nRowY = ptPos.y + m.top, nRowW = 0, nRowH = 0, nWidest = 0, nTotal = 0,
        nLaunchers = 0;
    bool bEndedWithWrap = false;
    CVzBarButton* pLast = nullptr;
    // Moves down by the height of the finished row and returns to the left edge. After a wrap the
    // row is already empty, so a separator that follows adds no second row height.
    auto endRow = [&]() {
        nRowY += nRowH;
        nTotal += nRowH;
        nRowX = nRowStart;
        nRowW = nRowH = 0;
    };
    for (CVzBarButton* pChild : Children()) {
        if (bApply)
            pChild->SetWrap(2, false);
        if (IsLauncher(pChild)) {
            nLaunchers += PlaceLauncher(dc, *pChild, bApply);
            continue;
        }
        if (!pChild->IsShown())
            continue;
        const CRect cm = pChild->GetMargins();
        if (pChild->IsSeparator()) {
            const int nExtent = pChild->GetSeparatorExtent(false);
            endRow();
            if (bApply) {
                pChild->SetWrap(2, true);
                if (pLast)
                    pLast->SetWrap(2, true);
                // The width of 100 is provisional; OnAfterLayout stretches the separator across
                // the content.
                pChild->SetRect(CRect(CPoint(nRowX + cm.left, nRowY + cm.top), CSize(100, nExtent)));
            }
            nTotal += cm.top + nExtent + cm.bottom;
            nRowY += cm.top + nExtent + cm.bottom;
            pLast = pChild;
            bEndedWithWrap = true;
            continue;
        }
        const CSize size = pChild->MeasureWithPaintManager(dc);
        nRowW += cm.left + size.cx + cm.right;
        nWidest = std::max(nWidest, nRowW);
        nRowH = std::max(nRowH, int(cm.top + size.cy + cm.bottom));
        bool bWrap = false;
        // The size rule for the current layout level tells whether the row ends after this button.
        // Without a node the button never ends a row.
        if (pChild->GetRibbonNode())
            pChild->GetRuleSize(pChild->GetLayoutLevel(), &bWrap);
        if (bApply) {
            pChild->SetRectForDc(dc, CRect(CPoint(nRowX + cm.left, nRowY + cm.top), size));
            pChild->SetWrap(2, bWrap);
        }
        pLast = pChild;
        bEndedWithWrap = bWrap;
        if (bWrap)
            endRow();
        else
            nRowX += cm.left + size.cx + cm.right;
    }
    // The last button closes its row even if its rule does not, so that OnAfterLayout finds
    // complete rows.
    if (bApply && pLast)
        pLast->SetWrap(2, true);
    // A last row ended by a wrap or a separator was already added by endRow. Two rows of 22 with a
    // wrap after the first give 22 from the loop and 22 here.
    if (!bEndedWithWrap)
        nTotal += nRowH;
    nTotal -= 1;
    FitToCaption(nWidest, MeasureCaption(dc, nLaunchers), bApply);
    int nWidth = nWidest + m.left + m.right;
    if (!m_pParentButton)
        nWidth = std::max(nWidth, kMinWidth);
    return FinishLayout(dc, ptPos, CSize(nWidth, nTotal + m.top + m.bottom), frame, bApply);
}

// Aligns the rows in two steps: with distribution on, it first adds up the row heights to find the
// gap, then moves the rows. Like the column version it needs the wrap flags and positions of a
// fresh CalcLayout.
void CVzRibbonButtonToolGroup::OnAfterLayout(CDC& dc)
{
    const CVzRibbonPage* pPage = GetPage();
    CVzPaintManager* pPM = Theme();
    if (!pPage || !pPM || IsCollapsed()) {
        LayoutCaption(dc);
        return;
    }
    bool bCentreRows = false, bDistribute = false, bCentreInRow = false;
    GetRowAlignment(bCentreRows, bDistribute, bCentreInRow);
    const CRect rcContent = GetContentRect();
    std::vector<CVzBarButton*> shown;
    for (CVzBarButton* pChild : Children())
        if (pChild->IsShown() && !IsLauncher(pChild))
            shown.push_back(pChild);
    int nRowY = rcContent.top, nGap = 0, nRowGap = 0;
    if (bDistribute) {
        int nRows = 0, nSum = 0, nRowH = 0;
        bool bAllTextFields = true;
        for (CVzBarButton* p : shown) {
            if (p->IsSeparator()) {
                nSum += nRowH + p->GetRect().Height();
                // A separator counts as a row of its own, plus one for a row still open before it.
                nRows += (nRowH > 0) + 1;
                nRowH = 0;
                continue;
            }
            nRowH = std::max(nRowH, p->GetRect().Height());
            bAllTextFields = bAllTextFields && p->IsKindOf(RUNTIME_CLASS(CVzBarTextFieldButton));
            if (p->IsWrap(2)) {
                nSum += nRowH;
                ++nRows;
                nRowH = 0;
            }
        }
        if (nRowH > 0) {
            nSum += nRowH;
            ++nRows;
        }
        // Unlike the column version, the gap may be negative. Two rows of 22 in a height of 40
        // give -1: the first row starts at the top and the second moves up by 1 to fit better.
        nGap = MulDiv(rcContent.Height() - nSum, 1, nRows + 1);
        nRowY = rcContent.top + (nGap >= 1 ? nGap : 0);
        // Rows of text fields alone keep the plain spacing: the theme's offsets are for buttons.
        if (!bAllTextFields && !m_pParentButton) {
            nRowY += pPM->GetRibbonToolGroupTopOffset(this);
            nRowGap = pPM->GetRibbonToolGroupRowGap(this);
        }
    }
    std::vector<CVzBarButton*> row;
    auto finishRow = [&]() {
        // Happens when a separator or the end of the list follows a button that already closed its
        // row.
        if (row.empty())
            return;
        int nRowW = 0, nRowH = 0;
        for (CVzBarButton* p : row) {
            const CRect cm = p->GetMargins();
            nRowW += p->GetRect().Width() + cm.left + cm.right;
            nRowH = std::max(nRowH, p->GetRect().Height());
        }
        for (CVzBarButton* p : row) {
            CRect rc = p->GetRect();
            // A button 22 high in a row of 24 moves down by 1.
            const int nDy = bCentreInRow ? (nRowH - rc.Height()) / 2 : 0;
            if (bCentreRows)
                rc.OffsetRect((rcContent.Width() - nRowW) / 2, 0);
            // Distribution sets the top anew from nRowY; otherwise the button keeps the row
            // position from CalcLayout and just the centring is added.
            if (bDistribute)
                rc.OffsetRect(0, nRowY + nDy - rc.top);
            else
                rc.OffsetRect(0, nDy);
            SetRectIfChanged(dc, *p, rc);
            p->OnAfterLayout(dc);
        }
        if (bDistribute)
            nRowY += nRowH + nGap + nRowGap;
        row.clear();
    };
    for (CVzBarButton* p : shown) {
        if (p->IsSeparator()) {
            finishRow();
            CRect rc = p->GetRect();
            rc.left = rcContent.left;
            rc.right = rcContent.right;
            if (bDistribute) {
                rc.OffsetRect(0, nRowY - rc.top);
                // The theme's extra row gap applies after button rows, not after a separator.
                nRowY += rc.Height() + nGap;
            }
            if (rc != p->GetRect())
                p->SetRect(rc);
            continue;
        }
        row.push_back(p);
        if (p->IsWrap(2))
            finishRow();
    }
    finishRow();
    LayoutCaption(dc);
}

// All three answers start as false, so without a page the rows stay where CalcLayout put them.
void CVzRibbonButtonToolGroup::GetRowAlignment(bool& bCentreRows, bool& bDistribute, bool& bCentreInRow) const
{
    bCentreRows = bDistribute = bCentreInRow = false;
    if (const CVzRibbonPage* pPage = GetPage())
        pPage->GetToolGroupAlignment(this, bCentreRows, bDistribute, bCentreInRow);
}
