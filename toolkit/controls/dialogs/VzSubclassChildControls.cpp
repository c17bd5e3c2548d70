/*
 * Walks a window's direct children once, sorts each by window class and button style into a kind,
 * and attaches a new heap control of that kind where the handle has no permanent window object
 * yet. A control belongs to a smart pointer until subclassing succeeds, then to its window. Group
 * boxes are only collected during the walk and are restacked after it.
 */
#include "toolkit/controls/dialogs/VzSubclassChildControls.h"

#include "toolkit/controls/dialogs/VzDynamicControls.h"

#include <memory>
#include <vector>

namespace {

enum class ChildKind { Unchanged, Label, Edit, ComboBox, Button, CheckBox, RadioButton, GroupBox, Progress, ScrollBar, Spin };

ChildKind ButtonKindOf(DWORD dwStyle)
{
    // The button type is a number in the low bits, not a set of flags, so it is masked and
    // compared whole: style 0x50010009 gives 9, BS_AUTORADIOBUTTON, though its lowest bit equals
    // BS_DEFPUSHBUTTON.
    switch (dwStyle & BS_TYPEMASK) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
        return ChildKind::Button;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
        return ChildKind::CheckBox;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return ChildKind::RadioButton;
    case BS_GROUPBOX:
        return ChildKind::GroupBox;
    default:
        // User, owner-draw, split and command-link buttons keep their own painting.
        return ChildKind::Unchanged;
    }
}

ChildKind ChildKindOf(HWND hWnd)
{
    // If the class name can't be read the buffer stays empty, matches nothing below and the child
    // is left unchanged. Comparisons ignore case, as window class names do.
    TCHAR szClass[512 + 1] = {};
    ::GetClassName(hWnd, szClass, int(std::size(szClass)));
    if (lstrcmpi(szClass, WC_STATIC) == 0)
        return ChildKind::Label;
    if (lstrcmpi(szClass, WC_EDIT) == 0)
        return ChildKind::Edit;
    if (lstrcmpi(szClass, WC_COMBOBOX) == 0)
        return ChildKind::ComboBox;
    if (lstrcmpi(szClass, WC_BUTTON) == 0)
        return ButtonKindOf(DWORD(::GetWindowLongPtr(hWnd, GWL_STYLE)));
    if (lstrcmpi(szClass, PROGRESS_CLASS) == 0)
        return ChildKind::Progress;
    if (lstrcmpi(szClass, WC_SCROLLBAR) == 0)
        return ChildKind::ScrollBar;
    if (lstrcmpi(szClass, UPDOWN_CLASS) == 0)
        return ChildKind::Spin;
    return ChildKind::Unchanged;
}

std::unique_ptr<CWnd> NewControl(ChildKind kind)
{
    switch (kind) {
    case ChildKind::Label:
        return std::make_unique<CVzLabelDynamic>();
    case ChildKind::Edit:
        return std::make_unique<CVzEditDynamic>();
    case ChildKind::ComboBox:
        return std::make_unique<CVzComboBoxDynamic>();
    case ChildKind::Button:
        return std::make_unique<CVzButtonDynamic>();
    case ChildKind::CheckBox:
        return std::make_unique<CVzCheckBoxDynamic>();
    case ChildKind::RadioButton:
        return std::make_unique<CVzRadioButtonDynamic>();
    case ChildKind::GroupBox:
        return std::make_unique<CVzGroupBoxDynamic>();
    case ChildKind::Progress:
        return std::make_unique<CVzProgressWndDynamic>();
    case ChildKind::ScrollBar:
        return std::make_unique<CVzScrollBarDynamic>();
    case ChildKind::Spin:
        return std::make_unique<CVzSpinWndDynamic>();
    case ChildKind::Unchanged:
        break;
    }
    return nullptr;
}

constexpr UINT kRedrawReplaced =
    RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW | RDW_FRAME;

} // namespace

void SubclassChildControls(HWND hWndParent)
{
    if (hWndParent == NULL || !::IsWindow(hWndParent))
        return;
    // Moving a box during the walk would change what GW_HWNDNEXT returns and could end the loop
    // early, so restacking waits.
    std::vector<HWND> groupBoxes;
    HWND hWndLast = NULL;
    for (HWND hWnd = ::GetWindow(hWndParent, GW_CHILD); hWnd != NULL; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
        hWndLast = hWnd;
        const ChildKind kind = ChildKindOf(hWnd);
        if (kind == ChildKind::Unchanged)
            continue;
        // A repeated call attaches nothing twice, yet still collects group boxes that already have
        // an object. If subclassing fails, the smart pointer frees the control and the child stays
        // plain.
        if (CWnd::FromHandlePermanent(hWnd) == NULL) {
            std::unique_ptr<CWnd> pControl = NewControl(kind);
            if (pControl->SubclassWindow(hWnd)) {
                pControl.release(); // the window owns it now: it deletes itself after WM_NCDESTROY
                if (::IsWindowVisible(hWnd))
                    ::RedrawWindow(hWnd, NULL, NULL, kRedrawReplaced);
            }
        }
        if (kind == ChildKind::GroupBox) {
            groupBoxes.push_back(hWnd);
            ::InvalidateRect(hWnd, NULL, TRUE);
        }
    }
    // Beneath every other child, in their previous order among themselves.
    HWND hWndAfter = hWndLast;
    // Each box goes after the one before it: A, G1, B, G2, C becomes A, B, C, G1, G2. When the
    // last child is itself the box to move, it is skipped, since a window can't be inserted after
    // itself.
    for (HWND hWnd : groupBoxes) {
        if (!::IsWindow(hWnd))
            continue;
        if (hWnd != hWndAfter)
            ::SetWindowPos(hWnd, hWndAfter, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
        hWndAfter = hWnd;
    }
}
