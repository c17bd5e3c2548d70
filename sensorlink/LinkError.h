// The plain-text failure of the link and the device-database reader. The worker loop and the
// database loader catch it and turn its text into a link error, a status text or a message box;
// sensor expression functions throw it through the expression engine unchanged.
#pragma once

#include "framework/include/afx.h"

#include <stdexcept>
#include <string>

class CLinkError : public std::runtime_error
{
public:
    explicit CLinkError(const char* text) : std::runtime_error(text) {}
    explicit CLinkError(const std::string& text) : std::runtime_error(text) {}
    explicit CLinkError(const CString& text);

    // The text as the user interface shows it.
    CString GetText() const;
};
