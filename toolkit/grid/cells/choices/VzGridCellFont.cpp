// CVzGridCellFont sections: construction and archive, copy and order, text and VARIANT, the font
// dialog.
#include "toolkit/grid/cells/choices/VzGridCellFont.h"

#include "framework/include/AfxArchive.h"
#include "framework/include/AfxFontDialog.h"
#include "toolkit/grid/cells/text/VzEllipsisCells.h"
#include "toolkit/grid/windows/VzGridWnd.h"

#include <olectl.h>

#include <cstdlib>

// Keeps a LOGFONT and a colour and turns them into cell text, an archive record, a sort order and
// an OLE font. Heights stay in the LOGFONT's own units and are converted to points with the
// screen's resolution when text or a VARIANT is asked for. An edit starts in OnButtonPressed,
// which runs the dialog on a copy, stores the result through SetLogFont and then tells the grid. A
// colour of -1 means none, and it also decides which controls the dialog offers.
IMPLEMENT_SERIAL(CVzGridCellFont, CVzGridCellEx, VERSIONABLE_SCHEMA | 1)

namespace {

// OLE font sizes are in ten-thousandths of a point.
constexpr int kOleFontUnitsPerInch = 720000;
constexpr int kPointsPerInch = 72;

// The result is always positive, because the callers divide by it; without a screen DC or a usable
// answer it is the default of 96.
int ScreenPixelsPerInch()
{
    const HDC hScreen = ::GetDC(nullptr);
    const int nPixels = hScreen ? ::GetDeviceCaps(hScreen, LOGPIXELSY) : USER_DEFAULT_SCREEN_DPI;
    if (hScreen)
        ::ReleaseDC(nullptr, hScreen);
    return nPixels > 0 ? nPixels : USER_DEFAULT_SCREEN_DPI;
}

} // namespace

// ---- Construction and archive ----

CVzGridCellFont::CVzGridCellFont(CVzGridDataProvider* pDataProvider) : CVzGridCellEx(pDataProvider)
{
    ModifyStyle(kVzCellStyleEllipsis, 0);
    ModifyStyleEx(kVzCellStyleExNoValidation, 0);
}

void CVzGridCellFont::Serialize(CArchive& ar)
{
    CVzGridCellEx::Serialize(ar);
    // The same calls read and write, so their order and types are the archive format: moving one
    // would make existing archives load into the wrong fields.
    VzSerializeValue(ar, m_font.lfHeight);
    VzSerializeValue(ar, m_font.lfWidth);
    VzSerializeValue(ar, m_font.lfEscapement);
    VzSerializeValue(ar, m_font.lfOrientation);
    VzSerializeValue(ar, m_font.lfWeight);
    VzSerializeValue(ar, m_font.lfItalic);
    VzSerializeValue(ar, m_font.lfUnderline);
    VzSerializeValue(ar, m_font.lfStrikeOut);
    VzSerializeValue(ar, m_font.lfCharSet);
    VzSerializeValue(ar, m_font.lfOutPrecision);
    VzSerializeValue(ar, m_font.lfClipPrecision);
    VzSerializeValue(ar, m_font.lfQuality);
    VzSerializeValue(ar, m_font.lfPitchAndFamily);
    CString strFace = m_font.lfFaceName;
    VzSerializeValue(ar, strFace);
    // The face travels as a CString and is cut on loading to 31 characters plus the terminator, so
    // a longer archived name cannot overrun the LOGFONT.
    if (ar.IsLoading())
        lstrcpyn(m_font.lfFaceName, strFace, kFaceNameLength);
    VzSerializeValue(ar, m_clrFont);
}

void CVzGridCellFont::Empty()
{
    m_font = {};
    CVzGridCellEx::Empty();
}

// oldFont is written before newFont is read, so the two must be different objects. The grid is not
// told here; the caller has to report the change.
void CVzGridCellFont::SetLogFont(LOGFONT& oldFont, const LOGFONT& newFont)
{
    oldFont = m_font;
    m_font = newFont;
    ModifyStyleEx(0, kVzCellStyleExEmpty);
}

COLORREF CVzGridCellFont::SetFontColor(COLORREF colour)
{
    const COLORREF clrOld = m_clrFont;
    m_clrFont = colour;
    return clrOld;
}

// ---- Copy and order ----

void CVzGridCellFont::Assign(const CVzGridCell& other)
{
    CVzGridCellEx::Assign(other);
    if (&other == this)
        return;
    if (const auto* pOther = dynamic_cast<const CVzGridCellFont*>(&other)) {
        m_font = pOther->m_font;
        m_clrFont = pOther->m_clrFont;
        return;
    }
    m_font = {};
    m_clrFont = COLORREF(-1);
}

int CVzGridCellFont::Compare(const CVzGridCell& other, DWORD dwStyleMask, DWORD dwExStyleMask) const
{
    if (const auto* pOther = dynamic_cast<const CVzGridCellFont*>(&other)) {
        const int nFace = lstrcmpi(m_font.lfFaceName, pOther->m_font.lfFaceName);
        if (nFace != 0)
            return nFace < 0 ? -1 : 1;
        // Character heights are negative in a LOGFONT, so the signs are turned to put small before
        // large: -12 and -16 compare as 12 and 16, which gives -1.
        if (m_font.lfHeight != pOther->m_font.lfHeight)
            return -m_font.lfHeight < -pOther->m_font.lfHeight ? -1 : 1;
        // Compared as signed numbers, so a cell without a colour (-1) comes before one with black
        // (0).
        if (m_clrFont != pOther->m_clrFont)
            return LONG(m_clrFont) < LONG(pOther->m_clrFont) ? -1 : 1;
    }
    return CVzGridCellEx::Compare(other, dwStyleMask, dwExStyleMask);
}

// ---- Text and VARIANT ----

void CVzGridCellFont::FormatFontText(CString& strText, const LOGFONT& font) const
{
    if (font.lfFaceName[0] == 0)
        return;
    // MulDiv rounds to the nearest point: at 96 pixels per inch a height of -16 gives 16 * 72 / 96
    // = 12, and -13 gives 9.75, shown as 10.
    strText.Format(_T("%s; %i pt"), font.lfFaceName, ::MulDiv(-font.lfHeight, kPointsPerInch, ScreenPixelsPerInch()));
}

void CVzGridCellFont::GetText(CString& strText) const
{
    strText.Empty();
    if (IsDisabled() || IsValueHidden() || IsEmpty())
        return;
    FormatFontText(strText, m_font);
}

void CVzGridCellFont::GetVariant(VARIANT& value) const
{
    // Releases whatever the VARIANT held, so the caller must pass an initialised one. It stays
    // VT_EMPTY if no font can be made.
    VariantClear(&value);
    FONTDESC desc = {};
    desc.cbSizeofstruct = sizeof(desc);
    // The description below points into this string's buffer, so the string must live until the
    // font has been created.
    CStringW strFace(m_font.lfFaceName);
    desc.lpstrName = const_cast<LPOLESTR>(static_cast<LPCWSTR>(strFace));
    // A height of -16 at 96 pixels per inch gives 16 * 720000 / 96 = 120000, which is 12 points.
    // The absolute value lets heights of either sign through.
    desc.cySize.Lo = ULONG(::MulDiv(std::abs(m_font.lfHeight), kOleFontUnitsPerInch, ScreenPixelsPerInch()));
    desc.sWeight = SHORT(m_font.lfWeight);
    desc.sCharset = m_font.lfCharSet;
    desc.fItalic = m_font.lfItalic != 0;
    desc.fUnderline = m_font.lfUnderline != 0;
    desc.fStrikethrough = m_font.lfStrikeOut != 0;
    IFontDisp* pFont = nullptr;
    if (FAILED(::OleCreateFontIndirect(&desc, IID_IFontDisp, reinterpret_cast<void**>(&pFont))) || pFont == nullptr)
        return;
    // The reference obtained at creation passes to the VARIANT, so the caller's VariantClear
    // releases the font.
    value.vt = VT_DISPATCH;
    value.pdispVal = pFont;
}

// ---- Editing ----

void CVzGridCellFont::QueryEditorOptions(const GridCellPlace& place, HWND hWndEditor, bool& bReadOnly,
                                         bool& bPassword, COLORREF& clrBack, COLORREF& clrText)
{
    // The base class answers first; its colours are kept and its two flags are overridden.
    CVzGridCellEx::QueryEditorOptions(place, hWndEditor, bReadOnly, bPassword, clrBack, clrText);
    bReadOnly = true;
    bPassword = false;
}

bool CVzGridCellFont::OnEditorMessage(const GridCellPlace& place, MSG& msg, HWND hWndEditor)
{
    return VzPressEllipsisOnF4(*this, place, msg, hWndEditor) ||
           CVzGridCellEx::OnEditorMessage(place, msg, hWndEditor);
}

void CVzGridCellFont::OnButtonPressed(const GridCellPlace& place, int nKind, const CRect& rcButton)
{
    CVzGridWnd* pGrid = place.pGrid;
    // The hook sees each button kind before the cell does, and a true answer ends the handling
    // here.
    if (pGrid == nullptr || pGrid->OnButtonPressedHook(this, place, nKind))
        return;
    if (nKind != kVzCellButtonEllipsis) {
        CVzGridCellEx::OnButtonPressed(place, nKind, rcButton);
        return;
    }
    stat_FocusCellForAction(place);
    // The grid may be destroyed while the dialog runs. The handle is taken beforehand so that it
    // can be tested afterwards, before the cell or the grid is touched again.
    const HWND hWndGrid = pGrid->GetSafeHwnd();
    LOGFONT font = m_font;
    // A cell without a colour gets a dialog without the effects group, and its colour stays unset
    // after OK.
    const bool bWithColor = m_clrFont != COLORREF(-1);
    CFontDialog dialog(&font, bWithColor ? (CF_SCREENFONTS | CF_EFFECTS) : CF_SCREENFONTS, nullptr,
                       hWndGrid ? pGrid : nullptr);
    if (bWithColor)
        dialog.m_cf.rgbColors = m_clrFont;
    if (dialog.DoModal() != IDOK || !::IsWindow(hWndGrid))
        return;
    LOGFONT chosen;
    dialog.GetCurrentFont(&chosen);
    // The dialog can be closed with no face chosen; the old font and colour then stay.
    if (chosen.lfFaceName[0] != 0) {
        LOGFONT old;
        SetLogFont(old, chosen);
        if (bWithColor)
            m_clrFont = dialog.GetColor();
    }
    pGrid->OnCellValueChanged(this, place.nColumn, place.nRow, place.nColumnType, place.nRowType, false);
}
