/*
 * Keeps the text as an ordinary string cell does and replaces it with password characters where it
 * is painted or put on the clipboard as text. Painting and the clipboard need only the length,
 * which they take from the stored text. Editing goes through the string cell's options with the
 * password flag forced on.
 */
#include "toolkit/grid/cells/text/VzGridCellPassword.h"

#include "toolkit/grid/cells/model/GridCellPlace.h"

IMPLEMENT_SERIAL(CVzGridCellPassword, CVzGridCellString, VERSIONABLE_SCHEMA | 1)

CVzGridCellPassword::CVzGridCellPassword(CVzGridDataProvider* pDataProvider) : CVzGridCellString(pDataProvider) {}

int CVzGridCellPassword::Compare(const CVzGridCell& other, DWORD dwStyleMask, DWORD dwExStyleMask) const
{
    // Another kind of cell counts as equal, and its text is not even fetched.
    if (!other.IsKindOf(RUNTIME_CLASS(CVzGridCellPassword)))
        return 0;
    CString strThis;
    CString strOther;
    GetText(strThis);
    other.GetText(strOther);
    // Length decides before content: "zz" sorts before "abc" because 2 is less than 3.
    if (strThis.GetLength() != strOther.GetLength())
        return strThis.GetLength() < strOther.GetLength() ? -1 : 1;
    return CVzGridCellString::Compare(other, dwStyleMask, dwExStyleMask);
}

void CVzGridCellPassword::GetClipboardText(CString& strText) const
{
    CString strPassword;
    GetText(strPassword);
    // GetText gives nothing for a disabled, hidden or empty cell, so the mask is then empty as
    // well.
    strText = CString(GetPasswordChar(), strPassword.GetLength());
}

void CVzGridCellPassword::PaintText(CDC& dc, const GridCellPlace& place, const CRect& rcText)
{
    if (place.IsOuter() && (GetStyle() & kVzCellStyleNumbering)) {
        CVzGridCellString::PaintText(dc, place, rcText);
        return;
    }
    if (rcText.IsRectEmpty() || !dc.RectVisible(rcText) || IsDisabled() || IsValueHidden() || IsEmpty())
        return;
    int nLength = 0;
    // The cell's own buffer gives the length without a copy; GetText serves when there is no
    // buffer or it is empty.
    LPCTSTR pszOwn = GetTextBuffer();
    if (pszOwn && *pszOwn) {
        nLength = lstrlen(pszOwn);
    } else {
        CString strText;
        GetText(strText);
        nLength = strText.GetLength();
    }
    if (nLength <= 0)
        return;
    const UINT nFlags = GetDrawTextFlags(place, true, true, true);
    bool bDeleteFont = false;
    const HFONT hFont = QueryFont(place, bDeleteFont);
    const HGDIOBJ hOldFont = hFont ? ::SelectObject(dc.GetSafeHdc(), hFont) : nullptr;
    const COLORREF color = GetTextColorForState(place);
    // COLORREF(-1) means that the state sets no colour, so the device context keeps its own and
    // nothing is restored later.
    const bool bColor = color != COLORREF(-1);
    const COLORREF old = bColor ? dc.SetTextColor(color) : COLORREF(-1);
    CRect rc = rcText;
    dc.DrawText(CString(GetPasswordChar(), nLength), rc, nFlags);
    if (bColor)
        dc.SetTextColor(old);
    // The old font goes back first, since a font must not be deleted while it is selected into a
    // device context.
    if (hOldFont)
        ::SelectObject(dc.GetSafeHdc(), hOldFont);
    if (hFont && bDeleteFont)
        ::DeleteObject(hFont);
}

void CVzGridCellPassword::QueryEditorOptions(const GridCellPlace& place, HWND hWndEditor, bool& bReadOnly,
                                             bool& bPassword, COLORREF& clrBack, COLORREF& clrText)
{
    CVzGridCellString::QueryEditorOptions(place, hWndEditor, bReadOnly, bPassword, clrBack, clrText);
    // Set after the base call, which could otherwise overwrite it.
    bPassword = true;
}
