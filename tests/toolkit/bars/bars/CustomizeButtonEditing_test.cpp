// Editing single buttons in customize mode. The context menu, driven as a user does it with the customize
// dialog open: a right click on a tool bar button opens the menu, "Change Button Image" opens the palette
// of images and a click on one gives the button that image; the name field takes a typed name, which
// Enter keeps and Escape drops; Paste is offered for an image on the clipboard over a button with an
// image. Pictures of the menu with its open palette and of the bar with the picked image. The site's
// button factory makes text, combo and date fields for field commands, also when a bar is reset.
#include "tests/toolkit/bars/bars/CustomizeModeFixture.h"

#include <algorithm>

#include "tests/support/PngWriter.h"
#include "tests/support/ScopedValue.h"
#include "tests/toolkit/bars/bars/BarsTestResources.h"
#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdProfile.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/pickers/toolfields/VzBarDateFieldButton.h"
#include "toolkit/pickers/toolfields/VzBarTextFieldButton.h"

namespace {

using NODE = CVzCustomizeCmdTreeNode;

class CustomizeButtonMenuTest : public CustomizeModeTest
{
protected:
    // The screen centre of a menu item.
    static CPoint ItemCenter(CVzPopupMenuWnd& menu, int nIndex)
    {
        RECT rc = {};
        EXPECT_TRUE(menu.GetItemRect(nIndex, rc)) << "item " << nIndex;
        CPoint pt((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        menu.ClientToScreen(&pt);
        return pt;
    }
    static void QueueClick(CPoint pt)
    {
        WindowTest::QueueMouse(pt, 0);
        WindowTest::QueueMouse(pt, MOUSEEVENTF_LEFTDOWN);
        WindowTest::QueueMouse(pt, MOUSEEVENTF_LEFTUP);
    }
    // The context menu while it is tracked, null before it opens and after it closed.
    static CVzPopupMenuWnd* ContextMenu()
    {
        CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_GetTrackedMenu();
        return pMenu && pMenu->m_hWnd && pMenu->IsWindowVisible() ? pMenu : nullptr;
    }
    // The context menu's name field, null while the menu is closed.
    static CWnd* NameField()
    {
        CVzPopupMenuWnd* pMenu = ContextMenu();
        const int nItem = pMenu ? pMenu->ItemFindByCmdID(CVzCustomizeSite::kCmdButtonName) : -1;
        return nItem >= 0 ? pMenu->ItemGetInfo(nItem).GetInplaceEditWnd() : nullptr;
    }
    static int FindSubMenuItem(CVzPopupMenuWnd& menu)
    {
        for (int i = 0; i < menu.ItemGetCount(); ++i)
            if (menu.ItemGetInfo(i).IsSubMenu() && menu.ItemIsDisplayed(i))
                return i;
        return -1;
    }
    // Right click on the first bar's first button; the steps then run inside the menu's loop, the first
    // once the menu shows. Answers whether it showed.
    bool RightClickFirstButton(std::initializer_list<std::function<void()>> steps)
    {
        bool bShown = false;
        std::vector<std::function<void()>> all{WaitFor([] { return ContextMenu() != nullptr; }),
                                               [&bShown] { bShown = ContextMenu() != nullptr; }};
        all.insert(all.end(), steps.begin(), steps.end());
        // A menu the steps left open is closed, so that the test ends.
        all.push_back(WaitFor([] { return ContextMenu() == nullptr; }));
        all.push_back([] {
            if (CVzPopupMenuWnd* pMenu = ContextMenu())
                pMenu->PostMessage(WM_CANCELMODE);
        });
        StartSteps(all);
        const CPoint pt = ButtonPoint(*m_pFirst, 0);
        WindowTest::QueueMouse(pt, 0);
        WindowTest::QueueMouse(pt, MOUSEEVENTF_RIGHTDOWN);
        WindowTest::QueueMouse(pt, MOUSEEVENTF_RIGHTUP);
        WindowTest::PumpUntilIdle();
        return bShown;
    }
    static void WriteScreenRect(const RECT& rc, const char* pszName)
    {
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureScreenRect(rc, capture));
        EXPECT_TRUE(WindowTest::WritePng(capture, PicturePath(pszName).wstring()));
    }
};

TEST_F(CustomizeButtonMenuTest, APaletteImagePickedFromTheMenuBecomesTheButtonsImage)
{
    Open();
    CVzBarButton* pButton = m_pFirst->GetButton(0);
    NODE* pNode = pButton->GetCmdNode();
    ASSERT_NE(pNode, nullptr);
    ASSERT_TRUE(pNode->GetIcon().IsEmpty()) << "the button starts with its command's image";
    constexpr int kPicked = 7;
    int nColumns = 0, nRows = 0;
    CVzPopupMenuWnd* pPalette = nullptr;
    const bool bShown = RightClickFirstButton({
        [&] {
            CVzPopupMenuWnd* pMenu = ContextMenu();
            const int nItem = pMenu ? FindSubMenuItem(*pMenu) : -1;
            ASSERT_GE(nItem, 0) << "Change Button Image is a sub-menu";
            pPalette = pMenu->ItemGetSubMenu(nItem);
            QueueClick(ItemCenter(*pMenu, nItem));
        },
        WaitFor([&] { return pPalette && pPalette->m_hWnd && pPalette->IsWindowVisible(); }),
        [&] {
            ASSERT_TRUE(pPalette && pPalette->m_hWnd) << "the click opens the palette";
            // The rows of the grid: items whose tops differ.
            std::vector<LONG> tops;
            for (int i = 0; i < pPalette->ItemGetCount(); ++i) {
                RECT rc = {};
                pPalette->GetItemRect(i, rc);
                if (std::find(tops.begin(), tops.end(), rc.top) == tops.end())
                    tops.push_back(rc.top);
            }
            nRows = int(tops.size());
            nColumns = nRows ? pPalette->ItemGetCount() / nRows : 0;
            CRect rcPicture;
            ContextMenu()->GetWindowRect(&rcPicture);
            CRect rcPalette;
            pPalette->GetWindowRect(&rcPalette);
            rcPicture.UnionRect(&rcPicture, &rcPalette);
            WriteScreenRect(rcPicture, "button_context_menu_palette.png");
            QueueClick(ItemCenter(*pPalette, kPicked));
        },
    });
    ASSERT_TRUE(bShown) << "a right click on a button in customize mode opens its context menu";
    EXPECT_EQ(nColumns, 6);
    EXPECT_EQ(nRows, 7);
    EXPECT_EQ(ContextMenu(), nullptr) << "the pick closes the menu";
    ASSERT_FALSE(pNode->GetIcon().IsEmpty()) << "the picked image becomes the node's own image";
    CVzCustomizeSite::ButtonImagePalette palette;
    ASSERT_TRUE(m_pSite->GetButtonImagePalette(nullptr, pNode, nullptr, m_pFirst, palette));
    const CVzBitmap& image = pNode->GetIcon().GetNormalImage();
    ASSERT_EQ(CSize(image.GetSize()), CSize(16, 16));
    int nDiffering = 0, nOpaque = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            BYTE nAlpha = 0, nExpectedAlpha = 0;
            const COLORREF clr = image.GetPixelColor(x, y, &nAlpha);
            const COLORREF clrExpected = palette.m_pStrip->GetPixelColor(kPicked * 16 + x, y, &nExpectedAlpha);
            nDiffering += nAlpha != nExpectedAlpha || (nAlpha && clr != clrExpected);
            nOpaque += nAlpha != 0;
        }
    EXPECT_EQ(nDiffering, 0) << "the node's image is palette image " << kPicked;
    EXPECT_GT(nOpaque, 0);
    EXPECT_LT(nOpaque, 256) << "the key colour is transparent";
    WindowTest::PumpUntilIdle();
    CRect rcBar;
    m_pFirst->GetWindowRect(&rcBar);
    WriteScreenRect(rcBar, "bar_with_palette_image.png");
}

TEST_F(CustomizeButtonMenuTest, TheNameFieldRenamesTheButtonOnEnterOnly)
{
    struct Case
    {
        const char* pszName;
        WORD nEndKey;
        bool bRenamed;
    };
    const Case cases[] = {
        {"Enter keeps the typed name", VK_RETURN, true},
        {"Escape drops it, also when the menu closes later", VK_ESCAPE, false},
    };
    Open();
    CVzBarButton* pButton = m_pFirst->GetButton(0);
    NODE* pNode = pButton->GetCmdNode();
    ASSERT_NE(pNode, nullptr);
    CVzCmdItem* pItem = pButton->GetCmdItem();
    pNode->SetToolbarText(L"Fresh");
    const CString strOld = pNode->GetToolbarText(pItem, true);
    for (const Case& c : cases) {
        CString strShown;
        bool bFocused = false;
        const bool bShown = RightClickFirstButton({
            [&] {
                CVzPopupMenuWnd* pMenu = ContextMenu();
                const int nItem = pMenu ? pMenu->ItemFindByCmdID(CVzCustomizeSite::kCmdButtonName) : -1;
                if (nItem < 0 || !pMenu->ItemGetInfo(nItem).IsInplaceEdit())
                    return;
                strShown = pMenu->ItemGetInfo(nItem).GetInplaceEditText();
                QueueClick(ItemCenter(*pMenu, nItem));
            },
            WaitFor([] { return NameField() && NameField()->GetSafeHwnd() == ::GetFocus(); }),
            [&] {
                bFocused = NameField() && NameField()->GetSafeHwnd() == ::GetFocus();
                WindowTest::SendKeys({{VK_CONTROL, true}, {'A', true}, {'A', false}, {VK_CONTROL, false},
                                      {'G', true}, {'G', false}, {'O', true}, {'O', false}});
                // The last key goes to the menu's own loop, as a user's does.
                INPUT keys[2] = {};
                keys[0].type = keys[1].type = INPUT_KEYBOARD;
                keys[0].ki.wVk = keys[1].ki.wVk = c.nEndKey;
                keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
                ::SendInput(2, keys, sizeof(INPUT));
            },
            // Enter closes the menu; Escape hides the field and leaves the menu, which the end closes.
            WaitFor([] { return !NameField() || !NameField()->IsWindowVisible(); }),
        });
        ASSERT_TRUE(bShown) << c.pszName;
        EXPECT_TRUE(bFocused) << c.pszName << ": a click on the name field gives it the focus";
        EXPECT_EQ(strShown, strOld) << c.pszName << ": the field holds the button's text";
        EXPECT_EQ(pNode->GetToolbarText(pItem, true), c.bRenamed ? CString(L"go") : strOld) << c.pszName;
        pNode->SetToolbarText(strOld);
    }
}

TEST_F(CustomizeButtonMenuTest, FieldCommandsMakeFieldButtonsAlsoWhenTheBarIsReset)
{
    struct Case
    {
        const char* pszName;
        DWORD dwItemState, dwNodeStyle;
        CRuntimeClass* pClass;
        bool bCombo, bReadOnly;
    };
    const Case cases[] = {
        {"text field", CVzCmdItem::kTextField, 0, RUNTIME_CLASS(CVzBarTextFieldButton), false, false},
        {"read-only combo field", CVzCmdItem::kTextFieldWithList, NODE::kStyleReadOnly,
         RUNTIME_CLASS(CVzBarTextFieldButton), true, true},
        {"date field", CVzCmdItem::kDateField, 0, RUNTIME_CLASS(CVzBarDateFieldButton), true, false},
        {"plain command", 0, 0, RUNTIME_CLASS(CVzBarButton), false, false},
    };
    CVzCmdItem* pItem = m_pSite->GetCmdItem(ID_BARS_DISCONNECT);
    ASSERT_NE(pItem, nullptr);
    // The frame's profile outlives the test: the command's state and field width come back.
    WindowTest::CScopedValue<DWORD> state(pItem->m_dwStateFlags, pItem->m_dwStateFlags);
    WindowTest::CScopedValue<int> width(pItem->m_nTextFieldWidth, pItem->m_nTextFieldWidth);
    for (const Case& c : cases) {
        pItem->m_dwStateFlags = (pItem->m_dwStateFlags & ~CVzCmdItem::kFieldKindMask) | c.dwItemState;
        NODE node(ID_BARS_DISCONNECT, ID_BARS_DISCONNECT, nullptr, c.dwNodeStyle);
        node.SetFieldWidth(140);
        node.SetDropDownHeight(90);
        std::unique_ptr<CVzBarButton> pButton(m_pSite->CreateBarButton(m_pFirst, nullptr, &node));
        ASSERT_NE(pButton, nullptr) << c.pszName;
        EXPECT_EQ(pButton->GetRuntimeClass(), c.pClass) << c.pszName;
        if (auto* pField = DYNAMIC_DOWNCAST(CVzBarTextFieldButton, pButton.get())) {
            EXPECT_EQ(pField->IsComboField(), c.bCombo) << c.pszName;
            EXPECT_EQ(pField->IsReadOnly(), c.bReadOnly) << c.pszName;
            EXPECT_EQ(pField->GetFieldWidth(), 140) << c.pszName << ": the node's width";
            if (!pField->IsKindOf(RUNTIME_CLASS(CVzBarDateFieldButton))) {
                EXPECT_EQ(pField->m_nDropDownHeight, 90) << c.pszName;
            }
        }
    }
    // Reset Toolbar rebuilds the buttons through the factory: a field command's button stays a field.
    const UINT ids[] = {ID_BARS_NEW, ID_BARS_DISCONNECT};
    ASSERT_TRUE(m_pFirst->SetButtons(ids, int(std::size(ids))));
    pItem->m_dwStateFlags = (pItem->m_dwStateFlags & ~CVzCmdItem::kFieldKindMask) | CVzCmdItem::kTextField;
    ASSERT_TRUE(m_pSite->ResetBar(m_pFirst, true));
    const int nField = m_pFirst->CommandToIndex(ID_BARS_DISCONNECT);
    ASSERT_GE(nField, 0) << "the bar's initial buttons are back";
    EXPECT_TRUE(m_pFirst->GetButton(nField)->IsKindOf(RUNTIME_CLASS(CVzBarTextFieldButton)));
}

// A button made with an initial node applies that node only: its commands are the initial node's,
// while it keeps the node it was made for as its current node.
TEST_F(CustomizeButtonMenuTest, AButtonMadeWithAnInitialNodeTakesTheInitialNodesCommand)
{
    NODE initial(ID_BARS_OPEN, ID_BARS_OPEN);
    NODE node(ID_BARS_OPEN, ID_BARS_SAVE);
    std::unique_ptr<CVzBarButton> pButton(m_pSite->CreateBarButton(m_pFirst, &initial, &node));
    ASSERT_NE(pButton, nullptr);
    EXPECT_EQ(pButton->GetCmdID(true), UINT(ID_BARS_OPEN));
    EXPECT_EQ(pButton->GetCmdNode(true), &initial);
    EXPECT_EQ(pButton->GetCmdNode(false), &node);
}

} // namespace

namespace {

// The clipboard holding a 16 x 16 image, or a text; emptied when the test is done with it.
class CClipboardContent
{
public:
    ~CClipboardContent()
    {
        if (::OpenClipboard(nullptr)) {
            ::EmptyClipboard();
            ::CloseClipboard();
        }
    }
    bool PutImage()
    {
        CVzBitmap image;
        return image.CreateFilled(RGB(0, 0, 255), CSize(16, 16)) && image.CopyToClipboard(nullptr);
    }
    bool PutText() { return WindowTest::SetClipboardText(L"not an image"); }
};

} // namespace

// Paste is offered when the clipboard holds an image and the button shows an image of its own, or the
// site offers the image items to every button.
TEST_F(CustomizeButtonMenuTest, PasteIsOfferedForAnImageOnTheClipboardOverAButtonWithAnImage)
{
    struct Case
    {
        const char* pszName;
        bool bImageOnClipboard, bEmptyImage, bAlwaysImages, bPasteEnabled;
    };
    const Case cases[] = {
        {"an image on the clipboard", true, false, false, true},
        {"a text on the clipboard", false, false, false, false},
        {"a button whose image is empty", true, true, false, false},
        {"image items offered to every button", true, true, true, true},
    };
    Open();
    CVzBarButton* pButton = m_pFirst->GetButton(0);
    CVzCmdIcon* pCommandIcon = m_pSite->GetFrameProfile()->CmdGetIconPtr(pButton->GetCmdID());
    ASSERT_TRUE(pCommandIcon && !pCommandIcon->IsEmpty()) << "the button shows its command's image";
    // The profile outlives the test: the command's image comes back.
    CVzCmdIcon savedIcon;
    savedIcon.AssignFromOther(*pCommandIcon);
    struct CRestore
    {
        CVzCmdIcon& icon;
        const CVzCmdIcon& saved;
        CTestCustomizeSite& site;
        ~CRestore()
        {
            icon.AssignFromOther(saved);
            site.OfferImagesAlways(false);
        }
    } restore{*pCommandIcon, savedIcon, *m_pSite};
    CClipboardContent clipboard;
    for (const Case& c : cases) {
        ASSERT_TRUE(c.bImageOnClipboard ? clipboard.PutImage() : clipboard.PutText()) << c.pszName;
        if (c.bEmptyImage)
            pCommandIcon->Empty();
        m_pSite->OfferImagesAlways(c.bAlwaysImages);
        bool bShown = false, bEnabled = false;
        const bool bOpened = RightClickFirstButton({[&] {
            CVzPopupMenuWnd* pMenu = ContextMenu();
            const int nPaste = pMenu ? pMenu->ItemFindByCmdID(CVzCustomizeSite::kCmdPasteImage) : -1;
            bShown = nPaste >= 0 && pMenu->ItemIsDisplayed(nPaste);
            bEnabled = bShown && pMenu->ItemIsEnabled(nPaste);
            if (pMenu)
                pMenu->PostMessage(WM_CANCELMODE);
        }});
        ASSERT_TRUE(bOpened) << c.pszName;
        EXPECT_TRUE(bShown) << c.pszName << ": the image items are offered";
        EXPECT_EQ(bEnabled, c.bPasteEnabled) << c.pszName;
    }
}
