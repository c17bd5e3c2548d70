// A meter for the worker's tests: its memory, what it answers, and a bus interface object that
// reaches it without a wire. The object identifies the meter at once (or reports it unknown),
// builds a small memory map the way the database builder would, and leaves every transaction to
// the real transaction step of CDeviceIfAny.
#pragma once

#include "sensorlink/DeviceMmAny.h"
#include "sensorlink/LinkError.h"
#include "sensorlink/SensorFunctions.h"
#include "sensorlink/link/DeviceFactory.h"
#include "sensorlink/protocols/LinkClock.h"
#include "sensorlink/protocols/LinkReport.h"

#include "expr/include/expr/Expression.h"
#include "expr/include/expr/FunctionList.h"

#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

// Memory layout of the fake meter (EEPROM addresses carry 0x01 in their top byte).
constexpr uint32_t kEeprom = 0x01000000;
constexpr uint32_t kCo2Address = 0x0008;
constexpr uint32_t kSyncroAddress = 0x000C;
constexpr uint32_t kMeterIdAddress = kEeprom | 0x0010;
constexpr uint32_t kTargetAddress = kEeprom | 0x0020;
constexpr uint32_t kProtectedAddress = kEeprom | 0x0030;

struct CFakeMeter
{
    // Timing of the map: "PollRate" value (periodic), else "Syncro" (following), else neither.
    enum class Timing
    {
        PollRate,
        Syncro,
        None,
    };

    std::map<uint32_t, BYTE> memory;
    // Addresses that answer (every other address is silent).
    std::vector<int32_t> answeringAddresses = {254};
    bool silent = false;
    bool unknownProductCode = false;
    Timing timing = Timing::PollRate;
    uint32_t pollRate = 2000;
    // Non-zero: the sensor measures with this period and "Syncro" counts its measurements.
    uint32_t sensorPeriodMs = 0;
    // Every transaction takes this long on the link clock, as a real bus does.
    uint32_t transactionMs = 20;
    uint32_t alignment = 16;
    uint32_t maxBlock = 16;
    // Thrown from the object's step once connected, to end the worker: a link error with this text,
    // or, when set, an allocation failure.
    std::string fault;
    bool allocationFault = false;
    int reads = 0;
    std::vector<CRange> writes;
    std::vector<CRange> readPieces;

    void SetWord(uint32_t address, uint16_t value)
    {
        memory[address] = BYTE(value >> 8);
        memory[address + 1] = BYTE(value);
    }
    void SetByte(uint32_t address, BYTE value) { memory[address] = value; }
    uint16_t Word(uint32_t address) { return uint16_t(memory[address] << 8 | memory[address + 1]); }
};

class CFakeMeterDevice : public CDeviceIfAny
{
public:
    CFakeMeterDevice(int32_t address, CFakeMeter& meter) : CDeviceIfAny(address), m_meter(meter)
    {
        m_alignment = meter.alignment;
        m_maxBlock = meter.maxBlock;
    }

    bool IsClosed() const override { return false; }

    int32_t Cyclic() override
    {
        if (m_status == kStatusUnidentified)
            return Identify();
        if (!m_meter.fault.empty())
            throw CLinkError(m_meter.fault);
        if (m_meter.allocationFault)
            throw std::bad_alloc();
        return CDeviceIfAny::Cyclic();
    }

    CRange Read(const CRange& piece) override
    {
        TheLinkClock().Sleep(m_meter.transactionMs);
        if (m_meter.silent)
            return CRange();
        ++m_meter.reads;
        m_meter.readPieces.push_back(piece);
        const auto& [start, length] = *piece.GetBlocks().begin();
        if (m_meter.sensorPeriodMs != 0)
            m_meter.memory[kSyncroAddress] = BYTE(TheLinkClock().Now() / m_meter.sensorPeriodMs);
        std::vector<BYTE> bytes(length);
        for (uint32_t i = 0; i < length; ++i)
            bytes[i] = m_meter.memory[start + i];
        return CRange(start, length, bytes.data());
    }

    bool Write(const CRange& piece) override
    {
        TheLinkClock().Sleep(m_meter.transactionMs);
        if (m_meter.silent)
            return false;
        const auto& [start, length] = *piece.GetBlocks().begin();
        const std::vector<BYTE> bytes = piece.GetData(start, length);
        for (uint32_t i = 0; i < length; ++i)
            m_meter.memory[start + i] = bytes[i];
        m_meter.writes.push_back(piece);
        return true;
    }

private:
    int32_t Identify()
    {
        const auto& answering = m_meter.answeringAddresses;
        if (m_meter.silent || std::find(answering.begin(), answering.end(), m_address) == answering.end()) {
            m_status = kStatusFailed;
            return 0;
        }
        if (m_meter.unknownProductCode) {
            ReportUnknownDeviceText(1, L"K99");
            Fail(10);
            return 0;
        }
        SetMap(BuildMap());
        m_status = kStatusReady;
        return 0;
    }

    std::unique_ptr<CDeviceMmAny> BuildMap()
    {
        InitExpressionFunctions();
        auto map = std::make_unique<CDeviceMmAny>(L"Quorvane AB", L"K30");
        AddVariable(*map, L"CO2", kCo2Address, 2, false);
        AddVariable(*map, L"MeterId", kMeterIdAddress, 4, false);
        AddVariable(*map, L"Target", kTargetAddress, 2, true);
        AddVariable(*map, L"Guard", kProtectedAddress, 2, true);
        if (m_meter.timing == CFakeMeter::Timing::Syncro)
            AddVariable(*map, L"Syncro", kSyncroAddress, 1, false);
        AddValue(*map, L"CO2_Value", "CO2", nullptr);
        AddValue(*map, L"ABC_Target", "Target", "Target = x");
        AddValue(*map, L"Guard_Value", "Guard", "Guard = x");
        if (m_meter.timing == CFakeMeter::Timing::PollRate)
            AddValue(*map, L"PollRate", std::to_string(m_meter.pollRate).c_str(), nullptr).m_display = 0;
        for (const auto& [name, variable] : map->GetVariables())
            map->GetInitialReadRange().Add(variable.GetRange());
        map->GetInitialReadRange().ZeroFill();
        map->GetPollRange().Add(CRange(kCo2Address, 2));
        if (m_meter.timing == CFakeMeter::Timing::Syncro)
            map->GetPollRange().Add(CRange(kSyncroAddress, 1));
        map->GetWriteProtectRange().Add(CRange(kProtectedAddress, 2));
        map->BindVariables();
        map->ApplyReadData(map->GetInitialReadRange());
        return map;
    }

    static void AddVariable(CDeviceMmAny& map, const wchar_t* name, uint32_t address, BYTE length,
                            bool writable)
    {
        CVariable variable;
        variable.m_address = static_cast<int32_t>(address);
        variable.m_elementLength = length;
        variable.m_count = 1;
        variable.m_writable = writable ? 1 : 0;
        map.GetVariables()[name] = variable;
    }

    static CMeasData& AddValue(CDeviceMmAny& map, const wchar_t* name, const char* get, const char* set)
    {
        CMeasData value;
        value.m_name = name;
        value.m_display = 1;
        value.m_minimum = -1e10;
        value.m_maximum = 1e10;
        value.m_getExpression = Parse(map, get);
        if (set != nullptr) {
            value.m_setExpression = Parse(map, set);
            value.m_settable = 1;
        }
        return map.GetDisplayValueMap()[name] = value;
    }

    static Expr::Expression* Parse(CDeviceMmAny& map, const char* text)
    {
        auto expression = std::make_unique<Expr::Expression>();
        expression->SetValueList(&map.GetValueList());
        expression->SetFunctionList(&GetExpressionFunctions());
        expression->Parse(text);
        return map.AdoptExpression(std::move(expression));
    }

    CFakeMeter& m_meter;
};
