/*
 * Builds a grid of scripted cells with one header row and one header column inside a shared
 * top-level window, and drives it with posted messages. SetUp brings the parent to the foreground
 * and clears the static state of CScriptedCell; a test then calls MakeGrid, which the helpers that
 * read, click or picture the grid depend on. PostKey and PostChars only queue input for the window
 * that has the focus, so the test must pump messages before it checks a result, while DoubleClick
 * pumps by itself. TearDown releases the modifier keys and destroys the grid, but the parent stays
 * for the next test.
 */
#include "tests/toolkit/grid/provider/ProviderGridFixture.h"

#include <filesystem>

#include "tests/support/PngWriter.h"
#include "tests/TestPaths.h"
#include "toolkit/grid/cells/text/VzGridCellHeader.h"
#include "tests/support/WindowTestHarness.h"

namespace {

HWND ParentWindow(int nClientWidth, int nClientHeight)
{
    static HWND s_hParent = nullptr;
    if (!s_hParent || !::IsWindow(s_hParent))
        s_hParent = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_BORDER | WS_VISIBLE | WS_CLIPCHILDREN,
                                      10, 10, 100, 100, nullptr, nullptr, nullptr, nullptr);
    // The border is added round the wanted client size, so the client area comes out exact. The
    // adjusted left and top turn negative, which is why the size is taken as a difference.
    RECT rc = {0, 0, nClientWidth, nClientHeight};
    ::AdjustWindowRectEx(&rc, WS_POPUP | WS_BORDER, FALSE, 0);
    ::SetWindowPos(s_hParent, HWND_TOP, 10, 10, rc.right - rc.left, rc.bottom - rc.top, SWP_NOACTIVATE);
    return s_hParent;
}

void SetModifiers(bool bCtrl, bool bShift)
{
    // Changes the calling thread's key table, which GetKeyState reads. The whole table is fetched
    // first so that the other keys keep their state; 0x80 is the bit for a key held down.
    BYTE state[256];
    ::GetKeyboardState(state);
    state[VK_CONTROL] = bCtrl ? 0x80 : 0;
    state[VK_SHIFT] = bShift ? 0x80 : 0;
    ::SetKeyboardState(state);
}

} // namespace

void ProviderGridFixture::SetUp()
{
    m_hParent = ParentWindow(kClientWidth, kClientHeight);
    ASSERT_NE(m_hParent, nullptr);
    CScriptedCell::g_script.clear();
    CScriptedCell::g_nCancels = 0;
    CScriptedCell::g_nDropDowns = 0;
    CScriptedCell::g_hooks.clear();
    ASSERT_TRUE(WindowTest::Activate(m_hParent)) << "the grid's parent did not become the foreground window";
}

void ProviderGridFixture::FocusGrid()
{
    ASSERT_TRUE(WindowTest::Activate(m_hParent)) << "the grid's parent did not become the foreground window";
    Grid().SetFocus();
    WindowTest::PumpUntilIdle();
}

void ProviderGridFixture::TearDown()
{
    SetModifiers(false, false);
    // There is no grid if the test never called MakeGrid. The window is destroyed while the object
    // is still whole, because in the CWnd destructor the overrides of derived classes are no
    // longer reached.
    if (m_pGrid && m_pGrid->m_hWnd)
        m_pGrid->DestroyWindow();
    m_pGrid.reset();
    CScriptedCell::g_script.clear();
    WindowTest::PumpUntilIdle();
}

CTestProviderGrid& ProviderGridFixture::MakeGrid(DWORD dwScrollItemStyle, int nTipShape)
{
    // NewGrid can be overridden, so a derived fixture gets its own grid class with the same
    // contents.
    m_pGrid = NewGrid();
    m_pGrid->SetTipShape(nTipShape);
    // EXPECT and not ASSERT, because a fatal assertion can only return from a void function.
    EXPECT_TRUE(m_pGrid->Create(CWnd::FromHandle(m_hParent), CRect(0, 0, kClientWidth, kClientHeight),
                                kGridId, dwScrollItemStyle,
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_HSCROLL | WS_VSCROLL));
    CTestProviderGrid& grid = *m_pGrid;
    // The setters answer the former count, which is 0 in a new grid.
    EXPECT_EQ(grid.SetOuterRowCountTop(1, false), 0);
    EXPECT_EQ(grid.SetOuterColumnCountLeft(1, false), 0);
    EXPECT_TRUE(grid.InsertColumns(0, kColumns, false));
    EXPECT_TRUE(grid.InsertRows(0, kRows, false));
    CVzGridCellHeader header;
    for (int c = 0; c < kColumns; ++c) {
        // Naming a class makes GetCell and its shorthands create the cell if the place is empty.
        CVzGridCell* pHeader = grid.GetTopOuterCell(c, 0, RUNTIME_CLASS(CVzGridCellHeader));
        pHeader->SetText(CString(_T("Column ")) + CString(TCHAR(_T('A') + c)), false);
        pHeader->SetExtent(90, 0);
    }
    for (int r = 0; r < kRows; ++r) {
        CVzGridCell* pHeader = grid.GetLeftOuterCell(0, r, RUNTIME_CLASS(CVzGridCellHeader));
        pHeader->ModifyStyle(kVzCellStyleNumbering, 0);
        pHeader->SetExtent(22, 0);
    }
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            CString strText;
            // The row comes first in the text but second in the call: GetCell(3, 0) holds "r0c3".
            strText.Format(_T("r%dc%d"), r, c);
            grid.GetCell(c, r, 0, 0, RUNTIME_CLASS(CScriptedCell))->SetText(strText, false);
        }
    grid.SetOuterColumnWidth(true, 0, 36);
    grid.SetOuterRowHeight(true, 0, 22);
    grid.SetFocusCell(nullptr, CPoint(0, 0), false, false, true, true);
    grid.SetFocus();
    // Handles what creation and focus have queued, so that the test starts with a settled grid.
    WindowTest::PumpUntilIdle();
    return grid;
}

std::wstring ProviderGridFixture::Text(int nColumn, int nRow, int nColumnType, int nRowType)
{
    CString strText;
    // A missing cell reads as an empty string. The read may itself fill an emptied place from a
    // default cell, so use the provider's LookupCell to test for emptiness.
    if (CVzGridCell* pCell = m_pGrid->GetCell(nColumn, nRow, nColumnType, nRowType))
        pCell->GetText(strText);
    return std::wstring(LPCWSTR(strText));
}

void ProviderGridFixture::PostKey(UINT nKey, bool bCtrl, bool bShift)
{
    // The modifiers change at once but the keys are handled later. Pump before posting a key with
    // other modifiers, or both keys are handled under the later state.
    SetModifiers(bCtrl, bShift);
    // The target is fixed now: a focus change handled later does not redirect these messages.
    const HWND hWnd = ::GetFocus();
    ::PostMessage(hWnd, WM_KEYDOWN, nKey, 1);
    const UINT nChar = nKey == VK_RETURN ? 13 : nKey == VK_ESCAPE ? 27 : nKey == VK_TAB ? 9 : 0;
    if (nChar)
        ::PostMessage(hWnd, WM_CHAR, nChar, 1);
    ::PostMessage(hWnd, WM_KEYUP, nKey, 0xC0000001);
}

void ProviderGridFixture::PostChars(LPCTSTR pszText)
{
    SetModifiers(false, false);
    const HWND hWnd = ::GetFocus();
    for (LPCTSTR p = pszText; *p; ++p)
        ::PostMessage(hWnd, WM_CHAR, WPARAM(*p), 1);
}

void ProviderGridFixture::DoubleClick(CPoint pt, UINT nKeyFlags)
{
    SetModifiers((nKeyFlags & MK_CONTROL) != 0, (nKeyFlags & MK_SHIFT) != 0);
    // Sends two plain press and release pairs, not WM_LBUTTONDBLCLK. MK_LBUTTON is left out of the
    // releases, as the button is up by then.
    m_pGrid->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON | nKeyFlags, MAKELPARAM(pt.x, pt.y));
    m_pGrid->PostMessage(WM_LBUTTONUP, nKeyFlags, MAKELPARAM(pt.x, pt.y));
    m_pGrid->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON | nKeyFlags, MAKELPARAM(pt.x, pt.y));
    m_pGrid->PostMessage(WM_LBUTTONUP, nKeyFlags, MAKELPARAM(pt.x, pt.y));
    // The clicks must be handled before the modifiers are released below.
    WindowTest::PumpUntilIdle();
    SetModifiers(false, false);
}

CPoint ProviderGridFixture::CellCenter(int nColumn, int nRow, int nColumnType, int nRowType)
{
    CRect rc;
    EXPECT_TRUE(m_pGrid->GetCellRects(nColumn, nRow, nColumnType, nRowType, &rc)) << nColumn << "," << nRow;
    return rc.CenterPoint();
}

std::wstring ProviderGridFixture::WindowText(HWND hWnd)
{
    // One extra character leaves room for the terminator: "abc" needs 4, GetWindowText answers 3,
    // and the resize drops the rest.
    std::wstring strText(size_t(::GetWindowTextLength(hWnd)) + 1, L'\0');
    strText.resize(size_t(::GetWindowText(hWnd, strText.data(), int(strText.size()))));
    return strText;
}

void ProviderGridFixture::WritePicture(const std::string& name)
{
    WindowTest::PumpUntilIdle();
    ::RedrawWindow(m_pGrid->m_hWnd, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    WindowTest::PumpUntilIdle();
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureScreen(m_hParent, capture));
    const std::filesystem::path path = zem8test::BinaryPath("tests/toolkit/grid/provider/" + name + ".png");
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring())) << name;
}
