// CVzTMWI<>: a tab strip that follows the MDI child windows of its parent frame, one tab per document
// window (the item's data is the child's handle). It hooks the frame's MDI client: MDI notifications
// schedule a synchronisation on a short timer, and the client's non-client area becomes a border that
// opens towards the strip. The strip hides itself while no document is visible. Sections: creation and
// the MDI windows; synchronisation; overrides of the strip; the window procedure; the client hook.
#pragma once

#include "framework/include/afxwin.h"

#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/core/hooks/VzHookSink.h"
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/bars/tabs/VzTabStripMenu.h"
#include "toolkit/bars/tabs/VzTabWnd.h"
#include "toolkit/bars/commandbars/VzWindowIcon.h"

namespace VzMdiTabs {

// Margins of kWidth on every side but the open one (0 top, 1 bottom, 2 left, 3 right; -1 none open),
// as left, top, right and bottom.
inline CRect MarginsExcept(int nOpenSide, int nWidth)
{
    // The CRect carries four separate margins, not a rectangle. With nWidth 2, side 0 open gives
    // (2, 0, 2, 2), and -1 matches no side and gives 2 all round.
    return CRect(nOpenSide == 2 ? 0 : nWidth, nOpenSide == 0 ? 0 : nWidth, nOpenSide == 3 ? 0 : nWidth,
                 nOpenSide == 1 ? 0 : nWidth);
}

inline void Deflate(CRect& rect, const CRect& margins)
{
    rect.left += margins.left;
    rect.top += margins.top;
    rect.right -= margins.right;
    rect.bottom -= margins.bottom;
}

// The side of the strip facing the MDI client: the strip's orientation names where it lies.
inline int FacingSide(int nOrientation)
{
    // Flipping the lowest bit swaps 0 with 1 and 2 with 3, so a strip on top (0) faces the client
    // with its bottom (1).
    return nOrientation ^ 1;
}

// Grows the rectangle outwards on one side (0 top, 1 bottom, 2 left, 3 right).
inline void Extend(CRect& rect, int nSide, int nBy)
{
    // Every value outside 0 to 2 grows the right side, -1 included, so a caller whose side may be
    // -1 has to test it first.
    switch (nSide) {
    case 0:
        rect.top -= nBy;
        break;
    case 1:
        rect.bottom += nBy;
        break;
    case 2:
        rect.left -= nBy;
        break;
    default:
        rect.right += nBy;
        break;
    }
}

} // namespace VzMdiTabs

// Changes travel both ways between strip and client. From the client, OnHookWndMsg sees the MDI
// messages, updates the affected item at once and posts a tick that leads to SyncWithMdiChildren,
// which matches the whole item list to the client's children. From the strip, OnSelectionChange
// activates the chosen child and OnButtonClick posts a close or help command to it. m_bSyncing is
// raised while the strip follows the client, so that a change taken from there is not sent back.
template <class TBase> class CVzTMWI : public TBase, public CVzHookSink
{
public:
    using TAB_ITEM_INFO = typename TBase::TAB_ITEM_INFO;

    // Used for the real timer and for the WM_TIMER messages that PostSyncTick posts, so both take
    // the same path in WindowProc.
    static constexpr UINT_PTR kTimerSync = 3;
    static constexpr UINT kSyncTimerMs = 10;
    // The border round the strip and the MDI client, open between the two.
    static constexpr int kBorder = 2;
    static constexpr int kMdiIconSize = 16;

    CVzTMWI() { this->m_bExcludeFromFrameQuery = true; }

    // ---- Creation and the MDI windows ----

    bool IsMdiTabs() const override { return true; }

    // The parent must be the MDI frame, or a window holding an MDI client among its children.
    BOOL Create(CWnd* pParentWnd, const RECT& rect = CRect(0, 0, 0, 0), UINT nDlgCtrlID = UINT(-1),
                DWORD dwWindowStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                DWORD dwTabStyle = 0, CCreateContext* pContext = nullptr) override
    {
        // A new window waits through the start delay again.
        m_nSyncDelay = 0;
        if (!TBase::Create(pParentWnd, rect, nDlgCtrlID, dwWindowStyle, dwTabStyle, pContext))
            return FALSE;
        const HWND hWndClient = GetMdiClientHwnd();
        // Without a client there is nothing to hook or follow, and an already hooked client needs
        // no second hook; creation succeeds in both cases without starting the timer.
        if (!hWndClient || this->IsHookedToWindow(hWndClient))
            return TRUE;
        if (!this->SetupHookWndSink(hWndClient, false, true))
            return FALSE;
        // The timer repeats until SyncWithMdiChildren returns true, which gives the frame time to
        // finish its own start before the first pass.
        return this->SetTimer(kTimerSync, kSyncTimerMs, nullptr) != 0;
    }

    virtual HWND GetMdiFrameHwnd() const { return this->m_hWnd ? ::GetParent(this->m_hWnd) : nullptr; }

    virtual HWND GetMdiClientHwnd() const
    {
        const HWND hWndFrame = GetMdiFrameHwnd();
        if (!hWndFrame)
            return nullptr;
        // An MFC MDI frame knows its client. For another parent the direct children are searched
        // by class name, lower-cased and matched as a substring, so "MDIClient" and longer names
        // containing it are both found.
        if (auto* pFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, CWnd::FromHandlePermanent(hWndFrame)))
            return pFrame->m_hWndMDIClient;
        for (HWND hWnd = ::GetWindow(hWndFrame, GW_CHILD); hWnd; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
            TCHAR szClass[64] = {};
            ::GetClassName(hWnd, szClass, 64);
            CString sClass(szClass);
            sClass.MakeLower();
            if (sClass.Find(_T("mdiclient")) >= 0)
                return hWnd;
        }
        return nullptr;
    }

    // ---- Synchronisation ----

    virtual bool SyncWithMdiChildren()
    {
        // True tells the timer handler to stop, false to keep ticking. With m_nSyncDelayTicks at
        // 2, the first two calls raise the counter to 1 and 2 and return false, and the third does
        // the work. The counter then stays at 2, so later calls work at once until the window is
        // created anew.
        if (m_nSyncDelay < m_nSyncDelayTicks) {
            ++m_nSyncDelay;
            return false;
        }
        // A nested call or a tab drag ends the request instead of waiting; the next MDI message
        // that posts a tick starts another pass. Changing items during a drag would shift the
        // indices under it.
        if (m_bSyncing || this->IsItemDragging())
            return true;
        m_bSyncing = true;
        const HWND hWndFrame = GetMdiFrameHwnd(), hWndClient = GetMdiClientHwnd();
        const HWND hWndActive = hWndFrame && hWndClient ? ActiveChild(hWndFrame, hWndClient) : nullptr;
        // The walk below starts from the active child, so without one the items stay as they are.
        // The flag has to be lowered on this exit too, or the strip would stop following the
        // client and activating documents.
        if (!hWndActive) {
            m_bSyncing = false;
            return true;
        }
        const bool bClosable = IsClosable(hWndActive);
        // The strip has one close button state, and it follows the active document.
        if (bClosable)
            TBase::ModifyStyle(0, CVzTabWnd::kStyleEnableClose, false);
        else
            TBase::ModifyStyle(CVzTabWnd::kStyleEnableClose, 0, false);
        // Starting at the first sibling of the active child visits all the client's children,
        // hidden ones included. A child without an item gets one at the end of the list, hence the
        // index count - 1; known children keep their places, so the Z-order does not reorder the
        // tabs.
        for (HWND hWnd = ::GetWindow(hWndActive, GW_HWNDFIRST); hWnd; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
            // Hidden items are searched as well, otherwise a hidden document would get a second
            // tab.
            int nIndex = FindItemByHwnd(hWnd, -1, true, true);
            if (nIndex < 0) {
                this->InsertItemWithHIcon(_T(""), nullptr, false, 0, -1, LPARAM(hWnd), false);
                nIndex = this->GetItemCount() - 1;
            }
            if (hWnd == hWndActive)
                this->SelectItem(nIndex, true, false);
        }
        // The index advances only when the item stays. After item 1 of three is deleted, the
        // former item 2 is the new item 1 and must still be checked.
        for (int i = 0; i < this->GetItemCount();) {
            TAB_ITEM_INFO* pItem = this->GetItemAt(i);
            const HWND hWnd = HWND(pItem->GetData());
            if (!::IsWindow(hWnd)) {
                this->DeleteItems(i, 1, false);
                continue;
            }
            // The first argument removes flags and the second adds them. Only the active
            // document's item is updated; the others keep the flag they had.
            if (hWnd == hWndActive)
                pItem->ModifyItemStyleEx(bClosable ? CVzTabWnd::kItemExNoClose : 0,
                                         bClosable ? 0 : CVzTabWnd::kItemExNoClose);
            // IsWindowVisible also requires the parents to be visible, unlike the style bit that
            // OnQueryItemStyle reads.
            const bool bVisible = ::IsWindowVisible(hWnd) != FALSE;
            pItem->ModifyItemStyle(bVisible ? CVzTabWnd::kItemHidden : 0,
                                   bVisible ? 0 : CVzTabWnd::kItemHidden);
            ++i;
        }
        // Lowered before the refresh, since the items now match the children.
        m_bSyncing = false;
        const bool bResult = RefreshAfterSync();
        this->Invalidate();
        return bResult;
    }

    virtual bool RefreshAfterSync()
    {
        // OnSizeParentLayout may show or hide the strip. The frame has to lay out its bars again
        // only if that happened, so the style bit is compared before and after.
        const bool bWasVisible = (this->GetStyle() & WS_VISIBLE) != 0;
        OnSizeParentLayout();
        if (bWasVisible != ((this->GetStyle() & WS_VISIBLE) != 0))
            if (CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(GetMdiFrameHwnd())))
                pFrame->DelayRecalcLayout(TRUE);
        this->UpdateTabWnd(false);
        if (this->m_hWnd && this->RecalcLayout()) {
            this->Invalidate();
            this->UpdateWindow();
        }
        return true;
    }

    virtual int FindItemByHwnd(HWND hWnd, int nStartIndex, bool bIncludeVisible, bool bIncludeHidden) const
    {
        return this->FindItemByData(LPARAM(hWnd), nStartIndex, bIncludeVisible, bIncludeHidden);
    }

    // Called before the MDI client's non-client size is computed.
    virtual void OnCalcMdiClientMargins() {}

    // Extra parts of the MDI client's non-client area, through the theme.
    virtual void PaintMdiClientNcExtra(CDC& dc, const CRect& rcWindow, const CRect& rcClient,
                                       const CRect& rcInner, HWND hWndMdiClient)
    {
        g_PaintManagerHolder.GetPaintManager()->PaintMdiClientNcArea(dc, rcWindow, rcClient, rcInner,
                                                                     hWndMdiClient, this, 0);
    }

    // ---- Overrides of the strip ----

    void OnQueryItemStyle(const TAB_ITEM_INFO* pItem, DWORD& dwStyle) const override
    {
        // The hidden and disabled states are taken from the document window at each query,
        // overriding what the item stored. A missing or dead window leaves the style as passed in.
        const HWND hWnd = HWND(pItem->GetData());
        if (!this->m_hWnd || !hWnd || !::IsWindow(hWnd))
            return;
        const DWORD dwWindowStyle = DWORD(::GetWindowLong(hWnd, GWL_STYLE));
        dwStyle = (dwWindowStyle & WS_VISIBLE) ? (dwStyle & ~CVzTabWnd::kItemHidden)
                                               : (dwStyle | CVzTabWnd::kItemHidden);
        dwStyle = (dwWindowStyle & WS_DISABLED) ? (dwStyle | CVzTabWnd::kItemDisabled)
                                                : (dwStyle & ~CVzTabWnd::kItemDisabled);
    }

    void OnSizeParentLayout() override
    {
        if (!this->m_hWnd)
            return;
        const bool bVisible = (this->GetStyle() & WS_VISIBLE) != 0;
        // A frame in print preview or with an OLE item active in place shows neither the strip.
        CFrameWnd* pFrame = this->GetParentFrame();
        const bool bFrameBusy =
            CVzControlBar::stat_IsPrintPreviewMode(pFrame) || CVzControlBar::stat_IsOleInPlaceActive(pFrame);
        // The strip is hidden when it has no items, when none is visible or when the frame is
        // busy. Both branches return early if the strip is already in the wanted state, so the
        // client's frame is recalculated only after a real change.
        if (this->GetItemCount() == 0 || this->m_nVisibleItemCount == 0 || bFrameBusy) {
            this->m_nFirstVisibleIndex = this->m_nLastVisibleIndex = -1;
            if (!bVisible)
                return;
            this->SetWindowPos(nullptr, 0, 0, 0, 0,
                               SWP_HIDEWINDOW | SWP_NOSENDCHANGING | SWP_NOOWNERZORDER | SWP_NOMOVE |
                                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        } else {
            if (bVisible)
                return;
            // SWP_FRAMECHANGED brings a WM_NCCALCSIZE for the shown strip; while it was hidden,
            // WindowProc left that message to the base class.
            this->SetWindowPos(nullptr, 0, 0, 0, 0,
                               SWP_SHOWWINDOW | SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER |
                                   SWP_NOACTIVATE);
        }
        // The client's border opens towards a shown strip and closes behind a hidden one, even when the
        // strip took no room and the client keeps its size.
        if (const HWND hWndClient = GetMdiClientHwnd())
            ::SetWindowPos(hWndClient, nullptr, 0, 0, 0, 0,
                           SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // In customize mode the documents stay as they are: no tab click, selection or menu reaches them.
    bool OnSelectionChange(int nOldIndex, int nNewIndex, bool bBefore) override
    {
        if (IsTabStripInCustomizeMode(this->m_hWnd))
            return false;
        const bool bResult = TBase::OnSelectionChange(nOldIndex, nNewIndex, bBefore);
        const HWND hWndClient = GetMdiClientHwnd();
        HWND hWndItem = nNewIndex >= 0 ? HWND(this->GetItemData(nNewIndex)) : nullptr;
        // The child is activated after the change, and only if the change began in the strip. The
        // WM_MDIACTIVATE sent here comes back through OnHookWndMsg, which selects the same item
        // with m_bSyncing raised, so this test ends the circle.
        if (!bBefore && nNewIndex >= 0 && !m_bSyncing && !this->IsItemDragging() && ::IsWindow(hWndItem) &&
            hWndClient) {
            ::SendMessage(hWndClient, WM_SETREDRAW, FALSE, 0);
            // A child that is already active is not activated again.
            if (HWND(::SendMessage(hWndClient, WM_MDIGETACTIVE, 0, 0)) != hWndItem)
                ::SendMessage(hWndClient, WM_MDIACTIVATE, WPARAM(hWndItem), 0);
            ::SendMessage(hWndClient, WM_SETREDRAW, TRUE, 0);
            // Drawing was off while the child came to the front.
            ::RedrawWindow(hWndClient, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
        }
        // Runs in both phases, and also when the selection is cleared. It recalculates the
        // client's border and discards the old pixels, so nothing drawn for the previous document
        // is copied over.
        if (hWndClient && (nNewIndex < 0 || ::IsWindow(hWndItem)))
            ::SetWindowPos(hWndClient, nullptr, 0, 0, 0, 0,
                           SWP_FRAMECHANGED | SWP_NOCOPYBITS | SWP_NOACTIVATE | SWP_NOOWNERZORDER |
                               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
        return bResult;
    }

    bool OnButtonClick(int nCode, bool bDown, int nButton, UINT nFlags) override
    {
        if (nButton != CVzTabWnd::kButtonLeft || IsTabStripInCustomizeMode(this->m_hWnd))
            return false;
        const bool bResult = TBase::OnButtonClick(nCode, bDown, nButton, nFlags);
        const DWORD dwStyle = this->GetTabWndStyle();
        // A hit counts only while the strip's style enables that button.
        const bool bClose = nCode == CVzTabWnd::kHitClose && (dwStyle & CVzTabWnd::kStyleEnableClose);
        const bool bHelp = nCode == CVzTabWnd::kHitHelp && (dwStyle & CVzTabWnd::kStyleEnableHelp);
        TAB_ITEM_INFO* pSelected = this->GetSelectedItem();
        const HWND hWndChild = pSelected ? HWND(pSelected->GetData()) : nullptr;
        // The command goes to the selected document when the button is released. It is posted, not
        // sent, so this click has returned before the child closes and its item disappears.
        // WM_CANCELMODE is queued first to end any mouse tracking in the strip beforehand.
        if (!bDown && (bClose || bHelp) && ::IsWindow(hWndChild)) {
            POINT ptCursor = {};
            ::GetCursorPos(&ptCursor);
            this->PostMessage(WM_CANCELMODE);
            ::PostMessage(hWndChild, WM_SYSCOMMAND, bClose ? SC_CLOSE : SC_CONTEXTHELP,
                          MAKELPARAM(ptCursor.x, ptCursor.y));
        }
        return bResult;
    }

    // An item's close button closes the active document, whichever tab it sits on.
    void OnItemCloseButtonClick(int) override
    {
        // Passing false for bDown imitates the release, the phase in which OnButtonClick posts the
        // command.
        OnButtonClick(CVzTabWnd::kHitClose, false, CVzTabWnd::kButtonLeft, 0);
    }

    bool OnItemClick(int nIndex, bool bDown, int nButton, UINT nFlags) override
    {
        return nButton == CVzTabWnd::kButtonLeft && !IsTabStripInCustomizeMode(this->m_hWnd) &&
               TBase::OnItemClick(nIndex, bDown, nButton, nFlags);
    }

    bool TrackPressStart(int nButton, int nCode) override
    {
        return !IsTabStripInCustomizeMode(this->m_hWnd) && TBase::TrackPressStart(nButton, nCode);
    }

    bool TrackHoverStart(int nCode) override
    {
        return !IsTabStripInCustomizeMode(this->m_hWnd) && TBase::TrackHoverStart(nCode);
    }

    void OnItemInserted(int nIndex, TAB_ITEM_INFO* pItem) override
    {
        TBase::OnItemInserted(nIndex, pItem);
        // Only the first item can turn an empty strip into one worth showing. During a
        // synchronisation the refresh is left to the end of that pass.
        if (!m_bSyncing && !this->IsItemDragging() && this->GetItemCount() == 1)
            RefreshAfterSync();
    }

    void OnItemsRemoving(int nIndex, int nCount, bool bBefore) override
    {
        TBase::OnItemsRemoving(nIndex, nCount, bBefore);
        // The counterpart of the first insertion: only the step to zero items matters here, and
        // only once the removal is done.
        if (!bBefore && !m_bSyncing && !this->IsItemDragging() && this->GetItemCount() == 0)
            RefreshAfterSync();
    }

    void OnAllItemsRemoving(bool bBefore) override
    {
        TBase::OnAllItemsRemoving(bBefore);
        if (!bBefore && !m_bSyncing && !this->IsItemDragging())
            RefreshAfterSync();
    }

    CVzCmdIcon* OnQueryItemIcon(const TAB_ITEM_INFO* pItem) const override
    {
        const HWND hWnd = pItem ? HWND(pItem->GetData()) : nullptr;
        if (!hWnd || !::IsWindow(hWnd))
            return nullptr;
        // One member serves all items, so the returned pointer shows this document's icon only
        // until the next query.
        AssignWindowIcon(FindWindowIcon(hWnd), m_iconMdiChild, kMdiIconSize);
        return m_iconMdiChild.IsEmpty() ? nullptr : &m_iconMdiChild;
    }

    // The document's title with the frame's ":n" when it is one of several windows of the document, else
    // the window's text. Valid until the next query: one buffer serves every strip.
    LPCTSTR OnQueryItemText(const TAB_ITEM_INFO* pItem) const override
    {
        const HWND hWnd = pItem ? HWND(pItem->GetData()) : nullptr;
        if (!hWnd || !::IsWindow(hWnd))
            return nullptr;
        static CString s_sText;
        s_sText.Empty();
        // A child with an MFC object offers its document's title; for a document "Report" in
        // window 2 the text is "Report:2". A child without such an object leaves the buffer empty
        // for the fallback below.
        if (auto* pChild = DYNAMIC_DOWNCAST(CMDIChildWnd, CWnd::FromHandlePermanent(hWnd))) {
            CDocument* pDocument = pChild->GetActiveDocument();
            s_sText = pDocument ? pDocument->GetTitle() : pChild->GetTitle();
            if (!s_sText.IsEmpty() && pChild->m_nWindow > 0)
                s_sText.AppendFormat(_T(":%d"), pChild->m_nWindow);
        }
        if (s_sText.IsEmpty()) {
            const int nLength = ::GetWindowTextLength(hWnd);
            // The extra character in both calls is for the terminating null.
            if (nLength > 0) {
                ::GetWindowText(hWnd, s_sText.GetBuffer(nLength + 1), nLength + 1);
                s_sText.ReleaseBuffer();
            }
        }
        return s_sText;
    }

    // ---- The window procedure ----

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_WINDOWPOSCHANGING:
            // Forces a WM_NCCALCSIZE with every move or resize, so the margins match the current
            // orientation.
            reinterpret_cast<WINDOWPOS*>(lParam)->flags |= SWP_FRAMECHANGED;
            break;
        case WM_NCCALCSIZE:
            if (this->GetStyle() & WS_VISIBLE) {
                // With wParam set, lParam points to a structure whose first rectangle is the
                // proposed window; otherwise it points to a single rectangle. For a strip on top,
                // (0, 0, 200, 26) becomes (2, 2, 198, 24 + 2): the bottom stays at 26 because that
                // side meets the client.
                RECT& rc = wParam ? reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                                  : *reinterpret_cast<RECT*>(lParam);
                CRect rect(rc);
                VzMdiTabs::Deflate(
                    rect, VzMdiTabs::MarginsExcept(VzMdiTabs::FacingSide(this->GetOrientation()), kBorder));
                rc = rect;
                return 0;
            }
            break;
        case WM_NCPAINT:
            // Returning 0 without the base class keeps the default frame from being drawn over
            // this border.
            PaintStripBorder();
            return 0;
        case WM_CONTEXTMENU:
            // The casts to short keep the sign of the coordinates, which are negative on monitors
            // left of or above the primary one and are -1 for a menu opened by keyboard.
            if (!IsTabStripInCustomizeMode(this->m_hWnd) && !CVzControlBar::stat_IsFrameInHelpMode(this))
                ShowTabStripMenu(*this, GetMdiFrameHwnd(), CVzControlBar::POPUP_MENU_EVENT_DATA::kMdiTabsMenu,
                                 CPoint(short(LOWORD(lParam)), short(HIWORD(lParam))));
            return 0;
        case WM_TIMER:
            if (wParam == kTimerSync) {
                // A tick that arrives during a synchronisation stops the timer without starting
                // another pass. KillTimer does no harm when the tick was a posted one and no timer
                // runs.
                if (m_bSyncing || SyncWithMdiChildren())
                    this->KillTimer(kTimerSync);
                return 0;
            }
            break;
        default:
            break;
        }
        return TBase::WindowProc(message, wParam, lParam);
    }

    // ---- The client hook ----

    bool OnHookWndMsg(LRESULT& lResult, HWND hWndHooked, UINT nMessage, WPARAM& wParam,
                      LPARAM& lParam) override
    {
        // For the client, true means the message is finished with lResult as its answer, and false
        // lets it continue to the client's own procedure.
        if (hWndHooked != GetMdiClientHwnd())
            return CVzHookSink::OnHookWndMsg(lResult, hWndHooked, nMessage, wParam, lParam);
        switch (nMessage) {
        case WM_WINDOWPOSCHANGING:
            reinterpret_cast<WINDOWPOS*>(lParam)->flags |= SWP_FRAMECHANGED;
            break;
        case WM_NCCALCSIZE: {
            // Called first so that an override can set both margin rectangles before they are
            // used.
            OnCalcMdiClientMargins();
            RECT& rc = wParam ? reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                              : *reinterpret_cast<RECT*>(lParam);
            CRect rect(rc);
            // The border opens on the side where the strip lies, opposite to the strip's own open
            // side, so both draw as one frame. With a strip on top, (0, 0, 400, 300) becomes (2,
            // 0, 398, 298) before the two extra margins are taken off. A hidden strip gives -1 and
            // a border on all four sides.
            VzMdiTabs::Deflate(rect, VzMdiTabs::MarginsExcept(StripSide(), kBorder));
            VzMdiTabs::Deflate(rect, m_rcMdiClientMarginsA);
            VzMdiTabs::Deflate(rect, m_rcMdiClientMarginsB);
            rc = rect;
            lResult = 0;
            return true;
        }
        case WM_NCPAINT:
            PaintClientBorder(hWndHooked);
            lResult = 0;
            return true;
        case WM_MDIDESTROY: {
            const int nIndex = FindItemByHwnd(HWND(wParam), -1, true, true);
            if (nIndex >= 0) {
                // The item goes before the client destroys the window. The raised flag keeps a
                // selection change caused by the deletion from activating another child, and skips
                // the refresh in OnItemsRemoving.
                m_bSyncing = true;
                this->DeleteItems(nIndex, 1);
                m_bSyncing = false;
            }
            PostSyncTick();
            break;
        }
        case WM_MDICREATE:
        case WM_MDIREFRESHMENU:
            // The message is seen before the client acts on it, so a child being created does not
            // exist yet. The posted tick is handled later, when the walk can find it.
            PostSyncTick();
            break;
        case WM_MDIACTIVATE: {
            const int nIndex = FindItemByHwnd(HWND(wParam), -1, true, true);
            if (nIndex >= 0) {
                // The tab is selected at once, without waiting for the tick; the flag keeps
                // OnSelectionChange from sending a second activation.
                m_bSyncing = true;
                this->SelectItem(nIndex, true, true);
                m_bSyncing = false;
            }
            PostSyncTick();
            break;
        }
        default:
            break;
        }
        return false;
    }

    // Refilled by every icon query.
    mutable CVzCmdIcon m_iconMdiChild;
    // Raised while items or selection are being changed to match the client. Every path that
    // raises it has to lower it again.
    bool m_bSyncing = false;
    int m_nSyncDelay = 0;
    // Number of calls to SyncWithMdiChildren that are skipped after creation.
    int m_nSyncDelayTicks = 2;
    // Extra client margins beyond the border. A lies outside the frame that PaintClientBorder
    // fills; B lies inside it and separates rcFrame from rcInner.
    CRect m_rcMdiClientMarginsA{0, 0, 0, 0};
    CRect m_rcMdiClientMarginsB{0, 0, 0, 0};

protected:
    void PostNcDestroy() override
    {
        // Reset before the base call, because PostNcDestroy is where MFC windows commonly delete
        // themselves.
        m_nSyncDelay = 0;
        TBase::PostNcDestroy();
    }

    // The MDI client's side where the strip lies, -1 while the strip is hidden.
    int StripSide() const
    {
        return this->m_hWnd && (this->GetStyle() & WS_VISIBLE) ? this->GetOrientation() : -1;
    }

    void PostSyncTick()
    {
        // Posting defers the work until the current MDI message has been handled. Several queued
        // ticks are harmless, as each pass only matches the items to the children again.
        if (this->m_hWnd)
            this->PostMessage(WM_TIMER, kTimerSync, 0);
    }

    static HWND ActiveChild(HWND hWndFrame, HWND hWndClient)
    {
        // A parent that is not an MFC MDI frame is served by asking the client directly.
        if (auto* pFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, CWnd::FromHandlePermanent(hWndFrame))) {
            CMDIChildWnd* pActive = pFrame->MDIGetActive();
            return pActive ? pActive->m_hWnd : nullptr;
        }
        return HWND(::SendMessage(hWndClient, WM_MDIGETACTIVE, 0, 0));
    }

    // A child without a system menu, or whose close command is grayed or disabled, cannot be closed.
    static bool IsClosable(HWND hWndChild)
    {
        HMENU hSysMenu = ::GetSystemMenu(hWndChild, FALSE);
        if (!hSysMenu)
            return false;
        MENUITEMINFO info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_STATE;
        // A system menu without a close command makes the query fail, which also counts as not
        // closable.
        return ::GetMenuItemInfo(hSysMenu, SC_CLOSE, FALSE, &info) &&
               !(info.fState & (MFS_GRAYED | MFS_DISABLED));
    }

    // The window rectangle and the client area, both relative to the window's top-left corner.
    static bool NcRects(HWND hWnd, CRect& rcWindow, CRect& rcClient)
    {
        ::GetWindowRect(hWnd, &rcWindow);
        ::GetClientRect(hWnd, &rcClient);
        ::MapWindowPoints(hWnd, nullptr, reinterpret_cast<POINT*>(&rcClient), 2);
        // The client rectangle has to be shifted first, as the next line sets the window's corner
        // to zero. A window (100, 50, 300, 80) with client (102, 52, 298, 80) gives (0, 0, 200,
        // 30) and (2, 2, 198, 30).
        rcClient.OffsetRect(-rcWindow.TopLeft());
        rcWindow.OffsetRect(-rcWindow.TopLeft());
        // Equal rectangles mean there is no border area, and the callers then paint nothing.
        return rcWindow != rcClient;
    }

    void PaintStripBorder()
    {
        CRect rcWindow, rcClient;
        if (!NcRects(this->m_hWnd, rcWindow, rcClient))
            return;
        CWindowDC dcWindow(this);
        // The client area is clipped out so that painting the border does not cover the tabs. A
        // window DC has its origin at the window's corner, which is why NcRects gives relative
        // rectangles.
        dcWindow.ExcludeClipRect(rcClient);
        CVzMemoryDC dc(&dcWindow, &rcWindow);
        CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
        dc.FillSolidRect(rcWindow, pTheme->ColorByIndex(COLOR_3DFACE));
        // No border shows on the side that joins the MDI client.
        VzMdiTabs::Extend(rcWindow, VzMdiTabs::FacingSide(this->GetOrientation()), kBorder);
        // The rectangle now reaches 2 pixels beyond the window on the open side, so the border's
        // edge there falls outside and is not seen.
        pTheme->PaintTabNcBorder(dc, rcWindow, this, 0);
    }

    void PaintClientBorder(HWND hWndClient)
    {
        CRect rcWindow, rcClient;
        if (!NcRects(hWndClient, rcWindow, rcClient))
            return;
        CWnd* pClient = CWnd::FromHandle(hWndClient);
        CWindowDC dcWindow(pClient);
        dcWindow.ExcludeClipRect(rcClient);
        CVzMemoryDC dc(&dcWindow, &rcWindow);
        CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
        CRect rcFrame = rcWindow;
        // The outer margins A are taken off first, so the fill and the border below apply to what
        // remains.
        VzMdiTabs::Deflate(rcFrame, m_rcMdiClientMarginsA);
        dc.FillSolidRect(rcFrame, pTheme->ColorByIndex(COLOR_3DFACE));
        // If the client fills the whole frame, no room is left for extra parts.
        if (rcFrame != rcClient) {
            CRect rcInner = rcFrame;
            VzMdiTabs::Deflate(rcInner, m_rcMdiClientMarginsB);
            PaintMdiClientNcExtra(dc, rcFrame, rcClient, rcInner, hWndClient);
        }
        // Extend would treat -1 as the right side, so a hidden strip must skip it; the border then
        // closes on all four sides.
        if (StripSide() >= 0)
            VzMdiTabs::Extend(rcFrame, StripSide(), kBorder);
        pTheme->PaintTabNcBorder(dc, rcFrame, this, 0);
    }
};
