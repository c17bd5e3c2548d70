// What the tool-bar field tests share: a frame with a tool bar holding two plain buttons and the fields
// under test, the registered messages and commands the frame receives, and scripted real input that
// runs inside the fields' modal loops (the editor's and the drop-down's).
#pragma once

#include "framework/include/afxwin.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "toolkit/bars/commandbars/VzToolControlBar.h"

class CVzBarButton;
class CVzPaintManager;

namespace ToolFieldsTest {

// Command ids of the bar's buttons.
constexpr UINT kConnectCmd = 32801, kReadCmd = 32802, kTextFieldCmd = 32810, kComboFieldCmd = 32811,
               kDateFieldCmd = 32812;

class CFieldFrame : public CFrameWnd
{
public:
    // Registered messages with their lParam, in arrival order.
    std::vector<std::pair<UINT, LPARAM>> m_messages;
    std::vector<UINT> m_commands;
    // The first day of every final choice of a calendar that reached the frame.
    std::vector<COleDateTime> m_pickedDays;
    // The item-covering notifications of bar buttons: the button, its event and whether it came
    // without a menu and item index, as a bar button's must.
    struct Covering
    {
        CObject* pButton;
        int nEvent;
        bool bAsBarButton;
    };
    std::vector<Covering> m_coverings;
    // The frame's answer to them: keep the button's tip away.
    bool m_bSuppressTips = false;

    int CountOf(UINT nMsg) const;

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
};

class FieldBarTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Puts the buttons on the bar (after the two plain buttons) and lays it out again.
    void AddButton(CVzBarButton* pButton);
    // A point of the bar's client area on the screen.
    POINT ScreenPoint(CPoint ptClient) const;
    // Clicks with real input at a client point of the bar while the steps run inside whatever modal
    // loop the click opens. Steps left when the loop is over are dropped; an editor still open after
    // the last step is cancelled, so a test never hangs.
    void ClickWithSteps(CPoint ptClient, std::vector<std::function<void()>> steps);
    // Runs the call with the steps going on inside it, as above.
    void RunWithSteps(const std::function<void()>& call, std::vector<std::function<void()>> steps);
    // Writes the frame with the pop-ups named under the build tree's picture folder.
    bool WritePicture(const char* pszName, const std::vector<HWND>& popups = {});
    void SetTheme(CVzPaintManager* pTheme);

    CFieldFrame* m_pFrame = nullptr;
    HWND m_hWndFrame = nullptr;
    CVzToolControlBar* m_pBar = nullptr;
};

// Real input for the steps; it is handled by the modal loop the step runs in.
void TypeKeys(std::initializer_list<WORD> keys);
void ClickScreen(POINT ptScreen);

} // namespace ToolFieldsTest
