// An edit whose typing, deleting and pasting an input behaviour decides: the behaviour sees every
// character, Backspace and Delete, paste and loss of focus and sets the text and caret. The masked
// edit and the locale number and currency edits are built on it; grid editors derive from them.
// Rich-edit windows are not prepared for colouring yet: the text is handled as plain edit text.
#pragma once

#include "VzEdit.h"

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
    virtual void ReapplyBehavior();
    virtual void GetBehaviorValidText(CString& strText);
    virtual bool IsCharAcceptable(WCHAR) { return true; }

    // The edit-side paste: default paste, then the behaviour's valid form with the selection kept.
    LRESULT PasteDefault();
    bool IsColorizing() const { return (m_nBehaviorState & kStateColorizing) != 0; }

protected:
    // Set by the concrete edits that are their own behaviour: it receives the edit's keys, characters,
    // focus loss and pastes.
    CBehaviorBase* m_pRoutedBehavior = nullptr;
    BYTE m_nBehaviorState = 0;

    void PostNcDestroy() override;
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg LRESULT OnPaste(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCut(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnClear(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    void ApplyValidText(const CString& strValid);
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
