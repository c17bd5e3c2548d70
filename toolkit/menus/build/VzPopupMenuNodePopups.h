// What command-tree nodes that are not plain commands bring to their items: a combo field's list, a
// date field's calendar and an undo-redo node's list as drop-downs, and the text callbacks of fields.
// Each pop-up is made for the command target and wired to the node's customize site (VzMenuNodeSite.h):
// the site may supply the pop-up itself, its size and every list or calendar operation; without one the
// node's sizes and the default list drawing serve.
#pragma once

#include "framework/include/afxwin.h"

class CVzCustomizeCmdTreeNode;
class CVzPopupMenuWnd;

namespace VzPopupMenuNodePopups {

// Null when no pop-up could be made.
CVzPopupMenuWnd* CreateComboPopup(CVzCustomizeCmdTreeNode& node, HWND hWndCmdTarget);
CVzPopupMenuWnd* CreateDatePopup(CVzCustomizeCmdTreeNode& node, HWND hWndCmdTarget);
CVzPopupMenuWnd* CreateUndoRedoPopup(CVzCustomizeCmdTreeNode& node, HWND hWndCmdTarget);
// A field's text changes and its confirmed text go to the node's site; without one the confirmed text
// becomes the node's current text. The cookie is the node.
bool ValidateFieldText(CEdit* pEdit, LPVOID pCookie, LPCTSTR lpszOld, LPCTSTR lpszNew);
void CommitFieldText(CEdit* pEdit, LPVOID pCookie, LPCTSTR lpszText);
bool FieldEditMessage(LRESULT* pResult, UINT message, WPARAM wParam, LPARAM lParam, CEdit* pEdit, LPVOID pCookie);
// The list size the node asks for: its drop-down width (the field's width for -2, the default for -1)
// and its drop-down height, each falling back to the default when not positive.
SIZE NodeListSize(const CVzCustomizeCmdTreeNode& node, SIZE sizeDefault);

} // namespace VzPopupMenuNodePopups
