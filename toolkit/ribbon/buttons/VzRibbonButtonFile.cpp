// The ribbon bar's file button: measuring (in the caption through the bar, else by its text), painting
// (the theme's file button, else a push button) and the file menu it opens.
#include "toolkit/ribbon/buttons/VzRibbonButtonFile.h"

#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/menus/site/VzPopupMenuLiveList.h"
#include "toolkit/menus/track/VzPopupMenuFileButtonKeyTips.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/ribbon/bar/VzRibbonBar.h"
#include "toolkit/ribbon/gallery/VzRibbonGalleryPopupMenuWnd.h"
#include "toolkit/ribbon/nodes/VzRibbonNodeKinds.h"
#include "toolkit/ribbon/res/RibbonResources.h"

IMPLEMENT_DYNCREATE(CVzRibbonButtonFile, CVzRibbonButtonGallery)

namespace {

// Every file menu: bar-owned, no animation, owner-drawn, all items shown.
constexpr DWORD kFileMenuTrackFlags = 0x108900;

// The background of the looks captured on a composited caption, made transparent afterwards.
constexpr COLORREF kGlassCaptureKey = RGB(0, 0, 0);

} // namespace

CVzRibbonButtonFile::CVzRibbonButtonFile(CVzToolControlBar* pBar, UINT nCmdId, DWORD dwStyle)
    : CVzRibbonButtonGallery(pBar, nCmdId, dwStyle)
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

// ---- Animation on the glass ----

bool CVzRibbonButtonFile::IsOnCompositedCaption() const
{
    const CVzRibbonBar* pBar = GetRibbonBar();
    return pBar && pBar->IsCaptionComposited();
}

void CVzRibbonButtonFile::RenderAnimationState(CDC& dc, const RECT& rect, bool bStart, int nType)
{
    CVzRibbonBar* pBar = GetRibbonBar();
    if (!pBar || !IsOnCompositedCaption()) {
        CVzRibbonButtonGallery::RenderAnimationState(dc, rect, bStart, nType);
        return;
    }
    // The bar leaves its glass rows as they are, here the key colour.
    dc.FillSolidRect(&rect, kGlassCaptureKey);
    const bool bWasGlassPainting = pBar->IsGlassPainting();
    pBar->SetGlassPainting(true);
    CVzRibbonButtonGallery::RenderAnimationState(dc, rect, bStart, nType);
    pBar->SetGlassPainting(bWasGlassPainting);
}

void CVzRibbonButtonFile::OnAnimationStateCaptured(CVzBitmap& nextImage)
{
    CVzRibbonButtonGallery::OnAnimationStateCaptured(nextImage);
    if (IsOnCompositedCaption() && !nextImage.IsEmpty())
        nextImage.SetAlphaInColorRange(kGlassCaptureKey, RGB(0, 0, 0), 0);
}

// ---- Measuring and painting ----

CSize CVzRibbonButtonFile::CalculateLayout(CDC& dc, CSize, bool)
{
    // The bar marks a button its theme puts in the caption.
    m_bPlacedByBar = m_bPlacedInCaption = false;
    if (CVzRibbonBar* pBar = GetRibbonBar(); pBar && pBar->LayoutCaptionButtons(dc)) {
        m_bPlacedByBar = true;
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
    if (PaintAnimationFrame(dc))
        return;
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    if (!pPM)
        return;
    const bool bMenuOpen = CVzToolControlBar::g_pTrackingMenuButton == this;
    if (pPM->PaintRibbonFileButton(dc, this))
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

bool CVzRibbonButtonFile::ResolvePoint(CPoint& point) const
{
    if (!m_pBar)
        return false;
    m_pBar->ResolvePoint(point);
    return point.x != CVzToolControlBar::kNoLimit && point.y != CVzToolControlBar::kNoLimit;
}

void CVzRibbonButtonFile::OnHover(CPoint point, bool bEntering)
{
    if (ResolvePoint(point))
        CVzRibbonButtonGallery::OnHover(point, bEntering);
}

void CVzRibbonButtonFile::OnHovering(CPoint point, bool* pbRedraw)
{
    if (ResolvePoint(point))
        CVzRibbonButtonGallery::OnHovering(point, pbRedraw);
}

void CVzRibbonButtonFile::OnClick(CPoint point, bool bDown)
{
    if (ResolvePoint(point))
        CVzRibbonButtonGallery::OnClick(point, bDown);
}

int CVzRibbonButtonFile::OnTrackPopup(CPoint point, bool bSelectFirst, bool bNoAnimation)
{
    CVzRibbonBar* pBar = GetRibbonBar();
    CVzRibbonNodeGallery* pNode = GetGalleryNode();
    if (!pBar || !pBar->m_hWnd || !pNode || IsCustomizeMode() || CVzToolControlBar::g_bMenuTracking ||
        !ResolvePoint(point))
        return -1;
    const int nIndex = pBar->FindButtonIndex(this);
    CVzToolControlBar::stat_ReleasePressedButtons();
    CRect rcButton = GetRect();
    pBar->ClientToScreen(&rcButton);
    // The file node's ribbon flags (file-menu style, its two bottom buttons) come with the button's own.
    DWORD dwFlags = GetTrackPopupFlags() | kFileMenuTrackFlags;
    if (bSelectFirst)
        dwFlags |= CVzPopupMenuWnd::TPMX_SELECT_FIRST;
    if (bNoAnimation)
        dwFlags |= CVzPopupMenuWnd::TPMX_NO_ANIMATION;
    pBar->SetPressedButton(nIndex);

    auto* pPopup = new CVzRibbonGalleryPopupMenuWnd;
    pPopup->SetOwner(pBar->m_hWnd, this);
    pPopup->SetGalleryBeside(true);
    pPopup->SetKeyboardInGallery(false);
    pPopup->m_sizeControl = pNode->m_sizeControl;
    pPopup->m_sizeMinControl = pNode->m_sizeMin;
    pPopup->m_sizeMaxControl = pNode->m_sizeMax;
    // The file node's commands are the application's: they go to the bar's owner, which also enables
    // them; the bottom buttons ask the bar through the notification window.
    CWnd* pOwner = pBar->GetOwner();
    const HWND hWndTarget = pOwner && pOwner->GetSafeHwnd() ? pOwner->GetSafeHwnd() : pBar->m_hWnd;
    if (!pPopup->CreateRootMenu(hWndTarget) || !pPopup->BuildFromCmdTreeNode(hWndTarget, pNode)) {
        delete pPopup;
        CVzToolControlBar::stat_ReleasePressedButtons();
        return -1;
    }
    pPopup->SetNotificationWnd(pBar->m_hWnd);
    pPopup->AdjustResizeLimits();
    // The file node's key tips go to Options and Exit at the menu's bottom.
    if (const auto* pFileNode = DYNAMIC_DOWNCAST(CVzRibbonNodeFile, pNode)) {
        VzPopupMenuFileButtonKeyTips::Assign(*pPopup, CVzPopupMenuWnd::kAreaFileButton1,
                                             *pFileNode->GetBottomKeyTip(0));
        VzPopupMenuFileButtonKeyTips::Assign(*pPopup, CVzPopupMenuWnd::kAreaFileButton2,
                                             *pFileNode->GetBottomKeyTip(1));
    }
    // On glass the menu rises over the round button, which its border then paints again.
    if (pBar->IsCaptionIntegrated() && pBar->IsCaptionComposited())
        if (CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager())
            rcButton.bottom -= pPM->GetRibbonFileMenuOverlap();
    MarkArrowOpened();
    CVzPaintManager::stat_PassPaintMessagesAll();
    if (!pPopup->TrackPopupMenuEx(dwFlags, rcButton.left, rcButton.bottom, &rcButton, LPARAM(this),
                                  &CVzToolControlBar::stat_PaintButtonIntoMenu, nullptr, true)) {
        if (VzPopupMenuLiveList::Contains(pPopup))
            delete pPopup;
        CVzToolControlBar::g_pTrackingMenuButton = nullptr;
        CVzToolControlBar::stat_ReleasePressedButtons();
        return -1;
    }
    CVzToolControlBar::g_bMenuTracking = true;
    CVzToolControlBar::g_pTrackingMenuButton = this;
    pBar->SetPressedButton(nIndex);
    return -1;
}
