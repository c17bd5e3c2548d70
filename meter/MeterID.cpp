/*
 * Reads the meter's error flags and identity texts through the link and writes the network
 * address. Refresh rebuilds the error list on every pass; a full pass then reads the identity, or
 * blanks it when no meter is connected. The writable flag found while reading the address later
 * decides whether SetNetworkAddress writes.
 */
#include "meter/MeterID.h"

#include "meter/MeterLink.h"
#include "meter/MeterValueAccess.h"
#include "meter/MeterValueNames.h"

#include <utility>

using namespace MeterValueNames;

namespace {

constexpr CalibDescriptorItem kAddressItems[] = {{kComAddress, nullptr}};
constexpr CalibDescriptorGroup kGroups[] = {{L"Network address", L"Network address", false, kAddressItems}};

} // namespace

const CalibDescriptor CMeterID::kDescriptor = {L"ID", kGroups};

void CMeterID::Refresh(bool full)
{
    // Emptied before the connection test, so a refresh without a meter leaves no old errors
    // behind.
    m_errors.clear();
    if (m_connected != 0) {
        std::vector<CMeasData> errors;
        GetMeterLink().GetDisplayValuesByProp(errors, kGroupError);
        for (const CMeasData& error : errors)
            m_errors.push_back({error.m_name, error.GetValue() != 0.0});
    }
    if (!full)
        return;
    if (m_connected != 0)
        ReadIdentity();
    else
        ClearIdentity();
}

void CMeterID::ReadIdentity()
{
    // These two are read as variable text; the five below are display values, shown in their own
    // format.
    m_vendorName = ReadValueText(kVendorName);
    m_productCode = ReadValueText(kProductCode);
    // One record for all five, as the address flag is taken from the last.
    CMeasData value;
    const std::pair<const wchar_t*, CString*> texts[] = {{kMeterId, &m_meterId},
                                                         {kTypeId, &m_typeId},
                                                         {kMapVersion, &m_mapVersion},
                                                         {kFirmware, &m_firmware},
                                                         {kComAddress, &m_networkAddress}};
    for (const auto& [name, text] : texts) {
        ReadValueByName(name, value);
        *text = ValueText(value);
    }
    m_addressWritable = IsValueWritable(value) ? 1 : 0;
}

void CMeterID::ClearIdentity()
{
    for (CString* text : {&m_vendorName, &m_productCode, &m_meterId, &m_typeId, &m_mapVersion, &m_firmware,
                          &m_networkAddress})
        text->Empty();
    m_addressWritable = 0;
}

bool CMeterID::SetNetworkAddress(uint32_t address)
{
    // The flag stays 0 until a full refresh has read a writable address, so before that the call
    // returns false without writing.
    if (m_addressWritable == 0)
        return false;
    return WriteAndRefresh(kComAddress, address, 0.0, 0.0, true);
}
