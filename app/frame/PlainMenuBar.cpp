// CPlainMenuBar. Sections: creation and layout, painting, input.
#include "PlainMenuBar.h"

#include "VzPaintManagerAutoPtr.h"

// Turns the top-level items of a menu into a row of painted titles and opens the matching pop-up
// on a click. Create stores the menu and calls Layout, which measures the titles once and fills
// m_titles and m_nHeight. OnPaint draws from those rectangles and OnLButtonDown hit-tests the same
// ones, so drawing and clicking agree. OpenPopup keeps the open title's index in m_nOpen while the
// menu is tracked, which OnPaint shows as a highlight.
BEGIN_MESSAGE_MAP(CPlainMenuBar, CControlBar)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

// ---- Creation and layout ----

CPlainMenuBar::~CPlainMenuBar()
{
    if (m_hMenu != nullptr)
        ::DestroyMenu(m_hMenu);
}

BOOL CPlainMenuBar::Create(CWnd* pParent, HMENU hMenu, DWORD dwStyle, UINT nId)
{
    // Stored before the window exists, so the destructor frees the menu even when creation fails.
    m_hMenu = hMenu;
    // The CBRS_ bits belong to the control bar, not to the window, so they are kept here and
    // masked out of the window style below.
    m_dwStyle = dwStyle & CBRS_ALL;
    const LPCTSTR windowClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
    if (!CWnd::CreateEx(0, windowClass, L"", (dwStyle & ~CBRS_ALL) | WS_CHILD, CRect(0, 0, 0, 0), pParent, nId))
        return FALSE;
    // Needs the window, because the titles are measured on its client DC.
    Layout();
    return TRUE;
}

CFont* CPlainMenuBar::BarFont() const
{
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    return pTheme != nullptr && pTheme->fontNormal.GetSafeHandle() != nullptr ? &pTheme->fontNormal : nullptr;
}

void CPlainMenuBar::Layout()
{
    m_titles.clear();
    CClientDC dc(this);
    CFont* font = BarFont();
    // OnPaint selects the same font; another one would not fit the widths measured here.
    CFont* old = font != nullptr ? dc.SelectObject(font) : nullptr;
    TEXTMETRICW metrics = {};
    dc.GetTextMetrics(&metrics);
    m_nHeight = metrics.tmHeight + 2 * kTitlePaddingY;
    // A failed count is -1, which simply leaves the row empty.
    const int count = m_hMenu != nullptr ? ::GetMenuItemCount(m_hMenu) : 0;
    int x = 0;
    for (int i = 0; i < count; ++i) {
        wchar_t text[128] = {};
        ::GetMenuStringW(m_hMenu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
        CRect measure(0, 0, 0, 0);
        dc.DrawText(text, -1, &measure, DT_SINGLELINE | DT_CALCRECT);
        const int width = measure.Width() + 2 * kTitlePaddingX;
        // A text 30 pixels wide gives a title of 30 + 2 * 8 = 46, and the next one starts at 46.
        // The index in m_titles equals the menu position, which OpenPopup relies on.
        m_titles.push_back({text, CRect(x, 0, x + width, m_nHeight)});
        x += width;
    }
    if (old != nullptr)
        dc.SelectObject(old);
}

CSize CPlainMenuBar::CalcFixedLayout(BOOL bStretch, BOOL)
{
    return CSize(bStretch ? 32767 : 0, m_nHeight);
}

void CPlainMenuBar::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
    // The pop-ups' items are updated when they open (the frame's WM_INITMENUPOPUP).
}

// ---- Painting ----

BOOL CPlainMenuBar::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CPlainMenuBar::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    if (pTheme == nullptr || !pTheme->PaintControlBarClientArea(dc, client, this))
        dc.FillSolidRect(&client, ::GetSysColor(COLOR_MENUBAR));
    CFont* font = BarFont();
    CFont* old = font != nullptr ? dc.SelectObject(font) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    for (int i = 0; i < GetTitleCount(); ++i) {
        CRect rect = m_titles[static_cast<size_t>(i)].rect;
        if (i == m_nOpen) {
            dc.FillSolidRect(&rect, ::GetSysColor(COLOR_HIGHLIGHT));
            dc.SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
        } else {
            dc.SetTextColor(pTheme != nullptr ? pTheme->ColorByIndex(COLOR_BTNTEXT, this) : ::GetSysColor(COLOR_MENUTEXT));
        }
        dc.DrawText(m_titles[static_cast<size_t>(i)].text, &rect, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    }
    if (old != nullptr)
        dc.SelectObject(old);
}

// ---- Input ----

void CPlainMenuBar::OnLButtonDown(UINT, CPoint point)
{
    for (int i = 0; i < GetTitleCount(); ++i) {
        if (m_titles[static_cast<size_t>(i)].rect.PtInRect(point)) {
            OpenPopup(i);
            return;
        }
    }
}

void CPlainMenuBar::OpenPopup(int nIndex)
{
    // An item without a pop-up gives null, and its title then does nothing.
    const HMENU popup = ::GetSubMenu(m_hMenu, nIndex);
    CWnd* owner = GetParentFrame();
    if (popup == nullptr || owner == nullptr)
        return;
    CRect title = GetTitleRect(nIndex);
    ClientToScreen(&title);
    m_nOpen = nIndex;
    Invalidate();
    // The highlight must be on screen before TrackPopupMenu, which returns only once the menu is
    // closed.
    UpdateWindow();
    ::TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, title.left, title.bottom, 0,
                     owner->GetSafeHwnd(), nullptr);
    m_nOpen = -1;
    Invalidate();
}
