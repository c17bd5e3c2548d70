// Static 16 x 16 icons of the colour-picking buttons: a colour box, a letter over a colour bar and a
// colour frame. Each is a colour bitmap and a monochrome mask (white = transparent) made into an icon.
#include "toolkit/paint/VzPaintManager.h"

#include "toolkit/core/images/VzGdiSupport.h"

namespace {

constexpr int kIconSize = 16;
// The letter icon: the letter in the top rows, the colour bar below it.
constexpr RECT kLetterArea = {0, 0, kIconSize, 12};
constexpr RECT kLetterBar = {2, 13, 14, 16};
// The frame icon: a frame 2 pixels thick around a transparent centre.
constexpr RECT kFrameOuter = {1, 2, 15, 14};
constexpr RECT kFrameInner = {3, 4, 13, 12};

// Builds the icon: draw paints the colour bitmap and, in black, the opaque parts of the white mask.
template <class Draw> HICON MakeIcon(Draw draw)
{
    HDC hScreen = ::GetDC(nullptr);
    if (!hScreen)
        return nullptr;
    CVzGdiObject<HBITMAP> color(::CreateCompatibleBitmap(hScreen, kIconSize, kIconSize));
    ::ReleaseDC(nullptr, hScreen);
    CVzGdiObject<HBITMAP> mask(::CreateBitmap(kIconSize, kIconSize, 1, 1, nullptr));
    if (!color.Get() || !mask.Get())
        return nullptr;
    {
        CVzScopedMemoryDc colorDc(nullptr), maskDc(nullptr);
        if (!colorDc.SelectBorrowedBitmap(color.Get()) || !maskDc.SelectBorrowedBitmap(mask.Get()))
            return nullptr;
        const RECT all = {0, 0, kIconSize, kIconSize};
        CDC* pColor = CDC::FromHandle(colorDc.GetDc());
        CDC* pMask = CDC::FromHandle(maskDc.GetDc());
        pColor->FillSolidRect(&all, RGB(0, 0, 0));
        pMask->FillSolidRect(&all, RGB(255, 255, 255));
        draw(*pColor, *pMask);
    }
    ICONINFO info = {TRUE, 0, 0, mask.Get(), color.Get()};
    return ::CreateIconIndirect(&info);
}

} // namespace

HICON CVzPaintManager::stat_CreateColorBoxIcon(COLORREF color)
{
    return MakeIcon([color](CDC& dc, CDC& mask) {
        dc.FillSolidRect(0, 0, kIconSize, kIconSize, color);
        mask.FillSolidRect(0, 0, kIconSize, kIconSize, RGB(0, 0, 0));
    });
}

HICON CVzPaintManager::stat_CreateTextColorIcon(COLORREF color, HFONT hFont, WCHAR chLetter)
{
    return MakeIcon([&](CDC& dc, CDC& mask) {
        const WCHAR text[2] = {chLetter, 0};
        // The letter goes into both: black on the colour bitmap, black (opaque) on the mask.
        for (CDC* pDC : {&dc, &mask}) {
            RECT area = kLetterArea;
            HGDIOBJ oldFont = hFont ? ::SelectObject(pDC->m_hDC, hFont) : nullptr;
            ::SetBkMode(pDC->m_hDC, TRANSPARENT);
            ::SetTextColor(pDC->m_hDC, RGB(0, 0, 0));
            ::DrawTextW(pDC->m_hDC, text, 1, &area, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
            if (oldFont)
                ::SelectObject(pDC->m_hDC, oldFont);
        }
        dc.FillSolidRect(&kLetterBar, color);
        mask.FillSolidRect(&kLetterBar, RGB(0, 0, 0));
    });
}

HICON CVzPaintManager::stat_CreateTextColorIconA(COLORREF color, HFONT hFont)
{
    return stat_CreateTextColorIcon(color, hFont, L'A');
}

HICON CVzPaintManager::stat_CreateColorFrameIcon(COLORREF color)
{
    return MakeIcon([color](CDC& dc, CDC& mask) {
        dc.FillSolidRect(&kFrameOuter, color);
        dc.FillSolidRect(&kFrameInner, RGB(0, 0, 0));
        mask.FillSolidRect(&kFrameOuter, RGB(0, 0, 0));
        mask.FillSolidRect(&kFrameInner, RGB(255, 255, 255));
    });
}
