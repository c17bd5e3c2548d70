// The customize dialog's command list: nodes painted as menu items, measured to fit, and dragged out.
#include "toolkit/bars/customize/VzCustomizeCommandListBox.h"

#include <algorithm>
#include <cstdlib>

#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/bars/customize/VzCustomizeDialogIds.h"
#include "toolkit/bars/customize/VzCustomizeTexts.h"
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintRecords.h"

// Shows command tree nodes in an owner-drawn list and starts dragging them. m_arrNodes runs
// parallel to the list box's entries, so insertions and deletions must touch both at the same
// index. GetItemContent turns an index into text and icon for both MeasureItem and DrawItem, and
// MeasureItem leaves in m_nIconColumnWidth the column that drawing uses. For the drag, a press
// arms the list and takes the capture, a move beyond the drag distance disarms it and hands the
// node to the site, and a release or a lost capture disarms it.
IMPLEMENT_DYNCREATE(CVzCustomizeCommandListBox, CListBox)

BEGIN_MESSAGE_MAP(CVzCustomizeCommandListBox, CListBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

namespace {

constexpr int kIconSize = 16, kMinItemHeight = 22, kExtraWidth = 37;
// The background is painted over the client area grown this much on each side.
constexpr int kBackgroundOverhang = 20;
// An input-field node's field: at least this wide, and this much clear of the text.
constexpr int kMinFieldWidth = 30, kFieldTextGap = 15;

CString SeparatorText()
{
    return VzCustomizeLoadText(IDS_VZ_CUSTOMIZE_SEPARATOR, _T("  <Separator>  "));
}

} // namespace

CVzCustomizeCommandListBox::CVzCustomizeCommandListBox()
{
    RegisterBridge(true);
}

CVzCustomizeCommandListBox::~CVzCustomizeCommandListBox()
{
    UnregisterBridge();
}

void CVzCustomizeCommandListBox::PreSubclassWindow()
{
    CListBox::PreSubclassWindow();
    // A profile name set earlier is kept. Without one GetNodeCommand finds nothing, and AddNode
    // then accepts separators only.
    if (m_strProfileName.IsEmpty())
        if (LPCTSTR lpszProfile = g_CmdManager->ProfileNameFromWnd(m_hWnd))
            m_strProfileName = lpszProfile;
}

CVzCmdItem* CVzCustomizeCommandListBox::GetNodeCommand(const CVzCustomizeCmdTreeNode* pNode) const
{
    if (!pNode || m_strProfileName.IsEmpty())
        return nullptr;
    const UINT nCmdId = pNode->GetCmdID(false);
    // The signed test refuses 0 and ids with the top bit set: 0xFFFFFFFF becomes -1.
    return int(nCmdId) > 0 ? g_CmdManager->CmdGetPtr(m_strProfileName, nCmdId) : nullptr;
}

CVzCustomizeCmdTreeNode* CVzCustomizeCommandListBox::GetNode(int nIndex) const
{
    // The range test also takes the -1 that GetCurSel returns without a selection. Callers cannot
    // tell that null from a separator's.
    return nIndex >= 0 && nIndex < m_arrNodes.GetSize() ? m_arrNodes[nIndex] : nullptr;
}

int CVzCustomizeCommandListBox::AddNode(CVzCustomizeCmdTreeNode* pNode, int nPos)
{
    CString strText;
    if (pNode) {
        const CVzCmdItem* pItem = GetNodeCommand(pNode);
        if (!pItem || !pNode->QueryDisplayTextAndIcon(m_strProfileName, CVzCustomizeSite::stat_FindForWindow(m_hWnd),
                                                      pItem, strText, nullptr, kIconSize, kIconSize))
            return -1;
    } else {
        strText = SeparatorText();
    }
    const int nIndex = nPos >= 0 && nPos <= m_arrNodes.GetSize() ? InsertString(nPos, strText) : AddString(strText);
    // The node goes where the list box reports the entry, because AddString may place it in the
    // middle of a sorted list. A negative index is an error, and the array is then left alone.
    if (nIndex >= 0)
        m_arrNodes.InsertAt(nIndex, pNode);
    return nIndex;
}

bool CVzCustomizeCommandListBox::DeleteNode(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_arrNodes.GetSize())
        return false;
    // Only the pointer leaves the array; the node object itself is not deleted here.
    m_arrNodes.RemoveAt(nIndex);
    DeleteString(UINT(nIndex));
    return true;
}

void CVzCustomizeCommandListBox::SetNode(int nIndex, CVzCustomizeCmdTreeNode* pNode)
{
    if (nIndex >= 0 && nIndex < m_arrNodes.GetSize())
        m_arrNodes[nIndex] = pNode;
}

void CVzCustomizeCommandListBox::ResetList()
{
    ResetContent();
    m_arrNodes.RemoveAll();
    // Back to the narrowest column, so that wide icons of the former entries do not widen the next
    // ones.
    m_nIconColumnWidth = kIconSize;
}

bool CVzCustomizeCommandListBox::GetItemContent(int nIndex, CString& strText, CVzCmdIcon& icon) const
{
    icon.Empty();
    CVzCustomizeCmdTreeNode* pNode = GetNode(nIndex);
    // An index outside the array gives null too and is shown as a separator.
    if (!pNode) {
        strText = SeparatorText();
        return true;
    }
    CVzCmdItem* pItem = GetNodeCommand(pNode);
    if (!pItem || !pNode->QueryDisplayTextAndIcon(m_strProfileName, CVzCustomizeSite::stat_FindForWindow(m_hWnd),
                                                  pItem, strText, &icon, kIconSize, kIconSize))
        return false;
    return !strText.IsEmpty() || !icon.IsEmpty();
}

void CVzCustomizeCommandListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    CString strText;
    CVzCmdIcon icon;
    // Without content the structure keeps the sizes it came with.
    if (!GetItemContent(int(lpMIS->itemID), strText, icon))
        return;
    const CVzCmdIcon* pIcon = icon.IsEmpty() ? nullptr : &icon;
    CClientDC dc(this);
    CFont* pOld = dc.SelectObject(GetFont());
    const CSize szText = dc.GetTextExtent(strText);
    dc.SelectObject(pOld);
    int nHeight = szText.cy + 4;
    if (GetNode(int(lpMIS->itemID))) {
        const CSize szIcon = pIcon ? CSize(pIcon->GetSize()) : CSize(0, 0);
        // Text 13 high gives 17; with a 16-pixel icon the candidates are 17, 20 and 22, so the
        // item is 22 high and its icon column 22 wide. A 32 by 32 icon raises both to 36.
        nHeight = std::max({nHeight, std::max<int>(szIcon.cy, kIconSize) + 4, kMinItemHeight});
        m_nIconColumnWidth = std::max<int>(nHeight, pIcon ? std::max<int>(szIcon.cx, kIconSize) : 0);
    } else {
        // A separator may widen the column but never narrows it.
        m_nIconColumnWidth = std::max(m_nIconColumnWidth, nHeight);
    }
    lpMIS->itemHeight = UINT(nHeight);
    lpMIS->itemWidth = UINT(m_nIconColumnWidth + szText.cx + kExtraWidth);
}

CRect CVzCustomizeCommandListBox::GetFieldRect(CDC& dc, CVzPaintManager& pm, const CRect& rcItem,
                                               const CString& strText, bool bSubMenu) const
{
    CRect rcField = rcItem;
    rcField.DeflateRect(1, 2);
    CFont* pOld = dc.SelectObject(&pm.fontNormal);
    const int cxText = dc.GetTextExtent(strText).cx;
    dc.SelectObject(pOld);
    // The field takes what the text and icon column leave free. With 200 pixels inside, text of 60
    // and a column of 22, that is 200 - 60 - 22 - 15 = 103. Text of 150 would leave 13, so the
    // minimum of 30 applies and the field may then reach into the text.
    rcField.left = rcField.right - std::max(kMinFieldWidth, rcField.Width() - cxText - m_nIconColumnWidth - kFieldTextGap);
    // The sub-menu arrow keeps its place at the end.
    if (bSubMenu)
        rcField.right -= ::GetSystemMetrics(SM_CXHTHUMB);
    return rcField;
}

void CVzCustomizeCommandListBox::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    const int nIndex = int(lpDIS->itemID);
    // An empty list box can ask for item -1 to show the focus; there is nothing to paint then.
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const CRect rcItem(lpDIS->rcItem);
    CVzMemoryDC dc(pDC, &rcItem);
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    if (pPM) {
        // The list's background as one piece, of which the item's part reaches the buffer.
        CRect rcBackground;
        GetClientRect(rcBackground);
        rcBackground.InflateRect(kBackgroundOverhang, kBackgroundOverhang);
        const COLORREF clrBackground = pPM->GetControlBkColor(this);
        // A colour of -1 stands for no colour, and the fill is skipped.
        if (clrBackground != COLORREF(-1))
            dc.FillSolidRect(rcBackground, clrBackground);
        pPM->PaintSunkenBorder(dc, rcBackground, this);
    } else {
        dc.FillSolidRect(rcItem, ::GetSysColor(COLOR_WINDOW));
    }
    CString strText;
    CVzCmdIcon icon;
    // Without a paint manager or content the item stays plain background.
    if (pPM && GetItemContent(nIndex, strText, icon)) {
        CVzCmdIcon* pIcon = icon.IsEmpty() ? nullptr : &icon;
        CVzCustomizeCmdTreeNode* pNode = GetNode(nIndex);
        // With kOptSelectedFromState off, the highlight follows the focus item, not the selection.
        const bool bSelected = (lpDIS->itemState & ((m_nOptions & kOptSelectedFromState) ? ODS_SELECTED : ODS_FOCUS)) != 0;
        CRect rcRow = rcItem;
        rcRow.DeflateRect(1, 0);
        CVzPaintManager::PAINTMENUITEMDATA data(this, rcRow, rcRow, m_nIconColumnWidth + 2, strText, L"", pIcon,
                                                pNode && pNode->GetNodeCount() > 0, bSelected, false, false,
                                                false, pNode != nullptr, false, false, false,
                                                pNode ? pNode->GetCmdID(false) : 0, HFONT(GetFont()->GetSafeHandle()));
        if (pNode && (pNode->GetStyle() & CVzCustomizeCmdTreeNode::kStyleSplit))
            data.m_bSplitArrow = 1;
        if (pNode && (pNode->GetStyle() & CVzCustomizeCmdTreeNode::kStyleTextField))
            data.m_rcInplaceEdit = GetFieldRect(dc, *pPM, rcItem, strText, pNode->GetNodeCount() > 0);
        pPM->PaintMenuItem(dc, data);
    }
}

// ---- Dragging a command out ----

void CVzCustomizeCommandListBox::OnLButtonDown(UINT nFlags, CPoint point)
{
    BOOL bOutside = TRUE;
    const int nItem = int(ItemFromPoint(point, bOutside));
    // ItemFromPoint names the nearest item even for a point below the last one, so bOutside must
    // be checked before the index is used.
    if (!(m_nOptions & kOptDraggable) || bOutside) {
        CListBox::OnLButtonDown(nFlags, point);
        return;
    }
    // The list selects the item itself: the system list's own press tracking would take the capture
    // the drag detection needs.
    SetFocus();
    if (GetCurSel() != nItem) {
        SetCurSel(nItem);
        // SetCurSel does not notify the parent, so the list sends LBN_SELCHANGE itself.
        if (GetParent())
            GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), LBN_SELCHANGE), LPARAM(m_hWnd));
    }
    // The parent's handler may have destroyed the list during the notification.
    if (!::IsWindow(m_hWnd))
        return;
    m_ptPress = point;
    m_bArmed = true;
    // With the capture, moves still arrive after the pointer leaves the list, so a fast drag is
    // not missed.
    SetCapture();
}

void CVzCustomizeCommandListBox::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bArmed) {
        CListBox::OnMouseMove(nFlags, point);
        return;
    }
    // One axis is enough: a move of (3, 0) starts the drag, (2, 2) does not.
    if (std::abs(point.x - m_ptPress.x) < kDragDistance && std::abs(point.y - m_ptPress.y) < kDragDistance)
        return;
    // Disarms and gives up the capture before the drag begins; otherwise later moves would start
    // the drag again.
    SendMessage(WM_CANCELMODE);
    CVzCustomizeCmdTreeNode* pNode = GetSelectedNode();
    CVzCustomizeSite* pSite = CVzCustomizeSite::stat_FindForWindow(m_hWnd);
    CRect rcItem;
    // The press has selected the item, so the selected node is the pressed one. A separator has no
    // node and is not dragged.
    if (!pNode || !pSite || GetItemRect(GetCurSel(), rcItem) == LB_ERR)
        return;
    ClientToScreen(rcItem);
    pSite->DoDragCommand(this, nullptr, pNode, rcItem);
}

void CVzCustomizeCommandListBox::OnLButtonUp(UINT nFlags, CPoint point)
{
    CListBox::OnLButtonUp(nFlags, point);
    // Sent on every release, even when the selection did not change, so the parent's handler must
    // bear repeated notifications.
    if (GetParent())
        GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), LBN_SELCHANGE), LPARAM(m_hWnd));
    // Still armed means that the mouse never moved far enough: the press was a plain click.
    if (m_bArmed)
        SendMessage(WM_CANCELMODE);
}

void CVzCustomizeCommandListBox::OnCancelMode()
{
    CListBox::OnCancelMode();
    const bool bArmed = m_bArmed;
    // Cleared before the release, because ReleaseCapture sends WM_CAPTURECHANGED back to this
    // window and OnCaptureChanged would cancel a second time if it found the list armed.
    m_bArmed = false;
    if (bArmed && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void CVzCustomizeCommandListBox::OnCaptureChanged(CWnd* pWnd)
{
    // Losing the capture to another window, or to none, ends the press; taking it again itself
    // does not.
    if (m_bArmed && (!pWnd || pWnd->m_hWnd != m_hWnd))
        SendMessage(WM_CANCELMODE);
    CListBox::OnCaptureChanged(pWnd);
}
