// String tables: sixteen strings per RT_STRING block; block n holds the ids 16 * (n - 1) to
// 16 * n - 1, each entry a 16-bit length followed by that many UTF-16 characters.
#include "framework/src/StringResource.h"

bool AfxFindStringInModule(HINSTANCE hInstance, UINT nID, const wchar_t** ppch, int* pnLength)
{
    if (hInstance == NULL)
        return false;
    HRSRC hResource = ::FindResourceW(hInstance, MAKEINTRESOURCEW((nID >> 4) + 1), RT_STRING);
    if (hResource == NULL)
        return false;
    HGLOBAL hGlobal = ::LoadResource(hInstance, hResource);
    DWORD dwSize = ::SizeofResource(hInstance, hResource);
    const WORD* pw = hGlobal != NULL ? static_cast<const WORD*>(::LockResource(hGlobal)) : NULL;
    if (pw == NULL)
        return false;
    const WORD* pwEnd = pw + dwSize / sizeof(WORD);
    for (UINT nIndex = nID & 15; nIndex > 0 && pw < pwEnd; --nIndex)
        pw += 1 + *pw;
    if (pw >= pwEnd || *pw == 0 || pw + 1 + *pw > pwEnd)
        return false;
    *ppch = reinterpret_cast<const wchar_t*>(pw + 1);
    *pnLength = *pw;
    return true;
}
