// The meter store against the simulated QV210 and a scripted connection: rows from the meter-state
// events and the identity, the measured values and their changed rows, the connection refresh, the log
// rows, the graph settings round trip and the network address text.
#include "tests/app/AppTestSupport.h"
#include "tests/app/MeterInfoTestMeter.h"

#include "meter/MeterFunctions.h"
#include "app/meterinfo/MeterStore.h"
#include "app/shell/ProgramFolder.h"
#include "app/meterinfo/PropCheckList.h"
#include "app/meterinfo/PropSelect.h"
#include "toolkit/grid/cells/model/VzGridCell.h"
#include "toolkit/grid/property/model/VzPropertyValue.h"

namespace {

// OnMeterState acts on an event only when its check argument matches this value; the identity test
// sends 0x3218 instead and expects false.
constexpr LPARAM kCheck = CMeterStore::kMeterStateCheck;

// Every test gets new fakes and a new store, but the meter functions and their history come from
// GetMeterFunctions() and outlive the test, so whatever a test does to them has to be undone in
// TearDown.
class MeterStoreTest : public ::testing::Test
{
protected:
    // SetAppLink hands back the link it replaces. The store member is already constructed by now,
    // so it was built while the previous link was still installed.
    void SetUp() override { m_pPreviousLink = SetAppLink(&m_appLink); }
    // The order matters: the disconnect event and the history reset run while the fake link is
    // still installed, and the previous link goes back last. It must be back before the fixture's
    // members are destroyed, or the program would keep a pointer to a dead fake.
    void TearDown() override
    {
        GetMeterFunctions().OnMeterState(2);
        GetMeterFunctions().m_MeasHistory.Reset();
        SetAppLink(m_pPreviousLink);
    }

    // The event as the frame hands it on: the meter functions first, then the store.
    bool Event(int code, LPARAM check = kCheck)
    {
        GetMeterFunctions().OnMeterState(code);
        // Only the store sees the check value and only its answer is returned: true when the event
        // changed something to show, false when it was ignored or changed nothing.
        return m_store.OnMeterState(code, check);
    }
    CString Text(CMeterStore::PropId id) { return m_store.GetRow(id)->GetValueText(); }
    // The read-only state is a style bit of the row's value cell, not a property of the row
    // itself.
    bool ReadOnly(CMeterStore::PropId id)
    {
        return (m_store.GetRow(id)->GetValueCell()->GetStyle() & kVzCellStyleReadOnly) != 0;
    }
    // The cast is unchecked, so the id must belong to a check-list row, such as the error flags,
    // the scale locks or the log values.
    std::vector<CString> Checked(CMeterStore::PropId id)
    {
        std::vector<CString> names;
        static_cast<CPropCheckList*>(m_store.GetRow(id))->GetCheckedList(names);
        return names;
    }
    std::vector<CString> Names(CVzPropertyItem* pParent)
    {
        std::vector<CString> names;
        for (int i = 0; i < pParent->GetChildCount(); ++i)
            names.push_back(pParent->GetChildAt(i)->GetName());
        return names;
    }
    std::vector<CVzPropertyItem*> Changed()
    {
        std::vector<CVzPropertyItem*> changed;
        m_store.TakeChangedItems(changed);
        return changed;
    }

    CFakeAppLink m_appLink;
    CAppLink* m_pPreviousLink = nullptr;
    meterinfotest::MeterInfoLink m_meterLink;
    // Declared last, so it is constructed after both fakes and destroyed before them.
    CMeterStore m_store;
};

TEST_F(MeterStoreTest, BuildsItsCategoriesAndRowsInOrder)
{
    EXPECT_EQ(m_store.GetName(), L"Meter Info");
    EXPECT_EQ(Names(&m_store), (std::vector<CString>{L"Meter Values", L"Value Graph (Alt+g)", L"Log to file",
                                                     L"Connection", L"Meter information"}));
    // One entry per category in the order above: the log and connection categories start
    // collapsed, the other three expanded.
    const bool expanded[] = {true, true, false, false, true};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(m_store.GetChildAt(i)->GetFlagBit0(), expanded[i]) << i;
    EXPECT_EQ(Names(m_store.GetChildAt(1)),
              (std::vector<CString>{L"Display mode", L"Values", L"Zero of scale", L"Lock scale", L"Number of points"}));
    EXPECT_EQ(Names(m_store.GetChildAt(2)), (std::vector<CString>{L"Start/stop", L"Log file", L"On start",
                                                                  L"Save from", L"Values", L"Log file size"}));
    EXPECT_EQ(Names(m_store.GetChildAt(4)),
              (std::vector<CString>{L"Vendor Name", L"Product Code", L"Serial Number", L"Firmware", L"Type ID",
                                    L"Map Version", L"Network Address", L"Error Flags"}));
    EXPECT_EQ(Text(CMeterStore::kLogStartStop), L"Start");
    EXPECT_EQ(Text(CMeterStore::kLogOnStart), L"New file (timestamp)");
    for (CMeterStore::PropId id : {CMeterStore::kDisplayMode, CMeterStore::kGraphValues, CMeterStore::kErrorFlags})
        EXPECT_FALSE(ReadOnly(id)) << id;
    // These rows are read-only while no meter is known. The network address becomes editable once
    // a meter that allows it connects, which the next test checks.
    for (CMeterStore::PropId id : {CMeterStore::kVendorName, CMeterStore::kMeterAddress, CMeterStore::kNumberOfPoints})
        EXPECT_TRUE(ReadOnly(id)) << id;
}

TEST_F(MeterStoreTest, MeterStateEventsFillAndEmptyTheIdentityAndMeasuredRows)
{
    EXPECT_FALSE(m_store.OnMeterState(1, 0x3218)) << "another check value";
    EXPECT_TRUE(Event(1));
    const struct
    {
        CMeterStore::PropId id;
        const wchar_t* text;
    } identity[] = {{CMeterStore::kVendorName, L"Quorvane AB"}, {CMeterStore::kProductCode, L"QV210"},
                    {CMeterStore::kSerialNumber, L"0012D687"},  {CMeterStore::kTypeId, L"000101"},
                    {CMeterStore::kMapVersion, L"10"},          {CMeterStore::kFirmware, L"2.50"},
                    {CMeterStore::kMeterAddress, L"15"}};
    for (const auto& row : identity)
        EXPECT_EQ(Text(row.id), row.text) << row.id;
    EXPECT_FALSE(ReadOnly(CMeterStore::kMeterAddress)) << "the QV210's address is writable";
    // Four flags are listed but only the two set in the simulated meter's status are checked; the
    // list shows clear flags as well.
    EXPECT_EQ(Checked(CMeterStore::kErrorFlags), (std::vector<CString>{L"Err_Fatal", L"Err_Temperature"}));
    auto* pFlags = static_cast<CPropCheckList*>(m_store.GetRow(CMeterStore::kErrorFlags));
    EXPECT_EQ(pFlags->GetCount(), 4);

    // One row per display value, in the link's order, with the value's formatted text.
    CVzPropertyItem* pValues = m_store.GetMeterValuesCategory();
    std::vector<CMeasData> values;
    m_meterLink.GetDisplayValues(values);
    // Without this an empty list would let the loop below pass with nothing compared. The child
    // count is asserted too, because the loop uses the same index for both lists.
    ASSERT_FALSE(values.empty());
    ASSERT_EQ(pValues->GetChildCount(), static_cast<int>(values.size()));
    for (size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(pValues->GetChildAt(static_cast<int>(i))->GetName(), values[i].m_name);
        EXPECT_EQ(pValues->GetChildAt(static_cast<int>(i))->GetValueText(), values[i].FormatValue(false));
        EXPECT_TRUE(pValues->GetChildAt(static_cast<int>(i))->IsModified()) << "measured values always are";
    }
    // This pointer is used again after the next values arrive, so the test also shows that a value
    // event updates the row in place and does not build a new one.
    CVzPropertyValue* pCo2 = m_store.GetMeasuredRow(L"CO2_Value");
    ASSERT_NE(pCo2, nullptr);
    EXPECT_EQ(pCo2->GetValueText(), L"450");

    // New values: only the rows whose text changed; unchanged values and flags report nothing.
    EXPECT_FALSE(Event(3));
    EXPECT_TRUE(Changed().empty());
    // The value is sent high byte first: 0x01 * 256 + 0xF4 = 256 + 244 = 500, the text expected
    // below in place of 450.
    metertest::Feed(m_meterLink.Map(), 0x06, {0x01, 0xF4});
    // The new status word drops Err_Fatal and keeps Err_Temperature, so the flags row changes as
    // well.
    metertest::Feed(m_meterLink.Map(), 0x00, {0x00, 0x04});
    EXPECT_TRUE(Event(3));
    const std::vector<CVzPropertyItem*> changed = Changed();
    EXPECT_EQ(pCo2->GetValueText(), L"500");
    // The comparison is by pointer and in order: the flags row is reported before the measured
    // rows, and no other measured row is in the list.
    EXPECT_EQ(changed, (std::vector<CVzPropertyItem*>{pFlags, pCo2}));
    EXPECT_EQ(Checked(CMeterStore::kErrorFlags), std::vector<CString>{L"Err_Temperature"});

    // Losing the meter empties the identity, removes the measured rows and the flags.
    m_meterLink.m_bHasMeter = false;
    EXPECT_TRUE(Event(2));
    for (const auto& row : identity) {
        EXPECT_EQ(Text(row.id), L"") << row.id;
        EXPECT_TRUE(ReadOnly(row.id)) << row.id;
    }
    EXPECT_EQ(pValues->GetChildCount(), 0);
    // Looked up by name again, since the row behind pCo2 has left the category.
    EXPECT_EQ(m_store.GetMeasuredRow(L"CO2_Value"), nullptr);
    EXPECT_EQ(pFlags->GetCount(), 0);
}

TEST_F(MeterStoreTest, AnUnknownMeterShowsWhatWasReadWhileProbing)
{
    // The three texts are the map version, the type id and the serial number, in that order. The
    // store shows each with " ?" after it to mark it as unconfirmed.
    m_appLink.m_unknownDevice[0] = L"12";
    m_appLink.m_unknownDevice[1] = L"000777";
    m_appLink.m_unknownDevice[2] = L"00ABCDEF";
    // Sent straight to the store and not through Event, so the meter functions take no part.
    EXPECT_TRUE(m_store.OnMeterState(4, kCheck));
    EXPECT_EQ(Text(CMeterStore::kSerialNumber), L"00ABCDEF ?");
    EXPECT_EQ(Text(CMeterStore::kTypeId), L"000777 ?");
    EXPECT_EQ(Text(CMeterStore::kMapVersion), L"12 ?");
    EXPECT_EQ(Text(CMeterStore::kVendorName), L"");
}

TEST_F(MeterStoreTest, TheConnectionRefreshFollowsTheLinkState)
{
    CMeasHistory& history = GetMeterFunctions().m_MeasHistory;
    // These details appear in the rows as ModBus, address 254, COM3 and 1000 ms.
    m_appLink.m_connectionDetails = {2, 254, 3, 1000};
    // Each row: the state, the address the link reports, the expected rows 7 to 11 and whether any
    // row changed.
    const struct
    {
        int state;
        int address;
        const wchar_t* rows[5];
        // The details are read when the link goes from disconnected to connected. Going from state
        // 1 to 2 changes nothing, and in the fourth step the new address 17 is not picked up: the
        // row keeps 254.
        bool changed;
    } steps[] = {{0, 254, {L"", L"", L"", L"", L""}, true},
                 {1, 254, {L"ModBus", L"COM3", L"254", L"Locked", L"1000 ms"}, true},
                 {2, 254, {L"ModBus", L"COM3", L"254", L"Locked", L"1000 ms"}, false},
                 {2, 17, {L"ModBus", L"COM3", L"254", L"Locked", L"1000 ms"}, false},
                 {0, 17, {L"", L"", L"", L"", L""}, true},
                 {0, 17, {L"", L"", L"", L"", L""}, false}};
    int index = 0;
    for (const auto& step : steps) {
        m_appLink.m_connectionInfo = step.state;
        m_appLink.m_connectionDetails.address = step.address;
        EXPECT_EQ(m_store.RefreshConnection(), step.changed) << "step " << index;
        // Relies on the five ids from kInterface being consecutive, in the order interface, port,
        // address, synchronisation, refresh time.
        for (int row = 0; row < 5; ++row)
            EXPECT_EQ(Text(static_cast<CMeterStore::PropId>(CMeterStore::kInterface + row)), step.rows[row])
                << "step " << index << " row " << row;
        ++index;
    }
    // The number of points: those the graph shows and those the history holds.
    history.m_series[L"CO2_Value"].m_samples.assign(120, 1.0f);
    // 60 points shown out of the 120 samples just stored gives "60 (120)".
    history.m_shownSamples = 60;
    EXPECT_TRUE(m_store.RefreshConnection());
    EXPECT_EQ(Text(CMeterStore::kNumberOfPoints), L"60 (120)");
    // The interface without a COM port shows no port.
    m_appLink.m_connectionInfo = 1;
    // The last step left the link disconnected, so this connection reads the details afresh. The
    // port number is still 3, but the I2C interface leaves the port row empty.
    m_appLink.m_connectionDetails.interfaceBit = 1;
    m_store.RefreshConnection();
    EXPECT_EQ(Text(CMeterStore::kInterface), L"I2C");
    EXPECT_EQ(Text(CMeterStore::kPort), L"");
    // A disconnection clears the rows; a reconnection before the next refresh fills them again.
    m_appLink.m_connectionInfo = 2;
    m_store.RefreshConnection();
    // The link still reports state 2 here, and an unchanged state normally refreshes nothing. The
    // event must therefore also make the store forget the state it last saw, or the rows would
    // stay empty after a quick reconnection.
    m_store.OnMeterState(2, kCheck);
    EXPECT_EQ(Text(CMeterStore::kInterface), L"");
    EXPECT_TRUE(m_store.RefreshConnection());
    EXPECT_EQ(Text(CMeterStore::kInterface), L"I2C");
}

TEST_F(MeterStoreTest, GraphSettingsRoundTrip)
{
    const std::vector<CString> names = {L"CO2", L"Temp", L"Status", L"RH", L"Pressure", L"Dew"};
    // The second list holds the values that can be graphed, so Status is left out. Of the five
    // remaining, the first four are checked and Dew is not.
    m_store.SetValueNames(names, {L"CO2", L"Temp", L"RH", L"Pressure", L"Dew"}, true);
    GraphSettings settings;
    m_store.GetGraphSettings(settings);
    EXPECT_EQ(settings.m_nDisplayMode, 0);
    EXPECT_EQ(settings.m_graphed, (std::vector<CString>{L"CO2", L"Temp", L"RH", L"Pressure"}));
    EXPECT_TRUE(settings.m_zeroOfScale.empty());
    EXPECT_EQ(settings.m_locked, std::set<CString>{kLockOnZoom});
    EXPECT_EQ(Checked(CMeterStore::kLogValues), names) << "every value logged, no limit";

    // The mode is 0 already, so the loop starts elsewhere and comes back to 0 last; each pass is a
    // real change.
    for (int mode : {2, 1, 3, 0}) {
        m_store.SetGraphDisplayMode(mode);
        m_store.GetGraphSettings(settings);
        EXPECT_EQ(settings.m_nDisplayMode, mode);
    }

    // The lock list follows the full list of names, so Status appears here. With LockOnZoom taking
    // one of four places, only the first three values are locked.
    EXPECT_EQ(m_store.LockAllScales(true), (std::set<CString>{kLockOnZoom, L"CO2", L"Temp", L"Status"}));
    // The user unchecks "LockOnZoom"; locking all still checks it.
    auto* pLock = static_cast<CPropCheckList*>(m_store.GetRow(CMeterStore::kLockScale));
    pLock->SetCheck(0, false);
    // Passing false clears the value locks, yet LockOnZoom comes back checked.
    EXPECT_EQ(m_store.LockAllScales(false), std::set<CString>{kLockOnZoom});

    // A refill after a lost connection keeps the graph lists and refills the log list.
    pLock->SetCheck(2, true);
    m_store.SetValueNames({}, {}, false);
    m_store.GetGraphSettings(settings);
    EXPECT_EQ(settings.m_graphed.size(), 4u);
    EXPECT_EQ(settings.m_locked, (std::set<CString>{kLockOnZoom, L"Temp"}));
    EXPECT_TRUE(Checked(CMeterStore::kLogValues).empty());
}

TEST_F(MeterStoreTest, LogRowsFollowTheLogStateAndKeepTheSettings)
{
    // Each row: idle, connected, the settings rows read-only, the button read-only, its caption.
    const struct
    {
        bool idle, connected, settingsReadOnly, buttonReadOnly;
        const wchar_t* caption;
    } rows[] = {{false, false, true, true, L"Start"},
                {true, true, false, false, L"Start"},
                {false, true, true, false, L"Stop"},
                {true, false, true, true, L"Start"}};
    // The settings can be edited only when idle and connected. The button needs just the
    // connection, since it must also stop a running log, and it reads "Stop" only while connected
    // and not idle.
    for (const auto& row : rows) {
        m_store.SetLogState(row.idle, row.connected);
        for (CMeterStore::PropId id :
             {CMeterStore::kLogFile, CMeterStore::kLogOnStart, CMeterStore::kLogSaveFrom, CMeterStore::kLogValues})
            EXPECT_EQ(ReadOnly(id), row.settingsReadOnly) << row.idle << row.connected << " row " << id;
        EXPECT_EQ(ReadOnly(CMeterStore::kLogStartStop), row.buttonReadOnly) << row.idle << row.connected;
        EXPECT_EQ(Text(CMeterStore::kLogStartStop), row.caption) << row.idle << row.connected;
    }

    // Fills the log list with both names checked; the graphable list does not limit it.
    m_store.SetValueNames({L"CO2", L"Temp"}, {L"CO2"}, true);
    for (int mode : {0, 1, 2}) {
        for (bool fromConnect : {false, true}) {
            // The value list passed is empty, yet both values are still checked when read back: an
            // empty list leaves the checks as they are.
            m_store.SetLogSettings({L"C:\\logs\\meter.log", mode, fromConnect, {}});
            LogSettings settings;
            m_store.GetLogSettings(settings);
            EXPECT_EQ(settings.m_path, L"C:\\logs\\meter.log");
            EXPECT_EQ(settings.m_nOnStartMode, mode);
            EXPECT_EQ(settings.m_bSaveFromConnect, fromConnect);
            EXPECT_EQ(settings.m_values, (std::vector<CString>{L"CO2", L"Temp"}));
        }
    }
}

TEST_F(MeterStoreTest, TheNetworkAddressRowGivesOnlyWholeNumbers)
{
    // The connection gives the row the meter's own address, 15, which the refresh at the end
    // brings back.
    Event(1);
    // Each row: the edited text and the address (-1: no change).
    const struct
    {
        const wchar_t* text;
        // Blanks around the number are allowed and 0x means hexadecimal: 0x1F = 16 + 15 = 31.
        // Signs, trailing letters, a prefix without digits and a number too large for an int all
        // give -1.
        int address;
    } rows[] = {{L"", -1}, {L"12", 12}, {L" 7 ", 7}, {L"0x1F", 31}, {L"abc", -1}, {L"12abc", -1},
                {L"-3", -1}, {L"0x", -1}, {L"99999999999", -1}};
    CVzPropertyValue* pRow = m_store.GetRow(CMeterStore::kMeterAddress);
    for (const auto& row : rows) {
        pRow->GetValueCell()->SetText(row.text, false);
        EXPECT_EQ(m_store.GetNetworkAddress(), row.address) << CStringA(row.text).GetString();
        EXPECT_FALSE(pRow->IsModified()) << "the edit became the default";
    }
    // The row still holds the last edited text, so the first refresh changes it back to 15 and
    // returns true; the second finds it equal and returns false.
    EXPECT_TRUE(m_store.RefreshNetworkAddress());
    EXPECT_EQ(Text(CMeterStore::kMeterAddress), L"15");
    EXPECT_FALSE(m_store.RefreshNetworkAddress());
}

} // namespace
