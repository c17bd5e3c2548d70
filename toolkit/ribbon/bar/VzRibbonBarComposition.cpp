// CVzRibbonBar sections: the caption on the glass of desktop composition. The system draws the caption
// and its buttons; the bar leaves the glass rows transparent, hands the system its caption buttons and
// sizing edges, keeps its caption text clear of the system's buttons and lays its quick access buttons
// over the glass as an opaque picture.
#include "toolkit/ribbon/bar/VzRibbonBar.h"

#include "toolkit/core/images/VzBitmap.h"
#include "toolkit/core/images/VzGdiSupport.h"
#include "toolkit/core/images/VzImageBlock.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include <dwmapi.h>

#include <algorithm>

namespace {

// The quick access picture's background, and how far from it a pixel still counts as background.
constexpr COLORREF kQuickAccessGlassKey = RGB(0xA4, 0xA4, 0xA4), kQuickAccessGlassKeyRange = RGB(0x0A, 0x0A, 0x0A);
// A maximised frame's caption sits a pixel higher and further left than the buttons' places.
constexpr int kMaximisedQuickAccessShift = -1;

} // namespace

IVzRibbonComposition& CVzRibbonBar::GetComposition() const
{
    return m_pComposition ? *m_pComposition : IVzRibbonComposition::stat_System();
}

void CVzRibbonBar::QueryDwmMargins(MARGINS& margins)
{
    if (CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager())
        pPM->OnRibbonFrameNotify(this, margins);
}

// ---- Hit test ----

bool CVzRibbonBar::HitTestComposited(CPoint ptScreen, LRESULT& lResult)
{
    const HWND hWndFrame = m_pNcFrame->GetFrameHwnd();
    LRESULT nSystem = HTNOWHERE;
    if (GetComposition().DefWindowProc(hWndFrame, WM_NCHITTEST, 0, MAKELPARAM(ptScreen.x, ptScreen.y), nSystem)) {
        m_nLastHitTest = nSystem;
        // The system's caption buttons, sizing edges and border: the frame takes them.
        if ((nSystem >= HTMINBUTTON && nSystem <= HTBORDER) || nSystem == HTCLOSE || nSystem == HTHELP) {
            lResult = HTTRANSPARENT;
            return true;
        }
    }
    RECT rcFrame = {};
    if (!::GetWindowRect(hWndFrame, &rcFrame) || ptScreen.x < rcFrame.left || ptScreen.x >= rcFrame.right)
        return false;
    const int nFrame = ::GetSystemMetrics(SM_CYFRAME);
    const int nCaption = ::GetSystemMetrics(SM_CYCAPTION) + nFrame + (::IsZoomed(hWndFrame) ? nFrame : 0);
    if (ptScreen.y >= rcFrame.top && ptScreen.y < rcFrame.top + nFrame) {
        lResult = HTTOP;
        return true;
    }
    if (ptScreen.y >= rcFrame.top && ptScreen.y < rcFrame.top + nCaption) {
        lResult = HTCAPTION;
        return true;
    }
    return false;
}

// ---- Painting ----

CRect CVzRibbonBar::CalcCompositedCaptionTextRect() const
{
    CWnd* pTop = m_hWnd ? GetTopLevelParent() : nullptr;
    CString strText;
    if (pTop)
        pTop->GetWindowText(strText);
    if (!pTop || strText.IsEmpty() || GetCaptionHeight(nullptr) <= 0)
        return CRect(0, 0, 0, 0);
    const int nFrame = ::GetSystemMetrics(SM_CYFRAME);
    CRect rcTopClient;
    pTop->GetClientRect(&rcTopClient);
    CRect rcText(0, 0, rcTopClient.Width(), ::GetSystemMetrics(SM_CYCAPTION) + nFrame);
    if (pTop->IsZoomed())
        rcText.OffsetRect(0, nFrame);
    if (IsQuickAccessToolbarAbove() && !m_rcCaptionQuickAccess.IsRectEmpty())
        rcText.left = std::max(rcText.left, m_rcCaptionQuickAccess.right);
    // The system's buttons, in the top-level window's coordinates, end the text.
    RECT rcButtons = {};
    if (GetComposition().GetCaptionButtonBounds(pTop->m_hWnd, rcButtons) && rcButtons.right > rcButtons.left) {
        CRect rcWindow;
        pTop->GetWindowRect(&rcWindow);
        CPoint ptButtons(rcWindow.left + rcButtons.left, rcWindow.top);
        ScreenToClient(&ptButtons);
        rcText.right = std::min(rcText.right, LONG(ptButtons.x));
    }
    return rcText;
}

void CVzRibbonBar::PaintOnGlass()
{
    CPaintDC paint(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    // A new DIB section is all zero bits: transparent where the page leaves it alone.
    const HBITMAP hBuffer = CreateDibSection32(paint.m_hDC, std::max(1, rcClient.Width()),
                                               std::max(1, rcClient.Height()), nullptr, true);
    CDC buffer;
    if (!hBuffer || !buffer.CreateCompatibleDC(&paint)) {
        if (hBuffer)
            ::DeleteObject(hBuffer);
        DoPaint(&paint);
        return;
    }
    const HGDIOBJ hOld = ::SelectObject(buffer.m_hDC, hBuffer);
    SetGlassPainting(true);
    DoPaint(&buffer);
    SetGlassPainting(false);
    paint.BitBlt(0, 0, rcClient.Width(), rcClient.Height(), &buffer, 0, 0, SRCCOPY);
    ::SelectObject(buffer.m_hDC, hOld);
    ::DeleteObject(hBuffer);
}

bool CVzRibbonBar::PaintQuickAccessOnGlass(CDC& dc)
{
    if (!IsCaptionComposited() || GetCaptionHeight(nullptr) <= 0 || !GetTopLevelParent())
        return false;
    CArray<CVzBarButton*, CVzBarButton*> arrShown;
    CRect rcPicture(0, 0, 0, 0);
    for (int i = 0; i < GetQuickAccessButtonCount(true); ++i) {
        CVzBarButton* pButton = GetQuickAccessButton(i, true);
        if (!pButton->IsVisible() || (pButton->GetStyle() & CVzBarButton::kStyleHidden))
            continue;
        arrShown.Add(pButton);
        rcPicture.UnionRect(rcPicture, pButton->GetRect());
    }
    if (rcPicture.IsRectEmpty())
        return false;
    // The picture covers the system's caption rows, where the glass shows.
    rcPicture.bottom = std::max(LONG(rcPicture.bottom), LONG(rcPicture.top + ::GetSystemMetrics(SM_CYFRAME) +
                                                                ::GetSystemMetrics(SM_CYCAPTION) +
                                                                kMaximisedQuickAccessShift + 2));
    const HBITMAP hPicture = CreateDibSection32(dc.m_hDC, rcPicture.Width(), rcPicture.Height(), nullptr, true);
    CDC pictureDc;
    if (!hPicture || !pictureDc.CreateCompatibleDC(&dc)) {
        if (hPicture)
            ::DeleteObject(hPicture);
        return false;
    }
    const HGDIOBJ hOld = ::SelectObject(pictureDc.m_hDC, hPicture);
    // The buttons' text as the page set it up for them.
    const HGDIOBJ hOldFont = ::SelectObject(pictureDc.m_hDC, ::GetCurrentObject(dc.m_hDC, OBJ_FONT));
    ::SetTextColor(pictureDc.m_hDC, ::GetTextColor(dc.m_hDC));
    ::SetBkMode(pictureDc.m_hDC, ::GetBkMode(dc.m_hDC));
    pictureDc.FillSolidRect(0, 0, rcPicture.Width(), rcPicture.Height(), kQuickAccessGlassKey);
    CPoint ptOrigin = -rcPicture.TopLeft();
    if (CWnd* pTop = GetTopLevelParent(); pTop->IsZoomed())
        ptOrigin.Offset(kMaximisedQuickAccessShift, kMaximisedQuickAccessShift);
    pictureDc.SetViewportOrg(ptOrigin);
    for (INT_PTR i = 0; i < arrShown.GetSize(); ++i)
        arrShown[i]->Paint(pictureDc);
    pictureDc.SetViewportOrg(0, 0);
    ::SelectObject(pictureDc.m_hDC, hOldFont);
    ::SelectObject(pictureDc.m_hDC, hOld);
    // Every pixel the buttons painted is opaque on the glass; the background goes.
    CVzBitmap picture;
    const bool bTaken = picture.AssignFromHBitmap(hPicture) && picture.Make32();
    ::DeleteObject(hPicture);
    if (!bTaken)
        return false;
    const CRect rcWhole(CPoint(0, 0), rcPicture.Size());
    picture.SetAlphaInRect(rcWhole, 255);
    picture.SetAlphaInColorRange(kQuickAccessGlassKey, kQuickAccessGlassKeyRange, 0);
    picture.SetImageFlags(picture.GetImageFlags() | kImageFlagAlphaBlendInRtl);
    return picture.AlphaBlendWhole(dc.m_hDC, rcPicture, 255) == 0;
}

// ---- Theme change ----

void CVzRibbonBar::ResetFrameComposition()
{
    CWnd* pFrame = GetParentFrame();
    if (!pFrame)
        if (CWnd* pParent = GetParent(); pParent && !(pParent->GetStyle() & WS_CHILD))
            pFrame = pParent;
    if (!pFrame || !pFrame->m_hWnd)
        return;
    IVzRibbonComposition& composition = GetComposition();
    if (composition.IsCompositionEnabled()) {
        const DWORD dwPolicy = DWMNCRP_ENABLED;
        const BOOL bAllowNcPaint = FALSE;
        composition.SetWindowAttribute(pFrame->m_hWnd, DWMWA_NCRENDERING_POLICY, &dwPolicy, sizeof(dwPolicy));
        composition.SetWindowAttribute(pFrame->m_hWnd, DWMWA_ALLOW_NCPAINT, &bAllowNcPaint, sizeof(bAllowNcPaint));
    }
    composition.ExtendFrameIntoClientArea(pFrame->m_hWnd, MARGINS{});
    pFrame->SendMessage(WM_NCPAINT, 1);
}
