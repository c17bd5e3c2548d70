/*
 * Connects the edit with its mask behaviour, which is the same object, and colours rich text
 * position by position: the mask character at each index picks the rule, and the rule its colour.
 */
#include "toolkit/controls/edits/VzEditMasked.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVzEditMasked, CVzEditWithBehavior)

CVzEditMasked::CVzEditMasked(LPCTSTR lpszMask) : CVzEditWithBehavior::CBehaviorMasked(this, lpszMask)
{
    m_pRoutedBehavior = this;
}

void CVzEditMasked::TextColorize()
{
    if (!IsRichEdit() || IsColorizing() || m_hWnd == NULL)
        return;
    CString strText;
    TextGet(strText);
    if (strText.IsEmpty() || m_strMask.IsEmpty())
        return;
    // Stays set until the selection is back, so that a nested call returns at the check above.
    m_nBehaviorState |= kStateColorizing;
    SendMessage(EM_HIDESELECTION, TRUE, 0);
    CHARRANGE saved = {};
    SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&saved));
    ApplyRichDefaultFormat();
    const int nCount = std::min(strText.GetLength(), m_strMask.GetLength());
    for (int i = 0; i < nCount; ++i) {
        const INT_PTR nRule = m_rules.FindRule(m_strMask[i]);
        if (nRule >= 0)
            ColorizeRange(i, i + 1, m_rules[nRule].m_clrColor);
    }
    SetSelCharRange(saved);
    SendMessage(EM_HIDESELECTION, FALSE, 0);
    m_nBehaviorState &= ~kStateColorizing;
}
