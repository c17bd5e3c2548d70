// CVzShadowCtrl: sections
//   support and class registration, the built-in image, the layered bitmap, creation and update,
//   the window procedure.
#include "toolkit/menus/shadows/VzShadowCtrl.h"

#include "toolkit/core/images/VzGdiSupport.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/menus/shadows/VzShadowImages.h"

// Shows a drop shadow as a separate layered pop-up window placed directly behind its owner. Create
// checks support, registers the window class, takes the shadow image from m_bmpShadow or generates
// it, renders it into m_bmpLayered at the window's size, and Update then hands that bitmap to the
// system, so nothing here handles painting. The combined areas are read only while the layered
// bitmap is built, so they have to be set before Create. Destroying the window frees m_bmpLayered
// but leaves m_bmpShadow, so a later Create skips generating the image and renders it afresh for
// the new size.
IMPLEMENT_DYNAMIC(CVzShadowCtrl, CWnd)

namespace {

constexpr int kMinimumBitsPerPixel = 15;
// CS_GLOBALCLASS | CS_SAVEBITS | CS_OWNDC | CS_HREDRAW | CS_VREDRAW.
constexpr UINT kClassStyle = 0x4823;
// Shown without activation, redraw, move or size, directly behind the owner.
constexpr UINT kShowBehindOwner =
    SWP_NOSIZE | SWP_NOMOVE | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOSENDCHANGING;
// The colour of a tinted shadow: lighter and more saturated than the theme's shadow colour.
constexpr double kTintLightness = 0.3, kTintSaturation = 0.5;

RECT ToWindow(const RECT& rcScreen, const RECT& rcWindow)
{
    // The layered bitmap's origin is the window's top left corner: with the window at (100, 200),
    // a screen point (110, 220) becomes (10, 20).
    RECT r = rcScreen;
    ::OffsetRect(&r, -rcWindow.left, -rcWindow.top);
    return r;
}

} // namespace

CVzShadowCtrl::CVzShadowCtrl() = default;

CVzShadowCtrl::~CVzShadowCtrl()
{
    // Destroying the window here, not in the base destructor, lets the WindowProc override below
    // still receive the destroy messages.
    if (GetSafeHwnd())
        DestroyWindow();
}

// ---- Support and class registration ----

bool CVzShadowCtrl::IsSupportedFor(int nBitsPerPixel, bool bLayeredWindowsAvailable)
{
    // A 16-bit screen passes, an 8-bit palette screen does not.
    return bLayeredWindowsAvailable && nBitsPerPixel >= kMinimumBitsPerPixel;
}

bool CVzShadowCtrl::IsSupported() const
{
    const auto& holder = g_PaintManagerHolder;
    const bool bLayered = (holder.m_nOsFlagsB & CVzPaintManager::CVzPaintManagerAutoPtr::kOsWin2000OrLater) &&
                          holder.m_pfnSetLayeredWindowAttributes && holder.m_pfnUpdateLayeredWindow;
    return IsSupportedFor(CVzPaintManager::stat_GetScreenBitsPerPixel(), bLayered);
}

bool CVzShadowCtrl::RegisterShadowClass()
{
    WNDCLASS wndcls = {};
    wndcls.style = kClassStyle;
    // The class itself has only the default procedure; messages reach WindowProc because CreateEx
    // subclasses the window for MFC.
    wndcls.lpfnWndProc = ::DefWindowProc;
    wndcls.hInstance = AfxGetInstanceHandle();
    wndcls.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wndcls.lpszClassName = kClassName;
    // AfxRegisterClass also succeeds when the class is already registered, so Create can call this
    // each time.
    return AfxRegisterClass(&wndcls) != FALSE;
}

void CVzShadowCtrl::SetCombinedAreas(const RECT& rcButton, const RECT& rcMenu)
{
    m_rcCombinedButton = rcButton;
    m_rcCombinedMenu = rcMenu;
}

// ---- The built-in image and the layered bitmap ----

bool CVzShadowCtrl::LoadBuiltInImage(int nSize)
{
    const std::vector<BYTE> file = VzShadowImages::BuildBmpFile(nSize);
    if (!m_bmpShadow.LoadBmpFromMemory(file.data(), UINT(file.size())))
        return false;
    // The size is clamped to 1 to 6, so a request for 9 gives an extent of 6 and a margin of 10.
    const int e = VzShadowImages::ImageSizeFor(nSize), m = VzShadowImages::NinePartMargin(nSize);
    // Left and top stay 0: the window grows only to the right and downwards.
    m_rcExtents = {0, 0, e, e};
    m_rcNineParts = {m, m, m, m};
    return true;
}

bool CVzShadowCtrl::BuildLayeredBitmap(const RECT& rcWindow)
{
    // Tinting and premultiplying change pixels, so they are done on a separate image; m_bmpShadow
    // has to stay usable for the next build.
    CVzBitmap image(m_bmpShadow);
    CVzPaintManager* pPM = GetPaintManager();
    const COLORREF clrShadow = pPM ? pPM->GetAccentShadowColor() : kNoColor;
    if (clrShadow != kNoColor && !image.IsEmpty()) {
        // The built-in pixels are black, and at lightness 0 no hue can show, so the lightness is
        // raised before the theme's colour is applied.
        image.AdjustHls(kNoColor, RGB(0, 0, 0), 0.0, kTintLightness, kTintSaturation);
        image.ColorizeKeepLightness(kNoColor, clrShadow);
    }
    // Premultiplying comes last because it scales the colours by alpha; the layered window expects
    // them in that form.
    image.PreMultiplyChannels(true);

    const int cx = rcWindow.right - rcWindow.left, cy = rcWindow.bottom - rcWindow.top;
    HBITMAP hDib = CreateDibSection32(nullptr, cx, cy, nullptr, true);
    if (!hDib)
        return false;
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr)) {
        ::DeleteObject(hDib);
        return false;
    }
    HGDIOBJ hOld = ::SelectObject(dc.m_hDC, hDib);
    const bool bCombined = !::IsRectEmpty(&m_rcCombinedButton) && !::IsRectEmpty(&m_rcCombinedMenu);
    bool bDrawn;
    if (!bCombined) {
        // The image is stretched over the whole window, including the part behind the owner, where
        // the built-in image has alpha 0.
        bDrawn = image.AlphaBlendNinePartsWhole(dc.m_hDC, RECT{0, 0, cx, cy}, m_rcNineParts,
                                                CVzBitmap::NinePartsStretch, true, false, 255);
    } else {
        // One shadow behind the button and one behind the menu, neither drawn over button or menu.
        RECT rcButton = ToWindow(m_rcCombinedButton, rcWindow), rcMenu = ToWindow(m_rcCombinedMenu, rcWindow);
        // Both areas leave the clip region before either shadow is drawn, so the button's shadow
        // cannot fall on the menu, nor the menu's on the button.
        dc.ExcludeClipRect(&rcButton);
        dc.ExcludeClipRect(&rcMenu);
        const int e = m_rcExtents.right;
        // With an extent of 4, a button at (0, 0, 80, 20) gets a shadow rectangle of (0, 0, 84,
        // 24).
        RECT rcButtonShadow = {rcButton.left, rcButton.top, rcButton.right + e, rcButton.bottom + e};
        RECT rcMenuShadow = {rcMenu.left, rcMenu.top, rcMenu.right + e, rcMenu.bottom + e};
        bDrawn = image.AlphaBlendNinePartsWhole(dc.m_hDC, rcButtonShadow, m_rcNineParts,
                                                CVzBitmap::NinePartsStretch, true, false, 255) &&
                 image.AlphaBlendNinePartsWhole(dc.m_hDC, rcMenuShadow, m_rcNineParts,
                                                CVzBitmap::NinePartsStretch, true, false, 255);
    }
    ::GdiFlush();
    ::SelectObject(dc.m_hDC, hOld);
    // Until Attach below, the DIB section belongs to this function, so each failing path has to
    // delete it.
    if (!bDrawn) {
        ::DeleteObject(hDib);
        return false;
    }
    // The earlier bitmap goes first, because Attach expects an object without a handle; from then
    // on m_bmpLayered owns the DIB section.
    m_bmpLayered.DeleteObject();
    m_bmpLayered.Attach(hDib);
    return true;
}

// ---- Creation and update ----

bool CVzShadowCtrl::Create(CWnd* pWndOwner, int nSize)
{
    HWND hWndOwner = pWndOwner ? pWndOwner->GetSafeHwnd() : nullptr;
    // A size of 0 or less is accepted only when an image is already present, since the size serves
    // just to choose the built-in one.
    if (!IsSupported() || !hWndOwner || !::IsWindow(hWndOwner) ||
        (::GetWindowLongPtr(hWndOwner, GWL_STYLE) & WS_CHILD) || (nSize <= 0 && m_bmpShadow.IsEmpty()))
        return false;
    if (!RegisterShadowClass())
        return false;
    // A caller that fills m_bmpShadow itself must also set m_rcExtents and m_rcNineParts, because
    // within this class only LoadBuiltInImage sets them.
    if (m_bmpShadow.IsEmpty() && !LoadBuiltInImage(nSize))
        return false;
    RECT rcWindow;
    ::GetWindowRect(hWndOwner, &rcWindow);
    // An owner at (100, 100, 300, 200) with an extent of 4 gives a shadow window at (100, 100,
    // 304, 204).
    rcWindow.left -= m_rcExtents.left;
    rcWindow.top -= m_rcExtents.top;
    rcWindow.right += m_rcExtents.right;
    rcWindow.bottom += m_rcExtents.bottom;
    if (!m_bmpLayered.GetSafeHandle() && !BuildLayeredBitmap(rcWindow))
        return false;
    // Layered and transparent together let mouse input pass through to whatever lies beneath the
    // shadow.
    constexpr DWORD kExStyle = WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOPMOST | WS_EX_NOINHERITLAYOUT;
    if (!CreateEx(kExStyle, kClassName, L"", WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rcWindow.left,
                  rcWindow.top, rcWindow.right - rcWindow.left, rcWindow.bottom - rcWindow.top, hWndOwner,
                  nullptr))
        return false;
    // The window is created without WS_VISIBLE and shown only once it has its picture; passing the
    // owner as the insert-after window puts the shadow just below it.
    if (Update(255))
        ::SetWindowPos(m_hWnd, hWndOwner, 0, 0, 0, 0, kShowBehindOwner);
    m_hWndOwner = hWndOwner;
    return true;
}

bool CVzShadowCtrl::Update(BYTE nConstantAlpha)
{
    return UpdateFromBitmap(HBITMAP(m_bmpLayered.GetSafeHandle()), nConstantAlpha);
}

bool CVzShadowCtrl::UpdateFromBitmap(HBITMAP hBitmap, BYTE nConstantAlpha)
{
    const auto pfnUpdate = g_PaintManagerHolder.m_pfnUpdateLayeredWindow;
    if (!GetSafeHwnd() || !hBitmap || !pfnUpdate)
        return false;
    BITMAP info = {};
    if (!::GetObject(hBitmap, sizeof(info), &info))
        return false;
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return false;
    HGDIOBJ hOld = ::SelectObject(dc.m_hDC, hBitmap);
    RECT rcWindow;
    ::GetWindowRect(m_hWnd, &rcWindow);
    // The destination is the window's present position, so an update does not move it, while the
    // size comes from the bitmap and becomes the window's size.
    POINT ptDest = {rcWindow.left, rcWindow.top}, ptSource = {0, 0};
    SIZE size = {info.bmWidth, info.bmHeight};
    // The constant alpha multiplies each pixel's own alpha: 255 leaves it unchanged, and 128 turns
    // a pixel alpha of 75 into about 38.
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, nConstantAlpha, AC_SRC_ALPHA};
    const bool bDone =
        pfnUpdate(m_hWnd, nullptr, &ptDest, &size, dc.m_hDC, &ptSource, 0, &blend, ULW_ALPHA) != FALSE;
    ::SelectObject(dc.m_hDC, hOld);
    return bDone;
}

// ---- Window procedure ----

LRESULT CVzShadowCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCALCSIZE:
        // Returning 0 without calling the base makes the whole window rectangle client area, with
        // no frame.
        return 0;
    case WM_DESTROY:
    case WM_NCDESTROY:
        // This runs before the base call, because MFC calls PostNcDestroy while handling
        // WM_NCDESTROY, and a derived class may delete the object there. The second of the two
        // messages finds nothing left to free.
        m_hWndOwner = nullptr;
        m_bmpLayered.DeleteObject();
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
