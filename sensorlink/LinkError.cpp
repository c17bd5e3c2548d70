/*
 * Keeps the failure text in the ANSI code page and widens it for display.
 */
#include "sensorlink/LinkError.h"

#include "sensorlink/LinkUtil.h"

CLinkError::CLinkError(const CString& text) : std::runtime_error(TextToAnsi(text)) {}

CString CLinkError::GetText() const
{
    return AnsiToText(what());
}
