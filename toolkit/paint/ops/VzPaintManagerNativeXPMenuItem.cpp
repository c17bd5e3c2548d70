// Menu items, separators and the menu border in the system's visual styles ("MENU" class), falling
// back to the classic drawing whenever the style cannot draw a part.
//
// Sections: items, in-place field, icon area, system-command glyphs, separators, border.
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/ops/VzPaintMenuClassicItem.h"
#include "toolkit/paint/ops/VzPaintMenuSource.h"
#include "toolkit/paint/VzPaintRecords.h"

#include <vsstyle.h>

namespace {

// Draws menu rows, separators and the menu border from the visual style's parts, and hands over to
// the base class when controls are not styled. An item is built up in PaintMenuItemThemed: gutter,
// highlight, texts, arrow, icon area and last the in-place field. The first part that fails stops
// the drawing, and PaintMenuItem then covers the row and starts again in the classic way. The
// drawing shares one theme object, so each successful open is matched by a close, and
// PaintMenuItemIconThemed relies on the theme its caller has opened.
constexpr int kTextInset = 3, kAccelGap = 16, kCheckOffset = 3;
// How far an in-place field's frame reaches beyond the field.
constexpr RECT kFieldFrameReach = {2, 2, 1, 2};
// The styled edit frame of a field without a sub-menu lies this far inside the field's frame.
constexpr int kEditFrameInset = 3;

// The currently open theme is state of this one global object. Close it before calling a painter
// that opens another class, such as PaintMenuItemIcon with "TOOLBAR".
CVzUxTheme& UxTheme()
{
    return g_PaintManagerHolder.m_uxTheme;
}

bool Drawn(HRESULT hr)
{
    return SUCCEEDED(hr);
}

// The check mark of the tall check-box frame, at its centre.
void PaintTallCheckMark(CDC& dc, const RECT& rcFrame)
{
    // For a frame from 4 to 24 the centre is 14 and the mark is placed at 11.
    CVzPaintManager::stat_PaintCheckMark(dc, (rcFrame.left + rcFrame.right) / 2 - kCheckOffset,
                                         (rcFrame.top + rcFrame.bottom) / 2 - kCheckOffset,
                                         ::GetSysColor(COLOR_BTNTEXT));
}

} // namespace

// ---- Items ----

void CVzPaintManagerNativeXP::PaintMenuItem(CDC& dc, PAINTMENUITEMDATA& data)
{
    if (!AreControlsStyled()) {
        CVzPaintManager::PaintMenuItem(dc, data);
        return;
    }
    HWND hWnd = WindowOfSource(data.m_pSource);
    if (PaintMenuItemThemed(hWnd, dc, data))
        return;
    // Where the style cannot draw the item, the classic steps draw it in the system's menu colours. When
    // the style opened and failed part-way, what it drew is covered first, or the texts and the icon would
    // show twice.
    if (::IsWindow(hWnd) && UxTheme().OpenThemeForWindow(hWnd, L"MENU")) {
        // The whole row is covered, not just the item's rectangle, since the arrow is placed from
        // the row.
        if (!Drawn(UxTheme().DrawThemeBackground(dc.m_hDC, MENU_POPUPBACKGROUND, 0, &data.m_rcRow, nullptr)))
            dc.FillSolidRect(&data.m_rcRow, ::GetSysColor(COLOR_MENU));
        UxTheme().CloseCurrentTheme(false);
    }
    VzPaintMenu::PaintClassicItem(*this, dc, data, VzPaintMenu::ClassicItemLook::SystemColors);
}

// Returns false when the caller has to draw the item again from the start, and true for an empty
// item, where nothing is left to do. After the theme is opened there is a single way out, so the
// close below is reached on failure too.
bool CVzPaintManagerNativeXP::PaintMenuItemThemed(HWND hWnd, CDC& dc, PAINTMENUITEMDATA& data)
{
    if (::IsRectEmpty(&data.m_rcItem))
        return true;
    if (!::IsWindow(hWnd) || !UxTheme().OpenThemeForWindow(hWnd, L"MENU"))
        return false;
    const bool bRTL = VzPaintMenu::IsRightToLeft(data.m_pSource);
    // Disabled is tested first, so a selected but disabled item is drawn as disabled, without the
    // hot look.
    const int nState = !data.m_bEnabled ? MPI_DISABLED : data.m_bSelected ? MPI_HOT : MPI_NORMAL;
    RECT rcArea = data.m_rcItem;
    ::InflateRect(&rcArea, -1, 0);
    // While the pointer is on the command half of a split item, the highlight stops short of the
    // arrow box. Once the drop-down part is hot, it covers the full width.
    if (data.m_bSelected && data.m_bSplitArrow && !data.m_bHotDropDownPart)
        (bRTL ? rcArea.left : rcArea.right) += bRTL ? VzPaintMenu::kArrowBox : -VzPaintMenu::kArrowBox;
    bool bOk = true;
    if (data.m_nIconAreaWidth > 0) {
        // The gutter lies on the leading side, at the right in a right-to-left menu, and reaches
        // one pixel above and below the item.
        RECT rcGutter = data.m_rcItem;
        if (bRTL)
            rcGutter.left = rcGutter.right - data.m_nIconAreaWidth;
        else
            rcGutter.right = rcGutter.left + data.m_nIconAreaWidth;
        ::InflateRect(&rcGutter, 0, 1);
        bOk = Drawn(UxTheme().DrawThemeBackground(dc.m_hDC, MENU_POPUPGUTTER, nState, &rcGutter, nullptr));
    }
    // Drawn after the gutter, so the highlight lies on top of it. From here on each step is
    // skipped once bOk is false.
    bOk = bOk && Drawn(UxTheme().DrawThemeBackground(dc.m_hDC, MENU_POPUPITEM, nState, &rcArea, nullptr));
    if (bOk) {
        // For an item of (0,0)-(200,22) with an icon area of 24 and no field, the text box becomes
        // (31,4)-(193,18): one pixel off each side, 24 off the left, then 6 and 3 more. An item
        // with a field keeps the extra pixel of height.
        RECT rcBox = data.m_rcItem;
        ::InflateRect(&rcBox, -1, ::IsRectEmpty(&data.m_rcInplaceEdit) ? -1 : 0);
        (bRTL ? rcBox.right : rcBox.left) += bRTL ? -data.m_nIconAreaWidth : data.m_nIconAreaWidth;
        ::InflateRect(&rcBox, -kTextInset * 2, -kTextInset);
        // Selected before the texts are placed, because placing and measuring work on this DC.
        // Nothing returns inside the block, so the old font is always put back.
        HGDIOBJ hOldFont =
            ::SelectObject(dc.m_hDC, data.m_hFont ? HGDIOBJ(data.m_hFont) : fontNormal.GetSafeHandle());
        const DWORD dwFlags = DT_SINGLELINE | VzPaintMenu::MirrorFlags(bRTL);
        RECT rcText, rcSecond;
        VzPaintMenu::PlaceTexts(dc, rcBox, data, bRTL, rcText, rcSecond);
        if (data.m_sText && *data.m_sText)
            bOk = Drawn(UxTheme().DrawThemeText(dc.m_hDC, MENU_POPUPITEM, nState, data.m_sText, -1, dwFlags,
                                                0, &rcText));
        // The normal font stays selected afterwards, so the accelerator of a two-line item is
        // measured and drawn in it as well. The flags leave out DT_SINGLELINE, so line breaks in
        // this text take effect.
        if (bOk && data.m_sSecondLineText && *data.m_sSecondLineText) {
            ::SelectObject(dc.m_hDC, fontNormal.GetSafeHandle());
            bOk = Drawn(UxTheme().DrawThemeText(dc.m_hDC, MENU_POPUPITEM, nState, data.m_sSecondLineText, -1,
                                                VzPaintMenu::MirrorFlags(bRTL), 0, &rcSecond));
        }
        if (bOk && data.m_sAccelText && *data.m_sAccelText) {
            // In the text box (31,4)-(193,18), an accelerator 40 wide ends at 193 - 16 = 177 and
            // starts at 137. Right to left it starts at the left edge plus the gap.
            const SIZE size = VzPaintMenu::MeasureLine(dc, data.m_sAccelText, bRTL);
            RECT rcAccel = rcBox;
            rcAccel.top += ((rcBox.bottom - rcBox.top) - size.cy) / 2;
            rcAccel.bottom = rcAccel.top + size.cy;
            if (bRTL)
                rcAccel.left = rcBox.left + kAccelGap, rcAccel.right = rcAccel.left + size.cx;
            else
                rcAccel.right = rcBox.right - kAccelGap, rcAccel.left = rcAccel.right - size.cx;
            bOk = Drawn(UxTheme().DrawThemeText(dc.m_hDC, MENU_POPUPITEM, nState, data.m_sAccelText, -1,
                                                dwFlags, 0, &rcAccel));
        }
        ::SelectObject(dc.m_hDC, hOldFont);
    }
    if (bOk && data.m_bPopup) {
        // Placed from the row rather than the item, at its trailing edge.
        RECT rcArrow = data.m_rcRow;
        if (bRTL)
            rcArrow.right = rcArrow.left + VzPaintMenu::kArrowBox;
        else
            rcArrow.left = rcArrow.right - VzPaintMenu::kArrowBox;
        ::InflateRect(&rcArrow, -kTextInset, -kTextInset);
        // The glyph reports no result, so only the style's own arrow part can make the item fail
        // here.
        if (data.m_bArrowAsGlyph) {
            const COLORREF colors[] = {0, ::GetSysColor(COLOR_MENUTEXT)};
            PaintGlyphCentered(dc, rcArrow, data.m_bSplitArrow ? glyphSubmenuArrowSplit : glyphSubmenuArrow,
                               colors);
        } else {
            (bRTL ? rcArrow.right : rcArrow.left) += bRTL ? -2 : 2;
            bOk = Drawn(UxTheme().DrawThemeBackground(
                dc.m_hDC, MENU_POPUPSUBMENU, data.m_bEnabled ? MSM_NORMAL : MSM_DISABLED, &rcArrow, nullptr));
        }
    }
    // Must run before the theme is closed, as it draws with the "MENU" class opened above.
    bOk = bOk && PaintMenuItemIconThemed(hWnd, dc, data);
    UxTheme().CloseCurrentTheme(false);
    // The field comes after the close because its painters work with themes of their own choice.
    // After a failure it is left out, since the caller covers the row anyway.
    if (bOk)
        PaintMenuItemInplaceEdit(dc, data);
    return bOk;
}

// ---- In-place field ----

void CVzPaintManagerNativeXP::PaintMenuItemInplaceEdit(CDC& dc, PAINTMENUITEMDATA& data)
{
    if (!AreControlsStyled()) {
        CVzPaintManager::PaintMenuItemInplaceEdit(dc, data);
        return;
    }
    if (::IsRectEmpty(&data.m_rcItem) || ::IsRectEmpty(&data.m_rcInplaceEdit))
        return;
    const COLORREF window = ::GetSysColor(COLOR_WINDOW);
    // The reach differs by side: a field of (10,10)-(60,26) gets the frame (8,8)-(61,28).
    RECT frame = {data.m_rcInplaceEdit.left - kFieldFrameReach.left, data.m_rcInplaceEdit.top - kFieldFrameReach.top,
                  data.m_rcInplaceEdit.right + kFieldFrameReach.right,
                  data.m_rcInplaceEdit.bottom + kFieldFrameReach.bottom};
    // Zero without a sub-menu, so the fill below then equals the frame.
    const int nDropDown = data.m_bPopup ? GetDropDownButtonExtent(data.m_pSource, data.m_lParam) : 0;
    RECT rcFill = frame;
    rcFill.right += nDropDown;
    dc.FillSolidRect(&rcFill, data.m_bEnabled ? window : ::GetSysColor(COLOR_3DFACE));
    if (data.m_bPopup) {
        // The helper changes the frame: it comes back one pixel smaller on each side and without
        // the button, ready for placing the text.
        PaintMenuItemInplaceDropDown(dc, data, frame, nDropDown, window, ::GetSysColor(COLOR_BTNTEXT));
    } else if (data.m_bEnabled) {
        // The frame (8,8)-(61,28) puts the edit frame at (11,11)-(58,25). A copy is used, so the
        // text is still placed from the outer frame.
        RECT rcEdit = frame;
        ::InflateRect(&rcEdit, -kEditFrameInset, -kEditFrameInset);
        PAINTCONTROLFRAMEDATA edit(data.m_pSource, rcEdit, true, data.m_bSelected, true, false, false);
        PaintControlFrame(dc, edit);
    } else {
        dc.Draw3dRect(&frame, window, window);
    }
    PaintMenuItemInplaceEditText(dc, data, RECT{frame.left + 5, frame.top + 2, frame.right - 2, frame.bottom - 2});
}

// ---- Icon area ----

void CVzPaintManagerNativeXP::PaintMenuItemIcon(CDC& dc, PAINTMENUITEMDATA& data)
{
    if (!AreControlsStyled()) {
        CVzPaintManager::PaintMenuItemIcon(dc, data);
        return;
    }
    HWND hWnd = WindowOfSource(data.m_pSource);
    // Opens a class of its own, unlike PaintMenuItemIconThemed, so it must not be called while
    // "MENU" is open. If the class does not open, the icon area stays undrawn.
    if (::IsRectEmpty(&data.m_rcItem) || !UxTheme().OpenThemeForWindow(hWnd, L"TOOLBAR"))
        return;
    const bool bRTL = VzPaintMenu::IsRightToLeft(data.m_pSource);
    const RECT box = VzPaintMenu::PlaceIconBox(data, bRTL);
    if (data.m_bCenterIconBox && data.m_bTallCheckFrame) {
        const RECT rcFrame = VzPaintMenu::TallCheckFrame(data.m_rcItem, bRTL);
        UxTheme().DrawThemeBackground(dc.m_hDC, TP_BUTTON, data.m_bSelected ? TS_HOTCHECKED : TS_CHECKED, &rcFrame,
                                      nullptr);
        PaintTallCheckMark(dc, rcFrame);
    }
    RECT rcMark = box;
    ::InflateRect(&rcMark, 2, 2);
    const bool bIcon = data.m_pIcon && !data.m_pIcon->IsEmpty();
    // Indeterminate counts as marked here, whereas the base class asks only for checked or radio.
    const bool bMarked = data.m_bChecked || data.m_bRadio || data.m_bIndeterminate;
    if (bMarked) {
        // Selected is tested first, so a selected indeterminate item looks hot and checked, not
        // pressed.
        const int nState = data.m_bSelected ? TS_HOTCHECKED : data.m_bIndeterminate ? TS_PRESSED : TS_CHECKED;
        UxTheme().DrawThemeBackground(dc.m_hDC, TP_BUTTON, nState, &rcMark, nullptr);
        if (!bIcon)
            VzPaintMenu::PaintMark(dc, box, data, ::GetSysColor(COLOR_BTNTEXT));
    } else if (bIcon && data.m_bSelected && data.m_bEnabled) {
        UxTheme().DrawThemeBackground(dc.m_hDC, TP_BUTTON, TS_HOT, &rcMark, nullptr);
    }
    // The icon or glyph follows the button backgrounds, so that it lies on top of them.
    UxTheme().CloseCurrentTheme(false);
    if (bIcon)
        VzPaintMenu::PaintIcon(*this, dc, box, data);
    else
        PaintSysCmdGlyph(dc, data.m_nCmdId, box, data.m_bSelected, false, data.m_bEnabled);
}

// Needs the "MENU" theme open and leaves it open. False means that the style failed to draw a part
// and the whole item has to be redrawn; an empty item counts as done.
bool CVzPaintManagerNativeXP::PaintMenuItemIconThemed(HWND hWnd, CDC& dc, PAINTMENUITEMDATA& data)
{
    if (::IsRectEmpty(&data.m_rcItem))
        return true;
    const bool bRTL = VzPaintMenu::IsRightToLeft(data.m_pSource);
    const RECT box = VzPaintMenu::PlaceIconBox(data, bRTL);
    if (data.m_bCenterIconBox && data.m_bTallCheckFrame) {
        const RECT rcFrame = VzPaintMenu::TallCheckFrame(data.m_rcItem, bRTL);
        if (!Drawn(UxTheme().DrawThemeBackground(dc.m_hDC, MENU_POPUPCHECKBACKGROUND,
                                                 data.m_bEnabled ? MCB_NORMAL : MCB_DISABLED, &rcFrame, nullptr)))
            return false;
        PaintTallCheckMark(dc, rcFrame);
    }
    const bool bIcon = data.m_pIcon && !data.m_pIcon->IsEmpty();
    if (data.m_bChecked || data.m_bRadio || data.m_bIndeterminate) {
        RECT rcBack = box;
        ::InflateRect(&rcBack, 2, 2);
        if (!Drawn(UxTheme().DrawThemeBackground(dc.m_hDC, MENU_POPUPCHECKBACKGROUND,
                                                 data.m_bEnabled ? MCB_NORMAL : MCB_DISABLED, &rcBack,
                                                 nullptr)))
            return false;
        // A marked item without an icon ends in this block, so no system-command glyph is drawn
        // over its mark.
        if (!bIcon) {
            if (data.m_bIndeterminate) {
                // Indeterminate wins over radio and checked, and its dot is drawn directly instead
                // of by the style.
                stat_PaintDotSquare(dc, (box.left + box.right) / 2 - kCheckOffset,
                                    (box.top + box.bottom) / 2 - kCheckOffset, ColorByIndex(1018));
            } else {
                // The disabled state follows each normal one: a disabled check mark is 1 + 1 = 2,
                // a disabled bullet 3 + 1 = 4.
                const int nState =
                    (data.m_bRadio ? MC_BULLETNORMAL : MC_CHECKMARKNORMAL) + (data.m_bEnabled ? 0 : 1);
                if (!Drawn(UxTheme().DrawThemeBackground(dc.m_hDC, MENU_POPUPCHECK, nState, &box, nullptr)))
                    return false;
            }
            return true;
        }
    }
    if (!bIcon) {
        // Commands other than the four system ones return false here and go to the ordinary glyph
        // painter, as does a part the style cannot draw.
        if (!PaintMenuSysCmdGlyphThemed(hWnd, dc, data.m_nCmdId, box, data.m_bSelected, false,
                                        data.m_bEnabled, COLORREF(-1)))
            PaintSysCmdGlyph(dc, data.m_nCmdId, box, data.m_bSelected, false, data.m_bEnabled);
        return true;
    }
    if (data.m_bSelected && data.m_bEnabled && !data.m_bChecked && !data.m_bRadio) {
        RECT rcBack = box;
        ::InflateRect(&rcBack, 2, 2);
        // The result is ignored: a missing hot background does not force the whole item to be
        // redrawn.
        UxTheme().DrawThemeBackground(dc.m_hDC, MENU_POPUPCHECKBACKGROUND, MCB_NORMAL, &rcBack, nullptr);
    }
    VzPaintMenu::PaintIcon(*this, dc, box, data);
    return true;
}

// ---- System-command glyphs ----

bool CVzPaintManagerNativeXP::PaintMenuSysCmdGlyphThemed(HWND hWnd, CDC& dc, UINT nCmdId, const RECT& rect,
                                                         bool bSelected, bool bIgnored, bool bEnabled,
                                                         COLORREF color)
{
    // An empty rectangle counts as drawn, so the caller does not try the ordinary glyph.
    if (::IsRectEmpty(&rect))
        return true;
    int nPart = 0;
    switch (nCmdId) {
    case SC_MINIMIZE:
        nPart = MENU_SYSTEMMINIMIZE;
        break;
    case SC_MAXIMIZE:
        nPart = MENU_SYSTEMMAXIMIZE;
        break;
    case SC_CLOSE:
        nPart = MENU_SYSTEMCLOSE;
        break;
    case SC_RESTORE:
        nPart = MENU_SYSTEMRESTORE;
        break;
    default:
        return false;
    }
    // State 1 is normal and 2 is disabled. Selection and the colour argument have no effect on the
    // part.
    return UxTheme().DrawClassPart(hWnd, L"MENU", dc.m_hDC, nPart, bEnabled ? 1 : 2, rect);
}

// ---- Separators ----

void CVzPaintManagerNativeXP::PaintMenuSeparator(CDC& dc, const RECT& rect, int nIconAreaWidth,
                                                 bool bAlternativeBackground, bool bNoIconColumn,
                                                 CObject* pSource, LPARAM lParam)
{
    if (!AreControlsStyled()) {
        CVzPaintManager::PaintMenuSeparator(dc, rect, nIconAreaWidth, bAlternativeBackground, bNoIconColumn,
                                            pSource, lParam);
        return;
    }
    if (PaintMenuSeparatorThemed(WindowOfSource(pSource), dc, rect, nIconAreaWidth, bAlternativeBackground,
                                 bNoIconColumn, pSource, lParam))
        return;
    // Reached when the theme did not open or one of its parts failed: a plain line goes over
    // whatever is there, four pixels in from each side for a gallery menu and three otherwise.
    RECT line = rect;
    ::InflateRect(&line, VzPaintMenu::IsGalleryMenuWithItems(pSource) ? -(kTextInset + 1) : -kTextInset, 0);
    // A row from 10 to 17 gets its one-pixel line at 13.
    line.top = (rect.top + rect.bottom) / 2;
    line.bottom = line.top + 1;
    dc.FillSolidRect(&line, ::GetSysColor(COLOR_BTNSHADOW));
}

// Returns true for an empty row, and false if the theme does not open or any part fails; the
// caller then adds its plain line.
bool CVzPaintManagerNativeXP::PaintMenuSeparatorThemed(HWND hWnd, CDC& dc, const RECT& rect,
                                                       int nIconAreaWidth, bool bAlternativeBackground,
                                                       bool bNoIconColumn, CObject* pSource, LPARAM lParam)
{
    if (::IsRectEmpty(&rect))
        return true;
    if (!::IsWindow(hWnd) || !UxTheme().OpenThemeForWindow(hWnd, L"MENU"))
        return false;
    const bool bRTL = VzPaintMenu::IsRightToLeft(pSource);
    RECT row = rect;
    ::InflateRect(&row, -1, 0);
    RECT rcItem = row;
    bool bOk = true;
    // Gutter and item part share an edge without overlapping: with the row starting at 1 and an
    // icon area of 24, both meet at 26.
    if (nIconAreaWidth > 0) {
        RECT rcGutter = row;
        if (bRTL) {
            rcGutter.left = row.right - nIconAreaWidth - 1;
            rcItem.right = rcGutter.left;
        } else {
            rcGutter.right = row.left + nIconAreaWidth + 1;
            rcItem.left = rcGutter.right;
        }
        ::InflateRect(&rcGutter, 0, 1);
        bOk = Drawn(UxTheme().DrawThemeBackground(dc.m_hDC, MENU_POPUPGUTTER, 1, &rcGutter, nullptr));
    }
    // The draw call stands before bOk, so the remaining parts are still drawn after a failure,
    // unlike in PaintMenuItemThemed. One failure is enough for a false result.
    bOk = Drawn(UxTheme().DrawThemeBackground(dc.m_hDC, MENU_POPUPITEM, 1, &rcItem, nullptr)) && bOk;
    // The line starts past the icon column: a row starting at 1 with an icon area of 24 gives 1 +
    // 3 + 24 = 28.
    RECT rcLine = row;
    ::InflateRect(&rcLine, -kTextInset, -1);
    (bRTL ? rcLine.right : rcLine.left) += bRTL ? -nIconAreaWidth : nIconAreaWidth;
    bOk = Drawn(UxTheme().DrawThemeBackground(dc.m_hDC, MENU_POPUPSEPARATOR, 0, &rcLine, nullptr)) && bOk;
    UxTheme().CloseCurrentTheme(false);
    return bOk;
}

// ---- Border ----

RECT CVzPaintManagerNativeXP::GetMenuBorderMetrics(RECT& rcBorders, CObject* pMenu, LPARAM lParam) const
{
    if (!AreControlsStyled())
        return CVzPaintManager::GetMenuBorderMetrics(rcBorders, pMenu, lParam);
    // The ribbon's file menu keeps 29 pixels at the bottom instead of 1. The caller's rectangle is
    // filled in and also returned.
    rcBorders = {1, 1, 1, VzPaintMenu::IsRibbonFileMenu(pMenu) ? 29 : 1};
    return rcBorders;
}

void CVzPaintManagerNativeXP::PaintMenuBorder(CDC& dc, const RECT& rect, CObject* pMenu, LPARAM lParam)
{
    HWND hWnd = WindowOfSource(pMenu);
    // Without a window no theme can be opened for the menu, so the base class draws the border.
    if (!AreControlsStyled() || !hWnd) {
        CVzPaintManager::PaintMenuBorder(dc, rect, pMenu, lParam);
        return;
    }
    bool bOk = false;
    if (UxTheme().OpenThemeForWindow(hWnd, L"MENU")) {
        // The background goes first because the border lies on top of it; if it fails, the border
        // part is not tried.
        bOk = Drawn(UxTheme().DrawThemeBackground(dc.m_hDC, MENU_POPUPBACKGROUND, 0, &rect, &rect)) &&
              Drawn(UxTheme().DrawThemeBackground(dc.m_hDC, MENU_POPUPBORDERS, 0, &rect, &rect));
        UxTheme().CloseCurrentTheme(false);
    }
    // Covers both a theme that did not open and a part that failed, so the menu still gets an
    // outline.
    if (!bOk) {
        const COLORREF clrFrame = ::GetSysColor(COLOR_BTNSHADOW);
        dc.Draw3dRect(&rect, clrFrame, clrFrame);
    }
}
