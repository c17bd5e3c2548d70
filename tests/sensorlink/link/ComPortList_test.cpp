// The COM-port list: which port names count, where the entries come from (set-up API, probe,
// fallback), the cable mark, and the texts the status bar shows.
#include "sensorlink/link/ComPortEnum.h"
#include "sensorlink/link/ComPortList.h"

#include "tests/sensorlink/TestPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// A name counts when COM, in any case, is followed by digits up to its end. A missing number, a
// space or a trailing colon rules it out.
TEST(ComPortEnum, PortNames)
{
    const struct
    {
        const wchar_t* name;
        int port; // 0: skipped
    } rows[] = {
        {L"COM3", 3},  {L"com12", 12}, {L"CoM255", 255}, {L"PRN", 0}, {L"COM", 0},
        {L"COMx1", 0}, {L"COM1:", 0},  {L"LPT1", 0},     {L"", 0},    {L"COM 1", 0},
    };
    for (const auto& row : rows) {
        int port = 0;
        EXPECT_EQ(ParseComPortName(row.name, port), row.port != 0) << TextToAnsi(row.name);
        // For a refused name just the return value matters; what is left in port is not checked.
        if (row.port != 0) {
            EXPECT_EQ(port, row.port) << TextToAnsi(row.name);
        }
    }
    // The flag lets a colon pass between the digits, but an empty text is refused even with it.
    EXPECT_TRUE(IsDecimalText(L"12:30", true));
    EXPECT_FALSE(IsDecimalText(L"12:30", false));
    EXPECT_FALSE(IsDecimalText(L"", true));
}

// What the fake sources answer.
struct Sources
{
    // Static, so that the functions below can be handed to Rebuild without an object. The values
    // outlive a test, so each test sets the ones it depends on.
    static inline bool setupOk;
    static inline std::vector<int> setupPorts;
    static inline std::vector<CString> setupDescriptions;
    static inline std::vector<int> probePorts;

    static bool SetupApi(std::vector<int>& ports, std::vector<CString>& descriptions)
    {
        // The lists are filled even when the answer is a failure, which lets a row show that ports
        // from a failed call are dropped.
        ports = setupPorts;
        descriptions = setupDescriptions;
        return setupOk;
    }
    static bool Probe(std::vector<int>& ports)
    {
        ports = probePorts;
        return true;
    }
};

std::vector<CString> Texts(const CComPortList& list)
{
    CArray<device_ComPort> copy;
    list.CopyTo(copy);
    std::vector<CString> texts;
    for (INT_PTR i = 0; i < copy.GetSize(); ++i)
        texts.push_back(copy[i].GetText() + (copy[i].IsCable() ? L" [cable]" : L""));
    return texts;
}

TEST(ComPortList, RebuildFromTheBestSource)
{
    // In the first row port 5 has no description and is left out, and the order 3, 1 is kept. With
    // no descriptions at all the probe takes over, and its 9, 2 come out sorted as COM2, COM9. If
    // that is empty too, COM1 to COM9 are offered.
    struct Row
    {
        const char* name;
        bool setupOk;
        std::vector<int> setupPorts;
        std::vector<CString> setupDescriptions;
        std::vector<int> probePorts;
        std::vector<CString> expected;
    } rows[] = {
        {"set-up API",
         true,
         {3, 1, 5},
         {L"USB Serial", L"Port"},
         {9},
         {L"COM3 - USB Serial", L"COM1 - Port"}},
        {"set-up API without descriptions", true, {3}, {}, {9, 2}, {L"COM2", L"COM9"}},
        {"set-up API failed", false, {3}, {L"x"}, {7, 4}, {L"COM4", L"COM7"}},
        {"nothing at all",
         false,
         {},
         {},
         {},
         {L"COM1", L"COM2", L"COM3", L"COM4", L"COM5", L"COM6", L"COM7", L"COM8", L"COM9"}},
    };
    for (const Row& row : rows) {
        Sources::setupOk = row.setupOk;
        Sources::setupPorts = row.setupPorts;
        Sources::setupDescriptions = row.setupDescriptions;
        Sources::probePorts = row.probePorts;
        CComPortList list;
        list.Rebuild({&Sources::SetupApi, &Sources::Probe});
        EXPECT_EQ(Texts(list), row.expected) << row.name;
    }
}

TEST(ComPortList, CableMarkAndPortTexts)
{
    // Set-up ports left by an earlier test do no harm here, since a failed call makes Rebuild use
    // the probe.
    Sources::setupOk = false;
    Sources::probePorts = {3, 7};
    CComPortList list;
    list.Rebuild({&Sources::SetupApi, &Sources::Probe});
    EXPECT_EQ(list.GetPortText(3), CString(L"COM3")) << "an unbuilt list is not consulted";
    EXPECT_EQ(list.ResolvePort(-1), CComPortList::kNoPort);
    // Port 7 is in the list and gets the mark; 12 is not, so marking adds it as a new entry.
    list.MarkCablePort(7);
    list.MarkCablePort(12);
    list.SetBuilt();
    EXPECT_EQ(Texts(list), (std::vector<CString>{L"COM3", L"COM7 [cable]", L"COM12 [cable]"}));
    EXPECT_EQ(list.ResolvePort(-1), 7) << "the first cable entry";
    EXPECT_EQ(list.ResolvePort(3), 3);
    // Resolving needs an entry in the list, unlike the text: 44 is not listed either and still
    // reads COM44 below.
    EXPECT_EQ(list.ResolvePort(4), CComPortList::kNoPort);
    EXPECT_EQ(list.ResolvePort(0), CComPortList::kNoPort);

    const struct
    {
        int port;
        const wchar_t* text;
    } rows[] = {{-1, L"Quorvane cable"}, {3, L"COM3"},    {12, L"COM12"},
                {44, L"COM44"},          {0, L"Invalid"}, {-5, L"Invalid"}};
    for (const auto& row : rows)
        EXPECT_EQ(list.GetPortText(row.port), CString(row.text)) << "port " << row.port;
}

// The system's own enumerations answer without failing under any prefix; the probe always succeeds.
TEST(ComPortEnum, SystemEnumerationsAnswer)
{
    std::vector<int> ports;
    std::vector<CString> descriptions;
    // The result depends on the machine, so a refusal is accepted and no number of ports is
    // expected, just one description per port.
    if (EnumComPortsSetupApi(ports, descriptions)) {
        EXPECT_EQ(ports.size(), descriptions.size());
    }
    std::vector<int> probed;
    EXPECT_TRUE(EnumComPortsProbe(probed));
    EXPECT_TRUE(std::is_sorted(probed.begin(), probed.end()));
}

} // namespace
