// CFileStatus: a file's times, size, attributes and full path, as CFile::GetStatus reports them.
#pragma once

#include <windows.h>

class CTime;

// A template over the time type only so that afx.h can declare it before AfxTime.h has defined
// CTime (AfxTime.h includes afx.h); it is complete wherever a CFileStatus object is made.
template <typename TimeType = CTime> struct CFileStatusT
{
    TimeType m_ctime; // creation
    TimeType m_mtime; // last write
    TimeType m_atime; // last access
    ULONGLONG m_size;
    BYTE m_attribute; // CFile::Attribute bits
    BYTE m_padding;
    TCHAR m_szFullName[_MAX_PATH];
};
typedef CFileStatusT<> CFileStatus;
