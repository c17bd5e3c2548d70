// CVzMenuControlBar's MDI buttons: the layout record of the caption buttons, keeping the document and
// right buttons in step with the active child, and placing the right button at the bar's far end.
#include "toolkit/bars/commandbars/VzMenuControlBar.h"

#include "toolkit/bars/commandbars/VzBarContentExpandButton.h"
#include "toolkit/bars/commandbars/VzBarMdiDocButton.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

namespace {
bool IsDocButton(const CVzBarButton* pButton)
{
    // The right button's class derives from the document button's, so the first test alone would
    // accept both.
    return pButton && pButton->IsKindOf(RUNTIME_CLASS(CVzBarMdiDocButton)) &&
           !pButton->IsKindOf(RUNTIME_CLASS(CVzBarMdiRightButton));
}

bool IsRightButton(const CVzBarButton* pButton)
{
    return pButton && pButton->IsKindOf(RUNTIME_CLASS(CVzBarMdiRightButton));
}

// The first SC_CLOSE item of the menu is enabled.
bool HasEnabledClose(HMENU hSysMenu)
{
    MENUITEMINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STATE;
    // A null menu or one without SC_CLOSE gives false, because GetMenuItemInfo fails for a missing
    // item.
    return hSysMenu && ::GetMenuItemInfo(hSysMenu, SC_CLOSE, FALSE, &info) &&
           !(info.fState & (MFS_GRAYED | MFS_DISABLED));
}
} // namespace

// ---- The layout record ----

CVzMenuControlBar::MDI_RIGHT_BUTTONS_INFO::MDI_RIGHT_BUTTONS_INFO()
{
    EmptyRects();
    // Before XP the child's caption buttons have the caption's own size.
    if (!(g_PaintManagerHolder.m_nOsFlagsB & CVzPaintManager::CVzPaintManagerAutoPtr::kOsWinXPOrLater)) {
        m_cxCaptionButton = ::GetSystemMetrics(SM_CXSIZE) - 2;
        m_cyCaptionButton = ::GetSystemMetrics(SM_CYSIZE) - 2;
        return;
    }
    // The larger side of the small caption button is used for both directions, so the buttons are
    // square. A small caption of 22 by 22 gives 23 and then 21, unless kMinCaptionButton is larger
    // than 23.
    const int nSide = std::max(std::max(::GetSystemMetrics(SM_CYSMSIZE), ::GetSystemMetrics(SM_CXSMSIZE)) + 1,
                               kMinCaptionButton);
    m_cxCaptionButton = m_cyCaptionButton = nSide - 2;
}

void CVzMenuControlBar::MDI_RIGHT_BUTTONS_INFO::EmptyRects()
{
    // An empty rectangle contains no point, so HitTest cannot return a button that PlaceRects left
    // out.
    m_rcClose.SetRectEmpty();
    m_rcMaximize.SetRectEmpty();
    m_rcRestore.SetRectEmpty();
    m_rcMinimize.SetRectEmpty();
    m_rcHelp.SetRectEmpty();
}

// Lays the caption buttons out one after another, along the bar's direction and centred across it.
// The order is help, minimize, restore or maximize, close. The flags must already be filled in,
// since they decide which buttons get a place.
void CVzMenuControlBar::MDI_RIGHT_BUTTONS_INFO::PlaceRects(const CRect& rcButton, bool bHorz)
{
    EmptyRects();
    if (rcButton.IsRectEmpty())
        return;
    CRect rc;
    int nStepX = 0, nStepY = 0;
    if (bHorz) {
        // Centres the button across the bar: a height of 22 and a caption button of 16 leave 3
        // pixels above it.
        const int nTop = rcButton.top + (rcButton.Height() - m_cyCaptionButton) / 2;
        rc.SetRect(rcButton.left + kGap, nTop, rcButton.left + kGap + m_cxCaptionButton,
                   nTop + m_cyCaptionButton);
        nStepX = m_cxCaptionButton + kGap;
    } else {
        const int nLeft = rcButton.left + (rcButton.Width() - m_cxCaptionButton) / 2;
        rc.SetRect(nLeft, rcButton.top + kGap, nLeft + m_cxCaptionButton,
                   rcButton.top + kGap + m_cyCaptionButton);
        nStepY = m_cyCaptionButton + kGap;
    }
    // Gives the current rectangle to a button and moves on by one button and one gap. Just one of
    // the two steps is non-zero, so the row runs either across or down.
    auto place = [&](CRect& rcTarget) {
        rcTarget = rc;
        rc.OffsetRect(nStepX, nStepY);
    };
    if (m_nFlags & kContextHelp)
        place(m_rcHelp);
    // A minimize box brings both minimize and restore, whether or not there is a maximize box. The
    // maximize rectangle is filled only for a child that has a maximize box and no minimize box.
    if (m_nFlags & kMinimizeBox) {
        place(m_rcMinimize);
        place(m_rcRestore);
    } else if (m_nFlags & kMaximizeBox) {
        place(m_rcMaximize);
    }
    if (m_nFlags & kClose)
        m_rcClose = rc;
}

UINT CVzMenuControlBar::MDI_RIGHT_BUTTONS_INFO::HitTest(CPoint point) const
{
    if (m_rcHelp.PtInRect(point))
        return SC_CONTEXTHELP;
    if (m_rcRestore.PtInRect(point))
        return SC_RESTORE;
    if (m_rcMinimize.PtInRect(point))
        return SC_MINIMIZE;
    if (m_rcMaximize.PtInRect(point))
        return SC_MAXIMIZE;
    if (m_rcClose.PtInRect(point))
        return SC_CLOSE;
    return 0;
}

bool CVzMenuControlBar::GetMdiRightButtonsInfo(MDI_RIGHT_BUTTONS_INFO& info, CVzBarMdiRightButton* pButton,
                                               bool bHorz)
{
    // Without a target child the method fails and leaves info as it was; m_nFlags, which is only
    // added to below, is expected to start without these bits.
    CWnd* pChild = pButton ? pButton->GetCmdTargetWnd() : nullptr;
    if (!pChild)
        return false;
    info.m_pChild = pChild;
    info.m_pBar = this;
    // FALSE asks for the child's current system menu and does not reset it, so a close command
    // disabled by the application is respected.
    if (HasEnabledClose(::GetSystemMenu(pChild->m_hWnd, FALSE)))
        info.m_nFlags |= MDI_RIGHT_BUTTONS_INFO::kClose;
    const DWORD dwStyle = pChild->GetStyle();
    if (dwStyle & WS_MAXIMIZEBOX)
        info.m_nFlags |= MDI_RIGHT_BUTTONS_INFO::kMaximizeBox;
    if (dwStyle & WS_MINIMIZEBOX)
        info.m_nFlags |= MDI_RIGHT_BUTTONS_INFO::kMinimizeBox;
    if ((dwStyle & WS_MAXIMIZEBOX) && (pChild->GetExStyle() & WS_EX_CONTEXTHELP))
        info.m_nFlags |= MDI_RIGHT_BUTTONS_INFO::kContextHelp;
    const int nAlong = bHorz ? info.m_cxCaptionButton : info.m_cyCaptionButton;
    const int nAcross = bHorz ? info.m_cyCaptionButton : info.m_cxCaptionButton;
    // The length must agree with the steps of PlaceRects. With a gap of 2 and buttons of 16,
    // minimize, restore and close take 2 * 16 + 3 * 2 = 38, plus 18 for close, which is 56: three
    // buttons and four gaps. The minimize case assigns the total because its three gaps include
    // the leading one.
    int nTotal = MDI_RIGHT_BUTTONS_INFO::kGap;
    if (info.m_nFlags & MDI_RIGHT_BUTTONS_INFO::kMinimizeBox)
        nTotal = 2 * nAlong + 3 * MDI_RIGHT_BUTTONS_INFO::kGap;
    else if (info.m_nFlags & MDI_RIGHT_BUTTONS_INFO::kMaximizeBox)
        nTotal += nAlong + MDI_RIGHT_BUTTONS_INFO::kGap;
    if (info.m_nFlags & MDI_RIGHT_BUTTONS_INFO::kContextHelp)
        nTotal += nAlong + MDI_RIGHT_BUTTONS_INFO::kGap;
    if (info.m_nFlags & MDI_RIGHT_BUTTONS_INFO::kClose)
        nTotal += nAlong + MDI_RIGHT_BUTTONS_INFO::kGap;
    (bHorz ? info.m_cxTotal : info.m_cyTotal) = nTotal;
    (bHorz ? info.m_cyTotal : info.m_cxTotal) = nAcross + MDI_RIGHT_BUTTONS_INFO::kGap;
    // Set last, when both sizes and the other flags are complete.
    info.m_nFlags |= MDI_RIGHT_BUTTONS_INFO::kValid;
    return true;
}

// ---- Keeping the buttons in step ----

CVzBarMdiDocButton* CVzMenuControlBar::GetDocButton() const
{
    CVzBarButton* pFirst = GetButton(0);
    return IsDocButton(pFirst) ? static_cast<CVzBarMdiDocButton*>(pFirst) : nullptr;
}

// The right button's index (-1 when there is none) and, in nPlace, the position looked at last.
int CVzMenuControlBar::FindRightButton(int& nPlace) const
{
    const int nCount = GetButtonCount();
    // nPlace skips a content-expand button at the end: with six buttons and that one at index 5 it
    // is 4. SyncMdiDocButtons uses it as the place to insert after when no right button is found.
    // An empty bar gives -1.
    nPlace = nCount - 1;
    if (nCount > 1 && !(m_nOptionsA & kOptNoContentExpand) && IsContentExpandButtonAt(nCount - 1))
        nPlace = nCount - 2;
    if (IsRightButton(GetButton(nCount - 1)))
        return nCount - 1;
    return nPlace >= 0 && IsRightButton(GetButton(nPlace)) ? nPlace : -1;
}

// Adds the two buttons when the active child is maximized and removes them when it is not. The
// result tells whether the button list changed, but with bRecalcFrame the frame's recalculation is
// already requested here and the result is false.
bool CVzMenuControlBar::SyncMdiDocButtons(bool bRecalcFrame)
{
    if (!IsMdiDocButtonsAllowed()) {
        if (bRecalcFrame)
            RequestFrameRecalc();
        return true;
    }
    if (stat_IsAnyBarDragging())
        return false;
    bool bMaximized = false;
    HWND hWndChild = GetActiveMdiChild(&bMaximized);
    if (GetButtonCount() == 0 && !hWndChild)
        return false;
    bool bChanged = false;
    int nPlace = -1;
    int nRight = FindRightButton(nPlace);
    if (hWndChild && bMaximized) {
        LPCTSTR lpszProfile = m_hWnd ? g_CmdManager->ProfileNameFromWnd(m_hWnd) : nullptr;
        // Both buttons share one command, which is allocated the first time and kept for later
        // children.
        if (m_nMdiButtonCmdId == 0) {
            CVzCmdItem* pItem = lpszProfile ? g_CmdManager->CmdAllocPtr(lpszProfile, 0) : nullptr;
            if (!pItem)
                return false;
            pItem->SetBasic(true);
            m_nMdiButtonCmdId = pItem->m_nCmdId;
        }
        // With five buttons and no content-expand button, nPlace is 4 and the new button goes to
        // index 5. If the fifth is the content-expand button, nPlace is 3 and the new button goes
        // to 4, pushing the other to 5.
        if (nRight < 0) {
            auto* pRight = new CVzBarMdiRightButton(this, m_nMdiButtonCmdId, 0);
            // Right after the place looked at: at the end, or before the content-expand button.
            const int nPos =
                GetButtonCount() == 0 ? 0 : (nPlace == GetButtonCount() - 1 ? GetButtonCount() : nPlace + 1);
            m_arrButtons.InsertAt(nPos, pRight);
            bChanged = true;
        }
        HMENU hSysMenu = ::GetSystemMenu(hWndChild, FALSE);
        // The document button goes in after the right button because inserting at 0 shifts every
        // index, and nRight and nPlace were found before that.
        if (!GetDocButton() && hSysMenu && ::IsMenu(hSysMenu)) {
            auto* pDoc = new CVzBarMdiDocButton(this, m_nMdiButtonCmdId, 0);
            pDoc->m_nDocOptions =
                (m_nOptionsB & kOptDocButtonCloses) ? CVzBarMdiDocButton::kOptDblClickCloses : 0;
            // The child owns its system menu: the button only borrows it.
            pDoc->SetMenu(hSysMenu, false, false);
            m_arrButtons.InsertAt(0, pDoc);
            bChanged = true;
        }
    } else {
        // The right button is removed first, while nRight is still valid; removing button 0 before
        // it would move it down by one.
        if (nRight >= 0) {
            RemoveButton(nRight, false);
            bChanged = true;
        }
        if (GetDocButton()) {
            RemoveButton(0, false);
            bChanged = true;
        }
    }
    // The right button passes this test as well, so both learn the active child, also when they
    // existed already and only the child changed.
    for (int i = 0; i < GetButtonCount(); ++i)
        if (m_arrButtons[i]->IsKindOf(RUNTIME_CLASS(CVzBarMdiDocButton)))
            static_cast<CVzBarMdiDocButton*>(m_arrButtons[i])->SetMdiActiveWnd(hWndChild);
    if (bRecalcFrame) {
        RequestFrameRecalc();
        return false;
    }
    return bChanged;
}

// ---- Placing the right button ----

void CVzMenuControlBar::RecalcButtonLayout()
{
    // The base class places all buttons first; the rest only moves the right button, and with it
    // the content-expand button, toward the far end.
    CVzToolControlBar::RecalcButtonLayout();
    CWnd* pParent = m_hWnd ? GetParent() : nullptr;
    const bool bInDockBar = pParent && pParent->IsKindOf(RUNTIME_CLASS(CDockBar));
    if ((bInDockBar && IsFloating()) || GetButtonCount() < 2 || !m_hWnd)
        return;
    const int nCount = GetButtonCount();
    int nRight = IsRightButton(GetButton(nCount - 1)) ? nCount - 1 : -1;
    if (nRight < 0 && IsRightButton(GetButton(nCount - 2)))
        nRight = nCount - 2;
    CVzBarButton* pRight = GetButton(nRight);
    if (!pRight || !pRight->IsVisible())
        return;
    const bool bHorz =
        bInDockBar ? IsDockedHorizontally() : (m_dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
    CVzBarButton* pChevron = GetButton(nRight + 1);
    if (pChevron && (!pChevron->IsVisible() || !pChevron->IsKindOf(RUNTIME_CLASS(CVzBarContentExpandButton))))
        pChevron = nullptr;
    CRect rcClient;
    GetClientRect(rcClient);
    CRect rcChevron = pChevron ? pChevron->GetRect() : CRect();
    // The end is one pixel short of the content-expand button or, without one, of the client
    // area's edge.
    const int nEnd =
        (pChevron ? (bHorz ? rcChevron.left : rcChevron.top) : (bHorz ? rcClient.right : rcClient.bottom)) -
        1;
    CRect rc = pRight->GetRect();
    const int nFar = bHorz ? rc.right : rc.bottom;
    // A full bar leaves no free space, and the base layout stays.
    if (nFar >= nEnd)
        return;
    if (bHorz)
        rc.OffsetRect(nEnd - nFar, 0);
    else
        rc.OffsetRect(0, nEnd - nFar);
    if (pChevron) {
        // The content-expand button takes the right button's new place and the right button moves on
        // to where the content-expand button ended.
        CRect rcNewChevron = rcChevron;
        // For example, with a horizontal bar, the right button at 200 to 256 and the
        // content-expand button at 288 to 300, nEnd is 287 and the right button first moves to 231
        // to 287. The content-expand button then shifts by -57 to 231 to 243, and the right button
        // by 13 to 244 to 300.
        const int nShift = bHorz ? rc.left - rcChevron.left : rc.top - rcChevron.top;
        bHorz ? rcNewChevron.OffsetRect(nShift, 0) : rcNewChevron.OffsetRect(0, nShift);
        const int nRightShift = bHorz ? rcChevron.right - rc.right : rcChevron.bottom - rc.bottom;
        bHorz ? rc.OffsetRect(nRightShift, 0) : rc.OffsetRect(0, nRightShift);
        pChevron->SetRect(rcNewChevron);
    }
    pRight->SetRect(rc);
}
