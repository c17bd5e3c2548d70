// Shared by the meter-function tests: the sample database, memory maps built from it for the
// sample meters, and a link over such a map that records what the meter functions do with it.
#pragma once

#include "meter/MeterLink.h"

#include "sensorlink/LinkUtil.h"
#include "sensorlink/Range.h"
#include "sensorlink/SensorFunctions.h"
#include "sensorlink/database/DbElementReader.h"
#include "sensorlink/database/DeviceDb.h"
#include "sensorlink/database/DeviceMmDb.h"
#include "tests/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace metertest {

// A path of the source tree as Wine opens it.
inline CString SourcePath(const char* relative)
{
    return CString(zem8test::SourcePath(relative).c_str());
}

inline std::string ReadFileBytes(const CString& path)
{
    // Binary mode keeps line ends and zero bytes unchanged. A file that cannot be opened gives an
    // empty string, not an error.
    std::ifstream file(std::filesystem::path(path.GetString()), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const CString& path, const std::string& bytes)
{
    // An existing file is truncated, and the stream closes on return so the bytes can be read back
    // at once. The folder must already exist; the TempFile constructor creates it for its own
    // paths.
    std::ofstream file(std::filesystem::path(path.GetString()), std::ios::binary);
    file << bytes;
}

// A file in the test's temporary folder, removed when the object goes.
class TempFile
{
public:
    explicit TempFile(const wchar_t* name)
        : m_path((std::filesystem::temp_directory_path() / L"zem8_meter_tests" / name).wstring().c_str())
    {
        // Only the folder is created. The file itself does not exist until a test writes it.
        std::filesystem::create_directories(std::filesystem::path(m_path.GetString()).parent_path());
    }
    // Removing a file that was never written is no error. The folder stays behind for other tests.
    ~TempFile() { std::filesystem::remove(std::filesystem::path(m_path.GetString())); }
    // A copy would hold the same path, and the first of the two to go would delete the file under
    // the other.
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const CString& Path() const { return m_path; }

private:
    CString m_path;
};

// The sample database, loaded once per test program.
inline const CDeviceDb& SampleDb()
{
    // The static is initialised by the first call, and later calls return the same database, so
    // the XML is parsed once however many maps are built.
    static const std::unique_ptr<CDeviceDb> database = [] {
        // The expression functions are set up before the database is read, in the same order as
        // CustomMap sets them up before it parses.
        InitExpressionFunctions();
        auto loaded = std::make_unique<CDeviceDb>();
        const std::string text = ReadFileBytes(SourcePath("data/zem8db.xml"));
        // A result that tests false counts as success. A failure marks the running test as failed
        // but does not stop it, so the database is returned either way.
        EXPECT_FALSE(loaded->ReadDeviceDbBytes(std::vector<uint8_t>(text.begin(), text.end())));
        return loaded;
    }();
    return *database;
}

// The QV210 (map 0x0a, type 0x000101) after its initial read of zeros.
inline std::unique_ptr<CDeviceMmAny> MakeQv210Map()
{
    auto map = std::make_unique<CDeviceMmDb>(SampleDb(), 0x0a, 0x000101, L"Quorvane AB", L"QV210", false);
    // The map's own initial range is applied as if it had just been read, so a test only needs to
    // feed the bytes that should differ from zero.
    map->ApplyReadData(map->GetInitialReadRange());
    return map;
}

// The I2C meter (map 0x0b, type 0x000b01): no FRAC, no outputs, no out-of-service override.
inline std::unique_ptr<CDeviceMmAny> MakeI2cMap()
{
    auto map = std::make_unique<CDeviceMmDb>(SampleDb(), 0x0b, 0x000b01, L"", L"", true);
    map->ApplyReadData(map->GetInitialReadRange());
    return map;
}

// Bytes arriving from the meter.
inline void Feed(CDeviceMmAny& map, uint32_t address, const std::vector<BYTE>& bytes)
{
    // The range covers exactly the given bytes, starting at the address. Multi-byte numbers in
    // these tests have the high byte first: 0x13, 0x88 is 5000.
    const CRange read(address, static_cast<uint32_t>(bytes.size()), bytes.data());
    // The bytes go into the stored initial range as well as into the map's values, so the range
    // does not keep older bytes for the same addresses.
    map.GetInitialReadRange().CopyDataFrom(read);
    map.ApplyReadData(read);
}

// The link operations over one memory map, as the connection worker's link answers them, recording
// every write. Installed for its lifetime.
class MapLink : public CMeterLink
{
public:
    struct Write
    {
        // Held as a narrow string so that tests can compare it directly with a literal.
        std::string name;
        double x, y, z;
        // False for a write the map refused or that found no map. Such writes are recorded too, so
        // the length of the list counts attempts, not successes.
        bool accepted;
    };

    // Takes ownership of the map; null stands for a link with no meter behind it.
    explicit MapLink(std::unique_ptr<CDeviceMmAny> map = nullptr) : m_map(std::move(map))
    {
        // The link installed before is kept for the destructor to put back. Links therefore nest,
        // and must be destroyed in the reverse order of their creation, as local variables are.
        m_previous = SetMeterLink(this);
    }
    ~MapLink() override { SetMeterLink(m_previous); }
    MapLink(const MapLink&) = delete;
    MapLink& operator=(const MapLink&) = delete;

    bool ReadValue(const CString& name, CMeasData& value) override
    {
        // Counted before the map is looked at, so reads that fail for want of a map count as well.
        ++m_reads;
        if (m_map == nullptr) {
            // The caller's value is reset, so nothing from an earlier read can be taken for an
            // answer.
            value = CMeasData();
            return false;
        }
        return m_map->GetDisplayValue(name, value);
    }
    void GetDisplayValuesByProp(std::vector<CMeasData>& values, const CString& prop) override
    {
        // Cleared first, so that without a map the caller gets an empty list and not its old
        // contents.
        values.clear();
        if (m_map != nullptr)
            m_map->GetDisplayValuesByProp(values, prop);
    }
    bool WriteValue(const CString& name, double x, double y, double z) override
    {
        // Without a map the expression stops at the null test, and the write counts as refused.
        const bool accepted = m_map != nullptr && m_map->SetValue(name, x, y, z);
        m_writes.push_back({TextToAnsi(name), x, y, z, accepted});
        return accepted;
    }
    bool WriteVariableInt(const CString& name, int32_t value) override
    {
        const bool accepted = m_map != nullptr && m_map->WriteVariableInt(name, value);
        // The integer goes into x, which holds any 32-bit value exactly; y and z are 0.
        m_writes.push_back({TextToAnsi(name), static_cast<double>(value), 0, 0, accepted});
        return accepted;
    }
    CWriteRefusal CheckWriteValue(const CString& name, double x, double y, double z) override
    {
        // Checks leave no entry in m_writes, which lets a test prove that checking a value wrote
        // nothing. Without a map the reason is kUnknown.
        return m_map != nullptr ? m_map->CheckValue(name, x, y, z)
                                : CWriteRefusal{CWriteRefusal::Reason::kUnknown};
    }
    CWriteRefusal CheckWriteVariableInt(const CString& name, int32_t value) override
    {
        return m_map != nullptr ? m_map->CheckVariableInt(name, value)
                                : CWriteRefusal{CWriteRefusal::Reason::kUnknown};
    }
    int32_t ReadVariableInt(const CString& name) override
    {
        return m_map != nullptr ? m_map->GetVariableInt(name) : 0;
    }
    CString ReadVariableText(const CString& name) override
    {
        return m_map != nullptr ? m_map->GetVariableText(name) : CString();
    }
    bool GetVariableWritable(const CString& name, BYTE& writable) override
    {
        // Starts as false, so writable becomes 0 when there is no map, and the caller's byte is
        // set on every path.
        bool isWritable = false;
        const bool found = m_map != nullptr && m_map->GetVariableWritable(name, isWritable);
        writable = isWritable ? 1 : 0;
        return found;
    }
    // Depends on the flag alone, so a link without a map still reports a connection until a test
    // clears m_connected.
    int GetConnectionInfo() override { return m_connected ? kConnected : 0; }
    // Only counts. No event follows by itself, so a test that wants the refresh must send it to
    // the objects.
    void RequestRefresh() override { ++m_refreshRequests; }

    // Needs a map; a link created without one must be given it through SetMap first.
    CDeviceMmAny& Map() { return *m_map; }
    // Destroys the old map, so references taken through Map() end here. The recorded writes and
    // the counters carry on, and the function objects are not told: the test has to send an event
    // before they read the new map.
    void SetMap(std::unique_ptr<CDeviceMmAny> map) { m_map = std::move(map); }

    bool m_connected = true;
    std::vector<Write> m_writes;
    int m_refreshRequests = 0;
    int m_reads = 0;

private:
    std::unique_ptr<CDeviceMmAny> m_map;
    CMeterLink* m_previous = nullptr;
};

} // namespace metertest

namespace metertest {

// A small memory map written inline, for values the sample meters do not have: display values
// with constant or variable-based get expressions and optional set expressions.
class CustomMap
{
public:
    CustomMap() : m_map(std::make_unique<CDeviceMmAny>(L"Quorvane AB", L"TEST"))
    {
        // Has to run before the first Value call, because Parse hands the function list to each
        // expression.
        InitExpressionFunctions();
    }

    // A writable two-byte RAM variable.
    CustomMap& Variable(const wchar_t* name, uint32_t address)
    {
        // Each variable takes two bytes, so two of them need addresses at least two apart unless
        // they are meant to overlap. Adding a name again replaces the earlier variable.
        CVariable variable;
        variable.m_address = static_cast<int32_t>(address);
        variable.m_elementLength = 2;
        variable.m_count = 1;
        variable.m_writable = true;
        variable.m_signed = true;
        m_map->GetVariables()[name] = variable;
        return *this;
    }

    // A constant text variable.
    CustomMap& Text(const wchar_t* name, const wchar_t* text)
    {
        m_map->GetVariables()[name] = CVariable(CString(text));
        return *this;
    }

    // Get and set are expression texts. Without a set text the value gets no set expression and is
    // not marked settable. With "x" the set expression consists of the first argument of a write.
    CustomMap& Value(const wchar_t* name, const char* get, const char* set = nullptr,
                     const wchar_t* format = L"", const wchar_t* prop = L"")
    {
        CMeasData value;
        value.m_name = name;
        value.m_format = format;
        value.m_prop = prop;
        // Limits this wide keep the range check from refusing the ordinary numbers used in tests.
        value.m_minimum = -1e10;
        value.m_maximum = 1e10;
        value.m_getExpression = Parse(get);
        if (set != nullptr) {
            value.m_setExpression = Parse(set);
            value.m_settable = 1;
            // The arguments are taken from the set text, so they follow what the expression names
            // and need not be listed by the test.
            value.m_setArguments = NamedSetArguments(set);
        }
        m_map->GetDisplayValueMap()[name] = value;
        return *this;
    }

    // Call it once, after the last value: it gives the map away and leaves the builder without
    // one.
    std::unique_ptr<CDeviceMmAny> Build()
    {
        // Every variable's range is added before the zero fill, so the fill covers them all.
        // Binding comes next, and the zeros are applied last, so the variables are bound when
        // their data arrives.
        for (const auto& [name, variable] : m_map->GetVariables())
            m_map->GetInitialReadRange().Add(variable.GetRange());
        m_map->GetInitialReadRange().ZeroFill();
        m_map->BindVariables();
        m_map->ApplyReadData(m_map->GetInitialReadRange());
        // The explicit move is needed because m_map is a member, which a return statement does not
        // move by itself.
        return std::move(m_map);
    }

private:
    Expr::Expression* Parse(const char* text)
    {
        auto expression = std::make_unique<Expr::Expression>();
        // The expression points into the map's value list. Build moves only the owning pointer and
        // not the map itself, so this address stays valid.
        expression->SetValueList(&m_map->GetValueList());
        expression->SetFunctionList(&GetExpressionFunctions());
        expression->Parse(text);
        // The map takes ownership and the value keeps a plain pointer, so the expression must not
        // be used once the map is gone.
        return m_map->AdoptExpression(std::move(expression));
    }

    std::unique_ptr<CDeviceMmAny> m_map;
};

} // namespace metertest
