// CVzGridCellFontFaceName sections: the face list, the item fonts, the sample in the cell and the
// entries of the drop-down list drawn in their faces.
#include "toolkit/grid/cells/choices/VzGridCellFontFaceName.h"

#include "toolkit/grid/cells/model/GridCellEventInfo.h"
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/grid/cells/choices/VzFontFaceGlyphImages.h"
#include "toolkit/grid/windows/VzGridWnd.h"
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/pickers/VzPopupInplaceListBox.h"

#include <algorithm>
#include <cwchar>

// Fills the combo box with the installed font families and draws each in its own face. The
// constructor enumerates the fonts, and AddFaceFromEnum turns each family into an item whose value
// packs the character set and output precision. CreateFaceFont unpacks that value to build a font
// for the sample in the cell or for a list entry. The two face-type glyphs are shared by the cells
// of the process.
IMPLEMENT_SERIAL(CVzGridCellFontFaceName, CVzGridCellComboBox, VERSIONABLE_SCHEMA | 1)

namespace {

// Entries and the sample are drawn this much larger than the grid's font.
constexpr int kFontScaleNumerator = 13, kFontScaleDenominator = 8;
constexpr int kExtraMarginX = 4, kExtraMarginY = 2;
// The face-type glyph stands this far into the entry and the text this far after it; an entry's icon
// stands one pixel in with the text this far after it; a symbol face's own letters follow its name
// this far after it.
constexpr int kGlyphIndent = 2, kGlyphTextGap = 3, kIconTextGap = 3, kSymbolTextGap = 4;
constexpr COLORREF kGlyphKeyColor = RGB(255, 0, 255);

void LoadGlyphWhenEmpty(CVzCmdIcon& icon, const BYTE* pBmp, UINT nSize)
{
    // A glyph that fails to load or to take its transparency is left empty, so the next cell
    // constructed tries again and GetFaceTypeIcon answers null meanwhile.
    if (!icon.IsEmpty())
        return;
    CVzBitmap& image = icon.GetNormalImage();
    if (!image.LoadBmpFromMemory(pBmp, nSize) || !image.SetAlphaInColorRange(kGlyphKeyColor, 0, 0))
        icon.Empty();
}

// Windows hands back the cell through lParam. The answer steers the enumeration: nonzero goes on,
// 0 stops it.
int CALLBACK stat_FontEnumProc(const LOGFONT* pLogFont, const TEXTMETRIC* pMetric, DWORD dwFontType,
                              LPARAM lParam)
{
    return reinterpret_cast<CVzGridCellFontFaceName*>(lParam)->AddFaceFromEnum(*pLogFont, pMetric,
                                                                               dwFontType);
}

} // namespace

// ---- Faces ----

CVzGridCellFontFaceName::CVzGridCellFontFaceName(CVzGridDataProvider* pDataProvider)
    : CVzGridCellComboBox(pDataProvider)
{
    LoadGlyphWhenEmpty(stat_GetFaceGlyph(true), kFontFaceGlyphRaster, sizeof(kFontFaceGlyphRaster));
    LoadGlyphWhenEmpty(stat_GetFaceGlyph(false), kFontFaceGlyphOutline, sizeof(kFontFaceGlyphOutline));
    // A virtual call in a constructor runs this class's version, so a derived class that overrides
    // RefreshFaceList must call it again itself.
    RefreshFaceList(DEFAULT_CHARSET);
}

CVzCmdIcon& CVzGridCellFontFaceName::stat_GetFaceGlyph(bool bRaster)
{
    static CVzCmdIcon s_raster, s_outline;
    return bRaster ? s_raster : s_outline;
}

CVzCmdIcon* CVzGridCellFontFaceName::GetFaceTypeIcon(int nIndex) const
{
    const ITEM_INFO* pItem = GetItemInfo(nIndex);
    if (!pItem)
        return nullptr;
    // GDI reports this output precision for raster fonts when it enumerates them, which is what
    // tells the two glyphs apart.
    CVzCmdIcon& glyph = stat_GetFaceGlyph(stat_OutPrecisionOf(pItem->dwValue) == OUT_STRING_PRECIS);
    return glyph.IsEmpty() ? nullptr : &glyph;
}

void CVzGridCellFontFaceName::RefreshFaceList(BYTE nCharSet)
{
    // The old list goes first, so without a screen DC the cell ends up with no items.
    ResetContent();
    HDC hDC = ::GetDC(nullptr);
    if (!hDC)
        return;
    // The empty face name asks for all families. With DEFAULT_CHARSET a family is reported once
    // for each character set it supports, so AddFaceFromEnum has to drop repeats.
    LOGFONT logFont = {};
    logFont.lfCharSet = nCharSet;
    ::EnumFontFamiliesExW(hDC, &logFont, stat_FontEnumProc, reinterpret_cast<LPARAM>(this), 0);
    ::ReleaseDC(nullptr, hDC);
}

int CVzGridCellFontFaceName::AddFaceFromEnum(const LOGFONT& logFont, const TEXTMETRIC*, DWORD)
{
    // A leading @ marks the vertical variant of a face. Skipped faces also answer 1, since 0 would
    // end the enumeration.
    if (logFont.lfFaceName[0] == _T('@'))
        return 1;
    // The first report of a family wins, so its character set is the one packed into the item.
    for (int i = 0; i < GetCount(); ++i)
        if (GetItemInfo(i)->strText.CompareNoCase(logFont.lfFaceName) == 0)
            return 1;
    AddItem(logFont.lfFaceName, stat_PackFace(logFont));
    return 1;
}

// The list draws with this virtual method, while the sample in the cell calls CreateFaceFont
// directly, so an override changes the list entries alone.
HFONT CVzGridCellFontFaceName::CreateItemFont(CVzGridWnd* pGrid, int nIndex) const
{
    return CreateFaceFont(pGrid, nIndex, true);
}

HFONT CVzGridCellFontFaceName::CreateFaceFont(CVzGridWnd* pGrid, int nIndex, bool bEnlarged) const
{
    const ITEM_INFO* pItem = GetItemInfo(nIndex);
    const HFONT hGridFont =
        pGrid ? pGrid->GetItemFont() : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    LOGFONT logFont = {};
    // Starts from the grid's font, so weight, slant and the like carry over. GetObject must fill
    // the whole LOGFONT; a missing item or font gives null, and the callers then use a stock font.
    if (!pItem || !hGridFont || ::GetObject(hGridFont, sizeof(logFont), &logFont) != sizeof(logFont))
        return nullptr;
    ::wcsncpy(logFont.lfFaceName, pItem->strText, LF_FACESIZE - 1);
    // wcsncpy writes no terminator when the name has 31 or more characters.
    logFont.lfFaceName[LF_FACESIZE - 1] = 0;
    // A grid height of -16 becomes -16 * 13 / 8 = -26; the sign, and with it the meaning of the
    // height, is kept.
    if (bEnlarged)
        logFont.lfHeight = ::MulDiv(logFont.lfHeight, kFontScaleNumerator, kFontScaleDenominator);
    // Undoes stat_PackFace. Character set 2, precision 1 and pitch byte 0 pack to ((2 * 256 + 1) *
    // 256 + 0) * 2 = 262656; shifting right by 9 gives 513, whose low byte is 1, and by 17 gives
    // 2.
    logFont.lfOutPrecision = stat_OutPrecisionOf(pItem->dwValue);
    logFont.lfCharSet = stat_CharSetOf(pItem->dwValue);
    logFont.lfQuality = PROOF_QUALITY;
    return ::CreateFontIndirect(&logFont);
}

// ---- The sample in the cell ----

void CVzGridCellFontFaceName::PaintIcon(CDC& dc, const GridCellPlace& place, const CRect& rcIcon)
{
    if (rcIcon.IsRectEmpty() || !dc.RectVisible(rcIcon))
        return;
    const COLORREF clrFace =
        place.pGrid ? place.pGrid->GetItemColor(COLOR_3DFACE) : ::GetSysColor(COLOR_3DFACE);
    dc.FillSolidRect(rcIcon, clrFace);
    if (IsDisabled() || IsValueHidden() || IsEmpty()) {
        CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
        CPen* pOldPen = dc.SelectObject(&pen);
        dc.MoveTo(rcIcon.left, rcIcon.top + 1);
        dc.LineTo(rcIcon.right, rcIcon.bottom - 1);
        dc.MoveTo(rcIcon.left, rcIcon.bottom - 2);
        dc.LineTo(rcIcon.right, rcIcon.top);
        // The pen must leave the DC before it is destroyed at the end of this block, because GDI
        // does not delete a selected object properly.
        dc.SelectObject(pOldPen);
    } else if (GetCurSel() >= 0) {
        CString strFace;
        GetText(strFace);
        strFace.Trim(_T(" \r\n\t"));
        if (!strFace.IsEmpty()) {
            // The sample is as high as the grid's own text.
            const HFONT hFont = CreateFaceFont(place.pGrid, GetCurSel(), false);
            CRect rcSample = rcIcon;
            // Leaves one pixel on each side for the black frame drawn last.
            rcSample.DeflateRect(1, 1);
            CVzMemoryDC sample(&dc, &rcSample);
            sample.FillSolidRect(rcSample, clrFace);
            const HGDIOBJ hOldFont =
                ::SelectObject(sample.GetSafeHdc(), hFont ? HGDIOBJ(hFont) : ::GetStockObject(SYSTEM_FONT));
            sample.SetBkMode(TRANSPARENT);
            sample.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
            sample.DrawText(kSampleText, rcSample, DT_SINGLELINE);
            ::SelectObject(sample.GetSafeHdc(), hOldFont);
            // The font is deleted after it has been deselected. A null handle means the stock font
            // was used, and that is not the cell's to delete.
            if (hFont)
                ::DeleteObject(hFont);
        }
    }
    CRect rcFrame = rcIcon;
    dc.Draw3dRect(rcFrame, RGB(0, 0, 0), RGB(0, 0, 0));
}

// ---- The list ----

CSize CVzGridCellFontFaceName::GetListItemMargins(GridCellEventInfo& info, int nIndex)
{
    const CSize base = CVzGridCellComboBox::GetListItemMargins(info, nIndex);
    // The margins count on both sides when the entry's text area is deflated, so the extra 4 and 2
    // cost 8 pixels of width and 4 of height.
    return CSize(base.cx + kExtraMarginX, base.cy + kExtraMarginY);
}

void CVzGridCellFontFaceName::PaintListItem(CVzPopupInplaceListBox& list, GridCellEventInfo& info,
                                            LPDRAWITEMSTRUCT pDraw)
{
    // The grid's hook may draw the entry itself; a true answer skips everything below.
    if (info.pGrid && info.pGrid->PaintListItemHook(this, info, list, pDraw))
        return;
    const int nIndex = int(pDraw->itemID);
    // An empty list box sends item -1, which is refused here. The style test ensures that the list
    // holds strings for GetText to read.
    if (!(list.GetStyle() & LBS_HASSTRINGS) || nIndex < 0 || nIndex >= list.GetCount())
        return;
    const auto Color = [&](int nColor) {
        return info.pGrid ? info.pGrid->GetItemColor(nColor) : ::GetSysColor(nColor);
    };
    CRect rcEntry(pDraw->rcItem);
    // The last entry also clears the space beneath it down to the end of the list. The larger
    // bottom is taken because the entry itself may reach past the client area.
    if (nIndex == list.GetCount() - 1) {
        CRect rcClient;
        list.GetClientRect(rcClient);
        rcEntry.bottom = std::max(rcEntry.bottom, rcClient.bottom);
    }
    CVzMemoryDC dc(CDC::FromHandle(pDraw->hDC), &rcEntry);
    if (pDraw->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))
        dc.FillSolidRect(rcEntry, Color(COLOR_WINDOW));
    const bool bEnabled = list.IsItemEnabled(nIndex);
    const bool bSelected = (pDraw->itemState & ODS_SELECTED) != 0;
    const COLORREF clrItemBack = list.GetItemBkColor(nIndex), clrItemText = list.GetItemTextColor(nIndex);
    const bool bOwnBack = clrItemBack != COLORREF(-1) && clrItemBack != CLR_INVALID;
    const bool bOwnText = clrItemText != COLORREF(-1) && clrItemText != CLR_INVALID;
    // Taken from the item's own rectangle, not the stretched one, so the last entry stays centred
    // in its row. The left edge then moves right past the indent, the icon, the glyph and a symbol
    // face's name in turn.
    CRect rcText(pDraw->rcItem);
    // A negative indent counts as 0, and a large one stops at the right edge: an indent of 500 in
    // an entry 200 wide leaves an empty rectangle, not an inverted one.
    rcText.left = std::min(rcText.right, rcText.left + std::max(0, GetItemIndent(nIndex)));
    // The whole entry after the indent takes its background before anything is drawn on it.
    const COLORREF clrBack = bSelected  ? Color(bEnabled ? COLOR_HIGHLIGHT : COLOR_WINDOW)
                             : bOwnBack ? clrItemBack
                                        : Color(COLOR_WINDOW);
    dc.FillSolidRect(rcText, clrBack);
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    CVzCmdIcon listIcon, highlightedIcon, cellIcon;
    GetItemIcons(nIndex, listIcon, highlightedIcon, cellIcon);
    CVzCmdIcon& icon = bSelected ? highlightedIcon : listIcon;
    if (!icon.IsEmpty()) {
        const CSize size(icon.GetSize());
        const CRect rcIcon(CPoint(rcText.left + 1, rcText.top + (rcText.Height() - size.cy) / 2), size);
        // The icon stands on the window colour, so the highlight of a selected entry does not show
        // through its transparent parts.
        dc.FillSolidRect(rcIcon, Color(COLOR_WINDOW));
        icon.Paint(pTheme, dc.GetSafeHdc(), rcIcon.left, rcIcon.top, size.cx, size.cy,
                   bEnabled ? CVzCmdIcon::stateNormal : CVzCmdIcon::stateDisabled);
        rcText.left = rcIcon.right + kIconTextGap;
    }
    if (CVzCmdIcon* pGlyph = GetFaceTypeIcon(nIndex)) {
        const CSize size = pGlyph->GetSize();
        const int x = rcText.left + kGlyphIndent;
        const int y = rcText.top + (rcText.Height() - size.cy) / 2;
        pGlyph->Paint(pTheme, dc.GetSafeHdc(), x, y, size.cx, size.cy,
                      bEnabled ? CVzCmdIcon::stateNormal : CVzCmdIcon::stateDisabled);
        // A glyph 12 pixels wide moves the text by 2 + 12 + 3 = 17.
        rcText.left = x + size.cx + kGlyphTextGap;
    }
    CString strFace;
    list.GetText(nIndex, strFace);
    rcText.DeflateRect(GetListItemMargins(info, nIndex));
    dc.SetBkMode(TRANSPARENT);
    // Selection outranks the item's own colour, and the own colour outranks the grey of a disabled
    // entry. A selected disabled entry is grey on the window colour.
    dc.SetTextColor(bSelected  ? Color(bEnabled ? COLOR_HIGHLIGHTTEXT : COLOR_GRAYTEXT)
                    : bOwnText ? clrItemText
                               : Color(bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    const UINT nFlags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    const ITEM_INFO* pItem = GetItemInfo(nIndex);
    // A symbol face shows its name in the grid's font first, its own letters after it.
    if (pItem && stat_CharSetOf(pItem->dwValue) == SYMBOL_CHARSET && info.pGrid) {
        const HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), info.pGrid->GetItemFont());
        // DT_CALCRECT draws nothing and shrinks the rectangle to the text, so it works on a copy.
        // A name 60 wide then starts the symbols 64 further right.
        CRect rcName = rcText;
        dc.DrawText(strFace, rcName, nFlags | DT_CALCRECT);
        dc.DrawText(strFace, rcText, nFlags);
        ::SelectObject(dc.GetSafeHdc(), hOld);
        rcText.left += rcName.Width() + kSymbolTextGap;
    }
    const HFONT hFont = CreateItemFont(info.pGrid, nIndex);
    const HGDIOBJ hOldFont =
        ::SelectObject(dc.GetSafeHdc(), hFont ? HGDIOBJ(hFont) : ::GetStockObject(DEFAULT_GUI_FONT));
    dc.DrawText(strFace, rcText, nFlags);
    ::SelectObject(dc.GetSafeHdc(), hOldFont);
    // Deselected first, then deleted; the stock font used in its place must be left alone.
    if (hFont)
        ::DeleteObject(hFont);
    if (bSelected) {
        // The focus rectangle's dots depend on the DC's text and background colours, so these are
        // set to white and black whatever colours the entry used.
        dc.SetTextColor(RGB(255, 255, 255));
        dc.SetBkColor(RGB(0, 0, 0));
        dc.DrawFocusRect(rcText);
    }
}
