#include "meter/WriteRefusalText.h"

#include "meter/TypedNumber.h"
#include "sensorlink/LinkUtil.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

constexpr const wchar_t* kNothingWritten = L" Nothing was written.";

// Whole limits print without a fraction, the widest (1e10) without a row of zeros.
CString NumberText(double number)
{
    return FormatString(L"%.10g", number);
}

// The user's number as typed ("1e20" stays "1e20"); one that was not typed, as the shortest digits
// that read back as it, without an exponent where the digits stay readable ("100000000000", not
// "1e+011").
CString TypedNumberText(double number)
{
    const CString typed = TypedTextOf(number);
    if (!typed.IsEmpty())
        return typed;
    constexpr int kMostDigits = 17;
    constexpr double kLargestPlain = 1e21;
    constexpr double kSmallestPlain = 1e-6;
    int digits = 1;
    CString text;
    for (; digits <= kMostDigits; ++digits) {
        text = FormatString(L"%.*g", digits, number);
        if (std::wcstod(text.GetString(), nullptr) == number)
            break;
    }
    const double magnitude = std::fabs(number);
    if (text.FindOneOf(L"eE") < 0 || magnitude >= kLargestPlain || magnitude < kSmallestPlain)
        return text;
    const int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
    return FormatString(L"%.*f", std::max(0, std::min(digits, kMostDigits) - 1 - exponent), number);
}

CString UnitSuffix(const CString& valueUnit, const WriteLabels& labels)
{
    const CString& unit = valueUnit.IsEmpty() ? labels.unit : valueUnit;
    return unit.IsEmpty() ? CString() : L" " + unit;
}

const CString& ArgumentLabel(const WriteLabels& labels, int argument)
{
    const CString& label = argument == 1 ? labels.y : argument == 2 ? labels.z : labels.x;
    return label.IsEmpty() ? labels.x : label;
}

} // namespace

CString RefusalText(const CWriteRefusal& refusal, const WriteLabels& labels)
{
    switch (refusal.m_reason) {
    case CWriteRefusal::Reason::kOutOfRange: {
        CString text;
        text.Format(L"%s: %s is out of range; the meter takes %s to %s",
                    ArgumentLabel(labels, refusal.m_argument).GetString(),
                    TypedNumberText(refusal.m_value).GetString(), NumberText(refusal.m_minimum).GetString(),
                    NumberText(refusal.m_maximum).GetString());
        return text + UnitSuffix(refusal.m_unit, labels) + L"." + kNothingWritten;
    }
    case CWriteRefusal::Reason::kTooWide: {
        // The variable's own name and raw limits mean nothing to the user: where the field's terms are
        // known they are given, else the integer and what the memory holds, unnamed.
        const bool inFieldTerms = refusal.m_inFieldTerms;
        CString text;
        text.Format(L"%s: %s does not fit the meter's memory, which holds %s to %s",
                    ArgumentLabel(labels, inFieldTerms ? refusal.m_argument : 0).GetString(),
                    TypedNumberText(inFieldTerms ? refusal.m_value : refusal.m_integer).GetString(),
                    NumberText(refusal.m_minimum).GetString(), NumberText(refusal.m_maximum).GetString());
        if (inFieldTerms)
            text += UnitSuffix(refusal.m_unit, labels);
        return text + L"." + kNothingWritten;
    }
    default:
        return CString();
    }
}
