// CStatusBarCtrl: the common status-bar control (parts with texts, borders, a minimum height).
// CStatusBar hands out its window as one.
#pragma once

#include "framework/include/afxwin.h"

// Puts typed calls over a status-bar window: each inline method packs its arguments into one SB_
// message and casts the reply back. Nothing about parts, texts or icons is stored here, so the
// control itself holds all that state and its window must exist before these calls are made. Panes
// are addressed by zero-based index, and SetParts decides which indexes exist.
class CStatusBarCtrl : public CWnd
{
    DECLARE_DYNAMIC(CStatusBarCtrl)
public:
    CStatusBarCtrl() = default;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    BOOL SetText(LPCTSTR lpszText, int nPane, int nType)
    {
        // Pane and drawing type share one WPARAM, the pane in the low byte: pane 2 with
        // SBT_NOBORDERS (0x0100) sends 0x0102.
        return BOOL(SendMessage(SB_SETTEXT, WPARAM(nPane | nType), reinterpret_cast<LPARAM>(lpszText)));
    }
    CString GetText(int nPane, int* pType = NULL) const;
    int GetTextLength(int nPane, int* pType = NULL) const;
    BOOL SetParts(int nParts, int* pWidths)
    {
        // The array holds right edges in client coordinates: {100, 250, -1} makes the second part
        // 150 pixels wide and runs the third to the window's edge.
        return BOOL(SendMessage(SB_SETPARTS, WPARAM(nParts), reinterpret_cast<LPARAM>(pWidths)));
    }
    int GetParts(int nParts, int* pParts) const
    {
        return int(SendMessage(SB_GETPARTS, WPARAM(nParts), reinterpret_cast<LPARAM>(pParts)));
    }
    // Horizontal border, vertical border, gap between parts.
    BOOL GetBorders(int* pBorders) const
    {
        return BOOL(SendMessage(SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(pBorders)));
    }
    void SetMinHeight(int nMin) { SendMessage(SB_SETMINHEIGHT, WPARAM(nMin)); }
    BOOL GetRect(int nPane, LPRECT lpRect) const
    {
        return BOOL(SendMessage(SB_GETRECT, WPARAM(nPane), reinterpret_cast<LPARAM>(lpRect)));
    }
    BOOL SetIcon(int nPane, HICON hIcon)
    {
        return BOOL(SendMessage(SB_SETICON, WPARAM(nPane), LPARAM(hIcon)));
    }
    HICON GetIcon(int nPane) const { return reinterpret_cast<HICON>(SendMessage(SB_GETICON, WPARAM(nPane))); }
    COLORREF SetBkColor(COLORREF cr) { return COLORREF(SendMessage(SB_SETBKCOLOR, 0, LPARAM(cr))); }
    BOOL IsSimple() const { return BOOL(SendMessage(SB_ISSIMPLE)); }
    void SetSimple(BOOL bSimple = TRUE) { SendMessage(SB_SIMPLE, WPARAM(bSimple)); }
};
