// The kinds of ribbon nodes: their defaults, their buttons, what of their subtree becomes page buttons
// and the parts of their archive form after the ribbon node's.
#include "toolkit/ribbon/nodes/VzRibbonNodeKinds.h"

#include "toolkit/bars/commandbars/VzBarContentExpandButton.h"
#include "toolkit/bars/commandbars/VzBarMdiDocButton.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/ribbon/buttons/VzRibbonButton.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonGroup.h"
#include "toolkit/ribbon/gallery/VzRibbonButtonGallery.h"
#include "toolkit/ribbon/gallery/VzRibbonGalleryPopupMenuWnd.h"
#include "toolkit/ribbon/page/VzRibbonPage.h"

// Turns nodes of the customisation tree into the buttons of a ribbon page. A node names its
// button's runtime class, and its BuildRibbonButtons creates and inserts that button or passes the
// build on to its children. The tab page collection builds its pages, of which just the selected
// one goes on to its own children. The sizes a gallery holds go through Assign and Serialize and
// end up in the pop-up made by OnMenuItemFill. Each Serialize override runs the base part first
// and then adds its own fields, so the order of these calls is the archive format.
IMPLEMENT_SERIAL(CVzRibbonNodeGroup, CVzRibbonNode, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CVzRibbonNodeToolGroup, CVzRibbonNodeGroup, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CVzRibbonNodeToolButton, CVzRibbonNode, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CVzRibbonNodeLabel, CVzRibbonNode, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CVzRibbonNodeDialogLauncher, CVzRibbonNode, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CVzRibbonNodeGallery, CVzRibbonNode, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CVzRibbonNodeFile, CVzRibbonNodeGallery, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CVzRibbonNodeTabPage, CVzRibbonNode, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CVzRibbonNodeTabPageCollection, CVzRibbonNode, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CVzRibbonNodeRightButtonsCollection, CVzRibbonNode, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CVzRibbonNodeQuickAccessButtonsCollection, CVzRibbonNode, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CVzRibbonNodeMdiRightButtons, CVzRibbonNode, VERSIONABLE_SCHEMA | 1)

namespace {

// Width and height of the file menu's pop-up, before scaling for the display.
constexpr int kFileMenuSize = 350;

// One size takes 8 bytes in the archive, cx before cy, as two 32-bit LONG values.
void SerializeSize(CArchive& ar, CSize& size)
{
    LONG values[2] = {size.cx, size.cy};
    if (ar.IsStoring()) {
        ar.Write(values, sizeof(values));
        return;
    }
    // CArchive::Read reports a short read by its count and does not throw, so a truncated archive
    // is turned into an exception here. The caller's size is still unchanged at that point.
    if (ar.Read(values, sizeof(values)) != sizeof(values))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    size = CSize(values[0], values[1]);
}

} // namespace

// ---- Groups ----

CRuntimeClass* CVzRibbonNodeGroup::GetButtonRuntimeClass()
{
    return RUNTIME_CLASS(CVzRibbonButtonGroup);
}

CRuntimeClass* CVzRibbonNodeToolGroup::GetButtonRuntimeClass()
{
    return RUNTIME_CLASS(CVzRibbonButtonToolGroup);
}

// ---- Buttons with fixed rules ----

void CVzRibbonNodeToolButton::ResetRibbonDefaults()
{
    // The base defaults go first, so the single rule set after them is the one that remains.
    CVzRibbonNode::ResetRibbonDefaults();
    SetRules({MakeRule(10, 0)});
}

CRuntimeClass* CVzRibbonNodeToolButton::GetButtonRuntimeClass()
{
    // Asking for the class has a side effect: rules loaded from an archive or copied from another
    // node are replaced by the fixed one before a button is made.
    ResetRibbonDefaults();
    return nullptr;
}

void CVzRibbonNodeLabel::ResetRibbonDefaults()
{
    CVzRibbonNode::ResetRibbonDefaults();
    // Size 1 here, against 0 for tool buttons and dialog launchers. GetVisualSize of a label does
    // not consult the rule and answers 0.
    SetRules({MakeRule(10, 1)});
}

CRuntimeClass* CVzRibbonNodeLabel::GetButtonRuntimeClass()
{
    ResetRibbonDefaults();
    return RUNTIME_CLASS(CVzBarLabelButton);
}

void CVzRibbonNodeDialogLauncher::ResetRibbonDefaults()
{
    CVzRibbonNode::ResetRibbonDefaults();
    SetRules({MakeRule(10, 0)});
}

CRuntimeClass* CVzRibbonNodeDialogLauncher::GetButtonRuntimeClass()
{
    ResetRibbonDefaults();
    return RUNTIME_CLASS(CVzRibbonButtonDialogLauncher);
}

// ---- Gallery and file button ----

CVzRibbonNodeGallery::CVzRibbonNodeGallery(UINT nCmdId, CVzCustomizeCmdTreeNode* pParent, DWORD dwStyle,
                                           LPCTSTR lpszToolbarText, LPCTSTR lpszMenuText, LPCTSTR lpszName,
                                           LPARAM lParam)
    : CVzRibbonNode(nCmdId, nCmdId, pParent, dwStyle, lpszToolbarText, lpszMenuText, lpszName, lParam)
{
    // Virtual calls in a constructor stop at this class, and the qualified name makes that plain.
    // A derived constructor that wants other sizes sets them afterwards, as the file node's does.
    CVzRibbonNodeGallery::ResetRibbonDefaults();
}

void CVzRibbonNodeGallery::ResetRibbonDefaults()
{
    CVzRibbonNode::ResetRibbonDefaults();
    // The pop-up opens at 382 by 315, can shrink to 40 by 60 and has no upper limit.
    m_sizeControl = CSize(382, 315);
    m_sizeMin = CSize(40, 60);
    m_sizeMax = CSize(-1, -1);
}

void CVzRibbonNodeGallery::Assign(const CVzCustomizeCmdTreeNode& other)
{
    CVzRibbonNode::Assign(other);
    // A gallery must not end up with just one of its two ids set. With ids 0 and 500, or 500 and
    // 0, both become 500; if both are 0 they stay 0.
    if (GetCmdID(false) == 0)
        SetCmdID(GetCmdID(true));
    else if (GetCmdID(true) == 0)
        SetCmdID(GetCmdID(false), true);
    const CVzRibbonNodeGallery* pOther = (other.IsKindOf(RUNTIME_CLASS(CVzRibbonNodeGallery))
                                              ? static_cast<const CVzRibbonNodeGallery*>(&other)
                                              : nullptr);
    // A node of another kind has no sizes to copy. The reset covers more than the sizes: it also
    // runs the base defaults over what the base Assign has just copied.
    if (!pOther) {
        ResetRibbonDefaults();
        return;
    }
    m_sizeControl = pOther->m_sizeControl;
    m_sizeMin = pOther->m_sizeMin;
    m_sizeMax = pOther->m_sizeMax;
}

void CVzRibbonNodeGallery::Serialize(CArchive& ar)
{
    CVzRibbonNode::Serialize(ar);
    // Three sizes, 24 bytes in all, follow the base part. They carry no tags, so changing their
    // order or number makes existing archives unreadable.
    SerializeSize(ar, m_sizeControl);
    SerializeSize(ar, m_sizeMin);
    SerializeSize(ar, m_sizeMax);
}

CRuntimeClass* CVzRibbonNodeGallery::GetButtonRuntimeClass()
{
    return RUNTIME_CLASS(CVzRibbonButtonGallery);
}

bool CVzRibbonNodeGallery::BuildRibbonButtons(CVzRibbonPage* pPage, CVzBarButton* pParent, bool bCreate)
{
    if (!bCreate)
        return true;
    CVzBarButton* pButton = CreateRibbonButton(pPage, pParent);
    // No button counts as success, since the node then merely adds nothing to the page. Only a
    // failed insertion stops the build.
    return !pButton || InsertOrDiscard(pPage, pButton);
}

bool CVzRibbonNodeGroup::QueryDisplayTextAndIcon(LPCTSTR lpszProfileName, CVzCustomizeSite* pSite,
                                                 const CVzCmdItem* pCmdItem, CString& strText, CVzCmdIcon* pIcon,
                                                 int nWidth, int nHeight)
{
    // A tool group is a group too, so this also rejects a group nested in a tool group. A node
    // without a parent is rejected as well.
    if (!GetParent() || GetParent()->IsKindOf(RUNTIME_CLASS(CVzRibbonNodeGroup)))
        return false;
    return CVzRibbonNode::QueryDisplayTextAndIcon(lpszProfileName, pSite, pCmdItem, strText, pIcon, nWidth, nHeight);
}

namespace {

// The ribbon page a menu item works for: the command target, else the window the item's menu keeps,
// else the first one up the menu chain.
CVzRibbonPage* MenuRibbonPage(HWND hWndCmdTarget, const CVzPopupMenuWnd::MENUITEMDATA& item, CVzPopupMenuWnd* pMenu)
{
    // The permanent map yields only windows that already have a C++ object and makes no temporary
    // wrapper. A null handle or a window of another class gives null, so callers need no check of
    // their own.
    const auto pageOf = [](HWND hWnd) { return DYNAMIC_DOWNCAST(CVzRibbonPage, CWnd::FromHandlePermanent(hWnd)); };
    if (CVzRibbonPage* pPage = pageOf(hWndCmdTarget))
        return pPage;
    if (const CVzPopupMenuWnd* pOwner = item.GetOwner())
        if (CVzRibbonPage* pPage = pageOf(pOwner->GetCmdTarget()))
            return pPage;
    for (; pMenu; pMenu = pMenu->GetParentMenu())
        if (CVzRibbonPage* pPage = pageOf(pMenu->GetCmdTarget()))
            return pPage;
    return nullptr;
}

} // namespace

bool CVzRibbonNodeGallery::OnMenuItemFill(CVzPopupMenuWnd::MENUITEMDATA& item, HWND hWndCmdTarget, int nPos,
                                          CVzPopupMenuWnd* pParentMenu)
{
    // Until the pop-up is complete the item stays untouched, so returning false leaves the builder
    // a clean item to fill.
    CVzRibbonPage* pPage = MenuRibbonPage(hWndCmdTarget, item, pParentMenu);
    if (!pPage)
        return false;
    auto* pPopup = new CVzRibbonGalleryPopupMenuWnd;
    pPopup->SetOwner(pPage->m_hWnd, nullptr);
    // Copies, so the widening below does not build up in the node each time the menu opens.
    pPopup->m_sizeControl = m_sizeControl;
    pPopup->m_sizeMinControl = m_sizeMin;
    pPopup->m_sizeMaxControl = m_sizeMax;
    // Room for the gallery's bar and the menu's own borders.
    RECT rcBorders = {};
    // The qualified call takes the borders of the control menu class, whatever the gallery pop-up
    // may override.
    pPopup->CVzPopupControlMenuWnd::ApplyBorderMetrics(rcBorders);
    // With a 17 pixel scroll bar and 3 pixel borders, the default 382 becomes 382 + 17 + 6 = 405.
    // The height and both limits stay as the node has them.
    pPopup->m_sizeControl.cx += ::GetSystemMetrics(SM_CXVSCROLL) + rcBorders.left + rcBorders.right;
    pPopup->SetCmdTarget(hWndCmdTarget);
    // Neither the item nor the parent menu is linked to the pop-up yet, so on failure it is
    // deleted here.
    if (!pPopup->BuildFromCmdTreeNode(hWndCmdTarget, this, false)) {
        delete pPopup;
        return false;
    }
    pPopup->SetParentMenu(pParentMenu);
    // The limits need the items under the gallery: the window can only narrow them later.
    pPopup->AdjustResizeLimits();
    item.m_nPosition = nPos;
    item.m_hWndCmdTarget = hWndCmdTarget;
    item.m_pCmdNode = this;
    // From here on the item refers to the pop-up, and this method no longer deletes it.
    item.m_pSubMenu = pPopup;
    item.m_nCmdId = CVzPopupMenuWnd::MENUITEMDATA::kCmdSubMenu;
    // The text is set before the access character and the measuring, which work on the filled
    // item.
    item.m_sText = GetMenuText(item.GetCmdItem());
    item.UpdateAccessChar();
    item.MeasureItem();
    return true;
}

CVzRibbonNodeFile::CVzRibbonNodeFile(CVzCustomizeCmdTreeNode* pParent)
    : CVzRibbonNodeGallery(0, pParent), m_pBottomKeyTips{new CVzCustomizeCmdKeyTip, new CVzCustomizeCmdKeyTip}
{
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    // Each axis is scaled separately. Without a paint manager the plain 350 is used for both.
    const CSize size(pPM ? pPM->ScaleForDpi(kFileMenuSize, 0) : kFileMenuSize,
                     pPM ? pPM->ScaleForDpi(kFileMenuSize, 1) : kFileMenuSize);
    // Minimum and maximum equal the control size, which leaves no range for resizing.
    m_sizeControl = m_sizeMin = m_sizeMax = size;
    m_dwRibbonFlags = kDefaultRibbonFlags | 0x00E00000;
}

CVzRibbonNodeFile::~CVzRibbonNodeFile()
{
    // The node owns both key tips from construction on; GetBottomKeyTip only lends them.
    delete m_pBottomKeyTips[0];
    delete m_pBottomKeyTips[1];
}

void CVzRibbonNodeFile::Serialize(CArchive& ar)
{
    // The flag must be set before the base part is written, because loading looks at it after the
    // base part to learn whether two key tips follow.
    if (ar.IsStoring())
        ModifyTipFlags(kTipFlagFileKeyTips);
    CVzRibbonNodeGallery::Serialize(ar);
    if (GetTipFlags() & kTipFlagFileKeyTips) {
        m_pBottomKeyTips[0]->Serialize(ar);
        m_pBottomKeyTips[1]->Serialize(ar);
    }
}

// ---- Tab pages ----

CRuntimeClass* CVzRibbonNodeTabPage::GetButtonRuntimeClass()
{
    // A tab keeps no size rules; they are dropped whenever the class is asked for.
    m_arrRules.RemoveAll();
    return RUNTIME_CLASS(CVzRibbonButtonTabPage);
}

bool CVzRibbonNodeTabPage::BuildRibbonButtons(CVzRibbonPage* pPage, CVzBarButton* pParent, bool bCreate)
{
    // Null when the parent is of another kind; the page then contributes its tab button but no
    // content.
    CVzRibbonNodeTabPageCollection* pCollection =
        DYNAMIC_DOWNCAST(CVzRibbonNodeTabPageCollection, GetParent());
    if (!GetParent())
        return false;
    // The tab button is created before the page's content but inserted after it, so until then it
    // belongs to this method.
    CVzBarButton* pButton = bCreate ? CreateRibbonButton(pPage, nullptr) : nullptr;
    // With index 1 selected among three pages, pages 0 and 2 yield just their tabs, while page 1
    // builds its children as well. An index of -1 builds no content.
    if (pCollection && pCollection->GetSelectedTabPage() >= 0 &&
        pCollection->GetNodeAt(pCollection->GetSelectedTabPage()) == this &&
        !BuildChildren(pPage, nullptr, pParent == nullptr)) {
        // The page has not received this button yet, so nothing else would free it.
        if (pButton)
            pPage->DiscardButtonTree(pButton);
        return false;
    }
    if (!pButton)
        return true;
    pButton->SetInitialCmdNode(this);
    pButton->SetCmdNode(this);
    return InsertOrDiscard(pPage, pButton);
}

void CVzRibbonNodeTabPageCollection::SetSelectedTabPage(int nIndex)
{
    // With three children, 3 and -5 both become -1. The check uses the children present now, so
    // they must be added before the selection is set.
    m_nSelected = (nIndex < 0 || nIndex >= GetNodeCount()) ? -1 : nIndex;
}

void CVzRibbonNodeTabPageCollection::Assign(const CVzCustomizeCmdTreeNode& other)
{
    CVzRibbonNode::Assign(other);
    const CVzRibbonNodeTabPageCollection* pOther =
        (other.IsKindOf(RUNTIME_CLASS(CVzRibbonNodeTabPageCollection))
             ? static_cast<const CVzRibbonNodeTabPageCollection*>(&other)
             : nullptr);
    // The copied index is checked against this collection's own children, and becomes -1 if it
    // lies beyond them.
    SetSelectedTabPage(pOther ? pOther->m_nSelected : -1);
}

void CVzRibbonNodeTabPageCollection::Serialize(CArchive& ar)
{
    CVzRibbonNode::Serialize(ar);
    if (ar.IsStoring()) {
        // No selection is written as 0xFFFFFFFF, which the cast on loading turns back into -1.
        ar << DWORD(m_nSelected);
    } else {
        DWORD dwSelected = 0;
        ar >> dwSelected;
        // Set through the check, after the base part is read, so an archived index without a
        // matching child becomes -1.
        SetSelectedTabPage(int(dwSelected));
    }
}

bool CVzRibbonNodeTabPageCollection::BuildRibbonButtons(CVzRibbonPage* pPage, CVzBarButton*, bool)
{
    // The collection has no button, so its parent button and create flag are ignored and the
    // children's result is the answer.
    return BuildChildren(pPage, nullptr, false);
}

// ---- Collections of the tab row and the quick access toolbar ----

bool CVzRibbonNodeRightButtonsCollection::BuildRibbonButtons(CVzRibbonPage* pPage, CVzBarButton* pParent,
                                                             bool)
{
    return BuildChildren(pPage, nullptr, pParent == nullptr);
}

bool CVzRibbonNodeQuickAccessButtonsCollection::BuildRibbonButtons(CVzRibbonPage* pPage, CVzBarButton*,
                                                                   bool)
{
    return BuildChildren(pPage, nullptr, false);
}

// ---- Document-window buttons ----

CRuntimeClass* CVzRibbonNodeMdiRightButtons::GetButtonRuntimeClass()
{
    // The document-window buttons take no part in size rules, so any that were loaded or copied
    // are dropped.
    m_arrRules.RemoveAll();
    return RUNTIME_CLASS(CVzBarMdiRightButton);
}

CVzBarButton* CVzRibbonNodeMdiRightButtons::CreateRibbonButton(CVzRibbonPage* pPage, CVzBarButton* pParent)
{
    CVzBarButton* pButton = CVzRibbonNode::CreateRibbonButton(pPage, pParent);
    // Command 0 would make it a separator.
    if (pButton)
        pButton->ModifyStyle(CVzBarButton::kStyleHidden, CVzBarButton::kStyleSeparator);
    return pButton;
}
