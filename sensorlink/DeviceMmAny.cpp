// CDeviceMmAny. Sections: construction, evaluation scope, display values, variables, writes and
// reads, building.
#include "sensorlink/DeviceMmAny.h"

#include "sensorlink/LinkUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Keeps a memory map's bytes, the variables laid over them and the value list entries used by
// expressions in step. The image in m_initialReadRange is the reference: ApplyReadData carries it
// to the variables and, for bound scalars, to their entries. A set expression moves entries or
// array bytes, CollectChangedVariables turns the differences into a write, and QueueWrite puts
// that into the image at once and into the queue behind TakePendingWrite. The earlier bytes are
// kept until ForgetWritesMade, so that DropWrites can restore them. BindVariables has to run
// first, since unbound variables are left out of set values.
const CString kScrVariableName = L"SCR";
constexpr BYTE kRamKind = 0;

// One pointer per thread, so maps evaluated on different threads do not see each other. It is null
// outside an evaluation, which the array functions report as a failed lookup.
thread_local CDeviceMmAny* t_evaluatingMap = nullptr;

} // namespace

// ---- Construction ----

CDeviceMmAny::CDeviceMmAny(const CString& vendorName, const CString& productCode)
{
    m_valueList.AddDefaultValues();
    // StoreArguments looks up x, y and z by name before each set expression runs and fails when
    // one is missing, so they are created here with the map.
    m_valueList.Add("x", 0.0, false);
    m_valueList.Add("y", 0.0, false);
    m_valueList.Add("z", 0.0, false);
    // Gives expressions, by name, the same number that PrepareWrite lets through outside the
    // limits for a value with m_noval set.
    m_valueList.Add("noVal", kNoValue, true);
    if (!vendorName.IsEmpty())
        m_variables.emplace(L"VendorName", CVariable(vendorName));
    if (!productCode.IsEmpty())
        m_variables.emplace(L"ProductCode", CVariable(productCode));
}

CDeviceMmAny::~CDeviceMmAny() = default;

// ---- Evaluation scope ----

// Marks this map as the one whose expressions the thread evaluates, for the array functions.
class CDeviceMmAny::CEvaluationScope
{
public:
    // The previous map is remembered rather than null, so scopes can nest. The destructor restores
    // it also when an expression throws, as the array functions do on a failed lookup.
    explicit CEvaluationScope(CDeviceMmAny* map) : m_previous(t_evaluatingMap) { t_evaluatingMap = map; }
    ~CEvaluationScope() { t_evaluatingMap = m_previous; }
    CEvaluationScope(const CEvaluationScope&) = delete;
    CEvaluationScope& operator=(const CEvaluationScope&) = delete;

private:
    CDeviceMmAny* m_previous;
};

CDeviceMmAny* CDeviceMmAny::GetEvaluatingMap()
{
    return t_evaluatingMap;
}

double CDeviceMmAny::Evaluate(Expr::Expression& expression)
{
    CEvaluationScope scope(this);
    return expression.Evaluate();
}

// ---- Display values ----

bool CDeviceMmAny::GetDisplayValue(const CString& name, CMeasData& value)
{
    const auto found = m_displayValues.find(name);
    if (found == m_displayValues.end()) {
        // An unknown name clears the read result in the caller's object, so a result from an
        // earlier call is not taken for a current one.
        value.ClearReadResult();
        return false;
    }
    CEvaluationScope scope(this);
    value = found->second.MakeEvaluatedCopy();
    return true;
}

void CDeviceMmAny::GetDisplayValues(std::vector<CMeasData>& values)
{
    values.clear();
    CEvaluationScope scope(this);
    for (const auto& [name, value] : m_displayValues) {
        if (value.m_display != 0)
            values.push_back(value.MakeEvaluatedCopy());
    }
}

void CDeviceMmAny::GetDisplayValuesByProp(std::vector<CMeasData>& values, const CString& prop)
{
    values.clear();
    // Without this check an empty prop would match each value that has no prop.
    if (prop.IsEmpty())
        return;
    CEvaluationScope scope(this);
    for (const auto& [name, value] : m_displayValues) {
        if (value.m_prop == prop)
            values.push_back(value.MakeEvaluatedCopy());
    }
}

// The arguments go into x, y and z and the set expression runs; every bound writable variable it
// moved by more than the tolerance (a scalar) or whose bytes it changed (an array, through the
// array functions) becomes part of one write. Afterwards the value list again holds what the
// variables hold, so a value moved within the tolerance does not show a number the meter never got.
// A refused or failing write leaves the variables as they were and queues nothing.
bool CDeviceMmAny::SetValue(const CString& name, double x, double y, double z)
{
    CRange write;
    bool scr = false;
    const bool refused = PrepareWrite(name, x, y, z, write, scr).IsRefused();
    if (!refused)
        QueueWrite(write, scr, name);
    // Needed on both paths. After a refusal the image still holds the old bytes, so the moved
    // entries go back; after QueueWrite it already holds the new ones, so the written values stay
    // and just the moves within the tolerance are undone.
    ResetVariablesToImage();
    return !refused;
}

CWriteRefusal CDeviceMmAny::CheckValue(const CString& name, double x, double y, double z)
{
    CRange write;
    bool scr = false;
    const CWriteRefusal refusal = PrepareWrite(name, x, y, z, write, scr);
    // The check runs the real set expression, so its effects on entries and arrays have to be
    // undone even when nothing was refused.
    ResetVariablesToImage();
    return refusal;
}

CWriteRefusal CDeviceMmAny::PrepareWrite(const CString& name, double x, double y, double z, CRange& write,
                                         bool& scr)
{
    CWriteRefusal refusal;
    const auto found = m_displayValues.find(name);
    if (found == m_displayValues.end()) {
        refusal.m_reason = CWriteRefusal::Reason::kUnknown;
        return refusal;
    }
    const CMeasData& value = found->second;
    if (value.m_settable == 0) {
        refusal.m_reason = CWriteRefusal::Reason::kNotSettable;
        return refusal;
    }
    // x is always checked; y and z carry parts of some values (a pair's second level, a misc
    // parameter's number) and are checked where the set expression uses them.
    const double arguments[] = {x, y, z};
    // Bit i of the mask stands for argument i, in the order x, y, z.
    const BYTE checked = value.m_setArguments | CMeasData::kArgumentX;
    for (int i = 0; i < 3; ++i) {
        const double argument = arguments[i];
        const bool inLimits = value.m_minimum <= argument && argument <= value.m_maximum;
        // An argument is passed over when its bit is clear, when it lies in the limits, or when it
        // is kNoValue and the value allows that. A NaN fails both limit comparisons and so does
        // not count as inside.
        if ((checked & (1 << i)) == 0 || inLimits || (value.m_noval != 0 && argument == kNoValue))
            continue;
        refusal.m_reason = CWriteRefusal::Reason::kOutOfRange;
        refusal.m_argument = i;
        refusal.m_value = argument;
        refusal.m_minimum = value.m_minimum;
        refusal.m_maximum = value.m_maximum;
        refusal.m_unit = value.m_unit;
        // Probed inside the limits, where the set expression is meant to run.
        const double inside = std::min(std::max(argument, value.m_minimum), value.m_maximum);
        // Narrows the reported range to what the registers can hold. With limits 0 to 100000 and
        // an unsigned two-byte register set to x * 10, the report says 0 to 6553.5. If no register
        // follows the argument, the limits stay as they are.
        CutToHeldRange(value, arguments, i, inside, CString(), refusal.m_minimum, refusal.m_maximum);
        // The probes left their own numbers in the entries and perhaps in array bytes.
        ResetVariablesToImage();
        return refusal;
    }
    if (!StoreArguments(arguments)) {
        refusal.m_reason = CWriteRefusal::Reason::kNotSettable;
        return refusal;
    }
    if (!EvaluateSet(value)) {
        refusal.m_reason = CWriteRefusal::Reason::kFailed;
        return refusal;
    }
    // Both callers reset the variables afterwards, so the moved entries can stay in place here for
    // DescribeInFieldTerms.
    refusal = CollectChangedVariables(write, scr);
    if (refusal.m_reason == CWriteRefusal::Reason::kTooWide)
        DescribeInFieldTerms(value, arguments, refusal);
    return refusal;
}

bool CDeviceMmAny::StoreArguments(const double (&arguments)[3])
{
    const char* const argumentNames[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        double* entry = m_valueList.GetAddress(argumentNames[i]);
        if (entry == nullptr)
            return false;
        *entry = arguments[i];
    }
    return true;
}

bool CDeviceMmAny::EvaluateSet(const CMeasData& value)
{
    CEvaluationScope scope(this);
    return value.EvaluateSet();
}

// The user knows the field, not the register behind it: the refusal names the first argument the
// refused register follows on a straight line, with the range of it that every register so moved
// holds, within the value's limits. A register that follows no argument so keeps the refusal in the
// register's own terms.
void CDeviceMmAny::DescribeInFieldTerms(const CMeasData& value, const double (&arguments)[3],
                                        CWriteRefusal& refusal)
{
    const BYTE checked = value.m_setArguments | CMeasData::kArgumentX;
    for (int i = 0; i < 3; ++i) {
        double lowest = -std::numeric_limits<double>::max(), highest = std::numeric_limits<double>::max();
        // The first cut looks at the refused register alone, to find out whether this argument
        // drives it at all. If not, the next argument is tried.
        if ((checked & (1 << i)) == 0 ||
            !CutToHeldRange(value, arguments, i, arguments[i], refusal.m_variable, lowest, highest))
            continue;
        // The second cut takes in the other registers that follow the argument. Its result can be
        // ignored: on failure the range from the first cut stands.
        CutToHeldRange(value, arguments, i, arguments[i], CString(), lowest, highest);
        // The value's limits are applied only if they overlap the held range; otherwise the
        // minimum could end up above the maximum.
        if (std::max(lowest, value.m_minimum) <= std::min(highest, value.m_maximum)) {
            lowest = std::max(lowest, value.m_minimum);
            highest = std::min(highest, value.m_maximum);
        }
        refusal.m_inFieldTerms = true;
        refusal.m_argument = i;
        refusal.m_value = arguments[i];
        refusal.m_minimum = lowest;
        refusal.m_maximum = highest;
        refusal.m_unit = value.m_unit;
        return;
    }
}

// The set expression runs with the argument at the probe, one above it and at zero; a writable
// register that moves on a straight line with it holds the argument's range between the integers
// its storage holds, and lowest and highest are cut to that range for each such register (only the
// named one, when a name is given). False, with the range as it was, when no register follows the
// argument so or the cut would leave nothing.
bool CDeviceMmAny::CutToHeldRange(const CMeasData& value, const double (&arguments)[3], int argument,
                                  double probe, const CString& only, double& lowest, double& highest)
{
    // How far a register may stray from the line, relative to its value.
    constexpr double kLineTolerance = 1e-9;
    struct Register
    {
        const CVariable* variable;
        const double* entry;
        double at[3];
    };
    std::vector<Register> registers;
    for (const auto& [name, variable] : m_variables) {
        if ((!only.IsEmpty() && name != only) || variable.m_writable == 0 || variable.m_bound == 0 ||
            !variable.IsScalar())
            continue;
        // The pointers stay usable through the probes, because these change numbers in the value
        // list and add no entries or variables.
        if (const double* entry = ValueEntry(name))
            registers.push_back({&variable, entry, {}});
    }
    // Two neighbouring points give the slope, and the point at zero both gives the intercept and
    // tests that the line is straight.
    const double probes[3] = {probe, probe + 1.0, 0.0};
    for (int p = 0; p < 3; ++p) {
        double moved[3] = {arguments[0], arguments[1], arguments[2]};
        moved[argument] = probes[p];
        // Each probe starts from the held state. An expression that builds on a register's present
        // value, or an array_add, would otherwise pile up over the three runs.
        ResetVariablesToImage();
        if (!StoreArguments(moved) || !EvaluateSet(value))
            return false;
        for (Register& reg : registers)
            reg.at[p] = *reg.entry;
    }
    double cutLowest = lowest, cutHighest = highest;
    bool followed = false;
    for (const Register& reg : registers) {
        const double atProbe = reg.at[0], slope = reg.at[1] - reg.at[0], atZero = reg.at[2];
        // A slope of zero means the register ignores the argument. For a register set to x * x and
        // a probe of 3, the values are 9, 16 and 0: the slope 7 predicts 21 at the probe, not 9,
        // so the register is passed over.
        if (slope == 0.0 || !std::isfinite(slope) ||
            std::fabs(atZero + slope * probe - atProbe) > kLineTolerance * std::max(1.0, std::fabs(atProbe)))
            continue;
        // Solves the line for the argument at both ends of the storage. A falling line, such as
        // 100 - x, gives the ends in reverse order, hence the swap.
        double low = (reg.variable->StorageMinimum() - atZero) / slope;
        double high = (reg.variable->StorageMaximum() - atZero) / slope;
        if (low > high)
            std::swap(low, high);
        cutLowest = std::max(cutLowest, low);
        cutHighest = std::min(cutHighest, high);
        followed = true;
    }
    // The cut is built in local copies, so the caller's range is untouched when the result would
    // be empty.
    if (!followed || cutLowest > cutHighest)
        return false;
    lowest = cutLowest;
    highest = cutHighest;
    return true;
}

CWriteRefusal CDeviceMmAny::CollectChangedVariables(CRange& write, bool& scr) const
{
    scr = false;
    for (const auto& [name, variable] : m_variables) {
        if (variable.m_writable == 0 || variable.m_bound == 0)
            continue;
        CRange change;
        if (variable.IsScalar()) {
            const double* entry = ValueEntry(name);
            // The comparison is negated so that a NaN entry, for which it is false, counts as
            // unchanged and does not reach the conversion to an integer.
            if (entry == nullptr || !(std::fabs(variable.GetScalar() - *entry) > kWriteTolerance))
                continue;
            // Rounds to the nearest integer, with a half going towards zero: 2.5 becomes 2, 2.6
            // becomes 3 and -2.6 becomes -3.
            const double integer = std::trunc(*entry + std::copysign(0.4999, *entry));
            if (!(variable.StorageMinimum() <= integer && integer <= variable.StorageMaximum())) {
                // Returning here abandons changes already added to the write, so callers must not
                // queue it after a refusal.
                CWriteRefusal refusal;
                refusal.m_reason = CWriteRefusal::Reason::kTooWide;
                refusal.m_variable = name;
                refusal.m_integer = integer;
                refusal.m_minimum = variable.StorageMinimum();
                refusal.m_maximum = variable.StorageMaximum();
                return refusal;
            }
            // An unsigned 4-byte integer beyond the signed range goes out as its bit pattern.
            change = variable.MakeWriteRange(
                static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(integer))));
        } else if (variable.IsArray() && variable.m_address != CVariable::kNoAddress) {
            const CRange block = variable.GetRange();
            // Array functions change the variable's own bytes, not an entry, so the image is what
            // shows a difference. One changed element sends the whole array.
            const auto& [start, length] = *block.GetBlocks().begin();
            if (variable.m_data != m_initialReadRange.GetData(start, length))
                change = variable.GetDataRange();
        }
        if (!change.IsEmpty()) {
            write.Add(change);
            // One changed variable with m_scr set is enough to put the SCR writes around the whole
            // combined write.
            scr = scr || variable.m_scr != 0;
        }
    }
    return CWriteRefusal();
}

void CDeviceMmAny::ResetVariablesToImage()
{
    for (auto& [name, variable] : m_variables) {
        if (variable.m_bound == 0)
            continue;
        if (variable.IsScalar()) {
            // A scalar's own bytes are not touched by set expressions, which move its entry, so
            // they serve as the source. An array's bytes are what changes, so they come from the
            // image.
            if (double* entry = ValueEntry(name))
                *entry = variable.GetScalar();
        } else if (variable.IsArray() && variable.m_address != CVariable::kNoAddress) {
            const CRange block = variable.GetRange();
            const auto& [start, length] = *block.GetBlocks().begin();
            variable.m_data = m_initialReadRange.GetData(start, length);
        }
    }
}

// ---- Variables ----

const CVariable* CDeviceMmAny::FindVariable(const CString& name) const
{
    const auto found = m_variables.find(name);
    return found == m_variables.end() ? nullptr : &found->second;
}

// The value list is keyed by 8-bit text, the variables by CString. The result is null when no
// entry has the name, and writing through it changes what expressions see.
double* CDeviceMmAny::ValueEntry(const CString& name) const
{
    return m_valueList.GetAddress(TextToAnsi(name));
}

bool CDeviceMmAny::HasVariable(const CString& name) const
{
    return FindVariable(name) != nullptr;
}

bool CDeviceMmAny::IsIntegerVariable(const CString& name) const
{
    const CVariable* variable = FindVariable(name);
    return variable != nullptr && variable->IsScalar();
}

bool CDeviceMmAny::GetVariableWritable(const CString& name, bool& writable) const
{
    const CVariable* variable = FindVariable(name);
    writable = false;
    // The return value says whether the name is a scalar, and writable says whether it can be set;
    // an unknown name and a read-only one differ in the return value.
    if (variable == nullptr || !variable->IsScalar())
        return false;
    writable = variable->m_writable != 0;
    return true;
}

int32_t CDeviceMmAny::GetVariableInt(const CString& name) const
{
    const CVariable* variable = FindVariable(name);
    // The 0 given for an unknown, non-scalar or incomplete variable looks the same as a stored 0;
    // callers that must tell them apart need another query.
    if (variable == nullptr || !variable->IsScalar() || !variable->IsComplete())
        return 0;
    return BytesToInt(variable->m_data, variable->m_signed != 0, 0, variable->m_elementLength);
}

std::vector<BYTE> CDeviceMmAny::GetVariableBytes(const CString& name) const
{
    const CVariable* variable = FindVariable(name);
    return variable == nullptr ? std::vector<BYTE>() : variable->m_data;
}

CString CDeviceMmAny::GetVariableText(const CString& name) const
{
    const CVariable* variable = FindVariable(name);
    return variable == nullptr ? CString() : variable->GetText();
}

CRange CDeviceMmAny::GetVariableRange(const CString& name) const
{
    const CVariable* variable = FindVariable(name);
    return variable == nullptr ? CRange() : variable->GetRange();
}

// An expression hands over a reference to a value list entry, not a name, so the array is
// recognised by the address of that entry. The number stored there plays no part.
CVariable* CDeviceMmAny::FindArrayVariable(const double* valueAddress)
{
    if (valueAddress == nullptr)
        return nullptr;
    for (const std::string& arrayName : m_arrayNames) {
        if (m_valueList.GetAddress(arrayName) != valueAddress)
            continue;
        const auto found = m_variables.find(AnsiToText(arrayName));
        return found == m_variables.end() ? nullptr : &found->second;
    }
    return nullptr;
}

bool CDeviceMmAny::WriteVariableInt(const CString& name, int32_t value)
{
    if (CheckVariableInt(name, value).IsRefused())
        return false;
    // Not null here: the check above refuses a name that is unknown.
    const CVariable* variable = FindVariable(name);
    QueueWrite(variable->MakeWriteRange(value), variable->m_scr != 0, name);
    return true;
}

CWriteRefusal CDeviceMmAny::CheckVariableInt(const CString& name, int32_t value) const
{
    CWriteRefusal refusal;
    const CVariable* variable = FindVariable(name);
    if (variable == nullptr || !variable->IsScalar()) {
        refusal.m_reason = CWriteRefusal::Reason::kUnknown;
        return refusal;
    }
    if (variable->m_writable == 0) {
        refusal.m_reason = CWriteRefusal::Reason::kNotSettable;
        return refusal;
    }
    // Signed or unsigned, the bits above the element must all repeat its top bit or all be clear.
    const double lowest = -std::ldexp(1.0, 8 * variable->m_elementLength - 1);
    // For one byte the accepted range is -128 to 255, so -1 and 255 both pass while -129 and 256
    // are refused. Four-byte elements skip the test, as an int32_t always fits.
    const double highest = std::ldexp(1.0, 8 * variable->m_elementLength) - 1.0;
    if (variable->m_elementLength < 4 && (value < lowest || value > highest)) {
        refusal.m_reason = CWriteRefusal::Reason::kTooWide;
        refusal.m_variable = name;
        refusal.m_integer = value;
        refusal.m_minimum = variable->StorageMinimum();
        refusal.m_maximum = variable->StorageMaximum();
    }
    return refusal;
}

// ---- Writes and reads ----

void CDeviceMmAny::QueueWrite(const CRange& write, bool scr, const CString& name)
{
    if (write.IsEmpty())
        return;
    const CVariable* scrVariable = scr ? FindVariable(kScrVariableName) : nullptr;
    const uint32_t writeId = ++m_lastWriteId;
    // The old bytes have to be taken before the image is overwritten below; they are what
    // DropWrites restores.
    CRange before = write;
    before.CopyDataFrom(m_initialReadRange);
    m_unconfirmedWrites.push_back({writeId, name, std::move(before)});
    m_initialReadRange.CopyDataFrom(write);
    // The new value shows at once, before the write has been taken from the queue.
    ApplyReadData(write);
    // The open and close writes go directly around the data and carry the same id, so the three
    // count as one write until the last is taken. Without an SCR variable just the data is queued.
    if (scrVariable != nullptr) {
        if (CRange open = scrVariable->MakeWriteRange(kScrOpen); !open.IsEmpty())
            m_pendingWrites.push_back({std::move(open), writeId});
    }
    m_pendingWrites.push_back({write, writeId});
    if (scrVariable != nullptr) {
        if (CRange close = scrVariable->MakeWriteRange(kScrClose); !close.IsEmpty())
            m_pendingWrites.push_back({std::move(close), writeId});
    }
}

// Hands out the oldest queued range, keeping the order of open, data and close. With an empty
// queue the result is an empty range and writeId is left alone.
CRange CDeviceMmAny::TakePendingWrite(uint32_t* writeId)
{
    if (m_pendingWrites.empty())
        return CRange();
    CPendingWrite oldest = std::move(m_pendingWrites.front());
    m_pendingWrites.pop_front();
    if (writeId != nullptr)
        *writeId = oldest.writeId;
    return std::move(oldest.range);
}

// Gives up the saved bytes of writes that have no part left in the queue. If the data of write 7
// was taken but its close is still queued, write 7 stays and can be taken back.
void CDeviceMmAny::ForgetWritesMade()
{
    std::erase_if(m_unconfirmedWrites, [this](const CUnconfirmedWrite& write) {
        return std::none_of(
            m_pendingWrites.begin(), m_pendingWrites.end(),
            [&write](const CPendingWrite& pending) { return pending.writeId == write.writeId; });
    });
}

std::vector<CString> CDeviceMmAny::DropWrites(const std::vector<uint32_t>& writeIds)
{
    // The caller names the writes it has already taken from the queue; those still queued are
    // added below, since clearing the queue means they will not be sent.
    std::vector<uint32_t> dropped = writeIds;
    for (const CPendingWrite& pending : m_pendingWrites)
        dropped.push_back(pending.writeId);
    m_pendingWrites.clear();
    const auto isDropped = [&dropped](const CUnconfirmedWrite& write) {
        return std::find(dropped.begin(), dropped.end(), write.writeId) != dropped.end();
    };
    // Newest first: a value written twice gets back what the meter holds, not the first typed number.
    for (auto write = m_unconfirmedWrites.rbegin(); write != m_unconfirmedWrites.rend(); ++write) {
        if (!isDropped(*write))
            continue;
        // If 5 was held and then 6 and 7 were written, the saved bytes are 5 and 6. Going
        // backwards restores 6 and then 5; going forwards would end at 6.
        m_initialReadRange.CopyDataFrom(write->before);
        ApplyReadData(write->before);
    }
    std::vector<CString> names;
    // This pass runs oldest first, so names come in the order they were written, each once.
    for (const CUnconfirmedWrite& write : m_unconfirmedWrites) {
        if (isDropped(write) && std::find(names.begin(), names.end(), write.name) == names.end())
            names.push_back(write.name);
    }
    // Writes that were not dropped lose their saved bytes too, and their new bytes stay in the
    // image.
    m_unconfirmedWrites.clear();
    return names;
}

// The argument only selects variables; the bytes come from the image, so the caller must have
// copied them there first. Variables that share bytes are all refreshed.
void CDeviceMmAny::ApplyReadData(const CRange& changed)
{
    for (auto& [name, variable] : m_variables) {
        const CRange block = variable.GetRange();
        if (!changed.Intersects(block))
            continue;
        const auto& [start, length] = *block.GetBlocks().begin();
        // The whole variable is read again even if the change touches just part of it.
        variable.m_data = m_initialReadRange.GetData(start, length);
        if (variable.m_bound != 0 && variable.IsScalar()) {
            if (double* entry = ValueEntry(name))
                *entry = variable.GetScalar();
        }
    }
}

CRange CDeviceMmAny::GetWritableRamRange() const
{
    CRange writable;
    for (const auto& [name, variable] : m_variables) {
        // The top byte of an address is its kind: 0x00000100 passes, 0x01000100 does not. The cast
        // to unsigned keeps the sign bit from spreading in the shift.
        if (variable.m_writable == 0 || variable.m_address == CVariable::kNoAddress ||
            (static_cast<uint32_t>(variable.m_address) >> 24) != kRamKind)
            continue;
        // A variable that shares even one byte with the protected range is left out whole.
        const CRange block = variable.GetRange();
        if (!block.IsEmpty() && !m_writeProtectRange.Intersects(block))
            writable.Add(block);
    }
    return writable;
}

// ---- Building ----

void CDeviceMmAny::BindVariables()
{
    // Emptied first, so that binding again does not list an array twice.
    m_arrayNames.clear();
    for (auto& [name, variable] : m_variables) {
        double* entry = ValueEntry(name);
        if (entry == nullptr || !(variable.IsScalar() || variable.IsArray()))
            continue;
        // Variables without an entry stay unbound, as no expression can reach them by name. For an
        // array the entry's number is not set, since just its address is used.
        variable.m_bound = 1;
        if (variable.IsArray())
            m_arrayNames.push_back(TextToAnsi(name));
        else
            *entry = variable.GetScalar();
    }
}

Expr::Expression* CDeviceMmAny::AdoptExpression(std::unique_ptr<Expr::Expression> expression)
{
    // The map owns the expression from here on. The returned pointer stays valid as the list
    // grows, because the list moves owning pointers and not the expressions.
    m_expressions.push_back(std::move(expression));
    return m_expressions.back().get();
}
