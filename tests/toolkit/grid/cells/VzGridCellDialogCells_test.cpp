// Button, file, folder and icon-file cells: their styles and dialog settings, resetting from other
// cell kinds, and the archive forms (the text cell, then the settings).
#include <gtest/gtest.h>

#include "tests/toolkit/grid/cells/CellBytes.h"
#include "toolkit/grid/cells/text/VzGridCellButton.h"
#include "toolkit/grid/cells/text/VzGridCellFile.h"
#include "toolkit/grid/cells/text/VzGridCellFileImage.h"
#include "toolkit/grid/cells/text/VzGridCellFolder.h"
#include "tests/toolkit/grid/data/ArchiveBytes.h"
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "toolkit/grid/cells/model/GridCellPlace.h"

#include <vector>

namespace {

// Checks cells whose values come from a dialog by comparing what they store with a byte string put
// together by hand. This helper serializes a plain text cell and returns its bytes, and the
// archive tests append the dialog settings to them in stored order. A null text leaves the cell as
// constructed, which matches a dialog cell whose text was never set. Each archive test then loads
// the same bytes into a fresh cell to check the way back. The remaining tests cover resets through
// Assign, and painting onto off-screen surfaces.
std::vector<BYTE> TextCellBytes(LPCTSTR pszText)
{
    CVzGridCellString text;
    if (pszText)
        text.SetText(pszText, false);
    return StoredBytes([&](CArchive& ar) { text.Serialize(ar); });
}

TEST(VzGridCellFile, DefaultsAndResetFromOtherKinds)
{
    CVzGridCellFile file;
    EXPECT_TRUE(file.GetStyle() & kVzCellStyleEllipsis);
    EXPECT_EQ(CVzGridCellFile::kDefaultDialogFlags, file.GetDialogFlags());
    EXPECT_STREQ(L"All Files (*.*)|*.*||", file.GetFilterOrNull());
    EXPECT_EQ(nullptr, file.GetDefExtOrNull());
    EXPECT_TRUE(file.IsOpenDialog());

    file.SetOpenDialog(false);
    // SetDialogFlags returns the flags it replaces, so the default is expected here while 0x200
    // takes effect.
    EXPECT_EQ(CVzGridCellFile::kDefaultDialogFlags, file.SetDialogFlags(0x200));
    file.SetFilter(_T("Logs (*.log)|*.log||"));
    file.SetDefExt(_T("log"));
    CVzGridCellFile copy;
    // Assigning from the same kind carries the dialog settings along. It also leaves copy with
    // non-default values, without which the reset below would prove nothing.
    copy.Assign(file);
    EXPECT_FALSE(copy.IsOpenDialog());
    EXPECT_EQ(0x200u, copy.GetDialogFlags());
    EXPECT_STREQ(L"log", copy.GetDefExtOrNull());

    CVzGridCellString plain;
    plain.SetText(_T("C:\\x.log"), false);
    // A source without dialog settings still supplies its text, while every setting checked here
    // falls back to its default instead of keeping the earlier value.
    copy.Assign(plain);
    EXPECT_TRUE(copy.IsOpenDialog());
    EXPECT_EQ(CVzGridCellFile::kDefaultDialogFlags, copy.GetDialogFlags());
    EXPECT_STREQ(L"All Files (*.*)|*.*||", copy.GetFilterOrNull());
    EXPECT_EQ(nullptr, copy.GetDefExtOrNull());
    CString strText;
    copy.GetText(strText);
    EXPECT_EQ(CString(_T("C:\\x.log")), strText);
}

TEST(VzGridCellFile, ArchiveForm)
{
    CVzGridCellFile file;
    file.SetText(_T("a.txt"), false);
    file.SetOpenDialog(false);
    file.SetDefExt(_T("txt"));
    const std::vector<BYTE> bytes = StoredBytes([&](CArchive& ar) { file.Serialize(ar); });
    std::vector<BYTE> expected = TextCellBytes(_T("a.txt"));
    // The text cell's style word differs by the ellipsis bit only.
    expected[3] |= 0x08;
    // The settings follow in a fixed order: the open-dialog byte (0 after SetOpenDialog(false)),
    // the default extension, the dialog flags, the filter. Swapping two of them would break
    // reading of stored cells.
    const std::vector<BYTE> tail = CellBytes()
                                       .Byte(0)
                                       .Text(L"txt")
                                       .Dword(CVzGridCellFile::kDefaultDialogFlags)
                                       .Text(L"All Files (*.*)|*.*||")
                                       .Get();
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(expected, bytes);
    CVzGridCellFile loaded;
    LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_FALSE(loaded.IsOpenDialog());
    EXPECT_STREQ(L"txt", loaded.GetDefExtOrNull());
    // Storing the loaded cell again also covers the text, flags and filter, which are not checked
    // one by one after loading.
    EXPECT_EQ(bytes, StoredBytes([&](CArchive& ar) { loaded.Serialize(ar); }));
}

TEST(VzGridCellFolder, DefaultsResetAndArchive)
{
    CVzGridCellFolder folder;
    EXPECT_TRUE(folder.GetStyle() & kVzCellStyleEllipsis);
    EXPECT_EQ(CVzGridCellFolder::stat_DefaultBrowseFlags(), folder.GetBrowseFlags());
    // The default may or may not contain kNewDialogStyle, so that bit is masked out before
    // comparing with the base flags.
    EXPECT_EQ(CVzGridCellFolder::kBaseBrowseFlags,
              folder.GetBrowseFlags() & ~CVzGridCellFolder::kNewDialogStyle);
    folder.SetCaption(_T("Pick"));
    folder.SetRoot(_T("C:\\"));
    folder.SetBrowseFlags(0x4011);
    const std::vector<BYTE> bytes = StoredBytes([&](CArchive& ar) { folder.Serialize(ar); });
    // No text was given to the folder cell, so the plain part is that of an untouched text cell.
    std::vector<BYTE> expected = TextCellBytes(nullptr);
    expected[3] |= 0x08;
    // Here the flags come first, then the caption, then the root.
    const std::vector<BYTE> tail = CellBytes().Dword(0x4011).Text(L"Pick").Text(L"C:\\").Get();
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(expected, bytes);
    CVzGridCellFolder loaded;
    LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_STREQ(L"Pick", loaded.GetCaptionOrNull());
    EXPECT_EQ(0x4011u, loaded.GetBrowseFlags());

    // Assigning from another kind of cell drops the caption and root and sets the base flags
    // alone, not the value of stat_DefaultBrowseFlags() that a new cell starts with.
    loaded.Assign(CVzGridCellFile());
    EXPECT_EQ(CVzGridCellFolder::kBaseBrowseFlags, loaded.GetBrowseFlags()) << "0x11 whatever the library";
    EXPECT_EQ(nullptr, loaded.GetCaptionOrNull());
    EXPECT_EQ(nullptr, loaded.GetRootOrNull());
}

TEST(VzGridCellButton, NeverEditsAndIconFileCellsKeepTheirIconArea)
{
    CVzGridCellButton button;
    // Comparing the masked value demands both bits; a plain truth test would pass with just one of
    // them set.
    EXPECT_EQ(DWORD(kVzCellStyleNoEditor | kVzCellStyleEllipsis),
              button.GetStyle() & (kVzCellStyleNoEditor | kVzCellStyleEllipsis));
    EXPECT_EQ(nullptr, button.CreateInplaceEditor(GridCellPlace(), nullptr, CRect(0, 0, 10, 10), -1, -1));

    CVzGridCellFileImage image;
    EXPECT_EQ(CSize(20, 13), image.GetIconSize());
    EXPECT_STREQ(CVzGridCellFileImage::kIconFilter, image.GetFilterOrNull());
    CVzGridCellFileImage copy;
    // The icon filter has to survive assignment between two icon-file cells and not turn into the
    // general file filter.
    copy.Assign(image);
    EXPECT_STREQ(CVzGridCellFileImage::kIconFilter, copy.GetFilterOrNull());
}

TEST(VzGridCellButton, TheFaceIsPaintedUnderTheCheckMarkWhichStartsThreePixelsIn)
{
    GridCellPlace place;
    place.rcCell = CRect(0, 0, 90, 24);
    place.rcVisible = place.rcCell;
    // Paints a button with the given check styles and returns the layout computed for the same
    // device context and place, so the caller knows which pixels belong to the check mark.
    const auto Paint = [&](DWORD dwCheck, PaintTest::Surface& surface) {
        CVzGridCellButton button;
        button.SetText(_T("Go"), false);
        button.ModifyStyle(dwCheck, 0);
        button.Paint(surface.Dc(), place);
        GridCellLayout layout;
        button.ComputeLayout(surface.Dc(), place, layout);
        return layout;
    };
    PaintTest::Surface plain(90, 24), checked(90, 24);
    Paint(0, plain);
    const GridCellLayout layout = Paint(kVzCellStyleCheckBox | kVzCellStyleChecked, checked);
    ASSERT_FALSE(layout.rcCheck.IsRectEmpty());
    EXPECT_EQ(layout.rcCheck.left, place.rcCell.left + 3);
    EXPECT_EQ(layout.rcEllipsis, place.rcCell) << "the face is the whole cell";
    int nDiffering = 0;
    // Both buttons have the same text and size, so differences inside the check area come from the
    // check styles. A face painted after the mark would cover it and leave the two surfaces nearly
    // alike there.
    for (int y = layout.rcCheck.top; y < layout.rcCheck.bottom; ++y)
        for (int x = layout.rcCheck.left; x < layout.rcCheck.right; ++x)
            nDiffering += checked.Pixel(x, y) != plain.Pixel(x, y);
    EXPECT_GT(nDiffering, 20) << "the check mark shows on the face";
}

} // namespace
