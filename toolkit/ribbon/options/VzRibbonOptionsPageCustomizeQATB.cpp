// The quick access toolbar page of the ribbon options dialog.
#include "toolkit/ribbon/options/VzRibbonOptionsPageCustomizeQATB.h"

#include "toolkit/bars/commandbars/VzCustomizeCmdScreenTip.h"
#include "toolkit/bars/customize/VzCustomizeForm.h"
#include "toolkit/bars/customize/VzCustomizePageKeyboard.h"
#include "toolkit/controls/msgbox/VzShowMsgBox.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/ribbon/bar/VzRibbonBar.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonGroup.h"
#include "toolkit/ribbon/nodes/VzRibbonNodeKinds.h"
#include "toolkit/ribbon/options/VzRibbonOptionsDialog.h"
#include "toolkit/ribbon/res/RibbonResources.h"

#include <algorithm>
#include <vector>

// Edits the quick access toolbar on a copy and writes it to the ribbon bar on apply. OnPageInit
// clones the bar's quick access node into m_pWorkingList and fills the lists; the add, remove,
// move and reset handlers change that copy together with the toolbar list, whose items point at
// the copy's children. Each change ends in UpdateButtons, which enables the buttons and compares
// the copy with the bar's defaults. OnPageApply takes the enabled state of the Reset button as its
// sign that the list differs, so that comparison must stay correct.
IMPLEMENT_DYNCREATE(CVzRibbonOptionsPageCustomizeQATB, CVzRibbonOptionsPage)

BEGIN_MESSAGE_MAP(CVzRibbonOptionsPageCustomizeQATB, CVzRibbonOptionsPage)
ON_CBN_SELENDOK(IDC_VZ_RIBBON_QATB_SOURCE, OnCommandSourceChanged)
ON_LBN_SELCHANGE(IDC_VZ_RIBBON_QATB_COMMANDS, OnListSelectionChanged)
ON_LBN_SELCHANGE(IDC_VZ_RIBBON_QATB_TOOLBAR, OnListSelectionChanged)
ON_CBN_SELENDOK(IDC_VZ_RIBBON_QATB_TARGET, OnListSelectionChanged)
ON_BN_CLICKED(IDC_VZ_RIBBON_QATB_ADD, OnAdd)
ON_BN_CLICKED(IDC_VZ_RIBBON_QATB_REMOVE, OnRemove)
ON_BN_CLICKED(IDC_VZ_RIBBON_QATB_RESET, OnReset)
ON_BN_CLICKED(IDC_VZ_RIBBON_QATB_UP, OnMoveUp)
ON_BN_CLICKED(IDC_VZ_RIBBON_QATB_DOWN, OnMoveDown)
ON_BN_CLICKED(IDC_VZ_RIBBON_QATB_KEYBOARD, OnCustomizeKeyboard)
ON_BN_CLICKED(IDC_VZ_RIBBON_QATB_MODIFY, OnNothing)
ON_BN_CLICKED(IDC_VZ_RIBBON_QATB_BELOW, OnNothing)
END_MESSAGE_MAP()

namespace {

using Collection = CVzRibbonNodeQuickAccessButtonsCollection;

bool IsUserAdded(const CVzCustomizeCmdTreeNode* pNode)
{
    return CVzRibbonNode::stat_IsUserQuickAccess(pNode);
}

CString LoadText(UINT nId, LPCTSTR lpszDefault)
{
    CString strText;
    // A failed load and an empty string are treated alike, so the caller gets the default text in
    // both cases.
    if (!g_ResourceManager->LoadString(strText, nId) || strText.IsEmpty())
        strText = lpszDefault;
    return strText;
}

// A node's text as the source list names it: its tool-bar text, else its menu text.
CString NodeText(const CVzCustomizeCmdTreeNode& node)
{
    CString strText = node.GetOwnToolbarText();
    return strText.IsEmpty() ? node.GetOwnMenuText() : strText;
}

// Whether a node stands for a command of its own in the lists: structural kinds do not, and a group
// only when it sits on a tab page.
bool IsListedKind(const CVzCustomizeCmdTreeNode& node)
{
    if (node.IsKindOf(RUNTIME_CLASS(CVzRibbonNodeTabPage)) || node.IsKindOf(RUNTIME_CLASS(CVzRibbonNodeTabPageCollection)) ||
        node.IsKindOf(RUNTIME_CLASS(CVzRibbonNodeQuickAccessButtonsCollection)) ||
        node.IsKindOf(RUNTIME_CLASS(CVzRibbonNodeRightButtonsCollection)))
        return false;
    // A group elsewhere, such as one inside another group, is not listed itself, but AddSubtree
    // still walks its children.
    if (node.IsKindOf(RUNTIME_CLASS(CVzRibbonNodeGroup)))
        return node.GetParent() && node.GetParent()->IsKindOf(RUNTIME_CLASS(CVzRibbonNodeTabPage));
    return true;
}

// Adds nodes parent first. The flag bSelf concerns the starting node alone: the recursion passes
// true, so a tab page can be left out while its contents are listed.
void AddSubtree(CVzCustomizeCommandListBox& list, CVzCustomizeCmdTreeNode* pNode, bool bSelf)
{
    // The signed comparison drops id 0 as well as ids from 0x80000000 up. A node that is not
    // listed does not stop the walk through its children.
    if (bSelf && IsListedKind(*pNode) && int(pNode->GetCmdID(false)) > 0)
        list.AddNode(pNode);
    for (INT_PTR i = 0; i < pNode->GetNodeCount(); ++i)
        AddSubtree(list, pNode->GetNodeAt(i), true);
}

// The quick access buttons that stand for the collection's commands, in order, hidden ones included.
std::vector<CVzBarButton*> CommandButtons(const CVzRibbonBar& bar)
{
    // The order matters to the callers: OnPageInit pairs these buttons with the working list's
    // children by position, and UpdateButtons compares the two sequences step by step.
    std::vector<CVzBarButton*> buttons;
    for (int i = 0; i < bar.GetQuickAccessButtonCount(false); ++i) {
        CVzBarButton* pButton = bar.GetQuickAccessButton(i, false);
        if (!pButton->IsKindOf(RUNTIME_CLASS(CVzRibbonButtonQuickAccessContentExpand)) &&
            DYNAMIC_DOWNCAST(CVzRibbonNode, pButton->GetCmdNode(true)))
            buttons.push_back(pButton);
    }
    return buttons;
}

} // namespace

CVzRibbonOptionsPageCustomizeQATB::CVzRibbonOptionsPageCustomizeQATB()
    : CVzRibbonOptionsPage(kIddRibbonOptionsCustomizeQATB)
{
    m_wndCommands.m_nOptions = CVzCustomizeCommandListBox::kOptSelectedFromState;
    m_wndToolbar.m_nOptions = CVzCustomizeCommandListBox::kOptSelectedFromState | CVzCustomizeCommandListBox::kOptDraggable;
}

CVzRibbonOptionsPageCustomizeQATB::~CVzRibbonOptionsPageCustomizeQATB() = default;

UINT CVzRibbonOptionsPageCustomizeQATB::GetPageTemplateId() const
{
    return kIddRibbonOptionsCustomizeQATB;
}

void CVzRibbonOptionsPageCustomizeQATB::DoDataExchange(CDataExchange* pDX)
{
    // DDX_Control attaches a member to its window on the first exchange and leaves it alone on
    // later ones; before that the members have no window to work on.
    CVzRibbonOptionsPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VZ_RIBBON_QATB_SOURCE_LABEL, m_wndSourceLabel);
    DDX_Control(pDX, IDC_VZ_RIBBON_QATB_SOURCE, m_wndSource);
    DDX_Control(pDX, IDC_VZ_RIBBON_QATB_ADD, m_wndAdd);
    DDX_Control(pDX, IDC_VZ_RIBBON_QATB_REMOVE, m_wndRemove);
    DDX_Control(pDX, IDC_VZ_RIBBON_QATB_TARGET_LABEL, m_wndTargetLabel);
    DDX_Control(pDX, IDC_VZ_RIBBON_QATB_TARGET, m_wndTarget);
    DDX_Control(pDX, IDC_VZ_RIBBON_QATB_RESET, m_wndReset);
    DDX_Control(pDX, IDC_VZ_RIBBON_QATB_MODIFY, m_wndModify);
    DDX_Control(pDX, IDC_VZ_RIBBON_QATB_UP, m_wndUp);
    DDX_Control(pDX, IDC_VZ_RIBBON_QATB_DOWN, m_wndDown);
    DDX_Control(pDX, IDC_VZ_RIBBON_QATB_BELOW, m_wndBelow);
    DDX_Control(pDX, IDC_VZ_RIBBON_QATB_KEYS_LABEL, m_wndKeysLabel);
    DDX_Control(pDX, IDC_VZ_RIBBON_QATB_KEYBOARD, m_wndKeyboard);
    DDX_Control(pDX, IDC_VZ_RIBBON_QATB_COMMANDS, m_wndCommands);
    DDX_Control(pDX, IDC_VZ_RIBBON_QATB_TOOLBAR, m_wndToolbar);
}

BOOL CVzRibbonOptionsPageCustomizeQATB::OnInitDialog()
{
    if (!CVzRibbonOptionsPage::OnInitDialog())
        return FALSE;
    // Both lists lose their borders, in the stored border sizes and in the window styles.
    // SWP_FRAMECHANGED is needed because Windows caches the frame until it is told to recalculate
    // it.
    for (CVzRibbonOptionsPage::CSimpleCommandsListBox* pList : {&m_wndCommands, &m_wndToolbar}) {
        for (int& nBorder : pList->m_nBorderSizes)
            nBorder = 0;
        pList->m_clrNcBorder = 0;
        pList->ModifyStyle(WS_BORDER, 0, SWP_FRAMECHANGED);
        pList->ModifyStyleEx(WS_EX_STATICEDGE | WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME, 0, SWP_FRAMECHANGED);
    }
    // The command list runs from 0 to 50 across and the toolbar list from 50 to 100, both from 0
    // to 100 down, while the add and remove buttons hold to the middle between them.
    const struct
    {
        UINT nId;
        POINT ptLeftTop, ptRightBottom;
    } anchors[] = {{IDC_VZ_RIBBON_QATB_SOURCE, {0, 0}, {50, 0}},     {IDC_VZ_RIBBON_QATB_COMMANDS, {0, 0}, {50, 100}},
                   {IDC_VZ_RIBBON_QATB_ADD, {50, 50}, {-1, -1}},    {IDC_VZ_RIBBON_QATB_REMOVE, {50, 50}, {-1, -1}},
                   {IDC_VZ_RIBBON_QATB_TARGET_LABEL, {50, 0}, {-1, -1}}, {IDC_VZ_RIBBON_QATB_TARGET, {50, 0}, {100, 0}},
                   {IDC_VZ_RIBBON_QATB_TOOLBAR, {50, 0}, {100, 100}}, {IDC_VZ_RIBBON_QATB_RESET, {50, 100}, {-1, -1}},
                   {IDC_VZ_RIBBON_QATB_MODIFY, {50, 100}, {-1, -1}}, {IDC_VZ_RIBBON_QATB_UP, {100, 50}, {-1, -1}},
                   {IDC_VZ_RIBBON_QATB_DOWN, {100, 50}, {-1, -1}},  {IDC_VZ_RIBBON_QATB_BELOW, {0, 100}, {-1, -1}},
                   {IDC_VZ_RIBBON_QATB_KEYS_LABEL, {0, 100}, {-1, -1}}, {IDC_VZ_RIBBON_QATB_KEYBOARD, {0, 100}, {-1, -1}}};
    for (const auto& anchor : anchors)
        AnchorControlById(anchor.nId, anchor.ptLeftTop, anchor.ptRightBottom);
    // On a page the theme leaves to itself the controls take the page's colours; a theme that paints
    // option pages gives them its own.
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    if (!pTheme || !pTheme->IsRibbonOptionsPageThemed()) {
        for (CVzLabel* pLabel : {static_cast<CVzLabel*>(&m_wndSourceLabel),
                                 static_cast<CVzLabel*>(&m_wndTargetLabel), &m_wndKeysLabel}) {
            pLabel->SetBackgroundColor(m_clrPageBackground);
            pLabel->SetTextColor(true, m_clrHeaderText);
        }
        for (CVzButton* pButton : {static_cast<CVzButton*>(&m_wndBelow), static_cast<CVzButton*>(&m_wndAdd),
                                   static_cast<CVzButton*>(&m_wndRemove), static_cast<CVzButton*>(&m_wndReset),
                                   static_cast<CVzButton*>(&m_wndModify), static_cast<CVzButton*>(&m_wndKeyboard)})
            pButton->SetBackgroundColor(m_clrPageBackground);
        // All four states get the same colour, so the text of the check box does not change when
        // it is hovered, pressed or disabled.
        m_wndBelow.SetTextColorNormal(m_clrHeaderText);
        m_wndBelow.SetTextColorDisabled(m_clrHeaderText);
        m_wndBelow.SetTextColorHover(m_clrHeaderText);
        m_wndBelow.SetTextColorPressed(m_clrHeaderText);
    }
    // The target choice and the modify button stay in the template and in the message map but are
    // not offered to the user.
    m_wndTargetLabel.ShowWindow(SW_HIDE);
    m_wndTarget.ShowWindow(SW_HIDE);
    m_wndModify.EnableWindow(FALSE);
    m_wndModify.ShowWindow(SW_HIDE);
    CString strCaption;
    // This replaces the caption the base class took from the header label, so it has to come after
    // the base call. If the string is missing the label's text remains; the painted header is not
    // changed in either case.
    if (g_ResourceManager->LoadString(strCaption, kIdsRibbonOptionsCustomizeCaption) && !strCaption.IsEmpty())
        m_strPageCaption = strCaption;
    return TRUE;
}

// False until OnPageInit has made the working list. An UpdateButtons call before that point
// therefore disables all five buttons it controls instead of reading a list that does not exist
// yet.
bool CVzRibbonOptionsPageCustomizeQATB::CanAct() const
{
    const CVzRibbonBar* pBar = GetRibbonBar();
    return pBar && pBar->GetQuickAccessNode() && m_pWorkingList;
}

// Compares command ids, not nodes, so a copy counts as the same command. With no working list the
// answer is false.
bool CVzRibbonOptionsPageCustomizeQATB::IsInWorkingList(UINT nCmdId) const
{
    for (INT_PTR i = 0; m_pWorkingList && i < m_pWorkingList->GetNodeCount(); ++i)
        if (m_pWorkingList->GetNodeAt(i)->GetCmdID(false) == nCmdId)
            return true;
    return false;
}

bool CVzRibbonOptionsPageCustomizeQATB::OnPageInit()
{
    CVzRibbonBar* pBar = GetRibbonBar();
    if (!pBar)
        return false;
    // The box stands for "below", the reverse of what the bar reports; OnPageApply relies on the
    // same reading.
    m_wndBelow.SetCheck(pBar->IsQuickAccessToolbarAbove() ? BST_UNCHECKED : BST_CHECKED);
    // Builds the order OnCommandSourceChanged decodes: the tabs by index, then File if it has a
    // text, then the entry for all commands. With three tabs File is 3 and all commands 4; without
    // File all commands is 3. AddString keeps that order only in an unsorted combo box.
    if (CVzRibbonNodeTabPageCollection* pTabs = pBar->GetTabPageCollectionNode()) {
        for (INT_PTR i = 0; i < pTabs->GetNodeCount(); ++i)
            m_wndSource.InsertString(int(i), CVzRibbonPage::stat_TabCategoryText(*pTabs->GetNodeAt(i)));
        if (CVzRibbonNodeFile* pFile = pBar->GetFileNode()) {
            // The name comes from the node, else from its screen tip. With neither, File gets no
            // entry of its own, but its commands still appear under all commands.
            CString strFile = NodeText(*pFile);
            if (strFile.IsEmpty())
                if (const CVzCustomizeCmdScreenTip* pTip = pFile->GetScreenTip(true))
                    strFile = pTip->m_sCaptionMain;
            if (!strFile.IsEmpty())
                m_wndSource.AddString(strFile);
        }
        m_wndSource.AddString(LoadText(CVzCustomizeSite::kStrAllCommands, _T("All commands")));
        // Setting the selection from code sends no notification, so the command list has to be
        // filled by a direct call.
        m_wndSource.SetCurSel(0);
        OnCommandSourceChanged();
    }
    Collection* pQuick = pBar->GetQuickAccessNode();
    if (!pQuick)
        return false;
    // The clone keeps later edits away from the bar's own node. m_pWorkingList owns it and its
    // children.
    m_pWorkingList.reset(DYNAMIC_DOWNCAST(CVzRibbonNodeQuickAccessButtonsCollection, pQuick->CloneBySerialize()));
    if (!m_pWorkingList)
        return false;
    // What the toolbar hides is not on the list.
    const std::vector<CVzBarButton*> buttons = CommandButtons(*pBar);
    // k advances with each button, nChild only when a child stays, because a removal moves the
    // next child into the same place. With buttons A, hidden B and C: A stays and nChild becomes
    // 1, B is removed at 1, then C is found at 1 and stays. Children beyond the last button are
    // kept.
    for (INT_PTR k = 0, nChild = 0; nChild < m_pWorkingList->GetNodeCount(); ++k) {
        if (k < INT_PTR(buttons.size()) && (buttons[size_t(k)]->GetStyle() & CVzBarButton::kStyleHidden))
            m_pWorkingList->GetNodeAt(nChild)->RemoveFromParent(false);
        else
            ++nChild;
    }
    FillToolbarList();
    // The update made while filling the command list ran without a working list, so the button
    // states are worked out again here.
    UpdateButtons();
    return true;
}

// The items point at the working list's children, so this must run again whenever m_pWorkingList
// is replaced. The first item is selected if there is one.
void CVzRibbonOptionsPageCustomizeQATB::FillToolbarList()
{
    m_wndToolbar.ResetList();
    for (INT_PTR i = 0; i < m_pWorkingList->GetNodeCount(); ++i)
        m_wndToolbar.AddNode(m_pWorkingList->GetNodeAt(i));
    if (m_wndToolbar.GetCount() > 0)
        m_wndToolbar.SetCurSel(0);
}

INT_PTR CVzRibbonOptionsPageCustomizeQATB::WorkingIndexOf(int nItem) const
{
    // The list holds the working children themselves: an item finds its child by identity, also past
    // children the list left out.
    const CVzCustomizeCmdTreeNode* pNode = m_wndToolbar.GetNode(nItem);
    for (INT_PTR i = 0; pNode && i < m_pWorkingList->GetNodeCount(); ++i)
        if (m_pWorkingList->GetNodeAt(i) == pNode)
            return i;
    // The callers treat -1 differently: OnAdd appends at the end, OnRemove deletes only the list
    // item, and MoveItem refuses to move.
    return -1;
}

void CVzRibbonOptionsPageCustomizeQATB::OnCommandSourceChanged()
{
    m_wndCommands.ResetList();
    CVzRibbonBar* pBar = GetRibbonBar();
    CVzRibbonNodeTabPageCollection* pTabs = pBar ? pBar->GetTabPageCollectionNode() : nullptr;
    const int s = m_wndSource.GetCurSel();
    if (!pTabs || s < 0)
        return;
    // The number of entries tells whether File is present: n tabs plus 2 with it, n plus 1
    // without. With n = 3, index 3 means File when there are 5 entries and all commands when there
    // are 4.
    const int n = int(pTabs->GetNodeCount()), c = m_wndSource.GetCount();
    CVzRibbonNodeFile* pFile = pBar->GetFileNode();
    if (s == n && c == n + 2) {
        // File is the one source whose own node is offered as a command along with its contents.
        if (pFile)
            AddSubtree(m_wndCommands, pFile, true);
    } else if ((s == n && c == n + 1) || (s == n + 1 && c == n + 2)) {
        // All commands lists the contents of File first and then those of each tab in order,
        // without the File and tab nodes themselves.
        if (pFile)
            AddSubtree(m_wndCommands, pFile, false);
        for (int i = 0; i < n; ++i)
            AddSubtree(m_wndCommands, pTabs->GetNodeAt(i), false);
    } else if (s < n) {
        AddSubtree(m_wndCommands, pTabs->GetNodeAt(s), false);
    }
    if (m_wndCommands.GetCount() > 0)
        m_wndCommands.SetCurSel(0);
    UpdateButtons();
}

void CVzRibbonOptionsPageCustomizeQATB::OnListSelectionChanged()
{
    UpdateButtons();
}

void CVzRibbonOptionsPageCustomizeQATB::UpdateButtons()
{
    bool bAdd = false, bRemove = false, bUp = false, bDown = false, bReset = false;
    if (CanAct()) {
        CVzRibbonBar* pBar = GetRibbonBar();
        const int b = m_wndToolbar.GetCurSel(), c = m_wndToolbar.GetCount(), d = m_wndCommands.GetCurSel();
        // With three items and the last one selected, remove and up are enabled and down is not.
        // With no selection, index -1, all three stay disabled.
        bRemove = b >= 0 && b < c;
        bUp = b > 0 && b < c;
        bDown = bRemove && b != c - 1;
        bAdd = m_wndCommands.GetCount() > 0 && d >= 0;
        // Where the bar allows a command only once, one that is already on the working list cannot
        // be added again.
        if (bAdd && pBar->IsQuickAccessUnique())
            if (const CVzCustomizeCmdTreeNode* pNode = m_wndCommands.GetNode(d))
                bAdd = !IsInWorkingList(pNode->GetCmdID(false));
        // Reset: the working list differs from the toolbar's default commands.
        INT_PTR nChild = 0;
        // Walks the bar's default buttons and the working list side by side, skipping buttons the
        // user added. Defaults 10, 11, 12 against a list of 10, 12 differ at the second step;
        // against 10, 11, 12, 40 all defaults match, and the leftover child is caught after the
        // loop. Hidden defaults take part too, so a list without them counts as changed.
        for (CVzBarButton* pButton : CommandButtons(*pBar)) {
            if (IsUserAdded(pButton->GetCmdNode(true)))
                continue;
            if (nChild >= m_pWorkingList->GetNodeCount() ||
                m_pWorkingList->GetNodeAt(nChild)->GetCmdID(false) != pButton->GetCmdID()) {
                bReset = true;
                break;
            }
            ++nChild;
        }
        bReset = bReset || nChild < m_pWorkingList->GetNodeCount();
    }
    m_wndAdd.EnableWindow(bAdd);
    m_wndRemove.EnableWindow(bRemove);
    m_wndUp.EnableWindow(bUp);
    m_wndDown.EnableWindow(bDown);
    // This state is more than display: OnPageApply reads it to decide whether the toolbar has to
    // be replaced.
    m_wndReset.EnableWindow(bReset);
}

void CVzRibbonOptionsPageCustomizeQATB::OnAdd()
{
    if (!CanAct())
        return;
    const int d = m_wndCommands.GetCurSel();
    if (d < 0)
        return;
    const int b = m_wndToolbar.GetCurSel();
    // The new item goes right after the selected one, or at the end without a selection: with item
    // 1 of 4 selected it becomes item 2.
    const int nPos = b >= 0 ? b + 1 : m_wndToolbar.GetCount();
    // The child position is found separately because the list may have left children out: if item
    // 1 is child 2, the new child goes to 3 although the new item goes to 2.
    const INT_PTR nSelectedChild = b >= 0 ? WorkingIndexOf(b) : -1;
    const INT_PTR nChildPos = nSelectedChild >= 0 ? nSelectedChild + 1 : m_pWorkingList->GetNodeCount();
    CVzCustomizeCmdTreeNode* pSource = m_wndCommands.GetNode(d);
    if (pSource) {
        if (GetRibbonBar()->IsQuickAccessUnique() && IsInWorkingList(pSource->GetCmdID(false)))
            return;
        // The source node stays in the ribbon's tree, so the working list gets a copy of its own.
        CVzCustomizeCmdTreeNode* pCopy = pSource->CloneBySerialize();
        if (!pCopy)
            return;
        auto* pNode = DYNAMIC_DOWNCAST(CVzRibbonNode, pCopy);
        // The working list takes ribbon nodes. A clone of another kind is replaced by a plain
        // ribbon node with the source's ids, style and user value, and the clone is deleted.
        if (!pNode) {
            pNode = new CVzRibbonNode(pSource->GetCmdID(false), pSource->GetCmdID(true), nullptr,
                                      pSource->GetStyle(), nullptr, nullptr, nullptr, pSource->GetUserValue());
            delete pCopy;
        }
        CDWordArray rules;
        // The new node gets a rule list holding the quick access rule alone.
        rules.Add(CVzRibbonBar::kQuickAccessRule);
        pNode->SetRuleList(rules);
        // This mark is what IsUserAdded tests; without it OnReset would keep the node as if it
        // were a default.
        pNode->ModifyStyle(CVzRibbonNode::kStyleUserQuickAccess);
        m_pWorkingList->InsertNode(pNode, nChildPos);
        // A node the toolbar list refuses does not go on the toolbar either.
        if (m_wndToolbar.AddNode(pNode, nPos) < 0) {
            m_pWorkingList->RemoveNodes(nChildPos, 1);
            return;
        }
    }
    // Selecting the new item lets the next Add continue after it, so commands added one after
    // another keep their order.
    m_wndToolbar.SetCurSel(nPos);
    UpdateButtons();
}

void CVzRibbonOptionsPageCustomizeQATB::OnRemove()
{
    if (!CanAct())
        return;
    const int c = m_wndToolbar.GetCount(), i = m_wndToolbar.GetCurSel();
    if (c <= 0 || i < 0 || i >= c)
        return;
    // The child is found through the list item, so the lookup has to happen before that item is
    // deleted.
    const INT_PTR nChild = WorkingIndexOf(i);
    m_wndToolbar.DeleteNode(i);
    if (nChild >= 0)
        m_pWorkingList->RemoveNodes(nChild, 1);
    // The selection stays at the same index, which now holds the next item, or falls back to the
    // last: removing item 3 of 4 leaves three items and selects 2.
    if (m_wndToolbar.GetCount() > 0)
        m_wndToolbar.SetCurSel(std::min(i, m_wndToolbar.GetCount() - 1));
    UpdateButtons();
}

// Meant for neighbouring items, as the two callers pass them: the passed item is given the place
// the moved one left, which is right only for a distance of one.
bool CVzRibbonOptionsPageCustomizeQATB::MoveItem(int nFrom, int nTo)
{
    const INT_PTR nChildFrom = WorkingIndexOf(nFrom), nChildTo = WorkingIndexOf(nTo);
    if (nChildFrom < 0 || nChildTo < 0)
        return false;
    // The copy first: without it nothing changes.
    CVzCustomizeCmdTreeNode* pCopy = m_pWorkingList->GetNodeAt(nChildFrom)->CloneBySerialize();
    if (!pCopy)
        return false;
    // The moved child goes to the far side of the one it passes.
    if (nTo < nFrom) {
        // Moving C up in A, B, C inserts the copy at 1, giving A, C', B, C. The original has
        // shifted by one, hence nChildFrom + 1.
        m_pWorkingList->InsertNode(pCopy, nChildTo);
        m_pWorkingList->RemoveNodes(nChildFrom + 1, 1);
    } else {
        // Moving A down in A, B, C inserts the copy at 2, giving A, B, A', C. The insertion lies
        // behind the original, so its index still holds.
        m_pWorkingList->InsertNode(pCopy, nChildTo + 1);
        m_pWorkingList->RemoveNodes(nChildFrom, 1);
    }
    // The item's text moves with it; the two items take their nodes anew.
    CVzCustomizeCmdTreeNode* pPassed = m_wndToolbar.GetNode(nTo);
    CString strText;
    m_wndToolbar.GetText(nFrom, strText);
    m_wndToolbar.DeleteString(UINT(nFrom));
    m_wndToolbar.InsertString(nTo, strText);
    m_wndToolbar.SetNode(nTo, pCopy);
    m_wndToolbar.SetNode(nFrom, pPassed);
    m_wndToolbar.SetCurSel(nTo);
    m_wndToolbar.Invalidate();
    UpdateButtons();
    return true;
}

void CVzRibbonOptionsPageCustomizeQATB::OnMoveUp()
{
    const int i = m_wndToolbar.GetCurSel();
    // The same limits as in UpdateButtons, so the first item or a missing selection moves nothing.
    if (CanAct() && m_wndToolbar.GetCount() >= 2 && i > 0)
        MoveItem(i, i - 1);
}

void CVzRibbonOptionsPageCustomizeQATB::OnMoveDown()
{
    const int i = m_wndToolbar.GetCurSel();
    if (CanAct() && m_wndToolbar.GetCount() >= 2 && i >= 0 && i < m_wndToolbar.GetCount() - 1)
        MoveItem(i, i + 1);
}

void CVzRibbonOptionsPageCustomizeQATB::OnReset()
{
    if (!CanAct())
        return;
    if (!CVzRibbonBar::stat_ConfirmQuickAccessReset(m_hWnd))
        return;
    // Starts from the bar's current node instead of the edited copy. Hidden commands are not
    // filtered out as they are in OnPageInit, so defaults the user had removed return to the list.
    // If the clone fails, the edited list stays as it was.
    auto* pFresh = DYNAMIC_DOWNCAST(CVzRibbonNodeQuickAccessButtonsCollection, GetRibbonBar()->GetQuickAccessNode()->CloneBySerialize());
    if (!pFresh)
        return;
    m_pWorkingList.reset(pFresh);
    // Runs backwards because each removal shifts the children behind it.
    for (INT_PTR i = m_pWorkingList->GetNodeCount() - 1; i >= 0; --i)
        if (IsUserAdded(m_pWorkingList->GetNodeAt(i)))
            m_pWorkingList->RemoveNodes(i, 1);
    // The old items still point at children of the replaced list, so they must be refilled before
    // UpdateButtons or another handler reads them.
    FillToolbarList();
    UpdateButtons();
}

void CVzRibbonOptionsPageCustomizeQATB::OnPageApply()
{
    CVzRibbonBar* pBar = GetRibbonBar();
    if (!pBar)
        return;
    const bool bBelow = m_wndBelow.GetCheck() == BST_CHECKED;
    // One value means below and the other above, so equality means that box and bar disagree: a
    // checked box with the toolbar above sends the "below" command. SendMessage returns after the
    // bar has handled it, before the buttons are rebuilt.
    if (bBelow == pBar->IsQuickAccessToolbarAbove())
        pBar->SendMessage(WM_COMMAND, bBelow ? ID_VZ_RIBBON_QATB_BELOW : ID_VZ_RIBBON_QATB_ABOVE);
    if (!pBar->GetQuickAccessNode() || !m_pWorkingList)
        return;
    // Brings the Reset button's state up to date, since the next step reads it as the result of
    // the comparison.
    UpdateButtons();
    // A changed list replaces the toolbar's: its defaults hide behind the list's copies.
    const bool bChanged = m_wndReset.IsWindowEnabled() != FALSE;
    pBar->ResetQuickAccessButtons(bChanged);
    // The bar receives clones because the working list keeps its own nodes. An unchanged list
    // appends nothing, but the reset before and the notification after the loop run in both cases.
    for (INT_PTR i = 0; bChanged && i < m_pWorkingList->GetNodeCount(); ++i)
        if (auto* pCopy = DYNAMIC_DOWNCAST(CVzRibbonNode, m_pWorkingList->GetNodeAt(i)->CloneBySerialize()))
            pBar->AppendUserQuickAccessNode(pCopy);
    pBar->AfterQuickAccessChange();
}

void CVzRibbonOptionsPageCustomizeQATB::OnCustomizeKeyboard()
{
    CVzRibbonBar* pBar = GetRibbonBar();
    CWnd* pDialog = GetOptionsDialog();
    if (!pBar || !pDialog)
        return;
    auto pForm = std::make_unique<CVzCustomizeForm>();
    // The unique_ptr owns the form, so the form must not delete itself when its window goes.
    pForm->m_bAutoDelete = false;
    pForm->AddPageTracked(new CVzCustomizePageKeyboard);
    // Disabling the dialog makes the form modal to it; the loop below then runs until the form's
    // window is gone or the application quits.
    pDialog->EnableWindow(FALSE);
    const DWORD dwExStyle = g_ResourceManager->IsRightToLeftLanguage() > 0 ? WS_EX_LAYOUTRTL : 0;
    try {
        if (pForm->Create(pDialog, DWORD(-1), dwExStyle)) {
            const HWND hSheet = pForm->m_hWnd;
            bool bQuit = false;
            while (!bQuit && ::IsWindow(hSheet)) {
                ::WaitMessage();
                MSG msg;
                // The message is only looked at here and stays in the queue for the framework to
                // pump. The window is tested again each time because the previous message may have
                // destroyed it.
                while (::IsWindow(hSheet) && ::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
                    // The dialog is enabled before the closing message is dispatched: if it were
                    // still disabled when the form vanished, Windows would activate some other
                    // window. The low four bits of a system command are used by the system, hence
                    // the mask.
                    const bool bClosing =
                        (msg.message == WM_COMMAND && (LOWORD(msg.wParam) == IDOK || LOWORD(msg.wParam) == IDCANCEL)) ||
                        msg.message == WM_DESTROY || msg.message == WM_CLOSE ||
                        (msg.message == WM_SYSCOMMAND && (msg.wParam & 0xFFF0) == SC_CLOSE);
                    if (msg.hwnd == hSheet && bClosing)
                        pDialog->EnableWindow(TRUE);
                    // Without a thread object (a dialog shown outside an application) the framework
                    // pumps the message itself.
                    if (!AfxPumpMessage()) {
                        ::PostQuitMessage(int(msg.wParam));
                        // Leaves both loops. The quit message posted again lets the outer message
                        // loop end as well.
                        bQuit = true;
                        break;
                    }
                }
            }
        }
    } catch (CException* pException) {
        // The exception ends here so that the steps below still enable the dialog and destroy the
        // form.
        pException->Delete();
    }
    // Covers the ways out that the test in the loop does not see, such as a failed Create, an
    // exception, or a close that was sent and not posted.
    if (!pDialog->IsWindowEnabled())
        pDialog->EnableWindow(TRUE);
    m_wndKeyboard.SetFocus();
    // The window still exists if the loop ended through a quit or an exception, and has to go
    // before the form object does.
    if (pForm->m_hWnd && ::IsWindow(pForm->m_hWnd))
        pForm->DestroyWindow();
    // The accelerator tables are synchronised however the form was closed, provided this page
    // still has its window.
    if (m_hWnd && ::IsWindow(m_hWnd))
        pBar->GetCustomizeSite().SyncAccelTables(false);
}
