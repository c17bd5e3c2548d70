/*
 * Asks a control, by its MFC runtime class, which colours the frame painters should use for it.
 * The two functions keep no state and answer COLORREF(-1) for "no colour", which the painters test
 * before they fall back to a colour of the theme. A null source is accepted and counts as having
 * no colour.
 */
#include "toolkit/paint/ops/frames/VzControlFrameColors.h"

#include "toolkit/controls/combo/VzComboBoxBase.h"
#include "toolkit/controls/edits/VzEdit.h"
#include "toolkit/controls/dialogs/VzResizableDialog.h"
#include "toolkit/pickers/partedit/VzDurationWnd.h"

namespace VzControlFrameColors {

COLORREF BackgroundOf(const CObject* pSource)
{
    if (pSource == nullptr)
        return COLORREF(-1);
    if (pSource->IsKindOf(RUNTIME_CLASS(CVzEditBase)))
        return static_cast<const CVzEditBase*>(pSource)->GetBackgroundColor();
    if (pSource->IsKindOf(RUNTIME_CLASS(CVzComboBoxBase)))
        return static_cast<const CVzComboBoxBase*>(pSource)->GetBkColor();
    // The date-time field is a duration field and reports the same.
    if (pSource->IsKindOf(RUNTIME_CLASS(CVzDurationWnd)))
        return static_cast<const CVzDurationWnd*>(pSource)->GetBkColor();
    return COLORREF(-1);
}

COLORREF ParentDialogOf(const CObject* pSource)
{
    if (pSource == nullptr || !pSource->IsKindOf(RUNTIME_CLASS(CVzEdit)))
        return COLORREF(-1);
    const HWND hWnd = static_cast<const CWnd*>(pSource)->GetSafeHwnd();
    // FromHandlePermanent finds only windows that already have a permanent MFC object, so a parent
    // without one gives null and ends in -1.
    CWnd* pParent = hWnd != nullptr ? CWnd::FromHandlePermanent(::GetParent(hWnd)) : nullptr;
    if (pParent == nullptr)
        return COLORREF(-1);
    if (pParent->IsKindOf(RUNTIME_CLASS(CVzResizableDialog)))
        return static_cast<CVzResizableDialog*>(pParent)->m_clrBackground;
    if (pParent->IsKindOf(RUNTIME_CLASS(CDialog)))
        return ::GetSysColor(COLOR_BTNFACE);
    return COLORREF(-1);
}

} // namespace VzControlFrameColors
