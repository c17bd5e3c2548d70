// Building memory maps from small inline databases: every element of a block with its checks and
// failure texts, includes and their chains, and the product_codes entries' ranges.
#include "tests/sensorlink/database/DbTestSupport.h"

#include "sensorlink/LinkError.h"
#include "sensorlink/LinkUtil.h"
#include "sensorlink/SensorFunctions.h"
#include "sensorlink/database/DbElementReader.h"
#include "sensorlink/database/DeviceMmDb.h"

#include <cmath>
#include <functional>
#include <memory>

using dbtest::MakeDb;

namespace {

// An entry with no map list, so product "P" matches whatever the map version, and with no range
// elements, so no test that uses it depends on range loading.
constexpr const char* kAnyProduct = "<maptype name='P'/>";

class DbBlockReaderTest : public testing::Test
{
protected:
    // GoogleTest calls this once, before the first test of the suite, so whatever
    // InitExpressionFunctions sets up is in place before a Build parses a value text.
    static void SetUpTestSuite() { InitExpressionFunctions(); }

    // Builds the map of product "P", map version 1 and type id 1 from the given blocks.
    std::unique_ptr<CDeviceMmDb> Build(const std::string& mapBlock, const std::string& typeBlock = "",
                                       const std::string& otherMaps = "")
    {
        // Each call replaces the database and so destroys the one an earlier map in the same test
        // was built from. Finish with the earlier map before calling Build or BuildFailure again.
        m_database = std::make_unique<CDeviceDb>();
        // The block names must agree with the numbers passed below: map version 1 is looked up as
        // map_01 and type id 1 as type_000001, both in hex with leading zeros. The blocks in
        // otherMaps become siblings of map_01, which is where an include finds them.
        dbtest::LoadText(*m_database, MakeDb(kAnyProduct, "<map_01>" + mapBlock + "</map_01>" + otherMaps,
                                             "<type_000001>" + typeBlock + "</type_000001>"));
        return std::make_unique<CDeviceMmDb>(*m_database, 1, 1, L"Quorvane", L"P", false);
    }

    // The failure text of building the map, or "built" when it builds.
    std::string BuildFailure(const std::string& mapBlock, const std::string& typeBlock = "",
                             const std::string& otherMaps = "")
    {
        // Only CLinkError becomes text. An exception of another type leaves this method, so the
        // test fails instead of comparing a misleading string.
        try {
            Build(mapBlock, typeBlock, otherMaps);
        } catch (const CLinkError& error) {
            return error.what();
        }
        return "built";
    }

    // Held by the fixture and not by Build, so the database is still alive while a test uses the
    // returned map and when that local map is destroyed.
    std::unique_ptr<CDeviceDb> m_database;
};

} // namespace

// Each failure text is built from the inside out: the reason, then "item: in block: " put in front
// at each level it passes through. An error in inner, included by outer, included by map_01,
// therefore reads "outer: in map_01: inner: in outer: B: in inner: ...".
TEST_F(DbBlockReaderTest, FailuresNameTheItemAndTheBlock)
{
    struct Row
    {
        const char* name;
        const char* mapBlock;
        const char* typeBlock;
        const char* otherMaps;
        // The whole text is compared, prefixes included. A row that should succeed expects
        // "built".
        const char* failure;
    };
    // Limits are checked in stages. A len of 300 breaks the outer range 1..255 even for a string,
    // while 8 passes that range and then breaks the limit of 4 for a numeric element. A const with
    // only an expression has no name, so its text starts with a bare colon. Include names are
    // reported in lower case: 'Missing' becomes "missing". Naming the block that is being read
    // already counts as a cycle, whether directly or through another block.
    const Row rows[] = {
        {"data without memory kind", "<data name='A' addr='1' len='1'/>", "", "",
         "A: in map_01: memory type not defined"},
        {"data without addr", "<data name='A' ram='' len='1'/>", "", "", "A: in map_01: attribute missing"},
        {"data without len", "<data name='A' ee='' addr='1'/>", "", "", "A: in map_01: attribute missing"},
        {"data len 300", "<data name='A' ram='' addr='1' len='300' string=''/>", "", "",
         "A: in map_01: len out of range [1..255]"},
        {"data len 0", "<data name='A' ram='' addr='1' len='0'/>", "", "",
         "A: in map_01: len out of range [1..255]"},
        {"data len 8", "<data name='A' ram='' addr='1' len='8'/>", "", "",
         "A: in map_01: element length out of range [1..4]"},
        {"string and array", "<data name='A' ram='' addr='1' len='4' string='' array='2'/>", "", "",
         "A: in map_01: array and string cannot appear in same block"},
        {"array 0", "<data name='A' ram='' addr='1' len='2' array='0'/>", "", "",
         "A: in map_01: array out of range [1..1024]"},
        {"array 2000", "<data name='A' ram='' addr='1' len='2' array='2000'/>", "", "",
         "A: in map_01: array out of range [1..1024]"},
        {"shadow without kind", "<data name='A' ram='' addr='1' len='2'><shadow addr='9'/></data>", "", "",
         "A: in map_01: shadow memory type not defined"},
        {"shadow without addr", "<data name='A' ram='' addr='1' len='2'><shadow ee=''/></data>", "", "",
         "A: in map_01: attribute missing"},
        {"value without get", "<value name='V' setval='1'/>", "", "",
         "V: in map_01: missing value in value definition"},
        {"display without format", "<value name='V' value='1' display='' unit='u'/>", "", "",
         "V: in map_01: missing format in value definition for display variable"},
        {"display without unit", "<value name='V' value='1' display='' format='%d'/>", "", "",
         "V: in map_01: missing unit in value definition for display variable"},
        {"get does not parse", "<value name='V' value='1 +'/>", "", "",
         "V: in map_01: Error parcing get or set expression"},
        {"set does not parse", "<value name='V' value='1' setval='x = (1'/>", "", "",
         "V: in map_01: Error parcing get or set expression"},
        {"unknown function", "<value name='V' value='nosuch(1)'/>", "", "",
         "V: in map_01: Error parcing get or set expression"},
        {"alter undefined", "", "<altervalue name='W' unit='u'/>", "",
         "W: in type_000001: Alter nonexsisting: W"},
        {"alter does not parse", "<value name='V' value='1'/>", "<altervalue name='V' value='('/>", "",
         "V: in type_000001: Error parcing get or set expression"},
        {"const expression fails", "<const expr='1 +'/>", "", "", ": in map_01: unknown"},
        {"include of a missing block", "<include name='Missing'/>", "", "",
         "missing: in map_01: Could not find main block: missing"},
        {"include chain", "<include name='outer'/>", "",
         "<outer><include name='inner'/></outer><inner><data name='B'/></inner>",
         "outer: in map_01: inner: in outer: B: in inner: memory type not defined"},
        {"include cycle", "<include name='a'/>", "", "<a><include name='map_01'/></a>",
         "a: in map_01: map_01: in a: Include cycle: map_01"},
        {"self include", "<include name='map_01'/>", "", "", "map_01: in map_01: Include cycle: map_01"},
        {"empty blocks", "", "", "", "built"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(BuildFailure(row.mapBlock, row.typeBlock, row.otherMaps), row.failure) << row.name;

    // The refusal of a text of 1025 characters comes from deeper down than the element checks, yet
    // it gets the same item and block prefix.
    const std::string longText(1025, 'a');
    EXPECT_EQ(BuildFailure("<const name='T' str='" + longText + "'/>"),
              "T: in map_01: CVariable::CVariable: Too long string");
}

// A chain of distinct blocks, each including the next, stops at the nesting limit instead of
// recursing as deep as the file is long.
TEST_F(DbBlockReaderTest, IncludeChainsStopAtTheNestingLimit)
{
    // Makes length + 1 blocks: b0 to b(length - 1) each include the next one, and the last is
    // empty and ends the chain. For example, chain(2) gives b0 including b1, b1 including b2, and
    // an empty b2.
    const auto chain = [](int length) {
        std::string blocks;
        for (int i = 0; i < length; ++i)
            blocks += "<b" + std::to_string(i) + "><include name='b" + std::to_string(i + 1) + "'/></b" +
                      std::to_string(i) + ">";
        return blocks + "<b" + std::to_string(length) + "/>";
    };
    // 200 includes inside the chain, plus the one that enters it, stay below the limit, so deep
    // but finite nesting is accepted.
    EXPECT_EQ(BuildFailure("<include name='b0'/>", "", chain(200)), "built");
    // When b255 is refused, map_01 and b0 to b254 are open, which is 256 blocks. The names are all
    // different, so the cycle check can't stop this chain and the depth limit has to.
    const std::string failure = BuildFailure("<include name='b0'/>", "", chain(2000));
    // Every open level puts its own prefix in front, so the reason sits at the end of a very long
    // text. The test searches for it and prints only the first 200 characters on a mismatch.
    EXPECT_NE(failure.find("Includes nested too deep: b255"), std::string::npos) << failure.substr(0, 200);
}

TEST_F(DbBlockReaderTest, MissingBlocksAndEntriesFailTheBuild)
{
    // Never given a text, so it stands for the state before a database is loaded.
    CDeviceDb unloaded;
    struct Row
    {
        const char* name;
        // The construction is wrapped in a function so that it runs inside the try block of the
        // loop and not while the table is being set up.
        std::function<void()> build;
        const char* failure;
    };
    m_database = std::make_unique<CDeviceDb>();
    // Each entry stops the build at a different point: P has a range without a memory kind, Q has
    // a range without len, and R has no ranges, so it gets as far as the block lookup. The partnum
    // without a part list must not match any number asked for here.
    dbtest::LoadText(*m_database,
                     MakeDb("<maptype name='P' map='0x01'><measured addr='0' len='2'/></maptype>"
                            "<maptype name='Q'><protect ram='' addr='0'/></maptype><maptype name='R'/>"
                            "<partnum part='0x05'/><partnum/>",
                            "<map_01/>", "<type_000001/>"));
    const CDeviceDb& database = *m_database;
    // The product entry is looked up before the map block: version 2 of P fails on the entry
    // although map_02 doesn't exist either. The block rows show how numbers become names: version
    // 2 gives map_02, type id 0x1a2b gives type_001a2b, and type 10 built by part number gives
    // type_j58_0a, with two hex digits.
    const Row rows[] = {
        {"no database", [&] { CDeviceMmDb(unloaded, 1, 1, L"", L"P", false); }, "No database loaded"},
        {"no database, part number", [&] { CDeviceMmDb::CDeviceMmDbPartNo(unloaded, 5, 1, L""); },
         "No database loaded"},
        {"unknown product code", [&] { CDeviceMmDb(database, 1, 1, L"", L"X", false); },
         "Could not find maptype section for this product code"},
        {"map version not listed", [&] { CDeviceMmDb(database, 2, 1, L"", L"P", true); },
         "Could not find maptype section for this product code"},
        {"range without memory kind", [&] { CDeviceMmDb(database, 1, 1, L"", L"P", false); },
         "memory type not defined in measured definition"},
        {"range without len", [&] { CDeviceMmDb(database, 1, 1, L"", L"Q", false); }, "attribute missing"},
        {"no map block", [&] { CDeviceMmDb(database, 2, 1, L"", L"R", false); },
         "Could not find main block: map_02"},
        {"no type block", [&] { CDeviceMmDb(database, 1, 0x1a2b, L"", L"R", false); },
         "Could not find main block: type_001a2b"},
        {"unknown part number", [&] { CDeviceMmDb::CDeviceMmDbPartNo(database, 6, 1, L""); },
         "Could not find this partNo"},
        {"no J58 type block", [&] { CDeviceMmDb::CDeviceMmDbPartNo(database, 5, 10, L""); },
         "Could not find main block: type_j58_0a"},
    };
    for (const Row& row : rows) {
        try {
            row.build();
            // Reached only when nothing was thrown. ADD_FAILURE records the failure without
            // leaving the loop, so the remaining rows still run.
            ADD_FAILURE() << row.name << ": built";
        } catch (const CLinkError& error) {
            // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
            EXPECT_STREQ(error.what(), row.failure) << row.name;
        }
    }
}

// Each kind of range comes from the first product_codes entry that matches, whichever kind is asked.
TEST_F(DbBlockReaderTest, RangesLoadOneKindAtATime)
{
    m_database = std::make_unique<CDeviceDb>();
    // The first entry holds two measured elements, and only the second lacks a memory kind. The P
    // entry has no ranges, and the partnum entry has only a measured one.
    dbtest::LoadText(*m_database,
                     MakeDb("<maptype name='A|B' map='0x01,0x02'><protect ram='' addr='0x10' len='2'/>"
                            "<retained ee='' addr='0x20' len='4'/><measured ram='' addr='0x30' len='1'/>"
                            "<measured addr='0x31' len='1'/></maptype><maptype name='P'/>"
                            "<partnum part='0x05'><measured ee='' addr='0x40' len='3'/></partnum>",
                            "<map_01/>", "<type_000001/>"));
    const CDeviceDb& database = *m_database;
    // P has no ranges, so what the map holds later can only come from the Load calls below.
    CDeviceMmDb map(database, 1, 1, L"", L"P", false);
    ASSERT_TRUE(map.GetWriteProtectRange().IsEmpty());

    // B is one of the names in 'A|B' and version 2 is in the map list, so the entry matches
    // without the map-only fallback.
    map.LoadProtectByMapType(database, L"B", 2, false);
    EXPECT_EQ(map.GetWriteProtectRange(), CRange(0x10, 2));
    EXPECT_TRUE(map.GetRetainedRange().IsEmpty());
    // No entry is named X, but the last argument allows a match by map version alone, and version
    // 1 is in the first entry's list. The ee kind goes into the top byte of the address: 0x20
    // becomes 0x01000020, while a ram address such as 0x10 stays as it is.
    map.LoadRetainedByMapType(database, L"X", 1, true);
    EXPECT_EQ(map.GetRetainedRange(), CRange(0x01000020, 4));
    map.LoadMeasuredByPartNo(database, 5);
    EXPECT_EQ(map.GetMeasuredRange(), CRange(0x01000040, 3));
    // The entry for part number 5 is found but has neither of these ranges. That is no error, and
    // a range loaded earlier is kept, not cleared.
    map.LoadProtectByPartNo(database, 5);
    map.LoadRetainedByPartNo(database, 5);
    EXPECT_EQ(map.GetWriteProtectRange(), CRange(0x10, 2)) << "the part number's entry has no protect range";

    CDeviceDb unloaded;
    // The same product and version throw when a loaded database is given, as the table below
    // shows. Without a database the Load methods return quietly, unlike the constructors, which
    // fail with "No database loaded".
    map.LoadProtectByMapType(unloaded, L"X", 9, false);
    map.LoadMeasuredByPartNo(unloaded, 6);
    EXPECT_EQ(map.GetWriteProtectRange(), CRange(0x10, 2)) << "nothing happens without a database";

    // The last row matches the first entry and fails on its second measured element, so reading
    // doesn't stop at the first good one.
    const struct
    {
        const char* name;
        std::function<void()> load;
        const char* failure;
    } rows[] = {
        {"no entry for the product", [&] { map.LoadProtectByMapType(database, L"X", 9, false); },
         "Could not find maptype section for this product code"},
        {"map version not listed", [&] { map.LoadRetainedByMapType(database, L"A", 3, false); },
         "Could not find maptype section for this product code"},
        {"no entry for the part number", [&] { map.LoadRetainedByPartNo(database, 6); },
         "Could not find this partNo"},
        {"measured range without a memory kind", [&] { map.LoadMeasuredByMapType(database, L"A", 1, false); },
         "memory type not defined in measured definition"},
    };
    for (const auto& row : rows) {
        try {
            row.load();
            ADD_FAILURE() << row.name << ": loaded";
        } catch (const CLinkError& error) {
            EXPECT_STREQ(error.what(), row.failure) << row.name;
        }
    }
}

TEST_F(DbBlockReaderTest, LaterElementsRefineEarlierOnes)
{
    // The map block is read before the type block, and each block from top to bottom. The type
    // block first deletes t, both as variable and as value, so 'skipped', which requires keep and
    // t, isn't defined, while 'kept' is. The ifexist attribute lets the altervalue for the absent
    // 'skipped' pass. Deleting 'nothing', the unknown element and the XML comment have no effect.
    auto map =
        Build("<data name='t' ram='' addr='0x10' len='2'/><data name='keep' ee='' addr='0x20' len='1'/>"
              "<value name='t' value='t'/><value name='u' value='1' min='2.5' max='abc' col='Yellow'/>"
              "<value name='joined' value1='2' value2='0' value4='9'/>"
              "<value name='whole' value='7' value1='8'/>"
              "<unknown name='x'/><!-- comment -->",
              "<delete name='t' data='' value=''/><delete name='nothing' data='' value=''/>"
              "<value name='skipped' value='1' require='keep|t'/>"
              "<value name='kept' value='1' require='keep'/>"
              "<altervalue name='skipped' ifexist='' unit='u'/>"
              "<altervalue name='u' setval='keep = x' unit='%' format='%d'/>");
    EXPECT_FALSE(map->HasVariable(L"t"));
    EXPECT_TRUE(map->HasVariable(L"keep"));
    auto& values = map->GetDisplayValueMap();
    EXPECT_EQ(values.count(L"t"), 0u);
    EXPECT_EQ(values.count(L"skipped"), 0u);
    EXPECT_EQ(values.count(L"kept"), 1u);

    CMeasData value;
    // value1 '2' and value2 '0' join as text to "20". There is no value3, so value4 '9' is
    // ignored.
    ASSERT_TRUE(map->GetDisplayValue(L"joined", value));
    EXPECT_EQ(value.m_value, 20.0) << "pieces join up to the first missing number";
    // A plain value attribute takes precedence over numbered pieces, so value1 adds nothing and
    // the result is 7, not 78.
    ASSERT_TRUE(map->GetDisplayValue(L"whole", value));
    EXPECT_EQ(value.m_value, 7.0);

    // The altervalue gives only a set text, a unit and a format; limits, colour and get expression
    // remain from the map block. Limits are read as whole numbers, so '2.5' gives 2 and 'abc'
    // gives 0.
    const CMeasData& altered = values.at(L"u");
    EXPECT_EQ(altered.m_minimum, 2.0);
    EXPECT_EQ(altered.m_maximum, 0.0);
    EXPECT_EQ(altered.m_colour, 4);
    EXPECT_EQ(TextToAnsi(altered.m_unit), "%");
    EXPECT_EQ(TextToAnsi(altered.m_format), "%d");
    EXPECT_TRUE(altered.m_settable);
    EXPECT_NE(altered.m_getExpression, nullptr);
    EXPECT_NE(altered.m_setExpression, nullptr);

    // A required variable removed before the value was defined skips it; altering it then fails.
    EXPECT_EQ(BuildFailure(
                  "<data name='t' ram='' addr='0' len='1'/>",
                  "<delete name='t' data=''/><value name='v' value='1' require='t'/><altervalue name='v'/>"),
              "v: in type_000001: Alter nonexsisting: v");
}

TEST_F(DbBlockReaderTest, ReadsVariablesAsWritten)
{
    auto map = Build("<data name='text' ee='' addr='0x100' len='40' string=''/>"
                     "<data name='array1' ram='' addr='0x10' len='2' array='1' signed='' poll=''/>"
                     "<data name='table' ram='0x5' ee='' addr='-0x1' len='4' array='3' writable='' scr=''>"
                     "<shadow ee='' addr='0x200'/><shadow ram='' addr='0x300'/></data>"
                     "<const name='Label' str='Analog output'/><const expr='k = 5'/>");
    const auto& variables = map->GetVariables();
    // For a string, len counts characters, so the variable has 40 elements of one byte. For other
    // data len is the size of one element and array is the count.
    const CVariable& text = variables.at(L"text");
    EXPECT_EQ(text.m_address, 0x01000100);
    EXPECT_EQ(text.m_count, 40);
    EXPECT_EQ(text.m_elementLength, 1);

    // An array of one element is treated as a scalar. Attributes such as signed and poll take
    // effect by being present, even with an empty value.
    const CVariable& scalar = variables.at(L"array1");
    EXPECT_TRUE(scalar.IsScalar());
    EXPECT_EQ(scalar.m_elementLength, 2);
    EXPECT_TRUE(scalar.m_signed);
    EXPECT_TRUE(scalar.m_poll);
    EXPECT_FALSE(scalar.m_writable);

    // ram wins over ee; the address keeps whatever the number says in the kind's byte.
    const CVariable& table = variables.at(L"table");
    EXPECT_EQ(static_cast<uint32_t>(table.m_address), 0xFFFFFFFFu);
    EXPECT_EQ(table.m_count, 3);
    EXPECT_TRUE(table.m_writable);
    EXPECT_TRUE(table.m_scr);
    // Shadows keep the order in which they are written, and each has its own memory kind,
    // independent of the variable's.
    EXPECT_EQ(table.m_shadowAddresses, (std::vector<int32_t>{0x01000200, 0x300}));

    // A const with str becomes a variable that has text but no address. A const with expr is
    // evaluated while the map is built and leaves its result, here k = 5, in the value list.
    EXPECT_EQ(TextToAnsi(map->GetVariableText(L"Label")), "Analog output");
    EXPECT_EQ(map->GetVariables().at(L"Label").m_address, CVariable::kNoAddress);
    const double* k = map->GetValueList().GetAddress("k");
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(*k, 5.0);
}

TEST_F(DbBlockReaderTest, ValuesStartFromTheDatabaseDefaults)
{
    // The first value gives only what is required, so it shows the defaults; the second sets
    // nearly every attribute. Its set text is given only in pieces, setval1 and setval2, and that
    // is enough to make it settable.
    auto map =
        Build("<value name='plain' value='3'/>"
              "<value name='full' sname='F' col='blue' format='%0.1f' unit='ppm' prop='Verify' display=''"
              " nograph='' noval='' min='-5' max='0x10' value='1' setval1='x' setval2=' + 1'/>");
    const auto& values = map->GetDisplayValueMap();
    const CMeasData& plain = values.at(L"plain");
    EXPECT_EQ(plain.m_minimum, -1e10);
    EXPECT_EQ(plain.m_maximum, 1e10);
    EXPECT_FALSE(plain.m_settable);
    EXPECT_EQ(plain.m_setExpression, nullptr);
    // A value is NaN until it has been computed. NaN compares unequal even to itself, hence isnan
    // and not EXPECT_EQ.
    EXPECT_TRUE(std::isnan(plain.m_value));
    EXPECT_EQ(plain.m_colour, 0);

    const CMeasData& full = values.at(L"full");
    EXPECT_EQ(TextToAnsi(full.m_shortName), "F");
    EXPECT_EQ(full.m_colour, 1);
    EXPECT_EQ(TextToAnsi(full.m_prop), "verify");
    EXPECT_TRUE(full.m_display);
    EXPECT_TRUE(full.m_noGraph);
    EXPECT_TRUE(full.m_noval);
    EXPECT_TRUE(full.m_settable);
    EXPECT_EQ(full.m_minimum, -5.0);
    EXPECT_EQ(full.m_maximum, 16.0);

    struct Colour
    {
        const char* name;
        int code;
    };
    // Names match in any letter case. An unknown name gives 0, the same code as a value without a
    // colour, so a misspelt colour isn't reported.
    const Colour colours[] = {{"blue", 1}, {"GREEN", 2}, {"Red", 3}, {"yellow", 4}, {"purple", 0}, {"", 0}};
    for (const Colour& colour : colours)
        EXPECT_EQ(ColourFromName(colour.name), colour.code) << colour.name;
    EXPECT_EQ(ColourFromName(nullptr), 0);
}

TEST_F(DbBlockReaderTest, UnitsWrittenAsReferencesOrAnsiBytesReadTheSame)
{
    // With a declaration the parser turns references into UTF-8; without one, into single bytes.
    const char* declarations[] = {"", "<?xml version=\"1.0\"?>"};
    // The last literal is split because a hex escape takes as many hex digits as follow; "\xB0C"
    // would read the C as part of the number.
    const char* units[] = {"&#176;C", "&#xB0;C", "\xB0" "C"};
    for (const char* declaration : declarations) {
        for (const char* unit : units) {
            CDeviceDb database;
            // An XML declaration has to be the very start of the text, and Build has no way to put
            // one there, so this test assembles its database itself.
            dbtest::LoadText(database, declaration + MakeDb(kAnyProduct,
                                                            std::string("<map_01><value name='t' value='1' unit='") +
                                                                unit + "'/></map_01>",
                                                            "<type_000001/>"));
            CDeviceMmDb map(database, 1, 1, L"Quorvane", L"P", false);
            EXPECT_STREQ(map.GetDisplayValueMap().at(L"t").m_unit.GetString(), L"\u00B0C")
                << declaration << unit;
        }
    }
}

TEST_F(DbBlockReaderTest, ReadRangesFollowTheVariables)
{
    // a covers 0x10 and 0x11 and b covers 0x12, so they merge into one block of 3 bytes. c takes 3
    // elements of 2 bytes, 6 in all, in the ee range. The text constant has no address and must
    // not add a block.
    auto map =
        Build("<data name='a' ram='' addr='0x10' len='2' poll=''/><data name='b' ram='' addr='0x12' len='1'/>"
              "<data name='c' ee='' addr='0x10' len='2' array='3' poll=''/>"
              "<const name='k' str='not in memory'/>");
    const CRange& initial = map->GetInitialReadRange();
    EXPECT_EQ(initial.GetBlocks(), (std::map<uint32_t, uint32_t>{{0x10, 3}, {0x01000010, 6}}));
    EXPECT_EQ(initial.GetData(0x10, 3), (std::vector<BYTE>{0, 0, 0}));
    // b isn't polled, so the ram block shrinks to the 2 bytes of a.
    EXPECT_EQ(map->GetPollRange().GetBlocks(), (std::map<uint32_t, uint32_t>{{0x10, 2}, {0x01000010, 6}}));
    // The poll range holds addresses and lengths only, while the initial read range also comes
    // with a zeroed buffer.
    EXPECT_FALSE(map->GetPollRange().HasData());
}

// A write checks the arguments its set text uses: a pair's second level in y, a misc parameter's
// number in y or z. Hex numbers and longer names hold the letters without naming the arguments.
TEST_F(DbBlockReaderTest, SetTextsNameTheArgumentsTheyUse)
{
    // x, y and z count only as whole names. In "0xa5" the x belongs to a number, and "y.z" or "_x"
    // is a longer name, so those rows expect no flags.
    const struct
    {
        const char* text;
        BYTE arguments;
    } rows[] = {
        {"t = x", CMeasData::kArgumentX},
        {"t = y * 10", CMeasData::kArgumentY},
        {"a = x * 1000; b = y * 1000; c = z",
         CMeasData::kArgumentX | CMeasData::kArgumentY | CMeasData::kArgumentZ},
        {"t = if(equal(x, noVal), 0x7fff, x)", CMeasData::kArgumentX},
        {"t = 0xa5", 0},
        {"t = xy + zz + x1 + y.z + _x", 0},
        {"t=z", CMeasData::kArgumentZ},
    };
    for (const auto& row : rows)
        EXPECT_EQ(NamedSetArguments(row.text), row.arguments) << row.text;

    // Both values start with a set text that uses y, and the type block then gives w one that uses
    // z. The flags must be worked out again for the new text: w ends with Z alone, not Y and Z
    // together.
    auto map = Build("<data name='t' ram='' addr='0x10' len='2' writable=''/>"
                     "<value name='v' value='t' setval='t = y'/><value name='w' value='t' setval='t = y'/>",
                     "<altervalue name='w' setval='t = z'/>");
    EXPECT_EQ(map->GetDisplayValueMap().at(L"v").m_setArguments, CMeasData::kArgumentY);
    EXPECT_EQ(map->GetDisplayValueMap().at(L"w").m_setArguments, CMeasData::kArgumentZ);
}
