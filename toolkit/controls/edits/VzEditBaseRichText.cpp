// CVzEditBase: the whole text of a rich-edit based edit through its stream interface, and the stream
// callbacks. The stream carries UTF-16 text, so characters outside the thread's ANSI code page (a
// currency symbol, a unit) survive the round trip.
#include "toolkit/controls/edits/VzEditBase.h"

#include <richedit.h>

#include <algorithm>

CString CVzEditBase::GetTextByStreamOut() const
{
    CString strText;
    if (m_hWnd == NULL)
        return strText;
    EDITSTREAM stream = {};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&strText);
    stream.pfnCallback = stat_StreamOutCallback;
    ::SendMessage(m_hWnd, EM_STREAMOUT, SF_TEXT | SF_UNICODE, reinterpret_cast<LPARAM>(&stream));
    return strText;
}

void CVzEditBase::SetTextByStreamIn(LPCTSTR lpszText)
{
    if (m_hWnd == NULL)
        return;
    CString strRest = lpszText != NULL ? lpszText : _T("");
    EDITSTREAM stream = {};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&strRest);
    stream.pfnCallback = stat_StreamInCallback;
    ::SendMessage(m_hWnd, EM_STREAMIN, SF_TEXT | SF_UNICODE, reinterpret_cast<LPARAM>(&stream));
}

DWORD CALLBACK CVzEditBase::stat_StreamOutCallback(DWORD_PTR dwCookie, LPBYTE pbBuff, LONG cb, LONG* pcb)
{
    auto* pText = reinterpret_cast<CString*>(dwCookie);
    const int nChars = cb > 0 ? int(cb / LONG(sizeof(WCHAR))) : 0;
    if (nChars > 0)
        pText->Append(reinterpret_cast<LPCWSTR>(pbBuff), nChars);
    if (pcb != NULL)
        *pcb = cb > 0 ? cb : 0;
    return 0;
}

DWORD CALLBACK CVzEditBase::stat_StreamInCallback(DWORD_PTR dwCookie, LPBYTE pbBuff, LONG cb, LONG* pcb)
{
    auto* pRest = reinterpret_cast<CString*>(dwCookie);
    const int nChars = std::min(pRest->GetLength(), cb > 0 ? int(cb / LONG(sizeof(WCHAR))) : 0);
    if (nChars > 0)
        memcpy(pbBuff, pRest->GetString(), size_t(nChars) * sizeof(WCHAR));
    pRest->Delete(0, nChars);
    if (pcb != NULL)
        *pcb = LONG(nChars * LONG(sizeof(WCHAR)));
    return 0;
}
