// The link's message box; see ShowMessageBox.h.
#include "ShowMessageBox.h"

#include <atomic>

namespace {

// Boxes come from the connection worker as well as the user-interface thread.
std::atomic<MessageBoxHandler> g_handler{nullptr};

} // namespace

int ShowMessageBox(HWND parent, LPCWSTR text, LPCWSTR caption, UINT style, int, int, int)
{
    if (MessageBoxHandler handler = g_handler.load())
        return handler(parent, text, caption, style);
    // A box that cannot be shown has no one to tell; the caller ignores the answer anyway.
    return MessageBoxW(parent, text, caption, style);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler)
{
    return g_handler.exchange(handler);
}
