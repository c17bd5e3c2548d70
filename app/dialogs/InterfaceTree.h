// The interface tree of both connection dialogs: one checked root item per interface the link
// supports. The plain tree control stands here until the toolkit tree replaces it.
#pragma once

#include "framework/include/afxcmn.h"

// Rebuilds the items: one per supported interface bit, checked when the bit is set in the mask.
void FillInterfaceTree(CTreeCtrl& tree, DWORD mask);
// Sets or clears each item's bit by its check; bits without an item keep their values.
void ReadInterfaceTree(CTreeCtrl& tree, DWORD& mask);
