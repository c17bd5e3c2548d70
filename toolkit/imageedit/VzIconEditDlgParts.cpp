// The icon editor's parts: the surface editor (preview refresh, transparency background, pointer
// tracking, colour exchange with the palette), the palette viewer and the info labels.
#include "toolkit/imageedit/VzIconEditDlg.h"

#include "toolkit/core/resources/VzResourceManager.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"
#include "toolkit/imageedit/res/ImageEditResource.h"
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

namespace {

// Each colour side has its own bit, so a foreground change in progress does not block a background
// change.
constexpr BYTE kGuardForeground = 0x01, kGuardBackground = 0x02;
constexpr int kColorWindow = 1000, kColorText = 18;
constexpr int kLabelTextGap = 3;

BYTE GuardBit(bool bForeground)
{
    return bForeground ? kGuardForeground : kGuardBackground;
}

} // namespace

// ---- Surface editor ----

int CVzIconEditDlg::CSurfaceEditor::StepHistory(int nSteps)
{
    // The base steps first, so that the preview is refreshed from the state reached and not from
    // the one left.
    const int nResult = CVzImageEditWnd::StepHistory(nSteps);
    if (m_pDialog != nullptr)
        m_pDialog->RefreshPreview();
    return nResult;
}

// Fills the zoomed image area with the pattern brush; an image of 32 x 32 at zoom 8 fills 256 x
// 256 pixels. Without a created brush nothing is painted.
void CVzIconEditDlg::CSurfaceEditor::PaintTransparentBackground(CDC& dc)
{
    if (m_pTransparencyBrush == nullptr || m_pTransparencyBrush->GetSafeHandle() == nullptr)
        return;
    const CSize size = GetImageSize();
    dc.FillRect(CRect(0, 0, size.cx * GetZoom(), size.cy * GetZoom()), m_pTransparencyBrush);
}

// A moved, stretched or pasted selection never covers with background-coloured pixels.
UINT CVzIconEditDlg::CSurfaceEditor::GetModifierOptions(UINT nFlags, bool bWholeImage, bool* pbStretch,
                                                        bool* pbHalftone, COLORREF* pclrSelTransparent,
                                                        COLORREF* pclrFill)
{
    const UINT nResult =
        CVzImageEditWnd::GetModifierOptions(nFlags, bWholeImage, pbStretch, pbHalftone, pclrSelTransparent, pclrFill);
    // This replaces whatever the base chose. Callers may pass null when they do not need the
    // colour.
    if (pclrSelTransparent != nullptr)
        *pclrSelTransparent = GetBackgroundColor();
    return nResult;
}

bool CVzIconEditDlg::CSurfaceEditor::PasteFromClipboard(bool bRedraw)
{
    // This must come before the base pastes: GetModifierOptions gives the background colour as the
    // selection's see-through colour, so pasted pixels in the image's transparent colour then
    // leave the image below visible.
    if (IsTransparent())
        SetBackgroundColor(GetTransparentColor());
    return CVzImageEditWnd::PasteFromClipboard(bRedraw);
}

// Passes a colour change on to the palette. The palette sets the same colour in the editor again,
// and the guard bit ends that round trip.
void CVzIconEditDlg::CSurfaceEditor::OnColorChanged(bool bForeground, COLORREF clrOld, COLORREF clrNew)
{
    const BYTE nBit = GuardBit(bForeground);
    if ((m_nColorGuard & nBit) != 0)
        return;
    CVzImageEditWnd::OnColorChanged(bForeground, clrOld, clrNew);
    if (m_pDialog == nullptr || m_pDialog->m_wndPalette.m_hWnd == nullptr)
        return;
    // The bit is set only around the palette call, so the next real change of this side gets
    // through again.
    m_nColorGuard |= nBit;
    if (bForeground)
        m_pDialog->m_wndPalette.SetForegroundColor(clrNew, true);
    else
        m_pDialog->m_wndPalette.SetBackgroundColor(clrNew, true);
    m_nColorGuard &= ~nBit;
}

// Runs on every reported rectangle, finished or still being dragged, and stores an empty one as
// size 0 x 0.
void CVzIconEditDlg::CSurfaceEditor::OnSelectionRectChanged(const RECT& rect, bool)
{
    const CRect rc(rect);
    m_sizeTracked = rc.IsRectEmpty() ? CSize(0, 0) : rc.Size();
    if (m_pDialog != nullptr)
        m_pDialog->UpdateInfo();
}

// Finds the image pixel under the pointer and updates the labels only when it changed. The
// position comes from the cursor and not from a message, because the timer calls this as well as
// WM_MOUSEMOVE.
void CVzIconEditDlg::CSurfaceEditor::TrackPointer()
{
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    ScreenToClient(&ptCursor);
    CPoint pt;
    ClientToImage(pt, ptCursor.x, ptCursor.y, false);
    CRect rcClient;
    GetClientRect(rcClient);
    const CSize size = GetImageSize();
    // The point (-1, -1) stands for no pixel. The client area is tested too, since a scrolled or
    // zoomed image can have valid pixels outside the visible window.
    if (!rcClient.PtInRect(ptCursor) || pt.x < 0 || pt.y < 0 || pt.x >= size.cx || pt.y >= size.cy)
        pt = CPoint(-1, -1);
    if (pt == m_ptPointer)
        return;
    // The timer runs exactly while a pixel is tracked. It notices the pointer leaving the window,
    // when no more mouse moves arrive. The old m_ptPointer decides between start and stop, so it
    // must be overwritten only afterwards.
    if (m_ptPointer.x < 0)
        SetTimer(kPointerTimerId, kPointerTimerPeriodMs, nullptr);
    else if (pt.x < 0)
        KillTimer(kPointerTimerId);
    m_ptPointer = pt;
    if (m_pDialog != nullptr)
        m_pDialog->UpdateInfo();
}

LRESULT CVzIconEditDlg::CSurfaceEditor::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEMOVE: {
        // The base handles the move first, so tracking sees the state that the move left behind.
        const LRESULT lResult = CVzImageEditWnd::WindowProc(message, wParam, lParam);
        TrackPointer();
        return lResult;
    }
    case WM_TIMER:
        // Only the tracking timer ends here; other timer ids go on to the base.
        if (wParam == kPointerTimerId) {
            TrackPointer();
            return 0;
        }
        break;
    case WM_GETDLGCODE:
        return DLGC_WANTALLKEYS;
    default:
        break;
    }
    return CVzImageEditWnd::WindowProc(message, wParam, lParam);
}

// ---- Palette viewer ----

bool CVzIconEditDlg::CPaletteViewer::OnCurrentColorChanged(bool bForeground, COLORREF clrOld, COLORREF clrNew,
                                                           bool bRedraw)
{
    // While this side's bit is set, the change is an echo of the colour just handed to the editor,
    // and it is refused with false.
    const BYTE nBit = GuardBit(bForeground);
    if ((m_nColorGuard & nBit) != 0)
        return false;
    // A change that the base refuses is not passed on, so the editor keeps its colour.
    if (!CVzColorPaletteWnd::OnCurrentColorChanged(bForeground, clrOld, clrNew, bRedraw))
        return false;
    if (m_pDialog == nullptr)
        return true;
    // The palette's own guard: the editor stores the colour and its echo back stops here.
    CSurfaceEditor& editor = m_pDialog->m_wndEditor;
    m_nColorGuard |= nBit;
    if (bForeground)
        editor.SetForegroundColor(clrNew);
    else
        editor.SetBackgroundColor(clrNew);
    m_nColorGuard &= ~nBit;
    return true;
}

// The tip is the name for the transparent colour and otherwise red, green and blue in hex:
// RGB(255, 128, 0) gives #FF8000. The channels are taken apart because a COLORREF holds red in its
// lowest byte.
void CVzIconEditDlg::CPaletteViewer::GetTipText(CString& strText, int, int, int, const RECT&, COLORREF colour) const
{
    if (colour == m_clrTransparent) {
        if (!g_ResourceManager->LoadString(strText, IDS_VZ_ICONEDIT_TRANSPARENT))
            strText = _T("Transparent");
        return;
    }
    strText.Format(_T("#%02X%02X%02X"), GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

void CVzIconEditDlg::CPaletteViewer::PaintCell(CDC& dc, int nIndex, const RECT& rect, COLORREF colour,
                                               COLORREF clrBorder)
{
    // While m_clrTransparent has its initial value of -1, no ordinary RGB colour matches it and
    // cells are painted by the base.
    if (m_pTransparentBrush == nullptr || colour != m_clrTransparent) {
        CVzColorPaletteWnd::PaintCell(dc, nIndex, rect, colour, clrBorder);
        return;
    }
    // The pattern fills the whole cell, so the border has to be drawn after it.
    dc.FillRect(&rect, m_pTransparentBrush);
    CBrush border(clrBorder);
    dc.FrameRect(&rect, &border);
}

// ---- Info label ----

const TCHAR CVzIconEditDlg::CInfoWnd::kWindowClassName[] = _T("VaraZER-IconEditDlg-InfoWnd");

// The labels are members of the dialog, so registering here makes the window class exist before
// the dialog's window is created. The icon is loaded unshared and belongs to this object, whose
// destructor destroys it.
CVzIconEditDlg::CInfoWnd::CInfoWnd(UINT nIconId, int cx, int cy)
{
    RegisterInfoWndClass();
    CVzLocalResourceHelper resources;
    m_hIcon = HICON(::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(nIconId), IMAGE_ICON, cx, cy, 0));
}

CVzIconEditDlg::CInfoWnd::~CInfoWnd()
{
    if (m_hIcon != nullptr)
        ::DestroyIcon(m_hIcon);
}

void CVzIconEditDlg::CInfoWnd::RegisterInfoWndClass()
{
    static bool s_bRegistered = false;
    if (s_bRegistered)
        return;
    WNDCLASS wc = {};
    const HINSTANCE hInstance = AfxGetInstanceHandle();
    // The class may already be registered for this instance, and a second RegisterClass would
    // fail. The flag is set only after success, so a call that threw is tried again next time.
    if (!::GetClassInfo(hInstance, kWindowClassName, &wc)) {
        wc.style = CS_GLOBALCLASS;
        wc.lpfnWndProc = ::DefWindowProc;
        wc.hInstance = hInstance;
        wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = kWindowClassName;
        if (!::RegisterClass(&wc))
            AfxThrowResourceException();
    }
    s_bRegistered = true;
}

void CVzIconEditDlg::CInfoWnd::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    // The text the window has when it is attached becomes the format, unless one was set before.
    // It has to be read now, before a finished text replaces it.
    if (m_strFormat.IsEmpty())
        GetWindowText(m_strFormat);
}

LRESULT CVzIconEditDlg::CInfoWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Paint covers the whole client area, so erasing first would only add flicker.
    if (message == WM_ERASEBKGND)
        return 1;
    // Here the caller supplies the target DC in wParam, so there is no BeginPaint and no buffer.
    if (message == WM_PRINTCLIENT) {
        Paint(*CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        return 0;
    }
    if (message == WM_PAINT) {
        CPaintDC dcPaint(this);
        CRect rcClient;
        GetClientRect(rcClient);
        // The buffer is declared after dcPaint and so destroyed before it, while the paint DC is
        // still valid.
        CVzMemoryDC dc(&dcPaint, &rcClient);
        Paint(dc);
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CVzIconEditDlg::CInfoWnd::Paint(CDC& dc)
{
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    CRect rcClient;
    GetClientRect(rcClient);
    bool bPainted = false;
    if (pTheme != nullptr && pTheme->QueryBackgroundTransparency(this, 0)) {
        // Saving and restoring the DC undoes what the exclusion and the theme change in it, so the
        // icon and text below are drawn with the original clipping.
        const int nSaved = dc.SaveDC();
        CVzPaintManager::stat_ExcludeChildAreas(dc.GetSafeHdc(), m_hWnd);
        bPainted = pTheme->PaintWindowBackground(true, dc, this);
        dc.RestoreDC(nSaved);
    }
    if (!bPainted)
        dc.FillSolidRect(rcClient, pTheme != nullptr ? pTheme->ColorByIndex(kColorWindow, this)
                                                     : ::GetSysColor(COLOR_WINDOW));
    int nLeft = rcClient.left;
    ICONINFO info = {};
    if (m_hIcon != nullptr && ::GetIconInfo(m_hIcon, &info)) {
        BITMAP bm = {};
        ::GetObject(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof(bm), &bm);
        // An icon without a colour bitmap keeps its two masks stacked in one bitmap of double
        // height, so a mask of 16 x 32 means an icon 16 high.
        const int cy = info.hbmColor != nullptr ? bm.bmHeight : bm.bmHeight / 2;
        ::DrawIconEx(dc.GetSafeHdc(), nLeft, rcClient.top + (rcClient.Height() - cy) / 2, m_hIcon, bm.bmWidth, cy, 0,
                     nullptr, DI_NORMAL);
        // Text starts after the icon: with a width of 16 and a left edge of 0, it starts at 19.
        // Without an icon it starts at the left edge.
        nLeft += bm.bmWidth + kLabelTextGap;
        // GetIconInfo creates new bitmaps on each call; without these deletions every paint would
        // leak them.
        if (info.hbmColor != nullptr)
            ::DeleteObject(info.hbmColor);
        if (info.hbmMask != nullptr)
            ::DeleteObject(info.hbmMask);
    }
    CString strText;
    GetWindowText(strText);
    if (nLeft >= rcClient.right || strText.IsEmpty())
        return;
    dc.SetTextColor(pTheme != nullptr ? pTheme->ColorByIndex(kColorText, this) : ::GetSysColor(COLOR_BTNTEXT));
    dc.SetBkMode(TRANSPARENT);
    // The font is only borrowed from the paint manager or the system stock, so it is deselected at
    // the end and not deleted.
    CFont* pOldFont = dc.SelectObject(pTheme != nullptr ? &pTheme->fontNormal
                                                        : CFont::FromHandle(HFONT(::GetStockObject(DEFAULT_GUI_FONT))));
    CRect rcText(nLeft, rcClient.top, rcClient.right, rcClient.bottom);
    dc.DrawText(strText, rcText, DT_SINGLELINE | DT_VCENTER);
    dc.SelectObject(pOldFont);
}
