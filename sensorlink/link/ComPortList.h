// CComPortList: the link's list of the PC's COM ports with their display texts and the mark of
// the maker's USB cable. The link rebuilds it under the link lock for the connection settings and
// for ComConnect, and the worker looks up the configured port in it.
#pragma once

#include "sensorlink/link/device_ComPort.h"

#include "framework/include/afxtempl.h"

#include <vector>

// Where the ports come from; tests replace the system's enumerations.
struct CComPortSources
{
    bool (*enumSetupApi)(std::vector<int>& ports, std::vector<CString>& descriptions);
    bool (*enumProbe)(std::vector<int>& ports);
};
CComPortSources SystemComPortSources();

class CComPortList
{
public:
    static constexpr int kFallbackPortCount = 9;
    // The configured port that stands for the maker's cable, and the worker's "no port found".
    static constexpr int kCablePort = -1;
    static constexpr int kNoPort = -2;

    // Replaces the entries: the set-up API's ports with descriptions, else the probed ports, else
    // COM1 to COM9. The built flag is the caller's to set once the cable is marked.
    void Rebuild(const CComPortSources& sources);
    // Marks the first entry of the port as the cable, or appends one marked entry.
    void MarkCablePort(int port);
    void SetBuilt() { m_built = true; }
    bool IsBuilt() const { return m_built; }

    void CopyTo(CArray<device_ComPort>& target) const;
    // The configured port resolved against the list: the cable's port for -1, the entry's port
    // for a listed port above 0, else kNoPort.
    int ResolvePort(int configuredPort) const;
    // "Quorvane cable" for -1, the entry's text for a listed port, "COM%d" above 0, else "Invalid".
    CString GetPortText(int configuredPort) const;

private:
    CArray<device_ComPort> m_ports;
    bool m_built = false;
};
