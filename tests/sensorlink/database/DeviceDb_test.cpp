// Loading the device database: plain and enciphered files, every way a file can be wrong, name
// lower-casing, versions, the file search and the check of downloaded bytes.
#include "tests/sensorlink/database/DbTestSupport.h"

#include "sensorlink/LinkUtil.h"
#include "sensorlink/database/TiXmlVisitorDownCase.h"

#include <shlobj.h>

#include <filesystem>
#include <fstream>

using dbtest::Bytes;
using dbtest::MakeDb;
using dbtest::MessageBoxRecorder;

namespace {

// The tests hand byte buffers and files to CDeviceDb and check what each load returns, whether a
// database is held afterwards, and whether error reporting is on. Plain text goes in as it is or
// first passes through Encipher, which uses the same key set-up as the database. Load calls return
// false on success, while ParseDownloadedDb returns true. A MessageBoxRecorder has to exist before
// a load that may show a box, because it swaps the handler for its lifetime and collects into one
// list shared by all recorders.
std::vector<uint8_t> Encipher(const std::vector<uint8_t>& text)
{
    CDbCipher cipher;
    EXPECT_FALSE(cipher.InitDbCipher());
    return cipher.EncipherDbBuffer(text);
}

// A database whose cipher is ready, so a test can read enciphered bytes at once. The check is an
// EXPECT because a fatal ASSERT returns from its function and does not compile in a constructor.
struct LoadedDb
{
    CDeviceDb database;
    LoadedDb() { EXPECT_FALSE(database.InitDbCipher()); }
};

// Replaces whatever an earlier run left at the path. The stream closes when the function returns,
// so the caller can open the file straight away. An empty vector gives an empty file.
void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

TEST(DeviceDb, LoadsThePlainAndTheEncipheredSample)
{
    MessageBoxRecorder boxes;
    const std::vector<uint8_t> plain = dbtest::ReadSampleDb();
    // A sample that cannot be opened reads as an empty vector, so this stops the test before that
    // shows up as a puzzling load failure.
    ASSERT_GT(plain.size(), 1000u);
    for (bool enciphered : {false, true}) {
        // A new database for each form: the plain pass switches reporting on, and a shared object
        // would carry that into the enciphered pass.
        LoadedDb loaded;
        CDeviceDb& database = loaded.database;
        ASSERT_FALSE(database.ReadDeviceDbBytes(enciphered ? Encipher(plain) : plain)) << enciphered;
        EXPECT_TRUE(database.IsLoaded());
        // Only a plain file switches error reporting on.
        EXPECT_EQ(database.IsDbErrorReportingOn(), !enciphered);
        // These versions come from the sample's own version element, so they have to change
        // together with data/zem8db.xml.
        EXPECT_EQ(TextToAnsi(database.GetDbVersion()), "0x0001.0x0000.0x0003.0x0000");
        EXPECT_EQ(TextToAnsi(database.GetDbRequiredProgramVersion()), "0x0000.0x0001.0x0000.0x0000");
        ASSERT_NE(database.GetMaps(), nullptr);
        EXPECT_NE(database.GetMaps()->FirstChildElement("map_0a"), nullptr);
        EXPECT_NE(database.GetTypes()->FirstChildElement("type_j58_3a"), nullptr);
        EXPECT_NE(database.GetProductCodes()->FirstChildElement("partnum"), nullptr);
    }
    EXPECT_TRUE(boxes.Shown().empty());
}

// ReadDeviceDbFile works on a file that the caller opens and closes.
TEST(DeviceDb, ReadsAnOpenFile)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / L"zem8db-read-test.bin";
    WriteFile(path, Encipher(dbtest::ReadSampleDb()));
    LoadedDb loaded;
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary));
    EXPECT_FALSE(loaded.database.ReadDeviceDbFile(file));
    // Windows does not delete a file that is still open this way, so the close comes before the
    // remove. IsLoaded is checked last, when the file is already gone.
    file.Close();
    std::filesystem::remove(path);
    EXPECT_TRUE(loaded.database.IsLoaded());
}

// A file far larger than any database is refused before it is read: no memory is asked for it, no
// box shows its contents' parse error, and the database loaded before stays.
TEST(DeviceDb, AFileFarLargerThanADatabaseIsRefusedUnread)
{
    MessageBoxRecorder boxes;
    LoadedDb loaded;
    // Something valid is loaded first so that a refusal can be told apart from a database that was
    // emptied. Being plain text, it also switches reporting on, so the missing box below is not
    // due to reporting being off.
    dbtest::LoadText(loaded.database, MakeDb("<maptype name='A'/>", "<map_01/>", "<type_000001/>"));
    ASSERT_TRUE(loaded.database.IsLoaded());
    const bool reportingBefore = loaded.database.IsDbErrorReportingOn();
    const std::filesystem::path path = std::filesystem::temp_directory_path() / L"zem8db-oversized-test.bin";
    // resize_file needs an existing file, so an empty one is made and then stretched to one byte
    // over the limit.
    WriteFile(path, {});
    // Sparse: the length is all that is looked at.
    std::filesystem::resize_file(path, CDeviceDb::kMaxDbFileBytes + 1);
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary));
    EXPECT_TRUE(loaded.database.ReadDeviceDbFile(file));
    file.Close();
    std::filesystem::remove(path);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(loaded.database.IsDbErrorReportingOn(), reportingBefore);
    EXPECT_TRUE(loaded.database.IsLoaded());
    EXPECT_NE(loaded.database.GetMaps()->FirstChildElement("map_01"), nullptr);
}

// Every broken file fails to load. A plain text that does not parse is shown in a "DB ERROR" box
// with the parser's position, as is an enciphered file that cannot be deciphered while reporting is
// on (a plain file read before switched it on); everything else is silent.
TEST(DeviceDb, BrokenFilesFailAndOnlyParseAndDecipherErrorsAreShown)
{
    const std::vector<uint8_t> sample = dbtest::ReadSampleDb();
    std::vector<uint8_t> truncatedPlain(sample.begin(), sample.begin() + sample.size() / 2);
    std::vector<uint8_t> truncatedEnciphered = Encipher(sample);
    // Halves the length and rounds down to a multiple of 16: 5000 bytes give 5000 / 32 = 156,
    // times 16 = 2496. The row then fails on its cut content and not on a partial block.
    truncatedEnciphered.resize(truncatedEnciphered.size() / 32 * 16);
    std::vector<uint8_t> partialBlock = Encipher(sample);
    // 1000 bytes are 62 groups of 16 with 8 left over, so the last block is incomplete.
    partialBlock.resize(1000);
    CDbCipher otherKey;
    // InitCipher takes its blocks from the caller, where InitDbCipher sets up the database's own.
    // The result has whole blocks but does not decipher to the sample.
    ASSERT_FALSE(otherKey.InitCipher(CDbCipher::Block{1, 2, 3}, CDbCipher::Block{}));
    const std::vector<uint8_t> wrongKey = otherKey.EncipherDbBuffer(sample);
    // A fixed pattern, so a failure repeats: the bytes start 13, 180, 91. The length is a multiple
    // of 16, which keeps this row from failing on its size.
    std::vector<uint8_t> garbage(4096);
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<uint8_t>(i * 167 + 13);
    // The sample behind the three bytes is intact. The row expects no box and reporting still off,
    // so such a file does not count as plain text.
    const std::vector<uint8_t> byteOrderMark = [&] {
        std::vector<uint8_t> bytes{0xEF, 0xBB, 0xBF};
        bytes.insert(bytes.end(), sample.begin(), sample.end());
        return bytes;
    }();
    const std::vector<uint8_t> zeroBlocks = Encipher(std::vector<uint8_t>(32, 0));

    struct Row
    {
        const char* name;
        std::vector<uint8_t> bytes;
        bool reportingBefore;
        const wchar_t* shown; // the box's text or its beginning; null: no box
        // Separates failures that otherwise look alike. Plain text that does not parse, or that
        // lacks its types or version, leaves reporting on; plain text with a wrong root or no end
        // marker leaves it off.
        bool reportingAfter;
    };
    const Row rows[] = {
        {"empty file", {}, false, L"Db erro: line: 0 col: 0", true},
        {"white space only", Bytes(" \r\n\t "), false, L"Db erro: line: 0 col: 0", true},
        {"enciphered zeros", zeroBlocks, false, nullptr, false},
        {"attribute list broken on line 4", Bytes("<qjdb>\n <maps>\n  <map_01 x='1'\n</qjdb>"), false,
         L"Db erro: line: 4 col: 1", true},
        {"truncated plain", truncatedPlain, false, L"Db erro: line: ", true},
        {"truncated enciphered", truncatedEnciphered, false, nullptr, false},
        {"enciphered, not whole blocks", partialBlock, false, nullptr, false},
        {"enciphered, not whole blocks, reporting on", partialBlock, true, L"Error reading database", true},
        {"enciphered with another key", wrongKey, false, nullptr, false},
        {"garbage", garbage, false, nullptr, false},
        {"byte-order mark", byteOrderMark, false, nullptr, false},
        {"wrong root", Bytes("<database><end_marker/><maps/><types/><product_codes/><version/></database>"),
         false, nullptr, false},
        {"no end marker", Bytes("<qjdb><maps/><types/><product_codes/><version/></qjdb>"), false, nullptr, false},
        {"no types", Bytes("<qjdb><end_marker/><maps/><product_codes/><version/></qjdb>"), false, nullptr, true},
        {"no version", Bytes("<qjdb><end_marker/><maps/><types/><product_codes/></qjdb>"), false, nullptr, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LoadedDb loaded;
        // The priming text has an end marker but no sections, so its own read fails too and the
        // database is still unloaded when the row's bytes arrive.
        if (row.reportingBefore) {
            // A plain file switches reporting on; its missing end marker would switch it off again.
            EXPECT_TRUE(loaded.database.ReadDeviceDbBytes(Bytes("<qjdb><end_marker/></qjdb>")));
            ASSERT_TRUE(loaded.database.IsDbErrorReportingOn());
        }
        // Made after the priming read, and its constructor clears the shared list, so only boxes
        // from the row's own read are counted.
        MessageBoxRecorder boxes;
        EXPECT_TRUE(loaded.database.ReadDeviceDbBytes(row.bytes));
        EXPECT_FALSE(loaded.database.IsLoaded());
        EXPECT_EQ(loaded.database.IsDbErrorReportingOn(), row.reportingAfter);
        if (!row.shown) {
            EXPECT_TRUE(boxes.Shown().empty());
            continue;
        }
        ASSERT_EQ(boxes.Shown().size(), 1u);
        // rfind with start position 0 can match only at the beginning, so this is a prefix test.
        // The truncated sample needs it, as its error position depends on the sample's content.
        EXPECT_EQ(boxes.Shown()[0].text.rfind(row.shown, 0), 0u) << TextToAnsi(boxes.Shown()[0].text.c_str());
        EXPECT_EQ(boxes.Shown()[0].caption, L"DB ERROR");
        EXPECT_EQ(boxes.Shown()[0].style, UINT(48));
    }
}

TEST(DeviceDb, AFailedReadKeepsTheLoadedDatabase)
{
    // The first broken text below raises a parse error box; without the recorder a real one would
    // wait for a click.
    MessageBoxRecorder boxes;
    LoadedDb loaded;
    CDeviceDb& database = loaded.database;
    dbtest::LoadText(database, MakeDb("<maptype name='A'/>", "<map_01/>", "<type_000001/>"));
    // Kept to compare addresses: the same pointer after a failed read shows that the old tree was
    // neither rebuilt nor replaced.
    const TiXmlElement* maps = database.GetMaps();
    // One text for each stage of failure: it does not parse, it has the wrong root, or it has the
    // end marker but no sections.
    for (const char* broken : {"<qjdb><maps>", "<other/>", "<qjdb><end_marker/></qjdb>"}) {
        EXPECT_TRUE(database.ReadDeviceDbBytes(Bytes(broken))) << broken;
        EXPECT_TRUE(database.IsLoaded()) << broken;
        EXPECT_EQ(database.GetMaps(), maps) << broken;
        EXPECT_NE(database.GetMaps()->FirstChildElement("map_01"), nullptr) << broken;
        EXPECT_EQ(TextToAnsi(database.GetDbVersion()), "0x0001.0x0000.0x0000.0x0001") << broken;
    }
}

// A database nested deeper than the parser's stack allows is refused, read from a file or
// downloaded, and the loaded database stays.
TEST(DeviceDb, DeeplyNestedDatabasesAreRefused)
{
    MessageBoxRecorder boxes;
    LoadedDb loaded;
    CDeviceDb& database = loaded.database;
    dbtest::LoadText(database, MakeDb("<maptype name='A'/>", "<map_01/>", "<type_000001/>"));
    // No element is ever closed, so the text is also malformed and would raise a parse error box
    // if it reached the parser.
    std::string deep = "<qjdb>";
    for (int i = 0; i < 10000; ++i)
        deep += "<a>";

    EXPECT_TRUE(database.ReadDeviceDbBytes(Bytes(deep)));
    // The empty list therefore shows that the nesting check comes before the parse.
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_TRUE(database.IsLoaded());
    EXPECT_NE(database.GetMaps()->FirstChildElement("map_01"), nullptr);

    // Marker values: a refused download must leave the caller's strings as they were.
    CString db = L"unset", pgm = L"unset", reqpgm = L"unset";
    const std::vector<uint8_t> bytes = Bytes(deep);
    EXPECT_FALSE(database.ParseDownloadedDb(bytes.data(), bytes.size(), db, pgm, reqpgm));
    EXPECT_EQ(TextToAnsi(db), "unset");
}

TEST(DeviceDb, NamesAreLowerCasedAndValuesKeepTheirCase)
{
    LoadedDb loaded;
    CDeviceDb& database = loaded.database;
    // The root, the sections, the end marker and the attribute names are all in mixed case, so the
    // load succeeds only if names are lowered before they are looked up.
    dbtest::LoadText(database,
                     "<QjDb><VERSION DB='0xAB.Cd' ReqPgm='0x0002.0x0000.0x0000.0x0000'/><Maps><MAP_0A "
                     "Mixed='KeepMe'/></Maps><TYPES/><Product_Codes/><END_MARKER/></QjDb>");
    EXPECT_EQ(TextToAnsi(database.GetDbVersion()), "0xAB.Cd");
    EXPECT_EQ(TextToAnsi(database.GetDbRequiredProgramVersion()), "0x0002.0x0000.0x0000.0x0000");
    const TiXmlElement* map = database.GetMaps()->FirstChildElement("map_0a");
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->Attribute("mixed"), nullptr);
    EXPECT_STREQ(map->Attribute("mixed"), "KeepMe");

    struct Row
    {
        const char* name;
        const char* lower;
    };
    // "@" and "[" sit directly before "A" and after "Z" in ASCII, so they test both ends of the
    // range. Byte 0xC4 stays as it is, since only A to Z change. Its literal is split because B
    // and C are hex digits and would otherwise join the escape.
    const Row rows[] = {{"ABC_Target", "abc_target"}, {"", ""}, {"already", "already"}, {"A-Z[@]", "a-z[@]"},
                       {"\xC4" "BC", "\xC4" "bc"}};
    for (const Row& row : rows)
        EXPECT_EQ(DownCaseDbName(row.name), row.lower) << row.name;
}

TEST(DeviceDb, VersionsKeepTheirDefaultsWhenAbsent)
{
    LoadedDb loaded;
    // A version element without db is enough for a load, although ParseDownloadedDb refuses the
    // same thing. The absent db reads as empty text and the absent reqpgm as four zero parts.
    dbtest::LoadText(loaded.database, MakeDb("", "", "", "<version pgm='0x0001.0x0000.0x0000.0x0000'/>"));
    EXPECT_EQ(TextToAnsi(loaded.database.GetDbVersion()), "");
    EXPECT_EQ(TextToAnsi(loaded.database.GetDbRequiredProgramVersion()), "0x0000.0x0000.0x0000.0x0000");
    // The getters may be called before anything is loaded or the cipher is set up, and give the
    // same defaults.
    CDeviceDb unloaded;
    EXPECT_EQ(TextToAnsi(unloaded.GetDbVersion()), "");
    EXPECT_EQ(TextToAnsi(unloaded.GetDbRequiredProgramVersion()), "0x0000.0x0000.0x0000.0x0000");
}

TEST(DeviceDb, ChecksDownloadedBytesWithoutTouchingTheInstalledDatabase)
{
    MessageBoxRecorder boxes;
    LoadedDb loaded;
    CDeviceDb& database = loaded.database;
    const std::string valid =
        MakeDb("", "", "", "<version db='0x0002.0x0000.0x0000.0x0000' pgm='0x0001.0x0002.0x0000.0x0000'/>");
    const std::string withRequired =
        MakeDb("", "", "", "<version db='D' pgm='P' reqpgm='0x0001.0x0000.0x0000.0x0000'/>");
    // "<types>" has 7 characters, so adding 9 keeps it and the "</" after it. The version element
    // comes earlier and is complete, yet the download is still refused and its versions are not
    // handed out.
    std::vector<uint8_t> cutInTypes = Bytes(withRequired);
    cutInTypes.resize(withRequired.find("<types>") + 9);
    std::vector<uint8_t> partialBlock = Encipher(Bytes(valid));
    partialBlock.pop_back();

    struct Row
    {
        const char* name;
        std::vector<uint8_t> bytes;
        bool valid;
        // Rows for refused downloads leave these three out. They are then null, and the loop reads
        // them only when valid is true.
        const wchar_t* db;
        const wchar_t* pgm;
        const wchar_t* reqpgm;
    };
    const Row rows[] = {
        {"plain, no reqpgm", Bytes(valid), true, L"0x0002.0x0000.0x0000.0x0000",
         L"0x0001.0x0002.0x0000.0x0000", L"0x0000.0x0000.0x0000.0x0000"},
        {"enciphered with reqpgm", Encipher(Bytes(withRequired)), true, L"D", L"P",
         L"0x0001.0x0000.0x0000.0x0000"},
        {"no pgm", Bytes(MakeDb("", "", "", "<version db='D'/>")), false},
        {"no db", Bytes(MakeDb("", "", "", "<version pgm='P'/>")), false},
        {"cut short in types", cutInTypes, false},
        {"enciphered, not whole blocks", partialBlock, false},
        {"not xml", Bytes("HTTP/1.1 404 Not Found"), false},
    };
    for (const Row& row : rows) {
        CString db = L"unset", pgm = L"unset", reqpgm = L"unset";
        EXPECT_EQ(database.ParseDownloadedDb(row.bytes.data(), row.bytes.size(), db, pgm, reqpgm), row.valid)
            << row.name;
        EXPECT_EQ(TextToAnsi(db), TextToAnsi(row.valid ? row.db : L"unset")) << row.name;
        EXPECT_EQ(TextToAnsi(pgm), TextToAnsi(row.valid ? row.pgm : L"unset")) << row.name;
        EXPECT_EQ(TextToAnsi(reqpgm), TextToAnsi(row.valid ? row.reqpgm : L"unset")) << row.name;
    }
    // Some of the rows were plain text, which would have switched reporting on in
    // ReadDeviceDbBytes. The check leaves the flag and the loaded state alone.
    EXPECT_FALSE(database.IsLoaded());
    EXPECT_FALSE(database.IsDbErrorReportingOn());
    EXPECT_TRUE(boxes.Shown().empty());
}

// The application-data file wins over the current folder's, even when it does not load.
TEST(DeviceDb, LoadSearchesApplicationDataThenTheCurrentFolder)
{
    MessageBoxRecorder boxes;
    wchar_t appData[MAX_PATH] = {};
    ASSERT_TRUE(SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_COMMON_APPDATA, nullptr, 0, appData)));
    const std::filesystem::path appDataFolder = std::filesystem::path(appData) / L"Quorvane" / L"Zem8";
    const std::filesystem::path appDataFile = appDataFolder / L"zem8db.bin";
    // The test writes and later deletes this file in the machine's shared application-data folder,
    // so it stops here if one already exists, before anything is changed.
    ASSERT_FALSE(std::filesystem::exists(appDataFile)) << "left over from another run";
    const std::filesystem::path workFolder = std::filesystem::temp_directory_path() / L"zem8db-load-test";
    std::filesystem::create_directories(workFolder);
    const std::filesystem::path oldFolder = std::filesystem::current_path();
    std::filesystem::current_path(workFolder);

    // Neither place holds a file yet. The result is a list of codes: empty for success, 11 here
    // for a missing file and below for one that does not load.
    CDeviceDb nothing;
    EXPECT_EQ(nothing.LoadDeviceDb(L"ignored"), std::vector<int>{11});

    WriteFile(workFolder / L"zem8db.bin", Encipher(dbtest::ReadSampleDb()));
    CDeviceDb current;
    // InitDbCipher was not called on this object, yet the enciphered file loads, so LoadDeviceDb
    // sets up the cipher itself.
    EXPECT_EQ(current.LoadDeviceDb(L"ignored"), std::vector<int>{});
    EXPECT_TRUE(current.IsLoaded());

    std::filesystem::create_directories(appDataFolder);
    // This text deciphers and parses but has no end marker. The good file is still in the current
    // folder, so code 11 shows that there is no second try there.
    WriteFile(appDataFile, Encipher(Bytes("<qjdb/>")));
    CDeviceDb shadowed;
    EXPECT_EQ(shadowed.LoadDeviceDb(L"ignored"), std::vector<int>{11});
    EXPECT_FALSE(shadowed.IsLoaded());
    EXPECT_TRUE(boxes.Shown().empty()) << "a missing file and an enciphered one that fails show nothing";

    // Windows does not remove a process's current folder, so the old one is restored before the
    // work folder goes. The application-data entries are then removed from the inside out, since
    // remove takes a folder only when it is empty.
    std::filesystem::current_path(oldFolder);
    std::filesystem::remove_all(workFolder);
    std::filesystem::remove(appDataFile);
    std::filesystem::remove(appDataFolder);
    std::filesystem::remove(appDataFolder.parent_path());
}
