/*
 * Gives each printable object its own command profile, opened by the constructor and destroyed by
 * the destructor.
 */
#include "toolkit/grid/property/print/VzPPVW_Printable.h"

#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"

CVzPPVW_Printable::CVzPPVW_Printable()
{
    // The object's address in the name keeps two live instances from sharing a profile.
    m_strPpvCommandProfileName.Format(_T("CVzPPVW_Printable::m_strPpvCommandProfileName = %p"),
                                      static_cast<void*>(this));
    g_CmdManager->OpenCommandProfile(m_strPpvCommandProfileName);
}

CVzPPVW_Printable::~CVzPPVW_Printable()
{
    g_CmdManager->ProfileDestroy(m_strPpvCommandProfileName, true);
}

bool CVzPPVW_Printable::CanPrint()
{
    CWnd* pWnd = GetPrintableWnd();
    return (m_nOptions & kOptPrintingAllowed) && pWnd && pWnd->GetSafeHwnd();
}
