/*
 * Builds a grid inside a shared popup parent, feeds it posted keyboard and mouse messages from a
 * queue of closures, and reads back cells, editor text and screen pixels. SetUp must succeed
 * before steps are queued. Run starts the queue with a posted message and RunWithRealInput with a
 * timer; both arrive in the grid's WindowProc, which takes one step off the front per message.
 * Because that happens in the window procedure, steps keep coming while the grid sits in a nested
 * message loop.
 */
#include "tests/toolkit/formula/window/FormulaGridFixture.h"

#include "tests/TestPaths.h"
#include "tests/support/PngWriter.h"
#include "tests/support/WindowTestHarness.h"
#include "toolkit/formula/data/VzFormulaDataManager.h"
#include "toolkit/formula/data/VzFormulaGridCell.h"

#include <filesystem>

namespace {

// Writes the calling thread's key table, where the high bit 0x80 means held. The table is read
// when a message is handled, not when it is posted, so keys needing different modifiers belong in
// separate steps.
void SetModifiers(bool bShift, bool bCtrl)
{
    BYTE state[256];
    ::GetKeyboardState(state);
    state[VK_SHIFT] = bShift ? 0x80 : 0;
    state[VK_CONTROL] = bCtrl ? 0x80 : 0;
    ::SetKeyboardState(state);
}

HWND ParentWindow(int nClientWidth, int nClientHeight)
{
    // Kept across tests, and made anew only if the window has been destroyed.
    static HWND s_hParent = nullptr;
    if (!s_hParent || !::IsWindow(s_hParent))
        s_hParent = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_BORDER | WS_VISIBLE | WS_CLIPCHILDREN, 10,
                                      10, 100, 100, nullptr, nullptr, nullptr, nullptr);
    // The requested size is the client area; the border pushes left and top below zero, hence the
    // subtractions for the outer size.
    RECT rc = {0, 0, nClientWidth, nClientHeight};
    ::AdjustWindowRectEx(&rc, WS_POPUP | WS_BORDER, FALSE, 0);
    ::SetWindowPos(s_hParent, HWND_TOP, 10, 10, rc.right - rc.left, rc.bottom - rc.top, SWP_NOACTIVATE);
    return s_hParent;
}

} // namespace

LRESULT CTestFormulaGrid::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kStepMessage) {
        if (!m_steps.empty()) {
            // Taken off the queue before it runs: a step that pumps messages can re-enter here and
            // must find its successor, not itself. An empty queue posts nothing more, which ends
            // the chain.
            auto step = std::move(m_steps.front());
            m_steps.pop_front();
            step();
            // The next step runs after what this one posted.
            ::PostMessage(m_hWnd, kStepMessage, 0, 0);
        }
        return 0;
    }
    if ((message == WM_HSCROLL || message == WM_VSCROLL) && m_onScroll)
        m_onScroll(LOWORD(wParam));
    if (message == WM_TIMER && wParam == kStepTimer) {
        KillTimer(kStepTimer);
        if (!m_steps.empty()) {
            auto step = std::move(m_steps.front());
            m_steps.pop_front();
            // Armed again once the step returns: its own pumping must not run the next step early.
            step();
            // The step may have destroyed the grid.
            if (::IsWindow(m_hWnd))
                SetTimer(kStepTimer, kStepDelay, nullptr);
        }
        return 0;
    }
    return CVzFormulaGridWnd::WindowProc(message, wParam, lParam);
}

void FormulaGridFixture::SetUp()
{
    m_hParent = ParentWindow(kClientWidth, kClientHeight);
    ASSERT_NE(m_hParent, nullptr);
    ASSERT_TRUE(WindowTest::Activate(m_hParent)) << "the sheet's parent did not become the foreground window";
    m_pGrid = std::make_unique<CTestFormulaGrid>();
    ASSERT_TRUE(m_pGrid->Create(CWnd::FromHandle(m_hParent), CRect(0, 0, kClientWidth, kClientHeight), 100, 0,
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP));
    ASSERT_TRUE(m_pGrid->InitializeSpreadsheet(kColumns, kRows));
    m_pGrid->SetFocusCell(nullptr, CPoint(0, 0), false, false, true, true);
    // PostChars and PostKey aim at the focused window, so the grid needs the focus before the
    // first step.
    m_pGrid->SetFocus();
    WindowTest::PumpUntilIdle();
}

void FormulaGridFixture::TearDown()
{
    SetModifiers(false, false);
    // TearDown also runs after a failed assertion in SetUp, when the grid or its window may not
    // exist. The window is destroyed while the object is still whole, so its last messages reach
    // the overrides.
    if (m_pGrid && m_pGrid->m_hWnd)
        m_pGrid->DestroyWindow();
    m_pGrid.reset();
    WindowTest::PumpUntilIdle();
}

void FormulaGridFixture::Run()
{
    m_pGrid->PostMessage(CTestFormulaGrid::kStepMessage);
    WindowTest::PumpUntilIdle();
    EXPECT_TRUE(m_pGrid->m_steps.empty()) << "steps left unrun";
    // Leftover closures must not run in a later Run.
    m_pGrid->m_steps.clear();
    SetModifiers(false, false);
}

void FormulaGridFixture::RunWithRealInput()
{
    WindowTest::WaitForQuietDisplay();
    m_pGrid->SetTimer(CTestFormulaGrid::kStepTimer, 20, nullptr);
    // The steps run inside the grid's loops; this loop only waits for them to be used up.
    while (!m_pGrid->m_steps.empty()) {
        MSG msg;
        // Zero means WM_QUIT and -1 an error; both end the wait, and the check below then reports
        // unrun steps.
        if (::GetMessage(&msg, nullptr, 0, 0) <= 0)
            break;
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    // The queue is empty as soon as the last step is taken off, so what that step posted may still
    // be waiting.
    WindowTest::PumpUntilIdle();
    EXPECT_TRUE(m_pGrid->m_steps.empty()) << "steps left unrun";
}

void FormulaGridFixture::StepWhen(std::function<bool()> condition, const std::string& what,
                                  std::function<void()> action)
{
    struct WaitingStep
    {
        CTestFormulaGrid* pGrid;
        std::function<bool()> condition;
        std::string what;
        std::function<void()> action;
        ULONGLONG nDeadline;

        void operator()()
        {
            const bool bHolds = condition();
            // Goes back to the front, so later steps cannot overtake it. The copy carries the same
            // deadline: first asked at tick 5000, it gives up at 15000 however often it is
            // retried.
            if (!bHolds && ::GetTickCount64() < nDeadline) {
                // Asked again on the next step; the loop running meanwhile handles the input.
                pGrid->m_steps.push_front(*this);
                return;
            }
            EXPECT_TRUE(bHolds) << "waited in vain for: " << what;
            action();
        }
    };
    // The deadline counts from when the step first runs.
    Step([this, condition = std::move(condition), what, action = std::move(action)]() {
        WaitingStep{m_pGrid.get(), condition, what, action, ::GetTickCount64() + kStepWaitMs}();
    });
}

void FormulaGridFixture::PostChars(LPCTSTR pszText)
{
    SetModifiers(false, false);
    // Read once, so all characters go to the window focused now, even if the first one moves the
    // focus.
    const HWND hWnd = ::GetFocus();
    for (LPCTSTR p = pszText; *p; ++p)
        ::PostMessage(hWnd, WM_CHAR, WPARAM(*p), 1);
}

void FormulaGridFixture::PostKey(UINT nKey, bool bShift, bool bCtrl)
{
    SetModifiers(bShift, bCtrl);
    const HWND hWnd = ::GetFocus();
    ::PostMessage(hWnd, WM_KEYDOWN, nKey, 1);
    // Return, Escape and Tab also post their control character; other keys, such as arrows, give 0
    // and post no WM_CHAR.
    const UINT nChar = nKey == VK_RETURN ? 13 : nKey == VK_ESCAPE ? 27 : nKey == VK_TAB ? 9 : 0;
    if (nChar)
        ::PostMessage(hWnd, WM_CHAR, nChar, 1);
    ::PostMessage(hWnd, WM_KEYUP, nKey, 0xC0000001);
}

void FormulaGridFixture::PostMouse(UINT message, CPoint ptClient, UINT nFlags)
{
    // Goes straight to the grid whatever has the focus, and the real cursor does not move.
    m_pGrid->PostMessage(message, nFlags, MAKELPARAM(ptClient.x, ptClient.y));
}

void FormulaGridFixture::DoubleClick(int nColumn, int nRow)
{
    const CPoint pt = CellCenter(nColumn, nRow);
    PostMouse(WM_LBUTTONDOWN, pt, MK_LBUTTON);
    PostMouse(WM_LBUTTONUP, pt);
    // Windows derives double clicks from real input, so the message has to be posted explicitly,
    // in the usual down, up, double-click, up order.
    PostMouse(WM_LBUTTONDBLCLK, pt, MK_LBUTTON);
    PostMouse(WM_LBUTTONUP, pt);
}

CPoint FormulaGridFixture::CellCenter(int nColumn, int nRow, int nColumnType, int nRowType)
{
    CRect rc;
    EXPECT_TRUE(m_pGrid->GetCellRects(nColumn, nRow, nColumnType, nRowType, &rc)) << nColumn << "," << nRow;
    return rc.CenterPoint();
}

std::wstring FormulaGridFixture::CellText(int nColumn, int nRow)
{
    CString strText;
    // A missing cell reads as empty text, the same as a blank one.
    if (CVzGridCell* pCell = m_pGrid->GetCell(nColumn, nRow))
        pCell->GetText(strText);
    return std::wstring(LPCWSTR(strText));
}

std::wstring FormulaGridFixture::FormulaText(int nColumn, int nRow)
{
    // The cast gives null both for a missing cell and for one of another type.
    auto* pCell = dynamic_cast<CVzFormulaGridCell*>(m_pGrid->GetCell(nColumn, nRow));
    return pCell ? std::wstring(LPCWSTR(pCell->GetFormulaText())) : L"<no formula cell>";
}

double FormulaGridFixture::Number(int nColumn, int nRow)
{
    auto* pCell = dynamic_cast<CVzFormulaGridCell*>(m_pGrid->GetCell(nColumn, nRow));
    if (!pCell)
        return -12345.0;
    VARIANT value;
    VariantInit(&value);
    // Converts into a separate variant, leaving the cell's value alone: text "12" reads as 12.0
    // and an empty variant as 0. A failed conversion returns the same marker as a missing formula
    // cell.
    if (FAILED(VariantChangeType(&value, const_cast<VARIANT*>(&pCell->GetValue()), 0, VT_R8)))
        return -12345.0;
    return value.dblVal;
}

void FormulaGridFixture::SetNumber(int nColumn, int nRow, double dValue)
{
    CVzFormulaGridCell* pCell = m_pGrid->GetDataManager()->GetFormulaCell(nColumn, nRow);
    // Ends this helper, not the calling test.
    ASSERT_NE(pCell, nullptr);
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_R8;
    value.dblVal = dValue;
    pCell->AssignVariant(value);
    // Comes after the assignment so that dependents are computed from the new number.
    m_pGrid->RecalcCellDependents(nColumn, nRow, true);
}

std::wstring FormulaGridFixture::EditorText()
{
    const HWND hWnd = Editor();
    if (!hWnd)
        return L"<no editor>";
    // One extra character for the terminator, which the returned count leaves out: "=A1" needs a
    // buffer of 4 and is cut back to 3.
    std::wstring strText(size_t(::GetWindowTextLength(hWnd)) + 1, L'\0');
    strText.resize(size_t(::GetWindowText(hWnd, strText.data(), int(strText.size()))));
    return strText;
}

void FormulaGridFixture::WritePicture(const std::string& name, bool bWithPopups)
{
    // The grid and the editor's pop-ups (shown without being painted yet) draw now.
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM) {
            if (::IsWindowVisible(hWnd))
                ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            return TRUE;
        },
        0);
    WindowTest::CCapture capture;
    CRect rc;
    ::GetWindowRect(m_hParent, rc);
    // Grows the right and bottom edges only, making room for pop-ups that hang over the parent
    // there.
    if (bWithPopups)
        rc.InflateRect(0, 0, 200, 160);
    ASSERT_TRUE(WindowTest::CaptureScreenRect(rc, capture));
    const std::filesystem::path path = zem8test::BinaryPath("tests/toolkit/formula/window/" + name + ".png");
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring())) << name;
}
