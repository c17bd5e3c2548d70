// What the tree tests share: a top-most parent window that records the tree's notifications and answers
// them as a test asks, a fixture that makes a tree in it, and helpers that click parts of items, press
// keys as a user does and write pictures.
#pragma once

#include "toolkit/controls/tree/VzTreeCtrl.h"
#include "toolkit/controls/tree/VzTreeCtrlItemInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TreeTest {

struct Notice
{
    UINT code;
    HTREEITEM item;
    bool hasText; // the notice carried a text (TVIF_TEXT with a non-null pointer)
    std::wstring text;
};

class CTreeParent : public CWnd
{
public:
    // Shows the parent and makes it the foreground window; false when either failed.
    bool CreateShown(int nWidth = 420, int nHeight = 300);
    void Reset();
    int Count(UINT code) const;
    const Notice* Last(UINT code) const;

    std::vector<Notice> notices;
    std::vector<LPARAM> delayedFocus; // lParam of each delayed-focus message
    std::vector<WORD> commands;       // WM_COMMAND ids
    // Answers: non-zero vetoes TVN_BEGINLABELEDITW / TVN_ITEMEXPANDINGW, accepts TVN_ENDLABELEDITW.
    LRESULT beginEditAnswer = 0, endEditAnswer = 1, expandingAnswer = 0, clickAnswer = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// Made once for the whole program: hiding an active window costs Wine a wait for a window manager.
CTreeParent& SharedParent();

// A tree with a derived class's hooks recorded.
class CRecordingTree : public CVzTreeCtrl
{
public:
    std::vector<std::pair<HTREEITEM, UINT>> contextMenus;

protected:
    void OnItemContextMenu(HTREEITEM hItem, int x, int y, UINT nHit) override
    {
        contextMenus.emplace_back(hItem, nHit);
    }
};

class TreeFixture : public ::testing::Test
{
protected:
    static constexpr DWORD kBaseStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES |
                                        TVS_LINESATROOT | TVS_SHOWSELALWAYS;

    void SetUp() override;
    void TearDown() override;
    bool CreateTree(DWORD dwStyle = kBaseStyle, int nWidth = 300, int nHeight = 220);

    HTREEITEM Add(LPCWSTR text, HTREEITEM parent = TVI_ROOT);
    CVzTreeCtrl::TREEITEMINFO_t& Info(HTREEITEM item) { return tree.ItemInfoRef(item); }
    // The centre of a part of an item (client coordinates).
    CPoint PartCentre(HTREEITEM item, int part);
    // A press and a release (sent) on the part, with key flags.
    void Click(HTREEITEM item, int part, UINT keys = 0);
    void Press(HTREEITEM item, int part, UINT message, UINT keys = 0);
    // The selected items' labels in display order, joined by blanks.
    std::string Selection();
    std::string Label(HTREEITEM item);
    // Real key input to the focused window: each key goes down in order and up in reverse.
    void Chord(const std::vector<WORD>& keys);
    void Focus();

    CTreeParent& parent = SharedParent();
    CRecordingTree tree;
};

// The window's picture as <build>/tests/toolkit/controls/pictures/<name>.png; answers the path.
std::wstring WritePicture(HWND hWnd, const std::wstring& name);

} // namespace TreeTest
