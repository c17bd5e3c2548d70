#include "MeterLink.h"

#include <limits>

namespace {

// The link as it answers before any meter has been identified: no memory map, not connected.
class CUnconnectedLink : public CMeterLink
{
public:
    bool ReadValue(const CString&, CMeasData& value) override
    {
        value = CMeasData();
        return false;
    }
    void GetDisplayValuesByProp(std::vector<CMeasData>& values, const CString&) override { values.clear(); }
    bool WriteValue(const CString&, double, double, double) override { return false; }
    bool WriteVariableInt(const CString&, int32_t) override { return false; }
    int32_t ReadVariableInt(const CString&) override { return 0; }
    CString ReadVariableText(const CString&) override { return CString(); }
    bool GetVariableWritable(const CString&, BYTE& writable) override
    {
        writable = 0;
        return false;
    }
    int GetConnectionInfo() override { return 0; }
    void RequestRefresh() override {}
};

CUnconnectedLink g_unconnectedLink;
CMeterLink* g_link = &g_unconnectedLink;

} // namespace

CMeterLink& GetMeterLink()
{
    return *g_link;
}

CMeterLink* SetMeterLink(CMeterLink* link)
{
    CMeterLink* previous = g_link;
    g_link = link != nullptr ? link : &g_unconnectedLink;
    return previous;
}
