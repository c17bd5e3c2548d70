// What the function pages share: the meter-state message's values (the link's), the colour of their value
// displays, the reading of a typed number, and the report of a failed command.
#pragma once

#include "framework/include/afxwin.h"
#include "meter/TypedNumber.h"
#include "sensorlink/link/Link.h"

namespace pages {

// Value displays and highlights.
constexpr COLORREF kValueColor = RGB(0, 138, 201);
constexpr wchar_t kCommandFailedText[] = L"Command could not be executed.";
constexpr wchar_t kErrorCaption[] = L"Error";

// The typed number of a dialog's edit. Without one, false with the refusal that names the field:
// "ABC Target needs a number; "4OO" is none."
bool ReadFieldNumber(const CWnd& dialog, int id, const CString& field, double& value, CString& refusal);
// The window text of a dialog's control.
CString ControlText(const CWnd& dialog, int id);
// Puts a value the link polled into a dialog's edit, unless the user is at it: an edit with the focus,
// or one the user has changed since the program last wrote it, keeps its text (a rewrite would move
// the caret to the start, and what is typed next would go in front of the old text). False when the
// text was left as it is.
bool ShowPolledText(CWnd& dialog, int id, const CString& text);
// A control disabled while it holds the focus hands it to the dialog's next control first.
void EnableControl(CWnd& dialog, int id, bool bEnable);
bool IsControlEnabled(const CWnd& dialog, int id);
bool IsChecked(const CWnd& dialog, int id);
void SetChecked(CWnd& dialog, int id, bool bChecked);

// "Command could not be executed." under "Error" with the warning icon, owned by the page.
void ShowCommandFailed(const CWnd& page);
// The same box with the reason a write was refused below it, after a blank line; an empty reason
// shows the box alone.
void ShowCommandFailed(const CWnd& page, const CString& reason);

} // namespace pages
