// CVzLabel. Sections: construction, interfaces, text cache and messages, painting.
#include "toolkit/controls/statics/VzLabel.h"

#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/controls/VzControlPaint.h"
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

#include <algorithm>

namespace {

constexpr int kIdTextDisabled = 1017;
constexpr DWORD kStaticKindMask = 0x1F;
// Style bits that keep a text on one line: centred vertically, end and path ellipsis.
constexpr DWORD kSingleLineStyles = SS_CENTERIMAGE | SS_ENDELLIPSIS | SS_PATHELLIPSIS;

// Smooth halftone scaling where the system family has it; the 9x family only has colour-on-colour.
int ImageStretchMode()
{
    return (g_PaintManagerHolder.m_nOsFlagsA & CVzPaintManager::CVzPaintManagerAutoPtr::kOsNt) != 0 ? HALFTONE
                                                                                                  : COLORONCOLOR;
}

// Matches the kinds 3 to 10 and 13 to 18. The text kinds are left out: left, centre, right, simple
// and left without word wrap.
bool IsIconLikeOrFrameKind(DWORD kind)
{
    return (kind >= SS_ICON && kind <= SS_USERITEM) || (kind >= SS_OWNERDRAW && kind <= SS_ETCHEDFRAME);
}

} // namespace

// Each label copies this value when it is constructed, so a change affects only labels made
// afterwards.
bool CVzLabel::g_bDefaultNotifyOption = true;

IMPLEMENT_DYNCREATE(CVzLabel, CStatic)

// ---- Construction ----

CVzLabel::CVzLabel() : m_bNotifyOption(g_bDefaultNotifyOption)
{
    RegisterBridge(true);
}

CVzLabel::~CVzLabel()
{
    m_image.Empty();
    UnregisterBridge();
}

HWND CVzLabel::GetBridgeWindow() const
{
    return m_hWnd;
}

void CVzLabel::PreSubclassWindow()
{
    // The object may be attached to a window with a text of its own, so the cache is marked stale
    // and the next text query reads it again.
    m_bCacheValid = false;
    CStatic::PreSubclassWindow();
    // A static without SS_NOTIFY is transparent to the mouse and gets no WM_MOUSEMOVE, which the
    // tip depends on. The style is therefore set when there is a tip text at this moment and
    // removed when there is none.
    if (m_bNotifyOption)
        ModifyStyle(m_sTipText.IsEmpty() ? SS_NOTIFY : 0, m_sTipText.IsEmpty() ? 0 : SS_NOTIFY);
}

// ---- Interfaces ----

void CVzLabel::SetTextColor(bool bEnabled, COLORREF clr)
{
    (bEnabled ? m_clrTextEnabled : m_clrTextDisabled) = clr;
    if (m_hWnd)
        Invalidate(TRUE);
}

void CVzLabel::SetBackgroundColor(COLORREF clr)
{
    m_clrBackground = clr;
    if (m_hWnd)
        Invalidate(TRUE);
}

// The label keeps its own image. A null or empty source clears it and counts as success; false
// means that the assignment failed. The label is repainted either way.
bool CVzLabel::SetBitmap(const CVzBitmap* pImage)
{
    bool result = true;
    if (!pImage || pImage->IsEmpty())
        m_image.Empty();
    else
        result = m_image.AssignFromOther(*pImage);
    if (m_hWnd)
        Invalidate(TRUE);
    return result;
}

// Only stores the mode and returns the old one; the new mode shows at the next repaint.
int CVzLabel::SetBitmapOption(int nMode)
{
    const int previous = m_nImageMode;
    m_nImageMode = nMode;
    return previous;
}

// Null when the tip style is 0, which switches tips off, so callers have to test the result.
CVzPopupMenuTipWnd* CVzLabel::GetTipWnd()
{
    return m_nTipStyle != 0 ? CVzPopupMenuWnd::GetSite().GetTipWnd() : nullptr;
}

void CVzLabel::ShowTipWnd(CVzPopupMenuTipWnd* pTip, const RECT& rcWindow)
{
    if (m_sTipText.IsEmpty() || !m_hWnd)
        return;
    pTip->SetText(m_sTipText);
    pTip->SetShapeKind(m_nTipStyle);
    pTip->ShowForRect(m_hWnd, rcWindow);
}

// ---- Text cache and messages ----

BEGIN_MESSAGE_MAP(CVzLabel, CStatic)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

bool CVzLabel::IsTextCacheKind() const
{
    return !IsIconLikeOrFrameKind(GetStyle() & kStaticKindMask);
}

// The text kinds answer text messages from m_sCachedText, so GetWindowText, also as used by
// PaintLabel, gets the label's copy rather than the text held by the system control.
LRESULT CVzLabel::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETTEXT:
        if (!IsTextCacheKind())
            break;
        // The system static keeps its old text: only the label's copy changes, and it repaints once.
        m_sCachedText = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
        // From here on queries are served from the copy; reading the system control again would
        // bring back the old text.
        m_bCacheValid = true;
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ERASENOW);
        return TRUE;
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
        // Icon, frame, bitmap and owner-drawn kinds leave their text to the system.
        if (!IsTextCacheKind())
            break;
        if (!m_bCacheValid) {
            // The first query is answered by the system control, then the whole text is fetched
            // for the cache, as the caller may have asked for just the length or passed a short
            // buffer.
            const LRESULT first = CStatic::WindowProc(message, wParam, lParam);
            // DefWindowProc goes past this override, so the two inner queries don't come back to
            // this case.
            const int length = int(DefWindowProc(WM_GETTEXTLENGTH, 0, 0));
            LPWSTR buffer = m_sCachedText.GetBuffer(length + 1);
            DefWindowProc(WM_GETTEXT, WPARAM(length + 1), reinterpret_cast<LPARAM>(buffer));
            m_sCachedText.ReleaseBuffer();
            m_bCacheValid = true;
            return first;
        }
        if (message == WM_GETTEXTLENGTH)
            return m_sCachedText.GetLength();
        const int capacity = int(wParam);
        LPWSTR target = reinterpret_cast<LPWSTR>(lParam);
        if (capacity <= 0 || !target)
            return 0;
        // One place is kept for the terminator and the returned count leaves it out: with a
        // capacity of 5 and a cached text of 7 characters, 4 are copied, target[4] is set to zero
        // and 4 is returned.
        const int copied = std::min(capacity - 1, m_sCachedText.GetLength());
        ::memcpy(target, static_cast<LPCWSTR>(m_sCachedText), size_t(copied) * sizeof(WCHAR));
        target[copied] = 0;
        return copied;
    }
    case WM_ENABLE: {
        // The base class handles the change first, then the forced repaint picks the colours and
        // icon state for the new enabled state.
        const LRESULT result = CStatic::WindowProc(message, wParam, lParam);
        Invalidate();
        UpdateWindow();
        return result;
    }
    // Not passed on, so the system static cannot redraw its text over the themed label.
    case WM_UPDATEUISTATE:
        return 0;
    case WM_MOUSEMOVE:
        // No tip is shown while a menu is open. The move still reaches the base class afterwards.
        if (m_nTipStyle != 0 && !m_sTipText.IsEmpty() && !CVzPopupMenuWnd::stat_IsTopMenuOpen()) {
            if (CVzPopupMenuTipWnd* pTip = GetTipWnd()) {
                RECT rcWindow;
                GetWindowRect(&rcWindow);
                ShowTipWnd(pTip, rcWindow);
            }
        }
        break;
    case WM_PRINT:
    case WM_PRINTCLIENT:
        return VzControlPaint::PrintClient(*this, wParam, [this, message, lParam](CDC& dc, const RECT& rect) {
            PaintLabel(dc, rect);
            // The children come after the label, since its background would otherwise cover them
            // in the printed image.
            PrintChildren(message, dc.m_hDC, lParam);
        });
    default:
        break;
    }
    return CStatic::WindowProc(message, wParam, lParam);
}

// Sends the print message on to each visible child, with the viewport moved so that the child can
// draw from its own origin at 0, 0.
void CVzLabel::PrintChildren(UINT message, HDC hDC, LPARAM lFlags)
{
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(hChild))
            continue;
        RECT rcChild;
        // With the non-client part included the child's drawing starts at its window corner,
        // otherwise at its client corner, which lies further in when the child has a border.
        if (lFlags & PRF_NONCLIENT)
            ::GetWindowRect(hChild, &rcChild);
        else {
            ::GetClientRect(hChild, &rcChild);
            ::MapWindowPoints(hChild, nullptr, reinterpret_cast<POINT*>(&rcChild), 2);
        }
        POINT origin = {rcChild.left, rcChild.top};
        ::ScreenToClient(m_hWnd, &origin);
        // The old origin is put back after each child; otherwise the offsets would add up from one
        // child to the next.
        POINT old;
        ::OffsetViewportOrgEx(hDC, origin.x, origin.y, &old);
        ::SendMessageW(hChild, message, WPARAM(hDC), lFlags);
        ::SetViewportOrgEx(hDC, old.x, old.y, nullptr);
    }
}

BOOL CVzLabel::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased, because PaintLabel draws it in the buffer together with
    // the content.
    return TRUE;
}

void CVzLabel::OnPaint()
{
    const DWORD kind = GetStyle() & kStaticKindMask;
    // Nearly the same test as IsIconLikeOrFrameKind, but SS_ICON is missing here because
    // PaintLabel draws icons itself. These kinds go to the system through Default, which must run
    // before a CPaintDC validates the window.
    if ((kind >= SS_BLACKRECT && kind <= SS_USERITEM) || (kind >= SS_OWNERDRAW && kind <= SS_ETCHEDFRAME)) {
        Default();
        return;
    }
    CPaintDC dc(this);
    RECT rcClient;
    GetClientRect(&rcClient);
    if (!::IsRectEmpty(&rcClient))
        PaintLabel(dc, rcClient);
}

// ---- Painting ----

HFONT CVzLabel::GetLabelFont() const
{
    return VzControlPaint::QueryWindowFont(this);
}

// The label's own colour comes first, then the theme's colour for this control, then a colour from
// the theme's table. The system colours are used only when there is no theme.
COLORREF CVzLabel::GetEffectiveTextColor(bool bEnabled)
{
    const COLORREF stored = GetTextColor(bEnabled);
    if (stored != COLORREF(-1))
        return stored;
    CVzPaintManager* pTheme = GetBridgePaintManager();
    if (!pTheme)
        return ::GetSysColor(bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    // The theme's query needs a device context and this method is given none, so the screen's is
    // borrowed and released straight after.
    HDC hScreen = ::GetDC(nullptr);
    COLORREF color = COLORREF(-1);
    if (hScreen) {
        color = pTheme->GetControlTextColor(*CDC::FromHandle(hScreen), bEnabled, false, false, false, this);
        ::ReleaseDC(nullptr, hScreen);
    }
    if (color == COLORREF(-1))
        color = pTheme->ColorByIndex(bEnabled ? COLOR_BTNTEXT : kIdTextDisabled);
    return color;
}

void CVzLabel::PaintBackground(CDC& dc, const RECT& rect)
{
    if (CVzPaintManager* pTheme = GetBridgePaintManager())
        VzControlPaint::PaintBackground(*pTheme, dc, this, rect, m_clrBackground);
}

// Translates static styles to DrawText flags. SS_CENTER alone gives centred text with word breaks;
// with SS_ENDELLIPSIS added it becomes a single line with an ellipsis. SS_SIMPLE is always a
// single line.
UINT CVzLabel::TextFormatForStyle(DWORD dwStyle, const CString& sText)
{
    const DWORD kind = dwStyle & kStaticKindMask;
    UINT format = kind == SS_CENTER ? DT_CENTER : kind == SS_RIGHT ? DT_RIGHT : DT_LEFT;
    if (sText.Find(L'\t') >= 0)
        format |= DT_EXPANDTABS;
    // Line breaks in the text still count here, but a line that is too long is cut at the edge
    // instead of wrapped.
    if (kind == SS_LEFTNOWORDWRAP) {
        // Neither wrapped nor forced onto one line.
    } else if (kind != SS_SIMPLE && !(dwStyle & kSingleLineStyles))
        format |= DT_WORDBREAK;
    else {
        format |= DT_SINGLELINE;
        if (dwStyle & SS_CENTERIMAGE)
            format |= DT_VCENTER;
        if (dwStyle & SS_ENDELLIPSIS)
            format |= DT_END_ELLIPSIS;
        if (dwStyle & SS_PATHELLIPSIS)
            format |= DT_PATH_ELLIPSIS;
    }
    if (dwStyle & SS_NOPREFIX)
        format |= DT_NOPREFIX;
    return format;
}

// Draws with a temporary copy of the label's font, changed by the m_nFontStyle flags. If the font
// can't be read or copied, the text is drawn in the font already selected in the device context.
void CVzLabel::DrawLabelText(CDC& dc, const RECT& rect, const CString& sText, UINT nFormat, bool bEnabled)
{
    LOGFONTW lf = {};
    HFONT hFont = nullptr;
    if (::GetObjectW(GetLabelFont(), sizeof(lf), &lf)) {
        // Bold only ever raises the weight: 400 becomes 700, while a heavier font of 800 stays as
        // it is.
        if ((m_nFontStyle & kFontBold) && lf.lfWeight <= FW_BOLD)
            lf.lfWeight = FW_BOLD;
        // Unlike the weight, italic, underline and strike-out are set from the flags alone, so a
        // label font that is italic by itself is drawn upright without kFontItalic.
        lf.lfItalic = (m_nFontStyle & kFontItalic) ? TRUE : FALSE;
        lf.lfUnderline = (m_nFontStyle & kFontUnderline) ? TRUE : FALSE;
        lf.lfStrikeOut = (m_nFontStyle & kFontStrikeOut) ? TRUE : FALSE;
        hFont = ::CreateFontIndirectW(&lf);
    }
    HGDIOBJ oldFont = hFont ? ::SelectObject(dc.m_hDC, hFont) : nullptr;
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc.SetTextColor(GetEffectiveTextColor(bEnabled));
    RECT area = {rect.left + m_rcTextMargins.left, rect.top + m_rcTextMargins.top,
                 rect.right - m_rcTextMargins.right, rect.bottom - m_rcTextMargins.bottom};
    ::DrawTextW(dc.m_hDC, sText, sText.GetLength(), &area, nFormat);
    dc.SetTextColor(oldColor);
    dc.SetBkMode(oldMode);
    // The temporary font has to be deselected before it is deleted, as GDI does not delete a font
    // that is selected in a device context.
    if (oldFont)
        ::SelectObject(dc.m_hDC, oldFont);
    if (hFont)
        ::DeleteObject(hFont);
}

// Draws one content only: an image set through SetBitmap goes before the icon of an SS_ICON
// static, and the text comes last. Without a theme nothing is painted, not even the background.
void CVzLabel::PaintLabel(CDC& dc, const RECT& rect)
{
    CVzPaintManager* pTheme = GetBridgePaintManager();
    if (!pTheme)
        return;
    CVzMemoryDC buffer(&dc, &rect);
    buffer.IntersectClipRect(&rect);
    PaintBackground(buffer, rect);
    const DWORD style = GetStyle();
    if (!m_image.IsEmpty())
        PaintImage(buffer, rect);
    else if ((style & kStaticKindMask) == SS_ICON) {
        const HICON hIcon = GetIcon();
        CVzCmdIcon icon;
        if (hIcon && icon.AssignFromHIcon(hIcon, true)) {
            const SIZE size = icon.GetSize();
            int x = rect.left, y = rect.top;
            if (style & SS_CENTERIMAGE) {
                // The icon keeps its own size; a 16 wide icon in a 40 wide label moves right by
                // 12. Without SS_CENTERIMAGE it stays in the top left corner.
                x += (rect.right - rect.left - size.cx) / 2;
                y += (rect.bottom - rect.top - size.cy) / 2;
            }
            icon.Paint(pTheme, buffer.m_hDC, x, y, size.cx, size.cy,
                       IsWindowEnabled() ? CVzCmdIcon::stateNormal : CVzCmdIcon::stateDisabled, 255);
        }
    } else {
        CString text;
        // Sends WM_GETTEXT to this window, so the text comes through the cache in WindowProc.
        GetWindowText(text);
        if (!text.IsEmpty())
            DrawLabelText(buffer, rect, text, TextFormatForStyle(style, text), IsWindowEnabled() != FALSE);
    }
    // The theme may draw over the finished label before the buffer reaches the screen.
    pTheme->OnPaintSessionComplete(this, 0);
}

void CVzLabel::PaintImage(CDC& dc, const RECT& rect)
{
    const SIZE image = m_image.GetSize();
    const int cx = rect.right - rect.left, cy = rect.bottom - rect.top;
    // Leaves before the fit and cover modes divide by the image's size.
    if (image.cx <= 0 || image.cy <= 0 || cx <= 0 || cy <= 0)
        return;
    // The caller's stretch mode is put back at the end, so each case has to leave the switch with
    // break and not return.
    const int oldStretch = ::SetStretchBltMode(dc.m_hDC, ImageStretchMode());
    const RECT source = {0, 0, image.cx, image.cy};
    // With no padding the nine-part drawing has no corners or edges, so the whole image is the
    // middle part that gets tiled or stretched.
    const RECT noPadding = {0, 0, 0, 0};
    const DWORD style = GetStyle();
    switch (m_nImageMode) {
    case kImageNatural: {
        int x = rect.left, y = rect.top;
        // In the natural mode the text alignment styles place the image sideways and
        // SS_CENTERIMAGE centres it vertically.
        if ((style & kStaticKindMask) == SS_CENTER)
            x += (cx - image.cx) / 2;
        else if ((style & kStaticKindMask) == SS_RIGHT)
            x = rect.right - image.cx;
        if (style & SS_CENTERIMAGE)
            y += (cy - image.cy) / 2;
        // The destination is clipped to the label while the whole image stays the source.
        RECT target = {x, y, x + image.cx, y + image.cy};
        if (::IntersectRect(&target, &target, &rect) && dc.RectVisible(&target))
            m_image.AlphaBlendTo(dc.m_hDC, target.left, target.top, target.right - target.left,
                                 target.bottom - target.top, 0, 0, image.cx, image.cy);
        break;
    }
    case kImageTiled:
    case kImageStretched:
        m_image.AlphaBlendNineParts(dc.m_hDC, rect, source, noPadding,
                                    m_nImageMode == kImageTiled ? CVzBitmap::NinePartsTileBoth
                                                                : CVzBitmap::NinePartsStretch,
                                    true, true);
        break;
    case kImageFit:
    case kImageCover: {
        const double ratioX = double(cx) / image.cx, ratioY = double(cy) / image.cy;
        // The smaller ratio keeps the whole image visible, the larger one leaves no part of the
        // label empty. A 200 by 200 image in a 100 by 50 label has the ratios 0.5 and 0.25: fitted
        // it is 50 by 50 at offset 25, 0, covering it is 100 by 100 at 0, -25.
        const double ratio = m_nImageMode == kImageFit ? std::min(ratioX, ratioY) : std::max(ratioX, ratioY);
        const int scaledX = int(image.cx * ratio), scaledY = int(image.cy * ratio);
        // Both modes centre the image: a fitted one leaves even margins, a covering one is cut evenly.
        const int x = rect.left + (cx - scaledX) / 2, y = rect.top + (cy - scaledY) / 2;
        // A buffer of the label's own size, starting with what lies below, ends the image at its edges.
        CVzMemoryDC imageBuffer(&dc, &rect, CVzMemoryDC::MDCOPT_TO_MEMORY | CVzMemoryDC::MDCOPT_FILL_BITS);
        // The stretch mode belongs to a device context, so the one set on dc above does not apply
        // to this buffer.
        const int oldBufferStretch = ::SetStretchBltMode(imageBuffer.m_hDC, ImageStretchMode());
        m_image.AlphaBlendTo(imageBuffer.m_hDC, x, y, scaledX, scaledY, 0, 0, image.cx, image.cy);
        ::SetStretchBltMode(imageBuffer.m_hDC, oldBufferStretch);
        break;
    }
    default:
        break;
    }
    ::SetStretchBltMode(dc.m_hDC, oldStretch);
}
