/*
 * Keeps one host window for a whole suite and the combos that each test puts on it. The host lives
 * from SetUpTestSuite to TearDownTestSuite, while the combos go in TearDown. Notifications gather
 * in the host's list in order of arrival; SetUp and Make empty it, and SelectionCodes picks out
 * the selection codes.
 */
#include "tests/toolkit/controls/combo/ComboTestSupport.h"

#include "tests/support/WindowTestHarness.h"

namespace ComboTest {

std::unique_ptr<CHostWnd> ComboFixture::s_pHost;

LRESULT CHostWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A null lParam means a menu or accelerator command, not a control. The code is stored before
    // the base class handles the message, so it precedes any notification sent in response.
    if (message == WM_COMMAND && lParam != 0)
        codes.push_back(HIWORD(wParam));
    return CWnd::WindowProc(message, wParam, lParam);
}

void ComboFixture::SetUpTestSuite()
{
    s_pHost = std::make_unique<CHostWnd>();
    s_pHost->CreateEx(
        WS_EX_TOPMOST,
        AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), ::GetSysColorBrush(COLOR_BTNFACE)),
        _T("Combos"), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 900, 600, 300, 300, NULL, NULL);
}

void ComboFixture::TearDownTestSuite()
{
    if (s_pHost->GetSafeHwnd() != NULL)
        s_pHost->DestroyWindow();
    s_pHost.reset();
    WindowTest::PumpUntilIdle();
}

void ComboFixture::TearDown()
{
    // The windows are destroyed while their C++ objects still exist; only then are the objects
    // released.
    for (auto& pCombo : m_combos)
        if (pCombo->GetSafeHwnd() != NULL)
            pCombo->DestroyWindow();
    m_combos.clear();
    WindowTest::PumpUntilIdle();
}

CVzComboBox& ComboFixture::Make(DWORD dwStyle, std::initializer_list<LPCTSTR> items, int nHeight)
{
    auto pCombo = std::make_unique<CVzComboBox>();
    // Combos are stacked 30 pixels apart: the third has top 68 and control ID 102.
    const int nRow = int(m_combos.size());
    const CRect rc(8, 8 + nRow * 30, 208, 8 + nRow * 30 + nHeight);
    EXPECT_TRUE(
        pCombo->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | dwStyle, rc, s_pHost.get(), UINT(100 + nRow)));
    pCombo->SetFont(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
    for (LPCTSTR lpszItem : items)
        pCombo->AddString(lpszItem);
    m_combos.push_back(std::move(pCombo));
    // Creating and filling the combo must not count as notifications in the test.
    Host().codes.clear();
    return *m_combos.back();
}

std::vector<UINT> ComboFixture::SelectionCodes() const
{
    std::vector<UINT> result;
    for (UINT nCode : s_pHost->codes)
        if (nCode == CBN_SELCHANGE || nCode == CBN_SELENDOK)
            result.push_back(nCode);
    return result;
}

std::wstring TextOf(const CWnd& wnd)
{
    CString strText;
    wnd.GetWindowText(strText);
    return std::wstring(strText.GetString());
}

void PostKey(HWND hWnd, UINT nVirtKey)
{
    ::PostMessage(hWnd, WM_KEYDOWN, nVirtKey, 1);
    ::PostMessage(hWnd, WM_KEYUP, nVirtKey, 0xC0000001);
    WindowTest::PumpUntilIdle();
}

void TypeChars(CWnd& wnd, LPCTSTR lpszChars)
{
    for (LPCTSTR p = lpszChars; *p != 0; ++p) {
        wnd.SendMessage(WM_CHAR, WPARAM(*p), 1);
        WindowTest::PumpUntilIdle();
    }
}

} // namespace ComboTest
