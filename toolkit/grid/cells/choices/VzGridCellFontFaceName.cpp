// CVzGridCellFontFaceName sections: the face list, the item fonts, the sample in the cell and the
// entries of the drop-down list drawn in their faces.
#include "toolkit/grid/cells/choices/VzGridCellFontFaceName.h"

#include "toolkit/grid/cells/model/GridCellEventInfo.h"
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/grid/cells/choices/VzFontFaceGlyphImages.h"
#include "toolkit/grid/windows/VzGridWnd.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/pickers/VzPopupInplaceListBox.h"

#include <cwchar>

IMPLEMENT_SERIAL(CVzGridCellFontFaceName, CVzGridCellComboBox, VERSIONABLE_SCHEMA | 1)

namespace {

// Entries and the sample are drawn this much larger than the grid's font.
constexpr int kFontScaleNumerator = 13, kFontScaleDenominator = 8;
constexpr int kExtraMarginX = 4, kExtraMarginY = 2;
// The face-type glyph stands this far into the entry and the text this far after it.
constexpr int kGlyphIndent = 2, kGlyphTextGap = 3;
constexpr COLORREF kGlyphKeyColor = RGB(255, 0, 255);

void LoadGlyphWhenEmpty(CVzCmdIcon& icon, const BYTE* pBmp, UINT nSize)
{
    if (!icon.IsEmpty())
        return;
    CVzBitmap& image = icon.GetNormalImage();
    if (!image.LoadBmpFromMemory(pBmp, nSize) || !image.SetAlphaInColorRange(kGlyphKeyColor, 0, 0))
        icon.Empty();
}

int CALLBACK OnFaceEnumerated(const LOGFONT* pLogFont, const TEXTMETRIC*, DWORD, LPARAM lParam)
{
    return reinterpret_cast<CVzGridCellFontFaceName*>(lParam)->AddFaceFromEnum(*pLogFont);
}

} // namespace

// ---- Faces ----

CVzGridCellFontFaceName::CVzGridCellFontFaceName(CVzGridDataProvider* pDataProvider)
    : CVzGridCellComboBox(pDataProvider)
{
    LoadGlyphWhenEmpty(stat_GetFaceGlyph(true), kFontFaceGlyphRaster, sizeof(kFontFaceGlyphRaster));
    LoadGlyphWhenEmpty(stat_GetFaceGlyph(false), kFontFaceGlyphOutline, sizeof(kFontFaceGlyphOutline));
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
    CVzCmdIcon& glyph = stat_GetFaceGlyph(stat_OutPrecisionOf(pItem->dwValue) == OUT_STRING_PRECIS);
    return glyph.IsEmpty() ? nullptr : &glyph;
}

void CVzGridCellFontFaceName::RefreshFaceList(BYTE nCharSet)
{
    ResetContent();
    HDC hDC = ::GetDC(nullptr);
    if (!hDC)
        return;
    LOGFONT logFont = {};
    logFont.lfCharSet = nCharSet;
    ::EnumFontFamiliesExW(hDC, &logFont, OnFaceEnumerated, reinterpret_cast<LPARAM>(this), 0);
    ::ReleaseDC(nullptr, hDC);
}

int CVzGridCellFontFaceName::AddFaceFromEnum(const LOGFONT& logFont)
{
    if (logFont.lfFaceName[0] == _T('@'))
        return 1;
    for (int i = 0; i < GetCount(); ++i)
        if (GetItemInfo(i)->strText.CompareNoCase(logFont.lfFaceName) == 0)
            return 1;
    AddItem(logFont.lfFaceName, stat_PackFace(logFont));
    return 1;
}

HFONT CVzGridCellFontFaceName::CreateItemFont(CVzGridWnd* pGrid, int nIndex) const
{
    const ITEM_INFO* pItem = GetItemInfo(nIndex);
    const HFONT hGridFont =
        pGrid ? pGrid->GetItemFont() : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    LOGFONT logFont = {};
    if (!pItem || !hGridFont || ::GetObject(hGridFont, sizeof(logFont), &logFont) != sizeof(logFont))
        return nullptr;
    ::wcsncpy(logFont.lfFaceName, pItem->strText, LF_FACESIZE - 1);
    logFont.lfFaceName[LF_FACESIZE - 1] = 0;
    logFont.lfHeight = ::MulDiv(logFont.lfHeight, kFontScaleNumerator, kFontScaleDenominator);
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
        dc.SelectObject(pOldPen);
    } else if (GetCurSel() >= 0) {
        CString strFace;
        GetText(strFace);
        strFace.Trim(_T(" \r\n\t"));
        if (!strFace.IsEmpty()) {
            const HFONT hFont = CreateItemFont(place.pGrid, GetCurSel());
            const HGDIOBJ hOldFont =
                ::SelectObject(dc.GetSafeHdc(), hFont ? HGDIOBJ(hFont) : ::GetStockObject(SYSTEM_FONT));
            const int nOldMode = dc.SetBkMode(TRANSPARENT);
            const COLORREF clrOld = dc.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
            CRect rcSample = rcIcon;
            rcSample.DeflateRect(1, 1);
            // The sample stays inside its area.
            const int nSaved = dc.SaveDC();
            dc.IntersectClipRect(rcSample);
            dc.DrawText(kSampleText, rcSample, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            dc.RestoreDC(nSaved);
            dc.SetTextColor(clrOld);
            dc.SetBkMode(nOldMode);
            ::SelectObject(dc.GetSafeHdc(), hOldFont);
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
    return CSize(base.cx + kExtraMarginX, base.cy + kExtraMarginY);
}

void CVzGridCellFontFaceName::PaintListItem(CVzPopupInplaceListBox& list, GridCellEventInfo& info,
                                            LPDRAWITEMSTRUCT pDraw)
{
    if (info.pGrid && info.pGrid->PaintListItemHook(this, info, list, pDraw))
        return;
    const int nIndex = int(pDraw->itemID);
    if (nIndex < 0 || nIndex >= list.GetCount() || !(pDraw->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)))
        return;
    CDC* pDC = CDC::FromHandle(pDraw->hDC);
    const auto Color = [&](int nColor) {
        return info.pGrid ? info.pGrid->GetItemColor(nColor) : ::GetSysColor(nColor);
    };
    const bool bSelected = (pDraw->itemState & ODS_SELECTED) != 0;
    const CRect rcItem(pDraw->rcItem);
    pDC->FillSolidRect(rcItem, Color(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    CString strFace;
    list.GetText(nIndex, strFace);
    CRect rcText = rcItem;
    rcText.DeflateRect(GetListItemMargins(info, nIndex));
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(Color(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT));
    const UINT nFlags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    const int nItem = FindItemText(strFace, -1, true);
    const ITEM_INFO* pItem = GetItemInfo(nItem);
    if (CVzCmdIcon* pGlyph = GetFaceTypeIcon(nItem)) {
        const CSize size = pGlyph->GetSize();
        const int x = rcText.left + kGlyphIndent;
        const int y = rcText.top + (rcText.Height() - size.cy) / 2;
        pGlyph->Paint(g_PaintManagerHolder.GetPaintManager(), pDC->GetSafeHdc(), x, y, size.cx, size.cy,
                      CVzCmdIcon::stateNormal);
        rcText.left = x + size.cx + kGlyphTextGap;
    }
    // A symbol face shows its name in the grid's font first, its own letters after it.
    if (pItem && stat_CharSetOf(pItem->dwValue) == SYMBOL_CHARSET && info.pGrid) {
        const HGDIOBJ hOld = ::SelectObject(pDC->GetSafeHdc(), info.pGrid->GetItemFont());
        CRect rcName = rcText;
        pDC->DrawText(strFace, rcName, nFlags | DT_CALCRECT);
        pDC->DrawText(strFace, rcText, nFlags);
        ::SelectObject(pDC->GetSafeHdc(), hOld);
        rcText.left += rcName.Width() + kExtraMarginX;
    }
    const HFONT hFont = CreateItemFont(info.pGrid, nItem);
    const HGDIOBJ hOldFont =
        ::SelectObject(pDC->GetSafeHdc(), hFont ? HGDIOBJ(hFont) : ::GetStockObject(DEFAULT_GUI_FONT));
    pDC->DrawText(strFace, rcText, nFlags);
    ::SelectObject(pDC->GetSafeHdc(), hOldFont);
    if (hFont)
        ::DeleteObject(hFont);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
    if (bSelected)
        pDC->DrawFocusRect(rcItem);
}
