// The ribbon's customize state archive (the customize site's part, the page's settings and the quick
// access toolbar's), read by a ribbon bar on a hidden frame. A read that is refused must leave the
// toolbar and the page's settings as they were; a read that is taken is written again and read back.
// Seeds: the state of that ribbon as stored, plain and with a hidden default and an added command.
#include "tools/fuzz/FuzzSeeds.h"

#include "framework/include/afxext.h"

#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/ribbon/bar/VzRibbonBar.h"
#include "toolkit/ribbon/nodes/VzRibbonNodeKinds.h"
#include "toolkit/ribbon/res/RibbonResources.h"

#include <cstdlib>

namespace {

constexpr LPCTSTR kProfile = L"RibbonStateFuzz";

struct Ribbon
{
    CFrameWnd* pFrame = nullptr;
    CVzRibbonBar* pBar = nullptr;
    CVzRibbonNode root;
};

Ribbon& TheRibbon()
{
    static Ribbon* s_pRibbon = [] {
        auto* pRibbon = new Ribbon;
        auto* pQuick = new CVzRibbonNodeQuickAccessButtonsCollection(&pRibbon->root);
        new CVzRibbonNode(900, 900, pQuick, 0, L"Save");
        new CVzRibbonNode(901, 901, pQuick, 0, L"Undo");
        auto* pTabs = new CVzRibbonNodeTabPageCollection(&pRibbon->root);
        auto* pGroup = new CVzRibbonNodeGroup(100, new CVzRibbonNodeTabPage(10, pTabs, L"Home"), 0, L"Edit");
        new CVzRibbonNode(101, 101, pGroup, 0, L"Cut");
        pRibbon->pFrame = new CFrameWnd;
        // A message-only frame: the run needs the windows' messages, not the display.
        if (!pRibbon->pFrame->Create(nullptr, L"Ribbon fuzz", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 200),
                                     CWnd::FromHandle(HWND_MESSAGE)) ||
            !g_CmdManager->OpenCommandProfile(kProfile, pRibbon->pFrame->m_hWnd))
            std::abort();
        pRibbon->pBar = new CVzRibbonBar;
        if (!pRibbon->pBar->CreateBar(nullptr, pRibbon->pFrame, AFX_IDW_TOOLBAR, WS_CHILD | WS_VISIBLE | CBRS_TOP) ||
            !pRibbon->pBar->SetButtonsFromNode(&pRibbon->root))
            std::abort();
        return pRibbon;
    }();
    return *s_pRibbon;
}

// The toolbar's commands with their hidden flags, and the page's settings.
std::vector<int> State(const CVzRibbonBar& bar)
{
    std::vector<int> state = {bar.IsQuickAccessToolbarAbove(), bar.IsExpanded()};
    for (int i = 0; i < bar.GetQuickAccessButtonCount(false); ++i) {
        const CVzBarButton* pButton = bar.GetQuickAccessButton(i, false);
        const int nId = int(pButton->GetCmdID());
        state.push_back((pButton->GetStyle() & CVzBarButton::kStyleHidden) ? -nId : nId);
    }
    return state;
}

FuzzInput Store(CVzRibbonBar& bar)
{
    return StoredArchive([&](CArchive& ar) { bar.SerializeCustomizeState(ar, true); });
}

void RunRibbonState(const FuzzInput& input)
{
    CVzRibbonBar& bar = *TheRibbon().pBar;
    const std::vector<int> before = State(bar);
    FuzzInput bytes = input;
    CMemFile file(bytes.data(), UINT(bytes.size()));
    bool bRead = false;
    {
        CArchive ar(&file, CArchive::load);
        bRead = bar.SerializeCustomizeState(ar, false);
    }
    if (!bRead) {
        if (State(bar) != before)
            std::abort(); // a refused archive changed the ribbon
        return;
    }
    FuzzInput again = Store(bar);
    CMemFile second(again.data(), UINT(again.size()));
    CArchive ar(&second, CArchive::load);
    if (!bar.SerializeCustomizeState(ar, false) || Store(bar) != again)
        std::abort(); // what was taken does not come back as written
}

std::vector<FuzzInput> RibbonStateSeeds()
{
    CVzRibbonBar& bar = *TheRibbon().pBar;
    std::vector<FuzzInput> seeds{Store(bar)};
    bar.SetContextButtonIndex(bar.FindButtonIndex(bar.GetQuickAccessButton(1, false)));
    bar.SendMessage(WM_COMMAND, ID_VZ_RIBBON_QATB_REMOVE);
    for (int i = 0; i < bar.GetButtonCount(); ++i)
        if (bar.GetButton(i)->GetCmdID() == 101)
            bar.SetContextButtonIndex(i);
    bar.SendMessage(WM_COMMAND, ID_VZ_RIBBON_QATB_ADD);
    seeds.push_back(Store(bar));
    return seeds;
}

} // namespace

FuzzTarget RibbonStateTarget()
{
    using namespace std::string_literals;
    return {"ribbon",
            RunRibbonState,
            RibbonStateSeeds,
            {"\x01\0\0\0"s, "\x03\0\0\0"s, "\x84\x03\0\0"s, "\xFF\xFF\x01\0\x0D\0CVzRibbonNode"s, "\x01\x80"s,
             "\xFF\xFF\xFF\xFF"s}};
}
