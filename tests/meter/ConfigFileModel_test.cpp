// The ".QJC" file: every load check with its reason, hostile and damaged files, number forms, and
// the save failures.
#include "meter/ConfigFileFormat.h"
#include "meter/ConfigFileModel.h"
#include "meter/ReplacingFileWrite.h"
#include "tests/meter/MeterTestSupport.h"
#include "sensorlink/XmlNesting.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>

using metertest::TempFile;

namespace {

// Feeds configuration texts to the reader and models to the writer, and compares error texts, the
// model left behind and the bytes on disk. ReadConfigDocument names the exact check that failed,
// while Load replaces that reason with this one general text, so the load checks are run through
// both. A model is emptied and then filled as the file is read, so after a refusal its contents
// show how far the reader got. Saving goes through a replacing write, which either puts a complete
// file in place or leaves the old one untouched.
const CString kParseError = L"Error parcing file";
// valStr read as hexadecimal, 000101, is 257, the number in val. The reader does not compare the
// two: another test loads the text "a & b" with val 1.
const std::string kRestriction = R"(name="TypeId" valStr="000101" val="257.0")";

// A file of one restriction and one block whose value has one write of each kind.
std::string ValidFile(const std::string& restrictionAttributes = kRestriction,
                      const std::string& devDataAttributes = R"(name="wPar_1" d="0xff")")
{
    // Both counts are 1 and match the single restriction and block. The parameters are raw
    // attribute text, so a row can drop or damage one attribute and leave the rest valid.
    return R"(<QJCF nRestrictions="1" nBlocks="1"><RESTRICTION )" + restrictionAttributes +
           R"( /><BLOCK name="Outputs" id="4"><VAL name="Chan1" description="Output"><DEVVAL name="Out1_Min" x="1" y="2" z="3" /><DEVDTA )" +
           devDataAttributes + R"( /></VAL></BLOCK><END /></QJCF>)";
}

std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    // Replaces the first occurrence only. A missing pattern fails the test and returns the text
    // unchanged, because replace at npos would throw and end the test before its other rows ran.
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

CString ReasonFor(const std::string& text)
{
    // Parses directly and bypasses Load, which would hide the reason. The text must be well-formed
    // XML, or the failure would come from the parser instead of the check under test.
    TiXmlDocument document;
    document.Parse(text.c_str());
    EXPECT_FALSE(document.Error()) << text;
    ConfigFileModel model;
    return ReadConfigDocument(document, model);
}

// What a model holds: its number of restrictions, then " B" per block and " V" per value with the
// numbers of its value writes and raw writes.
std::string Contents(const ConfigFileModel& model)
{
    // "1 B V10" reads as one restriction and one block holding one value with one value write and
    // no raw write. The digits stand side by side, so the form is clear only for counts below ten.
    std::string contents = std::to_string(model.m_restrictions.size());
    for (const ConfigBlock& block : model.m_blocks) {
        contents += " B";
        for (const ConfigValue& value : block.m_values)
            contents += " V" + std::to_string(value.m_devVals.size()) + std::to_string(value.m_devData.size());
    }
    return contents;
}

// Loads text through a file.
CString LoadText(const std::string& text, ConfigFileModel& model)
{
    // The model is the caller's, so what was read before a refusal can still be inspected
    // afterwards.
    TempFile file(L"load.QJC");
    metertest::WriteFileBytes(file.Path(), text);
    return model.Load(file.Path());
}

} // namespace

TEST(ConfigFileModel, EveryLoadCheckRefusesWithItsReason)
{
    const std::string valid = ValidFile();
    struct Row
    {
        std::string text;
        const char* reason;
        const char* kept; // what the model holds after the refusal: what was read before the check
    };
    // The kept column fixes the order of the checks. Both counts and the end marker come before
    // any restriction is read ("0"), restrictions before blocks ("1"), and value writes before raw
    // writes ("V10"). A block or value joins the model before its children are read, so a bad
    // DEVVAL leaves "1 B V00". The number of blocks is compared last, when everything is already
    // in the model ("1 B V11").
    const Row rows[] = {
        {"<!-- nothing -->", "Root element not found", "0"},
        {Replace(Replace(valid, "<QJCF", "<QJCX"), "</QJCF>", "</QJCX>"), "Bad root element name", "0"},
        {Replace(valid, R"(nRestrictions="1")", R"(nRestrictions="one")"), "Could not read nRestrictions", "0"},
        {Replace(valid, R"( nBlocks="1")", ""), "Could not read nBlocks", "0"},
        {Replace(valid, "<END />", ""), "Could not find end marker", "0"},
        {ValidFile(R"(valStr="000101" val="257.0")"), "Could not read restriction name", "0"},
        {ValidFile(R"(name="TypeId" val="257.0")"), "Could not read restriction valStr", "0"},
        {ValidFile(R"(name="TypeId" valStr="000101" val="x")"), "Could not read restriction val", "0"},
        {Replace(valid, R"(nRestrictions="1")", R"(nRestrictions="2")"), "Number of restrictions not correct",
         "1"},
        {Replace(valid, R"(BLOCK name="Outputs")", "BLOCK"), "Could not read block name", "1"},
        {Replace(valid, R"(id="4")", R"(id="4.5")"), "Could not read block id", "1"},
        {Replace(valid, R"(VAL name="Chan1")", "VAL"), "Could not read val name", "1 B"},
        {Replace(valid, R"( description="Output")", ""), "Could not read val description", "1 B"},
        {Replace(valid, R"(DEVVAL name="Out1_Min")", "DEVVAL"), "Could not read devval name", "1 B V00"},
        {Replace(valid, R"(x="1")", R"(x="")"), "Could not read dev x", "1 B V00"},
        {Replace(valid, R"(y="2")", ""), "Could not read dev y", "1 B V00"},
        {Replace(valid, R"(z="3")", R"(z="3 apples")"), "Could not read dev z", "1 B V00"},
        {ValidFile(kRestriction, R"(d="0xff")"), "Could not read devdta name", "1 B V10"},
        {ValidFile(kRestriction, R"(name="wPar_1")"), "Could not read devdta d", "1 B V10"},
        {ValidFile(kRestriction, R"(name="wPar_1" d="255")"), "Could not decode devdta d", "1 B V10"},
        {Replace(valid, R"(nBlocks="1")", R"(nBlocks="0")"), "Number of blocks not correct", "1 B V11"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(TextToAnsi(ReasonFor(row.text)), row.reason) << row.text;
        ConfigFileModel model;
        // Without the emptying step this entry would raise every kept count by one, so even the
        // rows expecting "0" test something.
        model.m_restrictions.push_back({L"stale", L"", 0});
        EXPECT_EQ(LoadText(row.text, model), kParseError) << row.reason;
        EXPECT_EQ(Contents(model), row.kept) << row.reason << ": the model is emptied first, then filled in order";
    }
}

TEST(ConfigFileModel, ReadsElementsWhereverTheyStand)
{
    ConfigFileModel model;
    // Blocks stand before restrictions, END stands in the middle, a DEVDTA precedes its DEVVAL,
    // and there is an unknown attribute and an unknown element. All of it must load, as the counts
    // of 2 and 2 cover only the known elements.
    const std::string text =
        R"(<QJCF nRestrictions="2" nBlocks="2" extra="1"><BLOCK name="A" id="-1"><VAL name="v" description="d">)"
        R"(<DEVDTA name="n" d="0xFFFFFFFF" /><DEVVAL name="w" x="1e11" y="-0.5" z="0" /><OTHER /></VAL>)"
        R"(<VAL name="empty" description="" /></BLOCK><END /><RESTRICTION name="r1" valStr="a &amp; b" val="1" />)"
        R"(<BLOCK name="B" id="2" /><RESTRICTION name="r2" valStr="" val="2" /></QJCF>)";
    ASSERT_TRUE(LoadText(text, model).IsEmpty());
    ASSERT_EQ(model.m_restrictions.size(), 2u);
    EXPECT_EQ(TextToAnsi(model.m_restrictions[0].m_valueText), "a & b");
    ASSERT_EQ(model.m_blocks.size(), 2u);
    EXPECT_EQ(model.m_blocks[0].m_id, -1);
    const ConfigValue& value = model.m_blocks[0].m_values[0];
    // The file has no attribute for the selection, so a loaded value comes out selected.
    EXPECT_EQ(value.m_selected, 1);
    ASSERT_EQ(value.m_devVals.size(), 1u);
    EXPECT_EQ(value.m_devVals[0].m_x, 1e11);
    ASSERT_EQ(value.m_devData.size(), 1u);
    // 0xFFFFFFFF fills all 32 bits and is kept as the signed number -1, not refused as too large.
    EXPECT_EQ(value.m_devData[0].m_data, -1);
    EXPECT_TRUE(model.m_blocks[0].m_values[1].m_devVals.empty() &&
                model.m_blocks[0].m_values[1].m_devData.empty());
    EXPECT_TRUE(model.m_blocks[1].m_values.empty());
}

TEST(ConfigFileModel, HostileAndDamagedFilesAreRefused)
{
    const std::string valid = ValidFile();
    // The <a> elements are never closed, so the parser would fail with "Error reading file: ". The
    // expected parse text shows that the nesting check refuses the file before the parser, which
    // recurses once per level, can run out of stack.
    std::string deep = "<QJCF nRestrictions=\"0\" nBlocks=\"0\"><END />";
    // The "<?x>" has no "?>". A scan that looked for one would skip the whole rest as part of the
    // node and miss the 10000 levels that the parser would descend into.
    std::string hiddenDeep = "<?x>";
    for (int i = 0; i < 200000; ++i)
        deep += "<a>";
    for (int i = 0; i < 10000; ++i)
        hiddenDeep += "<a>";
    struct Row
    {
        const char* what;
        std::string text;
        const char* result;
        const char* kept;
    };
    // 4294967297 is 2^32 + 1: cut to 32 bits it would become 1, the right number of restrictions,
    // and the file would pass. The count of -1 is readable, so it fails only when compared with
    // the blocks found, after the whole content was read ("1 B V11").
    const Row rows[] = {
        {"truncated", valid.substr(0, valid.size() / 2), "Error reading file: ", "0"},
        {"empty", "", "Error reading file: ", "0"},
        {"nested deeper than any file of ours", deep, "Error parcing file", "0"},
        {"nested behind a \"<?\" node the parser ends at \">\"", hiddenDeep, "Error parcing file", "0"},
        {"count beyond 32 bits", Replace(valid, R"(nRestrictions="1")", R"(nRestrictions="4294967297")"),
         "Error parcing file", "0"},
        {"id beyond 32 bits", Replace(valid, R"(id="4")", R"(id="99999999999")"), "Error parcing file", "1"},
        {"real beyond a double", Replace(valid, R"(x="1")", R"(x="1e999")"), "Error parcing file", "1 B V00"},
        {"not a number", Replace(valid, R"(y="2")", R"(y="nan")"), "Error parcing file", "1 B V00"},
        {"data beyond 32 bits", ValidFile(kRestriction, R"(name="wPar_1" d="0x1FFFFFFFF")"),
         "Error parcing file", "1 B V10"},
        {"data with a second prefix", ValidFile(kRestriction, R"(name="wPar_1" d="0x0x12")"),
         "Error parcing file", "1 B V10"},
        {"negative count", Replace(valid, R"(nBlocks="1")", R"(nBlocks="-1")"), "Error parcing file", "1 B V11"},
    };
    for (const Row& row : rows) {
        ConfigFileModel model;
        const std::string result = TextToAnsi(LoadText(row.text, model));
        // Only the beginning is compared, because the parser's own description follows "Error
        // reading file: ".
        EXPECT_EQ(result.substr(0, std::string(row.result).size()), row.result) << row.what << ": " << result;
        EXPECT_EQ(Contents(model), row.kept) << row.what;
    }

    ConfigFileModel model;
    EXPECT_EQ(TextToAnsi(model.Load(L"Z:\\no\\such\\folder\\file.QJC")),
              "Error reading file: Failed to open file");
}

TEST(ConfigFileModel, NestingScanCountsOnlyRealTags)
{
    // The self-closing <c/> opens no level, so the depth stays at 2. Written as <c></c> in the
    // next check, it makes a third level and exceeds the limit.
    EXPECT_TRUE(IsXmlNestingWithin("<a><b><c/></b></a>", 2));
    EXPECT_FALSE(IsXmlNestingWithin("<a><b><c></c></b></a>", 2));
    EXPECT_TRUE(
        IsXmlNestingWithin("<a x='<b><c>' y=\"/>\"><!-- <d><e> --><![CDATA[<f><g>]]><?pi <h>?></a>", 1));
    // A quoted "/>" does not close the tag it stands in.
    EXPECT_FALSE(IsXmlNestingWithin("<a v=\"/>\"><b v=\"/>\"></b></a>", 1));
}

TEST(ConfigFileModel, NumberFormsRoundTrip)
{
    ConfigFileModel model;
    ConfigValue value;
    // These characters have a meaning in XML, so the name survives the round trip only if the
    // writer escapes them.
    value.m_name = L"<&\"'>";
    // Reals are written with six decimals: -0.1234567 becomes "-0.123457", and that rounded number
    // is what loading returns. 1e11 is written out in full, without an exponent.
    value.m_devVals.push_back({L"v", 1e11, -0.1234567, 2.5});
    value.m_devData.push_back({L"d", -1});
    value.m_devData.push_back({L"e", 255});
    model.m_blocks.push_back({L"B", 7, {value}});
    model.m_restrictions.push_back({L"r", L"1.5", 1.5});
    TempFile file(L"numbers.QJC");
    ASSERT_TRUE(model.Save(file.Path()).IsEmpty());
    // The raw bytes are checked because loading alone would not notice a changed form: the reader
    // also accepts "1e11", for example.
    const std::string written = metertest::ReadFileBytes(file.Path());
    for (const char* form : {R"(x="100000000000.000000")", R"(y="-0.123457")", R"(d="0xFFFFFFFF")",
                             R"(d="0xFF")", R"(id="7")", R"(val="1.500000")"})
        EXPECT_NE(written.find(form), std::string::npos) << form;

    ConfigFileModel loaded;
    ASSERT_TRUE(loaded.Load(file.Path()).IsEmpty());
    const ConfigValue& read = loaded.m_blocks[0].m_values[0];
    EXPECT_EQ(TextToAnsi(read.m_name), "<&\"'>");
    EXPECT_EQ(read.m_devVals[0].m_y, -0.123457);
    EXPECT_EQ(read.m_devData[0].m_data, -1);
    EXPECT_EQ(read.m_devData[1].m_data, 255);
}

// "%f" would write "nan" or "inf", which the reader refuses: such an export is refused instead,
// naming the value, and no file is left behind.
TEST(ConfigFileModel, NonFiniteRealsRefuseTheExport)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Row
    {
        const char* what;
        double restriction, x, y, z;
        const char* result;
    };
    // The message names the restriction "r" or the value write "v", not the enclosing value "V".
    // The finite last row proves that the same model can otherwise be saved.
    const Row rows[] = {
        {"restriction NaN", nan, 1, 2, 3, "Error creating save file data: r is not a number"},
        {"x NaN", 1, nan, 2, 3, "Error creating save file data: v is not a number"},
        {"y minus infinity", 1, 1, -inf, 3, "Error creating save file data: v is not a number"},
        {"z infinity", 1, 1, 2, inf, "Error creating save file data: v is not a number"},
        {"all finite", 1, 1, 2, 3, ""},
    };
    for (const Row& row : rows) {
        ConfigFileModel model;
        ConfigValue value;
        value.m_name = L"V";
        value.m_devVals.push_back({L"v", row.x, row.y, row.z});
        model.m_blocks.push_back({L"B", 7, {value}});
        model.m_restrictions.push_back({L"r", L"1", row.restriction});
        TempFile file(L"nonfinite.QJC");
        EXPECT_EQ(TextToAnsi(model.Save(file.Path())), row.result) << row.what;
        ConfigFileModel loaded;
        const bool written = std::filesystem::exists(std::filesystem::path(file.Path().GetString()));
        // An empty expected message stands for success, so the file must exist in exactly that
        // row.
        EXPECT_EQ(written, *row.result == '\0') << row.what;
        if (written) {
            EXPECT_TRUE(loaded.Load(file.Path()).IsEmpty()) << row.what;
        }
    }
}

TEST(ConfigFileModel, EmptyModelAndSaveFailures)
{
    TempFile file(L"empty.QJC");
    ASSERT_TRUE(ConfigFileModel().Save(file.Path()).IsEmpty());
    // Compares every byte: CRLF line ends, an indent of four spaces, and the END marker, without
    // which the reader would refuse even an empty configuration.
    EXPECT_EQ(metertest::ReadFileBytes(file.Path()),
              "<QJCF nRestrictions=\"0\" nBlocks=\"0\">\r\n    <END />\r\n</QJCF>\r\n");
    ConfigFileModel loaded;
    // A leftover block shows that a successful load also empties the model first.
    loaded.m_blocks.emplace_back();
    EXPECT_TRUE(loaded.Load(file.Path()).IsEmpty());
    EXPECT_TRUE(loaded.m_blocks.empty() && loaded.m_restrictions.empty());

    EXPECT_EQ(TextToAnsi(ConfigFileModel().Save(L"Z:\\no\\such\\folder\\file.QJC")), "Error saving file: ");
}

namespace {

// The names in the folder of the path, to see that a failed write left nothing behind.
std::vector<std::wstring> FolderNames(const CString& path)
{
    std::vector<std::wstring> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(path.GetString()).parent_path()))
        names.push_back(entry.path().filename().wstring());
    // directory_iterator gives the names in no defined order; two listings can be compared only
    // once sorted.
    std::sort(names.begin(), names.end());
    return names;
}

ConfigFileModel ModelOfBlock(const wchar_t* name)
{
    ConfigFileModel model;
    model.m_blocks.push_back({name, 1, {}});
    return model;
}

} // namespace

// A file is whole or not written: a write that fails on the way, or a target the new file cannot
// replace, leaves an existing file as it was and no partial file beside it, and is reported.
TEST(ConfigFileModel, AnExportIsWholeOrLeavesTheFileAsItWas)
{
    // The old file has no block and the new model has one, so the content tells which of the two
    // is on disk.
    TempFile file(L"replaced.QJC");
    const std::string old = "<QJCF nRestrictions=\"0\" nBlocks=\"0\"><END /></QJCF>";
    metertest::WriteFileBytes(file.Path(), old);
    // Taken while the target already exists, so the lists stay equal after failure and success
    // alike, and a stray temporary file would show as an extra name.
    const std::vector<std::wstring> names = FolderNames(file.Path());

    // The callback returns false after part of the text is written; the function must pass that on
    // as its own failure and discard the part.
    EXPECT_FALSE(WriteFileReplacing(file.Path(), [](FILE* stream) {
        std::fputs("<QJCF nRestr", stream);
        return false;
    })) << "a write that failed on the way";
    EXPECT_EQ(metertest::ReadFileBytes(file.Path()), old);
    EXPECT_EQ(FolderNames(file.Path()), names);

    ::SetFileAttributesW(file.Path().GetString(), FILE_ATTRIBUTE_READONLY);
    // Here the content can be written completely and only the last step, replacing the target,
    // fails. The attribute is reset afterwards so that the final Save can succeed.
    EXPECT_EQ(TextToAnsi(ModelOfBlock(L"B").Save(file.Path())), "Error saving file: ")
        << "a target kept read-only";
    ::SetFileAttributesW(file.Path().GetString(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(metertest::ReadFileBytes(file.Path()), old);
    EXPECT_EQ(FolderNames(file.Path()), names);

    ASSERT_TRUE(ModelOfBlock(L"B").Save(file.Path()).IsEmpty());
    ConfigFileModel loaded;
    ASSERT_TRUE(loaded.Load(file.Path()).IsEmpty());
    ASSERT_EQ(loaded.m_blocks.size(), 1u);
    EXPECT_EQ(TextToAnsi(loaded.m_blocks[0].m_name), "B");
    EXPECT_EQ(FolderNames(file.Path()), names);
}

// File names stay Unicode: "\u0101.QJC" and "a.QJC" are two files, for the export and the import alike.
TEST(ConfigFileModel, PathsAreNotNarrowedToTheCodePage)
{
    TempFile plain(L"a.QJC");
    // Narrowing to a Western code page can turn U+0101 into a plain "a". Both paths would then
    // mean one file, and the second save would overwrite the first.
    TempFile accented(L"\u0101.QJC");
    ASSERT_TRUE(ModelOfBlock(L"Plain").Save(plain.Path()).IsEmpty());
    ASSERT_TRUE(ModelOfBlock(L"Accented").Save(accented.Path()).IsEmpty());
    // Loading starts only after both saves, or an overwritten first file would go unnoticed. The
    // pairs hold pointers because the initializer list would otherwise copy the TempFile objects.
    for (const auto& [file, block] : {std::pair{&plain, "Plain"}, std::pair{&accented, "Accented"}}) {
        ConfigFileModel loaded;
        ASSERT_TRUE(loaded.Load(file->Path()).IsEmpty()) << block;
        ASSERT_EQ(loaded.m_blocks.size(), 1u) << block;
        EXPECT_EQ(TextToAnsi(loaded.m_blocks[0].m_name), block);
    }
}
