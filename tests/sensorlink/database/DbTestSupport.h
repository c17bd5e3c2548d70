// Shared by the device database tests: the sample database, small databases written inline, and
// a message box that records instead of blocking.
#pragma once

#include "sensorlink/ShowMessageBox.h"
#include "tests/TestPaths.h"
#include "sensorlink/database/DeviceDb.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace dbtest {

// data/zem8db.xml of the source tree.
inline std::vector<uint8_t> ReadSampleDb()
{
    std::ifstream file(zem8test::SourcePath("data/zem8db.xml"), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline std::vector<uint8_t> Bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

// A complete database around the given section contents.
inline std::string MakeDb(const std::string& productCodes, const std::string& maps, const std::string& types,
                          const std::string& version = "<version db='0x0001.0x0000.0x0000.0x0001'/>")
{
    return "<qjdb>" + version + "<product_codes>" + productCodes + "</product_codes><maps>" + maps +
           "</maps><types>" + types + "</types><end_marker/></qjdb>";
}

// Loads text into a fresh database; the test fails when the load fails.
inline void LoadText(CDeviceDb& database, const std::string& text)
{
    ASSERT_FALSE(database.ReadDeviceDbBytes(Bytes(text))) << text;
}

// Records every message box shown while it lives.
class MessageBoxRecorder
{
public:
    struct Box
    {
        std::wstring text;
        std::wstring caption;
        UINT style;
    };

    MessageBoxRecorder() : m_previous(SetMessageBoxHandler(&Record)) { Boxes().clear(); }
    ~MessageBoxRecorder() { SetMessageBoxHandler(m_previous); }
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    const std::vector<Box>& Shown() const { return Boxes(); }

private:
    static std::vector<Box>& Boxes()
    {
        static std::vector<Box> boxes;
        return boxes;
    }
    static int Record(HWND, LPCWSTR text, LPCWSTR caption, UINT style)
    {
        Boxes().push_back({text, caption, style});
        return IDOK;
    }

    MessageBoxHandler m_previous;
};

} // namespace dbtest
