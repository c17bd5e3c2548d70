// A small owner of one open registry key, with the typed value reads and writes the toolkit's
// registry storage needs; every read checks the stored type and size before it copies anything.
#pragma once

#include "framework/include/afx.h"

class CVzRegistry
{
public:
    CVzRegistry() = default;
    CVzRegistry(const CVzRegistry&) = delete;
    CVzRegistry& operator=(const CVzRegistry&) = delete;
    virtual ~CVzRegistry();

    bool Open(HKEY hRoot, LPCTSTR lpszPath, REGSAM access);
    bool Create(HKEY hRoot, LPCTSTR lpszPath, REGSAM access);
    void Close();
    HKEY GetKey() const { return m_hKey; }

    // Each gives false without an open key or when the registry call fails.
    bool WriteDword(LPCTSTR lpszName, DWORD dwValue);
    // REG_SZ with its terminating zero.
    bool WriteString(LPCTSTR lpszName, LPCTSTR lpszText);
    bool WriteBinary(LPCTSTR lpszName, const void* pData, DWORD nBytes);
    // Only a REG_DWORD of exactly four bytes.
    bool ReadDword(LPCTSTR lpszName, DWORD& dwValue);
    // Only a string type whose stored size fits nCapacity characters; the text is always terminated,
    // also when the stored value lacks its zero.
    bool ReadValue(LPCTSTR lpszName, LPTSTR lpszBuffer, DWORD nCapacity);
    // Only REG_BINARY of at most nCapacity bytes; nBytes receives the stored size.
    bool ReadBinary(LPCTSTR lpszName, void* pBuffer, DWORD nCapacity, DWORD& nBytes);

private:
    HKEY m_hKey = NULL;
};
