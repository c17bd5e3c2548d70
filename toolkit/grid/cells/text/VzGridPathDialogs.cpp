#include "toolkit/grid/cells/text/VzGridPathDialogs.h"

namespace {

VzGridPathDialogs& Registered()
{
    static VzGridPathDialogs dialogs;
    return dialogs;
}

} // namespace

VzGridPathDialogs VzSetGridPathDialogs(const VzGridPathDialogs& dialogs)
{
    const VzGridPathDialogs previous = Registered();
    Registered() = dialogs;
    return previous;
}

const VzGridPathDialogs& VzGetGridPathDialogs()
{
    return Registered();
}
