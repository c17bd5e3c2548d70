// The link operations the meter functions call, behind one small interface. The function objects
// and the configuration transfer never hold the memory map: each call here is one locked link
// operation. The installed link forwards to the connection worker's operations; tests install a
// link of their own.
#pragma once

#include "MeasData.h"

#include <afx.h>

#include <cstdint>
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
    // ComReadVariableInt: 0 without a map.
    virtual int32_t ReadVariableInt(const CString& name) = 0;
    // ComReadVariableText: empty without a map.
    virtual CString ReadVariableText(const CString& name) = 0;
    // ComGetVariableWritable: true for a scalar integer variable, with its writable flag.
    virtual bool GetVariableWritable(const CString& name, BYTE& writable) = 0;
    // ComGetConnectionInfo's result: 2 connected, 1 connecting, 0 otherwise.
    virtual int GetConnectionInfo() = 0;
    // ComRequestRefresh.
    virtual void RequestRefresh() = 0;
};

// The link every meter function uses.
CMeterLink& GetMeterLink();
// Installs a link and returns the one it replaces; null restores the connection worker's link.
CMeterLink* SetMeterLink(CMeterLink* link);
