// device_ComPort; see device_ComPort.h.
#include "sensorlink/link/device_ComPort.h"

#include "sensorlink/LinkUtil.h"

// Each constructor sets number and text together: port 4 gives "COM4", or "COM4 - Adapter" with
// the description "Adapter".
device_ComPort::device_ComPort() : m_port(0), m_text(L"UNDEFINED") {}

device_ComPort::device_ComPort(int port) : m_port(port), m_text(FormatString(L"COM%d", port)) {}

device_ComPort::device_ComPort(int port, const CString& description)
    : m_port(port), m_text(FormatString(L"COM%d - %s", port, description.GetString()))
{
}
