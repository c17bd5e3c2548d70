/*
 * Steps the check state on a click and draws the box and text through the theme. For automatic
 * styles the new state goes through BM_SETCHECK before the parent is notified, so the parent's
 * handler runs after the change. Painting folds the check value, hover, mouse tracking and Space
 * into one state code for the theme. With BS_PUSHLIKE, painting and text alignment are left to the
 * base class.
 */
#include "toolkit/controls/buttons/VzCheckBox.h"

#include "toolkit/controls/VzControlPaint.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintRecords.h"

#include "framework/include/afxext.h"

IMPLEMENT_DYNCREATE(CVzCheckBox, CVzButton)

CVzCheckBox::CVzCheckBox()
{
    m_rcSecondInsets = {1, 1, 1, 1};
}

// The remainder wraps the state: 0, 1, 2, 0 with three states and 0, 1, 0 with two.
void CVzCheckBox::OnClicked(bool bKeyboard, bool bDropDownPart)
{
    if (!IsCheckType()) {
        CVzButton::OnClicked(bKeyboard, bDropDownPart);
        return;
    }
    // The plain styles leave the state to the parent.
    if (IsAutoType())
        SendMessage(BM_SETCHECK, WPARAM((m_nCheck + 1) % (IsTriState() ? 3 : 2)));
    FinishClick();
}

void CVzCheckBox::FinishClick()
{
    // The parent's handler may destroy this button, so the handle is copied beforehand and no
    // member is read afterwards until the permanent map still yields this object.
    const HWND hWnd = m_hWnd;
    if (GetParent())
        NotifyParentClicked();
    if (::IsWindow(hWnd) && CWnd::FromHandlePermanent(hWnd) == this)
        Invalidate();
}

int CVzCheckBox::GetTextAlignment() const
{
    if (GetStyle() & BS_PUSHLIKE)
        return CVzButton::GetTextAlignment();
    // BS_CENTER is BS_LEFT and BS_RIGHT combined, so both bits are compared; centred both ways
    // gives 1 + 8 = 9.
    const DWORD style = GetStyle();
    int horz = 0;
    if ((style & BS_CENTER) == BS_CENTER)
        horz = 1;
    else if ((style & BS_CENTER) == BS_RIGHT)
        horz = 2;
    return horz + VerticalAlignmentCode(style);
}

bool CVzCheckBox::OnPaintBoxExtra(CDC&, const RECT&, int)
{
    return false;
}

// An out-of-range check value counts as unchecked. Hover is tested before Space: a checked box
// under the mouse gives 7, or 4 while tracking. Tracking without hover or Space also gives 7.
int CVzCheckBox::GetBoxStateCode() const
{
    const int check = (m_nCheck >= 0 && m_nCheck <= 2) ? m_nCheck : 0;
    if (!IsEnabledOrDesignMode())
        return 9 + check;
    const bool hover = IsHoverShown(), tracking = (m_nState & kStateTracking) != 0;
    const bool space = (m_nState & kStateSpace) != 0;
    if (hover)
        return (tracking ? 3 : 6) + check;
    if (space)
        return 3 + check;
    if (tracking)
        return 6 + check;
    return check;
}

void CVzCheckBox::PaintButton(CDC& dc, bool bInMenu, bool bMirror)
{
    if (GetStyle() & BS_PUSHLIKE) {
        CVzButton::PaintButton(dc, bInMenu, bMirror);
        return;
    }
    PaintBoxed(dc, bInMenu, false);
}

void CVzCheckBox::PaintBoxed(CDC& dc, bool bInMenu, bool bRadio)
{
    CVzPaintManager* pTheme = GetBridgePaintManager();
    if (!pTheme || !m_hWnd)
        return;
    RECT rcClient;
    GetClientRect(&rcClient);
    CString text;
    GetDisplayText(text);
    const bool onBar = GetParent() && GetParent()->IsKindOf(RUNTIME_CLASS(CControlBar));
    const bool focus = ::GetFocus() == m_hWnd && GetDrawFocusRect() && !onBar;
    const bool pushedOrChecked = (m_nState & kStatePushed) || m_nCheck != 0;
    const bool hover = IsHoverShown();
    PaintStaticBackground(dc, rcClient);
    const VzControlPaint::CPaintFont font(*pTheme, this, QueryFont(), IsDefault(true));
    const int stateCode = GetBoxStateCode();
    const bool leftText = (GetStyle() & BS_LEFTTEXT) || (GetExStyle() & WS_EX_RIGHT);
    CVzPaintManager::PAINTCHECKRADIOBUTTONDATA data(
        this, stateCode, leftText, (GetStyle() & BS_MULTILINE) != 0, rcClient, text, hover, pushedOrChecked,
        IsEnabledOrDesignMode(), focus, GetTextAlignment(), font.Get(), bInMenu);
    RECT insets;
    GetSecondInsets(insets);
    data.m_nTextMarginLeft = insets.left;
    data.m_nTextMarginTop = insets.top;
    data.m_nTextMarginRight = insets.right;
    data.m_nTextMarginBottom = insets.bottom;
    data.m_clrForceBk = m_clrBackground;
    data.m_clrForceTextDisabled = m_clrTextDisabled;
    data.m_clrForceTextNormal = m_clrTextNormal;
    data.m_clrForceTextHover = m_clrTextHover;
    data.m_clrForceTextPressed = m_clrTextPressed;
    if (bRadio)
        pTheme->PaintRadioButton(dc, data);
    else
        pTheme->PaintCheckButton(dc, data);
    // Must follow the theme's call, since the box rectangle is read back from the record.
    OnPaintBoxExtra(dc, data.m_rcBox, stateCode);
    pTheme->NotifyAfterPaint(this, 0);
}
