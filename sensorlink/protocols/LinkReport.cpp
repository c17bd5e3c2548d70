/*
 * Holds the pointer to the report in use, with a recording report as the fallback.
 */
#include "sensorlink/protocols/LinkReport.h"

namespace {

CLinkReport s_recordingReport;
CLinkReport* s_report = &s_recordingReport;

} // namespace

void CLinkReport::Clear()
{
    m_errors.clear();
    m_unknownDeviceTexts.clear();
}

CLinkReport& TheLinkReport()
{
    return *s_report;
}

CLinkReport* InstallLinkReport(CLinkReport* report)
{
    CLinkReport* previous = s_report;
    s_report = report ? report : &s_recordingReport;
    // Null stands for the recording report, which passing null installs again.
    return previous == &s_recordingReport ? nullptr : previous;
}
