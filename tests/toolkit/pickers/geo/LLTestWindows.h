// What the latitude/longitude tests share: a window that records the settings' changing notifications
// and answers them as a test tells it, settings without a window of their own, and the pictures.
#pragma once

#include "framework/include/afxwin.h"

#include <functional>
#include <vector>

#include "toolkit/pickers/VzLLBaseControlProperties.h"

namespace LLTest {

using Notification = CVzLLBaseControlProperties::CHANGING_NOTIFICATION;

// A visible top-level window at the given screen rectangle that keeps a copy of every notification.
class CRecorderWnd : public CWnd
{
public:
    bool Open(const RECT& rcScreen);
    std::vector<Notification> m_notifications;
    // The answer to each notification; 0 lets every change pass.
    std::function<LRESULT(const Notification&)> m_answer;
    // The notifications with the changed flag 1, as (longitude, latitude) after each.
    std::vector<std::pair<double, double>> Done() const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// Settings an opener hands to a drop-down; they tell nobody.
class CPlainSettings : public CVzLLBaseControlProperties
{
public:
    HWND GetControlWindow() const override { return nullptr; }
    HWND GetNotificationTarget() const override { return nullptr; }
};

// Writes a window's own painting (WM_PRINT) under the build tree's pickers pictures; false on failure.
bool WriteWindowPicture(HWND hWnd, const char* pszName);

} // namespace LLTest
