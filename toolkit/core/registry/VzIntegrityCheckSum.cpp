/*
 * Hashes bytes into interleaved lanes and prints the lanes as hex text; the feeding position
 * survives between calls, so data fed in pieces gives the same text as data fed at once.
 */
#include "toolkit/core/registry/VzIntegrityCheckSum.h"

void CVzIntegrityCheckSum::ChecksumFeed(const void* pData, SIZE_T nLength)
{
    const BYTE* pBytes = static_cast<const BYTE*>(pData);
    for (SIZE_T i = 0; i < nLength; i++) {
        DWORD h = (m_lanes[m_nPosition] << 4) + pBytes[i];
        const DWORD g = h & 0xF0000000u;
        // Folds the top four bits back and clears them: 0xABCDEF51 becomes 0x0BCDEFF1, so the next
        // shift loses nothing.
        if (g != 0) {
            h ^= g >> 24;
            h ^= g;
        }
        m_lanes[m_nPosition] = h;
        m_nPosition = (m_nPosition + 1) % kLaneCount;
    }
}

void CVzIntegrityCheckSum::ChecksumToText(CString& strText) const
{
    strText.Empty();
    for (int nLane = 0; nLane < kLaneCount; nLane++) {
        const DWORD dw = m_lanes[nLane];
        CString strLane;
        strLane.Format(_T("%02X %02X %02X %02X"), UINT((dw >> 24) & 0xFF), UINT((dw >> 16) & 0xFF),
                       UINT((dw >> 8) & 0xFF), UINT(dw & 0xFF));
        if (nLane != 0)
            strText += _T(' ');
        strText += strLane;
    }
}
