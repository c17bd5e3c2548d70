// CVzEditSystemNumberCurrencyBase's paste, which takes only the digits and one decimal separator of
// the clipboard text, and the options applied when the field loses the focus.
#include "toolkit/controls/edits/VzEditSystemNumberCurrencyBase.h"

#include "toolkit/paint/VzPaintManagerAutoPtr.h"

namespace {

// The clipboard's text, Unicode where the system has it; false when there is none.
bool ReadClipboardText(HWND hWnd, CString& strText)
{
    // Another window may hold the clipboard open. Nothing was opened in that case, so there is
    // nothing to close.
    if (!::OpenClipboard(hWnd))
        return false;
    bool bRead = false;
    const bool bUnicode =
        (g_PaintManagerHolder.m_nOsFlagsB & CVzPaintManager::CVzPaintManagerAutoPtr::kOsNt4OrLater) != 0 &&
        ::IsClipboardFormatAvailable(CF_UNICODETEXT);
    const HANDLE hData = ::GetClipboardData(bUnicode ? CF_UNICODETEXT : CF_TEXT);
    if (hData != NULL) {
        const void* pData = ::GlobalLock(hData);
        if (pData != NULL) {
            // Either branch copies the text into strText while the block is still locked, as the
            // handle stays the clipboard's and the pointer must not be used after the unlock.
            if (bUnicode)
                strText = static_cast<LPCWSTR>(pData);
            else
                strText = CString(CStringA(static_cast<LPCSTR>(pData)));
            ::GlobalUnlock(hData);
            bRead = true;
        }
    }
    ::CloseClipboard();
    return bRead;
}

} // namespace

// The edit happens on the bare digits: strip the field's text, cut out the selection, insert the
// stripped clipboard text, then let FormatDigits rebuild the shown form.
LRESULT CVzEditSystemNumberCurrencyBase::OnPaste(WPARAM, LPARAM)
{
    if (GetSafeHwnd() == NULL || (GetStyle() & ES_READONLY) != 0)
        return 0;
    int nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    CString strText, strClip;
    TextGet(strText);
    if (!ReadClipboardText(m_hWnd, strClip))
        return 0;
    // Read before the strip, which rewrites strText in place; the sign travels on as a separate
    // argument.
    const bool bNegative = IsNegativeText(strText);
    StripToDigits(strText, nStart, nEnd, false);
    // The selection goes before the separator search below, so pasting 2.5 over a fully selected
    // 1.5 keeps the pasted separator.
    strText.Delete(nStart, nEnd - nStart);
    // The pasted separator is dropped only when the text keeps one of its own, so that 1.5 pasted
    // into an empty field stays 1.5.
    int nClipStart = 0, nClipEnd = 0;
    StripToDigits(strClip, nClipStart, nClipEnd, strText.Find(m_strDecimal) >= 0);
    strText.Insert(nStart, strClip);
    // Counted in stripped text: 56 pasted at 2 in 1234 gives 125634 and caret 4. FormatDigits gets
    // this position before SetSel uses it.
    int nCaret = nStart + strClip.GetLength();
    int nEndUnused = nCaret;
    FormatDigits(strText, nCaret, nEndUnused, bNegative);
    TextSet(strText);
    SetSel(nCaret, nCaret);
    return 0;
}

void CVzEditSystemNumberCurrencyBase::OnKillFocus(CWnd* pNewWnd)
{
    CVzEditWithBehavior::CBehaviorBase::OnKillFocus(pNewWnd);
    OnFocusLost();
}

// Each option strips, changes and reformats the text in turn. Trimming comes first, since after
// the whole-part padding it would take those zeros away again.
void CVzEditSystemNumberCurrencyBase::OnFocusLost()
{
    CString strText, strNormal;
    TextGet(strText);
    NormalizeText(strNormal, strText, false);
    const bool bNegative = IsNegativeText(strText);
    if (strText.IsEmpty() && (m_dwFlags & kKeepEmptyOnLeave) != 0)
        return;
    CString strWork = strNormal;
    int nStart = 0, nEnd = 0;
    if ((m_dwFlags & kTrimLeadingZerosOnLeave) != 0 && !strText.IsEmpty()) {
        StripToDigits(strWork, nStart, nEnd, false);
        strWork.TrimLeft(_T('0'));
        // With a point as separator, 007 becomes 7, 000 becomes empty and then 0, and 0.50 becomes
        // .50 and then 0.50.
        if (strWork.IsEmpty() || strWork.Find(m_strDecimal) == 0)
            strWork.Insert(0, _T('0'));
        FormatDigits(strWork, nStart, nEnd, bNegative);
    }
    if ((m_dwFlags & kPadFractionOnLeave) != 0 && m_nMaxFraction > 0) {
        StripToDigits(strWork, nStart, nEnd, false);
        if (strWork.Find(m_strDecimal) < 0) {
            if (strWork.IsEmpty())
                strWork = _T("0");
            strWork += m_strDecimal;
        }
        // For 12.5 and a maximum of 3 this is 4 - 2 - 1 = 1, so two zeros are asked for.
        const int nFraction = strWork.GetLength() - strWork.Find(m_strDecimal) - m_strDecimal.GetLength();
        stat_InsertZeros(strWork, -1, m_nMaxFraction - nFraction);
        FormatDigits(strWork, nStart, nEnd, bNegative);
    }
    if ((m_dwFlags & kPadWholeOnLeave) != 0 && m_nMaxWhole > 0) {
        StripToDigits(strWork, nStart, nEnd, false);
        const int nDecimalAt = strWork.Find(m_strDecimal);
        // The separator's index equals the number of whole digits: 12.5 with a maximum of 5 asks
        // for three zeros.
        stat_InsertZeros(strWork, 0, m_nMaxWhole - (nDecimalAt >= 0 ? nDecimalAt : strWork.GetLength()));
        FormatDigits(strWork, nStart, nEnd, bNegative);
    }
    if (strWork != strNormal)
        SetWindowText(strWork);
}
