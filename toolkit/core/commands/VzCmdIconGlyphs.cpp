// CVzCmdIcon: the generated glyph icons (check mark, square and round bullets) and the blank icon.
// The glyph is drawn by the paint manager on a background that then becomes fully transparent.
#include "toolkit/core/commands/VzCmdIcon.h"

#include "toolkit/paint/VzPaintManager.h"

namespace {
// The glyphs are 7 x 7 at most; they are centred by their top-left corner.
constexpr int kGlyphHalf = 3;

// A top-down 32-bit DIB section filled with one colour, selected into a memory DC. The section is
// handed out with Detach once drawn.
class CGlyphCanvas
{
public:
    // Any of the GDI steps can fail. m_bReady turns true only after the fill has worked, and the
    // destructor releases whatever had been created by then.
    CGlyphCanvas(int cx, int cy, COLORREF clrFill) : m_hDC(::CreateCompatibleDC(nullptr))
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = cx;
        info.bmiHeader.biHeight = -cy;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* pBits = nullptr;
        m_hBitmap = m_hDC ? ::CreateDIBSection(m_hDC, &info, DIB_RGB_COLORS, &pBits, nullptr, 0) : nullptr;
        if (!m_hBitmap)
            return;
        m_hOldBitmap = ::SelectObject(m_hDC, m_hBitmap);
        const RECT rect = {0, 0, cx, cy};
        HBRUSH hBrush = ::CreateSolidBrush(clrFill);
        m_bReady = m_hOldBitmap && hBrush && ::FillRect(m_hDC, &rect, hBrush);
        if (hBrush)
            ::DeleteObject(hBrush);
    }
    CGlyphCanvas(const CGlyphCanvas&) = delete;
    CGlyphCanvas& operator=(const CGlyphCanvas&) = delete;
    ~CGlyphCanvas()
    {
        // The order matters: a bitmap cannot be deleted while it is selected into a DC, so the old
        // one is put back first.
        Deselect();
        if (m_hBitmap)
            ::DeleteObject(m_hBitmap);
        if (m_hDC)
            ::DeleteDC(m_hDC);
    }

    bool IsReady() const { return m_bReady; }
    HDC GetDC() const { return m_hDC; }
    // Hands the bitmap to the caller, who must delete it; clearing the member keeps the destructor
    // from doing so too. The DC stays with the canvas.
    HBITMAP Detach()
    {
        Deselect();
        HBITMAP hBitmap = m_hBitmap;
        m_hBitmap = nullptr;
        return hBitmap;
    }

private:
    void Deselect()
    {
        if (m_hOldBitmap)
            ::SelectObject(m_hDC, m_hOldBitmap);
        m_hOldBitmap = nullptr;
    }

    HDC m_hDC;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
    bool m_bReady = false;
};
} // namespace

template <class DrawGlyph>
bool CVzCmdIcon::CreateGlyphIcon(CVzPaintManager* pPM, COLORREF clrGlyph, COLORREF clrBackground, int cx,
                                 int cy, DrawGlyph drawGlyph)
{
    Empty();
    if (cx <= 0 || cy <= 0)
        return false;
    if (clrGlyph == kNoColor) {
        // Without a given paint manager the global one supplies the glyph colour, and without that
        // the system's button text colour does.
        if (!pPM)
            pPM = ::GetPaintManager();
        clrGlyph = pPM ? pPM->ColorByIndex(kGlyphColorId, nullptr, 0) : ::GetSysColor(COLOR_BTNTEXT);
    }
    // The background is keyed out at the end, so it must differ from the glyph: a glyph in
    // RGB(255, 0, 255) gets RGB(128, 255, 128) behind it, as it would vanish otherwise.
    if (clrBackground == kNoColor)
        clrBackground = clrGlyph == kDefaultKeyColor ? kAlternateKeyColor : kDefaultKeyColor;
    CGlyphCanvas canvas(cx, cy, clrBackground);
    if (!canvas.IsReady())
        return false;
    CDC dc;
    if (!dc.Attach(canvas.GetDC()))
        return false;
    // For a 16-pixel width the left edge is 16 / 2 - 3 = 5, so a glyph 7 wide covers columns 5 to
    // 11. Below 6 pixels the corner is negative and the glyph is clipped.
    drawGlyph(dc, cx / 2 - kGlyphHalf, cy / 2 - kGlyphHalf, clrGlyph);
    // The CDC only borrows the canvas's DC. Left attached, it would delete in its destructor a DC
    // that the canvas deletes as well.
    dc.Detach();
    HBITMAP hBitmap = canvas.Detach();
    // With bKeep false a successful call deletes the bitmap; after a failed one it is still ours
    // to delete.
    if (AssignFromHBitmap(hBitmap, clrBackground, nullptr, false))
        return true;
    ::DeleteObject(hBitmap);
    return false;
}

bool CVzCmdIcon::CreateCheckMarkIcon(CVzPaintManager* pPM, COLORREF clrGlyph, COLORREF clrBackground, int cx,
                                     int cy)
{
    return CreateGlyphIcon(pPM, clrGlyph, clrBackground, cx, cy, &CVzPaintManager::stat_PaintCheckMark);
}

bool CVzCmdIcon::CreateSquareBulletIcon(CVzPaintManager* pPM, COLORREF clrGlyph, COLORREF clrBackground,
                                        int cx, int cy)
{
    return CreateGlyphIcon(pPM, clrGlyph, clrBackground, cx, cy, &CVzPaintManager::stat_PaintDotSquare);
}

bool CVzCmdIcon::CreateRoundBulletIcon(CVzPaintManager* pPM, COLORREF clrGlyph, COLORREF clrBackground,
                                       int cx, int cy)
{
    return CreateGlyphIcon(pPM, clrGlyph, clrBackground, cx, cy, &CVzPaintManager::stat_PaintDotRound);
}

bool CVzCmdIcon::CreateBlankIcon(CVzPaintManager*, COLORREF clrFill, int cx, int cy)
{
    Empty();
    if (cx <= 0 || cy <= 0)
        return false;
    if (clrFill == kNoColor)
        clrFill = kDefaultKeyColor;
    CGlyphCanvas canvas(cx, cy, clrFill);
    if (!canvas.IsReady())
        return false;
    HBITMAP hBitmap = canvas.Detach();
    // The fill colour is also the key colour, so the whole picture becomes transparent while the
    // icon keeps its size of cx by cy.
    if (AssignFromHBitmap(hBitmap, clrFill, nullptr, false))
        return true;
    ::DeleteObject(hBitmap);
    return false;
}
