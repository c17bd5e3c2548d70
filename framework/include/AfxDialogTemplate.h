// CDialogTemplate: a dialog template (plain or extended) held in global memory, with the font checks
// and font replacement the dialog creation steps apply: a template without a font gets the system
// font; a property sheet brings its pages to its own font.
#pragma once

#include "framework/include/afx.h"

class CDialogTemplate
{
public:
    explicit CDialogTemplate(const DLGTEMPLATE* pTemplate = NULL);
    explicit CDialogTemplate(HGLOBAL hGlobal);
    CDialogTemplate(const CDialogTemplate&) = delete;
    CDialogTemplate& operator=(const CDialogTemplate&) = delete;
    ~CDialogTemplate();

    // A copy of the template in fixed global memory (GPTR), owned until Detach.
    HGLOBAL m_hTemplate;
    DWORD m_dwTemplateSize;
    BOOL m_bSystemFont;

    BOOL Load(LPCTSTR lpDialogTemplateID);
    BOOL SetTemplate(const DLGTEMPLATE* pTemplate, UINT cb);
    HGLOBAL Detach();

    BOOL HasFont() const;
    // Rewrites the template with this font (DS_SETFONT added); FALSE when out of memory.
    BOOL SetFont(LPCTSTR lpFaceName, WORD nFontSize);
    // The face of the default GUI font in nFontSize points (the system font's size for 0).
    BOOL SetSystemFont(WORD nFontSize = 0);
    BOOL GetFont(CString& strFaceName, WORD& nFontSize) const;
    void GetSizeInDialogUnits(SIZE* pSize) const;
    void GetSizeInPixels(SIZE* pSize) const;

    static BOOL AFX_CDECL GetFont(const DLGTEMPLATE* pTemplate, CString& strFaceName, WORD& nFontSize);
    // The template's byte size, items included.
    static UINT AFX_CDECL GetTemplateSize(const DLGTEMPLATE* pTemplate);
    // Where the font block starts (past menu, class and title), whether or not the template has one.
    static BYTE* AFX_CDECL GetFontSizeField(const DLGTEMPLATE* pTemplate);
    static BOOL AFX_CDECL IsDialogEx(const DLGTEMPLATE* pTemplate)
    {
        return reinterpret_cast<const WORD*>(pTemplate)[1] == 0xFFFF;
    }
    static BOOL AFX_CDECL HasFont(const DLGTEMPLATE* pTemplate);
};
