/*
 * Exercises the J58 block decoder against an in-memory meter that the fixture installs as the
 * global meter link. Tests fill registers by name and then either decode one algorithm word
 * directly or send a connect or refresh event, which turns the XAlg slots into the control's block
 * list. From that list they check which blocks are hidden, how typed edits travel back into
 * registers, which registers go into a saved configuration and what diagram text comes out.
 * Registers must be set before the event that decodes them, since the blocks keep the values they
 * were decoded with. Diagram text is compared with golden files, and one diagram is also rendered
 * by Graphviz.
 */
#include "meter/J58BlockCtrl.h"

#include "meter/ConfigFileModel.h"
#include "sensorlink/GraphvizRenderer.h"
#include "tests/meter/MeterTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>

namespace {

using metertest::ReadFileBytes;
using metertest::SourcePath;

// A J58 meter's registers by name: integer variables, byte variables and display values.
class RegisterLink : public CMeterLink
{
public:
    // Marks the meter as a J58. With 0.0 here a refresh reports no error even over an unsupported
    // slot, as RefreshReadsSlotsUntilTheFirstMissingOne shows.
    RegisterLink() { m_values[L"SpecialType_J58"] = 1.0; }

    // The result is reset first, so an unknown name gives false and a default value, not what the
    // caller held before.
    bool ReadValue(const CString& name, CMeasData& value) override
    {
        value = CMeasData();
        auto found = m_values.find(name);
        if (found == m_values.end())
            return false;
        value.m_name = name;
        value.m_value = found->second;
        return true;
    }
    void GetDisplayValuesByProp(std::vector<CMeasData>& values, const CString&) override { values.clear(); }
    // Display values cannot be written here, so an edit reaches this meter only through
    // WriteVariableInt.
    bool WriteValue(const CString&, double, double, double) override { return false; }
    // The attempt is logged before it can be refused, so tests see refused writes too, while the
    // register keeps its old value.
    bool WriteVariableInt(const CString& name, int32_t value) override
    {
        m_writes.emplace_back(name, value);
        if (m_refusedWrites.count(name) != 0)
            return false;
        m_registers[name] = value;
        return true;
    }
    // An unknown register reads as 0, the same as one that holds 0; only HasVariable tells the two
    // apart.
    int32_t ReadVariableInt(const CString& name) override
    {
        auto found = m_registers.find(name);
        return found == m_registers.end() ? 0 : found->second;
    }
    CString ReadVariableText(const CString&) override { return CString(); }
    // The return value says whether the register exists, and the flag says whether it may be
    // written. An unknown name therefore gives false with the flag still 1.
    bool GetVariableWritable(const CString& name, BYTE& writable) override
    {
        writable = m_readOnly.count(name) == 0 ? 1 : 0;
        return m_registers.count(name) != 0;
    }
    int GetConnectionInfo() override { return kConnected; }
    void RequestRefresh() override {}
    bool HasVariable(const CString& name) override { return m_registers.count(name) != 0; }
    bool IsIntegerVariable(const CString& name) override { return m_registers.count(name) != 0; }
    // Bytes are kept apart from m_registers: a register listed only there has no bytes and gives
    // an empty vector.
    std::vector<BYTE> ReadVariableBytes(const CString& name) override
    {
        auto found = m_bytes.find(name);
        return found == m_bytes.end() ? std::vector<BYTE>() : found->second;
    }

    std::map<CString, int32_t> m_registers;
    std::map<CString, std::vector<BYTE>> m_bytes;
    std::map<CString, double> m_values;
    std::set<CString> m_readOnly;
    std::set<CString> m_refusedWrites;
    // Attempts in call order, including those named in m_refusedWrites.
    std::vector<std::pair<CString, int32_t>> m_writes;
};

class J58BlockCtrlTest : public ::testing::Test
{
protected:
    // The link is global, so the previous one is kept and put back in TearDown; otherwise later
    // tests would reach a destroyed m_link.
    void SetUp() override { m_previous = SetMeterLink(&m_link); }
    void TearDown() override { SetMeterLink(m_previous); }

    // The nth word goes to XAlg_n. Slots from an earlier, longer call stay, so a test that
    // shortens the chain has to clear the registers itself.
    void SetSlots(std::initializer_list<int32_t> algorithms)
    {
        int slot = 0;
        for (int32_t v : algorithms) {
            CString name;
            name.Format(L"XAlg_%d", slot++);
            m_link.m_registers[name] = v;
        }
    }
    // ASSERT leaves only this helper, not the calling test, so a test that depends on the blocks
    // checks their number itself.
    void Connect()
    {
        m_ctrl.OnMeterState(CAnyCalib::kEventConnected);
        ASSERT_EQ(CString(), m_ctrl.GetStatusText());
    }

    RegisterLink m_link;
    J58BlockCtrl m_ctrl;
    CMeterLink* m_previous = nullptr;
};

CString Join(const std::vector<CString>& items)
{
    CString text;
    for (const CString& item : items)
        text += (text.IsEmpty() ? L"" : L",") + item;
    return text;
}

CString EntryNames(const ControlBlock& block)
{
    CString text;
    for (const BlockParam& entry : block.m_entries)
        text += (text.IsEmpty() ? L"" : L",") + entry.m_name;
    return text;
}

// Keeps the low byte of each character, which is enough for the ASCII text here and lets it be
// compared with the bytes of a golden file.
std::string Narrow(const CString& text)
{
    std::string bytes;
    for (int i = 0; i < text.GetLength(); ++i)
        bytes += static_cast<char>(text[i]);
    return bytes;
}

// One algorithm word and the block expected from it, with the signal and entry lists joined by
// commas in their order.
struct BlockCase
{
    int32_t v;
    const wchar_t* name;
    const wchar_t* alias;
    const wchar_t* inputs;
    const wchar_t* outputs;
    const wchar_t* entries;
};

void ExpectBlock(const BlockCase& row, const ControlBlock& block)
{
    SCOPED_TRACE(testing::Message() << std::hex << "v 0x" << row.v);
    EXPECT_EQ(CString(row.name), block.m_name);
    EXPECT_EQ(CString(row.alias), block.m_alias);
    EXPECT_EQ(CString(row.inputs), Join(block.m_inputs));
    EXPECT_EQ(CString(row.outputs), Join(block.m_outputs));
    EXPECT_EQ(CString(row.entries), EntryNames(block));
}

TEST_F(J58BlockCtrlTest, BuiltInAlgorithmsDecodeIntoBlocks)
{
    // The nibbles of 0x4321 name the inputs from the lowest up, so SumOf4 on register 3 reads
    // Reg_1, Reg_2, Reg_3 and Reg_4.
    m_link.m_registers[L"RegPar2_3"] = 0x4321;
    // Both bytes are 0x21, so SwitchOf4 on register 5 picks from the same pair whatever the second
    // address line says. It lists Reg_1 and Reg_2 once and only the address line #5.
    m_link.m_registers[L"RegPar2_5"] = 0x2121;
    // Here whole bytes name the inputs: 0x01 and 0x05 give MaxOf4 its Reg_1 and Reg_5, and its two
    // zero bytes or unused inputs add no signal.
    m_link.m_registers[L"CountPar_2"] = 0x0501;
    // The high byte is the algorithm code and the low byte holds two nibbles of parameters. In
    // 0x1A21 code 0x1A is the filter, low nibble 1 its input CH_1 and the next nibble 2 its output
    // CH_2. For MaxOf4 that upper nibble picks the output: 0, 2 and 4 give Out_1, Out_3 and Out_5.
    const BlockCase rows[] = {
        {0x0133, L"0: TEMP", L":TEMP", L"", L"CH_3", L"Output"},
        {0x0410, L"0: CO2", L":CO2", L"", L"CH_1", L"Output"},
        {0x0752, L"DIG\nSW2", L"", L"", L"#5", L"Output"},
        {0x1A21, L"0: Filter w Hyst", L":Flt", L"CH_1", L"CH_2", L"Input,Hysteres,Output"},
        {0x2015, L"0: PRegulator", L":PReg", L"CH_5", L"Reg_1",
         L"Input,RDB,PRC,Offset,InputInvert,DemandInvert,Output"},
        {0x3307, L"0: ChanSPtPreg", L":PReg", L"CH_0,CH_7", L"Reg_14",
         L"Input,Setpoint,RDB,PRC,Offset,InputInvert,DemandInvert,Output"},
        {0x2402, L"0: SpaceTempPRegulator", L":PReg", L"CH_4,CH_2", L"Reg_0",
         L"Input,Setpoint,RDB,PRC,Offset,InputInvert,DemandInvert,Output"},
        {0x2A13, L"0: ForcingDemand", L":FDem", L"#3", L"Reg_1", L"Switch,Value at 0,Value at 1,Output"},
        {0x3530, L"0: SumOf4", L": +", L"Reg_1,Reg_2,Reg_3,Reg_4", L"Reg_3", L"In 1,In 2,In 3,In 4,Output"},
        {0x3754, L"0: SwitchOf4", L":Sw", L"Reg_1,Reg_2,#5", L"Reg_5",
         L"In 1,In 2,In 3,In 4,Address0,Output"},
        {0x3B26, L"0: Comp2Lev", L":Cmp", L"CH_6", L"Reg_2", L"Input,CmpA Tresh,CmpB Tresh,Hysteres,Output"},
        {0x4A02, L"0: MaxOf4 Output Adjust", L":Max", L"Reg_1,Reg_5,#6,#14", L"Out_1",
         L"In 1,In 2,In 3,In 4,MinLimit,MaxLimit,HwConfig,DigitalInv,SetMinLimitTo0,HoldOutput,Output"},
        {0x4C22, L"0: MaxOf4 Output Adjust", L":Max", L"Reg_1,Reg_5", L"Out_3",
         L"In 1,In 2,In 3,In 4,MinLimit,MaxLimit,DigitalInv,Output"},
        {0x4742, L"0: MaxOf4 Output Adjust", L":Max", L"Reg_1,Reg_5,#6", L"Out_5",
         L"In 1,In 2,In 3,In 4,MinLimit,MaxLimit,SetMinLimitTo0,Output"},
        {0x5A40, L"0: SP", L"", L"", L"CH_4", L"Resolution,Local correction,Setting,Output"},
        {0x5C13, L"0: SetPoint", L":SPt", L"", L"CH_1", L"Resolution,Setting,Output"},
    };
    for (const BlockCase& row : rows) {
        // The regulators' channel entries read the slot's own algorithm register.
        m_link.m_registers[L"XAlg_0"] = row.v;
        ControlBlock block;
        ControlBlock::NameSet names;
        m_ctrl.DecodeBlock(block, names, 0, row.v, 0);
        ExpectBlock(row, block);
    }
    // SwitchOf4 with different bytes reads four inputs and two address lines.
    ControlBlock block;
    ControlBlock::NameSet names;
    // Nibble 3 selects RegPar2_3, whose bytes 0x21 and 0x43 differ, so this time both address
    // lines matter.
    m_ctrl.DecodeBlock(block, names, 0, 0x3734, 0);
    EXPECT_EQ(CString(L"Reg_1,Reg_2,Reg_3,Reg_4,#5,#4"), Join(block.m_inputs));
    // Empty blocks: a TEMP slot on another channel and the internal slot.
    for (int32_t v : {0x0131, 0x0411, 0x6900}) {
        // 0x0131 and 0x0411 differ from the decoded 0x0133 and 0x0410 only in the low nibble, and
        // that is enough to leave the block empty.
        ControlBlock empty;
        m_ctrl.DecodeBlock(empty, names, 0, v, 0);
        EXPECT_TRUE(empty.IsEmpty()) << v;
    }
}

TEST_F(J58BlockCtrlTest, EveryDownloadedPatternIsIdentified)
{
    // Code 0x8B: AdsCode_1 (0x8B - 0x80 = 11, >> 3 = 1), its offset in byte 3.
    struct Row
    {
        int pattern;
        // Null where the pattern yields an empty block. The two lists after it are then null as
        // well and must not be read.
        const wchar_t* name;
        const wchar_t* inputs;
        const wchar_t* outputs;
    } rows[] = {
        {0, L"Filter", L"CH_2", L"CH_5"},
        {1, L"Filter", L"#14,CH_2", L"CH_5"},
        {2, L"AlrOut", L"#5,Reg_4,Reg_6,Reg_5", L"Out_AlrmStat"},
        {3, L"Select Value", L"#6,Reg_2", L"Reg_5"},
        {4, nullptr},
        {5, nullptr},
        {6, nullptr},
        {7, nullptr},
        {8, nullptr},
        {9, L"Edge det", L"#2", L""},
        {10, L"TAdjust", L"CH_2", L"CH_5"},
        {11, L"oTmp", L"", L"CH_5"},
        {12, L"oTmp", L"", L"CH_5"},
        {13, L"oTmp", L"", L"CH_5"},
        {14, nullptr},
        {15, nullptr},
        {16, nullptr},
        {17, nullptr},
        {18, nullptr},
        {19, L"CO", L"", L"CH_5"},
        {20, nullptr},
        {21, L"Filter", L"#14,CH_2", L"CH_5"},
        {22, nullptr},
        {23, nullptr},
    };
    // The included file supplies the elements of this list, and a row's pattern number is an index
    // into it, so the order of the entries matters.
    const std::vector<std::vector<BYTE>> patterns = {
#include "tests/meter/data/j58_patterns.inc"
    };
    // Guards the indexing in the loop, and fails when a pattern is added or removed without its
    // row.
    ASSERT_EQ(24u, patterns.size());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pattern);
        // A full 256-byte image, with filler around the pattern so that only the bytes at the
        // offset can match.
        std::vector<BYTE> code(256, 0xEE);
        // Offsets near the end leave exactly room for the pattern.
        const size_t offset = 256 - patterns[row.pattern].size() - (row.pattern % 2 == 0 ? 0 : 17);
        // For a pattern of 20 bytes the offset is 236 with an even number, ending on the last
        // byte, or 219 with an odd one. It has to fit this single byte.
        code[3] = static_cast<BYTE>(offset);
        std::copy(patterns[row.pattern].begin(), patterns[row.pattern].end(), code.begin() + offset);
        m_link.m_bytes[L"AdsCode_1"] = code;
        ControlBlock block;
        ControlBlock::NameSet names;
        // In 0x8B52 the code is 0x8B and the low byte supplies the signals: nibble 2 gives CH_2,
        // Reg_2 or #2, and nibble 5 gives CH_5 or Reg_5. The argument 7 becomes the "7: " in front
        // of the name.
        m_ctrl.DecodeBlock(block, names, 7, 0x8B52, 0);
        if (row.name == nullptr) {
            EXPECT_TRUE(block.IsEmpty());
            // Has to skip the rest, which would build strings from the row's null pointers.
            continue;
        }
        EXPECT_EQ(CString(L"7: ") + row.name, block.m_name);
        EXPECT_EQ(CString(row.inputs), Join(block.m_inputs));
        EXPECT_EQ(CString(row.outputs), Join(block.m_outputs));
    }
}

TEST_F(J58BlockCtrlTest, UnknownDownloadedCodesStopTheRefresh)
{
    // The first slot is valid, so the empty block list below shows that a failure also discards
    // what was decoded before it.
    SetSlots({0x0410, 0x8B52});
    std::vector<BYTE> code(256, 0);
    code[3] = 0xFF;
    // Four ways to fail: no bytes at all, one byte short of 256, an offset of 0xFF that leaves
    // room for a single byte, and a full image with offset 0x10 whose bytes match no pattern.
    const std::vector<std::vector<BYTE>> images = {
        {}, std::vector<BYTE>(255, 0), code, std::vector<BYTE>(256, 0x10)};
    for (const auto& image : images) {
        m_link.m_bytes[L"AdsCode_1"] = image;
        m_ctrl.OnMeterState(CAnyCalib::kEventConnected);
        EXPECT_EQ(CString(L"Unknown algorithm: 0x8B"), m_ctrl.GetStatusText()) << image.size();
        EXPECT_TRUE(m_ctrl.m_blocks.empty());
    }
}

TEST_F(J58BlockCtrlTest, RefreshReadsSlotsUntilTheFirstMissingOne)
{
    // Slot 0 and slot 3 give the two blocks. Slot 1 is empty, slot 2 is CO2 on the wrong channel,
    // and the erased slot 4 ends the reading, so the valid words in slots 5 and 6 are not reached.
    SetSlots({0x0410, 0x0000, 0x0411, 0x1A12, 0x7800, 0x4A02});
    m_link.m_registers.erase(L"XAlg_4");
    m_link.m_registers[L"XAlg_6"] = 0x0133;
    Connect();
    // The dropped CO2 slot on channel 1 leaves its index to the next block.
    ASSERT_EQ(2u, m_ctrl.m_blocks.size());
    // The number counts kept blocks, not slots: the filter sits in slot 3 and is shown as 1.
    EXPECT_EQ(CString(L"1: Filter w Hyst"), m_ctrl.m_blocks[1].m_name);
    EXPECT_EQ(1, m_ctrl.m_blocks[1].m_index);

    m_link.m_registers[L"XAlg_1"] = 0x1000;
    m_ctrl.OnMeterState(CAnyCalib::kEventRefresh);
    EXPECT_EQ(CString(L"Unsuported algorithm: 0x10"), m_ctrl.GetStatusText());
    // The blocks of the successful connect go too, so no outdated chain stays beside the error.
    EXPECT_TRUE(m_ctrl.m_blocks.empty());

    // The unsupported word is still in slot 1, so the empty status shows that the slots of a meter
    // that is no J58 are not judged.
    m_link.m_values[L"SpecialType_J58"] = 0.0;
    m_ctrl.OnMeterState(CAnyCalib::kEventRefresh);
    EXPECT_EQ(CString(), m_ctrl.GetStatusText());
}

TEST_F(J58BlockCtrlTest, BlocksOnAPathToAnOutputAreShown)
{
    // CO2 -> filter -> P regulator -> MaxOf4 -> Out_1; a comparator feeds nothing that reaches an output.
    SetSlots({0x0410, 0x1A21, 0x2002, 0x4A02, 0x3B23, 0x3530});
    // The low byte 3 makes Reg_3 the first input of MaxOf4, and the zero high byte names no second
    // one.
    m_link.m_registers[L"CountPar_2"] = 0x0003;
    // The low nibble makes Reg_4 the only input of SumOf4. SumOf4 stands in a later slot than
    // MaxOf4, so the path to an output has to be found whatever the slot order.
    m_link.m_registers[L"RegPar2_3"] = 0x0004;
    Connect();
    ASSERT_EQ(6u, m_ctrl.m_blocks.size());
    // MaxOf4 reads Reg_3 (its In 1), which SumOf4 writes; SumOf4 reads Reg_4, which nobody writes. The
    // regulator's Reg_0 and the comparator's Reg_2 lead nowhere, and so neither do their feeds.
    const BYTE hidden[] = {1, 1, 1, 0, 1, 0};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(hidden[i], m_ctrl.m_blocks[i].m_hidden) << i;
    EXPECT_EQ(1u, m_ctrl.m_neededSignals.count(L"Out_1"));
    EXPECT_EQ(1u, m_ctrl.m_neededSignals.count(L"CH_1"));
}

TEST_F(J58BlockCtrlTest, EditsAreWrittenAsReadModifyWrite)
{
    SetSlots({0x2015});
    // One register feeds two entries: bit 15 is InputInvert and the lower 15 bits are RDB, here
    // 100. A write to either entry must preserve the other.
    m_link.m_registers[L"RegPar0_1"] = static_cast<int32_t>(0x8000 | 100);
    m_link.m_registers[L"RegPar1_1"] = 200;
    m_link.m_registers[L"RegPar2_1"] = 0;
    Connect();
    // Refresh(true) further down decodes the slots again, so this reference is used only before
    // it.
    ControlBlock& block = m_ctrl.m_blocks[0];
    // Input, RDB, PRC, Offset, InputInvert, DemandInvert, Output.
    EXPECT_EQ(100, block.m_entries[1].m_value);
    EXPECT_EQ(1, block.m_entries[4].m_value);
    EXPECT_EQ(CString(L"0.0 %"), block.m_entries[3].GetValueText());

    // A number is taken only when the text is one number, with the entry's unit or without, and only
    // when its register holds it: anything else is refused with the entry's name, never read as the
    // number it starts with nor clamped.
    struct Row
    {
        size_t entry;
        const wchar_t* text;
        // False both for refused text and for text that equals the current value. "1e2" is a valid
        // number, 100, which RDB already holds, so it makes no edit and gives no refusal.
        bool changed;
        // The raw register number, compared only when changed is true. An offset of 12.5 % gives
        // 2048, whether typed with a point, a comma, the unit or spaces around it.
        int32_t pending;
        // Empty for accepted and unchanged text, but also for an unknown word such as "maybe" and
        // for an entry index the block does not have. The limit of 32767 for RDB follows from its
        // 15 bits.
        const char* refusal;
    } rows[] = {
        {3, L"12.5", true, 2048, ""},
        {3, L"12,5 %", true, 2048, ""},
        {3, L" 12.5% ", true, 2048, ""},
        {3, L"200", false, 0,
         "Offset: 200 is out of range; the meter takes 0 to 100 %. Nothing was written."},
        {3, L"-1", false, 0, "Offset: -1 is out of range; the meter takes 0 to 100 %. Nothing was written."},
        {3, L"0", false, 0, ""},
        {3, L"0.0 %", false, 0, ""},
        {1, L"100", false, 0, ""},
        {1, L"x", false, 0, "RDB needs a number; \"x\" is none."},
        {1, L"5abc", false, 0, "RDB needs a number; \"5abc\" is none."},
        {1, L"4 2", false, 0, "RDB needs a number; \"4 2\" is none."},
        {1, L"", false, 0, "RDB needs a number; the field is empty."},
        {1, L"0x10", false, 0, "RDB needs a number; \"0x10\" is none."},
        {1, L"inf", false, 0, "RDB needs a number; \"inf\" is none."},
        {1, L"1e2", false, 0, ""},
        {1, L"40000", false, 0,
         "RDB: 40000 is out of range; the meter takes 0 to 32767. Nothing was written."},
        {4, L"no", true, 0, ""},
        {4, L"invert", false, 0, ""},
        {4, L"maybe", false, 0, ""},
        {9, L"1", false, 0, ""}};
    for (const Row& row : rows) {
        // Every row starts from the meter's values, so an edit pending from one row cannot decide
        // the next.
        m_ctrl.ClearPending();
        SCOPED_TRACE(testing::Message() << row.entry << " " << Narrow(row.text));
        CString refusal;
        EXPECT_EQ(row.changed, m_ctrl.SetEntryText(0, row.entry, row.text, refusal));
        EXPECT_EQ(row.refusal, Narrow(refusal));
        // The last row uses index 9 of a block with seven entries, so there is no pending flag to
        // look at.
        if (row.entry < block.m_entries.size()) {
            EXPECT_EQ(row.changed, bool(m_ctrl.m_blocks[0].m_entries[row.entry].m_pending));
        }
        if (row.changed) {
            EXPECT_EQ(row.pending, m_ctrl.m_blocks[0].m_entries[row.entry].m_pendingValue);
        }
    }

    // A value whose shown text rounds it is left as it is when the text is left as shown.
    m_ctrl.m_blocks[0].m_entries[3].m_value = 2047;
    CString unchangedRefusal;
    // 2047 is shown as 12.5 %, but typing 12.5 would give 2048. The text therefore has to be
    // compared with the shown text before it is converted, or leaving the field untouched would
    // change the register.
    EXPECT_FALSE(m_ctrl.SetEntryText(0, 3, m_ctrl.m_blocks[0].m_entries[3].GetValueText(), unchangedRefusal));
    // Back to what RegPar2_1 holds, so the 50 % entered below is a plain edit from 0.
    m_ctrl.m_blocks[0].m_entries[3].m_value = 0;

    CString refusal;
    m_ctrl.ClearPending();
    ASSERT_TRUE(m_ctrl.SetEntryText(0, 1, L"5", refusal));
    ASSERT_TRUE(m_ctrl.SetEntryText(0, 4, L"no", refusal));
    // Entered last but written second: pending edits go out in the order of the entries, not in
    // the order they were typed.
    ASSERT_TRUE(m_ctrl.SetEntryText(0, 3, L"50", refusal));
    // The refused register lies between the two writes to RegPar0_1, so stopping at the first
    // failure would leave the invert bit set.
    m_link.m_refusedWrites.insert(L"RegPar2_1");
    EXPECT_FALSE(m_ctrl.WritePendingParams());
    // RDB keeps the invert bit; the refused offset write does not stop the rest; InputInvert then
    // keeps the new RDB.
    const std::vector<std::pair<CString, int32_t>> writes = {
        {L"RegPar0_1", 0x8005}, {L"RegPar2_1", 8191}, {L"RegPar0_1", 5}};
    // The register is read again before each write. From 0x8064 the RDB edit gives 0x8005, and
    // clearing bit 15 of that gives 5; working from the first reading, the last write would bring
    // back the old 100.
    EXPECT_EQ(writes, m_link.m_writes);
    EXPECT_EQ(5, m_link.m_registers[L"RegPar0_1"]);
    // An accepted write also updates the value the entry shows.
    EXPECT_EQ(5, m_ctrl.m_blocks[0].m_entries[1].m_value);

    // A signed register reads sign-extended; the write carries only the register's own two bytes,
    // which the link takes, not the high bits it would refuse.
    m_link.m_refusedWrites.clear();
    // Cast to a signed 16-bit value, 0x8064 is held as -32668, which is 0xFFFF8064 in 32 bits.
    m_link.m_registers[L"RegPar0_1"] = static_cast<int16_t>(0x8064);
    // Two bytes, which give the width of the register.
    m_link.m_bytes[L"RegPar0_1"] = {0x80, 0x64};
    m_ctrl.Refresh(true);
    m_ctrl.ClearPending();
    m_link.m_writes.clear();
    ASSERT_TRUE(m_ctrl.SetEntryText(0, 1, L"7", refusal));
    EXPECT_TRUE(m_ctrl.WritePendingParams());
    // Bit 15 is kept and RDB becomes 7. Without the cut to two bytes the number written would be
    // 0xFFFF8007.
    EXPECT_EQ((std::vector<std::pair<CString, int32_t>>{{L"RegPar0_1", 0x8007}}), m_link.m_writes);
}

TEST_F(J58BlockCtrlTest, ConfigurationListsEveryDecodedRegisterTheMeterHoldsWritable)
{
    SetSlots({0x1A21});
    m_link.m_registers[L"CountPar_2"] = 40;
    Connect();
    ConfigFileModel model;
    m_ctrl.AddToConfig(model);
    ASSERT_EQ(1u, model.m_blocks.size());
    EXPECT_EQ(CString(L"Output configuration"), model.m_blocks[0].m_name);
    EXPECT_EQ(4, model.m_blocks[0].m_id);
    // The filter has three entries but only its hysteresis comes from a parameter register, so one
    // write is listed.
    ASSERT_EQ(1u, model.m_blocks[0].m_values[0].m_devData.size());
    EXPECT_EQ(CString(L"CountPar_2"), model.m_blocks[0].m_values[0].m_devData[0].m_name);
    EXPECT_EQ(40, model.m_blocks[0].m_values[0].m_devData[0].m_data);

    // The chain is rebuilt as a comparator on register 3. The filter's register stays listed and is
    // exported with the meter's current value while the meter holds it writable; the read-only
    // register of the comparator is not.
    m_link.m_registers.clear();
    SetSlots({0x3B36});
    m_link.m_registers[L"CountPar_2"] = 41;
    // Refreshing adds the comparator's registers to the names already gathered and does not start
    // the list anew. It runs before those registers exist here, so a name is noted on decoding
    // whether or not the meter holds it.
    m_ctrl.OnMeterState(CAnyCalib::kEventRefresh);
    // Set after the refresh, so the exported -5 shows that the value is read when the
    // configuration is built.
    m_link.m_registers[L"RegPar0_3"] = -5;
    m_link.m_readOnly.insert(L"RegPar1_3");
    m_link.m_registers[L"RegPar1_3"] = 0;
    // A new model each time, because AddToConfig adds its block to the model it is given.
    model = ConfigFileModel();
    m_ctrl.AddToConfig(model);
    ASSERT_EQ(1u, model.m_blocks.size());
    const std::vector<ConfigDevData>& data = model.m_blocks[0].m_values[0].m_devData;
    ASSERT_EQ(2u, data.size());
    EXPECT_EQ(CString(L"CountPar_2"), data[0].m_name);
    // 41 and not the 40 seen at the first decoding.
    EXPECT_EQ(41, data[0].m_data);
    EXPECT_EQ(CString(L"RegPar0_3"), data[1].m_name);
    EXPECT_EQ(-5, data[1].m_data);

    // A meter without the filter's register: only what it holds is exported.
    m_link.m_registers.erase(L"CountPar_2");
    model = ConfigFileModel();
    m_ctrl.AddToConfig(model);
    ASSERT_EQ(1u, model.m_blocks[0].m_values[0].m_devData.size());
    EXPECT_EQ(CString(L"RegPar0_3"), model.m_blocks[0].m_values[0].m_devData[0].m_name);
}

TEST_F(J58BlockCtrlTest, NumericFieldsAndOutputLevels)
{
    struct FieldRow
    {
        // A signed field takes its sign from the top bit of the mask: 0x80 under 0xFF is -128. The
        // unsigned 0x1280 loses its high byte to the same mask and stays 0x80, or 128.
        int32_t mask;
        int32_t raw;
        bool isSigned;
        int32_t value;
    } fields[] = {{0xFF, 0x80, true, -128},
                  {0xFFFF, 0x8000, true, -32768},
                  {0xFF, 0x1280, false, 0x80},
                  {0xFFFF, 0x7FFF, true, 32767}};
    for (const FieldRow& row : fields) {
        ControlBlock block;
        ControlBlock::NameSet names;
        block.AddNumericParam(names, L"p", L"r", -100000, 100000, L"%0.0f", 1.0, row.mask, 0, row.raw,
                              row.isSigned, false);
        EXPECT_EQ(row.value, block.m_entries[0].m_value) << row.raw;
        EXPECT_TRUE(names.empty());
    }

    m_link.m_registers[L"Chan_1"] = 0;
    m_link.m_values[L"OutputLevel_0"] = 0;
    struct LevelRow
    {
        // In percent. The loop stores a hundredth of it and the scale of 100 passed to AddOutput
        // brings it back.
        double reading;
        // Moves the lower limit from 0 to -100.
        bool isSigned;
        bool unclamped;
        // Half is added and the fraction then cut towards zero: 42.6 becomes 43.1 and gives 43,
        // while -3 becomes -2.5 and gives -2, not -3.
        int level;
    } levels[] = {{100.4, false, false, 100},
                  {-3, false, false, 0},
                  {-3, true, false, -2},
                  {250, false, true, 250},
                  {42.6, false, false, 43}};
    for (const LevelRow& row : levels) {
        ControlBlock block;
        m_link.m_values[L"OutputLevel_0"] = row.reading / 100.0;
        block.AddOutput(L"Out_1", L"OutputLevel_0", row.isSigned, 100.0, row.unclamped, false);
        EXPECT_EQ(row.level, block.GetOutputLevelPercent()) << row.reading;
    }
    // Readings whose level lies past the int range (the no-value marker 1e11, infinities, a register
    // at its top times its scale) are truncated and then limited like any other.
    m_link.m_registers[L"Level_9"] = INT32_MAX;
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    struct ExtremeRow
    {
        double value; // of the display value; unused for the register
        // Takes the level from the integer register Level_9 and not from the display value.
        bool fromRegister;
        bool isSigned;
        bool unclamped;
        // Unclamped levels still end at the int limits. The limiting has to happen while the
        // number is a double, because in C++ converting an out-of-range double to int is
        // undefined.
        int level;
    } extremes[] = {{1e11, false, false, false, 100},
                    {kInfinity, false, false, false, 100},
                    {-kInfinity, false, false, false, 0},
                    {-kInfinity, false, true, false, -100},
                    {-1e11, false, true, false, -100},
                    {1e11, false, false, true, INT32_MAX},
                    {-kInfinity, false, true, true, INT32_MIN},
                    {0, true, false, false, 100},
                    {0, true, false, true, INT32_MAX}};
    for (const ExtremeRow& row : extremes) {
        ControlBlock block;
        m_link.m_values[L"OutputLevel_0"] = row.value;
        block.AddOutput(L"Out_1", row.fromRegister ? L"Level_9" : L"OutputLevel_0", row.isSigned, 100.0,
                        row.unclamped, row.fromRegister);
        // Without a readout the level is 0, which would make the rows that expect 0 pass for the
        // wrong reason.
        ASSERT_TRUE(block.m_hasReadout);
        EXPECT_EQ(row.level, block.GetOutputLevelPercent())
            << row.value << (row.fromRegister ? " register" : "") << (row.isSigned ? " signed" : "")
            << (row.unclamped ? " unclamped" : "");
    }
    ControlBlock noReadout;
    // The meter holds no Chan_9, so the output is added without a readout and its level is 0.
    noReadout.AddOutput(L"CH_1", L"Chan_9", false, 1.0, true, true);
    EXPECT_FALSE(noReadout.m_hasReadout);
    EXPECT_EQ(0, noReadout.GetOutputLevelPercent());
}

// ---- Diagram text ----

class J58DiagramTest : public J58BlockCtrlTest
{
protected:
    // Builds the list by hand without decoding, so the golden text depends on the diagram code
    // alone. Both blocks name CH_1, one as output and one as input, which connects them. The first
    // block is finished before the second is added, since growing the list may invalidate the
    // reference to it.
    void TwoBlocks()
    {
        ControlBlock& source = m_ctrl.m_blocks.emplace_back();
        source.m_name = L"0: CO2";
        source.m_source = 1;
        source.m_outputs = {L"CH_1"};
        ControlBlock& filter = m_ctrl.m_blocks.emplace_back();
        filter.m_index = 1;
        filter.m_alias = L":Flt";
        filter.m_inputs = {L"CH_1"};
        filter.m_outputs = {L"CH_2"};
    }
    std::string Golden(const char* name)
    {
        return ReadFileBytes(SourcePath((std::string("tests/meter/data/") + name).c_str()));
    }
    // selected is a block index, with -1 for none.
    std::string Dot(int selected, bool simplify)
    {
        CString text;
        m_ctrl.BuildDotText(text, selected, simplify);
        return Narrow(text);
    }
};

TEST_F(J58DiagramTest, TextMatchesTheGoldenFiles)
{
    // Taken before TwoBlocks, as an empty list has a golden text of its own.
    EXPECT_EQ(Golden("j58_empty.dot"), Dot(-1, false));
    TwoBlocks();
    EXPECT_EQ(Golden("j58_two.dot"), Dot(-1, false));
    EXPECT_EQ(Golden("j58_two_selected.dot"), Dot(1, false));
    EXPECT_EQ(Golden("j58_two_simplified.dot"), Dot(-1, true));
}

TEST_F(J58DiagramTest, ADecodedChainRendersWithGraphviz)
{
    SetSlots({0x0410, 0x0752, 0x1A21, 0x2002, 0x4A02, 0x3B23, 0x3530});
    // Together with 0x0004 below this makes the chain of BlocksOnAPathToAnOutputAreShown, with a
    // digital input added in slot 1 whose name contains a line break.
    m_link.m_registers[L"CountPar_2"] = 0x0003;
    m_link.m_registers[L"RegPar2_3"] = 0x0004;
    Connect();
    // The digital input moves the filter to index 2, so the filter is the selected block here.
    EXPECT_EQ(Golden("j58_chain.dot"), Dot(2, false));
    EXPECT_EQ(Golden("j58_chain_simplified.dot"), Dot(-1, true));

    CString text;
    m_ctrl.BuildDotText(text, 2, false);
    std::vector<BYTE> gif;
    // The golden files fix the text; rendering it shows that Graphviz also accepts it. An empty
    // string means that it succeeded.
    const CString error = CGraphvizRenderer().RenderGif(text, gif);
    ASSERT_EQ(CString(), error);
    // A GIF starts with six signature bytes, GIF87a or GIF89a. The check also makes it valid to
    // read the first four, which both versions share.
    ASSERT_GE(gif.size(), 6u);
    EXPECT_EQ("GIF8", std::string(gif.begin(), gif.begin() + 4));
}

} // namespace
