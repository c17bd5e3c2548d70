// The toolkit's checksum over data it stores outside the process (the registry archiver's lines):
// four interleaved ELF-hash lanes, byte k feeding lane k mod 4, and a fixed 47-character text form.
#pragma once

#include "framework/include/afx.h"

class CVzIntegrityCheckSum
{
public:
    static constexpr int kLaneCount = 4;

    CVzIntegrityCheckSum() = default;
    virtual ~CVzIntegrityCheckSum() = default;

    void ChecksumFeed(const void* pData, SIZE_T nLength);
    // The four lanes from the first, each as four bytes from the highest, "%02X" with single blanks.
    void ChecksumToText(CString& strText) const;

private:
    int m_nPosition = 0;
    DWORD m_lanes[kLaneCount] = {};
};
