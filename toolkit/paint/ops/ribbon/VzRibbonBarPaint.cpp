// The ribbon bar's answers from the current theme, by theme family: the classic themes, the Office 2007
// family (skins of the round file button) and the Office 2010 family (a coloured file tab).
#include "toolkit/paint/ops/ribbon/VzRibbonBarPaint.h"

#include "toolkit/menus/notify/VzRibbonFileButtonData.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/paint/ops/ribbon/VzOffice2007FileMenuButton.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_Impl.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R3.h"
#include "toolkit/paint/themes/office2010/VzPaintManagerOffice2010.h"
#include "toolkit/ribbon/bar/VzRibbonBar.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonFile.h"
#include "toolkit/ribbon/gallery/VzRibbonGalleryPopupMenuWnd.h"
#include "toolkit/ribbon/buttons/VzRibbonButton.h"

namespace {

// The file button skin stacks three frames: at rest, hovered or open, pushed.
constexpr int kFileFrameRest = 0, kFileFrameHot = 1, kFileFramePushed = 2, kFileFrames = 3;
// The round button's offset from the caption's top-left corner (maximised frames lose the top).
constexpr int kFileButtonLeft = 3, kFileButtonTop = 2;
// The Office 2010 file tab: its fill at rest and hovered or open, and its text.
constexpr COLORREF kFileTabFill = RGB(0x2A, 0x57, 0x9A), kFileTabHotFill = RGB(0x3A, 0x6B, 0xB4),
                   kFileTabText = RGB(0xFF, 0xFF, 0xFF);
// The skinned quick access strip below the ribbon, and the bottom lines of a minimised ribbon.
constexpr COLORREF kQuickAccessBelowFill = RGB(0xDB, 0xE6, 0xF4), kQuickAccessBelowEdge = RGB(0x9B, 0xBB, 0xE3);
constexpr COLORREF kBottomLower = RGB(0xD5, 0xE2, 0xF3), kBottomUpper = RGB(0x9B, 0xBB, 0xE3);
constexpr int kQuickAccessBelowHeight = 24;
constexpr int kFileMenuOverlap = 20;
// Room a file menu button adds to its text: classic and skinned, and with an icon.
constexpr int kMenuButtonPadding = 10, kMenuButtonIconGap = 5, kSkinnedMenuButtonPadding = 20,
              kSkinnedMenuButtonIconGap = 3;
// The classic quick access expand button.
constexpr SIZE kExpandButtonSize = {13, 22};
// The expand button skin's frames (indexes into the theme's table): at rest, hovered or open, pushed.
constexpr int kExpandFrameRest = 0, kExpandFrameHot = 1, kExpandFramePushed = 2;

// The skinned theme, null for a classic one or in high contrast (which draws the classic look).
CVzPaintManagerOffice2007_Impl* Skinned(const CVzPaintManager* pTheme)
{
    // The cast drops const only because the downcast takes a non-const object; a theme outside the
    // Office 2007 class tree comes back as null.
    auto* pSkinned = pTheme ? DYNAMIC_DOWNCAST(CVzPaintManagerOffice2007_Impl, const_cast<CVzPaintManager*>(pTheme))
                            : nullptr;
    // Because high contrast also gives null, callers that test this result need no high contrast
    // check of their own.
    return pSkinned && !pSkinned->IsHighContrast() ? pSkinned : nullptr;
}

bool IsOffice2010(const CVzPaintManager* pTheme)
{
    // True for derived themes too, and also in high contrast. It therefore doesn't replace the
    // Skinned test, and callers make both.
    return pTheme && pTheme->IsKindOf(RUNTIME_CLASS(CVzPaintManagerOffice2010_Impl));
}

int FileButtonFrame(const CVzBarButton* pButton, bool bMenuOpen)
{
    // An open menu outranks the pressed state: a button held down while its menu shows gets the
    // hot frame, and the pushed frame appears only with the menu closed.
    if (pButton->IsPressed() && !bMenuOpen)
        return kFileFramePushed;
    return bMenuOpen || pButton->IsHover() ? kFileFrameHot : kFileFrameRest;
}

bool PaintFileTab(CVzPaintManagerOffice2007_Impl& theme, CDC& dc, CVzBarButton* pButton, bool bMenuOpen)
{
    const CRect rc = pButton->GetRect();
    // A tab outside the clip area still counts as painted. Returning false would make the bar draw
    // its push button instead.
    if (!dc.RectVisible(&rc))
        return true;
    // The tab has two looks only, so pressed shares the fill of hovered and open.
    const bool bHot = bMenuOpen || pButton->IsHover() || pButton->IsPressed();
    dc.FillSolidRect(&rc, bHot ? kFileTabHotFill : kFileTabFill);
    CFont* pOld = dc.SelectObject(&theme.fontNormal);
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF clrOld = dc.SetTextColor(kFileTabText);
    CRect rcText = rc;
    dc.DrawText(pButton->GetText(), &rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    // Text colour, background mode and font go back to what they were, since the caller goes on
    // using this DC.
    dc.SetTextColor(clrOld);
    dc.SetBkMode(nOldMode);
    dc.SelectObject(pOld);
    return true;
}

// The skinned theme whose expand button skin can be drawn, else null.
CVzPaintManagerOffice2007_Impl* ExpandSkinned(const CVzPaintManager* pTheme)
{
    CVzPaintManagerOffice2007_Impl* pSkinned = Skinned(pTheme);
    // Both conditions matter to the callers: the bitmap gives the width, and the frame height is
    // the step from one stacked frame to the next. If either is lacking, the button falls back to
    // the classic look in measuring and painting alike.
    return pSkinned && !pSkinned->m_bmpRibbonSkinA.IsEmpty() && pSkinned->m_nRibbonSkinAHeight > 0 ? pSkinned
                                                                                                  : nullptr;
}

CSize ExpandExtra(const CVzPaintManagerOffice2007_Impl& theme, bool bMinimizedInCaption)
{
    if (!bMinimizedInCaption)
        return CSize(0, 0);
    // The first value is the horizontal shift and the second the vertical one, each scaled for its
    // own axis. Measuring, painting and the menu offset all take it from here, so the three agree.
    return CSize(theme.ScaleForDpi(theme.m_arrRibbonSkinAValues[0], 0),
                 theme.ScaleForDpi(theme.m_arrRibbonSkinAValues[1], 1));
}

} // namespace

bool VzRibbonBarPaint::IsCaptionIntegrated(const CVzPaintManager* pTheme)
{
    const CVzPaintManagerOffice2007_Impl* pSkinned = Skinned(pTheme);
    // A skinned theme alone is not enough, its frame option must be on as well. Classic themes and
    // high contrast answer false.
    return pSkinned && pSkinned->m_bRibbonFrameOption;
}

bool VzRibbonBarPaint::LayoutFileButton(CVzPaintManager* pTheme, CVzBarButton*, bool bMaximized, CRect& rc)
{
    // The Office 2010 file button is a tab of the tab row.
    CVzPaintManagerOffice2007_Impl* pSkinned = Skinned(pTheme);
    // On false rc is left untouched, so the caller must not read a position from it.
    if (!pSkinned || IsOffice2010(pTheme) || pSkinned->m_bmpRibbonFrame.IsEmpty() ||
        pSkinned->m_nRibbonFrameValue1 <= 0)
        return false;
    // The bitmap holds the frames one above the other, so its full width is the button's width but
    // only one frame's height is the button's height.
    const CSize size(pSkinned->ScaleForDpi(pSkinned->m_bmpRibbonFrame.GetSize().cx, 0),
                     pSkinned->ScaleForDpi(pSkinned->m_nRibbonFrameValue1, 1));
    // With a 42 by 42 frame at unscaled size the button takes (3, 2, 45, 44), or (3, 0, 45, 42) in
    // a maximised frame.
    rc = CRect(CPoint(kFileButtonLeft, bMaximized ? 0 : kFileButtonTop), size);
    return true;
}

bool VzRibbonBarPaint::PaintFileButton(CVzPaintManager* pTheme, CDC& dc, CVzBarButton* pButton, bool bMenuOpen)
{
    CVzPaintManagerOffice2007_Impl* pSkinned = Skinned(pTheme);
    if (!pSkinned || !pButton)
        return false;
    // This comes before the bitmap checks because the coloured tab needs no skin. High contrast
    // has already left above, so it gets the push button in Office 2010 too.
    if (IsOffice2010(pTheme))
        return PaintFileTab(*pSkinned, dc, pButton, bMenuOpen);
    const int nFrameHeight = pSkinned->m_nRibbonFrameValue1;
    const CSize skin = pSkinned->m_bmpRibbonFrame.GetSize();
    // All three frames must fit into the bitmap, or a later state would read past its end: a frame
    // height of 40 needs a skin at least 120 high.
    if (pSkinned->m_bmpRibbonFrame.IsEmpty() || nFrameHeight <= 0 || skin.cy < nFrameHeight * kFileFrames)
        return false;
    const int nFrame = FileButtonFrame(pButton, bMenuOpen);
    // Frames are picked by their row: with a height of 40, the hot frame 1 covers rows 40 to 80 of
    // the skin.
    const CRect rcSource(0, nFrame * nFrameHeight, skin.cx, (nFrame + 1) * nFrameHeight);
    const CRect rc = pButton->GetRect();
    // Empty padding leaves no fixed edges, so the whole frame is stretched to the button's
    // rectangle.
    pSkinned->m_bmpRibbonFrame.AlphaBlendNineParts(dc.m_hDC, rc, rcSource, CRect(0, 0, 0, 0),
                                                   CVzBitmap::NinePartsStretch, true, true, 255);
    if (CVzCmdIcon* pIcon = pButton->GetIcon()) {
        const CSize icon = pIcon->GetSize();
        // The icon keeps its own size and is centred: a 32 pixel icon in a button 42 wide starts 5
        // pixels from the left. Its state follows the frame chosen above, so that skin and icon
        // change together.
        pIcon->Paint(pSkinned, dc.m_hDC, rc.left + (rc.Width() - icon.cx) / 2, rc.top + (rc.Height() - icon.cy) / 2,
                     icon.cx, icon.cy,
                     nFrame == kFileFramePushed ? CVzCmdIcon::statePressed
                     : nFrame == kFileFrameHot  ? CVzCmdIcon::stateHover
                                                : CVzCmdIcon::stateNormal);
    }
    return true;
}

int VzRibbonBarPaint::GetQuickAccessBelowHeight(const CVzPaintManager* pTheme)
{
    // Without a theme there is nothing to scale by, and the plain 24 is returned.
    return pTheme ? pTheme->ScaleForDpi(kQuickAccessBelowHeight, 1) : kQuickAccessBelowHeight;
}

void VzRibbonBarPaint::PaintQuickAccessBelowBackground(CVzPaintManager* pTheme, CDC& dc, const RECT& rect)
{
    if (!dc.RectVisible(&rect))
        return;
    // High contrast and a null theme also come this way, which is why the colour is asked of the
    // system and not of the theme.
    if (!Skinned(pTheme)) {
        dc.FillSolidRect(&rect, ::GetSysColor(COLOR_3DFACE));
        return;
    }
    dc.FillSolidRect(&rect, kQuickAccessBelowFill);
    // The edge lies over the first row of the fill, so it has to be drawn second.
    dc.FillSolidRect(rect.left, rect.top, rect.right - rect.left, 1, kQuickAccessBelowEdge);
}

CSize VzRibbonBarPaint::MeasureQuickAccessExpandButton(CVzPaintManager* pTheme, bool bMinimizedInCaption)
{
    const CVzPaintManagerOffice2007_Impl* pSkinned = ExpandSkinned(pTheme);
    // The classic button has a fixed size and takes no extra room, whatever bMinimizedInCaption
    // says.
    if (!pSkinned)
        return CSize(kExpandButtonSize);
    // The extra room is added to the size of one frame. A frame of 13 by 22 with an extra of 5 by
    // 2 makes a button of 18 by 24, and painting takes the same extra off again.
    return CSize(pSkinned->ScaleForDpi(pSkinned->m_bmpRibbonSkinA.GetSize().cx, 0),
                 pSkinned->ScaleForDpi(pSkinned->m_nRibbonSkinAHeight, 1)) +
           ExpandExtra(*pSkinned, bMinimizedInCaption);
}

void VzRibbonBarPaint::PaintQuickAccessExpandButton(CVzPaintManager* pTheme, CDC& dc, CVzBarButton* pButton,
                                                    bool bMenuOpen, bool bMinimizedInCaption)
{
    const CRect rcButton = pButton ? pButton->GetRect() : CRect(0, 0, 0, 0);
    if (!pTheme || !pButton || !dc.RectVisible(&rcButton))
        return;
    CVzPaintManagerOffice2007_Impl* pSkinned = ExpandSkinned(pTheme);
    // This branch also serves skinned themes in high contrast or without a usable expand skin,
    // matching the size that MeasureQuickAccessExpandButton gave them.
    if (!pSkinned) {
        CVzPaintManager::PAINTPUSHBUTTONDATA face;
        face.m_bHorz = true;
        face.m_bFlat = true;
        // An open menu keeps the button hot after the mouse has moved into the menu.
        face.m_bHover = pButton->IsHover() || bMenuOpen;
        face.m_bPushed = pButton->IsPressed();
        face.m_bEnabled = true;
        face.m_bDropDown = true;
        face.m_bTransparentBackground = true;
        face.m_rcButton = rcButton;
        pTheme->PaintPushButton(dc, face);
        const COLORREF clr = pTheme->ColorByIndex(COLOR_BTNTEXT, pButton);
        const COLORREF colors[] = {clr, clr};
        // The arrow goes on after the face, which would otherwise cover it.
        pTheme->PaintGlyphCentered(dc, rcButton, CVzPaintManager::glyphArrowDownSmall, colors);
        return;
    }
    const int nFrame = pSkinned->m_arrRibbonSkinAFrames[bMenuOpen || pButton->IsHover() ? kExpandFrameHot
                                                        : pButton->IsPressed()         ? kExpandFramePushed
                                                                                       : kExpandFrameRest];
    const int nHeight = pSkinned->m_nRibbonSkinAHeight;
    const CSize skin = pSkinned->m_bmpRibbonSkinA.GetSize();
    // The frame number comes from the theme's table, so it is checked before use: a negative one,
    // or one whose rows end below the bitmap, draws nothing. With a height of 22, frame 2 needs 66
    // rows.
    if (nFrame < 0 || (nFrame + 1) * nHeight > skin.cy)
        return;
    CRect rc = rcButton;
    const CSize extra = ExpandExtra(*pSkinned, bMinimizedInCaption);
    // Only the left and top edges move, so the face fills what the measured size left beside the
    // extra room. With an extra of 5 by 2, the rectangle (100, 0, 118, 24) gives the face (105, 2,
    // 118, 24).
    rc.left += extra.cx;
    rc.top += extra.cy;
    pSkinned->m_bmpRibbonSkinA.AlphaBlendNineParts(dc.m_hDC, rc, CRect(0, nFrame * nHeight, skin.cx, (nFrame + 1) * nHeight),
                                                   pSkinned->m_rcRibbonSkinAPadding, CVzBitmap::NinePartsStretch,
                                                   true, true, 255);
    // The skin is the button's frame only: the arrow that says it drops down is drawn on it.
    const COLORREF clr = pSkinned->ColorByIndex(COLOR_BTNTEXT, pButton);
    const COLORREF colors[] = {clr, clr};
    // The arrow is centred on the shifted face, not on the button's full rectangle.
    pSkinned->PaintGlyphCentered(dc, rc, CVzPaintManager::glyphArrowDownSmall, colors);
}

CSize VzRibbonBarPaint::MeasureQuickAccessExpandOffset(CVzPaintManager* pTheme, bool bMinimizedInCaption)
{
    const CVzPaintManagerOffice2007_Impl* pSkinned = ExpandSkinned(pTheme);
    // This is the same shift that PaintQuickAccessExpandButton applies to the face. Without an
    // expand skin the face fills the rectangle, and the offset is zero.
    return pSkinned ? ExpandExtra(*pSkinned, bMinimizedInCaption) : CSize(0, 0);
}

void VzRibbonBarPaint::PaintBarBottomBorder(CVzPaintManager* pTheme, CDC& dc, const RECT& rcClient)
{
    // Two rows are needed for the two lines; in a lower client area the upper one would land above
    // the rectangle.
    if (!Skinned(pTheme) || rcClient.bottom - rcClient.top < 2)
        return;
    // In a client area from 0 to 100, the lower line fills row 99 and the upper one row 98.
    dc.FillSolidRect(rcClient.left, rcClient.bottom - 1, rcClient.right - rcClient.left, 1, kBottomLower);
    dc.FillSolidRect(rcClient.left, rcClient.bottom - 2, rcClient.right - rcClient.left, 1, kBottomUpper);
}

void VzRibbonBarPaint::MeasureOrPaintFileMenuButton(CVzPaintManager& theme, CVzRibbonFileButtonQueryData& data)
{
    // The mark is set ahead of the branches, so that measuring and both ways of painting leave the
    // record answered.
    data.m_nFlags |= CVzRibbonFileButtonQueryData::kAnswered;
    CVzPaintManagerOffice2007_Impl* pSkinned = Skinned(&theme);
    CFont& font = pSkinned ? pSkinned->fontExtra1 : theme.fontNormal;
    CVzCmdIcon* pIcon = data.m_icon.IsEmpty() ? nullptr : &data.m_icon;
    if (!data.m_pDC) {
        // Measuring comes without a DC, so the text is measured on one for the screen, with the
        // theme's font selected for that time.
        CWindowDC dc(nullptr);
        CFont* pOld = dc.SelectObject(&font);
        CRect rcText(0, 0, 0, 0);
        dc.DrawText(data.m_strText, &rcText, DT_SINGLELINE | DT_CALCRECT);
        dc.SelectObject(pOld);
        const int nIcon = pIcon ? int(pIcon->GetSize().cx) : 0;
        // Text 60 wide with a 32 pixel icon gives 60 + 32 + 10 + 5 = 107 in the classic look and
        // 60 + 32 + 20 + 3 = 115 in the skinned one. Without an icon it is 70 and 80, as the gap
        // is then left out too.
        data.m_nWidth = rcText.Width() + nIcon +
                        (pSkinned ? kSkinnedMenuButtonPadding + (pIcon ? kSkinnedMenuButtonIconGap : 0)
                                  : kMenuButtonPadding + (pIcon ? kMenuButtonIconGap : 0));
        return;
    }
    if (pSkinned) {
        VzOffice2007FileMenuButton::Paint(*pSkinned, *data.m_pDC, data.m_rcButton, data.m_strText, pIcon,
                                          data.IsHovered(), data.IsPushed());
        return;
    }
    CVzPaintManager::PAINTPUSHBUTTONDATA button(data.m_pMenu, true, data.m_rcButton, data.m_strText, pIcon, false,
                                                data.IsHovered(), data.IsPushed(), false, true, true, false, false,
                                                9, HFONT(font.GetSafeHandle()), false, 0, false);
    // The face is drawn with the font the width was measured with, so the text fits the room it
    // was given.
    theme.PaintPushButton(*data.m_pDC, button);
}

int VzRibbonBarPaint::GetFileMenuOverlap(const CVzPaintManager& theme)
{
    const CVzPaintManagerOffice2007_Impl* pSkinned = Skinned(&theme);
    // Themes derived from one of these three count as well. Other skinned themes get no overlap,
    // even when they integrate the caption.
    const bool bR3 = pSkinned && (pSkinned->IsKindOf(RUNTIME_CLASS(CVzPaintManagerOffice2007_R3_LunaBlue)) ||
                                  pSkinned->IsKindOf(RUNTIME_CLASS(CVzPaintManagerOffice2007_R3_Obsidian)) ||
                                  pSkinned->IsKindOf(RUNTIME_CLASS(CVzPaintManagerOffice2007_R3_Silver)));
    if (!bR3 || !IsCaptionIntegrated(pSkinned))
        return 0;
    return pSkinned->ScaleForDpi(kFileMenuOverlap, 1);
}

void VzRibbonBarPaint::PaintFileButtonOverMenu(CVzPaintManager& theme, CDC& dc, CObject* pMenu)
{
    auto* pPopup = DYNAMIC_DOWNCAST(CVzRibbonGalleryPopupMenuWnd, pMenu);
    auto* pButton = pPopup ? DYNAMIC_DOWNCAST(CVzRibbonButtonFile, pPopup->GetOwnerButton()) : nullptr;
    CVzRibbonBar* pBar = pButton ? pButton->GetRibbonBar() : nullptr;
    // The repaint makes sense only if the button lies in the caption, both windows exist and the
    // theme lets the menu rise over the button. A null bar also covers a menu of another class or
    // one opened by another button, so pPopup and pButton are valid once pBar is.
    if (!pBar || !pBar->m_hWnd || !pPopup->m_hWnd || !pBar->IsCaptionIntegrated() || !pButton->IsPlacedInCaption() ||
        GetFileMenuOverlap(theme) == 0)
        return;
    const CRect rcButton = pButton->GetRect();
    CRect rcInMenu = rcButton;
    // The two windows share no coordinates, so the rectangle goes through the screen: from the
    // bar's client area out, then into the menu's.
    pBar->ClientToScreen(&rcInMenu);
    pPopup->ScreenToClient(&rcInMenu);
    RECT q;
    pPopup->GetPopupClientRect(q);
    // The menu's client top must run through the button, with the button's bottom row excluded:
    // for a button from -22 to 18 in menu coordinates, a top of 0 paints and a top of 18 does not.
    if (q.top < rcInMenu.top || q.top >= rcInMenu.bottom)
        return;
    // The button paints itself in bar coordinates.
    const CPoint ptOffset(rcInMenu.left - rcButton.left, rcInMenu.top - rcButton.top);
    // The origin is moved rather than the button, whose own rectangle stays as laid out. A button
    // at (3, 2) in the bar that falls at (5, -20) in the menu needs an offset of (2, -22).
    dc.OffsetViewportOrg(ptOffset.x, ptOffset.y);
    pButton->PaintButton(dc, false, false);
    // The opposite offset puts the origin back for whatever the caller draws next.
    dc.OffsetViewportOrg(-ptOffset.x, -ptOffset.y);
}
