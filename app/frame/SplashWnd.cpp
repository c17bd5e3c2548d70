// CSplashWnd. Sections: creation, texts, painting.
#include "app/frame/SplashWnd.h"

#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

namespace {

// Redraw on size changes, no close item, the screen bits kept, a global class.
constexpr UINT kSplashClassStyle = CS_VREDRAW | CS_HREDRAW | CS_NOCLOSE | CS_SAVEBITS | CS_GLOBALCLASS;
// A positive font height asks GDI for the cell height, not the character height.
constexpr int kFontHeight = 12;
constexpr int kFontWeight = 300;

} // namespace

void PumpPendingMessages()
{
    MSG message;
    // The message is only looked at, so that AfxPumpMessage fetches it with MFC's usual
    // translation and a WM_QUIT stays queued for the main loop.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) {
        if (message.message == WM_QUIT || !AfxPumpMessage())
            break;
    }
}

BEGIN_MESSAGE_MAP(CSplashWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_NCCALCSIZE()
    ON_WM_NCHITTEST()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

// ---- Creation ----

bool CSplashWnd::RegisterSplashClass()
{
    WNDCLASSW existing = {};
    // Registering a class name twice fails, so an existing registration counts as success.
    if (GetClassInfoW(AfxGetInstanceHandle(), kClassName, &existing))
        return true;
    WNDCLASSW windowClass = {};
    windowClass.style = kSplashClassStyle;
    windowClass.lpfnWndProc = ::DefWindowProcW;
    windowClass.hInstance = AfxGetInstanceHandle();
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_WAIT);
    windowClass.lpszClassName = kClassName;
    return AfxRegisterClass(&windowClass) != FALSE;
}

// Creates the window as part of construction. On failure the object stays without a window, which
// the other methods detect through GetSafeHwnd.
CSplashWnd::CSplashWnd(CWnd* pParent, UINT nBitmapId)
{
    if (!RegisterSplashClass() || !m_bitmap.LoadBitmap(nBitmapId))
        return;
    BITMAP size = {};
    m_bitmap.GetBitmap(&size);
    m_nWidth = size.bmWidth;
    m_nHeight = size.bmHeight;
    // The window is the picture, without a frame: the texts' place is known before it shows.
    m_rcText.SetRect(kTextInsets.left, kTextInsets.top, m_nWidth - kTextInsets.right,
                     m_nHeight - kTextInsets.bottom);

    const HWND hParent = pParent->GetSafeHwnd();
    // CenteredOn uses m_nWidth and m_nHeight, so the bitmap has to be measured first.
    const CPoint place = CenteredOn(MonitorFromWindow(hParent, MONITOR_DEFAULTTONEAREST));
    if (!CreateEx(0, kClassName, L"Initializing ...", WS_POPUP | WS_VISIBLE, place.x, place.y, m_nWidth,
                  m_nHeight, hParent, nullptr)) {
        m_bitmap.DeleteObject();
        return;
    }
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE);
    // Lets the first paint happen now, since the caller may not return to a message loop for a
    // while.
    PumpPendingMessages();
}

CPoint CSplashWnd::CenteredOn(HMONITOR hMonitor) const
{
    MONITORINFO monitor = {sizeof(monitor)};
    // Without monitor data the primary monitor's work area is used.
    if (!GetMonitorInfoW(hMonitor, &monitor))
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &monitor.rcWork, 0);
    const CRect work(monitor.rcWork);
    // A picture 600 wide in a work area from 0 to 1920 starts at (1920 - 600) / 2 = 660.
    return CPoint(work.left + (work.Width() - m_nWidth) / 2, work.top + (work.Height() - m_nHeight) / 2);
}

void CSplashWnd::RaiseAboveOwner()
{
    if (GetSafeHwnd() == nullptr)
        return;
    // Activating the owner raises it on the display while the system's z-order moves the splash along
    // above it: a move to the top would then change nothing, and the unseen splash would take the clicks
    // meant for the frame until it closes. Going below the owner first makes the move to the top real.
    if (HWND hOwner = ::GetWindow(m_hWnd, GW_OWNER))
        ::SetWindowPos(m_hWnd, hOwner, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
    SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

CSplashWnd::~CSplashWnd()
{
    // Done here while the bitmap, font and texts still exist, because DestroyWindow pumps messages
    // that may still reach this object.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CSplashWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CWnd::PreCreateWindow(cs))
        return FALSE;
    // Replaces whatever class the base chose.
    cs.lpszClass = kClassName;
    return TRUE;
}

BOOL CSplashWnd::DestroyWindow()
{
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    ShowWindow(SW_HIDE);
    PumpPendingMessages();
    // The pumped messages may already have destroyed the window, so the handle is checked again.
    return GetSafeHwnd() != nullptr ? CWnd::DestroyWindow() : TRUE;
}

// ---- Texts ----

void CSplashWnd::SetText(LPCTSTR lpszText)
{
    // The text is stored even without a visible window; surplus lines are dropped in DrawTexts.
    m_texts.push_back(lpszText != nullptr ? CString(lpszText) : CString());
    if (GetSafeHwnd() != nullptr && IsWindowVisible()) {
        Invalidate();
        UpdateWindow();
    }
}

// ---- Painting ----

BOOL CSplashWnd::OnEraseBkgnd(CDC*)
{
    // OnPaint covers the background, so erasing it would only flicker.
    return TRUE;
}

// Leaving the proposed rectangle untouched makes the whole window client area.
void CSplashWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) {}

LRESULT CSplashWnd::OnNcHitTest(CPoint)
{
    return HTCLIENT;
}

// WM_CLOSE is swallowed, so the window goes away through DestroyWindow.
void CSplashWnd::OnClose() {}

void CSplashWnd::OnPaint()
{
    CPaintDC paintDC(this);
    // Buffered, so that the texts drawn over the picture never flicker.
    CVzMemoryDC dc(&paintDC);
    DrawPicture(dc);
    if (!m_texts.empty())
        DrawTexts(dc);
}

void CSplashWnd::DrawPicture(CDC& dc)
{
    CDC pictureDC;
    if (m_bitmap.GetSafeHandle() == nullptr || !pictureDC.CreateCompatibleDC(&dc))
        return;
    CBitmap* oldBitmap = pictureDC.SelectObject(&m_bitmap);
    dc.BitBlt(0, 0, m_nWidth, m_nHeight, &pictureDC, 0, 0, SRCCOPY);
    pictureDC.SelectObject(oldBitmap);
}

void CSplashWnd::DrawTexts(CDC& dc)
{
    // Built at the first paint that has texts and kept afterwards. The theme's font, or else the
    // stock GUI font, supplies the remaining attributes such as the character set.
    if (m_font.GetSafeHandle() == nullptr) {
        LOGFONTW logFont = {};
        CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
        if (pTheme == nullptr || pTheme->fontNormal.GetSafeHandle() == nullptr ||
            pTheme->fontNormal.GetLogFont(&logFont) == 0)
            ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(logFont), &logFont);
        wcscpy_s(logFont.lfFaceName, L"Arial");
        logFont.lfHeight = kFontHeight;
        logFont.lfWidth = 0;
        logFont.lfWeight = kFontWeight;
        logFont.lfItalic = logFont.lfUnderline = logFont.lfStrikeOut = FALSE;
        m_font.CreateFontIndirect(&logFont);
    }
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(m_clrText);
    CFont* oldFont = m_font.GetSafeHandle() != nullptr ? dc.SelectObject(&m_font) : nullptr;
    // Measured once, with the font already selected; -1 means not yet measured.
    if (m_nLineHeight < 0) {
        TEXTMETRICW metrics = {};
        dc.GetTextMetrics(&metrics);
        // At least 1, because the next line divides by it. A text area 92 pixels high with lines
        // of 12 holds 92 / 12 = 7 lines.
        m_nLineHeight = metrics.tmHeight > 0 ? metrics.tmHeight : 1;
        m_nLines = m_rcText.Height() / m_nLineHeight;
        if (m_nLines < 0)
            m_nLines = 0;
    }
    // Keeps the newest m_nLines texts: with 9 texts and 7 lines the first 2 are erased.
    if (static_cast<int>(m_texts.size()) > m_nLines)
        m_texts.erase(m_texts.begin(), m_texts.end() - m_nLines);
    CRect line(m_rcText.left, m_rcText.top, m_rcText.right, m_rcText.top + m_nLineHeight);
    for (const CString& text : m_texts) {
        if (!text.IsEmpty())
            dc.DrawText(text, &line, DT_SINGLELINE | DT_RIGHT | DT_END_ELLIPSIS | DT_NOPREFIX);
        // An empty text still takes up its line.
        line.OffsetRect(0, m_nLineHeight);
    }
    if (oldFont != nullptr)
        dc.SelectObject(oldFont);
}
