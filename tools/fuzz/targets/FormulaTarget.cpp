// Spreadsheet formula text: typed into a cell of a small sheet (parsed, with one missing parenthesis
// completed, computed and its dependents recomputed), read back as canonical text and parsed again, and
// its references moved as a copy, an inserted column and a removed row would move them. Seeds:
// formulas of the forms the grammar allows.
#include "tools/fuzz/FuzzSeeds.h"

#include "toolkit/formula/FormulaLineShift.h"
#include "toolkit/formula/VzFormulaItem.h"
#include "toolkit/formula/VzFormulaParser.h"
#include "toolkit/formula/data/VzFDP.h"

#include <cstring>
#include <memory>

namespace {

void RunFormula(const FuzzInput& input)
{
    const int nLength = ::MultiByteToWideChar(CP_UTF8, 0, reinterpret_cast<const char*>(input.data()),
                                              int(input.size()), nullptr, 0);
    CString strFormula;
    if (nLength > 0) {
        ::MultiByteToWideChar(CP_UTF8, 0, reinterpret_cast<const char*>(input.data()), int(input.size()),
                              strFormula.GetBuffer(nLength), nLength);
        strFormula.ReleaseBuffer(nLength);
    }
    CVzFDP sheet;
    sheet.InsertColumns(0, 4);
    sheet.InsertRows(0, 4);
    sheet.GetFormulaCell(0, 0)->AssignString(L"12");
    GridRangeSet named(CRect(0, 0, 1, 1));
    sheet.SetRangeName(L"Block", &named, true);
    // B2 reads the typed cell, so its dependents are recomputed too; A1 feeds it.
    CVzFormulaGridCell* pReader = sheet.GetFormulaCell(1, 1);
    pReader->SetFormulaText(L"=C3+1");
    sheet.RegisterCell(1, 1, pReader);
    CVzFormulaGridCell* pCell = sheet.GetFormulaCell(2, 2);
    pCell->ApplyEditedText(sheet, 2, 2, strFormula);

    CVzFormulaParser& parser = sheet.GetParser();
    parser.SetSource(strFormula, strFormula.GetLength());
    if (!parser.Run())
        return;
    std::unique_ptr<CVzFormulaItem> pRoot(parser.m_pRoot);
    parser.m_pRoot = nullptr;
    const CString strCanonical = pRoot->GetText();
    parser.SetSource(strCanonical, strCanonical.GetLength());
    if (parser.Run()) {
        delete parser.m_pRoot;
        parser.m_pRoot = nullptr;
    }
    CString strShifted = strFormula;
    pRoot->ShiftReferences(&sheet, strShifted, 3, -2, nullptr);
    MoveFormulaReferences(*pRoot, sheet, strFormula, {true, 1, 2});
    MoveFormulaReferences(*pRoot, sheet, strFormula, {false, 0, -1});
}

std::vector<FuzzInput> FormulaSeeds()
{
    std::vector<FuzzInput> seeds;
    for (const char* text :
         {"=SUM(A1:B2)*2", "=IF(A1>1,\"big\",\"small\")&\"!\"", "=(A1:C3 B2:D4)", "=-A1%", "=MID(\"abcdef\",2,3)",
          "=Block+1", "=$A1+B$2", "=DATE(2024,2,29)+TIME(6,0,0)", "=SUM(A:A)+SUM(1:2)", "=0x1F+1.5e3",
          "=CHOOSE(2,A1,B1,C1)", "=((1+2)*(3-4))/5^2"})
        seeds.emplace_back(text, text + std::strlen(text));
    return seeds;
}

} // namespace

FuzzTarget FormulaTarget()
{
    return {"formula", RunFormula, FormulaSeeds, {"=", "(", ")", ",", ":", " ", "\"", "A1", "$", "SUM(", "IF(", "%", "^", "&",
                                    "<>", "1e308", "ZZZZ1", "Block", "0x"}};
}
