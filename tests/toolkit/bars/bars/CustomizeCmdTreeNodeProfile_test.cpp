// Command tree nodes and a command profile: a tree registered in a profile (fresh ids, texts on one
// line, style bits as command states, icons) and removed again, the icon a menu item shows for a node,
// and the text and icon a command list shows for it.
#include <gtest/gtest.h>

#include <memory>

#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/bars/customize/VzCustomizeSite.h"
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/core/commands/VzCmdProfile.h"

namespace {

using NODE = CVzCustomizeCmdTreeNode;
constexpr LPCTSTR kProfile = _T("NodeProfileTest");

// A 16 x 16 icon of one colour.
void MakeIcon(CVzCmdIcon& icon, COLORREF clr)
{
    ASSERT_TRUE(icon.GetNormalImage().CreateFilled(clr, SIZE{16, 16}));
    icon.OnIconChanged();
}

class NodeProfileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(g_CmdManager->OpenCommandProfile(kProfile));
        m_pProfile = g_CmdManager->ProfileGetPtr(kProfile);
        ASSERT_NE(m_pProfile, nullptr);
    }
    void TearDown() override { g_CmdManager->ProfileDestroy(kProfile); }

    CVzCmdProfile* m_pProfile = nullptr;
};

TEST_F(NodeProfileTest, ATreeRegistersItsCommandsAndRemovesThemAgain)
{
    CVzCmdIcon icon;
    MakeIcon(icon, RGB(200, 0, 0));
    NODE root;
    auto* pPopup = new NODE(800, 800, nullptr, NODE::kStyleMenuPopup, L"Tools", L"&Tools");
    root.AppendNode(pPopup);
    // No basic id: the profile gives one; the effective id gets a command of its own.
    auto* pField = new NODE(0, 801, nullptr, NODE::kStyleTextField | NODE::kStyleComboField, L"  Find\r\n  text ",
                            nullptr, nullptr, 0, &icon);
    pPopup->AppendNode(pField);
    auto* pSplit = new NODE(501, 502, nullptr, 0x40, L"Undo", L"&Undo");
    pPopup->AppendNode(pSplit);
    // A node with no ids is no command; its children are.
    auto* pGroup = new NODE(0, 0, nullptr, 0, L"Group");
    root.AppendNode(pGroup);
    pGroup->AppendNode(new NODE(803, 803, nullptr, 0, L"Inner"));

    ASSERT_TRUE(root.SyncWithNamedProfile(kProfile, true));
    EXPECT_EQ(root.GetCmdID(false), 0u) << "the root itself is not synchronised";
    EXPECT_EQ(pGroup->GetCmdID(false), 0u);
    EXPECT_NE(m_pProfile->CmdGetPtr(803), nullptr) << "the children of a node without ids are";
    // The pop-up style 0x8 becomes state 0x100 and the node's texts its command's.
    const CVzCmdItem* pPopupItem = m_pProfile->CmdGetPtr(800);
    ASSERT_NE(pPopupItem, nullptr);
    EXPECT_TRUE(pPopupItem->m_dwStateFlags & 0x100);
    EXPECT_EQ(pPopupItem->m_sMenuText, CString(L"&Tools"));
    EXPECT_EQ(pPopupItem->m_sToolbarText, CString(L"Tools"));
    // The field: a fresh basic id, a combo field's state, its text on one line; the effective command
    // takes them over and holds the icon.
    const UINT nFieldId = pField->GetCmdID(false);
    ASSERT_NE(nFieldId, 0u);
    EXPECT_NE(nFieldId, 801u);
    EXPECT_EQ(pField->GetCmdID(true), 801u);
    const CVzCmdItem* pFieldItem = m_pProfile->CmdGetPtr(nFieldId);
    ASSERT_NE(pFieldItem, nullptr);
    EXPECT_EQ(pFieldItem->m_dwStateFlags & 0x1400, 0x1400u);
    EXPECT_EQ(pFieldItem->m_sToolbarText, CString(L"Find text"));
    const CVzCmdItem* pFieldEffective = m_pProfile->CmdGetPtr(801);
    ASSERT_NE(pFieldEffective, nullptr);
    EXPECT_EQ(pFieldEffective->m_sToolbarText, CString(L"Find text"));
    EXPECT_EQ(pFieldEffective->m_dwStateFlags, pFieldItem->m_dwStateFlags);
    const CVzCmdIcon* pStored = m_pProfile->CmdGetIconPtr(801);
    ASSERT_NE(pStored, nullptr);
    EXPECT_FALSE(pStored->IsEmpty());
    // A split node: both ids have commands, the effective one with the basic one's state and texts.
    const CVzCmdItem* pBasic = m_pProfile->CmdGetPtr(501);
    const CVzCmdItem* pEffective = m_pProfile->CmdGetPtr(502);
    ASSERT_NE(pBasic, nullptr);
    ASSERT_NE(pEffective, nullptr);
    EXPECT_TRUE(pBasic->m_dwStateFlags & 0x20000) << "style 0x40 sets state 0x20000";
    EXPECT_EQ(pEffective->m_dwStateFlags, pBasic->m_dwStateFlags);
    EXPECT_EQ(pEffective->m_sMenuText, CString(L"&Undo"));

    // Removing: the commands go and the ids become 0.
    ASSERT_TRUE(root.SyncWithNamedProfile(kProfile, false));
    EXPECT_EQ(m_pProfile->CmdGetPtr(501), nullptr);
    EXPECT_EQ(m_pProfile->CmdGetPtr(502), nullptr);
    EXPECT_EQ(m_pProfile->CmdGetPtr(nFieldId), nullptr);
    EXPECT_EQ(m_pProfile->CmdGetPtr(801), nullptr);
    EXPECT_EQ(m_pProfile->CmdGetPtr(803), nullptr);
    EXPECT_EQ(pField->GetCmdID(false), 0u);
    EXPECT_EQ(pSplit->GetCmdID(true), 0u);

    EXPECT_FALSE(root.SyncWithNamedProfile(_T("NoSuchProfile"), true));
    EXPECT_FALSE(root.SyncWithWindowProfile(nullptr, true));

    // The profile of a window: the one bound to it.
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), _T("Profiled"), WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    ASSERT_TRUE(g_CmdManager->ProfileWndAdd(kProfile, window.m_hWnd));
    pGroup->GetNodeAt(0)->SetCmdID(803);
    ASSERT_TRUE(root.SyncWithWindowProfile(window.m_hWnd, true));
    EXPECT_NE(m_pProfile->CmdGetPtr(803), nullptr);
    g_CmdManager->ProfileWndRemove(window.m_hWnd);
    window.DestroyWindow();
}

TEST_F(NodeProfileTest, IconsGoToTheCommandAndComeBackForMenuItems)
{
    CVzCmdItem* pItem = m_pProfile->CmdAllocPtr(601);
    ASSERT_NE(pItem, nullptr);
    NODE none(0, 0);
    EXPECT_FALSE(none.StoreIconInProfile(*m_pProfile, false)) << "no command to store it for";
    NODE node(601, 601, nullptr, NODE::kDisplayImageAndText, L"Meter");
    EXPECT_TRUE(node.StoreIconInProfile(*m_pProfile, true)) << "an empty icon is left out";
    EXPECT_EQ(m_pProfile->CmdGetIconPtr(601), nullptr);
    EXPECT_EQ(node.GetMenuIconForItem(true, pItem), nullptr) << "no icon anywhere";

    MakeIcon(node.GetIcon(), RGB(0, 0, 200));
    ASSERT_TRUE(node.StoreIconInProfile(*m_pProfile, true));
    ASSERT_NE(m_pProfile->CmdGetIconPtr(601), nullptr);
    EXPECT_EQ(node.GetMenuIconForItem(false, pItem), &node.GetIcon());
    // The command's icon where the command forces it.
    pItem->m_dwStateFlags |= 0x200;
    EXPECT_EQ(node.GetMenuIconForItem(false, pItem), m_pProfile->CmdGetIconPtr(601));
    pItem->m_dwStateFlags &= ~DWORD(0x200);
    // Without its own icon the node shows none unless it may show its own (empty) one.
    node.EmptyIcon();
    EXPECT_EQ(node.GetMenuIconForItem(false, pItem), nullptr);
    EXPECT_EQ(node.GetMenuIconForItem(true, pItem), &node.GetIcon());
}

TEST_F(NodeProfileTest, CommandListsShowTheCommandsTextAndIcon)
{
    CVzCmdItem* pItem = m_pProfile->CmdAllocPtr(701);
    ASSERT_NE(pItem, nullptr);
    CVzCmdIcon icon;
    MakeIcon(icon, RGB(0, 150, 0));
    ASSERT_TRUE(m_pProfile->CmdSetIconFromIcon(701, icon));
    NODE node(701, 701, nullptr, 0, L"Node\ttool", L"Node &menu");
    CString strText;
    CVzCmdIcon shown;
    struct Case
    {
        const char* pszName;
        LPCTSTR lpszMenuText;
        LPCTSTR lpszTipTool;
        LPCTSTR lpszExpected;
    };
    const Case cases[] = {
        {"the command's menu text", L"&Read\r\nnow", L"", L"Read  now"},
        {"the command's tip", L"", L"Read the meter", L"Read the meter"},
        {"the node's tool-bar text", L"", L"", L"Node tool"},
    };
    for (const Case& c : cases) {
        pItem->m_sMenuText = c.lpszMenuText;
        pItem->m_sTipTool = c.lpszTipTool;
        pItem->m_sToolbarText.Empty();
        ASSERT_TRUE(node.QueryDisplayTextAndIcon(kProfile, nullptr, pItem, strText, &shown, 24, 24)) << c.pszName;
        EXPECT_EQ(strText, CString(c.lpszExpected)) << c.pszName;
    }
    ASSERT_FALSE(shown.IsEmpty());
    EXPECT_EQ(shown.GetSize().cx, 24) << "scaled to the size asked";
    ASSERT_TRUE(node.QueryDisplayTextAndIcon(nullptr, nullptr, pItem, strText, &shown));
    EXPECT_TRUE(shown.IsEmpty()) << "no profile named: no icon";

    // A site that may not drag the command keeps it out of the list.
    CVzCustomizeSite site;
    CVzCmdItem* pClose = m_pProfile->CmdAllocPtr(SC_CLOSE);
    ASSERT_NE(pClose, nullptr);
    NODE closeNode(SC_CLOSE, SC_CLOSE, nullptr, 0, L"Close");
    EXPECT_FALSE(closeNode.QueryDisplayTextAndIcon(kProfile, &site, pClose, strText, nullptr));
    EXPECT_TRUE(closeNode.QueryDisplayTextAndIcon(kProfile, nullptr, pClose, strText, nullptr));
    EXPECT_TRUE(node.QueryDisplayTextAndIcon(kProfile, &site, pItem, strText, nullptr));
    EXPECT_FALSE(site.SpareHook(0)) << "the site's spare hook handles nothing";
}

} // namespace
