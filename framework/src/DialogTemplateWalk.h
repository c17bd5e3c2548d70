// Walking a dialog template's layout (plain or extended): header, menu, class, title, font block, then
// DWORD-aligned items. Shared by the template's font rewrite and the split of its ActiveX items.
#pragma once

#include "framework/include/afxwin.h"
#include "framework/include/afxpriv.h"
#include "framework/src/DialogTemplateExHeader.h"

namespace dialog_template {

// The fixed part of an item before its class field.
constexpr size_t kPlainItemHeaderSize = 18; // DLGITEMTEMPLATE
constexpr size_t kExItemHeaderSize = 24;    // DLGITEMTEMPLATEEX

inline DWORD TemplateStyle(const DLGTEMPLATE* pTemplate)
{
    return CDialogTemplate::IsDialogEx(pTemplate)
               ? reinterpret_cast<const DLGTEMPLATEEX_HEADER*>(pTemplate)->style
               : pTemplate->style;
}

inline WORD TemplateItemCount(const DLGTEMPLATE* pTemplate)
{
    return CDialogTemplate::IsDialogEx(pTemplate)
               ? reinterpret_cast<const DLGTEMPLATEEX_HEADER*>(pTemplate)->cDlgItems
               : pTemplate->cdit;
}

// Skips a name-or-ordinal field.
inline const WORD* SkipSzOrOrd(const WORD* p)
{
    if (*p == 0)
        return p + 1;
    if (*p == 0xFFFF)
        return p + 2;
    while (*p != 0)
        ++p;
    return p + 1;
}

inline const BYTE* AlignDword(const BYTE* p, const BYTE* pBase)
{
    return pBase + ((p - pBase + 3) & ~size_t(3));
}

// Past the font block, at the first item.
inline const BYTE* FirstItem(const DLGTEMPLATE* pTemplate)
{
    const BYTE* pBase = reinterpret_cast<const BYTE*>(pTemplate);
    const WORD* p = reinterpret_cast<const WORD*>(CDialogTemplate::GetFontSizeField(pTemplate));
    if (CDialogTemplate::HasFont(pTemplate)) {
        p += CDialogTemplate::IsDialogEx(pTemplate) ? 3 : 1; // size (+ weight, italic and charset)
        while (*p != 0)
            ++p;
        ++p;
    }
    return AlignDword(reinterpret_cast<const BYTE*>(p), pBase);
}

// The item's class field (past its fixed part).
inline const WORD* ItemClass(const BYTE* pItem, BOOL bEx)
{
    return reinterpret_cast<const WORD*>(pItem + (bEx ? kExItemHeaderSize : kPlainItemHeaderSize));
}

// Past the item: its class, title and creation data.
inline const BYTE* ItemEnd(const BYTE* pItem, BOOL bEx)
{
    const WORD* pw = SkipSzOrOrd(ItemClass(pItem, bEx)); // class
    pw = SkipSzOrOrd(pw);                                // title
    const WORD nExtra = *pw++;
    return reinterpret_cast<const BYTE*>(pw) + nExtra;
}

} // namespace dialog_template
