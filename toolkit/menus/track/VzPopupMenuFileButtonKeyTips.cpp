// The key tips of a file menu's bottom buttons, kept in a table beside their menus.
#include "toolkit/menus/track/VzPopupMenuFileButtonKeyTips.h"

#include "toolkit/bars/commandbars/VzCustomizeCmdKeyTip.h"
#include "toolkit/menus/layout/VzPopupMenuFileButtons.h"
#include "toolkit/menus/tips/VzKeyTipMatch.h"
#include "toolkit/menus/tips/VzPopupKeyTipWnd.h"

#include <array>
#include <map>
#include <memory>

namespace VzPopupMenuFileButtonKeyTips {

namespace {

// One button's key tip and the window that shows it.
struct ButtonTip
{
    CVzCustomizeCmdKeyTip tip;
    // Null until Show first needs a window, and again after a failed ShowKeyTip. Hiding keeps the
    // window for the next time.
    std::unique_ptr<CVzPopupKeyTipWnd> pWnd;
};

// Index 0 for area -6, 1 for area -7.
using MenuTips = std::array<ButtonTip, 2>;

// Never destroyed: menus still alive at exit (a static one, one deleted by a static owner) forget their
// entries after the statics are gone.
std::map<const CVzPopupMenuWnd*, MenuTips>& Table()
{
    static auto* s_pTable = new std::map<const CVzPopupMenuWnd*, MenuTips>;
    return *s_pTable;
}

constexpr int kAreas[2] = {CVzPopupMenuWnd::kAreaFileButton1, CVzPopupMenuWnd::kAreaFileButton2};

// Any area but the first button's lands in slot 1, so callers check IsFileButtonArea before they
// come here.
int SlotOf(int nArea)
{
    return nArea == CVzPopupMenuWnd::kAreaFileButton1 ? 0 : 1;
}

// Looks up without inserting, so asking about a menu without key tips leaves no entry behind. The
// pointer stays good until Forget erases the menu's entry; adding other menus does not move it.
ButtonTip* Find(const CVzPopupMenuWnd& menu, int nArea)
{
    if (!VzPopupMenuFileButtons::IsFileButtonArea(nArea))
        return nullptr;
    const auto it = Table().find(&menu);
    return it == Table().end() ? nullptr : &it->second[SlotOf(nArea)];
}

bool IsShown(const ButtonTip& button)
{
    return button.pWnd && button.pWnd->GetSafeHwnd() && button.pWnd->IsWindowVisible();
}

void HideWnd(ButtonTip& button)
{
    if (IsShown(button))
        button.pWnd->Hide();
}

} // namespace

void Assign(const CVzPopupMenuWnd& menu, int nArea, const CVzCustomizeCmdKeyTip& tip)
{
    if (!VzPopupMenuFileButtons::IsFileButtonArea(nArea))
        return;
    // A menu that already has an entry takes an empty tip too, which clears the old one. Without
    // an entry an empty tip is dropped, and the first real one creates both slots.
    if (ButtonTip* pButton = Find(menu, nArea))
        pButton->tip.AssignFrom(tip);
    else if (!tip.IsEmpty())
        Table()[&menu][SlotOf(nArea)].tip.AssignFrom(tip);
}

CWnd* GetShownWnd(const CVzPopupMenuWnd& menu, int nArea)
{
    ButtonTip* pButton = Find(menu, nArea);
    return pButton && IsShown(*pButton) ? pButton->pWnd.get() : nullptr;
}

void Show(CVzPopupMenuWnd& menu, bool bShow, const CVzCustomizeCmdKeyTip* pTyped, HDWP* phDwp)
{
    for (int nArea : kAreas) {
        ButtonTip* pButton = Find(menu, nArea);
        if (!pButton)
            continue;
        RECT rc;
        // GetItemRect stands last because rc is read only when the whole condition holds.
        const bool bWanted = bShow && !pButton->tip.IsEmpty() &&
                             (!pTyped || pButton->tip.StartsWith(*pTyped, pTyped->GetKeyCount())) &&
                             menu.GetItemRect(nArea, rc, false);
        if (!bWanted) {
            HideWnd(*pButton);
            continue;
        }
        POINT pt = {(rc.left + rc.right) / 2, rc.bottom};
        menu.ClientToScreen(&pt);
        if (!pButton->pWnd)
            pButton->pWnd = std::make_unique<CVzPopupKeyTipWnd>();
        if (!pButton->pWnd->ShowKeyTip(menu.GetSafeHwnd(), pt.x, pt.y, pButton->tip.GetText(), true, phDwp))
            pButton->pWnd.reset();
    }
}

Match MatchChar(CVzPopupMenuWnd& menu, WCHAR ch, CVzCustomizeCmdKeyTip& typed)
{
    for (int nArea : kAreas) {
        ButtonTip* pButton = Find(menu, nArea);
        // Only tips on screen take keys, so a button that Show has hidden for the keys typed so
        // far cannot be chosen.
        if (!pButton || !IsShown(*pButton) || !VzKeyTipMatch::ContinuesWith(pButton->tip, typed, ch))
            continue;
        // The key comes from the tip, not from ch. With a two-key tip and nothing typed, the first
        // match makes the count 1 and returns Partial, the second makes it 2 and chooses the
        // button.
        typed.AppendKey(pButton->tip.GetKeyAt(typed.GetKeyCount()));
        if (typed.GetKeyCount() < pButton->tip.GetKeyCount())
            return Match::Partial;
        // Choosing may delete the menu, so neither it nor pButton is used afterwards.
        VzPopupMenuFileButtons::Choose(menu, nArea);
        return Match::Chosen;
    }
    return Match::None;
}

void Forget(const CVzPopupMenuWnd& menu)
{
    // Erasing the entry destroys its key-tip windows with it; a menu that has no entry is simply
    // ignored.
    Table().erase(&menu);
}

} // namespace VzPopupMenuFileButtonKeyTips
