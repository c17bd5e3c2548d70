// A themed frame with a ribbon bar for the customize-state and options-dialog tests: Home
// (Clipboard: Paste, Cut, Copy) and Insert (Tables: Table), a file menu (New), a quick access
// toolbar of Save, Undo and Redo, and a command profile that knows every command.
#pragma once

#include "tests/support/WindowTestHarness.h"
#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/controls/frame/VzNCW.h"
#include "toolkit/ribbon/bar/VzRibbonBar.h"
#include "toolkit/ribbon/buttons/VzRibbonButton.h"
#include "toolkit/ribbon/nodes/VzRibbonNodeKinds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ribbon_test {

struct RibbonTree
{
    RibbonTree();
    CVzRibbonNode root;
    CVzRibbonNodeQuickAccessButtonsCollection* pQuick = nullptr;
};

class CRibbonFrame : public CVzNCW<CFrameWnd>
{
public:
    CRibbonFrame() { m_bar.m_bKeepObjectOnDestroy = true; }
    CVzRibbonBar m_bar;
};

// Ends open menus and pressed buttons (a pressed button must not outlive its bar), destroys the frame,
// which deletes it with its bar, and the command profile.
void CloseFrame(CWnd* pFrame, LPCTSTR lpszProfile);

// Where the screen's caption of the bar's frame departs from the frame's own painting of it: at the
// caption buttons and in the title's rectangle, the parts the bar must leave as the frame paints them.
// Empty when they agree; otherwise which part and how many of its pixels differ.
std::string CaptionDifference(CVzRibbonBar& bar);

// How the caption of a bar that shares its frame's caption departs from what it should show: the bar
// paints the frame's caption buttons and title as the frame paints them, and the screen shows the
// bar's file and quick access buttons as the bar paints them. Empty when all agree; otherwise each
// part that differs, with the count of its differing pixels.
std::string CaptionDifference(CVzRibbonBar& bar);

// What the quick access toolbar shows of its commands: each button's id, hidden ones negated.
std::vector<int> QuickAccessState(const CVzRibbonBar& bar);

class RibbonFrameTest : public testing::Test
{
protected:
    static constexpr LPCTSTR kProfile = L"RibbonFrameTest";
    static constexpr UINT kCommands[] = {101, 102, 103, 201, 501, 900, 901, 902};

    void SetUp() override;
    void TearDown() override;
    // The frame with the bar built from a new tree, shown and laid out.
    void Open(DWORD dwExStyle = 0);
    void Close();
    CVzRibbonBar& Bar() { return m_pFrame->m_bar; }
    // The page's button of the command (groups' children included).
    CVzBarButton* ButtonOf(UINT nCmdId);

    std::unique_ptr<RibbonTree> m_tree;
    CRibbonFrame* m_pFrame = nullptr;
};

} // namespace ribbon_test
