// The end of the process when the link cannot go on: a message box under a "Fatal error" caption,
// then exit code 1, as the main frame expects of a link that lost its worker.
#pragma once

#include "framework/include/afx.h"

inline constexpr const wchar_t* kFatalCaption = L"Fatal error";
inline constexpr const wchar_t* kErrorCreatingThread = L"Error creating worker thread";
inline constexpr const wchar_t* kErrorKillingThread = L"Error killing worker thread";

[[noreturn]] void ShowFatalErrorAndExit(const CString& text, const CString& caption);
