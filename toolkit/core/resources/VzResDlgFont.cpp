// The property-sheet font of the common controls and the dialog font substitution of CVzResDlg.
#include "toolkit/core/resources/VzResDlg.h"

#include "framework/include/afxpriv.h"

#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

namespace {
// The common controls' property-sheet and wizard templates carry the sheet font.
constexpr WORD kPropSheetTemplateId = 1006;
constexpr WORD kWizardTemplateId = 1020;
constexpr short kNoFont = -1;

FAKE_PROPPAGEFONTINFO& PropSheetFontRecord()
{
    static FAKE_PROPPAGEFONTINFO record;
    return record;
}

} // namespace

void CVzResDlg::stat_ReadDialogFont(FAKE_PROPPAGEFONTINFO& record, HMODULE hModule, WORD wTemplateId)
{
    record.m_nPointSize = kNoFont;
    record.m_strFaceName.Empty();
    if (hModule == NULL)
        return;
    HRSRC hResource = ::FindResourceEx(hModule, RT_DIALOG, MAKEINTRESOURCE(wTemplateId),
                                       g_ResourceManager->GetDefaultLanguageId());
    HGLOBAL hTemplate = hResource != NULL ? ::LoadResource(hModule, hResource) : NULL;
    const DLGTEMPLATE* pTemplate =
        hTemplate != NULL ? static_cast<const DLGTEMPLATE*>(::LockResource(hTemplate)) : NULL;
    CString strFace;
    WORD nSize = 0;
    if (pTemplate == NULL || !CDialogTemplate::GetFont(pTemplate, strFace, nSize) || nSize == 0 ||
        nSize > WORD(SHRT_MAX))
        return;
    // The face must fit a font record with its terminator.
    record.m_strFaceName = strFace.Left(LF_FACESIZE - 1);
    record.m_nPointSize = short(nSize);
}

bool CVzResDlg::stat_GetPropSheetFont(CString& strFaceName, WORD& nPointSize, bool bWizard)
{
    FAKE_PROPPAGEFONTINFO& record = PropSheetFontRecord();
    if (record.m_nPointSize == 0)
        stat_ReadDialogFont(record, ::GetModuleHandle(_T("COMCTL32.DLL")),
                            bWizard ? kWizardTemplateId : kPropSheetTemplateId);
    if (record.m_nPointSize == kNoFont)
        return false;
    strFaceName = record.m_strFaceName;
    nPointSize = WORD(record.m_nPointSize);
    return true;
}

HGLOBAL CVzResDlg::SubstituteDialogFont(LPCDLGTEMPLATE pTemplate)
{
    CDialogTemplate copy(pTemplate);
    if (copy.m_hTemplate == NULL)
        return NULL;
    CString strSheetFace;
    WORD nSheetSize = 0;
    if (!stat_GetPropSheetFont(strSheetFace, nSheetSize, false))
        return copy.Detach();
    CString strFace;
    WORD nSize = 0;
    if (!CDialogTemplate::GetFont(pTemplate, strFace, nSize) ||
        (strFace == strSheetFace && nSize == nSheetSize))
        return copy.Detach();
    // Only the old default faces at the sheet's size follow the sheet; any other font was chosen.
    if ((strFace == _T("MS Sans Serif") || strFace == _T("MS Shell Dlg")) && nSize == nSheetSize &&
        !copy.SetFont(strSheetFace, nSheetSize))
        return NULL;
    return copy.Detach();
}
