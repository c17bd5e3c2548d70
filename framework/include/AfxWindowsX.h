// <windowsx.h>'s message crackers (GET_X_LPARAM and its kin) without its window macros named like
// class members (CWnd::SubclassWindow, CRgn::CopyRgn, tree items' GetNextSibling): those would
// rewrite a member call in every source compiled after it in the same translation unit.
#pragma once

#include <windows.h>
#include <windowsx.h>

#undef CopyRgn
#undef GetFirstChild
#undef GetFirstSibling
#undef GetLastSibling
#undef GetNextSibling
#undef GetPrevSibling
#undef SubclassDialog
#undef SubclassWindow
