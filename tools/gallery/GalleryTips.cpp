// Gallery section of tips: the plain tip window (the theme's background, or the info colours the
// window falls back to, with its corners cut by the theme) and screen tips with one part, with both
// parts and a separator, and with icons.
#include "tools/gallery/GallerySections.h"

#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdScreenTip.h"

namespace {

void PaintTipWindow(CGallerySheet& sheet, CVzPaintManager& theme)
{
    CDC& dc = sheet.Dc();
    const LPCWSTR text = L"Connects to the meter";
    RECT measured = {};
    CFont* old = dc.SelectObject(&theme.fontNormal);
    dc.DrawText(text, &measured, DT_CALCRECT | DT_SINGLELINE);
    dc.SelectObject(old);
    const int pad = theme.ScaleForDpi(4, 2);
    const RECT cell = sheet.Cell(L"tip window", {measured.right + 2 * pad, measured.bottom + 2 * pad});
    // The window's region with the corners the theme cuts; painting stays inside it.
    HRGN rgn = ::CreateRectRgnIndirect(&cell);
    theme.CutTipWindowCorners(rgn, cell, false, 0, nullptr);
    ::SelectClipRgn(dc.m_hDC, rgn);
    if (!theme.PaintTipWindowBackground(dc, cell, false, nullptr)) {
        dc.FillSolidRect(&cell, ::GetSysColor(COLOR_INFOBK));
        const COLORREF frame = theme.ColorByIndex(COLOR_3DDKSHADOW);
        dc.Draw3dRect(&cell, frame, frame);
    }
    const COLORREF color = theme.GetTipWindowTextColor(nullptr);
    CFont* pFont = theme.GetTipWindowFont(nullptr);
    old = dc.SelectObject(pFont ? pFont : &theme.fontNormal);
    dc.SetTextColor(color != COLORREF(-1) ? color : theme.ColorByIndex(COLOR_INFOTEXT));
    dc.SetBkMode(TRANSPARENT);
    RECT rcText = cell;
    dc.DrawText(text, &rcText, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    dc.SelectObject(old);
    ::SelectClipRgn(dc.m_hDC, nullptr);
    ::DeleteObject(rgn);
}

void PaintScreenTip(CGallerySheet& sheet, CVzPaintManager& theme, LPCWSTR name,
                    const CVzCustomizeCmdScreenTip& data)
{
    SIZE size = {};
    theme.MeasureScreenTip(size, sheet.Dc(), data, nullptr);
    const RECT cell = sheet.Cell(name, {size.cx, size.cy});
    theme.PaintScreenTip(sheet.Dc(), cell, data, nullptr);
}

} // namespace

void GalleryTips(CGallerySheet& sheet, CVzPaintManager& theme)
{
    sheet.Heading(L"Tips and screen tips");
    PaintTipWindow(sheet, theme);

    CVzCustomizeCmdScreenTip textOnly;
    textOnly.m_sTextMain = L"Reads the sensor's log";
    PaintScreenTip(sheet, theme, L"main text only", textOnly);

    CVzCustomizeCmdScreenTip parts;
    parts.m_sCaptionMain = L"Calibrate (Ctrl+K)";
    parts.m_sTextMain = L"Sets the sensor's zero point\nfrom fresh air.";
    parts.m_sTextSecondary = L"Press F1 for more help.";
    parts.m_dwFlags = CVzCustomizeCmdScreenTip::kSeparator;
    PaintScreenTip(sheet, theme, L"caption, text, separator", parts);

    CVzCmdIcon icon;
    if (MakeGallerySampleIcon(icon, 32))
        parts.m_bmpMain = icon.GetNormalImage();
    if (MakeGallerySampleIcon(icon, 16))
        parts.m_bmpSecondary = icon.GetNormalImage();
    parts.m_sCaptionSecondary = L"Help";
    PaintScreenTip(sheet, theme, L"with icons", parts);
}
