/*
 * Gives each test a real dialog on the desktop with the property grid inside, loaded with the demo
 * store, and takes it down again afterwards. The input helpers set the key state, post messages to
 * the window that has the focus and pump until idle, so their effects are in place when they
 * return. Focus therefore has to come before a key, because it decides both the grid cell and the
 * window that receive it. The row helpers read the cells a view displays rather than the items,
 * which lets a test see whether a view followed a change.
 */
#include "tests/toolkit/grid/property/windows/PropertyGridFixture.h"

#include <filesystem>

#include "tests/support/DialogTemplateBuilder.h"
#include "tests/support/PngWriter.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/grid/property/bars/VzPropertyGridComboBoxBar.h"
#include "tests/TestPaths.h"
#include "tests/support/WindowTestHarness.h"

namespace {

INT_PTR CALLBACK DemoDialogProc(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

// Writes the calling thread's key table, which GetKeyState reads and GetAsyncKeyState does not.
// Ctrl is cleared as well, so a leftover Ctrl cannot turn a posted key into a shortcut.
void SetShift(bool bShift)
{
    BYTE state[256];
    ::GetKeyboardState(state);
    state[VK_SHIFT] = bShift ? 0x80 : 0;
    state[VK_CONTROL] = 0;
    ::SetKeyboardState(state);
}

} // namespace

bool CDemoPropertyGridCtrl::OnPrepareItemContextMenu(CVzPopupMenuWnd* pMenu, CWnd*, int, int, const CPoint*,
                                                     CVzPropertyItem* pItem, CVzPropertyGridWnd*)
{
    m_pMenuItem = pItem;
    // Cleared before the scan, so a menu without a Reset entry leaves -1 and not the previous
    // menu's answer.
    m_nMenuResetEnabled = -1;
    for (int i = 0; i < pMenu->ItemGetCount(); ++i) {
        if (pMenu->ItemGetCmdID(i) == kResetCommandId)
            m_nMenuResetEnabled = pMenu->ItemIsEnabled(i) ? 1 : 0;
    }
    return false;
}

// A failed ASSERT returns from here at once and the test body is skipped, but TearDown still runs.
// That is why TearDown checks each window before destroying it.
void PropertyGridFixture::SetUp()
{
    WindowTest::CDialogTemplateBuilder builder(WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME, 10, 10, 10,
                                               10, L"Meter information", L"MS Shell Dlg", 8);
    builder.AddItem(WindowTest::CDialogTemplateBuilder::kButton, kButtonId,
                    WS_CHILD | WS_VISIBLE | WS_TABSTOP, 4, 4, 40, 12, L"OK");
    m_hDialog = ::CreateDialogIndirectW(::GetModuleHandle(nullptr), builder.Get(), nullptr, DemoDialogProc);
    ASSERT_NE(nullptr, m_hDialog);
    // The template's size is a placeholder; this makes the client area 320 by 420 pixels whatever
    // the caption and frame take.
    RECT rc = {0, 0, kDialogWidth, kDialogHeight};
    ::AdjustWindowRectEx(&rc, WS_POPUP | WS_CAPTION | DS_MODALFRAME, FALSE, 0);
    ::SetWindowPos(m_hDialog, HWND_TOP, 20, 20, rc.right - rc.left, rc.bottom - rc.top, 0);
    ::MoveWindow(::GetDlgItem(m_hDialog, kButtonId), kDialogWidth - 80, kDialogHeight - 28, 72, 22, TRUE);
    ASSERT_TRUE(WindowTest::Activate(m_hDialog)) << "the dialog did not become the foreground window";
    // The control ends at y = 384, which leaves 8 pixels above the button at y = 392.
    ASSERT_TRUE(m_ctrl.Create(CWnd::FromHandle(m_hDialog), kCtrlId,
                              CRect(4, 4, kDialogWidth - 4, kDialogHeight - 36)));
    auto* pCombo = static_cast<CVzPropertyGridComboBoxBar*>(
        m_ctrl.FindChildByClass(RUNTIME_CLASS(CVzPropertyGridComboBoxBar)));
    ASSERT_NE(nullptr, pCombo);
    // The first store listed is shown at once.
    ASSERT_EQ(0, pCombo->InsertStore(m_demo.pStore.get()));
    ASSERT_EQ(m_demo.pStore.get(), m_ctrl.GetPropertyStore());
    Categorized().SetFocus();
    WindowTest::PumpUntilIdle();
}

void PropertyGridFixture::TearDown()
{
    SetShift(false);
    if (m_ctrl.GetSafeHwnd())
        m_ctrl.DestroyWindow();
    if (m_hDialog)
        ::DestroyWindow(m_hDialog);
    WindowTest::PumpUntilIdle();
}

CVzPropertyGridWnd& PropertyGridFixture::Categorized()
{
    // Looked up by child id, so a view can be read even while the other one is displayed. The
    // control must already exist.
    return *static_cast<CVzPropertyGridWnd*>(m_ctrl.GetDlgItem(CVzPropertyGridCtrl::kCategorizedId));
}

CVzPropertyGridWnd& PropertyGridFixture::Sorted()
{
    return *static_cast<CVzPropertyGridWnd*>(m_ctrl.GetDlgItem(CVzPropertyGridCtrl::kSortedId));
}

std::vector<std::wstring> PropertyGridFixture::RowNames(CVzPropertyGridWnd& grid)
{
    std::vector<std::wstring> names;
    for (int nRow = 0; nRow < grid.GetRowCount(); ++nRow) {
        CVzTreeGridCellNode* pNode = grid.GetNodeAtRow(nRow);
        CString strName;
        if (CVzGridCell* pCell = grid.GetRowCell(pNode, CVzPropertyGridWnd::kNameColumn))
            pCell->GetText(strName);
        // A node at depth 1 gets no blanks and one at depth 3 gets four. A row without a name cell
        // still adds its indent, so indexes match the grid's rows.
        names.push_back(std::wstring(size_t(2 * (pNode->GetDepth() - 1)), L' ') + LPCWSTR(strName));
    }
    return names;
}

std::wstring PropertyGridFixture::RowValue(CVzPropertyGridWnd& grid, CVzPropertyItem* pItem)
{
    CString strText;
    if (CVzGridCell* pCell = grid.GetRowCell(grid.FindNodeOfItem(pItem), CVzPropertyGridWnd::kValueColumn))
        pCell->GetText(strText);
    return LPCWSTR(strText);
}

void PropertyGridFixture::Focus(CVzPropertyGridWnd& grid, CVzPropertyItem* pItem)
{
    grid.SetFocusedNode(grid.FindNodeOfItem(pItem), CVzPropertyGridWnd::kValueColumn, true);
    grid.SetFocus();
    WindowTest::PumpUntilIdle();
}

namespace {

void PostKeyMessages(UINT nKey)
{
    // Read once, so the key-up goes to the same window even if the key-down moves the focus.
    const HWND hWnd = ::GetFocus();
    // The pump's translation makes the key's character, as for typed keys.
    ::PostMessage(hWnd, WM_KEYDOWN, nKey, 1);
    ::PostMessage(hWnd, WM_KEYUP, nKey, 0xC0000001);
}

} // namespace

// Shift held or released at the keyboard, for code that asks whether it is held now.
void PressShift(bool bDown)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = VK_SHIFT;
    input.ki.dwFlags = bDown ? 0 : KEYEVENTF_KEYUP;
    ::SendInput(1, &input, sizeof(INPUT));
}

// Shift is set twice because code may ask for the physical state or for the thread's table. It is
// released after the first pump, since the posted key is handled during that pump; the second pump
// takes in the injected release.
void PropertyGridFixture::PostKey(UINT nKey, bool bShift)
{
    if (bShift)
        PressShift(true);
    SetShift(bShift);
    PostKeyMessages(nKey);
    WindowTest::PumpUntilIdle();
    if (bShift)
        PressShift(false);
    SetShift(false);
    WindowTest::PumpUntilIdle();
}

void PropertyGridFixture::PostKeyWithProbes(UINT nKey, std::vector<std::function<void()>> steps)
{
    SetShift(false);
    PostKeyMessages(nKey);
    for (auto& step : steps) {
        // Each step is stored before its message is posted, and each message takes the front one,
        // so steps run in the order given, after the key.
        m_ctrl.m_probes.push_back(std::move(step));
        m_ctrl.PostMessage(CDemoPropertyGridCtrl::kProbeMessage);
    }
    WindowTest::PumpUntilIdle();
}

void PropertyGridFixture::ShowView(UINT nViewId)
{
    m_ctrl.SendMessage(WM_COMMAND, nViewId, 0);
    WindowTest::PumpUntilIdle();
}

void PropertyGridFixture::WritePicture(const std::string& name)
{
    WindowTest::PumpUntilIdle();
    ::RedrawWindow(m_hDialog, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    WindowTest::PumpUntilIdle();
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureScreen(m_hDialog, capture));
    const std::filesystem::path path = zem8test::BinaryPath("tests/toolkit/grid/property/" + name + ".png");
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring())) << name;
}
