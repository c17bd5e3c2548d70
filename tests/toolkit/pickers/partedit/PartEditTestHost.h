// What the part-based editors' tests share: a fixed locale served through the resource manager, a
// visible host window that records the change notifications (and may veto them), key presses with the
// modifier state the editors read, and pictures of an editor under the build tree.
#pragma once

#include "framework/include/afxwin.h"

#include <map>
#include <vector>

#include "toolkit/pickers/partedit/VzDurationWnd.h"
#include "tests/support/WindowTestHarness.h"

namespace PartEditTest {

// The locale items the editors read; the resource manager in force answers them while the scope lives.
class CScopedLocale
{
public:
    using Items = std::map<LCTYPE, CString>;
    // An English 24-hour locale with ":" and "/" and the month-day-year order, changed by the given items.
    explicit CScopedLocale(const Items& changes = {});
    ~CScopedLocale();
};

// One change notification as the host received it.
struct CNotice
{
    UINT nMessage = 0;
    CVzDurationWnd::CHANGING_NOTIFICATION record;
    LPARAM lParam = 0;
};

class CHostWnd : public CWnd
{
public:
    CHostWnd();
    ~CHostWnd() override;

    // The change-notification messages it records.
    std::vector<UINT> m_recordedMessages;
    std::vector<CNotice> m_notices;
    // Answered to every about-to-change notification.
    LRESULT m_nChangingAnswer = 0;
    std::vector<UINT> m_commands;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// Creates the editor as a visible child of the host at the rectangle, with the tab-stop style.
void CreateEditor(CVzDurationWnd& editor, CHostWnd& host, const RECT& rect, UINT nId = 100);

// A key press as the editor's window procedure sees it, with Ctrl or Shift held in this thread's key
// state for its duration.
void PressKey(CWnd& wnd, UINT nKey, bool bCtrl = false, bool bShift = false);
void PressKeys(CWnd& wnd, std::initializer_list<UINT> keys);

// The visible parts' and labels' texts joined in row order, as the user reads the row.
CString VisibleText(const CVzDurationWnd& editor);
// The visible row as its entries' texts, for checking single labels.
std::vector<CString> VisibleEntries(const CVzDurationWnd& editor);

using WindowTest::GetClipboardText;
using WindowTest::SetClipboardText;

// Paints the window through WM_PRINT and writes it as a PNG under the build tree's picture folder.
bool WritePicture(CWnd& wnd, const char* pszName);

} // namespace PartEditTest
