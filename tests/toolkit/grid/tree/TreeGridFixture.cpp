/*
 * Sets up a visible popup parent, a tree grid inside it and a small sample tree, then drives the
 * grid with posted input. SetUp supplies the parent and must be followed by MakeTree before a
 * helper touches the grid; TearDown destroys the grid and leaves the parent for the next test. The
 * input helpers post messages and pump until idle, so their effects can be checked on return.
 * CellCenter and ButtonCenter give the client coordinates that Press and DoubleClick take.
 */
#include "tests/toolkit/grid/tree/TreeGridFixture.h"

#include <filesystem>

#include "tests/support/PngWriter.h"
#include "tests/TestPaths.h"
#include "toolkit/grid/cells/text/VzGridCellHeaderFilter.h"
#include "toolkit/grid/cells/text/VzGridCellString.h"
#include "tests/support/WindowTestHarness.h"

namespace {

// One parent serves successive tests and is created again only when its handle is no longer a
// window. Each call resizes it, so a size left by an earlier test does not carry over.
HWND ParentWindow(int nClientWidth, int nClientHeight)
{
    static HWND s_hParent = nullptr;
    if (!s_hParent || !::IsWindow(s_hParent))
        s_hParent = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_BORDER | WS_VISIBLE | WS_CLIPCHILDREN,
                                      10, 10, 100, 100, nullptr, nullptr, nullptr, nullptr);
    // The rectangle starts as the wanted client area and grows by the border, so left and top turn
    // negative. With a one-pixel border, 360 x 260 becomes a 362 x 262 window.
    RECT rc = {0, 0, nClientWidth, nClientHeight};
    ::AdjustWindowRectEx(&rc, WS_POPUP | WS_BORDER, FALSE, 0);
    ::SetWindowPos(s_hParent, HWND_TOP, 10, 10, rc.right - rc.left, rc.bottom - rc.top, SWP_NOACTIVATE);
    return s_hParent;
}

} // namespace

void TreeGridFixture::SetUp()
{
    m_hParent = ParentWindow(kClientWidth, kClientHeight);
    ASSERT_NE(m_hParent, nullptr);
    // PostKey relies on GetFocus, which needs this thread's window to be active.
    ASSERT_TRUE(WindowTest::Activate(m_hParent))
        << "the tree grid's parent did not become the foreground window";
}

void TreeGridFixture::TearDown()
{
    // A test can stop before the window exists, hence the handle check. Destroying the window
    // before the object lets a derived class's overrides still handle the closing messages.
    if (m_pTree && m_pTree->m_hWnd)
        m_pTree->DestroyWindow();
    m_pTree.reset();
    WindowTest::PumpUntilIdle();
}

CVzTreeGridCellNode* TreeGridFixture::AddNode(CVzTreeGridCellNode* pParent, LPCTSTR pszName, LPCTSTR pszValue,
                                              LPCTSTR pszKind)
{
    CVzTreeGridCellNode* pNode = Tree().InsertNodes(pParent, -1, 1, false);
    EXPECT_NE(pNode, nullptr);
    LPCTSTR texts[kColumns] = {pszName, pszValue, pszKind};
    for (int c = 0; c < kColumns; ++c)
        Tree().GetNodeCell(pNode, c, 0, RUNTIME_CLASS(CVzGridCellString), true)->SetText(texts[c], false);
    return pNode;
}

// The argument only tells whether to make a plain grid. A window passed in must already be owned
// by m_pTree, because everything below works on m_pTree.
CVzTreeGridWnd& TreeGridFixture::MakeTree(CVzTreeGridWnd* pTree, DWORD dwScrollItemStyle)
{
    if (!pTree)
        m_pTree = std::make_unique<CVzTreeGridWnd>();
    EXPECT_TRUE(m_pTree->Create(CWnd::FromHandle(m_hParent), CRect(0, 0, kClientWidth, kClientHeight),
                                kGridId, dwScrollItemStyle,
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_HSCROLL | WS_VSCROLL));
    CVzTreeGridWnd& tree = *m_pTree;
    // No in-place editing: its modal loop would wait for input the tests do not send. Header presses
    // sort.
    tree.ModifyGridStyle(
        CVzGridWnd::kSortByTopRows,
        CVzGridWnd::kEditOnPress | CVzGridWnd::kEditOnDoubleClick | CVzGridWnd::kEditOnTyping, false);
    EXPECT_EQ(tree.SetOuterRowCountTop(1, false), 0);
    EXPECT_TRUE(tree.InsertColumns(0, kColumns, false));
    const LPCTSTR captions[kColumns] = {_T("Name"), _T("Value"), _T("Kind")};
    // The widths add up to 340, so the columns fit in the 360-pixel client width.
    const int widths[kColumns] = {150, 110, 80};
    for (int c = 0; c < kColumns; ++c) {
        CVzGridCell* pHeader = tree.GetTopOuterCell(c, 0, RUNTIME_CLASS(CVzGridCellHeaderFilter));
        pHeader->SetText(captions[c], false);
        pHeader->SetExtent(widths[c], 0);
    }
    tree.SetOuterRowHeight(true, 0, 22);
    CVzTreeGridCellNode* pSensors = AddNode(nullptr, _T("Sensors"), _T(""), _T("group"));
    CVzTreeGridCellNode* pCo2 = AddNode(pSensors, _T("CO2"), _T("412 ppm"), _T("value"));
    AddNode(pCo2, _T("Range"), _T("0-2000"), _T("setting"));
    AddNode(pCo2, _T("Filter"), _T("8"), _T("setting"));
    AddNode(pSensors, _T("Temperature"), _T("21.5"), _T("value"));
    CVzTreeGridCellNode* pOutputs = AddNode(nullptr, _T("Outputs"), _T(""), _T("group"));
    AddNode(pOutputs, _T("Analog 1"), _T("4-20 mA"), _T("output"));
    AddNode(pOutputs, _T("Analog 2"), _T("0-10 V"), _T("output"));
    AddNode(nullptr, _T("Logger"), _T("off"), _T("function"));
    // Only Sensors opens. CO2 and Outputs stay closed, which gives the five starting rows the
    // tests count from.
    tree.ExpandNode(pSensors, CVzTreeGridDataProvider::kExpand, false);
    tree.SetFocusCell(nullptr, CPoint(0, 0), false, false, true, true);
    // Takes the keyboard focus, so that PostKey finds the grid.
    tree.SetFocus();
    WindowTest::PumpUntilIdle();
    return tree;
}

std::wstring TreeGridFixture::NameOf(CVzTreeGridCellNode* pNode)
{
    CString strText;
    if (CVzGridCell* pCell = m_pTree->GetNodeCell(pNode, 0))
        pCell->GetText(strText);
    return std::wstring(LPCWSTR(strText));
}

// The walk also reaches nodes that are hidden or inside closed branches. The first match wins; a
// missing name records a failure and returns null.
CVzTreeGridCellNode* TreeGridFixture::Node(LPCWSTR pszName)
{
    for (CVzTreeGridCellNode* pNode = Tree().GetNextNodeInWalk(Tree().GetRootNode(), false, false, true);
         pNode; pNode = Tree().GetNextNodeInWalk(pNode, false, false, true))
        if (NameOf(pNode) == pszName)
            return pNode;
    ADD_FAILURE() << "no node " << std::string(pszName, pszName + wcslen(pszName));
    return nullptr;
}

std::wstring TreeGridFixture::Rows()
{
    std::wstring strRows;
    for (int r = 0; r < Tree().GetRowCount(); ++r)
        strRows += (r ? L"|" : L"") + NameOf(Tree().GetNodeAtRow(r));
    return strRows;
}

void TreeGridFixture::PostKey(UINT nKey)
{
    // The target is read once, so both messages reach the same window even if the key moves the
    // focus. In the key-up parameter, bits 30 and 31 mark a key that was down and is now released.
    const HWND hWnd = ::GetFocus();
    ::PostMessage(hWnd, WM_KEYDOWN, nKey, 1);
    ::PostMessage(hWnd, WM_KEYUP, nKey, 0xC0000001);
    WindowTest::PumpUntilIdle();
}

CVzGridCellHeaderFilter* TreeGridFixture::Filter(int nColumn)
{
    return dynamic_cast<CVzGridCellHeaderFilter*>(Tree().GetTopOuterCell(nColumn, 0));
}

void TreeGridFixture::Press(CPoint pt)
{
    m_pTree->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    m_pTree->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    WindowTest::PumpUntilIdle();
}

// Follows the order Windows uses: the first press and release act as an ordinary click before the
// double-click message arrives.
void TreeGridFixture::DoubleClick(CPoint pt)
{
    m_pTree->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    m_pTree->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    m_pTree->PostMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    m_pTree->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    WindowTest::PumpUntilIdle();
}

CPoint TreeGridFixture::CellCenter(int nColumn, int nRow, int nColumnType, int nRowType)
{
    CRect rc;
    EXPECT_TRUE(m_pTree->GetCellRects(nColumn, nRow, nColumnType, nRowType, &rc)) << nColumn << "," << nRow;
    return rc.CenterPoint();
}

// The inner rectangle starts after the indent, so the button's centre lies half an indent left of
// it. With an indent of 20 that is 10 pixels. The node must have a displayed row.
CPoint TreeGridFixture::ButtonCenter(CVzTreeGridCellNode* pNode)
{
    const int nRow = m_pTree->GetNodeRowIndex(pNode);
    CRect rcCell, rcInner;
    EXPECT_TRUE(m_pTree->GetCellRects(0, nRow, 0, 0, &rcCell, &rcInner));
    const int nIndent = m_pTree->GetTreeDataProvider()->GetDefaultIndent();
    return CPoint(rcInner.left - nIndent / 2, rcInner.CenterPoint().y);
}

// The picture is taken from the screen, so pending changes must be painted first: the forced
// redraw includes the frame and child windows.
void TreeGridFixture::WritePicture(const std::string& name)
{
    WindowTest::PumpUntilIdle();
    ::RedrawWindow(m_pTree->m_hWnd, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    WindowTest::PumpUntilIdle();
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureScreen(m_hParent, capture));
    const std::filesystem::path path = zem8test::BinaryPath("tests/toolkit/grid/tree/" + name + ".png");
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring())) << name;
}
