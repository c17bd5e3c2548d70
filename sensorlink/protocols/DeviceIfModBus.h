// CDeviceIfModBus: a meter on Modbus RTU. Besides Read Device Identification it uses the maker's
// function codes for direct memory access (read RAM 0x44, EEPROM 0x46; write RAM 0x41, EEPROM 0x43;
// write enable 0x47). The constructor sets up the port and asks the vendor name; Cyclic identifies
// the meter (product code, then map version, type and serial number, or the part number for a
// three-digit product code), builds its memory map from the device database and then runs the
// base transaction step. The worker creates it as CDeviceIfModBusVQ.
#pragma once

#include "sensorlink/Message.h"
#include "sensorlink/protocols/DeviceIfSerial.h"
#include "sensorlink/protocols/ModbusMemoryRequest.h"

class CDeviceIfModBus : public CDeviceIfSerial
{
public:
    static constexpr BYTE kReadRam = ModbusMemory::kReadRam;
    static constexpr BYTE kReadEeprom = ModbusMemory::kReadEeprom;
    static constexpr BYTE kWriteRam = ModbusMemory::kWriteRam;
    static constexpr BYTE kWriteEeprom = ModbusMemory::kWriteEeprom;
    static constexpr uint32_t kMaxDataBytes = 255;
    // Address, function, count, 255 data bytes and the CRC: the longest answer any request gets.
    static constexpr DWORD kMaxAnswerLength = 260;
    static constexpr int32_t kIdentificationTries = 11;
    // Connect option bit 0: meters without standard identification are accepted by map version.
    static constexpr uint32_t kOptionNonStandardId = 1;

    // Identification steps.
    static constexpr int32_t kIdDone = 0;
    static constexpr int32_t kIdProductCode = 1;
    static constexpr int32_t kIdIdentity = 2;
    static constexpr int32_t kIdPartNumber = 3;

    CDeviceIfModBus(int32_t address, int32_t port, DWORD baudRate, BYTE parity, uint32_t connectOption);

    // One exchange: the PDU framed with address and CRC; the answer's PDU, empty when no valid
    // answer came.
    CMessage Transact(const CMessage& pdu);
    // Transact up to count times until an answer comes.
    CMessage TransactRetry(const CMessage& pdu, int count);

    CRange Read(const CRange& range) override;
    bool Write(const CRange& range) override;
    bool WriteEnable() override;
    bool IsIdle() const override;
    int32_t Cyclic() override;

    // Whole multi-block transfers with the plain Modbus Read and Write, cut at the alignment and
    // maximum block, sharing one set of tries.
    CRange ReadRange(const CRange& range);
    bool WriteRange(const CRange& range);

    int32_t GetIdentificationStep() const { return m_idStep; }
    uint32_t GetMapVersion() const { return m_mapVersion; }
    uint32_t GetType() const { return m_type; }
    uint32_t GetSerialNumber() const { return m_serialNumber; }
    uint32_t GetPartNumber() const { return m_partNumber; }
    const CString& GetVendorName() const { return m_vendorName; }
    const CString& GetProductCode() const { return m_productCode; }

private:
    void AcceptVendorName(const CMessage& answer);
    void IdentifyProductCode();
    void IdentifyIdentity();
    void IdentifyPartNumber();
    void StartIdentificationStep(int32_t step);
    // Leaves identification as failed, with a link error when given (0 for none).
    void EndIdentificationFailed(int linkError);
    bool AllowsNonStandardId() const { return (m_connectOption & kOptionNonStandardId) != 0; }
    // A memory transfer: one exchange and whether its answer is what the function code expects.
    bool TransferPieces(const CRange& range, bool write, CRange* collected);

    int32_t m_idStep = kIdDone;
    int32_t m_idTries = 0;
    uint32_t m_connectOption;
    uint32_t m_mapVersion = 0;
    uint32_t m_type = 0;
    uint32_t m_serialNumber = 0;
    uint32_t m_partNumber = 0;
    CString m_vendorName;
    CString m_productCode;
};
