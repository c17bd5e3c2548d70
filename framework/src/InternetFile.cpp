// CInternetFile: synchronous reads of a WinINet handle, with a line buffer for ReadString.
// Sections: construction and closing, reading, what a read-only file refuses.
#include "framework/include/afxinet.h"

#include <string.h>

#include <algorithm>

// Reads a WinINet handle forwards only. ReadString takes lines from a buffer that FillReadBuffer
// refills, and Read empties that buffer before it goes to the handle, so the two can be mixed
// without losing bytes. The unread part runs from m_nReadBufferPos up to m_nReadBufferBytes, while
// m_nPosition counts bytes handed out, not bytes fetched. The object owns the handle and closes it
// in Close or on destruction.
IMPLEMENT_DYNAMIC(CInternetFile, CStdioFile)

// --- Construction and closing ---

CInternetFile::CInternetFile(HINTERNET hFile, LPCTSTR pstrFileName, DWORD_PTR dwContext)
    : m_hFile(hFile), m_dwContext(dwContext), m_readBuffer(), m_nReadBufferPos(0), m_nReadBufferBytes(0),
      m_nPosition(0)
{
    m_strFileName = pstrFileName;
}

CInternetFile::~CInternetFile()
{
    Close();
}

void CInternetFile::Close()
{
    if (m_hFile != nullptr) {
        ::InternetCloseHandle(m_hFile);
        // Clearing the handle makes a second Close harmless, such as the destructor's after an
        // explicit one.
        m_hFile = nullptr;
    }
    m_nReadBufferPos = m_nReadBufferBytes = 0;
}

void CInternetFile::Abort()
{
    Close();
}

BOOL CInternetFile::QueryOption(DWORD dwOption, LPVOID lpBuffer, LPDWORD lpdwBufLen) const
{
    return m_hFile != nullptr && ::InternetQueryOption(m_hFile, dwOption, lpBuffer, lpdwBufLen);
}

// --- Reading ---

UINT CInternetFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return 0;
    if (lpBuf == nullptr || m_hFile == nullptr)
        AfxThrowInvalidArgException();
    // Bytes a ReadString left in the line buffer come first; a short read is allowed.
    if (m_nReadBufferPos < m_nReadBufferBytes) {
        // With 10 bytes left and 100 asked for, this returns 10; the next call goes on to the
        // handle.
        const UINT count = std::min(nCount, m_nReadBufferBytes - m_nReadBufferPos);
        memcpy(lpBuf, m_readBuffer + m_nReadBufferPos, count);
        m_nReadBufferPos += count;
        m_nPosition += count;
        return count;
    }
    DWORD bytesRead = 0;
    if (!::InternetReadFile(m_hFile, lpBuf, nCount, &bytesRead))
        AfxThrowInternetException(m_dwContext);
    m_nPosition += bytesRead;
    // Zero after a successful read means the end of the data; failures throw instead.
    return bytesRead;
}

BOOL CInternetFile::FillReadBuffer()
{
    if (m_hFile == nullptr)
        AfxThrowInvalidArgException();
    DWORD bytesRead = 0;
    if (!::InternetReadFile(m_hFile, m_readBuffer, kReadBufferSize, &bytesRead))
        AfxThrowInternetException(m_dwContext);
    // The new block has overwritten the old one, so this may be called only once the buffer is
    // used up, as ReadLineBytes makes sure.
    m_nReadBufferPos = 0;
    m_nReadBufferBytes = bytesRead;
    return bytesRead > 0;
}

// Appends bytes up to and including the first newline, or nMax of them, refilling as needed. FALSE
// means that not one byte was read, which is how the callers tell the end of the data from an
// empty line.
BOOL CInternetFile::ReadLineBytes(CStringA& line, UINT nMax)
{
    BOOL readAny = FALSE;
    while (UINT(line.GetLength()) < nMax) {
        if (m_nReadBufferPos == m_nReadBufferBytes && !FillReadBuffer())
            break;
        readAny = TRUE;
        const BYTE* start = m_readBuffer + m_nReadBufferPos;
        const UINT available = std::min(m_nReadBufferBytes - m_nReadBufferPos, nMax - UINT(line.GetLength()));
        const BYTE* newline = static_cast<const BYTE*>(memchr(start, '\n', available));
        // The newline counts as taken: in "ab\ncd" it is at offset 2, so 3 bytes go and "cd" waits
        // for the next call.
        const UINT taken = newline != nullptr ? UINT(newline - start) + 1 : available;
        line.Append(reinterpret_cast<const char*>(start), int(taken));
        m_nReadBufferPos += taken;
        m_nPosition += taken;
        if (newline != nullptr)
            break;
    }
    return readAny;
}

BOOL CInternetFile::ReadString(CString& rString)
{
    CStringA line;
    if (!ReadLineBytes(line, UINT(INT_MAX))) {
        rString.Empty();
        return FALSE;
    }
    // The newline has to go first, since only then is a carriage return before it the last
    // character: "a\r\n" becomes "a".
    if (line.GetLength() > 0 && line[line.GetLength() - 1] == '\n')
        line.Truncate(line.GetLength() - 1);
    if (line.GetLength() > 0 && line[line.GetLength() - 1] == '\r')
        line.Truncate(line.GetLength() - 1);
    rString = line;
    return TRUE;
}

LPTSTR CInternetFile::ReadString(LPTSTR pstr, UINT nMax)
{
    if (pstr == nullptr || nMax == 0)
        AfxThrowInvalidArgException();
    CStringA line;
    // One place in pstr is kept for the terminating null.
    if (!ReadLineBytes(line, nMax - 1))
        return nullptr;
    const int length = line.GetLength();
    // Unlike the CString overload this one keeps the newline and drops only the carriage return:
    // "ab\r\n" has length 4, so index 2 goes and "ab\n" is left.
    if (length >= 2 && line[length - 1] == '\n' && line[length - 2] == '\r')
        line.Delete(length - 2);
    // In the ANSI code page a character never takes fewer bytes than UTF-16 units, so it fits.
    const int converted = ::MultiByteToWideChar(CP_ACP, 0, line, line.GetLength(), pstr, int(nMax - 1));
    pstr[converted] = 0;
    return pstr;
}

ULONGLONG CInternetFile::GetLength() const
{
    // The result is what can be read now without waiting plus what is left in the line buffer, not
    // the size of the whole response. Without a handle, or if the query fails, only the buffered
    // part counts.
    DWORD available = 0;
    if (m_hFile == nullptr || !::InternetQueryDataAvailable(m_hFile, &available, 0, 0))
        return m_nReadBufferBytes - m_nReadBufferPos;
    return available + (m_nReadBufferBytes - m_nReadBufferPos);
}

ULONGLONG CInternetFile::GetPosition() const
{
    return m_nPosition;
}

// --- What a read-only file refuses ---

void CInternetFile::Write(const void* lpBuf, UINT nCount)
{
    AfxThrowNotSupportedException();
}

void CInternetFile::WriteString(LPCTSTR pstr)
{
    AfxThrowNotSupportedException();
}

ULONGLONG CInternetFile::Seek(LONGLONG lOff, UINT nFrom)
{
    // Responses are read uncached, so WinINet cannot move back in them.
    AfxThrowNotSupportedException();
}

void CInternetFile::Flush()
{
}
