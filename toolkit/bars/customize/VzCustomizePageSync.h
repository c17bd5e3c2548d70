// What the customize dialog's pages share: handing the site's content message on to their children,
// and filling a command list from a category.
#pragma once

#include "framework/include/afxwin.h"

class CVzCustomizeCmdTreeNode;
class CVzCustomizeCommandListBox;

void VzCustomizeSyncChildren(CWnd& page, WPARAM wParam, LPARAM lParam);
// The category whose item data the selection holds (none without a selection), its commands shown in
// the list (one entry per child, redraw suspended) and the page's description emptied.
CVzCustomizeCmdTreeNode* VzCustomizeShowCategory(CWnd& page, DWORD_PTR dwSelectedData, bool bSelected,
                                                 CVzCustomizeCommandListBox& list);
