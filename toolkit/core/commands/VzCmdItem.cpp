// CVzCmdItem. Sections: construction and copying, texts, state flags, usage, delivery, command UI,
// notifications.
#include "toolkit/core/commands/VzCmdItem.h"

#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/core/commands/VzCmdItemUI.h"
#include "toolkit/core/commands/VzCmdProfile.h"

// ---- Construction and copying ----

bool CVzCmdItem::IsAlwaysBasicCommand(UINT nCmdId)
{
    // The MDI window list, the framework's recent-file entries and their second range, and the
    // system menu: the toolkit never hides them as rarely used.
    return IsMdiWindowListCommand(nCmdId) || (nCmdId >= 0xE110 && nCmdId <= 0xE11F) ||
           (nCmdId >= 0xE210 && nCmdId <= 0xE21F) || IsSystemCommand(nCmdId);
}

CVzCmdItem::CVzCmdItem(UINT nCmdId) : m_nCmdId(nCmdId) {}

// The id 0 is only a placeholder until AssignFromOther copies the real one.
CVzCmdItem::CVzCmdItem(const CVzCmdItem& other) : m_nCmdId(0)
{
    AssignFromOther(other);
}

CVzCmdItem& CVzCmdItem::operator=(const CVzCmdItem& other)
{
    AssignFromOther(other);
    return *this;
}

CVzCmdItem::~CVzCmdItem() = default;

void CVzCmdItem::AssignFromOther(const CVzCmdItem& other)
{
    if (&other == this)
        return;
    // The copy refers to the same profile as the source, so its usage share, threshold and icon
    // are looked up there. The usage count is copied without adding to the profile's total.
    m_pProfile = other.m_pProfile;
    m_nCmdId = other.m_nCmdId;
    m_dwStateFlags = other.m_dwStateFlags;
    m_dwExtraFlags = other.m_dwExtraFlags;
    m_nIconIndex = other.m_nIconIndex;
    m_sMenuText = other.m_sMenuText;
    m_sToolbarText = other.m_sToolbarText;
    m_sTipTool = other.m_sTipTool;
    m_sTipStatus = other.m_sTipStatus;
    m_sAccelText = other.m_sAccelText;
    m_nUsageCount = other.m_nUsageCount;
    m_nValue1 = other.m_nValue1;
    m_nTextFieldWidth = other.m_nTextFieldWidth;
    m_nDropDownWidth = other.m_nDropDownWidth;
    m_nDropDownHeight = other.m_nDropDownHeight;
}

// The other item wins wherever it has something to offer: a non-negative icon index or a non-empty
// text replaces ours, and the rest stays. The id, profile, flags and usage are left alone.
void CVzCmdItem::MergeFromOther(const CVzCmdItem& other)
{
    if (other.m_nIconIndex >= 0)
        m_nIconIndex = other.m_nIconIndex;
    if (!other.m_sMenuText.IsEmpty())
        m_sMenuText = other.m_sMenuText;
    if (!other.m_sToolbarText.IsEmpty())
        m_sToolbarText = other.m_sToolbarText;
    if (!other.m_sTipTool.IsEmpty())
        m_sTipTool = other.m_sTipTool;
    if (!other.m_sTipStatus.IsEmpty())
        m_sTipStatus = other.m_sTipStatus;
    if (!other.m_sAccelText.IsEmpty())
        m_sAccelText = other.m_sAccelText;
}

// The reverse precedence of MergeFromOther: what this item already has stays, and only gaps are
// filled. With icon index 4 here and 7 in the other item, this keeps 4 while MergeFromOther would
// take 7.
void CVzCmdItem::FillEmptyFromOther(const CVzCmdItem& other)
{
    if (m_nIconIndex < 0)
        m_nIconIndex = other.m_nIconIndex;
    if (m_sMenuText.IsEmpty())
        m_sMenuText = other.m_sMenuText;
    if (m_sTipTool.IsEmpty())
        m_sTipTool = other.m_sTipTool;
    if (m_sTipStatus.IsEmpty())
        m_sTipStatus = other.m_sTipStatus;
    if (m_sAccelText.IsEmpty())
        m_sAccelText = other.m_sAccelText;
}

// ---- Texts ----

void CVzCmdItem::ClearTipTexts()
{
    m_sTipTool.Empty();
    m_sTipStatus.Empty();
}

void CVzCmdItem::GetPreferredText(CString& strText) const
{
    // The menu text comes first, then the tooltip. The toolbar text is the last resort, so the
    // result is empty when all three are.
    if (!m_sMenuText.IsEmpty())
        strText = m_sMenuText;
    else if (!m_sTipTool.IsEmpty())
        strText = m_sTipTool;
    else
        strText = m_sToolbarText;
}

void CVzCmdItem::GetDisplayText(CString& strText) const
{
    GetPreferredText(strText);
}

void CVzCmdItem::GetStatusTipText(CString& strText) const
{
    strText = m_sTipStatus;
}

// ---- State flags ----

void CVzCmdItem::SetStateBits(DWORD dwMask, bool bOn)
{
    if (bOn)
        m_dwStateFlags |= dwMask;
    else
        m_dwStateFlags &= ~dwMask;
}

void CVzCmdItem::SetCheckKind(DWORD dwBit, bool bOn)
{
    // The whole group is cleared before one bit is set, so checked, radio and indeterminate
    // replace each other. Switching one off leaves none of them set.
    m_dwStateFlags &= ~kCheckMask;
    if (bOn)
        m_dwStateFlags |= dwBit;
}

void CVzCmdItem::SetFieldKind(DWORD dwPattern, bool bOn)
{
    // A field kind is a pattern that may span several bits, so the old pattern has to be cleared
    // in full; otherwise leftover bits would mix with the new ones.
    m_dwStateFlags &= ~kFieldKindMask;
    if (bOn)
        m_dwStateFlags |= dwPattern;
}

void CVzCmdItem::SetBasic(bool bOn)
{
    SetStateBits(kBasic, bOn);
}

bool CVzCmdItem::IsBasic() const
{
    // The command id outranks the flag: for 0xE110, a recent-file entry, this stays true even
    // after SetBasic(false).
    return IsAlwaysBasicCommand(m_nCmdId) || HasStateBits(kBasic);
}

void CVzCmdItem::SetExcludedFromUsage(bool bOn)
{
    SetStateBits(kExcludedFromUsage, bOn);
}

bool CVzCmdItem::IsExcludedFromUsage() const
{
    // Commands that are basic by their id never count as excluded, whatever the flag says.
    return !IsAlwaysBasicCommand(m_nCmdId) && HasStateBits(kExcludedFromUsage);
}

void CVzCmdItem::SetEnabled(bool bOn)
{
    // The stored bit has the opposite sense, so an item with no state bits set is enabled.
    SetStateBits(kDisabled, !bOn);
}

bool CVzCmdItem::IsEnabled() const
{
    return !HasStateBits(kDisabled);
}

void CVzCmdItem::SetChecked(bool bOn)
{
    SetCheckKind(kChecked, bOn);
}

bool CVzCmdItem::IsChecked() const
{
    return HasStateBits(kChecked);
}

void CVzCmdItem::SetRadio(bool bOn)
{
    SetCheckKind(kRadio, bOn);
}

bool CVzCmdItem::IsRadio() const
{
    return HasStateBits(kRadio);
}

void CVzCmdItem::SetIndeterminate(bool bOn)
{
    SetCheckKind(kIndeterminate, bOn);
}

bool CVzCmdItem::IsIndeterminate() const
{
    return HasStateBits(kIndeterminate);
}

void CVzCmdItem::SetTearOff(bool bOn)
{
    if (bOn)
        m_dwExtraFlags |= kExtraTearOff;
    else
        m_dwExtraFlags &= ~kExtraTearOff;
}

bool CVzCmdItem::IsTearOff() const
{
    return (m_dwExtraFlags & kExtraTearOff) != 0;
}

// ---- Usage ----

UINT CVzCmdItem::GetUsage() const
{
    return m_nUsageCount;
}

UINT CVzCmdItem::GetUsagePercent() const
{
    // A total of 0, which is also what an item without a profile gets, would otherwise be a
    // division by zero.
    const UINT nTotal = GetProfileTotalUsage();
    if (nTotal == 0)
        return 0;
    // Reckoned in 64 bits: counts above 42,949,672 would wrap a 32-bit product into a wrong share.
    return UINT(ULONGLONG(m_nUsageCount) * 100u / nTotal);
}

void CVzCmdItem::IncrementUsage()
{
    // Basic and excluded commands add neither to their own count nor to the total, so they do not
    // dilute the shares of the others.
    if (IsBasic() || IsExcludedFromUsage())
        return;
    ++m_nUsageCount;
    if (m_pProfile)
        ++m_pProfile->m_nTotalUsage;
    HandleUsageOverflow();
}

void CVzCmdItem::HandleUsageOverflow()
{
    if (!m_pProfile || m_pProfile->m_nTotalUsage < kUsageOverflowLimit)
        return;
    // The total and the counts are halved together so that the shares stay about the same: 30 of
    // 1000 becomes 15 of 500, 3 percent both times. Odd counts round down, so the shares can shift
    // slightly.
    m_pProfile->m_nTotalUsage >>= 1;
    // GetNextCmd moves pos on to the next command, and the loop ends when it becomes null.
    for (POSITION pos = m_pProfile->GetFirstCmdPosition(); pos;)
        m_pProfile->GetNextCmd(pos)->m_nUsageCount /= 2;
}

void CVzCmdItem::ResetUsage()
{
    if (IsBasic() || IsExcludedFromUsage())
        return;
    m_nUsageCount = 0;
}

bool CVzCmdItem::IsRarelyUsed() const
{
    if (IsBasic())
        return false;
    // The percentage is already rounded down and the comparison is strict. With a threshold of 5
    // and a total of 200, a count of 9 gives 4 and is rare, while 10 gives 5 and is not. Before
    // any use is counted the share is 0, so a non-basic command is rare under any threshold above
    // 0.
    return GetUsagePercent() < GetProfileUsageThreshold();
}

bool CVzCmdItem::HasCountedUsage() const
{
    return !IsBasic() && !IsExcludedFromUsage() && !HasStateBits(kNotInUsageStatistics) &&
           !IsSystemCommand(m_nCmdId) && m_nUsageCount != 0;
}

UINT CVzCmdItem::GetProfileTotalUsage() const
{
    return m_pProfile ? m_pProfile->m_nTotalUsage : 0;
}

UINT CVzCmdItem::GetProfileUsageThreshold() const
{
    return m_pProfile ? m_pProfile->m_nUsageThreshold : CVzCmdProfile::kDefaultUsageThreshold;
}

void CVzCmdItem::SetProfileUsageThreshold(UINT nPercent)
{
    // This sets the threshold for the whole profile, not just for this command, and caps it at
    // kMaxUsageThreshold. Without a profile the call does nothing.
    if (m_pProfile)
        m_pProfile->m_nUsageThreshold = nPercent < kMaxUsageThreshold ? nPercent : kMaxUsageThreshold;
}

// ---- Delivery ----

bool CVzCmdItem::Deliver(HWND hWndTarget, bool bSend)
{
    if (!hWndTarget)
        return false;
    // Counted before delivery, so a handler run by SendMessage sees the new count and no member is
    // used after that call returns.
    IncrementUsage();
    UINT nMessage = WM_COMMAND;
    LPARAM lParam = 0;
    if (IsSystemCommand(m_nCmdId)) {
        nMessage = WM_SYSCOMMAND;
        POINT point = {};
        if (!::GetCursorPos(&point))
            point = POINT{};
        // WM_SYSCOMMAND carries the cursor's screen position, 16 bits per coordinate. If the
        // position cannot be read, 0, 0 is sent. WM_COMMAND keeps lParam at 0, as for a menu
        // choice.
        lParam = MAKELPARAM(point.x, point.y);
    }
    // The result means different things: when sending, whether the receiver answered with a
    // non-zero value; when posting, whether the message was queued.
    if (bSend)
        return ::SendMessage(hWndTarget, nMessage, WPARAM(m_nCmdId), lParam) != 0;
    return ::PostMessage(hWndTarget, nMessage, WPARAM(m_nCmdId), lParam) != FALSE;
}

bool CVzCmdItem::DeliverToWnd(CWnd* pWnd, bool bSend)
{
    // A null window becomes a null handle, which Deliver refuses before it counts any usage.
    return Deliver(pWnd ? pWnd->GetSafeHwnd() : nullptr, bSend);
}

bool CVzCmdItem::DeliverToOwner(CWnd* pControl, bool bSend)
{
    const HWND hWndControl = pControl ? pControl->GetSafeHwnd() : nullptr;
    if (!hWndControl || !::IsWindow(hWndControl))
        return false;
    // The owner a child window records for its commands (it has no system owner) comes first.
    const CWnd* pPermanent = CWnd::FromHandlePermanent(hWndControl);
    // A recorded owner is used only while its window still exists. Otherwise the search goes on to
    // the system owner, then to the parent, and gives up without counting usage when there is
    // none.
    HWND hWndTarget = pPermanent && ::IsWindow(pPermanent->m_hWndOwner) ? pPermanent->m_hWndOwner : nullptr;
    if (!hWndTarget)
        hWndTarget = ::GetWindow(hWndControl, GW_OWNER);
    if (!hWndTarget)
        hWndTarget = ::GetParent(hWndControl);
    if (!hWndTarget)
        return false;
    return Deliver(hWndTarget, bSend);
}

// ---- Command UI ----

bool CVzCmdItem::UpdateFromCmdUI(CCmdTarget* pTarget, int nIndex)
{
    // These commands are enabled without asking the target, so they succeed even when pTarget is
    // null.
    if (IsSystemCommand(m_nCmdId) || IsMdiWindowListCommand(m_nCmdId)) {
        SetEnabled(true);
        return true;
    }
    if (!pTarget)
        return false;
    // The constructor gets one more than the index: for nIndex 2 it receives 3, while m_nIndex is
    // set to 2.
    CVzCmdItemUI cmdUI(this, UINT(nIndex) + 1);
    cmdUI.m_nIndex = UINT(nIndex);
    return cmdUI.DoUpdate(pTarget, TRUE) != FALSE;
}

// ---- Notifications ----

void CVzCmdItem::OnGlobalPaintManagerChanged()
{
    // The icon belongs to the profile and is found by command id, so an item without a profile or
    // icon ignores the notification. Generated images are only dropped here; the next
    // GetStateImage builds them anew.
    if (CVzCmdIcon* pIcon = m_pProfile ? m_pProfile->CmdGetIconPtr(m_nCmdId) : nullptr)
        pIcon->OnPaintManagerChanged();
}

void CVzCmdItem::OnSysColorChange(CVzPaintManager* pPM)
{
    // Goes straight to rebuilding the disabled image, without the separate drop that the setting,
    // theme and display notifications make first.
    if (CVzCmdIcon* pIcon = m_pProfile ? m_pProfile->CmdGetIconPtr(m_nCmdId) : nullptr)
        pIcon->SyncSysColors(pPM);
}

void CVzCmdItem::OnSettingChange(CVzPaintManager* pPM, UINT uFlags, LPCTSTR lpszSection)
{
    // The section name travels as a pointer inside LPARAM. CVzCmdIcon's own handler ignores both
    // values; an override that reads them has to tell this call from the one in OnThemeChanged.
    if (CVzCmdIcon* pIcon = m_pProfile ? m_pProfile->CmdGetIconPtr(m_nCmdId) : nullptr)
        pIcon->OnSettingOrThemeChange(pPM, WPARAM(uFlags), LPARAM(lpszSection));
}

void CVzCmdItem::OnDisplayChange(CVzPaintManager* pPM, int nBitsPerPixel, int cx, int cy)
{
    if (CVzCmdIcon* pIcon = m_pProfile ? m_pProfile->CmdGetIconPtr(m_nCmdId) : nullptr)
        pIcon->OnDisplayChange(pPM, nBitsPerPixel, cx, cy);
}

void CVzCmdItem::OnThemeChanged(CVzPaintManager* pPM, WPARAM wParam, LPARAM lParam)
{
    if (CVzCmdIcon* pIcon = m_pProfile ? m_pProfile->CmdGetIconPtr(m_nCmdId) : nullptr)
        pIcon->OnSettingOrThemeChange(pPM, wParam, lParam);
}
