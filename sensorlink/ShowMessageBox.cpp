// The link's message box; see ShowMessageBox.h.
#include "sensorlink/ShowMessageBox.h"

#include <atomic>

namespace {

// Boxes come from the connection worker as well as the user-interface thread.
std::atomic<MessageBoxHandler> g_handler{nullptr};
std::atomic<MessageBoxShower> g_shower{nullptr};

} // namespace

int ShowMessageBox(HWND parent, LPCWSTR text, LPCWSTR caption, UINT style, int helpContext, int, int)
{
    if (MessageBoxHandler handler = g_handler.load())
        return handler(parent, text, caption, style);
    if (MessageBoxShower shower = g_shower.load())
        return shower(parent, text, caption, style, helpContext);
    // A box that cannot be shown has no one to tell; the caller ignores the answer anyway.
    return MessageBoxW(parent, text, caption, style);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler)
{
    return g_handler.exchange(handler);
}

MessageBoxShower SetMessageBoxShower(MessageBoxShower shower)
{
    return g_shower.exchange(shower);
}
