// The list of live menus and the hold counts of the item tracking.
#include "toolkit/menus/site/VzPopupMenuLiveList.h"

#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/menus/notify/VzPopupMenuNotifications.h"

#include <algorithm>
#include <map>

namespace {

// The lists are never destroyed: the menu site, a static too, may be made before them and deletes the
// menus still fading when the program ends, which takes them off the lists.
std::vector<CVzPopupMenuWnd*>& Menus()
{
    static auto* const menus = new std::vector<CVzPopupMenuWnd*>;
    return *menus;
}

std::map<const CVzPopupMenuWnd*, int>& Holds()
{
    static auto* const holds = new std::map<const CVzPopupMenuWnd*, int>;
    return *holds;
}

} // namespace

namespace VzPopupMenuLiveList {

void Add(CVzPopupMenuWnd* pMenu)
{
    Menus().push_back(pMenu);
}

void Remove(CVzPopupMenuWnd* pMenu)
{
    auto& menus = Menus();
    menus.erase(std::remove(menus.begin(), menus.end(), pMenu), menus.end());
    Holds().erase(pMenu);
}

std::vector<CVzPopupMenuWnd*> All()
{
    return Menus();
}

bool Contains(const CVzPopupMenuWnd* pMenu)
{
    const auto& menus = Menus();
    return std::find(menus.begin(), menus.end(), pMenu) != menus.end();
}

void AddHold(const CVzPopupMenuWnd* pMenu)
{
    ++Holds()[pMenu];
}

void ReleaseHold(const CVzPopupMenuWnd* pMenu)
{
    auto& holds = Holds();
    auto it = holds.find(pMenu);
    if (it != holds.end() && --it->second <= 0)
        holds.erase(it);
}

bool IsHeld(const CVzPopupMenuWnd* pMenu)
{
    return Holds().count(pMenu) != 0;
}

} // namespace VzPopupMenuLiveList

// ---- Holds ----

CVzPopupMenuWnd::ItemFocusTracker_t::ItemFocusTracker_t(CVzPopupMenuWnd* pMenu) : m_pMenu(pMenu)
{
    VzPopupMenuLiveList::AddHold(m_pMenu);
}

void CVzPopupMenuWnd::ItemFocusTracker_t::Release()
{
    if (!m_pMenu)
        return;
    // A menu deleted during the hold took its entry with it.
    if (VzPopupMenuLiveList::Contains(m_pMenu))
        VzPopupMenuLiveList::ReleaseHold(m_pMenu);
    m_pMenu = nullptr;
}

bool CVzPopupMenuWnd::stat_IsMenuLocked(const CVzPopupMenuWnd* pMenu)
{
    return VzPopupMenuLiveList::IsHeld(pMenu);
}

bool CVzPopupMenuWnd::IsFocusTrackerActive() const
{
    return IsLocked() && !m_bDeactivated;
}
