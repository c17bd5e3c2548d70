// CVzSliderWnd. Sections: construction, messages, background, parts.
#include "toolkit/controls/ranges/VzSliderWnd.h"

#include "toolkit/controls/VzControlPaint.h"
#include "toolkit/paint/VzPaintManager.h"

// Lets the system trackbar run as usual while the theme supplies its background and some of its
// parts. Reflected custom-draw notifications go through OnCustomDraw to the three part painters,
// whose result decides whether the system still draws the part. The background travels another
// way: the trackbar asks for a brush, and CtlColor builds it from the theme or a set colour and
// keeps it in m_brushBackground. Because the trackbar holds on to that brush, a change of theme,
// colour or system settings has to go through RefreshThemed; invalidating alone would show the old
// background.
IMPLEMENT_DYNCREATE(CVzSliderWnd, CSliderCtrl)

// ---- Construction ----

CVzSliderWnd::CVzSliderWnd()
{
    RegisterBridge(true);
}

CVzSliderWnd::~CVzSliderWnd()
{
    UnregisterBridge();
}

HWND CVzSliderWnd::GetBridgeWindow() const
{
    return m_hWnd;
}

void CVzSliderWnd::OnPaintManagerChanged(CVzPaintManager* pTheme)
{
    // The base class comes first, so that it has handled the new theme before the repaint asks for
    // colours.
    CVzPmHolderBridge::OnPaintManagerChanged(pTheme);
    if (m_hWnd && ::IsWindow(m_hWnd))
        RefreshThemed();
}

COLORREF CVzSliderWnd::SetBackgroundColor(COLORREF clr)
{
    const COLORREF previous = m_clrBackground;
    m_clrBackground = clr;
    // A colour may be set before the window exists; CtlColor then finds it at the first request.
    // COLORREF(-1) returns to the theme's background.
    if (m_hWnd)
        RefreshThemed();
    return previous;
}

// The trackbar caches its background brush and asks again only when its focus or enabled state
// changes; both are toggled and restored.
void CVzSliderWnd::RefreshThemed()
{
    if (CWnd* pParent = GetParent()) {
        const bool wasDisabled = !IsWindowEnabled();
        // A disabled window cannot take the focus, so it is enabled for the moment of the switch.
        if (wasDisabled)
            EnableWindow(TRUE);
        const HWND hPreviousFocus = ::GetFocus();
        // The slider must gain or lose the focus for real: if it has it, the parent takes it
        // briefly, otherwise the slider does. Focus handlers of the windows involved run as well.
        if (hPreviousFocus == m_hWnd)
            pParent->SetFocus();
        else
            SetFocus();
        ::SetFocus(hPreviousFocus);
        if (wasDisabled)
            EnableWindow(FALSE);
    }
    Invalidate();
    UpdateWindow();
}

// ---- Messages ----

BEGIN_MESSAGE_MAP(CVzSliderWnd, CSliderCtrl)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

LRESULT CVzSliderWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        // Nothing is erased here; the background comes from the brush that CtlColor returns.
        return 0;
    case WM_ENABLE:
    case WM_SETTEXT: {
        // The part painters take the enabled state from the window, so the whole slider is
        // repainted once the system control has handled the message.
        const LRESULT result = CSliderCtrl::WindowProc(message, wParam, lParam);
        Invalidate();
        UpdateWindow();
        return result;
    }
    case WM_UPDATEUISTATE:
        // Kept from the system control, so changes of the keyboard cues do not alter its look.
        return 0;
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
    case WM_DISPLAYCHANGE: {
        const LRESULT result = CSliderCtrl::WindowProc(message, wParam, lParam);
        RefreshThemed();
        return result;
    }
    default:
        return CSliderCtrl::WindowProc(message, wParam, lParam);
    }
}

void CVzSliderWnd::OnCustomDraw(NMHDR* pNotifyStruct, LRESULT* pResult)
{
    NMCUSTOMDRAW* pDraw = reinterpret_cast<NMCUSTOMDRAW*>(pNotifyStruct);
    *pResult = CDRF_DODEFAULT;
    // The trackbar sends notifications for the single parts only if this first stage asks for
    // them.
    if (pDraw->dwDrawStage == CDDS_PREPAINT) {
        *pResult = CDRF_NOTIFYITEMDRAW;
        return;
    }
    if (pDraw->dwDrawStage != CDDS_ITEMPREPAINT)
        return;
    CDC* pDC = CDC::FromHandle(pDraw->hdc);
    bool drawn = false;
    switch (pDraw->dwItemSpec) {
    case TBCD_TICS: {
        RECT rcClient;
        // Tick marks get the whole client area; channel and thumb get the rectangle the trackbar
        // worked out for them.
        GetClientRect(&rcClient);
        drawn = PaintTics(*pDC, rcClient, pDraw->uItemState);
        break;
    }
    case TBCD_THUMB:
        drawn = PaintThumb(*pDC, pDraw->rc, pDraw->uItemState);
        break;
    case TBCD_CHANNEL:
        drawn = PaintChannel(*pDC, pDraw->rc, pDraw->uItemState);
        break;
    default:
        break;
    }
    *pResult = drawn ? CDRF_SKIPDEFAULT : CDRF_DODEFAULT;
}

// ---- Background ----

HBRUSH CVzSliderWnd::CtlColor(CDC* pDC, UINT nCtlColor)
{
    // A null brush passes the request on to the parent's own handling.
    if (nCtlColor != CTLCOLOR_STATIC)
        return nullptr;
    CVzPaintManager* pTheme = GetBridgePaintManager();
    if (!pTheme)
        return nullptr;
    RECT rcClient;
    GetClientRect(&rcClient);
    // A set colour takes precedence over the theme's background. Otherwise the theme paints into a
    // bitmap of the client's size, which becomes a pattern brush; if any step fails, the solid
    // colour below is used.
    if (m_clrBackground == COLORREF(-1) && pTheme->QueryBackgroundTransparency(this, 0)) {
        CBitmap bitmap;
        CDC memory;
        if (bitmap.CreateCompatibleBitmap(pDC, rcClient.right, rcClient.bottom) && memory.CreateCompatibleDC(pDC)) {
            CBitmap* pOld = memory.SelectObject(&bitmap);
            CVzPaintManager::stat_ExcludeChildAreas(memory.m_hDC, m_hWnd,
                                                    CVzPaintManager::stat_FilterTransparentChildren);
            const bool painted = pTheme->PaintWindowBackground(true, memory, this);
            // The bitmap has to leave the DC before it is made into a brush and destroyed. The
            // brush keeps its own copy of the pattern.
            memory.SelectObject(pOld);
            if (painted) {
                m_brushBackground.DeleteObject();
                m_brushBackground.CreatePatternBrush(&bitmap);
                m_clrBrush = 0;
                return HBRUSH(m_brushBackground.GetSafeHandle());
            }
        }
    }
    const COLORREF color =
        m_clrBackground != COLORREF(-1) ? m_clrBackground : pTheme->ColorByIndex(VzControlPaint::kFaceColorId);
    // The solid brush is rebuilt when the colour differs or no brush exists. The member owns the
    // returned handle, so callers must not delete it.
    if (color != m_clrBrush || !m_brushBackground.GetSafeHandle()) {
        m_brushBackground.DeleteObject();
        m_brushBackground.CreateSolidBrush(color);
        m_clrBrush = color;
    }
    return HBRUSH(m_brushBackground.GetSafeHandle());
}

// ---- Parts ----

bool CVzSliderWnd::PaintChannel(CDC& dc, const RECT& rect, UINT)
{
    CVzPaintManager* pTheme = GetBridgePaintManager();
    // False hands the channel back to the system, which then draws it.
    if (m_nThemedPartsMode != kThemedParts || !pTheme || !dc.RectVisible(&rect))
        return false;
    return pTheme->PaintSliderChannel(dc, rect, !(GetStyle() & TBS_VERT), IsWindowEnabled() != FALSE, this);
}

bool CVzSliderWnd::PaintThumb(CDC& dc, const RECT& rect, UINT nItemState)
{
    CVzPaintManager* pTheme = GetBridgePaintManager();
    const DWORD style = GetStyle();
    if (m_nThemedPartsMode != kThemedParts || !pTheme || !dc.RectVisible(&rect))
        return false;
    // Nothing is drawn, yet true is returned: that stops the system from drawing a thumb of its
    // own.
    if (style & TBS_NOTHUMB)
        return true;
    const bool both = (style & TBS_BOTH) != 0;
    // TBS_TOP and TBS_LEFT share one value, and bottom or right is its absence. A vertical slider
    // with TBS_LEFT thus gives topLeft true and bottomRight false.
    const bool topLeft = both || (style & TBS_TOP);
    const bool bottomRight = both || !(style & TBS_TOP);
    POINT cursor;
    ::GetCursorPos(&cursor);
    // The thumb's rectangle is in client coordinates, so the cursor must be too before the hover
    // test.
    ScreenToClient(&cursor);
    return pTheme->PaintSliderThumb(dc, rect, !(style & TBS_VERT), topLeft, bottomRight, IsWindowEnabled() != FALSE,
                                    (nItemState & CDIS_SELECTED) != 0, ::GetFocus() == m_hWnd,
                                    ::PtInRect(&rect, cursor) != FALSE, this);
}

bool CVzSliderWnd::PaintTics(CDC& dc, const RECT& rect, UINT)
{
    CVzPaintManager* pTheme = GetBridgePaintManager();
    // Unlike channel and thumb, tick marks go to the theme in both themed-parts modes.
    if (!pTheme || (GetStyle() & TBS_NOTICKS))
        return false;
    return pTheme->PaintSliderTicks(dc, rect, !(GetStyle() & TBS_VERT), IsWindowEnabled() != FALSE, this);
}
