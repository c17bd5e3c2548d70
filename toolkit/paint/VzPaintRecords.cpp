/*
 * Fills the records that callers hand to the paint operations and answers two questions about
 * them: whether a button is mirrored, and which rectangle an inherited background covers. The
 * constructors mostly store what they are given, turn null texts into empty ones and clear the
 * flags that have no parameter, which callers may set afterwards. Objects, icons, fonts and device
 * contexts are borrowed, so they must outlive the record. The background request also carries the
 * answer back: receivers set its flags, and the walk up the parent chain reads them after each
 * message.
 */
#include "toolkit/paint/VzPaintRecords.h"

#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"
#include "toolkit/paint/ops/VzPaintMenuSource.h"

namespace {

// Returns the caller's own pointer, not a copy. A record that keeps it in an LPCWSTR member is
// valid only as long as the caller's buffer.
LPCWSTR TextOrEmpty(LPCWSTR text)
{
    return text ? text : L"";
}

} // namespace

// Translates the record's alignment bits into values that match DrawText's DT_CENTER, DT_RIGHT and
// DT_VCENTER. Centre wins if both horizontal bits are set, so 3 gives 1. A centred middle text, 9,
// gives 1 | 4 = 5; a right-aligned bottom one, 18, gives 2, because the top and bottom bits are
// dropped.
int CVzPaintManager::PAINTPUSHBUTTONDATA::DeriveTextAlignment(int nTextAlignment)
{
    int derived = (nTextAlignment & 1) ? 1 : (nTextAlignment & 2);
    if (nTextAlignment & 8)
        derived |= 4;
    return derived;
}

// The bit-fields have no initializers in the struct, so each must be cleared here or it would hold
// stack garbage; a new flag needs an entry too. A record built this way counts as disabled until
// the caller sets m_bEnabled.
CVzPaintManager::PAINTPUSHBUTTONDATA::PAINTPUSHBUTTONDATA()
    : m_bHorz(0), m_bFlat(0), m_bHover(0), m_bPushed(0), m_bChecked(0), m_bIndeterminate(0), m_bEnabled(0),
      m_bDrawBorder(0), m_bDrawFocusRect(0), m_bDefaultPushButton(0), m_bDropDown(0),
      m_bTransparentBackground(0), m_bSeparatedDropDown(0), m_bNoDropDownArrow(0), m_bPushedDropDown(0),
      m_bHoverDropDown(0), m_bReserved(0), m_bMultiLineText(0), m_bPlainDisabledText(0), m_bRightToLeft(0),
      m_bRightToLeftReading(0)
{
}

// Delegating first gives defaults to everything without a parameter, such as the checked state,
// the margins, the split drop-down flags and the forced colours. Callers set those on the finished
// record.
CVzPaintManager::PAINTPUSHBUTTONDATA::PAINTPUSHBUTTONDATA(CObject* pSource, bool bHorz, const RECT& rcButton,
                                                          LPCWSTR sText, CVzCmdIcon* pIcon, bool bFlat,
                                                          bool bHover, bool bPushed, bool bIndeterminate,
                                                          bool bEnabled, bool bDrawBorder,
                                                          bool bDrawFocusRect, bool bDefaultPushButton,
                                                          int nTextAlignment, HFONT hFont, bool bDropDown,
                                                          UINT nCmdId, bool bTransparentBackground)
    : PAINTPUSHBUTTONDATA()
{
    m_pSource = pSource;
    m_bHorz = bHorz;
    m_rcButton = rcButton;
    m_sText = TextOrEmpty(sText);
    m_pIcon = pIcon;
    m_bFlat = bFlat;
    m_bHover = bHover;
    m_bPushed = bPushed;
    m_bIndeterminate = bIndeterminate;
    m_bEnabled = bEnabled;
    m_bDrawBorder = bDrawBorder;
    m_bDrawFocusRect = bDrawFocusRect;
    m_bDefaultPushButton = bDefaultPushButton;
    m_nTextAlignment = nTextAlignment;
    m_hFont = hFont;
    m_bDropDown = bDropDown;
    m_nCmdId = nCmdId;
    m_bTransparentBackground = bTransparentBackground;
    // Computed once: a caller that changes m_nTextAlignment later must derive this value again.
    m_nDerivedTextAlignment = DeriveTextAlignment(nTextAlignment);
}

// Clears the flags only; the box state, alignment and text margins get their defaults from the
// struct.
CVzPaintManager::PAINTCHECKRADIOBUTTONDATA::PAINTCHECKRADIOBUTTONDATA()
    : m_bLeftText(0), m_bMultiline(0), m_bHover(0), m_bPushed(0), m_bEnabled(0), m_bDrawFocusRect(0),
      m_bExtraFlag(0), m_bReserved(0)
{
}

// The box state already encodes pressed, hot and disabled, and the same facts arrive again as
// flags. Nothing here reconciles them, so the caller must pass a matching pair: a checked, hot box
// is 1 + 6 = 7 together with bHover.
CVzPaintManager::PAINTCHECKRADIOBUTTONDATA::PAINTCHECKRADIOBUTTONDATA(
    CObject* pSource, int nBoxState, bool bLeftText, bool bMultiline, const RECT& rcClient, LPCWSTR sText,
    bool bHover, bool bPushed, bool bEnabled, bool bDrawFocusRect, int nAlignment, HFONT hFont,
    bool bExtraFlag)
    : PAINTCHECKRADIOBUTTONDATA()
{
    m_pSource = pSource;
    m_nBoxState = nBoxState;
    m_bLeftText = bLeftText;
    m_bMultiline = bMultiline;
    m_rcClient = rcClient;
    m_sText = TextOrEmpty(sText);
    m_bHover = bHover;
    m_bPushed = bPushed;
    m_bEnabled = bEnabled;
    m_bDrawFocusRect = bDrawFocusRect;
    m_nAlignment = nAlignment;
    m_hFont = hFont;
    m_bExtraFlag = bExtraFlag;
}

// The painted and stop bits must start clear, because the walk reads them after its first message
// even if no window responded to it.
CVzPaintManager::PAINTINHERITEDBACKGROUNDDATA::PAINTINHERITEDBACKGROUNDDATA(bool bClientArea, CDC& dc,
                                                                            CWnd* pWndTarget,
                                                                            CObject* pSource, LPARAM lParam)
    : m_bClientArea(bClientArea), m_bPainted(0), m_bStop(0), m_pDC(&dc), m_pWndTarget(pWndTarget),
      m_pSource(pSource), m_lParam(lParam)
{
}

// Goes from the most specific source to the most general and stops at the first that decides. A
// menu's answer is final even when it is false; a source that is neither in a menu nor a bar
// button is mirrored only through the record's own flag.
bool CVzPaintManager::PAINTPUSHBUTTONDATA::IsRightToLeft() const
{
    if (m_bRightToLeft)
        return true;
    // A menu's buttons follow the menu's own layout.
    if (VzPaintMenu::MenuOf(m_pSource))
        return VzPaintMenu::IsRightToLeft(m_pSource);
    const CVzBarButton* pButton = m_pSource ? DYNAMIC_DOWNCAST(CVzBarButton, m_pSource) : nullptr;
    // The interface language alone is enough here, before any window is looked at, so it also
    // works for a button whose bar has no window yet.
    if (pButton && g_ResourceManager->IsRightToLeftLanguage() == 1)
        return true;
    CWnd* pBar = pButton ? pButton->GetBar() : nullptr;
    HWND hBar = pBar ? pBar->GetSafeHwnd() : nullptr;
    if (!hBar)
        return false;
    // Only the bar's direct parent and its root window are tested, not the bar itself or the
    // windows between. GetParent may return null, hence the check in the loop.
    for (HWND hWnd : {::GetParent(hBar), ::GetAncestor(hBar, GA_ROOT)})
        if (hWnd && (::GetWindowLongW(hWnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL))
            return true;
    return false;
}

// The size is read afresh from the target window on each call, so the result follows a resize.
RECT CVzPaintManager::PAINTINHERITEDBACKGROUNDDATA::GetRenderingRect() const
{
    RECT rect = {};
    HWND hWnd = m_pWndTarget ? m_pWndTarget->GetSafeHwnd() : nullptr;
    if (!hWnd)
        return rect;
    // A client rectangle already starts at the origin and needs no shift.
    if (m_bClientArea) {
        if (!::GetClientRect(hWnd, &rect))
            rect = {};
    } else if (::GetWindowRect(hWnd, &rect))
        ::OffsetRect(&rect, -rect.left, -rect.top);
    else
        rect = {};
    return rect;
}

// As with the push button, every bit-field is cleared by hand, including the toggle and hot
// drop-down flags that the longer constructor does not take.
CVzPaintManager::PAINTMENUITEMDATA::PAINTMENUITEMDATA()
    : m_bPopup(0), m_bSelected(0), m_bChecked(0), m_bRadio(0), m_bIndeterminate(0), m_bEnabled(0),
      m_bAlternativeBackground(0), m_bBlockContinuesAbove(0), m_bBlockContinuesBelow(0),
      m_bNoIconColumnBackground(0), m_bArrowAsGlyph(0), m_bSplitArrow(0), m_bCenterIconBox(0),
      m_bTallCheckFrame(0), m_bLargeItem(0), m_bReserved(0), m_bHotDropDownPart(0), m_bToggleBox(0),
      m_bToggledOn(0)
{
}

// The second line, the in-place field, the toggle box and the forced colours have no parameter and
// keep their defaults, so a plain item needs no further setup.
CVzPaintManager::PAINTMENUITEMDATA::PAINTMENUITEMDATA(CObject* pSource, const RECT& rcItem, const RECT& rcRow,
                                                      int nIconAreaWidth, LPCWSTR sText, LPCWSTR sAccelText,
                                                      CVzCmdIcon* pIcon, bool bPopup, bool bSelected,
                                                      bool bChecked, bool bRadio, bool bIndeterminate,
                                                      bool bEnabled, bool bAlternativeBackground, bool bBlockContinuesAbove,
                                                      bool bBlockContinuesBelow, UINT nCmdId, HFONT hFont)
    : PAINTMENUITEMDATA()
{
    m_pSource = pSource;
    m_rcItem = rcItem;
    m_rcRow = rcRow;
    m_nIconAreaWidth = nIconAreaWidth;
    // Both texts stay the caller's buffers and must last until the item is painted.
    m_sText = TextOrEmpty(sText);
    m_sAccelText = TextOrEmpty(sAccelText);
    m_pIcon = pIcon;
    m_bPopup = bPopup;
    m_bSelected = bSelected;
    m_bChecked = bChecked;
    m_bRadio = bRadio;
    m_bIndeterminate = bIndeterminate;
    m_bEnabled = bEnabled;
    m_bAlternativeBackground = bAlternativeBackground;
    m_bBlockContinuesAbove = bBlockContinuesAbove;
    m_bBlockContinuesBelow = bBlockContinuesBelow;
    m_nCmdId = nCmdId;
    m_hFont = hFont;
}

// This record has no default constructor to delegate to, so the flags without a parameter are
// cleared in this list. A caller drawing a tool-bar field or a frame inside a menu item sets the
// matching flag afterwards.
CVzPaintManager::PAINTCOMBOFRAMEDATA::PAINTCOMBOFRAMEDATA(CObject* pSource, const RECT& rcClient, bool bHover,
                                                          bool bPushed, bool bEnabled, bool bRightToLeft)
    : m_pSource(pSource), m_rcClient(rcClient), m_bHover(bHover), m_bPushed(bPushed), m_bEnabled(bEnabled),
      m_bToolBarField(0), m_bInMenuItem(0), m_bRightToLeft(bRightToLeft)
{
}

CVzPaintManager::PAINTCONTROLFRAMEDATA::PAINTCONTROLFRAMEDATA(CObject* pSource, const RECT& rcFrame,
                                                              bool bFirstFlag, bool bHover, bool bEnabled,
                                                              bool bFocus, bool bReadOnly)
    : m_pSource(pSource), m_rcFrame(rcFrame), m_bFirstFlag(bFirstFlag), m_bHover(bHover), m_bEnabled(bEnabled),
      m_bFocus(bFocus), m_bReadOnly(bReadOnly)
{
}

// The kind is stored unchecked, and the style is a snapshot: later changes to the bar's style do
// not reach the record.
CVzPaintManager::PAINTCONTROLBARBORDERSDATA::PAINTCONTROLBARBORDERSDATA(CObject* pBar, int nBorderKind,
                                                                        DWORD dwBarStyle,
                                                                        const RECT& rcBorders)
    : m_pSource(pBar), m_nBorderKind(nBorderKind), m_dwBarStyle(dwBarStyle), m_rcBorders(rcBorders)
{
}

// The button kind indexes a glyph table and is not range-checked here, so the caller must pass a
// valid one.
CVzPaintManager::PAINTDOCKINGCAPTIONBUTTONDATA::PAINTDOCKINGCAPTIONBUTTONDATA(
    CObject* pSource, const RECT& rcClient, int nButtonKind, bool bHover, bool bPushed, bool bEnabled,
    bool bInactiveCaption, bool bTracked, bool bNoGlyphWidening)
    : m_pSource(pSource), m_rcClient(rcClient), m_nButtonKind(nButtonKind), m_bHover(bHover),
      m_bPushed(bPushed), m_bEnabled(bEnabled), m_bInactiveCaption(bInactiveCaption), m_bTracked(bTracked),
      m_bNoGlyphWidening(bNoGlyphWidening)
{
}

// Both rectangles are stored as they come. The caller must already have moved the client rectangle
// into window coordinates.
CVzPaintManager::PAINTGRIPPERDATA::PAINTGRIPPERDATA(CObject* pBar, const RECT& rcWindow, const RECT& rcClient,
                                                    bool bActive, bool bFloating, bool bResizableBar,
                                                    bool bOwnNcPaint)
    : m_pSource(pBar), m_rcWindow(rcWindow), m_rcClient(rcClient), m_bActive(bActive), m_bFloating(bFloating),
      m_bResizableBar(bResizableBar), m_bOwnNcPaint(bOwnNcPaint)
{
}

// The custom colour flag starts off and both custom colours stay at -1; a caller that wants its
// own colours sets them after construction. The caption remains the caller's buffer.
CVzPaintManager::PAINTBARCAPTIONDATA::PAINTBARCAPTIONDATA(CObject* pBar, const RECT& rcBar,
                                                          const RECT& rcCaption, bool bActive, bool bFloating,
                                                          bool bVertical, bool bResizableBar, LPCWSTR sCaption,
                                                          bool bRightToLeft)
    : m_pSource(pBar), m_rcBar(rcBar), m_rcCaption(rcCaption), m_bActive(bActive), m_bFloating(bFloating),
      m_bVertical(bVertical), m_bResizableBar(bResizableBar), m_sCaption(TextOrEmpty(sCaption)),
      m_bReserved(0), m_bNoBackground(0), m_bRightToLeft(bRightToLeft), m_bCustomColors(0)
{
}

// Here m_sText is a CString, so the text is copied and the caller's buffer may go away, unlike in
// the records that hold a plain pointer.
CVzPaintManager::PAINTTOOLBARTEXTFIELDDATA::PAINTTOOLBARTEXTFIELDDATA(CObject* pFieldButton, LPCWSTR sText,
                                                                      const RECT& rcField, const RECT& rcText,
                                                                      bool bComboField, bool bHover,
                                                                      bool bPushed, bool bEnabled)
    : m_pSource(pFieldButton), m_sText(TextOrEmpty(sText)), m_rcField(rcField), m_rcText(rcText),
      m_bComboField(bComboField), m_bHover(bHover), m_bPushed(bPushed), m_bEnabled(bEnabled)
{
}

// Position and range must already be relative to the lower bound: a bar from 50 to 150 standing at
// 75 passes 25 and 100. Nothing is clamped, and a range of zero is stored as it is. Endless mode
// starts off; once it is set, the default share of 1/3 means a block of 100 on a bar 300 long.
CVzPaintManager::ProgressBarPaintData::ProgressBarPaintData(int nPos, int nRange, const RECT& rcClient,
                                                            bool bHorizontal, bool bSmooth, bool bBorder,
                                                            CWnd* pWnd, LPARAM lParam)
    : m_nPos(nPos), m_nRange(nRange), m_rcClient(rcClient), m_bHorizontal(bHorizontal), m_bSmooth(bSmooth),
      m_bBorder(bBorder), m_pWnd(pWnd), m_lParam(lParam), m_bEndless(0)
{
}
