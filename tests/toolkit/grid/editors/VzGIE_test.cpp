// The in-place editor template's message translation: the cell is offered each message until the edit
// begins to end, while the control's own translation decides every message, an ending editor's too.
#include <gtest/gtest.h>

#include "toolkit/grid/editors/VzGIE.h"

namespace {

class CTranslatingControl : public CWnd
{
public:
    BOOL PreTranslateMessage(MSG*) override
    {
        ++m_nTranslated;
        return FALSE;
    }
    int m_nTranslated = 0;
};

class CListeningCell : public CVzGridCell
{
public:
    bool OnEditorMessage(const GridCellPlace&, MSG&, HWND) override
    {
        ++m_nOffered;
        return false;
    }
    int m_nOffered = 0;
};

class CTestEditor : public CVzGIE<CTranslatingControl>
{
public:
    using CVzGIE<CTranslatingControl>::CVzGIE;
    using CVzGIE<CTranslatingControl>::BeginEnding;
    COLORREF GetEditorBackgroundColor() const override { return COLORREF(-1); }
    void EndEdit(bool, UINT) override {}
};

TEST(VzGIE, AnEndingEditorStillLetsItsControlTranslate)
{
    CListeningCell cell;
    CTestEditor editor(nullptr, GridCellPlace(), &cell, CRect(0, 0, 40, 20), -1, -1);
    MSG msg = {};
    msg.message = WM_KEYDOWN;
    msg.wParam = 'A';
    EXPECT_FALSE(editor.PreTranslateMessage(&msg));
    EXPECT_EQ(1, cell.m_nOffered);
    EXPECT_EQ(1, editor.m_nTranslated);

    ASSERT_TRUE(editor.BeginEnding());
    EXPECT_FALSE(editor.PreTranslateMessage(&msg));
    EXPECT_EQ(1, cell.m_nOffered) << "the cell is no longer asked";
    EXPECT_EQ(2, editor.m_nTranslated) << "the control still decides";
}

} // namespace
