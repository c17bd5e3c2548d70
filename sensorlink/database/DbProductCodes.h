// Lookups in the product_codes section of the device database: which maptype or partnum entry
// describes a meter, its memory ranges and its transfer parameters. The memory-map builder and
// the bus interfaces (through the GetMapTypeParams functions) use it.
#pragma once

#include "framework/include/afx.h"
#include <tinyxml.h>

#include <cstdint>

class CDeviceDb;

class CDbProductCodes
{
public:
    // section may be null (no database loaded): every lookup then finds nothing.
    explicit CDbProductCodes(const TiXmlElement* section) : m_section(section) {}

    // The entry a memory map is built from: the first maptype whose name lists the product code
    // and whose map list (when given) holds the map version, or, with allowMapOnly, whose map list
    // holds the map version.
    const TiXmlElement* FindMapType(const CString& productCode, int mapVersion, bool allowMapOnly) const;
    // The first maptype whose map list holds the map version, ignoring names.
    const TiXmlElement* FindMapTypeByMap(int mapVersion) const;
    // The first maptype whose name list holds the product code, ignoring map lists.
    const TiXmlElement* FindMapTypeByProductCode(const CString& productCode) const;
    // The first partnum whose part list holds the part number.
    const TiXmlElement* FindPartNo(int partNo) const;

    // Writes the entry's data_align (reduced to its lowest set bit), data_max_size and scr_time to
    // the outputs that are given, each only when the entry has it.
    static void ReadTransferParams(const TiXmlElement& entry, uint32_t* alignment, uint32_t* maxBlock,
                                   uint32_t* settleTime);

private:
    const TiXmlElement* m_section;
};

// Transfer parameters of the process-wide database for the bus interfaces; false (outputs
// untouched) when no database is loaded or no entry matches.
bool GetMapTypeParamsByMap(int mapVersion, uint32_t* alignment, uint32_t* maxBlock, uint32_t* settleTime);
bool GetMapTypeParamsByProductCode(const CString& productCode, uint32_t* alignment, uint32_t* maxBlock,
                                   uint32_t* settleTime);
bool GetMapTypeParamsByPartNo(int partNo, uint32_t* alignment, uint32_t* maxBlock, uint32_t* settleTime);

// The same lookups in a given database.
bool GetMapTypeParamsByMap(const CDeviceDb& database, int mapVersion, uint32_t* alignment, uint32_t* maxBlock,
                           uint32_t* settleTime);
bool GetMapTypeParamsByProductCode(const CDeviceDb& database, const CString& productCode, uint32_t* alignment,
                                   uint32_t* maxBlock, uint32_t* settleTime);
bool GetMapTypeParamsByPartNo(const CDeviceDb& database, int partNo, uint32_t* alignment, uint32_t* maxBlock,
                              uint32_t* settleTime);
