// Lookups in the product_codes section; see DbProductCodes.h.
#include "sensorlink/database/DbProductCodes.h"

#include "sensorlink/LinkUtil.h"
#include "sensorlink/database/DbAttributes.h"
#include "sensorlink/database/DeviceDb.h"

namespace {

// Walks the section's direct children of one kind in document order and stops at the first match,
// so where entries overlap, their order in the database decides. The result points into the parsed
// document and is valid only as long as that document lives.
template <typename Match>
const TiXmlElement* FirstEntry(const TiXmlElement* section, const char* kind, Match match)
{
    if (!section)
        return nullptr;
    for (const TiXmlElement* entry = section->FirstChildElement(kind); entry;
         entry = entry->NextSiblingElement(kind)) {
        if (match(*entry))
            return entry;
    }
    return nullptr;
}

// An absent or empty list matches no number. FindPartNo uses this for part lists as well as the
// map lookups.
bool MapListHolds(const TiXmlElement& entry, const char* attribute, int number)
{
    const char* list = entry.Attribute(attribute);
    return list && *list && IsNumberInDbList(list, number);
}

bool NameListHolds(const TiXmlElement& entry, const CString& productCode)
{
    const char* names = entry.Attribute("name");
    return names && IsProductCodeInDbList(productCode, names);
}

// The result tells whether an entry was found, not whether anything was written: an entry without
// transfer attributes still gives true. Callers therefore set their defaults before the call.
bool ReportParams(const TiXmlElement* entry, uint32_t* alignment, uint32_t* maxBlock, uint32_t* settleTime)
{
    if (!entry)
        return false;
    CDbProductCodes::ReadTransferParams(*entry, alignment, maxBlock, settleTime);
    return true;
}

// Gives null for a database that is not loaded, which the lookups turn into "not found" and
// ReportParams into false.
const TiXmlElement* ProductCodesOf(const CDeviceDb& database)
{
    return database.IsLoaded() ? database.GetProductCodes() : nullptr;
}

} // namespace

const TiXmlElement* CDbProductCodes::FindMapType(const CString& productCode, int mapVersion,
                                                 bool allowMapOnly) const
{
    return FirstEntry(m_section, "maptype", [&](const TiXmlElement& entry) {
        const bool mapMatch = MapListHolds(entry, "map", mapVersion);
        const bool nameMatch = NameListHolds(entry, productCode);
        // For an entry that lists map 5 and the product code, version 5 matches and version 6 does
        // not; without a map attribute the name alone is enough for any version. With
        // allowMapOnly, version 5 matches whatever the name, so an earlier entry that fits only by
        // map wins over a later one that fits by name too.
        return (nameMatch && (!HasDbAttribute(entry, "map") || mapMatch)) || (allowMapOnly && mapMatch);
    });
}

const TiXmlElement* CDbProductCodes::FindMapTypeByMap(int mapVersion) const
{
    return FirstEntry(m_section, "maptype",
                      [&](const TiXmlElement& entry) { return MapListHolds(entry, "map", mapVersion); });
}

const TiXmlElement* CDbProductCodes::FindMapTypeByProductCode(const CString& productCode) const
{
    return FirstEntry(m_section, "maptype",
                      [&](const TiXmlElement& entry) { return NameListHolds(entry, productCode); });
}

const TiXmlElement* CDbProductCodes::FindPartNo(int partNo) const
{
    // Part numbers are looked up in the partnum entries, not in the maptype entries the other
    // lookups go through.
    return FirstEntry(m_section, "partnum",
                      [&](const TiXmlElement& entry) { return MapListHolds(entry, "part", partNo); });
}

void CDbProductCodes::ReadTransferParams(const TiXmlElement& entry, uint32_t* alignment, uint32_t* maxBlock,
                                         uint32_t* settleTime)
{
    // One variable serves all three reads, which works because each output is written only right
    // after its own successful read. A null output is skipped without affecting the others.
    int value = 0;
    if (ReadIntAttribute(entry, "data_align", value) && alignment)
        *alignment = LowestSetBit(static_cast<uint32_t>(value));
    if (ReadIntAttribute(entry, "data_max_size", value) && maxBlock)
        *maxBlock = static_cast<uint32_t>(value);
    if (ReadIntAttribute(entry, "scr_time", value) && settleTime)
        *settleTime = static_cast<uint32_t>(value);
}

// The lookup object only wraps the section pointer, so building one for each call costs next to
// nothing.
bool GetMapTypeParamsByMap(const CDeviceDb& database, int mapVersion, uint32_t* alignment, uint32_t* maxBlock,
                           uint32_t* settleTime)
{
    return ReportParams(CDbProductCodes(ProductCodesOf(database)).FindMapTypeByMap(mapVersion), alignment,
                        maxBlock, settleTime);
}

bool GetMapTypeParamsByProductCode(const CDeviceDb& database, const CString& productCode, uint32_t* alignment,
                                   uint32_t* maxBlock, uint32_t* settleTime)
{
    return ReportParams(CDbProductCodes(ProductCodesOf(database)).FindMapTypeByProductCode(productCode),
                        alignment, maxBlock, settleTime);
}

bool GetMapTypeParamsByPartNo(const CDeviceDb& database, int partNo, uint32_t* alignment, uint32_t* maxBlock,
                              uint32_t* settleTime)
{
    return ReportParams(CDbProductCodes(ProductCodesOf(database)).FindPartNo(partNo), alignment, maxBlock,
                        settleTime);
}

// The overloads without a database argument pass on to the ones above with the process-wide
// database, so both forms follow the same matching rules.
bool GetMapTypeParamsByMap(int mapVersion, uint32_t* alignment, uint32_t* maxBlock, uint32_t* settleTime)
{
    return GetMapTypeParamsByMap(TheDeviceDb(), mapVersion, alignment, maxBlock, settleTime);
}

bool GetMapTypeParamsByProductCode(const CString& productCode, uint32_t* alignment, uint32_t* maxBlock,
                                   uint32_t* settleTime)
{
    return GetMapTypeParamsByProductCode(TheDeviceDb(), productCode, alignment, maxBlock, settleTime);
}

bool GetMapTypeParamsByPartNo(int partNo, uint32_t* alignment, uint32_t* maxBlock, uint32_t* settleTime)
{
    return GetMapTypeParamsByPartNo(TheDeviceDb(), partNo, alignment, maxBlock, settleTime);
}
