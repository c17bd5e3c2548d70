// The records the larger paint operations take: everything a caller knows about one part (object,
// rectangles, state, text, icon, font, colour overrides). They live on the caller's stack for one call;
// a colour of -1 means the theme's default and a text pointer is never null after construction.
#pragma once

#include "VzPaintManager.h"

class CVzCmdIcon;

struct CVzPaintManager::PAINTPUSHBUTTONDATA
{
    CObject* m_pSource = nullptr;
    LPARAM m_lParam = 0;
    RECT m_rcButton = {};
    LPCWSTR m_sText = L"";
    CVzCmdIcon* m_pIcon = nullptr;
    HFONT m_hFont = nullptr;
    UINT m_nCmdId = 0;
    // Bits 0-1 horizontal (0 left, 1 centre, 2 right), bits 2-4 vertical (4 top, 8 middle, 16 bottom).
    int m_nTextAlignment = 8;
    int m_nIconAlignment = 8;
    RECT m_rcContentMargins = {}, m_rcIconMargins = {}, m_rcTextMargins = {};
    int m_nFocusMode = 0;
    BYTE m_bHorz : 1, m_bFlat : 1, m_bHover : 1, m_bPushed : 1, m_bChecked : 1, m_bIndeterminate : 1,
        m_bEnabled : 1, m_bDrawBorder : 1;
    BYTE m_bDrawFocusRect : 1, m_bDefaultPushButton : 1, m_bDropDown : 1, m_bTransparentBackground : 1,
        m_bSeparatedDropDown : 1, m_bNoDropDownArrow : 1, m_bPushedDropDown : 1, m_bCallerFlag : 1;
    BYTE m_bReserved : 1, m_bMultiLineText : 1;
    COLORREF m_clrForceTextDisabled = COLORREF(-1), m_clrForceTextNormal = COLORREF(-1),
             m_clrForceTextHover = COLORREF(-1), m_clrForceTextPressed = COLORREF(-1);
    COLORREF m_clrForceIcon = COLORREF(-1), m_clrForceBk = COLORREF(-1);
    int m_nDerivedTextAlignment = 5;
    BYTE m_bPlainDisabledText : 1, m_bRightToLeft : 1, m_bRightToLeftReading : 1;

    PAINTPUSHBUTTONDATA();
    PAINTPUSHBUTTONDATA(CObject* pSource, bool bHorz, const RECT& rcButton, LPCWSTR sText, CVzCmdIcon* pIcon,
                        bool bFlat, bool bHover, bool bPushed, bool bIndeterminate, bool bEnabled,
                        bool bDrawBorder, bool bDrawFocusRect, bool bDefaultPushButton, int nTextAlignment,
                        HFONT hFont, bool bDropDown, UINT nCmdId, bool bTransparentBackground);

    // 1 for a centred text, 2 for a right-aligned one, 0 for a left one; bit 2 added for a middle text.
    static int DeriveTextAlignment(int nTextAlignment);
};

struct CVzPaintManager::PAINTCHECKRADIOBUTTONDATA
{
    // 0-2 unchecked, checked, indeterminate; +3 pressed, +6 hot, +9 disabled.
    int m_nBoxState = 0;
    CObject* m_pSource = nullptr;
    LPARAM m_lParam = 0;
    RECT m_rcClient = {};
    LPCWSTR m_sText = L"";
    HFONT m_hFont = nullptr;
    int m_nAlignment = 8;
    int m_nTextMarginLeft = 1, m_nTextMarginTop = 1, m_nTextMarginRight = 1, m_nTextMarginBottom = 1;
    BYTE m_bLeftText : 1, m_bMultiline : 1, m_bHover : 1, m_bPushed : 1, m_bEnabled : 1, m_bDrawFocusRect : 1,
        m_bExtraFlag : 1, m_bReserved : 1;
    COLORREF m_clrForceTextDisabled = COLORREF(-1), m_clrForceTextNormal = COLORREF(-1),
             m_clrForceTextHover = COLORREF(-1), m_clrForceTextPressed = COLORREF(-1),
             m_clrForceBk = COLORREF(-1);
    RECT m_rcBox = {};

    PAINTCHECKRADIOBUTTONDATA();
    PAINTCHECKRADIOBUTTONDATA(CObject* pSource, int nBoxState, bool bLeftText, bool bMultiline,
                              const RECT& rcClient, LPCWSTR sText, bool bHover, bool bPushed, bool bEnabled,
                              bool bDrawFocusRect, int nAlignment, HFONT hFont, bool bExtraFlag);
};

struct CVzPaintManager::PAINTINHERITEDBACKGROUNDDATA
{
    // Bit 0: the background is for the client area, else the whole window.
    BYTE m_bClientArea : 1, m_bReserved1 : 1, m_bReserved2 : 1;
    CWnd* m_pWndPainted = nullptr;
    CDC* m_pDC = nullptr;
    CWnd* m_pWndTarget = nullptr;
    CObject* m_pSource = nullptr;
    LPARAM m_lParam = 0;

    PAINTINHERITEDBACKGROUNDDATA(bool bClientArea, CDC& dc, CWnd* pWndTarget, CObject* pSource = nullptr,
                                 LPARAM lParam = 0);
};

struct CVzPaintManager::MONITORINFODATA
{
    RECT m_rcMonitor = {};
    RECT m_rcWorkArea = {};
    BYTE m_bPrimaryMonitor : 1;

    MONITORINFODATA() : m_bPrimaryMonitor(1) {}
};
