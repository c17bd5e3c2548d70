/*
 * Routes the link calls of the meter functions to the Com functions through one replaceable
 * pointer. GetMeterLink follows that pointer anew each time, so a newly installed link serves the
 * next call, while a reference taken earlier still refers to the old one. The default adapter
 * keeps no state and only passes arguments and results on.
 */
#include "meter/MeterLink.h"

#include "sensorlink/link/ComApi.h"

namespace {

// The connection worker's link: each call is one locked link operation.
class CComMeterLink : public CMeterLink
{
public:
    bool ReadValue(const CString& name, CMeasData& value) override { return ComReadValue(name, value); }
    void GetDisplayValuesByProp(std::vector<CMeasData>& values, const CString& prop) override
    {
        ComGetDisplayValuesByProp(values, prop);
    }
    bool WriteValue(const CString& name, double x, double y, double z) override
    {
        return ComWriteValue(name, x, y, z);
    }
    bool WriteVariableInt(const CString& name, int32_t value) override { return ComWriteVariableInt(name, value); }
    std::vector<CString> TakeDroppedWrites() override { return ComTakeDroppedWrites(); }
    CWriteRefusal CheckWriteValue(const CString& name, double x, double y, double z) override
    {
        return ComCheckWriteValue(name, x, y, z);
    }
    CWriteRefusal CheckWriteVariableInt(const CString& name, int32_t value) override
    {
        return ComCheckWriteVariableInt(name, value);
    }
    int32_t ReadVariableInt(const CString& name) override { return ComReadVariableInt(name); }
    CString ReadVariableText(const CString& name) override { return ComReadVariableText(name); }
    bool GetVariableWritable(const CString& name, BYTE& writable) override
    {
        return ComGetVariableWritable(name, writable);
    }
    // Null asks for the connection state alone; GetSyncState passes a record to get the details as
    // well.
    int GetConnectionInfo() override { return ComGetConnectionInfo(nullptr); }
    void RequestRefresh() override { ComRequestRefresh(); }

    int GetSyncState() override
    {
        ComConnectionInfo info;
        ComGetConnectionInfo(&info);
        return info.syncState;
    }
    void TakeValueHistory(std::map<CString, std::vector<float>>& history,
                          std::vector<uint32_t>& sampleTimes) override
    {
        ComTakeValueHistory(history, sampleTimes);
    }
    void GetDisplayValues(std::vector<CMeasData>& values) override { ComGetDisplayValues(values); }

    bool HasVariable(const CString& name) override { return ComHasVariable(name); }
    bool IsIntegerVariable(const CString& name) override { return ComIsIntegerVariable(name); }
    std::vector<BYTE> ReadVariableBytes(const CString& name) override { return ComReadVariableBytes(name); }

    void RequestExtraRead(const CRange& request) override { ComRequestExtraRead(request); }
    bool IsExtraReadComplete() override { return ComIsExtraReadComplete(); }
    bool IsExtraReadIdle() override { return ComIsExtraReadIdle(); }
    CRange TakeExtraReadData() override { return ComTakeExtraReadData(); }
};

CComMeterLink g_comLink;
// The address of a static object is a constant, so the pointer is set before any dynamic
// initialiser runs.
CMeterLink* g_link = &g_comLink;

} // namespace

CMeterLink& GetMeterLink()
{
    return *g_link;
}

// Ownership stays with the caller: neither link is deleted here, so an installed link must live
// until it is replaced. Passing the returned pointer back restores the earlier link. As null is
// turned into the default link, g_link is never null, which the dereference in GetMeterLink relies
// on.
CMeterLink* SetMeterLink(CMeterLink* link)
{
    CMeterLink* previous = g_link;
    g_link = link != nullptr ? link : &g_comLink;
    return previous;
}
