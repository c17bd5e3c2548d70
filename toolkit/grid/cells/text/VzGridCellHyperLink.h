// CVzGridCellHyperLink: a text cell that opens an address (its own link address, else its text) on a
// single click, Space, or Enter, and remembers that it was visited. It is underlined while hovered,
// shows a hand cursor over an address and never gets an in-place editor.
#pragma once

#include "toolkit/grid/cells/text/VzGridCellString.h"

class CVzGridCellHyperLink : public CVzGridCellString
{
    DECLARE_SERIAL(CVzGridCellHyperLink)
public:
    static constexpr COLORREF kVisitedColor = 0x800080;
    static constexpr COLORREF kLinkColor = 0xFF0000;
    static constexpr int kLinkColorEntry = 3;
    static constexpr UINT kHandCursorId = 30264;

    explicit CVzGridCellHyperLink(CVzGridDataProvider* pDataProvider = nullptr);

    // Visited colour, the two flags as one byte each, the address; the visited mark stays behind.
    void Serialize(CArchive& ar) override;
    // Link settings from another hyperlink cell (never the visited mark); from any other kind the
    // defaults with hover underlining off.
    void Assign(const CVzGridCell& other) override;
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }

    // ---- Look and input ----
    // Underlined while the mouse is over the cell, when asked to.
    HFONT QueryFont(const GridCellPlace& place, bool& bDelete) const override;
    // After the grid's theme and the colour for every state, the visited colour of a visited link.
    COLORREF GetTextColorForState(const GridCellPlace& place) const override;
    // A single left press opens the target (after the base, which may select or focus).
    bool OnClick(CVzGridWnd& grid, const GridHitInfo& hit, int nButton, int nEvent, UINT nKeyFlags) override;
    // Space released, or Enter released while the cell has no editor, opens the target.
    bool OnKey(CVzGridWnd& grid, int nKeyEvent, UINT nChar, UINT nRepeat, UINT nFlags) override;
    // The cell's cursor over a cell that has something to open.
    bool OnSetCursor(CVzGridWnd& grid, const GridHitInfo& hit) override;
    // A link is opened, never edited in place, whatever its style says.
    HWND CreateInplaceEditor(const GridCellPlace&, HWND, const CRect&, int, int) override { return nullptr; }
    // The cursor of that resource (the system's cursor of that number when no module has it); false
    // and the old cursor kept when there is none, or for -1.
    bool LoadCursorResource(UINT nId);

    // Tries the ways of opening in the order the address calls for; true unless all failed. A
    // disabled, hidden or empty cell opens nothing and answers true.
    virtual bool OpenLink(LPCTSTR pszAddress, int nVerb, bool bShowErrors);
    virtual bool OpenByInternetShortcut(LPCTSTR pszAddress, int nVerb, bool bShowErrors);
    virtual bool OpenByShellExecute(LPCTSTR pszAddress, int nVerb, bool bShowErrors);
    virtual bool OpenByHtmlCommand(LPCTSTR pszAddress, int nVerb, bool bShowErrors);

    // The trimmed link address, else the trimmed text; empty when there is nothing to open.
    CString GetTargetAddress() const;
    // Opens the target with the open verb and no error display; false when there is none or it failed.
    bool OpenTarget();

    COLORREF GetVisitedColor() const { return m_visitedColor; }
    void SetVisitedColor(COLORREF colour) { m_visitedColor = colour; }
    bool IsUnderlineOnHover() const { return m_bUnderlineOnHover; }
    void SetUnderlineOnHover(bool bUnderline) { m_bUnderlineOnHover = bUnderline; }
    bool IsTrackVisited() const { return m_bTrackVisited; }
    void SetTrackVisited(bool bTrack) { m_bTrackVisited = bTrack; }
    const CString& GetLinkAddress() const { return m_strLinkAddress; }
    void SetLinkAddress(LPCTSTR pszAddress) { m_strLinkAddress = pszAddress ? pszAddress : _T(""); }
    bool IsVisited() const { return m_bVisited; }
    // The visited colour while a visited link tracks it; -1 otherwise.
    COLORREF GetVisitedTextColor() const;

private:
    COLORREF m_visitedColor = kVisitedColor;
    bool m_bUnderlineOnHover = true;
    CString m_strLinkAddress;
    bool m_bTrackVisited = true;
    bool m_bVisited = false;
};
