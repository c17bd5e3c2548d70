/*
 * Gives the tree tests a visible parent window, a fixture that creates and drives a tree in it,
 * and a picture writer. The parent records the notifications, delayed-focus messages and commands
 * it receives and replies with answers a test can preset. One parent serves the whole process and
 * is reset each time it is asked for, so records do not carry over. The fixture's mouse helpers
 * turn an item's part into a point and send messages straight to the tree, while keyboard input
 * needs Focus() first.
 */
#include "tests/toolkit/controls/tree/TreeTestSupport.h"

#include "tests/support/PngWriter.h"
#include "tests/TestPaths.h"
#include "tests/support/WindowTestHarness.h"

namespace TreeTest {

// The window is topmost so that ordinary windows do not cover the trees. The result is false both
// when creation fails and when the window cannot be activated, so a true result means it is in the
// foreground.
bool CTreeParent::CreateShown(int nWidth, int nHeight)
{
    if (!CreateEx(WS_EX_TOPMOST,
                  AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), HBRUSH(COLOR_WINDOW + 1)),
                  _T("Tree"), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, nWidth, nHeight), nullptr,
                  0))
        return false;
    return WindowTest::Activate(m_hWnd);
}

// The default answers let the tree go ahead: 0 allows an edit, an expansion and normal click
// handling, while for the end of an edit it is 1 that accepts the new text.
void CTreeParent::Reset()
{
    notices.clear();
    delayedFocus.clear();
    commands.clear();
    beginEditAnswer = 0;
    endEditAnswer = 1;
    expandingAnswer = 0;
    clickAnswer = 0;
}

CTreeParent& SharedParent()
{
    // Created on first use and kept until the process ends. If the window is missing, the next
    // call tries again; the failure here is not fatal, and TreeFixture::SetUp stops the test when
    // there is no handle.
    static CTreeParent parent;
    if (!parent.m_hWnd) {
        EXPECT_TRUE(parent.CreateShown())
            << "the trees' shared parent was not made or did not become the foreground window";
    }
    parent.Reset();
    return parent;
}

int CTreeParent::Count(UINT code) const
{
    int count = 0;
    for (const Notice& notice : notices)
        count += notice.code == code;
    return count;
}

// Searches from the newest notice back and gives null if the code was not recorded. The pointer
// leads into the list, so it must not be kept across Reset() or further notifications.
const Notice* CTreeParent::Last(UINT code) const
{
    for (auto it = notices.rbegin(); it != notices.rend(); ++it)
        if (it->code == code)
            return &*it;
    return nullptr;
}

// Notifications are answered here and do not reach CWnd. Codes without a case get 0 and are not
// recorded, so Count() reports 0 for them however often they arrive.
LRESULT CTreeParent::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        Notice notice{header->code, nullptr, false, L""};
        switch (header->code) {
        case TVN_BEGINLABELEDITW:
        case TVN_ENDLABELEDITW: {
            const auto* info = reinterpret_cast<const NMTVDISPINFOW*>(lParam);
            notice.item = info->item.hItem;
            // The text pointer is null when an edit is cancelled, so a notice keeps "no text"
            // apart from an empty text.
            notice.hasText = (info->item.mask & TVIF_TEXT) && info->item.pszText;
            if (notice.hasText)
                notice.text = info->item.pszText;
            notices.push_back(notice);
            return header->code == TVN_BEGINLABELEDITW ? beginEditAnswer : endEditAnswer;
        }
        case TVN_ITEMEXPANDINGW:
        case TVN_ITEMEXPANDEDW:
        case TVN_BEGINDRAGW:
        case TVN_BEGINRDRAGW:
        case NM_CLICK:
        case NM_DBLCLK:
        case NM_RCLICK: {
            // The click codes are read with the same structure as the expand and drag ones, which
            // relies on the tree sending that larger structure for them too.
            const auto* info = reinterpret_cast<const NMTREEVIEWW*>(lParam);
            notice.item = info->itemNew.hItem;
            notice.hasText = (info->itemNew.mask & TVIF_TEXT) && info->itemNew.pszText;
            if (notice.hasText)
                notice.text = info->itemNew.pszText;
            notices.push_back(notice);
            if (header->code == TVN_ITEMEXPANDINGW)
                return expandingAnswer;
            return header->code == NM_CLICK ? clickAnswer : 0;
        }
        case NM_KEYDOWN:
            notices.push_back(notice);
            return 0;
        default:
            return 0;
        }
    }
    if (message == CVzTreeCtrl::g_nMsgTreeItemDelayedFocus) {
        delayedFocus.push_back(lParam);
        return 0;
    }
    if (message == WM_COMMAND) {
        commands.push_back(LOWORD(wParam));
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void TreeFixture::SetUp()
{
    ASSERT_NE(parent.m_hWnd, nullptr);
}

// A test may already have destroyed its tree, so the handle is checked. The pump then handles
// messages still queued before the next test begins.
void TreeFixture::TearDown()
{
    if (tree.m_hWnd)
        tree.DestroyWindow();
    WindowTest::PumpUntilIdle();
}

bool TreeFixture::CreateTree(DWORD dwStyle, int nWidth, int nHeight)
{
    if (!tree.Create(dwStyle, CRect(10, 10, 10 + nWidth, 10 + nHeight), &parent, 100))
        return false;
    WindowTest::PumpUntilIdle();
    return true;
}

HTREEITEM TreeFixture::Add(LPCWSTR text, HTREEITEM parentItem)
{
    return tree.InsertItem(text, parentItem);
}

// The point is in the tree's client coordinates, as mouse messages expect. It can lie outside the
// visible area if the part does.
CPoint TreeFixture::PartCentre(HTREEITEM item, int part)
{
    RECT rect = {};
    EXPECT_TRUE(tree.GetItemPartRect(item, rect, part)) << "part " << part;
    return CPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

void TreeFixture::Press(HTREEITEM item, int part, UINT message, UINT keys)
{
    const CPoint point = PartCentre(item, part);
    tree.SendMessage(message, keys, MAKELPARAM(point.x, point.y));
}

// The button flag is set for the press and absent for the release, as Windows sends them. The
// point is worked out again for the release, so it follows an item that the press moved.
void TreeFixture::Click(HTREEITEM item, int part, UINT keys)
{
    Press(item, part, WM_LBUTTONDOWN, keys | MK_LBUTTON);
    Press(item, part, WM_LBUTTONUP, keys);
    WindowTest::PumpUntilIdle();
}

// Each character is cut to one byte, which keeps plain ASCII labels intact and makes failure
// messages readable.
std::string TreeFixture::Label(HTREEITEM item)
{
    const CString text = tree.GetItemText(item);
    std::string result;
    for (int i = 0; i < text.GetLength(); ++i)
        result += char(text[i]);
    return result;
}

// Labels come in tree order, not in the order of selection, joined by spaces: with A and C
// selected among A, B and C the result is "A C".
std::string TreeFixture::Selection()
{
    std::string result;
    for (HTREEITEM item = tree.GetRootItem(); item; item = tree.GetNextTreeItem(item, false))
        if (tree.IsItemSelected(item))
            result += (result.empty() ? "" : " ") + Label(item);
    return result;
}

// A failed assertion leaves only this function, so the test goes on with the failure recorded and
// the tree not focused.
void TreeFixture::Focus()
{
    ASSERT_TRUE(WindowTest::Activate(parent.m_hWnd))
        << "the tree's parent did not become the foreground window";
    tree.SetFocus();
    WindowTest::PumpUntilIdle();
}

void TreeFixture::Chord(const std::vector<WORD>& keys)
{
    WindowTest::SendChord(keys);
}

// The folder call's result is ignored because the folder usually exists already. It makes the last
// level only, so the parent folders must be there. An empty result means that the capture or the
// writing failed.
std::wstring WritePicture(HWND hWnd, const std::wstring& name)
{
    const std::string folder = zem8test::BinaryPath("tests/toolkit/controls/pictures");
    const std::wstring wideFolder(folder.begin(), folder.end());
    ::CreateDirectoryW(wideFolder.c_str(), nullptr);
    const std::wstring path = wideFolder + L"\\" + name + L".png";
    WindowTest::CCapture capture;
    if (!WindowTest::CaptureWindow(hWnd, capture) || !WindowTest::WritePng(capture, path))
        return L"";
    return path;
}

} // namespace TreeTest
