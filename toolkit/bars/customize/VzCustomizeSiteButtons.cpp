// The customize site's button editing: the button factory that turns a node into the right kind of
// bar button, and the customize-mode context menu of a button with the commands it carries out on the
// node (reset, delete, rename, copy, paste, edit, pick from the palette and reset of the image, display
// styles, group start).
#include "toolkit/bars/customize/VzCustomizeSite.h"

#include "framework/include/afxext.h"

#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzBarCheckBoxButton.h"
#include "toolkit/bars/commandbars/buttons/VzBarColorButton.h"
#include "toolkit/bars/commandbars/buttons/VzBarUndoRedoButton.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/bars/commandbars/VzMenuControlBar.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdProfile.h"
#include "toolkit/core/resources/VzResourceManager.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"
#include "toolkit/imageedit/VzIconEditDlg.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/pickers/toolfields/VzBarDateFieldButton.h"
#include "toolkit/pickers/toolfields/VzBarTextFieldButton.h"

namespace {

using NODE = CVzCustomizeCmdTreeNode;

// Node kinds the factory tells apart.
constexpr DWORD kStyleCheckBox = 0x2000000, kStyleRadioBox = 0x4000000;
// A node or command whose image belongs to the command: its image items are not offered.
constexpr DWORD kStyleCommandImage = 0x80;
constexpr DWORD kItemStateCommandImage = 0x200;
// Track flags of the context menu: 0x780 (modal, every item shown, no animation, toolkit-painted).
constexpr DWORD kContextMenuTrackFlags = 0x780;
// The width of the context menu's name field.
constexpr int kNameFieldWidth = 100;
// Redraw of a docked tool bar after a style change: invalidate, erase, frame, all children, update now.
constexpr UINT kStyleRedrawFlags = 0x785;

// The image items, and the four display-style items by display mode.
constexpr UINT kImageItems[] = {CVzCustomizeSite::kCmdCopyImage, CVzCustomizeSite::kCmdPasteImage,
                                CVzCustomizeSite::kCmdEditImage, CVzCustomizeSite::kCmdChangeImage,
                                CVzCustomizeSite::kCmdResetImage};
constexpr UINT kStyleItems[] = {CVzCustomizeSite::kCmdStyleDefault, CVzCustomizeSite::kCmdStyleTextInMenus,
                                CVzCustomizeSite::kCmdStyleTextAlways, CVzCustomizeSite::kCmdStyleImageAndText};

void HideItem(CVzPopupMenuWnd& menu, UINT nCmdId)
{
    const int nIndex = menu.ItemFindByCmdID(nCmdId);
    if (nIndex >= 0)
        menu.ItemSetDisplayed(nIndex, false);
}

void CheckItem(CVzPopupMenuWnd& menu, UINT nCmdId, bool bChecked)
{
    const int nIndex = menu.ItemFindByCmdID(nCmdId);
    if (nIndex >= 0)
        menu.ItemGetInfo(nIndex).SetChecked(bChecked);
}

bool IsToolOrMenuBar(const CObject* pBar)
{
    return pBar && pBar->IsKindOf(RUNTIME_CLASS(CVzToolControlBar));
}

} // namespace

// ---- The button factory ----

CVzBarButton* CVzCustomizeSite::CreateBarButton(CVzToolControlBar* pBar, CVzCustomizeCmdTreeNode* pInitialNode,
                                                CVzCustomizeCmdTreeNode* pNode)
{
    if (!pBar || !pNode)
        return nullptr;
    const UINT nCmdId = pNode->GetCmdID(false);
    const DWORD dwStyle = pNode->GetStyle();
    CVzBarButton* pButton = nullptr;
    const CVzCmdItem* pCmdItem = GetCmdItem(nCmdId);
    const DWORD dwFieldKind = pCmdItem ? (pCmdItem->m_dwStateFlags & CVzCmdItem::kFieldKindMask) : 0;
    if (dwFieldKind == CVzCmdItem::kDateField) {
        auto* pDate = new CVzBarDateFieldButton(pNode->GetFieldWidth(), pBar, nCmdId);
        pDate->m_nDropDownWidth = pNode->GetDropDownWidth();
        pDate->SetReadOnly((dwStyle & NODE::kStyleReadOnly) != 0);
        pButton = pDate;
    } else if (dwFieldKind == CVzCmdItem::kTextField || dwFieldKind == CVzCmdItem::kTextFieldWithList) {
        auto* pField = new CVzBarTextFieldButton(dwFieldKind == CVzCmdItem::kTextFieldWithList,
                                                 pNode->GetFieldWidth(), pBar, nCmdId);
        pField->m_nDropDownWidth = pNode->GetDropDownWidth();
        pField->m_nDropDownHeight = pNode->GetDropDownHeight();
        pField->SetReadOnly((dwStyle & NODE::kStyleReadOnly) != 0);
        pButton = pField;
    } else if (dwStyle & NODE::kStyleColor) {
        if (GetCmdItem(nCmdId))
            pNode->EmptyIcon();
        COLORREF clrDefault = 0, clrSelected = 0;
        if (!GetColorButtonColors(nullptr, pNode, clrDefault, false))
            clrDefault = 0;
        if (!GetColorButtonColors(nullptr, pNode, clrSelected, true))
            clrSelected = 0;
        pButton = new CVzBarColorButton(pBar, nCmdId, 0, clrDefault, clrSelected, pNode->GetUserValue());
    } else if (dwStyle & NODE::kStyleUndoRedo) {
        auto* pUndoRedo = new CVzBarUndoRedoButton(pBar, nCmdId);
        pUndoRedo->SetNotifyValue(pNode->GetUserValue());
        pButton = pUndoRedo;
    } else if (dwStyle & kStyleCheckBox)
        pButton = new CVzBarCheckBoxButton(pBar, nCmdId);
    else if (dwStyle & kStyleRadioBox)
        pButton = new CVzBarRadioBoxButton(pBar, nCmdId);
    else
        pButton = pBar->OnCreateBarButton(nCmdId);
    if (!pButton)
        return nullptr;
    pButton->SetBar(pBar);
    if (pButton->IsNoRotateVerticalLayout())
        pNode->ModifyStyle(0x100);
    if (pInitialNode)
        pButton->SetInitialCmdNode(pInitialNode);
    pButton->ApplyCmdNode(pInitialNode ? pInitialNode : pNode);
    pButton->SetCmdNode(pNode);
    if (pNode->GetStyle() & NODE::kStyleHidden)
        pButton->ModifyStyle(CVzBarButton::kStyleHidden, 0);
    else
        pButton->ModifyStyle(0, CVzBarButton::kStyleHidden);
    if (auto* pColor = DYNAMIC_DOWNCAST(CVzBarColorButton, pButton)) {
        pColor->SetDefaultColorEntryShown(true);
        pColor->SetCustomColorEntryShown(true);
        pColor->RefreshIcon();
    }
    // The field shows at the node's width, which a stored customization may have changed.
    if (auto* pField = DYNAMIC_DOWNCAST(CVzBarTextFieldButton, pButton))
        pField->SetFieldWidth(pNode->GetFieldWidth());
    return pButton;
}

// ---- The button context menu ----

bool CVzCustomizeSite::TrackButtonContextMenu(CVzCustomizeCmdTreeNode* pInitialNode, CVzCustomizeCmdTreeNode* pNode,
                                              CVzCmdItem* pCmdItem, bool& bDelete, bool bAllowGroup, CObject* pBar)
{
    bDelete = false;
    CVzCmdProfile* pProfile = GetFrameProfile();
    if (!IsInstalled() || !pNode || !pProfile)
        return false;
    if (!pInitialNode && (pNode->GetStyle() & NODE::kStyleMenuPopup))
        pInitialNode = FindMenuNodeById(pNode->GetCmdID(false));
    const HWND hWndTarget = GetCustomizeFormWnd() ? GetCustomizeFormWnd() : m_hWndFrame;
    CVzPopupMenuWnd* pMenu =
        CVzPopupMenuWnd::stat_InstantiateForWindow(m_hWndFrame, RUNTIME_CLASS(CVzPopupMenuWnd), 0, 0);
    if (!pMenu)
        return false;
    {
        CVzLocalResourceHelper resources;
        if (!pProfile->UpdateFromMenu(kMenuButtonContext) || !pMenu->CreateRootMenu(hWndTarget) ||
            !pMenu->LoadMenuResource(hWndTarget, kMenuButtonContext, true)) {
            delete pMenu;
            return false;
        }
    }
    const bool bImages = (m_nButtonMenuFlags & kButtonMenuAlwaysImages) || pNode->HasToolbarImage(pCmdItem);
    bool bImageItems = bImages;
    if (!bImages) {
        for (UINT nId : kImageItems)
            HideItem(*pMenu, nId);
        for (UINT nId : kStyleItems)
            HideItem(*pMenu, nId);
    } else if ((pNode->GetStyle() & kStyleCommandImage) ||
               (pCmdItem && (pCmdItem->m_dwStateFlags & kItemStateCommandImage))) {
        for (UINT nId : kImageItems)
            HideItem(*pMenu, nId);
        bImageItems = false;
    } else {
        const int nPaste = pMenu->ItemFindByCmdID(kCmdPasteImage);
        if (nPaste >= 0)
            pMenu->ItemEnable(nPaste, CanPasteButtonImage(pNode, pCmdItem));
    }
    if (!bAllowGroup)
        HideItem(*pMenu, kCmdBeginGroup);
    for (DWORD dwMode = 0; dwMode < 4; ++dwMode)
        CheckItem(*pMenu, kStyleItems[dwMode], pNode->GetDisplayMode() == dwMode);
    CheckItem(*pMenu, kCmdBeginGroup, (pNode->GetStyle() & NODE::kStyleGroupStart) != 0);
    // The name field edits the text the bar shows: a tool bar's or menu bar's button its tool-bar text,
    // a menu item its menu text. Enter keeps the typed name and closes the menu.
    const bool bToolbarText = IsToolOrMenuBar(pBar);
    const CString strOldName = bToolbarText ? pNode->GetToolbarText(pCmdItem, true) : pNode->GetMenuText(pCmdItem);
    CString strName = strOldName;
    const int nNameItem = pMenu->ItemFindByCmdID(kCmdButtonName);
    if (nNameItem >= 0) {
        CVzPopupMenuWnd::MENUITEMDATA& item = pMenu->ItemGetInfo(nNameItem);
        item.m_pBoundValue = &strName;
        item.m_nEditWidth = kNameFieldWidth;
        item.m_nInplaceFlags = CVzPopupMenuWnd::MENUITEMDATA::kEditAllowed;
        item.MeasureItem();
    }
    ButtonImagePalette palette;
    if (bImageItems && GetButtonImagePalette(pInitialNode, pNode, pCmdItem, pBar, palette))
        AddImagePaletteMenu(*pMenu, palette);
    else
        HideItem(*pMenu, kCmdChangeImage);
    UINT nChosen = 0;
    if (!TrackContextMenuWithForm(*pMenu, pBar, nChosen))
        return false;
    bool bChanged = false;
    if (strName != strOldName) {
        if (bToolbarText)
            pNode->SetToolbarText(strName);
        else
            pNode->SetMenuText(strName);
        bChanged = true;
    }
    if (nChosen && ApplyButtonCommand(nChosen, pInitialNode, pNode, pCmdItem, bDelete, pBar))
        bChanged = true;
    return bChanged;
}

bool CVzCustomizeSite::CanPasteButtonImage(CVzCustomizeCmdTreeNode* pNode, CVzCmdItem* pCmdItem) const
{
    const CVzCmdIcon* pIcon = pNode->GetToolbarIcon(pCmdItem);
    if (!(m_nButtonMenuFlags & kButtonMenuAlwaysImages) && (!pIcon || pIcon->IsEmpty()))
        return false;
    // The format alone does not prove the data readable: the image is taken once to be sure.
    CVzBitmap probe;
    return probe.CanPasteFromClipboard(m_hWndFrame) && probe.PasteFromClipboard(m_hWndFrame);
}

// A menu item's context menu shows over a customize pop-up, which does not activate: the form is made
// the foreground window first, so that the menu's keys and name field work with the window the user
// customizes from, and the form's timer keeps it there while the menu is tracked. A tool bar's menu
// leaves the activation with the frame the bar lives in.
bool CVzCustomizeSite::TrackContextMenuWithForm(CVzPopupMenuWnd& menu, CObject* pBar, UINT& nChosen)
{
    const HWND hWndForm = GetCustomizeFormWnd();
    const bool bFormInFront = hWndForm && ::IsWindowVisible(hWndForm) && !IsToolOrMenuBar(pBar);
    if (bFormInFront)
        ::SetForegroundWindow(hWndForm);
    const bool bTimer =
        hWndForm && ::SetTimer(hWndForm, kTimerButtonContextMenu, kButtonContextMenuTickMs, nullptr);
    m_bKeepFormInFront = bFormInFront;
    const bool bTracked =
        menu.TrackPopupMenuEx(kContextMenuTrackFlags, -32768, -32768, nullptr, 0, nullptr, &nChosen) != FALSE;
    m_bKeepFormInFront = false;
    if (bTimer && ::IsWindow(hWndForm))
        ::KillTimer(hWndForm, kTimerButtonContextMenu);
    // The closing menu may hand the activation to its owner, the frame.
    if (bFormInFront && ::IsWindow(hWndForm) && ::IsWindowEnabled(hWndForm) &&
        ::GetForegroundWindow() != hWndForm)
        ::SetForegroundWindow(hWndForm);
    return bTracked;
}

bool CVzCustomizeSite::ApplyButtonCommand(UINT nCmdId, CVzCustomizeCmdTreeNode* pInitialNode,
                                          CVzCustomizeCmdTreeNode* pNode, CVzCmdItem* pCmdItem, bool& bDelete,
                                          CObject* pBar)
{
    if (!pNode)
        return false;
    bool bImageChanged = false, bStyleChanged = false;
    switch (nCmdId) {
    case kCmdButtonReset: {
        // The initial node may bring back a sub-menu the open customize pop-ups show, unless the bar is
        // itself one of them.
        if (pInitialNode) {
            auto* pMenu = DYNAMIC_DOWNCAST(CVzPopupMenuWnd, pBar);
            if (!pMenu || !pMenu->GetSafeHwnd())
                UpdateCustomizePopups(-2);
            pNode->Assign(*pInitialNode);
        } else if (pCmdItem) {
            pNode->AssignFromCmdItem(*pCmdItem);
            pNode->ModifyStyle(0, NODE::kStyleDisplayModeMask);
        } else {
            return false;
        }
        bImageChanged = bStyleChanged = true;
        break;
    }
    case kCmdButtonDelete:
        bDelete = true;
        return true;
    case kCmdCopyImage: {
        // Copying leaves the node as it was.
        CVzCmdIcon* pIcon = pNode->GetIcon().IsEmpty() ? pNode->GetToolbarIcon(pCmdItem) : &pNode->GetIcon();
        if (pIcon && !pIcon->IsEmpty())
            pIcon->GetNormalImage().CopyToClipboard(m_hWndFrame);
        return false;
    }
    case kCmdPasteImage: {
        CVzBitmap bitmap;
        if (!bitmap.PasteFromClipboard(m_hWndFrame))
            return false;
        CVzCmdIcon icon;
        icon.GetNormalImage() = bitmap;
        icon.OnIconChanged();
        pNode->GetIcon() = icon;
        bImageChanged = true;
        break;
    }
    case kCmdResetImage:
        pNode->EmptyIcon();
        bImageChanged = true;
        break;
    case kCmdEditImage: {
        auto* pMenu = DYNAMIC_DOWNCAST(CVzPopupMenuWnd, pBar);
        const bool bEdited =
            pMenu && pMenu->m_hWnd
                ? EditMenuItemImage(pNode, pCmdItem, *pMenu)
                : EditButtonImage(pNode, pCmdItem,
                                  GetCustomizeFormWnd() ? CWnd::FromHandle(GetCustomizeFormWnd()) : m_pFrame);
        if (!bEdited)
            return false;
        bImageChanged = true;
        break;
    }
    case kCmdBeginGroup:
        pNode->ModifyStyle((pNode->GetStyle() & NODE::kStyleGroupStart) ? 0 : NODE::kStyleGroupStart,
                           (pNode->GetStyle() & NODE::kStyleGroupStart) ? NODE::kStyleGroupStart : 0);
        bStyleChanged = true;
        break;
    default: {
        ButtonImagePalette palette;
        CVzCmdIcon icon;
        if (GetButtonImagePalette(pInitialNode, pNode, pCmdItem, pBar, palette) &&
            GetPaletteImage(palette, nCmdId, icon)) {
            pNode->GetIcon() = icon;
            bImageChanged = true;
            break;
        }
        DWORD dwMode = 0;
        while (dwMode < 4 && kStyleItems[dwMode] != nCmdId)
            ++dwMode;
        if (dwMode == 4 || pNode->GetDisplayMode() == dwMode)
            return false;
        pNode->ModifyStyle(0, NODE::kStyleDisplayModeMask);
        pNode->ModifyStyle(dwMode);
        bStyleChanged = true;
        break;
    }
    }
    if (bImageChanged)
        RedrawCommandButtons(pNode->GetCmdID(true), true);
    if (bStyleChanged && IsToolOrMenuBar(pBar)) {
        auto* pToolBar = static_cast<CVzToolControlBar*>(pBar);
        if (pToolBar->m_hWnd && pToolBar->m_pDockBar) {
            if (CFrameWnd* pFrame = pToolBar->GetParentFrame())
                pFrame->RecalcLayout();
            pToolBar->RedrawWindow(nullptr, nullptr, kStyleRedrawFlags);
        }
    }
    return true;
}

// The editor belongs to the menu, so that it closes with it; the customize pop-ups, which stay above
// other windows, step aside meanwhile. The form, not the editor's owner, is disabled by hand: closing it
// would end customize mode, and the node with it, under the running editor.
bool CVzCustomizeSite::EditMenuItemImage(CVzCustomizeCmdTreeNode* pNode, CVzCmdItem* pCmdItem,
                                         CVzPopupMenuWnd& menu)
{
    if (m_popupOpen.IsOpen())
        m_popupOpen.m_pMenu->ShowSubMenuChain(SW_HIDE);
    const HWND hWndForm = GetCustomizeFormWnd();
    const bool bFormInFront = hWndForm && ::GetForegroundWindow() == hWndForm;
    const bool bDisableForm = hWndForm && ::IsWindowEnabled(hWndForm);
    if (bDisableForm)
        ::EnableWindow(hWndForm, FALSE);
    const bool bEdited = EditButtonImage(pNode, pCmdItem, &menu);
    if (bDisableForm && ::IsWindow(hWndForm))
        ::EnableWindow(hWndForm, TRUE);
    if (m_popupOpen.IsOpen())
        m_popupOpen.m_pMenu->ShowSubMenuChain(SW_SHOWNA);
    // The editor hands the activation back to its hidden owner.
    if (bFormInFront && ::IsWindow(hWndForm))
        ::SetForegroundWindow(hWndForm);
    return bEdited;
}

// The icon editor on the node's own icon, else its tool-bar icon, else a white 16 x 16 image; OK gives
// the node the edited icon, Cancel leaves it as it was.
bool CVzCustomizeSite::EditButtonImage(CVzCustomizeCmdTreeNode* pNode, CVzCmdItem* pCmdItem, CWnd* pParent)
{
    CVzIconEditDlg dialog(pParent);
    CVzCmdIcon* pToolbarIcon = pNode->GetIcon().IsEmpty() ? pNode->GetToolbarIcon(pCmdItem) : nullptr;
    if (!pNode->GetIcon().IsEmpty())
        dialog.m_icon.AssignFromOther(pNode->GetIcon());
    else if (pToolbarIcon != nullptr && !pToolbarIcon->IsEmpty())
        dialog.m_icon.AssignFromOther(*pToolbarIcon);
    else if (!dialog.m_icon.GetNormalImage().CreateFilled(RGB(255, 255, 255), CSize(16, 16)))
        return false;
    dialog.m_icon.OnIconChanged();
    if (!g_ResourceManager->LoadString(dialog.m_strTitle, kStrButtonEditor) || dialog.m_strTitle.IsEmpty())
        dialog.m_strTitle = _T("Button Editor");
    dialog.m_dwViewerStyle |= kIconEditViewerStyleAdd;
    dialog.m_dwEditorStyle &= ~kIconEditEditorStyleRemove;
    if (dialog.DoModal() != IDOK)
        return false;
    pNode->GetIcon().AssignFromOther(dialog.m_icon);
    return true;
}

bool CVzCustomizeSite::RenderColorButtonIcon(CVzBarButton* pButton, CVzCustomizeCmdTreeNode*, COLORREF clr,
                                             CVzCmdIcon& icon)
{
    const auto* pColorButton = DYNAMIC_DOWNCAST(CVzBarColorButton, pButton);
    CVzBarColorButton::stat_DrawIcon(
        icon, clr, pColorButton ? pColorButton->GetIconKind() : CVzBarColorButton::kIconBox);
    return true;
}
