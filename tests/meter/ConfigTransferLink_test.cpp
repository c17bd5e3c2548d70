// Configuration export, re-import and apply over the real link with simulated meters: the settings
// a meter exports come back onto it after they were changed, a file of another kind of meter is
// refused without a write, and a connection that ends before or while the file is written is never
// reported as a configuration applied.
#include "meter/ConfigFileModel.h"
#include "meter/ConfigTransfer.h"
#include "tests/meter/LinkedMeter.h"

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

using metertest::FirstDifference;
using metertest::kEepromBase;
using metertest::MemoryImage;
using metertest::MemoryPoke;
using metertest::TempFile;

// Long enough for the worker to send anything queued and poll the sample meters once more.
constexpr uint32_t kLongerThanAPollMs = 2500;

const std::string kTypeMismatch = "Meter type does not match type in saved file";
const std::string kNotConnected = "Device not connected";
const std::string kWriteFailed = "Error aplying configuration";

struct RoundTripRow
{
    const wchar_t* model;
    // The meter's settings before the export.
    std::vector<MemoryPoke> configured;
    // What changes on the meter between export and apply: saved settings only.
    std::vector<MemoryPoke> changed;
    // A text the exported file must hold, so that the row exercises what it is there for.
    const char* exportHolds;
    // The golden file the export must equal, relative to the source tree; null for none.
    const char* golden;
};

// A failing row names its meter.
void PrintTo(const RoundTripRow& row, std::ostream* out)
{
    *out << TextToAnsi(row.model);
}

// The QV210 as the map-based export tests configure it, so that its export over the link must give
// their golden file: overrides, ABC, FRAC, output 1 and the three miscellaneous parameters.
const std::vector<MemoryPoke> kConfiguredQv210 = {
    {0x56, {0x00, 0x05}},
    {0x60, {0x7F, 0xFF, 0x7F, 0xFF, 0x7F, 0xFF, 0x07, 0xD0, 0xFF, 0xFF}},
    {kEepromBase | 0x20, {0x01, 0x00, 0x00, 0x18, 0x01, 0x90, 0x01, 0x1E}},
    {kEepromBase | 0x30, {0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x07, 0xD0, 0x01, 0x90, 0x03, 0xE8}},
    {kEepromBase | 0x40, {0x01, 0x00, 0xFF, 0x88, 0x27, 0x94}},
};

// Every saved QV210 setting changed: CO2 out-of-service 800 ppm, temperature one off, output
// override 50 %, ABC off every 48 h towards 450 ppm, FRAC mode 2 at 60, output 1 in mode 8 on the
// temperature with other limits and no special flag, and other miscellaneous values.
const std::vector<MemoryPoke> kChangedQv210 = {
    {0x62, {0x03, 0x20}},
    {0x66, {0x7F, 0xFF}},
    {0x68, {0x13, 0x88}},
    {kEepromBase | 0x20, {0x00, 0x00, 0x00, 0x30, 0x01, 0xC2, 0x02, 0x3C}},
    {kEepromBase | 0x30, {0x00, 0x08, 0x01, 0x00, 0x00, 0x64, 0x0F, 0xA0, 0x01, 0xF4, 0x05, 0xDC}},
    {kEepromBase | 0x40, {0x00, 0x00, 0x01, 0x2C, 0x26, 0xAC}},
};

const RoundTripRow kRoundTrips[] = {
    {L"QV210", kConfiguredQv210, kChangedQv210, "<DEVVAL name=\"Misc3_Value\"", "tests/meter/data/qv210.QJC"},
    // I2C behind the HID bridge: the temperature's out-of-service value is its only setting.
    {L"QV-I2C",
     {{0x66, {0x07, 0xD0}}},
     {{0x66, {0x0B, 0xB8}}},
     "<DEVVAL name=\"Temp_OOS\" x=\"20.000000\"",
     nullptr},
    // The low-power meter, woken for every exchange.
    {L"QV-LP4",
     {{0x60, {0x7F, 0xFF, 0x01, 0xF4, 0x7F, 0xFF, 0x07, 0xD0}}},
     {{0x62, {0x7F, 0xFF}}, {0x66, {0x0B, 0xB8}}},
     "<DEVVAL name=\"CO2_OOS\" x=\"500.000000\"",
     nullptr},
    // A J58 with a comparator on register 3: raw register writes, each behind a write enable.
    {L"QV58",
     {{kEepromBase | 0x100, {0x3B, 0x36}}, {kEepromBase | 0x126, {0x01, 0x2C, 0x00, 0x32, 0x00, 0x0A}}},
     {{kEepromBase | 0x126, {0x02, 0x58, 0x00, 0x64, 0x00, 0x14}}},
     "<DEVDTA name=\"RegPar0_3\" d=\"0x12C\"",
     nullptr},
};

// Every pair of an element of the first table and one of the second.
template <class First, size_t firstCount, class Second, size_t secondCount>
std::vector<std::pair<const First*, const Second*>> Combine(const First (&first)[firstCount],
                                                            const Second (&second)[secondCount])
{
    std::vector<std::pair<const First*, const Second*>> pairs;
    for (const First& left : first) {
        for (const Second& right : second)
            pairs.emplace_back(&left, &right);
    }
    return pairs;
}

class ConfigTransferLink : public metertest::LinkedMeterTest
{
protected:
    // What the export command does: collect from the connected meter, keep the ticked values, save.
    std::string Export(const TempFile& file)
    {
        ConfigFileModel model;
        CollectConfigFromMeter(m_functions, model);
        model.DropUnselected();
        EXPECT_TRUE(model.Save(file.Path()).IsEmpty());
        return metertest::ReadFileBytes(file.Path());
    }
    // What the import command does: load the file and apply it to the connected meter; the error
    // text, empty on success.
    std::string Import(const TempFile& file)
    {
        ConfigFileModel model;
        const CString loaded = model.Load(file.Path());
        EXPECT_TRUE(loaded.IsEmpty()) << TextToAnsi(loaded);
        return TextToAnsi(ApplyConfigToMeter(m_functions, model));
    }
    // Configures the meter, connects and exports; the meter's memory as exported.
    MemoryImage ConfigureAndExport(const RoundTripRow& row, const TempFile& file)
    {
        metertest::Poke(m_meter->Memory(), row.configured);
        EXPECT_TRUE(Connect()) << "link error " << ComGetPendingError();
        const std::string exported = Export(file);
        EXPECT_NE(exported.find(row.exportHolds), std::string::npos) << exported;
        return MemoryImage::Of(m_meter->Memory());
    }
};

class ConfigRoundTrip : public ConfigTransferLink, public testing::WithParamInterface<RoundTripRow>
{
};

TEST_P(ConfigRoundTrip, ChangedSettingsComeBackFromTheFile)
{
    const RoundTripRow& row = GetParam();
    UseMeter(row.model);
    TempFile file(L"linked.QJC");
    const MemoryImage exported = ConfigureAndExport(row, file);
    const std::string saved = metertest::ReadFileBytes(file.Path());
    if (row.golden != nullptr) {
        EXPECT_EQ(saved, metertest::ReadFileBytes(metertest::SourcePath(row.golden)));
    }

    // The meter is changed while the program is away, then connected again.
    Disconnect();
    metertest::Poke(m_meter->Memory(), row.changed);
    ASSERT_TRUE(Connect());
    TempFile changedFile(L"changed.QJC");
    ASSERT_NE(Export(changedFile), saved) << "the link does not see the changed settings";

    const size_t writesBefore = m_meter->Meter().GetWriteLog().size();
    EXPECT_EQ(Import(file), "");
    ASSERT_TRUE(RunUntilWritten());
    EXPECT_GT(m_meter->Meter().GetWriteLog().size(), writesBefore);
    EXPECT_EQ(FirstDifference(exported, MemoryImage::Of(m_meter->Memory())), "");
    EXPECT_EQ(ComGetConnectionInfo(nullptr), 2);

    // The refresh the apply asked for shows the applied settings: they export as the file.
    TempFile again(L"again.QJC");
    EXPECT_EQ(Export(again), saved);
    EXPECT_TRUE(Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Meters, ConfigRoundTrip, testing::ValuesIn(kRoundTrips),
                         [](const testing::TestParamInfo<RoundTripRow>& info) {
                             std::string name = TextToAnsi(info.param.model);
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

// A file is saved to set up further meters of the same kind: another serial number is no
// obstacle.
TEST_F(ConfigTransferLink, AnotherMeterOfTheSameKindTakesTheFile)
{
    const RoundTripRow& qv210 = kRoundTrips[0];
    UseMeter(qv210.model);
    TempFile file(L"same_kind.QJC");
    ConfigureAndExport(qv210, file);
    CMeterMemory expected = m_meter->Memory();
    Disconnect();

    constexpr uint32_t kOtherSerialNumber = 0x00ABCDEF;
    UseMeter(qv210.model);
    m_meter->Memory().SetMeterId(kOtherSerialNumber);
    metertest::Poke(m_meter->Memory(), qv210.configured);
    metertest::Poke(m_meter->Memory(), qv210.changed);
    expected.SetMeterId(kOtherSerialNumber);
    ASSERT_TRUE(Connect());
    EXPECT_EQ(Import(file), "");
    ASSERT_TRUE(RunUntilWritten());
    EXPECT_EQ(FirstDifference(MemoryImage::Of(expected), MemoryImage::Of(m_meter->Memory())), "");
}

TEST_F(ConfigTransferLink, AnotherKindOfMetersFileWritesNothing)
{
    const struct
    {
        const wchar_t* exportedFrom;
        const wchar_t* appliedTo;
    } rows[] = {{L"QV210", L"QV-I2C"}, {L"QV-I2C", L"QV210"}, {L"QV210", L"QV-QJ5"}, {L"QV58", L"QV210"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(TextToAnsi(row.exportedFrom) + " on " + TextToAnsi(row.appliedTo));
        UseMeter(row.exportedFrom);
        ASSERT_TRUE(Connect());
        TempFile file(L"other.QJC");
        Export(file);
        Disconnect();

        UseMeter(row.appliedTo);
        ASSERT_TRUE(Connect());
        const MemoryImage before = MemoryImage::Of(m_meter->Memory());
        m_events.clear();
        EXPECT_EQ(Import(file), kTypeMismatch);
        RunFor(kLongerThanAPollMs);
        EXPECT_FALSE(Saw(kEventRefresh));
        EXPECT_TRUE(m_meter->Meter().GetWriteLog().empty());
        EXPECT_EQ(FirstDifference(before, MemoryImage::Of(m_meter->Memory())), "");
        Disconnect();
    }
}

// A file is applied whole or not at all: one value the meter cannot take (edited by hand, or saved
// from a meter of a wider range) refuses the file before anything is sent.
TEST_F(ConfigTransferLink, AFileWithOneValueOutOfRangeWritesNothing)
{
    const RoundTripRow& qv210 = kRoundTrips[0];
    UseMeter(qv210.model);
    TempFile file(L"out_of_range.QJC");
    ConfigureAndExport(qv210, file);
    metertest::Poke(m_meter->Memory(), qv210.changed);
    Disconnect();
    ASSERT_TRUE(Connect());

    const struct
    {
        const char* saved;
        const char* edited;
        const char* message;
    } rows[] = {
        {"<DEVVAL name=\"Misc2_Value\" x=\"0.000000\" y=\"-120.000000\"",
         "<DEVVAL name=\"Misc2_Value\" x=\"0.000000\" y=\"70000.000000\"",
         "Misc, 2: Altitude: 70000 is out of range; the meter takes -500 to 5000. Nothing was written."},
        // A pair's refusal names the file's block and value, and the field of the pair.
        {"<DEVVAL name=\"Out1_Min\" x=\"0.000000\" y=\"2.000000\"",
         "<DEVVAL name=\"Out1_Min\" x=\"0.000000\" y=\"12.000000\"",
         "Outputs, Chan1 setting, Max: 12 is out of range; the meter takes 0 to 10 V. Nothing was written."},
        {"<DEVVAL name=\"Misc3_Value\" x=\"0.000000\" y=\"1013.200000\"",
         "<DEVVAL name=\"Misc3_Value\" x=\"0.000000\" y=\"7000.000000\"",
         "Misc, 3: Air pressure: 7000 does not fit the meter's memory, which holds 0 to 6553.5. Nothing was "
         "written."},
    };
    const std::string saved = metertest::ReadFileBytes(file.Path());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.edited);
        std::string edited = saved;
        const size_t at = edited.find(row.saved);
        ASSERT_NE(at, std::string::npos) << saved;
        edited.replace(at, std::strlen(row.saved), row.edited);
        TempFile editedFile(L"edited.QJC");
        std::ofstream(std::filesystem::path(editedFile.Path().GetString()), std::ios::binary) << edited;

        const MemoryImage before = MemoryImage::Of(m_meter->Memory());
        const size_t writesBefore = m_meter->Meter().GetWriteLog().size();
        EXPECT_EQ(Import(editedFile), row.message);
        RunFor(kLongerThanAPollMs);
        EXPECT_EQ(m_meter->Meter().GetWriteLog().size(), writesBefore);
        EXPECT_EQ(FirstDifference(before, MemoryImage::Of(m_meter->Memory())), "");
    }
}

// A falling characteristic (the low point above the high one) is a setting a meter may hold: a file
// with one reaches the meter as it stands.
TEST_F(ConfigTransferLink, AFallingCharacteristicInAFileReachesTheMeter)
{
    const RoundTripRow& qv210 = kRoundTrips[0];
    UseMeter(qv210.model);
    TempFile file(L"falling.QJC");
    ConfigureAndExport(qv210, file);
    std::string edited = metertest::ReadFileBytes(file.Path());
    const std::string saved = "<DEVVAL name=\"Out1_1_Low\" x=\"400.000000\" y=\"1000.000000\"";
    const size_t at = edited.find(saved);
    ASSERT_NE(at, std::string::npos) << edited;
    edited.replace(at, saved.size(), "<DEVVAL name=\"Out1_1_Low\" x=\"3000.000000\" y=\"2000.000000\"");
    TempFile editedFile(L"falling_edited.QJC");
    std::ofstream(std::filesystem::path(editedFile.Path().GetString()), std::ios::binary) << edited;

    CMeterMemory expected = m_meter->Memory();
    // Output 1's low and high point of its first source: 3000 and 2000 ppm.
    metertest::Poke(expected, {{kEepromBase | 0x38, {0x0B, 0xB8, 0x07, 0xD0}}});
    EXPECT_EQ(Import(editedFile), "");
    ASSERT_TRUE(RunUntilWritten());
    EXPECT_EQ(FirstDifference(MemoryImage::Of(expected), MemoryImage::Of(m_meter->Memory())), "");
}

// The map stays after a connection ends and still takes writes, which then never reach the meter.
TEST_F(ConfigTransferLink, AConnectionThatHasEndedIsRefusedBeforeAnyWrite)
{
    const struct
    {
        const char* name;
        std::function<void()> end;
    } rows[] = {
        {"disconnected", [] { ComDisconnect(); }},
        {"meter silent", [this] { m_meter->Meter().Faults().Inject(MeterFault::Silence, 1000); }},
    };
    const RoundTripRow& qv210 = kRoundTrips[0];
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        UseMeter(qv210.model);
        TempFile file(L"ended.QJC");
        ConfigureAndExport(qv210, file);
        Disconnect();
        metertest::Poke(m_meter->Memory(), qv210.changed);
        ASSERT_TRUE(Connect());
        const MemoryImage changed = MemoryImage::Of(m_meter->Memory());

        row.end();
        ASSERT_TRUE(RunUntil([&] { return Saw(kEventLost); }));
        CMeasData value;
        ASSERT_TRUE(ComReadValue(L"ABC_Target", value)) << "the last meter's map has gone";
        EXPECT_EQ(Import(file), kNotConnected);
        m_meter->Meter().Faults().Clear();
        ASSERT_TRUE(Connect());
        RunFor(kLongerThanAPollMs);
        EXPECT_EQ(FirstDifference(changed, MemoryImage::Of(m_meter->Memory())), "");
        Disconnect();
    }
}

// Forwards to the installed link and, after a number of writes, loses the meter as a pulled cable
// does: the worker runs until the connection has ended.
class CableCutLink : public CMeterLink
{
public:
    CableCutLink(int writesBeforeCut, std::function<void()> cut)
        : m_writesLeft(writesBeforeCut), m_cut(std::move(cut)), m_inner(SetMeterLink(this))
    {
    }
    ~CableCutLink() override { SetMeterLink(m_inner); }
    CableCutLink(const CableCutLink&) = delete;
    CableCutLink& operator=(const CableCutLink&) = delete;

    bool ReadValue(const CString& name, CMeasData& value) override { return m_inner->ReadValue(name, value); }
    void GetDisplayValuesByProp(std::vector<CMeasData>& values, const CString& prop) override
    {
        m_inner->GetDisplayValuesByProp(values, prop);
    }
    bool WriteValue(const CString& name, double x, double y, double z) override
    {
        const bool accepted = m_inner->WriteValue(name, x, y, z);
        AfterWrite();
        return accepted;
    }
    bool WriteVariableInt(const CString& name, int32_t value) override
    {
        const bool accepted = m_inner->WriteVariableInt(name, value);
        AfterWrite();
        return accepted;
    }
    int32_t ReadVariableInt(const CString& name) override { return m_inner->ReadVariableInt(name); }
    CString ReadVariableText(const CString& name) override { return m_inner->ReadVariableText(name); }
    bool GetVariableWritable(const CString& name, BYTE& writable) override
    {
        return m_inner->GetVariableWritable(name, writable);
    }
    int GetConnectionInfo() override { return m_inner->GetConnectionInfo(); }
    void RequestRefresh() override { m_inner->RequestRefresh(); }

    int m_writesAfterCut = 0;

private:
    void AfterWrite()
    {
        if (m_writesLeft < 0)
            ++m_writesAfterCut;
        else if (--m_writesLeft == 0) {
            m_cut();
            m_writesLeft = -1;
        }
    }

    int m_writesLeft;
    std::function<void()> m_cut;
    CMeterLink* m_inner;
};

TEST_F(ConfigTransferLink, AConnectionLostWhileWritingIsNotReportedAsApplied)
{
    const RoundTripRow& qv210 = kRoundTrips[0];
    UseMeter(qv210.model);
    TempFile file(L"cut.QJC");
    const MemoryImage exported = ConfigureAndExport(qv210, file);
    Disconnect();
    metertest::Poke(m_meter->Memory(), qv210.changed);
    ASSERT_TRUE(Connect());
    const MemoryImage changed = MemoryImage::Of(m_meter->Memory());

    // While the file is being written into the map: of the writes taken so far the meter may have
    // got some, the rest would only reach the last meter's map.
    {
        CableCutLink link(3, [&] {
            m_meter->Meter().Faults().Inject(MeterFault::Silence, 1000);
            EXPECT_TRUE(RunUntil([&] { return Saw(kEventLost); }));
        });
        EXPECT_EQ(Import(file), kWriteFailed);
        EXPECT_GT(link.m_writesAfterCut, 0);
    }
    EXPECT_NE(FirstDifference(exported, MemoryImage::Of(m_meter->Memory())), "");

    // While the worker writes what the apply queued: the apply has returned, the link reports the
    // lost connection and the function objects show the meter disconnected.
    m_meter->Meter().Faults().Clear();
    ASSERT_TRUE(Connect());
    m_meter->Meter().Faults().Inject(MeterFault::None, 2);
    m_meter->Meter().Faults().Inject(MeterFault::Silence, 1000);
    EXPECT_EQ(Import(file), "");
    m_events.clear();
    ASSERT_TRUE(RunUntil([&] { return Saw(kEventLost); }));
    EXPECT_EQ(ComGetPendingError(), 5);
    EXPECT_EQ(m_functions.m_ABCCtrl.m_connected, 0);
    const MemoryImage halfWritten = MemoryImage::Of(m_meter->Memory());
    EXPECT_NE(FirstDifference(changed, halfWritten), "");
    EXPECT_NE(FirstDifference(exported, halfWritten), "");

    // Applied again once the meter is back, the file completes the meter.
    m_meter->Meter().Faults().Clear();
    ASSERT_TRUE(Connect());
    EXPECT_EQ(Import(file), "");
    ASSERT_TRUE(RunUntilWritten());
    EXPECT_EQ(FirstDifference(exported, MemoryImage::Of(m_meter->Memory())), "");
}

// The user lets the meter go at once after the import: the writes the apply queued still reach
// it, or, when the meter no longer answers, the link says the connection was lost.
TEST_F(ConfigTransferLink, ADisconnectRightAfterTheApplyLetsTheWritesFinish)
{
    const struct
    {
        const char* name;
        bool meterAnswers;
        std::function<void()> letGo;
    } rows[] = {
        {"disconnect", true, [] { ComDisconnect(); }},
        {"connect again", true, [this] { ComConnect(m_meter->InterfaceMask(), 0, 0, 0); }},
        {"disconnect from a silent meter", false, [] { ComDisconnect(); }},
    };
    for (const auto& [meter, row] : Combine(kRoundTrips, rows)) {
        SCOPED_TRACE(TextToAnsi(meter->model) + ": " + row->name);
        UseMeter(meter->model);
        TempFile file(L"let_go.QJC");
        const MemoryImage exported = ConfigureAndExport(*meter, file);
        Disconnect();
        metertest::Poke(m_meter->Memory(), meter->changed);
        ASSERT_TRUE(Connect());

        EXPECT_EQ(Import(file), "");
        if (!row->meterAnswers)
            m_meter->Meter().Faults().Inject(MeterFault::Silence, 1000);
        m_events.clear();
        row->letGo();
        ASSERT_TRUE(RunUntil([&] { return Saw(kEventLost); }));
        if (row->meterAnswers) {
            EXPECT_EQ(FirstDifference(exported, MemoryImage::Of(m_meter->Memory())), "");
            EXPECT_EQ(ComGetPendingError(), 0);
        } else {
            // Whatever the silent meter took before its answers stopped, the user is told.
            EXPECT_EQ(ComGetPendingError(), 5);
        }
        m_meter->Meter().Faults().Clear();
        Disconnect();
    }
}

// Only the writes are waited for: a poll read that a silent meter leaves retrying is abandoned at
// once, without running out its retries into the lost-connection error.
TEST_F(ConfigTransferLink, ADisconnectWithNothingToWriteDoesNotWaitForTheMeter)
{
    UseMeter(L"QV210");
    ASSERT_TRUE(Connect());
    m_meter->Meter().Faults().Inject(MeterFault::Silence, 1000);
    ASSERT_TRUE(RunUntil([] { return ComGetLinkState() == CDeviceIfAny::kStatusRetrying; }));
    m_events.clear();
    ComDisconnect();
    ASSERT_TRUE(RunUntil([&] { return Saw(kEventLost); }, 3));
    EXPECT_EQ(ComGetPendingError(), 0);
}

} // namespace
