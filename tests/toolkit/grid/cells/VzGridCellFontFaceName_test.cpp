// Font-face cells: the installed families, each once and without vertical faces, the packed item
// values and the fonts made from them.
#include <gtest/gtest.h>

#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/grid/cells/choices/VzGridCellFontFaceName.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "tests/toolkit/paint/PaintTestSurface.h"

namespace {

// Checks the font-face list against the fonts installed on the test machine, so no particular
// family is expected. Faces enter through AddFaceFromEnum, which filters them and keeps their
// properties packed in the item value. Fonts, type glyphs and the painted sample are later derived
// from that value and the item text. The tests follow this path from listing to packing, then to
// font creation, and finally compare pixels with a reference drawn directly through GDI.
TEST(VzGridCellFontFaceName, ListsEachFamilyOnceWithoutVerticalFaces)
{
    CVzGridCellFontFaceName cell;
    ASSERT_GT(cell.GetCount(), 0) << "the test system has fonts";
    for (int i = 0; i < cell.GetCount(); ++i) {
        const CString& strFace = cell.GetItemInfo(i)->strText;
        EXPECT_NE(_T('@'), strFace[0]) << std::wstring(LPCWSTR(strFace));
        // Compares each pair once and without regard to case, since GDI treats face names that
        // way.
        for (int k = i + 1; k < cell.GetCount(); ++k)
            EXPECT_NE(0, strFace.CompareNoCase(cell.GetItemInfo(k)->strText))
                << std::wstring(LPCWSTR(strFace));
    }
    LOGFONT vertical = {};
    // A leading @ is how GDI marks the vertical variant of a face.
    lstrcpyW(vertical.lfFaceName, L"@Vertical");
    const int nBefore = cell.GetCount();
    // The result is 1 even for a rejected face; in a GDI font enumeration a nonzero result means
    // carry on, so one skipped face does not end the listing.
    EXPECT_EQ(1, cell.AddFaceFromEnum(vertical));
    LOGFONT again = {};
    // Uppercasing a listed name checks that a repeat is recognised whatever its case.
    CString strUpper = cell.GetItemInfo(0)->strText;
    strUpper.MakeUpper();
    lstrcpynW(again.lfFaceName, strUpper, LF_FACESIZE);
    EXPECT_EQ(1, cell.AddFaceFromEnum(again));
    EXPECT_EQ(nBefore, cell.GetCount()) << "neither a vertical face nor a repeat is added";
    EXPECT_EQ(CSize(24, 15), cell.GetIconSize());
}

TEST(VzGridCellFontFaceName, ItemValuesAndFonts)
{
    LOGFONT face = {};
    face.lfCharSet = SYMBOL_CHARSET;
    face.lfOutPrecision = OUT_STROKE_PRECIS;
    face.lfPitchAndFamily = FF_DECORATIVE | VARIABLE_PITCH;
    const DWORD dwValue = CVzGridCellFontFaceName::stat_PackFace(face);
    // The character set (2), output precision (3) and pitch-and-family byte (0x50 | 0x02 = 0x52)
    // are packed as 0x020352, then doubled to 0x0406A4. Bit 0 stays free, and the readers must
    // shift by one before picking out a byte.
    EXPECT_EQ(((2u * 256 + 3) * 256 + 0x52) * 2, dwValue);
    EXPECT_EQ(BYTE(SYMBOL_CHARSET), CVzGridCellFontFaceName::stat_CharSetOf(dwValue));
    EXPECT_EQ(BYTE(OUT_STROKE_PRECIS), CVzGridCellFontFaceName::stat_OutPrecisionOf(dwValue));

    CVzGridCellFontFaceName cell;
    ASSERT_GT(cell.GetCount(), 0);
    // The caller owns the returned font and has to delete it.
    const HFONT hFont = cell.CreateItemFont(nullptr, 0);
    ASSERT_NE(nullptr, hFont);
    LOGFONT made = {};
    ASSERT_EQ(int(sizeof(made)), ::GetObject(hFont, sizeof(made), &made));
    EXPECT_STREQ(cell.GetItemInfo(0)->strText, made.lfFaceName);
    EXPECT_EQ(BYTE(PROOF_QUALITY), made.lfQuality);
    ::DeleteObject(hFont);
    EXPECT_EQ(nullptr, cell.CreateItemFont(nullptr, cell.GetCount())) << "no item, no font";
}

TEST(VzGridCellFontFaceName, RasterAndOutlineFacesGetTheirOwnTransparentGlyphs)
{
    CVzGridCellFontFaceName cell;
    // Clearing the installed families makes the two faces added below items 0 and 1, in the order
    // they are added.
    cell.ResetContent();
    LOGFONT raster = {}, outline = {};
    lstrcpyW(raster.lfFaceName, L"Raster face");
    // The output precision alone tells the two apart: OUT_STRING_PRECIS leads to the raster glyph,
    // OUT_STROKE_PRECIS to the outline one.
    raster.lfOutPrecision = OUT_STRING_PRECIS;
    lstrcpyW(outline.lfFaceName, L"Outline face");
    outline.lfOutPrecision = OUT_STROKE_PRECIS;
    cell.AddFaceFromEnum(raster);
    cell.AddFaceFromEnum(outline);

    CVzCmdIcon* pRaster = cell.GetFaceTypeIcon(0);
    CVzCmdIcon* pOutline = cell.GetFaceTypeIcon(1);
    ASSERT_NE(pRaster, nullptr);
    ASSERT_NE(pOutline, nullptr);
    // The addresses are compared, so the cell must hand out the shared glyph object and not a
    // copy.
    EXPECT_EQ(pRaster, &CVzGridCellFontFaceName::stat_GetFaceGlyph(true));
    EXPECT_EQ(pOutline, &CVzGridCellFontFaceName::stat_GetFaceGlyph(false));
    EXPECT_EQ(nullptr, cell.GetFaceTypeIcon(2)) << "no item, no glyph";
    const CSize size = pRaster->GetSize();
    EXPECT_EQ(CSize(11, 11), size);
    EXPECT_EQ(CSize(11, 11), CSize(pOutline->GetSize()));

    // Painted on white, the magenta background vanishes and the strokes stay.
    HDC hScreen = ::GetDC(nullptr);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    // The bitmap is made from the screen's context because a new memory context holds only a
    // monochrome bitmap, which could not keep the glyph's colours.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, 11, 11);
    ::ReleaseDC(nullptr, hScreen);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    const RECT rc = {0, 0, 11, 11};
    ::FillRect(hDC, &rc, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    pRaster->Paint(g_PaintManagerHolder.GetPaintManager(), hDC, 0, 0, 11, 11, CVzCmdIcon::stateNormal);
    EXPECT_EQ(RGB(255, 255, 255), ::GetPixel(hDC, 0, 0));
    EXPECT_EQ(RGB(0x80, 0, 0), ::GetPixel(hDC, 4, 1)) << "the top of the raster glyph's letter";
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hDC);
}

TEST(VzGridCellFontFaceName, TheSampleShowsTheChosenFaceAtTheGridsHeight)
{
    CVzGridCellFontFaceName cell;
    ASSERT_GT(cell.GetCount(), 0);
    // The painted sample follows the current selection, so an item has to be chosen first.
    ASSERT_TRUE(cell.SetCurSel(0, true));
    const CRect rcIcon(0, 0, CVzGridCellFontFaceName::kSampleWidth, CVzGridCellFontFaceName::kSampleHeight);
    PaintTest::Surface painted(rcIcon.Width(), rcIcon.Height());
    cell.PaintIcon(painted.Dc(), GridCellPlace(), rcIcon);

    // The same face, unscaled, written from the top of the area inside the frame.
    LOGFONT logFont = {};
    // The default GUI font supplies the height and the remaining attributes; only the
    // face-specific fields are replaced below.
    ASSERT_EQ(int(sizeof(logFont)),
              ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof(logFont), &logFont));
    lstrcpynW(logFont.lfFaceName, cell.GetItemText(0), LF_FACESIZE);
    // Precision and character set are unpacked from the item value, the same source the cell has
    // for its own font.
    logFont.lfOutPrecision = CVzGridCellFontFaceName::stat_OutPrecisionOf(cell.GetItemLParam(0));
    logFont.lfCharSet = CVzGridCellFontFaceName::stat_CharSetOf(cell.GetItemLParam(0));
    logFont.lfQuality = PROOF_QUALITY;
    const HFONT hFont = ::CreateFontIndirect(&logFont);
    ASSERT_NE(nullptr, hFont);
    PaintTest::Surface expected(rcIcon.Width(), rcIcon.Height());
    CRect rcSample = rcIcon;
    // The outermost pixel on each side belongs to the frame, so the reference fills and writes
    // only inside it.
    rcSample.DeflateRect(1, 1);
    expected.Dc().FillSolidRect(rcSample, ::GetSysColor(COLOR_3DFACE));
    const HGDIOBJ hOld = ::SelectObject(expected.Dc().GetSafeHdc(), hFont);
    expected.Dc().SetBkMode(TRANSPARENT);
    expected.Dc().SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    expected.Dc().DrawText(CVzGridCellFontFaceName::kSampleText, rcSample, DT_SINGLELINE);
    ::SelectObject(expected.Dc().GetSafeHdc(), hOld);
    ::DeleteObject(hFont);
    int nDiffering = 0;
    // Only the inner area is compared, and it must match exactly; the frame is checked by a single
    // corner pixel below.
    for (int y = rcSample.top; y < rcSample.bottom; ++y)
        for (int x = rcSample.left; x < rcSample.right; ++x)
            nDiffering += painted.Pixel(x, y) != expected.Pixel(x, y);
    EXPECT_EQ(0, nDiffering);
    EXPECT_EQ(RGB(0, 0, 0), painted.Pixel(0, 0)) << "framed black";
}

} // namespace
