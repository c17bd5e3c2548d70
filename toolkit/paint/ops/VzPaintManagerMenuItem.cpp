// Menu items in the classic look: background and highlight, text with its accelerator and second line,
// the sub-menu arrow, the icon area with icon, check mark or dot, the in-place field, and separators.
//
// Sections: item, icon area, in-place field, separator.
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/paint/ops/VzPaintMenuClassicItem.h"
#include "toolkit/paint/ops/VzPaintMenuSource.h"
#include "toolkit/paint/VzPaintRecords.h"

namespace {

// Draws the parts of a classic-look menu row, with colours looked up through ColorByIndex for the
// item's source. The item as a whole goes to the shared PaintClassicItem; the icon area, in-place
// field and separator are drawn here. The field runs in a fixed order: fill, frame or drop-down,
// then text, and the drop-down helper changes the frame that the text is placed in. The item
// painters draw nothing for an empty rectangle.
constexpr int kIdFace = 1000, kIdText = 1018;
constexpr int kIdLight = 1006, kIdShadow = 1009;
// kMarkInset is passed to InflateRect as a positive number, so the mark's frame reaches two pixels
// outside the icon box.
constexpr int kMarkInset = 2, kMarkOffset = 3;
constexpr int kSubMenuArrowWidth = 15, kAxisH = 0;

} // namespace

// ---- Item ----

void CVzPaintManager::PaintMenuItem(CDC& dc, PAINTMENUITEMDATA& data)
{
    // The styled theme's fallback calls the same function with SystemColors; only the look
    // argument differs.
    VzPaintMenu::PaintClassicItem(*this, dc, data, VzPaintMenu::ClassicItemLook::ThemeColors);
}

// ---- Icon area ----

void CVzPaintManager::PaintMenuItemIcon(CDC& dc, PAINTMENUITEMDATA& data)
{
    if (::IsRectEmpty(&data.m_rcItem))
        return;
    const bool bRTL = VzPaintMenu::IsRightToLeft(data.m_pSource);
    const auto color = [&](int nIndex) { return ColorByIndex(nIndex, data.m_pSource, data.m_lParam); };
    const RECT box = VzPaintMenu::PlaceIconBox(data, bRTL);
    if (data.m_bCenterIconBox && data.m_bTallCheckFrame) {
        const RECT rcFrame = VzPaintMenu::TallCheckFrame(data.m_rcItem, bRTL);
        dc.FillRect(&rcFrame, &brushLightFace);
        // The offset moves back from the centre: a frame from 10 to 30 has its centre at 20 and
        // gives 17.
        stat_PaintCheckMark(dc, (rcFrame.left + rcFrame.right) / 2 - kMarkOffset,
                            (rcFrame.top + rcFrame.bottom) / 2 - kMarkOffset, color(kIdText));
        dc.Draw3dRect(&rcFrame, color(kIdShadow), color(kIdLight));
    }
    // A box of (4,3)-(20,19) gives a mark frame of (2,1)-(22,21).
    RECT rcMark = box;
    ::InflateRect(&rcMark, kMarkInset, kMarkInset);
    const bool bMarked = data.m_bChecked || data.m_bRadio;
    // Indeterminate wins the choice of fill but is not part of bMarked, so the mark and the sunken
    // frame need checked or radio.
    if (data.m_bIndeterminate)
        dc.FillRect(&rcMark, &brushLightestFaceSys);
    else if (bMarked)
        dc.FillRect(&rcMark, &brushLightFace);
    const bool bIcon = data.m_pIcon && !data.m_pIcon->IsEmpty();
    if (!bIcon) {
        PaintSysCmdGlyph(dc, data.m_nCmdId, box, data.m_bSelected, false, data.m_bEnabled);
    } else {
        VzPaintMenu::PaintIcon(*this, dc, box, data);
        // Light above and shadow below make a raised frame; a marked item gets the reverse, sunken
        // one at the end instead.
        if (data.m_bSelected && data.m_bEnabled && !bMarked)
            dc.Draw3dRect(&rcMark, color(kIdLight), color(kIdShadow));
    }
    if (!bMarked)
        return;
    // An item with an icon shows its checked state by fill and frame alone, as a mark would cover
    // the icon.
    if (!bIcon)
        VzPaintMenu::PaintMark(dc, box, data, color(kIdText));
    dc.Draw3dRect(&rcMark, color(kIdShadow), color(kIdLight));
}

// ---- In-place field ----

void CVzPaintManager::PaintMenuItemInplaceEdit(CDC& dc, PAINTMENUITEMDATA& data)
{
    if (::IsRectEmpty(&data.m_rcItem) || ::IsRectEmpty(&data.m_rcInplaceEdit))
        return;
    const auto color = [&](int nIndex) { return ColorByIndex(nIndex, data.m_pSource, data.m_lParam); };
    RECT frame = data.m_rcInplaceEdit;
    // A field of (10,10)-(60,26) gets the frame (8,8)-(62,29).
    frame.left -= 2, frame.top -= 2, frame.right += 2, frame.bottom += 3;
    const int nDropDown = GetDropDownButtonExtent(data.m_pSource, data.m_lParam);
    // Only this copy is widened for the button; the drop-down helper widens the frame itself, so
    // doing it here too would count the button twice.
    RECT rcFill = frame;
    if (data.m_bPopup)
        rcFill.right += nDropDown;
    dc.FillSolidRect(&rcFill, color(data.m_bEnabled ? COLOR_WINDOW : COLOR_3DFACE));
    if (data.m_bPopup) {
        PaintMenuItemInplaceDropDown(dc, data, frame, nDropDown, color(COLOR_WINDOW), color(kIdText));
    } else if (data.m_bEnabled) {
        dc.Draw3dRect(&frame, color(COLOR_3DFACE), color(COLOR_3DFACE));
        ::InflateRect(&frame, -1, -1);
        if (data.m_bSelected)
            dc.Draw3dRect(&frame, color(COLOR_BTNSHADOW), color(COLOR_BTNHIGHLIGHT));
        else
            dc.Draw3dRect(&frame, color(COLOR_3DFACE), color(COLOR_3DFACE));
    } else {
        // A copy is shrunk so that the text position still follows from the full frame.
        RECT rc = frame;
        ::InflateRect(&rc, -2, -2);
        dc.Draw3dRect(&rc, color(COLOR_WINDOW), color(COLOR_WINDOW));
    }
    PaintMenuItemInplaceEditText(dc, data, RECT{frame.left + 5, frame.top + 2, frame.right - 2, frame.bottom - 2});
}

// Takes the frame without the button and hands it back one pixel smaller on each side, again
// without the button. With a button of 13, (8,8)-(62,29) is drawn as far as 75 and returns as
// (9,9)-(61,28), the same as for an enabled field without a sub-menu.
void CVzPaintManager::PaintMenuItemInplaceDropDown(CDC& dc, const PAINTMENUITEMDATA& data, RECT& frame,
                                                   int nDropDown, COLORREF clrWindow, COLORREF clrArrow)
{
    frame.right += nDropDown;
    if (data.m_bEnabled) {
        // The button part counts as hot only while the item itself is selected.
        PAINTCOMBOFRAMEDATA combo(data.m_pSource, frame, data.m_bSelected, data.m_bSelected && data.m_bHotDropDownPart,
                                  true, false);
        combo.m_bInMenuItem = 1;
        PaintComboFrame(dc, combo);
    } else {
        RECT rc = frame;
        ::InflateRect(&rc, -2, -2);
        dc.Draw3dRect(&rc, clrWindow, clrWindow);
        const RECT rcArrow = {frame.right - nDropDown, frame.top, frame.right, frame.bottom};
        const COLORREF colors[] = {0, clrArrow};
        PaintGlyphCentered(dc, rcArrow, glyphArrowDownSmall, colors);
    }
    ::InflateRect(&frame, -1, -1);
    frame.right -= nDropDown;
}

void CVzPaintManager::PaintMenuItemInplaceEditText(CDC& dc, const PAINTMENUITEMDATA& data, const RECT& rcText)
{
    if (data.m_sInplaceEditText.IsEmpty())
        return;
    const bool bRTL = VzPaintMenu::IsRightToLeft(data.m_pSource);
    RECT rect = rcText;
    const COLORREF clrOld =
        dc.SetTextColor(ColorByIndex(data.m_bEnabled ? COLOR_WINDOWTEXT : COLOR_BTNSHADOW, data.m_pSource, data.m_lParam));
    // The field is already filled, so the text must not paint a background of its own.
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    HGDIOBJ hOldFont =
        ::SelectObject(dc.m_hDC, data.m_hFont ? HGDIOBJ(data.m_hFont) : fontNormal.GetSafeHandle());
    // DT_NOPREFIX shows an ampersand in the typed text as it is instead of underlining the next
    // letter.
    dc.DrawText(data.m_sInplaceEditText, &rect, DT_SINGLELINE | DT_NOPREFIX | VzPaintMenu::MirrorFlags(bRTL));
    ::SelectObject(dc.m_hDC, hOldFont);
    dc.SetBkMode(nOldMode);
    dc.SetTextColor(clrOld);
}

// ---- Separator ----

void CVzPaintManager::PaintMenuSeparator(CDC& dc, const RECT& rect, int nIconAreaWidth,
                                         bool bAlternativeBackground, bool bNoIconColumn, CObject* pSource,
                                         LPARAM lParam)
{
    if (::IsRectEmpty(&rect))
        return;
    const auto color = [&](int nIndex) { return ColorByIndex(nIndex, pSource, lParam); };
    // Below a dropped-down gallery: a line at the top of the row across the item area.
    if (VzPaintMenu::IsGalleryMenuWithItems(pSource)) {
        // Two pixels high, so Draw3dRect leaves one shadow line above one highlight line; the rest
        // of the row is not filled.
        RECT line = {rect.left + VzPaintMenu::kGallerySeparatorInset, rect.top,
                     rect.right - VzPaintMenu::kGallerySeparatorInset, rect.top + 2};
        dc.Draw3dRect(&line, color(COLOR_BTNSHADOW), color(COLOR_BTNHIGHLIGHT));
        return;
    }
    if (bAlternativeBackground)
        dc.FillRect(&rect, &brushLightFace);
    else
        dc.FillSolidRect(&rect, color(kIdFace));
    RECT line = rect;
    ::InflateRect(&line, -::GetSystemMetrics(SM_CXSMICON) / 2, 0);
    // In a row seven pixels high the line starts (7 - 2) / 2 = 2 pixels below the top.
    line.top = rect.top + (rect.bottom - rect.top - 2) / 2;
    line.bottom = line.top + 2;
    dc.Draw3dRect(&line, color(bAlternativeBackground ? kIdFace : kIdShadow), color(kIdLight));
}

int CVzPaintManager::GetMenuIconAreaMinWidth() const
{
    return -1;
}

SIZE CVzPaintManager::GetMenuToolButtonMinSize(SIZE& size, CObject*, LPARAM) const
{
    // The caller's size is overwritten as well, so the argument and the result agree on zero.
    size = SIZE{};
    return size;
}

int CVzPaintManager::GetMenuSubMenuArrowWidth(CObject*, LPARAM) const
{
    return ScaleForDpi(kSubMenuArrowWidth, kAxisH);
}
