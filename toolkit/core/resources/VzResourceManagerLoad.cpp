// CVzResourceManager: strings, menus, accelerator tables and bitmaps in the manager's language with
// the default language as fallback, or the framework's loads without the own language.
#include "toolkit/core/resources/VzResourceManager.h"

#include "toolkit/core/images/VzBitmap.h"

namespace {
// Strings are kept in blocks of 16, block n + 1 holding ids 16n to 16n + 15.
constexpr UINT kStringsPerBlock = 16;

// An accelerator resource entry: the table the system builds from has its own layout.
struct ResourceAccelerator
{
    // The layout in the resource is 8 bytes an entry, while the system's ACCEL takes 6, so the
    // data cannot be handed to CreateAcceleratorTable as it is.
    WORD fFlags;
    WORD wKey;
    WORD wCommand;
    // Not copied to the table, but it keeps the step from one entry to the next at 8 bytes.
    WORD wPadding;
};
static_assert(sizeof(ResourceAccelerator) == 8);
constexpr WORD kAcceleratorFlagMask = 0x7F; // bit 7 marks the last entry in the resource

HINSTANCE& ModuleOut(HINSTANCE* phModuleOut, HINSTANCE& hLocal)
{
    return phModuleOut != NULL ? *phModuleOut : hLocal;
}

// A menu the object refuses is destroyed, not leaked.
bool AttachMenu(CMenu& menu, HMENU hMenu)
{
    if (hMenu == NULL)
        return false;
    if (menu.Attach(hMenu))
        return true;
    ::DestroyMenu(hMenu);
    return false;
}

// Entry nIndex of a string block; false when the block ends before it.
bool FindStringInBlock(const BYTE* pData, DWORD nSize, UINT nIndex, CString& strText)
{
    // A block is a run of entries, each a length word followed by that many characters without a
    // terminator. With lengths 3, 0 and 5, entry 2 has its length at word 5 and its text in words
    // 6 to 10.
    const WORD* pWord = reinterpret_cast<const WORD*>(pData);
    const WORD* pEnd = pWord + nSize / sizeof(WORD);
    for (UINT i = 0; pWord < pEnd; i++) {
        const WORD nLength = *pWord++;
        // A length that runs past the end of the block stops the walk before its text is read.
        if (nLength > pEnd - pWord)
            return false;
        if (i == nIndex) {
            // An empty entry leaves strText alone; LoadStringEx has emptied it beforehand.
            if (nLength != 0)
                strText = CString(reinterpret_cast<LPCWSTR>(pWord), nLength);
            return true;
        }
        pWord += nLength;
    }
    return false;
}
} // namespace

// ---- strings ----

bool CVzResourceManager::LoadStringEx(CString& strText, UINT nId, WORD wLanguage1, WORD wLanguage2,
                                      WORD* pLanguageOut, HINSTANCE* phModuleOut)
{
    HINSTANCE hLocal = NULL;
    HINSTANCE& hModuleOut = ModuleOut(phModuleOut, hLocal);
    if (!IsOwnLanguageAllowed()) {
        // This uses the framework's own string search, not simply the current resource module. The
        // language out is not written in this branch, nor in the matching branches for menus,
        // accelerators and bitmaps.
        HINSTANCE hModule = AfxFindStringResourceHandle(nId);
        if (hModule == NULL || !strText.LoadString(hModule, nId))
            return false;
        hModuleOut = hModule;
        return true;
    }
    strText.Empty();
    CVzResourceMemoryBuffer buffer;
    // Id 1000 is in block 1000 / 16 + 1 = 63, as entry 1000 % 16 = 8.
    const LPCTSTR lpszBlock = MAKEINTRESOURCE((nId / kStringsPerBlock) + 1);
    // The fallback works by block, not by string: once a block is found in wLanguage1, an entry
    // that is empty there is not looked up in wLanguage2.
    if (!LoadResourceBuffer2(buffer, RT_STRING, lpszBlock, wLanguage1, wLanguage2, pLanguageOut, &hModuleOut))
        return false;
    // A found block answers true even when the entry is empty.
    FindStringInBlock(buffer.GetData(), buffer.GetSize(), nId % kStringsPerBlock, strText);
    return true;
}

bool CVzResourceManager::LoadString(CString& strText, UINT nId, WORD* pLanguageOut, HINSTANCE* phModuleOut)
{
    return LoadStringEx(strText, nId, GetLanguageId(), GetDefaultLanguageId(), pLanguageOut, phModuleOut);
}

// ---- menus ----

bool CVzResourceManager::LoadMenuEx(CMenu& menu, LPCTSTR lpszName, WORD wLanguage1, WORD wLanguage2,
                                    WORD* pLanguageOut, HINSTANCE* phModuleOut)
{
    // The old menu goes first, so after a failure the object holds no menu.
    menu.DestroyMenu();
    HINSTANCE hLocal = NULL;
    HINSTANCE& hModuleOut = ModuleOut(phModuleOut, hLocal);
    if (!IsOwnLanguageAllowed()) {
        HINSTANCE hModule = AfxGetResourceHandle();
        HMENU hMenu = hModule != NULL ? ::LoadMenu(hModule, lpszName) : NULL;
        if (!AttachMenu(menu, hMenu))
            return false;
        hModuleOut = hModule;
        return true;
    }
    CVzResourceMemoryBuffer buffer;
    // A resource of size 0 loads successfully with null data, which must not reach
    // LoadMenuIndirect.
    if (!LoadResourceBuffer2(buffer, RT_MENU, lpszName, wLanguage1, wLanguage2, pLanguageOut, &hModuleOut) ||
        buffer.IsEmpty())
        return false;
    // The system builds its own menu from the template, so the buffer can be freed on return. The
    // outs are already written by now, even if no menu comes of it.
    return AttachMenu(menu, ::LoadMenuIndirect(buffer.GetData()));
}

bool CVzResourceManager::LoadMenuById(CMenu& menu, UINT nId, WORD* pLanguageOut, HINSTANCE* phModuleOut)
{
    // MAKEINTRESOURCE keeps the low 16 bits of the id, here and in the other loads by id.
    return LoadMenuByName(menu, MAKEINTRESOURCE(nId), pLanguageOut, phModuleOut);
}

bool CVzResourceManager::LoadMenuByName(CMenu& menu, LPCTSTR lpszName, WORD* pLanguageOut,
                                        HINSTANCE* phModuleOut)
{
    return LoadMenuEx(menu, lpszName, GetLanguageId(), GetDefaultLanguageId(), pLanguageOut, phModuleOut);
}

// ---- accelerators ----

HACCEL CVzResourceManager::LoadAcceleratorsEx(LPCTSTR lpszName, WORD wLanguage1, WORD wLanguage2,
                                              WORD* pLanguageOut, HINSTANCE* phModuleOut)
{
    HINSTANCE hLocal = NULL;
    HINSTANCE& hModuleOut = ModuleOut(phModuleOut, hLocal);
    if (!IsOwnLanguageAllowed()) {
        HINSTANCE hModule = AfxGetResourceHandle();
        HACCEL hAccel = hModule != NULL ? ::LoadAccelerators(hModule, lpszName) : NULL;
        // The module is reported just when a table was loaded.
        if (hAccel != NULL)
            hModuleOut = hModule;
        return hAccel;
    }
    CVzResourceMemoryBuffer buffer;
    if (!LoadResourceBuffer2(buffer, RT_ACCELERATOR, lpszName, wLanguage1, wLanguage2, pLanguageOut,
                             &hModuleOut))
        return NULL;
    // Leftover bytes that do not make a whole entry are ignored: 50 bytes give 6 entries. An empty
    // buffer gives 0 and leaves before its null data is used.
    const DWORD nCount = buffer.GetSize() / sizeof(ResourceAccelerator);
    if (nCount == 0)
        return NULL;
    CArray<ACCEL, const ACCEL&> accels;
    accels.SetSize(INT_PTR(nCount));
    const BYTE* pData = buffer.GetData();
    for (DWORD i = 0; i < nCount; i++) {
        ResourceAccelerator entry;
        // Copying into a local entry avoids relying on how the byte buffer is aligned.
        memcpy(&entry, pData + i * sizeof(entry), sizeof(entry));
        // Masking removes the resource's end mark, which is no accelerator flag: 0x91 becomes
        // 0x11. The count comes from the size, so the mark is not needed to find the end.
        accels[INT_PTR(i)].fVirt = BYTE(entry.fFlags & kAcceleratorFlagMask);
        accels[INT_PTR(i)].key = entry.wKey;
        accels[INT_PTR(i)].cmd = entry.wCommand;
    }
    // The system copies the entries, so the array may go out of scope here.
    return ::CreateAcceleratorTable(accels.GetData(), int(nCount));
}

HACCEL CVzResourceManager::LoadAcceleratorsByName(LPCTSTR lpszName, WORD* pLanguageOut,
                                                  HINSTANCE* phModuleOut)
{
    return LoadAcceleratorsEx(lpszName, GetLanguageId(), GetDefaultLanguageId(), pLanguageOut, phModuleOut);
}

HACCEL CVzResourceManager::LoadAcceleratorsById(UINT nId, WORD* pLanguageOut, HINSTANCE* phModuleOut)
{
    return LoadAcceleratorsByName(MAKEINTRESOURCE(nId), pLanguageOut, phModuleOut);
}

// ---- bitmaps ----

bool CVzResourceManager::LoadBitmapEx(CVzBitmap& bitmap, LPCTSTR lpszName, WORD wLanguage1, WORD wLanguage2,
                                      WORD* pLanguageOut, HINSTANCE* phModuleOut)
{
    // Emptied first, so a failed search does not leave the previous picture in place.
    bitmap.Empty();
    HINSTANCE hLocal = NULL;
    HINSTANCE& hModuleOut = ModuleOut(phModuleOut, hLocal);
    if (!IsOwnLanguageAllowed()) {
        HINSTANCE hModule = AfxGetResourceHandle();
        if (hModule == NULL || !bitmap.LoadBmpResource(lpszName, RT_BITMAP, hModule, true, false))
            return false;
        hModuleOut = hModule;
        return !bitmap.IsEmpty();
    }
    HRSRC hResource = NULL;
    // The bitmap reads from a resource handle, so this goes through the finding side and not
    // through a memory buffer. As a result the language out is preset to the default language even
    // when nothing is found, which the string, menu and accelerator loads do not do.
    HINSTANCE hModule =
        FindResourceHandle2(RT_BITMAP, lpszName, wLanguage1, wLanguage2, pLanguageOut, &hResource);
    if (hModule == NULL || !bitmap.LoadBmpFromResourceHandle(hModule, hResource, false, false))
        return false;
    hModuleOut = hModule;
    // A load that succeeds but yields an empty bitmap counts as a failure, though the module out
    // has been written.
    return !bitmap.IsEmpty();
}

bool CVzResourceManager::LoadBitmapByName(CVzBitmap& bitmap, LPCTSTR lpszName, WORD* pLanguageOut,
                                          HINSTANCE* phModuleOut)
{
    return LoadBitmapEx(bitmap, lpszName, GetLanguageId(), GetDefaultLanguageId(), pLanguageOut, phModuleOut);
}

bool CVzResourceManager::LoadBitmapById(CVzBitmap& bitmap, UINT nId, WORD* pLanguageOut,
                                        HINSTANCE* phModuleOut)
{
    return LoadBitmapByName(bitmap, MAKEINTRESOURCE(nId), pLanguageOut, phModuleOut);
}
