// Picture cells: measuring in the draw modes, ordering by the images' diagonals, copying an owned image
// against sharing a referenced one, the empty mark an image change clears, the archive round trip and
// where modes 0 and 4 put the image in a cell.
#include <gtest/gtest.h>

#include "tests/toolkit/grid/data/ArchiveBytes.h"
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "toolkit/grid/cells/graphics/VzGridCellPicture.h"
#include "toolkit/grid/cells/graphics/VzGridCellPictureRef.h"
#include "toolkit/grid/cells/text/VzGridCellString.h"

#include <memory>

namespace {

CRect RectOf(const PaintTest::Surface& surface)
{
    return CRect(0, 0, surface.Width(), surface.Height());
}

// All three rectangles are the same, so a result does not depend on which of them the cell reads.
GridCellPlace PlaceOver(const CRect& rect)
{
    GridCellPlace place;
    place.rcExtra = place.rcCell = place.rcVisible = rect;
    return place;
}

// The text extent gives the image size in modes 0 and 1 only, while the cell measure stays the
// image plus 4 pixels each way in all five modes: 30 + 4 by 12 + 4 is 34 by 16. Without an image
// only the 4 by 4 remains.
TEST(VzGridCellPicture, MeasuresTheImageInEachDrawMode)
{
    PaintTest::Surface surface(4, 4);
    CVzGridCellPicture cell;
    const GridCellPlace place = PlaceOver(RectOf(surface));
    EXPECT_EQ(CSize(4, 4), cell.MeasureCellImpl(nullptr, surface.Dc(), &place, 0)) << "no image";
    ASSERT_TRUE(cell.GetBitmap()->CreateFilled(RGB(200, 0, 0), {30, 12}));
    struct Row
    {
        int nMode;
        CSize extent;
    };
    const Row rows[] = {{0, {30, 12}}, {1, {30, 12}}, {2, {0, 0}}, {3, {0, 0}}, {4, {0, 0}}};
    for (const Row& row : rows) {
        cell.SetDrawMode(row.nMode);
        EXPECT_EQ(row.extent, cell.MeasureTextExtent(surface.Dc(), place)) << "mode " << row.nMode;
        EXPECT_EQ(CSize(34, 16), cell.MeasureCellImpl(nullptr, surface.Dc(), &place, 0))
            << "mode " << row.nMode;
    }
    // The cell still has its image and mode 4 from the last row, so a zero size shows that the
    // disabled style overrides both the image and the 4 pixels around it.
    cell.ModifyStyleEx(kVzCellStyleExDisabled, 0);
    EXPECT_EQ(CSize(0, 0), cell.MeasureCellImpl(nullptr, surface.Dc(), &place, 0)) << "disabled";
}

TEST(VzGridCellPicture, OrdersByDiagonalThenTheLayers)
{
    // The 30 by 40 and 40 by 30 images both have a diagonal of 50. The 41 by 30 one has about
    // 50.8, so the order would be lost if diagonals were cut to whole pixels. A cell without an
    // image comes before one that has one.
    CVzGridCellPicture tall, wide, none, big;
    ASSERT_TRUE(tall.GetBitmap()->CreateFilled(0, {30, 40}));
    ASSERT_TRUE(wide.GetBitmap()->CreateFilled(0, {40, 30}));
    ASSERT_TRUE(big.GetBitmap()->CreateFilled(0, {41, 30}));
    EXPECT_EQ(0, tall.Compare(wide, 0, 0)) << "equal diagonals go to the join layer";
    EXPECT_EQ(-1, wide.Compare(big, 0, 0));
    EXPECT_EQ(1, big.Compare(wide, 0, 0));
    EXPECT_EQ(1, tall.Compare(none, 0, 0));
    EXPECT_EQ(-1, none.Compare(tall, 0, 0));
}

TEST(VzGridCellPicture, OwnedImagesAreCopiedReferencedOnesShared)
{
    CVzGridCellPicture source;
    ASSERT_TRUE(source.GetBitmap()->CreateFilled(RGB(1, 2, 3), {5, 6}));
    source.SetDrawMode(3);
    CVzGridCellPicture copy;
    copy.Assign(source);
    EXPECT_EQ(3, copy.GetDrawMode());
    // Different bitmap addresses with the same size show a copy of the image, so later changes to
    // one cell's bitmap do not reach the other.
    EXPECT_NE(source.GetBitmap(), copy.GetBitmap());
    EXPECT_EQ(5, copy.GetBitmap()->GetSize().cx);
    copy.Assign(CVzGridCellString());
    EXPECT_EQ(0, copy.GetDrawMode());
    EXPECT_TRUE(copy.GetBitmap()->IsEmpty());

    // The bitmap is declared before the cells that point to it, so it is destroyed after them.
    CVzBitmap shared;
    CVzGridCellPictureRef first(nullptr, &shared);
    first.SetDrawMode(4);
    CVzGridCellPictureRef second;
    second.Assign(first);
    EXPECT_EQ(&shared, second.GetBitmap());
    EXPECT_EQ(0, second.GetDrawMode()) << "a cell that does not own its image keeps its mode";
    std::unique_ptr<CVzGridCell> clone(first.Clone(nullptr));
    EXPECT_EQ(&shared, static_cast<CVzGridCellPictureBase&>(*clone).GetBitmap());
}

TEST(VzGridCellPicture, AnImageChangeClearsTheEmptyMark)
{
    CVzGridCellPicture cell;
    ASSERT_TRUE(cell.GetBitmap()->CreateFilled(0, {3, 3}));
    cell.Empty();
    EXPECT_TRUE(cell.GetBitmap()->IsEmpty());
    EXPECT_TRUE(cell.GetStyleEx() & kVzCellStyleExEmpty);
    EXPECT_FALSE(cell.IsEmpty()) << "a picture cell always answers that it has a value";
    // The image is changed through the bitmap, with no call to the cell itself. The checks above
    // show that fetching the bitmap leaves the mark set, so it is the change that has to clear it.
    ASSERT_TRUE(cell.GetBitmap()->CreateFilled(0, {3, 3}));
    EXPECT_FALSE(cell.GetStyleEx() & kVzCellStyleExEmpty);
}

TEST(VzGridCellPicture, ArchivesTheOwnedImageAndSkipsItForAReference)
{
    CVzGridCellPicture source;
    ASSERT_TRUE(source.GetBitmap()->CreateFilled(RGB(9, 8, 7), {7, 2}));
    source.SetDrawMode(1);
    // The loader is not told which class to create, so the stored bytes must identify it; the cast
    // below checks that a picture cell comes back. The loaded cell belongs to the caller.
    const std::vector<BYTE> bytes = StoredBytes([&](CArchive& ar) { CVzGridCell::stat_StoreCell(&source, ar, true); });
    CVzGridCell* pLoaded = nullptr;
    LoadFromBytes(bytes, [&](CArchive& ar) { pLoaded = CVzGridCell::stat_LoadCell(ar, nullptr, true); });
    std::unique_ptr<CVzGridCell> loaded(pLoaded);
    auto* pPicture = dynamic_cast<CVzGridCellPicture*>(loaded.get());
    ASSERT_NE(nullptr, pPicture);
    EXPECT_EQ(1, pPicture->GetDrawMode());
    EXPECT_EQ(7, pPicture->GetBitmap()->GetSize().cx);
    EXPECT_EQ(RGB(9, 8, 7), pPicture->GetBitmap()->GetPixelColor(3, 1));

    // A reference cell reads an owner's archive and drops the image.
    CVzBitmap kept;
    CVzGridCellPictureRef reference(nullptr, &kept);
    // Serialize is called directly on both cells, so a cell of one class can read what another
    // class wrote. The reference takes over mode 1, but the bitmap it points to must stay
    // untouched.
    const std::vector<BYTE> cellBytes = StoredBytes([&](CArchive& ar) { source.Serialize(ar); });
    LoadFromBytes(cellBytes, [&](CArchive& ar) { reference.Serialize(ar); });
    EXPECT_EQ(1, reference.GetDrawMode());
    EXPECT_TRUE(kept.IsEmpty());
}

TEST(VzGridCellPicture, GivesAnOlePictureAsItsVariant)
{
    CVzGridCellPicture cell;
    VARIANT value;
    VariantInit(&value);
    cell.GetVariant(value);
    EXPECT_EQ(VT_EMPTY, value.vt);
    ASSERT_TRUE(cell.GetBitmap()->CreateFilled(0, {4, 4}));
    cell.GetVariant(value);
    EXPECT_EQ(VT_DISPATCH, value.vt);
    // The variant holds a reference to the picture object, which VariantClear releases.
    VariantClear(&value);
}

TEST(VzGridCellPicture, PlacesTheImageByAlignmentAndCoversTheCellInModeFour)
{
    PaintTest::Surface surface(40, 20);
    CVzGridCellPicture cell;
    ASSERT_TRUE(cell.GetBitmap()->CreateFilled(RGB(255, 0, 0), {16, 16}));
    cell.ModifyStyle(kVzCellStyleAlignCenter, kVzCellStyleAlignHorzMask);
    // The free width is 40 - 16 = 24, so the image covers columns 12 to 27 and rows 0 to 15.
    // Pixels 11 and 28 lie just outside. Centring vertically as well would cover rows 2 to 17, and
    // the check at row 17 would then find red.
    cell.PaintText(surface.Dc(), PlaceOver(RectOf(surface)), RectOf(surface));
    EXPECT_EQ(PaintTest::kBackground, surface.Pixel(11, 0));
    EXPECT_EQ(RGB(255, 0, 0), surface.Pixel(12, 0)) << "centred: 12 pixels in, at the top";
    EXPECT_EQ(RGB(255, 0, 0), surface.Pixel(27, 15));
    EXPECT_EQ(PaintTest::kBackground, surface.Pixel(28, 15));
    EXPECT_EQ(PaintTest::kBackground, surface.Pixel(20, 17));

    // 100 x 50: green, red, blue quarters and halves; scaled by 0.8 and centred only the red middle shows.
    PaintTest::Surface square(40, 40);
    CVzGridCellPicture cover;
    CVzBitmap& image = *cover.GetBitmap();
    // Covering 40 by 40 takes the larger of the scales 0.4 and 0.8, which gives 80 by 40. Centred,
    // that runs from -20 to 60, so the green quarter ends at 0 and the blue one starts at 40.
    // Columns 2 and 37 would catch a shift of more than a few pixels.
    ASSERT_TRUE(image.CreateFilled(RGB(255, 0, 0), {100, 50}));
    image.FillRectColorAlpha(RGB(0, 255, 0), CRect(0, 0, 25, 50), 255);
    image.FillRectColorAlpha(RGB(0, 0, 255), CRect(75, 0, 100, 50), 255);
    cover.SetDrawMode(CVzGridCellPictureBase::kDrawCover);
    cover.PaintText(square.Dc(), PlaceOver(RectOf(square)), RectOf(square));
    for (int x : {2, 20, 37})
        EXPECT_EQ(RGB(255, 0, 0), square.Pixel(x, 20)) << "x " << x;
}

// A 24-bit image without alpha: red and green pixels side by side.
HBITMAP RedBesideGreen()
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = 2;
    info.bmiHeader.biHeight = 1;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    BYTE* pBits = nullptr;
    // The result is null on failure and otherwise belongs to the caller, who must delete it.
    HBITMAP hBitmap =
        ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&pBits), nullptr, 0);
    if (hBitmap) {
        const BYTE pixels[] = {0, 0, 255, 0, 255, 0}; // blue, green, red per pixel
        // DIB rows are padded to four bytes, so this row takes 8 bytes, of which the two pixels
        // fill the first 6.
        memcpy(pBits, pixels, sizeof(pixels));
    }
    return hBitmap;
}

TEST(VzGridCellPicture, AnImageShrunkIntoItsCellInModeZeroIsStretchedByColourAndTheModeRestored)
{
    // A surface of one pixel forces the two image pixels to be merged or dropped, which is where
    // the stretch mode matters.
    PaintTest::Surface surface(1, 1);
    CVzGridCellPicture cell;
    HBITMAP hImage = RedBesideGreen();
    ASSERT_NE(nullptr, hImage);
    // The source handle is deleted right after this, so the painting below must not depend on it.
    ASSERT_TRUE(cell.GetBitmap()->AssignFromHBitmap(hImage));
    ::DeleteObject(hImage);
    // The DC's default mode would AND the two pixels to black.
    ::SetStretchBltMode(surface.Dc().GetSafeHdc(), BLACKONWHITE);
    cell.PaintText(surface.Dc(), PlaceOver(RectOf(surface)), RectOf(surface));
    const COLORREF shown = surface.Pixel(0, 0);
    EXPECT_NE(PaintTest::kBackground, shown);
    EXPECT_NE(RGB(0, 0, 0), shown) << "red and green are not ANDed";
    // Neither source pixel has any blue, so both averaging them and keeping one of them must leave
    // this channel at 0.
    EXPECT_EQ(0, GetBValue(shown));
    EXPECT_EQ(BLACKONWHITE, ::GetStretchBltMode(surface.Dc().GetSafeHdc()));
}

} // namespace
