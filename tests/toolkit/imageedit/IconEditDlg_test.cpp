// The icon editor dialog run modally with a script inside its loop: the start zoom, OK without a change
// cancels, a drawn pixel comes back in the icon, the Undo and Redo texts, the settings string, Escape
// first choosing the selection tool, the keypad zoom, the transparency pattern, the action names, and a
// picture of the dialog.
#include "tests/TestPaths.h"
#include "tests/support/PngWriter.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/WindowTestHarness.h"
#include "tests/toolkit/imageedit/ImageEditTestSupport.h"
#include "toolkit/imageedit/VzIconEditDlg.h"
#include "toolkit/imageedit/res/ImageEditResource.h"
#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0);
constexpr TCHAR kSection[] = _T("IconEditorTest");

class CScriptedIconEditDlg : public CVzIconEditDlg
{
public:
    static constexpr UINT kMsgRunScript = WM_APP + 66;
    std::function<void(CScriptedIconEditDlg&)> m_script;

protected:
    BOOL OnInitDialog() override
    {
        const BOOL bResult = CVzIconEditDlg::OnInitDialog();
        PostMessage(kMsgRunScript);
        return bResult;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != kMsgRunScript)
            return CVzIconEditDlg::WindowProc(message, wParam, lParam);
        // The modal loop shows a dialog without WS_VISIBLE at its first idle moment, after this message.
        ShowWindow(SW_SHOW);
        if (!WindowTest::Activate(m_hWnd))
            ADD_FAILURE() << "the icon editor did not become the foreground window";
        else if (m_script)
            m_script(*this);
        // A script that leaves the dialog open ends it, so a failing step cannot hang the run.
        if (ContinueModal())
            EndDialog(0x7777);
        return 0;
    }
};

// A command's update as a tool bar or menu item would receive it.
class CRecordingCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn) override { m_bEnabled = bOn != FALSE; }
    void SetCheck(int nCheck) override { m_nCheck = nCheck; }
    void SetText(LPCTSTR lpszText) override { m_strText = lpszText; }
    bool m_bEnabled = false;
    int m_nCheck = -1;
    CString m_strText;
};

CRecordingCmdUI Update(CVzIconEditDlg& dialog, UINT nID)
{
    CRecordingCmdUI ui;
    ui.m_nID = nID;
    dialog.OnUpdateEditCommand(nID, &ui);
    return ui;
}

void IconOfSize(CVzCmdIcon& icon, int cx, int cy)
{
    ASSERT_TRUE(icon.AssignFromHBitmap(ImageEditTest::MakeImage(cx, cy, kWhite)));
}

void ClickEditorPixel(CVzImageEditWnd& editor, POINT pt)
{
    CPoint ptClient;
    editor.ImageToClient(ptClient, pt.x, pt.y, false);
    POINT ptScreen = {ptClient.x + editor.GetZoom() / 2, ptClient.y + editor.GetZoom() / 2};
    editor.ClientToScreen(&ptScreen);
    WindowTest::SendMouse(ptScreen);
    WindowTest::SendMouse(ptScreen, MOUSEEVENTF_LEFTDOWN);
    WindowTest::SendMouse(ptScreen, MOUSEEVENTF_LEFTUP);
    WindowTest::PumpUntilIdle();
}

class IconEditDlgTest : public ::testing::Test
{
protected:
    void TearDown() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Zem8Tests"); }
};

} // namespace

TEST_F(IconEditDlgTest, StartZoomFromTheIconSize)
{
    struct Case
    {
        int cx, cy, nZoom;
    };
    for (const Case& c : {Case{16, 16, 8}, Case{32, 32, 4}, Case{48, 48, 2}, Case{64, 64, 2}, Case{65, 65, 1},
                          Case{100, 20, 4}})
        EXPECT_EQ(CVzIconEditDlg::stat_StartZoom(CSize(c.cx, c.cy)), c.nZoom) << c.cx << " x " << c.cy;
}

// A tool's drop-down holds the items of its menu resource, in the menu it opens and as a sub-menu of
// another menu.
TEST_F(IconEditDlgTest, AToolsDropDownHoldsItsMenusItems)
{
    CScriptedIconEditDlg dialog;
    IconOfSize(dialog.m_icon, 16, 16);
    int nItems = -1;
    dialog.m_script = [&nItems](CScriptedIconEditDlg& dlg) {
        CVzToolControlBar& bar = dlg.m_wndToolBar;
        CVzBarButton* pButton = bar.GetButton(bar.CommandToIndex(ID_VZ_ICONEDIT_ZOOM));
        ASSERT_NE(pButton, nullptr);
        auto* pPopup = new CVzPopupMenuWnd;
        ASSERT_TRUE(pPopup->CreateRootMenu(dlg.m_hWnd));
        ASSERT_TRUE(pButton->PutToPopupMenu(pPopup));
        CVzPopupMenuWnd* pSubMenu = pPopup->ItemGetCount() == 1 ? pPopup->ItemGetSubMenu(0) : nullptr;
        nItems = pSubMenu ? pSubMenu->ItemGetCount() : -1;
        delete pPopup;
    };
    dialog.DoModal();
    EXPECT_GT(nItems, 1);
}

TEST_F(IconEditDlgTest, EmptyIconCancelsAtOnce)
{
    CVzIconEditDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// OK without a change ends with Cancel; one drawn pixel ends with OK and comes back in the icon, whose
// other pixels stay as they were.
TEST_F(IconEditDlgTest, OkReturnsTheEditedIcon)
{
    CScriptedIconEditDlg unchanged;
    IconOfSize(unchanged.m_icon, 16, 16);
    unchanged.m_script = [](CScriptedIconEditDlg& dialog) {
        EXPECT_EQ(dialog.m_wndEditor.GetZoom(), 8);
        dialog.SendMessage(WM_COMMAND, IDOK);
    };
    EXPECT_EQ(unchanged.DoModal(), IDCANCEL);

    CScriptedIconEditDlg dialog;
    IconOfSize(dialog.m_icon, 16, 16);
    dialog.m_script = [](CScriptedIconEditDlg& dlg) {
        EXPECT_FALSE(Update(dlg, ID_VZ_ICONEDIT_UNDO).m_bEnabled);
        dlg.SendMessage(WM_COMMAND, ID_VZ_ICONEDIT_PENCIL);
        EXPECT_TRUE(Update(dlg, ID_VZ_ICONEDIT_PENCIL).m_nCheck == 1);
        ClickEditorPixel(dlg.m_wndEditor, {3, 4});
        const CRecordingCmdUI undo = Update(dlg, ID_VZ_ICONEDIT_UNDO);
        EXPECT_TRUE(undo.m_bEnabled);
        EXPECT_EQ(CString(undo.m_strText), CString(_T("&Undo Pencil Drawing")));
        dlg.SendMessage(WM_COMMAND, ID_VZ_ICONEDIT_UNDO);
        EXPECT_EQ(CString(Update(dlg, ID_VZ_ICONEDIT_REDO).m_strText), CString(_T("&Redo Pencil Drawing")));
        dlg.SendMessage(WM_COMMAND, ID_VZ_ICONEDIT_REDO);
        const CRect rcSelection(2, 2, 9, 7);
        dlg.m_wndEditor.SelectRect(&rcSelection, true);
        EXPECT_EQ(CString(dlg.m_wndSizeLabel.m_strFormat), CString(_T(" %d x %d ")));
        CString strSize;
        dlg.m_wndSizeLabel.GetWindowText(strSize);
        EXPECT_EQ(strSize, CString(_T(" 7 x 5 ")));
        const std::filesystem::path path =
            zem8test::BinaryPath("tests/toolkit/imageedit/pictures/icon_editor.png");
        std::filesystem::create_directories(path.parent_path());
        ::RedrawWindow(dlg.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        WindowTest::PumpUntilIdle();
        WindowTest::CCapture capture;
        EXPECT_TRUE(WindowTest::CaptureWindow(dlg.m_hWnd, capture, FALSE));
        EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring()));

        dlg.SendMessage(WM_COMMAND, IDOK);
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    HBITMAP hBitmap = nullptr;
    COLORREF clrKey = 0;
    ASSERT_TRUE(dialog.m_icon.CreateColorKeyedHBitmap(&hBitmap, &clrKey, nullptr, nullptr));
    int cx = 0, cy = 0;
    const auto pixels = ImageEditTest::ReadPixels(hBitmap, cx, cy);
    ::DeleteObject(hBitmap);
    ASSERT_EQ(cx, 16);
    EXPECT_EQ(pixels[size_t(4 * 16 + 3)], kBlack);
    EXPECT_EQ(pixels[0], kWhite);
}

// Escape first picks the selection tool, then cancels.
TEST_F(IconEditDlgTest, EscapeChoosesSelectionThenCancels)
{
    CScriptedIconEditDlg dialog;
    IconOfSize(dialog.m_icon, 32, 32);
    dialog.m_script = [](CScriptedIconEditDlg& dlg) {
        EXPECT_EQ(dlg.m_wndEditor.GetZoom(), 4);
        dlg.SendMessage(WM_COMMAND, ID_VZ_ICONEDIT_PENCIL);
        dlg.m_wndEditor.SetFocus();
        WindowTest::SendKeys({{VK_ESCAPE, true}, {VK_ESCAPE, false}});
        WindowTest::PumpUntilIdle();
        EXPECT_EQ(dlg.m_wndEditor.GetTool(), CVzImageEditWnd::kToolSelect);
        WindowTest::SendKeys({{VK_ESCAPE, true}, {VK_ESCAPE, false}});
        WindowTest::PumpUntilIdle();
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// Every key-down of the dialog goes to the editor's shortcuts first, wherever the focus is: a tool
// letter on the palette, a zoom key on OK, Escape on Cancel choosing the selection tool.
TEST_F(IconEditDlgTest, TheEditorsKeysWorkWhereverTheFocusIs)
{
    CScriptedIconEditDlg dialog;
    IconOfSize(dialog.m_icon, 32, 32);
    dialog.m_script = [](CScriptedIconEditDlg& dlg) {
        struct Case
        {
            const char* pszWhat;
            CWnd& focus;
            std::vector<WORD> chord;
            std::function<bool()> done;
        };
        CVzImageEditWnd& editor = dlg.m_wndEditor;
        const auto ToolIs = [&editor](int nTool) { return [&editor, nTool] { return editor.GetTool() == nTool; }; };
        const Case cases[] = {
            {"P on the palette", dlg.m_wndPalette, {'P'}, ToolIs(CVzImageEditWnd::kToolPencil)},
            {"Ctrl+2 on OK", dlg.m_wndOK, {VK_CONTROL, '2'}, [&editor] { return editor.GetZoom() == 2; }},
            {"Escape on Cancel", dlg.m_wndCancel, {VK_ESCAPE}, ToolIs(CVzImageEditWnd::kToolSelect)},
        };
        for (const Case& c : cases) {
            c.focus.SetFocus();
            ASSERT_EQ(::GetFocus(), c.focus.m_hWnd) << c.pszWhat;
            WindowTest::SendChord(c.chord);
            EXPECT_TRUE(WindowTest::WaitUntil(c.done)) << c.pszWhat << " did not reach the editor";
            ASSERT_TRUE(dlg.ContinueModal()) << c.pszWhat << " ended the dialog";
        }
    };
    EXPECT_EQ(dialog.DoModal(), 0x7777);
}

// Enter on a focused button presses that button before the editor sees the key: on Cancel the drawn
// change is dropped (the editor's Enter would keep it), on OK it is kept.
TEST_F(IconEditDlgTest, EnterOnAFocusedButtonPressesThatButton)
{
    for (const bool bOnCancel : {true, false}) {
        CScriptedIconEditDlg dialog;
        IconOfSize(dialog.m_icon, 16, 16);
        dialog.m_script = [bOnCancel](CScriptedIconEditDlg& dlg) {
            dlg.SendMessage(WM_COMMAND, ID_VZ_ICONEDIT_PENCIL);
            ClickEditorPixel(dlg.m_wndEditor, {3, 4});
            ASSERT_NE(dlg.m_wndEditor.GetUndoCount(), 0);
            CWnd& button = bOnCancel ? static_cast<CWnd&>(dlg.m_wndCancel) : dlg.m_wndOK;
            button.SetFocus();
            ASSERT_EQ(::GetFocus(), button.m_hWnd);
            WindowTest::SendChord({VK_RETURN});
            EXPECT_TRUE(WindowTest::WaitUntil([&] { return !dlg.ContinueModal(); })) << "Enter ended nothing";
        };
        EXPECT_EQ(dialog.DoModal(), bOnCancel ? IDCANCEL : IDOK) << (bOnCancel ? "on Cancel" : "on OK");
    }
}

// The settings string is taken only with sixteen numbers, value by value within its ranges.
TEST_F(IconEditDlgTest, SettingsString)
{
    CScriptedIconEditDlg dialog;
    IconOfSize(dialog.m_icon, 16, 16);
    dialog.m_script = [](CScriptedIconEditDlg& dlg) {
        EXPECT_FALSE(dlg.ApplySettings(_T("4,0,0,255,16777215,2,6,19,21,33,38,43,48,53,58")));
        EXPECT_EQ(dlg.m_wndEditor.GetZoom(), 8);
        EXPECT_TRUE(dlg.ApplySettings(_T("4,0,0,255,16777215,2,6,19,21,33,38,43,48,53,58,1")));
        EXPECT_EQ(dlg.m_wndEditor.GetZoom(), 4);
        EXPECT_EQ(dlg.m_wndEditor.GetTool(), CVzImageEditWnd::kToolFill);
        EXPECT_EQ(dlg.m_nRemembered[CVzIconEditDlg::kBrush], 6);
        EXPECT_EQ(dlg.m_nRemembered[CVzIconEditDlg::kEllipseFilled], 58);
        // Red is no palette cell of a white icon: the foreground stays.
        EXPECT_EQ(dlg.m_wndEditor.GetForegroundColor(), kBlack);
        EXPECT_NE(dlg.m_wndEditor.GetEditStyle() & CVzImageEditWnd::kStyleGrid, 0u);
        EXPECT_EQ(dlg.FormatSettings(), CString(_T("4,0,0,0,16777215,2,6,19,21,33,38,43,48,53,58,1")));
        dlg.SendMessage(WM_COMMAND, IDCANCEL);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(IconEditDlgTest, AColourPickedInThePaletteReachesTheEditor)
{
    CScriptedIconEditDlg dialog;
    IconOfSize(dialog.m_icon, 16, 16);
    dialog.m_script = [](CScriptedIconEditDlg& dlg) {
        // Cells of the palette other than the editor's present colours.
        const CArray<COLORREF, COLORREF>& colors = dlg.m_wndPalette.GetColors();
        COLORREF clrFore = CLR_NONE, clrBack = CLR_NONE;
        for (INT_PTR i = 0; i < colors.GetSize(); ++i) {
            if (clrFore == CLR_NONE && colors[i] != dlg.m_wndEditor.GetForegroundColor())
                clrFore = colors[i];
            if (clrBack == CLR_NONE && colors[i] != dlg.m_wndEditor.GetBackgroundColor())
                clrBack = colors[i];
        }
        ASSERT_NE(clrFore, CLR_NONE);
        ASSERT_NE(clrBack, CLR_NONE);
        dlg.m_wndPalette.SetForegroundColor(clrFore, true);
        dlg.m_wndPalette.SetBackgroundColor(clrBack, true);
        EXPECT_EQ(dlg.m_wndEditor.GetForegroundColor(), clrFore);
        EXPECT_EQ(dlg.m_wndEditor.GetBackgroundColor(), clrBack);
        EXPECT_EQ(dlg.m_wndPalette.GetForegroundColor(), clrFore);
        dlg.SendMessage(WM_COMMAND, IDCANCEL);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// The transparency pattern: white with a silver band three pixels wide running down to the right.
TEST_F(IconEditDlgTest, TransparencyPatternIsASilverBandRunningDownToTheRight)
{
    // The silver columns of each row, top to bottom.
    static constexpr int kSilverColumns[8][3] = {{5, 6, 7}, {0, 6, 7}, {0, 1, 7}, {0, 1, 2},
                                                 {1, 2, 3}, {2, 3, 4}, {3, 4, 5}, {4, 5, 6}};
    CScriptedIconEditDlg dialog;
    IconOfSize(dialog.m_icon, 16, 16);
    dialog.m_script = [](CScriptedIconEditDlg& dlg) {
        int cx = 0, cy = 0;
        const auto pixels = ImageEditTest::ReadPixels(HBITMAP(dlg.m_bmpPattern.GetSafeHandle()), cx, cy);
        dlg.SendMessage(WM_COMMAND, IDCANCEL);
        ASSERT_EQ(cx, 8);
        ASSERT_EQ(cy, 8);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const int* pRow = kSilverColumns[y];
                const bool bSilver = std::find(pRow, pRow + 3, x) != pRow + 3;
                EXPECT_EQ(pixels[size_t(y * 8 + x)], bSilver ? RGB(192, 192, 192) : kWhite) << x << "," << y;
            }
        }
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// Keypad + and - step the zoom but never up to the largest zoom, nor below 1.
TEST_F(IconEditDlgTest, KeypadPlusAndMinusStepTheZoomWithinOneToFifteen)
{
    struct Case
    {
        int nZoom;
        WORD nKey;
        int nExpected;
    };
    CScriptedIconEditDlg dialog;
    IconOfSize(dialog.m_icon, 16, 16);
    dialog.m_script = [](CScriptedIconEditDlg& dlg) {
        dlg.m_wndEditor.SetFocus();
        for (const Case& c : {Case{14, VK_ADD, 15}, Case{15, VK_ADD, 15}, Case{16, VK_SUBTRACT, 15},
                              Case{2, VK_SUBTRACT, 1}, Case{1, VK_SUBTRACT, 1}}) {
            dlg.m_wndEditor.SetZoom(c.nZoom, true);
            WindowTest::SendKeys({{c.nKey, true}, {c.nKey, false}});
            WindowTest::PumpUntilIdle();
            EXPECT_EQ(dlg.m_wndEditor.GetZoom(), c.nExpected) << "zoom " << c.nZoom << " key " << c.nKey;
        }
        dlg.SendMessage(WM_COMMAND, IDCANCEL);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// History actions have names for the Undo and Redo items; the palette names its transparent cell.
TEST_F(IconEditDlgTest, ActionNamesAndTheTransparentCellsTip)
{
    CVzIconEditDlg dialog;
    struct Case
    {
        int nAction;
        const TCHAR* pszName;
    };
    for (const Case& c : {Case{-1, _T("")}, Case{0, _T("")}, Case{2, _T("Image Resizing")},
                          Case{9, _T("Rectangle Drawing")}, Case{11, _T("Rectangle Drawing")},
                          Case{14, _T("Rounded Rectangle Drawing")}, Case{15, _T("Ellipse Drawing")},
                          Case{19, _T("Selection Delete")}, Case{22, _T("Paste From Clipboard")}, Case{23, _T("")}})
        EXPECT_EQ(dialog.GetActionName(c.nAction), CString(c.pszName)) << c.nAction;

    dialog.m_wndPalette.m_clrTransparent = RGB(1, 2, 3);
    CString strTip;
    dialog.m_wndPalette.GetTipText(strTip, 0, 0, 0, CRect(), RGB(1, 2, 3));
    EXPECT_EQ(strTip, CString(_T("Transparent")));
    dialog.m_wndPalette.GetTipText(strTip, 0, 0, 0, CRect(), RGB(0x12, 0xAB, 0x0F));
    EXPECT_EQ(strTip, CString(_T("#12AB0F")));
}
