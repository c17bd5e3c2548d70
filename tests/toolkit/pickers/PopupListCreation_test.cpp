// A pop-up list whose window cannot be made (the menu has none to hold it): the menu is left without a
// control and the list object is deleted once, by whoever owns it at that moment.
#include <gtest/gtest.h>

#include "tests/support/HeapWatch.h"
#include "toolkit/pickers/VzPopupListBoxMenuWnd.h"
#include "toolkit/pickers/VzPopupUndoRedoMenuWnd.h"

#include <functional>

namespace {

TEST(PopupListCreation, AListWhoseWindowCannotBeMadeIsDeletedOnce)
{
    CVzPopupListBoxMenuWnd listMenu;
    CVzPopupUndoRedoMenuWnd undoMenu;
    const struct
    {
        const char* name;
        std::function<HWND()> create;
    } rows[] = {
        {"list-box menu", [&] { return listMenu.CreateControl(CRect(0, 0, 120, 90)); }},
        {"undo/redo menu", [&] { return undoMenu.CreateControl(CRect(0, 0, 120, 90)); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        HeapWatch::CFreedBlocks freed;
        EXPECT_EQ(nullptr, row.create());
        EXPECT_EQ(0, freed.DeletedAgain()) << "the list was deleted twice";
        EXPECT_EQ(0, freed.WrittenAfterDelete()) << "the list was written after its delete";
    }
    EXPECT_EQ(nullptr, listMenu.GetListBox());
    EXPECT_EQ(nullptr, undoMenu.GetListBox());
}

} // namespace
