// The link operations the meter functions call, behind one small interface. The function objects
// and the configuration transfer never hold the memory map: each call here is one locked link
// operation. The installed link forwards to the connection worker's operations; tests install a
// link of their own.
#pragma once

#include "sensorlink/MeasData.h"
#include "sensorlink/Range.h"
#include "sensorlink/WriteRefusal.h"

#include "framework/include/afx.h"

#include <cstdint>
#include <map>
#include <vector>

class CMeterLink
{
public:
    // GetConnectionInfo's answer while a meter is connected.
    static constexpr int kConnected = 2;

    virtual ~CMeterLink() = default;

    // ComReadValue: true and the evaluated value; false and a cleared record when there is no
    // memory map or it does not define the name.
    virtual bool ReadValue(const CString& name, CMeasData& value) = 0;
    // ComGetDisplayValuesByProp: the values of a property group, emptied first.
    virtual void GetDisplayValuesByProp(std::vector<CMeasData>& values, const CString& prop) = 0;
    // ComWriteValue: false when the map refuses the write.
    virtual bool WriteValue(const CString& name, double x, double y, double z) = 0;
    // ComWriteVariableInt.
    virtual bool WriteVariableInt(const CString& name, int32_t value) = 0;
    // ComCheckWriteValue and ComCheckWriteVariableInt: why the map would refuse the write. A link
    // that cannot tell refuses nothing here and leaves the refusal to the write.
    virtual CWriteRefusal CheckWriteValue(const CString&, double, double, double) { return {}; }
    virtual CWriteRefusal CheckWriteVariableInt(const CString&, int32_t) { return {}; }
    // ComReadVariableInt: 0 without a map.
    virtual int32_t ReadVariableInt(const CString& name) = 0;
    // ComReadVariableText: empty without a map.
    virtual CString ReadVariableText(const CString& name) = 0;
    // ComGetVariableWritable: true for a scalar integer variable, with its writable flag.
    virtual bool GetVariableWritable(const CString& name, BYTE& writable) = 0;
    // ComTakeDroppedWrites: the names of the writes a lost connection dropped since the last call.
    virtual std::vector<CString> TakeDroppedWrites() { return {}; }
    // ComGetConnectionInfo's result: 2 connected, 1 connecting, 0 otherwise.
    virtual int GetConnectionInfo() = 0;
    // ComRequestRefresh.
    virtual void RequestRefresh() = 0;

    // The measurement history's operations; a link without a meter answers with nothing.
    // ComGetConnectionInfo's synchronization state: 1 periodic, 2 following the meter, 3 locked.
    virtual int GetSyncState() { return 0; }
    // ComTakeValueHistory: every value's samples and the sample times collected since the last take.
    virtual void TakeValueHistory(std::map<CString, std::vector<float>>& history,
                                  std::vector<uint32_t>& sampleTimes)
    {
        history.clear();
        sampleTimes.clear();
    }
    // ComGetDisplayValues: every display value in name order, emptied first.
    virtual void GetDisplayValues(std::vector<CMeasData>& values) { values.clear(); }

    // The control blocks' operations, likewise empty without a meter.
    // ComHasVariable.
    virtual bool HasVariable(const CString&) { return false; }
    // ComIsIntegerVariable: a scalar integer variable of the memory map.
    virtual bool IsIntegerVariable(const CString&) { return false; }
    // ComReadVariableBytes: the variable's raw bytes, empty when there is none.
    virtual std::vector<BYTE> ReadVariableBytes(const CString&) { return {}; }

    // The sensor logger's extra reads (ComRequestExtraRead and the rest): without a meter the link
    // is idle and no read ever completes.
    virtual void RequestExtraRead(const CRange&) {}
    virtual bool IsExtraReadComplete() { return false; }
    virtual bool IsExtraReadIdle() { return true; }
    virtual CRange TakeExtraReadData() { return CRange(); }
};

// The link every meter function uses.
CMeterLink& GetMeterLink();
// Installs a link and returns the one it replaces; null restores the connection worker's link.
CMeterLink* SetMeterLink(CMeterLink* link);
