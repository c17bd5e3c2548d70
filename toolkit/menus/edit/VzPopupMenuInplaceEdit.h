// CVzPopupMenuWnd::CInPlaceEditWnd: the small text field at the end of a menu item, bound to a text
// buffer of the caller. It is created hidden with the menu, shown while the user types, checks every
// change with the item's validation callback and commits on Enter (the menu then closes); Escape and
// losing the focus put the buffer's text back.
#pragma once

#include "toolkit/menus/model/VzPopupMenuWnd.h"

class CVzPopupMenuWnd::CInPlaceEditWnd : public CEdit
{
public:
    static const UINT g_nMsgDeleteSelection, g_nMsgSelectAll;
    static constexpr BYTE kCommitted = 0x01;

    CInPlaceEditWnd(CString* pBuffer, MENUITEMDATA::ValidateProc pfnValidate, MENUITEMDATA::CommitProc pfnCommit,
                    MENUITEMDATA::MessageProc pfnMessage, LPVOID pCookie);
    ~CInPlaceEditWnd() override = default;

    // A hidden child of the menu over the rectangle, showing the buffer's text.
    bool Create(CVzPopupMenuWnd* pMenu, const RECT& rect, UINT nId);
    bool IsCommitted() const { return (m_nState & kCommitted) != 0; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override { delete this; }

private:
    // Lets the edit change its text, then puts the old text back when the validation refuses.
    LRESULT EditValidated(UINT message, WPARAM wParam, LPARAM lParam);
    void OnEnter();
    void OnEscape();
    CVzPopupMenuWnd* GetMenu() const;

    MENUITEMDATA::ValidateProc m_pfnValidate;
    MENUITEMDATA::CommitProc m_pfnCommit;
    MENUITEMDATA::MessageProc m_pfnMessage;
    LPVOID m_pCookie;
    CString* m_pBuffer;
    CString m_sSaved;
    BYTE m_nState = 0;
};
