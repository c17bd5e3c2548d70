// CVzGridOleDropSource: the OLE drop source of a cell drag started in a grid window. The grid answers
// the begin-drag, continue and feedback questions through its OnDropSource hooks; the source shows
// its own cursors for no drop, copy and move, and remembers a drag cancelled with Escape.
#pragma once

#include "framework/include/afxole.h"

class CVzGridWnd;

class CVzGridOleDropSource : public COleDropSource
{
public:
    // Toolkit cursors: no drop (the remove cursor) and copy; a move shows the system's size-all cursor.
    static constexpr UINT kCursorNoDrop = 30290, kCursorCopy = 30764;
    static constexpr BYTE kFlagCancelledByEscape = 0x1;

    explicit CVzGridOleDropSource(CVzGridWnd& grid);
    ~CVzGridOleDropSource() override;
    CVzGridOleDropSource(const CVzGridOleDropSource&) = delete;
    CVzGridOleDropSource& operator=(const CVzGridOleDropSource&) = delete;

    BOOL OnBeginDrag(CWnd* pWnd) override;
    SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) override;
    SCODE GiveFeedback(DROPEFFECT dropEffect) override;

    // The framework's own answers, for the grid's hooks.
    BOOL DefaultBeginDrag(CWnd* pWnd) { return COleDropSource::OnBeginDrag(pWnd); }
    SCODE DefaultQueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState)
    {
        return COleDropSource::QueryContinueDrag(bEscapePressed, dwKeyState);
    }

    bool WasCancelledByEscape() const { return (m_nFlags & kFlagCancelledByEscape) != 0; }
    DROPEFFECT GetLastEffect() const { return m_lastEffect; }

private:
    CVzGridWnd& m_grid;
    // The no-drop cursor is the toolkit's raw remove cursor, made for this source; null when it could not be.
    HCURSOR m_hOwnedNoDrop;
    HCURSOR m_hCursorNoDrop;
    HCURSOR m_hCursorMove;
    HCURSOR m_hCursorCopy;
    DROPEFFECT m_lastEffect = DROPEFFECT_NONE;
    BYTE m_nFlags = 0;
};
