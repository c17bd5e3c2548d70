// CVzGroupBox. Sections: construction, messages, painting.
#include "toolkit/controls/statics/VzGroupBox.h"

#include "toolkit/controls/VzControlPaint.h"
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManager.h"

#include <algorithm>

namespace {

constexpr int kIdFrame = 1032;
constexpr int kRoundCorner = 10;
// The caption's clearance from the frame line on each side.
constexpr int kCaptionGap = 2;
// Where the caption bar's text starts and how far before the right edge it ends.
constexpr int kBarTextLeft = 5, kBarTextRightInset = 4;

// Tab expansion is requested only for a text that holds a tab; the ellipsis flag shortens a
// caption that is wider than its rectangle instead of cutting it off.
UINT CaptionFlags(const CString& text)
{
    return DT_VCENTER | DT_END_ELLIPSIS | (text.Find(L'\t') >= 0 ? DT_EXPANDTABS : 0);
}

} // namespace

IMPLEMENT_DYNCREATE(CVzGroupBox, CButton)

// ---- Construction ----

CVzGroupBox::CVzGroupBox()
{
    // Registration happens before a window exists, so GetBridgeWindow can return null until the
    // control is created or attached; the destructor undoes it.
    RegisterBridge(true);
}

CVzGroupBox::~CVzGroupBox()
{
    UnregisterBridge();
}

HWND CVzGroupBox::GetBridgeWindow() const
{
    return m_hWnd;
}

void CVzGroupBox::PreSubclassWindow()
{
    CButton::PreSubclassWindow();
    // MFC calls this for created and attached windows alike, so both get the clip styles that keep
    // the box's painting off its siblings and children.
    ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
}

// ---- Messages ----

BEGIN_MESSAGE_MAP(CVzGroupBox, CButton)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

LRESULT CVzGroupBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ENABLE:
    case WM_SETTEXT: {
        // The base class runs first so that the new text or enabled state is already in place when
        // UpdateWindow forces the repaint.
        const LRESULT result = CButton::WindowProc(message, wParam, lParam);
        Invalidate();
        UpdateWindow();
        return result;
    }
    // Swallowed, so the system button never handles a change of the keyboard cues and cannot
    // redraw itself over the themed look.
    case WM_UPDATEUISTATE:
        return 0;
    case WM_PRINT:
    case WM_PRINTCLIENT:
        // Printing goes through the same PaintGroupBox as WM_PAINT, so an override of it affects
        // both.
        return VzControlPaint::PrintClient(*this, wParam, [this](CDC& dc, const RECT& rect) { PaintGroupBox(dc, rect); });
    default:
        return CButton::WindowProc(message, wParam, lParam);
    }
}

void CVzGroupBox::OnPaint()
{
    CPaintDC dc(this);
    RECT rcClient;
    GetClientRect(&rcClient);
    if (!::IsRectEmpty(&rcClient))
        PaintGroupBox(dc, rcClient);
}

BOOL CVzGroupBox::OnEraseBkgnd(CDC*)
{
    // Nothing is erased here: PaintGroupBox fills the background in its buffer together with the
    // frame, which avoids a flash between the two steps.
    return FALSE;
}

// ---- Painting ----

HFONT CVzGroupBox::QueryFont() const
{
    return VzControlPaint::QueryWindowFont(this);
}

COLORREF CVzGroupBox::QueryTextColor(bool bEnabled) const
{
    return GetTextColor(bEnabled);
}

COLORREF CVzGroupBox::QueryFrameColor(bool bEnabled) const
{
    return GetFrameColor(bEnabled);
}

// A fixed alignment of 1 to 3 wins. Otherwise the style decides, and BS_CENTER serves as the mask
// because it is BS_LEFT and BS_RIGHT combined: both bits mean centre, BS_RIGHT alone means right,
// and BS_LEFT or neither means left.
int CVzGroupBox::GetEffectiveAlignment() const
{
    if (m_nCaptionAlignment >= kAlignLeft && m_nCaptionAlignment <= kAlignCenter)
        return m_nCaptionAlignment;
    // Unknown values count as "from the style".
    const DWORD style = GetStyle() & BS_CENTER;
    return style == BS_CENTER ? kAlignCenter : style == BS_RIGHT ? kAlignRight : kAlignLeft;
}

void CVzGroupBox::ExcludeFrontSiblings(CDC& dc, const RECT& rect) const
{
    const HWND hParent = ::GetParent(m_hWnd);
    if (!hParent)
        return;
    // GW_CHILD gives the top of the z-order and GW_HWNDNEXT goes down from there, so stopping at
    // this window visits just the siblings in front of it.
    for (HWND hSibling = ::GetWindow(hParent, GW_CHILD); hSibling && hSibling != m_hWnd;
         hSibling = ::GetWindow(hSibling, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(hSibling))
            continue;
        WCHAR className[32] = {};
        ::GetClassNameW(hSibling, className, 32);
        if (::lstrcmpW(className, L"VaraZER-SizeGripper") == 0)
            continue;
        RECT rcSibling, rcCommon;
        ::GetWindowRect(hSibling, &rcSibling);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rcSibling), 2);
        // The sibling's rectangle is in this window's client coordinates by now, the same ones as
        // the paint rectangle. Siblings that don't touch it leave the clip region alone.
        if (::IntersectRect(&rcCommon, &rcSibling, &rect))
            dc.ExcludeClipRect(&rcCommon);
    }
}

// The order matters: siblings are clipped out of the target before the buffer is set up on it,
// then background, frame and caption are drawn into the buffer. Without a theme nothing is drawn.
void CVzGroupBox::PaintGroupBox(CDC& dc, const RECT& rect)
{
    CVzPaintManager* pTheme = GetBridgePaintManager();
    if (!pTheme)
        return;
    ExcludeFrontSiblings(dc, rect);
    CVzMemoryDC buffer(&dc, &rect);
    VzControlPaint::PaintBackground(*pTheme, buffer, this, rect, m_clrBackground);
    const int oldMode = buffer.SetBkMode(TRANSPARENT);
    CString text;
    GetWindowText(text);
    const bool enabled = IsWindowEnabled() != FALSE;
    RECT rcFrame = rect;
    RECT rcCaption = {};
    // With the caption bar style the text is drawn by PaintCaptionBar, so this method neither
    // leaves a gap for it nor paints it.
    const bool hasCaption = !text.IsEmpty() && m_nFrameStyle != kFrameCaptionBar;
    if (!hasCaption)
        rcFrame.top += kFrameTopWithoutCaption;
    else {
        const RECT area = {kCaptionIndent, 0, rect.right - kCaptionIndent, rect.bottom};
        RECT measured;
        CVzPaintManager::stat_CalcTextRect(measured, buffer, QueryFont(), text, DT_SINGLELINE);
        // A caption wider than the area is cut to the area's width, so the left edge computed
        // below never falls before the indent.
        const int cx = std::min<int>(measured.right - measured.left, area.right - area.left);
        const int cy = measured.bottom - measured.top;
        const int alignment = GetEffectiveAlignment();
        int left = area.left;
        if (alignment == kAlignRight)
            left = area.right - cx;
        else if (alignment == kAlignCenter)
            left = area.left + (area.right - area.left - cx) / 2;
        // For a 200 wide box and a 60 by 14 caption the area runs from 9 to 191. Left alignment
        // starts at 9, right at 191 - 60 = 131, centred at 9 + (182 - 60) / 2 = 70.
        rcCaption = {left, area.top, left + cx, area.top + cy};
        // Lowering the frame by half the caption's height makes its top line run through the
        // middle of the text, 7 pixels down for a height of 14.
        rcFrame.top += cy / 2;
        // The saved state confines the exclusion to the frame. It leaves a gap in the line behind
        // the caption and must be restored before PaintCaption, which would otherwise be clipped
        // away. An override of PaintFrame has to balance its own SaveDC calls, as RestoreDC(-1)
        // takes the latest state.
        buffer.SaveDC();
        buffer.ExcludeClipRect(rcCaption.left - kCaptionGap, rcCaption.top, rcCaption.right + kCaptionGap,
                               rcCaption.bottom);
    }
    PaintFrame(buffer, rcFrame, enabled);
    if (hasCaption) {
        buffer.RestoreDC(-1);
        PaintCaption(buffer, rcCaption, text, CaptionFlags(text), enabled);
    }
    buffer.SetBkMode(oldMode);
    if (CVzPaintManager* pTheme = GetBridgePaintManager())
        pTheme->NotifyAfterPaint(this, 0);
}

void CVzGroupBox::PaintFrame(CDC& dc, const RECT& rect, bool bEnabled)
{
    CVzPaintManager* pTheme = GetBridgePaintManager();
    if (!pTheme)
        return;
    COLORREF color = QueryFrameColor(bEnabled);
    // The theme receives the colour unresolved, so it may see COLORREF(-1); the other styles
    // replace that value with a theme colour first.
    if (m_nFrameStyle == kFrameTheme) {
        pTheme->PaintGroupBoxFrame(dc, rect, color, this);
        return;
    }
    if (color == COLORREF(-1))
        color = pTheme->ColorByIndex(kIdFrame);
    switch (m_nFrameStyle) {
    case kFrameEtched: {
        const COLORREF window = pTheme->ColorByIndex(COLOR_WINDOW);
        RECT edge = rect;
        // Two nested rectangles with swapped colours form the groove: the outer one has the frame
        // colour at the top and left, the inner one at the bottom and right.
        dc.Draw3dRect(&edge, color, window);
        ::InflateRect(&edge, -1, -1);
        dc.Draw3dRect(&edge, window, color);
        break;
    }
    case kFrameRounded: {
        CPen pen(PS_SOLID, 1, color);
        CPen* pOldPen = dc.SelectObject(&pen);
        // RoundRect fills with the current brush, so the null brush keeps the background that is
        // already painted inside the frame.
        HGDIOBJ oldBrush = ::SelectObject(dc.m_hDC, ::GetStockObject(NULL_BRUSH));
        dc.RoundRect(&rect, CPoint(kRoundCorner, kRoundCorner));
        ::SelectObject(dc.m_hDC, oldBrush);
        // The old pen goes back before the local CPen is destroyed at the end of this block.
        dc.SelectObject(pOldPen);
        break;
    }
    case kFrameFlat:
        dc.Draw3dRect(&rect, color, color);
        break;
    case kFrameCaptionBar:
        PaintCaptionBar(dc, bEnabled, color);
        break;
    default:
        break;
    }
}

// Works on the whole client rectangle, not on the frame rectangle given to PaintFrame. It relies
// on PaintFrame having checked the theme and resolved the frame colour.
void CVzGroupBox::PaintCaptionBar(CDC& dc, bool bEnabled, COLORREF clrFrame)
{
    CVzPaintManager* pTheme = GetBridgePaintManager();
    RECT rcClient;
    GetClientRect(&rcClient);
    dc.Draw3dRect(&rcClient, clrFrame, clrFrame);
    RECT bar = rcClient;
    bar.bottom = bar.top + m_nCaptionBarHeight;
    dc.FillSolidRect(&bar, clrFrame);
    CString text;
    GetWindowText(text);
    if (text.IsEmpty())
        return;
    // The bold copy belongs to this method and is deleted at the end. If it can't be made, the
    // text is drawn in the font already selected.
    HFONT hFont = VzControlPaint::CopyFontWithWeight(QueryFont(), FW_BOLD);
    HGDIOBJ oldFont = hFont ? ::SelectObject(dc.m_hDC, hFont) : nullptr;
    COLORREF color = QueryTextColor(bEnabled);
    // The window colour is the default here because the text stands on a bar filled with the frame
    // colour.
    if (color == COLORREF(-1))
        color = pTheme->ColorByIndex(COLOR_WINDOW);
    const COLORREF oldColor = dc.SetTextColor(color);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    RECT measured = {};
    ::DrawTextW(dc.m_hDC, text, -1, &measured, DT_CALCRECT | DT_SINGLELINE);
    const int cy = measured.bottom - measured.top;
    // The text is centred in the bar by its measured height: a bar of 18 and a text of 12 give a
    // top of 3.
    RECT rcText = {kBarTextLeft, (m_nCaptionBarHeight - cy) / 2, rcClient.right - kBarTextRightInset,
                   rcClient.bottom};
    const int alignment = GetEffectiveAlignment();
    const UINT align = alignment == kAlignRight ? DT_RIGHT : alignment == kAlignCenter ? DT_CENTER : DT_LEFT;
    ::DrawTextW(dc.m_hDC, text, -1, &rcText, CaptionFlags(text) | align);
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldColor);
    if (oldFont)
        ::SelectObject(dc.m_hDC, oldFont);
    if (hFont)
        ::DeleteObject(hFont);
}

void CVzGroupBox::PaintCaption(CDC& dc, const RECT& rect, const CString& sText, UINT nFormat, bool bEnabled)
{
    if (CVzPaintManager* pTheme = GetBridgePaintManager())
        pTheme->PaintGroupBoxText(dc, sText, QueryTextColor(bEnabled), QueryFont(), nFormat, bEnabled, rect, this);
}
