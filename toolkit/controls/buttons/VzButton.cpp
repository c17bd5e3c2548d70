// CVzButton. Sections: construction and attaching, interfaces, type queries, window procedure, mouse,
// keyboard and mnemonics, clicks, painting.
#include "toolkit/controls/buttons/VzButton.h"

#include "toolkit/controls/VzControlAnimation.h"
#include "toolkit/controls/VzControlPaint.h"
#include "toolkit/controls/VzControlState.h"
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintRecords.h"

#include "framework/include/afxext.h"
#include "framework/include/afxpriv.h"

#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

namespace {

// Animation defaults of buttons: 5 steps of 40 ms.
constexpr int kDefaultStepCount = 5, kDefaultStepTime = 40;
// The bits that last only as long as a hover or a press. WM_CANCELMODE and the release of Space
// clear them together; the border, focus, split and menu bits in the same byte are settings and
// must survive that.
constexpr BYTE kTransientStateBits = CVzButton::kStateHover | CVzButton::kStatePushed | CVzButton::kStateTracking |
                                     CVzButton::kStateSpace;
// Size of the substitute icon that shows a check type's box state on a push-like look.
constexpr int kSubstituteIconWidth = 24, kSubstituteIconHeight = 16;

// Tells whether the button outlived a call that may have destroyed it. FromHandlePermanent finds
// only objects attached to a handle, so a handle reused by another window does not match; pWnd is
// compared and never dereferenced.
bool IsWindowAlive(HWND hWnd, const CWnd* pWnd)
{
    return ::IsWindow(hWnd) && CWnd::FromHandlePermanent(hWnd) == pWnd;
}

// The key of the text's mnemonic: the upper-cased character after a '&' that is not the last one; 0 for none.
UINT MnemonicKeyOf(const CString& text)
{
    const int amp = text.Find(L'&');
    if (amp < 0 || amp + 1 >= text.GetLength())
        return 0;
    // CharUpperW converts a terminated string in place, hence the second element. "Save &as" gives
    // 'A', 0x41, which is also the virtual key code of that key, so the result can be compared
    // with wParam and passed to GetKeyState.
    WCHAR character[2] = {text[amp + 1], 0};
    ::CharUpperW(character);
    return UINT(character[0]);
}

// Gives null for a null name, which SetIconsFromHandles takes as a state without an image. The
// icon is looked up in the module of the running program.
HICON LoadIconSized(LPCTSTR lpszName, int cx, int cy)
{
    if (!lpszName)
        return nullptr;
    // A negative size becomes 0, and as LR_DEFAULTSIZE is not passed, 0 means the size stored in
    // the resource. A call with cx 16 and cy -1 therefore fixes the width only.
    return HICON(::LoadImageW(::GetModuleHandleW(nullptr), lpszName, IMAGE_ICON, cx < 0 ? 0 : cx, cy < 0 ? 0 : cy,
                              0));
}

// The toolkit pop-up menu's questions about the menus it shows; the parent, which owns the commands,
// answers them.
bool IsMenuQuestionToParent(UINT message)
{
    return message == CVzPopupMenuWnd::g_nMsgPrepareMenu || message == CVzPopupMenuWnd::g_nMsgPrepareOneMenuLevel ||
           message == CVzPopupMenuWnd::g_nMsgPopupNext || message == CVzPopupMenuWnd::g_nMsgPopupPrev ||
           message == CVzPopupMenuWnd::g_nMsgNotifyMenuExpanded ||
           message == CVzPopupMenuWnd::g_nMsgNotifyMenuClosed || message == CVzPopupMenuWnd::g_nMsgPopupDrawItem ||
           message == CVzPopupMenuWnd::g_nMsgPopupDrawLeftArea;
}

} // namespace

IMPLEMENT_DYNCREATE(CVzButton, CButton)

CWnd* g_pButtonPaintedIntoParent = nullptr;

// Records for all buttons together whether Alt was still down after the last click by mnemonic;
// OnPerformMnemonic sets it.
bool CVzButton::g_bMnemonicWithAlt = false;

// ---- Construction and attaching ----

CVzButton::CVzButton() : CVzAnimationSingleton(true, 0, kDefaultStepCount, kDefaultStepTime)
{
    // With tool tips enabled MFC asks OnToolHitTest about the window under the pointer, which is
    // how buttons on a tool bar get the bar's tip text.
    EnableToolTips(TRUE);
}

CVzButton::~CVzButton()
{
    // The site must forget this client before the object goes, or it would be left with a pointer
    // to a destroyed button.
    if (CVzAnimationSite* pSite = GetAnimationSite())
        pSite->RemoveAnimationClient(this, false);
    if (m_toolTip.GetSafeHwnd())
        m_toolTip.DestroyWindow();
}

void CVzButton::PreSubclassWindow()
{
    // The type and the icon flag must be read first, because BM_SETSTYLE below overwrites the type
    // bits with BS_OWNERDRAW. MFC calls this method before it puts its own window procedure in
    // place, so the messages sent here reach the system button and not WindowProc.
    const DWORD style = GetStyle();
    m_nButtonType = int(style & BS_TYPEMASK);
    m_bIconOnly = (style & BS_ICON) != 0;
    m_nIconLayoutValue = m_bIconOnly ? 1 : 0;
    // Read before the button turns owner-drawn: an owner-drawn system button keeps no check state.
    m_nCheck = int(::SendMessageW(m_hWnd, BM_GETCHECK, 0, 0));
    // The system button is owner-drawn for good; later BM_SETSTYLE only changes the remembered type.
    ::SendMessageW(m_hWnd, BM_SETSTYLE, BS_OWNERDRAW, TRUE);
    // Kept apart from m_nButtonType, which the dialog manager changes as the focus moves; painting
    // uses this value through IsDefault(true).
    m_bDefaultLook = m_nButtonType == BS_DEFPUSHBUTTON;
    // Hidden or shown, the button repaints in its own look once attached.
    PostMessage(WM_ENABLE, IsEnabledOrDesignMode() ? TRUE : FALSE);
    VzControlAnimation::Reset(*this, m_hWnd);
    ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    m_nMnemonicOptions &= ~kMnemonicIgnoreNext;
    // A button attached to an existing window already has its text here. One made by Create has
    // none yet, so WM_CREATE arms the guard again.
    ArmMnemonicGuard();
    CButton::PreSubclassWindow();
}

// A mnemonic key held while the button appears must not click it when released.
void CVzButton::ArmMnemonicGuard()
{
    if (!(m_nMnemonicOptions & kMnemonicHandled))
        return;
    CString text;
    GetWindowText(text);
    const UINT key = MnemonicKeyOf(text);
    // The high bit means that the key is down at this moment. The flag set here makes
    // OnPerformMnemonic swallow the coming release once.
    if (key && (::GetAsyncKeyState(int(key)) & 0x8000))
        m_nMnemonicOptions |= kMnemonicIgnoreNext;
}

HWND CVzButton::GetAnimationSiteWindow() const
{
    return m_hWnd;
}

// Draws the true state for a capture. Going through PaintBuffered instead would first offer the DC
// to a running animation and could capture one of its frames.
void CVzButton::RenderAnimationState(CDC& dc, const RECT&, bool, int)
{
    PaintButton(dc, false, false);
}

void CVzButton::OnPaintManagerChanged(CVzPaintManager* pTheme)
{
    // Images generated under the previous theme are dropped before the base class handles the
    // change, so that nothing it paints can pick them up.
    m_icon.DropGeneratedStateImages();
    CVzAnimationSingleton::OnPaintManagerChanged(pTheme);
}

// ---- Interfaces ----

bool CVzButton::EnsureToolTip()
{
    // The tip window is created on first need and then kept. Without a button window there is
    // nothing to attach it to, and the answer is false.
    if (m_toolTip.GetSafeHwnd())
        return true;
    return m_hWnd && m_toolTip.Create(this);
}

void CVzButton::SetTooltipText(LPCTSTR lpszText, bool bActivate)
{
    m_sTipText = lpszText ? lpszText : L"";
    // The shared menu tip window takes the text when the pointer comes; no system tool tip is needed.
    if (GetToolkitTipWnd()) {
        m_bTipActive = bActivate;
        return;
    }
    if (!EnsureToolTip())
        return;
    // The tool is added once, under the id 1; later calls find it and only change its text.
    if (m_toolTip.GetToolCount() == 0) {
        RECT rcClient;
        GetClientRect(&rcClient);
        m_toolTip.AddTool(this, m_sTipText, &rcClient, 1);
    }
    m_toolTip.UpdateTipText(m_sTipText, this, 1);
    // A width of -1 keeps the tip on one line. Setting a real maximum is what makes the system
    // control honour line breaks, so it is done only for text that contains a carriage return.
    m_toolTip.SetMaxTipWidth(-1);
    if (m_sTipText.Find(L'\r') >= 0)
        m_toolTip.SetMaxTipWidth(GetTipMaxWidth(m_sTipText));
    // Comes last because ActivateTooltip does nothing to a tip window that has no tool yet.
    ActivateTooltip(bActivate);
}

// On a tool bar the bar knows the tip text, so the question is passed on with the point and the
// button's rectangle in the bar's coordinates. The text found goes into the button's own tip.
INT_PTR CVzButton::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    auto* pBar = DYNAMIC_DOWNCAST(CVzToolControlBar, GetParent());
    if (!pBar)
        return CButton::OnToolHitTest(point, pTI);
    ::MapWindowPoints(m_hWnd, pBar->m_hWnd, &point, 1);
    TOOLINFO info = {};
    info.cbSize = sizeof(info);
    ::GetWindowRect(m_hWnd, &info.rect);
    ::MapWindowPoints(nullptr, pBar->m_hWnd, reinterpret_cast<POINT*>(&info.rect), 2);
    pBar->OnToolHitTest(point, &info);
    if (info.lpszText && info.lpszText != LPSTR_TEXTCALLBACK) {
        auto* pThis = const_cast<CVzButton*>(this);
        // A shown tip keeps its text until it goes.
        if (!m_toolTip.GetSafeHwnd() || !::IsWindowVisible(m_toolTip.m_hWnd))
            pThis->SetTooltipText(info.lpszText, true);
        // By MFC's convention the text in a hit-test answer is allocated with malloc and belongs
        // to the caller. LPSTR_TEXTCALLBACK is a marker and no pointer, so it must not get here.
        free(info.lpszText);
    }
    // Tells MFC that no tool was hit, which keeps it from showing a second tip beside the button's
    // own.
    return -1;
}

void CVzButton::ActivateTooltip(bool bActivate)
{
    // Remembered even without a system tip window, since OnMouseMove reads it before showing the
    // toolkit's tip.
    m_bTipActive = bActivate;
    if (m_toolTip.GetSafeHwnd() && m_toolTip.GetToolCount() > 0)
        m_toolTip.Activate(bActivate);
}

void CVzButton::SetIconsFromHandles(HICON hIconHover, HICON hIconNormal, HICON hIconDisabled, HICON hIconPressed)
{
    // Emptied first so that no state image of the previous set survives. Four null handles
    // therefore leave the button without an icon.
    m_icon.Empty();
    const auto takeState = [this](HICON hIcon, int nState) {
        if (!hIcon)
            return;
        CVzCmdIcon image;
        if (image.AssignFromHIcon(hIcon, false))
            m_icon.SetExplicitStateImage(nState, image.GetNormalImage());
    };
    // With both handles the normal icon is the base and the hover icon an image for that state
    // alone. With only one of them, that one becomes the base, whichever it is.
    if (hIconHover && hIconNormal) {
        m_icon.AssignFromHIcon(hIconNormal, false);
        takeState(hIconHover, CVzCmdIcon::stateHover);
    } else if (hIconHover || hIconNormal)
        m_icon.AssignFromHIcon(hIconHover ? hIconHover : hIconNormal, false);
    takeState(hIconDisabled, CVzCmdIcon::stateDisabled);
    takeState(hIconPressed, CVzCmdIcon::statePressed);
    if (m_hWnd)
        Invalidate();
}

void CVzButton::SetIconsByName(LPCTSTR lpszHover, LPCTSTR lpszNormal, LPCTSTR lpszDisabled, LPCTSTR lpszPressed,
                               int cx, int cy)
{
    SetIconsFromHandles(LoadIconSized(lpszHover, cx, cy), LoadIconSized(lpszNormal, cx, cy),
                        LoadIconSized(lpszDisabled, cx, cy), LoadIconSized(lpszPressed, cx, cy));
}

void CVzButton::SetIconsById(UINT nIdHover, UINT nIdNormal, UINT nIdDisabled, UINT nIdPressed, int cx, int cy)
{
    // An id of 0 stands for no icon and becomes a null name; MAKEINTRESOURCE(0) would be null as
    // well, but the test states the rule.
    const auto name = [](UINT nId) { return nId ? MAKEINTRESOURCEW(nId) : nullptr; };
    SetIconsByName(name(nIdHover), name(nIdNormal), name(nIdDisabled), name(nIdPressed), cx, cy);
}

// Changes one of the button's colours, given by reference. A button without a window just keeps
// the value until it is painted.
void CVzButton::SetColor(COLORREF& member, COLORREF clr)
{
    member = clr;
    if (m_hWnd)
        Invalidate();
}

// The flag lives in the window style and nowhere else, so the call has no effect before the button
// is attached.
void CVzButton::SetFlat(bool bFlat)
{
    if (!m_hWnd)
        return;
    ModifyStyle(bFlat ? 0 : BS_FLAT, bFlat ? BS_FLAT : 0, SWP_FRAMECHANGED);
    Invalidate();
}

bool CVzButton::IsFlat() const
{
    return m_hWnd && (GetStyle() & BS_FLAT) != 0;
}

bool CVzButton::GetDrawBorder() const
{
    return (m_nState & kStateBorder) != 0;
}

// Only the bit changes; the new look appears at the next paint, so a caller who needs it at once
// must invalidate the button. The other setters of state bits work the same way.
void CVzButton::SetDrawBorder(bool bSet)
{
    m_nState = bSet ? (m_nState | kStateBorder) : (m_nState & ~kStateBorder);
}

bool CVzButton::GetDrawFocusRect() const
{
    return (m_nState & kStateFocusRect) != 0;
}

void CVzButton::SetDrawFocusRect(bool bSet)
{
    m_nState = bSet ? (m_nState | kStateFocusRect) : (m_nState & ~kStateFocusRect);
}

bool CVzButton::GetMenuSelectsCommand() const
{
    return (m_nState & kStateMenuSelectsCommand) != 0;
}

// When set, an item chosen from the drop-down becomes the button's own command, and
// TrackDropDownMenu sends that command itself.
void CVzButton::SetMenuSelectsCommand(bool bSet)
{
    m_nState = bSet ? (m_nState | kStateMenuSelectsCommand) : (m_nState & ~kStateMenuSelectsCommand);
}

bool CVzButton::GetAdoptCommandLook() const
{
    return (m_nState2 & 0x01) != 0;
}

// Matters only together with GetMenuSelectsCommand: the button then also takes the text and icon
// of the chosen command.
void CVzButton::SetAdoptCommandLook(bool bSet)
{
    m_nState2 = bSet ? (m_nState2 | 0x01) : (m_nState2 & ~0x01);
}

// Asked only for tips whose text contains a carriage return; other tips stay on one line.
int CVzButton::GetTipMaxWidth(const CString&) const
{
    return kTipMaxWidth;
}

// ---- Type queries ----

int CVzButton::GetButtonType() const
{
    // Answers from the remembered type. The window's own style reads BS_OWNERDRAW once the button
    // is attached, so GetStyle cannot tell a check box from a push button.
    return m_nButtonType;
}

bool CVzButton::IsPushType() const
{
    const int type = GetButtonType();
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_USERBUTTON || type == BS_OWNERDRAW;
}

bool CVzButton::IsCheckType() const
{
    const int type = GetButtonType();
    // The range runs from 2 to 6 and covers the check boxes, the plain radio button and both
    // three-state types. BS_AUTORADIOBUTTON is 9, beyond the group box and the user button, and
    // needs its own test.
    return (type >= BS_CHECKBOX && type <= BS_AUTO3STATE) || type == BS_AUTORADIOBUTTON;
}

bool CVzButton::IsAutoType() const
{
    const int type = GetButtonType();
    return type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE || type == BS_AUTORADIOBUTTON;
}

bool CVzButton::IsTriState() const
{
    const int type = GetButtonType();
    return type == BS_3STATE || type == BS_AUTO3STATE;
}

bool CVzButton::IsDefault(bool bAtAttach) const
{
    // Painting asks for the look at attachment, so the bold font and default frame stay where they
    // were. WM_GETDLGCODE asks for the current type, which the dialog manager moves from button to
    // button with BM_SETSTYLE.
    return bAtAttach ? m_bDefaultLook : GetButtonType() == BS_DEFPUSHBUTTON;
}

bool CVzButton::IsEnabledOrDesignMode() const
{
    return m_hWnd && IsWindowEnabled();
}

bool CVzButton::HasMenu() const
{
    return m_menu.GetSafeHmenu() != nullptr;
}

// A bar that lists what does not fit on it asks its buttons to put their menus into its own.
bool CVzButton::AppendMenuToPopup(CVzPopupMenuWnd* pPopup)
{
    if (!HasMenu() || pPopup == nullptr)
        return false;
    // Bound: the bar's menu updates and delivers these commands through its own command target.
    CVzPopupMenuWnd* pSubMenu = CreateMenuFromAttached(pPopup->GetCmdTarget(), false);
    if (pSubMenu == nullptr)
        return false;
    CString strText;
    // The command's menu text is preferred. If the profile, the command or its text is missing,
    // strText stays empty and the button's displayed text is used.
    if (const LPCTSTR lpszProfile = g_CmdManager->ProfileNameFromWnd(m_hWnd))
        if (const CVzCmdItem* pItem = g_CmdManager->CmdGetPtr(lpszProfile, UINT(GetDlgCtrlID())))
            strText = pItem->m_sMenuText;
    if (strText.IsEmpty())
        GetDisplayText(strText);
    // The popup owns the sub-menu once it is inserted.
    if (!pPopup->ItemInsertSubMenu(pSubMenu, -1, strText, &m_icon)) {
        delete pSubMenu;
        return false;
    }
    return true;
}

// Builds a pop-up menu from the attached menu handle. The caller owns the result until it hands it
// to another menu or tracks it; null means that nothing was built and nothing needs freeing.
CVzPopupMenuWnd* CVzButton::CreateMenuFromAttached(HWND hWndCmdTarget, bool bUnbound)
{
    CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_InstantiateForWindow(m_hWnd, RUNTIME_CLASS(CVzPopupMenuWnd),
                                                                        reinterpret_cast<LPARAM>(this), 0);
    if (pMenu == nullptr)
        return nullptr;
    CMenu menu;
    // The CMenu only lends the handle to UpdateFromMenu. Its destructor destroys whatever is
    // attached, so without the Detach below the button's menu would be gone after the first
    // drop-down.
    menu.Attach(m_menu.GetSafeHmenu());
    const bool bBuilt = pMenu->UpdateFromMenu(hWndCmdTarget, &menu, true, true, bUnbound);
    menu.Detach();
    if (!bBuilt) {
        delete pMenu;
        return nullptr;
    }
    return pMenu;
}

// The drop-down is a toolkit pop-up menu built from the first pop-up of the attached menu, dropping from
// the button (or beside it on a docked bar) and drawn joined to it when the theme says so.
bool CVzButton::TrackDropDownMenu(bool bKeyboard)
{
    if (!HasMenu())
        return false;
    // The drop-down's commands are known in the button's own profile, bound or not.
    const LPCTSTR lpszProfile = g_CmdManager->ProfileNameFromWnd(m_hWnd);
    if (lpszProfile)
        g_CmdManager->UpdateFromMenuHandle(lpszProfile, m_menu.GetSafeHmenu(), false, true, true);
    DWORD dwFlags = m_nMenuTrackFlags;
    // The first docked bar up the chain sets the side; the command target is the frame above all bars
    // (a floating bar's mini frame stands for its parent frame), where the commands are handled.
    CWnd* pTarget = GetParent();
    bool bAligned = false;
    // Climbs through nested bars, since a docked bar sits in a dock bar that is a control bar too.
    // pTarget moves up before the test, so continue cannot loop on the same bar, and bAligned
    // keeps an outer bar from overriding the side.
    while (pTarget && pTarget->IsKindOf(RUNTIME_CLASS(CControlBar))) {
        auto* pBar = static_cast<CControlBar*>(pTarget);
        pTarget = pTarget->GetParent();
        if (bAligned || !pBar->m_pDockBar)
            continue;
        bAligned = true;
        DWORD dwAlign = CVzPopupMenuWnd::kAlignBelow;
        // The menu opens away from the frame's edge: from a bar docked on the left it drops to the
        // right of the button, from one at the bottom it opens upwards. Top and other ids keep the
        // side below.
        switch (pBar->m_pDockBar->GetDlgCtrlID()) {
        case AFX_IDW_DOCKBAR_LEFT:
            dwAlign = CVzPopupMenuWnd::kAlignRight;
            break;
        case AFX_IDW_DOCKBAR_RIGHT:
            dwAlign = CVzPopupMenuWnd::kAlignLeft;
            break;
        case AFX_IDW_DOCKBAR_BOTTOM:
            dwAlign = CVzPopupMenuWnd::kAlignAbove;
            break;
        default:
            break;
        }
        dwFlags = (dwFlags & ~CVzPopupMenuWnd::TPMX_ALIGN_MASK) | dwAlign;
    }
    if (pTarget && pTarget->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)) && pTarget->GetParentFrame())
        pTarget = pTarget->GetParentFrame();
    // If the chain ends without a window above the bars, the direct parent receives the commands.
    const HWND hWndTarget = pTarget ? pTarget->GetSafeHwnd() : GetParent()->GetSafeHwnd();
    CVzPopupMenuWnd* pMenu = CreateMenuFromAttached(hWndTarget, m_bMenuUnbound);
    if (!pMenu)
        return false;
    pMenu->SetLeftAreaWidth(m_nMenuLeftAreaWidth);

    SetFocus();
    dwFlags |= CVzPopupMenuWnd::TPMX_COMBINE_ASK | (bKeyboard ? CVzPopupMenuWnd::TPMX_SELECT_FIRST : 0);
    const bool bSelectsCommand = GetMenuSelectsCommand();
    // The call has to wait for the choice, because nChosen is read right after it, and the menu
    // must not send the command, because the button does so below under its new id.
    if (bSelectsCommand)
        dwFlags |= CVzPopupMenuWnd::TPMX_MODAL | CVzPopupMenuWnd::TPMX_NO_DELIVERY;
    RECT rcButton;
    GetWindowRect(&rcButton);
    // Saved because the button may be destroyed while the menu is open; the member could then no
    // longer be trusted to name the window that was clicked.
    const HWND hWnd = m_hWnd;
    UINT nChosen = 0;
    // The anchor point is the middle of the button: edges at 100 and 180 give an x of 140. The
    // rectangle goes along as the area to leave free, and PaintIntoMenuCallback gets this object
    // back through the cookie.
    if (!pMenu->TrackPopupMenuEx(dwFlags, (rcButton.left + rcButton.right) / 2, (rcButton.top + rcButton.bottom) / 2,
                                 &rcButton, reinterpret_cast<LPARAM>(this), PaintIntoMenuCallback, &nChosen, true))
        return false;
    // Without command selection there is nothing left to do here, and nChosen stays 0 when the
    // menu closes without a choice.
    if (!bSelectsCommand || nChosen == 0 || !::IsWindow(hWnd))
        return true;
    // The chosen command replaces the button's control id, so a later click on the main part of a
    // split button sends the same command again.
    SetDlgCtrlID(int(nChosen));
    if (GetAdoptCommandLook() && lpszProfile) {
        if (CVzCmdItem* pItem = g_CmdManager->CmdGetPtr(lpszProfile, nChosen)) {
            // The shorter tool bar text is taken if the command has one, otherwise its menu text.
            SetWindowText(pItem->m_sToolbarText.IsEmpty() ? pItem->m_sMenuText : pItem->m_sToolbarText);
            CVzCmdIcon* pIcon = g_CmdManager->CmdGetIconPtr(lpszProfile, nChosen);
            // A command without an icon passes null handles only, which removes the icon of the
            // command chosen before.
            SetIconsFromHandles(nullptr, pIcon && !pIcon->IsEmpty() ? pIcon->CreateHIcon(false) : nullptr, nullptr,
                                nullptr);
        }
    }
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(nChosen, BN_CLICKED), reinterpret_cast<LPARAM>(hWnd));
    Invalidate();
    return true;
}

void CVzButton::PaintIntoMenuCallback(LPARAM lCookie, CDC& dc, CVzPopupBaseWnd* pPopup, const RECT& rcExclude,
                                      int nCombineSide)
{
    auto* pButton = reinterpret_cast<CVzButton*>(lCookie);
    if (!pButton || !pButton->GetSafeHwnd() || !pPopup || !pPopup->GetSafeHwnd())
        return;
    // The button paints itself at its place on the screen, in the menu's coordinates.
    RECT rc = rcExclude;
    // With the button at (300, 200) on the screen and the menu's client origin at (290, 190), the
    // rectangle now starts at (10, 10). Moving the viewport origin there lets PaintButton draw
    // from (0, 0) as in its own window.
    pPopup->ScreenToClient(&rc);
    const int nSaved = dc.SaveDC();
    dc.SetViewportOrg(rc.left, rc.top);
    // Clips in the shifted coordinates, so it must follow SetViewportOrg. The button then cannot
    // paint over the rest of the menu.
    dc.IntersectClipRect(0, 0, rc.right - rc.left, rc.bottom - rc.top);
    pButton->PaintButton(dc, true, true);
    dc.RestoreDC(nSaved);
}

// ---- Window procedure ----

BEGIN_MESSAGE_MAP(CVzButton, CButton)
    ON_WM_CAPTURECHANGED()
    ON_WM_SETCURSOR()
    ON_WM_KILLFOCUS()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_ENABLE()
    ON_WM_CANCELMODE()
    ON_WM_SIZE()
    ON_WM_ACTIVATEAPP()
END_MESSAGE_MAP()

LRESULT CVzButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == CVzControlBar::g_nMsgPutToPopupMenu)
        return AppendMenuToPopup(reinterpret_cast<CVzPopupMenuWnd*>(wParam)) ? 1 : 0;
    // A tool bar moving from menu to menu hands the tracking on to the button on it.
    if (message == CVzToolControlBar::g_nMsgContinueTrackMenu) {
        // A nonzero lParam means that the keyboard moved the tracking on, and the new menu opens
        // with its first item selected.
        TrackDropDownMenu(lParam != 0);
        return 1;
    }
    if (IsMenuQuestionToParent(message)) {
        const HWND hWndParent = ::GetParent(m_hWnd);
        return hWndParent ? ::SendMessage(hWndParent, message, wParam, lParam) : 0;
    }
    switch (message) {
    case BM_GETCHECK:
        // The check state lives in m_nCheck: 0 for clear, 1 for checked and 2 for undetermined.
        // The system button is never asked for it after attachment.
        return m_nCheck;
    case BM_SETCHECK:
        m_nCheck = int(wParam);
        Invalidate();
        return 0;
    case BM_SETSTYLE:
        // The message ends here and does not reach the system button, which would give up being
        // owner-drawn and paint itself.
        m_nButtonType = int(wParam & BS_TYPEMASK);
        Invalidate();
        return 0;
    case BM_CLICK:
        // The system's click simulates a press at the client origin, which the cursor-driven press
        // does not take for one: programs and the dialog manager's mnemonics click through here. The
        // dialog manager clicks while the mnemonic key is down; its release must not click again.
        if (IsEnabledOrDesignMode() && IsWindowVisible()) {
            CString text;
            GetDisplayText(text);
            const UINT key = MnemonicKeyOf(text);
            if (key && (::GetKeyState(int(key)) & 0x8000))
                m_nMnemonicOptions |= kMnemonicIgnoreNext;
            // The click always counts as one on the main part, so on a split button it sends the
            // command instead of opening the menu.
            OnClicked(true, false);
        }
        return 0;
    case WM_UPDATEUISTATE:
        // Kept from the system button, which would otherwise react to a change of the keyboard
        // cues by itself.
        return 0;
    case WM_CREATE: {
        // A button made by Create gets its text only now, after it was attached.
        const LRESULT result = CButton::WindowProc(message, wParam, lParam);
        ArmMnemonicGuard();
        return result;
    }
    case WM_GETDLGCODE:
        // The dialog manager uses these codes to move the default button with the focus. Check
        // types leave out DLGC_UNDEFPUSHBUTTON, so they are not offered as the default.
        if (IsDefault(false))
            return DLGC_DEFPUSHBUTTON;
        return DLGC_BUTTON | (IsCheckType() ? 0 : DLGC_UNDEFPUSHBUTTON);
    case WM_TIMER: {
        LRESULT result = 0;
        // Takes only timer messages of the animation; other timers go on to the base class.
        if (FilterAnimationTimerMessage(result, m_hWnd, message, wParam, lParam))
            return result;
        break;
    }
    case WM_MOUSEMOVE:
        // While a menu of a tool bar is open, moving onto a button on a tool bar opens its menu instead,
        // as moving along a menu bar does.
        if (CVzToolControlBar::g_bMenuTracking && DYNAMIC_DOWNCAST(CVzToolControlBar, GetParent())) {
            TrackDropDownMenu(false);
            return 0;
        }
        break;
    case WM_PRINT:
    case WM_PRINTCLIENT:
        if (CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam))) {
            // A child is printed by its parent printing its children into the parent's own DC.
            CWnd* pOuter = g_pButtonPaintedIntoParent;
            // The previous pointer is put back after painting, so that a print started within
            // another one leaves the outer value intact.
            if (GetStyle() & WS_CHILD)
                g_pButtonPaintedIntoParent = this;
            PaintBuffered(*pDC, false, false);
            g_pButtonPaintedIntoParent = pOuter;
        }
        return 1;
    case WM_NOTIFY: {
        const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
        // Raises the tip among the windows of its group as it appears, without moving, resizing or
        // activating it.
        if (pHdr && m_toolTip.GetSafeHwnd() && pHdr->hwndFrom == m_toolTip.m_hWnd && pHdr->code == TTN_SHOW)
            ::SetWindowPos(m_toolTip.m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        break;
    }
    default:
        break;
    }
    return CButton::WindowProc(message, wParam, lParam);
}

// Lets the system button process the message first and then asks for a repaint, so its own drawing
// does not stay visible. Default() in the handlers leads here too, so they get the same repaint.
LRESULT CVzButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CButton::DefWindowProc(message, wParam, lParam);
    switch (message) {
    case WM_SETTEXT:
        // New text can mean a new mnemonic, so a release still awaited for the old key is
        // forgotten.
        m_nMnemonicOptions &= ~kMnemonicIgnoreNext;
        [[fallthrough]];
    case WM_SIZE:
    case WM_WINDOWPOSCHANGED:
    case WM_ENABLE:
    case BM_SETSTATE:
    case BM_SETIMAGE:
    case WM_LBUTTONDBLCLK:
        // The window may have been destroyed while the message was processed.
        if (::IsWindow(m_hWnd))
            Invalidate();
        break;
    default:
        break;
    }
    return result;
}

BOOL CVzButton::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_hCursor) {
        ::SetCursor(m_hCursor);
        return TRUE;
    }
    return CButton::OnSetCursor(pWnd, nHitTest, message);
}

BOOL CVzButton::OnEraseBkgnd(CDC*)
{
    // Claims the background as erased. PaintPushLook draws it together with the button, and a
    // separate erase before that would flicker.
    return TRUE;
}

void CVzButton::OnEnable(BOOL)
{
    Default();
    // Stopped before painting, because PaintBuffered would otherwise show a frame between the old
    // looks instead of the new state.
    StopAnimation(this);
    // A hidden button has nothing to show at once: being shown paints it whole. Pages set their
    // buttons' states while hidden, dozens of buttons as a page is made.
    if (!IsWindowVisible())
        return;
    CClientDC dc(this);
    PaintBuffered(dc, false, false);
}

void CVzButton::OnSize(UINT, int, int)
{
    // Both captured looks have the old size and would not fit the new client area.
    VzControlAnimation::Reset(*this, m_hWnd);
    Default();
}

// ---- Mouse ----

void CVzButton::ChangeState(BYTE nSet, BYTE nClear, int nType)
{
    const BYTE newState = BYTE((m_nState | nSet) & ~nClear);
    if (newState != m_nState)
        VzControlAnimation::AnimateChange(*this, m_hWnd, nType, [this, newState] { m_nState = newState; });
}

void CVzButton::CalcPartRects(RECT& rcMain, RECT& rcDropDown) const
{
    GetClientRect(&rcMain);
    rcDropDown = {};
    if (m_nState & kStateSplit) {
        rcDropDown = rcMain;
        // Assigns from right to left, so both parts share one edge. If the drop-down part were 12
        // wide, a client width of 100 would give a main part from 0 to 88 and a drop-down from 88
        // to 100. Without the split bit the empty rectangle is never hit.
        rcDropDown.left = rcMain.right = rcMain.right - kDropDownPartWidth;
    }
}

int CVzButton::GetCursorPart() const
{
    POINT pt;
    // Uses the real pointer position and not the message's point. While the mouse is captured,
    // messages also come from outside, and WindowFromPoint leaves out spots where another window
    // covers the button.
    if (!m_hWnd || !::GetCursorPos(&pt) || ::WindowFromPoint(pt) != m_hWnd)
        return kPartNone;
    ScreenToClient(&pt);
    RECT rcMain, rcDropDown;
    CalcPartRects(rcMain, rcDropDown);
    if (::PtInRect(&rcDropDown, pt))
        return kPartDropDown;
    return ::PtInRect(&rcMain, pt) ? kPartMain : kPartNone;
}

void CVzButton::OnPressStart()
{
    const int part = GetCursorPart();
    if (part == kPartNone)
        return;
    // Set before the state changes, since the capture of the new look paints the button and needs
    // to know which half is pressed.
    m_nPressedPart = part;
    ChangeState(kStateHover | kStatePushed | kStateTracking, 0, kAnimToPressed);
    SetMouseCapture(m_hWnd);
    Invalidate();
}

void CVzButton::OnLButtonDown(UINT, CPoint)
{
    // While Space holds the button down the mouse is ignored, so the two kinds of press cannot
    // mix.
    if (m_nState & kStateSpace)
        return;
    Default();
    // A press on a button of an inactive document window activates that window first; it may close the
    // button's window on the way.
    const HWND hWnd = m_hWnd;
    if (IsWindowEnabled())
        if (auto* pChild = DYNAMIC_DOWNCAST(CMDIChildWnd, GetParentFrame()))
            if (CMDIFrameWnd* pFrame = pChild->GetMDIFrame())
                if (pFrame->MDIGetActive() != pChild)
                    pChild->MDIActivate();
    if (IsWindowAlive(hWnd, this))
        OnPressStart();
}

void CVzButton::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // The second press of a quick pair arrives as a double click; treating it as a press makes
    // every fast click count.
    OnLButtonDown(nFlags, point);
}

void CVzButton::OnMouseMove(UINT nFlags, CPoint)
{
    if (m_nState & kStateSpace)
        return;
    Default();
    const bool tracking = (m_nState & kStateTracking) != 0;
    const int part = GetCursorPart();
    // During a press only the part where it began counts as inside. Dragging from the main part of
    // a split button onto its arrow therefore takes the pressed look away.
    const bool inside = (tracking ? part == m_nPressedPart : part != kPartNone) && VzControlState::CanTrackMouse(this);
    if (inside) {
        // The capture keeps move messages coming after the pointer has left, which is the only way
        // the hover look ends.
        if (::GetCapture() != m_hWnd)
            SetMouseCapture(m_hWnd);
        // Further moves inside stop here, so the repaint and the tip below happen once for each
        // entry.
        if (m_nState & kStateHover)
            return;
        // Coming back to the pressed part with the mouse button still held presses it again.
        const bool pushed = tracking && (nFlags & MK_LBUTTON);
        ChangeState(BYTE(kStateHover | (pushed ? kStatePushed : 0)), 0, pushed ? kAnimToPressed : kAnimToHover);
    } else {
        const bool wasPushed = (m_nState & kStatePushed) != 0;
        ChangeState(0, kStateHover | kStatePushed, wasPushed ? kAnimFromPressed : kAnimToNormal);
        // A press in progress keeps the capture, so that a release outside the button is still
        // received and ends it.
        if (!tracking && ::GetCapture() == m_hWnd)
            ::ReleaseCapture();
    }
    if (!::IsWindow(m_hWnd))
        return;
    Invalidate();
    CVzPopupMenuTipWnd* pTip = GetToolkitTipWnd();
    if (inside && pTip && m_bTipActive && !m_sTipText.IsEmpty() && !CVzPopupMenuWnd::stat_IsTopMenuOpen()) {
        RECT rcWindow;
        GetWindowRect(&rcWindow);
        ShowToolkitTip(pTip, rcWindow);
    }
}

CVzPopupMenuTipWnd* CVzButton::GetToolkitTipWnd()
{
    // A shape kind of 0 selects the system tool tip for this button; other values select the tip
    // window shared with the menus.
    return m_nTipShapeKind != 0 ? CVzPopupMenuWnd::GetSite().GetTipWnd() : nullptr;
}

void CVzButton::ShowToolkitTip(CVzPopupMenuTipWnd* pTip, const RECT& rcTarget)
{
    pTip->SetText(m_sTipText);
    pTip->SetShapeKind(m_nTipShapeKind);
    HDWP hDwp = nullptr;
    pTip->Show(m_hWnd, rcTarget, false, &hDwp);
}

void CVzButton::OnLButtonUp(UINT, CPoint)
{
    if (m_nState & kStateSpace)
        return;
    // These values are read before anything is reset. ReleaseCapture below leads through
    // OnCaptureChanged to WM_CANCELMODE, which clears the state and the pressed part.
    const bool wasPushed = (m_nState & kStatePushed) != 0, wasTracking = (m_nState & kStateTracking) != 0;
    const int pressedPart = m_nPressedPart;
    const bool click = wasPushed && wasTracking && GetCursorPart() == pressedPart;
    m_nPressedPart = kPartNone;
    ChangeState(0, kStateHover | kStatePushed | kStateTracking,
                (wasPushed || wasTracking) ? kAnimFromPressed : kAnimToNormal);
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    Invalidate();
    // Comes after the state and the capture are settled, because the click may open a menu or
    // destroy the button. A press that started on the arrow and ended there opens the menu of a
    // split button.
    if (click && IsEnabledOrDesignMode() && IsWindowVisible())
        OnClicked(false, (m_nState & kStateSplit) && pressedPart == kPartDropDown);
}

void CVzButton::OnCancelMode()
{
    Default();
    // Releasing the capture sends this message once more through OnCaptureChanged. The capture is
    // gone by then, so the nested call does not repeat it, and the outer one finds the state
    // already cleared.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    const bool wasPushed = (m_nState & kStatePushed) != 0;
    m_nPressedPart = kPartNone;
    ChangeState(0, kTransientStateBits, wasPushed ? kAnimFromPressed : kAnimToNormal);
    Invalidate();
}

void CVzButton::OnCaptureChanged(CWnd*)
{
    // Taking the capture again while already holding it changes nothing and must not cancel the
    // press.
    if (::GetCapture() != m_hWnd)
        SendMessage(WM_CANCELMODE);
}

void CVzButton::OnKillFocus(CWnd* pNewWnd)
{
    CButton::OnKillFocus(pNewWnd);
    // A Space press ends with the focus, since the key's release will go to another window and
    // would leave the button pressed.
    SendMessage(WM_CANCELMODE);
}

void CVzButton::OnActivateApp(BOOL bActive, DWORD dwThreadID)
{
    CButton::OnActivateApp(bActive, dwThreadID);
    if (!bActive)
        SendMessage(WM_CANCELMODE);
}

// ---- Keyboard and mnemonics ----

BOOL CVzButton::PreTranslateMessage(MSG* pMsg)
{
    // The system tool tip serves only buttons that do not use the toolkit's tip window.
    if (!CVzPopupMenuWnd::stat_IsTopMenuOpen() && !GetToolkitTipWnd() && EnsureToolTip())
        m_toolTip.RelayEvent(pMsg);
    const UINT message = pMsg->message;
    const bool keyMessage = message >= WM_KEYFIRST && message <= WM_KEYLAST;
    if (keyMessage && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_SPACE)) {
        // A disabled or hidden button consumes both keys without a click.
        if (!IsWindowEnabled() || !IsWindowVisible())
            return TRUE;
        const bool enter = pMsg->wParam == VK_RETURN;
        if (enter && message == WM_KEYDOWN) {
            // An automatic radio button with the focus leaves Enter to the dialog's default button.
            if (GetButtonType() == BS_AUTORADIOBUTTON && ::GetFocus() == m_hWnd)
                return CButton::PreTranslateMessage(pMsg);
            // Enter clicks as the key goes down, while Space clicks on its release.
            OnClicked(true, false);
            return TRUE;
        }
        if (!enter && message == WM_KEYDOWN) {
            // A held key repeats WM_KEYDOWN; the tracking bit lets only the first one start the
            // press.
            if (!(m_nState & kStateTracking)) {
                ChangeState(kStatePushed | kStateTracking | kStateSpace, 0, kAnimToPressed);
                Invalidate();
            }
            return TRUE;
        }
        if (!enter && message == WM_KEYUP) {
            // Cleared before the click, because OnClicked may run a menu or destroy the button.
            ChangeState(0, kTransientStateBits, kAnimFromPressed);
            Invalidate();
            OnClicked(true, false);
            return TRUE;
        }
        // The other messages of the two keys, such as the release of Enter, are consumed so that
        // they cause no second action.
        return TRUE;
    }
    // The mnemonic acts on the release of its key, which is why the guards elsewhere set a flag
    // for the next release.
    if ((m_nMnemonicOptions & kMnemonicHandled) && (message == WM_KEYUP || message == WM_SYSKEYUP) &&
        IsMnemonicKey(UINT(pMsg->wParam), true) && OnPerformMnemonic(true))
        return TRUE;
    return CButton::PreTranslateMessage(pMsg);
}

bool CVzButton::IsMnemonicKey(UINT nVirtualKey, bool bCheckAncestors) const
{
    if (!(m_nMnemonicOptions & kMnemonicHandled) || !::IsWindow(m_hWnd))
        return false;
    if (bCheckAncestors && (!IsWindowVisible() || !IsWindowEnabled()))
        return false;
    // Shift and Ctrl rule the mnemonic out; Alt does not.
    if ((::GetKeyState(VK_SHIFT) & 0x8000) || (::GetKeyState(VK_CONTROL) & 0x8000))
        return false;
    CString text;
    // An icon-only button with an icon has no displayed text and so no mnemonic, even if its
    // window text contains a '&'.
    GetDisplayText(text);
    const UINT key = MnemonicKeyOf(text);
    if (!key || key != nVirtualKey)
        return false;
    return !bCheckAncestors || VzControlState::IsReachable(this);
}

bool CVzButton::OnPerformMnemonic(bool bCheckAncestors)
{
    if (m_nMnemonicOptions & kMnemonicIgnoreNext) {
        // Swallows a single release and reports it as handled; the next use of the key clicks
        // normally.
        m_nMnemonicOptions &= ~kMnemonicIgnoreNext;
        return true;
    }
    if (bCheckAncestors && !VzControlState::IsReachable(this))
        return false;
    if (!IsAnimationBlocked()) {
        // Shows a short press before the click. UpdateWindow paints what is pending at once, and
        // the bit is then cleared directly, so that no second animation starts before the command
        // runs.
        ChangeState(kStatePushed, 0, kAnimToPressed);
        UpdateWindow();
        m_nState &= ~kStatePushed;
    }
    const HWND hWnd = m_hWnd;
    // An option decides whether the mnemonic of a split button opens its menu or sends the
    // command.
    OnClicked(true, (m_nMnemonicOptions & kMnemonicDropDown) != 0);
    if (IsWindowAlive(hWnd, this)) {
        StopAnimation(this);
        FinishAnimationSteps(kAnimToHover);
        Invalidate();
        g_bMnemonicWithAlt = ::GetKeyState(VK_MENU) < 0;
    }
    return true;
}

// ---- Clicks ----

void CVzButton::NotifyParentClicked()
{
    // Sends the notice in the system button's form. BN_CLICKED is 0, so an id of 1001 gives a
    // wParam of 1001. SendMessage returns after the parent's handler, which may have destroyed the
    // button.
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), reinterpret_cast<LPARAM>(m_hWnd));
}

void CVzButton::OnClicked(bool bKeyboard, bool bDropDownPart)
{
    if (!GetParent())
        return;
    const HWND hWnd = m_hWnd;
    if (IsCheckType()) {
        // An automatic three-state box goes from 0 to 1 to 2 and back to 0; an automatic check box
        // alternates between 0 and 1.
        const int next = IsAutoType() ? (m_nCheck + 1) % (IsTriState() ? 3 : 2) : (m_nCheck ? 0 : 1);
        // Set before the parent is told, so that a handler reading BM_GETCHECK sees the new state.
        SendMessage(BM_SETCHECK, WPARAM(next));
        NotifyParentClicked();
    } else if (IsPushType()) {
        const bool split = (m_nState & kStateSplit) != 0;
        // Without a split the whole button belongs to the menu; with one only the arrow does.
        const bool menuPart = !split || bDropDownPart;
        if (menuPart && TrackDropDownMenu(bKeyboard))
            return;
        // A click meant for a menu sends no command even if the menu could not be opened. The main
        // part of a split button and a button without a menu do send it.
        if (!(HasMenu() && menuPart))
            NotifyParentClicked();
    }
    if (IsWindowAlive(hWnd, this))
        Invalidate();
}

// ---- Painting ----

void CVzButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC))
        PaintBuffered(*pDC, false, false);
}

void CVzButton::OnPaint()
{
    const int type = GetButtonType();
    // For these types Default() makes the owner-drawn system button send WM_DRAWITEM to the
    // parent, and MFC reflects it to DrawItem. The other types are painted here directly.
    if (type == BS_OWNERDRAW || type == BS_USERBUTTON) {
        Default();
        return;
    }
    CPaintDC dc(this);
    PaintBuffered(dc, false, false);
}

void CVzButton::PaintBuffered(CDC& dc, bool bInMenu, bool bMirror)
{
    // While an animation runs its frame is the whole painting, and the button's own state is not
    // drawn.
    if (PaintAnimationFrame(dc))
        return;
    RECT rcClient;
    GetClientRect(&rcClient);
    CVzMemoryDC buffer(&dc, &rcClient);
    PaintButton(buffer, bInMenu, bMirror);
}

void CVzButton::GetDisplayText(CString& sText) const
{
    sText.Empty();
    // An icon-only button that has no icon yet falls back to its window text, so it is not left
    // blank.
    if (m_bIconOnly && !m_icon.IsEmpty())
        return;
    GetWindowText(sText);
}

HFONT CVzButton::QueryFont() const
{
    return VzControlPaint::QueryWindowFont(this);
}

void CVzButton::GetTextMargins(RECT& rcMargins) const
{
    rcMargins = {1, 1, 1, 1};
}

int CVzButton::GetTextAlignment() const
{
    const DWORD style = GetStyle();
    int horz = 1;
    if ((style & BS_CENTER) == BS_RIGHT)
        horz = 2;
    else if ((style & BS_CENTER) == BS_LEFT)
        horz = 0;
    // Adds a horizontal code, 0 for left, 1 for centre and 2 for right, to a vertical one of 4, 8
    // or 0x10. Right and top give 6; a style without alignment bits gives 1 + 8 = 9, centred both
    // ways.
    return horz + VerticalAlignmentCode(style);
}

int CVzButton::VerticalAlignmentCode(DWORD dwStyle)
{
    if ((dwStyle & BS_VCENTER) == BS_TOP)
        return 4;
    return (dwStyle & BS_VCENTER) == BS_BOTTOM ? 0x10 : 8;
}

int CVzButton::GetIconTextLayout() const
{
    // A negative value leaves the choice to PaintPushLook, which centres an icon without text and
    // otherwise puts it beside the text.
    return m_nIconTextLayout;
}

void CVzButton::GetFirstInsets(RECT& rcInsets) const
{
    rcInsets = m_rcFirstInsets;
}

void CVzButton::GetSecondInsets(RECT& rcInsets) const
{
    rcInsets = m_rcSecondInsets;
}

bool CVzButton::IsOnControlBar() const
{
    const CWnd* pParent = GetParent();
    return pParent && pParent->IsKindOf(RUNTIME_CLASS(CControlBar));
}

bool CVzButton::IsHoverShown() const
{
    // The bit may still be set while a menu is open; only its display is suppressed.
    return (m_nState & kStateHover) != 0 && !CVzPopupMenuWnd::stat_IsTopMenuOpen();
}

void CVzButton::PaintStaticBackground(CDC& dc, const RECT& rect)
{
    if (CVzPaintManager* pTheme = GetBridgePaintManager())
        VzControlPaint::PaintBackground(*pTheme, dc, this, rect, m_clrBackground);
}

void CVzButton::PaintButton(CDC& dc, bool bInMenu, bool bMirror)
{
    PaintPushLook(dc, bInMenu, bMirror, IsCheckType());
}

// Gathers the state, font, margins and colours into one record and lets the theme draw it. Without
// a theme or a window it paints nothing.
void CVzButton::PaintPushLook(CDC& dc, bool bInMenu, bool bMirror, bool bCheckLook)
{
    CVzPaintManager* pTheme = GetBridgePaintManager();
    if (!pTheme || !m_hWnd)
        return;
    RECT rcClient;
    GetClientRect(&rcClient);
    CString text;
    GetDisplayText(text);
    bool focus = ::GetFocus() == m_hWnd && GetDrawFocusRect();
    bool pushed = (m_nState & kStatePushed) != 0;
    bool flat = IsFlat();
    const bool enabled = IsEnabledOrDesignMode();
    const bool hover = IsHoverShown();
    CVzCmdIcon substitute;
    CVzCmdIcon* pIcon = &m_icon;
    if (bCheckLook) {
        // A push-like check type shows its state by looking pressed and needs no box.
        if (GetStyle() & BS_PUSHLIKE)
            pushed = pushed || m_nCheck != 0;
        else {
            focus = false;
            flat = true;
            if (m_icon.IsEmpty()) {
                // The box state as an icon of its own, for this paint only.
                const COLORREF glyph = pTheme->ColorByIndex(COLOR_BTNTEXT);
                const bool radio = GetButtonType() == BS_RADIOBUTTON || GetButtonType() == BS_AUTORADIOBUTTON;
                if (m_nCheck == 1 && radio)
                    substitute.CreateRoundBulletIcon(pTheme, glyph, COLORREF(-1), kSubstituteIconWidth,
                                                     kSubstituteIconHeight);
                else if (m_nCheck == 1)
                    substitute.CreateCheckMarkIcon(pTheme, glyph, COLORREF(-1), kSubstituteIconWidth,
                                                   kSubstituteIconHeight);
                else if (m_nCheck == 2)
                    substitute.CreateSquareBulletIcon(pTheme, glyph, COLORREF(-1), kSubstituteIconWidth,
                                                      kSubstituteIconHeight);
                else
                    substitute.CreateBlankIcon(pTheme, COLORREF(-1), kSubstituteIconWidth, kSubstituteIconHeight);
                // The substitute must live until PaintPushButton returns, which is why it is
                // declared at the top of the method. An unchecked box gets a blank icon of the
                // same size, so the text does not shift when the state changes.
                pIcon = &substitute;
            } else
                pushed = pushed || m_nCheck != 0;
        }
    }
    // Comes after the check handling so that the bar's rule wins: buttons on a bar are flat and
    // show no focus.
    if (IsOnControlBar()) {
        focus = false;
        flat = true;
    }
    // With this option what is already in the DC stays, and the theme is told below to draw
    // transparently. Otherwise a hovered or pressed button gets a solid fill, and a resting one
    // may let the parent's background through.
    if (m_bKeepBackground)
        ;
    else if (hover || pushed || !pTheme->QueryBackgroundTransparency(this, 0))
        dc.FillSolidRect(&rcClient, m_clrBackground != COLORREF(-1)
                                        ? m_clrBackground
                                        : pTheme->ColorByIndex(VzControlPaint::kFaceColorId));
    else
        PaintStaticBackground(dc, rcClient);
    // Must outlive the call of PaintPushButton, since its destructor deletes a copied font that
    // the record below refers to.
    const VzControlPaint::CPaintFont font(*pTheme, this, QueryFont(), IsDefault(true));
    const bool split = (m_nState & kStateSplit) != 0;
    // Only one half of a split button looks pressed: when the arrow is, the main part is passed as
    // not pushed.
    const bool dropDownPressed = split && m_nPressedPart == kPartDropDown && pushed;
    // Painted into its drop-down menu, the button stands on the menu's painting: the theme draws it
    // transparently instead of asking the button's parent for a background.
    CVzPaintManager::PAINTPUSHBUTTONDATA data(
        this, true, rcClient, text, pIcon->IsEmpty() ? nullptr : pIcon, flat, hover,
        pushed && !dropDownPressed, false, enabled, GetDrawBorder(), focus, IsDefault(true),
        GetTextAlignment(), font.Get(), HasMenu(), UINT(GetDlgCtrlID()), bInMenu || m_bKeepBackground);
    data.m_bPushedDropDown = dropDownPressed;
    data.m_bSeparatedDropDown = split;
    data.m_bChecked = m_nCheck != 0;
    GetTextMargins(data.m_rcTextMargins);
    GetFirstInsets(data.m_rcContentMargins);
    GetSecondInsets(data.m_rcIconMargins);
    const int nLayout = GetIconTextLayout();
    data.m_nIconAlignment = nLayout >= 0     ? nLayout
                            : text.IsEmpty() ? kLayoutIconCentred
                                             : kLayoutIconBesideText;
    data.m_nFocusMode = m_nIconLayoutValue;
    data.m_clrForceBk = m_clrBackground;
    data.m_clrForceTextDisabled = m_clrTextDisabled;
    data.m_clrForceTextNormal = m_clrTextNormal;
    data.m_clrForceTextHover = m_clrTextHover;
    data.m_clrForceTextPressed = m_clrTextPressed;
    // A window with this style already gets a mirrored DC from the system. Mirroring is asked for
    // only by PaintIntoMenuCallback, where the button draws into the menu's DC.
    data.m_bRightToLeft = bMirror && (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    data.m_bMultiLineText = (GetStyle() & BS_MULTILINE) != 0;
    pTheme->PaintPushButton(dc, data);
}
