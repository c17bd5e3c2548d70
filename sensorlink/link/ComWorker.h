// CComWorker: the connection worker's state machine. Each pass takes the command left in the
// mailbox, then runs one step of the current state (pick an interface, pick an address, open the
// bus interface object, wait for identification, read the map once, and while connected: writes,
// the poll, read results, the identity watch) and sleeps on the link clock. The worker thread runs
// passes until the exit command; tests run them one by one on a fake clock.
#pragma once

#include "sensorlink/link/ComPoll.h"
#include "sensorlink/protocols/DeviceIfAny.h"

#include <atomic>
#include <cstdint>
#include <memory>

class CLink;
class CDeviceMmAny;

class CComWorker
{
public:
    enum WorkerState : int
    {
        _IDLE = 0,
        _NEXT_INTERFACE = 1,
        _NEXT_ADDRESS = 2,
        _TRY_CONNECT = 3,
        _WAIT_CONNECT = 4,
        _INITIAL_READ = 5,
        _CONNECTED = 6,
    };
    static constexpr uint32_t kPassSleepMs = 50;
    static constexpr uint32_t kDefaultPeriodMs = 1000;
    static constexpr uint32_t kMinimumPeriodMs = 1000;
    static constexpr uint32_t kMaximumPeriodMs = 60000;
    static constexpr int32_t kMinimumOwnPeriodMs = 400;
    static constexpr int32_t kMaximumOwnPeriodMs = 120000;
    static constexpr uint32_t kFollowingStartPeriodMs = 1600;

    explicit CComWorker(CLink& link) : m_link(link), m_poll(link) {}
    CComWorker(const CComWorker&) = delete;
    CComWorker& operator=(const CComWorker&) = delete;

    // One pass with its sleep; false after the exit command. Error texts thrown by a step end the
    // worker and come out of here.
    bool RunPass();
    // Thread end: the object and the map are deleted.
    void Cleanup();

    CDeviceIfAny* GetDevice() const { return m_device.get(); }
    const CComPoll& GetPoll() const { return m_poll; }
    int32_t GetInterfaceBit() const { return m_interfaceBit; }
    uint32_t GetCurrentAddress() const { return m_currentAddress; }

private:
    // Steps 1 and 2 of a pass under the link lock; false for the exit command.
    bool TakeCommand();
    // Each step answers the milliseconds to sleep (0 loops at once).
    uint32_t StepIdle();
    uint32_t StepNextInterface();
    uint32_t StepNextAddress();
    uint32_t StepTryConnect();
    uint32_t StepWaitConnect();
    uint32_t StepInitialRead();
    uint32_t StepConnected();

    uint32_t AbortToIdle();
    void SetState(int state);
    int32_t StepDevice();
    // Hands the map's pending writes to the object, in order; a write into the write-protected
    // range fails the object instead (error 13).
    void QueuePendingWrites();
    // After a disconnect or connect command: steps the object until the writes already made are
    // done, then fails it to end the connection. The wait of the step.
    int32_t FinishWrites();
    // Moves the completed read results into the map, or, with extra reads taken, those answering the
    // outstanding extra chunk into the extra read; the caller holds the link lock.
    void CollectResults(CDeviceMmAny& map, bool takeExtraReads);
    // The low-power sensor kind of a Modbus object; an ordinary sensor for every other object.
    int32_t GetSensorKind() const;
    // Chooses the poll mode after the initial read and posts event 1.
    void SetUpConnection();
    void SetUpSensorReady();
    void SetUpOwnPeriod();
    // A connection ends: the writes not made are dropped, event 2, the map stays for the last meter's
    // values.
    void DropDevice();
    // The initial read failed: object and map go.
    void AbandonMeter();
    static uint32_t SleepForWait(int32_t wait);

    CLink& m_link;
    CComPoll m_poll;
    std::unique_ptr<CDeviceIfAny> m_device;
    uint32_t m_interfacesLeft = 0;
    int32_t m_addressMode = 0;
    int32_t m_address = 0;
    uint32_t m_option = 0;
    int32_t m_port = -2;
    int32_t m_baudRate = 0;
    uint8_t m_parity = 0;
    // Read by ComGetConnectionInfo on the user-interface thread.
    std::atomic<int32_t> m_interfaceBit{0};
    std::atomic<uint32_t> m_currentAddress{0};
    uint32_t m_lastAddress = 0;
    bool m_abort = false;
    bool m_connectPending = false;
    // Writes were handed to the object since it was last idle.
    bool m_writesOutstanding = false;
    // The write kept from the object for the write-protected range; 0 for none.
    uint32_t m_refusedWriteId = 0;
    int32_t m_meterId = 0;
};
