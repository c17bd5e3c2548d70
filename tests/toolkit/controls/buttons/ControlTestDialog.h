// A modeless dialog built from a template for the control tests: it stays open whatever is clicked,
// records every WM_COMMAND it receives, and is shown active so that hover and keyboard paths run.
#pragma once

#include "framework/include/afxwin.h"

#include "tests/support/DialogTemplateBuilder.h"

#include <string>
#include <vector>

class CControlTestDialog : public CDialog
{
public:
    struct Notification
    {
        UINT nId;
        UINT nCode;
    };

    // Creates, shows and activates the dialog; false when it cannot be made or does not become the
    // foreground window.
    bool Open(const WindowTest::CDialogTemplateBuilder& builder);
    ~CControlTestDialog() override;

    // Posts the message to the control and runs the queue through the framework's pre-translation.
    void Post(UINT nId, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Moves the cursor over the control's client point and sends the mouse message there.
    void Mouse(UINT nId, UINT message, POINT ptClient);
    // Writes a picture of the dialog under the build tree; false when it cannot be taken or written.
    bool WritePicture(const std::string& name);

    int ClickCount(UINT nId) const;

    std::vector<Notification> m_log;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // A printed dialog shows its face colour behind the controls, as on the screen.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    void OnCancel() override {}

private:
    bool m_bLeftDown = false;
};
