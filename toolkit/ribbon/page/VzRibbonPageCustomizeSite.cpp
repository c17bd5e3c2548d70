// The ribbon page's customize site on a pop-up page: the hooks of the buttons go on to the site of the
// ribbon that owns the pop-up; without one (an ordinary page, a broken chain) the site answers itself.
#include "toolkit/ribbon/page/VzRibbonPage.h"

#include "toolkit/bars/commandbars/buttons/VzBarColorButton.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

namespace {

// The argument of the menu-closed notification the site sends: not a menu's, a field's change.
constexpr WPARAM kFieldChangeClosed = 0xFFFF;

} // namespace

// The lookup runs afresh on each call and nothing is cached, so the answer follows the page as it
// is when the hook comes in. The owner's site is returned as the base type, and a hook forwarded
// to it runs whatever override that site has.
CVzCustomizeSite* CVzRibbonPageCustomizeSite::GetOwnerSite() const
{
    // An ordinary page is not asked for an owning ribbon at all, so its hooks end in the base
    // class whatever GetOwningRibbon would return.
    CVzRibbonPage* pOwner = m_page.IsPopupPage() ? m_page.GetOwningRibbon() : nullptr;
    return pOwner ? &pOwner->GetCustomizeSite() : nullptr;
}

CWnd* CVzRibbonPageCustomizeSite::GetFrame() const
{
    // The owner's answer is final even when it is null: the page is offered only when there is no
    // owner.
    if (CVzCustomizeSite* pOwner = GetOwnerSite())
        return pOwner->GetFrame();
    // The page is held by reference, so this const method can hand it out as a non-const window.
    return m_page.GetSafeHwnd() ? &m_page : nullptr;
}

// Works on this page's own buttons and does not go to the owner. The count includes buttons
// redrawn while the page has no window; only the immediate update needs one.
int CVzRibbonPageCustomizeSite::RedrawCommandButtons(UINT nCmdId, bool bUpdate)
{
    int nCount = 0;
    for (int i = 0; i < m_page.GetButtonCount(); ++i) {
        CVzBarButton* pButton = m_page.GetButton(i);
        // Buttons that are not shown are left out of the count too: with three buttons of the
        // command and one of them hidden, the result is 2.
        if (!pButton->IsShown() || pButton->GetCmdID(true) != nCmdId)
            continue;
        // The icon has to be renewed before the redraw below, or the button would be painted with
        // its former one.
        if (auto* pColor = DYNAMIC_DOWNCAST(CVzBarColorButton, pButton))
            pColor->RefreshIcon();
        pButton->RedrawButton(false);
        ++nCount;
    }
    // One update after the loop paints all the buttons together instead of once per button.
    if (nCount > 0 && bUpdate && m_page.GetSafeHwnd())
        m_page.UpdateWindow();
    return nCount;
}

bool CVzRibbonPageCustomizeSite::RefreshCommandStates()
{
    if (!m_page.GetSafeHwnd())
        return false;
    // The states come first: UpdateWindow paints only what is already invalid, so called earlier
    // it would miss the areas the new states invalidate.
    m_page.DoUpdateCmdUI(true);
    m_page.UpdateWindow();
    return true;
}

// A pop-up page names its own site rather than the ribbon's. The buttons' hooks therefore arrive
// here first, and the site passes them on through GetOwnerSite. An ordinary page keeps the lookup
// of its base class.
CVzCustomizeSite* CVzRibbonPage::GetBarCustomizeSite() const
{
    // The member is const inside a const method, while callers expect a site they can change;
    // hence the cast.
    if (IsPopupPage())
        return const_cast<CVzRibbonPageCustomizeSite*>(&m_customizeSite);
    return CVzMenuControlBar::GetBarCustomizeSite();
}

// Sent, not posted, so the page has dealt with the notification before the hook returns. The page
// object must still exist at this point; its window need not, since a page without one is passed
// over.
void CVzRibbonPageCustomizeSite::NotifyPageMenuClosed() const
{
    if (m_page.GetSafeHwnd())
        m_page.SendMessage(CVzPopupMenuWnd::g_nMsgNotifyMenuClosed, kFieldChangeClosed, 0);
}

// Each hook: the owner's answer when there is an owner, else the site's own.
#define VZ_FORWARD(call)                                                                                    \
    if (CVzCustomizeSite* pOwner = GetOwnerSite())                                                          \
        return pOwner->call;                                                                                \
    return CVzCustomizeSite::call

CVzBarButton* CVzRibbonPageCustomizeSite::CreateBarButton(CVzToolControlBar* pBar,
                                                          CVzCustomizeCmdTreeNode* pInitialNode,
                                                          CVzCustomizeCmdTreeNode* pNode)
{
    // The macro ends in a return, so nothing written after it would run. Its fallback names the
    // base class explicitly, which keeps the call from dispatching back to this override.
    VZ_FORWARD(CreateBarButton(pBar, pInitialNode, pNode));
}

bool CVzRibbonPageCustomizeSite::IsCommandCustomizable(const CVzCmdItem& item) const
{
    VZ_FORWARD(IsCommandCustomizable(item));
}

// Answered here even on a pop-up page, from the page's own tree. Both tests must pass, and a
// command the base class turns down is not looked up in the tree.
bool CVzRibbonPageCustomizeSite::FilterCategoryCommand(const CVzCmdItem& item) const
{
    return CVzCustomizeSite::FilterCategoryCommand(item) && !m_page.IsTreeStructureCommand(item.m_nCmdId);
}

bool CVzRibbonPageCustomizeSite::IsCommandDraggable(const CVzCmdItem& item) const
{
    VZ_FORWARD(IsCommandDraggable(item));
}

void CVzRibbonPageCustomizeSite::QueryFieldSizeA(SIZE& size, CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode)
{
    // Returning the call is valid in a void method because the call is itself void, so one macro
    // serves both kinds of hook.
    VZ_FORWARD(QueryFieldSizeA(size, pButton, pNode));
}

bool CVzRibbonPageCustomizeSite::OnPopupListBoxInitContent(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode,
                                                           CListBox& list)
{
    // The list goes on by reference, so the owner works on the very list box the button opened.
    VZ_FORWARD(OnPopupListBoxInitContent(pButton, pNode, list));
}

bool CVzRibbonPageCustomizeSite::CalcFieldDropDownSize(SIZE& size, CVzBarButton* pButton,
                                                       CVzCustomizeCmdTreeNode* pNode, CListBox& list)
{
    VZ_FORWARD(CalcFieldDropDownSize(size, pButton, pNode, list));
}

void CVzRibbonPageCustomizeSite::QueryFieldSizeB(SIZE& size, CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode)
{
    VZ_FORWARD(QueryFieldSizeB(size, pButton, pNode));
}

bool CVzRibbonPageCustomizeSite::OnPopupListBoxItemDraw(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode,
                                                        CListBox& list, DRAWITEMSTRUCT& draw)
{
    VZ_FORWARD(OnPopupListBoxItemDraw(pButton, pNode, list, draw));
}

bool CVzRibbonPageCustomizeSite::OnPopupListBoxItemMeasure(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode,
                                                           CListBox& list, MEASUREITEMSTRUCT& measure)
{
    VZ_FORWARD(OnPopupListBoxItemMeasure(pButton, pNode, list, measure));
}

// Moving the selection sends no menu-closed notification; that waits for OnPopupListBoxSelEndOK.
bool CVzRibbonPageCustomizeSite::OnPopupListBoxSelChange(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode,
                                                         CListBox& list)
{
    VZ_FORWARD(OnPopupListBoxSelChange(pButton, pNode, list));
}

bool CVzRibbonPageCustomizeSite::OnPopupListBoxSelEndOK(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode,
                                                        CListBox& list)
{
    // Written out instead of using VZ_FORWARD, because the notification must still follow the
    // answer.
    CVzCustomizeSite* pOwner = GetOwnerSite();
    const bool bHandled = pOwner ? pOwner->OnPopupListBoxSelEndOK(pButton, pNode, list)
                                 : CVzCustomizeSite::OnPopupListBoxSelEndOK(pButton, pNode, list);
    // Sent whether or not the hook was handled, and to this page rather than to the owner. The
    // answer is kept in bHandled meanwhile.
    NotifyPageMenuClosed();
    return bHandled;
}

bool CVzRibbonPageCustomizeSite::OnPopupListBoxSelEndCancel(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode,
                                                            CListBox& list)
{
    // A cancelled list leaves the notification out, unlike a confirmed one.
    VZ_FORWARD(OnPopupListBoxSelEndCancel(pButton, pNode, list));
}

bool CVzRibbonPageCustomizeSite::OnPopupListBoxClose(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode,
                                                     CListBox& list)
{
    VZ_FORWARD(OnPopupListBoxClose(pButton, pNode, list));
}

bool CVzRibbonPageCustomizeSite::QueryPopupListBoxStyle(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode,
                                                        DWORD& dwStyle)
{
    VZ_FORWARD(QueryPopupListBoxStyle(pButton, pNode, dwStyle));
}

bool CVzRibbonPageCustomizeSite::QueryDatePickerLayout(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode,
                                                       SIZE& sizeMonths, DWORD& dwPickerStyle)
{
    VZ_FORWARD(QueryDatePickerLayout(pButton, pNode, sizeMonths, dwPickerStyle));
}

bool CVzRibbonPageCustomizeSite::FieldVerifyText(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode,
                                                 LPCTSTR lpszOld, LPCTSTR lpszNew)
{
    VZ_FORWARD(FieldVerifyText(pButton, pNode, lpszOld, lpszNew));
}

void CVzRibbonPageCustomizeSite::QueryFieldText(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode,
                                                CString& strText)
{
    VZ_FORWARD(QueryFieldText(pButton, pNode, strText));
}

void CVzRibbonPageCustomizeSite::SetCommandText(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode,
                                                CString& strFieldText, LPCTSTR lpszNew)
{
    // Both branches must fall through to the notification below, so the macro with its return
    // cannot be used here.
    if (CVzCustomizeSite* pOwner = GetOwnerSite())
        pOwner->SetCommandText(pButton, pNode, strFieldText, lpszNew);
    else
        CVzCustomizeSite::SetCommandText(pButton, pNode, strFieldText, lpszNew);
    // The text is set before the page hears of it, so a handler of the message already finds the
    // change made.
    NotifyPageMenuClosed();
}

bool CVzRibbonPageCustomizeSite::OnFieldEditMessage(LRESULT& lResult, UINT nMessage, WPARAM wParam, LPARAM lParam,
                                                    CWnd* pEdit, CVzBarButton* pButton,
                                                    CVzCustomizeCmdTreeNode* pNode)
{
    // The result parameter is passed through by reference, so a value the owner writes there
    // reaches the caller directly.
    VZ_FORWARD(OnFieldEditMessage(lResult, nMessage, wParam, lParam, pEdit, pButton, pNode));
}

CVzPopupMenuWnd* CVzRibbonPageCustomizeSite::CreateFieldPopupMenu(CVzBarButton* pButton,
                                                                  CVzCustomizeCmdTreeNode* pNode,
                                                                  HWND hWndCmdTarget, LPARAM lValue)
{
    VZ_FORWARD(CreateFieldPopupMenu(pButton, pNode, hWndCmdTarget, lValue));
}

bool CVzRibbonPageCustomizeSite::OnPopupDatePickerInitContent(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode,
                                                              CWnd& picker)
{
    VZ_FORWARD(OnPopupDatePickerInitContent(pButton, pNode, picker));
}

bool CVzRibbonPageCustomizeSite::OnDatePickerSelectionNotification(
    CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode, const CVzDatePickerWnd::SELECTION_NOTIFICATION& data)
{
    VZ_FORWARD(OnDatePickerSelectionNotification(pButton, pNode, data));
}

// Only this overload is forwarded. Others that the class brings in with its using declarations
// have no override here.
bool CVzRibbonPageCustomizeSite::QueryUndoRedoCaption(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode,
                                                      CString& strText, CVzPopupMenuWnd& popup)
{
    VZ_FORWARD(QueryUndoRedoCaption(pButton, pNode, strText, popup));
}

bool CVzRibbonPageCustomizeSite::RenderColorButtonIcon(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode,
                                                       COLORREF clr, CVzCmdIcon& icon)
{
    VZ_FORWARD(RenderColorButtonIcon(pButton, pNode, clr, icon));
}

bool CVzRibbonPageCustomizeSite::GetColorButtonColors(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode,
                                                      COLORREF& clr, bool bSelected)
{
    VZ_FORWARD(GetColorButtonColors(pButton, pNode, clr, bSelected));
}

bool CVzRibbonPageCustomizeSite::OnColorButtonSetColor(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode,
                                                       COLORREF& clr, bool bSelected)
{
    VZ_FORWARD(OnColorButtonSetColor(pButton, pNode, clr, bSelected));
}

bool CVzRibbonPageCustomizeSite::CallButtonHookIfFlag(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode,
                                                      bool bFlag, COLORREF clr, LPARAM lNotifyValue)
{
    // The flag is handed on with the other arguments and not tested here; acting on it is left to
    // the site that answers.
    VZ_FORWARD(CallButtonHookIfFlag(pButton, pNode, bFlag, clr, lNotifyValue));
}

bool CVzRibbonPageCustomizeSite::SpareHook(LPARAM lValue)
{
    VZ_FORWARD(SpareHook(lValue));
}

bool CVzRibbonPageCustomizeSite::QueryColorDefaultText(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode,
                                                       CString& strText)
{
    // The text is filled in by the site that answers; the page adds no default of its own.
    VZ_FORWARD(QueryColorDefaultText(pButton, pNode, strText));
}

bool CVzRibbonPageCustomizeSite::QueryColorCustomText(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode,
                                                      CString& strText)
{
    VZ_FORWARD(QueryColorCustomText(pButton, pNode, strText));
}

#undef VZ_FORWARD
