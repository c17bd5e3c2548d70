// The ribbon bar's frame in the Office 2007 and 2010 skinned looks: row metrics from the theme's
// members, the tab item (through an off-screen buffer while the desktop composes), the tab row's glass
// skin or fills, the quick access row below the ribbon, the bottom lines of a minimised ribbon, the
// round file button's place and look, and the file menu's bottom buttons. In high contrast the classic
// answers hold.
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/core/images/VzBitmapFilter.h"
#include "toolkit/core/images/VzImageBlock.h"
#include "toolkit/menus/notify/VzRibbonFileButtonData.h"
#include "toolkit/paint/VzDWM.h"
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/ops/ribbon/VzOffice2007FileMenuButton.h"
#include "toolkit/paint/ops/ribbon/VzRibbonFrameState.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R3.h"
#include "toolkit/ribbon/bar/VzRibbonBar.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonFile.h"
#include "toolkit/ribbon/gallery/VzRibbonGalleryPopupMenuWnd.h"

#include <algorithm>

namespace {

namespace Frame = VzRibbonFrameState;

// The file button skin stacks three frames: at rest, hovered or open, pushed.
constexpr int kFileButtonRest = 0, kFileButtonHot = 1, kFileButtonPushed = 2, kFileButtonFrames = 3;
// At another DPI the frame is resampled with a Gaussian filter of this width.
constexpr double kFileButtonResampleWidth = 2.0;
constexpr UINT kFileButtonTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
constexpr int kQuickAccessBelowLunaHeight = 26;
// Room a skinned file menu button adds to its text, and more with an icon.
constexpr int kSkinnedMenuButtonPadding = 20, kSkinnedMenuButtonIconGap = 3;
// The off-screen buffer of a tab on glass: its own bitmap, alpha kept, flushed by alpha blending.
constexpr DWORD kGlassBufferFlags = 169;

// Blends the whole bitmap at full opacity, with the padding giving the border parts of the
// nine-part split.
void DrawWholeNineParts(CVzBitmap& skin, CDC& dc, const RECT& rect, const RECT& padding)
{
    const SIZE size = skin.GetSize();
    skin.AlphaBlendNineParts(dc.m_hDC, rect, CRect(0, 0, size.cx, size.cy), padding, CVzBitmap::NinePartsStretch,
                             true, true, 255);
}

// Sets a skin's always-AlphaBlend flag while it draws into a mirrored DC, and restores it.
class CAlphaBlendInRtl
{
public:
    // The old flags are read before the change, so the destructor restores the skin's own value
    // rather than just clearing the bit.
    CAlphaBlendInRtl(CVzBitmap& skin, bool bOn) : m_skin(skin), m_dwOld(skin.GetImageFlags()), m_bOn(bOn)
    {
        if (m_bOn)
            m_skin.SetImageFlags(m_dwOld | kImageFlagAlphaBlendInRtl);
    }
    ~CAlphaBlendInRtl()
    {
        if (m_bOn)
            m_skin.SetImageFlags(m_dwOld);
    }
    // A copied guard would write the old flags back twice.
    CAlphaBlendInRtl(const CAlphaBlendInRtl&) = delete;
    CAlphaBlendInRtl& operator=(const CAlphaBlendInRtl&) = delete;

private:
    // Held by reference: the skin must be declared before the guard, so that it is destroyed after
    // it.
    CVzBitmap& m_skin;
    DWORD m_dwOld;
    bool m_bOn;
};

bool IsMirroredDC(CDC& dc)
{
    // The layout is asked of the DC itself, so a buffer or a temporarily changed DC is judged by
    // its present state and not by the window's style.
    return (::GetLayout(dc.m_hDC) & LAYOUT_RTL) != 0;
}

} // namespace

// ---- Families ----

bool CVzPaintManagerOffice2007_Impl::IsRibbonThirdRelease() const
{
    // IsKindOf also accepts classes derived from these three, so a theme built on one of them
    // counts as third release.
    return IsKindOf(RUNTIME_CLASS(CVzPaintManagerOffice2007_R3_LunaBlue)) ||
           IsKindOf(RUNTIME_CLASS(CVzPaintManagerOffice2007_R3_Obsidian)) ||
           IsKindOf(RUNTIME_CLASS(CVzPaintManagerOffice2007_R3_Silver));
}

bool CVzPaintManagerOffice2007_Impl::IsRibbonLunaBlue() const
{
    return IsKindOf(RUNTIME_CLASS(CVzPaintManagerOffice2007_R2_LunaBlue));
}

// ---- Metrics ----

bool CVzPaintManagerOffice2007_Impl::IsRibbonCaptionIntegrated() const
{
    // The file menu overlap and the shift of the caption buttons both depend on this answer, so
    // high contrast turns them off along with the integrated caption.
    return !IsHighContrast() && m_bRibbonFrameOption;
}

bool CVzPaintManagerOffice2007_Impl::IsRibbonCaptionIconShown(CVzRibbonBar* pBar, LPARAM)
{
    const CVzRibbonButtonFile* pFile = pBar ? pBar->GetFileButton() : nullptr;
    // The icon gives way only to a file button that sits in the caption. Without a bar or a file
    // button it is shown.
    return !(pFile && pFile->IsPlacedInCaption());
}

int CVzPaintManagerOffice2007_Impl::GetRibbonFileMenuOverlap() const
{
    // Zero tells PaintRibbonFileButtonOverMenu that the menu does not overlap the button and
    // nothing has to be repainted. The 1 passed to ScaleForDpi goes with heights, as in
    // LayoutRibbonFileButton, where 0 goes with the width.
    return IsRibbonCaptionIntegrated() ? ScaleForDpi(m_nRibbonFrameValue3, 1) : 0;
}

int CVzPaintManagerOffice2007_Impl::GetRibbonQuickAccessBelowHeight(const CVzRibbonPage* pPage, LPARAM lParam) const
{
    // Only this look has a fixed row height; the others take the inherited one.
    if (!IsHighContrast() && IsRibbonLunaBlue())
        return ScaleForDpi(kQuickAccessBelowLunaHeight, 1);
    return CVzPaintManagerOffice2003::GetRibbonQuickAccessBelowHeight(pPage, lParam);
}

int CVzPaintManagerOffice2007_Impl::GetRibbonQuickAccessBelowInset(const CVzRibbonPage* pPage, LPARAM lParam) const
{
    if (IsHighContrast())
        return CVzPaintManagerOffice2003::GetRibbonQuickAccessBelowInset(pPage, lParam);
    return m_nRibbonCaptionRightInset;
}

int CVzPaintManagerOffice2007_Impl::GetRibbonCaptionQuickAccessRightInset(bool bFlag, CVzRibbonBar* pBar,
                                                                          LPARAM lParam) const
{
    if (IsHighContrast())
        return CVzPaintManagerOffice2003::GetRibbonCaptionQuickAccessRightInset(bFlag, pBar, lParam);
    // The flag picks between two stored insets. PaintRibbonCaptionQuickAccessSkins passes its
    // glass state here and takes the result off the right edge of the right skin.
    return m_arrRibbonValues[bFlag ? 1 : 0];
}

int CVzPaintManagerOffice2007_Impl::GetRibbonTabBottomOverlap(const CVzRibbonPage* pPage, LPARAM lParam) const
{
    if (IsHighContrast())
        return CVzPaintManagerOffice2003::GetRibbonTabBottomOverlap(pPage, lParam);
    // Shares the array with the quick access insets, which use entries 0 and 1, so the order of
    // the entries matters.
    return m_arrRibbonValues[2];
}

RECT CVzPaintManagerOffice2007_Impl::GetRibbonPopupPageMargins(RECT& rcMargins, const CVzRibbonPage* pPage,
                                                               LPARAM lParam) const
{
    if (IsHighContrast() || GetRibbonFamily() == 1)
        return CVzPaintManagerOffice2003::GetRibbonPopupPageMargins(rcMargins, pPage, lParam);
    // The answer is both written to the caller's rectangle and returned, so either may be used.
    rcMargins = RECT{-1, 0, -1, -2};
    return rcMargins;
}

// ---- Tab row ----

int CVzPaintManagerOffice2007_Impl::PaintRibbonTabItem(CDC& dc, const RECT& rcTabRow, bool bSelected,
                                                       const RECT& rcTab, CFont* pFont, const CString& strText,
                                                       CVzCmdIcon* pIcon, CVzBarButton* pTab, LPARAM lParam,
                                                       COLORREF clrText, COLORREF clrBack, COLORREF clrLight,
                                                       COLORREF clrDark, COLORREF clrDarkest)
{
    if (IsHighContrast())
        return CVzPaintManagerOffice2003::PaintRibbonTabItem(dc, rcTabRow, bSelected, rcTab, pFont, strText, pIcon,
                                                             pTab, lParam, clrText, clrBack, clrLight, clrDark,
                                                             clrDarkest);
    // Returns 0 just as after painting, so the caller cannot tell a skipped tab from a painted
    // one.
    if (!dc.RectVisible(&rcTab))
        return 0;
    // Where the desktop composes, a bar that draws its frame paints its tabs into a buffer that keeps
    // their alpha, with the window class's text, fit for the glass its caption may lie on.
    const bool bGlass = (g_PaintManagerHolder.m_nOsFlagsB & CVzPaintManagerAutoPtr::kOsVistaOrLater) != 0 &&
                        g_PaintManagerHolder.m_dwm.IsCompositionEnabled() && Frame::IsFrameHosted(Frame::BarOf(pTab));
    // Without composition, or with a bar that does not host the frame, the tab goes straight to
    // the DC and no theme is opened.
    if (!bGlass) {
        PaintRibbonTabThroughTabPainter(dc, rcTabRow, bSelected, rcTab, pFont, strText, pIcon, pTab, lParam,
                                        clrText, clrBack, clrLight, clrDark, clrDarkest, false);
        return 0;
    }
    // The buffer covers only this tab, yet painting goes on in the bar's coordinates, since the
    // same rectangles are passed to the tab painter in both cases.
    CVzMemoryDC buffer(&dc, &rcTab, int(kGlassBufferFlags));
    const HWND hWndDesktop = ::GetDesktopWindow();
    // Opened on the holder's shared theme object before the tab painter runs, and closed once the
    // buffer has been flushed.
    g_PaintManagerHolder.m_uxTheme.OpenThemeForWindow(hWndDesktop, L"WINDOW");
    PaintRibbonTabThroughTabPainter(buffer, rcTabRow, bSelected, rcTab, pFont, strText, pIcon, pTab, lParam, clrText,
                                    clrBack, clrLight, clrDark, clrDarkest, true);
    // The tab reaches the caller's DC here, after the painter has finished with the buffer.
    buffer.FlushToTarget();
    g_PaintManagerHolder.m_uxTheme.CloseCurrentTheme(false);
    return 0;
}

void CVzPaintManagerOffice2007_Impl::PaintRibbonTabRowFrame(CDC& dc, const RECT& rcClient, const RECT& rcTabRow,
                                                            const RECT& rcBelow, CVzRibbonPage* pPage, LPARAM lParam)
{
    // AsBar gives null for a page that is not a bar, and such a page gets the inherited painting.
    CVzRibbonBar* pBar = Frame::AsBar(pPage);
    if (IsHighContrast() || !pBar || !IsRibbonTabRowOnGlass()) {
        CVzPaintManagerOffice2003::PaintRibbonTabRowFrame(dc, rcClient, rcTabRow, rcBelow, pPage, lParam);
        return;
    }
    // The skin needs all three: a loaded bitmap, a composing desktop and a bar that hosts the
    // frame. When one is missing, control falls through to the plain fills.
    if (!m_bmpRibbonExtra.IsEmpty() && g_PaintManagerHolder.m_dwm.IsCompositionEnabled() &&
        Frame::IsFrameHosted(pBar)) {
        CRect rc(rcTabRow);
        // The skin reaches up to the client area's top: a tab row starting at 24 in a client area
        // starting at 0 is drawn from 0.
        rc.top = std::min(rc.top, rcClient.top);
        // The mirrored layout is switched off while the skin is blended, so its picture is not
        // turned over, and put back right after for whatever is drawn next.
        const DWORD dwOldLayout = ::SetLayout(dc.m_hDC, 0);
        DrawWholeNineParts(m_bmpRibbonExtra, dc, rc, m_rcRibbonExtraPadding);
        ::SetLayout(dc.m_hDC, dwOldLayout);
        return;
    }
    // The fills follow the activation of a frame the bar knows, whether or not the bar draws it.
    if ((m_arrRibbonExtraColors[0] == kNoColor && m_arrRibbonExtraColors[1] == kNoColor) || !pBar->GetNcFrameImpl())
        return;
    // Entry 0 is for an active frame and entry 1 for an inactive one. Either may be kNoColor by
    // itself, in which case that state leaves the row unfilled.
    const COLORREF clrFill = m_arrRibbonExtraColors[Frame::IsFrameActive(pBar) ? 0 : 1];
    if (clrFill != kNoColor && dc.RectVisible(&rcTabRow))
        dc.FillSolidRect(&rcTabRow, clrFill);
}

// ---- Quick access row below the ribbon, bottom lines ----

void CVzPaintManagerOffice2007_Impl::PaintRibbonQuickAccessBelowBackground(CDC& dc, const RECT& rect,
                                                                           CVzRibbonPage* pPage, LPARAM lParam)
{
    if (IsHighContrast()) {
        CVzPaintManagerOffice2003::PaintRibbonQuickAccessBelowBackground(dc, rect, pPage, lParam);
        return;
    }
    // An empty skin leaves the background untouched; the inherited painting serves high contrast
    // only.
    if (!m_bmpRibbonSmallSkin.IsEmpty() && dc.RectVisible(&rect))
        DrawWholeNineParts(m_bmpRibbonSmallSkin, dc, rect, m_rcRibbonSmallSkinPadding);
}

void CVzPaintManagerOffice2007_Impl::PaintRibbonBarBottomBorder(CDC& dc, CVzRibbonBar* pBar, LPARAM lParam)
{
    // The client rectangle is needed below, so a bar without a window is left to the inherited
    // method.
    if (IsHighContrast() || !pBar || !pBar->GetSafeHwnd()) {
        CVzPaintManagerOffice2003::PaintRibbonBarBottomBorder(dc, pBar, lParam);
        return;
    }
    const COLORREF clrLower = m_arrRibbonPageColors[0], clrUpper = m_arrRibbonPageColors[1];
    // The lower colour switches the whole border: without it the upper line is not drawn either,
    // even if it has a colour.
    if (clrLower == kNoColor)
        return;
    CRect rcClient;
    pBar->GetClientRect(&rcClient);
    // In a client area 100 high the lower line fills row 99 and the upper one row 98.
    const CRect rcLower(rcClient.left, rcClient.bottom - 1, rcClient.right, rcClient.bottom);
    if (dc.RectVisible(&rcLower))
        dc.FillSolidRect(&rcLower, clrLower);
    const CRect rcUpper(rcClient.left, rcClient.bottom - 2, rcClient.right, rcClient.bottom - 1);
    if (clrUpper != kNoColor && dc.RectVisible(&rcUpper))
        dc.FillSolidRect(&rcUpper, clrUpper);
}

// ---- Caption buttons and rectangles ----

void CVzPaintManagerOffice2007_Impl::AdjustRibbonCaptionButtonRect(CVzBarButton* pButton, RECT& rect, LPARAM lParam)
{
    CVzRibbonBar* pBar = Frame::BarOf(pButton);
    // All of these must hold before the button is shifted by hand: composition, an integrated
    // caption, a hosted frame and a minimised ribbon. Otherwise the inherited adjustment applies.
    if (IsHighContrast() || !g_PaintManagerHolder.m_dwm.IsCompositionEnabled() || !IsRibbonCaptionIntegrated() ||
        !Frame::IsFrameHosted(pBar) || !Frame::IsMinimized(pBar)) {
        CVzPaintManagerOffice2003::AdjustRibbonCaptionButtonRect(pButton, rect, lParam);
        return;
    }
    // The zoomed state is read from the bar's parent window: three pixels down when it is
    // maximised, two in every other case, also without a parent.
    const HWND hWndParent = pBar->GetParent() ? pBar->GetParent()->GetSafeHwnd() : nullptr;
    ::OffsetRect(&rect, 0, hWndParent && ::IsZoomed(hWndParent) ? 3 : 2);
}

void CVzPaintManagerOffice2007_Impl::AdjustRibbonCaptionRect(RECT& rect, CVzRibbonBar* pBar, LPARAM lParam)
{
    if (IsHighContrast()) {
        CVzPaintManagerOffice2003::AdjustRibbonCaptionRect(rect, pBar, lParam);
        return;
    }
    // A hosted frame keeps the rectangle as it came; only a maximised frame that the bar does not
    // host gets the shift of three pixels.
    if (Frame::IsFrameHosted(pBar))
        return;
    if (Frame::IsFrameMaximized(pBar))
        ::OffsetRect(&rect, 0, 3);
}

// ---- File button ----

CPoint CVzPaintManagerOffice2007_Impl::RibbonFrameToBar(const CVzRibbonBar* pBar)
{
    // The offsets below are from the frame window's corner; the bar lies inside its borders.
    const HWND hWndFrame = Frame::FrameOf(pBar);
    // Without a frame or a bar window the offset is zero, so callers can subtract the result
    // without testing it.
    if (!hWndFrame || !pBar->GetSafeHwnd())
        return CPoint(0, 0);
    RECT rcWindow = {};
    ::GetWindowRect(hWndFrame, &rcWindow);
    CPoint ptBar(0, 0);
    ::ClientToScreen(pBar->GetSafeHwnd(), &ptBar);
    // With the frame window at (100, 50) and the bar's client corner at (108, 58) on the screen,
    // the offset is (8, 8). Subtracting it turns frame coordinates into bar coordinates.
    return CPoint(ptBar.x - rcWindow.left, ptBar.y - rcWindow.top);
}

bool CVzPaintManagerOffice2007_Impl::LayoutRibbonFileButton(CVzRibbonButtonFile* pButton, LPARAM lParam)
{
    if (IsHighContrast())
        return CVzPaintManagerOffice2003::LayoutRibbonFileButton(pButton, lParam);
    // False means that no size or place was set, because without the skin there is nothing to take
    // the size from.
    if (!pButton || m_bmpRibbonFrame.IsEmpty())
        return false;
    CVzRibbonBar* pBar = pButton->GetRibbonBar();
    // The height is that of one frame and not of the whole stack, while the width is the skin's
    // own.
    const CSize size(ScaleForDpi(m_bmpRibbonFrame.GetSize().cx, 0), ScaleForDpi(GetRibbonFileButtonFrameHeight(), 1));
    CPoint pt(0, 0);
    // In a bar that does not host the frame the button stays at the bar's corner, and no
    // conversion is needed.
    if (Frame::IsFrameHosted(pBar)) {
        const bool bMaximized = Frame::IsFrameMaximized(pBar);
        // With frame metrics of 8 this adds (2, 8). The third release then ends at (-2, 11) and
        // the other looks at (5, 8), still counted from the frame window's corner.
        if (bMaximized)
            pt.Offset(::GetSystemMetrics(SM_CXFRAME) / 4, ::GetSystemMetrics(SM_CYFRAME));
        if (IsRibbonThirdRelease())
            pt.Offset(bMaximized ? -4 : 0, 3);
        else
            pt.Offset(3, bMaximized ? 0 : 6);
        // This has to come after all the offsets above, since they count from the frame's corner
        // while the button's rectangle lies in the bar.
        pt -= RibbonFrameToBar(pBar);
    }
    pButton->SetSize(size);
    pButton->SetRect(CRect(pt, size));
    return true;
}

int CVzPaintManagerOffice2007_Impl::GetRibbonFileButtonFrameHeight() const
{
    // A positive theme value wins over the skin's own division. Without one, a skin 126 high gives
    // frames of 42; a remainder is dropped.
    return m_nRibbonFrameValue1 > 0 ? m_nRibbonFrameValue1 : m_bmpRibbonFrame.GetSize().cy / kFileButtonFrames;
}

int CVzPaintManagerOffice2007_Impl::RibbonFileButtonFrame(CVzRibbonButtonFile& button)
{
    // The button whose menu is open looks hovered wherever the pointer is. This is tested before
    // the disabled state and so wins over it.
    if (CVzToolControlBar::g_pTrackingMenuButton == &button)
        return kFileButtonHot;
    if (button.IsDisabled())
        return kFileButtonRest;
    // Hovered comes first: a button pressed under the pointer keeps the hovered frame.
    return button.IsHover() ? kFileButtonHot : button.IsPressed() ? kFileButtonPushed : kFileButtonRest;
}

// Draws the frame of the skin for the present state and then centres the icon on it. False means
// there is no skin to draw with; true also covers a button outside the clip area.
bool CVzPaintManagerOffice2007_Impl::PaintRibbonFileButton(CDC& dc, CVzRibbonButtonFile* pButton, LPARAM lParam)
{
    if (IsHighContrast())
        return CVzPaintManagerOffice2003::PaintRibbonFileButton(dc, pButton, lParam);
    const int nFrameHeight = GetRibbonFileButtonFrameHeight();
    if (!pButton || m_bmpRibbonFrame.IsEmpty() || nFrameHeight <= 0)
        return false;
    const CRect rc = pButton->GetRect();
    if (!dc.RectVisible(&rc))
        return true;
    const int nFrame = RibbonFileButtonFrame(*pButton);
    const CSize skin = m_bmpRibbonFrame.GetSize();
    // Frame 1 of a skin with frames 42 high is taken from rows 42 to 84.
    const CRect rcSource(0, nFrame * nFrameHeight, skin.cx, (nFrame + 1) * nFrameHeight);
    const bool bMirrored = IsMirroredDC(dc);
    // The blend flag is wanted only when the DC is mirrored and the bar also hosts the frame.
    const bool bRtlFrame = bMirrored && Frame::IsFrameHosted(pButton->GetRibbonBar());
    // A frame height set by the theme may reach past the end of the skin. The background is then
    // left out, but the icon is still painted.
    if (rcSource.bottom <= skin.cy) {
        // At equal sizes the frame is copied pixel for pixel, so no padding is needed.
        if (rcSource.Size() == rc.Size()) {
            CAlphaBlendInRtl rtl(m_bmpRibbonFrame, bRtlFrame);
            m_bmpRibbonFrame.AlphaBlendNineParts(dc.m_hDC, rc, rcSource, CRect(0, 0, 0, 0),
                                                 CVzBitmap::NinePartsStretch, true, true, 255);
        } else {
            // Another DPI: the frame resampled once to the button's size reads better than stretched parts.
            CVzBitmap frame;
            CVzBitmap::Filter filter(CVzBitmap::Filter::Gaussian);
            filter.SetWidth(kFileButtonResampleWidth);
            // The frame is cut out first, so the filter cannot mix in rows of the neighbouring
            // frames and the shared skin stays unchanged. If either step fails, no background is
            // drawn.
            if (frame.AssignFromOtherPart(m_bmpRibbonFrame, &rcSource) && frame.Resample(rc.Width(), rc.Height(), filter)) {
                CAlphaBlendInRtl rtl(frame, bRtlFrame);
                frame.AlphaBlendTo(dc.m_hDC, rc.left, rc.top, rc.Width(), rc.Height(), 0, 0, rc.Width(), rc.Height());
            }
        }
    }
    CVzCmdIcon* pIcon = pButton->GetIcon();
    if (!pIcon || pIcon->IsEmpty())
        return true;
    // Follows RibbonFileButtonFrame: a disabled button whose menu is open takes the hover icon, to
    // match its hot frame.
    const int nState = pButton->IsDisabled() && CVzToolControlBar::g_pTrackingMenuButton != pButton
                           ? CVzCmdIcon::stateDisabled
                       : nFrame == kFileButtonHot    ? CVzCmdIcon::stateHover
                       : nFrame == kFileButtonPushed ? CVzCmdIcon::statePressed
                                                     : CVzCmdIcon::stateNormal;
    const CSize icon = pIcon->GetSize();
    // An icon 32 wide in a button 50 wide starts 9 pixels from the button's left edge.
    const CPoint pt(rc.left + (rc.Width() - icon.cx) / 2, rc.top + (rc.Height() - icon.cy) / 2);
    if (!bMirrored) {
        pIcon->Paint(this, dc.m_hDC, pt.x, pt.y, icon.cx, icon.cy, nState, 255);
        return true;
    }
    // A mirrored DC would show the picture back to front: a flipped copy turns it the right way again.
    CVzBitmap flipped;
    // The flip works on a copy, because the state image belongs to the icon and is used again for
    // unmirrored drawing.
    if (flipped.AssignFromOther(pIcon->GetStateImage(nState, this)) && flipped.FlipHorizontally()) {
        CAlphaBlendInRtl rtl(flipped, bRtlFrame);
        // The target has the icon's size and the source the image's own, so a state image of
        // another size is stretched to fit.
        flipped.AlphaBlendTo(dc.m_hDC, pt.x, pt.y, icon.cx, icon.cy, 0, 0, flipped.GetSize().cx, flipped.GetSize().cy);
    }
    return true;
}

void CVzPaintManagerOffice2007_Impl::PaintRibbonFileButtonText(CDC& dc, CVzRibbonButtonFile& button, const RECT& rect,
                                                               bool bArrow)
{
    const CString strText = button.GetText();
    if (strText.IsEmpty())
        return;
    CVzToolControlBar* pBar = button.GetBar();
    // Without a bar the DC keeps its present font, and the null kept here later tells that there
    // is nothing to put back.
    CFont* pOldFont = pBar ? dc.SelectObject(pBar->GetButtonFont(true)) : nullptr;
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF clrOld = dc.SetTextColor(m_clrRibbonButtonText);
    PaintRibbonButtonText(dc, strText, rect, kFileButtonTextFormat, bArrow, &m_bmpDropDownArrow, &button);
    dc.SetTextColor(clrOld);
    dc.SetBkMode(nOldMode);
    if (pOldFont)
        dc.SelectObject(pOldFont);
}

// ---- File menu bottom buttons ----

int CVzPaintManagerOffice2007_Impl::MeasureOrPaintRibbonFileMenuButton(CVzRibbonFileButtonQueryData& data,
                                                                       LPARAM lParam)
{
    if (IsHighContrast())
        return CVzPaintManagerOffice2003::MeasureOrPaintRibbonFileMenuButton(data, lParam);
    // Set before the two uses part, so both a measured and a painted request are marked as
    // answered.
    data.m_nFlags |= CVzRibbonFileButtonQueryData::kAnswered;
    CVzCmdIcon* pIcon = data.m_icon.IsEmpty() ? nullptr : &data.m_icon;
    // A request without a DC only asks for the width; one with a DC paints the button.
    if (!data.m_pDC) {
        const int nIcon = pIcon ? int(pIcon->GetSize().cx) : 0;
        // A text 60 wide with an icon of 16 gives 60 + 16 + 20 + 3 = 99; without the icon it is 60
        // + 20 = 80.
        data.m_nWidth = MeasureRibbonFileMenuButtonText(fontExtra1, data.m_strText) + nIcon +
                        kSkinnedMenuButtonPadding + (pIcon ? kSkinnedMenuButtonIconGap : 0);
        return data.m_nWidth;
    }
    VzOffice2007FileMenuButton::Paint(*this, *data.m_pDC, data.m_rcButton, data.m_strText, pIcon, data.IsHovered(),
                                      data.IsPushed());
    // Painting does not measure again but returns the width already in the request.
    return data.m_nWidth;
}

// Paints the file button a second time, into the DC of its open menu, so that the part of the
// button the menu covers still shows. It does nothing unless the button sits in an integrated
// caption and the theme has an overlap.
void CVzPaintManagerOffice2007_Impl::PaintRibbonFileButtonOverMenu(CDC& dc, CObject* pMenu)
{
    auto* pPopup = DYNAMIC_DOWNCAST(CVzRibbonGalleryPopupMenuWnd, pMenu);
    auto* pButton = pPopup ? DYNAMIC_DOWNCAST(CVzRibbonButtonFile, pPopup->GetOwnerButton()) : nullptr;
    CVzRibbonBar* pBar = pButton ? pButton->GetRibbonBar() : nullptr;
    // Each pointer is null when the one before it was, so a valid pBar also proves that pPopup and
    // pButton are valid.
    if (!pBar || !pBar->m_hWnd || !pPopup->m_hWnd || !pBar->IsCaptionIntegrated() || !pButton->IsPlacedInCaption() ||
        GetRibbonFileMenuOverlap() == 0)
        return;
    const CRect rcButton = pButton->GetRect();
    CRect rcInMenu = rcButton;
    // Goes through screen coordinates, since the bar and the popup are separate windows with their
    // own origins.
    pBar->ClientToScreen(&rcInMenu);
    pPopup->ScreenToClient(&rcInMenu);
    RECT rcMenu;
    pPopup->GetPopupClientRect(rcMenu);
    // The menu's top edge must cut through the button. A button from -30 to 12 in a menu starting
    // at 0 is repainted; one from -30 to 0 only touches the menu and is not.
    if (rcMenu.top < rcInMenu.top || rcMenu.top >= rcInMenu.bottom)
        return;
    // The button paints itself in bar coordinates.
    const CPoint ptOffset(rcInMenu.left - rcButton.left, rcInMenu.top - rcButton.top);
    // The viewport is moved by the distance between the button's two positions, so drawing at its
    // bar position lands at the right place in the menu.
    dc.OffsetViewportOrg(ptOffset.x, ptOffset.y);
    pButton->PaintButton(dc, false, false);
    // Moved back by the same amount, because the caller goes on using the DC.
    dc.OffsetViewportOrg(-ptOffset.x, -ptOffset.y);
}
