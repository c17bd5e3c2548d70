// CVzBarUndoRedoButton, in sections: the pop-up and its callbacks; the list's size, drawing and
// measuring; the drop-down and the content-expand menu.
#include "toolkit/bars/commandbars/buttons/VzBarUndoRedoButton.h"

#include <algorithm>

#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/bars/commandbars/buttons/VzTextListSize.h"
#include "toolkit/menus/model/VzPopupMenuItemData.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/pickers/VzPopupUndoRedoMenuWnd.h"

// Runs a bar button's drop-down list of undoable actions by creating the pop-up, wiring the
// pop-up's hooks to the button and answering the calls that come back. OnTrackPopup prepares the
// button, has CreateUndoRedoMenu build the pop-up and then tracks it under the button. The hooks
// are plain functions that turn a cookie back into the button and call its OnListBox methods or
// OnQueryCaptionText. Content, drawing and measuring are offered to the bar's customize site first
// and fall back to the button's own action texts. Size calculation, measuring and drawing share
// the same font and margins, so changes to one must be carried to the others.
IMPLEMENT_DYNCREATE(CVzBarUndoRedoButton, CVzBarButton)

namespace {
// Action texts are shown as typed, "&" included, and measured the same way.
constexpr UINT kMeasureFlags = DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX;
// Drawing adds the ellipsis because a list may be narrower than its longest text; measuring leaves
// it out to get the full width.
constexpr UINT kDrawFlags = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;

// The cookie must be the CVzBarUndoRedoButton pointer that CreateUndoRedoMenu stores: the cast
// from a void pointer checks nothing.
CVzBarUndoRedoButton& ButtonOf(LPVOID pCookie)
{
    return *static_cast<CVzBarUndoRedoButton*>(pCookie);
}

// An owner-drawn list without LBS_HASSTRINGS keeps item data instead of text, so GetText on it
// would not return a string. Callers test this before they add or read entries.
bool HasStrings(const CListBox& list)
{
    return (list.GetStyle() & LBS_HASSTRINGS) != 0;
}

// ---- Callbacks the pop-up's list calls with the button as cookie ----

bool OnListEvent(CVzPopupInplaceListBox& list, LPVOID pCookie, int nEvent)
{
    CVzBarUndoRedoButton& button = ButtonOf(pCookie);
    switch (nEvent) {
    case CVzPopupInplaceListBox::kSelChange:
        return button.OnListBoxSelChange(list);
    case CVzPopupInplaceListBox::kSelEndOK:
        return button.OnListBoxSelEndOK(list);
    case CVzPopupInplaceListBox::kSelEndCancel:
        return button.OnListBoxSelEndCancel(list);
    // An event other than the three above is handled as a close.
    default:
        return button.OnListBoxClose(list);
    }
}

bool OnListInit(CVzPopupInplaceListBox& list, LPVOID pCookie)
{
    return ButtonOf(pCookie).OnListBoxInit(list);
}

bool OnListDraw(CVzPopupInplaceListBox& list, LPVOID pCookie, LPDRAWITEMSTRUCT pDraw)
{
    return ButtonOf(pCookie).OnListBoxDrawItem(list, pDraw);
}

bool OnListMeasure(CVzPopupInplaceListBox& list, LPVOID pCookie, LPMEASUREITEMSTRUCT pMeasure)
{
    return ButtonOf(pCookie).OnListBoxMeasureItem(list, pMeasure);
}

bool OnCaption(CString& strText, CVzPopupUndoRedoMenuWnd& popup, LPVOID pCookie)
{
    return ButtonOf(pCookie).OnQueryCaptionText(popup, strText);
}

// The customize site of the button's live bar, else none; the button's node, when it has one, goes along.
CVzCustomizeSite* BarSite(const CVzBarButton& button)
{
    const CVzToolControlBar* pBar = button.GetBar();
    return pBar && pBar->m_hWnd ? pBar->GetBarCustomizeSite() : nullptr;
}

// Null without a paint manager, so callers pass on a null font handle in that case.
HFONT NormalFont()
{
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    return pPM ? HFONT(pPM->fontNormal.GetSafeHandle()) : nullptr;
}
} // namespace

// ---- The pop-up and its callbacks ----

CVzBarUndoRedoButton::CVzBarUndoRedoButton(CVzToolControlBar* pBar, UINT nCmdId, DWORD dwStyle)
    : CVzBarButton(pBar, nCmdId, dwStyle)
{
}

LPARAM CVzBarUndoRedoButton::GetNotifyValue() const
{
    // The command node's value wins over the member while the button has a node.
    return m_pCmdNode ? m_pCmdNode->GetUserValue() : m_lNotifyValue;
}

void CVzBarUndoRedoButton::SetNotifyValue(LPARAM lValue)
{
    if (m_pCmdNode)
        m_pCmdNode->SetUserValue(lValue);
    // The member is written even when a node took the value, so both agree and the value remains
    // if the button later has no node.
    m_lNotifyValue = lValue;
}

// The caller receives a pop-up whose root menu already exists. On the failure paths the pop-up is
// deleted here and null is returned.
CVzPopupUndoRedoMenuWnd* CVzBarUndoRedoButton::CreateUndoRedoMenu()
{
    CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_InstantiateForWindow(
        m_pBar ? m_pBar->m_hWnd : nullptr, RUNTIME_CLASS(CVzPopupUndoRedoMenuWnd), LPARAM(this), 0);
    // The factory returns the base type, so the class is checked at run time. A menu of another
    // class is deleted through the base pointer, and deleting null does nothing.
    auto* pPopup = pMenu ? DYNAMIC_DOWNCAST(CVzPopupUndoRedoMenuWnd, pMenu) : nullptr;
    if (!pPopup) {
        delete pMenu;
        return nullptr;
    }
    // The site edits a local copy, so its change applies to this pop-up only and the button's own
    // style stays as set.
    DWORD dwListStyle = m_dwListStyle;
    if (CVzCustomizeSite* pSite = BarSite(*this))
        pSite->QueryPopupListBoxStyle(this, m_pCmdNode, dwListStyle);
    pPopup->SetNotifyParamAndStyle(GetNotifyValue(), dwListStyle);
    // Hooks, cookies and size are set before CreateRootMenu, so a callback made during creation
    // already finds them. The cookies are raw pointers: the button must outlive the pop-up's use
    // of them.
    pPopup->m_pSelectionHook = OnListEvent;
    pPopup->m_pSelectionCookie = this;
    pPopup->m_pInitContentHook = OnListInit;
    pPopup->m_pInitContentCookie = this;
    pPopup->m_pDrawItemHook = OnListDraw;
    pPopup->m_pMeasureItemHook = OnListMeasure;
    pPopup->m_pItemHookCookie = this;
    pPopup->m_pCaptionHook = OnCaption;
    pPopup->m_pCaptionCookie = this;
    pPopup->m_sizeControl = GetListBoxSize();
    CWnd* pTarget = GetCmdTargetWnd();
    if (!pPopup->CreateRootMenu(pTarget ? pTarget->m_hWnd : nullptr)) {
        delete pPopup;
        return nullptr;
    }
    return pPopup;
}

bool CVzBarUndoRedoButton::OnListBoxInit(CVzPopupInplaceListBox& list)
{
    if (CVzCustomizeSite* pSite = BarSite(*this))
        if (pSite->OnPopupListBoxInitContent(this, m_pCmdNode, list))
            return true;
    if (!HasStrings(list))
        return true;
    // The texts go in by array order, which makes index 0 the newest action. A list style with
    // LBS_SORT would break that order, and with it the preselected entry below.
    for (INT_PTR i = 0; i < m_arrActionTexts.GetSize(); ++i)
        list.AddString(m_arrActionTexts[i]);
    // The newest action is the first one undone.
    if (m_arrActionTexts.GetSize() > 0)
        list.SendMessage(LB_SETSEL, TRUE, 0);
    return true;
}

bool CVzBarUndoRedoButton::OnListBoxSelChange(CVzPopupInplaceListBox& list)
{
    CVzCustomizeSite* pSite = BarSite(*this);
    return pSite && pSite->OnPopupListBoxSelChange(this, m_pCmdNode, list);
}

bool CVzBarUndoRedoButton::OnListBoxSelEndOK(CVzPopupInplaceListBox& list)
{
    CVzCustomizeSite* pSite = BarSite(*this);
    return pSite && pSite->OnPopupListBoxSelEndOK(this, m_pCmdNode, list);
}

bool CVzBarUndoRedoButton::OnListBoxSelEndCancel(CVzPopupInplaceListBox& list)
{
    CVzCustomizeSite* pSite = BarSite(*this);
    return pSite && pSite->OnPopupListBoxSelEndCancel(this, m_pCmdNode, list);
}

bool CVzBarUndoRedoButton::OnListBoxClose(CVzPopupInplaceListBox& list)
{
    CVzCustomizeSite* pSite = BarSite(*this);
    return pSite && pSite->OnPopupListBoxClose(this, m_pCmdNode, list);
}

bool CVzBarUndoRedoButton::OnQueryCaptionText(CVzPopupUndoRedoMenuWnd& popup, CString& strText)
{
    CVzCustomizeSite* pSite = BarSite(*this);
    return pSite && pSite->QueryUndoRedoCaption(this, m_pCmdNode, strText, popup);
}

// ---- The list's size, drawing and measuring ----

CSize CVzBarUndoRedoButton::GetListBoxItemMargins() const
{
    // Starting from zero makes a site that supplies nothing fall through to the defaults. Both
    // extents must be positive: an answer of 5 x 0 gives 2 x 1, not a mixture.
    SIZE size = {0, 0};
    if (CVzCustomizeSite* pSite = BarSite(*this))
        pSite->QueryFieldSizeA(size, const_cast<CVzBarUndoRedoButton*>(this), m_pCmdNode);
    return size.cx > 0 && size.cy > 0 ? CSize(size) : CSize(kItemMarginX, kItemMarginY);
}

CSize CVzBarUndoRedoButton::GetListBoxSize() const
{
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    auto& self = const_cast<CVzBarUndoRedoButton&>(*this);
    // The list window need not exist yet, so the texts are measured on a screen DC.
    CClientDC dc(nullptr);
    VzTextListSizeRequest request;
    request.pTexts = &m_arrActionTexts;
    request.dwListStyle = m_dwListStyle;
    request.itemMargins = GetListBoxItemMargins();
    request.nWidth = m_nListWidth;
    // A zero or negative maximum counts as unset and becomes 100.
    request.nMaxHeight = m_nMaxListHeight > 0 ? m_nMaxListHeight : kFallbackListHeight;
    request.nScrollExtent = pPM ? pPM->GetDropDownButtonExtent(&self) : 0;
    // The callback holds the local DC by reference, so it must not be kept or called after this
    // method returns.
    request.measure = [&dc](LPCTSTR lpszText) {
        RECT rc = {};
        CVzPaintManager::stat_CalcTextRect(rc, dc, NormalFont(), lpszText, kMeasureFlags);
        return CSize(rc.right - rc.left, rc.bottom - rc.top);
    };
    return VzCalcTextListSize(BarSite(*this), self, request);
}

bool CVzBarUndoRedoButton::OnListBoxDrawItem(CVzPopupInplaceListBox& list, LPDRAWITEMSTRUCT pDraw)
{
    if (CVzCustomizeSite* pSite = BarSite(*this))
        if (pSite->OnPopupListBoxItemDraw(this, m_pCmdNode, list, *pDraw))
            return true;
    if (!HasStrings(list))
        return false;
    const int nCount = list.GetCount();
    // Windows sends item ID -1 for an empty list; the cast turns the unsigned value negative, and
    // there is nothing to draw.
    if (int(pDraw->itemID) < 0 || int(pDraw->itemID) >= nCount)
        return true;
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    CDC* pDC = CDC::FromHandle(pDraw->hDC);
    if (!pPM || !pDC)
        return true;
    const bool bSelected = (pDraw->itemState & ODS_SELECTED) != 0;
    if (pDraw->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
        // The last entry also clears the space below it, which belongs to no entry. With three
        // entries 20 high in a client area 100 high, it fills 40 to 100 with the window colour,
        // then its own background covers 40 to 60.
        if (int(pDraw->itemID) == nCount - 1) {
            CRect rcClient;
            list.GetClientRect(rcClient);
            rcClient.top = pDraw->rcItem.top;
            pDC->FillSolidRect(rcClient, pPM->ColorByIndex(COLOR_WINDOW));
        }
        pDC->FillSolidRect(&pDraw->rcItem, pPM->ColorByIndex(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    }
    CString strText;
    list.GetText(int(pDraw->itemID), strText);
    if (strText.IsEmpty())
        return true;
    CRect rcText = pDraw->rcItem;
    const CSize margins = GetListBoxItemMargins();
    // Takes off what measuring added: with margins of 2 x 1, an entry of 64 x 16 leaves 60 x 14
    // for the text.
    rcText.DeflateRect(margins.cx, margins.cy);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(pPM->ColorByIndex(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT));
    CFont* pOldFont = pDC->SelectObject(&pPM->fontNormal);
    pDC->DrawText(strText, rcText, kDrawFlags);
    // The DC belongs to the list, so font, text colour and background mode go back to what they
    // were.
    pDC->SelectObject(pOldFont);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
    return true;
}

bool CVzBarUndoRedoButton::OnListBoxMeasureItem(CVzPopupInplaceListBox& list, LPMEASUREITEMSTRUCT pMeasure)
{
    if (CVzCustomizeSite* pSite = BarSite(*this))
        if (pSite->OnPopupListBoxItemMeasure(this, m_pCmdNode, list, *pMeasure))
            return true;
    if (!HasStrings(list))
        return false;
    // These sizes stand for an index out of range and for an empty text.
    pMeasure->itemWidth = pMeasure->itemHeight = kEmptyItemSize;
    if (int(pMeasure->itemID) < 0 || int(pMeasure->itemID) >= list.GetCount())
        return true;
    CString strText;
    list.GetText(int(pMeasure->itemID), strText);
    if (strText.IsEmpty())
        return true;
    CClientDC dc(&list);
    RECT rc = {};
    CVzPaintManager::stat_CalcTextRect(rc, dc, NormalFont(), strText, kMeasureFlags);
    const CSize margins = GetListBoxItemMargins();
    // The margins count on both sides: a text of 60 x 14 with margins of 2 x 1 gives 64 x 16.
    pMeasure->itemWidth = UINT(rc.right - rc.left + 2 * margins.cx);
    pMeasure->itemHeight = UINT(rc.bottom - rc.top + 2 * margins.cy);
    return true;
}

// ---- The drop-down and the content-expand menu ----

int CVzBarUndoRedoButton::OnTrackPopup(CPoint, bool bSelectFirst, bool bNoAnimation)
{
    // This comes before the pop-up is created, so a refusal leaves nothing to delete. The index is
    // needed again for tracking.
    const int nIndex = PrepareOwnPopup();
    if (nIndex < 0)
        return -1;
    CVzPopupUndoRedoMenuWnd* pPopup = CreateUndoRedoMenu();
    if (!pPopup)
        return -1;
    pPopup->SetCmdNode(m_pCmdNode);
    return TrackMenuUnderButton(pPopup, GetOwnPopupTrackFlags(), nIndex, bSelectFirst, bNoAnimation);
}

// The content-expand menu lists the command: its node's pop-up where the bar sits in a frame, else a
// plain command item.
bool CVzBarUndoRedoButton::PutToPopupMenu(CVzPopupMenuWnd* pPopup)
{
    if (!pPopup)
        return false;
    // The count before the insertion is the index of the appended item: with four items present,
    // the new one is found at 4.
    const int nItem = pPopup->ItemGetCount();
    if (!pPopup->ItemInsert(m_nEffectiveCmdId, -1))
        return false;
    CVzPopupMenuWnd::MENUITEMDATA& item = pPopup->ItemGetInfo(nItem);
    if (m_pBar && m_pBar->m_pDockSite && m_pCmdNode) {
        CVzCustomizeCmdTreeNode* pParent = m_pCmdNode->GetParent();
        // The node's place among its siblings goes along, or 0 for a node without a parent.
        item.InitFromCmdTreeNode(m_pBar->m_pDockSite->m_hWnd, m_pCmdNode,
                                 pParent ? int(pParent->GetChildIndex(m_pCmdNode)) : 0, pPopup);
        item.m_pCmdNode = m_pCmdNode;
    }
    // Set after the optional node setup, so a plain command item gets the flag too.
    item.m_nFlagsA |= CVzPopupMenuWnd::MENUITEMDATA::kA_CombinedSubMenu;
    return true;
}
