// Command profile imports: a menu resource with a sub-menu, a toolbar resource with its strip, and a
// live common-control toolbar with its image list.
#include "framework/include/afxwin.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <vector>

#include "tests/toolkit/core/resources/CmdTestResources.h"
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdProfile.h"

namespace {

// Key colour handed to the toolbar import. The first pixel of each button in the strip is expected
// to have this colour and to come out with alpha 0.
constexpr COLORREF kMagenta = RGB(255, 0, 255);
// The colours of the three buttons of the test toolbar strip.
constexpr COLORREF kStripColors[] = {RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255)};

// GetPixelColor returns the colour and writes the alpha through its third argument. Returning only
// the alpha lets the checks below stay single expressions.
BYTE AlphaAt(const CVzCmdIcon* pIcon, int x, int y)
{
    BYTE alpha = 0;
    pIcon->GetNormalImage().GetPixelColor(x, y, &alpha);
    return alpha;
}

TEST(CmdProfileImport, AMenuResourceRegistersItsCommandsWithTextsAcceleratorsAndTips)
{
    CVzCmdProfile profile;
    ASSERT_TRUE(profile.UpdateFromMenu(IDR_CMD_TEST_MENU, false, true));
    EXPECT_EQ(profile.GetCmdCount(), 4) << "popups themselves are no commands";
    // Expected state of each command after the import. The last row shows that a tab inside the
    // menu text survives, while the accelerator is still split off into its own field.
    const struct
    {
        UINT id;
        const wchar_t *menu, *accel, *status, *tip;
    } rows[] = {
        {ID_CMD_TEST_OPEN, L"&Open...", L"Ctrl+O", L"Opens an existing document", L"Open"},
        {ID_CMD_TEST_SAVE, L"&Save", L"", L"Saves the document", L"Save"},
        {ID_CMD_TEST_RECENT, L"&1 First file", L"", L"", L""},
        {ID_CMD_TEST_PRINT, L"Tab\there", L"Ctrl+Shift+P", L"Prints the document", L""},
    };
    for (const auto& row : rows) {
        const CVzCmdItem* pItem = profile.CmdGetPtr(row.id);
        // The assertion ends the test on a missing command, because the checks below dereference
        // the pointer.
        ASSERT_NE(pItem, nullptr) << row.id;
        EXPECT_STREQ(pItem->m_sMenuText, row.menu) << row.id;
        EXPECT_STREQ(pItem->m_sAccelText, row.accel) << row.id;
        EXPECT_STREQ(pItem->m_sTipStatus, row.status) << row.id;
        EXPECT_STREQ(pItem->m_sTipTool, row.tip) << row.id;
        EXPECT_STREQ(pItem->m_sToolbarText, L"") << row.id;
    }
    EXPECT_FALSE(profile.UpdateFromMenu(IDR_CMD_TEST_MENU + 900));
}

TEST(CmdProfileImport, MenuHandlesAreCheckedAndImportedWithOrWithoutRecursion)
{
    CVzCmdProfile profile;
    EXPECT_FALSE(profile.UpdateFromMenuHandle(nullptr));
    // A non-null value that is no menu handle, so a mere null check in the import would not be
    // enough to pass.
    EXPECT_FALSE(profile.UpdateFromMenuHandle(reinterpret_cast<HMENU>(0x12345)));
    CMenu popup, sub;
    ASSERT_TRUE(popup.CreatePopupMenu());
    EXPECT_TRUE(profile.UpdateFromMenuHandle(popup)) << "an empty menu";
    ASSERT_TRUE(sub.CreatePopupMenu());
    sub.AppendMenu(MF_STRING, 21, L"Inner");
    // The tab separates text from accelerator, and white space around both halves has to go: "
    // Outer\r\n" becomes "Outer" and "Alt+X " becomes "Alt+X".
    popup.AppendMenu(MF_STRING, 20, L"  Outer\r\n\tAlt+X ");
    popup.AppendMenu(MF_SEPARATOR);
    // Detach gives up the CMenu's ownership. Once appended, the sub-menu is destroyed together
    // with its parent, so a still attached CMenu would destroy it a second time.
    popup.AppendMenu(MF_POPUP, UINT_PTR(sub.Detach()), L"Sub");
    // This id has its top bit set, a range in which commands cannot be registered, so the entry
    // must not raise the count checked below.
    popup.AppendMenu(MF_STRING, 0x80000022, L"Never");
    // With the third argument false the import stays on the top level. Only id 20 counts: the
    // separator, the sub-menu with id 21 and the top-bit id are passed over.
    ASSERT_TRUE(profile.UpdateFromMenuHandle(popup, false, false, false));
    EXPECT_EQ(profile.GetCmdCount(), 1);
    EXPECT_STREQ(profile.CmdGetPtr(20)->m_sMenuText, L"Outer");
    EXPECT_STREQ(profile.CmdGetPtr(20)->m_sAccelText, L"Alt+X");
    // Only the third argument differs from the call above, so finding id 21 proves that it
    // switches the descent into sub-menus.
    ASSERT_TRUE(profile.UpdateFromMenuHandle(popup, false, true, false));
    EXPECT_TRUE(profile.CmdIsRegistered(21));

    // Replacing takes the new texts; registering again without replacing keeps the old ones.
    popup.ModifyMenu(0, MF_BYPOSITION | MF_STRING, 20, L"Renamed");
    profile.UpdateFromMenuHandle(popup, false, false, false);
    EXPECT_STREQ(profile.CmdGetPtr(20)->m_sMenuText, L"Outer");
    // The second argument is now true. The id is still 20, so the existing command takes the new
    // text.
    profile.UpdateFromMenuHandle(popup, true, false, false);
    EXPECT_STREQ(profile.CmdGetPtr(20)->m_sMenuText, L"Renamed");
}

TEST(CmdProfileImport, AToolbarResourceGivesEveryButtonItsPartOfTheStrip)
{
    CVzCmdProfile profile;
    // Receives an array allocated by the import. The caller owns it and must release it with
    // delete[].
    UINT* pIds = nullptr;
    int nCount = -1;
    ASSERT_TRUE(profile.UpdateFromToolBarResource(MAKEINTRESOURCE(IDR_CMD_TEST_TOOLBAR), &pIds, &nCount,
                                                  false, true, kMagenta));
    ASSERT_EQ(nCount, 3);
    ASSERT_NE(pIds, nullptr);
    // The ids are copied and the array is freed before the next assertions, so a failing one
    // cannot leak it.
    const std::vector<UINT> ids(pIds, pIds + nCount);
    delete[] pIds;
    EXPECT_EQ(ids, (std::vector<UINT>{ID_CMD_TEST_OPEN, ID_CMD_TEST_SAVE, ID_CMD_TEST_PRINT}));
    EXPECT_EQ(profile.GetIconCount(), 3);
    // ids[k] is paired with kStripColors[k], which ties the order of the returned ids to the order
    // of the images in the strip.
    for (int k = 0; k < 3; ++k) {
        const CVzCmdIcon* pIcon = profile.CmdGetIconPtr(ids[k]);
        ASSERT_NE(pIcon, nullptr) << k;
        EXPECT_EQ(pIcon->GetSize().cx, 16) << k;
        EXPECT_EQ(pIcon->GetSize().cy, 15) << k;
        // (15, 14) is the last pixel of a 16x15 image. A part cut at the wrong offset or too small
        // would show another colour here.
        EXPECT_EQ(pIcon->GetNormalImage().GetPixelColor(15, 14), kStripColors[k]) << k;
        EXPECT_EQ(AlphaAt(pIcon, 0, 0), 0) << "magenta is transparent, button " << k;
        // The neighbour of the transparent corner must stay opaque, so the key colour affects
        // matching pixels and not the whole image.
        EXPECT_EQ(AlphaAt(pIcon, 1, 0), 255) << k;
    }
    EXPECT_STREQ(profile.CmdGetPtr(ID_CMD_TEST_OPEN)->m_sTipTool, L"Open");

    // Importing again replaces each command's icon in place.
    ASSERT_TRUE(profile.UpdateFromToolBarResource(MAKEINTRESOURCE(IDR_CMD_TEST_TOOLBAR)));
    EXPECT_EQ(profile.GetIconCount(), 3);
    // The same corner had alpha 0 after the first import. Reading 255 now proves that the stored
    // icon was really renewed, while the unchanged count shows that none was added.
    EXPECT_EQ(AlphaAt(profile.CmdGetIconPtr(ID_CMD_TEST_OPEN), 0, 0), 255) << "no key colour this time";
}

TEST(CmdProfileImport, AToolbarResourceNeedsBothPartsAndAllTheIdsItCounts)
{
    CVzCmdProfile profile;
    // Both outputs start with values that the call has to overwrite. The pointer is only compared,
    // not dereferenced.
    UINT* pIds = reinterpret_cast<UINT*>(1);
    int nCount = -1;
    EXPECT_FALSE(profile.UpdateFromToolBarResource(nullptr, &pIds, &nCount));
    // A failed import resets both outputs, so a caller may run delete[] on the pointer without
    // looking at the result first.
    EXPECT_EQ(pIds, nullptr);
    EXPECT_EQ(nCount, 0);
    EXPECT_FALSE(profile.UpdateFromToolBarResource(MAKEINTRESOURCE(IDR_CMD_TEST_BITMAP_ONLY)));
    EXPECT_FALSE(profile.UpdateFromToolBarResource(MAKEINTRESOURCE(IDR_CMD_TEST_MENU)));
    EXPECT_FALSE(profile.UpdateFromToolBarResource(MAKEINTRESOURCE(IDR_CMD_TEST_TRUNCATED)));
    // None of the refused imports may leave commands behind, so a resource has to be checked
    // before its first button is registered.
    EXPECT_EQ(profile.GetCmdCount(), 0);
}

// A top-level window holding a toolbar common control with three buttons and a separator.
class LiveToolbarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Registers the toolbar window class. Without it the CreateWindowEx call for
        // TOOLBARCLASSNAME could fail.
        INITCOMMONCONTROLSEX init = {sizeof(init), ICC_BAR_CLASSES};
        ASSERT_TRUE(InitCommonControlsEx(&init));
        // The frame lacks WS_VISIBLE, so the test does not put a window on the screen.
        m_hWndFrame = CreateWindow(L"STATIC", L"", WS_POPUP, 0, 0, 200, 60, nullptr, nullptr,
                                   GetModuleHandle(nullptr), nullptr);
        ASSERT_NE(m_hWndFrame, nullptr);
        m_hWndToolBar = CreateWindowEx(0, TOOLBARCLASSNAME, L"", WS_CHILD | TBSTYLE_LIST, 0, 0, 200, 30,
                                       m_hWndFrame, nullptr, GetModuleHandle(nullptr), nullptr);
        ASSERT_NE(m_hWndToolBar, nullptr);
        // The control must learn the size of TBBUTTON before buttons are added, because it uses
        // that size to tell which version of the structure it gets.
        SendMessage(m_hWndToolBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    }
    void TearDown() override
    {
        // Destroying the frame also destroys its child toolbar. The image list goes afterwards,
        // when no control uses it, and needs its own call because a toolbar does not free the list
        // it was given.
        DestroyWindow(m_hWndFrame);
        if (m_hImageList)
            ImageList_Destroy(m_hImageList);
    }

    // Fills the list in the order of kStripColors, so image index 0 is red, 1 is green and 2 is
    // blue.
    void AddImageList()
    {
        m_hImageList = ImageList_Create(16, 16, ILC_COLOR32, 3, 0);
        ASSERT_NE(m_hImageList, nullptr);
        for (COLORREF clr : kStripColors) {
            CVzBitmap image;
            ASSERT_TRUE(image.CreateFilled(clr, SIZE{16, 16}));
            HBITMAP hBitmap = image.CreateDibSection();
            ASSERT_GE(ImageList_Add(m_hImageList, hBitmap, nullptr), 0);
            // ImageList_Add copies the pixels, so the bitmap can be released at once.
            DeleteObject(hBitmap);
        }
        SendMessage(m_hWndToolBar, TB_SETIMAGELIST, 0, LPARAM(m_hImageList));
    }

    void AddButtons()
    {
        // Image indexes differ from button positions on purpose: the first button uses image 2 and
        // the third uses image 0. An import that counted positions would pick wrong icons. The
        // last button has no image at all.
        TBBUTTON buttons[] = {
            {2, ID_CMD_TEST_OPEN, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, INT_PTR(L"Open file")},
            {0, 0, 0, BTNS_SEP, {}, 0, 0},
            {0, ID_CMD_TEST_SAVE, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, INT_PTR(L"Save")},
            {I_IMAGENONE, ID_CMD_TEST_PRINT, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, INT_PTR(L"Print")},
        };
        ASSERT_TRUE(SendMessage(m_hWndToolBar, TB_ADDBUTTONS, 4, LPARAM(buttons)));
    }

    HWND m_hWndFrame = nullptr;
    HWND m_hWndToolBar = nullptr;
    HIMAGELIST m_hImageList = nullptr;
};

TEST_F(LiveToolbarTest, ButtonsBecomeCommandsWithToolbarTextsAndImageListIcons)
{
    AddImageList();
    AddButtons();
    CVzCmdProfile profile;
    // Registered beforehand with its own toolbar text. As the import runs without replacing, this
    // text must win over the button's "Save", while the command still gets its icon.
    profile.CmdAllocPtr(ID_CMD_TEST_SAVE)->m_sToolbarText = L"Kept";
    CWnd toolBar;
    toolBar.Attach(m_hWndToolBar);
    const bool bImported = profile.UpdateFromToolBar(&toolBar, false, true);
    // Detached before the first assertion, because an attached CWnd would destroy the fixture's
    // window when it goes out of scope. The result is therefore kept in bImported and checked
    // afterwards.
    toolBar.Detach();
    ASSERT_TRUE(bImported);
    EXPECT_EQ(profile.GetCmdCount(), 3);
    const struct
    {
        UINT id;
        const wchar_t* text;
        COLORREF iconColor;
    } rows[] = {{ID_CMD_TEST_OPEN, L"Open file", kStripColors[2]},
                {ID_CMD_TEST_SAVE, L"Kept", kStripColors[0]},
                {ID_CMD_TEST_PRINT, L"Print", COLORREF(-1)}};
    for (const auto& row : rows) {
        const CVzCmdItem* pItem = profile.CmdGetPtr(row.id);
        ASSERT_NE(pItem, nullptr) << row.id;
        EXPECT_STREQ(pItem->m_sToolbarText, row.text) << row.id;
        const CVzCmdIcon* pIcon = profile.CmdGetIconPtr(row.id);
        // COLORREF(-1) marks the row whose button has no image, for which no icon may be stored.
        if (row.iconColor == COLORREF(-1)) {
            EXPECT_EQ(pIcon, nullptr) << row.id;
            continue;
        }
        ASSERT_NE(pIcon, nullptr) << row.id;
        EXPECT_EQ(pIcon->GetSize().cx, 16) << row.id;
        EXPECT_EQ(pIcon->GetNormalImage().GetPixelColor(8, 8), row.iconColor) << row.id;
    }
    // The toolbar does not hold this text, so it must come from another source. It is the same
    // status text that the menu import yields for this id.
    EXPECT_STREQ(profile.CmdGetPtr(ID_CMD_TEST_OPEN)->m_sTipStatus, L"Opens an existing document");
}

TEST_F(LiveToolbarTest, AToolbarWithoutImageListOrWindowIsRefused)
{
    AddButtons();
    CVzCmdProfile profile;
    CWnd toolBar;
    EXPECT_FALSE(profile.UpdateFromToolBar(&toolBar)) << "no window";
    EXPECT_FALSE(profile.UpdateFromToolBar(nullptr));
    toolBar.Attach(m_hWndToolBar);
    // The buttons are present and the window is valid, so the missing image list alone causes the
    // refusal. The count below confirms that no button was registered before it was noticed.
    EXPECT_FALSE(profile.UpdateFromToolBar(&toolBar)) << "no image list";
    toolBar.Detach();
    EXPECT_EQ(profile.GetCmdCount(), 0);
}

} // namespace
