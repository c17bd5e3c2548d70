// A store like the application's meter-information and miscellaneous pages: read-only identity
// texts, a number, a combo box, a check list, a check box, a button value, a file value and a
// compound range. The button and file values are text cells with the ellipsis button, as the grid's
// button and file cells are not built yet.
#pragma once

#include "toolkit/grid/property/model/VzPropertyStore.h"
#include "toolkit/grid/property/model/VzPropertyValue.h"
#include "toolkit/grid/property/compound/VzPropertyValueCompound.h"

#include <memory>

// A value that counts how often an edit reached it, as the application's override does its own work.
class CDemoValue : public CVzPropertyValue
{
public:
    explicit CDemoValue(LPCTSTR pszName = nullptr) : CVzPropertyValue(pszName) {}
    void ApplyFromCell(CVzGridCell* pCell) override
    {
        CVzPropertyValue::ApplyFromCell(pCell);
        ++m_nApplied;
    }
    int m_nApplied = 0;
};

struct PropertyDemoStore
{
    PropertyDemoStore();

    std::unique_ptr<CVzPropertyStore> pStore;
    CDemoValue* pSerial = nullptr;
    CDemoValue* pModel = nullptr;
    CDemoValue* pPeriod = nullptr;
    CDemoValue* pUnit = nullptr;
    CDemoValue* pChannels = nullptr;
    CDemoValue* pEnabled = nullptr;
    CDemoValue* pCalibrate = nullptr;
    CDemoValue* pLogFile = nullptr;
    CVzPropertyValueCompound* pRange = nullptr;
    CDemoValue* pRangeLow = nullptr;
    CDemoValue* pRangeHigh = nullptr;
};
