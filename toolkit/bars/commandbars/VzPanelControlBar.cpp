// CVzPanelControlBar: construction, size answers built from the child window and the margins, keeping
// the child in place, and painting the background its child shows.
//
// Sections: construction; sizes; the child; messages.
#include "toolkit/bars/commandbars/VzPanelControlBar.h"

#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

namespace {
// A bar inside its frame's docking is framed by this much along each dimension.
constexpr int kDockedFrameExtra = 2;
// A bar with no placement yet reserves this much around its panel.
constexpr int kUnplacedExtra = 20;
// A bar outside a frame grows this much across its row.
constexpr int kPlainWindowExtra = 4;
// The help hit-test answer for "no per-button help".
constexpr int kHelpDefault = -1;
// The theme's plain window background.
constexpr int kWindowBackgroundColor = 1000;
} // namespace

IMPLEMENT_DYNCREATE(CVzPanelControlBar, CVzToolControlBar)

// ---- Construction ----

CVzPanelControlBar::CVzPanelControlBar()
{
    m_nBarFlags |= kBarPanelMode;
    m_nFlashAndUpdateFlags &= ~kInCustomization;
}

// ---- Sizes ----

CSize CVzPanelControlBar::CalcPanelSize(bool) const
{
    const CSize child = GetChildSize();
    return CSize(child.cx + m_rcMargins.left + m_rcMargins.right,
                 child.cy + m_rcMargins.top + m_rcMargins.bottom);
}

CSize CVzPanelControlBar::CalcSizeForKind(int) const
{
    return CalcPanelSize(true);
}

CSize CVzPanelControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    const CSize size = CalcLayoutSize((bStretch ? LM_STRETCH : 0) | (bHorz ? LM_HORZ : 0), -1);
    RefreshNcArea();
    return size;
}

CSize CVzPanelControlBar::CalcLayoutSize(DWORD, int)
{
    CSize size(0, 0);
    const bool bFloating = IsFloating();
    if (!bFloating) {
        size += CSize(kDockedFrameExtra, kDockedFrameExtra);
        bool bGripperAtTop = false;
        if (IsBarWithGripper(&bGripperAtTop)) {
            const CRect rcGrip = GetGripRect();
            (bGripperAtTop ? size.cy : size.cx) += bGripperAtTop ? rcGrip.Height() : rcGrip.Width();
        }
    }
    if (bFloating) {
        size += CalcSizeForKind(kKindFloating);
        m_sizeFloated = size;
    } else if (IsDockedHorizontally()) {
        size += CalcSizeForKind(kKindDockedHorz);
        m_sizeDockedH = size;
    } else if (IsDockedVertically()) {
        size += CalcSizeForKind(kKindDockedVert);
        m_sizeDockedV = size;
    } else {
        size += CSize(kUnplacedExtra, kUnplacedExtra);
    }
    if (!m_pDockSite)
        (IsDockedHorizontally() ? size.cy : size.cx) += kPlainWindowExtra;
    return size;
}

int CVzPanelControlBar::GetMinExtentHorz() const
{
    return CalcSizeForKind(kKindDockedHorz).cx;
}

int CVzPanelControlBar::GetMinExtentVert() const
{
    return CalcSizeForKind(kKindDockedVert).cy;
}

CSize CVzPanelControlBar::GetMinSize() const
{
    return CalcSizeForKind(IsDockedVertically() ? kKindDockedVert : kKindDockedHorz);
}

int CVzPanelControlBar::GetHelpContextId(int, int)
{
    return kHelpDefault;
}

// ---- The child ----

CWnd* CVzPanelControlBar::GetFirstChild() const
{
    return m_hWnd ? GetWindow(GW_CHILD) : nullptr;
}

CSize CVzPanelControlBar::GetChildSize() const
{
    CWnd* pChild = GetFirstChild();
    if (!pChild)
        return CSize(0, 0);
    CRect rcChild;
    pChild->GetWindowRect(rcChild);
    return rcChild.Size();
}

void CVzPanelControlBar::RepositionChild(bool bRedraw)
{
    CWnd* pChild = GetFirstChild();
    if (!pChild)
        return;
    CRect rcClient, rcChild;
    GetClientRect(rcClient);
    pChild->GetWindowRect(rcChild);
    ScreenToClient(rcChild);
    const CPoint place(rcClient.left + m_rcMargins.left, rcClient.top + m_rcMargins.top);
    if (rcChild.TopLeft() == place)
        return;
    pChild->SetWindowPos(nullptr, place.x, place.y, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | (bRedraw ? 0 : SWP_NOREDRAW));
}

// ---- Messages ----

BEGIN_MESSAGE_MAP(CVzPanelControlBar, CVzToolControlBar)
ON_WM_SIZE()
ON_WM_WINDOWPOSCHANGED()
ON_WM_SETFOCUS()
ON_WM_PAINT()
END_MESSAGE_MAP()

void CVzPanelControlBar::OnSize(UINT nType, int cx, int cy)
{
    CVzToolControlBar::OnSize(nType, cx, cy);
    RepositionChild(true);
}

void CVzPanelControlBar::OnWindowPosChanged(WINDOWPOS*)
{
    Default();
    RepositionChild(true);
}

void CVzPanelControlBar::OnSetFocus(CWnd* pOldWnd)
{
    CVzControlBar::OnSetFocus(pOldWnd);
    if (CWnd* pChild = GetFirstChild())
        pChild->SetFocus();
}

// Only the background is painted: the child covers the panel's content, and the buttons' painting of the
// tool bar does not run.
void CVzPanelControlBar::OnPaint()
{
    CPaintDC dcPaint(this);
    CRect rcClient;
    GetClientRect(rcClient);
    const bool bChild = GetFirstChild() != nullptr;
    if (bChild)
        CVzPaintManager::stat_ExcludeChildAreas(dcPaint.m_hDC, m_hWnd);
    {
        CVzMemoryDC dc(&dcPaint, &rcClient);
        DoPaint(&dc);
    }
    if (bChild)
        ::SelectClipRgn(dcPaint.m_hDC, nullptr);
}

void CVzPanelControlBar::DoPaint(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(rcClient);
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    if (!pPM || !pPM->QueryBackgroundTransparency(this, 0) || !pPM->PaintWindowBackground(true, *pDC, this))
        pDC->FillSolidRect(rcClient, pPM ? pPM->ColorByIndex(kWindowBackgroundColor, this)
                                         : ::GetSysColor(COLOR_3DFACE));
}
