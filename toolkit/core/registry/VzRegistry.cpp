/*
 * Wraps the Win32 registry calls around one owned key handle. Open and Create release the handle
 * held before, and the reads and writes refuse to run while it is NULL. The reads hand back a
 * value only when its stored type and size fit what the caller asked for.
 */
#include "toolkit/core/registry/VzRegistry.h"

CVzRegistry::~CVzRegistry()
{
    Close();
}

bool CVzRegistry::Open(HKEY hRoot, LPCTSTR lpszPath, REGSAM access)
{
    // One object can serve a series of keys, since the earlier handle is released before the call
    // overwrites it.
    Close();
    return ::RegOpenKeyEx(hRoot, lpszPath, 0, access, &m_hKey) == ERROR_SUCCESS;
}

bool CVzRegistry::Create(HKEY hRoot, LPCTSTR lpszPath, REGSAM access)
{
    Close();
    return ::RegCreateKeyEx(hRoot, lpszPath, 0, NULL, REG_OPTION_NON_VOLATILE, access, NULL, &m_hKey, NULL) ==
           ERROR_SUCCESS;
}

void CVzRegistry::Close()
{
    if (m_hKey != NULL)
        ::RegCloseKey(m_hKey);
    // Makes a second Close harmless, as when the destructor follows an explicit one.
    m_hKey = NULL;
}

bool CVzRegistry::WriteDword(LPCTSTR lpszName, DWORD dwValue)
{
    return m_hKey != NULL &&
           ::RegSetValueEx(m_hKey, lpszName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue),
                           sizeof(dwValue)) == ERROR_SUCCESS;
}

bool CVzRegistry::WriteString(LPCTSTR lpszName, LPCTSTR lpszText)
{
    if (m_hKey == NULL || lpszText == NULL)
        return false;
    // Counted in bytes with the terminating zero: "abc" in a Unicode build takes 8.
    const DWORD nBytes = DWORD((lstrlen(lpszText) + 1) * sizeof(TCHAR));
    return ::RegSetValueEx(m_hKey, lpszName, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszText), nBytes) ==
           ERROR_SUCCESS;
}

bool CVzRegistry::WriteBinary(LPCTSTR lpszName, const void* pData, DWORD nBytes)
{
    return m_hKey != NULL && ::RegSetValueEx(m_hKey, lpszName, 0, REG_BINARY, static_cast<const BYTE*>(pData),
                                             nBytes) == ERROR_SUCCESS;
}

bool CVzRegistry::ReadDword(LPCTSTR lpszName, DWORD& dwValue)
{
    if (m_hKey == NULL)
        return false;
    DWORD dwType = 0, nBytes = 0;
    if (::RegQueryValueEx(m_hKey, lpszName, NULL, &dwType, NULL, &nBytes) != ERROR_SUCCESS ||
        dwType != REG_DWORD || nBytes != sizeof(DWORD))
        return false;
    // Read into a local, so the caller's value stays unchanged on failure.
    DWORD dwRead = 0;
    if (::RegQueryValueEx(m_hKey, lpszName, NULL, &dwType, reinterpret_cast<BYTE*>(&dwRead), &nBytes) !=
        ERROR_SUCCESS)
        return false;
    dwValue = dwRead;
    return true;
}

bool CVzRegistry::ReadValue(LPCTSTR lpszName, LPTSTR lpszBuffer, DWORD nCapacity)
{
    if (m_hKey == NULL || lpszBuffer == NULL || nCapacity == 0)
        return false;
    DWORD dwType = 0, nBytes = 0;
    // Asks for type and size only; the buffer is not touched until both are accepted.
    if (::RegQueryValueEx(m_hKey, lpszName, NULL, &dwType, NULL, &nBytes) != ERROR_SUCCESS)
        return false;
    if (dwType != REG_SZ && dwType != REG_EXPAND_SZ && dwType != REG_LINK && dwType != REG_MULTI_SZ)
        return false;
    if (nBytes > nCapacity * sizeof(TCHAR))
        return false;
    memset(lpszBuffer, 0, nCapacity * sizeof(TCHAR));
    if (::RegQueryValueEx(m_hKey, lpszName, NULL, &dwType, reinterpret_cast<BYTE*>(lpszBuffer), &nBytes) !=
        ERROR_SUCCESS)
        return false;
    // A value stored without its zero, filling the buffer, must not run past it.
    const DWORD nChars = nBytes / sizeof(TCHAR);
    // With a capacity of 4, an unterminated "abcd" becomes "abc", while "abc" stored with its zero
    // is left as it was.
    if (nChars >= nCapacity)
        lpszBuffer[nCapacity - 1] = 0;
    return true;
}

bool CVzRegistry::ReadBinary(LPCTSTR lpszName, void* pBuffer, DWORD nCapacity, DWORD& nBytes)
{
    if (m_hKey == NULL)
        return false;
    // One query: a value longer than the buffer answers ERROR_MORE_DATA.
    DWORD dwType = 0, nStored = nCapacity;
    if (::RegQueryValueEx(m_hKey, lpszName, NULL, &dwType, static_cast<BYTE*>(pBuffer), &nStored) !=
            ERROR_SUCCESS ||
        dwType != REG_BINARY)
        return false;
    // Set only on success; after false the caller's count is unchanged.
    nBytes = nStored;
    return true;
}
