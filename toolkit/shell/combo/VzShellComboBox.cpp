// CVzShellComboBox
//   ---- Location ----   current location, typed paths, the folder tree behind the entries
//   ---- Drawing ----    entries with their icons, indented by depth
//   ---- Window ----     selection by the user, Enter in the edit field, delayed focus
#include "toolkit/shell/combo/VzShellComboBox.h"

#include "toolkit/core/images/VzBitmap.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include <algorithm>

namespace {
// What a typed path is trimmed of.
const TCHAR kTrimmedCharacters[] = _T(" \r\t\n");
} // namespace

const UINT CVzShellComboBox::g_nMsgShellLocationChanged =
    ::RegisterWindowMessageW(L"CVzShellComboBox::g_nMsgShellLocationChanged");

// Both calls do nothing once PostNcDestroy has run: the nodes are gone by then, and ShellRelease
// returns at once for an object without a reference.
CVzShellComboBox::~CVzShellComboBox()
{
    ClearNodes();
    ShellRelease();
}

// ---- Location ----

bool CVzShellComboBox::SetCurrentLocation(LPCITEMIDLIST pidl)
{
    CVzPIDL target;
    if (pidl == nullptr)
        target.Attach(CVzPIDL::stat_Clone(CVzShellBase::g_pidlDesktop));
    else
        target = pidl;
    // Stopping here keeps a repeated location from rebuilding the list and telling the parent
    // again.
    if (!m_pidlCurrent.IsEmpty() && m_pidlCurrent.IsEqual(target))
        return true;
    m_pidlCurrent = target;
    if (m_hWnd == NULL)
        return true;
    // The order counts: SetCurSel inside RebuildItems puts the entry's text into the edit field,
    // ShowLocationText then replaces it with the path where there is one, and the parent is told
    // once both are in place.
    RebuildItems();
    ShowLocationText();
    NotifyLocationChanged();
    return true;
}

void CVzShellComboBox::ShowLocationText()
{
    // A place without a path keeps the name its selected entry shows.
    if (!IsPathMode())
        return;
    const CString strPath = m_pidlCurrent.GetFileSystemPath();
    if (!strPath.IsEmpty())
        SetWindowText(strPath);
}

bool CVzShellComboBox::SetCurrentLocationFromPath(LPCTSTR lpszPath)
{
    if (lpszPath == nullptr || *lpszPath == 0)
        return SetCurrentLocation(nullptr);
    CVzPIDL pidl;
    pidl.Attach(ParsePathToPidl(lpszPath, m_hWnd));
    // Text that cannot be parsed leaves the id list empty; the result is then false and the
    // current location stays.
    return !pidl.IsEmpty() && SetCurrentLocation(pidl);
}

bool CVzShellComboBox::IsPathMode() const
{
    // The low two style bits hold the kind of combo: 1 simple, 2 drop-down, 3 drop-down list. The
    // last has no edit field in which a path could be shown.
    return (m_nFlags & kFlagPathTexts) != 0 && m_hWnd != NULL && (GetStyle() & 0x3) != CBS_DROPDOWNLIST;
}

CString CVzShellComboBox::LocationText(const CVzPIDL& pidl, bool bPathMode) const
{
    CString strText;
    if (bPathMode)
        strText = pidl.GetFileSystemPath();
    if (strText.IsEmpty())
        strText = pidl.GetDisplayName(nullptr, SHGDN_NORMAL);
    return strText;
}

CVzShellContentNode::Filter CVzShellComboBox::MakeFilter() const
{
    CVzShellContentNode::Filter filter;
    filter.hWndOwner = m_hWnd;
    filter.bIncludeHidden = (m_nFlags & kFlagIncludeHidden) != 0;
    filter.dwAnyOf = m_dwAnyOfAttributes;
    filter.dwRequired = m_dwRequiredAttributes;
    filter.dwExcluded = m_dwExcludedAttributes;
    return filter;
}

void CVzShellComboBox::ClearNodes()
{
    // The array holds pointers to nodes of the tree under m_nodeTop, so it is emptied before the
    // tree.
    m_arrNodes.clear();
    m_nodeTop.Clear();
}

void CVzShellComboBox::RebuildItems()
{
    if (m_hWnd == NULL)
        return;
    ResetContent();
    // Emptied before Reset rebuilds the tree its pointers lead into. Until FlattenInto fills it
    // again, GetNode returns null and DrawItem draws nothing.
    m_arrNodes.clear();
    if (m_pidlCurrent.IsEmpty() || CVzShellBase::g_pShellFolderDesktop == nullptr)
        return;
    const CVzShellContentNode::Filter filter = MakeFilter();
    // The desktop and its folders, the drives under My Computer, then the chain down to the location.
    m_nodeTop.Reset(filter, 1, nullptr, nullptr, true);
    CVzPIDL drives;
    if (drives.GetSpecialFolderLocation(m_hWnd, CSIDL_DRIVES)) {
        if (CVzShellContentNode* pDrives = m_nodeTop.FindNodeByPidl(drives))
            pDrives->Expand(filter, 1, true);
    }
    m_nodeTop.AddPathNodes(m_pidlCurrent);
    m_nodeTop.FlattenInto(m_arrNodes, true);
    const bool bPathMode = IsPathMode();
    int nSelect = -1;
    // Entry i of the list must be m_arrNodes[i], because GetNode looks nodes up by entry number.
    // That holds only while AddString appends, so the combo must not have the CBS_SORT style.
    for (size_t i = 0; i < m_arrNodes.size(); ++i) {
        CVzPIDL pidl;
        m_arrNodes[i]->GetAbsolutePidl(pidl);
        AddString(LocationText(pidl, bPathMode));
        if (nSelect < 0 && pidl.IsEqual(m_pidlCurrent))
            nSelect = static_cast<int>(i);
    }
    // SetCurSel sends no CBN_SELENDOK, so this selection does not come back through OnChildNotify
    // as a pick by the user.
    if (nSelect >= 0 && GetCurSel() != nSelect)
        SetCurSel(nSelect);
}

CVzShellContentNode* CVzShellComboBox::GetNode(int nEntry) const
{
    return nEntry >= 0 && nEntry < static_cast<int>(m_arrNodes.size())
               ? m_arrNodes[static_cast<size_t>(nEntry)]
               : nullptr;
}

bool CVzShellComboBox::GetEntryPidl(int nEntry, CVzPIDL& pidl) const
{
    // A negative number means the current selection. With nothing selected GetCurSel gives -1
    // again, GetNode returns null and the result is false.
    if (nEntry < 0 && m_hWnd != NULL)
        nEntry = GetCurSel();
    const CVzShellContentNode* pNode = GetNode(nEntry);
    return pNode != nullptr && pNode->GetAbsolutePidl(pidl);
}

int CVzShellComboBox::GetEntryDepth(int nEntry) const
{
    const CVzShellContentNode* pNode = GetNode(nEntry);
    return pNode != nullptr ? pNode->GetLevel() : -1;
}

void CVzShellComboBox::NotifyLocationChanged()
{
    HWND hParent = ::GetParent(m_hWnd);
    // Sent, not posted: the parent has dealt with the new location before SetCurrentLocation
    // returns.
    if (hParent != NULL)
        ::SendMessageW(hParent, g_nMsgShellLocationChanged, reinterpret_cast<WPARAM>(this), 0);
}

// ---- Drawing ----

int CVzShellComboBox::ScaledItemHeight() const
{
    const CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    return pTheme != nullptr ? pTheme->ScaleForDpi(m_nItemHeight, 1) : m_nItemHeight;
}

void CVzShellComboBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    lpMeasureItemStruct->itemHeight = static_cast<UINT>(ScaledItemHeight());
}

void CVzShellComboBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    const DRAWITEMSTRUCT& draw = *lpDrawItemStruct;
    // An empty combo can ask for item -1, for which GetNode returns null.
    const CVzShellContentNode* pNode = GetNode(static_cast<int>(draw.itemID));
    if (pNode == nullptr)
        return;
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    CDC* pDC = CDC::FromHandle(draw.hDC);
    const int nSavedDC = pDC->SaveDC();
    if (pTheme != nullptr && pTheme->fontNormal.GetSafeHandle() != NULL)
        pDC->SelectObject(&pTheme->fontNormal);
    // One step per level: with a step of 16, an entry at level 2 starts 32 pixels further right in
    // the list.
    const int nIndent = pTheme != nullptr ? pTheme->ScaleForDpi(m_nIndentStep, 1) : m_nIndentStep;
    const CString strText = pNode->GetDisplayName(SHGDN_NORMAL);
    CRect rcText(0, 0, 0, 0);
    // Measured after the font is selected and with the same DT_NOPREFIX setting as the drawing
    // below, so that an ampersand in a name takes the same width in both.
    pDC->DrawText(strText, &rcText, DT_CALCRECT | (m_nTextFormat & DT_NOPREFIX));

    CRect rcContent(draw.rcItem);
    rcContent.DeflateRect(3, 0);
    // The combo's own face shows the entry without its depth.
    if (!(draw.itemState & ODS_COMBOBOXEDIT))
        rcContent.left += pNode->GetLevel() * nIndent;
    CVzBitmap icon;
    CRect rcIcon(0, 0, 0, 0);
    if (pNode->GetIcon(icon, false)) {
        const CSize size = icon.GetSize();
        // The icon's box is as wide as the icon but one indent step high, and is centred in the
        // row: with 20 pixels of height and a step of 16 it moves down by 2.
        rcIcon = CRect(CPoint(rcContent.left, rcContent.top), CSize(size.cx, nIndent));
        if (rcContent.Height() != nIndent)
            rcIcon.OffsetRect(0, (rcContent.Height() - nIndent) / 2);
        rcContent.left = rcIcon.right + m_nIconGap;
    }
    CRect rcHighlight(draw.rcItem);
    if (!(m_nFlags & kFlagHighlightWholeItem)) {
        rcHighlight = rcContent;
        // The 6 is the label's inset of 3 on each side, so the highlight just encloses the text;
        // for a long name it ends at the item's right edge.
        rcHighlight.right = std::min<LONG>(rcContent.left + rcText.Width() + 6, draw.rcItem.right);
    }
    const bool bSelected = (draw.itemState & (ODS_SELECTED | ODS_FOCUS)) != 0;
    pDC->FillSolidRect(&draw.rcItem, ::GetSysColor(COLOR_WINDOW));
    pDC->FillSolidRect(&rcHighlight, ::GetSysColor(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    pDC->SetTextColor(::GetSysColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT));
    pDC->SetBkMode(TRANSPARENT);
    CRect rcLabel(rcContent);
    rcLabel.DeflateRect(3, 1);
    pDC->DrawText(strText, &rcLabel, m_nTextFormat);
    if (!icon.IsEmpty()) {
        // The icon keeps its own size inside its box.
        const CSize size = icon.GetSize();
        const CRect rcDraw(CPoint(rcIcon.left, rcIcon.top + (rcIcon.Height() - size.cy) / 2), size);
        icon.AlphaBlendWhole(draw.hDC, rcDraw, 255);
    }
    // DrawFocusRect inverts pixels and a second call would erase the frame, so it is drawn once,
    // over the freshly filled background.
    if (bSelected)
        pDC->DrawFocusRect(&rcHighlight);
    pDC->RestoreDC(nSavedDC);
}

// ---- Window ----

void CVzShellComboBox::PreSubclassWindow()
{
    ShellAddRef(false);
    ClearNodes();
    CVzComboBox::PreSubclassWindow();
    // A combo made from a template measured its items before it was subclassed.
    if (GetStyle() & CBS_OWNERDRAWFIXED) {
        SetItemHeight(0, static_cast<UINT>(ScaledItemHeight()));
        SetItemHeight(-1, static_cast<UINT>(ScaledItemHeight()));
    }
    if ((m_nFlags & kFlagShellAutoComplete) != 0) {
        if (CVzComboEditCtrlHook* pEdit = GetEditCtrl()) {
            // SHAutoComplete needs COM initialised on the thread, so m_apartment is set before the
            // call and let go only in PostNcDestroy.
            m_apartment.emplace();
            CVzShellBase::stat_SHAutoComplete(pEdit->m_hWnd, m_dwAutoCompleteFlags);
        }
    }
}

void CVzShellComboBox::PostNcDestroy()
{
    CVzPIDL pending;
    m_delayFocus.Take(pending);
    m_pidlCurrent.Empty();
    ClearNodes();
    // The shell references go before m_apartment, because COM objects have to be released while
    // COM is still initialised on the thread.
    ShellRelease();
    m_apartment.reset();
    CVzComboBox::PostNcDestroy();
}

bool CVzShellComboBox::DelayFocusPIDL(LPCITEMIDLIST pidl)
{
    return m_delayFocus.Request(m_hWnd, pidl);
}

bool CVzShellComboBox::SpyEditEnter(const MSG& msg)
{
    // Only Enter pressed in the edit field of this visible combo is taken; other messages go on to
    // the base class.
    if (msg.message != WM_KEYDOWN || msg.wParam != VK_RETURN || m_hWnd == NULL || !IsWindowVisible())
        return false;
    CVzComboEditCtrlHook* pEdit = GetEditCtrl();
    if (pEdit == nullptr || ::GetFocus() != pEdit->m_hWnd)
        return false;
    SendMessage(WM_CANCELMODE);
    CString strText;
    GetWindowText(strText);
    CString strTrimmed(strText);
    strTrimmed.Trim(kTrimmedCharacters);
    // An entry whose whole text matches, upper or lower case alike, wins over parsing. Otherwise
    // the text is taken as a path: "  C:\Temp " is looked up as "C:\Temp", and the edit field gets
    // the trimmed text once the location is accepted.
    const int nEntry = FindStringExact(-1, strTrimmed);
    CVzPIDL pidl;
    if (nEntry >= 0 && GetEntryPidl(nEntry, pidl))
        DelayFocusPIDL(pidl);
    else if (SetCurrentLocationFromPath(strTrimmed) && strTrimmed != strText)
        SetWindowText(strTrimmed);
    // True even when the text could not be parsed: the key is used up, and the location and the
    // typed text stay.
    return true;
}

bool CVzShellComboBox::OnHookSpyFallback(MSG& msg)
{
    // Enter is used up here: in a dialog it would press the default button as well.
    if (SpyEditEnter(msg))
        return true;
    return CVzComboBox::OnHookSpyFallback(msg);
}

BOOL CVzShellComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const BOOL bHandled = CVzComboBox::OnChildNotify(message, wParam, lParam, pResult);
    // CBN_SELENDOK comes when the user accepts an entry; a list closed without a choice sends
    // CBN_SELENDCANCEL, so the location stays.
    if (message == WM_COMMAND && HIWORD(wParam) == CBN_SELENDOK) {
        CVzPIDL pidl;
        // The parent hears of the pick one message later, once the drop-down has closed.
        if (GetEntryPidl(GetCurSel(), pidl))
            DelayFocusPIDL(pidl);
    }
    return bHandled;
}

LRESULT CVzShellComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == CVzShellBase::g_nMsgDelayFocusPIDL) {
        CVzPIDL target;
        // With no location pending the message is dropped and the current location stays.
        if (m_delayFocus.Take(target))
            SetCurrentLocation(target);
        return 0;
    }
    return CVzComboBox::WindowProc(message, wParam, lParam);
}
