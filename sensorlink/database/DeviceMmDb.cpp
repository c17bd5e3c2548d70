// Building a memory map from the device database; see DeviceMmDb.h.
#include "sensorlink/database/DeviceMmDb.h"

#include "sensorlink/LinkError.h"
#include "sensorlink/LinkUtil.h"
#include "sensorlink/database/DbAttributes.h"
#include "sensorlink/database/DbBlockReader.h"
#include "sensorlink/database/DbElementReader.h"
#include "sensorlink/database/DbProductCodes.h"
#include "sensorlink/database/DeviceDb.h"

#include <cstdio>
#include <string>

namespace {

// The memory kind sits in the top byte of a 32-bit range address, leaving the low 24 bits for the
// address within that memory. Kind 1 with address 0x2400 gives 0x01002400.
constexpr uint32_t kMemoryKindShift = 24;

// Builds a lower-case name, since %x prints lower-case digits and the loaded database has its
// names lower-cased. Type id 0x1A2B with "type_%06x" becomes "type_001a2b".
std::string BlockName(const char* format, int number)
{
    // Holds the longest name built here with room to spare; snprintf would cut a longer one rather
    // than overrun the buffer.
    char name[40];
    // The format is always one of this file's literals with a single %x, which takes an unsigned
    // argument, hence the cast.
    std::snprintf(name, sizeof(name), format, static_cast<unsigned>(number));
    return name;
}

// Stops construction early, because the range loaders return silently on an unloaded database and
// would leave the map without ranges.
void RequireLoaded(const CDeviceDb& database)
{
    if (!database.IsLoaded())
        throw CLinkError("No database loaded");
}

const TiXmlElement& ExistingSection(const TiXmlElement* section)
{
    // A loaded database always has its sections; the root checks make sure of it.
    if (!section)
        throw CLinkError("No database loaded");
    return *section;
}

} // namespace

CDeviceMmDb::CDeviceMmDb(int mapVersion, int typeId, const CString& vendorName, const CString& productCode,
                         bool allowMapOnly)
    : CDeviceMmDb(TheDeviceDb(), mapVersion, typeId, vendorName, productCode, allowMapOnly)
{
}

// Any CLinkError on the way leaves the constructor, so a caller never holds a half-filled map.
CDeviceMmDb::CDeviceMmDb(const CDeviceDb& database, int mapVersion, int typeId, const CString& vendorName,
                         const CString& productCode, bool allowMapOnly)
    : CDeviceMmVQ(vendorName, productCode)
{
    RequireLoaded(database);
    LoadProtectByMapType(database, productCode, mapVersion, allowMapOnly);
    LoadRetainedByMapType(database, productCode, mapVersion, allowMapOnly);
    LoadMeasuredByMapType(database, productCode, mapVersion, allowMapOnly);
    // The map block goes in before the type block, both into this same object, so the variables of
    // the two end up in one collection.
    ParseDbBlock(*this, ExistingSection(database.GetMaps()), BlockName("map_%02x", mapVersion));
    ParseDbBlock(*this, ExistingSection(database.GetTypes()), BlockName("type_%06x", typeId));
    // Has to follow both blocks, because the read ranges are derived from the variables they
    // define.
    BuildReadRanges();
    BindVariables();
}

// The type number serves twice in different notations: 18 gives product code "18" but block
// "type_j58_12". No map block is read on this path.
CDeviceMmDb::CDeviceMmDb(PartNoTag, const CDeviceDb& database, int partNo, int typeNumber,
                         const CString& vendorName)
    : CDeviceMmVQ(vendorName, FormatString(L"%d", typeNumber))
{
    RequireLoaded(database);
    LoadProtectByPartNo(database, partNo);
    LoadRetainedByPartNo(database, partNo);
    LoadMeasuredByPartNo(database, partNo);
    ParseDbBlock(*this, ExistingSection(database.GetTypes()), BlockName("type_j58_%02x", typeNumber));
    BuildReadRanges();
    BindVariables();
}

std::unique_ptr<CDeviceMmDb> CDeviceMmDb::CDeviceMmDbPartNo(int partNo, int typeNumber,
                                                            const CString& vendorName)
{
    return CDeviceMmDbPartNo(TheDeviceDb(), partNo, typeNumber, vendorName);
}

std::unique_ptr<CDeviceMmDb> CDeviceMmDb::CDeviceMmDbPartNo(const CDeviceDb& database, int partNo,
                                                            int typeNumber, const CString& vendorName)
{
    // The constructor is private, so std::make_unique could not call it; the new expression works
    // because this is a member.
    return std::unique_ptr<CDeviceMmDb>(
        new CDeviceMmDb(PartNoTag{}, database, partNo, typeNumber, vendorName));
}

// ---- Memory ranges of the product_codes entry ----

void CDeviceMmDb::LoadProtectByMapType(const CDeviceDb& database, const CString& productCode, int mapVersion,
                                       bool allowMapOnly)
{
    LoadByMapType(database, productCode, mapVersion, allowMapOnly, &CDeviceMmDb::AddProtectRanges);
}

void CDeviceMmDb::LoadRetainedByMapType(const CDeviceDb& database, const CString& productCode, int mapVersion,
                                        bool allowMapOnly)
{
    LoadByMapType(database, productCode, mapVersion, allowMapOnly, &CDeviceMmDb::AddRetainedRanges);
}

void CDeviceMmDb::LoadMeasuredByMapType(const CDeviceDb& database, const CString& productCode, int mapVersion,
                                        bool allowMapOnly)
{
    LoadByMapType(database, productCode, mapVersion, allowMapOnly, &CDeviceMmDb::AddMeasuredRanges);
}

void CDeviceMmDb::LoadProtectByPartNo(const CDeviceDb& database, int partNo)
{
    LoadByPartNo(database, partNo, &CDeviceMmDb::AddProtectRanges);
}

void CDeviceMmDb::LoadRetainedByPartNo(const CDeviceDb& database, int partNo)
{
    LoadByPartNo(database, partNo, &CDeviceMmDb::AddRetainedRanges);
}

void CDeviceMmDb::LoadMeasuredByPartNo(const CDeviceDb& database, int partNo)
{
    LoadByPartNo(database, partNo, &CDeviceMmDb::AddMeasuredRanges);
}

// The search shared by the three map-type loaders; add selects which range is filled. Each loader
// searches afresh, and the same arguments lead to the same entry, so the ranges of one map all
// come from one meter description.
void CDeviceMmDb::LoadByMapType(const CDeviceDb& database, const CString& productCode, int mapVersion,
                                bool allowMapOnly, AddRangesOperation add)
{
    // The constructors have already refused an unloaded database, so the first test matters only
    // to direct callers of the public loaders.
    if (!database.IsLoaded() || !database.GetProductCodes())
        return;
    const TiXmlElement* entry =
        CDbProductCodes(database.GetProductCodes()).FindMapType(productCode, mapVersion, allowMapOnly);
    // A missing entry is an error, while a found entry without elements of the requested kind
    // simply adds nothing.
    if (!entry)
        throw CLinkError("Could not find maptype section for this product code");
    (this->*add)(*entry);
}

void CDeviceMmDb::LoadByPartNo(const CDeviceDb& database, int partNo, AddRangesOperation add)
{
    if (!database.IsLoaded() || !database.GetProductCodes())
        return;
    const TiXmlElement* entry = CDbProductCodes(database.GetProductCodes()).FindPartNo(partNo);
    if (!entry)
        throw CLinkError("Could not find this partNo");
    (this->*add)(*entry);
}

void CDeviceMmDb::AddProtectRanges(const TiXmlElement& entry)
{
    AddRanges(entry, "protect", m_writeProtectRange, "memory type not defined in protect definition");
}

void CDeviceMmDb::AddRetainedRanges(const TiXmlElement& entry)
{
    AddRanges(entry, "retained", m_retainedRange, "memory type not defined in retained definition");
}

void CDeviceMmDb::AddMeasuredRanges(const TiXmlElement& entry)
{
    AddRanges(entry, "measured", m_measuredRange, "memory type not defined in measured definition");
}

// Walks only the direct children named kind. Blocks are added to what target already holds, so
// loading the same entry twice adds its blocks twice, and blocks added before a faulty element
// stay in target when the exception leaves.
void CDeviceMmDb::AddRanges(const TiXmlElement& entry, const char* kind, CRange& target,
                            const char* noKindText)
{
    for (const TiXmlElement* element = entry.FirstChildElement(kind); element;
         element = element->NextSiblingElement(kind)) {
        const int memoryKind = ReadMemoryKind(*element);
        if (memoryKind < 0)
            throw CLinkError(noKindText);
        const int length = GetIntAttribute(*element, "len");
        const int address = GetIntAttribute(*element, "addr");
        // The kind is made unsigned before the shift so that its high bits cannot run into a sign
        // bit. The address must stay below 0x1000000, or its upper bits would mix with the kind.
        target.AddBlock(static_cast<uint32_t>(address) |
                            (static_cast<uint32_t>(memoryKind) << kMemoryKindShift),
                        static_cast<uint32_t>(length));
    }
}

// Starts from cleared ranges, so it can run again after the variables change without piling up old
// blocks. Every variable joins the initial read; the poll range takes just those marked m_poll.
void CDeviceMmDb::BuildReadRanges()
{
    m_initialReadRange.Clear();
    m_pollRange.Clear();
    for (const auto& [name, variable] : m_variables) {
        const CRange range = variable.GetRange();
        m_initialReadRange.Add(range);
        if (variable.m_poll)
            m_pollRange.Add(range);
    }
    // Runs after the loop so that the blocks of all variables are present to be filled; the poll
    // range is not filled here.
    m_initialReadRange.ZeroFill();
}
