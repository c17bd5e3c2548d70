// The simulated meter's memory image while a test reads it: the simulator must not lose the meter
// (end with an error) because a reader held the old image at the moment it replaced it.
#include "tools/metersim/MeterMemoryImage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kEeprom = 1;
constexpr uint32_t kChangedOffset = 0x25;
constexpr DWORD kDeadlineMs = 10000;

class MeterMemoryImageTest : public testing::Test
{
protected:
    void SetUp() override
    {
        wchar_t temp[MAX_PATH];
        ASSERT_NE(GetTempPathW(MAX_PATH, temp), 0u);
        m_folder =
            std::filesystem::path(temp) / ("zem8image_" + std::to_string(GetCurrentProcessId()) + "_" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        ASSERT_TRUE(WriteMeterMemoryImage(m_memory, Image()));
        ASSERT_TRUE(m_memory.Write(kEeprom, kChangedOffset, {0x5a}));
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    CString Image() const { return CString((m_folder / "memory.bin").wstring().c_str()); }
    std::filesystem::path Partial() const { return m_folder / "memory.bin.part"; }
    // The image's byte at the changed EEPROM offset; -1 when the image cannot be read whole.
    int ChangedByte() const
    {
        FILE* file = _wfopen(Image().GetString(), L"rb");
        if (file == nullptr)
            return -1;
        std::vector<unsigned char> image(2 * CMeterMemory::kSize);
        const bool whole = std::fread(image.data(), image.size(), 1, file) == 1;
        std::fclose(file);
        return whole ? image[CMeterMemory::kSize + kChangedOffset] : -1;
    }

    std::filesystem::path m_folder;
    CMeterMemory m_memory;
};

// A reader opens the image as the end-to-end test's driver does (the C library's read mode).
TEST_F(MeterMemoryImageTest, AReplacementWaitsForAReaderToLetGoOfTheImage)
{
    FILE* reader = _wfopen(Image().GetString(), L"rb");
    ASSERT_NE(reader, nullptr);
    auto writing =
        std::async(std::launch::async, [this] { return WriteMeterMemoryImage(m_memory, Image()); });
    // The new image is written beside the old one and waits there for the reader.
    bool waiting = false;
    for (const DWORD start = GetTickCount(); !waiting && GetTickCount() - start < kDeadlineMs;) {
        waiting = std::filesystem::exists(Partial()) &&
                  writing.wait_for(std::chrono::milliseconds(10)) == std::future_status::timeout;
    }
    std::fclose(reader);
    EXPECT_TRUE(waiting) << "the new image did not wait beside the held one";
    EXPECT_TRUE(writing.get()) << "the image was not replaced once the reader let go";
    EXPECT_EQ(ChangedByte(), 0x5a);
    EXPECT_FALSE(std::filesystem::exists(Partial()));
}

TEST_F(MeterMemoryImageTest, AReaderHoldingTheImagePastTheTimeoutFailsTheWriteAndKeepsTheOldImage)
{
    FILE* reader = _wfopen(Image().GetString(), L"rb");
    ASSERT_NE(reader, nullptr);
    const bool written = WriteMeterMemoryImage(m_memory, Image(), 0);
    std::fclose(reader);
    EXPECT_FALSE(written);
    EXPECT_EQ(ChangedByte(), 0x00);
    EXPECT_FALSE(std::filesystem::exists(Partial()));
}

} // namespace
