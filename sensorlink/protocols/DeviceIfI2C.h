// CDeviceIfI2C: a meter on I2C behind the USB-to-I2C bridge that presents itself as a HID device.
// The PC sends output reports for I2C writes and reads and gets input reports back; the bridge also
// switches the meter's supply. On top of the I2C transfers the meter speaks its own small memory
// protocol (command byte with length, 16-bit address, 8-bit sum). Construction finds the bridge and
// switches the supply on; Cyclic waits for the meter to power up, reads its identity, builds the
// memory map and then runs the base transaction step.
#pragma once

#include "sensorlink/protocols/DeviceIfAny.h"
#include "sensorlink/protocols/HidBridge.h"

#include <memory>
#include <vector>

class CDeviceIfI2C : public CDeviceIfAny
{
public:
    static constexpr USHORT kBridgeVendorId = 0x04B4;
    static constexpr USHORT kBridgeProductId = 0xF232;
    static constexpr int32_t kMaxSlaveAddress = 127;
    static constexpr DWORD kReportWaitMs = 300;
    static constexpr uint32_t kPowerUpMs = 1700;
    static constexpr uint32_t kReadPollMs = 20;
    static constexpr int kReadPolls = 16;
    static constexpr uint32_t kFailurePauseMs = 200;
    static constexpr uint32_t kMaxBlock = 16;
    static constexpr int32_t kIdentityTries = 3;

    // Identification steps.
    static constexpr int32_t kIdDone = 0;
    static constexpr int32_t kIdPowerUp = 1;
    static constexpr int32_t kIdIdentity = 2;

    explicit CDeviceIfI2C(int32_t address);
    ~CDeviceIfI2C() override;

    // One output report (without the id byte, which is put in front); false when it does not fit
    // the bridge's output report or was not taken within 300 ms.
    bool SendReport(const std::vector<BYTE>& report);
    // One non-empty input report (id byte included) within 300 ms.
    bool ReceiveReport(std::vector<BYTE>& report);
    // One I2C write of the payload and, when readLength > 0, one I2C read of that many bytes,
    // polled while the meter reports busy. Empty on any failure.
    std::vector<BYTE> Transfer(const std::vector<BYTE>& payload, uint32_t readLength, uint32_t busyMask);

    CRange Read(const CRange& range) override;
    bool Write(const CRange& range) override;
    int32_t Cyclic() override;
    bool IsClosed() const override { return !m_bridge; }

    bool IsSupplyOn() const { return m_supplyOn; }
    int32_t GetIdentificationStep() const { return m_idStep; }
    uint32_t GetMapVersion() const { return m_mapVersion; }
    uint32_t GetType() const { return m_type; }
    uint32_t GetSerialNumber() const { return m_serialNumber; }

private:
    // A bridge command (set-up, supply) and its answer, whose bytes 1 and 2 must be non-zero when
    // checkAnswer is set.
    bool BridgeCommand(const BYTE* messageTemplate, bool checkAnswer);
    // Failing transfers pause before they give up, as the bridge needs time to recover.
    std::vector<BYTE> DriverFailure();
    std::vector<BYTE> MissingAcknowledge();
    void IdentifyIdentity();
    BYTE SlaveAddress() const { return static_cast<BYTE>(m_address & 0x7F); }

    int32_t m_idStep = kIdDone;
    int32_t m_deadlineOrTries = 0;
    std::unique_ptr<CHidBridge> m_bridge;
    bool m_supplyOn = false;
    uint32_t m_mapVersion = 0;
    uint32_t m_type = 0;
    uint32_t m_serialNumber = 0;
};
