// J58BlockCtrl::DecodeBlock: the algorithm tables of the J58 control blocks. The algorithm register
// holds the code in bits 15..8, a register index r in bits 7..4 and a channel index c in bits 3..0.
// Codes from 0x80 are algorithms downloaded into the meter; they are identified by their byte code
// and decoded as 0x100 + the number of the matching pattern.
#include "meter/J58BlockCtrl.h"

#include "meter/MeterLink.h"

#include <cstring>
#include <span>

namespace {

// The algorithm code is one byte, so downloaded codes run from 0x80 to 0xFF and the pattern codes
// from 0x100 up cannot collide with them.
constexpr int kFirstDownloadedCode = 0x80;
constexpr int kFirstPatternCode = 0x100;
constexpr size_t kAdsCodeBytes = 256;
// Marks an entry of the offset table that has no algorithm behind it.
constexpr BYTE kNoOffset = 0xFF;

// A percent parameter: the 14-bit full scale shown as 0..100 %.
constexpr int32_t kPercentMaximum = 16383;
// Raw 16383 shows as 100 % and raw 8192 as about 50 %.
constexpr double kPercentScale = 100.0 / 16383.0;
constexpr double kOutputLevelScale = 100.0;

// The byte codes of the downloaded algorithms, in the order they are tried.
const std::vector<std::vector<BYTE>>& DownloadedPatterns()
{
    // The position in this list is part of the decoded code: entry 3 becomes 0x103, which is a
    // case label in DecodeDownloaded. Inserting, removing or reordering entries therefore shifts
    // the meaning of those labels, while appending at the end does not. The list is built on the
    // first call and the returned reference stays valid afterwards.
    static const std::vector<std::vector<BYTE>> patterns = {
        {0x04, 0x01, 0xb1, 0x72, 0x88, 0x41, 0xe9, 0xc1, 0x05, 0x21, 0xb0, 0x69, 0x04, 0xf2, 0x83, 0x0b,
         0x44, 0xc7, 0xe9, 0xe1, 0x05, 0x13, 0xd1, 0xd8, 0x88, 0xcc, 0x4a, 0x05, 0x11, 0xd8, 0x88, 0xff},
        {0x04, 0x01, 0x03, 0x2e, 0x83, 0x84, 0xb0, 0x42, 0xc2, 0xff, 0x05, 0xdb, 0x04, 0xf2,
         0x03, 0xae, 0xb1, 0x41, 0xe9, 0xc1, 0x05, 0x89, 0x0a, 0x00, 0xd0, 0xd8, 0xe8, 0x05,
         0x54, 0xc8, 0x04, 0x60, 0xc3, 0x04, 0x82, 0x04, 0x61, 0xc3, 0x04, 0x8c, 0xc2, 0xff},
        {0x03, 0x15, 0x04, 0xf2, 0x0e, 0xf8, 0x03, 0x15, 0x04, 0xf2, 0x0c, 0xf9, 0x03, 0x16, 0x04, 0xf2,
         0x0c, 0xfa, 0x03, 0x14, 0x04, 0xf2, 0x0f, 0xfb, 0x0c, 0xfc, 0x03, 0x25, 0x04, 0xf2, 0x0c, 0xff},
        {0x03, 0x26, 0x84, 0x05, 0xb0, 0x2e, 0xce, 0x49, 0xff, 0xb1,
         0x31, 0xb0, 0x2c, 0x2d, 0xce, 0x84, 0x81, 0xcd, 0x49, 0xff},
        {0x05, 0x05, 0xc0, 0xb1, 0x62, 0x83, 0x08, 0x05, 0x04, 0xf1, 0x05, 0xc0, 0x80, 0x06,
         0x05, 0xc1, 0x04, 0xf1, 0x05, 0xc2, 0x04, 0xf0, 0x03, 0xa4, 0x04, 0xef, 0xff},
        {0x05, 0xc0, 0xb1, 0x62, 0x83, 0x08, 0x05, 0x04, 0xf1, 0x05, 0xc0, 0x80, 0x06,
         0x05, 0xc1, 0x04, 0xf1, 0x05, 0xc2, 0x04, 0xf0, 0x03, 0xa4, 0x04, 0xef, 0xff},
        {0xb1, 0x5c, 0x04, 0xf2, 0x03, 0x9a, 0xff},
        {0x03, 0x1a, 0x84, 0x98, 0x03, 0x2e, 0x84, 0x94, 0x05, 0xdb, 0x04, 0xf2, 0x03, 0xae, 0xb1,
         0x41, 0xe9, 0xc5, 0x05, 0xc3, 0x05, 0x58, 0x05, 0xc0, 0x04, 0xf3, 0xb0, 0x48, 0xff},
        {0x03, 0x1a, 0x84, 0x92, 0x03, 0x2e, 0x84, 0x8e, 0xb1, 0x41, 0xe9, 0xc5,
         0x05, 0xc3, 0x05, 0x59, 0x05, 0xc0, 0x04, 0xf3, 0xb0, 0x48, 0xff},
        {0xb1, 0x32, 0x83, 0x81, 0xff, 0x05, 0xdb, 0x04, 0xf0, 0x3a, 0xb0, 0x5c, 0x04, 0xf2, 0x03, 0xb9,
         0xff},
        {0x04, 0x01, 0xb1, 0x72, 0x88, 0x02, 0x71, 0xed, 0x02, 0x80,
         0xee, 0xc2, 0xd0, 0x41, 0xe9, 0xd1, 0xd8, 0xb0, 0x88, 0xff},
        {0x04, 0x01, 0x05, 0x89, 0x0f, 0x27, 0xc5, 0x04, 0x84, 0xc5, 0xb1, 0x61, 0x05, 0x87, 0x88, 0x05, 0x30,
         0xff},
        {0x04, 0x01, 0x05, 0x89, 0x0f, 0x27, 0xc5, 0x04, 0x87, 0xc5, 0xb1, 0x61, 0x05, 0x87, 0x88, 0x05, 0x30,
         0xff},
        {0x04, 0x01, 0x05, 0x89, 0x0f, 0x27, 0xc5, 0x04, 0x88, 0xc5, 0xb1, 0x61, 0x05, 0x87, 0x88, 0x05, 0x30,
         0xff},
        {0xb1, 0x32, 0x83, 0xd5, 0x05, 0xd1, 0xb0, 0x64, 0x05, 0xcf, 0x04, 0xf8, 0x03,
         0x81, 0x05, 0x89, 0x00, 0x00, 0xcd, 0x04, 0x92, 0x04, 0x93, 0x80, 0x0d, 0x83,
         0x0b, 0x05, 0xcb, 0x04, 0xf8, 0x3a, 0x05, 0xc0, 0x04, 0xf8, 0x03, 0x81, 0xff},
        {0x05, 0xc3, 0x04, 0xf2, 0x03, 0xb8, 0xff},
        {0x05, 0xc5, 0x04, 0xf2, 0x03, 0xb8, 0xff},
        {0x04, 0x1d, 0xc1, 0x05, 0x87, 0x88, 0x02, 0x63, 0xe2, 0xd8, 0x05,
         0x07, 0x01, 0x91, 0x05, 0xc1, 0x04, 0xf2, 0x0c, 0xd0, 0xff},
        {0xb1, 0x32, 0x83, 0x81, 0xff, 0x05, 0xdb, 0x04, 0xf0, 0x3a, 0xb0, 0x5c, 0x04, 0xf2, 0x03, 0xb8,
         0xff},
        {0x04, 0x01, 0xb1, 0x61, 0x05, 0x87, 0x88, 0x04, 0x8d, 0x07, 0x24, 0x88, 0x04, 0x24, 0xea, 0x05, 0x89,
         0xdc, 0x05, 0xc2, 0xd1, 0x05, 0x22, 0xd4, 0x88, 0x05, 0x34, 0x02, 0x52, 0xd0, 0x05, 0x1b, 0xc4, 0x04,
         0x2d, 0xc2, 0x02, 0x63, 0xe2, 0x02, 0x61, 0xea, 0xe2, 0xd0, 0x05, 0x1e, 0x04, 0x88, 0xd4, 0xff},
        {0xb0, 0x05, 0x7c, 0x05, 0x02, 0x05, 0xb0, 0x82, 0x8c, 0x05, 0x7c, 0x05, 0x02,
         0x05, 0xb1, 0x82, 0x84, 0x2c, 0xce, 0x80, 0x02, 0x2d, 0xcd, 0x49, 0xff},
        {0x04, 0x01, 0x03, 0x22, 0x83, 0x84, 0xb0, 0x42, 0xc2, 0xff, 0x05, 0xdb, 0x04, 0xf2, 0x03, 0xa2,
         0xb1, 0x41, 0xe9, 0xc1, 0x05, 0x89, 0x0a, 0x00, 0xd0, 0xd8, 0xe8, 0x05, 0x57, 0xb0, 0x48, 0xff},
        {0x02, 0x08, 0xb4, 0x32, 0x05, 0xdc, 0x04, 0xf0, 0x3a, 0x04, 0x1e, 0x02, 0x46,
         0xc2, 0x05, 0x2a, 0xe0, 0xd4, 0x88, 0x05, 0xe2, 0x05, 0x07, 0x01, 0x97, 0x04,
         0xf2, 0x3a, 0x05, 0xc1, 0x04, 0xf2, 0xb0, 0x3a, 0x02, 0x41, 0xce, 0x4a, 0xff},
        {0x04, 0x03, 0xb1, 0x29, 0x9a, 0x03, 0x27, 0x83, 0x44, 0x05, 0xc0,
         0x80, 0x02, 0x05, 0xc4, 0x02, 0x42, 0xb0, 0x2b, 0x6f, 0x88},
    };
    return patterns;
}

// The arguments go straight to CString::Format and must fit the placeholders; a CString is passed
// as its GetString() pointer, as DecodeBlock does for the block name.
template <typename... Args> CString Text(const wchar_t* format, const Args&... args)
{
    CString text;
    text.Format(format, args...);
    return text;
}

// The downloaded algorithm's decoded code, or the code itself when its byte code matches no pattern.
int IdentifyDownloaded(int code)
{
    // Eight codes share one AdsCode variable. Code 0x93 is 0x13 past the first downloaded code, so
    // it is found in AdsCode_2, at table entry 3.
    const std::vector<BYTE> bytes =
        GetMeterLink().ReadVariableBytes(Text(L"AdsCode_%d", (code - kFirstDownloadedCode) >> 3));
    // The full size is required because the offset lookup and the length test below both count on
    // 256 bytes being there.
    if (bytes.size() != kAdsCodeBytes)
        return code;
    // The low three bits of the code pick one of the first eight bytes, which holds the start of
    // the algorithm within the same 256 bytes.
    const size_t offset = bytes[code & 7];
    if (offset == kNoOffset)
        return code;
    const auto& patterns = DownloadedPatterns();
    for (size_t i = 0; i < patterns.size(); ++i) {
        // The length test comes first so that memcmp stays inside the buffer: at offset 240 there
        // are 16 bytes left, and a longer pattern is skipped. The offset is below 0xFF here, so
        // the subtraction cannot wrap. Bytes after the pattern do not matter, and the first
        // matching pattern wins.
        if (patterns[i].size() <= kAdsCodeBytes - offset &&
            std::memcmp(bytes.data() + offset, patterns[i].data(), patterns[i].size()) == 0)
            return kFirstPatternCode + static_cast<int>(i);
    }
    // A code returned unchanged lies between 0x80 and 0xFF, which DecodeBlock reports as an
    // unknown algorithm.
    return code;
}

// Builds one block: the entry kinds of the tables, each reading its register by name.
class BlockBuilder
{
public:
    // Block and name set are held by reference, so both must outlive the builder; DecodeBlock
    // keeps it as a local for one block.
    BlockBuilder(ControlBlock& block, ControlBlock::NameSet& names) : m_block(block), m_names(names) {}

    void Describe(const wchar_t* name, const wchar_t* alias, bool source = false)
    {
        m_block.m_name = name;
        m_block.m_alias = alias;
        m_block.m_source = source ? 1 : 0;
    }
    void Input(const wchar_t* name, const CString& signal) { m_block.AddInput(CString(name), signal); }
    // A raw of 0 or more is used as given, which lets several fields of one register share a
    // single read. The default of -1 makes the register be read here. These entries are writable,
    // so the register name joins the set.
    void Channel(const CString& name, const CString& registerName, int32_t mask, int32_t shift,
                 const wchar_t* format, bool startAtOne, bool entryOnly = false, int32_t raw = -1)
    {
        m_block.AddChannelParam(m_names, name, CString(format), startAtOne, registerName, mask, shift,
                                raw >= 0 ? raw : Read(registerName), true, entryOnly);
    }
    // The shift passed on is 0, so the mask has to start at bit 0; fields higher up in a register
    // go through Choice or Channel.
    void Numeric(const wchar_t* name, const CString& registerName, int32_t mask, int32_t minimum,
                 int32_t maximum, double scale, const wchar_t* format, bool isSigned, bool writable)
    {
        m_block.AddNumericParam(m_names, CString(name), registerName, minimum, maximum, CString(format),
                                scale, mask, 0, Read(registerName), isSigned, writable);
    }
    // A field with no register: its raw value is given.
    void Constant(const wchar_t* name, int32_t raw, int32_t maximum, double scale, const wchar_t* format)
    {
        // The empty register name goes with a read-only entry, so nothing joins the name set. The
        // mask keeps the low eight bits of the raw value.
        m_block.AddNumericParam(m_names, CString(name), CString(), 0, maximum, CString(format), scale, 0xFF,
                                0, raw, false, false);
    }
    void Percent(const wchar_t* name, const CString& registerName)
    {
        Numeric(name, registerName, 0xFFFF, 0, kPercentMaximum, kPercentScale, L"%0.1f %%", false, true);
    }
    void Choice(const wchar_t* name, const CString& registerName, const wchar_t* choices, int32_t mask,
                int32_t shift)
    {
        m_block.AddChoiceParam(m_names, CString(name), registerName, CString(choices), mask, shift,
                               Read(registerName), true);
    }
    // The whole integer of a Resolution register, unsigned, as the scale of the setting it qualifies.
    double Resolution(const CString& registerName)
    {
        // The result is used as the scale of another entry: with a resolution of 10, a raw setting
        // of 80 stands for 800. Since an unreadable register reads as 0, the scale is then 0 too.
        return static_cast<double>(static_cast<uint32_t>(Read(registerName)));
    }

    void ChannelOutput(int r)
    {
        // The channel variable is shown in its own unit: scale 1 and unclamped, so the limit of
        // 100 does not apply.
        m_block.AddOutput(Text(L"CH_%d", r), Text(L"Chan_%d", r), false, 1.0, true, true);
    }
    void RegisterOutput(int x)
    {
        // Signed, so the readout runs from -100 to 100: RegData 16383 reads as 100.
        m_block.AddOutput(Text(L"Reg_%d", x), Text(L"RegData_%d", x), true, kPercentScale, false, true);
    }
    // The empty readout name makes AddOutput stop after recording the signal, so the block has no
    // level to show.
    void PlainOutput(const CString& signal) { m_block.AddOutput(signal, CString(), false, 0.0, false, true); }
    void LevelOutput(int r)
    {
        // The signal counts from 1 and the readout from 0: r = 0 gives "Out_1" with OutputLevel_0.
        // This readout is a display value, not a variable, hence the last argument; a level of 0.5
        // reads as 50.
        m_block.AddOutput(Text(L"Out_%d", r + 1), Text(L"OutputLevel_%d", r), false, kOutputLevelScale, false,
                          false);
    }

    void PRegSet(int x)
    {
        // RegPar0 and RegPar1 each carry two entries: a number in the low 15 bits and an invert
        // flag in bit 15. Raw 0x8064 in RegPar0 decodes as RDB 100 and InputInvert "invert". The
        // masks here and in the two choices below must stay disjoint.
        Numeric(L"RDB", Text(L"RegPar%d_%d", 0, x), 0x7FFF, 0, 32767, 1.0, L"%0.0f", false, true);
        Numeric(L"PRC", Text(L"RegPar%d_%d", 1, x), 0x7FFF, 0, 32767, 1.0, L"%0.0f", false, true);
        Percent(L"Offset", Text(L"RegPar%d_%d", 2, x));
        Choice(L"InputInvert", Text(L"RegPar%d_%d", 0, x), L"no|invert", 0x8000, 15);
        Choice(L"DemandInvert", Text(L"RegPar%d_%d", 1, x), L"no|invert", 0x8000, 15);
    }
    // Four "In %d" channel entries from the nibbles of one register; the last two entry only when asked.
    void FourNibbleInputs(const CString& registerName, bool lastTwoEntryOnly)
    {
        // Read once, so that the four nibbles come from the same register value.
        const int32_t raw = Read(registerName);
        // Raw 0x4321 gives Reg_1, Reg_2, Reg_3 and Reg_4 for In 1 to In 4. A nibble of 0 is "N/C"
        // and adds no input.
        for (int i = 0; i < 4; ++i)
            Channel(Text(L"In %d", i + 1), registerName, 0xF << (4 * i), 4 * i, L"Reg_%d", true,
                    lastTwoEntryOnly && i >= 2, raw);
    }
    void OutputConfiguration(int r)
    {
        const CString registerName = Text(L"HWOutConfig_%d", r);
        // The output number decides which bits mean something. Outputs 0 and 1 choose among four
        // modes in bits 1 and 2, output 3 between two in bit 1, and output 2 has the inversion
        // alone. Above 3 there are no entries. For output 0, raw 0x84 gives item 2, "Dig 2..10v",
        // and "Inverted".
        if (r <= 1)
            Choice(L"HwConfig", registerName, L"Dig 0..10v|Lin 0..10v|Dig 2..10v|Lin 2..10v", 0x06, 1);
        else if (r == 3)
            Choice(L"HwConfig", registerName, L"Digital|PWM", 0x02, 1);
        if (r <= 3)
            Choice(L"DigitalInv", registerName, L"Normal|Inverted", 0x80, 7);
    }

private:
    // A register that cannot be read decodes from 0, which is what the link reads for it.
    static int32_t Read(const CString& registerName) { return GetMeterLink().ReadVariableInt(registerName); }

    ControlBlock& m_block;
    ControlBlock::NameSet& m_names;
};

// Fills the block for a code below 0x80. What r and c select depends on the code: channels,
// registers, digital signals or parameter sets. Some cases add nothing for certain values of c,
// which leaves a block that IsEmpty reports as empty. The slot serves to name the algorithm
// register.
void DecodeBuiltIn(BlockBuilder& b, ControlBlock& block, int code, int r, int c, int slot)
{
    // Some blocks offer the channel nibbles of this register as writable entries. They decode them
    // from the register itself instead of using r and c, so that a changed input has a register
    // and a mask to be written with.
    const CString algorithmRegister = Text(L"XAlg_%d", slot);
    switch (code) {
    case 0x01:
    case 0x15:
        // Any channel index other than 3 leaves the block without entries or signals.
        if (c == 3) {
            b.Describe(L"TEMP", L":TEMP", true);
            b.ChannelOutput(r);
        }
        break;
    case 0x04:
    case 0x06:
        if (c == 0) {
            b.Describe(L"CO2", L":CO2", true);
            b.ChannelOutput(r);
        }
        break;
    case 0x07:
        // The name holds a line break and its own number c, so m_keepName stops DecodeBlock from
        // putting the block index in front. The signal number comes from r.
        block.m_name = Text(L"DIG\nSW%d", c);
        block.m_keepName = 1;
        block.m_source = 1;
        b.PlainOutput(Text(L"#%d", r));
        break;
    case 0x1A:
        b.Describe(L"Filter w Hyst", L":Flt");
        b.Input(L"Input", Text(L"CH_%d", c));
        // Steps of a quarter: raw 40 shows as 10.0.
        b.Numeric(L"Hysteres", Text(L"CountPar_%d", r), 0xFFFF, 0, 32767, 0.25, L"%0.1f", false, true);
        b.ChannelOutput(r);
        break;
    case 0x20:
        b.Describe(L"PRegulator", L":PReg");
        // Numbering starts at 0, so nibble 0 is the real channel CH_0 and the choice adds an input
        // for every value.
        b.Channel(CString(L"Input"), algorithmRegister, 0x0F, 0, L"CH_%d", false);
        b.PRegSet(r);
        b.RegisterOutput(r);
        break;
    case 0x21:
    case 0x22:
    case 0x33:
    case 0x34: {
        // Both nibbles of the algorithm register pick channels here, which leaves none for a
        // register index. The code itself fixes it: 0x21 uses register 12, 0x22 uses 13, 0x33 uses
        // 14 and 0x34 uses 15.
        const int x = code == 0x21 ? 12 : code == 0x22 ? 13 : code == 0x33 ? 14 : 15;
        b.Describe(L"ChanSPtPreg", L":PReg");
        b.Channel(CString(L"Input"), algorithmRegister, 0xF0, 4, L"CH_%d", false);
        b.Channel(CString(L"Setpoint"), algorithmRegister, 0x0F, 0, L"CH_%d", false);
        b.PRegSet(x);
        b.RegisterOutput(x);
        break;
    }
    case 0x24:
        b.Describe(L"SpaceTempPRegulator", L":PReg");
        // The measured input is fixed to channel 4; the low nibble selects the setpoint channel,
        // and r is free to number the register.
        b.Input(L"Input", CString(L"CH_4"));
        b.Channel(CString(L"Setpoint"), algorithmRegister, 0x0F, 0, L"CH_%d", false);
        b.PRegSet(r);
        b.RegisterOutput(r);
        break;
    case 0x2A:
        b.Describe(L"ForcingDemand", L":FDem");
        b.Input(L"Switch", Text(L"#%d", c));
        b.Percent(L"Value at 0", Text(L"RegPar%d_%d", 0, r));
        b.Percent(L"Value at 1", Text(L"RegPar%d_%d", 1, r));
        b.RegisterOutput(r);
        break;
    case 0x35:
        b.Describe(L"SumOf4", L": +");
        // One register packs the four input numbers, a nibble each.
        b.FourNibbleInputs(Text(L"RegPar%d_%d", 2, r), false);
        b.RegisterOutput(r);
        break;
    case 0x37: {
        const CString registerName = Text(L"RegPar%d_%d", 2, r);
        const int32_t raw = GetMeterLink().ReadVariableInt(registerName);
        // Equal bytes select among two inputs by one address line; different bytes use all four.
        const bool twoInputs = (raw & 0xFF) == ((raw >> 8) & 0xFF);
        b.Describe(L"SwitchOf4", L":Sw");
        b.FourNibbleInputs(registerName, twoInputs);
        // The lower address line is the higher signal number: with c = 2, Address0 is "#3" and
        // Address1, when used, is "#2".
        b.Input(L"Address0", Text(L"#%d", c + 1));
        if (!twoInputs)
            b.Input(L"Address1", Text(L"#%d", c));
        b.RegisterOutput(r);
        break;
    }
    case 0x3B:
        b.Describe(L"Comp2Lev", L":Cmp");
        b.Input(L"Input", Text(L"CH_%d", c));
        // Both thresholds are signed 16-bit values: raw 0xFFF6 is -10. The hysteresis below uses
        // the full unsigned range.
        b.Numeric(L"CmpA Tresh", Text(L"RegPar%d_%d", 0, r), 0xFFFF, -32768, 32767, 1.0, L"%0.0f", true,
                  true);
        b.Numeric(L"CmpB Tresh", Text(L"RegPar%d_%d", 1, r), 0xFFFF, -32768, 32767, 1.0, L"%0.0f", true,
                  true);
        b.Numeric(L"Hysteres", Text(L"RegPar%d_%d", 2, r), 0xFFFF, 0, 65535, 1.0, L"%0.0f", false, true);
        // The signal is a register like those of RegisterOutput, but it is added without a
        // percentage readout.
        b.PlainOutput(Text(L"Reg_%d", r));
        break;
    case 0x47:
    case 0x4A:
    case 0x4C:
        b.Describe(L"MaxOf4 Output Adjust", L":Max");
        // The two indexes part ways here: c names the register holding the four inputs, while r
        // names the limits, the output configuration and the output.
        b.FourNibbleInputs(Text(L"CountPar_%d", c), false);
        b.Percent(L"MinLimit", Text(L"RegPar%d_%d", 0, r));
        b.Percent(L"MaxLimit", Text(L"RegPar%d_%d", 1, r));
        b.OutputConfiguration(r);
        // The three codes differ in their digital inputs: 0x47 has the minimum-limit input, 0x4A
        // has that and the hold input, and 0x4C has neither.
        if (code != 0x4C)
            b.Input(L"SetMinLimitTo0", CString(L"#6"));
        if (code == 0x4A)
            b.Input(L"HoldOutput", CString(L"#14"));
        b.LevelOutput(r);
        break;
    case 0x5A: {
        // The registers of this block are fixed and do not depend on c. The resolution is shown
        // read-only and scales the correction, while the setting keeps a scale of 1.
        const CString resolution = Text(L"bPar_%d", 15);
        b.Describe(L"SP", L"", true);
        b.Numeric(L"Resolution", resolution, 0xFF, 0, 255, 1.0, L"%0.0f", false, false);
        b.Numeric(L"Local correction", Text(L"bPar_%d", 7), 0xFF, -128, 127, b.Resolution(resolution),
                  L"%0.0f", true, true);
        b.Numeric(L"Setting", Text(L"wPar_%d", 10), 0xFFFF, 0, 65535, 1.0, L"%0.0f", false, false);
        b.ChannelOutput(r);
        break;
    }
    case 0x5C: {
        // Resolution and setting sit in neighbouring registers, c and c + 1. The resolution is
        // read-only here, and the setting can be written.
        const CString resolution = Text(L"bPar_%d", c);
        b.Describe(L"SetPoint", L":SPt");
        b.Numeric(L"Resolution", resolution, 0xFF, 0, 255, 1.0, L"%0.0f", false, false);
        b.Numeric(L"Setting", Text(L"bPar_%d", c + 1), 0xFF, 0, 255, b.Resolution(resolution), L"%0.0f",
                  false, true);
        b.ChannelOutput(r);
        break;
    }
    case 0x69:
        // A slot the firmware uses internally: nothing to show.
        break;
    default:
        // The exception is a CString, so a caller has to catch that type. Nothing has been added
        // to the block by then; DecodeBlock has set its index.
        throw Text(L"Unsuported algorithm: 0x%02X", code);
    }
}

// Fills the block for a matched pattern; the case labels are 0x100 plus the position in
// DownloadedPatterns and must follow that list.
void DecodeDownloaded(BlockBuilder& b, int decoded, int r, int c)
{
    switch (decoded) {
    case 0x100:
        b.Describe(L"Filter", L":Flt");
        b.Input(L"Input", Text(L"CH_%d", c));
        b.Numeric(L"Change limit", Text(L"CountPar_%d", r), 0xFFFF, 0, 65535, 0.25, L"%0.1f", false, true);
        // This value sits in no register: raw 1 at a scale of 0.0625 is shown as a fixed entry
        // that cannot be written.
        b.Constant(L"Filter frac val", 1, 32767, 0.0625, L"%0.3f");
        b.ChannelOutput(r);
        break;
    case 0x101:
    // Two different byte patterns lead to the same block layout.
    case 0x115:
        b.Describe(L"Filter", L":Flt");
        b.Input(L"Disable/Clk", CString(L"#14"));
        b.Input(L"Input", Text(L"CH_%d", c));
        b.ChannelOutput(r);
        break;
    case 0x102:
        b.Describe(L"AlrOut", L":AlOt");
        // The inputs and the output of this block are fixed signals, so neither r nor c is used.
        b.Input(L"DIG1ACT", CString(L"#5"));
        b.Input(L"TempAlrm l/h", CString(L"Reg_4"));
        b.Input(L"8hrs alarm", CString(L"Reg_6"));
        b.Input(L"CO2 alarm", CString(L"Reg_5"));
        b.PlainOutput(CString(L"Out_AlrmStat"));
        break;
    case 0x103:
        b.Describe(L"Select Value", L":Sel");
        b.Input(L"Set C", CString(L"#6"));
        b.Input(L"Select A/B", Text(L"Reg_%d", c));
        // The three values use the percent scale but accept the whole 16-bit range, so the upper
        // limit is about 400 % where Percent would stop at 100 %.
        b.Numeric(L"Value A", Text(L"RegPar%d_%d", 0, r), 0xFFFF, 0, 65535, kPercentScale, L"%0.1f %%", false,
                  true);
        b.Numeric(L"Value B", Text(L"RegPar%d_%d", 1, r), 0xFFFF, 0, 65535, kPercentScale, L"%0.1f %%", false,
                  true);
        b.Numeric(L"Value C", Text(L"RegPar%d_%d", 2, r), 0xFFFF, 0, 65535, kPercentScale, L"%0.1f %%", false,
                  true);
        b.RegisterOutput(r);
        break;
    case 0x109:
        // This block adds an input and no output, so m_outputs stays empty.
        b.Describe(L"Edge det", L":Edg");
        b.Input(L"Input", Text(L"#%d", c));
        break;
    case 0x10A: {
        const CString resolution = Text(L"bPar_%d", 1);
        b.Describe(L"TAdjust", L":TAd");
        b.Numeric(L"Resolution", resolution, 0xFF, -128, 127, 1.0, L"%0.0f", true, false);
        b.Numeric(L"Setting", Text(L"bPar_%d", 0), 0xFF, -128, 127, b.Resolution(resolution), L"%0.0f", true,
                  true);
        b.Input(L"Input", Text(L"CH_%d", c));
        b.ChannelOutput(r);
        break;
    }
    case 0x10B:
    case 0x10C:
    case 0x10D:
        // Channel index 3 is named as the temperature; for any other index the number itself is
        // shown as the fixed "Source" entry.
        if (c == 3) {
            b.Describe(L"TEMP", L":TEMP", true);
        } else {
            b.Describe(L"oTmp", L":oTmp", true);
            b.Constant(L"Source", c, 255, 1.0, L"%0.0f");
        }
        b.ChannelOutput(r);
        break;
    case 0x113:
        b.Describe(L"CO", L":CO");
        b.ChannelOutput(r);
        break;
    default:
        // The remaining patterns are helper routines of other blocks: nothing to show.
        break;
    }
}

} // namespace

void J58BlockCtrl::DecodeBlock(ControlBlock& block, ControlBlock::NameSet& names, int32_t index, int32_t v,
                               int slot) const
{
    // Splits the algorithm value into its three fields: 0x2035 gives code 0x20, r = 3 and c = 5, a
    // PRegulator with its parameters in RegPar0_3 to RegPar2_3 and its output on Reg_3.
    const int code = (v >> 8) & 0xFF;
    const int r = (v >> 4) & 0xF;
    const int c = v & 0xF;
    // Built-in codes are taken as they are; codes from 0x80 cost a read of the meter's algorithm
    // bytes.
    const int decoded = code >= kFirstDownloadedCode ? IdentifyDownloaded(code) : code;
    block.m_index = index;
    BlockBuilder builder(block, names);
    // The pattern codes must be tested first, since they also lie above 0x80. What is left from
    // 0x80 up is a downloaded code that matched no pattern, and the text names that original code.
    if (decoded >= kFirstPatternCode)
        DecodeDownloaded(builder, decoded, r, c);
    else if (decoded >= kFirstDownloadedCode)
        throw Text(L"Unknown algorithm: 0x%02X", code);
    else
        DecodeBuiltIn(builder, block, decoded, r, c, slot);
    // Index 4 turns "PRegulator" into "4: PRegulator". A block for which nothing was decoded also
    // gets its number here, so its name is not empty; IsEmpty, which looks at entries and signals,
    // still tells it apart.
    if (!block.m_keepName)
        block.m_name = Text(L"%d: %s", index, block.m_name.GetString());
}
