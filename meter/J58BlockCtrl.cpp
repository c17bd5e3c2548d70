// J58BlockCtrl. Sections: construction; refresh; edits and writes; configuration. The algorithm
// decoder is in J58BlockAlgorithms.cpp, the diagram text in J58BlockDiagram.cpp.
#include "meter/J58BlockCtrl.h"

#include "meter/ConfigFileModel.h"
#include "meter/MeterLink.h"
#include "meter/MeterValueNames.h"
#include "meter/MeterValueAccess.h"

#include <algorithm>

namespace {

// DecodeSlots tests this set first, so a slot with one of these codes is passed over without a
// block and without an error.
constexpr BYTE kSkippedCodes[] = {0x00, 0x02, 0x03, 0x05, 0x08, 0x0B, 0x0D, 0x0E, 0x1E, 0x6F, 0x78, 0x79};
constexpr BYTE kSupportedCodes[] = {0x01, 0x04, 0x06, 0x07, 0x15, 0x1A, 0x20, 0x21, 0x22, 0x24, 0x2A,
                                    0x33, 0x34, 0x35, 0x37, 0x3B, 0x47, 0x4A, 0x4C, 0x5A, 0x5C, 0x69};
constexpr int kFirstDownloadedCode = 0x80;

} // namespace

// ---- Construction ----

J58BlockCtrl::J58BlockCtrl()
    : CAnyCalib(kKind, nullptr), m_skippedCodes(std::begin(kSkippedCodes), std::end(kSkippedCodes)),
      m_supportedCodes(std::begin(kSupportedCodes), std::end(kSupportedCodes))
{
}

// ---- Refresh ----

void J58BlockCtrl::Refresh(bool full)
{
    // An empty status text still drops the blocks, so no stale chain stays visible after a
    // disconnect.
    if (!m_connected) {
        SetStatusText(CString());
        return;
    }
    CMeasData marker;
    ReadValueByName(CString(MeterValueNames::kSpecialTypePrefix) + MeterValueNames::kJ58, marker);
    if (marker.GetValue() == 0.0) {
        SetStatusText(CString());
        return;
    }
    // A light refresh stops here and keeps the decoded blocks together with their pending edits;
    // everything below rebuilds them.
    if (!full)
        return;
    m_statusText.Empty();
    m_blocks.clear();
    try {
        // DecodeBlock reports an unknown algorithm by throwing its status text. SetStatusText in
        // the handlers also discards the blocks decoded before the throw, so a partial chain is
        // not kept.
        DecodeSlots();
    } catch (const CString& text) {
        SetStatusText(text);
        return;
    } catch (...) {
        SetStatusText(CString(L"Unknown block error"));
        return;
    }
    // DecodeSlots can also fail without throwing, leaving only a status text, so the text decides
    // whether there is a chain to mark.
    if (m_statusText.IsEmpty())
        MarkNeededSignals();
}

void J58BlockCtrl::DecodeSlots()
{
    for (int slot = 0; slot < kMaxSlots; ++slot) {
        CString name;
        name.Format(L"XAlg_%d", slot);
        // Slots are numbered without gaps as far as this scan goes: the first missing name ends
        // it.
        if (!GetMeterLink().IsIntegerVariable(name))
            break;
        const int32_t v = GetMeterLink().ReadVariableInt(name);
        // Bits 15..8 carry the algorithm code; v = 0x2A03 gives 0x2A.
        const BYTE code = static_cast<BYTE>((v >> 8) & 0xFF);
        if (m_skippedCodes.count(code) != 0)
            continue;
        // Only codes below 0x80 need an entry in the supported set. 0x09 stops the decoding with a
        // message, while 0x85 goes on to DecodeBlock.
        if (code < kFirstDownloadedCode && m_supportedCodes.count(code) == 0) {
            CString text;
            text.Format(L"Unsuported algorithm: 0x%02X", static_cast<int>(code));
            SetStatusText(text);
            return;
        }
        ControlBlock& block = m_blocks.emplace_back();
        DecodeBlock(block, m_paramRegisterNames, static_cast<int32_t>(m_blocks.size() - 1), v, slot);
        // Removing an empty block frees its position for the next slot, so block indexes stay
        // contiguous even where slot numbers do not.
        if (block.IsEmpty())
            m_blocks.pop_back();
    }
}

// Works backwards from the physical outputs: a hidden block is revealed once one of its outputs is
// needed, and its inputs then become needed too.
void J58BlockCtrl::MarkNeededSignals()
{
    m_neededSignals.clear();
    for (const ControlBlock& block : m_blocks) {
        for (const CString& output : block.m_outputs) {
            if (output.Left(4) == L"Out_")
                m_neededSignals.insert(output);
        }
    }
    // Repeats because a producer may stand before its consumer. With A feeding B and B feeding
    // Out_1, the first pass reveals B and the second A. It ends because a block is revealed at
    // most once.
    for (bool changed = true; changed;) {
        changed = false;
        for (ControlBlock& block : m_blocks) {
            if (!block.m_hidden)
                continue;
            const bool feedsNeeded =
                std::any_of(block.m_outputs.begin(), block.m_outputs.end(),
                            [this](const CString& s) { return m_neededSignals.count(s) != 0; });
            if (!feedsNeeded)
                continue;
            block.m_hidden = 0;
            m_neededSignals.insert(block.m_inputs.begin(), block.m_inputs.end());
            changed = true;
        }
    }
    for (const ControlBlock& block : m_blocks) {
        if (block.m_source)
            m_neededSignals.insert(block.m_outputs.begin(), block.m_outputs.end());
    }
}

void J58BlockCtrl::SetStatusText(const CString& text)
{
    m_blocks.clear();
    m_statusText = text;
}

// ---- Edits and writes ----

void J58BlockCtrl::ClearPending()
{
    for (ControlBlock& block : m_blocks) {
        for (BlockParam& entry : block.m_entries)
            entry.m_pending = 0;
    }
}

bool J58BlockCtrl::SetEntryText(size_t block, size_t entry, const CString& text, CString& refusal)
{
    return block < m_blocks.size() && m_blocks[block].SetEntryText(entry, text, refusal);
}

bool J58BlockCtrl::WritePendingParams()
{
    if (m_blocks.empty() || !m_statusText.IsEmpty())
        return false;
    bool ok = true;
    for (const ControlBlock& block : m_blocks) {
        for (const BlockParam& entry : block.m_entries) {
            if (!entry.m_pending)
                continue;
            const uint32_t old = static_cast<uint32_t>(GetMeterLink().ReadVariableInt(entry.m_register));
            const uint32_t mask = static_cast<uint32_t>(entry.m_mask);
            // With mask 0x0F00, shift 8, pending value 5 and old value 0x1234, the field is 0x0500
            // and the composed value 0x1534.
            const uint32_t field = (static_cast<uint32_t>(entry.m_pendingValue) << entry.m_shift) & mask;
            uint32_t composed = field | (old & ~mask);
            // A signed register reads sign-extended: its bits above the register's width are not
            // part of the write, and the link refuses a value that carries them.
            const size_t width = GetMeterLink().ReadVariableBytes(entry.m_register).size();
            // Two bytes give the mask 0xFFFF. A four-byte register is left out because shifting a
            // 32-bit value by 32 is undefined.
            if (width > 0 && width < sizeof composed)
                composed &= (1u << (8 * width)) - 1;
            // The write stands before "&& ok" so that one failure does not short-circuit the
            // remaining writes.
            ok = GetMeterLink().WriteVariableInt(entry.m_register, static_cast<int32_t>(composed)) && ok;
        }
    }
    // Must follow the loop, since it clears the blocks being iterated. Pending edits go with them,
    // including those whose write failed.
    Refresh(true);
    return ok;
}

// ---- Configuration ----

void J58BlockCtrl::AddToConfig(ConfigFileModel& model)
{
    if (m_paramRegisterNames.empty() || m_blocks.empty())
        return;
    ConfigValue value;
    value.m_name = L"Block parameters";
    value.m_description = L"Block parameters";
    value.m_selected = 1;
    for (const CString& name : m_paramRegisterNames) {
        BYTE writable = 0;
        if (GetMeterLink().GetVariableWritable(name, writable) && writable)
            value.m_devData.push_back(ConfigDevData{name, GetMeterLink().ReadVariableInt(name)});
    }
    // With no writable register the model stays untouched instead of gaining an empty block.
    if (value.m_devData.empty())
        return;
    ConfigBlock& block = model.m_blocks.emplace_back();
    block.m_name = L"Output configuration";
    block.m_id = m_kind;
    block.m_values.push_back(value);
}
