// CVzShellComboBox
//   ---- Location ----   current location, entries in tree order
//   ---- Drawing ----    entries with their icons, indented by depth
//   ---- Window ----     selection by the user, delayed focus
#include "VzShellComboBox.h"

#include "VzPaintManager.h"
#include "VzPaintManagerAutoPtr.h"

#include <commctrl.h>

#include <algorithm>

namespace {
CVzPIDL PrefixOf(LPCITEMIDLIST pidl, int nItems)
{
    CVzPIDL prefix;
    prefix.Attach(CVzPIDL::stat_CopyPrefix(pidl, nItems));
    return prefix;
}
} // namespace

const UINT CVzShellComboBox::g_nMsgShellLocationChanged =
    ::RegisterWindowMessageW(L"CVzShellComboBox::g_nMsgShellLocationChanged");

CVzShellComboBox::~CVzShellComboBox()
{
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
    if (!m_pidlCurrent.IsEmpty() && m_pidlCurrent.IsEqual(target))
        return true;
    m_pidlCurrent = target;
    if (m_hWnd == NULL)
        return true;
    RebuildItems();
    NotifyLocationChanged();
    return true;
}

void CVzShellComboBox::AddFolderChildren(const CVzPIDL& pidl, int nDepth, std::vector<Entry>& entries) const
{
    IShellFolder* pDesktop = CVzShellBase::g_pShellFolderDesktop;
    IShellFolder* pFolder = nullptr;
    if (pidl.IsDesktop()) {
        pFolder = pDesktop;
        pFolder->AddRef();
    } else if (FAILED(pDesktop->BindToObject(pidl, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&pFolder)))) {
        return;
    }
    IEnumIDList* pEnum = nullptr;
    if (pFolder->EnumObjects(m_hWnd, SHCONTF_FOLDERS, &pEnum) == S_OK && pEnum != nullptr) {
        LPITEMIDLIST pidlChild = nullptr;
        while (pEnum->Next(1, &pidlChild, nullptr) == S_OK) {
            CVzPIDL child;
            child.Attach(pidlChild);
            Entry entry;
            entry.pidl.AssignCombined(pidl, child);
            entry.nDepth = nDepth;
            if (entry.pidl.GetAttributes(0x720F0000) & m_dwAnyOfAttributes)
                entries.push_back(std::move(entry));
        }
        pEnum->Release();
    }
    pFolder->Release();
}

void CVzShellComboBox::RebuildItems()
{
    if (m_hWnd == NULL || CVzShellBase::g_pShellFolderDesktop == nullptr)
        return;
    ResetContent();
    m_entries.clear();
    if (m_pidlCurrent.IsEmpty())
        return;
    // The desktop, its folders, and the drives under My Computer.
    Entry top;
    top.pidl.Attach(CVzPIDL::stat_Clone(CVzShellBase::g_pidlDesktop));
    // Filled apart from the desktop's own entry: the folder passed in must not live in the vector that grows.
    std::vector<Entry> entries;
    AddFolderChildren(top.pidl, 1, entries);
    entries.insert(entries.begin(), std::move(top));
    CVzPIDL drives;
    drives.GetSpecialFolderLocation(m_hWnd, CSIDL_DRIVES);
    for (size_t i = 1; i < entries.size(); ++i) {
        if (!drives.IsEmpty() && entries[i].pidl.IsEqual(drives)) {
            std::vector<Entry> children;
            AddFolderChildren(entries[i].pidl, 2, children);
            for (size_t j = 0; j < children.size(); ++j)
                entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(i + 1 + j), std::move(children[j]));
            break;
        }
    }
    // Every ancestor of the current location, under its parent's entry, after the parent's children.
    const int nItems = CVzPIDL::stat_GetItemCount(m_pidlCurrent);
    size_t nParent = 0;
    for (int nDepth = 1; nDepth <= nItems; ++nDepth) {
        const CVzPIDL prefix = PrefixOf(m_pidlCurrent, nDepth);
        size_t nFound = entries.size();
        size_t nEnd = nParent + 1;
        while (nEnd < entries.size() && entries[nEnd].nDepth >= nDepth)
            ++nEnd;
        for (size_t i = nParent + 1; i < nEnd && nFound == entries.size(); ++i) {
            if (entries[i].nDepth == nDepth && entries[i].pidl.IsEqual(prefix))
                nFound = i;
        }
        if (nFound == entries.size()) {
            Entry entry;
            entry.pidl = prefix;
            entry.nDepth = nDepth;
            entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(nEnd), std::move(entry));
            nFound = nEnd;
        }
        nParent = nFound;
    }
    m_entries = std::move(entries);
    int nSelect = -1;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        CString strText = m_entries[i].pidl.GetFileSystemPath();
        const bool bRoot = strText.GetLength() <= 3;
        if (!bRoot || m_entries[i].nDepth < 2)
            strText = m_entries[i].pidl.GetDisplayName(nullptr, SHGDN_NORMAL);
        m_entries[i].nIcon = m_entries[i].pidl.GetSysIconIndex(SHGFI_SMALLICON);
        AddString(strText);
        if (nSelect < 0 && m_entries[i].pidl.IsEqual(m_pidlCurrent))
            nSelect = static_cast<int>(i);
    }
    if (nSelect >= 0 && GetCurSel() != nSelect)
        SetCurSel(nSelect);
}

bool CVzShellComboBox::GetEntryPidl(int nEntry, CVzPIDL& pidl) const
{
    if (nEntry < 0 && m_hWnd != NULL)
        nEntry = GetCurSel();
    if (nEntry < 0 || nEntry >= static_cast<int>(m_entries.size()))
        return false;
    pidl = m_entries[nEntry].pidl;
    return true;
}

int CVzShellComboBox::GetEntryDepth(int nEntry) const
{
    return nEntry >= 0 && nEntry < static_cast<int>(m_entries.size()) ? m_entries[nEntry].nDepth : -1;
}

void CVzShellComboBox::NotifyLocationChanged()
{
    HWND hParent = ::GetParent(m_hWnd);
    if (hParent != NULL)
        ::SendMessageW(hParent, g_nMsgShellLocationChanged, reinterpret_cast<WPARAM>(this), 0);
}

// ---- Drawing ----

int CVzShellComboBox::ScaledItemHeight() const
{
    const CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    return pTheme != nullptr ? pTheme->ScaleForDpi(kItemHeight, 1) : kItemHeight;
}

void CVzShellComboBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    lpMeasureItemStruct->itemHeight = static_cast<UINT>(ScaledItemHeight());
}

void CVzShellComboBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    const DRAWITEMSTRUCT& draw = *lpDrawItemStruct;
    const int nItem = static_cast<int>(draw.itemID);
    if (nItem < 0 || nItem >= static_cast<int>(m_entries.size()) || nItem >= GetCount())
        return;
    const Entry& entry = m_entries[nItem];
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    CDC* pDC = CDC::FromHandle(draw.hDC);
    const int nSavedDC = pDC->SaveDC();
    if (pTheme != nullptr && pTheme->fontNormal.GetSafeHandle() != NULL)
        pDC->SelectObject(&pTheme->fontNormal);
    const int nIndent = pTheme != nullptr ? pTheme->ScaleForDpi(kIndentStep, 1) : kIndentStep;
    CString strText;
    GetLBText(nItem, strText);
    CRect rcText(0, 0, 0, 0);
    pDC->DrawText(strText, &rcText, DT_CALCRECT | (kTextFormat & DT_NOPREFIX) | DT_SINGLELINE);

    CRect rcContent(draw.rcItem);
    rcContent.DeflateRect(3, 0);
    // The field above the drop-down shows the entry without its depth.
    if (!(draw.itemState & ODS_COMBOBOXEDIT))
        rcContent.left += entry.nDepth * nIndent;
    const HIMAGELIST hImages = CVzShellBase::g_ilSysSmall.GetSafeHandle();
    CPoint ptIcon(0, 0);
    const bool bIcon = entry.nIcon >= 0 && hImages != NULL;
    if (bIcon) {
        int cx = 0, cy = 0;
        ::ImageList_GetIconSize(hImages, &cx, &cy);
        ptIcon = CPoint(rcContent.left, rcContent.top + (rcContent.Height() - cy) / 2);
        rcContent.left += cx + kIconGap;
    }
    CRect rcHighlight(rcContent);
    rcHighlight.right = std::min<LONG>(rcContent.left + rcText.Width() + 6, draw.rcItem.right);
    const bool bSelected = (draw.itemState & (ODS_SELECTED | ODS_FOCUS)) != 0;
    pDC->FillSolidRect(&draw.rcItem, ::GetSysColor(COLOR_WINDOW));
    pDC->FillSolidRect(&rcHighlight, ::GetSysColor(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    pDC->SetTextColor(::GetSysColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT));
    pDC->SetBkMode(TRANSPARENT);
    CRect rcLabel(rcContent);
    rcLabel.DeflateRect(3, 1);
    pDC->DrawText(strText, &rcLabel, kTextFormat);
    if (bIcon)
        ::ImageList_Draw(hImages, entry.nIcon, draw.hDC, ptIcon.x, ptIcon.y, ILD_TRANSPARENT);
    if (bSelected)
        pDC->DrawFocusRect(&rcHighlight);
    pDC->RestoreDC(nSavedDC);
}

// ---- Window ----

void CVzShellComboBox::PreSubclassWindow()
{
    CComboBox::PreSubclassWindow();
    ShellAddRef(false);
    // A combo made from a template measured its items before it was subclassed.
    if (GetStyle() & CBS_OWNERDRAWFIXED) {
        SetItemHeight(0, static_cast<UINT>(ScaledItemHeight()));
        SetItemHeight(-1, static_cast<UINT>(ScaledItemHeight()));
    }
}

bool CVzShellComboBox::DelayFocusPIDL(LPCITEMIDLIST pidl)
{
    return m_delayFocus.Request(m_hWnd, pidl);
}

BOOL CVzShellComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND && HIWORD(wParam) == CBN_SELENDOK) {
        CVzPIDL pidl;
        if (GetEntryPidl(GetCurSel(), pidl))
            SetCurrentLocation(pidl);
    }
    return CComboBox::OnChildNotify(message, wParam, lParam, pResult);
}

LRESULT CVzShellComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == CVzShellBase::g_nMsgDelayFocusPIDL) {
        CVzPIDL target;
        if (m_delayFocus.Take(target)) {
            // A move asked for by another control is not the user's pick: no notice goes out.
            if (m_pidlCurrent.IsEmpty() || !m_pidlCurrent.IsEqual(target)) {
                m_pidlCurrent = target;
                RebuildItems();
            }
        }
        return 0;
    }
    return CComboBox::WindowProc(message, wParam, lParam);
}
