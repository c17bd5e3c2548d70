#include "VzPaintRecords.h"

namespace {

LPCWSTR TextOrEmpty(LPCWSTR text)
{
    return text ? text : L"";
}

} // namespace

int CVzPaintManager::PAINTPUSHBUTTONDATA::DeriveTextAlignment(int nTextAlignment)
{
    int derived = (nTextAlignment & 1) ? 1 : (nTextAlignment & 2);
    if (nTextAlignment & 8)
        derived |= 4;
    return derived;
}

CVzPaintManager::PAINTPUSHBUTTONDATA::PAINTPUSHBUTTONDATA()
    : m_bHorz(0), m_bFlat(0), m_bHover(0), m_bPushed(0), m_bChecked(0), m_bIndeterminate(0), m_bEnabled(0),
      m_bDrawBorder(0), m_bDrawFocusRect(0), m_bDefaultPushButton(0), m_bDropDown(0),
      m_bTransparentBackground(0), m_bSeparatedDropDown(0), m_bNoDropDownArrow(0), m_bPushedDropDown(0),
      m_bCallerFlag(0), m_bReserved(0), m_bMultiLineText(0), m_bPlainDisabledText(0), m_bRightToLeft(0),
      m_bRightToLeftReading(0)
{
}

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
    m_nDerivedTextAlignment = DeriveTextAlignment(nTextAlignment);
}

CVzPaintManager::PAINTCHECKRADIOBUTTONDATA::PAINTCHECKRADIOBUTTONDATA()
    : m_bLeftText(0), m_bMultiline(0), m_bHover(0), m_bPushed(0), m_bEnabled(0), m_bDrawFocusRect(0),
      m_bExtraFlag(0), m_bReserved(0)
{
}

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

CVzPaintManager::PAINTINHERITEDBACKGROUNDDATA::PAINTINHERITEDBACKGROUNDDATA(bool bClientArea, CDC& dc,
                                                                            CWnd* pWndTarget,
                                                                            CObject* pSource, LPARAM lParam)
    : m_bClientArea(bClientArea), m_bReserved1(0), m_bReserved2(0), m_pDC(&dc), m_pWndTarget(pWndTarget),
      m_pSource(pSource), m_lParam(lParam)
{
}
