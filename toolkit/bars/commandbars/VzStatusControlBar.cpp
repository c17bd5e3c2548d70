// CVzStatusControlBar, in sections: construction and creation; panes (setting, adding, records);
// pane controls; settings and colours; messages (layout, hit testing, tips, system changes). Painting
// is in VzStatusControlBarPaint.cpp.
#include "toolkit/bars/commandbars/VzStatusControlBar.h"

#include "framework/include/afxpriv.h"

#include <vector>

#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/bars/docking/VzDockBar.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"

// Extends the framework's status bar with theme colours, per-pane settings, hosted child controls
// and two ways of showing tips. Controls and settings are stored by command ID, not by index, so
// they follow a pane when its position changes. Changes to the pane list go through
// SetIndicatorIds, which rebuilds the panes; RepositionPaneControls then puts the controls back
// over them, as it also does after a resize. SyncColors caches the theme's colours and has to run
// again when the system's colours change. A nonzero m_nTipShape sends pane tips through
// OnMouseMove, and zero leaves them to OnToolHitTest.
IMPLEMENT_DYNCREATE(CVzStatusControlBar, CStatusBar)

namespace {
// Buckets of the per-pane settings map.
constexpr UINT kSettingsHashSize = 10;
// Colour indexes of the theme the bar keeps.
constexpr int kColorBackground = 1000, kColor1015 = 1015, kColorTextDisabled = 1017;
// The id-0 pane's width: a quarter of the screen.
constexpr int kTextPaneScreenDivisor = 4;
// A pane's width beyond its text: the sunken border on both sides and the text inset.
constexpr int kPaneBorderEdges = 3;
// How WM_CREATE settles the bar's frame without moving it.
constexpr UINT kCreateFrameFlags =
    SWP_NOSIZE | SWP_NOMOVE | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_NOCOPYBITS | SWP_NOSENDCHANGING;
// Track flag of the bars context menu: the items are painted by the toolkit.
constexpr DWORD kBarsMenuTrackFlags = 0x800;
// How pane controls are moved into their panes.
constexpr UINT kPaneControlMoveFlags =
    SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOCOPYBITS | SWP_NOOWNERZORDER;
} // namespace

BEGIN_MESSAGE_MAP(CVzStatusControlBar, CStatusBar)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_NCPAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
ON_WM_CANCELMODE()
ON_WM_MOUSEMOVE()
ON_WM_SYSCOLORCHANGE()
ON_WM_SETTINGCHANGE()
ON_MESSAGE(WM_DISPLAYCHANGE, OnDisplayChange)
ON_MESSAGE(WM_THEMECHANGED, OnThemeChanged)
ON_WM_NCHITTEST()
ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

// ---- construction and creation ----

CVzStatusControlBar::CVzStatusControlBar()
    : m_nStatusState(0), m_nTipShape(kDefaultTipShape), m_nOptions(kOptionThemed | kOptionHideDisabledText),
      m_nDefaultTextFormat(kDefaultTextFormat), m_clrBackground(COLORREF(-1)), m_clr1015(COLORREF(-1)),
      m_clrBorder(COLORREF(-1)), m_clrText(COLORREF(-1)), m_clrTextDisabled(COLORREF(-1))
{
    // The bucket count has to be set while the map is still empty, so this comes before any
    // SetPaneSettings call.
    m_paneSettings.InitHashTable(kSettingsHashSize);
    RegisterBridge(true);
}

CVzStatusControlBar::~CVzStatusControlBar()
{
    // Repeats the clean-up of PostNcDestroy for a bar whose window was never created. After a
    // normal window destruction the list is already empty and this does nothing.
    RemoveAllPaneControls();
    UnregisterBridge();
}

int CVzStatusControlBar::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CStatusBar::OnCreate(lpcs) == -1)
        return -1;
    EnableToolTips(TRUE);
    // Keeps the bar's own painting out of the areas covered by the pane controls.
    ModifyStyle(0, WS_CLIPCHILDREN);
    SetWindowPos(NULL, 0, 0, 0, 0, kCreateFrameFlags);
    // Comes after the base creation because the background colour is sent to the control only once
    // a window exists. The cached background starts at -1, so the first theme colour counts as a
    // change.
    SyncColors();
    return 0;
}

void CVzStatusControlBar::PostNcDestroy()
{
    // Child windows of the bar are already gone here, so for them only the records are freed. It
    // must precede the base call, which may delete this object.
    RemoveAllPaneControls();
    CStatusBar::PostNcDestroy();
}

// ---- panes ----

bool CVzStatusControlBar::SetIndicatorIds(const UINT* pIds, int nCount)
{
    // Allocation discards the old panes and their texts, so a caller that wants to keep them must
    // copy them first, as AddPane does. A count of 0 leaves the bar without panes.
    if (nCount < 0 || !AllocElements(nCount, sizeof(AFX_STATUSPANE)))
        return false;
    bool bResult = true;
    // With no IDs the new panes stay zeroed, and the caller fills them in afterwards.
    if (pIds != NULL) {
        CClientDC dcScreen(NULL);
        // Before the window exists there is no control font, and texts are measured in the screen
        // DC's default font.
        HFONT hFont = m_hWnd != NULL ? reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)) : NULL;
        HGDIOBJ hOldFont = hFont != NULL ? ::SelectObject(dcScreen.m_hDC, hFont) : NULL;
        for (int i = 0; i < nCount && bResult; i++) {
            AFX_STATUSPANE* pPane = GetPanePtr(i);
            pPane->nFlags |= SBPF_UPDATE;
            pPane->nID = pIds[i];
            if (pPane->nID == ID_SEPARATOR) {
                // On a screen 1920 pixels wide this gives 1920 / 4 = 480 pixels.
                pPane->cxText = ::GetSystemMetrics(SM_CXSCREEN) / kTextPaneScreenDivisor;
                // Just the leading separator becomes the borderless, stretching message pane. A
                // separator further along keeps its border and the fixed width.
                if (i == 0)
                    pPane->nStyle |= SBPS_NOBORDERS | SBPS_STRETCH;
                continue;
            }
            // A text missing from the resources leaves the pane empty.
            CString strText;
            if (CVzResourceManager* pResources = g_ResourceManager.GetManager())
                pResources->LoadString(strText, pPane->nID);
            SIZE size = {};
            ::GetTextExtentPoint32W(dcScreen.m_hDC, strText, strText.GetLength(), &size);
            pPane->cxText = size.cx;
            // FALSE stores the text without sending it to the control; the UpdateAllPanes call
            // below sends all texts and widths together.
            bResult = SetPaneText(i, strText, FALSE) != FALSE;
        }
        // The font belongs to the control, so it is taken out of the DC before the DC is released.
        if (hOldFont != NULL)
            ::SelectObject(dcScreen.m_hDC, hOldFont);
    }
    UpdateAllPanes(TRUE, TRUE);
    return bResult;
}

// Inserts a pane by saving the old ones, rebuilding the whole list with the new ID in place, and
// writing the saved data back. An index equal to the pane count appends.
bool CVzStatusControlBar::AddPane(UINT nID, int nIndex)
{
    const int nOldCount = GetPaneCount();
    // IDs must stay unique because controls and settings are looked up by ID. This also refuses a
    // second separator, whose ID is 0.
    if (nIndex < 0 || nIndex > nOldCount || CommandToIndex(nID) >= 0)
        return false;
    // Set only after the checks, so a refused call leaves the state untouched. It stays set until
    // the panes are complete again.
    m_nStatusState |= kStateRebuilding;
    // The old panes, with their icons, in their new order; the new pane is empty.
    struct SavedPane
    {
        _STATUSBAR_PANE_ pane;
        HICON hIcon = NULL;
        bool bNew = false;
    };
    std::vector<SavedPane> saved(size_t(nOldCount) + 1);
    std::vector<UINT> ids(saved.size());
    for (int i = 0; i <= nOldCount; i++) {
        SavedPane& entry = saved[size_t(i)];
        if (i == nIndex) {
            entry.pane.nID = nID;
            entry.bNew = true;
        } else {
            // Positions after the insertion point read one pane back. With three old panes and
            // nIndex 1, i = 0, 2, 3 read old panes 0, 1, 2, and i = 1 is the new one.
            const int nOld = i < nIndex ? i : i - 1;
            // This pointer leads into storage that SetIndicatorIds replaces, so each field is
            // copied now.
            const AFX_STATUSPANE* pOld = GetPanePtr(nOld);
            entry.pane.nID = pOld->nID;
            entry.pane.cxText = pOld->cxText;
            entry.pane.nStyle = pOld->nStyle;
            entry.pane.nFlags = pOld->nFlags;
            entry.pane.strText = pOld->strText;
            // The icon handles stay their owners'; the control never destroys them.
            if (m_hWnd != NULL)
                entry.hIcon = reinterpret_cast<HICON>(DefWindowProc(SB_GETICON, WPARAM(nOld), 0));
        }
        ids[size_t(i)] = entry.pane.nID;
    }
    SetIndicatorIds(ids.data(), int(ids.size()));
    for (int i = 0; i <= nOldCount; i++) {
        const SavedPane& entry = saved[size_t(i)];
        // The new pane is skipped so that it keeps the text and width SetIndicatorIds has just
        // given it from the resources.
        if (!entry.bNew)
            SetPaneInfoEx(i, entry.pane);
        // Runs for the new pane too: its null handle clears the icon that the control still holds
        // at that index from the pane formerly there.
        if (m_hWnd != NULL)
            DefWindowProc(SB_SETICON, WPARAM(i), reinterpret_cast<LPARAM>(entry.hIcon));
    }
    m_nStatusState &= ~kStateRebuilding;
    // The controls can be moved only now, when each ID maps to its final index and the saved
    // widths are back.
    RepositionPaneControls(true);
    return true;
}

// 0 is also the separator's ID, so the result alone does not tell a separator from a bad index or
// a missing window.
UINT CVzStatusControlBar::GetPaneId(int nIndex) const
{
    if (m_hWnd == NULL || nIndex < 0 || nIndex >= GetPaneCount())
        return 0;
    return GetItemID(nIndex);
}

bool CVzStatusControlBar::GetPaneInfoEx(int nIndex, _STATUSBAR_PANE_& pane) const
{
    if (nIndex < 0 || nIndex >= GetPaneCount())
        return false;
    GetPaneInfo(nIndex, pane.nID, pane.nStyle, pane.cxText);
    pane.nFlags = GetPanePtr(nIndex)->nFlags;
    GetPaneText(nIndex, pane.strText);
    return true;
}

bool CVzStatusControlBar::SetPaneInfoEx(int nIndex, const _STATUSBAR_PANE_& pane)
{
    if (nIndex < 0 || nIndex >= GetPaneCount())
        return false;
    // The style goes in before the text, because the framework sends a pane's text to the control
    // together with its current style.
    SetPaneInfo(nIndex, pane.nID, pane.nStyle, pane.cxText);
    SetPaneText(nIndex, pane.strText, TRUE);
    return true;
}

void CVzStatusControlBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    CStatusBar::SetPaneInfo(nIndex, nID, nStyle, cxWidth);
    // The control in the pane follows the pane's disabled style. SetPaneInfoEx and SetPaneWidth
    // pass through here as well, so they also reset the control's enabled state.
    EnablePaneControl(nIndex, (nStyle & SBPS_DISABLED) == 0);
}

void CVzStatusControlBar::SetPaneWidth(int nIndex, int cxWidth)
{
    // The pane is read and written back whole so that its ID, style and text survive the width
    // change. A bad index changes nothing.
    _STATUSBAR_PANE_ pane;
    if (!GetPaneInfoEx(nIndex, pane))
        return;
    pane.cxText = cxWidth;
    SetPaneInfoEx(nIndex, pane);
}

// Gives the width of the text alone, without borders, which is the measure SetPaneWidth takes. It
// uses the theme's normal font when the bar is themed and has a paint manager, otherwise the
// window's font. A null text or a bar without a window gives 0.
int CVzStatusControlBar::MeasurePaneText(LPCTSTR lpszText)
{
    if (lpszText == nullptr || m_hWnd == NULL)
        return 0;
    CVzPaintManager* pTheme = IsThemed() ? GetBridgePaintManager() : nullptr;
    const HGDIOBJ hFont = pTheme != nullptr
                              ? pTheme->fontNormal.GetSafeHandle()
                              : reinterpret_cast<HGDIOBJ>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0));
    CClientDC dc(NULL);
    const HGDIOBJ hOldFont = hFont != NULL ? ::SelectObject(dc.m_hDC, hFont) : NULL;
    SIZE size = {};
    ::GetTextExtentPoint32W(dc.m_hDC, lpszText, static_cast<int>(wcslen(lpszText)), &size);
    if (hOldFont != NULL)
        ::SelectObject(dc.m_hDC, hOldFont);
    return size.cx;
}

void CVzStatusControlBar::SetOption0x08(bool bOn)
{
    if (bOn)
        m_nOptions |= kOptionHideDisabledText;
    else
        m_nOptions &= ~kOptionHideDisabledText;
    // Before creation only the bit changes; a live bar is repainted at once.
    if (m_hWnd != NULL) {
        Invalidate(TRUE);
        UpdateWindow();
    }
}

CRect CVzStatusControlBar::GetPaneDrawRect(int nIndex) const
{
    CRect rect;
    GetItemRect(nIndex, rect);
    // Panes before the last use the control's rectangle unchanged, and an empty rectangle is
    // returned as it is. Only the last pane's right edge is worked out here.
    if (nIndex != GetPaneCount() - 1 || rect.IsRectEmpty())
        return rect;
    const int cxEdge = ::GetSystemMetrics(SM_CXEDGE);
    if (GetPaneStyle(nIndex) & SBPS_STRETCH) {
        CRect rectClient;
        GetClientRect(rectClient);
        rect.right = rectClient.right;
        // Leaves room for the grip: with a client width of 800, a small icon of 16 and an edge of
        // 2, the pane ends at 800 - 18 = 782.
        if (GetStyle() & SBARS_SIZEGRIP)
            rect.right -= ::GetSystemMetrics(SM_CXSMICON) + cxEdge;
    } else {
        // A fixed last pane ends with its text and borders. With left 300, an edge of 2 and a text
        // width of 50, the right edge is 300 + 6 + 50 = 356.
        rect.right = rect.left + kPaneBorderEdges * cxEdge + GetPanePtr(nIndex)->cxText;
    }
    return rect;
}

int CVzStatusControlBar::GetPaneKind(int nIndex) const
{
    if (m_hWnd == NULL || nIndex < 0 || nIndex >= GetPaneCount())
        return kPaneKindIndicator;
    // A kind of 0 in the settings means none was chosen, and the pane's ID then decides.
    if (const _ED_* pSettings = FindPaneSettings(nIndex))
        if (pSettings->nPaneKind != 0)
            return pSettings->nPaneKind;
    return GetItemID(nIndex) == ID_SEPARATOR ? kPaneKindText : kPaneKindIndicator;
}

int CVzStatusControlBar::HitTestPane(CPoint point) const
{
    if (m_hWnd == NULL || !::IsWindow(m_hWnd) || GetPaneCount() == 0)
        return -1;
    CPoint ptScreen(point);
    ClientToScreen(&ptScreen);
    const HWND hWndAt = ::WindowFromPoint(ptScreen);
    // A point covered by some other window hits no pane, while a point over a control inside the
    // bar still counts as its pane.
    if (hWndAt != m_hWnd && !::IsChild(m_hWnd, hWndAt))
        return -1;
    for (int i = 0; i < GetPaneCount(); i++) {
        CRect rect;
        GetItemRect(i, rect);
        if (rect.PtInRect(point))
            return i;
    }
    return -1;
}

bool CVzStatusControlBar::IsPaneSeparatorDrawn() const
{
    // A theme that skins the status bar turns separators on regardless of the bar's own option.
    // The casts are there because the theme calls take a non-const bar.
    if (IsThemed()) {
        CVzPaintManager* pTheme = const_cast<CVzStatusControlBar*>(this)->GetBridgePaintManager();
        if (pTheme != nullptr && pTheme->IsStatusBarSkinned(const_cast<CVzStatusControlBar*>(this)))
            return true;
    }
    return (m_nOptions & kOptionSeparators) != 0;
}

// ---- pane controls ----

bool CVzStatusControlBar::SetPaneControl(HWND hWnd, UINT nID, bool bDestroyWithPane)
{
    if (CommandToIndex(nID) < 0)
        return false;
    // A pane holds one control at most. The former one is hidden, and destroyed if it was
    // registered that way, before the new record is added.
    RemovePaneControl(nID);
    _STATUSBAR_PANE_CTRL_* pControl = new _STATUSBAR_PANE_CTRL_;
    pControl->hWnd = hWnd;
    pControl->nID = nID;
    // Decides who owns the window: when true, removing the control destroys it; when false, it is
    // only hidden and stays the caller's.
    pControl->bDestroyWithPane = bDestroyWithPane;
    m_paneControls.Add(pControl);
    RepositionPaneControls(true);
    return true;
}

bool CVzStatusControlBar::SetPaneControl(CWnd* pWnd, UINT nID, bool bDestroyWithPane)
{
    // A null pWnd registers a null handle, which the IsWindow checks elsewhere pass over.
    return SetPaneControl(pWnd->GetSafeHwnd(), nID, bDestroyWithPane);
}

bool CVzStatusControlBar::RemovePaneControl(UINT nID)
{
    for (INT_PTR i = 0; i < m_paneControls.GetSize(); i++) {
        _STATUSBAR_PANE_CTRL_* pControl = m_paneControls[i];
        if (pControl->nID != nID)
            continue;
        // The window may have been destroyed already, for instance along with the bar; the record
        // still has to be freed.
        if (::IsWindow(pControl->hWnd)) {
            ::ShowWindow(pControl->hWnd, SW_HIDE);
            if (pControl->bDestroyWithPane)
                ::DestroyWindow(pControl->hWnd);
        }
        m_paneControls.RemoveAt(i);
        delete pControl;
        return true;
    }
    return false;
}

void CVzStatusControlBar::RemoveAllPaneControls()
{
    // The IDs are collected first because each removal shifts the array. Removing by a rising
    // index would skip the element that moves into the freed place.
    std::vector<UINT> ids;
    for (INT_PTR i = 0; i < m_paneControls.GetSize(); i++)
        ids.push_back(m_paneControls[i]->nID);
    for (UINT nID : ids)
        RemovePaneControl(nID);
}

void CVzStatusControlBar::EnablePaneControl(int nIndex, bool bEnable)
{
    if (nIndex < 0 || nIndex >= GetPaneCount())
        return;
    const UINT nID = GetItemID(nIndex);
    for (INT_PTR i = 0; i < m_paneControls.GetSize(); i++) {
        const _STATUSBAR_PANE_CTRL_* pControl = m_paneControls[i];
        // Dead windows are passed over, and the bar repaints only when a control was actually
        // switched.
        if (pControl->nID != nID || !::IsWindow(pControl->hWnd))
            continue;
        ::EnableWindow(pControl->hWnd, bEnable);
        if (m_hWnd != NULL) {
            Invalidate(TRUE);
            UpdateWindow();
        }
    }
}

void CVzStatusControlBar::RepositionPaneControls(bool bRedraw)
{
    if (m_hWnd == NULL)
        return;
    const int cxEdge = ::GetSystemMetrics(SM_CXEDGE);
    const bool bSeparators = IsPaneSeparatorDrawn();
    // A failed batch leaves hDWP null: the controls then move one by one.
    HDWP hDWP = ::BeginDeferWindowPos(int(m_paneControls.GetSize()));
    for (INT_PTR i = 0; i < m_paneControls.GetSize(); i++) {
        const _STATUSBAR_PANE_CTRL_* pControl = m_paneControls[i];
        const int nIndex = CommandToIndex(pControl->nID);
        // A control whose pane no longer exists is neither moved nor hidden here.
        if (nIndex < 0 || !::IsWindow(pControl->hWnd))
            continue;
        // With an edge of 2, a pane spanning 100 to 200 by 0 to 20 gives its control 102 to 198 by
        // 2 to 18 inside borders, and 102 to 198 by 1 to 19 otherwise.
        CRect rect = GetPaneDrawRect(nIndex);
        // Inside the pane's border, or flush with a separator-drawn pane's sides.
        if ((GetPaneStyle(nIndex) & SBPS_NOBORDERS) || bSeparators)
            rect.DeflateRect(cxEdge, 1);
        else
            rect.DeflateRect(cxEdge, cxEdge);
        // Each call may return a different handle, so the result has to replace the old one.
        if (hDWP != NULL)
            hDWP = ::DeferWindowPos(hDWP, pControl->hWnd, NULL, rect.left, rect.top, rect.Width(),
                                    rect.Height(), kPaneControlMoveFlags);
        else
            ::SetWindowPos(pControl->hWnd, NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                           kPaneControlMoveFlags);
    }
    if (hDWP != NULL)
        ::EndDeferWindowPos(hDWP);
    if (bRedraw) {
        Invalidate(TRUE);
        UpdateWindow();
    }
}

// ---- settings and colours ----

const CVzStatusControlBar::_ED_* CVzStatusControlBar::FindPaneSettings(int nIndex) const
{
    if (m_hWnd == NULL || nIndex < 0 || nIndex >= GetPaneCount())
        return nullptr;
    // The result points into the map, so use it at once and do not keep it. It is null when the
    // pane's ID has no settings.
    const CMap<UINT, UINT, _ED_, const _ED_&>::CPair* pPair = m_paneSettings.PLookup(GetItemID(nIndex));
    return pPair != nullptr ? &pPair->value : nullptr;
}

void CVzStatusControlBar::SetPaneSettings(UINT nID, const _ED_& settings)
{
    // Replaces earlier settings for the ID. The pane need not exist yet, since the lookup happens
    // when a pane is queried. Nothing is repainted here.
    m_paneSettings[nID] = settings;
}

UINT CVzStatusControlBar::GetPaneTextFormat(int nIndex) const
{
    const _ED_* pSettings = FindPaneSettings(nIndex);
    // A format of 0 in the settings stands for the bar's default.
    return pSettings != nullptr && pSettings->nTextFormat != 0 ? pSettings->nTextFormat
                                                               : m_nDefaultTextFormat;
}

CString CVzStatusControlBar::GetPaneTipText(int nIndex) const
{
    const _ED_* pSettings = FindPaneSettings(nIndex);
    return pSettings != nullptr ? pSettings->strTipText : CString();
}

COLORREF CVzStatusControlBar::GetPaneTextColor(int nIndex, bool bEnabled) const
{
    const _ED_* pSettings = FindPaneSettings(nIndex);
    // -1 is the answer for a pane without settings, as in GetPaneBkColor.
    if (pSettings == nullptr)
        return COLORREF(-1);
    return bEnabled ? pSettings->clrTextEnabled : pSettings->clrTextDisabled;
}

COLORREF CVzStatusControlBar::GetPaneBkColor(int nIndex) const
{
    const _ED_* pSettings = FindPaneSettings(nIndex);
    return pSettings != nullptr ? pSettings->clrBackground : COLORREF(-1);
}

void CVzStatusControlBar::SyncColors()
{
    CVzPaintManager* pTheme = GetBridgePaintManager();
    // Without a paint manager the colours cached earlier stay in use.
    if (pTheme == nullptr)
        return;
    const COLORREF clrBackground = pTheme->ColorByIndex(kColorBackground, this);
    const bool bChanged = clrBackground != m_clrBackground;
    m_clrBackground = clrBackground;
    m_clr1015 = pTheme->ColorByIndex(kColor1015, this);
    // An unthemed bar gets a border in the background colour, which makes it blend in.
    m_clrBorder = IsThemed() ? pTheme->ColorByIndex(COLOR_BTNSHADOW, this) : m_clrBackground;
    m_clrText = pTheme->ColorByIndex(COLOR_BTNTEXT, this);
    m_clrTextDisabled = pTheme->ColorByIndex(kColorTextDisabled, this);
    // Goes straight to the control's own window procedure, past this class's message map, and only
    // when the background really differs.
    if (bChanged && m_hWnd != NULL)
        DefWindowProc(SB_SETBKCOLOR, 0, LPARAM(m_clrBackground));
}

// ---- messages ----

BOOL CVzStatusControlBar::OnEraseBkgnd(CDC* pDC)
{
    // TRUE tells Windows the erasing is done, so a themed bar is not first filled by the control
    // and then painted over.
    if (IsThemed())
        return TRUE;
    return CStatusBar::OnEraseBkgnd(pDC);
}

void CVzStatusControlBar::OnSize(UINT nType, int cx, int cy)
{
    // The base class must lay out the panes first, because the controls are placed from the
    // resulting pane rectangles.
    CStatusBar::OnSize(nType, cx, cy);
    RepositionPaneControls(true);
}

LRESULT CVzStatusControlBar::OnSizeParent(WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = CStatusBar::OnSizeParent(wParam, lParam);
    ::RedrawWindow(m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    return lResult;
}

void CVzStatusControlBar::OnContextMenu(CWnd*, CPoint point)
{
    if (CVzControlBar::stat_IsFrameInHelpMode(this))
        return;
    const CVzCustomizeSite* pSite = CVzCustomizeSite::stat_FindForWindow(m_hWnd);
    if (pSite && pSite->IsCustomizeMode())
        return;
    CFrameWnd* pFrame = GetParentFrame();
    // A bar inside a floating mini frame uses the frame that owns the mini frame, since that is
    // passed on to fill the bars menu.
    if (pFrame && pFrame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)))
        pFrame = pFrame->GetParentFrame();
    if (!pFrame) {
        Default();
        return;
    }
    // The context-menu key gives (-1, -1): the menu opens at the cursor.
    if (point.x == -1 && point.y == -1) {
        POINT ptCursor = {};
        if (!::GetCursorPos(&ptCursor))
            return;
        point = ptCursor;
    }
    CWnd* pOwner = GetOwner();
    HWND hWndOwner = pOwner ? pOwner->m_hWnd : ::GetParent(m_hWnd);
    CVzPopupMenuWnd* pPopup =
        CVzPopupMenuWnd::stat_InstantiateForWindow(m_hWnd, RUNTIME_CLASS(CVzPopupMenuWnd), 0, 0);
    if (!pPopup)
        return;
    // The checks run in order: the root menu must exist before it is filled, and an empty menu is
    // not shown. Until stat_ShowBarMenu takes over, this method owns the pop-up and deletes it on
    // failure.
    if (!pPopup->CreateRootMenu(hWndOwner) ||
        !CVzDockBar::stat_FillBarsContextMenu(
            pFrame, pPopup, CVzControlBar::POPUP_MENU_EVENT_DATA::kStatusBarMenu, this, WM_CONTEXTMENU) ||
        pPopup->ItemGetCount() == 0) {
        delete pPopup;
        return;
    }
    if (hWndOwner)
        ::SetFocus(hWndOwner);
    CVzControlBar::stat_ShowBarMenu(pPopup, kBarsMenuTrackFlags, point);
}

void CVzStatusControlBar::OnCancelMode()
{
    if (CVzPopupMenuWnd::stat_IsTopMenuOpen())
        CVzPopupMenuWnd::stat_CloseOpenMenus();
    CancelToolTips();
    Default();
}

CVzPopupMenuTipWnd* CVzStatusControlBar::GetPaneTipWindow() const
{
    // A shape of 0 switches the toolkit's tips off, and OnToolHitTest then answers instead.
    return m_nTipShape != 0 ? CVzPopupMenuWnd::GetSite().GetTipWnd() : nullptr;
}

void CVzStatusControlBar::ShowPaneTip(CVzPopupMenuTipWnd* pTipWnd, const RECT& rcScreen, LPCTSTR lpszText)
{
    if (!pTipWnd || !lpszText || !*lpszText)
        return;
    pTipWnd->SetText(lpszText);
    pTipWnd->SetShapeKind(m_nTipShape);
    pTipWnd->ShowForRect(m_hWnd, rcScreen);
}

void CVzStatusControlBar::OnMouseMove(UINT, CPoint point)
{
    Default();
    // While a menu is open there is no tip window, which also skips the hit test.
    CVzPopupMenuTipWnd* pTipWnd = CVzPopupMenuWnd::stat_IsTopMenuOpen() ? nullptr : GetPaneTipWindow();
    const int nIndex = pTipWnd ? HitTestPane(point) : -1;
    if (nIndex < 0)
        return;
    const CString strTip = GetPaneTipText(nIndex);
    if (strTip.IsEmpty())
        return;
    CRect rcPane;
    GetItemRect(nIndex, rcPane);
    ClientToScreen(rcPane);
    ShowPaneTip(pTipWnd, rcPane, strTip);
}

INT_PTR CVzStatusControlBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    // With a tip shape the toolkit's tip window shows the pane tips (on mouse moves).
    if (CVzToolControlBar::g_bMenuTracking || CVzPopupMenuWnd::stat_IsTopMenuOpen() || m_hWnd == NULL ||
        !::IsWindow(m_hWnd) || m_nTipShape != 0)
        return -1;
    const int nIndex = HitTestPane(point);
    if (nIndex < 0)
        return -1;
    const UINT nID = GetItemID(nIndex);
    if (pTI != NULL) {
        CRect rect;
        GetItemRect(nIndex, rect);
        pTI->rect = rect;
        pTI->uId = nID;
        pTI->hwnd = m_hWnd;
        const CString strTip = GetPaneTipText(nIndex);
        // Without a stored tip text the tooltip control asks for the text by notification when it
        // needs it. A failed allocation falls back to the same route.
        if (strTip.IsEmpty()) {
            pTI->lpszText = LPSTR_TEXTCALLBACK;
        } else {
            // The framework frees the text with free() once the tip has it.
            const size_t nBytes = (size_t(strTip.GetLength()) + 1) * sizeof(TCHAR);
            pTI->lpszText = static_cast<LPTSTR>(malloc(nBytes));
            if (pTI->lpszText != NULL)
                memcpy(pTI->lpszText, LPCTSTR(strTip), nBytes);
            else
                pTI->lpszText = LPSTR_TEXTCALLBACK;
        }
    }
    return INT_PTR(nID);
}

void CVzStatusControlBar::OnSysColorChange()
{
    // The order matters: the paint manager refreshes before the command manager, which is handed
    // it, and SyncColors comes last so that it reads the new colours.
    Default();
    g_PaintManagerHolder.OnSysColorChange(this);
    g_CmdManager.OnSysColorChange(GetBridgePaintManager(), this);
    SyncColors();
}

void CVzStatusControlBar::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    Default();
    g_PaintManagerHolder.OnSettingChange(this, uFlags, lpszSection);
    g_CmdManager.OnSettingChange(GetBridgePaintManager(), this, uFlags, lpszSection);
    SyncColors();
}

LRESULT CVzStatusControlBar::OnDisplayChange(WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = Default();
    // The low word holds the width and the high word the height: 0x04380780 gives 0x0780 = 1920 by
    // 0x0438 = 1080. wParam carries the colour depth.
    const int cx = LOWORD(lParam), cy = HIWORD(lParam);
    g_PaintManagerHolder.OnDisplayChange(this, int(wParam), cx, cy);
    g_CmdManager.OnDisplayChange(GetBridgePaintManager(), this, int(wParam), cx, cy);
    return lResult;
}

LRESULT CVzStatusControlBar::OnThemeChanged(WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = Default();
    g_PaintManagerHolder.OnThemeChanged(this, wParam, lParam);
    g_CmdManager.OnThemeChanged(GetBridgePaintManager(), this, wParam, lParam);
    return lResult;
}

bool CVzStatusControlBar::IsSizeGripAllowed() const
{
    const CWnd* pParent = GetParent();
    // A bar without a parent passes this test; IsParentFrameResizable still has to agree before a
    // sizing corner is offered.
    return pParent == NULL || (pParent->GetStyle() & WS_THICKFRAME) != 0;
}

// Asks the frame itself for its tracking limits by sending WM_GETMINMAXINFO, with the structure
// filled in beforehand from the monitor's work area and the system minimums, so limits the frame
// leaves alone have sensible values.
bool CVzStatusControlBar::IsParentFrameResizable() const
{
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame == NULL || pFrame->IsZoomed())
        return false;
    CVzPaintManager::MONITORINFODATA monitor;
    CVzPaintManager::stat_QueryMonitorInfoForWnd(monitor, pFrame);
    const CRect rectWork(monitor.m_rcWorkArea);
    MINMAXINFO info = {};
    info.ptMaxSize = {rectWork.Width(), rectWork.Height()};
    info.ptMaxTrackSize = info.ptMaxSize;
    info.ptMaxPosition = rectWork.TopLeft();
    info.ptMinTrackSize = {::GetSystemMetrics(SM_CXMINTRACK), ::GetSystemMetrics(SM_CYMINTRACK)};
    // A handler of this message answers 0; any other result is taken as not resizable.
    if (pFrame->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info)) != 0)
        return false;
    // Room in one direction is enough. Limits of 136 by 39 and 1920 by 1040 pass, while a frame
    // fixed at 800 by 600 for both does not.
    return info.ptMinTrackSize.x < info.ptMaxTrackSize.x || info.ptMinTrackSize.y < info.ptMaxTrackSize.y;
}

LRESULT CVzStatusControlBar::OnNcHitTest(CPoint point)
{
    // A frame that cannot be sized now (maximised, fixed tracking sizes, no sizing border) gets no
    // sizing corner from its status bar.
    const bool bSizable = IsSizeGripAllowed() && IsParentFrameResizable();
    if (bSizable) {
        CRect rect;
        GetClientRect(rect);
        // The corner is as large as a scroll bar's width and height. With 17 for each and a client
        // area of 800 by 22, it covers x from 783 to 799 and y from 5 to 21.
        rect.left = rect.right - ::GetSystemMetrics(SM_CXVSCROLL);
        rect.top = rect.bottom - ::GetSystemMetrics(SM_CYVSCROLL);
        CPoint ptClient(point);
        ScreenToClient(&ptClient);
        // In a mirrored window client coordinates run from the right, so this corner appears at
        // the bottom left of the screen image and needs the matching hit code.
        if (rect.PtInRect(ptClient))
            return (GetExStyle() & WS_EX_LAYOUTRTL) ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
    }
    const LRESULT lResult = CStatusBar::OnNcHitTest(point);
    // The base class may still report its own grip, so any answer other than HTCLIENT becomes
    // HTCLIENT when the frame cannot be sized.
    return lResult != HTCLIENT && !bSizable ? HTCLIENT : lResult;
}
