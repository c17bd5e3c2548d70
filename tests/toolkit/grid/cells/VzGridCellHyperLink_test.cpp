// Hyperlink cells: the address chosen, the order the ways of opening are tried in, the visited mark
// and its colour, the underline while hovered, the cursor, assigning, cloning, archive round trips and
// the HTML program's command line.
#include <gtest/gtest.h>

#include "toolkit/grid/cells/model/GridCellPlace.h"
#include "toolkit/grid/windows/VzGridWnd.h"
#include "toolkit/grid/cells/text/VzGridCellHyperLink.h"
#include "toolkit/grid/cells/text/VzLinkOpening.h"
#include "tests/toolkit/grid/data/ArchiveBytes.h"

#include <string>

namespace {

// Records each way tried ("H", "I", "S") and succeeds only with the chosen one.
class RecordingLink : public CVzGridCellHyperLink
{
public:
    // The three overrides replace the ways that would start another program, so OpenTarget and
    // OpenLink run their own choice of address and order while nothing is opened. The unnamed int
    // is not recorded.
    bool OpenByHtmlCommand(LPCTSTR pszAddress, int, bool bShowErrors) override
    {
        return Try("H", pszAddress, bShowErrors);
    }
    bool OpenByInternetShortcut(LPCTSTR pszAddress, int, bool bShowErrors) override
    {
        return Try("I", pszAddress, bShowErrors);
    }
    bool OpenByShellExecute(LPCTSTR pszAddress, int, bool bShowErrors) override
    {
        return Try("S", pszAddress, bShowErrors);
    }

    // The letter of the way that is to succeed. A text that matches none of the three letters
    // makes every way fail, which brings out the full order.
    std::string strSucceeds;
    // Grows over the life of the cell and is not reset between calls, so a test needs a fresh cell
    // for each sequence it checks.
    std::string strTried;
    CString strAddress;

private:
    // Adds one letter per call, followed by "!" when errors may be shown: "H!I!S!" means three
    // failed tries with the error display on. The address is overwritten each time, so the last
    // one tried remains.
    bool Try(const char* pszWay, LPCTSTR pszAddress, bool bShowErrors)
    {
        strTried += pszWay;
        strTried += bShowErrors ? "!" : "";
        strAddress = pszAddress;
        return strSucceeds == pszWay;
    }
};

TEST(VzGridCellHyperLink, NewCell)
{
    CVzGridCellHyperLink cell;
    EXPECT_EQ(0x80000000u, cell.GetStyle() & 0x80000000);
    // COLORREF keeps blue in the high byte, so 0xFF0000 is blue and 0x800080 an even mix of red
    // and blue.
    EXPECT_EQ(0xFF0000u, cell.GetTextColor(3));
    EXPECT_EQ(0x800080u, cell.GetVisitedColor());
    EXPECT_TRUE(cell.IsUnderlineOnHover());
    EXPECT_TRUE(cell.IsTrackVisited());
    EXPECT_FALSE(cell.IsVisited());
    // The value -1 means that no visited colour applies. A new cell has the colour 0x800080 ready
    // but has not been opened yet.
    EXPECT_EQ((COLORREF)-1, cell.GetVisitedTextColor());
}

TEST(VzGridCellHyperLink, WaysTriedInOrder)
{
    struct Row
    {
        LPCTSTR pszText;
        LPCTSTR pszLink;
        const char* pszSucceeds;
        bool bOpened;
        const char* pszTried;
        LPCTSTR pszAddress;
    };
    const Row rows[] = {
        {_T("www.example.test"), _T(""), "H", true, "H", _T("www.example.test")},
        {_T("HTTP://example.test"), _T("   "), "S", true, "HIS", _T("HTTP://example.test")},
        {_T("Web.site"), _T(""), "", false, "HIS", _T("Web.site")},
        {_T("report.txt"), _T(""), "S", true, "IS", _T("report.txt")},
        {_T("report.txt"), _T(""), "", false, "ISH", _T("report.txt")},
        {_T("shown"), _T("  file://c:/a b.txt "), "I", true, "HI", _T("file://c:/a b.txt")},
        {_T("   "), _T(" "), "S", false, "", _T("")},
    };
    for (const Row& row : rows) {
        RecordingLink cell;
        cell.SetText(row.pszText, false);
        cell.SetLinkAddress(row.pszLink);
        cell.strSucceeds = row.pszSucceeds;
        EXPECT_EQ(row.bOpened, cell.OpenTarget()) << row.pszText;
        EXPECT_EQ(row.pszTried, cell.strTried) << row.pszText;
        EXPECT_EQ(row.pszAddress, cell.strAddress) << row.pszText;
        // The visited mark follows the result, so a failed attempt leaves the link unvisited.
        EXPECT_EQ(row.bOpened, cell.IsVisited()) << row.pszText;
    }
    // Web addresses pass the error display on; others never show errors.
    RecordingLink shown;
    shown.SetText(_T("shown"), false);
    // No way is set to succeed here, so the whole order is recorded along with the error flag of
    // each try.
    shown.OpenLink(_T("www.a.test"), kVzLinkOpen, true);
    EXPECT_EQ("H!I!S!", shown.strTried);
    RecordingLink quiet;
    quiet.SetText(_T("quiet"), false);
    // Passes true for the error display as well, yet no "!" may be recorded, because a.txt is not
    // a web address.
    quiet.OpenLink(_T("a.txt"), kVzLinkOpen, true);
    EXPECT_EQ("ISH", quiet.strTried);
    // A disabled or empty cell opens nothing and reports success.
    RecordingLink empty;
    // The address passed below is a good web address, so it is the emptiness of the cell that
    // stops the opening.
    empty.Empty();
    EXPECT_TRUE(empty.OpenLink(_T("www.a.test"), kVzLinkOpen, false));
    EXPECT_EQ("", empty.strTried);
}

TEST(VzGridCellHyperLink, VisitedColourAssignCloneArchive)
{
    RecordingLink cell;
    cell.SetText(_T("a.txt"), false);
    cell.strSucceeds = "I";
    ASSERT_TRUE(cell.OpenTarget());
    EXPECT_EQ(0x800080u, cell.GetVisitedTextColor());
    // With tracking off the getter answers -1, although it gave the visited colour just before.
    cell.SetTrackVisited(false);
    EXPECT_EQ((COLORREF)-1, cell.GetVisitedTextColor());
    cell.SetTrackVisited(true);
    cell.SetLinkAddress(_T("www.b.test"));
    cell.SetUnderlineOnHover(false);

    // Clone returns a base pointer that the test owns, so it is deleted after the last read
    // through pLink. The clone starts unvisited but takes over the address and the underline
    // setting.
    CVzGridCell* pClone = cell.Clone(nullptr);
    ASSERT_NE(nullptr, pClone);
    auto* pLink = static_cast<CVzGridCellHyperLink*>(pClone);
    EXPECT_FALSE(pLink->IsVisited());
    EXPECT_EQ(_T("www.b.test"), pLink->GetLinkAddress());
    EXPECT_FALSE(pLink->IsUnderlineOnHover());
    delete pClone;

    CVzGridCellString plain;
    plain.SetText(_T("x"), false);
    CVzGridCellHyperLink fromPlain;
    fromPlain.Assign(plain);
    // A new link underlines on hover, so false here shows that assigning from a cell without link
    // settings switches the underline off instead of leaving it.
    EXPECT_FALSE(fromPlain.IsUnderlineOnHover());
    EXPECT_TRUE(fromPlain.GetLinkAddress().IsEmpty());

    cell.SetVisitedColor(RGB(1, 2, 3));
    const std::vector<BYTE> bytes = StoredBytes([&](CArchive& ar) { cell.Serialize(ar); });
    CVzGridCellHyperLink loaded;
    // The colour, underline and address were moved away from their defaults before storing, so a
    // field left out of the archive would show up in the loaded cell.
    LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(RGB(1, 2, 3), loaded.GetVisitedColor());
    EXPECT_FALSE(loaded.IsUnderlineOnHover());
    EXPECT_TRUE(loaded.IsTrackVisited());
    EXPECT_EQ(_T("www.b.test"), loaded.GetLinkAddress());
    EXPECT_FALSE(loaded.IsVisited());
}

TEST(VzGridCellHyperLink, HtmlCommandLineQuotesTheAddress)
{
    struct Row
    {
        LPCTSTR pszCommand;
        LPCTSTR pszAddress;
        LPCTSTR pszLine;
    };
    // The first row ends after the address: what follows the placeholder, here -x, is dropped. The
    // second adds the quotes the command lacks, so a path with a space stays one argument. The
    // third has no placeholder, so the address is appended, and its own quotes get a backslash so
    // that they do not end the argument early.
    const Row rows[] = {
        {_T("\"C:\\b\\browse.exe\" -nohome \"%1\" -x"), _T("www.a.test"),
         _T("\"C:\\b\\browse.exe\" -nohome \"www.a.test\"")},
        {_T("browse.exe %1"), _T("C:\\my docs\\a.htm"), _T("browse.exe \"C:\\my docs\\a.htm\"")},
        {_T("browse.exe"), _T("a\" & calc \"b"), _T("browse.exe \"a\\\" & calc \\\"b\"")},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.pszLine, VzHtmlCommandLine(row.pszCommand, row.pszAddress)) << row.pszCommand;

    EXPECT_EQ(_T("File was not found."), VzLinkErrorText(2));
    EXPECT_EQ(_T("DLL was not found."), VzLinkErrorText(32));
    // Codes without a text of their own are shown in decimal and hexadecimal, 33 being 0x21.
    EXPECT_EQ(_T("Unknown Error (33=0x21) occurred."), VzLinkErrorText(33));
    EXPECT_TRUE(VzIsWebAddress(_T("FILE://x")));
    EXPECT_FALSE(VzIsWebAddress(_T("ftp://x")));
    EXPECT_EQ(nullptr, VzLinkVerbText(3));
}

TEST(VzGridCellHyperLink, VisitedColourIsPaintedAfterTheOwnColours)
{
    RecordingLink cell;
    cell.SetText(_T("a.txt"), false);
    cell.strSucceeds = "I";
    GridCellPlace normal, print;
    print.dwPaintFlags = 0x400;
    // The blue that a new link holds under index 3 is not used for the normal state, which answers
    // -1 until the link is visited.
    EXPECT_EQ((COLORREF)-1, cell.GetTextColorForState(normal));
    ASSERT_TRUE(cell.OpenTarget());
    EXPECT_EQ(0x800080u, cell.GetTextColorForState(normal));
    EXPECT_EQ((COLORREF)-1, cell.GetTextColorForState(print)) << "printing never shows the visited colour";
    // Index 0 holds the colour for every state. It is asked before the visited colour, so the link
    // turns green here although it is still marked visited.
    cell.SetTextColor(0, RGB(0, 128, 0));
    EXPECT_EQ(RGB(0, 128, 0), cell.GetTextColorForState(normal)) << "the colour for every state comes first";
}

TEST(VzGridCellHyperLink, UnderlinedOnlyWhileHovered)
{
    struct Row
    {
        DWORD dwPaintFlags;
        bool bUnderlineOnHover;
        bool bUnderlined;
    };
    // The underline needs both of the bits 0x1 and 0x2 as well as the setting; either bit alone is
    // not enough.
    const Row rows[] = {{0x3, true, true}, {0x1, true, false}, {0x2, true, false}, {0x0, true, false},
                        {0x3, false, false}};
    // A grid without a window, so without WM_SETFONT: its cells are painted in the theme's font.
    CVzGridWnd grid;
    LOGFONT gridFont = {};
    // GetObject returns the number of bytes it filled in, so this also fails when the grid has no
    // font to compare with.
    ASSERT_EQ(int(sizeof(gridFont)), ::GetObject(grid.GetItemFont(), sizeof(gridFont), &gridFont));
    for (const Row& row : rows) {
        CVzGridCellHyperLink cell;
        cell.SetUnderlineOnHover(row.bUnderlineOnHover);
        GridCellPlace place;
        place.pGrid = &grid;
        place.dwPaintFlags = row.dwPaintFlags;
        // QueryFont sets this when it made a font for the call, and the caller must then delete
        // that font. A font that is merely lent leaves it false and must not be deleted.
        bool bDelete = false;
        const HFONT hFont = cell.QueryFont(place, bDelete);
        // Zeroed first, so that a null font reads as not underlined.
        LOGFONT logFont = {};
        if (hFont)
            ::GetObject(hFont, sizeof(logFont), &logFont);
        EXPECT_EQ(row.bUnderlined, logFont.lfUnderline != 0) << "paint flags " << row.dwPaintFlags;
        EXPECT_EQ(row.bUnderlined, bDelete) << "paint flags " << row.dwPaintFlags;
        if (row.bUnderlined) {
            EXPECT_STREQ(gridFont.lfFaceName, logFont.lfFaceName) << "the face the cell is painted in";
            EXPECT_EQ(gridFont.lfHeight, logFont.lfHeight);
        }
        if (hFont && bDelete)
            ::DeleteObject(hFont);
    }
    // Without a grid there is no font to underline.
    CVzGridCellHyperLink cell;
    GridCellPlace place;
    place.dwPaintFlags = 0x3;
    bool bDelete = false;
    EXPECT_EQ(nullptr, cell.QueryFont(place, bDelete));
    EXPECT_FALSE(bDelete);
}

TEST(VzGridCellHyperLink, AMissingCursorKeepsTheOldOne)
{
    CVzGridCellHyperLink cell;
    const HCURSOR hHand = cell.GetCursor();
    ASSERT_NE(nullptr, hHand) << "a new link has the hand cursor";
    // A failed load must not clear the cursor, or the link would lose its hand; the handle is
    // compared after two ids that cannot be loaded.
    EXPECT_FALSE(cell.LoadCursorResource(29999));
    EXPECT_FALSE(cell.LoadCursorResource(UINT(-1)));
    EXPECT_EQ(hHand, cell.GetCursor());
    // IDC_CROSS is an integer id in the form of a string pointer, and the casts bring the number
    // back. It shows that the system's own cursors can be loaded by id too.
    EXPECT_TRUE(cell.LoadCursorResource(UINT(UINT_PTR(IDC_CROSS))));
    EXPECT_NE(hHand, cell.GetCursor());
    EXPECT_TRUE(cell.LoadCursorResource(CVzGridCellHyperLink::kHandCursorId)) << "the toolkit's hand";
}

} // namespace
