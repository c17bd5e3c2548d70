// The customize state archive, read by a customize site installed on a hidden frame with one tool bar
// and one accelerator table; a read that is refused must leave the bar as it was, a read that is
// taken is written again and read back. Seeds: the state of that frame, as stored, with a customized
// tree, tips and keys.
#include "tools/fuzz/FuzzSeeds.h"

#include "framework/include/afxext.h"

#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdKeyTip.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/bars/customize/CustomizeAccelTable.h"
#include "toolkit/bars/customize/VzCustomizeSite.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"

#include <cstdlib>

namespace {

constexpr UINT kBarId = 0xE800;
constexpr UINT kCommands[] = {2001, 2002, 0, 2003};

// The frame, its tool bar and the site, made once and kept for the run.
struct Site
{
    CFrameWnd* pFrame = nullptr;
    CVzToolControlBar* pBar = nullptr;
    CVzCustomizeSite site;
    CustomizeAccelTable* pTable = nullptr;
};

Site& TheSite()
{
    static Site* s_pSite = [] {
        auto* pSite = new Site;
        pSite->pFrame = new CFrameWnd;
        // A message-only frame: the run needs the windows' messages, not the display, and leaves no
        // window of the display behind at exit.
        if (!pSite->pFrame->Create(nullptr, L"Customize fuzz", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 100),
                                   CWnd::FromHandle(HWND_MESSAGE)))
            std::abort();
        g_CmdManager->ProfileWndAdd(CVzCmdManager::kDefaultProfileName, pSite->pFrame->m_hWnd);
        for (UINT nId : kCommands)
            if (nId)
                g_CmdManager->CmdAllocPtr(CVzCmdManager::kDefaultProfileName, nId)->m_sToolbarText = L"Command";
        pSite->pBar = new CVzToolControlBar;
        if (!pSite->pBar->CreateBar(nullptr, pSite->pFrame, kBarId, WS_CHILD | WS_VISIBLE | CBRS_TOP) ||
            !pSite->pBar->SetButtons(kCommands, int(std::size(kCommands))))
            std::abort();
        pSite->pTable = pSite->site.AddAccelTable(L"Default", true);
        if (!pSite->pTable || !pSite->site.InstallCustomizeSite(pSite->pFrame, 0x08 | 0x20))
            std::abort();
        return pSite;
    }();
    return *s_pSite;
}

std::vector<UINT> BarIds(const CVzToolControlBar& bar)
{
    std::vector<UINT> ids;
    for (int i = 0; i < bar.GetButtonCount(); ++i)
        ids.push_back(bar.GetButton(i)->GetCmdID());
    return ids;
}

FuzzInput Store(Site& site)
{
    return StoredArchive([&](CArchive& ar) { site.site.SerializeState(ar, true); });
}

void RunCustomizeState(const FuzzInput& input)
{
    Site& site = TheSite();
    const std::vector<UINT> before = BarIds(*site.pBar);
    FuzzInput bytes = input;
    CMemFile file(bytes.data(), UINT(bytes.size()));
    bool bRead = false;
    {
        CArchive ar(&file, CArchive::load);
        bRead = site.site.SerializeState(ar);
    }
    if (!bRead) {
        if (BarIds(*site.pBar) != before)
            std::abort(); // a refused archive changed the bar
        return;
    }
    FuzzInput again = Store(site);
    CMemFile second(again.data(), UINT(again.size()));
    CArchive ar(&second, CArchive::load);
    if (!site.site.SerializeState(ar) || Store(site) != again)
        std::abort(); // what was taken does not come back as written
}

std::vector<FuzzInput> CustomizeStateSeeds()
{
    Site& site = TheSite();
    std::vector<FuzzInput> seeds{Store(site)};
    CVzCustomizeCmdTreeNode* pCurrent = nullptr;
    site.site.GetBarInfo(site.pBar, &pCurrent, nullptr, nullptr, nullptr);
    auto* pTip = new CVzCustomizeCmdKeyTip;
    pTip->SetFromText(L"K");
    pCurrent->GetNodeAt(0)->SetKeyTip(true, pTip, false);
    pCurrent->GetNodeAt(1)->ModifyStyle(CVzCustomizeCmdTreeNode::kStyleGroupStart);
    pCurrent->GetNodeAt(2)->AppendNode(new CVzCustomizeCmdTreeNode(2001, 2001, nullptr, 0, L"Child"));
    site.pTable->AssignKey(2001, CVzCustomizeCmdKeyInfo('K', true, true, false, false));
    site.pTable->GetTree(false)->AppendNode(new CVzCustomizeCmdTreeNode(2002, 2002, nullptr, 0, L"Menu"));
    seeds.push_back(Store(site));
    site.site.ResetBar(site.pBar, false);
    site.pTable->ResetKeys();
    return seeds;
}

} // namespace

FuzzTarget CustomizeStateTarget()
{
    using namespace std::string_literals;
    return {"customize",
            RunCustomizeState,
            CustomizeStateSeeds,
            {"\0\0\0\0"s, "\x01\0\0\0"s, "\xFF\xFF\xFF\xFF"s, "\xFF\xFF\x01\0\x17\0CVzCustomizeCmdTreeNode"s,
             "\x01\x80"s, "\xFF\xFE\xFF\x01"s, "\0\0\0\x20"s}};
}
