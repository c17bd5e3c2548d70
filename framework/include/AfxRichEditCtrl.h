// CRichEditCtrl: the rich edit control (version 2 and later, "RichEdit20W"), loaded on first use.
#pragma once

#include "framework/include/AfxWnd.h"

#include <richedit.h>

// Wraps a rich edit window by turning calls into edit and rich edit messages, with text,
// selection, formatting and undo history all held by the control. Messages are sent, not posted,
// so structures on the caller's stack stay valid until the control has used them. Create must
// succeed before the other calls can do anything useful.
class CRichEditCtrl : public CWnd
{
    DECLARE_DYNAMIC(CRichEditCtrl)
public:
    CRichEditCtrl() = default;
    // Loads the rich edit library when needed; FALSE when it is missing.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    BOOL CanUndo() const { return BOOL(SendMessage(EM_CANUNDO)); }
    BOOL CanRedo() const { return BOOL(SendMessage(EM_CANREDO)); }
    int GetLineCount() const { return int(SendMessage(EM_GETLINECOUNT)); }
    BOOL GetModify() const { return BOOL(SendMessage(EM_GETMODIFY)); }
    void SetModify(BOOL bModified = TRUE) { SendMessage(EM_SETMODIFY, bModified); }
    void GetSel(CHARRANGE& cr) const { SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&cr)); }
    void GetSel(long& nStartChar, long& nEndChar) const
    {
        // Zeroed first, so both results are 0 if no window fills it in.
        CHARRANGE cr = {};
        GetSel(cr);
        nStartChar = cr.cpMin;
        nEndChar = cr.cpMax;
    }
    void SetSel(long nStartChar, long nEndChar)
    {
        // Positions are character indices with the end excluded; 0 and -1 together select the
        // whole text.
        CHARRANGE cr = {nStartChar, nEndChar};
        SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&cr));
    }
    void SetSel(CHARRANGE& cr) { SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&cr)); }
    CString GetSelText() const;
    // By default the replacement cannot be undone; pass TRUE to keep it in the undo history.
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE)
    {
        SendMessage(EM_REPLACESEL, bCanUndo, reinterpret_cast<LPARAM>(lpszNewText));
    }
    // Zero restores the control's default limit; it does not mean unlimited.
    void LimitText(long nChars = 0) { SendMessage(EM_EXLIMITTEXT, 0, nChars); }
    long GetLimitText() const { return long(SendMessage(EM_GETLIMITTEXT)); }
    // The default -1 asks for the line holding the caret.
    int LineIndex(int nLine = -1) const { return int(SendMessage(EM_LINEINDEX, WPARAM(nLine))); }
    int LineLength(int nLine = -1) const { return int(SendMessage(EM_LINELENGTH, WPARAM(nLine))); }
    long LineFromChar(long nIndex) const { return long(SendMessage(EM_EXLINEFROMCHAR, 0, nIndex)); }
    // The message wants the horizontal amount in wParam and the lines in lParam, hence the swapped
    // order.
    void LineScroll(int nLines, int nChars = 0) { SendMessage(EM_LINESCROLL, WPARAM(nChars), nLines); }
    int GetFirstVisibleLine() const { return int(SendMessage(EM_GETFIRSTVISIBLELINE)); }
    long GetTextLength() const { return long(SendMessage(WM_GETTEXTLENGTH)); }
    DWORD GetDefaultCharFormat(CHARFORMAT& cf) const;
    DWORD GetSelectionCharFormat(CHARFORMAT& cf) const;
    BOOL SetDefaultCharFormat(CHARFORMAT& cf);
    BOOL SetSelectionCharFormat(CHARFORMAT& cf);
    BOOL SetWordCharFormat(CHARFORMAT& cf);
    DWORD GetParaFormat(PARAFORMAT& pf) const;
    BOOL SetParaFormat(PARAFORMAT& pf);
    COLORREF SetBackgroundColor(BOOL bSysColor, COLORREF cr)
    {
        // A nonzero bSysColor selects the system window colour and cr is then ignored.
        return COLORREF(SendMessage(EM_SETBKGNDCOLOR, bSysColor, cr));
    }
    DWORD GetEventMask() const { return DWORD(SendMessage(EM_GETEVENTMASK)); }
    // Replaces the whole mask and returns the old one; to add one event, combine its flag with
    // GetEventMask(), or the others stop being reported.
    DWORD SetEventMask(DWORD dwEventMask) { return DWORD(SendMessage(EM_SETEVENTMASK, 0, dwEventMask)); }
    BOOL SetReadOnly(BOOL bReadOnly = TRUE) { return BOOL(SendMessage(EM_SETREADONLY, bReadOnly)); }
    void SetRect(LPCRECT lpRect) { SendMessage(EM_SETRECT, 0, reinterpret_cast<LPARAM>(lpRect)); }
    void GetRect(LPRECT lpRect) const { SendMessage(EM_GETRECT, 0, reinterpret_cast<LPARAM>(lpRect)); }
    // The control calls the callback in es repeatedly before this returns, and leaves any error in
    // es.dwError, which is why es is not const.
    long StreamIn(int nFormat, EDITSTREAM& es)
    {
        return long(SendMessage(EM_STREAMIN, WPARAM(nFormat), reinterpret_cast<LPARAM>(&es)));
    }
    long StreamOut(int nFormat, EDITSTREAM& es)
    {
        return long(SendMessage(EM_STREAMOUT, WPARAM(nFormat), reinterpret_cast<LPARAM>(&es)));
    }
    long FindText(DWORD dwFlags, FINDTEXTEX* pFindText) const
    {
        // A match's range is written into pFindText->chrgText, and the result is -1 when nothing
        // is found.
        return long(SendMessage(EM_FINDTEXTEXW, dwFlags, reinterpret_cast<LPARAM>(pFindText)));
    }
    // The message answers 0 for success, so the negation makes TRUE mean that it worked.
    BOOL SetAutoURLDetect(BOOL bEnable = TRUE) { return !SendMessage(EM_AUTOURLDETECT, bEnable); }
    void EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }
    BOOL Undo() { return BOOL(SendMessage(EM_UNDO)); }
    BOOL Redo() { return BOOL(SendMessage(EM_REDO)); }
    void Clear() { SendMessage(WM_CLEAR); }
    void Copy() { SendMessage(WM_COPY); }
    void Cut() { SendMessage(WM_CUT); }
    void Paste() { SendMessage(WM_PASTE); }
    // Zero asks whether any format now on the clipboard can be pasted.
    BOOL CanPaste(UINT nFormat = 0) const { return BOOL(SendMessage(EM_CANPASTE, nFormat)); }
    void HideSelection(BOOL bHide, BOOL bPerm) { SendMessage(EM_HIDESELECTION, bHide, bPerm); }
};
