// J58BlockCtrl: the control blocks behind a J58 meter's outputs. It reads every block slot's
// registers by name, decodes them into ControlBlocks, marks the blocks on a path to a physical
// output, writes edited parameters back and draws the chain as diagram text. It shares the outputs'
// kind number, so its configuration block carries the same id.
#pragma once

#include "meter/AnyCalib.h"
#include "meter/ControlBlock.h"

#include <set>
#include <vector>

class J58BlockCtrl : public CAnyCalib
{
public:
    static constexpr int32_t kKind = 4;
    static constexpr int kMaxSlots = 64;

    J58BlockCtrl();

    void AddToConfig(ConfigFileModel& model) override;
    void Refresh(bool full) override;

    // Writes every pending edit (read-modify-write of the raw register), then refreshes fully; true
    // when every write succeeded.
    bool WritePendingParams();
    // The Graphviz text of the blocks; selected is a block position or any other value for none.
    void BuildDotText(CString& text, int selected, bool simplify) const;
    // Empties the blocks and sets the reason shown instead of them.
    void SetStatusText(const CString& text);
    CString GetStatusText() const { return m_statusText; }
    void ClearPending();
    // A refused text gives the refusal that names the entry (BlockParam::SetFromText).
    bool SetEntryText(size_t block, size_t entry, const CString& text, CString& refusal);

    // Decodes one slot's algorithm register v into the block; throws the status text (CString) when
    // the algorithm is unknown.
    void DecodeBlock(ControlBlock& block, ControlBlock::NameSet& names, int32_t index, int32_t v,
                     int slot) const;

    std::set<BYTE> m_skippedCodes;
    std::set<BYTE> m_supportedCodes;
    ControlBlock::NameSet m_paramRegisterNames;
    CString m_statusText;
    std::vector<ControlBlock> m_blocks;
    std::set<CString> m_neededSignals;

private:
    void DecodeSlots();
    void MarkNeededSignals();
};
