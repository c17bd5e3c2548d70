// Memory maps built from the sample database for each kind of meter it describes: their
// variables, ranges and display values, and reads and writes through them.
#include "tests/sensorlink/database/DbTestSupport.h"

#include "sensorlink/LinkUtil.h"
#include "sensorlink/SensorFunctions.h"
#include "sensorlink/database/DbProductCodes.h"
#include "sensorlink/database/DeviceMmDb.h"

#include <memory>

namespace {

// The tests build memory maps from one shared copy of the sample database and check them in two
// steps. First come the parts fixed by the description: ranges, variables and display values. Then
// bytes are fed into a map's image, display values are read back, and the writes queued by
// SetValue are taken one at a time with TakePendingWrite. InitialRead has to come before SetValue,
// because set expressions need values to change. Addresses or-ed with kEeprom are kept apart from
// plain register addresses.
constexpr uint32_t kEeprom = 0x01000000;

// Loading the sample is shared by the whole suite, so tests must treat the database as read-only.
// Maps are built on a reference to it; each is a local of its test and is gone before the suite's
// teardown deletes the database.
class SampleMapTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        InitExpressionFunctions();
        s_database = new CDeviceDb;
        ASSERT_FALSE(s_database->InitDbCipher());
        // A second cipher object, separate from the one inside the database. The read succeeds
        // only because InitDbCipher gives both the same key.
        CDbCipher cipher;
        ASSERT_FALSE(cipher.InitDbCipher());
        // The shipped form: the sample enciphered by the loader's own cipher.
        ASSERT_FALSE(s_database->ReadDeviceDbBytes(cipher.EncipherDbBuffer(dbtest::ReadSampleDb())));
    }
    static void TearDownTestSuite()
    {
        delete s_database;
        s_database = nullptr;
    }

    // Callers that know the vendor and product code pass false for allowMapOnly; with both texts
    // empty, true lets the map version and type suffice.
    static std::unique_ptr<CDeviceMmDb> ByMap(int mapVersion, int typeId, const wchar_t* vendor,
                                              const wchar_t* productCode, bool allowMapOnly)
    {
        return std::make_unique<CDeviceMmDb>(*s_database, mapVersion, typeId, vendor, productCode,
                                             allowMapOnly);
    }

    // What the worker does after the initial read: every variable takes its bytes from the image
    // (zeros here), so that set expressions have values to change.
    static void InitialRead(CDeviceMmAny& map) { map.ApplyReadData(map.GetInitialReadRange()); }

    // Puts bytes into the map's image as a read would and lets the variables see them.
    static void Feed(CDeviceMmAny& map, uint32_t address, std::vector<BYTE> bytes)
    {
        // Covers just the fed bytes: five bytes at 0x0006 span 0x06 to 0x0A.
        const CRange read(address, static_cast<uint32_t>(bytes.size()), bytes.data());
        // The image is updated first and the variables afterwards. Applying only the small range
        // leaves variables elsewhere with what they had.
        map.GetInitialReadRange().CopyDataFrom(read);
        map.ApplyReadData(read);
    }

    // An unknown name fails the test but still returns the number of an untouched CMeasData,
    // because a function with a return value cannot use ASSERT.
    static double Value(CDeviceMmAny& map, const wchar_t* name)
    {
        CMeasData value;
        EXPECT_TRUE(map.GetDisplayValue(name, value)) << TextToAnsi(name);
        return value.m_value;
    }

    // Names of the display values of a property group.
    static std::vector<std::string> Group(CDeviceMmAny& map, const wchar_t* prop)
    {
        // The order is kept as the map delivers it, and the expected lists in the tests are in
        // name order.
        std::vector<CMeasData> values;
        map.GetDisplayValuesByProp(values, prop);
        std::vector<std::string> names;
        for (const CMeasData& value : values)
            names.push_back(TextToAnsi(value.m_name));
        return names;
    }

    // Checks every name without stopping, so one run reports all that are missing.
    static void ExpectValuesPresent(CDeviceMmAny& map, const std::vector<const wchar_t*>& names)
    {
        for (const wchar_t* name : names)
            EXPECT_EQ(map.GetDisplayValueMap().count(name), 1u) << TextToAnsi(name);
    }

    static CDeviceDb* s_database;
};

CDeviceDb* SampleMapTest::s_database = nullptr;

} // namespace

TEST_F(SampleMapTest, ModbusMeterByProductCode)
{
    auto map = ByMap(0x0a, 0x000101, L"Quorvane", L"QV210", false);
    EXPECT_EQ(TextToAnsi(map->GetVariableText(L"VendorName")), "Quorvane");
    EXPECT_EQ(TextToAnsi(map->GetVariableText(L"ProductCode")), "QV210");
    // GetBlocks maps each start address to a length, not to an end. In the poll range below,
    // {0x06, 5} covers 0x06 to 0x0A: two bytes of CO2, two of temperature and one of FRAC.
    EXPECT_EQ(map->GetWriteProtectRange().GetBlocks(), (std::map<uint32_t, uint32_t>{{kEeprom, 0x10}}));
    EXPECT_TRUE(map->GetMeasuredRange().IsEmpty());
    EXPECT_TRUE(map->GetRetainedRange().IsEmpty());
    // Polled: error flags, then CO2, temperature and FRAC in one run, then the output.
    EXPECT_EQ(map->GetPollRange().GetBlocks(),
              (std::map<uint32_t, uint32_t>{{0x00, 2}, {0x06, 5}, {0x10, 2}}));
    // Polled addresses have to lie inside the initial read range, because its buffer is the image
    // that Feed copies into.
    EXPECT_TRUE(map->GetInitialReadRange().Contains(map->GetPollRange()));
    EXPECT_TRUE(map->GetInitialReadRange().HasData());

    ExpectValuesPresent(
        *map, {L"CO2_Value",    L"CO2_Override",   L"CO2_OOS",       L"Temp_Value",    L"Temp_OOS",
               L"ABC_Enable",   L"ABC_Period",     L"ABC_Time",      L"ABC_Target",    L"FRAC_Val",
               L"FRAC_Mode",    L"no_static_frac", L"FRAC_Static",   L"MeterId",       L"TypeId",
               L"MapVersion",   L"Firmware",       L"ComAddress",    L"PollRate",      L"OnConnect",
               L"Out1_Value",   L"Out1_Percent",   L"Out1_Override", L"Out1_ModeMask", L"Out1_Mode",
               L"Out1_ErrInd",  L"Out1_Src",       L"Out1_Min",      L"Out1_Max",      L"Out1_Spec",
               L"Out1_CanSpec", L"Out1_1_Low",     L"Out1_1_High",   L"Out1_2_Low",    L"Out1_2_High",
               L"OutN_1_Input", L"OutN_2_Input",   L"Misc1_Type",    L"Misc1_Value",   L"Misc2_Type",
               L"Misc2_Value",  L"Misc3_Type",     L"Misc3_Value"});
    // The type block removed the temperature override and restyled the FRAC value.
    EXPECT_EQ(map->GetDisplayValueMap().count(L"Temp_Override"), 0u);
    // The variable behind the override is gone too, not only its display value.
    EXPECT_FALSE(map->HasVariable(L"TempOverride"));
    EXPECT_EQ(TextToAnsi(map->GetDisplayValueMap().at(L"FRAC_Val").m_format), "%d %%");
    for (const wchar_t* text :
         {L"Out1_Description", L"Out1_1_SrcName", L"Out1_2_SrcName", L"Misc1_Description", L"Misc1_Text",
          L"Misc1_Details", L"Misc2_Description", L"Misc3_Text"})
        EXPECT_FALSE(map->GetVariableText(text).IsEmpty()) << TextToAnsi(text);
    EXPECT_EQ(TextToAnsi(map->GetVariableText(L"Out1_Description")), "OUT1: 0-10 V");

    EXPECT_EQ(Group(*map, L"verify"), (std::vector<std::string>{"MapVersion", "TypeId"}));
    EXPECT_EQ(Group(*map, L"error"),
              (std::vector<std::string>{"Err_Fatal", "Err_Memory", "Err_Offset", "Err_Temperature"}));
    std::vector<CMeasData> shown;
    map->GetDisplayValues(shown);
    // Fatal, because the lines below index the three entries.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(TextToAnsi(shown[0].m_name), "CO2_Value");
    EXPECT_EQ(shown[0].m_colour, 2);
    EXPECT_EQ(TextToAnsi(shown[1].m_name), "Out1_Value");
    EXPECT_EQ(TextToAnsi(shown[2].m_name), "Temp_Value");
    EXPECT_EQ(shown[2].m_colour, 3);

    // Values follow the bytes the meter sends.
    InitialRead(*map);
    // 0x0005 has bits 0 and 2 set, which the checks below expect as Err_Fatal and Err_Temperature
    // at 1 and Err_Offset at 0.
    Feed(*map, 0x0000, {0x00, 0x05});
    // Words are sent high byte first: 0x01C2 is 450, and 0x0866 is 2150, shown as 21.5 because the
    // register counts hundredths. The last byte is the FRAC value 7.
    Feed(*map, 0x0006, {0x01, 0xC2, 0x08, 0x66, 0x07});
    // Eight bytes hold three fields: four for MeterId 0x0012D687, three for TypeId 0x000101 and
    // one for MapVersion 0x0A, which is 10.
    Feed(*map, 0x0028, {0x00, 0x12, 0xD6, 0x87, 0x00, 0x01, 0x01, 0x0A});
    EXPECT_EQ(Value(*map, L"CO2_Value"), 450.0);
    EXPECT_EQ(Value(*map, L"Temp_Value"), 21.5);
    EXPECT_EQ(Value(*map, L"FRAC_Val"), 7.0);
    EXPECT_EQ(Value(*map, L"Err_Fatal"), 1.0);
    EXPECT_EQ(Value(*map, L"Err_Offset"), 0.0);
    EXPECT_EQ(Value(*map, L"Err_Temperature"), 1.0);
    EXPECT_EQ(Value(*map, L"MapVersion"), 10.0);
    EXPECT_EQ(Value(*map, L"TypeId"), 0x000101);
    EXPECT_EQ(map->GetVariableInt(L"MeterId"), 0x0012D687);
    // The second output's input follows the temperature register, so it shows the same 21.5
    // without a feed of its own.
    EXPECT_EQ(Value(*map, L"OutN_2_Input"), 21.5);

    // An override on writes the value, off writes the register's "off" pattern.
    EXPECT_TRUE(map->SetValue(L"CO2_Override", 800, 0, 0));
    // 800 is 0x0320, high byte first. The vector is a temporary, but it lives until the end of the
    // statement, so its pointer holds for the comparison.
    EXPECT_EQ(map->TakePendingWrite(), CRange(0x60, 2, std::vector<BYTE>{0x03, 0x20}.data()));
    // kNoValue stands for "off". It is written as 0x7FFF and has to read back as kNoValue, not as
    // the number 32767.
    EXPECT_TRUE(map->SetValue(L"CO2_Override", kNoValue, 0, 0));
    EXPECT_EQ(map->TakePendingWrite(), CRange(0x60, 2, std::vector<BYTE>{0x7F, 0xFF}.data()));
    EXPECT_EQ(Value(*map, L"CO2_Override"), kNoValue);
    EXPECT_FALSE(map->SetValue(L"ABC_Target", 700, 0, 0)) << "above the value's maximum";
    // The network address lives behind the SCR bracket.
    EXPECT_TRUE(map->SetValue(L"ComAddress", 42, 0, 0));
    // One SetValue queued three writes, and each call takes the next. The address goes out only
    // between the 1 and the 2 written to 0x1F, so the order matters as much as the bytes.
    EXPECT_EQ(map->TakePendingWrite(), CRange(0x1F, 1, std::vector<BYTE>{1}.data()));
    EXPECT_EQ(map->TakePendingWrite(), CRange(kEeprom | 0x12, 1, std::vector<BYTE>{42}.data()));
    EXPECT_EQ(map->TakePendingWrite(), CRange(0x1F, 1, std::vector<BYTE>{2}.data()));
}

TEST_F(SampleMapTest, LowPowerMeter)
{
    auto map = ByMap(0x0c, 0x000c01, L"Quorvane", L"QV-LP4", false);
    // The measured blocks run from 0x00 to 0x0B and from 0x28 to 0x2F, and the retained one from
    // 0x60 to 0x67. The Modbus meter above has neither.
    EXPECT_EQ(map->GetMeasuredRange().GetBlocks(),
              (std::map<uint32_t, uint32_t>{{0x00, 0x0c}, {0x28, 0x08}}));
    EXPECT_EQ(map->GetRetainedRange().GetBlocks(), (std::map<uint32_t, uint32_t>{{0x60, 0x08}}));
    EXPECT_EQ(map->GetWriteProtectRange().GetBlocks(), (std::map<uint32_t, uint32_t>{{kEeprom, 0x10}}));
    for (const wchar_t* name : {L"Syncro", L"CalcControl", L"MeterId", L"SCR"})
        EXPECT_TRUE(map->IsIntegerVariable(name)) << TextToAnsi(name);
    // Nothing has been read into this map, so the two limits come from the database's description
    // and not from meter bytes.
    EXPECT_EQ(Value(*map, L"PollRateMin"), 16000.0);
    EXPECT_EQ(Value(*map, L"PollRateMax"), 32000.0);
    EXPECT_EQ(map->GetDisplayValueMap().at(L"CO2_Value").m_maximum, 5000.0);
    EXPECT_EQ(map->GetDisplayValueMap().count(L"PollRate"), 0u);
}

TEST_F(SampleMapTest, I2cMeterByMapVersionAlone)
{
    // The starting values differ from the expected ones, so the checks prove that the lookup wrote
    // all three.
    uint32_t alignment = 16, maxBlock = 16, settleTime = 100;
    ASSERT_TRUE(GetMapTypeParamsByMap(*s_database, 0x0b, &alignment, &maxBlock, &settleTime));
    EXPECT_EQ(alignment, 8u);
    EXPECT_EQ(maxBlock, 8u);
    EXPECT_EQ(settleTime, 50u);
    auto map = ByMap(0x0b, 0x000b01, L"", L"", true);
    // Empty texts create no variable at all, so code that handles such a map has to ask
    // HasVariable first.
    EXPECT_FALSE(map->HasVariable(L"VendorName"));
    EXPECT_FALSE(map->HasVariable(L"ProductCode"));
    EXPECT_EQ(Value(*map, L"I2C_3V3"), 1.0);
    // Its type has no out-of-service register, so the value that requires it is skipped.
    EXPECT_FALSE(map->HasVariable(L"CO2Oos"));
    EXPECT_EQ(map->GetDisplayValueMap().count(L"CO2_OOS"), 0u);
    EXPECT_TRUE(map->GetWriteProtectRange().IsEmpty());
}

TEST_F(SampleMapTest, J58MeterByPartNumber)
{
    uint32_t alignment = 16, maxBlock = 16, settleTime = 100;
    ASSERT_TRUE(GetMapTypeParamsByPartNo(*s_database, 0x21, &alignment, &maxBlock, &settleTime));
    EXPECT_EQ(alignment, 4u);
    // Named like a constructor, but a static function that returns the finished map. The product
    // code text is the part number in decimal, here "58".
    auto map = CDeviceMmDb::CDeviceMmDbPartNo(*s_database, 0x22, 58, L"Quorvane");
    EXPECT_EQ(TextToAnsi(map->GetVariableText(L"ProductCode")), "58");
    EXPECT_EQ(map->GetWriteProtectRange().GetBlocks(), (std::map<uint32_t, uint32_t>{{kEeprom, 0x20}}));
    EXPECT_EQ(Value(*map, L"SpecialType_J58"), 1.0);
    // The suffixes are indexes into repeated registers, each a variable of its own. The last XAlg
    // is 4, which the check for XAlg_5 confirms.
    for (const wchar_t* name :
         {L"XAlg_0", L"XAlg_1", L"XAlg_2", L"XAlg_3", L"XAlg_4", L"RegPar0_0", L"RegPar1_0", L"RegPar0_3",
          L"RegPar1_3", L"RegPar2_3", L"CountPar_0", L"wPar_10", L"bPar_7", L"bPar_15", L"HWOutConfig_0",
          L"RegData_3", L"Chan_0", L"Chan_1"})
        EXPECT_TRUE(map->IsIntegerVariable(name)) << TextToAnsi(name);
    EXPECT_FALSE(map->HasVariable(L"XAlg_5"));
    // An array can also be a single variable: this one spans 256 bytes, offsets 0x200 to 0x2FF.
    EXPECT_EQ(map->GetVariableRange(L"AdsCode_0").GetBlocks(),
              (std::map<uint32_t, uint32_t>{{kEeprom | 0x200, 256}}));
    ExpectValuesPresent(*map, {L"OutputLevel_0",
                               L"Log_ActiveJmp",
                               L"Log_ActivePgm",
                               L"Log_ClearLog",
                               L"Log_StartSleep",
                               L"Log_LogPeriod",
                               L"Log_LogRTC",
                               L"Log_AddrStart",
                               L"Log_AddrEnd",
                               L"Log_RecSize",
                               L"Log_LogType",
                               L"Log_Data0_AddrSize",
                               L"Log_Data1_AddrSize",
                               L"Log_Data2_AddrSize",
                               L"Log_DFact_00040000",
                               L"Log_DFact_00020001",
                               L"Log_DFact_00020002",
                               L"CO2_Value",
                               L"Temp_Value",
                               L"MeterId",
                               L"TypeId",
                               L"PollRate"});
    // The key and the shown name differ here. The hex digits in the key equal the value of
    // Log_Data0_AddrSize checked below, so the two entries belong together.
    EXPECT_EQ(TextToAnsi(map->GetDisplayValueMap().at(L"Log_DFact_00040000").GetShownName()), "Timestamp");
    EXPECT_EQ(Value(*map, L"Log_AddrStart"), 0x0400);
    EXPECT_EQ(Value(*map, L"Log_Data0_AddrSize"), 0x00040000);

    // The start delay and period are written together.
    InitialRead(*map);
    // This value takes two numbers. They leave as one four-byte write of two words, high byte
    // first: 5 as 0, 5 and then 60 as 0, 60.
    EXPECT_TRUE(map->SetValue(L"Log_LogPeriod", 5, 60, 0));
    EXPECT_EQ(map->TakePendingWrite(), CRange(kEeprom | 0x172, 4, std::vector<BYTE>{0, 5, 0, 60}.data()));
}

TEST_F(SampleMapTest, QjBusMeterByPartNumber)
{
    auto map = CDeviceMmDb::CDeviceMmDbPartNo(*s_database, 0x05, 7, L"");
    EXPECT_EQ(TextToAnsi(map->GetVariableText(L"ProductCode")), "7");
    EXPECT_FALSE(map->HasVariable(L"VendorName"));
    // A reference into the map's own table, valid only while the map lives.
    const CMeasData& co2 = map->GetDisplayValueMap().at(L"CO2_Value");
    // The measured CO2 value itself can be set on this meter, which the write at the end uses.
    EXPECT_TRUE(co2.m_settable);
    EXPECT_EQ(co2.m_maximum, 5000.0);
    EXPECT_EQ(map->GetDisplayValueMap().count(L"SpecialType_J58"), 0u);
    InitialRead(*map);
    EXPECT_TRUE(map->SetValue(L"CO2_Value", 400, 0, 0));
    // The 1 to 0x1F has to come before the value, as with ComAddress on the Modbus meter. 400 is
    // 0x0190, so the bytes at 0x50 are 0x01 and 0x90.
    EXPECT_EQ(map->TakePendingWrite(), CRange(0x1F, 1, std::vector<BYTE>{1}.data()));
    EXPECT_EQ(map->TakePendingWrite(), CRange(0x50, 2, std::vector<BYTE>{0x01, 0x90}.data()));
}
