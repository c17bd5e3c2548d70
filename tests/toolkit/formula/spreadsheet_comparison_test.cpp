// A sheet of values and formulas (data/comparison_sheet.csv) computed by the formula data manager and
// compared with what an independent spreadsheet, run headless at build time, computed from the same
// file (references/comparison_values.csv). Where the two differ on purpose the table below names the
// cell and the reason.
#include "tests/TestPaths.h"
#include "toolkit/formula/data/VzFDP.h"
#include "toolkit/formula/data/VzFormulaGridCell.h"
#include "toolkit/formula/VzFormulaValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using Table = std::vector<std::vector<std::string>>;

// RFC 4180 fields: quoted fields may hold commas and doubled quotes.
Table ReadCsv(const std::string& path)
{
    // Binary mode keeps the carriage returns, which are cut off below. Records end at each line
    // feed, even between quotes, so a field must not hold a line break.
    std::ifstream file(path, std::ios::binary);
    Table table;
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Starting with one empty field makes a blank line a row of one empty field, and a
        // trailing comma gives an empty last field.
        std::vector<std::string> fields(1);
        bool bQuoted = false;
        for (size_t i = 0; i < line.size(); ++i) {
            const char ch = line[i];
            // The doubled quote has to be tested before the single one, which would end the quoted
            // part. The field "a""b" is read as a"b.
            if (bQuoted && ch == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else if (ch == '"') {
                bQuoted = !bQuoted;
            } else if (ch == ',' && !bQuoted) {
                fields.emplace_back();
            } else {
                fields.back() += ch;
            }
        }
        table.push_back(fields);
    }
    return table;
}

CString Wide(const std::string& text)
{
    // The size is passed explicitly, so the length counts no terminator and none is written;
    // ReleaseBuffer gets the length for that reason. An empty text gives 0 and stays empty.
    const int nLength = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    CString strWide;
    if (nLength > 0) {
        ::MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), strWide.GetBuffer(nLength), nLength);
        strWide.ReleaseBuffer(nLength);
    }
    return strWide;
}

std::string Narrow(LPCWSTR pszText)
{
    // A length of -1 makes the count include the terminator, which the resize cuts off again. A
    // failed conversion returns 0 and ends as an empty text.
    const int nLength = ::WideCharToMultiByte(CP_UTF8, 0, pszText, -1, nullptr, 0, nullptr, nullptr);
    std::string text(size_t(std::max(nLength, 1)), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, pszText, -1, text.data(), nLength, nullptr, nullptr);
    text.resize(size_t(std::max(nLength - 1, 0)));
    return text;
}

std::string CellName(size_t nColumn, size_t nRow)
{
    // One letter is enough for the eight columns used here; column 2, row 0 is C1.
    return std::string(1, char('A' + nColumn)) + std::to_string(nRow + 1);
}

// The cell's value as the reference writes it: numbers by value, truth values as TRUE and FALSE,
// texts as they are.
std::string Shown(const VARIANT& value)
{
    // Truth values and texts go first because the conversion below would turn TRUE into -1 and a
    // text of digits into a number.
    if (value.vt == VT_BOOL)
        return value.boolVal ? "TRUE" : "FALSE";
    if (value.vt == VT_BSTR)
        return Narrow(value.bstrVal);
    VARIANT number;
    VariantInit(&number);
    // An empty value converts to 0. A value with no number, such as an error, is shown by its type
    // in angle brackets, so it matches no number.
    if (FAILED(VariantChangeType(&number, const_cast<VARIANT*>(&value), 0, VT_R8)))
        return "<" + std::to_string(value.vt) + ">";
    std::ostringstream text;
    // 17 significant digits are enough to read back the same double.
    text.precision(17);
    text << number.dblVal;
    return text.str();
}

bool SameValue(const std::string& ours, const std::string& reference)
{
    char* pEndOurs = nullptr;
    char* pEndReference = nullptr;
    const double dOurs = std::strtod(ours.c_str(), &pEndOurs);
    const double dReference = std::strtod(reference.c_str(), &pEndReference);
    // Both texts must be numbers to their last character, otherwise they are compared as text. The
    // tolerance is absolute up to 1 and relative above it: a reference of 1000 allows a difference
    // of 1e-9.
    if (!ours.empty() && !*pEndOurs && !reference.empty() && !*pEndReference)
        return std::fabs(dOurs - dReference) <= 1e-12 * std::max(1.0, std::fabs(dReference));
    return ours == reference;
}
} // namespace

TEST(SpreadsheetComparison, TheSheetComputesAsTheReferenceSpreadsheetDoes)
{
    // Deliberate deviations: cell, our value, why.
    const std::map<std::string, std::pair<std::string, std::string>> deviations = {};
    const Table sheet = ReadCsv(zem8test::SourcePath("tests/toolkit/formula/data/comparison_sheet.csv"));
    const Table reference = ReadCsv(zem8test::BinaryPath("tests/toolkit/formula/references/comparison_values.csv"));
    ASSERT_FALSE(sheet.empty());
    // Equal row counts also make it valid to index the reference by the sheet's rows further down.
    ASSERT_EQ(reference.size(), sheet.size()) << "the reference is made at build time from the same sheet";

    CVzFDP provider;
    provider.InsertColumns(0, 8);
    provider.InsertRows(0, int(sheet.size()));
    for (size_t nRow = 0; nRow < sheet.size(); ++nRow)
        for (size_t nColumn = 0; nColumn < sheet[nRow].size(); ++nColumn) {
            CVzFormulaGridCell* pCell = provider.GetFormulaCell(int(nColumn), int(nRow));
            ASSERT_NE(pCell, nullptr);
            const CString strText = Wide(sheet[nRow][nColumn]);
            if (strText.Left(1) == L"=") {
                pCell->SetFormulaText(strText);
                provider.RegisterCell(int(nColumn), int(nRow), pCell);
            } else {
                // Whatever does not start with an equals sign is stored as a number; _wtof gives 0
                // for a blank field or a word.
                VARIANT value;
                VariantInit(&value);
                value.vt = VT_R8;
                value.dblVal = _wtof(strText);
                pCell->AssignVariant(value);
            }
        }
    // Every formula computed once, each pulling the cells it reads first.
    for (size_t nRow = 0; nRow < sheet.size(); ++nRow)
        for (size_t nColumn = 0; nColumn < sheet[nRow].size(); ++nColumn) {
            CVzFormulaGridCell* pCell = provider.GetFormulaCell(int(nColumn), int(nRow));
            if (pCell->GetFormulaText().IsEmpty())
                continue;
            // Each formula starts with an empty map, so the cells met by one computation do not
            // count as visited in the next.
            CVzFormulaCellMap visited;
            CVzFormulaValue value;
            // The result is written back into the cell because the comparison reads the cell
            // values. A failed computation leaves the cell as it was.
            if (pCell->ComputeEx(visited, int(nColumn), int(nRow), value, &provider, 0))
                pCell->AssignVariant(value.GetVariant());
        }

    for (size_t nRow = 0; nRow < sheet.size(); ++nRow)
        for (size_t nColumn = 0; nColumn < sheet[nRow].size(); ++nColumn) {
            const std::string name = CellName(nColumn, nRow);
            const std::string ours = Shown(provider.GetFormulaCell(int(nColumn), int(nRow))->GetValue());
            // A reference row may be shorter than the sheet's; the missing fields count as empty.
            const std::string theirs = nColumn < reference[nRow].size() ? reference[nRow][nColumn] : "";
            const auto deviation = deviations.find(name);
            // The table is asked only where the values differ. It is empty now, so each difference
            // fails the test.
            if (deviation != deviations.end() && !SameValue(ours, theirs)) {
                EXPECT_EQ(ours, deviation->second.first) << name << ": " << deviation->second.second;
                continue;
            }
            EXPECT_TRUE(SameValue(ours, theirs))
                << name << " " << sheet[nRow][nColumn] << ": ours " << ours << ", reference " << theirs;
        }
}
