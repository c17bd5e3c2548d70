/*
 * Builds a small property tree for the window tests: a store with three categories, filled with
 * values that use different kinds of cells, and one compound range. Each plain value goes through
 * one helper, which creates the cell, lets a lambda configure it and then takes the default, so
 * the whole store starts unmodified. Values are inserted into their category and the categories
 * into the store last. The store owns the tree; the struct's other pointers only give tests direct
 * access to single values and are valid as long as their items stay in the store.
 */
#include "tests/toolkit/grid/property/windows/PropertyDemoStore.h"

#include "toolkit/grid/cells/text/VzGridCellCheckBox.h"
#include "toolkit/grid/cells/choices/VzGridCellCheckListComboBox.h"
#include "toolkit/grid/cells/choices/VzGridCellDropListComboBox.h"
#include "toolkit/grid/cells/numbers/VzGridCellNumber.h"
#include "toolkit/grid/cells/text/VzGridCellString.h"
#include "toolkit/grid/property/model/VzPropertyCategory.h"
#include "toolkit/grid/property/model/VzPropertyListSeparator.h"

namespace {

// The application's way: no cells, a description, a value cell from a class, configured, then the
// default taken from the value so the property starts unmodified.
template <class Configure>
CDemoValue* NewValue(LPCTSTR pszName, LPCTSTR pszDescription, CRuntimeClass* pCellClass, Configure configure)
{
    // The value belongs to nobody until the caller inserts it into a category or compound.
    auto* pValue = new CDemoValue(pszName);
    pValue->SetDescription(pszDescription);
    // The created cell is dereferenced without a check, so pCellClass has to be a cell class. The
    // configure step must come before the default is taken, or the property would start out
    // modified.
    configure(*pValue->CreateValueCell(pCellClass));
    pValue->ResetDefaultFromValue();
    return pValue;
}

CDemoValue* NewNumber(LPCTSTR pszName, LPCTSTR pszDescription, double dValue)
{
    // Capturing dValue by reference works because NewValue runs the lambda before it returns.
    return NewValue(pszName, pszDescription, RUNTIME_CLASS(CVzGridCellNumber), [&](CVzGridCell& cell) {
        auto& number = static_cast<CVzGridCellNumber&>(cell);
        number.SetNumDigits(0);
        VARIANT value;
        VariantInit(&value);
        // The type tag must match the member that is filled: with VT_R8 the cell reads dblVal.
        value.vt = VT_R8;
        value.dblVal = dValue;
        number.AssignVariant(value);
    });
}

CVzPropertyCategory* NewCategory(LPCTSTR pszName, LPCTSTR pszDescription)
{
    auto* pCategory = new CVzPropertyCategory(pszName);
    pCategory->SetDescription(pszDescription);
    return pCategory;
}

} // namespace

PropertyDemoStore::PropertyDemoStore() : pStore(std::make_unique<CVzPropertyStore>(_T("J58 meter")))
{
    auto* pMeter = NewCategory(_T("Meter"), _T("What the meter tells of itself."));
    pSerial = NewValue(_T("Serial number"), _T("The serial number printed on the meter."),
                       RUNTIME_CLASS(CVzGridCellString), [](CVzGridCell& cell) {
                           cell.SetText(_T("J58-004217"), false);
                           // The first argument adds style bits and the second removes them, so
                           // this sets read-only and clears nothing.
                           cell.ModifyStyle(kVzCellStyleReadOnly, 0);
                       });
    pModel = NewValue(_T("Model"), _T("The product and type code."), RUNTIME_CLASS(CVzGridCellString),
                      [](CVzGridCell& cell) { cell.SetText(_T("J58 CO2"), false); });
    pMeter->InsertItem(pSerial, -1);
    pMeter->InsertItem(pModel, -1);

    auto* pLogging = NewCategory(_T("Logging"), _T("How the meter logs its values."));
    pPeriod = NewNumber(_T("Period"), _T("Seconds between two logged values."), 4);
    pUnit = NewValue(_T("Unit"), _T("The unit of the logged concentration."),
                     RUNTIME_CLASS(CVzGridCellDropListComboBox), [](CVzGridCell& cell) {
                         auto& combo = static_cast<CVzGridCellComboBox&>(cell);
                         combo.AddItem(_T("ppm"), 0);
                         combo.AddItem(_T("%vol"), 1);
                         // The selection comes after the items, since index 0 refers to the "ppm"
                         // entry added first.
                         combo.SetCurSel(0, true);
                     });
    pChannels = NewValue(_T("Channels"), _T("The values the logger keeps."),
                         RUNTIME_CLASS(CVzGridCellCheckListComboBox), [](CVzGridCell& cell) {
                             auto& list = static_cast<CVzGridCellCheckListComboBox&>(cell);
                             list.AddItem(_T("CO2"), 0);
                             list.AddItem(_T("Temperature"), 1);
                             list.AddItem(_T("Humidity"), 2);
                             // The text names the checked entries, joined by the separator the
                             // property model uses, so it can't be written as one fixed string.
                             // With a semicolon it reads "CO2; Temperature", which leaves Humidity
                             // unchecked.
                             list.SetText(_T("CO2") + VzPropertyListSeparator() + _T(" Temperature"), false);
                         });
    pEnabled = NewValue(_T("Enabled"), _T("Whether the logger runs."), RUNTIME_CLASS(CVzGridCellCheckBox),
                        [](CVzGridCell& cell) {
                            // A text, even an empty one, gives the cell a value: an edit then compares
                            // equal with the default again once the check is back.
                            cell.SetText(_T(""), false);
                            cell.ModifyStyle(kVzCellStyleChecked, 0);
                        });
    pLogFile = NewValue(_T("Log file"), _T("The file on the PC the values go to."),
                        RUNTIME_CLASS(CVzGridCellString), [](CVzGridCell& cell) {
                            cell.SetText(_T("C:\\LogData\\meter.txt"), false);
                            cell.ModifyStyle(kVzCellStyleEllipsis, 0);
                        });
    // Position -1 appends, so the order in this list is the order of the children in the category.
    for (CVzPropertyItem* pItem :
         {static_cast<CVzPropertyItem*>(pPeriod), static_cast<CVzPropertyItem*>(pUnit),
          static_cast<CVzPropertyItem*>(pChannels), static_cast<CVzPropertyItem*>(pEnabled),
          static_cast<CVzPropertyItem*>(pLogFile)})
        pLogging->InsertItem(pItem, -1);

    auto* pCalibration = NewCategory(_T("Calibration"), _T("Calibration of the CO2 sensor."));
    pCalibrate = NewValue(_T("Zero calibration"), _T("Starts a zero calibration."),
                          RUNTIME_CLASS(CVzGridCellString), [](CVzGridCell& cell) {
                              cell.SetText(_T("Start"), false);
                              // The two styles together give a cell with a button but no text
                              // editing, so "Start" acts as a label.
                              cell.ModifyStyle(kVzCellStyleEllipsis | kVzCellStyleNoEditor, 0);
                          });
    // The compound is made directly, because its content comes from its parts and not from a cell
    // configured here.
    pRange = new CVzPropertyValueCompound(_T("Range"));
    pRange->SetDescription(_T("The lowest and highest concentration of the analogue output."));
    pRangeLow = NewNumber(_T("Low"), _T("Concentration at the lowest output."), 0);
    pRangeHigh = NewNumber(_T("High"), _T("Concentration at the highest output."), 200);
    pRange->InsertItem(pRangeLow, -1);
    pRange->InsertItem(pRangeHigh, -1);
    // The compound takes its own default only after both parts are inserted, so that it covers 0
    // and 200. The parts already took theirs in NewValue.
    pRange->ResetDefaultFromValue();
    pCalibration->InsertItem(pCalibrate, -1);
    pCalibration->InsertItem(pRange, -1);

    // Until these calls the categories and everything in them have no owner; from here on they are
    // deleted with the store.
    pStore->InsertItem(pMeter, -1);
    pStore->InsertItem(pLogging, -1);
    pStore->InsertItem(pCalibration, -1);
}
