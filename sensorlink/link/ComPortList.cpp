// CComPortList; see ComPortList.h.
#include "sensorlink/link/ComPortList.h"

#include "sensorlink/LinkUtil.h"
#include "sensorlink/link/ComPortEnum.h"

#include <algorithm>

// Holds the port list that the settings show and the configured port is resolved against. Rebuild
// fills it from the given sources, which SystemComPortSources binds to the real enumerations;
// MarkCablePort has to follow, because Rebuild drops the old entries with their marks. The lookups
// then search the list in order, and the first match wins.
CComPortSources SystemComPortSources()
{
    return CComPortSources{&EnumComPortsSetupApi, &EnumComPortsProbe};
}

void CComPortList::Rebuild(const CComPortSources& sources)
{
    m_ports.RemoveAll();
    std::vector<int> ports;
    std::vector<CString> descriptions;
    if (sources.enumSetupApi(ports, descriptions) && !ports.empty() && !descriptions.empty()) {
        // Entries are paired by index, so a surplus in the longer vector is dropped.
        const size_t count = std::min(ports.size(), descriptions.size());
        for (size_t i = 0; i < count; ++i)
            m_ports.Add(device_ComPort(ports[i], descriptions[i]));
        return;
    }
    // The first source may have left ports behind, for example without descriptions; they must not
    // mix with the probed ones.
    ports.clear();
    if (sources.enumProbe(ports) && !ports.empty()) {
        std::sort(ports.begin(), ports.end());
        for (int port : ports)
            m_ports.Add(device_ComPort(port));
        return;
    }
    // Nothing answered: offer the usual ports so the user can still pick one.
    for (int port = 1; port <= kFallbackPortCount; ++port)
        m_ports.Add(device_ComPort(port));
}

void CComPortList::MarkCablePort(int port)
{
    for (INT_PTR i = 0; i < m_ports.GetSize(); ++i) {
        if (m_ports[i].GetPort() == port) {
            m_ports[i].SetCable(true);
            return;
        }
    }
    device_ComPort cable(port);
    cable.SetCable(true);
    m_ports.Add(cable);
}

void CComPortList::CopyTo(CArray<device_ComPort>& target) const
{
    target.RemoveAll();
    for (INT_PTR i = 0; i < m_ports.GetSize(); ++i)
        target.Add(m_ports[i]);
}

// With COM3 and a cable on COM7 listed, -1 gives 7, 3 gives 3, and 5 or 0 gives -2.
int CComPortList::ResolvePort(int configuredPort) const
{
    for (INT_PTR i = 0; i < m_ports.GetSize(); ++i) {
        const device_ComPort& entry = m_ports[i];
        if (configuredPort == kCablePort ? entry.IsCable()
                                         : configuredPort > 0 && entry.GetPort() == configuredPort)
            return entry.GetPort();
    }
    return kNoPort;
}

CString CComPortList::GetPortText(int configuredPort) const
{
    if (configuredPort == kCablePort)
        return L"Quorvane cable";
    // Before the list is marked as built, a port above 0 gets its plain "COM" name.
    if (m_built) {
        for (INT_PTR i = 0; i < m_ports.GetSize(); ++i) {
            if (m_ports[i].GetPort() == configuredPort)
                return m_ports[i].GetText();
        }
    }
    return configuredPort > 0 ? FormatString(L"COM%d", configuredPort) : CString(L"Invalid");
}
