// One fuzz target: a parser that reads outside input, driven with one input at a time. A target
// refuses bad input with the parser's own errors and catches exactly those; anything else that
// escapes (a crash, a hang, memory running out, an unexpected exception) is a finding.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using FuzzInput = std::vector<std::uint8_t>;

struct FuzzTarget
{
    const char* name;
    // Runs the parser over one input.
    void (*run)(const FuzzInput& input);
    // Starting inputs, taken from the project's own samples where it has them.
    std::vector<FuzzInput> (*seeds)();
    // Pieces of the format the mutator splices in, often many times over.
    std::vector<std::string> dictionary;
};

// The targets, one per parser (targets/*.cpp).
FuzzTarget ExprTarget();
FuzzTarget DbXmlTarget();
FuzzTarget QjcTarget();
FuzzTarget BmpTarget();
FuzzTarget ArchiveTarget();
FuzzTarget RegistryArchiveTarget();
FuzzTarget GifTarget();
FuzzTarget GridCellTarget();
FuzzTarget PropertyGridTarget();
FuzzTarget GridTransferTarget();
FuzzTarget FormulaTarget();
FuzzTarget ReportStateTarget();
FuzzTarget CustomizeStateTarget();
FuzzTarget RibbonStateTarget();
