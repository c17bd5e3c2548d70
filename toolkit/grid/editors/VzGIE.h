// CVzGIE<T>: turns a toolkit control class into an in-place editor of a grid cell. It keeps the grid,
// the cell and where the cell stands, paints a margin (and a dark frame) around the control when the
// grid hosts it, offers every message to the cell before translating it, and deletes itself when its
// window is destroyed. The cell creates the editor; the grid keeps only its window handle.
#pragma once

#include "toolkit/grid/cells/model/GridCellPlace.h"
#include "toolkit/grid/cells/model/VzGridCell.h"
#include "toolkit/grid/windows/VzGridWnd.h"

template <class T> class CVzGIE : public T
{
public:
    // Margins round a grid-hosted editor: left, top, right, bottom.
    static constexpr int kHostedMarginLeft = 3, kHostedMarginOther = 2;
    // The child id of an editor control in the grid.
    static constexpr UINT kEditorControlId = 0x7FFE;
    // State bit: the edit has begun to end.
    static constexpr BYTE kStateEnding = 0x1;

    CVzGIE(HWND hWndParent, const GridCellPlace& place, CVzGridCell* pCell, const CRect& rcEditor,
           int nPrevColumn, int nPrevRow)
        : m_hWndParentAsked(hWndParent), m_pGrid(place.pGrid), m_pCell(pCell), m_place(place),
          m_nPrevColumn(nPrevColumn), m_nPrevRow(nPrevRow), m_rcEditor(rcEditor)
    {
        m_bFrame = !(pCell && (pCell->GetStyleEx() & kVzCellStyleExNoEditorFrame));
        if (IsHostedInGrid()) {
            m_rcMargins =
                CRect(kHostedMarginLeft, kHostedMarginOther, kHostedMarginOther, kHostedMarginOther);
            m_rcEditor.InflateRect(1, 1);
        }
        m_rcInitial = m_rcEditor;
    }

    // The colour that fills the margin; -1 for the grid's window colour.
    virtual COLORREF GetEditorBackgroundColor() const = 0;

    // The cell is offered the message until the editor begins to end; the control always decides.
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (!(m_nState & kStateEnding) && m_pCell && m_pCell->OnEditorMessage(m_place, *pMsg, this->m_hWnd))
            return TRUE;
        return T::PreTranslateMessage(pMsg);
    }

    // Each kind of editor hands its value to the cell its own way.
    virtual void EndEdit(bool bApply, UINT nKey) = 0;

    bool IsEnding() const { return (m_nState & kStateEnding) != 0; }
    const CRect& GetMargins() const { return m_rcMargins; }
    const CRect& GetEditorRect() const { return m_rcEditor; }
    bool HasFrame() const { return m_bFrame; }

protected:
    bool IsHostedInGrid() const
    {
        return !m_hWndParentAsked || (m_pGrid && m_hWndParentAsked == m_pGrid->GetSafeHwnd());
    }

    // The cell takes line breaks in its text.
    bool IsMultiLineCell() const
    {
        return m_pCell && (m_pCell->GetStyleEx() & (kVzCellStyleExWordBreak | kVzCellStyleExMultiLine)) != 0;
    }

    // The style of an edit window over the cell: multi-line where the cell breaks its text, aligned as
    // the cell draws it, read-only and password as asked.
    DWORD EditStyleForCell(bool bReadOnly, bool bPassword) const
    {
        const UINT nDrawFlags = m_pCell ? m_pCell->GetEditorDrawTextFlags(m_place, true, true, true) : 0;
        DWORD dwStyle = WS_CHILD;
        if ((nDrawFlags & DT_WORDBREAK) || IsMultiLineCell())
            dwStyle |= ES_MULTILINE | ES_AUTOVSCROLL;
        else
            dwStyle |= ES_AUTOHSCROLL;
        if (nDrawFlags & DT_RIGHT)
            dwStyle |= ES_RIGHT;
        else if (nDrawFlags & DT_CENTER)
            dwStyle |= ES_CENTER;
        if (bReadOnly)
            dwStyle |= ES_READONLY;
        if (bPassword)
            dwStyle |= ES_PASSWORD;
        return dwStyle;
    }

    // The cell's first colour entry of a kind, else its second, else the fallback (-1: the control's
    // own colour).
    static COLORREF stat_PickCellColor(COLORREF entry0, COLORREF entry1, COLORREF fallback)
    {
        for (const COLORREF clr : {entry0, entry1})
            if (clr != COLORREF(-1) && clr != CLR_INVALID)
                return clr;
        return fallback;
    }

    // Shown above its siblings, the margin measured anew.
    void ShowOnTop()
    {
        this->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0,
                           SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
    }

    // Each edit ends once: false when it has already begun to end.
    bool BeginEnding()
    {
        if (m_nState & kStateEnding)
            return false;
        m_nState |= kStateEnding;
        return true;
    }

    // The close of an edit: the grid learns the key that ended it, the cell hears of the end through
    // report(hWndEditor), and destroying the window deletes this object.
    template <class TReport> void FinishEdit(UINT nKey, TReport report)
    {
        const HWND hWnd = this->m_hWnd;
        if (m_pGrid)
            m_pGrid->SetEditorExitKey(nKey);
        report(hWnd);
        if (::IsWindow(hWnd))
            ::DestroyWindow(hWnd);
    }

    // The cell sees each message first until the edit begins to end (or to the last, bWhileEnding);
    // true when it answered it.
    bool OfferMessageToCell(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult,
                            bool bWhileEnding = false)
    {
        return (bWhileEnding || !(m_nState & kStateEnding)) && m_pCell &&
               m_pCell->OnEditorWindowProc(m_place, lResult, message, wParam, lParam, this->m_hWnd);
    }

    // The messages every in-place editor answers alike: it wants every key; losing the focus applies
    // the edit and a cancelled mode drops it, both except while the window is being made; the
    // application losing activation drops it. True when the message was answered.
    bool AnswerEditorMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
    {
        switch (message) {
        case WM_GETDLGCODE:
            lResult = DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTCHARS;
            return true;
        case WM_KILLFOCUS:
            lResult = CVzGIE::WindowProc(message, wParam, lParam);
            if (!m_bCreating)
                EndEdit(true, 0);
            return true;
        case WM_CANCELMODE:
            // Disabling the window while it is made sends one: that is no cancelled mode of the user's.
            if (!m_bCreating)
                EndEdit(false, 0);
            lResult = 0;
            return true;
        case WM_ACTIVATEAPP:
            if (!wParam)
                EndEdit(false, 0);
            lResult = 0;
            return true;
        default:
            return false;
        }
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_NCCALCSIZE: {
            RECT* pRect = reinterpret_cast<RECT*>(lParam);
            pRect->left += m_rcMargins.left;
            pRect->top += m_rcMargins.top;
            pRect->right -= m_rcMargins.right;
            pRect->bottom -= m_rcMargins.bottom;
            return 0;
        }
        case WM_NCPAINT:
            PaintMargin();
            return 0;
        default:
            return T::WindowProc(message, wParam, lParam);
        }
    }

    void PostNcDestroy() override
    {
        T::PostNcDestroy();
        // A window lost while it is being made leaves the object to the creating code, which deletes it
        // after its last use.
        if (!m_bCreating)
            delete this;
    }

    void PaintMargin()
    {
        CWindowDC dc(this);
        CRect rcWindow, rcClient;
        this->GetWindowRect(rcWindow);
        this->GetClientRect(rcClient);
        this->ClientToScreen(rcClient);
        if (rcClient == rcWindow)
            return;
        rcClient.OffsetRect(-rcWindow.left, -rcWindow.top);
        rcWindow.OffsetRect(-rcWindow.left, -rcWindow.top);
        dc.ExcludeClipRect(rcClient);
        COLORREF fill = GetEditorBackgroundColor();
        if (fill == COLORREF(-1))
            fill = m_pGrid ? m_pGrid->GetItemColor(COLOR_WINDOW) : ::GetSysColor(COLOR_WINDOW);
        dc.FillSolidRect(rcWindow, fill);
        if (m_bFrame && !m_rcMargins.IsRectNull()) {
            const COLORREF frame =
                m_pGrid ? m_pGrid->GetItemColor(COLOR_3DDKSHADOW) : ::GetSysColor(COLOR_3DDKSHADOW);
            dc.Draw3dRect(rcWindow, frame, frame);
        }
    }

    // The editor's own font, copied from the cell's font, else the grid's, else a stock one; false
    // when none could be made.
    bool MakeEditorFont()
    {
        bool bDeleteFont = false;
        HFONT hFont = m_pCell ? m_pCell->QueryFont(m_place, bDeleteFont) : nullptr;
        if (!hFont) {
            bDeleteFont = false;
            hFont = m_pGrid->GetItemFont();
        }
        if (!hFont)
            hFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
        if (!hFont)
            hFont = static_cast<HFONT>(::GetStockObject(SYSTEM_FONT));
        LOGFONT lf = {};
        const bool bFontRead = hFont && ::GetObject(hFont, sizeof(lf), &lf) == sizeof(lf);
        if (hFont && bDeleteFont)
            ::DeleteObject(hFont);
        return bFontRead && m_font.CreateFontIndirect(&lf);
    }

    // Tab hands the focus to the next control of the grid's dialog (Shift: the previous one); the
    // focus loss then ends the edit. A grid that is a pop-up window has no dialog to move in.
    void MoveDialogFocus()
    {
        const HWND hWndParent = this->m_hWnd ? ::GetParent(this->m_hWnd) : nullptr;
        if (!hWndParent || (::GetWindowLongW(hWndParent, GWL_STYLE) & WS_POPUP))
            return;
        if (const HWND hWndDialog = ::GetParent(hWndParent))
            ::SendMessage(hWndDialog, WM_NEXTDLGCTL, ::GetKeyState(VK_SHIFT) < 0 ? 1 : 0, 0);
    }

    // An arrow key leaves an inner cell for its neighbour when the grid allows it and the control
    // stands at that edge (bAtEdge, for Left and Right): the edit ends applying, the grid moves its
    // focus by the key and editing starts again there. False when the key stays with the control.
    bool LeaveByArrow(UINT nKey, LPARAM lParam, bool bAtEdge)
    {
        if (!m_pGrid || m_place.IsOuter() || ::GetKeyState(VK_CONTROL) < 0 || ::GetKeyState(VK_SHIFT) < 0)
            return false;
        const bool bHorz = nKey == VK_LEFT || nKey == VK_RIGHT;
        const DWORD dwGrid = m_pGrid->GetGridStyle();
        if (!(dwGrid & (bHorz ? CVzGridWnd::kEditorLeavesLeftRight : CVzGridWnd::kEditorLeavesUpDown)))
            return false;
        if ((bHorz ? m_pGrid->GetHorzScrollMode() : m_pGrid->GetVertScrollMode()) == CVzGridWnd::kModeVirtual)
            return false;
        if (bHorz && (!bAtEdge || (nKey == VK_LEFT && m_place.nColumn == 0) ||
                      (nKey == VK_RIGHT && m_place.nColumn >= m_pGrid->GetColumnCount() - 1)))
            return false;
        const HWND hWndParent = ::GetParent(this->m_hWnd);
        if (!hWndParent)
            return false;
        // This object is gone once the edit ends: only locals from here on.
        CVzGridWnd* pGrid = m_pGrid;
        const bool bRestart =
            !(dwGrid & (bHorz ? CVzGridWnd::kEditorNoRestartLeftRight : CVzGridWnd::kEditorNoRestartUpDown));
        const HWND hWndEditor = this->m_hWnd, hWndGrid = pGrid->GetSafeHwnd();
        EndEdit(true, nKey);
        ::SendMessage(hWndParent, WM_KEYDOWN, nKey, lParam);
        // Only a grid that survived the key, with this editor gone, edits again.
        if (bRestart && ::IsWindow(hWndGrid) && !::IsWindow(hWndEditor) &&
            CWnd::FromHandlePermanent(hWndGrid) == pGrid)
            pGrid->EditCellAt(-1, -1, 0, 0, nullptr);
        return true;
    }

    // The keys of an editor whose control has no text edges: Enter applies and Escape drops the edit,
    // Tab moves the dialog focus, and an arrow leaves at once where the grid allows. True when the
    // key was used; the editor may be gone then.
    bool HandleLeavingKey(WPARAM nKey, LPARAM lParam)
    {
        switch (nKey) {
        case VK_RETURN:
        case VK_ESCAPE:
            EndEdit(nKey == VK_RETURN, UINT(nKey));
            return true;
        case VK_TAB:
            MoveDialogFocus();
            return true;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
            return LeaveByArrow(UINT(nKey), lParam, true);
        default:
            return false;
        }
    }

    HWND m_hWndParentAsked = nullptr;
    CVzGridWnd* m_pGrid = nullptr;
    CVzGridCell* m_pCell = nullptr;
    GridCellPlace m_place;
    BYTE m_nState = 0;
    int m_nPrevColumn = -1, m_nPrevRow = -1;
    CRect m_rcEditor;
    CRect m_rcInitial;
    CRect m_rcMargins;
    CFont m_font;
    bool m_bFrame = true;
    bool m_bCreating = false;
};
