// CDeviceMmDb: the memory map of an identified meter, built from the device database. The bus
// interfaces construct it once they know the meter's map version and type id (with its vendor
// name and product code), or its part number and type number. Construction fills the memory
// ranges from the meter's product_codes entry, the variables and display values from its map and
// type blocks, and the read ranges from the variables; any failure throws CLinkError with the
// database's text and no map results.
#pragma once

#include "sensorlink/database/DeviceMmVQ.h"

#include <memory>

class CDeviceDb;
class TiXmlElement;

class CDeviceMmDb : public CDeviceMmVQ
{
public:
    // A meter identified by map version and type id: blocks map_%02x and type_%06x.
    CDeviceMmDb(int mapVersion, int typeId, const CString& vendorName, const CString& productCode,
                bool allowMapOnly);
    CDeviceMmDb(const CDeviceDb& database, int mapVersion, int typeId, const CString& vendorName,
                const CString& productCode, bool allowMapOnly);

    // A meter identified by part number: the J58 type block type_j58_%02x of the type number; the
    // product code is the type number in decimal.
    static std::unique_ptr<CDeviceMmDb> CDeviceMmDbPartNo(int partNo, int typeNumber,
                                                          const CString& vendorName);
    static std::unique_ptr<CDeviceMmDb> CDeviceMmDbPartNo(const CDeviceDb& database, int partNo,
                                                          int typeNumber, const CString& vendorName);

    // Rebuilds the initial-read and poll ranges from the variables; the initial-read range gets
    // zero bytes until the first read.
    void BuildReadRanges();

private:
    struct PartNoTag
    {
    };
    CDeviceMmDb(PartNoTag, const CDeviceDb& database, int partNo, int typeNumber, const CString& vendorName);

    // Adds the range elements of one kind (measured, protect or retained) of a product_codes entry.
    static void AddRanges(const TiXmlElement& entry, const char* kind, CRange& target,
                          const char* noKindText);
    void AddEntryRanges(const TiXmlElement& entry);
};
