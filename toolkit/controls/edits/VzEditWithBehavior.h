// An edit whose typing, deleting and pasting an input behaviour decides: the behaviour sees every
// character, Backspace and Delete, paste and loss of focus and sets the text and caret. The masked
// edit and the locale number and currency edits are built on it; grid editors derive from them.
// A rich-edit window is detected and prepared: its whole text is protected, so every change comes back
// as EN_PROTECTED and is recoloured, and its keys never paste formatted content.
#pragma once

#include <richedit.h>

#include "toolkit/controls/edits/VzEdit.h"

class CVzEditWithBehavior : public CVzEdit
{
    DECLARE_DYNAMIC(CVzEditWithBehavior)
public:
    class CBehaviorBase;
    class CBehaviorMasked;

    static constexpr BYTE kStateColorizing = 0x01;
    static constexpr BYTE kStateCutting = 0x02;

    virtual void TextSet(LPCTSTR lpszText);
    virtual void TextGet(CString& strText) const;
    virtual void TextGetTrimmed(CString& strText) const;
    virtual void TextColorize() {}
    // Answers 0: the change is allowed; anything but a format change is recoloured.
    virtual LRESULT OnProtectedChange(const ENPROTECTED& info);
    virtual void ReapplyBehavior();
    virtual void GetBehaviorValidText(CString& strText);
    virtual bool IsCharAcceptable(WCHAR) { return true; }

    // The edit-side paste: default paste, then the behaviour's valid form with the selection kept.
    LRESULT PasteDefault();
    bool IsColorizing() const { return (m_nBehaviorState & kStateColorizing) != 0; }
    bool IsRichEdit() const { return (GetOptions() & kOptRichEdit) != 0; }

    // Rich mode only, -1 = default: text and background colours by state.
    COLORREF m_clrTextNormal = COLORREF(-1), m_clrTextReadOnly = COLORREF(-1),
             m_clrTextDisabled = COLORREF(-1);
    COLORREF m_clrBackNormal = COLORREF(-1), m_clrBackReadOnly = COLORREF(-1),
             m_clrBackDisabled = COLORREF(-1);

protected:
    // Set by the concrete edits that are their own behaviour: it receives the edit's keys, characters,
    // focus loss and pastes.
    CBehaviorBase* m_pRoutedBehavior = nullptr;
    BYTE m_nBehaviorState = 0;

    void PreSubclassWindow() override;
    void PostNcDestroy() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // The protected default character format and colours of the rich set-up, applied to all text with
    // the selection kept; the caller holds the colouring bit.
    void ApplyRichDefaultFormat();
    // Gives one character range a text colour (rich mode).
    void ColorizeRange(LONG nStart, LONG nEnd, COLORREF clrText);
    // The text colour of the rich set-up for the edit's state.
    COLORREF RichTextColor() const;
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg LRESULT OnPaste(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCut(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnClear(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    void ApplyValidText(const CString& strValid);

private:
    // The rich keys: copy, cut and paste through the messages, never a formatted paste; true when taken.
    bool HandleRichClipboardKey(UINT message, WPARAM wParam);
    // Notifications, options, the OLE callback and the protected default format of a rich window.
    void SetUpRichEdit();
    CHARFORMATW MakeRichDefaultFormat() const;
    COLORREF RichBackgroundColor() const;
};

class CVzEditWithBehavior::CBehaviorBase
{
public:
    explicit CBehaviorBase(CVzEditWithBehavior* pOwner) : m_pOwner(pOwner) {}
    virtual ~CBehaviorBase() = default;

    virtual void GetValidText(CString& strText, bool bApply) = 0;
    virtual void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) = 0;
    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnKillFocus(CWnd* pNewWnd);
    virtual LRESULT OnPaste(WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefaultProcessing();
    virtual void Reapply();
    virtual bool IsCharAcceptable(WCHAR ch);

    // new = add | (old & ~remove); reapplies and answers true when the flags changed.
    bool ModifyFlags(DWORD dwAdd, DWORD dwRemove);
    DWORD GetFlags() const { return m_dwFlags; }
    void DefaultAndColorize();

protected:
    bool HasWindow() const { return m_pOwner != nullptr && m_pOwner->GetSafeHwnd() != NULL; }

    CVzEditWithBehavior* m_pOwner;
    DWORD m_dwFlags = 0;
};
