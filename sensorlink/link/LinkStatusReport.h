// CLinkStatusReport: the bus interfaces' report (errors, identification texts of an unknown meter)
// forwarded into the link's status, so that they are raised under the status lock.
#pragma once

#include "sensorlink/link/LinkStatus.h"
#include "sensorlink/protocols/LinkReport.h"

class CLinkStatusReport : public CLinkReport
{
public:
    explicit CLinkStatusReport(CLinkStatus& status) : m_status(status) {}

    void SetError(int code) override { m_status.SetError(code); }
    void SetUnknownDeviceText(int key, const CString& text) override
    {
        m_status.SetUnknownDeviceText(key, text);
    }

private:
    CLinkStatus& m_status;
};
