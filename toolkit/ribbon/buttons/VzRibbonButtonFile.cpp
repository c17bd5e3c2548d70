// The ribbon bar's file button: measuring (in the caption through the bar, else by its text), painting
// (the theme's file button, else a push button) and the file menu it opens.
#include "toolkit/ribbon/buttons/VzRibbonButtonFile.h"

#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/menus/site/VzPopupMenuLiveList.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/ops/ribbon/VzRibbonBarPaint.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/ribbon/bar/VzRibbonBar.h"
#include "toolkit/ribbon/nodes/VzRibbonNodeKinds.h"
#include "toolkit/ribbon/res/RibbonResources.h"

IMPLEMENT_DYNCREATE(CVzRibbonButtonFile, CVzRibbonButton)

namespace {

constexpr UINT kFileItems[] = {ID_VZ_RIBBON_FILE_OPTIONS, ID_VZ_RIBBON_FILE_EXIT};

} // namespace

CVzRibbonButtonFile::CVzRibbonButtonFile(CVzToolControlBar* pBar, UINT nCmdId, DWORD dwStyle)
    : CVzRibbonButton(pBar, nCmdId, dwStyle)
{
    ModifyStyle(0, kStyleSeparator);
}

CVzRibbonBar* CVzRibbonButtonFile::GetRibbonBar() const
{
    return DYNAMIC_DOWNCAST(CVzRibbonBar, GetBar());
}

CVzCustomizeCmdTreeNode* CVzRibbonButtonFile::GetCmdNode(bool) const
{
    const CVzRibbonBar* pBar = GetRibbonBar();
    return pBar ? pBar->GetFileNode() : nullptr;
}

CString CVzRibbonButtonFile::GetText() const
{
    CString strText;
    if (!g_ResourceManager->LoadString(strText, kIdsRibbonFileButton) || strText.IsEmpty())
        strText = L"File";
    return strText;
}

// ---- Measuring and painting ----

CSize CVzRibbonButtonFile::CalculateLayout(CDC& dc, CSize, bool)
{
    m_bPlacedInCaption = false;
    if (CVzRibbonBar* pBar = GetRibbonBar(); pBar && pBar->LayoutCaptionButtons(dc)) {
        m_bPlacedInCaption = true;
        return m_size;
    }
    CRect rc(0, 0, 0, 0);
    CFont* pOld = m_pBar ? dc.SelectObject(m_pBar->GetButtonFont(true)) : nullptr;
    dc.DrawText(GetText(), &rc, DT_SINGLELINE | DT_CALCRECT);
    if (pOld)
        dc.SelectObject(pOld);
    m_size = CSize(rc.Width() + kTextPaddingX, rc.Height() + kTextPaddingY);
    return m_size;
}

void CVzRibbonButtonFile::PaintButton(CDC& dc, bool, bool)
{
    if (!IsShown() || !dc.RectVisible(&m_rc) || !m_pBar)
        return;
    if (CVzRibbonBar* pBar = GetRibbonBar(); pBar && pBar->PaintCaptionFileButton(dc))
        return;
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    if (!pPM)
        return;
    const bool bMenuOpen = CVzToolControlBar::g_pTrackingMenuButton == this;
    if (VzRibbonBarPaint::PaintFileButton(pPM, dc, this, bMenuOpen))
        return;
    const CString strText = GetText();
    CFont* pFont = m_pBar->GetButtonFont(true);
    CVzPaintManager::PAINTPUSHBUTTONDATA data(this, true, m_rc, strText, nullptr, true, IsHover() || bMenuOpen,
                                              IsPressed(), false, true, false, false, false, 9,
                                              pFont ? HFONT(pFont->GetSafeHandle()) : nullptr, false, 0,
                                              false);
    pPM->PaintPushButton(dc, data);
}

CPoint CVzRibbonButtonFile::GetKeyTipPosition() const
{
    CPoint pt = m_rc.CenterPoint();
    if (m_pBar && m_pBar->m_hWnd)
        m_pBar->ClientToScreen(&pt);
    return pt;
}

// ---- File menu ----

int CVzRibbonButtonFile::OnTrackPopup(CPoint, bool bSelectFirst, bool bNoAnimation)
{
    CVzRibbonBar* pBar = GetRibbonBar();
    CVzCustomizeCmdTreeNode* pNode = GetCmdNode();
    if (!pBar || !pBar->m_hWnd || !pNode || IsCustomizeMode() || CVzToolControlBar::g_bMenuTracking)
        return -1;
    const int nIndex = pBar->FindButtonIndex(this);
    CVzToolControlBar::stat_ReleasePressedButtons();
    CVzPopupMenuWnd* pPopup = CVzPopupMenuWnd::stat_InstantiateForWindow(
        pBar->m_hWnd, RUNTIME_CLASS(CVzPopupMenuWnd), LPARAM(this), 0);
    if (!pPopup)
        return -1;
    // The file node's commands are the application's: they go to the bar's owner, which also enables
    // them; the closing items below stay the bar's.
    CWnd* pOwner = pBar->GetOwner();
    const HWND hWndTarget = pOwner && pOwner->GetSafeHwnd() ? pOwner->GetSafeHwnd() : pBar->m_hWnd;
    bool bBuilt = pPopup->CreateRootMenu(hWndTarget) && pPopup->BuildFromCmdTreeNode(hWndTarget, pNode);
    if (bBuilt && pPopup->ItemGetCount() > 0)
        bBuilt = pPopup->ItemInsert(UINT(CVzPopupMenuWnd::MENUITEMDATA::kCmdSeparator));
    for (UINT nItem : kFileItems) {
        CVzCmdIcon icon;
        CString strText;
        pBar->QueryFileMenuItem(nItem, icon, strText);
        // Items of the bar's own: they need no command in the profile.
        bBuilt = bBuilt && pPopup->ItemInsertSpecial(int(nItem), -1, strText, nullptr,
                                                     icon.IsEmpty() ? nullptr : &icon,
                                                     CVzPopupMenuWnd::kCheckNone, pBar->m_hWnd);
    }
    if (!bBuilt) {
        if (VzPopupMenuLiveList::Contains(pPopup))
            delete pPopup;
        CVzToolControlBar::stat_ReleasePressedButtons();
        return -1;
    }
    CVzPaintManager::stat_PassPaintMessagesAll();
    return TrackMenuUnderButton(pPopup, GetTrackPopupFlags() | CVzPopupMenuWnd::TPMX_BAR_OWNED, nIndex,
                                bSelectFirst, bNoAnimation);
}
