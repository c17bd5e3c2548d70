/*
 * Lays out captioned cells on a DIB section selected into a memory DC, so GDI draws straight into
 * the pixels that WritePng later saves. A cursor moves right with each cell and down when a line
 * is full or a heading starts; the tallest cell sets the line's height, and the lowest point
 * reached sets the crop. If construction stops early, the pixel pointer stays null, IsReady
 * returns false and WritePng refuses.
 */
#include "tools/gallery/GallerySheet.h"

#include "tools/gallery/PngWriter.h"
#include "toolkit/core/images/VzGdiSupport.h"

#include <algorithm>

namespace {

constexpr int kMargin = 12, kCellGap = 14, kCaptionHeight = 14, kHeadingHeight = 22;
constexpr COLORREF kSheetColor = RGB(255, 255, 255), kCaptionColor = RGB(90, 90, 90),
                   kHeadingColor = RGB(0, 0, 0), kCellOutline = RGB(225, 225, 225);

HFONT MakeFont(int nHeight, int nWeight)
{
    // A negative height asks for character height without internal leading, so 11 means 11 pixels
    // of em height.
    return ::CreateFontW(-nHeight, 0, 0, 0, nWeight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Tahoma");
}

} // namespace

CGallerySheet::CGallerySheet(int nWidth, int nMaxHeight) : m_nWidth(nWidth), m_nMaxHeight(nMaxHeight)
{
    if (!m_dc.CreateCompatibleDC(nullptr))
        return;
    void* bits = nullptr;
    m_hBitmap = CreateDibSection32(m_dc.m_hDC, nWidth, nMaxHeight, &bits, true);
    if (!m_hBitmap)
        return;
    m_hOldBitmap = ::SelectObject(m_dc.m_hDC, m_hBitmap);
    m_pBits = static_cast<DWORD*>(bits);
    m_dc.FillSolidRect(0, 0, nWidth, nMaxHeight, kSheetColor);
    m_hCaptionFont = MakeFont(11, FW_NORMAL);
    m_hHeadingFont = MakeFont(14, FW_BOLD);
    m_x = kMargin;
    m_y = kMargin;
}

CGallerySheet::~CGallerySheet()
{
    // The old bitmap goes back first, because GDI does not delete a bitmap that is still selected
    // into a DC.
    if (m_hOldBitmap)
        ::SelectObject(m_dc.m_hDC, m_hOldBitmap);
    if (m_hBitmap)
        ::DeleteObject(m_hBitmap);
    if (m_hCaptionFont)
        ::DeleteObject(m_hCaptionFont);
    if (m_hHeadingFont)
        ::DeleteObject(m_hHeadingFont);
}

void CGallerySheet::NewLine()
{
    // Only a line that holds a cell moves the cursor down, so a heading at the margin adds no
    // blank row.
    if (m_x > kMargin)
        m_y += m_nLineHeight + kCellGap;
    m_x = kMargin;
    m_nLineHeight = 0;
}

void CGallerySheet::Heading(LPCWSTR lpszTitle, bool bMajor)
{
    NewLine();
    if (bMajor)
        m_dc.FillSolidRect(kMargin, m_y, m_nWidth - 2 * kMargin, 2, kHeadingColor);
    RECT area = {kMargin, m_y + (bMajor ? 4 : 0), m_nWidth - kMargin, m_y + kHeadingHeight};
    HGDIOBJ old = ::SelectObject(m_dc.m_hDC, m_hHeadingFont);
    ::SetBkMode(m_dc.m_hDC, TRANSPARENT);
    ::SetTextColor(m_dc.m_hDC, kHeadingColor);
    ::DrawTextW(m_dc.m_hDC, lpszTitle, -1, &area, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    ::SelectObject(m_dc.m_hDC, old);
    m_y += kHeadingHeight + 4;
    m_nUsedHeight = std::max(m_nUsedHeight, m_y);
}

RECT CGallerySheet::Cell(LPCWSTR lpszCaption, SIZE size)
{
    // Narrow cells take 40 pixels in the flow to leave room for the caption, but the returned
    // rectangle keeps the requested width. A 17-pixel cell puts the next one 40 + 14 = 54 further
    // right.
    const int width = std::max<int>(size.cx, 40);
    // A cell already at the margin is never wrapped, however wide it is.
    if (m_x > kMargin && m_x + width > m_nWidth - kMargin)
        NewLine();
    // With a sheet of 1000 rows and m_y at 900, 1000 - 900 - 14 - 12 = 74 rows remain, so a cell
    // 100 high is cut to 74 and marks the overflow. Further down the result can go negative, hence
    // the clamp to 0 below.
    const int height = std::min<int>(size.cy, m_nMaxHeight - m_y - kCaptionHeight - kMargin);
    m_bOverflow = m_bOverflow || height < size.cy;
    const RECT cell = {m_x, m_y, m_x + size.cx, m_y + std::max(height, 0)};
    // A faint outline shows each cell's extent around what the operation drew.
    RECT outline = cell;
    ::InflateRect(&outline, 1, 1);
    m_dc.Draw3dRect(&outline, kCellOutline, kCellOutline);
    RECT caption = {m_x - 4, cell.bottom + 2, m_x + width + 4, cell.bottom + 2 + kCaptionHeight};
    HGDIOBJ old = ::SelectObject(m_dc.m_hDC, m_hCaptionFont);
    ::SetBkMode(m_dc.m_hDC, TRANSPARENT);
    ::SetTextColor(m_dc.m_hDC, kCaptionColor);
    ::DrawTextW(m_dc.m_hDC, lpszCaption, -1, &caption, DT_SINGLELINE | DT_CENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    ::SelectObject(m_dc.m_hDC, old);
    // Each cell starts from a known DC state.
    ::SetBkMode(m_dc.m_hDC, OPAQUE);
    ::SetBkColor(m_dc.m_hDC, kSheetColor);
    ::SetTextColor(m_dc.m_hDC, RGB(0, 0, 0));
    m_x += width + kCellGap;
    m_nLineHeight = std::max(m_nLineHeight, int(cell.bottom - cell.top) + kCaptionHeight + 2);
    m_nUsedHeight = std::max(m_nUsedHeight, m_y + m_nLineHeight);
    return cell;
}

bool CGallerySheet::WritePng(const std::wstring& path) const
{
    // A sheet that ran out of rows would silently lose its last sections.
    if (!m_pBits || m_bOverflow)
        return false;
    ::GdiFlush();
    // The scope operator reaches the free function, which the member of the same name hides. The
    // bottom margin is added only as far as the bitmap has rows.
    return ::WritePng(path, m_pBits, m_nWidth, std::min(m_nUsedHeight + kMargin, m_nMaxHeight));
}
