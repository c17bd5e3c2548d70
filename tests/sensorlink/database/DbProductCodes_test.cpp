// The product_codes lookups: which entry a meter's map is built from, and the transfer parameters
// the bus interfaces ask for.
#include "tests/sensorlink/database/DbTestSupport.h"

#include "sensorlink/database/DbAttributes.h"
#include "sensorlink/database/DbProductCodes.h"

#include <functional>

using dbtest::MakeDb;

namespace {

// The order matters, because the first matching entry wins: map 2 is found in 'A|B' although D
// lists it too. Some entries deliberately lack a name, a map list or a part list, to show which
// lookups pass them over.
const char* kEntries =
    "<maptype name='A|B' map='0x01,0x02' data_align='24' data_max_size='32' scr_time='150'/>"
    "<maptype name='C'/>"
    "<maptype name='D' map='0x01, 0x02,0X0A' data_align='0'/>"
    "<maptype map='0x03' scr_time='7'/>"
    "<maptype map='' name='E'/>"
    "<partnum part='0x1A,0x2b' data_max_size='8'/>"
    "<partnum data_align='4'/>";

// The name attribute of the entry found, or "none".
std::string EntryName(const TiXmlElement* entry)
{
    if (!entry)
        return "none";
    const char* name = entry->Attribute("name");
    const char* part = entry->Attribute("part");
    // An entry with neither name nor part can only have been matched by its map list.
    return name ? name : part ? part : "(map only)";
}

class DbProductCodesTest : public testing::Test
{
protected:
    void SetUp() override { dbtest::LoadText(m_database, MakeDb(kEntries, "", "")); }
    // Makes a new lookup object on each call. The element it works on belongs to m_database, which
    // the fixture loads afresh for each test.
    CDbProductCodes Codes() const { return CDbProductCodes(m_database.GetProductCodes()); }

    CDeviceDb m_database;
};

} // namespace

TEST_F(DbProductCodesTest, MapTypeForAMeterCombinesNameAndMap)
{
    struct Row
    {
        const char* productCode;
        int mapVersion;
        bool allowMapOnly;
        const char* entry;
    };
    // The version is written as hex with at least two digits and searched for in the lower-cased
    // list: 10 becomes 0x0a and is found as 0X0A in D. With the map-only flag set, an entry whose
    // list holds the version matches whatever its name.
    const Row rows[] = {
        {"A", 1, false, "A|B"},       {"B", 2, false, "A|B"},
        {"A", 3, false, "none"},                             // named, but the map list lacks the version
        {"A", 3, true, "(map only)"},                        // map-only match of a later entry
        {"C", 77, false, "C"},                               // no map list: every version
        {"X", 2, true, "A|B"},                               // map only: the first entry whose list holds it
        {"X", 2, false, "none"},      {"D", 10, false, "D"}, // the list is lower-cased before the search
        {"D", 2, false, "none"},                             // a blank after the comma hides 0x02
        {"a", 1, false, "none"},                             // product codes match exactly
        {"E", 1, false, "none"},                             // an empty map list holds nothing
        {"", 1, false, "none"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(EntryName(Codes().FindMapType(CString(row.productCode), row.mapVersion, row.allowMapOnly)),
                  row.entry)
            << row.productCode << " map " << row.mapVersion << (row.allowMapOnly ? " map only" : "");
}

TEST_F(DbProductCodesTest, SingleKeyLookups)
{
    EXPECT_EQ(EntryName(Codes().FindMapTypeByMap(2)), "A|B");
    EXPECT_EQ(EntryName(Codes().FindMapTypeByMap(10)), "D");
    EXPECT_EQ(EntryName(Codes().FindMapTypeByMap(4)), "none");
    // A product code is compared with each name between the bars, so C is found, but the whole
    // text "A|B" is not a product code.
    EXPECT_EQ(EntryName(Codes().FindMapTypeByProductCode(L"C")), "C");
    EXPECT_EQ(EntryName(Codes().FindMapTypeByProductCode(L"A|B")), "none");
    // 26 is 0x1A and 43 is 0x2b, so both lead to the same entry. The partnum without a part list
    // matches no number here.
    EXPECT_EQ(EntryName(Codes().FindPartNo(26)), "0x1A,0x2b");
    EXPECT_EQ(EntryName(Codes().FindPartNo(43)), "0x1A,0x2b");
    EXPECT_EQ(EntryName(Codes().FindPartNo(1)), "none");
    // Without a product_codes element a lookup finds nothing and doesn't fail.
    EXPECT_EQ(EntryName(CDbProductCodes(nullptr).FindMapType(L"A", 1, true)), "none");
}

TEST_F(DbProductCodesTest, TransferParametersChangeOnlyWhatTheEntryGives)
{
    struct Row
    {
        const char* name;
        // The three pointers are alignment, largest block and settle time, in that order.
        std::function<bool(uint32_t*, uint32_t*, uint32_t*)> lookup;
        bool found;
        uint32_t alignment, maxBlock, settleTime;
    };
    const CDeviceDb& db = m_database;
    // Alignment 24 is handed out as 8, the largest power of two that divides it, and 0 stays 0. An
    // attribute the entry lacks leaves the caller's value alone, so the starting values 16, 16 and
    // 100 show through. The last row uses the overload without a database argument.
    const Row rows[] = {
        {"align 24 gives 8",
         [&](uint32_t* a, uint32_t* m, uint32_t* s) { return GetMapTypeParamsByMap(db, 1, a, m, s); }, true,
         8, 32, 150},
        {"align 0 stays 0",
         [&](uint32_t* a, uint32_t* m, uint32_t* s) {
             return GetMapTypeParamsByProductCode(db, L"D", a, m, s);
         },
         true, 0, 16, 100},
        {"only scr_time",
         [&](uint32_t* a, uint32_t* m, uint32_t* s) { return GetMapTypeParamsByMap(db, 3, a, m, s); }, true,
         16, 16, 7},
        {"part number",
         [&](uint32_t* a, uint32_t* m, uint32_t* s) { return GetMapTypeParamsByPartNo(db, 0x2b, a, m, s); },
         true, 16, 8, 100},
        {"unknown map",
         [&](uint32_t* a, uint32_t* m, uint32_t* s) { return GetMapTypeParamsByMap(db, 9, a, m, s); }, false,
         16, 16, 100},
        {"by product code ignores the map list",
         [&](uint32_t* a, uint32_t* m, uint32_t* s) {
             return GetMapTypeParamsByProductCode(db, L"B", a, m, s);
         },
         true, 8, 32, 150},
        {"process-wide database not loaded",
         [&](uint32_t* a, uint32_t* m, uint32_t* s) { return GetMapTypeParamsByMap(1, a, m, s); }, false, 16,
         16, 100},
    };
    for (const Row& row : rows) {
        // Set again for every row, so that one lookup's results can't pass for the next one's
        // untouched defaults.
        uint32_t alignment = 16, maxBlock = 16, settleTime = 100;
        EXPECT_EQ(row.lookup(&alignment, &maxBlock, &settleTime), row.found) << row.name;
        EXPECT_EQ(alignment, row.alignment) << row.name;
        EXPECT_EQ(maxBlock, row.maxBlock) << row.name;
        EXPECT_EQ(settleTime, row.settleTime) << row.name;
    }
    // Outputs may be absent.
    EXPECT_TRUE(GetMapTypeParamsByMap(db, 1, nullptr, nullptr, nullptr));
}

TEST(DbAttributes, NumberListsAndNumbers)
{
    struct Row
    {
        const char* list;
        int number;
        bool found;
    };
    // Numbers are matched as text, with at least two hex digits: 5 is searched as 0x05 and doesn't
    // match "0x5". Letter case doesn't matter, but a blank after the comma belongs to the next
    // item and hides it.
    const Row rows[] = {{"0x05", 5, true},       {"0x5", 5, false},    {"0x1A,0x2b", 26, true},
                        {"0x1a,0x2B", 43, true}, {"0x12c", 300, true}, {"0x01, 0x02", 2, false},
                        {"", 0, false},          {"0x00", 0, true}};
    for (const Row& row : rows)
        EXPECT_EQ(IsNumberInDbList(row.list, row.number), row.found) << row.list << " " << row.number;

    TiXmlElement element("e");
    // A leading blank, a sign and the 0x prefix are all accepted together: -0x1A is -26. A
    // fraction is cut off and a word reads as 0; only a missing attribute throws.
    element.SetAttribute("hex", " -0x1A");
    element.SetAttribute("fraction", "2.5");
    element.SetAttribute("word", "abc");
    EXPECT_EQ(GetIntAttribute(element, "hex"), -26);
    EXPECT_EQ(GetIntAttribute(element, "fraction"), 2);
    EXPECT_EQ(GetIntAttribute(element, "word"), 0);
    EXPECT_THROW(GetIntAttribute(element, "missing"), std::runtime_error);
}
