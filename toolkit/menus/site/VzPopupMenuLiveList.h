// Every live menu object of the process, and the holds that keep menus from fading out while their
// current item changes. Both belong to the user-interface thread.
#pragma once

#include <vector>

class CVzPopupMenuWnd;

namespace VzPopupMenuLiveList {

void Add(CVzPopupMenuWnd* pMenu);
void Remove(CVzPopupMenuWnd* pMenu);
// A copy: closing a menu found in the list may delete others.
std::vector<CVzPopupMenuWnd*> All();
bool Contains(const CVzPopupMenuWnd* pMenu);

void AddHold(const CVzPopupMenuWnd* pMenu);
void ReleaseHold(const CVzPopupMenuWnd* pMenu);
bool IsHeld(const CVzPopupMenuWnd* pMenu);

} // namespace VzPopupMenuLiveList
