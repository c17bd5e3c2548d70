// The skinned window frame's painting: the frame skin stretched over borders and caption, then the
// caption icon, the caption text and the caption buttons from their glyph strips.
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_Impl.h"
#include "toolkit/paint/VzStretchModeScope.h"

namespace {

// The Windows baseline of 100 percent scaling, at which caption glyphs are drawn in their natural
// size.
constexpr int kDefaultDpi = 96;

// The empty test comes first and covers absent buttons and icons; RectVisible then drops whatever
// lies fully outside the clip region.
bool IsVisibleIn(CDC& dc, const RECT& rc)
{
    return !::IsRectEmpty(&rc) && ::RectVisible(dc.GetSafeHdc(), &rc);
}

void PaintCaptionIcon(CVzPaintManager* pPM, CDC& dc, CVzCmdIcon& icon, const RECT& rc)
{
    const SIZE size = icon.GetSize();
    const int cx = rc.right - rc.left;
    const int cy = rc.bottom - rc.top;
    // An icon that already has the target size is painted directly, which avoids the copy and the
    // scaling below.
    if (size.cx == cx && size.cy == cy) {
        icon.Paint(pPM, dc.GetSafeHdc(), rc.left, rc.top, cx, cy, CVzCmdIcon::stateNormal, 255);
        return;
    }
    // Scaling is done on a separate icon object, so the caller's icon keeps its own size for later
    // use.
    CVzCmdIcon scaled;
    scaled.AssignFromOther(icon);
    // If scaling fails or leaves nothing, the original is painted unscaled from the same top left
    // corner, so the caption still shows an icon.
    if (!scaled.ScaleAll(SIZE{cx, cy}) || scaled.IsEmpty()) {
        icon.Paint(pPM, dc.GetSafeHdc(), rc.left, rc.top, size.cx, size.cy, CVzCmdIcon::stateNormal, 255);
        return;
    }
    scaled.Paint(pPM, dc.GetSafeHdc(), rc.left, rc.top, cx, cy, CVzCmdIcon::stateNormal, 255);
}

// In a right-to-left window left and right alignment change places. DT_LEFT is zero, so "left" can
// be recognised only by the absence of DT_RIGHT, and the swap sets or clears that one bit. Centred
// text skips the whole step, the reading-order flag included.
void PaintCaptionText(CDC& dc, const CFont& font, LPCWSTR lpszText, UINT nFlags, COLORREF color, RECT rc,
                      bool bRightToLeft)
{
    if (bRightToLeft && (nFlags & DT_CENTER) == 0) {
        nFlags = (nFlags & DT_RIGHT) != 0 ? (nFlags & ~UINT(DT_RIGHT)) : (nFlags | DT_RIGHT);
        nFlags |= DT_RTLREADING;
    }
    // Colour, background mode and font are restored after drawing, so the caller's device context
    // comes back as it was. The text is forced to one line, shortened with an ellipsis when too
    // long, and shows an ampersand as it is.
    const HDC hDC = dc.GetSafeHdc();
    const COLORREF oldColor = ::SetTextColor(hDC, color);
    const int oldMode = ::SetBkMode(hDC, TRANSPARENT);
    const HGDIOBJ oldFont = ::SelectObject(hDC, font.GetSafeHandle());
    ::DrawTextW(hDC, lpszText, -1, &rc, nFlags | DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE);
    ::SelectObject(hDC, oldFont);
    ::SetBkMode(hDC, oldMode);
    ::SetTextColor(hDC, oldColor);
}

} // namespace

void CVzPaintManagerOffice2007_Impl::PaintNcFrame(CDC& dc, CVzCmdIcon* pIcon, LPCWSTR lpszText,
                                                  UINT nDrawTextFlags, const RECT& rcFrame, const RECT& rcClient,
                                                  const RECT& rcIcon, const RECT& rcText, const RECT& rcHelp,
                                                  const RECT& rcMinimize, const RECT& rcMaximize,
                                                  const RECT& rcClose, bool bActive, bool bEnabled,
                                                  bool bMaximized, int nHelpState, int nMinimizeState,
                                                  int nMaximizeState, int nCloseState, CWnd* pWnd, LPARAM lParam)
{
    if (IsHighContrast())
        return;
    CVzStretchModeScope stretchMode(dc);
    // Skin, padding and caption height are all taken for the same activation state, since the
    // padding and height describe how that particular bitmap is divided.
    CVzBitmapCache& skin = bActive ? m_bmpNcFrameActive : m_bmpNcFrameInactive;
    const RECT& padding = bActive ? m_rcNcFramePaddingActive : m_rcNcFramePaddingInactive;
    const int nCaptionHeight = bActive ? m_nCaptionHeightActive : m_nCaptionHeightInactive;

    RECT frame = rcFrame;
    RECT text = rcText;
    // The borders of a shifted frame lie off screen: the frame grows past the left, top and right
    // edges by the padding. With a padding of 4, a frame from 0 to 800 is drawn from -4 to 804.
    // The text moves down by the top padding, which offsets the upward shift GetNcHitTestRect gave
    // the caption.
    if (IsNcFrameShifted(pWnd)) {
        frame.left -= padding.left;
        frame.top -= padding.top;
        frame.right += padding.right;
        ::OffsetRect(&text, 0, padding.top);
    }
    // The caption height is passed twice, scaled for the window and unscaled for the skin, so the
    // band stretches with the DPI while the source is still cut at the right row.
    skin.DrawNinePartsExtendedWhole(dc.GetSafeHdc(), frame, padding, ScaleForDpi(nCaptionHeight, 1), nCaptionHeight,
                                    true, true, SRCCOPY);

    if (pIcon != nullptr && !pIcon->IsEmpty() && IsVisibleIn(dc, rcIcon))
        PaintCaptionIcon(this, dc, *pIcon, rcIcon);

    const COLORREF textColor = bActive ? m_clrCaptionTextActive : m_clrCaptionTextInactive;
    // A theme can leave the caption text out altogether by setting its colour to kNoColor.
    if (textColor != kNoColor && lpszText != nullptr && *lpszText != L'\0' && !::IsRectEmpty(&text) &&
        IsVisibleIn(dc, rcText)) {
        const bool bRightToLeft = pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr &&
                                  (::GetWindowLongW(pWnd->GetSafeHwnd(), GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
        PaintCaptionText(dc, fontCaption, lpszText, nDrawTextFlags, textColor, text, bRightToLeft);
    }

    // A minimised window shows the restore glyph on its minimise button, just as a maximised one
    // shows it on its maximise button.
    const bool bIconic = pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && ::IsIconic(pWnd->GetSafeHwnd());
    // The table holds references to the caller's rectangles and the theme's glyph strips, not
    // copies, so it must not outlive this call.
    const struct
    {
        const RECT& rc;
        int nState;
        CVzBitmapCache& glyph;
        bool bClose;
    } buttons[] = {
        {rcHelp, nHelpState, m_bmpGlyphHelp, false},
        {rcMinimize, nMinimizeState, bIconic ? m_bmpGlyphRestore : m_bmpGlyphMinimize, false},
        {rcMaximize, nMaximizeState, bMaximized ? m_bmpGlyphRestore : m_bmpGlyphMaximize, false},
        {rcClose, nCloseState, m_bmpGlyphClose, true},
    };
    for (const auto& button : buttons) {
        if (IsVisibleIn(dc, button.rc))
            PaintNcCaptionButton(dc, button.rc, button.nState, button.glyph, button.bClose, bActive);
    }
}

void CVzPaintManagerOffice2007_Impl::PaintNcCaptionButton(CDC& dc, const RECT& rc, int nState,
                                                          CVzBitmapCache& glyph, bool bClose, bool bActive)
{
    // States 0, 2 and 3 are disabled, hot and pressed, and each replaces the row chosen here.
    // Every other value keeps the active or inactive row and gets no background, so the frame skin
    // shows behind the glyph.
    int nRow = bActive ? m_nGlyphRowActive : m_nGlyphRowInactive;
    CVzBitmapCache* pBackground = nullptr;
    switch (nState) {
    case 0:
        nRow = m_nGlyphRowDisabled;
        break;
    case 2:
        nRow = m_nGlyphRowHover;
        // The close button uses its own hot background if the theme has one and otherwise shares
        // that of the other buttons; the pressed state follows the same rule.
        pBackground = bClose && !m_bmpCaptionCloseHover.IsEmpty() ? &m_bmpCaptionCloseHover
                                                                   : &m_bmpCaptionButtonHover;
        break;
    case 3:
        nRow = m_nGlyphRowPressed;
        pBackground = bClose && !m_bmpCaptionClosePressed.IsEmpty() ? &m_bmpCaptionClosePressed
                                                                     : &m_bmpCaptionButtonPressed;
        break;
    default:
        break;
    }
    const HDC hDC = dc.GetSafeHdc();
    if (pBackground != nullptr)
        pBackground->AlphaBlendNinePartsWhole(hDC, rc, m_rcCaptionButtonPadding, CVzBitmap::NinePartsStretch, true,
                                              false, 255);
    // Glyph states are stacked in one strip. With a glyph height of 10, row 2 is read from y 20 to
    // y 30.
    const RECT cell = {0, nRow * m_nCaptionGlyphHeight, m_nCaptionGlyphWidth, (nRow + 1) * m_nCaptionGlyphHeight};
    // At 96 DPI on both axes the glyph is centred unscaled and stays sharp. At any other setting
    // it is stretched over the button rectangle, which has already grown with the DPI.
    const bool bNaturalSize = g_PaintManagerHolder.m_nDpiX == kDefaultDpi && g_PaintManagerHolder.m_nDpiY == kDefaultDpi;
    glyph.AlphaBlendNineParts(hDC, rc, cell, RECT{},
                              bNaturalSize ? CVzBitmap::NinePartsCentre : CVzBitmap::NinePartsStretch, true, true,
                              255);
}
