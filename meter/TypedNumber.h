// Reading a number the user typed into a field: the function pages' fields and the J58 parameter tree
// take a text only when it is one number, and name the field when it is not.
#pragma once

#include "framework/include/afx.h"

// A typed number: every "," counts as ".", white space may lead and follow. False when the text is not
// a number, has anything else after it or is too large for a double: such text is never written to the
// meter (it would otherwise go out as 0, or as the number it starts with).
bool ParseTypedNumber(const CString& text, double& value);
// The same, with the refusal that names the field when the text is no number:
// "ABC Target needs a number; "4OO" is none."
bool ReadTypedNumber(const CString& field, const CString& text, double& value, CString& refusal);

// The text a number was last typed as, so that a refusal echoes what the user typed ("1e20"), not the
// digits the number reads back as. The parsers above note every number they read; the last few are
// kept for the thread. Empty when the number was not typed lately.
void NoteTypedText(double value, const CString& text);
CString TypedTextOf(double value);
