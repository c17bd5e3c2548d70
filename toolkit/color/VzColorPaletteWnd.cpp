// CVzColorPaletteWnd. Sections: window class and attaching, colours and styles. The grid's geometry
// is in VzColorPaletteWndLayout.cpp, painting in VzColorPaletteWndPaint.cpp, the mouse, tips and the
// colour dialog in VzColorPaletteWndInput.cpp.
#include "toolkit/color/VzColorPaletteWnd.h"

#include <algorithm>

// Holds the palette's colour list, its two current colours and its style bits, and ties the object
// to a window. Attaching reads the palette style out of the window style first, then turns on tool
// tips and builds the vertical scroll bar. List and style changes end in UpdateContent, which does
// nothing until a window exists, so the palette can be filled beforehand. Current colours change
// only through the virtual OnCurrentColorChanged, which stores the value and repaints just the one
// swatch.
IMPLEMENT_DYNCREATE(CVzColorPaletteWnd, CVzScrollWnd)

const TCHAR CVzColorPaletteWnd::kWindowClassName[] = _T("VaraZER-ColorPaletteWindow");
const TCHAR CVzColorPaletteWnd::kDialogProfileSection[] = _T("ColorDialog-for-ColorPaletteWnd");

namespace {

constexpr int kHeaderMinColumns = 2;

} // namespace

// ---- Window class and attaching ----

CVzColorPaletteWnd::CVzColorPaletteWnd()
{
    RegisterPaletteWndClass();
    RegisterBridge(true);
}

CVzColorPaletteWnd::~CVzColorPaletteWnd()
{
    UnregisterBridge();
}

// The GetClassInfo test makes repeated calls harmless, so both the constructor and PreCreateWindow
// may call it. The class uses plain DefWindowProc; messages reach this object only once the window
// has been attached to it.
bool CVzColorPaletteWnd::RegisterPaletteWndClass()
{
    HINSTANCE hInstance = AfxGetInstanceHandle();
    WNDCLASS wc = {};
    if (::GetClassInfo(hInstance, kWindowClassName, &wc))
        return true;
    wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hInstance = hInstance;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kWindowClassName;
    return ::RegisterClass(&wc) != 0;
}

BOOL CVzColorPaletteWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!RegisterPaletteWndClass() || !CVzScrollWnd::PreCreateWindow(cs))
        return FALSE;
    // Set after the base call so that a class name chosen there cannot replace this one.
    cs.lpszClass = kWindowClassName;
    return TRUE;
}

// A creator passes the palette style in the low 16 bits of the window style.
void CVzColorPaletteWnd::PreSubclassWindow()
{
    CVzScrollWnd::PreSubclassWindow();
    if (m_bStyleFromWindow) {
        // The low word moves into the palette style and is cleared in the window: 0x50010057 gives
        // palette style 0x57 and leaves 0x50010000. This replaces the default style even when the
        // low word is zero. WS_TABSTOP lies in the high word, so the test below still sees it.
        const DWORD dwStyle = GetStyle();
        m_dwPaletteStyle = LOWORD(dwStyle);
        ::SetWindowLong(m_hWnd, GWL_STYLE, LONG(dwStyle & 0xFFFF0000));
    }
    if ((GetStyle() & WS_TABSTOP) != 0)
        m_dwPaletteStyle |= kStyleFocusOnPress;
    EnableToolTips(TRUE);
    if (!m_bExternalScrollBar && !CreateScrollBar())
        AfxThrowMemoryException();
}

bool CVzColorPaletteWnd::CreateScrollBar()
{
    m_wndScrollBar.m_eOrientation = CVzScrollBar::PaintData::kSideRight;
    if (!m_wndScrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT | SBS_RIGHTALIGN, CRect(0, 0, 0, 0), this,
                               kIdScrollBar))
        return false;
    CRect rcLayout;
    // The bar was created with an empty rectangle. The computed rcLayout is dropped; the call is
    // made for its side effects.
    CalcClientLayout(rcLayout, true, nullptr);
    return true;
}

CScrollBar* CVzColorPaletteWnd::GetScrollBarCtrl(int nBar) const
{
    // With an external scroll bar the own one has no window, and the base class answers instead.
    if (nBar == SB_VERT && m_wndScrollBar.m_hWnd != nullptr)
        return const_cast<CVzScrollBar*>(&m_wndScrollBar);
    return CVzScrollWnd::GetScrollBarCtrl(nBar);
}

void CVzColorPaletteWnd::PostNcDestroy()
{
    m_bStyleFromWindow = true;
    CVzScrollWnd::PostNcDestroy();
}

// ---- Colours and styles ----

void CVzColorPaletteWnd::SetColors(const CArray<COLORREF, COLORREF>& colors, bool bReplace, bool bRedraw)
{
    if (bReplace)
        m_colors.RemoveAll();
    m_colors.Append(colors);
    // Runs after the append, so a new colour that repeats an old one is dropped too.
    if ((m_dwPaletteStyle & kStyleNoDuplicates) != 0)
        RemoveDuplicates(false);
    if (bRedraw)
        UpdateContent();
}

void CVzColorPaletteWnd::RemoveDuplicates(bool bRedraw)
{
    bool bRemoved = false;
    // Walking backwards keeps the indexes still to be visited valid after RemoveAt, and the first
    // occurrence survives: in {A, B, A, B} index 3 goes, then index 2, leaving {A, B}.
    for (INT_PTR i = m_colors.GetSize() - 1; i > 0; --i) {
        for (INT_PTR j = 0; j < i; ++j) {
            if (m_colors[j] == m_colors[i]) {
                m_colors.RemoveAt(i);
                bRemoved = true;
                break;
            }
        }
    }
    if (bRemoved && bRedraw)
        UpdateContent();
}

int CVzColorPaletteWnd::IndexOfColor(COLORREF colour) const
{
    // The list takes precedence: a listed colour yields its cell index even when it is also a
    // current colour. The swatches count only while the header shows them.
    for (INT_PTR i = 0; i < m_colors.GetSize(); ++i) {
        if (m_colors[i] == colour)
            return int(i);
    }
    if ((m_dwPaletteStyle & kStyleHeader) != 0) {
        if (colour == m_clrForeground)
            return kHitForeground;
        if ((m_dwPaletteStyle & kStyleBackgroundSwatch) != 0 && colour == m_clrBackground)
            return kHitBackground;
    }
    return kHitNothing;
}

COLORREF CVzColorPaletteWnd::SetForegroundColor(COLORREF colour, bool bRedraw)
{
    const COLORREF clrOld = m_clrForeground;
    if (colour != clrOld)
        OnCurrentColorChanged(true, clrOld, colour, bRedraw);
    return clrOld;
}

COLORREF CVzColorPaletteWnd::SetBackgroundColor(COLORREF colour, bool bRedraw)
{
    const COLORREF clrOld = m_clrBackground;
    if (colour != clrOld)
        OnCurrentColorChanged(false, clrOld, colour, bRedraw);
    return clrOld;
}

// The setters rely on this method to store the colour, so an override has to call it or assign the
// member itself.
bool CVzColorPaletteWnd::OnCurrentColorChanged(bool bForeground, COLORREF clrOld, COLORREF clrNew, bool bRedraw)
{
    if (clrOld == clrNew)
        return true;
    CRect rcHeader, rcForeground, rcBackground;
    CalcHeaderRects(rcHeader, rcForeground, rcBackground);
    (bForeground ? m_clrForeground : m_clrBackground) = clrNew;
    if (bRedraw && m_hWnd != nullptr) {
        CPoint ptScroll;
        GetScrollPosPoint(ptScroll);
        CRect rcSwatch = bForeground ? rcForeground : rcBackground;
        // Header rectangles are in unscrolled coordinates: with the grid scrolled down by 40, a
        // swatch top at 4 is invalidated at -36.
        rcSwatch.OffsetRect(-ptScroll);
        InvalidateRect(rcSwatch, TRUE);
        UpdateWindow();
    }
    return true;
}

DWORD CVzColorPaletteWnd::ModifyPaletteStyle(DWORD dwRemove, DWORD dwAdd, bool bRedraw)
{
    const DWORD dwOld = m_dwPaletteStyle;
    // Removal comes first, so a bit in both masks ends up set: 0x57 with 0x50 removed and 0x40
    // added becomes 0x47. The colour list is not touched.
    m_dwPaletteStyle = (m_dwPaletteStyle & ~dwRemove) | dwAdd;
    if (bRedraw)
        UpdateContent();
    return dwOld;
}

int CVzColorPaletteWnd::GetMinColumns() const
{
    // The stored limit stays as set, so 1 reads as 2 with the header on and as 1 again once it is
    // off.
    return (m_dwPaletteStyle & kStyleHeader) != 0 ? std::max(m_nMinColumns, kHeaderMinColumns) : m_nMinColumns;
}

int CVzColorPaletteWnd::GetMaxColumns() const
{
    return (m_dwPaletteStyle & kStyleHeader) != 0 ? std::max(m_nMaxColumns, kHeaderMinColumns) : m_nMaxColumns;
}

// Nothing is redrawn here; a visible window needs UpdateContent afterwards.
void CVzColorPaletteWnd::SetColumnLimits(int nMin, int nMax)
{
    m_nMinColumns = nMin;
    m_nMaxColumns = nMax;
}

void CVzColorPaletteWnd::UpdateContent()
{
    if (m_hWnd == nullptr)
        return;
    // The scroll range is brought in line with the content before the repaint.
    UpdateScrollBars();
    RedrawContent();
}
