// The drop-downs of command-tree nodes that are not plain menus: a combo field's list, a date field's
// calendar and an undo-redo node's list. Each is made for the command target and wired to the node's
// customize site (VzMenuNodeSite.h): the site may supply the pop-up itself, its size and every list or
// calendar operation; without one the node's sizes and the default list drawing serve.
#pragma once

#include <afxwin.h>

class CVzCustomizeCmdTreeNode;
class CVzPopupMenuWnd;

namespace VzPopupMenuNodePopups {

// Null when no pop-up could be made.
CVzPopupMenuWnd* CreateComboPopup(CVzCustomizeCmdTreeNode& node, HWND hWndCmdTarget);
CVzPopupMenuWnd* CreateDatePopup(CVzCustomizeCmdTreeNode& node, HWND hWndCmdTarget);
CVzPopupMenuWnd* CreateUndoRedoPopup(CVzCustomizeCmdTreeNode& node, HWND hWndCmdTarget);
// The list size the node asks for: its drop-down width (the field's width for -2, the default for -1)
// and its drop-down height, each falling back to the default when not positive.
SIZE NodeListSize(const CVzCustomizeCmdTreeNode& node, SIZE sizeDefault);

} // namespace VzPopupMenuNodePopups
