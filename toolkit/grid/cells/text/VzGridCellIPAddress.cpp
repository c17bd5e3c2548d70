/*
 * Holds an IPv4 address as one 32-bit number and turns it into dotted text and back. Typed or
 * assigned text goes through stat_ParseIPAddress, and an accepted address is stored by SetValue,
 * which also clears the empty mark. GetText and AcceptTypedText both build their text with the
 * virtual FormatAddress, so an override changes both. The mark, not the number, tells an empty
 * cell from 0.0.0.0.
 */
#include "toolkit/grid/cells/text/VzGridCellIPAddress.h"

#include "framework/include/AfxArchive.h"
#include "toolkit/grid/cells/model/VzGridCellOwnEditor.h"
#include "toolkit/grid/editors/VzGridInplaceEditIPAddress.h"

#include <algorithm>
#include <cwchar>

IMPLEMENT_SERIAL(CVzGridCellIPAddress, CVzGridCellEx, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr int kOctets = 4;
constexpr int kOctetMax = 255;

} // namespace

CVzGridCellIPAddress::CVzGridCellIPAddress(CVzGridDataProvider* pDataProvider) : CVzGridCellEx(pDataProvider)
{
}

// Reads straight into the member instead of through SetValue, so the empty mark stays as the base
// class leaves it.
void CVzGridCellIPAddress::Serialize(CArchive& ar)
{
    CVzGridCellEx::Serialize(ar);
    VzSerializeValue(ar, m_dwValue);
}

void CVzGridCellIPAddress::SetValue(DWORD dwValue)
{
    m_dwValue = dwValue;
    ModifyStyleEx(0, kVzCellStyleExEmpty);
}

void CVzGridCellIPAddress::Empty()
{
    m_dwValue = 0;
    CVzGridCellEx::Empty();
}

void CVzGridCellIPAddress::Assign(const CVzGridCell& other)
{
    CVzGridCellEx::Assign(other);
    if (&other == this)
        return;
    const auto* pAddress = dynamic_cast<const CVzGridCellIPAddress*>(&other);
    m_dwValue = pAddress ? pAddress->m_dwValue : 0;
}

int CVzGridCellIPAddress::Compare(const CVzGridCell& other, DWORD dwStyleMask, DWORD dwExStyleMask) const
{
    if (const auto* pAddress = dynamic_cast<const CVzGridCellIPAddress*>(&other))
        if (m_dwValue != pAddress->m_dwValue)
            return m_dwValue < pAddress->m_dwValue ? -1 : 1;
    return CVzGridCellEx::Compare(other, dwStyleMask, dwExStyleMask);
}

void CVzGridCellIPAddress::FormatAddress(CString& strText, DWORD dwAddress) const
{
    strText.Format(_T("%d.%d.%d.%d"), int((dwAddress >> 24) & 0xFF), int((dwAddress >> 16) & 0xFF),
                   int((dwAddress >> 8) & 0xFF), int(dwAddress & 0xFF));
}

void CVzGridCellIPAddress::GetText(CString& strText) const
{
    strText.Empty();
    if (IsDisabled() || IsValueHidden() || IsEmpty())
        return;
    FormatAddress(strText, m_dwValue);
}

void CVzGridCellIPAddress::SetText(LPCTSTR pszText, bool)
{
    DWORD dwAddress = 0;
    if (stat_ParseIPAddress(pszText, dwAddress))
        SetValue(dwAddress);
}

void CVzGridCellIPAddress::GetVariant(VARIANT& value) const
{
    ::VariantClear(&value);
    value.vt = VT_UINT;
    value.uintVal = m_dwValue;
}

HRESULT CVzGridCellIPAddress::ParseText(LPCTSTR pszText) const
{
    DWORD dwAddress = 0;
    return stat_ParseIPAddress(pszText, dwAddress) ? S_OK : E_FAIL;
}

bool CVzGridCellIPAddress::AcceptTypedText(CString& strText) const
{
    if (IsTextValid(strText))
        return true;
    // The first digit typed of an address: a first octet can begin with 0, 1 or 2 only.
    if (strText.GetLength() != 1 || strText[0] < _T('0') || strText[0] > _T('2'))
        return false;
    const DWORD dwFirst = DWORD(strText[0] - _T('0'));
    FormatAddress(strText, (dwFirst << 24) | (m_dwValue & 0x00FFFFFF));
    return true;
}

bool CVzGridCellIPAddress::stat_ParseIPAddress(LPCTSTR pszText, DWORD& dwAddress)
{
    CString strText(pszText ? pszText : _T(""));
    strText.Remove(_T(' '));
    if (strText.IsEmpty())
        return false;
    DWORD dwParsed = 0;
    int nStart = 0;
    for (int i = 0; i < kOctets; ++i) {
        const int nDot = i < kOctets - 1 ? strText.Find(_T('.'), nStart) : strText.GetLength();
        if (nDot < 0)
            return false;
        // Leading digits count; an empty or non-numeric part reads 0.
        const int nPart = std::clamp(::_wtoi(strText.Mid(nStart, nDot - nStart)), 0, kOctetMax);
        dwParsed = (dwParsed << 8) | DWORD(nPart);
        nStart = nDot + 1;
    }
    // Written only on success, so a failed parse leaves the caller's variable as it was.
    dwAddress = dwParsed;
    return true;
}

HWND CVzGridCellIPAddress::CreateInplaceEditor(const GridCellPlace& place, HWND hWndParent,
                                               const CRect& rcEditor, int nPrevColumn, int nPrevRow)
{
    return VzCreateOwnCellEditor<CVzGridInplaceEditIPAddress>(this, place, hWndParent, rcEditor, nPrevColumn,
                                                              nPrevRow);
}

void CVzGridCellIPAddress::OnIPAddressEditComplete(const GridCellPlace& place, HWND hWndEditor, DWORD dwAddress,
                                                   bool bApply)
{
    // The address is stored before the grid's hook runs, so the hook finds the new value in the
    // cell. A cancelled edit reaches the hook too, with bApply false.
    if (bApply)
        SetValue(dwAddress);
    if (place.pGrid)
        place.pGrid->OnIPAddressEditCompleteHook(this, place, hWndEditor, dwAddress, bApply);
}
