// Property trees in their archive form, read into a store as the property grid's owners read them:
// categories, values with their value and default cells, compound values with their parts. Seeds: a
// store of each kind of item, stored here.
#include "tools/fuzz/FuzzSeeds.h"

#include "framework/include/afx.h"
#include "toolkit/grid/cells/colors/VzGridCellColor.h"
#include "toolkit/grid/cells/dates/VzGridCellDateTime.h"
#include "toolkit/grid/cells/numbers/VzGridCellNumber.h"
#include "toolkit/grid/cells/text/VzGridCellCheckBox.h"
#include "toolkit/grid/cells/text/VzGridCellString.h"
#include "toolkit/grid/property/compound/VzPropertyValueCompound.h"
#include "toolkit/grid/property/model/VzPropertyCategory.h"
#include "toolkit/grid/property/model/VzPropertyStore.h"
#include "toolkit/grid/property/model/VzPropertyValue.h"
#include "toolkit/grid/property/model/VzPropertyValueSingleCell.h"

namespace {

void RunPropertyGrid(const FuzzInput& input)
{
    CMemFile file(const_cast<BYTE*>(input.data()), static_cast<UINT>(input.size()));
    try {
        CArchive archive(&file, CArchive::load);
        CVzPropertyStore store;
        store.Serialize(archive);
    } catch (CException* caught) {
        caught->Delete();
    }
}

CVzPropertyValue* Value(const wchar_t* name, CRuntimeClass* cellClass)
{
    auto* value = new CVzPropertyValue(name);
    value->CreateValueCell(cellClass);
    value->ResetDefaultFromValue();
    return value;
}

std::vector<FuzzInput> PropertyGridSeeds()
{
    CVzPropertyStore store(L"Store");
    auto* category = new CVzPropertyCategory(L"Category");
    category->SetDescription(L"A category of values");
    category->InsertItem(Value(L"Text", RUNTIME_CLASS(CVzGridCellString)), -1);
    category->InsertItem(Value(L"Number", RUNTIME_CLASS(CVzGridCellNumber)), -1);
    category->InsertItem(Value(L"Date", RUNTIME_CLASS(CVzGridCellDateTime)), -1);
    category->InsertItem(Value(L"Colour", RUNTIME_CLASS(CVzGridCellColor)), -1);
    store.InsertItem(category, -1);
    store.InsertItem(new CVzPropertyValueSingleCell(L"Single", new CVzGridCellCheckBox), -1);
    auto* compound = new CVzPropertyValueCompound(L"Point");
    compound->InsertItem(Value(L"X", RUNTIME_CLASS(CVzGridCellNumber)), -1);
    compound->InsertItem(Value(L"Y", RUNTIME_CLASS(CVzGridCellNumber)), -1);
    store.InsertItem(compound, -1);
    const FuzzInput whole = StoredArchive([&](CArchive& archive) { store.Serialize(archive); });
    CVzPropertyStore empty;
    return {whole, StoredArchive([&](CArchive& archive) { empty.Serialize(archive); })};
}

} // namespace

FuzzTarget PropertyGridTarget()
{
    using namespace std::string_literals;
    // Class tags, flag words with both cells, child counts at their limits.
    return {"propertygrid",
            RunPropertyGrid,
            PropertyGridSeeds,
            {"\xFF\xFF"s, "\x01\x80"s, "\x03\0\0\0"s, "\x0F\0\0\0"s, "\xFF\xFF\xFF\xFF"s, "\0\0\0\0"s,
             "CVzPropertyCategory"s, "CVzPropertyValue"s}};
}
