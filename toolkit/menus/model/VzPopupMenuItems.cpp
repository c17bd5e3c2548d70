// The menu's item API: count, insertion, removal, search, and getters and setters by index. Indexes
// outside 0..count-1 make getters answer 0, false, an empty text or a shared empty icon and setters do
// nothing.
//
// Sections: access, insertion, removal, search, getters and setters.
#include "toolkit/menus/model/VzPopupMenuWnd.h"

#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"

using ITEM = CVzPopupMenuWnd::MENUITEMDATA;

// ---- Access ----

int CVzPopupMenuWnd::ItemGetCount() const
{
    return int(m_arrItems.GetSize());
}

// Throws on a bad index, since a reference cannot stand for "no item". The reference points into
// m_arrItems: do not keep it across an insertion or removal, which can move the records.
ITEM& CVzPopupMenuWnd::ItemGetInfo(int nIndex)
{
    if (!IsIndexValid(nIndex))
        AfxThrowNotSupportedException();
    return m_arrItems[nIndex];
}

const ITEM& CVzPopupMenuWnd::ItemGetInfo(int nIndex) const
{
    if (!IsIndexValid(nIndex))
        AfxThrowNotSupportedException();
    return m_arrItems[nIndex];
}

// Compares addresses, not contents: a copy of a record gives -1 even if it equals an item of the
// menu.
int CVzPopupMenuWnd::ItemIndexOf(const MENUITEMDATA& item) const
{
    for (int i = 0; i < ItemGetCount(); ++i)
        if (&m_arrItems[i] == &item)
            return i;
    return -1;
}

// Keeps m_nCurrentIndex and the kA_Current flag in step, so that one item at most carries the
// flag. An index out of range means no current item and is stored as -1. The old index must still
// name the same record here, so call this before records shift: if item 3 is current and item 1
// goes first, index 3 names what was item 4 and the flag stays on the wrong record.
void CVzPopupMenuWnd::SetCurrentIndex(int nIndex)
{
    if (IsIndexValid(m_nCurrentIndex))
        m_arrItems[m_nCurrentIndex].m_nFlagsA &= ~ITEM::kA_Current;
    m_nCurrentIndex = IsIndexValid(nIndex) ? nIndex : -1;
    if (m_nCurrentIndex >= 0)
        m_arrItems[m_nCurrentIndex].m_nFlagsA |= ITEM::kA_Current;
}

int CVzPopupMenuWnd::FindSubMenuItem(const CVzPopupMenuWnd* pSubMenu) const
{
    // Without this test a null argument would match a sub-menu item that has no menu yet, such as
    // ItemInsert makes.
    if (!pSubMenu)
        return -1;
    for (int i = 0; i < ItemGetCount(); ++i)
        if (m_arrItems[i].IsSubMenu() && m_arrItems[i].m_pSubMenu == pSubMenu)
            return i;
    return -1;
}

void CVzPopupMenuWnd::SetCmdTargetForItems(HWND hWnd, bool bThisLevelOnly)
{
    for (int i = 0; i < ItemGetCount(); ++i) {
        ITEM& item = m_arrItems[i];
        if (item.IsSubMenu()) {
            if (!bThisLevelOnly && item.m_pSubMenu)
                item.m_pSubMenu->SetCmdTargetForItems(hWnd, true);
        } else if (!item.IsSeparator()) {
            // Only command items take the new target; separators and sub-menu items keep the one
            // in their record.
            item.m_hWndCmdTarget = hWnd;
        }
    }
}

// ---- Insertion ----

bool CVzPopupMenuWnd::ResolveInsertPosition(int& nPos) const
{
    // A negative position means the end. With 5 items, -1 becomes 5, which is allowed, while 6 is
    // refused. The result goes back through nPos, so callers can store the final position in the
    // record.
    if (nPos < 0)
        nPos = ItemGetCount();
    return nPos <= ItemGetCount();
}

// Expects a resolved position and a record whose owner is already this menu. The parent link is
// set before the layout, because a sub-menu reaches its root and takes its reading direction
// through its parent.
void CVzPopupMenuWnd::InsertPreparedRecord(int nPos, MENUITEMDATA& item)
{
    if (item.m_pSubMenu)
        item.m_pSubMenu->SetParentMenu(this);
    m_arrItems.InsertAt(nPos, item);
    RelayoutMenuTree();
}

// Climbs to the root and lays out from there, so a change at any depth ends in one PrepareItems
// call on the root. A menu that is neither root nor attached to a parent does nothing.
void CVzPopupMenuWnd::RelayoutMenuTree()
{
    if (IsRoot())
        PrepareItems();
    else if (m_pParentMenu)
        m_pParentMenu->RelayoutMenuTree();
}

bool CVzPopupMenuWnd::InsertItemRecord(int nPos, const MENUITEMDATA& item)
{
    if (!ResolveInsertPosition(nPos))
        return false;
    // The caller's record may belong to another menu, so a copy is made and given this menu as its
    // owner.
    MENUITEMDATA copy(item);
    copy.m_pOwner = this;
    InsertPreparedRecord(nPos, copy);
    return true;
}

// Inserts a separator, a sub-menu item or a registered command. For a command lpszText and pIcon
// are not used: the record is filled from the command item found in the target window's profile.
// If there is no profile or no such command, the call fails and the menu stays as it was.
bool CVzPopupMenuWnd::ItemInsert(UINT nCmdId, int nPos, LPCTSTR lpszText, const CVzCmdIcon* pIcon,
                                 HWND hWndCmdTarget)
{
    if (!ResolveInsertPosition(nPos))
        return false;
    MENUITEMDATA item(this);
    // Settled before the lookup below, which finds the profile through this window.
    item.m_hWndCmdTarget = hWndCmdTarget ? hWndCmdTarget : m_hWndCmdTarget;
    if (nCmdId == UINT(ITEM::kCmdSeparator)) {
        item.SetSeparator(nPos);
    } else if (nCmdId == UINT(ITEM::kCmdSubMenu)) {
        item.SetSubMenu(nPos, lpszText, pIcon, nullptr);
    } else {
        LPCTSTR lpszProfile = g_CmdManager->ProfileNameFromWnd(item.m_hWndCmdTarget);
        const CVzCmdItem* pCmdItem = lpszProfile ? g_CmdManager->CmdGetPtr(lpszProfile, nCmdId) : nullptr;
        if (!pCmdItem || !item.InitFromCmdItem(pCmdItem, nPos))
            return false;
    }
    InsertPreparedRecord(nPos, item);
    return true;
}

// Inserts an item without looking it up in the command manager: text, accelerator, icon and check
// state all come from the caller. Apart from the separator and sub-menu ids only ids above 0 are
// accepted; any other makes the call fail before the menu is touched.
bool CVzPopupMenuWnd::ItemInsertSpecial(int nCmdId, int nPos, LPCTSTR lpszText, LPCTSTR lpszAccelText,
                                        const CVzCmdIcon* pIcon, int nCheckKind, HWND hWndCmdTarget)
{
    if (!ResolveInsertPosition(nPos))
        return false;
    MENUITEMDATA item(this);
    item.m_hWndCmdTarget = hWndCmdTarget ? hWndCmdTarget : m_hWndCmdTarget;
    item.m_nFlagsC |= ITEM::kC_Unbound;
    item.m_nFlagsA |= ITEM::kA_Displayed;
    if (nCmdId == ITEM::kCmdSeparator) {
        item.SetSeparator(nPos);
    } else if (nCmdId == ITEM::kCmdSubMenu) {
        item.SetSubMenu(nPos, lpszText, pIcon, nullptr);
    } else if (nCmdId > 0) {
        item.m_nCmdId = nCmdId;
        item.m_nPosition = nPos;
        item.SetText(lpszText);
        item.SetAccelText(lpszAccelText);
        // The access character follows from the text, so it is refreshed after SetText.
        item.UpdateAccessChar();
        if (pIcon)
            item.SetIcon(*pIcon);
        // The kinds exclude each other, so one flag at most is set; an unlisted value leaves the
        // item without a mark.
        switch (nCheckKind) {
        case kCheckChecked:
            item.m_nFlagsB |= ITEM::kB_Checked;
            break;
        case kCheckIndeterminate:
            item.m_nFlagsB |= ITEM::kB_Indeterminate;
            break;
        case kCheckRadio:
            item.m_nFlagsB |= ITEM::kB_Radio;
            break;
        default:
            break;
        }
        // Measured last, once text, accelerator, icon and check state are in the record.
        item.MeasureItem();
    } else {
        return false;
    }
    InsertPreparedRecord(nPos, item);
    return true;
}

// Attaches an existing menu. After success it belongs to the item, and removing the item destroys
// it too; after a refusal it is untouched and stays with the caller.
bool CVzPopupMenuWnd::ItemInsertSubMenu(CVzPopupMenuWnd* pSubMenu, int nPos, LPCTSTR lpszText,
                                        const CVzCmdIcon* pIcon)
{
    if (!pSubMenu || !ResolveInsertPosition(nPos))
        return false;
    // The root mark must be gone before the insertion: a menu still marked as root would lay
    // itself out alone and not pass the request up to its parent.
    pSubMenu->SetRoot(false);
    MENUITEMDATA item(this);
    item.m_hWndCmdTarget = m_hWndCmdTarget;
    item.m_nFlagsA |= ITEM::kA_Displayed;
    item.SetSubMenu(nPos, lpszText, pIcon, pSubMenu);
    InsertPreparedRecord(nPos, item);
    return true;
}

bool CVzPopupMenuWnd::ItemInsert(UINT nCmdId, int nPos, LPCTSTR lpszText, HICON hIcon, HWND hWndCmdTarget)
{
    CVzCmdIcon icon;
    if (hIcon)
        icon.AssignFromHIcon(hIcon, true);
    // The pointer's type picks the overload that takes a CVzCmdIcon, so this is no recursion. A
    // null handle passes on an empty icon, not a null pointer.
    return ItemInsert(nCmdId, nPos, lpszText, &icon, hWndCmdTarget);
}

// Unlike the other two handle overloads, which always pass true, this one lets the caller choose
// the second argument of AssignFromHIcon.
bool CVzPopupMenuWnd::ItemInsertSpecial(int nCmdId, int nPos, LPCTSTR lpszText, LPCTSTR lpszAccelText,
                                        HICON hIcon, bool bCopyIcon, int nCheckKind, HWND hWndCmdTarget)
{
    CVzCmdIcon icon;
    if (hIcon)
        icon.AssignFromHIcon(hIcon, bCopyIcon);
    return ItemInsertSpecial(nCmdId, nPos, lpszText, lpszAccelText, &icon, nCheckKind, hWndCmdTarget);
}

bool CVzPopupMenuWnd::ItemInsertSubMenu(CVzPopupMenuWnd* pSubMenu, int nPos, LPCTSTR lpszText, HICON hIcon)
{
    CVzCmdIcon icon;
    if (hIcon)
        icon.AssignFromHIcon(hIcon, true);
    return ItemInsertSubMenu(pSubMenu, nPos, lpszText, &icon);
}

// ---- Removal ----

void CVzPopupMenuWnd::DestroyAllItems()
{
    // Works from the deepest level up: each sub-menu is emptied before its own object is
    // destroyed. No layout is started here; ItemRemove does that after the call.
    for (int i = 0; i < ItemGetCount(); ++i) {
        ITEM& item = m_arrItems[i];
        if (!item.m_pSubMenu)
            continue;
        item.m_pSubMenu->SetCmdTarget(m_hWndCmdTarget);
        // Emptied for a rebuild, an open sub-menu closes at once: a fade would outlive its object.
        item.m_pSubMenu->m_nFadeOutSteps = -1;
        item.m_pSubMenu->DestroyAllItems();
        item.DestroySubMenu();
    }
    m_arrItems.RemoveAll();
    // Set directly and not through SetCurrentIndex, since no record is left whose flag would need
    // clearing.
    m_nCurrentIndex = -1;
}

bool CVzPopupMenuWnd::ItemRemove(int nIndex)
{
    // Any negative index empties the whole menu and succeeds, even if there was nothing to remove.
    if (nIndex < 0) {
        DestroyAllItems();
        RelayoutMenuTree();
        return true;
    }
    if (nIndex >= ItemGetCount())
        return false;
    if (CVzPopupMenuWnd* pSub = m_arrItems[nIndex].m_pSubMenu) {
        // The sub-menu closes through its tree first (prompt, capture, its own sub-menus), at once:
        // a fade would outlive the object deleted below.
        CloseSubMenuNow(pSub);
        pSub->DestroyAllItems();
        m_arrItems[nIndex].DestroySubMenu();
    }
    // Cleared before the indices shift, so the old current item does not stay painted as current.
    SetCurrentIndex(-1);
    m_arrItems.RemoveAt(nIndex);
    RelayoutMenuTree();
    return true;
}

int CVzPopupMenuWnd::ItemRemoveSeparators()
{
    // The current item is given up even when no separator is found.
    SetCurrentIndex(-1);
    int nRemoved = 0;
    // Runs backwards, because a removal shifts only the items behind it, which have been checked
    // already. The layout waits until the end, so it runs once however many separators go.
    for (int i = ItemGetCount() - 1; i >= 0; --i)
        if (m_arrItems[i].IsSeparator()) {
            m_arrItems.RemoveAt(i);
            ++nRemoved;
        }
    if (nRemoved > 0)
        RelayoutMenuTree();
    return nRemoved;
}

// ---- Search ----

int CVzPopupMenuWnd::ItemFindByCmdID(UINT nCmdId, int nStartAfter) const
{
    // The search starts behind nStartAfter and does not wrap. Passing the last hit back in finds
    // the next item with the same id; -1 starts at the first item.
    for (int i = nStartAfter < 0 ? 0 : nStartAfter + 1; i < ItemGetCount(); ++i)
        if (ItemGetCmdID(i) == nCmdId)
            return i;
    return -1;
}

int CVzPopupMenuWnd::ItemFindByAccessChar(WCHAR chAccess, int nStartAfter, bool bWrap,
                                          bool bDisplayedOnly) const
{
    if (chAccess == 0)
        return -1;
    // CharUpperW accepts a single character in the low word of the pointer when the high word is
    // zero, and returns the converted character the same way. No string is read.
    const WCHAR chUpper =
        WCHAR(LOWORD(reinterpret_cast<UINT_PTR>(::CharUpperW(reinterpret_cast<LPWSTR>(UINT_PTR(chAccess))))));
    if (chUpper == 0)
        return -1;
    const int nCount = ItemGetCount();
    if (nCount == 0)
        return -1;
    int nFirst = nStartAfter < 0 ? 0 : nStartAfter + 1;
    if (nStartAfter == nCount - 1 && bWrap)
        nFirst = 0;
    // After the start to the end, then from the first item up to the one before the start.
    for (int nStep = 0; nStep < nCount; ++nStep) {
        const int i = (nFirst + nStep) % nCount;
        // The start item is never its own answer. With 5 items and start 2 the order is 3, 4, 0,
        // 1, and then 2 is passed over.
        if (i == nStartAfter)
            continue;
        const ITEM& item = m_arrItems[i];
        // A disabled item never matches, while a hidden one is skipped only on request. The
        // comparison is with the upper-case form, so records must hold their access character in
        // upper case.
        if (item.GetAccessChar() != chUpper || (bDisplayedOnly && !item.IsDisplayed()) || !item.IsEnabled())
            continue;
        return i;
    }
    return -1;
}

// Looks for an exact match, case included, and wraps round the end. A null or empty text finds
// nothing.
int CVzPopupMenuWnd::ItemFindByText(LPCTSTR lpszText, int nStartAfter) const
{
    if (!lpszText || !*lpszText)
        return -1;
    const int nCount = ItemGetCount();
    for (int nStep = 1; nStep <= nCount; ++nStep) {
        // Adding nCount keeps the sum from going negative. With 4 items, start -1 gives 0 first
        // and start 2 gives 3, 0, 1. An empty menu never gets here, so there is no division by
        // zero.
        const int i = (nStartAfter + nStep + nCount) % nCount;
        if (i == nStartAfter)
            continue;
        if (m_arrItems[i].GetText() == lpszText)
            return i;
    }
    return -1;
}

int CVzPopupMenuWnd::ItemFindDefault() const
{
    for (int i = 0; i < ItemGetCount(); ++i)
        if (m_arrItems[i].m_nFlagsC & ITEM::kC_Default)
            return i;
    return -1;
}

// An item with a toggle callback counts as visible even when it is not displayed. A menu without
// items answers true.
bool CVzPopupMenuWnd::AreAllItemsHidden() const
{
    for (int i = 0; i < ItemGetCount(); ++i)
        if (m_arrItems[i].IsDisplayed() || m_arrItems[i].HasToggleCallback())
            return false;
    return true;
}

// ---- Getters and setters ----

UINT CVzPopupMenuWnd::ItemGetCmdID(int nIndex) const
{
    return IsIndexValid(nIndex) ? UINT(m_arrItems[nIndex].GetEffectiveCmdId()) : 0;
}

CVzCmdIcon& CVzPopupMenuWnd::ItemGetIcon(int nIndex)
{
    // The answer is a reference, so a bad index needs a real object behind it. All menus share
    // this one, so callers must not change it.
    static CVzCmdIcon s_emptyIcon;
    return IsIndexValid(nIndex) ? m_arrItems[nIndex].GetIconOrEmpty() : s_emptyIcon;
}

CString CVzPopupMenuWnd::ItemGetText(int nIndex) const
{
    return IsIndexValid(nIndex) ? m_arrItems[nIndex].GetText() : CString();
}

CString CVzPopupMenuWnd::ItemGetAccelText(int nIndex) const
{
    return IsIndexValid(nIndex) ? m_arrItems[nIndex].GetAccelText() : CString();
}

bool CVzPopupMenuWnd::ItemSetIcon(int nIndex, const CVzCmdIcon& icon)
{
    return IsIndexValid(nIndex) && m_arrItems[nIndex].SetIcon(icon);
}

bool CVzPopupMenuWnd::ItemSetText(int nIndex, LPCTSTR lpszText)
{
    if (!IsIndexValid(nIndex))
        return false;
    ITEM& item = m_arrItems[nIndex];
    item.SetTextWithAccel(lpszText);
    // The new text can bring a new access character and a new size, so both are worked out again,
    // in this order.
    item.UpdateAccessChar();
    item.MeasureItem();
    return true;
}

bool CVzPopupMenuWnd::ItemSetAccelText(int nIndex, LPCTSTR lpszText)
{
    if (!IsIndexValid(nIndex))
        return false;
    m_arrItems[nIndex].SetAccelText(lpszText);
    m_arrItems[nIndex].MeasureItem();
    // The accelerator text is part of what the item shows, so the tree is laid out again with the
    // new measure.
    RelayoutMenuTree();
    return true;
}

// Null can mean a bad index, an item that is no sub-menu, or a sub-menu item without a menu so
// far.
CVzPopupMenuWnd* CVzPopupMenuWnd::ItemGetSubMenu(int nIndex) const
{
    return IsIndexValid(nIndex) && m_arrItems[nIndex].IsSubMenu() ? m_arrItems[nIndex].m_pSubMenu : nullptr;
}

bool CVzPopupMenuWnd::ItemIsDisplayed(int nIndex) const
{
    return IsIndexValid(nIndex) && m_arrItems[nIndex].IsDisplayed();
}

void CVzPopupMenuWnd::ItemSetDisplayed(int nIndex, bool bDisplayed)
{
    if (!IsIndexValid(nIndex))
        return;
    BYTE& flags = m_arrItems[nIndex].m_nFlagsA;
    // Changes kA_AlwaysDisplayed only; kA_Displayed, which the insertion methods set, is left
    // alone.
    flags = bDisplayed ? (flags | ITEM::kA_AlwaysDisplayed) : (flags & ~ITEM::kA_AlwaysDisplayed);
    RelayoutMenuTree();
}

bool CVzPopupMenuWnd::ItemIsRowBreak(int nIndex) const
{
    return IsIndexValid(nIndex) && (m_arrItems[nIndex].m_nFlagsA & ITEM::kA_RowBreak);
}

void CVzPopupMenuWnd::ItemSetRowBreak(int nIndex, bool bRowBreak)
{
    if (!IsIndexValid(nIndex))
        return;
    BYTE& flags = m_arrItems[nIndex].m_nFlagsA;
    // Only the flag changes; no layout is started here.
    flags = bRowBreak ? (flags | ITEM::kA_RowBreak) : (flags & ~ITEM::kA_RowBreak);
}

bool CVzPopupMenuWnd::ItemIsToolButton(int nIndex) const
{
    return IsIndexValid(nIndex) && (m_arrItems[nIndex].m_nFlagsA & ITEM::kA_ToolButton);
}

void CVzPopupMenuWnd::ItemSetToolButton(int nIndex, bool bToolButton)
{
    if (!IsIndexValid(nIndex))
        return;
    ITEM& item = m_arrItems[nIndex];
    const BYTE nOld = item.m_nFlagsA;
    item.m_nFlagsA = bToolButton ? (nOld | ITEM::kA_ToolButton) : (nOld & ~ITEM::kA_ToolButton);
    // The item is measured again only if the flag really changed, so repeated calls cost nothing.
    if (item.m_nFlagsA != nOld)
        item.MeasureItem();
}

bool CVzPopupMenuWnd::ItemIsEnabled(int nIndex) const
{
    return IsIndexValid(nIndex) && m_arrItems[nIndex].IsEnabled();
}

void CVzPopupMenuWnd::ItemEnable(int nIndex, bool bEnable)
{
    if (IsIndexValid(nIndex))
        m_arrItems[nIndex].SetEnabled(bEnable);
}

bool CVzPopupMenuWnd::ItemIsBold(int nIndex) const
{
    return IsIndexValid(nIndex) && (m_arrItems[nIndex].m_nFlagsA & ITEM::kA_Bold);
}

void CVzPopupMenuWnd::ItemSetBold(int nIndex, bool bBold)
{
    if (IsIndexValid(nIndex))
        m_arrItems[nIndex].SetBold(bBold);
}

bool CVzPopupMenuWnd::ItemIsDefault(int nIndex) const
{
    return IsIndexValid(nIndex) && (m_arrItems[nIndex].m_nFlagsC & ITEM::kC_Default);
}

// Bold goes along with the default mark, so clearing the default also removes a bold set through
// ItemSetBold. Other items keep their marks: clear the old default first, or ItemFindDefault
// answers with whichever comes first.
void CVzPopupMenuWnd::ItemSetDefault(int nIndex, bool bDefault)
{
    if (!IsIndexValid(nIndex))
        return;
    ITEM& item = m_arrItems[nIndex];
    item.m_nFlagsC = bDefault ? (item.m_nFlagsC | ITEM::kC_Default) : (item.m_nFlagsC & ~ITEM::kC_Default);
    item.SetBold(bDefault);
}

bool CVzPopupMenuWnd::ItemGetUserMark(int nIndex) const
{
    return IsIndexValid(nIndex) && (m_arrItems[nIndex].m_nFlagsB & ITEM::kB_UserMark);
}

void CVzPopupMenuWnd::ItemSetUserMark(int nIndex, bool bMark)
{
    if (!IsIndexValid(nIndex))
        return;
    BYTE& flags = m_arrItems[nIndex].m_nFlagsB;
    // The mark shares its byte with the check and radio flags, so only its own bit may change.
    flags = bMark ? (flags | ITEM::kB_UserMark) : (flags & ~ITEM::kB_UserMark);
}
