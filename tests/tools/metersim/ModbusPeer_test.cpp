// Our Modbus frames against pymodbus's: the requests the link sends, the answers the simulated
// meter gives, and the CRC of the maker's memory frames, byte for byte.
#include "tests/sensorlink/protocols/BusFixture.h"

#include "sensorlink/LinkUtil.h"
#include "tools/metersim/ModbusMeter.h"
#include "PymodbusFrames.h"
#include "tools/metersim/SimSerialBus.h"
#include "sensorlink/protocols/DeviceIfModBus.h"

#include <memory>

namespace {

class ModbusPeerTest : public bustest::BusTest
{
protected:
    void MakeMeter(const wchar_t* name)
    {
        const CMeterModel& model = Model(name);
        // The old scope restores the opener it replaced, so it goes before the new one comes.
        m_scope.reset();
        m_meter = std::make_unique<CModbusMeter>(model, Memory(model), 1);
        m_bus = std::make_unique<CSimSerialBus>(*m_meter, m_clock);
        m_scope = std::make_unique<CSimSerialBus::CPortScope>(*m_bus);
    }

    std::unique_ptr<CModbusMeter> m_meter;
    std::unique_ptr<CSimSerialBus> m_bus;
    std::unique_ptr<CSimSerialBus::CPortScope> m_scope;
};

TEST_F(ModbusPeerTest, TheLinksRequestsAreThePeersFrames)
{
    MakeMeter(L"QV210");
    CDeviceIfModBus device(1, 1, 19200, NOPARITY, 0);
    Identify(device);
    ASSERT_EQ(device.GetState(), CDeviceIfAny::kStatusReady);
    const auto& sent = m_bus->GetSentBursts();
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(sent[0], kPeerVendorNameRequest);
    EXPECT_EQ(sent[1], kPeerProductCodeRequest);
    EXPECT_EQ(sent[2], kPeerIdentityRead);
    device.Read(CRange(bustest::kEeprom | 0x0010, 2));
    EXPECT_EQ(sent.back(), kPeerEepromRead);
    device.WriteEnable();
    EXPECT_EQ(sent.back(), kPeerWriteEnable);
}

TEST_F(ModbusPeerTest, TheSimulatorsAnswersAreThePeersFrames)
{
    struct Row
    {
        const wchar_t* model;
        const std::vector<unsigned char>& request;
        const std::vector<unsigned char>& answer;
    };
    const Row rows[] = {
        {L"QV210", kPeerVendorNameRequest, kPeerVendorNameAnswer},
        {L"QV210", kPeerProductCodeRequest, kPeerProductCodeAnswer},
        {L"QV-NOID", kPeerVendorNameRequest, kPeerIllegalFunctionAnswer},
    };
    for (const Row& row : rows) {
        MakeMeter(row.model);
        EXPECT_EQ(m_meter->OnBurst(row.request, m_clock.Now()).bytes, row.answer) << TextToAnsi(row.model);
    }
}

} // namespace
