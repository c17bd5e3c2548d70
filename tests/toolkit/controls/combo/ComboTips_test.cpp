// The combo's system tool tip: one tool over the client area with the text, updated in place, wrapped
// at the maximum width only for texts of several lines; empty texts change nothing.
#include "ComboTestSupport.h"

using namespace ComboTest;

namespace {

class ComboTips : public ComboFixture
{
};

CString ToolText(CVzComboBox& combo)
{
    TCHAR szText[256] = {};
    TOOLINFO info = {};
    info.cbSize = sizeof(info);
    info.hwnd = combo.m_hWnd;
    info.uId = CVzComboBoxBase::kTooltipId;
    info.lpszText = szText;
    combo.GetTooltipCtrl().SendMessage(TTM_GETTEXT, std::size(szText), reinterpret_cast<LPARAM>(&info));
    return szText;
}

TEST_F(ComboTips, TextGoesToOneToolOverTheCombo)
{
    CVzComboBox& combo = Make(CBS_DROPDOWNLIST, {_T("COM1")});
    combo.SetTooltipText(NULL);
    combo.SetTooltipText(_T(""));
    EXPECT_EQ(combo.GetTooltipCtrl().GetSafeHwnd(), HWND(NULL)) << "no text, no tip";

    const struct
    {
        const char* name;
        LPCTSTR lpszText;
        int nMaxWidth;
    } rows[] = {
        {"one line", _T("The port the meter is on"), -1},
        {"two lines", _T("First line\r\nSecond line"), CVzComboBoxBase::kTipMaxWidth},
        {"one line again", _T("One line again"), -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        combo.SetTooltipText(row.lpszText, true);
        ASSERT_NE(combo.GetTooltipCtrl().GetSafeHwnd(), HWND(NULL));
        EXPECT_EQ(combo.GetTooltipCtrl().GetToolCount(), 1);
        EXPECT_EQ(ToolText(combo), CString(row.lpszText));
        EXPECT_EQ(int(combo.GetTooltipCtrl().SendMessage(TTM_GETMAXTIPWIDTH)), row.nMaxWidth);
    }
    TOOLINFO info = {};
    info.cbSize = sizeof(info);
    info.hwnd = combo.m_hWnd;
    info.uId = CVzComboBoxBase::kTooltipId;
    ASSERT_TRUE(combo.GetTooltipCtrl().SendMessage(TTM_GETTOOLINFO, 0, reinterpret_cast<LPARAM>(&info)));
    CRect rcClient;
    combo.GetClientRect(&rcClient);
    EXPECT_EQ(CRect(info.rect), rcClient);
}

} // namespace
