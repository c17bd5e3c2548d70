// Node drop-downs: making each pop-up, the node's list size, and the callbacks that forward the lists'
// and the calendar's events to the node's customize site. Every callback's cookie is the pop-up menu
// itself: it knows the node (its command node) and the window whose site serves (its command target).
//
// Sections: list callbacks, calendar callbacks, making the pop-ups, text fields.
#include "toolkit/menus/build/VzPopupMenuNodePopups.h"

#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/menus/site/VzMenuNodeSite.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/pickers/calendar/VzPopupDatePickerMenuWnd.h"
#include "toolkit/pickers/VzPopupListBoxMenuWnd.h"
#include "toolkit/pickers/VzPopupUndoRedoMenuWnd.h"

#include <algorithm>

namespace {

using NODE = CVzCustomizeCmdTreeNode;
using LIST = CVzPopupInplaceListBox;

// Lower limit in pixels for both the width and the height of an entry measured by default.
constexpr int kMinListItemSize = 10;
// Theme colour of a disabled entry's text.
constexpr int kColorDisabledText = 1017;

// Cookies are stored as pointers to the derived pop-up and read back here as the base, so
// CVzPopupMenuWnd has to stay at the start of those objects.
CVzPopupMenuWnd& MenuOf(LPVOID pCookie)
{
    return *static_cast<CVzPopupMenuWnd*>(pCookie);
}

// Looked up afresh on each callback, so a change of the menu's command target takes effect at
// once.
CVzMenuNodeSite& SiteOf(CVzPopupMenuWnd& menu)
{
    return CVzMenuNodeSite::stat_For(menu.GetCmdTarget());
}

bool IsOwnerDrawn(const LIST& list)
{
    return (list.GetStyle() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

// Without a paint manager the index is used as a system colour index. The const_cast is there only
// because ColorByIndex takes a non-const window.
COLORREF ThemeColor(const LIST& list, int nIndex)
{
    CVzPaintManager* pPM = GetPaintManager();
    return pPM ? pPM->ColorByIndex(nIndex, const_cast<LIST*>(&list)) : ::GetSysColor(nIndex);
}

// ---- List callbacks ----

bool OnListInitContent(LIST& list, LPVOID pCookie)
{
    CVzPopupMenuWnd& menu = MenuOf(pCookie);
    // A pop-up without a command node has nothing to ask the site about; this and the other list
    // and calendar callbacks then answer false.
    NODE* pNode = menu.GetCmdNode();
    return pNode && SiteOf(menu).OnListInitContent(*pNode, list);
}

bool OnListSelection(LIST& list, LPVOID pCookie, int nEvent)
{
    CVzPopupMenuWnd& menu = MenuOf(pCookie);
    NODE* pNode = menu.GetCmdNode();
    return pNode && SiteOf(menu).OnListSelection(*pNode, list, nEvent);
}

bool OnListItemClick(LIST& list, LPVOID pCookie)
{
    CVzPopupMenuWnd& menu = MenuOf(pCookie);
    NODE* pNode = menu.GetCmdNode();
    return pNode && SiteOf(menu).OnListItemClick(*pNode, list);
}

// Only a visible list's messages reach the site, and never the one the site sends while handling one.
bool OnListMessage(LIST& list, LPVOID pCookie, LRESULT& lResult, UINT message, WPARAM wParam, LPARAM lParam)
{
    CVzPopupMenuWnd& menu = MenuOf(pCookie);
    NODE* pNode = menu.GetCmdNode();
    if (!pNode || !list.GetSafeHwnd() || !list.IsWindowVisible())
        return false;
    CVzMenuNodeSite& site = SiteOf(menu);
    // Zero means that the site names no such message, and nothing is filtered. Otherwise letting
    // that message through would call the site again from inside its own handler.
    const UINT nReentry = site.GetListReentryMessage();
    return (nReentry == 0 || message != nReentry) &&
           site.OnListMessage(*pNode, list, lResult, message, wParam, lParam);
}

// The entry's text in the list's font, widened by the site's padding.
bool OnListItemMeasure(LIST& list, LPVOID pCookie, LPMEASUREITEMSTRUCT pMeasure)
{
    CVzPopupMenuWnd& menu = MenuOf(pCookie);
    NODE* pNode = menu.GetCmdNode();
    if (!pNode || !pMeasure)
        return false;
    CVzMenuNodeSite& site = SiteOf(menu);
    // The site has the first say; the default measuring below runs only when it declines, and only
    // for owner-drawn lists.
    if (site.OnListItemMeasure(*pNode, list, *pMeasure))
        return true;
    if (!list.GetSafeHwnd() || !IsOwnerDrawn(list))
        return false;
    CString strText;
    // An item id outside the list, such as -1, leaves the text empty instead of reading a missing
    // entry.
    if (int(pMeasure->itemID) >= 0 && int(pMeasure->itemID) < list.GetCount())
        list.GetText(int(pMeasure->itemID), strText);
    CClientDC dc(&list);
    // A fresh DC starts with the system font, so the list's own must be selected for the size to
    // match what is drawn later. The old font goes back before the DC is released.
    CFont* pOldFont = dc.SelectObject(list.GetFont());
    CRect rcText(0, 0, 0, 0);
    // An empty text is measured as one space, which still gives the entry the height of a line.
    dc.DrawText(strText.IsEmpty() ? CString(L" ") : strText, rcText,
                DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    if (pOldFont)
        dc.SelectObject(pOldFont);
    const SIZE padding = site.GetListItemPadding(*pNode);
    // Padding counts on both sides. A text of 40 by 13 with padding 3 by 2 gives 46 by 17; a text
    // 4 wide with padding 2 gives 8, raised to 10.
    pMeasure->itemWidth = UINT(std::max(kMinListItemSize, rcText.Width() + 2 * int(padding.cx)));
    pMeasure->itemHeight = UINT(std::max(kMinListItemSize, rcText.Height() + 2 * int(padding.cy)));
    return true;
}

// Selected entries in the highlight colours, others in the window colours or their own.
bool OnListItemDraw(LIST& list, LPVOID pCookie, LPDRAWITEMSTRUCT pDraw)
{
    CVzPopupMenuWnd& menu = MenuOf(pCookie);
    NODE* pNode = menu.GetCmdNode();
    if (!pNode || !pDraw)
        return false;
    CVzMenuNodeSite& site = SiteOf(menu);
    if (site.OnListItemDraw(*pNode, list, *pDraw))
        return true;
    if (!IsOwnerDrawn(list) || !pDraw->hDC)
        return false;
    const int nIndex = int(pDraw->itemID);
    // Windows can ask for item -1, for instance to show focus in an empty list. There is nothing
    // to paint, but the request counts as handled.
    if (nIndex < 0 || nIndex >= list.GetCount())
        return true;
    CDC* pDC = CDC::FromHandle(pDraw->hDC);
    const bool bEnabled = list.IsItemEnabled(nIndex);
    // A disabled entry is never shown as selected, even when the list reports it so.
    const bool bSelected = (pDraw->itemState & ODS_SELECTED) != 0 && bEnabled;
    if (nIndex == list.GetCount() - 1) {
        // The last entry also clears what lies below it.
        CRect rcClient;
        list.GetClientRect(rcClient);
        rcClient.top = pDraw->rcItem.bottom;
        if (!rcClient.IsRectEmpty())
            pDC->FillSolidRect(rcClient, ThemeColor(list, COLOR_WINDOW));
    }
    // COLORREF(-1) stands for no colour of its own. The highlight overrides an entry's own
    // background, whereas an entry's own text colour wins below even over the selected and
    // disabled colours.
    COLORREF clrBack = list.GetItemBkColor(nIndex);
    if (bSelected)
        clrBack = ThemeColor(list, COLOR_HIGHLIGHT);
    else if (clrBack == COLORREF(-1))
        clrBack = ThemeColor(list, COLOR_WINDOW);
    pDC->FillSolidRect(&pDraw->rcItem, clrBack);
    COLORREF clrText = list.GetItemTextColor(nIndex);
    if (clrText == COLORREF(-1))
        clrText = !bEnabled ? ThemeColor(list, kColorDisabledText)
                            : ThemeColor(list, bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
    CString strText;
    list.GetText(nIndex, strText);
    const SIZE padding = site.GetListItemPadding(*pNode);
    CRect rcText(pDraw->rcItem);
    // Uses the same padding as the measuring callback, so the text fits the room reserved for it.
    rcText.DeflateRect(padding.cx, padding.cy);
    // Transparent mode keeps the text from painting a box over the fill. Mode and text colour are
    // put back because the DC belongs to the caller.
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    pDC->DrawText(strText, rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
    // DrawFocusRect works by XOR, so it relies on the background having just been filled: a second
    // call on the same pixels would erase the frame.
    if (bSelected && (pDraw->itemState & ODS_FOCUS))
        pDC->DrawFocusRect(&pDraw->rcItem);
    return true;
}

// The pop-up arrives as an argument, so the cookie is not needed and CreateUndoRedoPopup sets none
// for this hook.
bool OnUndoRedoCaption(CString& strText, CVzPopupUndoRedoMenuWnd& menu, LPVOID /*pCookie*/)
{
    NODE* pNode = menu.GetCmdNode();
    return pNode && SiteOf(menu).QueryUndoRedoCaption(*pNode, menu, strText);
}

// ---- Calendar callbacks ----

bool OnDateInitContent(CVzPopupInplaceDatePicker& picker, LPVOID pCookie)
{
    CVzPopupMenuWnd& menu = MenuOf(pCookie);
    NODE* pNode = menu.GetCmdNode();
    return pNode && SiteOf(menu).OnDateInitContent(*pNode, picker);
}

bool OnDateSelection(const CVzDatePickerWnd::SELECTION_NOTIFICATION* pNotification, LPVOID pCookie)
{
    CVzPopupMenuWnd& menu = MenuOf(pCookie);
    NODE* pNode = menu.GetCmdNode();
    return pNode && SiteOf(menu).OnDateSelection(*pNode, pNotification);
}

// ---- Making the pop-ups ----

template <class MENU> MENU* Instantiate(NODE& node, HWND hWndCmdTarget, CRuntimeClass* pClass)
{
    // Creation yields a base pointer that may be null or of another class than asked for. The cast
    // checks both cases, and a pop-up of the wrong class is deleted here because nobody else holds
    // it.
    CVzPopupMenuWnd* pCreated = CVzPopupMenuWnd::stat_InstantiateForWindow(hWndCmdTarget, pClass, 0, 0);
    auto* pMenu = dynamic_cast<MENU*>(pCreated);
    if (!pMenu) {
        delete pCreated;
        return nullptr;
    }
    // Target and node must be set before any callback runs, as the callbacks find their site and
    // node through the menu alone.
    pMenu->SetCmdTarget(hWndCmdTarget);
    pMenu->SetCmdNode(&node);
    return pMenu;
}

// Asks the site first. If it declines, the size is worked out again from the default, so anything
// it wrote into size meanwhile is discarded.
SIZE ListSize(NODE& node, HWND hWndCmdTarget, SIZE sizeDefault)
{
    SIZE size = sizeDefault;
    if (!CVzMenuNodeSite::stat_For(hWndCmdTarget).QueryDropDownSize(node, size))
        size = VzPopupMenuNodePopups::NodeListSize(node, sizeDefault);
    return size;
}

// The list and undo/redo pop-ups share no base with these hooks but name them alike.
template <class TListMenu> void HookListToSite(TListMenu& menu, NODE& node, HWND hWndCmdTarget)
{
    // Each cookie is the pop-up that holds the hook, so it lives exactly as long as the hook does.
    // Drawing and measuring share a single cookie.
    menu.m_pInitContentHook = OnListInitContent;
    menu.m_pInitContentCookie = &menu;
    menu.m_pSelectionHook = OnListSelection;
    menu.m_pSelectionCookie = &menu;
    menu.m_pDrawItemHook = OnListItemDraw;
    menu.m_pMeasureItemHook = OnListItemMeasure;
    menu.m_pItemHookCookie = &menu;
    // Fixed once when the pop-up is made; later changes to the node's sizes do not reach it.
    menu.m_sizeControl = ListSize(node, hWndCmdTarget, CVzPopupControlMenuWnd::kDefaultControlSize);
}

} // namespace

// Width and height fall back separately. With a default of 150 by 200, a drop-down width set to
// that of the field, a field width of 120 and a height of 0, the result is 120 by 200.
SIZE VzPopupMenuNodePopups::NodeListSize(const CVzCustomizeCmdTreeNode& node, SIZE sizeDefault)
{
    SIZE size = sizeDefault;
    const int nWidth = node.GetDropDownWidth() == NODE::kDropDownWidthOfField ? node.GetFieldWidth()
                                                                              : node.GetDropDownWidth();
    if (nWidth > 0)
        size.cx = nWidth;
    if (node.GetDropDownHeight() > 0)
        size.cy = node.GetDropDownHeight();
    return size;
}

CVzPopupMenuWnd* VzPopupMenuNodePopups::CreateComboPopup(CVzCustomizeCmdTreeNode& node, HWND hWndCmdTarget)
{
    // A pop-up supplied by the site is returned as it is: none of the target, node, size or hook
    // settings below are applied, so the site has to do its own wiring.
    if (CVzPopupMenuWnd* pOwn =
            CVzMenuNodeSite::stat_For(hWndCmdTarget).CreateFieldPopup(node, hWndCmdTarget))
        return pOwn;
    auto* pMenu =
        Instantiate<CVzPopupListBoxMenuWnd>(node, hWndCmdTarget, RUNTIME_CLASS(CVzPopupListBoxMenuWnd));
    if (!pMenu)
        return nullptr;
    pMenu->SetNotifyParamAndStyle(node.GetUserValue(), CVzPopupListBoxMenuWnd::kDefaultListStyle);
    HookListToSite(*pMenu, node, hWndCmdTarget);
    // Clicks and raw messages are forwarded for combo lists only; the undo/redo list does without
    // these two hooks.
    pMenu->m_pItemClickHook = OnListItemClick;
    pMenu->m_pItemClickCookie = pMenu;
    pMenu->m_pMessageHook = OnListMessage;
    pMenu->m_pMessageCookie = pMenu;
    return pMenu;
}

CVzPopupMenuWnd* VzPopupMenuNodePopups::CreateDatePopup(CVzCustomizeCmdTreeNode& node, HWND hWndCmdTarget)
{
    if (CVzPopupMenuWnd* pOwn =
            CVzMenuNodeSite::stat_For(hWndCmdTarget).CreateFieldPopup(node, hWndCmdTarget))
        return pOwn;
    // Unlike the lists, the calendar takes no size from the site or the node; only filling and
    // selection are forwarded.
    auto* pMenu =
        Instantiate<CVzPopupDatePickerMenuWnd>(node, hWndCmdTarget, RUNTIME_CLASS(CVzPopupDatePickerMenuWnd));
    if (!pMenu)
        return nullptr;
    pMenu->m_pInitContentHook = OnDateInitContent;
    pMenu->m_pInitContentCookie = pMenu;
    pMenu->m_pSelectionHook = OnDateSelection;
    pMenu->m_pSelectionCookie = pMenu;
    return pMenu;
}

// The site is not offered the chance to supply its own pop-up here, but it still serves the list
// callbacks, the size and the caption.
CVzPopupMenuWnd* VzPopupMenuNodePopups::CreateUndoRedoPopup(CVzCustomizeCmdTreeNode& node, HWND hWndCmdTarget)
{
    auto* pMenu =
        Instantiate<CVzPopupUndoRedoMenuWnd>(node, hWndCmdTarget, RUNTIME_CLASS(CVzPopupUndoRedoMenuWnd));
    if (!pMenu)
        return nullptr;
    HookListToSite(*pMenu, node, hWndCmdTarget);
    pMenu->m_pCaptionHook = OnUndoRedoCaption;
    return pMenu;
}

// ---- Text fields ----

namespace {

// The site of the menu that holds the field.
CVzMenuNodeSite& SiteOfField(CEdit* pEdit)
{
    // Relies on the edit control being a direct child of the menu window. For any other parent, or
    // no window at all, the site is looked up for a null target.
    const HWND hWndMenu = pEdit && pEdit->GetSafeHwnd() ? ::GetParent(pEdit->GetSafeHwnd()) : nullptr;
    auto* pMenu = hWndMenu ? dynamic_cast<CVzPopupMenuWnd*>(CWnd::FromHandlePermanent(hWndMenu)) : nullptr;
    return CVzMenuNodeSite::stat_For(pMenu ? pMenu->GetCmdTarget() : nullptr);
}

} // namespace

bool VzPopupMenuNodePopups::ValidateFieldText(CEdit* pEdit, LPVOID pCookie, LPCTSTR lpszOld, LPCTSTR lpszNew)
{
    auto* pNode = static_cast<NODE*>(pCookie);
    // True accepts the change, so a field without a node takes any text.
    return !pNode || SiteOfField(pEdit).OnFieldTextChanging(*pNode, lpszOld, lpszNew);
}

bool VzPopupMenuNodePopups::FieldEditMessage(LRESULT* pResult, UINT message, WPARAM wParam, LPARAM lParam,
                                             CEdit* pEdit, LPVOID pCookie)
{
    auto* pNode = static_cast<NODE*>(pCookie);
    // False tells the caller that the message was not handled here; that is also the answer
    // without a node or a place for the result.
    return pNode && pResult &&
           SiteOfField(pEdit).OnNodeFieldEditMessage(*pNode, *pResult, message, wParam, lParam, pEdit);
}

void VzPopupMenuNodePopups::CommitFieldText(CEdit* pEdit, LPVOID pCookie, LPCTSTR lpszText)
{
    auto* pNode = static_cast<NODE*>(pCookie);
    if (!pNode)
        return;
    // Without a site taking it, the text would be lost: the node keeps it as its current text.
    if (!SiteOfField(pEdit).OnFieldTextCommit(*pNode, pNode->m_sExtraText, lpszText))
        pNode->m_sExtraText = lpszText ? lpszText : L"";
}
