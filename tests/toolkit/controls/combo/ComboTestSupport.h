// Helpers of the combo tests: one visible host window shared by a whole fixture (top-level windows
// are slow to make under Xvfb) that records the notifications its combos send.
#pragma once

#include "framework/include/afxwin.h"

#include <memory>
#include <string>
#include <vector>

#include "toolkit/controls/combo/VzComboBox.h"

#include <gtest/gtest.h>

namespace ComboTest {

class CHostWnd : public CWnd
{
public:
    // Notification codes received from children, in order.
    std::vector<UINT> codes;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class ComboFixture : public ::testing::Test
{
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

protected:
    void SetUp() override { Host().codes.clear(); }
    void TearDown() override;

    static CHostWnd& Host() { return *s_pHost; }
    // Creates a toolkit combo child of the host with these items; owned by the fixture.
    CVzComboBox& Make(DWORD dwStyle, std::initializer_list<LPCTSTR> items = {}, int nHeight = 120);
    // Only the notifications of interest (selection and choice), in order.
    std::vector<UINT> SelectionCodes() const;

private:
    static std::unique_ptr<CHostWnd> s_pHost;
    std::vector<std::unique_ptr<CVzComboBox>> m_combos;
};

std::wstring TextOf(const CWnd& wnd);
// Posts the key to the window and runs it through the message loop (with the framework's
// pre-translation), as real typing would arrive.
void PostKey(HWND hWnd, UINT nVirtKey);
void TypeChars(CWnd& wnd, LPCTSTR lpszChars);

} // namespace ComboTest
