/*
 * Turns a recorded load failure into the message shown to the user: the kind picks the sentence,
 * the path and detail fill it in, and a common ending is added.
 */
#include "sensorlink/database/DbLoadFailure.h"

#include "sensorlink/LinkUtil.h"

namespace {

// What follows from every failure, and what the user can do.
constexpr const wchar_t* kConsequence =
    L"\n\nWithout it Zem8 cannot identify any meter. Choose Help > Check for updates to download the "
    L"database again, or install Zem8 again.";

} // namespace

CString DescribeDbLoadFailure(const DbLoadFailure& failure)
{
    CString text;
    switch (failure.kind) {
    // Returns early so that the common ending is not added when nothing failed.
    case DbLoadFailureKind::None:
        return CString();
    case DbLoadFailureKind::NotFound:
        // The path may hold several lines here, so it follows on its own lines, not inside quotes.
        text = L"The device database \"zem8db.bin\" was not found. Zem8 looked for it as:\n" + failure.path;
        break;
    case DbLoadFailureKind::Unreadable:
        text = FormatString(L"The device database \"%s\" could not be read.", failure.path.GetString());
        break;
    case DbLoadFailureKind::Empty:
        text = FormatString(L"The device database \"%s\" is empty.", failure.path.GetString());
        break;
    case DbLoadFailureKind::Damaged:
        text = FormatString(L"The device database \"%s\" is damaged: %s.", failure.path.GetString(),
                            failure.detail.GetString());
        break;
    }
    return text + kConsequence;
}
