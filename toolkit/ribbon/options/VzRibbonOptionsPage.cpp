// The ribbon options page base: its font and banner, its background and header, and its small controls.
#include "toolkit/ribbon/options/VzRibbonOptionsPage.h"

#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/ribbon/options/VzRibbonOptionsDialog.h"
#include "toolkit/ribbon/res/RibbonResources.h"

#include <algorithm>

// Paints an options page and lets the small controls on it look transparent by drawing the same
// page again behind them. PaintPageBackground is the shared routine: the page's WM_PAINT runs it
// over the client area, and stat_PaintPageBehind runs it with a shifted origin for a button or
// label. The constructor loads the font and banner it needs, and OnInitDialog takes the header
// text from the header label. The list boxes handle their own painting messages. A page lives on
// the heap and is deleted with its window.
IMPLEMENT_DYNAMIC(CVzRibbonOptionsPage, CVzResizableDialog)

namespace {

// Theme colours of a page the theme paints: its background, the header text and the header's shadow.
constexpr int kThemeColorBackground = 1000, kThemeColorHeaderText = 18, kThemeColorShadowText = 15;

constexpr int kMinGlyphSize = 6;

} // namespace

CVzRibbonOptionsPage::CVzRibbonOptionsPage(UINT nIDTemplate) : CVzResizableDialog(nIDTemplate, nullptr)
{
    // The header font is the theme's normal font enlarged by a quarter: a height of -12 becomes
    // -15, and a width of 0 stays 0, so the font mapper still picks it. With no theme font
    // m_fontPage stays without a handle and PaintPageBackground leaves out the header text.
    if (CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager(); pTheme && pTheme->fontNormal.GetSafeHandle()) {
        LOGFONT lf = {};
        pTheme->fontNormal.GetLogFont(&lf);
        lf.lfWidth = ::MulDiv(lf.lfWidth, 5, 4);
        lf.lfHeight = ::MulDiv(lf.lfHeight, 5, 4);
        m_fontPage.CreateFontIndirect(&lf);
    }
    g_ResourceManager->LoadBitmapById(m_bmpBanner, kIdbRibbonOptionsBanner);
}

// Looks at the direct parent only, so the result is null until the page has a window and whenever
// that parent is another kind of window. GetRibbonBar passes that null on, which is why a page
// cannot reach the bar from its constructor.
CVzRibbonOptionsDialog* CVzRibbonOptionsPage::GetOptionsDialog() const
{
    CWnd* pParent = m_hWnd ? GetParent() : nullptr;
    return DYNAMIC_DOWNCAST(CVzRibbonOptionsDialog, pParent);
}

CVzRibbonBar* CVzRibbonOptionsPage::GetRibbonBar() const
{
    CVzRibbonOptionsDialog* pDialog = GetOptionsDialog();
    return pDialog ? pDialog->GetRibbonBar() : nullptr;
}

BOOL CVzRibbonOptionsPage::OnInitDialog()
{
    if (!CVzResDlg::OnInitDialog())
        return FALSE;
    ShowSizeGripper(false);
    // A non-empty header label supplies both the painted header and the page caption; an empty one
    // leaves both strings as they were. A derived page that wants another caption has to set it
    // after this call.
    if (CWnd* pHeader = GetDlgItem(IDC_VZ_RIBBON_OPTIONS_HEADER)) {
        AnchorControl(pHeader->m_hWnd, {0, 0}, {100, 0});
        CString strText;
        pHeader->GetWindowText(strText);
        if (!strText.IsEmpty())
            m_strHeaderText = m_strPageCaption = strText;
    }
    ModifyStyle(0, WS_BORDER, SWP_FRAMECHANGED);
    return TRUE;
}

// The object is gone after the last statement, so the base class call comes first and nothing may
// follow the delete. A page must therefore be created with new.
void CVzRibbonOptionsPage::PostNcDestroy()
{
    CVzResizableDialog::PostNcDestroy();
    delete this;
}

// The DC's origin must be the page's client origin, whoever calls. The rectangle limits only the
// colour fill; banner and header keep their fixed places on the page and are skipped when they
// fall outside the clip region.
void CVzRibbonOptionsPage::PaintPageBackground(CDC& dc, const CRect& rect)
{
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    const bool bThemed = pTheme && pTheme->IsRibbonOptionsPageThemed();
    if (bThemed) {
        if (!pTheme->PaintWindowBackground(true, dc, this))
            dc.FillSolidRect(rect, pTheme->ColorByIndex(kThemeColorBackground, this));
    } else {
        // The fill goes first because it would otherwise cover the banner, which is drawn at its
        // own size without scaling.
        dc.FillSolidRect(rect, m_clrPageBackground);
        if (!m_bmpBanner.IsEmpty()) {
            const SIZE size = m_bmpBanner.GetSize();
            if (dc.RectVisible(CRect(0, 0, size.cx, size.cy)))
                m_bmpBanner.DrawAt(dc.m_hDC, 0, 0, size.cx, size.cy, SRCCOPY);
        }
    }
    CWnd* pHeader = m_hWnd ? GetDlgItem(IDC_VZ_RIBBON_OPTIONS_HEADER) : nullptr;
    if (!pHeader || m_strHeaderText.IsEmpty() || !m_fontPage.GetSafeHandle())
        return;
    CRect rcHeader;
    pHeader->GetWindowRect(rcHeader);
    ScreenToClient(rcHeader);
    if (!dc.RectVisible(rcHeader))
        return;
    constexpr UINT kFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
    // The DC belongs to the caller, so background mode, font and text colour are put back at the
    // end.
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    CFont* pOldFont = dc.SelectObject(&m_fontPage);
    COLORREF clrOld;
    if (bThemed) {
        // The theme's text over a shadow one pixel right and down.
        CRect rcShadow = rcHeader;
        // A header at (10,10)-(110,30) gets its shadow at (11,11)-(111,31). The shadow is drawn
        // first so that the text lies on top, and clrOld is taken from this first colour change
        // because the second would return the shadow colour.
        rcShadow.OffsetRect(1, 1);
        clrOld = dc.SetTextColor(pTheme->ColorByIndex(kThemeColorShadowText, this));
        dc.DrawText(m_strHeaderText, rcShadow, kFormat);
        dc.SetTextColor(pTheme->ColorByIndex(kThemeColorHeaderText, this));
    } else {
        clrOld = dc.SetTextColor(m_clrHeaderText);
    }
    dc.DrawText(m_strHeaderText, rcHeader, kFormat);
    dc.SelectObject(pOldFont);
    dc.SetBkMode(nOldMode);
    dc.SetTextColor(clrOld);
}

LRESULT CVzRibbonOptionsPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Erasing is left out because WM_PAINT below covers the whole client area through a buffer; a
    // separate erase would flicker.
    if (message == WM_ERASEBKGND)
        return 0;
    if (message == WM_PAINT) {
        CPaintDC dcPaint(this);
        CRect rcClient;
        GetClientRect(rcClient);
        CVzMemoryDC buffer(&dcPaint, &rcClient);
        PaintPageBackground(buffer, rcClient);
        return 0;
    }
    return CVzResizableDialog::WindowProc(message, wParam, lParam);
}

// ---- Controls ----

void CVzRibbonOptionsPage::CSimpleButton::PaintBuffered(CDC& dc, bool bInMenu, bool bMirror)
{
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    // On a page painted by the theme the ordinary button painting is enough. The page is drawn
    // behind the button only when the theme leaves the page to itself and the button has a window
    // to measure.
    if ((pTheme && pTheme->IsRibbonOptionsPageThemed()) || !m_hWnd) {
        CVzButton::PaintBuffered(dc, bInMenu, bMirror);
        return;
    }
    if (PaintAnimationFrame(dc))
        return;
    CRect rcClient;
    GetClientRect(rcClient);
    CVzMemoryDC buffer(&dc, &rcClient);
    if (!stat_PaintPageBehind(*this, buffer, rcClient))
        PaintStaticBackground(buffer, rcClient);
    // The flag is raised for this one PaintButton call, after the buffer has received its
    // background, and lowered again so that it does not affect other painting.
    m_bKeepBackground = true;
    PaintButton(buffer, bInMenu, bMirror);
    m_bKeepBackground = false;
}

// A 15 by 12 client area gives 12 * 2 / 3 = 8. A side of 8 rounds to 5 and is raised to 6, as is
// an empty client area.
int CVzRibbonOptionsPage::CSimpleMarlettButton::stat_GlyphSize(const CSize& sizeClient)
{
    const int nSize = ::MulDiv(std::min(sizeClient.cx, sizeClient.cy), 2, 3);
    return nSize > 5 ? nSize : kMinGlyphSize;
}

void CVzRibbonOptionsPage::CSimpleMarlettButton::PreSubclassWindow()
{
    CSimpleButton::PreSubclassWindow();
    CRect rcClient;
    GetClientRect(rcClient);
    const int nGlyph = stat_GlyphSize(rcClient.Size());
    CClientDC dc(this);
    // A symbol font: its glyphs are found only through the symbol character set.
    LOGFONT lf = {};
    // CreatePointFontIndirect reads the height in tenths of a point. A glyph size of 8 gives 80 at
    // 96 DPI and 53 at 144 DPI, which is about 11 pixels in both cases, so the glyph keeps its
    // proportion to a button measured in pixels.
    lf.lfHeight = ::MulDiv(nGlyph * 10, 96, dc.GetDeviceCaps(LOGPIXELSX));
    lf.lfCharSet = SYMBOL_CHARSET;
    _tcscpy_s(lf.lfFaceName, _T("Marlett"));
    // The window does not take ownership of the font, so m_fontGlyph has to live as long as the
    // button uses it.
    if (m_fontGlyph.CreatePointFontIndirect(&lf))
        SendMessage(WM_SETFONT, WPARAM(m_fontGlyph.GetSafeHandle()), FALSE);
}

bool CVzRibbonOptionsPage::stat_PaintPageBehind(CWnd& wnd, CDC& dc, const RECT& rect)
{
    auto* pPage = DYNAMIC_DOWNCAST(CVzRibbonOptionsPage, wnd.GetParent());
    if (!pPage)
        return false;
    // For a child at (40,100) on the page the origin moves by (-40,-100), so page point (40,100)
    // lands on the child's (0,0). A child rectangle (0,0)-(20,20) becomes (40,100)-(60,120) in
    // page coordinates.
    CPoint ptOffset(0, 0);
    wnd.MapWindowPoints(pPage, &ptOffset, 1);
    const CPoint ptOldOrigin = dc.OffsetViewportOrg(-ptOffset.x, -ptOffset.y);
    CRect rcPage(rect);
    rcPage.OffsetRect(ptOffset);
    pPage->PaintPageBackground(dc, rcPage);
    dc.SetViewportOrg(ptOldOrigin);
    return true;
}

void CVzRibbonOptionsPage::CConsistentLabel::PaintBackground(CDC& dc, const RECT& rect)
{
    if (!stat_PaintPageBehind(*this, dc, rect))
        CVzLabel::PaintBackground(dc, rect);
}

LRESULT CVzRibbonOptionsPage::CSimpleFlockerFreeListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND)
        return 0;
    // A WM_PAINT that brings its own DC in wParam goes straight to the base class, since its
    // target is already chosen and no BeginPaint is wanted.
    if (message != WM_PAINT || wParam)
        return CVzCustomizeCommandListBox::WindowProc(message, wParam, lParam);
    CPaintDC dcPaint(this);
    CRect rcClient;
    GetClientRect(rcClient);
    CVzMemoryDC buffer(&dcPaint, &rcClient);
    // The parent's background, in the parent's coordinates, under whatever the list leaves unpainted.
    if (CWnd* pParent = GetParent()) {
        CPoint ptOrigin(0, 0);
        MapWindowPoints(pParent, &ptOrigin, 1);
        const CPoint ptOld = buffer.OffsetViewportOrg(-ptOrigin.x, -ptOrigin.y);
        pParent->SendMessage(WM_ERASEBKGND, WPARAM(buffer.GetSafeHdc()), 0);
        buffer.SetViewportOrg(ptOld);
    }
    // The list erases and paints into the buffer by direct base class calls, in its own client
    // coordinates, and the result reaches the screen in one step.
    CVzCustomizeCommandListBox::WindowProc(WM_ERASEBKGND, WPARAM(buffer.GetSafeHdc()), 0);
    CVzCustomizeCommandListBox::WindowProc(WM_PAINT, WPARAM(buffer.GetSafeHdc()), 0);
    return 0;
}

LRESULT CVzRibbonOptionsPage::CSimpleCommandsListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const bool bEmpty = m_hWnd && ::SendMessage(m_hWnd, LB_GETCOUNT, 0, 0) == 0;
    if (bEmpty && message == WM_PAINT) {
        CPaintDC dc(this);
        CRect rcClient;
        GetClientRect(rcClient);
        dc.FillSolidRect(rcClient, ::GetSysColor(COLOR_BTNFACE));
        return 0;
    }
    // These messages carry the target DC in wParam. Returning 1 tells the sender of WM_ERASEBKGND
    // that the background is done.
    if (bEmpty && (message == WM_ERASEBKGND || message == WM_PRINT || message == WM_PRINTCLIENT)) {
        CRect rcClient;
        GetClientRect(rcClient);
        ::FillRect(HDC(wParam), rcClient, ::GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    const LRESULT lResult = CSimpleCommandsListBoxBase::WindowProc(message, wParam, lParam);
    // The base class has handled the message by now, so this immediate full repaint shows the new
    // contents and replaces the plain face colour once the first item arrives.
    if (message == LB_ADDSTRING || message == LB_INSERTSTRING || message == LB_DELETESTRING || message == LB_SETCOUNT) {
        Invalidate(TRUE);
        UpdateWindow();
    }
    return lResult;
}
