// The menu item record: construction and copying, kinds, texts, states, mnemonic, command and icon.
//
// Sections: construction, kinds, texts, states, mnemonic, command and icon.
#include "toolkit/menus/model/VzPopupMenuWnd.h"

#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/menus/tips/VzPopupKeyTipWnd.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

namespace {

// Status prompts of the system commands: the framework's standard strings.
struct SysCmdPrompt
{
    UINT nCmdId, nStringId;
};
// BuildTipText searches this table by command id; a system command that is not listed falls
// through to the command item's tip.
constexpr SysCmdPrompt kSysCmdPrompts[] = {
    {SC_SIZE, 0xEF00},     {SC_MOVE, 0xEF01},       {SC_MINIMIZE, 0xEF02},
    {SC_MAXIMIZE, 0xEF03}, {SC_NEXTWINDOW, 0xEF04}, {SC_PREVWINDOW, 0xEF05},
    {SC_CLOSE, 0xEF06},    {SC_RESTORE, 0xEF12},    {SC_TASKLIST, 0xEF13}};

} // namespace

// ---- Construction ----

CVzPopupMenuWnd::MENUITEMDATA::MENUITEMDATA(CVzPopupMenuWnd* pOwner) : m_pOwner(pOwner) {}

// Only the key-tip windows go with the record. The sub-menu, the node and the edit window are
// plain pointers that copies share, so a temporary record can be destroyed without taking them
// along.
CVzPopupMenuWnd::MENUITEMDATA::~MENUITEMDATA()
{
    for (CVzPopupKeyTipWnd*& rpWnd : m_pKeyTipWnds) {
        delete rpWnd;
        rpWnd = nullptr;
    }
}

CVzPopupMenuWnd::MENUITEMDATA::MENUITEMDATA(const MENUITEMDATA& other)
{
    // The member initialisers have already nulled the key-tip slots, so AssignFrom can hide key
    // tips on this new record.
    AssignFrom(other);
}

CVzPopupMenuWnd::MENUITEMDATA& CVzPopupMenuWnd::MENUITEMDATA::operator=(const MENUITEMDATA& other)
{
    AssignFrom(other);
    return *this;
}

void CVzPopupMenuWnd::MENUITEMDATA::AssignFrom(const MENUITEMDATA& other)
{
    if (this == &other)
        return;
    // The key-tip windows show this record's place; a record taking another's content hides them.
    ShowKeyTips(false);
    m_pCmdNode = other.m_pCmdNode;
    // Only the pointer is copied: afterwards both records refer to the same sub-menu, and
    // DestroySubMenu may be called through just one of them.
    m_pSubMenu = other.m_pSubMenu;
    m_nPosition = other.m_nPosition;
    m_nCmdId = other.m_nCmdId;
    m_sText = other.m_sText;
    m_sAccelText = other.m_sAccelText;
    m_sTipText = other.m_sTipText;
    m_sExtendedText = other.m_sExtendedText;
    m_icon = other.m_icon;
    m_nMeasuredWidth = other.m_nMeasuredWidth;
    m_nMeasuredHeight = other.m_nMeasuredHeight;
    m_rcBand = other.m_rcBand;
    m_rcInner = other.m_rcInner;
    m_nIconColumnWidth = other.m_nIconColumnWidth;
    m_nMarginLeft = other.m_nMarginLeft;
    m_nMarginTop = other.m_nMarginTop;
    m_nMarginRight = other.m_nMarginRight;
    m_nMarginBottom = other.m_nMarginBottom;
    m_nFlagsA = other.m_nFlagsA;
    m_nFlagsB = other.m_nFlagsB;
    m_nFlagsC = other.m_nFlagsC;
    m_pfnPreExecute = other.m_pfnPreExecute;
    m_pfnToggle = other.m_pfnToggle;
    m_chAccess = other.m_chAccess;
    m_hWndCmdTarget = other.m_hWndCmdTarget;
    // The edit window is shared in the same way; no new window is created for the copy.
    m_pInplaceEdit = other.m_pInplaceEdit;
    m_pBoundValue = other.m_pBoundValue;
    m_pfnValidate = other.m_pfnValidate;
    m_pfnCommit = other.m_pfnCommit;
    m_pfnMessage = other.m_pfnMessage;
    m_pHandlerCookie = other.m_pHandlerCookie;
    m_nEditWidth = other.m_nEditWidth;
    m_nInplaceFlags = other.m_nInplaceFlags;
    m_sOwnEditText = other.m_sOwnEditText;
    m_dwOpaqueValue = other.m_dwOpaqueValue;
    // The key-tip windows are left out because each record's destructor deletes its own; a copied
    // pointer would be deleted twice.
    m_pOwner = other.m_pOwner;
}

CVzPopupMenuWnd* CVzPopupMenuWnd::MENUITEMDATA::GetOwnerWithWindow() const
{
    return m_pOwner && m_pOwner->GetSafeHwnd() ? m_pOwner : nullptr;
}

// ---- Kinds ----

void CVzPopupMenuWnd::MENUITEMDATA::SetSeparator(int nPos)
{
    // DestroySubMenu must run while m_nCmdId still tells the old kind, since it uses that to
    // decide whether to drop the icon. An item that is already a separator only gets its position
    // and measures renewed.
    if (!IsSeparator()) {
        DestroySubMenu();
        m_sText.Empty();
        m_sAccelText.Empty();
        m_nCmdId = kCmdSeparator;
    }
    m_nPosition = nPos;
    MeasureItem();
}

void CVzPopupMenuWnd::MENUITEMDATA::SetSubMenu(int nPos, LPCTSTR lpszText, const CVzCmdIcon* pIcon,
                                               CVzPopupMenuWnd* pSubMenu)
{
    // A sub-menu already attached is kept, and pSubMenu is then not taken. Without one, the given
    // menu is attached, or a default one is created when the argument is null.
    if (!m_pSubMenu) {
        if (pSubMenu) {
            m_pSubMenu = pSubMenu;
            // The sub-menu takes over the record's command target, so m_hWndCmdTarget has to be
            // set before this call.
            pSubMenu->SetCmdTarget(m_hWndCmdTarget);
        } else {
            CreateSubMenu();
        }
    }
    // The kind has to be set before the text: a new record starts as a separator, and SetText
    // ignores separators.
    m_nCmdId = kCmdSubMenu;
    m_sText.Empty();
    m_sAccelText.Empty();
    m_nPosition = nPos;
    if (pIcon && !pIcon->IsEmpty())
        m_icon = *pIcon;
    else
        m_icon.Empty();
    SetTextWithAccel(lpszText);
    MeasureItem();
}

bool CVzPopupMenuWnd::MENUITEMDATA::CreateSubMenu()
{
    // The pointer is overwritten without a look at the old one, so a caller must first make sure
    // that no sub-menu is attached, as SetSubMenu does. On failure it stays null and the method
    // returns false.
    m_pSubMenu = stat_InstantiateForWindow(m_hWndCmdTarget, RUNTIME_CLASS(CVzPopupMenuWnd),
                                           reinterpret_cast<LPARAM>(m_pOwner), 0);
    if (m_pSubMenu)
        m_pSubMenu->SetCmdTarget(m_hWndCmdTarget);
    return m_pSubMenu != nullptr;
}

void CVzPopupMenuWnd::MENUITEMDATA::DestroySubMenu()
{
    // Sub-menu and unbound items carry their own icon, which is dropped here even when no sub-menu
    // object exists.
    if (IsSubMenu() || IsUnbound())
        m_icon.Empty();
    if (!m_pSubMenu)
        return;
    // The window is destroyed before its C++ object, while the object's overrides can still handle
    // the closing messages. Nulling the pointer afterwards makes a second call harmless.
    if (m_pSubMenu->GetSafeHwnd())
        m_pSubMenu->DestroyWindow();
    delete m_pSubMenu;
    m_pSubMenu = nullptr;
}

// Fills an ordinary command item. The command target should be set beforehand, because MeasureItem
// looks up the command's icon through that window's profile.
bool CVzPopupMenuWnd::MENUITEMDATA::InitFromCmdItem(const CVzCmdItem* pCmdItem, int nPos)
{
    m_sText.Empty();
    m_sAccelText.Empty();
    m_nCmdId = pCmdItem ? int(pCmdItem->m_nCmdId) : 0;
    // A null command item gives id 0, and an id above INT_MAX turns negative. Neither can be an
    // ordinary command, since 0 and -1 mark separators and sub-menus, so the record becomes a
    // separator and the caller gets false.
    if (m_nCmdId <= 0) {
        SetSeparator(kNewPosition);
        return false;
    }
    // A negative nPos keeps the position the record already has.
    if (nPos >= 0)
        m_nPosition = nPos;
    m_sText = pCmdItem->m_sMenuText;
    m_sAccelText = pCmdItem->m_sAccelText;
    UpdateAccessChar();
    MeasureItem();
    return true;
}

// ---- Texts ----

CString CVzPopupMenuWnd::MENUITEMDATA::GetText() const
{
    return IsSeparator() ? CString() : m_sText;
}

CString CVzPopupMenuWnd::MENUITEMDATA::GetAccelText() const
{
    return IsSeparator() ? CString() : m_sAccelText;
}

// Null stands for no tip. Otherwise the pointer leads into the record's own string and is valid
// only until that string changes or the record goes.
LPCTSTR CVzPopupMenuWnd::MENUITEMDATA::GetTipText() const
{
    return m_sTipText.IsEmpty() ? nullptr : LPCTSTR(m_sTipText);
}

LPCTSTR CVzPopupMenuWnd::MENUITEMDATA::GetExtendedText() const
{
    return m_sExtendedText.IsEmpty() ? nullptr : LPCTSTR(m_sExtendedText);
}

// Neither the mnemonic nor the measures follow the new text; the caller runs UpdateAccessChar and
// MeasureItem afterwards, as the command-update SetText does.
void CVzPopupMenuWnd::MENUITEMDATA::SetText(LPCTSTR lpszText)
{
    if (!IsSeparator())
        m_sText = lpszText ? lpszText : L"";
}

bool CVzPopupMenuWnd::MENUITEMDATA::SetTextWithAccel(LPCTSTR lpszText)
{
    SetText(lpszText);
    // "Open\tCtrl+O" becomes the text "Open" and the accelerator "Ctrl+O". Without a tab the
    // earlier accelerator text stays, so SetSubMenu empties it first.
    const int nTab = m_sText.Find(L'\t');
    if (nTab >= 0) {
        m_sAccelText = m_sText.Mid(nTab + 1);
        m_sText = m_sText.Left(nTab);
    }
    return true;
}

void CVzPopupMenuWnd::MENUITEMDATA::SetAccelText(LPCTSTR lpszText)
{
    if (!IsSeparator())
        m_sAccelText = lpszText ? lpszText : L"";
}

void CVzPopupMenuWnd::MENUITEMDATA::SetTipText(LPCTSTR lpszText)
{
    m_sTipText = lpszText ? lpszText : L"";
}

// The first source that applies wins: the item's own tip, the framework prompt of a system
// command, then the status tip of the command item. Separators and sub-menus get an empty string.
void CVzPopupMenuWnd::MENUITEMDATA::BuildTipText(CString& strTip) const
{
    strTip.Empty();
    if (IsSeparator() || IsSubMenu())
        return;
    if (!m_sTipText.IsEmpty()) {
        strTip = m_sTipText;
        return;
    }
    for (const SysCmdPrompt& prompt : kSysCmdPrompts) {
        if (UINT(m_nCmdId) != prompt.nCmdId)
            continue;
        CString strPrompt;
        if (g_ResourceManager->LoadString(strPrompt, prompt.nStringId)) {
            // These resource strings may hold a prompt and a short tip separated by a newline;
            // only the part before the last newline is used, so "Close the window\nClose" gives
            // "Close the window".
            const int nBreak = strPrompt.ReverseFind(L'\n');
            strTip = nBreak >= 0 ? strPrompt.Left(nBreak) : strPrompt;
            return;
        }
        // The id matched but its string did not load, so the search ends and the command item's
        // tip is tried instead.
        break;
    }
    if (const CVzCmdItem* pCmdItem = GetCmdItem())
        strTip = pCmdItem->m_sTipStatus;
}

// ---- States ----

bool CVzPopupMenuWnd::MENUITEMDATA::SetChecked(bool bChecked)
{
    // Returns the former state, as the other state setters do. The indeterminate bit is left
    // alone; the command-update SetCheck maintains it separately.
    const bool bOld = (m_nFlagsB & kB_Checked) != 0;
    m_nFlagsB = bChecked ? (m_nFlagsB | kB_Checked) : (m_nFlagsB & ~kB_Checked);
    return bOld;
}

bool CVzPopupMenuWnd::MENUITEMDATA::SetRadio(bool bRadio)
{
    const bool bOld = (m_nFlagsB & kB_Radio) != 0;
    m_nFlagsB = bRadio ? (m_nFlagsB | kB_Radio) : (m_nFlagsB & ~kB_Radio);
    return bOld;
}

bool CVzPopupMenuWnd::MENUITEMDATA::SetEnabled(bool bEnabled)
{
    if (IsSeparator())
        return false;
    // This bit alone does not decide the outcome: IsEnabled also accepts kB_ForceEnabled, and a
    // sub-menu item can be disabled through kA_SubMenuDisabled.
    const bool bOld = (m_nFlagsB & kB_Enabled) != 0;
    m_nFlagsB = bEnabled ? (m_nFlagsB | kB_Enabled) : (m_nFlagsB & ~kB_Enabled);
    return bOld;
}

void CVzPopupMenuWnd::MENUITEMDATA::SetBold(bool bBold)
{
    const BYTE nOld = m_nFlagsA;
    m_nFlagsA = bBold ? (m_nFlagsA | kA_Bold) : (m_nFlagsA & ~kA_Bold);
    // Bold changes both the font and the width allowance, so the item is measured again, but only
    // when the flag really changed.
    if (nOld != m_nFlagsA)
        MeasureItem();
}

bool CVzPopupMenuWnd::MENUITEMDATA::IsEnabled() const
{
    // A sub-menu item without a command item depends on its disabled flag alone. One with a
    // command item must also pass the enabled bits below, like an ordinary command.
    if (IsSubMenu() && ((m_nFlagsA & kA_SubMenuDisabled) || !GetCmdItem()))
        return (m_nFlagsA & kA_SubMenuDisabled) == 0;
    if (IsSeparator())
        return false;
    return (m_nFlagsB & (kB_ForceEnabled | kB_Enabled)) != 0;
}

bool CVzPopupMenuWnd::MENUITEMDATA::IsExecutable() const
{
    // Tells whether the item is of a kind that can run a command; the enabled state is not
    // considered here.
    if (IsSeparator() || IsInplaceEdit())
        return false;
    if (!IsSubMenu())
        return true;
    // A sub-menu item runs the command of its node when that command runs from a sub-menu item.
    if (!m_pCmdNode || (m_pCmdNode->GetStyle() & CVzCustomizeCmdTreeNode::kStyleColor))
        return false;
    const CVzCmdItem* pCmdItem = GetCmdItem();
    return pCmdItem && pCmdItem->IsSubMenuCommand();
}

bool CVzPopupMenuWnd::MENUITEMDATA::IsSplit() const
{
    return IsSubMenu() && m_pCmdNode && (m_pCmdNode->GetStyle() & CVzCustomizeCmdTreeNode::kStyleSplit);
}

bool CVzPopupMenuWnd::MENUITEMDATA::IsSubMenuFullyHidden() const
{
    // A missing sub-menu counts as not hidden, and so does an unbound item, whatever its sub-menu
    // holds.
    if (!IsSubMenu() || IsUnbound() || !m_pSubMenu)
        return false;
    return m_pSubMenu->AreAllItemsHidden();
}

// ---- Mnemonic ----

void CVzPopupMenuWnd::MENUITEMDATA::UpdateAccessChar()
{
    // Cleared first, so that each early return leaves the item without a mnemonic instead of with
    // the one of an earlier text.
    m_chAccess = 0;
    if (m_sText.IsEmpty())
        return;
    WCHAR ch = 0;
    const int nAmpersand = m_sText.Find(L'&');
    // "Save &as" gives 'A' after upper-casing. An ampersand at the very end marks nothing. Without
    // an ampersand the first letter is used if the option is on; otherwise ch stays 0.
    if (nAmpersand >= 0) {
        if (nAmpersand + 1 >= m_sText.GetLength())
            return;
        ch = m_sText[nAmpersand + 1];
    } else if (g_OptFirstLetterMnemonic) {
        ch = m_sText[0];
    }
    // CharUpperW treats a value with a zero high part as a single character rather than a string
    // pointer and returns the result the same way. A ch of 0 stays 0, meaning no mnemonic.
    m_chAccess =
        WCHAR(LOWORD(reinterpret_cast<UINT_PTR>(::CharUpperW(reinterpret_cast<LPWSTR>(UINT_PTR(ch))))));
}

// ---- Command and icon ----

CVzCmdItem* CVzPopupMenuWnd::MENUITEMDATA::GetCmdItem() const
{
    // Unbound items may carry any id, so looking it up could hit an unrelated command.
    if (IsSeparator() || IsUnbound())
        return nullptr;
    constexpr DWORD kCommandNodeStyles = CVzCustomizeCmdTreeNode::kStyleColor | CVzCustomizeCmdTreeNode::kStyleSplit |
                                         CVzCustomizeCmdTreeNode::kStyleUndoRedo;
    // For these node styles and for edit fields, the command comes from the node and not from
    // m_nCmdId, which for a sub-menu item is only the kind marker -1.
    if (m_pCmdNode && ((m_pCmdNode->GetStyle() & kCommandNodeStyles) || IsInplaceEdit())) {
        const bool bSplit = (m_pCmdNode->GetStyle() & CVzCustomizeCmdTreeNode::kStyleSplit) != 0;
        LPCTSTR lpszProfile = g_CmdManager->ProfileNameFromWnd(m_hWndCmdTarget);
        return lpszProfile ? g_CmdManager->CmdGetPtr(lpszProfile, m_pCmdNode->GetCmdID(bSplit)) : nullptr;
    }
    if (IsSubMenu())
        return nullptr;
    // A menu owned by a bar looks up its profile through the notification window while that window
    // exists; otherwise the item's own target is used.
    HWND hWndProfile = m_hWndCmdTarget;
    if (m_pOwner && (m_pOwner->GetTrackFlags() & TPMX_BAR_OWNED) &&
        ::IsWindow(m_pOwner->GetNotificationWnd()))
        hWndProfile = m_pOwner->GetNotificationWnd();
    LPCTSTR lpszProfile = g_CmdManager->ProfileNameFromWnd(hWndProfile);
    return lpszProfile ? g_CmdManager->CmdGetPtr(lpszProfile, UINT(m_nCmdId)) : nullptr;
}

bool CVzPopupMenuWnd::MENUITEMDATA::IsNodeRarelyUsed(const CVzCustomizeCmdTreeNode* pNode) const
{
    if (!pNode)
        return false;
    LPCTSTR lpszProfile = g_CmdManager->ProfileNameFromWnd(m_hWndCmdTarget);
    // A null node, a window without a profile or an unknown command all count as not rarely used.
    const CVzCmdItem* pCmdItem = lpszProfile ? g_CmdManager->CmdGetPtr(lpszProfile, pNode->GetCmdID(true)) : nullptr;
    return pCmdItem && pCmdItem->IsRarelyUsed();
}

// UpdateItemsCmdUI uses this id for the update request. Sub-menu items give 0 without a suitable
// node, the node's command for split and undo/redo styles, and otherwise the marker -1.
int CVzPopupMenuWnd::MENUITEMDATA::GetEffectiveCmdId() const
{
    if (!IsSubMenu())
        return m_nCmdId;
    // A sub-menu item stands for a command only through a command node.
    if (!m_pCmdNode || (m_pCmdNode->GetStyle() & 0x80000000))
        return 0;
    if (m_pCmdNode->GetStyle() & (CVzCustomizeCmdTreeNode::kStyleSplit | CVzCustomizeCmdTreeNode::kStyleUndoRedo))
        return int(m_pCmdNode->GetCmdID(true));
    return kCmdSubMenu;
}

// The record's own icon comes first, then the node's, then the command's from the target's
// profile. The result can be null and may point into this record, so it must not be kept after the
// item array changes.
CVzCmdIcon* CVzPopupMenuWnd::MENUITEMDATA::GetIcon() const
{
    if (IsSeparator())
        return nullptr;
    if (!m_icon.IsEmpty())
        return const_cast<CVzCmdIcon*>(&m_icon);
    if (m_pCmdNode && !m_pCmdNode->GetIcon().IsEmpty())
        return &m_pCmdNode->GetIcon();
    if (IsSubMenu() || IsUnbound())
        return nullptr;
    LPCTSTR lpszProfile = g_CmdManager->ProfileNameFromWnd(m_hWndCmdTarget);
    return lpszProfile ? g_CmdManager->CmdGetIconPtr(lpszProfile, UINT(m_nCmdId)) : nullptr;
}

CVzCmdIcon& CVzPopupMenuWnd::MENUITEMDATA::GetIconOrEmpty() const
{
    // One empty icon is shared by all records without an icon, so callers must not write to the
    // returned reference unless they know the item has one.
    static CVzCmdIcon s_emptyIcon;
    CVzCmdIcon* pIcon = GetIcon();
    return pIcon ? *pIcon : s_emptyIcon;
}

bool CVzPopupMenuWnd::MENUITEMDATA::SetIcon(const CVzCmdIcon& icon)
{
    // An ordinary command takes its icon from the node or the command manager, so it is refused
    // with false. On success the size is not updated; a caller needing a new layout runs
    // MeasureItem.
    if (!IsSubMenu() && !IsUnbound())
        return false;
    if (icon.IsEmpty())
        m_icon.Empty();
    else
        m_icon = icon;
    return true;
}

// ---- Geometry helpers ----

void CVzPopupMenuWnd::MENUITEMDATA::GetMargins(int* pLeft, int* pTop, int* pRight, int* pBottom) const
{
    // A negative margin means not set and falls back to 1 pixel, or 0 at the top; an explicit 0 is
    // kept. Each output pointer may be null.
    if (pLeft)
        *pLeft = m_nMarginLeft < 0 ? 1 : m_nMarginLeft;
    if (pTop)
        *pTop = m_nMarginTop < 0 ? 0 : m_nMarginTop;
    if (pRight)
        *pRight = m_nMarginRight < 0 ? 1 : m_nMarginRight;
    if (pBottom)
        *pBottom = m_nMarginBottom < 0 ? 1 : m_nMarginBottom;
}

int CVzPopupMenuWnd::MENUITEMDATA::GetMeasuredWidth() const
{
    int nLeft, nRight;
    GetMargins(&nLeft, nullptr, &nRight, nullptr);
    // With unset margins, a measured width of 150 gives 150 + 1 + 1 = 152.
    return m_nMeasuredWidth + nLeft + nRight;
}

int CVzPopupMenuWnd::MENUITEMDATA::GetMeasuredHeight() const
{
    int nTop, nBottom;
    GetMargins(nullptr, &nTop, nullptr, &nBottom);
    // With unset margins, a measured height of 22 gives 22 + 0 + 1 = 23.
    return m_nMeasuredHeight + nTop + nBottom;
}

void CVzPopupMenuWnd::MENUITEMDATA::SetMinIconColumnWidth(int nWidth)
{
    // The column is only ever widened here, and a tool button has none to widen.
    if ((m_nFlagsA & kA_ToolButton) || m_nIconColumnWidth >= nWidth)
        return;
    // The item grows with its column so that the text keeps its room: width 150 with column 24,
    // raised to 30, becomes 156. A separator's width stays as it is.
    if (!IsSeparator())
        m_nMeasuredWidth += nWidth - m_nIconColumnWidth;
    m_nIconColumnWidth = nWidth;
}

void CVzPopupMenuWnd::MENUITEMDATA::RefreshFromCommand(int nIndex)
{
    // The position is renewed for every kind, even those that return on the next check.
    m_nPosition = nIndex;
    if (IsSeparator() || IsSubMenu() || IsUnbound() || CVzCmdItem::IsSystemCommand(UINT(m_nCmdId)))
        return;
    const CVzCmdItem* pCmdItem = GetCmdItem();
    if (!pCmdItem)
        return;
    // Only the accelerator text is taken over; m_sText stays, so a text set by an update handler
    // survives the refresh.
    m_sAccelText = pCmdItem->m_sAccelText;
    UpdateAccessChar();
    // MeasureItem sets the column back to the item's own need. Restoring the earlier minimum keeps
    // a column that was widened before: own need 24 and old value 30 end at 30, with the width 6
    // larger.
    const int nOldColumn = m_nIconColumnWidth;
    MeasureItem();
    SetMinIconColumnWidth(nOldColumn);
}
