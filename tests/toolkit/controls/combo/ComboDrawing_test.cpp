// Owner-drawn items as rows of coloured cells, and a picture of such combos in two themes.
#include "tests/toolkit/controls/combo/ComboTestSupport.h"

#include "tests/support/PngWriter.h"
#include "tests/TestPaths.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerOffice2003.h"
#include "tests/support/WindowTestHarness.h"

#include <functional>
#include <set>

using namespace ComboTest;

namespace {

// Has combos paint their items into bitmaps in memory, or captures them from the screen, and
// judges the result by the colours and sizes found. The items get their cells through the combo's
// item records, in colours that are easy to tell from the rest. DrawItem and MeasureItem are
// mostly called directly with structures filled in by the test, so no paint message is needed. The
// theme tests replace the global paint manager, which outlives a test, and so set it back with
// null at their end.
constexpr COLORREF kRed = RGB(220, 0, 0), kYellow = RGB(255, 240, 0), kBlue = RGB(0, 0, 200);
// With CBS_HASSTRINGS the combo keeps the texts of owner-drawn items itself; without it an item is
// just a data value.
constexpr DWORD kOwnerDrawn = CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;

class ComboDrawingTest : public ComboFixture
{
protected:
    // Gives item nIndex three cells: a red text, a text on yellow, a blue text.
    static void MakeCells(CVzComboBoxBase& combo, int nIndex, LPCTSTR lpszName)
    {
        using CELL = CVzComboBoxBase::LB_ITEM::CELL;
        auto& cells = combo.GetItemRecord(nIndex)->m_arrCells;
        // The first cell exists already and holds the item's text, so only its colour is set. An
        // item without a cell must not be passed in.
        cells[0]->m_clrText = kRed;
        auto pMiddle = std::make_unique<CELL>();
        pMiddle->m_strText = _T("on yellow");
        pMiddle->m_clrBack = kYellow;
        auto pLast = std::make_unique<CELL>();
        pLast->m_strText = lpszName;
        pLast->m_clrText = kBlue;
        // The cells are moved into the record, which owns them from then on.
        cells.push_back(std::move(pMiddle));
        cells.push_back(std::move(pLast));
    }

    // The colours an item paints into a white bitmap of its own.
    static std::set<COLORREF> DrawnColors(CVzComboBoxBase& combo, int nIndex, UINT nState)
    {
        const CRect rcItem(0, 0, 220, 18);
        CClientDC dcScreen(NULL);
        CDC dc;
        dc.CreateCompatibleDC(&dcScreen);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&dcScreen, rcItem.Width(), rcItem.Height());
        CBitmap* pOld = dc.SelectObject(&bitmap);
        // On the white ground an item that paints nothing leaves white as the only colour.
        dc.FillSolidRect(&rcItem, RGB(255, 255, 255));
        DRAWITEMSTRUCT dis = {
            ODT_COMBOBOX, 0, UINT(nIndex), ODA_DRAWENTIRE, nState, combo.m_hWnd, dc.GetSafeHdc(), rcItem, 0};
        combo.DrawItem(&dis);
        // The set tells which colours occur, not how often or where.
        std::set<COLORREF> colors;
        for (int y = 0; y < rcItem.Height(); ++y)
            for (int x = 0; x < rcItem.Width(); ++x)
                colors.insert(dc.GetPixel(x, y));
        // GDI does not delete a bitmap that is still selected, so the old one goes back before the
        // bitmap is destroyed.
        dc.SelectObject(pOld);
        return colors;
    }
};

TEST_F(ComboDrawingTest, CellColoursFollowSelectionAndEnabledLook)
{
    CVzComboBox& combo = Make(CBS_DROPDOWNLIST | kOwnerDrawn, {_T("Red"), _T("Plain")});
    MakeCells(combo, 0, _T("blue"));
    const COLORREF clrHighlight = ::GetSysColor(COLOR_HIGHLIGHT);
    const struct
    {
        const char* name;
        bool bEnabled;
        UINT nState;
        // Selection overrides the cells' own colours and brings the highlight. The field of a
        // disabled combo loses the red text but keeps the yellow background, and shows no
        // highlight although it is selected.
        bool bRed, bYellow, bHighlight;
    } rows[] = {
        {"not selected", true, 0, true, true, false},
        {"selected", true, ODS_SELECTED, false, false, true},
        {"disabled field, selected", false, ODS_SELECTED | ODS_COMBOBOXEDIT, false, true, false},
    };
    for (const auto& row : rows) {
        combo.EnableWindow(row.bEnabled);
        const std::set<COLORREF> colors = DrawnColors(combo, 0, row.nState);
        EXPECT_EQ(colors.count(kRed) != 0, row.bRed) << row.name;
        EXPECT_EQ(colors.count(kYellow) != 0, row.bYellow) << row.name;
        EXPECT_EQ(colors.count(clrHighlight) != 0, row.bHighlight) << row.name;
    }
    combo.EnableWindow(TRUE);
}

TEST_F(ComboDrawingTest, HiddenCellLeavesItsSpaceToTheNext)
{
    CVzComboBox& combo = Make(CBS_DROPDOWNLIST | kOwnerDrawn, {_T("Red")});
    MakeCells(combo, 0, _T("blue"));
    // A width of 0 hides the first column: its red text is gone, while the yellow cell behind it
    // is still painted.
    combo.m_mapColumnWidths[0] = 0;
    const std::set<COLORREF> colors = DrawnColors(combo, 0, 0);
    EXPECT_EQ(colors.count(kRed), 0u);
    EXPECT_EQ(colors.count(kYellow), 1u);
}

TEST_F(ComboDrawingTest, ComboWithoutStringsDrawsAndMeasuresNothing)
{
    CVzComboBox& combo = Make(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED);
    // The combo holds no strings, so the 7 is stored as the item's data and must not be taken for
    // a pointer to text.
    combo.SendMessage(CB_ADDSTRING, 0, 7);
    EXPECT_EQ(DrawnColors(combo, 0, ODS_SELECTED), std::set<COLORREF>{RGB(255, 255, 255)});
    // The size starts at 1 by 1, a value the measuring would replace, so finding it again proves
    // that neither call wrote to it.
    MEASUREITEMSTRUCT mis = {ODT_COMBOBOX, 0, 0, 1, 1, 0};
    combo.MeasureItemCells(&mis);
    EXPECT_EQ(mis.itemWidth, 1u);
    combo.MeasureItem(&mis);
    EXPECT_EQ(mis.itemWidth, 1u) << "the system's measure stays";
    EXPECT_EQ(mis.itemHeight, 1u);
}

// A combo whose font an override chooses; null leaves the choice to the theme.
class CFontChoosingCombo : public CVzComboBox
{
public:
    HFONT GetComboFont() const override { return m_hFont; }
    // Past the records: the item is painted as a plain line of text.
    void AddWithoutRecord(LPCTSTR lpszText)
    {
        // This goes to the window procedure beneath the class, so the system's combo box has the
        // item while GetItemRecord gives null for it.
        DefWindowProc(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszText));
    }
    HFONT m_hFont = nullptr;
};

TEST_F(ComboDrawingTest, WithoutAFontOfItsOwnItemsArePaintedAndMeasuredInTheThemesDefaultFont)
{
    // The combo is a local object because the test needs its override, so its window is also
    // destroyed here at the end.
    CFontChoosingCombo combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | kOwnerDrawn, CRect(8, 8, 208, 120),
                             &Host(), 150));
    const LPCTSTR lpszText = _T("Measured in the theme's font");
    combo.AddString(lpszText);
    combo.AddWithoutRecord(_T("Painted without a record"));
    ASSERT_EQ(combo.GetItemRecord(1), nullptr);
    const HFONT hThemeFont = HFONT(g_PaintManagerHolder.GetPaintManager()->fontNormal.GetSafeHandle());
    ASSERT_NE(hThemeFont, nullptr);

    CClientDC dcScreen(NULL);
    RECT rcText = {};
    // The expected width comes from the toolkit's own text measuring with the theme's font, so it
    // holds for whatever font the system supplies.
    CVzPaintManager::stat_CalcTextRect(rcText, dcScreen, hThemeFont, lpszText,
                                       DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    MEASUREITEMSTRUCT mis = {ODT_COMBOBOX, 0, 0, 0, 0, 0};
    combo.MeasureItem(&mis);
    // The text, the spacing after the cell and the inset on both sides.
    EXPECT_EQ(int(mis.itemWidth), rcText.right - rcText.left + 4 + 2 * 2);

    // Painted with no font of its own, each kind of item looks as in the theme's font given outright.
    for (const int nItem : {0, 1}) {
        // The first vector takes the pixels painted without a font, the second those with the
        // theme's font. Item 0 goes through its cells and item 1 through the plain line of text.
        std::vector<COLORREF> pixels[2];
        for (const HFONT hFont : {HFONT(nullptr), hThemeFont}) {
            combo.m_hFont = hFont;
            const CRect rcItem(0, 0, 220, 18);
            CDC dc;
            ASSERT_TRUE(dc.CreateCompatibleDC(&dcScreen));
            CBitmap bitmap;
            ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dcScreen, rcItem.Width(), rcItem.Height()));
            CBitmap* pOld = dc.SelectObject(&bitmap);
            DRAWITEMSTRUCT dis = {
                ODT_COMBOBOX, 0, UINT(nItem), ODA_DRAWENTIRE, 0, combo.m_hWnd, dc.GetSafeHdc(), rcItem, 0};
            combo.DrawItem(&dis);
            for (int y = 0; y < rcItem.Height(); ++y)
                for (int x = 0; x < rcItem.Width(); ++x)
                    pixels[hFont == nullptr ? 0 : 1].push_back(dc.GetPixel(x, y));
            dc.SelectObject(pOld);
        }
        // Both vectors hold 220 * 18 = 3960 pixels in the same order, so being equal means the
        // same picture at each point.
        EXPECT_TRUE(pixels[0] == pixels[1]) << "item " << nItem;
    }
    combo.DestroyWindow();
}

TEST_F(ComboDrawingTest, AnItemOutsideTheCombosItemsMeasuresTheMinimum)
{
    CVzComboBox& combo = Make(CBS_DROPDOWNLIST | kOwnerDrawn, {_T("one")});
    // Item 7 does not exist in a combo with one item. The measured 16 by 16 replaces the 1 by 1
    // given here.
    MEASUREITEMSTRUCT mis = {ODT_COMBOBOX, 0, 7, 1, 1, 0};
    combo.MeasureItemCells(&mis);
    EXPECT_EQ(mis.itemWidth, 16u);
    EXPECT_EQ(mis.itemHeight, 16u);
}

TEST_F(ComboDrawingTest, MeasuringAddsTheInset)
{
    CVzComboBox& combo = Make(CBS_DROPDOWNLIST | kOwnerDrawn, {_T("")});
    combo.GetItemRecord(0)->m_arrCells.clear();
    MEASUREITEMSTRUCT mis = {ODT_COMBOBOX, 0, 0, 0, 0, 0};
    combo.MeasureItem(&mis);
    // An item without cells measures the minimum of 16, and the inset of 2 on each side makes the
    // width 20. The height gets no inset and stays 16.
    EXPECT_EQ(mis.itemWidth, 20u);
    EXPECT_EQ(mis.itemHeight, 16u);
}

TEST_F(ComboDrawingTest, PictureInTwoThemes)
{
    const struct
    {
        const char* name;
        // Each theme is created only when its round begins, as it is handed over to the holder.
        std::function<CVzPaintManager*()> make;
    } themes[] = {
        {"classic", [] { return new CVzPaintManager(); }},
        {"office2003", [] { return new CVzPaintManagerOffice2003(); }},
    };
    for (const auto& theme : themes) {
        // The theme is in place before the combos are created, so they take their measures from it
        // as well.
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(theme.make())) << theme.name;
        CVzComboBox& closed = Make(CBS_DROPDOWNLIST | kOwnerDrawn, {_T("Sensor A"), _T("Sensor B")});
        CVzComboBox& edit = Make(CBS_DROPDOWN, {_T("Plain text")});
        CVzComboBox& disabled = Make(CBS_DROPDOWN, {_T("Disabled")});
        CVzComboBox& simple = Make(CBS_SIMPLE | kOwnerDrawn,
                                   {_T("Sensor A"), _T("Sensor B"), _T("Sensor C"), _T("Sensor D")}, 150);
        for (CVzComboBox* pCombo : {&closed, &simple}) {
            // Fixed widths for the first two columns line up the cells of all rows, whatever their
            // texts.
            pCombo->m_mapColumnWidths[0] = 60;
            pCombo->m_mapColumnWidths[1] = 70;
            for (int i = 0; i < pCombo->GetCount(); ++i)
                MakeCells(*pCombo, i, i % 2 == 0 ? _T("even") : _T("odd"));
        }
        simple.GetItemRecord(2)->m_nFlags &= BYTE(~CVzComboBoxBase::LB_ITEM::kEnabled);
        closed.SetCurSel(0);
        edit.SetCurSel(0);
        disabled.SetCurSel(0);
        disabled.EnableWindow(FALSE);
        simple.SetCurSel(1);
        edit.GetEditCtrl()->SetFocus(); // the focused look
        ::RedrawWindow(Host().m_hWnd, NULL, NULL,
                       RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        WindowTest::PumpUntilIdle();
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureScreen(Host().m_hWnd, capture)) << theme.name;
        const std::string path =
            zem8test::BinaryPath(std::string("tests/toolkit/controls/combo_") + theme.name + ".png");
        EXPECT_TRUE(WindowTest::WritePng(capture, std::wstring(path.begin(), path.end()))) << path;
        // It is enough that both colours occur somewhere in the window: they show that the cells
        // were painted, not where.
        bool bRed = false, bYellow = false;
        for (int y = 0; y < capture.nHeight; ++y)
            for (int x = 0; x < capture.nWidth; ++x) {
                bRed = bRed || capture.Pixel(x, y) == kRed;
                bYellow = bYellow || capture.Pixel(x, y) == kYellow;
            }
        EXPECT_TRUE(bRed && bYellow) << theme.name;
        // The fixture's cleanup is called by hand so that the next theme starts with new combos.
        // The test framework calls it once more at the end, so it has to bear being repeated.
        TearDown();
    }
    g_PaintManagerHolder.SetGlobalTheme(nullptr);
}

} // namespace

namespace {

// A colour that the combo's own painting does not use, so each pixel of it comes from the theme's
// background.
constexpr COLORREF kParentBackground = RGB(255, 0, 255);

// A theme that paints windows over their parent's background, which it fills with one colour.
class CTransparentTheme : public CVzPaintManager
{
public:
    bool QueryBackgroundTransparency(CObject*, LPARAM) const override { return true; }
    bool PaintWindowBackground(bool, CDC& dc, CWnd*, LPARAM) override
    {
        CRect rcClip;
        dc.GetClipBox(&rcClip);
        // Fills whatever the clip region allows, so the colour appears exactly where the combo
        // lets the background through.
        dc.FillSolidRect(&rcClip, kParentBackground);
        return true;
    }
};

TEST_F(ComboDrawingTest, ASimpleComboShowsTheParentsBackgroundUnderATransparentTheme)
{
    // The opaque round is the counter-check: the same count has to be zero when the theme is not
    // transparent.
    for (const bool bTransparent : {false, true}) {
        SCOPED_TRACE(bTransparent ? "transparent" : "opaque");
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(bTransparent ? new CTransparentTheme : new CVzPaintManager));
        CVzComboBox& simple = Make(CBS_SIMPLE, {_T("Sensor A"), _T("Sensor B")}, 150);
        CRect rcClient;
        simple.GetClientRect(&rcClient);
        CClientDC screen(&simple);
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, rcClient.Width(), rcClient.Height()));
        CBitmap* pOld = dc.SelectObject(&bitmap);
        dc.FillSolidRect(&rcClient, RGB(0, 0, 0));
        // PRF_CLIENT without PRF_CHILDREN asks for the combo's own client area and leaves out its
        // edit and list windows, which would cover the background.
        simple.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(dc.m_hDC), PRF_CLIENT);
        int nParentPixels = 0;
        for (int y = 0; y < rcClient.Height(); ++y)
            for (int x = 0; x < rcClient.Width(); ++x)
                nParentPixels += dc.GetPixel(x, y) == kParentBackground ? 1 : 0;
        dc.SelectObject(pOld);
        EXPECT_EQ(nParentPixels > 0, bTransparent);
        TearDown();
    }
    g_PaintManagerHolder.SetGlobalTheme(nullptr);
}

} // namespace
