#include "toolkit/grid/property/model/VzPropertyListSeparator.h"

#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

namespace {

// The locale answers at most this many characters with the terminator; a longer separator fails the
// read and the fallback stands in.
constexpr int kListSeparatorBuffer = 4;

} // namespace

CString VzPropertyListSeparator()
{
    TCHAR szSeparator[kListSeparatorBuffer] = {};
    if (!g_ResourceManager->GetLocaleInfo(LOCALE_SLIST, szSeparator, kListSeparatorBuffer) || !szSeparator[0])
        return _T(";");
    return szSeparator;
}
