// What the customize dialog's pages share: handing the site's content message on to their children,
// and filling a command list from a category.
#pragma once

#include "framework/include/afxwin.h"

class CVzCustomizeCmdTreeNode;
class CVzCustomizeCommandListBox;

void VzCustomizeSyncChildren(CWnd& page, WPARAM wParam, LPARAM lParam);
// Empties the list and adds one entry per child of the category (none without a category).
void VzCustomizeFillCommandList(CVzCustomizeCommandListBox& list, CVzCustomizeCmdTreeNode* pCategory);
