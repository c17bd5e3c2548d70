// CMeterSensor: what a simulated meter measures and reports. It puts the CO2 and temperature of its
// room into the meter's measured registers through the meter's calibration and within the ranges
// the device database declares for them; an override replaces a reported value until it is
// cleared, and so does an out-of-service value while the meter reports a fatal error. The analog
// output follows its source through the output characteristic, unless its own override holds it.
// Calibration writes (target, then command where the map has one) move the calibration to the
// target, or back to the factory's.
//
// The simulated meter calls it at the start of every answer and after every memory write it took,
// with the time of the link's clock.
#pragma once

#include "tools/metersim/MeterRegister.h"
#include "tools/metersim/RoomClimate.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CDeviceDb;
class CMeterMemory;
struct CMeterModel;

class CMeterSensor
{
public:
    // Calibration commands of the sample database.
    static constexpr int64_t kCalibrateToTarget = 1;
    static constexpr int64_t kRestoreFactoryCalibration = 2;
    // The fatal-error bit of the error status, under which the out-of-service values hold.
    static constexpr int64_t kFatalErrorBit = 0x01;

    // Throws CLinkError when the database does not describe the model.
    CMeterSensor(const CDeviceDb& database, const CMeterModel& model, CRoomClimate room);

    // Brings the reported values up to the clock time.
    void Update(CMeterMemory& memory, uint32_t nowMs);
    // Acts on a write of the block, then updates the reported values.
    void OnWrite(CMeterMemory& memory, uint32_t address, size_t length, uint32_t nowMs);

    const CRoomClimate& GetRoom() const { return m_room; }

private:
    // CO2 or temperature: where the meter reports it and the registers that act on it, all in the
    // registers' units.
    struct Quantity
    {
        double (CRoomClimate::*roomValue)() const = nullptr;
        // Register units per ppm or per degree.
        double scale = 1;
        CMeterRegister reported;
        CMeterRegister override;
        CMeterRegister outOfService;
        CMeterRegister calibrationTarget;
        CMeterRegister calibrationCommand;
        int64_t lowest = 0;
        int64_t highest = 0;
        double calibrationOffset = 0;
    };
    struct Output
    {
        CMeterRegister level;
        CMeterRegister override;
        CMeterRegister source;
        CMeterRegister flags;
        CMeterRegister minimum;
        CMeterRegister maximum;
        // Break points per source, in the order of the quantities.
        std::vector<CMeterRegister> low;
        std::vector<CMeterRegister> high;
        int64_t lowest = 0;
        int64_t highest = 0;
    };

    // The quantity's value as the room gives it, in register units, before calibration.
    double RoomValue(const Quantity& quantity) const;
    int64_t Reported(const Quantity& quantity, const CMeterMemory& memory) const;
    void Calibrate(Quantity& quantity, CMeterMemory& memory, uint32_t address, size_t length);
    // The output level for the reported inputs; false when it has no characteristic to follow.
    bool OutputLevel(const CMeterMemory& memory, int64_t& level) const;

    CRoomClimate m_room;
    std::vector<Quantity> m_quantities;
    Output m_output;
    CMeterRegister m_errorStatus;
};
