// The key tips of a file menu's two bottom buttons (areas -6 and -7). The menu's opener gives them from
// its command node; in key-tip mode they show with the items' key tips, narrow with the same typed keys,
// and a completed tip chooses its button. They are kept beside the menu, by its address, until the menu
// is deleted.
#pragma once

#include "toolkit/menus/model/VzPopupMenuWnd.h"

namespace VzPopupMenuFileButtonKeyTips {

// What a typed key did to the buttons' key tips.
enum class Match
{
    None,
    Partial,
    Chosen
};

// Gives the area's button a copy of the key tip; an empty tip leaves the button without one.
void Assign(const CVzPopupMenuWnd& menu, int nArea, const CVzCustomizeCmdKeyTip& tip);
// The area's key-tip window when it is shown, else null.
CWnd* GetShownWnd(const CVzPopupMenuWnd& menu, int nArea);
// Shows each shown button's key tip that begins with the typed keys, at the bottom centre of the button,
// and hides the others; with bShow false hides them all.
void Show(CVzPopupMenuWnd& menu, bool bShow, const CVzCustomizeCmdKeyTip* pTyped, HDWP* phDwp);
// Offers the typed character to the shown key tips; a matching key is appended to the typed keys. On
// Chosen the button's tip was completed, the menu tree is closed (the menu may be deleted) and its
// owner told.
Match MatchChar(CVzPopupMenuWnd& menu, WCHAR ch, CVzCustomizeCmdKeyTip& typed);
// Forgets the menu's key tips and deletes their windows.
void Forget(const CVzPopupMenuWnd& menu);

} // namespace VzPopupMenuFileButtonKeyTips
