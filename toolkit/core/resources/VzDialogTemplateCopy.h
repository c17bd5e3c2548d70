// A dialog template copy made for font substitution: locked while kept, freed when another replaces
// it, when asked, or when it goes.
#pragma once

#include <windows.h>

class CVzDialogTemplateCopy
{
public:
    CVzDialogTemplateCopy() = default;
    CVzDialogTemplateCopy(const CVzDialogTemplateCopy&) = delete;
    CVzDialogTemplateCopy& operator=(const CVzDialogTemplateCopy&) = delete;
    ~CVzDialogTemplateCopy() { Free(); }

    // Takes the copy over, freeing the one kept before; answers the locked template.
    LPCDLGTEMPLATE Keep(HGLOBAL hCopy)
    {
        Free();
        m_hCopy = hCopy;
        m_pCopy = static_cast<LPCDLGTEMPLATE>(::GlobalLock(hCopy));
        return m_pCopy;
    }
    void Free()
    {
        if (m_hCopy == NULL)
            return;
        ::GlobalUnlock(m_hCopy);
        ::GlobalFree(m_hCopy);
        m_hCopy = NULL;
        m_pCopy = NULL;
    }
    HGLOBAL GetHandle() const { return m_hCopy; }
    LPCDLGTEMPLATE Get() const { return m_pCopy; }

private:
    HGLOBAL m_hCopy = NULL;
    LPCDLGTEMPLATE m_pCopy = NULL;
};
