/*
 * Holds one process-wide pair of dialog functions and forwards each request to the matching one.
 */
#include "toolkit/grid/cells/text/VzGridPathDialogs.h"

namespace {

VzGridPathDialogs& Registered()
{
    // Built on first use, so it is ready even for a registration made during static
    // initialisation.
    static VzGridPathDialogs dialogs;
    return dialogs;
}

} // namespace

VzGridPathDialogs VzSetGridPathDialogs(const VzGridPathDialogs& dialogs)
{
    // A copy, because the next line overwrites the original.
    const VzGridPathDialogs previous = Registered();
    Registered() = dialogs;
    return previous;
}

const VzGridPathDialogs& VzGetGridPathDialogs()
{
    return Registered();
}

bool VzRunGridPathDialog(const VzGridFileDialogRequest& request, CString& strPath)
{
    return Registered().pfnFile && Registered().pfnFile(request, strPath);
}

bool VzRunGridPathDialog(const VzGridFolderDialogRequest& request, CString& strPath)
{
    return Registered().pfnFolder && Registered().pfnFolder(request, strPath);
}
