// Grid cells in their archive form, of every cell class the program links: the grid's own kinds, the
// tree grid's node, the property grid's cells and the formula cell, each read by the cell loader as
// the clipboard, the report grid and the tree grid read them. Seeds: a fresh cell of each class,
// stored here.
#include "toolkit/grid/tree/VzTreeGridCellNode.h"

#include "tools/fuzz/FuzzSeeds.h"

#include "framework/include/afx.h"
#include "toolkit/formula/data/VzFormulaGridCell.h"
#include "toolkit/grid/cells/choices/VzGridCellCheckListComboBox.h"
#include "toolkit/grid/cells/choices/VzGridCellDropListComboBox.h"
#include "toolkit/grid/cells/choices/VzGridCellFontFaceName.h"
#include "toolkit/grid/cells/colors/VzGridCellColor.h"
#include "toolkit/grid/cells/dates/VzGridCellDateTime.h"
#include "toolkit/grid/cells/dates/VzGridCellDuration.h"
#include "toolkit/grid/cells/geo/VzGridCellLL.h"
#include "toolkit/grid/cells/model/VzGridCell.h"
#include "toolkit/grid/cells/numbers/VzGridCellCurrency.h"
#include "toolkit/grid/cells/numbers/VzGridCellFraction.h"
#include "toolkit/grid/cells/numbers/VzGridCellInplaceSlider.h"
#include "toolkit/grid/cells/numbers/VzGridCellNumber.h"
#include "toolkit/grid/cells/numbers/VzGridCellObjectSize.h"
#include "toolkit/grid/cells/numbers/VzGridCellPercentage.h"
#include "toolkit/grid/cells/numbers/VzGridCellScientific.h"
#include "toolkit/grid/cells/numbers/VzGridCellSlider.h"
#include "toolkit/grid/cells/numbers/VzGridCellSystemNumber.h"
#include "toolkit/grid/cells/numbers/VzGridCellVariant.h"
#include "toolkit/grid/cells/text/VzGridCellBool.h"
#include "toolkit/grid/cells/text/VzGridCellButton.h"
#include "toolkit/grid/cells/text/VzGridCellCheckBox.h"
#include "toolkit/grid/cells/text/VzGridCellFileImage.h"
#include "toolkit/grid/cells/text/VzGridCellFolder.h"
#include "toolkit/grid/cells/text/VzGridCellHeaderFilter.h"
#include "toolkit/grid/cells/text/VzGridCellHotKey.h"
#include "toolkit/grid/cells/text/VzGridCellHyperLink.h"
#include "toolkit/grid/cells/text/VzGridCellIPAddress.h"
#include "toolkit/grid/cells/text/VzGridCellPassword.h"
#include "toolkit/grid/cells/text/VzGridCellRadioButton.h"
#include "toolkit/grid/cells/text/VzGridCellStringMasked.h"
#include "toolkit/grid/property/cells/VzPropertyGridCellArea.h"
#include "toolkit/grid/property/cells/VzPropertyGridCellCompound.h"

#include <memory>

namespace {

// The leaves of the cell classes; naming them links them, and with them every base class.
CRuntimeClass* const kCellClasses[] = {
    RUNTIME_CLASS(CVzGridCellCheckListComboBox),
    RUNTIME_CLASS(CVzGridCellDropListComboBox),
    RUNTIME_CLASS(CVzGridCellFontFaceName),
    RUNTIME_CLASS(CVzGridCellColor),
    RUNTIME_CLASS(CVzGridCellDateTime),
    RUNTIME_CLASS(CVzGridCellDuration),
    RUNTIME_CLASS(CVzGridCellLL),
    RUNTIME_CLASS(CVzGridCellCurrency),
    RUNTIME_CLASS(CVzGridCellFraction),
    RUNTIME_CLASS(CVzGridCellInplaceSlider),
    RUNTIME_CLASS(CVzGridCellNumber),
    RUNTIME_CLASS(CVzGridCellObjectSize),
    RUNTIME_CLASS(CVzGridCellPercentage),
    RUNTIME_CLASS(CVzGridCellScientific),
    RUNTIME_CLASS(CVzGridCellSlider),
    RUNTIME_CLASS(CVzGridCellSystemNumber),
    RUNTIME_CLASS(CVzGridCellSystemCurrency),
    RUNTIME_CLASS(CVzGridCellVariant),
    RUNTIME_CLASS(CVzGridCellBool),
    RUNTIME_CLASS(CVzGridCellButton),
    RUNTIME_CLASS(CVzGridCellCheckBox),
    RUNTIME_CLASS(CVzGridCellFileImage),
    RUNTIME_CLASS(CVzGridCellFolder),
    RUNTIME_CLASS(CVzGridCellHeaderFilter),
    RUNTIME_CLASS(CVzGridCellHotKey),
    RUNTIME_CLASS(CVzGridCellHyperLink),
    RUNTIME_CLASS(CVzGridCellIPAddress),
    RUNTIME_CLASS(CVzGridCellPassword),
    RUNTIME_CLASS(CVzGridCellRadioButton),
    RUNTIME_CLASS(CVzGridCellStringMasked),
    RUNTIME_CLASS(CVzPropertyGridCellArea),
    RUNTIME_CLASS(CVzPropertyGridCellCompound),
    RUNTIME_CLASS(CVzTreeGridCellNode),
    RUNTIME_CLASS(CVzFormulaGridCell),
};

void RunGridCell(const FuzzInput& input)
{
    CMemFile file(const_cast<BYTE*>(input.data()), static_cast<UINT>(input.size()));
    try {
        CArchive archive(&file, CArchive::load);
        // Without the throw flag the loader answers null for every framework exception.
        std::unique_ptr<CVzGridCell> cell(CVzGridCell::stat_LoadCell(archive, nullptr, false));
    } catch (CException* caught) {
        // The archive's own close on a damaged stream.
        caught->Delete();
    }
}

std::vector<FuzzInput> GridCellSeeds()
{
    std::vector<FuzzInput> seeds;
    for (CRuntimeClass* cellClass : kCellClasses) {
        std::unique_ptr<CVzGridCell> cell(CVzGridCell::stat_InstantiateCell(cellClass, nullptr, false));
        if (!cell)
            continue;
        seeds.push_back(StoredArchive(
            [&](CArchive& archive) { CVzGridCell::stat_StoreCell(cell.get(), archive, false); }));
    }
    return seeds;
}

} // namespace

FuzzTarget GridCellTarget()
{
    using namespace std::string_literals;
    // New-class and class-reference tags, counts and lengths at their limits, a variant type word.
    return {"cells",
            RunGridCell,
            GridCellSeeds,
            {"\xFF\xFF"s, "\x01\x80"s, "\xFF\x7F"s, "\x0B\0"s, "\x08\0"s, "\xFF\xFF\xFF\xFF"s, "\0\0\0\0"s,
             "CVzGridCellString"s}};
}
