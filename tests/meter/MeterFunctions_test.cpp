// The record of function objects: the meter-state dispatch, the identity object and the J58 test.
#include "meter/MeterFunctions.h"
#include "tests/meter/MeterTestSupport.h"
#include "meter/MeterValueNames.h"

using metertest::CustomMap;
using metertest::Feed;
using metertest::MapLink;

// One record of function objects is sent three events in turn, and each stage is judged against
// the state the stage before it left. The order of the blocks therefore matters. The link is
// declared first, so it is installed before any event is sent and is destroyed after the objects
// that use it.
TEST(MeterFunctions, DispatchFollowsTheMeterStateEvents)
{
    MapLink link(metertest::MakeQv210Map());
    CMeterFunctions functions;
    // Set by hand to a non-zero value, so that an object left alone (still 1 after the
    // unknown-meter event) can be told from one that was cleared (0 after the connection).
    functions.m_LogCtrl.m_logLoaded = 1;

    functions.OnMeterState(CAnyCalib::kEventUnknownMeter);
    EXPECT_EQ(functions.m_CO2Calib.m_connected, 0);
    EXPECT_EQ(link.m_reads, 0) << "event 4 changes no object";
    EXPECT_EQ(functions.m_LogCtrl.m_logLoaded, 1);

    functions.OnMeterState(CAnyCalib::kEventConnected);
    // Base-class pointers let one loop check all nine objects. The failure message prints the
    // kind, and kind 4 belongs to both the output and the J58 object, so a message with 4 can mean
    // either.
    CAnyCalib* const all[] = {&functions.m_CO2Calib,     &functions.m_ABCCtrl,    &functions.m_FRACCtrl,
                              &functions.m_TempCalib,    &functions.m_OutputCtrl, &functions.m_MiscCtrl,
                              &functions.m_J58BlockCtrl, &functions.m_LogCtrl,    &functions.m_MeterID};
    for (CAnyCalib* function : all)
        EXPECT_EQ(function->m_connected, 1) << function->m_kind;
    EXPECT_EQ(functions.m_LogCtrl.m_logLoaded, 0) << "a new connection withdraws the log records";
    EXPECT_EQ(functions.m_OutputCtrl.m_channelCount, 1);
    EXPECT_EQ(functions.m_MiscCtrl.m_paramCount, 3);

    functions.OnMeterState(CAnyCalib::kEventConnectionLost);
    for (CAnyCalib* function : all)
        EXPECT_EQ(function->m_connected, 0) << function->m_kind;
    // Losing the connection empties the lists that the connection filled with 1 channel and 3
    // parameters, so no entry of the old meter stays listed.
    EXPECT_EQ(functions.m_OutputCtrl.m_channelCount, 0);
    EXPECT_EQ(functions.m_MiscCtrl.m_paramCount, 0);
    EXPECT_TRUE(functions.m_MeterID.m_typeId.IsEmpty());
}

TEST(MeterFunctions, KindNumbersAndDescriptors)
{
    // No link is installed and no event is sent, so these values come from construction alone.
    CMeterFunctions functions;
    EXPECT_EQ(functions.m_CO2Calib.m_kind, 0);
    EXPECT_EQ(functions.m_ABCCtrl.m_kind, 1);
    EXPECT_EQ(functions.m_FRACCtrl.m_kind, 2);
    EXPECT_EQ(functions.m_TempCalib.m_kind, 3);
    EXPECT_EQ(functions.m_OutputCtrl.m_kind, 4);
    EXPECT_EQ(functions.m_MiscCtrl.m_kind, 6);
    // Kinds are not unique: this object shares 4 with the outputs, so a kind cannot serve as a key
    // for finding one object.
    EXPECT_EQ(functions.m_J58BlockCtrl.m_kind, 4);
    EXPECT_EQ(functions.m_LogCtrl.m_kind, -1);
    EXPECT_EQ(functions.m_MeterID.m_kind, 5);
    EXPECT_EQ(functions.m_OutputCtrl.m_descriptor, nullptr);
    EXPECT_EQ(functions.m_LogCtrl.m_descriptor, nullptr);
    EXPECT_EQ(TextToAnsi(functions.m_MeterID.m_descriptor->m_title), "ID");
}

TEST(MeterFunctions, NumberedNames)
{
    // Indexes count from zero and names from one, so 3 and 0 become 4 and 1.
    EXPECT_EQ(TextToAnsi(NumberedName(L"Out%d_%d_Low", 3, 0)), "Out4_1_Low");
    EXPECT_EQ(TextToAnsi(NumberedName(L"Misc%d_Value", 0)), "Misc1_Value");
    EXPECT_TRUE(NumberedName(L"", 2).IsEmpty());
}

TEST(MeterFunctions, IdentityAndErrors)
{
    auto map = metertest::MakeQv210Map();
    // 0x0005 has two bits set, which matches the two active errors expected below. The bytes are
    // fed before the connected event because that event makes the objects read the map.
    Feed(*map, 0x00, {0x00, 0x05});
    // The first four bytes give the meter id 0012D687, the next three the type id 000101, and 0x0A
    // the map version 10.
    Feed(*map, 0x28, {0x00, 0x12, 0xD6, 0x87, 0x00, 0x01, 0x01, 0x0A});
    // 0x0280 is 640, and 640 / 256 gives the firmware 2.50; 0x0F is the network address 15.
    Feed(*map, 0x01000010, {0x02, 0x80, 0x0F});
    // The link takes the map over and the local pointer is null afterwards, so later bytes have to
    // be fed through link.Map().
    MapLink link(std::move(map));
    CMeterFunctions functions;
    functions.OnMeterState(CAnyCalib::kEventConnected);
    const CMeterID& id = functions.m_MeterID;
    EXPECT_EQ(TextToAnsi(id.m_vendorName + L"|" + id.m_productCode + L"|" + id.m_meterId + L"|" +
                         id.m_typeId + L"|" + id.m_mapVersion + L"|" + id.m_firmware + L"|" +
                         id.m_networkAddress),
              "Quorvane AB|QV210|0012D687|000101|10|2.50|15");
    EXPECT_EQ(id.m_addressWritable, 1);
    // Copied into plain pairs so that a single comparison covers the names, their order and the
    // active flags.
    std::vector<std::pair<std::string, bool>> errors;
    for (const MeterError& error : id.m_errors)
        errors.emplace_back(TextToAnsi(error.m_name), error.m_active);
    EXPECT_EQ(
        errors,
        (std::vector<std::pair<std::string, bool>>{
            {"Err_Fatal", true}, {"Err_Memory", false}, {"Err_Offset", false}, {"Err_Temperature", true}}));

    // The address setter re-reads the identity at once; a partial refresh reads the errors only.
    EXPECT_TRUE(functions.m_MeterID.SetNetworkAddress(42));
    EXPECT_EQ(TextToAnsi(id.m_networkAddress), "42");
    Feed(link.Map(), 0x00, {0x00, 0x00});
    // The meter's id bytes now read 00000001. The id checked after the event is still the old one,
    // which proves that the new-values event left the identity alone.
    Feed(link.Map(), 0x28, {0x00, 0x00, 0x00, 0x01});
    functions.OnMeterState(CAnyCalib::kEventNewValues);
    EXPECT_FALSE(id.m_errors[0].m_active);
    EXPECT_EQ(TextToAnsi(id.m_meterId), "0012D687");
    EXPECT_FALSE(functions.m_MeterID.SetNetworkAddress(300)) << "beyond the value's maximum";

    // A meter without a firmware value or errors, and with a read-only address.
    link.SetMap(
        CustomMap().Value(L"MeterId", "7", nullptr, L"%d").Value(L"ComAddress", "3", nullptr, L"%d").Build());
    // A full refresh reads the identity again, and values the new map does not define come out
    // empty instead of keeping the previous meter's text.
    functions.OnMeterState(CAnyCalib::kEventRefresh);
    EXPECT_TRUE(id.m_errors.empty());
    EXPECT_TRUE(id.m_firmware.IsEmpty());
    EXPECT_EQ(TextToAnsi(id.m_meterId), "7");
    EXPECT_EQ(id.m_addressWritable, 0);
    // MapLink records refused writes too, so an unchanged count shows that the setter stopped
    // before it reached the link.
    const size_t writes = link.m_writes.size();
    EXPECT_FALSE(functions.m_MeterID.SetNetworkAddress(5));
    EXPECT_EQ(link.m_writes.size(), writes);
}

TEST(MeterFunctions, J58MeterTest)
{
    CMeterFunctions functions;
    {
        // A link without a map fails every value read, which stands for the time before a meter is
        // known. The inner scope ends its installation before the next link is created.
        MapLink noMeterYet;
        EXPECT_FALSE(functions.IsJ58Meter(false));
    }
    MapLink link(CustomMap().Value(L"SpecialType_J58", "1").Build());
    EXPECT_TRUE(functions.IsJ58Meter(false));
    EXPECT_FALSE(functions.IsJ58Meter(true));
    // The one read comes from the call with false; the call with true returned false without
    // asking the link.
    EXPECT_EQ(link.m_reads, 1) << "skipping reads nothing";
}
