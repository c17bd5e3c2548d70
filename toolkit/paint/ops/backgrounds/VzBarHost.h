// The host whose background a transparent window shows in the Office looks: the nearest frame or
// top-level window, or a tool bar on the way to it that paints its own gradient behind its children.
#pragma once

#include "framework/include/afxwin.h"

namespace VzBarHost {

enum class Kind
{
    Plain,    // a frame or top-level window: the client-area background
    Floating, // a floating tool bar
    Docked,   // a docked tool bar (or one that counts as docked)
};

struct Host
{
    HWND hWnd = nullptr;
    Kind kind = Kind::Plain;
    bool bHorizontal = true;
};

// Walks up from the window (itself skipped); false when no host is found. With visual styles a floating
// tool bar is a plain host.
bool Find(HWND hWnd, bool bVisualStyles, Host& host);

} // namespace VzBarHost
