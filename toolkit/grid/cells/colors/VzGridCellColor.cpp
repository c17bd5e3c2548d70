/*
 * Holds the colour cell's value and carries it between archive, text, other cells and callers. The
 * value is four bytes and a kind, and the kind decides whether those bytes are a colour, a system
 * colour index or nothing. The cell's colour setters change the value and then take off the empty
 * style. Text passes through the cell's current text form and the locale's list separator, the
 * same pair for reading and writing. Storing and loading must keep one field order.
 */
#include "toolkit/grid/cells/colors/VzGridCellColor.h"

#include "framework/include/AfxArchive.h"
#include "toolkit/grid/cells/model/VzCellArchiveSchema.h"
#include "toolkit/grid/cells/text/VzCheckState.h"
#include "toolkit/grid/cells/numbers/VzNumberText.h"

#include <cwctype>


// VERSIONABLE_SCHEMA makes the archive hand a differing schema number to Serialize, where it can
// be judged, and not throw on its own.
IMPLEMENT_SERIAL(CVzGridCellColor, CVzGridCellEx, VERSIONABLE_SCHEMA | CVzGridCellColor::kArchiveSchema)

namespace {

const LPCTSTR kRandomColorText = _T("Random Color");
const LPCTSTR kDefaultListSeparator = _T(";");
constexpr int kListSeparatorMax = 4;
constexpr int kColorBlockSize = 5;

} // namespace

// Byte 0 is the most significant: 0x00FF8040 is held as 00 FF 80 40. Building the number by shifts
// keeps the stored order independent of the processor's.
DWORD CVzGridCellColor::ColorValue::GetRaw() const
{
    return ((DWORD)m_bytes[0] << 24) | ((DWORD)m_bytes[1] << 16) | ((DWORD)m_bytes[2] << 8) | m_bytes[3];
}

void CVzGridCellColor::ColorValue::SetRaw(DWORD dwRaw, BYTE nKind)
{
    m_bytes[0] = (BYTE)(dwRaw >> 24);
    m_bytes[1] = (BYTE)(dwRaw >> 16);
    m_bytes[2] = (BYTE)(dwRaw >> 8);
    m_bytes[3] = (BYTE)dwRaw;
    m_nKind = nKind;
}

void CVzGridCellColor::ColorValue::SetUndefined()
{
    SetRaw(0, kUndefined);
}

void CVzGridCellColor::ColorValue::SetColorValue(COLORREF colour, bool bWithAlpha)
{
    // A negative colour without its extra byte kept is no colour: the default again.
    if (LONG(colour) < 0 && !bWithAlpha) {
        SetUndefined();
        return;
    }
    // Without the extra byte, a top byte of 0x01 to 0x7F is dropped: 0x400000FF is stored as
    // 0x000000FF.
    SetRaw(bWithAlpha ? colour : colour & 0xFFFFFF, kPlain);
}

void CVzGridCellColor::ColorValue::SetSysColorIndex(int nIndex)
{
    // The raw number is now an index and not a colour, so readers must look at the kind first, as
    // GetColor does.
    SetRaw((DWORD)nIndex, kSystemIndex);
}

void CVzGridCellColor::ColorValue::SetRandomValue(int nRedMin, int nRedMax, int nGreenMin, int nGreenMax,
                                                  int nBlueMin, int nBlueMax)
{
    SetRaw(stat_RandomColor(nRedMin, nRedMax, nGreenMin, nGreenMax, nBlueMin, nBlueMax), kPlain);
}

void CVzGridCellColor::ColorValue::CopyValue(const ColorValue& other)
{
    SetRaw(other.GetRaw(), other.m_nKind);
}

void CVzGridCellColor::ColorValue::BuildNameMaps(VzColorNameMaps& maps)
{
    const auto Add = [&maps](const VzNamedColor& row) {
        // emplace leaves an existing key alone, which is what makes the earlier row win. Only the
        // pointer to the name is kept, so the tables must outlive the maps.
        maps.names.emplace(row.colour, row.pszName);
        std::basic_string<TCHAR> strLower(row.pszName);
        // The keys must be lowered here because lookups pass lower-case names.
        for (TCHAR& ch : strLower)
            ch = (TCHAR)std::towlower((wint_t)ch);
        maps.colours.emplace(strLower, row.colour);
    };
    for (const VzNamedColor& row : g_VzWebColors)
        Add(row);
    for (const VzNamedColor& row : g_VzPaletteColors)
        Add(row);
}

void CVzGridCellColor::ColorValue::Serialize(CArchive& ar)
{
    BYTE block[kColorBlockSize] = {m_bytes[0], m_bytes[1], m_bytes[2], m_bytes[3], m_nKind};
    if (ar.IsStoring()) {
        ar.Write(block, kColorBlockSize);
        return;
    }
    // A short read throws before the members are touched, so the old value survives a cut-off
    // archive at this point.
    if (ar.Read(block, kColorBlockSize) != kColorBlockSize)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    std::copy(block, block + 4, m_bytes);
    m_nKind = block[4];
}

// The colour is taken with its top byte, so (COLORREF)-1 gives white with extra byte 0xFF and not
// an undefined cell.
CVzGridCellColor::CVzGridCellColor(CVzGridDataProvider* pDataProvider, COLORREF colour, int nSwatchWidth,
                                   int nSwatchHeight, bool bRandomButton, bool bCustomButton,
                                   bool bDefaultButton)
    : CVzGridCellEx(pDataProvider), m_strRandomText(kRandomColorText), m_value(colour, true),
      m_nSwatchWidth(nSwatchWidth), m_nSwatchHeight(nSwatchHeight)
{
    // The first extra button offers either the default or a random colour, the default winning.
    m_nButtonFlags = (BYTE)((bRandomButton && !bDefaultButton ? kButtonRandom : 0) |
                            (bCustomButton ? kButtonCustom : 0) | (bDefaultButton ? kButtonDefault : 0));
    ModifyStyle(kVzStyleDropDownButton, 0);
    // Even colour 0 is a real value, black, so a new cell must not carry the empty style.
    ModifyStyleEx(kVzCellStyleExNoValidation, kVzCellStyleExEmpty);
}

void CVzGridCellColor::Serialize(CArchive& ar)
{
    // The schema is dealt with before any field is read. The base class's part then precedes the
    // colour part in both directions.
    if (ar.IsLoading())
        VzLoadedCellSchema(ar, kArchiveSchema);
    CVzGridCellEx::Serialize(ar);
    if (ar.IsStoring())
        StoreColorPart(ar);
    else
        LoadColorPart(ar);
}

// LoadColorPart reads these fields in exactly this order and width; a change to one needs the same
// change in the other. The swatch size is raw bytes, two DWORDs.
void CVzGridCellColor::StoreColorPart(CArchive& ar)
{
    m_value.Serialize(ar);
    const DWORD swatch[2] = {DWORD(m_nSwatchWidth), DWORD(m_nSwatchHeight)};
    ar.Write(swatch, sizeof(swatch));
    ar << BYTE(m_nButtonFlags & kButtonFlagsMask) << m_strRandomText << m_strCustomText << m_strDefaultText;
    ar << m_defaultColor << DWORD(m_nTextForm);
}

void CVzGridCellColor::LoadColorPart(CArchive& ar)
{
    m_value.Serialize(ar);
    DWORD swatch[2] = {};
    if (ar.Read(swatch, sizeof(swatch)) != sizeof(swatch))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    m_nSwatchWidth = int(swatch[0]);
    m_nSwatchHeight = int(swatch[1]);
    DWORD dwTextForm = 0;
    ar >> m_nButtonFlags >> m_strRandomText >> m_strCustomText >> m_strDefaultText;
    ar >> m_defaultColor >> dwTextForm;
    // Bits beyond the three known flags are dropped on loading as well as on storing.
    m_nButtonFlags &= kButtonFlagsMask;
    m_nTextForm = int(dwTextForm);
}

// Two marks count: the base class's own and the undefined kind. SetColorUndefined takes off the
// empty style, so the kind alone keeps such a cell empty.
bool CVzGridCellColor::IsEmpty() const
{
    return CVzGridCellEx::IsEmpty() || (m_value.GetKind() & ColorValue::kUndefined) != 0;
}

void CVzGridCellColor::SetColorUndefined()
{
    m_value.SetUndefined();
    ModifyStyleEx(0, kVzCellStyleExEmpty);
}

void CVzGridCellColor::Empty()
{
    // This must come before the base call, because it removes the empty style and would undo it if
    // the base class had just set it.
    SetColorUndefined();
    CVzGridCellEx::Empty();
}

// Used when the source is another kind of cell. It differs from a newly built cell: the value is
// undefined and the text form is plain numbers, not names.
void CVzGridCellColor::SetDefaults()
{
    m_value.SetUndefined();
    m_nSwatchWidth = kDefaultSwatchWidth;
    m_nSwatchHeight = kDefaultSwatchHeight;
    m_nButtonFlags = kButtonCustom;
    m_strRandomText = kRandomColorText;
    m_strCustomText.Empty();
    m_strDefaultText.Empty();
    m_defaultColor = (COLORREF)-1;
    m_nTextForm = kForeignTextForm;
}

void CVzGridCellColor::Assign(const CVzGridCell& other)
{
    CVzGridCellEx::Assign(other);
    if (&other == this)
        return;
    // The kind is tested before the cast below, as any cell may be assigned to this one.
    if (!other.IsKindOf(RUNTIME_CLASS(CVzGridCellColor))) {
        SetDefaults();
        return;
    }
    const CVzGridCellColor& source = static_cast<const CVzGridCellColor&>(other);
    // The kind is copied with the bytes, so a system colour stays an index in the copy and is not
    // frozen to today's colour.
    m_value.CopyValue(source.m_value);
    m_nSwatchWidth = source.m_nSwatchWidth;
    m_nSwatchHeight = source.m_nSwatchHeight;
    m_nButtonFlags = source.m_nButtonFlags;
    m_strRandomText = source.m_strRandomText;
    m_strCustomText = source.m_strCustomText;
    m_strDefaultText = source.m_strDefaultText;
    m_defaultColor = source.m_defaultColor;
    m_nTextForm = source.m_nTextForm;
}

int CVzGridCellColor::Compare(const CVzGridCell& other, DWORD dwStyleMask, DWORD dwExStyleMask) const
{
    if (other.IsKindOf(RUNTIME_CLASS(CVzGridCellColor))) {
        const ColorValue& theirs = static_cast<const CVzGridCellColor&>(other).m_value;
        // The top byte weighs most, then blue, green and red, so red 0x0000FF sorts before blue
        // 0xFF0000. System colours go by index, not by the colour they show.
        if (m_value.GetRaw() != theirs.GetRaw())
            return m_value.GetRaw() < theirs.GetRaw() ? -1 : 1;
        // Reached with equal numbers only: system index 5 and plain colour 0x000005 still differ,
        // the plain one first.
        if (m_value.GetKind() != theirs.GetKind())
            return m_value.GetKind() < theirs.GetKind() ? -1 : 1;
    }
    return CVzGridCellEx::Compare(other, dwStyleMask, dwExStyleMask);
}

// The number is stored as given. A form outside 1..8 formats as an empty text and refuses all
// input.
int CVzGridCellColor::SetTextForm(int nForm)
{
    const int nOld = m_nTextForm;
    m_nTextForm = nForm;
    return nOld;
}

// An undefined value holds 0 and so answers black; callers who need the difference must ask
// IsEmpty.
COLORREF CVzGridCellColor::GetColor() const
{
    return IsSystemColor() ? ::GetSysColor((int)m_value.GetRaw()) : m_value.GetRaw();
}

void CVzGridCellColor::SetSysColor(int nIndex)
{
    m_value.SetSysColorIndex(nIndex);
    ModifyStyleEx(0, kVzCellStyleExEmpty);
}

void CVzGridCellColor::SetColor(COLORREF colour, bool bWithAlpha)
{
    m_value.SetColorValue(colour, bWithAlpha);
    ModifyStyleEx(0, kVzCellStyleExEmpty);
}

void CVzGridCellColor::SetRandomColor(int nRedMin, int nRedMax, int nGreenMin, int nGreenMax, int nBlueMin,
                                      int nBlueMax)
{
    m_value.SetRandomValue(nRedMin, nRedMax, nGreenMin, nGreenMax, nBlueMin, nBlueMax);
    ModifyStyleEx(0, kVzCellStyleExEmpty);
}

void CVzGridCellColor::GetListSeparator(CString& strSeparator) const
{
    strSeparator = VzLocaleText(LOCALE_SLIST).Left(kListSeparatorMax);
    if (strSeparator.IsEmpty())
        strSeparator = kDefaultListSeparator;
}

bool CVzGridCellColor::ParseColorText(LPCTSTR pszText, COLORREF& colour) const
{
    CString strSeparator;
    GetListSeparator(strSeparator);
    return VzParseColorText(m_nTextForm, pszText, strSeparator, colour);
}

void CVzGridCellColor::FormatColorText(CString& strText, COLORREF colour) const
{
    CString strSeparator;
    GetListSeparator(strSeparator);
    strText = VzFormatColorText(m_nTextForm, colour, strSeparator);
}

void CVzGridCellColor::GetText(CString& strText) const
{
    // A system colour is resolved by GetColor first, so its text is that of the colour the system
    // has now.
    if (IsDisabled() || IsValueHidden() || IsEmpty())
        strText.Empty();
    else
        FormatColorText(strText, GetColor());
}

void CVzGridCellColor::SetText(LPCTSTR pszText, bool)
{
    COLORREF colour = 0;
    // Text that cannot be read leaves the cell as it was. The extra byte is kept because
    // "255;255;255;255" in the four-number form yields 0xFFFFFFFF, which without it would make the
    // cell undefined.
    if (ParseColorText(pszText, colour))
        SetColor(colour, true);
}

// A trial run for validation: the parsed colour is thrown away and the cell does not change.
HRESULT CVzGridCellColor::ParseText(LPCTSTR pszText) const
{
    COLORREF colour = 0;
    return ParseColorText(pszText, colour) ? S_OK : E_FAIL;
}

void CVzGridCellColor::GetVariant(VARIANT& value) const
{
    // Releases what the variant held, so the caller must pass an initialised one.
    VariantClear(&value);
    value.vt = VT_UINT;
    value.uintVal = GetColor();
}
