// The update check against a loopback HTTP server: what each server answer leads to, the files it
// leaves, the install with its backup, and the hold-off after a finished check.
// Winsock must come before the Windows headers the link pulls in.
#include <winsock2.h>

#include "sensorlink/link/DbUpdate.h"

#include "tests/sensorlink/link/FakeLinkClock.h"
#include "tests/sensorlink/link/LoopbackHttpServer.h"
#include "sensorlink/ExeVersion.h"
#include "tests/sensorlink/TestPrinters.h"
#include "tests/sensorlink/database/DbTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Versions are four hexadecimal parts, highest first. The tests vary single parts against these
// two values.
const wchar_t* const kProgram = L"0x0001.0x0002.0x0000.0x0000";
const wchar_t* const kInstalledDb = L"0x0001.0x0000.0x0000.0x0005";

std::string Database(const std::string& db, const std::string& pgm, const std::string& reqpgm = "")
{
    // The attributes use single quotes, and reqpgm is left out altogether when empty, so a
    // database without a requirement can be told from one that has it.
    std::string version = "<version db='" + db + "' pgm='" + pgm + "'";
    if (!reqpgm.empty())
        version += " reqpgm='" + reqpgm + "'";
    return dbtest::MakeDb("", "", "", version + "/>");
}

class DbUpdateTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_server.IsRunning());
        wchar_t temp[MAX_PATH];
        ASSERT_NE(GetTempPathW(MAX_PATH, temp), 0u);
        // The process id and the test name keep test runs that go on at the same time out of each
        // other's files.
        m_folder =
            std::filesystem::path(temp) / ("zem8update_" + std::to_string(GetCurrentProcessId()) + "_" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so leftovers of an aborted run are cleared before the
        // folder is made.
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        m_update.SetServer(m_server.Server());
        m_update.Init(kInstalledDb, kProgram, CDeviceDb::kNoProgramVersion, Folder());
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    // Ends in a backslash, the form in which Init gets its folder throughout these tests.
    CString Folder() const { return CString(m_folder.wstring().c_str()) + L"\\"; }
    std::filesystem::path File(const char* name) const { return m_folder / name; }
    std::string Read(const char* name) const
    {
        // Binary mode on both sides keeps line ends untouched, so contents can be compared byte
        // for byte. A missing file reads as an empty string.
        std::ifstream file(File(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    void Write(const char* name, const std::string& content) const
    {
        // The temporary stream closes at the end of the statement, so the content is on disk
        // before the next step of the test.
        std::ofstream(File(name), std::ios::binary) << content;
    }

    // Members are destroyed in reverse order, so the clock and the server outlive m_update, which
    // may still have a check running.
    CFakeLinkClock m_clock;
    CLoopbackHttpServer m_server;
    CDbUpdate m_update;
    std::filesystem::path m_folder;
};

TEST_F(DbUpdateTest, ServerAnswers)
{
    // Database part 6 against the installed 5, with the program version unchanged, so just the
    // database is newer.
    const std::string newerDb = Database("0x0001.0x0000.0x0000.0x0006", "0x0001.0x0002.0x0000.0x0000");
    // A newer database that requires program 1.3 while 1.2 is running is neither offered nor
    // stored; the newer program is still reported. The body that is too large has one byte more
    // than kMaximumBytes, which tests the limit at its edge.
    struct Row
    {
        const char* name;
        std::string status;
        std::string body;
        bool cut;
        int state;
        const wchar_t* error;
        bool newDatabase;
        bool newerProgram;
    } rows[] = {
        {"newer database", "200 OK", newerDb, false, 2, L"", true, false},
        {"newer program", "200 OK", Database("0x0001.0x0000.0x0000.0x0005", "0x0001.0x0003.0x0000.0x0000"),
         false, 2, L"", false, true},
        {"same versions", "200 OK", Database("0x0001.0x0000.0x0000.0x0005", "0x0001.0x0002.0x0000.0x0000"),
         false, 2, L"", false, false},
        {"newer database for a newer program", "200 OK",
         Database("0x0001.0x0000.0x0000.0x0006", "0x0001.0x0003.0x0000.0x0000",
                  "0x0001.0x0003.0x0000.0x0000"),
         false, 2, L"", false, true},
        {"broken download", "200 OK", newerDb.substr(0, newerDb.size() / 2), true, 3, L"Error parcing data",
         false, false},
        {"not a database", "200 OK", "<html>nothing here for you</html>", false, 3, L"Error parcing data",
         false, false},
        {"too short", "200 OK", "<qjdb/>", false, 3, L"Data content to short", false, false},
        {"too large", "200 OK", std::string(CDbUpdate::kMaximumBytes + 1, 'x'), false, 3,
         L"Data content to big", false, false},
    };
    for (const Row& row : rows) {
        // Removed before each row, so that a file found afterwards comes from this row's check.
        std::filesystem::remove(File("zem8db.new"));
        // A new object per row, so that neither state nor error text of the row before can satisfy
        // the checks.
        CDbUpdate update;
        update.SetServer(m_server.Server());
        update.Init(kInstalledDb, kProgram, CDeviceDb::kNoProgramVersion, Folder());
        m_server.Answer(row.status, row.body, row.cut);
        // Runs the check on the calling thread, so the results can be read as soon as it returns.
        update.RunCheck();
        EXPECT_EQ(update.GetState(), row.state) << row.name;
        EXPECT_EQ(update.GetErrorText(), CString(row.error)) << row.name;
        // The return value says whether there is something newer; null pointers are passed because
        // the version texts are not wanted here.
        EXPECT_EQ(update.GetDbVersions(nullptr, nullptr), row.newDatabase) << row.name;
        EXPECT_EQ(update.GetProgramVersions(nullptr, nullptr), row.newerProgram) << row.name;
        // The file has to be there exactly when a new database is reported, as the install works
        // from it.
        EXPECT_EQ(std::filesystem::exists(File("zem8db.new")), row.newDatabase) << row.name;
        if (row.newDatabase) {
            EXPECT_EQ(Read("zem8db.new"), row.body) << row.name;
        }
    }
    EXPECT_NE(m_server.LastRequest().find("GET /Software/zem8db.bin "), std::string::npos);
    EXPECT_NE(m_server.LastRequest().find("User-Agent: Zem8 - Check for updates"), std::string::npos);
}

TEST_F(DbUpdateTest, NoServerFailsToConnect)
{
    // Nothing is expected to listen on port 1 of the own machine, so the check fails while
    // connecting and needs no outside network.
    m_update.SetServer(L"http://127.0.0.1:1");
    m_update.RunCheck();
    EXPECT_EQ(m_update.GetState(), CDbUpdate::kFailed);
    EXPECT_EQ(m_update.GetErrorText(), CString(L"Could not open connection"));
}

TEST_F(DbUpdateTest, VersionTextsForTheUser)
{
    // Both parts are newer in one answer: 0x0010 is 16 against the installed 5, and 0x000A is 10
    // against 0.
    m_server.Answer("200 OK", Database("0x0001.0x0000.0x0000.0x0010", "0x0001.0x0002.0x000A.0x0000"));
    m_update.RunCheck();
    CString installed, downloaded, program, server;
    EXPECT_TRUE(m_update.GetDbVersions(&installed, &downloaded));
    EXPECT_TRUE(m_update.GetProgramVersions(&program, &server));
    EXPECT_EQ(program, CString(L"1.2.0.0"));
    // The program version is shown in decimal, so 0x000A becomes 10; the database versions go
    // through FormatVersionHex instead.
    EXPECT_EQ(server, CString(L"1.2.10.0"));
    EXPECT_EQ(installed, FormatVersionHex(kInstalledDb));
    EXPECT_EQ(downloaded, FormatVersionHex(L"0x0001.0x0000.0x0000.0x0010"));
}

// A downloaded database that cannot be stored is a failed check, not "no new versions".
TEST_F(DbUpdateTest, UnwritableDownloadIsAnError)
{
    Write("blocker", "a file where the folder should be");
    // A second Init moves the target folder. Its path runs through the plain file blocker, so
    // zem8db.new cannot be created there.
    m_update.Init(kInstalledDb, kProgram, CDeviceDb::kNoProgramVersion,
                  CString((m_folder / "blocker").wstring().c_str()) + L"\\");
    m_server.Answer("200 OK", Database("0x0001.0x0000.0x0000.0x0006", "0x0001.0x0002.0x0000.0x0000"));
    m_update.RunCheck();
    EXPECT_EQ(m_update.GetState(), CDbUpdate::kFailed);
    EXPECT_EQ(m_update.GetErrorText(), CString(L"Could not write zem8db.new"));
    // With nothing stored, the install has nothing to work from and must refuse.
    EXPECT_FALSE(m_update.InstallDownloadedDb());
}

TEST_F(DbUpdateTest, InstallKeepsABackup)
{
    const std::string newer = Database("0x0001.0x0000.0x0000.0x0006", "0x0001.0x0002.0x0000.0x0000");
    EXPECT_FALSE(m_update.InstallDownloadedDb()) << "nothing downloaded yet";
    m_server.Answer("200 OK", newer);
    m_update.RunCheck();
    // Written after the check, so this is the content the install finds in place and has to move
    // into the backup.
    Write("zem8db.bin", "old database");
    EXPECT_TRUE(m_update.InstallDownloadedDb());
    EXPECT_EQ(Read("zem8db.bin"), newer);
    EXPECT_EQ(Read("zem8db.bak"), "old database");
}

// Without its backup the old database would be gone for good.
TEST_F(DbUpdateTest, FailedBackupStopsTheInstall)
{
    m_server.Answer("200 OK", Database("0x0001.0x0000.0x0000.0x0006", "0x0001.0x0002.0x0000.0x0000"));
    m_update.RunCheck();
    Write("zem8db.bin", "old database");
    // A folder with the name of the backup file blocks the backup, which makes that step fail on
    // purpose.
    std::filesystem::create_directory(File("zem8db.bak"));
    EXPECT_FALSE(m_update.InstallDownloadedDb());
    // The old content is still there, so the backup has to succeed before the installed file is
    // touched.
    EXPECT_EQ(Read("zem8db.bin"), "old database");
}

TEST_F(DbUpdateTest, FinishedCheckHoldsOffTheNext)
{
    // The third argument is the program version the installed database needs: 1.3 is above the
    // running 1.2, so Init returns true.
    EXPECT_TRUE(m_update.Init(kInstalledDb, kProgram, L"0x0001.0x0003.0x0000.0x0000", Folder()))
        << "the installed database asks for a newer program";
    m_server.Answer("200 OK", Database("0x0001.0x0000.0x0000.0x0005", "0x0001.0x0002.0x0000.0x0000"));
    m_update.RunCheck();
    ASSERT_EQ(m_update.GetState(), CDbUpdate::kFinished);
    m_clock.Advance(5000);
    // Within the hold-off the answer is not zero and no check starts, so the finished state stays.
    EXPECT_EQ(m_update.StartCheck(), 5000);
    EXPECT_EQ(m_update.GetState(), CDbUpdate::kFinished);
    // 20 seconds after the finished check, 5000 + 15000 ms, the hold-off is over.
    m_clock.Advance(15000);
    EXPECT_EQ(m_update.StartCheck(), 0);
    m_update.Stop();
    // StartCheck also returns 0 once the service is stopped, so the 0 above proves little by
    // itself; the state is looked at as well, after Stop because the check has its own thread.
    EXPECT_NE(m_update.GetState(), CDbUpdate::kNoResult) << "the check ran on its thread";
    EXPECT_EQ(m_update.StartCheck(), 0) << "a stopped service starts nothing";
}

} // namespace
