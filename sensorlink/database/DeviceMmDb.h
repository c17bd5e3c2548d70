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

    // ---- Memory ranges of the product_codes entry ----
    // Each adds the ranges of one kind from the first maptype entry that lists the product code (and,
    // when the entry names maps, the map version) or, with allowMapOnly, lists the map version;
    // CLinkError "Could not find maptype section for this product code" when none does. Nothing
    // happens without a loaded database or its product_codes section.
    void LoadProtectByMapType(const CDeviceDb& database, const CString& productCode, int mapVersion,
                              bool allowMapOnly);
    void LoadRetainedByMapType(const CDeviceDb& database, const CString& productCode, int mapVersion,
                               bool allowMapOnly);
    void LoadMeasuredByMapType(const CDeviceDb& database, const CString& productCode, int mapVersion,
                               bool allowMapOnly);
    // The same from the first partnum entry that lists the part number; "Could not find this partNo".
    void LoadProtectByPartNo(const CDeviceDb& database, int partNo);
    void LoadRetainedByPartNo(const CDeviceDb& database, int partNo);
    void LoadMeasuredByPartNo(const CDeviceDb& database, int partNo);
    // Add the entry's protect, retained or measured elements to the write-protect, retained or
    // measured range; CLinkError for an element without ram or ee, len or addr.
    void AddProtectRanges(const TiXmlElement& entry);
    void AddRetainedRanges(const TiXmlElement& entry);
    void AddMeasuredRanges(const TiXmlElement& entry);

private:
    struct PartNoTag
    {
    };
    CDeviceMmDb(PartNoTag, const CDeviceDb& database, int partNo, int typeNumber, const CString& vendorName);

    using AddRangesOperation = void (CDeviceMmDb::*)(const TiXmlElement&);
    void LoadByMapType(const CDeviceDb& database, const CString& productCode, int mapVersion,
                       bool allowMapOnly, AddRangesOperation add);
    void LoadByPartNo(const CDeviceDb& database, int partNo, AddRangesOperation add);
    // Adds the range elements of one kind (measured, protect or retained) of a product_codes entry.
    static void AddRanges(const TiXmlElement& entry, const char* kind, CRange& target,
                          const char* noKindText);
};
