// The icon editor's shortcut keys, taken by its surface editor after the image editor's own Escape and
// Delete: each posts a command to the dialog, or opens a tool button's menu.
#include "toolkit/imageedit/VzIconEditDlg.h"

#include "framework/include/afxres.h"
#include "toolkit/imageedit/res/ImageEditResource.h"

namespace {

// Keypad + and - stop below the largest zoom.
constexpr int kKeypadZoomMax = 15;

// One modifier is chosen for each key, and Ctrl wins over Shift, so Ctrl+Shift+E counts as Ctrl+E.
enum Modifier
{
    kPlain,
    kShift,
    kCtrl
};

// One key with a command for each modifier. A command of 0 means the key is not taken with that
// modifier.
struct LetterKey
{
    UINT nKey;
    UINT nPlain, nShift, nCtrl;
    // With Ctrl the button's menu opens instead of a command.
    bool bCtrlOpensMenu;
};

constexpr LetterKey kLetterKeys[] = {
    {'B', ID_VZ_ICONEDIT_BRUSH, 0, ID_VZ_ICONEDIT_BRUSH, true},
    {'C', ID_VZ_ICONEDIT_PICKER, 0, 0, false},
    {'E', ID_VZ_ICONEDIT_ELLIPSE, ID_VZ_ICONEDIT_ELLIPSE_FILLED, ID_VZ_ICONEDIT_ELLIPSE_FILL, false},
    {'F', ID_VZ_ICONEDIT_FILL, 0, 0, false},
    {'G', ID_VZ_ICONEDIT_GRID, 0, 0, false},
    {'I', ID_VZ_ICONEDIT_AIRBRUSH, 0, ID_VZ_ICONEDIT_AIRBRUSH, true},
    {'L', ID_VZ_ICONEDIT_LINE, 0, ID_VZ_ICONEDIT_LINE, true},
    {'M', ID_VZ_ICONEDIT_ZOOM, 0, ID_VZ_ICONEDIT_ZOOM, true},
    {'O', ID_VZ_ICONEDIT_ROUND, ID_VZ_ICONEDIT_ROUND_FILLED, ID_VZ_ICONEDIT_ROUND_FILL, false},
    {'P', ID_VZ_ICONEDIT_PENCIL, 0, 0, false},
    {'R', ID_VZ_ICONEDIT_RECT, ID_VZ_ICONEDIT_RECT_FILLED, ID_VZ_ICONEDIT_RECT_FILL, false},
    {'S', ID_VZ_ICONEDIT_SELECT, 0, 0, false},
    {'Y', 0, 0, ID_VZ_ICONEDIT_REDO, false},
    {'Z', 0, 0, ID_VZ_ICONEDIT_UNDO, false},
};

} // namespace

// The base class goes first, and a message it takes never reaches the shortcuts below.
BOOL CVzIconEditDlg::CSurfaceEditor::PreTranslateMessage(MSG* pMsg)
{
    if (CVzImageEditWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // The dialog's key-downs come here wherever its focus is.
    if (pMsg->message != WM_KEYDOWN || m_pDialog == nullptr)
        return FALSE;
    // WindowProc asks for all keys through WM_GETDLGCODE, so the dialog manager leaves Tab to the
    // editor. Focus is moved by hand here: 1 goes to the previous control, 0 to the next.
    if (pMsg->hwnd == m_hWnd && pMsg->wParam == VK_TAB) {
        m_pDialog->SendMessage(WM_NEXTDLGCTL, ::GetKeyState(VK_SHIFT) < 0 ? 1 : 0, 0);
        return TRUE;
    }
    return TranslateShortcut(UINT(pMsg->wParam)) ? TRUE : FALSE;
}

bool CVzIconEditDlg::CSurfaceEditor::TranslateShortcut(UINT nKey)
{
    const bool bCtrl = ::GetKeyState(VK_CONTROL) < 0, bShift = ::GetKeyState(VK_SHIFT) < 0;
    const Modifier modifier = bCtrl ? kCtrl : bShift ? kShift : kPlain;
    // Commands are posted, so they run after the key message has been handled. The result is
    // always true, which lets a condition in front of && decide both whether to post and whether
    // the key is taken.
    auto post = [this](UINT nID) {
        m_pDialog->PostMessage(WM_COMMAND, nID);
        return true;
    };
    switch (nKey) {
    case VK_RETURN:
        return modifier == kPlain && post(IDOK);
    case VK_ESCAPE:
        // Escape leaves in two steps: with another tool active it first returns to the selection
        // tool, and only with that tool active does it cancel the dialog.
        return post(GetTool() != kToolSelect ? ID_VZ_ICONEDIT_SELECT : IDCANCEL);
    case VK_INSERT:
        if (bCtrl && CanCopy(false))
            return post(ID_VZ_ICONEDIT_COPY);
        if (bShift && CanPaste())
            return post(ID_VZ_ICONEDIT_PASTE);
        return false;
    // Shift makes Delete a cut, even with Ctrl held. Without Shift only the plain key clears, so
    // Ctrl+Delete is not taken.
    case VK_DELETE:
        if (bShift)
            return CanCut(false) && post(ID_VZ_ICONEDIT_CUT);
        return modifier == kPlain && post(ID_VZ_ICONEDIT_CLEAR);
    case VK_BACK:
        return post(ID_VZ_ICONEDIT_UNDO);
    case VK_ADD:
    case VK_SUBTRACT: {
        // At zoom 15 the plus key gives 16, which the range check rejects; the key still counts as
        // taken.
        const int nZoom = GetZoom() + (nKey == VK_ADD ? 1 : -1);
        if (nZoom >= kZoomMin && nZoom <= kKeypadZoomMax)
            SetZoom(nZoom, true);
        return true;
    }
    default:
        break;
    }
    if (bCtrl && nKey >= '0' && nKey <= '9') {
        // Ctrl+1 to Ctrl+9 choose that zoom and Ctrl+0 chooses 10.
        const int nZoom = nKey == '0' ? 10 : int(nKey - '0');
        if (nZoom != GetZoom())
            SetZoom(nZoom, true);
        return false;
    }
    // These pairs are tested before the table, so its zero Ctrl entry for C is not reached.
    if (bCtrl && nKey == 'C')
        return CanCopy(false) && post(ID_VZ_ICONEDIT_COPY);
    if (bCtrl && nKey == 'V')
        return CanPaste() && post(ID_VZ_ICONEDIT_PASTE);
    if (bCtrl && nKey == 'X')
        return CanCut(false) && post(ID_VZ_ICONEDIT_CUT);
    // A without Ctrl is swallowed and does nothing.
    if (nKey == 'A')
        return !bCtrl || post(ID_EDIT_SELECT_ALL);
    for (const LetterKey& key : kLetterKeys) {
        if (key.nKey != nKey)
            continue;
        const UINT nID = modifier == kCtrl ? key.nCtrl : modifier == kShift ? key.nShift : key.nPlain;
        if (nID == 0)
            return false;
        // The menu opens at once, inside the key message, instead of through a posted command.
        if (modifier == kCtrl && key.bCtrlOpensMenu) {
            m_pDialog->TrackButtonMenu(nID);
            return true;
        }
        return post(nID);
    }
    return false;
}
