// Menus and fields in customize mode, driven as a user does it with the customize dialog open: a click
// on a bar's pop-up button opens its menu in customize mode, commands are dragged into the menu (with
// the drop mark) and out of it, an item's context menu deletes it, a clicked button (a slider too)
// keeps its selection frame, a combo field on a bar is widened by dragging its edge and a text field's
// text is edited in place after a double click, an item's context menu keeps the dialog in front and
// its button editor belongs to the menu. Pictures of the open menu with its mark, the selected slider,
// the widened field, the field's editor and the button editor.
#include "tests/toolkit/bars/bars/CustomizeModeFixture.h"

#include "tests/support/PngWriter.h"
#include "tests/toolkit/bars/bars/BarsTestResources.h"
#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzBarContentExpandButton.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/bars/commandbars/buttons/VzBarSliderButton.h"
#include "toolkit/bars/commandbars/buttons/VzBarUndoRedoButton.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/imageedit/VzIconEditDlg.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/pickers/VzPopupControlMenuWnd.h"
#include "toolkit/pickers/toolfields/VzBarTextFieldButton.h"

#include <functional>
#include <memory>

namespace {

using NODE = CVzCustomizeCmdTreeNode;

class CustomizeMenusTest : public CustomizeModeTest
{
protected:
    // The second bar gets a pop-up button "About" whose menu holds New, then Open and Save as a group.
    void AddPopupButton()
    {
        NODE* pTree = nullptr;
        ASSERT_TRUE(m_pSite->GetBarInfo(m_pSecond, &pTree, nullptr, nullptr, nullptr));
        m_pPopupNode = m_pSite->CreateCmdTreeNode(ID_BARS_ABOUT, ID_BARS_ABOUT, nullptr,
                                                  NODE::kStyleMenuPopup, L"Tools", L"&Tools");
        pTree->AppendNode(m_pPopupNode);
        const UINT ids[] = {ID_BARS_NEW, ID_BARS_OPEN, ID_BARS_SAVE};
        for (UINT nId : ids)
            m_pPopupNode->AppendNode(m_pSite->CreateCmdTreeNode(
                nId, nId, nullptr, nId == ID_BARS_OPEN ? NODE::kStyleGroupStart : 0));
        CVzBarButton* pButton = m_pSite->CreateBarButton(m_pSecond, nullptr, m_pPopupNode);
        ASSERT_NE(pButton, nullptr);
        m_nPopupButton = EndIndex(*m_pSecond);
        ASSERT_TRUE(m_pSecond->InsertButtonObject(m_nPopupButton, pButton, true));
        m_pFrame->RecalcLayout();
        WindowTest::PumpUntilIdle();
    }
    // Puts the button at the end of the first bar, bound to a new node of the style in the bar's tree;
    // answers the button's index.
    int AddToFirstBar(CVzBarButton* pButton, DWORD dwNodeStyle, NODE** ppNode = nullptr)
    {
        NODE* pTree = nullptr;
        EXPECT_TRUE(m_pSite->GetBarInfo(m_pFirst, &pTree, nullptr, nullptr, nullptr));
        NODE* pNode = m_pSite->CreateCmdTreeNode(pButton->GetCmdID(), pButton->GetCmdID(), nullptr, dwNodeStyle);
        pTree->AppendNode(pNode);
        pButton->SetCmdNode(pNode);
        const int nIndex = EndIndex(*m_pFirst);
        EXPECT_TRUE(m_pFirst->InsertButtonObject(nIndex, pButton, true));
        m_pFrame->RecalcLayout();
        WindowTest::PumpUntilIdle();
        if (ppNode)
            *ppNode = pNode;
        return nIndex;
    }
    // The index after the bar's last button, in front of its content-expand button.
    static int EndIndex(const CVzToolControlBar& bar)
    {
        const int nExpand = bar.FindButtonIndex(bar.GetContentExpandButton());
        return nExpand >= 0 ? nExpand : bar.GetButtonCount();
    }
    // A click on the pop-up button opens its customize menu.
    CVzPopupMenuWnd* OpenPopupMenu()
    {
        Click(ButtonPoint(*m_pSecond, m_nPopupButton));
        CVzPopupMenuWnd* pMenu = m_pSite->GetPopupWnd();
        return pMenu && pMenu->m_hWnd && pMenu->IsWindowVisible() ? pMenu : nullptr;
    }
    // The command ids of the node's children, a group start given as 0 in front of its node.
    static std::vector<UINT> NodeIds(const NODE& node)
    {
        std::vector<UINT> ids;
        for (INT_PTR i = 0; i < node.GetNodeCount(); ++i) {
            if (i > 0 && (node.GetNodeAt(i)->GetStyle() & NODE::kStyleGroupStart))
                ids.push_back(0);
            ids.push_back(node.GetNodeAt(i)->GetCmdID(false));
        }
        return ids;
    }
    // The command ids of the menu's items, separators 0.
    static std::vector<UINT> MenuIds(CVzPopupMenuWnd& menu)
    {
        std::vector<UINT> ids;
        for (int i = 0; i < menu.ItemGetCount(); ++i)
            ids.push_back(menu.ItemGetInfo(i).IsSeparator() ? 0 : menu.ItemGetCmdID(i));
        return ids;
    }
    // A point on the item: its lower quarter (bBelow) or upper quarter, on the screen.
    static CPoint ItemPoint(CVzPopupMenuWnd& menu, int nIndex, bool bBelow)
    {
        RECT rc;
        EXPECT_TRUE(menu.GetItemRect(nIndex, rc));
        CPoint pt((rc.left + rc.right) / 2, bBelow ? rc.bottom - (rc.bottom - rc.top) / 4 : rc.top + 2);
        menu.ClientToScreen(&pt);
        return pt;
    }
    static void Click(CPoint pt)
    {
        WindowTest::QueueMouse(pt, 0);
        WindowTest::QueueMouse(pt, MOUSEEVENTF_LEFTDOWN);
        WindowTest::QueueMouse(pt, MOUSEEVENTF_LEFTUP);
        WindowTest::PumpUntilIdle();
    }
    static void WriteScreen(HWND hWnd, const char* pszName)
    {
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureScreen(hWnd, capture));
        EXPECT_TRUE(WindowTest::WritePng(capture, PicturePath(pszName).wstring()));
    }
    // Right-clicks the item at the point and, once its context menu is tracked, clicks the command there
    // (the menu's picture written first when named). Answers whether the context menu showed.
    static bool ChooseInContextMenu(CPoint ptItem, UINT nCmdId, const char* pszPicture = nullptr)
    {
        // Steps left over after the choice may still tick: they hold what they use.
        const auto pShown = std::make_shared<bool>(false);
        const std::function<void()> choose = [pShown, nCmdId, pszPicture] {
            CVzPopupMenuWnd* pContext = CVzPopupMenuWnd::stat_GetTrackedMenu();
            if (*pShown || !pContext)
                return;
            *pShown = true;
            if (pszPicture)
                WriteScreen(pContext->m_hWnd, pszPicture);
            RECT rc;
            ASSERT_TRUE(pContext->GetItemRect(pContext->ItemFindByCmdID(nCmdId), rc));
            CPoint pt((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
            pContext->ClientToScreen(&pt);
            WindowTest::QueueMouse(pt, 0);
            WindowTest::QueueMouse(pt, MOUSEEVENTF_LEFTDOWN);
            WindowTest::QueueMouse(pt, MOUSEEVENTF_LEFTUP);
        };
        StartSteps({choose, choose, choose, choose});
        WindowTest::QueueMouse(ptItem, 0);
        WindowTest::QueueMouse(ptItem, MOUSEEVENTF_RIGHTDOWN);
        WindowTest::QueueMouse(ptItem, MOUSEEVENTF_RIGHTUP);
        WindowTest::PumpUntilIdle();
        return *pShown;
    }

    NODE* m_pPopupNode = nullptr;
    int m_nPopupButton = -1;
};

TEST_F(CustomizeMenusTest, ACommandIsDraggedIntoTheMenuAtItsMarkAndOutAgain)
{
    AddPopupButton();
    Open();
    // Log from the first bar: over the pop-up button its menu opens, and dropped on the lower half of
    // New it lands between New and the group, keeping the group start it has on its bar.
    const int nLog = m_pFirst->CommandToIndex(ID_BARS_LOG);
    const CPoint ptPopupButton = ButtonPoint(*m_pSecond, m_nPopupButton);
    CVzPopupMenuWnd* pMenu = nullptr;
    std::vector<UINT> menuOnOpen;
    CPoint ptBelowNew;
    int nMark = -2;
    Drag(ButtonPoint(*m_pFirst, nLog),
         {MoveTo(ptPopupButton), MoveTo(ptPopupButton),
          [&] {
              pMenu = m_pSite->GetPopupWnd();
              ASSERT_NE(pMenu, nullptr) << "dragged over a pop-up button, its menu opens in customize mode";
              menuOnOpen = MenuIds(*pMenu);
              ptBelowNew = ItemPoint(*pMenu, 0, true);
              WindowTest::QueueMouse(ptBelowNew, 0);
          },
          [&] { WindowTest::QueueMouse(ptBelowNew, 0); },
          [&] {
              nMark = pMenu->GetDropMarkPos();
              WriteScreen(m_hWndFrame, "menu_drop_mark.png");
              WindowTest::QueueMouse(ptBelowNew, MOUSEEVENTF_LEFTUP);
          }});
    ASSERT_NE(pMenu, nullptr);
    EXPECT_TRUE(pMenu->IsCustomizeMode());
    EXPECT_EQ(menuOnOpen, (std::vector<UINT>{ID_BARS_NEW, 0, ID_BARS_OPEN, ID_BARS_SAVE}));
    EXPECT_EQ(nMark, 1) << "the mark stands below New";
    pMenu = m_pSite->GetPopupWnd();
    ASSERT_NE(pMenu, nullptr);
    EXPECT_EQ(NodeIds(*m_pPopupNode),
              (std::vector<UINT>{ID_BARS_NEW, 0, ID_BARS_LOG, 0, ID_BARS_OPEN, ID_BARS_SAVE}));
    EXPECT_EQ(MenuIds(*pMenu), (std::vector<UINT>{ID_BARS_NEW, 0, ID_BARS_LOG, 0, ID_BARS_OPEN, ID_BARS_SAVE}));
    EXPECT_EQ(m_pFirst->CommandToIndex(ID_BARS_LOG), -1) << "a move takes the button off its bar";
    WriteScreen(pMenu->m_hWnd, "menu_after_drop.png");

    // Save dragged off the menu onto the frame's client area goes; the group keeps Open.
    CRect rcClient;
    m_pFrame->GetClientRect(rcClient);
    CPoint ptOff(rcClient.left + 40, rcClient.bottom - 20);
    m_pFrame->ClientToScreen(&ptOff);
    const int nSave = pMenu->ItemFindByCmdID(ID_BARS_SAVE);
    Drag(ItemPoint(*pMenu, nSave, false), {MoveTo(ptOff), MoveTo(ptOff), DropAt(ptOff)});
    EXPECT_EQ(NodeIds(*m_pPopupNode), (std::vector<UINT>{ID_BARS_NEW, 0, ID_BARS_LOG, 0, ID_BARS_OPEN}));
    ASSERT_NE(m_pSite->GetPopupWnd(), nullptr);
    EXPECT_EQ(MenuIds(*m_pSite->GetPopupWnd()),
              (std::vector<UINT>{ID_BARS_NEW, 0, ID_BARS_LOG, 0, ID_BARS_OPEN}));

    // Open, alone in its group, dragged off too: the separator goes with it.
    pMenu = m_pSite->GetPopupWnd();
    Drag(ItemPoint(*pMenu, pMenu->ItemFindByCmdID(ID_BARS_OPEN), false),
         {MoveTo(ptOff), MoveTo(ptOff), DropAt(ptOff)});
    EXPECT_EQ(NodeIds(*m_pPopupNode), (std::vector<UINT>{ID_BARS_NEW, 0, ID_BARS_LOG}));
    EXPECT_EQ(MenuIds(*m_pSite->GetPopupWnd()), (std::vector<UINT>{ID_BARS_NEW, 0, ID_BARS_LOG}));

    // An item dropped on its own place changes nothing.
    pMenu = m_pSite->GetPopupWnd();
    const CPoint ptOwn = ItemPoint(*pMenu, pMenu->ItemFindByCmdID(ID_BARS_LOG), false);
    Drag(ptOwn,
         {MoveTo({ptOwn.x, ptOwn.y + 1}), MoveTo({ptOwn.x, ptOwn.y + 1}), DropAt({ptOwn.x, ptOwn.y + 1})});
    EXPECT_EQ(NodeIds(*m_pPopupNode), (std::vector<UINT>{ID_BARS_NEW, 0, ID_BARS_LOG}));
}

// A command dragged out of a menu but kept where it was (dropped onto its own place) that the site
// deleted as the drag ended takes its item with it; the site is asked only about the dragged node.
TEST_F(CustomizeMenusTest, AKeptCommandTheSiteDeletesAtTheDragsEndLeavesTheMenu)
{
    AddPopupButton();
    Open();
    CVzPopupMenuWnd* pMenu = OpenPopupMenu();
    ASSERT_NE(pMenu, nullptr);
    std::vector<UINT> asked;
    m_pSite->m_onDragEndKept = [&](NODE* pNode) {
        asked.push_back(pNode->GetCmdID(false));
        pNode->RemoveFromParent(false);
        return true;
    };
    const CPoint ptSave = ItemPoint(*pMenu, pMenu->ItemFindByCmdID(ID_BARS_SAVE), false);
    const CPoint ptOwn(ptSave.x, ptSave.y + 1);
    Drag(ptSave, {MoveTo(ptOwn), MoveTo(ptOwn), DropAt(ptOwn)});
    m_pSite->m_onDragEndKept = nullptr;
    EXPECT_EQ(asked, std::vector<UINT>{ID_BARS_SAVE});
    EXPECT_EQ(NodeIds(*m_pPopupNode), (std::vector<UINT>{ID_BARS_NEW, 0, ID_BARS_OPEN}));
    ASSERT_NE(m_pSite->GetPopupWnd(), nullptr);
    EXPECT_EQ(MenuIds(*m_pSite->GetPopupWnd()), (std::vector<UINT>{ID_BARS_NEW, 0, ID_BARS_OPEN}));
}

// A dropped command keeps the group start it had, except at the top of the menu.
TEST_F(CustomizeMenusTest, ADroppedCommandKeepsItsGroupStartExceptAtTheTop)
{
    AddPopupButton();
    Open();
    CVzPopupMenuWnd* pMenu = OpenPopupMenu();
    ASSERT_NE(pMenu, nullptr);
    NODE dragged(ID_BARS_LOG, ID_BARS_LOG, nullptr, NODE::kStyleGroupStart);
    CustomizeDragRecord record;
    record.m_pDraggedNode = &dragged;
    // Below New, in front of the Open group's separator.
    pMenu->SetDropMarkPos(1);
    ASSERT_TRUE(pMenu->OnCommandDrop(record, DROPEFFECT_COPY, CPoint(), 0));
    EXPECT_EQ(NodeIds(*m_pPopupNode),
              (std::vector<UINT>{ID_BARS_NEW, 0, ID_BARS_LOG, 0, ID_BARS_OPEN, ID_BARS_SAVE}));
    pMenu = m_pSite->GetPopupWnd();
    ASSERT_NE(pMenu, nullptr);
    pMenu->SetDropMarkPos(0);
    ASSERT_TRUE(pMenu->OnCommandDrop(record, DROPEFFECT_COPY, CPoint(), 0));
    ASSERT_EQ(m_pPopupNode->GetNodeAt(0)->GetCmdID(false), UINT(ID_BARS_LOG));
    EXPECT_FALSE(m_pPopupNode->GetNodeAt(0)->GetStyle() & NODE::kStyleGroupStart);
}

TEST_F(CustomizeMenusTest, TheMenuRefusesItsOwnCommandAndNothingIsDroppedWithoutAMark)
{
    AddPopupButton();
    Open();
    CVzPopupMenuWnd* pMenu = OpenPopupMenu();
    ASSERT_NE(pMenu, nullptr);
    RECT rc;
    ASSERT_TRUE(pMenu->GetItemRect(0, rc));
    const CPoint ptInside((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    CustomizeDragRecord own;
    own.m_pDraggedNode = m_pPopupNode;
    EXPECT_EQ(pMenu->OnCommandDragOver(own, ptInside, 0), DROPEFFECT_NONE) << "the menu's own pop-up";
    CustomizeDragRecord other;
    other.m_pDraggedNode = m_pPopupNode->GetNodeAt(2);
    EXPECT_EQ(pMenu->OnCommandDragOver(other, ptInside, MK_CONTROL), DROPEFFECT_COPY) << "Ctrl copies";
    EXPECT_EQ(pMenu->OnCommandDragOver(other, ptInside, 0), DROPEFFECT_MOVE);
    pMenu->OnCommandDragLeave();
    EXPECT_EQ(pMenu->GetDropMarkPos(), -1);
    EXPECT_FALSE(pMenu->OnCommandDrop(other, DROPEFFECT_MOVE, ptInside, 0)) << "no mark, no drop";
    EXPECT_EQ(NodeIds(*m_pPopupNode), (std::vector<UINT>{ID_BARS_NEW, 0, ID_BARS_OPEN, ID_BARS_SAVE}));
}

// A menu that hosts a control has no items to take a command among, in customize mode too.
TEST_F(CustomizeMenusTest, AControlMenuTakesNoDraggedCommand)
{
    AddPopupButton();
    Open();
    CVzPopupControlMenuWnd menu;
    menu.SetCmdTarget(m_pFrame->m_hWnd);
    menu.SetCmdNode(m_pPopupNode);
    ASSERT_NE(menu.GetCustomizeSite(), nullptr);
    CustomizeDragRecord other;
    other.m_pDraggedNode = m_pFirst->GetButton(0)->GetCmdNode();
    ASSERT_NE(other.m_pDraggedNode, nullptr);
    EXPECT_EQ(menu.OnCommandDragOver(other, CPoint(5, 5), 0), DROPEFFECT_NONE);
    EXPECT_FALSE(menu.OnCommandDrop(other, DROPEFFECT_MOVE, CPoint(5, 5), 0));
    EXPECT_EQ(NodeIds(*m_pPopupNode), (std::vector<UINT>{ID_BARS_NEW, 0, ID_BARS_OPEN, ID_BARS_SAVE}));
}

TEST_F(CustomizeMenusTest, AnItemsContextMenuDeletesIt)
{
    AddPopupButton();
    Open();
    CVzPopupMenuWnd* pMenu = OpenPopupMenu();
    ASSERT_NE(pMenu, nullptr) << "a click on a pop-up button opens its menu in customize mode";
    // Timer steps run only once the queued input is handled: the first finds the context menu open.
    EXPECT_TRUE(ChooseInContextMenu(ItemPoint(*pMenu, 0, false), CVzCustomizeSite::kCmdButtonDelete,
                                    "menu_item_context_menu.png"));
    EXPECT_EQ(NodeIds(*m_pPopupNode), (std::vector<UINT>{ID_BARS_OPEN, ID_BARS_SAVE}))
        << "New goes, Open no longer starts a group at the top";
    ASSERT_NE(m_pSite->GetPopupWnd(), nullptr);
    EXPECT_EQ(MenuIds(*m_pSite->GetPopupWnd()), (std::vector<UINT>{ID_BARS_OPEN, ID_BARS_SAVE}));
}

// "Begin a Group" chosen for an item starts a group there and leaves the group after it alone: the
// separator before the next item stays.
TEST_F(CustomizeMenusTest, BeginningAGroupAtAnItemKeepsTheNextGroup)
{
    AddPopupButton();
    m_pPopupNode->InsertNode(m_pSite->CreateCmdTreeNode(ID_BARS_LOG, ID_BARS_LOG, nullptr, 0), 1);
    Open();
    CVzPopupMenuWnd* pMenu = OpenPopupMenu();
    ASSERT_NE(pMenu, nullptr);
    ASSERT_EQ(MenuIds(*pMenu), (std::vector<UINT>{ID_BARS_NEW, ID_BARS_LOG, 0, ID_BARS_OPEN, ID_BARS_SAVE}));
    EXPECT_TRUE(ChooseInContextMenu(ItemPoint(*pMenu, pMenu->ItemFindByCmdID(ID_BARS_LOG), false),
                                    CVzCustomizeSite::kCmdBeginGroup));
    const std::vector<UINT> expected{ID_BARS_NEW, 0, ID_BARS_LOG, 0, ID_BARS_OPEN, ID_BARS_SAVE};
    EXPECT_EQ(NodeIds(*m_pPopupNode), expected);
    ASSERT_NE(m_pSite->GetPopupWnd(), nullptr);
    EXPECT_EQ(MenuIds(*m_pSite->GetPopupWnd()), expected);
}

TEST_F(CustomizeMenusTest, AComboFieldIsWidenedByDraggingItsRightEdge)
{
    // The widened width is kept in the command, which the frame's profile keeps after the test: the
    // command gets its default width back, or a run after this one starts with a wider field.
    struct CDefaultWidthAtEnd
    {
        const CVzCustomizeSite& site;
        ~CDefaultWidthAtEnd()
        {
            if (CVzCmdItem* pItem = site.GetCmdItem(ID_BARS_DISCONNECT))
                pItem->m_nTextFieldWidth = CVzCmdItem::kDefaultTextFieldWidth;
        }
    } const defaultWidthAtEnd{*m_pSite};
    auto* pField = new CVzBarTextFieldButton(true, 100, m_pFirst, ID_BARS_DISCONNECT);
    NODE* pNode = nullptr;
    const int nField = AddToFirstBar(pField, NODE::kStyleComboField | NODE::kStyleResizableField, &pNode);
    Open();
    const int nWidthBefore = pField->GetFieldWidth();
    const CRect rcBefore = pField->GetRect();
    // A first click selects the field; a press on its right edge then resizes it.
    Click(ButtonPoint(*m_pFirst, nField));
    ASSERT_TRUE(pField->IsCustomizeDropHighlight());
    CPoint ptEdge(rcBefore.right - 1, rcBefore.CenterPoint().y);
    m_pFirst->ClientToScreen(&ptEdge);
    const CPoint ptWider(ptEdge.x + 40, ptEdge.y);
    bool bResizing = false;
    Drag(ptEdge, {MoveTo({ptEdge.x + 20, ptEdge.y}), MoveTo(ptWider),
                  [&] {
                      bResizing = m_pSite->GetResizingField() == pNode;
                      WriteScreen(m_hWndFrame, "field_resize_frame.png");
                  },
                  DropAt(ptWider)});
    EXPECT_TRUE(bResizing);
    EXPECT_EQ(m_pSite->GetResizingField(), nullptr);
    // The press moved the edge 4 pixels before the steps (the fixture's drag start) and 40 with them.
    EXPECT_GT(pField->GetFieldWidth(), nWidthBefore + 30);
    EXPECT_EQ(pNode->GetFieldWidth(), pField->GetFieldWidth());
    EXPECT_GT(pField->GetRect().Width(), rcBefore.Width() + 30);
    WriteScreen(m_hWndFrame, "field_resized.png");
}

TEST_F(CustomizeMenusTest, AClickedButtonKeepsItsSelectionFrameAfterThePress)
{
    const int nSlider =
        AddToFirstBar(new CVzBarSliderButton(m_pFirst, ID_BARS_DISCONNECT, 0, 100, 50, 10, 12, 12, 100, 100), 0);
    Open();
    const COLORREF clrFrame = g_PaintManagerHolder.GetPaintManager()->ColorByIndex(COLOR_BTNTEXT);
    for (const int nIndex : {0, nSlider}) {
        CVzBarButton* pButton = m_pFirst->GetButton(nIndex);
        Click(ButtonPoint(*m_pFirst, nIndex));
        ASSERT_TRUE(pButton->IsCustomizeDropHighlight()) << nIndex;
        EXPECT_EQ(m_pFirst->GetCustomizeSelectedButton(), nullptr) << "the press is over";
        m_pFirst->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureScreen(m_pFirst->m_hWnd, capture));
        CRect rcWindow;
        m_pFirst->GetWindowRect(rcWindow);
        CRect rcButton = pButton->GetRect();
        m_pFirst->ClientToScreen(rcButton);
        rcButton.OffsetRect(-rcWindow.TopLeft());
        const int y = rcButton.CenterPoint().y;
        for (const int x : {rcButton.left, rcButton.left + 1, rcButton.right - 1})
            EXPECT_EQ(capture.Pixel(x, y), clrFrame) << "button " << nIndex << " at " << x;
    }
    WriteScreen(m_hWndFrame, "customize_selected_slider.png");
}

TEST_F(CustomizeMenusTest, TheSitesListSizeComesFirstForFieldAndUndoLists)
{
    auto* pField = new CVzBarTextFieldButton(true, 100, m_pFirst, ID_BARS_DISCONNECT);
    pField->m_arrListStrings.Add(L"one");
    pField->m_arrListStrings.Add(L"");
    auto* pUndo = new CVzBarUndoRedoButton(m_pFirst, ID_BARS_LOG);
    pUndo->SetCmdNode(m_pSite->CreateCmdTreeNode(ID_BARS_LOG, ID_BARS_LOG, nullptr, NODE::kStyleUndoRedo));
    pUndo->m_arrActionTexts.Add(L"Typing");
    ASSERT_TRUE(m_pFirst->InsertButtonObject(EndIndex(*m_pFirst), pField, true));
    ASSERT_TRUE(m_pFirst->InsertButtonObject(EndIndex(*m_pFirst), pUndo, true));
    const CSize sizeField = pField->CalcDropDownSize(), sizeUndo = pUndo->GetListBoxSize();
    EXPECT_GT(sizeField.cy, 2) << "two lines of the field's own";
    EXPECT_GT(sizeUndo.cy, 2);
    const struct
    {
        SIZE sizeSite;
        CSize sizeField, sizeUndo;
    } rows[] = {
        {{300, 40}, CSize(300, 40), CSize(300, 40)},
        {{300, 0}, sizeField, sizeUndo},
        {{0, 40}, sizeField, sizeUndo},
    };
    for (const auto& row : rows) {
        m_pSite->m_sizeDropDownList = row.sizeSite;
        EXPECT_EQ(pField->CalcDropDownSize(), row.sizeField) << row.sizeSite.cx << " x " << row.sizeSite.cy;
        EXPECT_EQ(pUndo->GetListBoxSize(), row.sizeUndo) << row.sizeSite.cx << " x " << row.sizeSite.cy;
    }
    m_pSite->m_sizeDropDownList = {0, 0};
}

TEST_F(CustomizeMenusTest, ADoubleClickOnATextFieldEditsItsTextInPlace)
{
    auto* pField = new CVzBarTextFieldButton(false, 100, m_pFirst, ID_BARS_DISCONNECT);
    NODE* pNode = nullptr;
    const int nField = AddToFirstBar(pField, NODE::kStyleTextField, &pNode);
    Open();
    // The steps run inside the editor's own loop once the double click opened it.
    bool bEditing = false, bSelectionEnded = false;
    StartSteps({WaitFor([pField] { return pField->IsEditing(); }),
                [&] {
                    bEditing = pField->IsEditing();
                    bSelectionEnded = m_pFirst->GetCustomizeSelectedButton() == nullptr;
                    WriteScreen(m_hWndFrame, "field_customize_edit.png");
                },
                [] {
                    WindowTest::SendKeys({{'A', true}, {'A', false}, {'B', true}, {'B', false},
                                          {VK_RETURN, true}, {VK_RETURN, false}});
                }});
    const CPoint pt = ButtonPoint(*m_pFirst, nField);
    WindowTest::QueueMouse(pt, 0);
    for (int i = 0; i < 2; ++i) {
        WindowTest::QueueMouse(pt, MOUSEEVENTF_LEFTDOWN);
        WindowTest::QueueMouse(pt, MOUSEEVENTF_LEFTUP);
    }
    WindowTest::PumpUntilIdle();
    EXPECT_TRUE(bEditing) << "the double click opens the field's editor in customize mode";
    EXPECT_TRUE(bSelectionEnded);
    EXPECT_FALSE(pField->IsEditing());
    EXPECT_STREQ(L"ab", pField->GetFieldText());
    EXPECT_STREQ(L"ab", pNode->m_sExtraText) << "the customized text is kept with the node";
}

} // namespace

TEST_F(CustomizeMenusTest, AClickOnTheFramesCaptionClosesTheCustomizeMenuOnly)
{
    AddPopupButton();
    Open();
    ASSERT_NE(OpenPopupMenu(), nullptr) << "a click on a pop-up button opens its menu in customize mode";
    CRect rcWindow;
    m_pFrame->GetWindowRect(&rcWindow);
    CPoint ptCaption(rcWindow.CenterPoint().x, rcWindow.top);
    while (ptCaption.y < rcWindow.bottom &&
           m_pFrame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptCaption.x, ptCaption.y)) != HTCAPTION)
        ++ptCaption.y;
    ASSERT_LT(ptCaption.y, rcWindow.bottom) << "the frame has a caption";
    Click(ptCaption);
    CVzPopupMenuWnd* pMenu = m_pSite->GetPopupWnd();
    EXPECT_FALSE(pMenu && pMenu->m_hWnd && pMenu->IsWindowVisible()) << "the click closed the customize menu";
    EXPECT_TRUE(m_pSite->IsCustomizeMode()) << "and left customize mode on";
}

// A button holding its drop-down in its node puts the node's commands into another menu: a sub-menu
// built from the node, whose item keeps the node and shows the node's text.
TEST_F(CustomizeMenusTest, APopupButtonPutsItsNodesCommandsIntoAnotherMenu)
{
    AddPopupButton();
    CVzBarButton* pButton = m_pSecond->GetButton(m_nPopupButton);
    auto* pPopup = new CVzPopupMenuWnd;
    ASSERT_TRUE(pPopup->CreateRootMenu(m_hWndFrame));
    ASSERT_TRUE(pButton->PutToPopupMenu(pPopup));
    ASSERT_EQ(pPopup->ItemGetCount(), 1);
    EXPECT_EQ(pPopup->ItemGetInfo(0).m_pCmdNode, m_pPopupNode);
    EXPECT_GE(pPopup->ItemGetText(0).Find(L"Tools"), 0);
    CVzPopupMenuWnd* pSubMenu = pPopup->ItemGetSubMenu(0);
    ASSERT_NE(pSubMenu, nullptr);
    EXPECT_EQ(MenuIds(*pSubMenu), (std::vector<UINT>{ID_BARS_NEW, 0, ID_BARS_OPEN, ID_BARS_SAVE}));
    delete pPopup;
}

// A command dragged over a button without leave to open menus closes the open customize menu.
TEST_F(CustomizeMenusTest, ADragOverAButtonThatMayNotOpenMenusClosesTheCustomizeMenu)
{
    AddPopupButton();
    Open();
    ASSERT_NE(OpenPopupMenu(), nullptr);
    ASSERT_EQ(m_pSite->GetPopupNode(), m_pPopupNode);
    CVzBarButton* pButton = m_pSecond->GetButton(m_nPopupButton);
    EXPECT_EQ(pButton->OnCustomizeDragOver(pButton->GetRect().CenterPoint(), false), -2);
    EXPECT_EQ(m_pSite->GetPopupNode(), nullptr);
    WindowTest::PumpUntilIdle();
}

TEST_F(CustomizeMenusTest, AMenuPutAsideByADragGoesWhenTheDragEnds)
{
    AddPopupButton();
    Open();
    struct Case
    {
        const char* pszName;
        bool bEscape;
    };
    const CRect rcConnect = m_pSecond->GetButton(2)->GetRect();
    const CPoint ptAfterConnect = ButtonPoint(*m_pSecond, 2, rcConnect.Width() / 2 - 2);
    // Escape first: the drop moves a button in front of the pop-up button.
    for (const Case& c : {Case{"ended with Escape", true}, Case{"dropped on a bar", false}}) {
        CVzPopupMenuWnd* pMenu = OpenPopupMenu();
        ASSERT_NE(pMenu, nullptr) << c.pszName << ": a click on a pop-up button opens its menu in customize mode";
        const HWND hWndMenu = pMenu->m_hWnd;
        // Pressing a plain button puts the open menu aside (hidden) before its drag starts.
        bool bPutAside = false;
        const std::function<void()> end = c.bEscape ? std::function<void()>([] {
            INPUT keys[2] = {};
            keys[0].type = keys[1].type = INPUT_KEYBOARD;
            keys[0].ki.wVk = keys[1].ki.wVk = VK_ESCAPE;
            keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
            ::SendInput(2, keys, sizeof(INPUT));
        })
                                                    : DropAt(ptAfterConnect);
        Drag(ButtonPoint(*m_pFirst, 1),
             {MoveTo(ptAfterConnect), [&] { bPutAside = ::IsWindow(hWndMenu) && !::IsWindowVisible(hWndMenu); },
              end});
        EXPECT_TRUE(bPutAside) << c.pszName;
        EXPECT_FALSE(::IsWindow(hWndMenu)) << c.pszName << ": the menu put aside is gone with the drag";
        EXPECT_EQ(m_pSite->GetPopupWnd(), nullptr) << c.pszName;
    }
}

namespace {

// The image editor's window while it is open, null otherwise.
HWND FindImageEditor()
{
    HWND hWndFound = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) {
            if (::IsWindowVisible(hWnd) && dynamic_cast<CVzIconEditDlg*>(CWnd::FromHandlePermanent(hWnd))) {
                *reinterpret_cast<HWND*>(lParam) = hWnd;
                return FALSE;
            }
            return TRUE;
        },
        LPARAM(&hWndFound));
    return hWndFound;
}

CVzPopupMenuWnd* TrackedContextMenu()
{
    CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_GetTrackedMenu();
    return pMenu && pMenu->m_hWnd && pMenu->IsWindowVisible() ? pMenu : nullptr;
}

// A click on the tracked context menu's item of the command.
void ClickContextMenuItem(UINT nCmdId)
{
    CVzPopupMenuWnd* pMenu = TrackedContextMenu();
    const int nItem = pMenu ? pMenu->ItemFindByCmdID(nCmdId) : -1;
    RECT rc = {};
    ASSERT_TRUE(nItem >= 0 && pMenu->ItemIsDisplayed(nItem) && pMenu->GetItemRect(nItem, rc))
        << "the context menu shows command " << nCmdId;
    CPoint pt((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    pMenu->ClientToScreen(&pt);
    WindowTest::QueueMouse(pt, 0);
    WindowTest::QueueMouse(pt, MOUSEEVENTF_LEFTDOWN);
    WindowTest::QueueMouse(pt, MOUSEEVENTF_LEFTUP);
}

} // namespace

// The dialog comes to the front for a menu item's context menu (a customize menu does not activate)
// and keeps its place while the menu is open, also when the frame takes the activation meanwhile; a
// tool bar button's menu leaves the activation with the frame.
TEST_F(CustomizeMenusTest, AMenuItemsContextMenuKeepsTheDialogInFront)
{
    AddPopupButton();
    Open();
    const HWND hWndForm = m_pSite->GetCustomizeFormWnd();
    ASSERT_NE(hWndForm, nullptr);
    struct Case
    {
        const char* pszName;
        bool bMenuItem;
        HWND hWndInFront;
    };
    const Case cases[] = {{"a menu item", true, hWndForm}, {"a tool bar button", false, m_hWndFrame}};
    for (const Case& c : cases) {
        ASSERT_TRUE(WindowTest::Activate(m_hWndFrame)) << c.pszName << ": the frame is not in front";
        NODE* pNode = nullptr;
        CPoint ptItem;
        if (c.bMenuItem) {
            CVzPopupMenuWnd* pMenu = OpenPopupMenu();
            ASSERT_NE(pMenu, nullptr) << c.pszName << ": a click on a pop-up button opens its menu";
            ptItem = ItemPoint(*pMenu, 1, false);
            pNode = m_pPopupNode->GetNodeAt(1);
        } else {
            ptItem = ButtonPoint(*m_pFirst, 0);
            pNode = m_pFirst->GetButton(0)->GetCmdNode();
        }
        ASSERT_NE(pNode, nullptr) << c.pszName;
        ASSERT_NE(pNode->GetDisplayMode(), 3u) << c.pszName;
        HWND hWndAtOpen = nullptr;
        bool bShown = false, bBack = false;
        StartSteps({WaitFor([] { return TrackedContextMenu() != nullptr; }),
                    [&] {
                        bShown = TrackedContextMenu() != nullptr;
                        hWndAtOpen = ::GetForegroundWindow();
                        if (c.bMenuItem)
                            ::SetForegroundWindow(m_hWndFrame);
                    },
                    WaitFor([&] { return !c.bMenuItem || ::GetForegroundWindow() == hWndForm; }),
                    [&] {
                        bBack = ::GetForegroundWindow() == c.hWndInFront;
                        ClickContextMenuItem(CVzCustomizeSite::kCmdStyleImageAndText);
                    },
                    WaitFor([] { return TrackedContextMenu() == nullptr; })});
        WindowTest::QueueMouse(ptItem, 0);
        WindowTest::QueueMouse(ptItem, MOUSEEVENTF_RIGHTDOWN);
        WindowTest::QueueMouse(ptItem, MOUSEEVENTF_RIGHTUP);
        WindowTest::PumpUntilIdle();
        ASSERT_TRUE(bShown) << c.pszName << ": a right click opens the context menu";
        EXPECT_EQ(hWndAtOpen, c.hWndInFront) << c.pszName << ": the foreground window as the menu opens";
        EXPECT_TRUE(bBack) << c.pszName << ": the foreground window while the menu is open";
        EXPECT_EQ(pNode->GetDisplayMode(), 3u) << c.pszName << ": the chosen style";
        EXPECT_EQ(::GetForegroundWindow(), c.hWndInFront) << c.pszName << ": the foreground window after";
        if (c.bMenuItem)
            m_pSite->UpdateCustomizePopups(-2);
    }
}

// "Edit Button Image" over a tool bar button opens the editor owned by the dialog; over a menu item
// owned by the menu, with the customize menu hidden and the dialog disabled while it runs. Escape
// cancels it: the image stays, the menu shows again, the dialog is enabled and in front again.
TEST_F(CustomizeMenusTest, TheButtonEditorBelongsToTheDialogOrTheMenuAndEscapeLeavesNothing)
{
    AddPopupButton();
    Open();
    const HWND hWndForm = m_pSite->GetCustomizeFormWnd();
    ASSERT_NE(hWndForm, nullptr);
    for (const bool bMenuItem : {false, true}) {
        const char* pszName = bMenuItem ? "a menu item" : "a tool bar button";
        ASSERT_TRUE(WindowTest::Activate(m_hWndFrame)) << pszName << ": the frame did not come to the front";
        CVzPopupMenuWnd* pMenu = nullptr;
        NODE* pNode = nullptr;
        CPoint ptItem;
        if (bMenuItem) {
            pMenu = OpenPopupMenu();
            ASSERT_NE(pMenu, nullptr) << pszName << ": a click on a pop-up button opens its menu";
            ptItem = ItemPoint(*pMenu, 0, false);
            pNode = m_pPopupNode->GetNodeAt(0);
        } else {
            ptItem = ButtonPoint(*m_pFirst, 0);
            pNode = m_pFirst->GetButton(0)->GetCmdNode();
        }
        ASSERT_NE(pNode, nullptr) << pszName;
        ASSERT_TRUE(pNode->GetIcon().IsEmpty()) << pszName << ": the node shows its command's image";
        const HWND hWndMenu = pMenu ? pMenu->m_hWnd : nullptr;
        HWND hWndEditor = nullptr, hWndOwner = nullptr;
        bool bMenuHidden = false, bFormDisabled = false;
        StartSteps({WaitFor([] { return TrackedContextMenu() != nullptr; }),
                    [] { ClickContextMenuItem(CVzCustomizeSite::kCmdEditImage); },
                    WaitFor([] { return FindImageEditor() && ::GetForegroundWindow() == FindImageEditor(); },
                            1000),
                    [&] {
                        hWndEditor = FindImageEditor();
                        hWndOwner = ::GetWindow(hWndEditor, GW_OWNER);
                        bMenuHidden = hWndMenu && !::IsWindowVisible(hWndMenu);
                        bFormDisabled = !::IsWindowEnabled(hWndForm);
                        CRect rcPicture, rcEditor;
                        m_pFrame->GetWindowRect(&rcPicture);
                        ::GetWindowRect(hWndEditor, &rcEditor);
                        rcPicture.UnionRect(&rcPicture, &rcEditor);
                        const char* pszPicture =
                            bMenuItem ? "button_editor_over_menu_item.png" : "button_editor_over_bar.png";
                        WindowTest::CCapture capture;
                        if (WindowTest::CaptureScreenRect(rcPicture, capture))
                            WindowTest::WritePng(capture, PicturePath(pszPicture).wstring());
                        WindowTest::SendKeys({{VK_ESCAPE, true}, {VK_ESCAPE, false}});
                    },
                    WaitFor([] { return FindImageEditor() == nullptr; }, 1000)});
        WindowTest::QueueMouse(ptItem, 0);
        WindowTest::QueueMouse(ptItem, MOUSEEVENTF_RIGHTDOWN);
        WindowTest::QueueMouse(ptItem, MOUSEEVENTF_RIGHTUP);
        WindowTest::PumpUntilIdle();
        ASSERT_NE(hWndEditor, nullptr) << pszName << ": the editor opened and took the foreground";
        EXPECT_EQ(hWndOwner, bMenuItem ? hWndMenu : hWndForm) << pszName << ": the editor's owner";
        EXPECT_EQ(bMenuHidden, bMenuItem) << pszName << ": the customize menu steps aside";
        EXPECT_TRUE(bFormDisabled) << pszName << ": the dialog is disabled under the editor";
        EXPECT_FALSE(::IsWindow(hWndEditor)) << pszName << ": Escape closed the editor";
        EXPECT_TRUE(pNode->GetIcon().IsEmpty()) << pszName << ": a cancelled edit keeps the image";
        EXPECT_TRUE(::IsWindowEnabled(hWndForm)) << pszName;
        EXPECT_TRUE(::IsWindowEnabled(m_hWndFrame)) << pszName;
        if (bMenuItem) {
            EXPECT_TRUE(::IsWindow(hWndMenu) && ::IsWindowVisible(hWndMenu)) << pszName << ": the menu shows";
            EXPECT_EQ(::GetForegroundWindow(), hWndForm) << pszName << ": the dialog is in front again";
            m_pSite->UpdateCustomizePopups(-2);
        }
    }
}
