// A dock bar's row array as text for docking tests: "|" a row break, a bar's window text, "#id" a
// placeholder, e.g. "| A B | #1001 |".
#pragma once

#include "framework/include/afxext.h"

#include <string>

namespace WindowTest {

inline std::string DumpDockBarRows(const CDockBar* pDockBar)
{
    if (pDockBar == NULL)
        return "(none)";
    std::string text;
    for (INT_PTR i = 0; i < pDockBar->m_arrBars.GetSize(); ++i) {
        void* pEntry = pDockBar->m_arrBars[i];
        if (!text.empty())
            text += ' ';
        if (pEntry == NULL) {
            text += '|';
        } else if (UINT_PTR(pEntry) <= 0xFFFF) {
            text += "#" + std::to_string(UINT_PTR(pEntry));
        } else {
            CString strText;
            static_cast<CControlBar*>(pEntry)->GetWindowText(strText);
            text += CStringA(strText).GetString();
        }
    }
    return text;
}

} // namespace WindowTest
