#include "meter/WriteRefusalText.h"

#include "sensorlink/LinkUtil.h"

namespace {

constexpr const wchar_t* kNothingWritten = L" Nothing was written.";

// Whole limits print without a fraction, the widest (1e10) without a row of zeros.
CString NumberText(double number)
{
    return FormatString(L"%.10g", number);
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
                    NumberText(refusal.m_value).GetString(), NumberText(refusal.m_minimum).GetString(),
                    NumberText(refusal.m_maximum).GetString());
        if (!refusal.m_unit.IsEmpty())
            text += L" " + refusal.m_unit;
        return text + L"." + kNothingWritten;
    }
    case CWriteRefusal::Reason::kTooWide: {
        CString text;
        text.Format(L"%s: the value does not fit the meter's memory (%s holds %s to %s, the value needs %s).",
                    labels.x.GetString(), refusal.m_variable.GetString(),
                    NumberText(refusal.m_minimum).GetString(), NumberText(refusal.m_maximum).GetString(),
                    NumberText(refusal.m_integer).GetString());
        return text + kNothingWritten;
    }
    default:
        return CString();
    }
}

CString PairOrderText(const CString& lowLabel, const CString& highLabel)
{
    CString text;
    text.Format(L"%s must not lie above %s.", lowLabel.GetString(), highLabel.GetString());
    return text + kNothingWritten;
}
