// The records the larger paint operations take: everything a caller knows about one part (object,
// rectangles, state, text, icon, font, colour overrides). They live on the caller's stack for one call;
// a colour of -1 means the theme's default and a text pointer is never null after construction.
#pragma once

#include "toolkit/paint/VzPaintManager.h"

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
    // m_bHoverDropDown: the separate drop-down part is the hot one (the pointer is over it).
    BYTE m_bDrawFocusRect : 1, m_bDefaultPushButton : 1, m_bDropDown : 1, m_bTransparentBackground : 1,
        m_bSeparatedDropDown : 1, m_bNoDropDownArrow : 1, m_bPushedDropDown : 1, m_bHoverDropDown : 1;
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
    // Mirrored layout: the record's own flag, else a bar button in a right-to-left interface or whose
    // bar's parent or frame is laid out right to left.
    bool IsRightToLeft() const;
    bool HasText() const { return m_sText && *m_sText; }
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
    // Bit 0: the background is for the client area, else the whole window. A receiver sets bit 1 when it
    // painted, or bit 2 to end the walk up the parent chain without painting.
    BYTE m_bClientArea : 1, m_bPainted : 1, m_bStop : 1;
    CWnd* m_pWndPainted = nullptr;
    CDC* m_pDC = nullptr;
    CWnd* m_pWndTarget = nullptr;
    CObject* m_pSource = nullptr;
    LPARAM m_lParam = 0;

    PAINTINHERITEDBACKGROUNDDATA(bool bClientArea, CDC& dc, CWnd* pWndTarget, CObject* pSource = nullptr,
                                 LPARAM lParam = 0);
    // What the parent is asked to paint, in the target's own coordinates: its client rectangle, or its
    // window rectangle moved to the origin; empty when it cannot be read.
    RECT GetRenderingRect() const;
};

struct CVzPaintManager::MONITORINFODATA
{
    RECT m_rcMonitor = {};
    RECT m_rcWorkArea = {};
    BYTE m_bPrimaryMonitor : 1;

    MONITORINFODATA() : m_bPrimaryMonitor(1) {}
};

struct CVzPaintManager::PAINTMENUITEMDATA
{
    CObject* m_pSource = nullptr; // the pop-up menu window
    LPARAM m_lParam = 0;
    RECT m_rcItem = {}; // text, selection and arrow
    RECT m_rcRow = {};  // the whole row with the icon column
    int m_nIconAreaWidth = 0;
    LPCWSTR m_sText = L"", m_sAccelText = L"", m_sSecondLineText = L"";
    CVzCmdIcon* m_pIcon = nullptr;
    UINT m_nCmdId = 0;
    HFONT m_hFont = nullptr; // null: the theme's normal font
    BYTE m_bPopup : 1, m_bSelected : 1, m_bChecked : 1, m_bRadio : 1, m_bIndeterminate : 1, m_bEnabled : 1,
        m_bAlternativeBackground : 1, m_bBlockContinuesAbove : 1;
    // Bit 6: the large item skins of the skinned themes.
    BYTE m_bBlockContinuesBelow : 1, m_bNoIconColumnBackground : 1, m_bArrowAsGlyph : 1, m_bSplitArrow : 1,
        m_bCenterIconBox : 1, m_bTallCheckFrame : 1, m_bLargeItem : 1, m_bReserved : 1;
    RECT m_rcInplaceEdit = {}; // empty: no in-place field
    CString m_sInplaceEditText;
    // A toggle item (one that stays open when activated) shows a check box, on or off.
    BYTE m_bHotDropDownPart : 1, m_bToggleBox : 1, m_bToggledOn : 1;
    COLORREF m_clrForceIcon = COLORREF(-1);
    COLORREF m_clrForceText = COLORREF(-1);

    PAINTMENUITEMDATA();
    PAINTMENUITEMDATA(CObject* pSource, const RECT& rcItem, const RECT& rcRow, int nIconAreaWidth, LPCWSTR sText,
                      LPCWSTR sAccelText, CVzCmdIcon* pIcon, bool bPopup, bool bSelected, bool bChecked,
                      bool bRadio, bool bIndeterminate, bool bEnabled, bool bAlternativeBackground,
                      bool bBlockContinuesAbove, bool bBlockContinuesBelow, UINT nCmdId, HFONT hFont);
};

struct CVzPaintManager::PAINTCOMBOFRAMEDATA
{
    CObject* m_pSource = nullptr;
    LPARAM m_lParam = 0;
    RECT m_rcClient = {};
    // Bit 3: the frame is a tool-bar field's.
    BYTE m_bHover : 1, m_bPushed : 1, m_bEnabled : 1, m_bToolBarField : 1;
    // The frame (and button frame) colour, the outer colour and the XP outer frame's third colour.
    COLORREF m_clrForceFrame = COLORREF(-1), m_clrForceOuter = COLORREF(-1), m_clrForceOuterXp = COLORREF(-1);
    // Bit 0: the frame lies in a pop-up menu item; bit 1: right-to-left (the button on the left).
    BYTE m_bInMenuItem : 1, m_bRightToLeft : 1;

    PAINTCOMBOFRAMEDATA(CObject* pSource, const RECT& rcClient, bool bHover, bool bPushed, bool bEnabled,
                        bool bRightToLeft);
};

struct CVzPaintManager::PAINTCONTROLFRAMEDATA
{
    CObject* m_pSource = nullptr;
    LPARAM m_lParam = 0;
    RECT m_rcFrame = {}; // the control's window rectangle in its own window coordinates
    // Bit 0 is set by every caller.
    BYTE m_bFirstFlag : 1, m_bHover : 1, m_bEnabled : 1, m_bFocus : 1, m_bReadOnly : 1;

    PAINTCONTROLFRAMEDATA(CObject* pSource, const RECT& rcFrame, bool bFirstFlag, bool bHover, bool bEnabled,
                          bool bFocus, bool bReadOnly);
};

struct CVzPaintManager::PAINTCONTROLBARBORDERSDATA
{
    CObject* m_pSource = nullptr; // the bar
    LPARAM m_lParam = 0;
    // 0 a dock bar, 1 a status bar's outer borders, 2 a status-bar pane's frame.
    int m_nBorderKind = 0;
    DWORD m_dwBarStyle = 0; // the bar's CBRS_ bits
    RECT m_rcBorders = {};

    PAINTCONTROLBARBORDERSDATA(CObject* pBar, int nBorderKind, DWORD dwBarStyle, const RECT& rcBorders);
};

struct CVzPaintManager::PAINTDOCKINGCAPTIONBUTTONDATA
{
    CObject* m_pSource = nullptr; // the caption button
    LPARAM m_lParam = 0;
    RECT m_rcClient = {};
    // An index into the caption-button glyph table.
    int m_nButtonKind = 0;
    BYTE m_bHover : 1, m_bPushed : 1, m_bEnabled : 1, m_bInactiveCaption : 1, m_bTracked : 1,
        m_bNoGlyphWidening : 1;

    PAINTDOCKINGCAPTIONBUTTONDATA(CObject* pSource, const RECT& rcClient, int nButtonKind, bool bHover,
                                  bool bPushed, bool bEnabled, bool bInactiveCaption, bool bTracked,
                                  bool bNoGlyphWidening);
};

struct CVzPaintManager::PAINTGRIPPERDATA
{
    CObject* m_pSource = nullptr; // the bar
    LPARAM m_lParam = 0;
    RECT m_rcWindow = {}, m_rcClient = {}; // both in window coordinates
    BYTE m_bActive : 1, m_bFloating : 1, m_bResizableBar : 1, m_bOwnNcPaint : 1;

    PAINTGRIPPERDATA(CObject* pBar, const RECT& rcWindow, const RECT& rcClient, bool bActive, bool bFloating,
                     bool bResizableBar, bool bOwnNcPaint);
};

struct CVzPaintManager::PAINTBARCAPTIONDATA
{
    CObject* m_pSource = nullptr; // the bar or frame window
    LPARAM m_lParam = 0;
    RECT m_rcBar = {};     // the area to fill, in window coordinates
    RECT m_rcCaption = {}; // where the title goes
    BYTE m_bActive : 1, m_bFloating : 1, m_bVertical : 1, m_bResizableBar : 1;
    LPCWSTR m_sCaption = L"";
    BYTE m_bReserved : 1, m_bNoBackground : 1, m_bRightToLeft : 1, m_bCustomColors : 1;
    COLORREF m_clrCustomText = COLORREF(-1), m_clrCustomBackground = COLORREF(-1);

    PAINTBARCAPTIONDATA(CObject* pBar, const RECT& rcBar, const RECT& rcCaption, bool bActive, bool bFloating,
                        bool bVertical, bool bResizableBar, LPCWSTR sCaption, bool bRightToLeft);
};

struct CVzPaintManager::PAINTTOOLBARTEXTFIELDDATA
{
    CObject* m_pSource = nullptr; // the field button
    LPARAM m_lParam = 0;
    UINT m_nDrawTextFlags = DT_SINGLELINE | DT_NOPREFIX;
    CString m_sText;
    RECT m_rcField = {}; // the whole field with its drop-down button
    RECT m_rcText = {};  // the edit area
    BYTE m_bComboField : 1, m_bHover : 1, m_bPushed : 1, m_bEnabled : 1;

    PAINTTOOLBARTEXTFIELDDATA(CObject* pFieldButton, LPCWSTR sText, const RECT& rcField, const RECT& rcText,
                              bool bComboField, bool bHover, bool bPushed, bool bEnabled);
};

struct CVzPaintManager::ProgressBarPaintData
{
    int m_nPos = 0;   // the position less the range's lower bound
    int m_nRange = 0; // the upper bound less the lower bound
    RECT m_rcClient = {};
    BYTE m_bHorizontal : 1, m_bSmooth : 1, m_bBorder : 1;
    CWnd* m_pWnd = nullptr;
    LPARAM m_lParam = 0;
    BYTE m_bEndless : 1;
    // The endless block's share of the bar's length.
    int m_nEndlessNumerator = 1;
    int m_nEndlessDenominator = 3;

    ProgressBarPaintData(int nPos, int nRange, const RECT& rcClient, bool bHorizontal, bool bSmooth,
                         bool bBorder, CWnd* pWnd, LPARAM lParam);
};
