// CVzBarTextFieldButton, in sections: construction; field text and width; geometry and layout;
// painting; mouse; menu tracking; overflow menu and animation. Editing, the drop-down list and the context
// menu live in VzBarTextFieldButtonEdit.cpp, VzBarTextFieldButtonList.cpp and
// VzBarTextFieldButtonContextMenu.cpp.
#include "toolkit/pickers/toolfields/VzBarTextFieldButton.h"

#include <algorithm>

#include "toolkit/pickers/toolfields/VzBarTextFieldInPlaceEditWnd.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/bars/commandbars/VzMenuControlBar.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/menus/notify/VzPopupMenuNotifications.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"

// Shows a text field inside a tool bar and turns mouse, keyboard and customize actions into
// editing or a drop-down. The customize site, when the live bar has one, supplies the text, judges
// changes and receives them; without it the field's own string counts. GetTextRect is the common
// ground of layout, painting, hit tests and the placing of the hosted control. One pair of static
// pointers serves all fields, so a single editor is tracked at a time. A field in the plain-button
// state leaves layout, painting and clicks to the base class.
IMPLEMENT_DYNCREATE(CVzBarTextFieldButton, CVzBarButton)

const TCHAR CVzBarTextFieldButton::kMeasureText[] =
    _T("AaBbCcDdEeFfGgHhIiJjKkLlMmNnOoPpQqRrSsTtUuVvWwXxYyZz0123456789;[]{}\\/=+-_*&^%$#@!~");
CVzBarTextFieldButton* CVzBarTextFieldButton::g_pEditingField = nullptr;
CVzBarTextFieldButton::CInPlaceEditWnd* CVzBarTextFieldButton::g_pEditWnd = nullptr;

namespace {
// Draw-text flags of the field's text: one line, no prefix processing.
constexpr UINT kFieldTextFlags = DT_SINGLELINE | DT_NOPREFIX;
} // namespace

// ---- Construction ----

CVzBarTextFieldButton::CVzBarTextFieldButton(bool bComboField, int nFieldWidth, CVzToolControlBar* pBar,
                                             UINT nCmdId, DWORD dwStyle)
    : CVzBarButton(pBar, nCmdId, dwStyle), m_nFieldWidth(nFieldWidth),
      m_nFieldOptions(bComboField ? kOptComboMode : 0)
{
}

CVzBarTextFieldButton::~CVzBarTextFieldButton()
{
    // A pointer left behind would be dangling, and a later field at the same address would seem to
    // be editing.
    if (g_pEditingField == this)
        g_pEditingField = nullptr;
    // The editor goes with the button (the base destroys the hosted control) and must not call back.
    if (g_pEditWnd && m_pCtrl == g_pEditWnd)
        DetachEditor();
}

// ---- Field text and width ----

int CVzBarTextFieldButton::GetFieldWidth() const
{
    const CVzCmdItem* pItem = GetCmdItem();
    return pItem ? pItem->m_nTextFieldWidth : m_nFieldWidth;
}

int CVzBarTextFieldButton::SetFieldWidth(int nWidth)
{
    // The old width is read before the stores, since GetFieldWidth reads the command item
    // overwritten below. The bar is not laid out again here.
    const int nOld = GetFieldWidth();
    if (IsEditing())
        CancelEdit();
    m_nFieldWidth = nWidth;
    if (CVzCmdItem* pItem = GetCmdItem())
        pItem->m_nTextFieldWidth = nWidth;
    return nOld;
}

CVzCustomizeSite* CVzBarTextFieldButton::GetFieldSite() const
{
    return m_pBar && m_pBar->m_hWnd ? m_pBar->GetBarCustomizeSite() : nullptr;
}

CString CVzBarTextFieldButton::GetFieldText() const
{
    // The site's text becomes the field's own, so a later change hands on what the field shows.
    if (CVzCustomizeSite* pSite = GetFieldSite()) {
        CVzCustomizeCmdTreeNode* pNode = GetCmdNode();
        // This getter writes: m_sFieldText is mutable and is refreshed from the site, and the
        // command node gets a copy.
        pSite->QueryFieldText(const_cast<CVzBarTextFieldButton*>(this), pNode, m_sFieldText);
        if (pNode)
            pNode->m_sExtraText = m_sFieldText;
    }
    return m_sFieldText;
}

bool CVzBarTextFieldButton::SetFieldText(LPCTSTR lpszText, bool bVerify)
{
    const CString strNew = lpszText ? lpszText : _T("");
    // Reading the old text also refreshes m_sFieldText, which is handed to the site below as the
    // old text.
    const CString strOld = GetFieldText();
    if (bVerify && !OnVerifyText(nullptr, strOld, strNew))
        return false;
    if (CVzCustomizeSite* pSite = GetFieldSite()) {
        CVzCustomizeCmdTreeNode* pNode = GetCmdNode();
        if (pNode)
            pNode->m_sExtraText = m_sFieldText;
        // With a site the new text is not stored here; the field shows it once the site answers
        // with it in GetFieldText. The result is true whatever the site does with the text.
        pSite->SetCommandText(this, pNode, m_sFieldText, strNew);
        return true;
    }
    m_sFieldText = strNew;
    return true;
}

bool CVzBarTextFieldButton::OnVerifyText(CInPlaceEditWnd*, LPCTSTR lpszOld, LPCTSTR lpszNew)
{
    CVzCustomizeSite* pSite = GetFieldSite();
    // Without a site every text is accepted.
    return !pSite || pSite->FieldVerifyText(this, GetCmdNode(), lpszOld, lpszNew);
}

bool CVzBarTextFieldButton::OnEditKey(LRESULT& lResult, UINT nMsg, WPARAM wParam, LPARAM lParam,
                                      CInPlaceEditWnd& edit)
{
    CVzCustomizeSite* pSite = GetFieldSite();
    return pSite && pSite->OnFieldEditMessage(lResult, nMsg, wParam, lParam, &edit, this, GetCmdNode());
}

// ---- Geometry and layout ----

bool CVzBarTextFieldButton::IsPlainButtonState() const
{
    return (m_nLayoutFlags & kLayoutVertical) && !IsCtrlVisibleVertically();
}

CRect CVzBarTextFieldButton::GetTextMargins() const
{
    return CRect(kTextMargin, kTextMargin, kTextMargin, kTextMargin);
}

CRect CVzBarTextFieldButton::GetDropDownButtonRect(const RECT& rcButton) const
{
    if (!IsComboField())
        return CRect(0, 0, 0, 0);
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    const int nExtent = pPM ? pPM->GetDropDownButtonExtent(const_cast<CVzBarTextFieldButton*>(this)) : 0;
    CRect rc(rcButton);
    // The arrow is a strip at the right edge, as wide as the theme asks but not wider than the
    // button. Without a theme its width is zero.
    rc.left = std::max<LONG>(rc.left, rc.right - nExtent);
    return rc;
}

CRect CVzBarTextFieldButton::GetTextRect(const RECT& rcButton) const
{
    if (IsPlainButtonState())
        return CRect(0, 0, 0, 0);
    const CRect margins = GetTextMargins();
    CRect rc(rcButton.left + margins.left, rcButton.top + margins.top, rcButton.right - margins.right,
             rcButton.bottom - margins.bottom);
    // For a button from 0 to 120 with margins of 2 and an arrow of 12, the text runs from 2 to
    // 106.
    if (IsComboField())
        rc.right -= GetDropDownButtonRect(rcButton).Width();
    // A button smaller than its margins and arrow gives an empty rectangle, not an inverted one.
    rc.right = std::max(rc.right, rc.left);
    rc.bottom = std::max(rc.bottom, rc.top);
    return rc;
}

CRect CVzBarTextFieldButton::GetDropDownRect() const
{
    if (!IsComboField() || IsPlainButtonState())
        return CRect(0, 0, 0, 0);
    // The area starts where the text ends and so takes in the right margin: in a button 120 wide
    // with an arrow of 12 it spans 106 to 120, leaving no dead gap between text and arrow.
    return CRect(GetTextRect(m_rc).right, m_rc.top, m_rc.right, m_rc.bottom);
}

CSize CVzBarTextFieldButton::MeasureLine(LPCTSTR lpszText) const
{
    // A null window gives the screen's device context, so measuring works before the bar has a
    // window.
    CClientDC dc(nullptr);
    CFont* pFont = m_pBar ? m_pBar->GetButtonFont(true) : nullptr;
    CFont* pOldFont = pFont ? dc.SelectObject(pFont) : nullptr;
    CRect rc(0, 0, 0, 0);
    dc.DrawText(lpszText, -1, rc, DT_CALCRECT | kFieldTextFlags);
    // The bar's font must be out of the device context before that is released.
    if (pOldFont)
        dc.SelectObject(pOldFont);
    return rc.Size();
}

CSize CVzBarTextFieldButton::CalculateLayout(CDC& dc, CSize sizeDefault, bool bHorz)
{
    if (!bHorz && !IsCtrlVisibleVertically())
        return CVzBarButton::CalculateLayout(dc, sizeDefault, bHorz);
    const CSize sizeText = MeasureLine(kMeasureText);
    const CRect margins = GetTextMargins();
    // The width does not depend on the text. A combo's arrow comes out of it: a field width of 100
    // gives a button of 104, and an arrow of 12 leaves 88 for the text.
    CSize size(GetFieldWidth() + margins.left + margins.right, sizeText.cy + margins.top + margins.bottom);
    size.cy = std::max(size.cy, sizeDefault.cy);
    m_size = size;
    return size;
}

CSize CVzBarTextFieldButton::MeasureWithPaintManager(CDC& dc, int)
{
    if (!IsVisible() || (m_dwStyle & kStyleHidden))
        return CSize(0, 0);
    // The call also sets m_size, which keeps the full height; only the returned copy is one pixel
    // lower.
    CSize size = CalculateLayout(dc, CSize(0, 0), true);
    size.cy -= 1;
    return size;
}

void CVzBarTextFieldButton::SyncCtrl()
{
    if (!m_pCtrl || !m_pCtrl->m_hWnd || !IsCtrlSyncAllowed())
        return;
    const bool bShow = IsVisible() && !(m_dwStyle & kStyleHidden) && !IsPlainButtonState();
    UINT nFlags =
        SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER | (bShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
    // The text rectangle is in the bar's client coordinates, which mean nothing under another
    // parent, so the control is then only shown or hidden.
    if (::GetParent(m_pCtrl->m_hWnd) != m_pBar->m_hWnd)
        nFlags |= SWP_NOMOVE | SWP_NOSIZE;
    const CRect rcText = GetTextRect(m_rc);
    m_pCtrl->SetWindowPos(nullptr, rcText.left, rcText.top, rcText.Width(), rcText.Height(), nFlags);
    m_pCtrl->EnableWindow(IsEnabledNow());
    if (m_pCtrl->IsKindOf(RUNTIME_CLASS(CButton)))
        m_pCtrl->SendMessage(BM_SETCHECK, IsPressed() ? BST_CHECKED : BST_UNCHECKED);
}

// ---- Painting ----

void CVzBarTextFieldButton::Paint(CDC& dc)
{
    if (IsPlainButtonState()) {
        CVzBarButton::Paint(dc);
        return;
    }
    // When an animation frame has been painted, the field must not be drawn over it.
    if (!IsPaintAble(dc) || !m_pBar || PaintAnimationFrame(dc))
        return;
    const bool bCustomize = IsCustomizeMode();
    bool bHot = false, bFocused = false;
    if (!bCustomize) {
        // An open editor gives the focused look only to a plain field; a combo gets it from its
        // open list.
        bFocused = IsListOpen() || (IsEditing() && !IsComboField());
        bHot = IsHover() || IsEditing() || IsListOpen();
        // Another menu over the bar takes the look of activity away from the field.
        if (IsDisabled() || (!IsListOpen() && CVzPopupMenuWnd::stat_IsTopMenuOpen()))
            bHot = bFocused = false;
        // This comes after the reset above, so the keyboard selection shows even on a disabled
        // field or while a menu is open.
        if (IsMenuBarSelection())
            bHot = true;
    }
    const bool bEnabled = bCustomize || !IsDisabled();
    // While the list is open the edit buffer is shown and GetFieldText is not called, so these
    // paints neither ask the site nor change the stored text.
    const CString strText = IsListOpen() ? m_sEditBuffer : GetFieldText();
    CVzPaintManager::PAINTTOOLBARTEXTFIELDDATA data(this, strText, m_rc, GetTextRect(m_rc), IsComboField(),
                                                    bHot, bFocused, bEnabled);
    data.m_nDrawTextFlags = kFieldTextFlags;
    if (CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager())
        pPM->PaintToolBarTextField(dc, data);
}

// ---- Mouse ----

void CVzBarTextFieldButton::OnClick(CPoint point, bool bDown)
{
    if (!m_pBar || IsCustomizeMode())
        return;
    if (IsPlainButtonState()) {
        CVzBarButton::OnClick(point, bDown);
        return;
    }
    // The press only releases other buttons and shows the command's prompt; editor and list open
    // on the release.
    if (bDown) {
        CVzToolControlBar::stat_ReleasePressedButtons();
        CVzControlBar::stat_SetMessageText(GetCmdTargetWnd(), m_nBasicCmdId);
        return;
    }
    CVzControlBar::stat_SetMessageText(GetCmdTargetWnd(), kIdlePromptId);
    if (IsDisabled())
        return;
    if (!IsReadOnly() && GetTextRect(m_rc).PtInRect(point)) {
        // BeginEdit runs its own message loop, in which the button may be removed, so nothing of
        // the button is used after it.
        BeginEdit();
        return;
    }
    // A read-only combo has no editor to open, so its whole area opens the list. A read-only plain
    // field ignores the click.
    if (IsComboField() && (IsReadOnly() ? m_rc.PtInRect(point) : GetDropDownRect().PtInRect(point)))
        OnTrackPopup(point, false, false);
}

void CVzBarTextFieldButton::OnHover(CPoint point, bool bEntering)
{
    if (!m_pBar || IsCustomizeMode())
        return;
    bool bSuppressTip = false;
    if (!CVzToolControlBar::g_bMenuTracking) {
        // Bar and window handle are copied first, because the notification may delete this button
        // and its members could then not be read for the check.
        CVzToolControlBar* pBar = m_pBar;
        const HWND hWndBar = pBar->m_hWnd;
        bSuppressTip = NotifyItemCovering(bEntering);
        // The receiver may have taken the button or the bar away.
        if (!stat_IsInBar(this, pBar, hWndBar))
            return;
    }
    // Leaving the field clears the flag, so a suppressed tip does not carry over to the next
    // hover.
    m_bTipSuppressed = bEntering && bSuppressTip;
    if (!bEntering) {
        CVzControlBar::stat_SetMessageText(GetCmdTargetWnd(), kIdlePromptId);
        HoldBarMouseForHover(false);
        return;
    }
    RedrawButton(false);
    CVzControlBar::stat_SetMessageText(GetCmdTargetWnd(), IsSeparator() ? kIdlePromptId : m_nBasicCmdId);
    // An open editor keeps the mouse for itself.
    HoldBarMouseForHover(true);
}

int CVzBarTextFieldButton::HitTestResizeEdge(CPoint point) const
{
    const CVzCustomizeCmdTreeNode* pNode = GetCmdNode();
    if (!IsCustomizeMode() || !GetFieldSite() || !pNode ||
        !(pNode->GetStyle() & CVzCustomizeCmdTreeNode::kStyleResizableField) || !m_rc.PtInRect(point))
        return 0;
    // This size stands when there is no theme to ask.
    SIZE sizeGrip = {6, 6};
    if (CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager())
        pPM->GetResizingGripperSize(sizeGrip, m_pBar);
    // A grip 6 wide gives zones of 3: for a field from 10 to 110, x from 10 to 12 is the left edge
    // (-1) and 107 to 109 the right (1). In a field too narrow for both, the left edge wins
    // because it is tested first.
    const int nZone = std::max<int>(2, sizeGrip.cx / 2);
    if (point.x < m_rc.left + nZone)
        return -1;
    return point.x >= m_rc.right - nZone ? 1 : 0;
}

bool CVzBarTextFieldButton::OnDblClick(CPoint point)
{
    return OnCustomizeInplaceEdit() || CVzBarButton::OnDblClick(point);
}

bool CVzBarTextFieldButton::OnCustomizeInplaceEdit()
{
    if (!m_pBar || !m_pBar->m_hWnd || !IsCustomizeMode() || IsReadOnly() || IsPlainButtonState())
        return false;
    // The bar has to drop its press or drag before the editor's loop takes over the messages.
    m_pBar->SendMessage(WM_CANCELMODE);
    m_pBar->Invalidate(FALSE);
    // The repaint is forced now, before BeginEdit enters its loop; the method returns only after
    // the edit has ended.
    m_pBar->UpdateWindow();
    BeginEdit();
    return true;
}

bool CVzBarTextFieldButton::OnSetCursor(CPoint point)
{
    // The I-beam shows just where a click would open the editor; in the plain-button state the
    // text rectangle is empty and the test fails.
    if (!m_pBar || IsCustomizeMode() || IsDisabled() || IsReadOnly() || !GetTextRect(m_rc).PtInRect(point))
        return false;
    ::SetCursor(::LoadCursor(nullptr, IDC_IBEAM));
    return true;
}

bool CVzBarTextFieldButton::NotifyItemCovering(bool bEntering)
{
    using Data = CVzPopupMenuWnd::ItemCoveringNotificationData;
    CFrameWnd* pFrame = m_pBar->GetDockingFrame();
    if (!pFrame || !::IsWindow(pFrame->m_hWnd) || CVzControlBar::stat_IsFrameInHelpMode(pFrame))
        return false;
    // The record lives on the stack and the message is sent, not posted, so the receiver must
    // answer through its flags before returning and must not keep the pointer. Afterwards only
    // this local is read, as the button may be gone.
    Data data(nullptr, -1, bEntering ? Data::kEventCurrent : Data::kEventLeft, 0);
    data.m_pBarButton = this;
    ::SendMessage(pFrame->m_hWnd, CVzPopupMenuWnd::g_nMsgItemCoveringNotification,
                  reinterpret_cast<WPARAM>(&data), 0);
    return (data.m_nFlags & Data::kSuppressTip) != 0;
}

INT_PTR CVzBarTextFieldButton::OnToolHitTest(CPoint point, TOOLINFO* pTI)
{
    // -1 tells the framework that there is no tool at the point, which keeps the tip away.
    if (m_bTipSuppressed && IsHover())
        return -1;
    return CVzBarButton::OnToolHitTest(point, pTI);
}

bool CVzBarTextFieldButton::OnRClick(CPoint point, bool bDown)
{
    // The menu opens on the release, and for a read-only field too. False leaves the click to the
    // caller.
    if (bDown || !m_pBar || IsCustomizeMode() || IsDisabled() || !GetTextRect(m_rc).PtInRect(point))
        return false;
    ShowContextMenu(point);
    return true;
}

// ---- Menu tracking ----

bool CVzBarTextFieldButton::IsAbleToTrackMenu() const
{
    if (!m_pBar || !::IsWindow(m_pBar->m_hWnd))
        return false;
    return (m_pBar->GetBarStyle() & CBRS_ORIENT_HORZ) != 0 || IsCtrlVisibleVertically();
}

bool CVzBarTextFieldButton::IsMenuBarSelection() const
{
    const auto* pMenuBar = DYNAMIC_DOWNCAST(CVzMenuControlBar, m_pBar);
    // A bar that is no menu bar, or a null one, fails the downcast and ends here.
    if (!pMenuBar || !pMenuBar->IsKeyboardMode())
        return false;
    const int nIndex = pMenuBar->FindButtonIndex(this);
    // A button that was not found must not match a selection that is itself negative.
    return nIndex >= 0 && pMenuBar->GetKeyboardSelection() == nIndex;
}

// ---- Overflow menu and animation ----

bool CVzBarTextFieldButton::PutToPopupMenu(CVzPopupMenuWnd* pPopup)
{
    if (!pPopup)
        return false;
    // The edit is cancelled, not applied: text still in the editor is lost when the field goes
    // into the menu.
    if (IsEditing())
        CancelEdit();
    const CVzCmdItem* pItem = GetCmdItem();
    CString strText;
    if (pItem)
        strText = pItem->m_sMenuText.IsEmpty() ? pItem->m_sTipTool : pItem->m_sMenuText;
    CWnd* pTarget = GetCmdTargetWnd();
    // The count before the insertion is the index of the appended item: with 5 items present, the
    // new one is number 5.
    const int nItem = pPopup->ItemGetCount();
    if (!IsComboField()) {
        if (!pPopup->ItemInsert(m_nBasicCmdId, -1, LPCTSTR(nullptr), static_cast<const CVzCmdIcon*>(nullptr),
                                pTarget ? pTarget->m_hWnd : nullptr))
            return false;
    } else {
        CVzPopupMenuWnd* pDropDown = CreateDropDownMenu();
        if (!pDropDown)
            return false;
        if (!pPopup->ItemInsertSubMenu(pDropDown, -1, strText, &GetIconOrEmpty())) {
            // A sub-menu that was not inserted still belongs to this method; after a successful
            // insertion it must not be deleted here.
            delete pDropDown;
            return false;
        }
    }
    pPopup->ItemGetInfo(nItem).m_pCmdNode = GetCmdNode();
    return true;
}

bool CVzBarTextFieldButton::AnimationHasMoreSteps(int nType) const
{
    // The open list keeps the field's look still: a fade would paint over the list's owner.
    return !IsListOpen() && CVzAnimationClient::AnimationHasMoreSteps(nType);
}
