/*
 * Implements a grid cell whose whole state is one packed DWORD, split into flags and key by two
 * local helpers for sorting and display. An edit starts in CreateInplaceEditor and comes back
 * through OnHotKeyEditComplete, which stores the result with SetValue before the grid is told.
 */
#include "toolkit/grid/cells/text/VzGridCellHotKey.h"

#include "framework/include/AfxArchive.h"
#include "toolkit/controls/edits/VzEditHotKeyBase.h"
#include "toolkit/grid/cells/model/VzGridCellOwnEditor.h"
#include "toolkit/grid/editors/VzGridInplaceHotKey.h"

IMPLEMENT_SERIAL(CVzGridCellHotKey, CVzGridCellEx, VERSIONABLE_SCHEMA | 1)

namespace {

// The BYTE cast drops bits 24 to 31: 0x00090043 gives 0x09, FVIRTKEY with FCONTROL, while Key
// gives 0x43, the C key.
BYTE Flags(DWORD dwValue)
{
    return BYTE(dwValue >> 16);
}

WORD Key(DWORD dwValue)
{
    return WORD(dwValue);
}

} // namespace

CVzGridCellHotKey::CVzGridCellHotKey(CVzGridDataProvider* pDataProvider) : CVzGridCellEx(pDataProvider) {}

void CVzGridCellHotKey::Serialize(CArchive& ar)
{
    CVzGridCellEx::Serialize(ar);
    VzSerializeValue(ar, m_dwValue);
}

void CVzGridCellHotKey::SetValue(DWORD dwValue)
{
    m_dwValue = dwValue;
    // Storing 0 also clears the mark, so a key value of 0 is distinct from an empty cell.
    ModifyStyleEx(0, kVzCellStyleExEmpty);
}

void CVzGridCellHotKey::Empty()
{
    m_dwValue = 0;
    CVzGridCellEx::Empty();
}

void CVzGridCellHotKey::Assign(const CVzGridCell& other)
{
    CVzGridCellEx::Assign(other);
    if (&other == this)
        return;
    const auto* pHotKey = dynamic_cast<const CVzGridCellHotKey*>(&other);
    m_dwValue = pHotKey ? pHotKey->m_dwValue : 0;
}

int CVzGridCellHotKey::Compare(const CVzGridCell& other, DWORD dwStyleMask, DWORD dwExStyleMask) const
{
    if (const auto* pHotKey = dynamic_cast<const CVzGridCellHotKey*>(&other)) {
        const DWORD dwOther = pHotKey->m_dwValue;
        // Flags outrank the key: 0x0005005A (Shift+Z) sorts before 0x00090041 (Ctrl+A), because
        // 0x05 is less than 0x09.
        if (Flags(m_dwValue) != Flags(dwOther))
            return Flags(m_dwValue) < Flags(dwOther) ? -1 : 1;
        if (Key(m_dwValue) != Key(dwOther))
            return Key(m_dwValue) < Key(dwOther) ? -1 : 1;
    }
    return CVzGridCellEx::Compare(other, dwStyleMask, dwExStyleMask);
}

void CVzGridCellHotKey::GetText(CString& strText) const
{
    strText.Empty();
    if (IsDisabled() || IsValueHidden() || IsEmpty())
        return;
    ACCEL accel = {};
    accel.fVirt = Flags(m_dwValue);
    accel.key = Key(m_dwValue);
    strText = CVzEditHotKeyBase::stat_FormatAccelText(accel);
}

void CVzGridCellHotKey::GetVariant(VARIANT& value) const
{
    ::VariantClear(&value);
    // The old content is released first, so the caller must pass an initialised VARIANT.
    value.vt = VT_UI4;
    value.ulVal = m_dwValue;
}

HWND CVzGridCellHotKey::CreateInplaceEditor(const GridCellPlace& place, HWND hWndParent,
                                            const CRect& rcEditor, int nPrevColumn, int nPrevRow)
{
    return VzCreateOwnCellEditor<CVzGridInplaceHotKey>(this, place, hWndParent, rcEditor, nPrevColumn,
                                                       nPrevRow);
}

void CVzGridCellHotKey::OnHotKeyEditComplete(const GridCellPlace& place, HWND hWndEditor, DWORD dwValue,
                                             bool bApply)
{
    // A cancelled edit keeps the old key, yet the hook below still runs, with bApply false.
    if (bApply)
        SetValue(dwValue);
    if (place.pGrid)
        place.pGrid->OnHotKeyEditCompleteHook(this, place, hWndEditor, dwValue, bApply);
}
