// What the pickers' window tests share: a visible owner that records the pop-up list's registered
// messages, the theme the pop-ups paint with, and real input through the menu site's test clock.
#pragma once

#include "framework/include/afxwin.h"

#include <string>
#include <vector>

#include "toolkit/pickers/VzPopupInplaceListBox.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"

namespace PickerTest {

// The owner window and command target of the pop-ups; it keeps the registered messages it gets.
class COwnerWnd : public CWnd
{
public:
    std::vector<UINT> m_messages;
    // The ids of the commands a menu delivered (not the notifications of child controls).
    std::vector<UINT> m_commands;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// Sets the theme and the menu site's clock for a test, gives the owner the activation, and puts both
// back afterwards. Closing what is still open keeps one failing test from spoiling the next.
class CSession
{
public:
    CSession();
    ~CSession();
    COwnerWnd& Owner() { return m_owner; }

private:
    COwnerWnd m_owner;
    CVzPopupMenuSite::ClockProc m_pfnOldClock;
};

// Real input, each handed to the pop-up before the next.
void Keys(std::initializer_list<WORD> keys);
void MoveTo(POINT ptScreen);
void Press(POINT ptScreen);
void Release(POINT ptScreen);
void Click(POINT ptScreen);
// A click on a window that tracks its press in a loop of its own (a scroll bar's arrow).
void ClickTracked(POINT ptScreen);
// Runs a just-opened menu's show animation to its end: until its first step (a 30 ms timer a quick
// test can outrun) every paint is the picture the menu took when it was shown, hover looks and all.
// False when it did not end.
bool FinishShowing(CVzPopupMenuWnd& menu);
// A list entry drawn as its text on the window colour, or the highlight when selected (a draw hook).
bool DrawPlainEntry(CVzPopupInplaceListBox& list, LPVOID pCookie, LPDRAWITEMSTRUCT pDraw);
// The screen centre of a list entry.
POINT EntryCenter(CListBox& list, int nIndex);
// Writes what the screen shows inside the rectangle under the build tree; false on failure.
bool WritePicture(const RECT& rcScreen, const char* pszName);

} // namespace PickerTest
