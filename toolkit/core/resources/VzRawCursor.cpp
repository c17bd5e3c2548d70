/*
 * Finds, loads and locks the RCDATA resource and builds a cursor from its bytes; a step that fails
 * passes null down to the one test.
 */
#include "toolkit/core/resources/VzRawCursor.h"

#include "framework/include/afxwin.h"

HCURSOR LoadRawCursorResource(UINT nId)
{
    const HINSTANCE hModule = AfxFindResourceHandle(MAKEINTRESOURCE(nId), RT_RCDATA);
    const HRSRC hResource = ::FindResource(hModule, MAKEINTRESOURCE(nId), RT_RCDATA);
    const HGLOBAL hData = hResource ? ::LoadResource(hModule, hResource) : nullptr;
    BYTE* pBits = hData ? static_cast<BYTE*>(::LockResource(hData)) : nullptr;
    if (pBits == nullptr)
        return nullptr;
    constexpr DWORD kIconFormatVersion = 0x00030000;
    // FALSE asks for a cursor, not an icon; zero sizes without LR_DEFAULTSIZE keep the image's own
    // size.
    return reinterpret_cast<HCURSOR>(::CreateIconFromResourceEx(pBits, ::SizeofResource(hModule, hResource), FALSE,
                                                                kIconFormatVersion, 0, 0, LR_DEFAULTCOLOR));
}
