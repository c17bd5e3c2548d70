// device_ComPort: one entry of the link's COM-port list as the connection settings show it: the
// port number, whether it is the maker's USB cable, and the display text.
#pragma once

#include "framework/include/afx.h"

class device_ComPort
{
public:
    device_ComPort();
    explicit device_ComPort(int port);
    device_ComPort(int port, const CString& description);

    int GetPort() const { return m_port; }
    bool IsCable() const { return m_cable; }
    void SetCable(bool cable) { m_cable = cable; }
    CString GetText() const { return m_text; }

private:
    int m_port;
    bool m_cable = false;
    CString m_text;
};
