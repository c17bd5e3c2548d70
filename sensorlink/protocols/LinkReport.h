// How the bus interfaces tell the link what went wrong and what an unknown meter said about
// itself: link error codes and the identification texts of an unknown meter. The link operations
// install a report that raises the codes under their status lock; until then (and in tests) the
// report keeps what it was told.
#pragma once

#include "framework/include/afx.h"

#include <map>
#include <vector>

// The link error codes the bus interfaces raise; the link operations own the texts.
namespace LinkErrorCode {
constexpr int kHardwareDriver = 1;     // "Hardware driver missing / error"
constexpr int kOpeningHardware = 3;    // "Error opening hardware"
constexpr int kConnectionLost = 5;     // "Connection to meter was lost"
constexpr int kInternalError = 7;      // "Internal program error"
constexpr int kComDriver = 8;          // "Com driver reported error"
constexpr int kUnknownMapAndType = 9;  // "Unknown map and type pair"
constexpr int kUnsupportedDevice = 10; // "Unsuported device (unknown product code)"
constexpr int kDefinitionFile = 11;    // "Could not load device definition file"
} // namespace LinkErrorCode

// Keys of the identification texts of an unknown meter.
namespace UnknownDeviceText {
constexpr int kMapOrPartNumber = 0;
constexpr int kTypeOrProductCode = 1;
constexpr int kSerialNumber = 2;
} // namespace UnknownDeviceText

class CLinkReport
{
public:
    virtual ~CLinkReport() = default;

    virtual void SetError(int code) { m_errors.push_back(code); }
    virtual void SetUnknownDeviceText(int key, const CString& text) { m_unknownDeviceTexts[key] = text; }

    const std::vector<int>& GetErrors() const { return m_errors; }
    const std::map<int, CString>& GetUnknownDeviceTexts() const { return m_unknownDeviceTexts; }
    void Clear();

private:
    std::vector<int> m_errors;
    std::map<int, CString> m_unknownDeviceTexts;
};

// The report the bus interfaces write to; a process-wide recording one until another is installed.
CLinkReport& TheLinkReport();
// Installs a report (null restores the recording one); returns the previous one, which the caller
// restores before the installed one dies.
CLinkReport* InstallLinkReport(CLinkReport* report);

inline void ReportLinkError(int code)
{
    TheLinkReport().SetError(code);
}
inline void ReportUnknownDeviceText(int key, const CString& text)
{
    TheLinkReport().SetUnknownDeviceText(key, text);
}
