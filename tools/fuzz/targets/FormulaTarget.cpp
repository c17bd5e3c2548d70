// Formula text as a user types it into a formula cell: parsed, then evaluated against a small sheet
// of numbers, texts, a date, formulas that read each other and a named range. The bytes are read as
// one character each, and once more as UTF-16. Seeds: formulas of every operator and of the functions.
#include "tools/fuzz/FuzzSeeds.h"

#include "tests/toolkit/formula/FormulaTestSheet.h"

namespace {

FormulaTestSheet& Sheet()
{
    static FormulaTestSheet sheet;
    static const bool filled = [] {
        sheet.SetNumber(0, 0, 1.5);
        sheet.SetNumber(0, 1, -2);
        sheet.SetText(1, 0, L"text");
        sheet.SetDate(1, 1, 45000.0);
        sheet.SetFormula(2, 0, L"=A1*2");
        sheet.SetFormula(2, 1, L"=C1+C2");
        sheet.SetName(L"Area", CRect(0, 0, 1, 1));
        return true;
    }();
    (void)filled;
    return sheet;
}

void Evaluate(const CString& text)
{
    CVzFormulaValue value;
    Sheet().Evaluate(text, value);
}

void Run(const FuzzInput& input)
{
    CString characters;
    for (const std::uint8_t byte : input)
        characters += static_cast<wchar_t>(byte);
    Evaluate(characters);
    CString units;
    for (size_t i = 0; i + 1 < input.size(); i += 2)
        units += static_cast<wchar_t>(input[i] | input[i + 1] << 8);
    Evaluate(units);
}

std::vector<FuzzInput> Seeds()
{
    const char* const formulas[] = {
        "=1+2*3-4/5^2",
        "=-A1%",
        "=\"a\"&B1",
        "=A1:B2 B1:C3",
        "=SUM(A1:C2)",
        "=SUM(Area)",
        "=IF(A1>1,\"yes\",C2)",
        "=IFERROR(1/0,0x1F)",
        "=REPT(\"ab\",3)",
        "=MID(B1,2,2)",
        "=DATE(2024,2,29)+TIME(6,0,0)",
        "=ROUND(PI()*1e3,-2)",
        "=CHOOSE(2,A1,A2,A3)",
        "=$A$1<>$B$2",
        "=AVERAGE(1,2,\"3\")",
        "=SUBSTITUTE(\"aaa\",\"a\",\"bb\")",
        "=019 /* note */ + 1 // end",
    };
    std::vector<FuzzInput> seeds;
    for (const char* formula : formulas)
        seeds.emplace_back(formula, formula + std::char_traits<char>::length(formula));
    return seeds;
}

} // namespace

FuzzTarget FormulaTarget()
{
    using namespace std::string_literals;
    return {"formula", Run, Seeds, {"="s,     "("s,      ")"s,       ","s,     ":"s,          "$"s,    "\""s,
                                    "\\\""s,  "1e308"s,  "0x"s,      "A1"s,    "XFD1048576"s, "SUM("s, "IF("s,
                                    "REPT("s, "INDEX("s, "CHOOSE("s, "FACT("s, "MID("s,       "Area"s, "/*"s,
                                    "//"s,    "%"s,      "^"s,       "&"s}};
}
