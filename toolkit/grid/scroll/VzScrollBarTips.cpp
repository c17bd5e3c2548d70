// The toolkit scroll bar's part tips: each part (the two arrow buttons, the thumb and the two page
// areas) may carry a text that the pop-up menus' shared tip window shows over the part while the mouse
// hovers it, and also while it is pressed when the bar allows that.
#include "toolkit/grid/scroll/VzScrollBar.h"

#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"

namespace {

bool TipsAllowed(BYTE dwOptions, bool bPressed)
{
    if (!(dwOptions & CVzScrollBar::kOptionTips))
        return false;
    return !bPressed || (dwOptions & CVzScrollBar::kOptionTipsWhilePressed);
}

} // namespace

CVzPopupMenuTipWnd* CVzScrollBar::GetTipWnd()
{
    return (m_dwBarOptions & kOptionTips) ? CVzPopupMenuWnd::GetSite().GetTipWnd() : nullptr;
}

bool CVzScrollBar::GetTipInfo(CVzPopupMenuTipWnd*, int nPart, bool bPressed, RECT& rcScreen, CString& strText)
{
    if (!TipsAllowed(m_dwBarOptions, bPressed) || !m_hWnd)
        return false;
    switch (nPart) {
    case PaintData::PartFirstButton:
        strText = m_strTipButtonFirst;
        break;
    case PaintData::PartSecondButton:
        strText = m_strTipButtonSecond;
        break;
    case PaintData::PartThumb:
        strText = m_strTipThumb;
        break;
    case PaintData::PartPageBefore:
        strText = m_strTipPageFirst;
        break;
    case PaintData::PartPageAfter:
        strText = m_strTipPageSecond;
        break;
    default:
        return false;
    }
    rcScreen = MakePaintData().GetPartRect(nPart);
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&rcScreen), 2);
    return true;
}

void CVzScrollBar::ShowTip(CVzPopupMenuTipWnd* pTipWnd, const RECT& rcScreen, const CString& strText,
                           bool bPressed)
{
    if (!pTipWnd || !TipsAllowed(m_dwBarOptions, bPressed)) {
        HideTip();
        return;
    }
    // A tip still waiting for its delay counts as shown: moves inside the part must not restart the wait.
    const bool bShownOrPending =
        pTipWnd->GetSafeHwnd() && (pTipWnd->IsWindowVisible() || pTipWnd->GetPendingDelay() > 0);
    const bool bSameTip = bShownOrPending && pTipWnd->GetOwnerWnd() == m_hWnd &&
                          ::EqualRect(&pTipWnd->GetTarget(), &rcScreen) && pTipWnd->GetText() == strText;
    if (bSameTip)
        return;
    // A tip under a bar at the bottom edge would leave the window: it goes above such a bar.
    pTipWnd->SetShapeKind(GetOrientation() == PaintData::kSideBottom ? CVzPopupMenuTipWnd::kShapeAboveNoIcon
                                                                     : CVzPopupMenuTipWnd::kShapeBelowNoIcon);
    pTipWnd->SetText(strText);
    pTipWnd->ShowForRect(m_hWnd, rcScreen);
    if (bPressed)
        CVzPaintManager::stat_PassPaintMessages(nullptr);
}

void CVzScrollBar::UpdateTip(CVzPopupMenuTipWnd* pTipWnd, int nPart, bool bPressed)
{
    RECT rcScreen = {};
    CString strText;
    if (!pTipWnd || !GetTipInfo(pTipWnd, nPart, bPressed, rcScreen, strText) || strText.IsEmpty()) {
        HideTip();
        return;
    }
    ShowTip(pTipWnd, rcScreen, strText, bPressed);
}

void CVzScrollBar::HideTip()
{
    // The tip window is shared: one that shows for another control stays.
    CVzPopupMenuTipWnd* pTipWnd = GetTipWnd();
    if (pTipWnd && pTipWnd->GetSafeHwnd() && pTipWnd->GetOwnerWnd() == m_hWnd)
        pTipWnd->Hide();
}
