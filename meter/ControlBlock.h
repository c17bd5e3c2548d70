// ControlBlock: one decoded control block of a J58 meter: its entries and the signals it reads and
// writes ("CH_%d", "Reg_%d", "#%d", "Out_%d"). Filled by J58BlockCtrl::DecodeBlock through the
// entry-building operations below.
#pragma once

#include "meter/BlockParam.h"

#include "framework/include/afx.h"

#include <cstdint>
#include <set>
#include <vector>

class ControlBlock
{
public:
    using NameSet = std::set<CString>;

    // Writable entries add their register to the name set (the parameter register names).
    void AddNumericParam(NameSet& names, const CString& name, const CString& registerName, int32_t minimum,
                         int32_t maximum, const CString& format, double scale, int32_t mask, int32_t shift,
                         int32_t raw, bool isSigned, bool writable);
    // choices: items separated by "|"; item i is value i.
    void AddChoiceParam(NameSet& names, const CString& name, const CString& registerName,
                        const CString& choices, int32_t mask, int32_t shift, int32_t raw, bool writable);
    // A choice of signals: 0 "N/C", then format of i for i from 1 (startAtOne) or 0 to 15. Unless
    // entryOnly, the chosen signal becomes an input (not "N/C").
    void AddChannelParam(NameSet& names, const CString& name, const CString& format, bool startAtOne,
                         const CString& registerName, int32_t mask, int32_t shift, int32_t raw, bool writable,
                         bool entryOnly);
    void AddInput(const CString& name, const CString& signal);
    // The readout is taken when its name is not empty and the variable (or display value) exists.
    void AddOutput(const CString& signal, const CString& readoutName, bool isSigned, double scale,
                   bool unclamped, bool readoutIsVariable);

    bool SetEntryText(size_t entry, const CString& text, CString& refusal);
    // The readout as a percentage, limited to 0..100 (-100..100 signed) unless unclamped.
    int GetOutputLevelPercent() const;
    bool IsEmpty() const { return m_entries.empty() && m_inputs.empty() && m_outputs.empty(); }

    CString m_name;
    // A short diagram label beginning with a colon, or empty.
    CString m_alias;
    int32_t m_index = 0;
    BYTE m_keepName = 0;
    // Produces channel or digital signals of its own.
    BYTE m_source = 0;
    std::vector<BlockParam> m_entries;
    std::vector<CString> m_inputs;
    std::vector<CString> m_outputs;
    // Cleared when the block lies on a path to an "Out_" signal.
    BYTE m_hidden = 1;
    BYTE m_hasReadout = 0;
    BYTE m_readoutIsVariable = 1;
    BYTE m_unclamped = 0;
    BYTE m_signed = 0;
    CString m_readoutName;
    double m_readoutScale = 0.0;
};
