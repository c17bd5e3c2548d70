// CVzResizableDialog: the dialog class of every toolkit and application dialog and function page.
// Over the anchoring and window-state layers it makes nested child dialogs feel like one window: Tab
// and Shift+Tab walk into and out of child dialogs, the focused control is remembered and restored,
// keys are offered to control bars inside the dialog, their command UI is updated at idle time, toolkit
// buttons take their mnemonics without Alt, a focused control is scrolled into view inside a scroll
// container, and Enter and Esc never close a child page.
#pragma once

#include "toolkit/controls/dialogs/VzADLG.h"
#include "toolkit/core/hooks/VzHookSpy.h"
#include "toolkit/controls/dialogs/VzWA.h"
#include "toolkit/controls/dialogs/VzWS.h"

class CVzResizableDialog : public CVzWA<CVzWS<CVzADLG, 301>>, public CVzHookSpy
{
    DECLARE_DYNCREATE(CVzResizableDialog)
public:
    using CBaseLayers = CVzWA<CVzWS<CVzADLG, 301>>;
    // The spy's kinds: mouse moves and clicks in and out of the client area, focus moves, with the
    // general pre-handler run first.
    static constexpr DWORD kHookSpyMask =
        kMouseMove | kNcMouseMove | kMouseClick | kNcMouseClick | kFocusChange | kSecondPreview;

    // For templates built in memory.
    CVzResizableDialog();
    CVzResizableDialog(UINT nIDTemplate, CWnd* pParentWnd);

    // Percentages as for AnchorControl; false when the dialog has no window or no such child.
    bool AnchorControlById(UINT nID, POINT ptLeftTop, POINT ptRightBottom = {-1, -1});

    // The next tab stop after current inside root (wrapping round), searched from container's first
    // (or last) child when current is null; nested dialogs are searched as part of the same tree.
    static HWND stat_FindNextTabStop(HWND hWndRoot, HWND hWndContainer, HWND hWndCurrent, bool bBackwards);

    // The default for new dialogs of Tab walking across nested dialogs (on).
    static bool g_bTabNavigationDefault;
    bool m_bTabNavigation;

    void PreSubclassWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void PostNcDestroy() override;
    void OnOK() override;
    void OnCancel() override;
    LPCTSTR GetDialogName() const override { return _T("Dialog"); }

    bool OnHookSpySecondPreview(MSG& msg) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The ALT context bit of a key message's lParam.
    static constexpr LPARAM kAltContextBit = LPARAM(1) << 29;
    // Beyond a scroll bar's width, the margin kept in view round a focused control in a scroll container.
    static constexpr int kScrollIntoViewMargin = 2;

    // Answers whether the Tab key was taken.
    bool TranslateTabKey(const MSG& msg);
    // Answers whether the key was a sibling toolkit button's mnemonic.
    bool TranslateMnemonicWithoutAlt(MSG& msg);
    void ScrollIntoView(HWND hWndFocus);
    bool OnSetFocusToDialog();
    void UpdateChildBarsAtIdle();
    bool IsVisibleAndEnabled() const;
    bool IsInMoveSizeLoop() const;

    bool m_bIdleUpdateEnabled = false;
    bool m_bIdleUpdateRunning = false;
    HWND m_hWndRememberedFocus = NULL;
    // Between the dialog's own WM_ENTERSIZEMOVE and WM_EXITSIZEMOVE.
    bool m_bInSizeMove = false;
};
