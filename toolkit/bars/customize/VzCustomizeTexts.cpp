// Texts of the customize site and dialog.
#include "toolkit/bars/customize/VzCustomizeTexts.h"

#include "toolkit/controls/msgbox/VzShowMsgBox.h"
#include "toolkit/core/resources/VzResourceManager.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

namespace {

UINT ReadingFlags()
{
    // Zero leaves the message box style unchanged when it is OR-ed in, so callers need no separate
    // case for left-to-right languages.
    return g_ResourceManager->IsRightToLeftLanguage() > 0 ? MB_RTLREADING : 0;
}

} // namespace

CString VzCustomizeLoadText(UINT nStringId, LPCTSTR lpszDefault)
{
    CString strText;
    CVzLocalResourceHelper resources;
    // A string that loads but is empty counts as missing too, so the default replaces it.
    if (!g_ResourceManager->LoadString(strText, nStringId) || strText.IsEmpty())
        strText = lpszDefault;
    return strText;
}

bool VzCustomizeAskYesNo(HWND hWndParent, UINT nStringId, LPCTSTR lpszDefault, LPCTSTR lpszArgument)
{
    CString strText = VzCustomizeLoadText(nStringId, lpszDefault);
    // Without an argument the text is never used as a format, so a percent sign in it is shown as
    // it stands.
    if (lpszArgument) {
        // Format writes into strText, so its format has to come from a separate copy.
        CString strFormat = strText;
        strText.Format(strFormat, lpszArgument);
    }
    return ShowVzMsgBox(hWndParent, strText, nullptr, MB_YESNO | ReadingFlags()) == IDYES;
}

void VzCustomizeShowMessage(HWND hWndParent, UINT nStringId, LPCTSTR lpszDefault)
{
    ShowVzMsgBox(hWndParent, VzCustomizeLoadText(nStringId, lpszDefault), nullptr, MB_OK | ReadingFlags());
}
