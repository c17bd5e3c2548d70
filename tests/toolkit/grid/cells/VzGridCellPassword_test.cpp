// Password cells order by length before their texts and equal to any other kind, and paint one
// password character per character.
#include <gtest/gtest.h>

#include <vector>

#include "toolkit/grid/cells/model/GridCellPlace.h"
#include "toolkit/grid/cells/text/VzGridCellPassword.h"

namespace {

// The rows pit length against text: "xy" gives -1 against "abc" because 2 is less than 3, although
// x sorts after a. At equal length the texts decide, so "abd" against "abc" gives 1.
TEST(VzGridCellPassword, OrderByLengthFirst)
{
    struct Row
    {
        const wchar_t* pszLeft;
        const wchar_t* pszRight;
        int nOrder;
    };
    for (const Row& row : {Row{L"xy", L"abc", -1}, Row{L"abc", L"xy", 1}, Row{L"abd", L"abc", 1},
                           Row{L"same", L"same", 0}}) {
        CVzGridCellPassword left;
        left.SetText(row.pszLeft, false);
        CVzGridCellPassword right;
        right.SetText(row.pszRight, false);
        EXPECT_EQ(row.nOrder, left.Compare(right, 0, 0)) << row.pszLeft << " " << row.pszRight;
    }
    CVzGridCellPassword secret;
    secret.SetText(_T("a"), false);
    CVzGridCellString text;
    text.SetText(_T("z"), false);
    // Both texts have one character and differ, so neither a length nor a text comparison could
    // explain a 0 here; it comes from the kinds being different, even with each flag bit set.
    EXPECT_EQ(0, secret.Compare(text, 0xFFFFFFFF, 0xFFFFFFFF));
    EXPECT_EQ(_T('*'), secret.GetPasswordChar());
}

// The pixels a cell's text paints on white into a memory bitmap of the given size.
std::vector<COLORREF> PaintedText(CVzGridCell& cell, const GridCellPlace& place, CSize size)
{
    HDC hScreen = ::GetDC(nullptr);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    // The bitmap is made from the screen DC because a new memory DC holds a monochrome bitmap, and
    // one compatible with it would lose the colours.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, size.cx, size.cy);
    ::ReleaseDC(nullptr, hScreen);
    const HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    const CRect rc(CPoint(0, 0), size);
    ::FillRect(hDC, &rc, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    CDC dc;
    dc.Attach(hDC);
    cell.PaintText(dc, place, rc);
    // A CDC deletes the handle it still holds when it is destroyed, so the handle is taken back
    // for GetPixel and the explicit clean-up.
    dc.Detach();
    std::vector<COLORREF> pixels;
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x)
            pixels.push_back(::GetPixel(hDC, x, y));
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hDC);
    return pixels;
}

TEST(VzGridCellPassword, PaintsOneMaskPerCharacter)
{
    const CSize size(160, 20);
    const GridCellPlace place;
    CVzGridCellPassword password;
    password.SetText(_T("secret12"), false);
    CVzGridCellString masks;
    masks.SetText(_T("********"), false);
    CVzGridCellString clear;
    clear.SetText(_T("secret12"), false);
    const std::vector<COLORREF> painted = PaintedText(password, place, size);
    EXPECT_EQ(PaintedText(masks, place, size), painted) << "eight characters paint as eight masks";
    // This control shows that the match above is not just two cells painting alike whatever their
    // text.
    EXPECT_NE(PaintedText(clear, place, size), painted);

    const std::vector<COLORREF> blank(size_t(size.cx * size.cy), RGB(255, 255, 255));
    CVzGridCellPassword empty;
    EXPECT_EQ(PaintedText(empty, place, size), blank);

    // An outer numbering cell paints its number, not masks.
    GridCellPlace outer;
    outer.nColumnType = -1;
    outer.nRow = 4;
    // Both cells get the same style and text, so equal pixels mean the password cell left its
    // masking out.
    password.ModifyStyle(kVzCellStyleNumbering, 0);
    CVzGridCellString numbering;
    numbering.SetText(_T("secret12"), false);
    numbering.ModifyStyle(kVzCellStyleNumbering, 0);
    EXPECT_EQ(PaintedText(numbering, outer, size), PaintedText(password, outer, size));
}

} // namespace
