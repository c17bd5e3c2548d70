// The layered shadow window ("Professional Shadow") a pop-up or tip shows directly below itself in the
// z-order: a pre-drawn shadow image with per-pixel alpha, stretched round the owner as a nine-part image.
// Owners use it where the system has layered windows and a true-colour screen, and the painted shadow
// (CVzWndShadow) otherwise; they destroy the window when they hide, and the images stay for next time.
#pragma once

#include "framework/include/afxwin.h"

#include "toolkit/core/images/VzBitmap.h"

class CVzShadowCtrl : public CWnd
{
    DECLARE_DYNAMIC(CVzShadowCtrl)
public:
    static constexpr LPCWSTR kClassName = L"Professional Shadow";

    CVzShadowCtrl();
    ~CVzShadowCtrl() override;

    // Layered windows exist and the screen has more than 14 bits per pixel.
    virtual bool IsSupported() const;
    // Creates and shows the shadow window round the owner (a live window that is no child); the size
    // picks the built-in image the first time only. False on any failure: the owner shows no shadow window.
    virtual bool Create(CWnd* pWndOwner, int nSize);
    // Shows the bitmap (32 bits, premultiplied) through the layered window; true when that succeeded.
    virtual bool UpdateFromBitmap(HBITMAP hBitmap, BYTE nConstantAlpha);
    bool Update(BYTE nConstantAlpha);

    // For a menu dropping from a button: the button's and the menu's areas (screen coordinates) before
    // Create, so that the shadow falls only outside both. Empty rectangles: a plain owner.
    void SetCombinedAreas(const RECT& rcButton, const RECT& rcMenu);
    // The condition of IsSupported for a screen depth and whether the layered-window entry points exist.
    static bool IsSupportedFor(int nBitsPerPixel, bool bLayeredWindowsAvailable);

    CVzBitmap m_bmpShadow;
    CBitmap m_bmpLayered;
    // How far the shadow reaches beyond the owner's rectangle, and the image's nine-part margins.
    RECT m_rcExtents = {}, m_rcNineParts = {};
    HWND m_hWndOwner = nullptr;
    RECT m_rcCombinedButton = {}, m_rcCombinedMenu = {};

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    static bool RegisterShadowClass();
    bool LoadBuiltInImage(int nSize);
    // The 32-bit DIB section of the window's size with the shadow image drawn nine-part over it.
    bool BuildLayeredBitmap(const RECT& rcWindow);
};
