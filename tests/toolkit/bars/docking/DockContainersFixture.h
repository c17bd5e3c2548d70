// The fixture of the container tests: a frame with a view, the auto-hide set-up (one slider, a strip
// per edge, after the dock bars), two content panels with Alpha docked at the left, and the dump of a
// dock bar's tree of containers.
#pragma once

#include "tests/toolkit/bars/bars/DockingFrameTest.h"

#include "tests/TestPaths.h"
#include "tests/support/PngWriter.h"
#include "toolkit/bars/docking/VzDockDynBar.h"
#include "toolkit/bars/docking/VzDockDynTabBar.h"
#include "toolkit/bars/docking/VzDynAutoHideArea.h"
#include "toolkit/bars/docking/VzDynAutoHideSlider.h"
#include "toolkit/bars/docking/VzDynControlBar.h"
#include "toolkit/bars/docking/VzDynTabControlBar.h"
#include "toolkit/bars/docking/VzDynTabWnd.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include <string>


// The dock bar's rows with its containers opened: "[V ...]" / "[H ...]" a nested container with a
// vertical or horizontal inner dock bar, "{T ...}" a tabbed one.
inline std::string DumpTree(const CDockBar* pDockBar)
{
    std::string text;
    for (INT_PTR i = 0; i < pDockBar->m_arrBars.GetSize(); ++i) {
        void* pEntry = pDockBar->m_arrBars[i];
        if (!text.empty())
            text += ' ';
        if (!pEntry) {
            text += '|';
            continue;
        }
        if (UINT_PTR(pEntry) <= 0xFFFF) {
            text += "#" + std::to_string(UINT_PTR(pEntry));
            continue;
        }
        auto* pBar = static_cast<CControlBar*>(pEntry);
        if (auto* pContainer = DYNAMIC_DOWNCAST(CVzDynControlBar, pBar)) {
            const bool bTabbed = pContainer->IsKindOf(RUNTIME_CLASS(CVzDynTabControlBar));
            const char* pszOpen = bTabbed ? "{T " : pContainer->GetInnerDockBar()->IsHorzInner() ? "[H " : "[V ";
            text += pszOpen + DumpTree(pContainer->GetInnerDockBar()) + (bTabbed ? "}" : "]");
            continue;
        }
        CString strText;
        pBar->GetWindowText(strText);
        text += CStringA(strText).GetString();
    }
    return text;
}

// A panel whose client area is one child window (its content), as tool windows are.
class CContentPanel : public CDockPanel
{
public:
    CEdit m_wndContent;
};

class DockContainersTest : public DockingFrameTest
{
protected:
    void SetUp() override
    {
        DockingFrameTest::SetUp();
        ASSERT_TRUE(m_wndView.Create(_T("STATIC"), _T(""), WS_CHILD | WS_VISIBLE | SS_WHITERECT,
                                     CRect(0, 0, 10, 10), m_pFrame, AFX_IDW_PANE_FIRST));
        // The frame's auto-hide set-up: the slider first, then a strip per edge.
        m_pSlider = new CVzDynAutoHideSlider;
        ASSERT_TRUE(m_pSlider->Create(m_pFrame));
        for (UINT nEdge : {kTop, kBottom, kLeft, kRight}) {
            auto* pArea = new CVzDynAutoHideArea;
            ASSERT_TRUE(pArea->Create(m_pFrame, m_pSlider, nEdge));
        }
        m_pA = AddPanel(_T("Alpha"), 301);
        m_pB = AddPanel(_T("Beta"), 302);
        ASSERT_TRUE(m_pA->DockControlBarInCircle(kLeft, 1, nullptr, false));
        ShowAndLayOut();
    }
    void TearDown() override
    {
        DockingFrameTest::TearDown();
        g_PaintManagerHolder.SetGlobalTheme(nullptr);
    }

    // A docking panel of the given class (its content an edit, m_wndContent) showing its text.
    template <class TPanel = CContentPanel> TPanel* AddPanel(LPCTSTR lpszText, UINT nID)
    {
        auto* pBar = new TPanel;
        EXPECT_TRUE(pBar->CreateBar(lpszText, m_pFrame, nID, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER));
        EXPECT_TRUE(pBar->m_wndContent.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 10, 10), pBar, 1));
        pBar->m_wndContent.SetWindowText(lpszText);
        pBar->m_sizeDockedH = CSize(300, 120);
        pBar->m_sizeDockedV = CSize(180, 300);
        return pBar;
    }
    // Beta docked below Alpha, Gamma on the right edge with Delta tabbed onto it: a nested container and
    // a tabbed one.
    bool DockNestedAndTabbed(CContentPanel*& pC, CContentPanel*& pD)
    {
        pC = AddPanel(_T("Gamma"), 303);
        pD = AddPanel(_T("Delta"), 304);
        const bool bDocked = m_pB->DockControlBarBeside(50, m_pA, kBottom) &&
                             pC->DockControlBarInCircle(kRight, 1, nullptr, true) &&
                             pC->DockControlBarIntoTabbedContainer(pD, -1, nullptr, true);
        Settle();
        return bDocked;
    }
    // Beta tabbed onto Alpha's place, Beta's tab selected when asked. Null when no group formed.
    CVzDynTabControlBar* TabBetaOntoAlpha(bool bSelectBeta)
    {
        EXPECT_TRUE(m_pA->DockControlBarIntoTabbedContainer(m_pB, -1, nullptr, true));
        Settle();
        auto* pTabbed = DYNAMIC_DOWNCAST(CVzDynTabControlBar, m_pA->GetParentTabbedBar());
        if (pTabbed && bSelectBeta) {
            CVzDynTabWnd* pTabWnd = pTabbed->GetTabWindow();
            pTabWnd->SelectItem(pTabWnd->FindItemByData(LPARAM(m_pB)));
            Settle();
        }
        return pTabbed;
    }
    CVzDynAutoHideArea* Area(UINT nEdge) const
    {
        CVzDynAutoHideArea* pAreas[4] = {};
        CVzDynAutoHideArea::stat_FindFrameAreas(m_pFrame, &pAreas[0], &pAreas[1], &pAreas[2], &pAreas[3]);
        return pAreas[nEdge == kTop ? 0 : nEdge == kBottom ? 1 : nEdge == kLeft ? 2 : 3];
    }
    std::string Left() const { return DumpTree(DockBar(1, kLeft)); }
    void Settle()
    {
        m_pFrame->RecalcLayout();
        WindowTest::PumpUntilIdle();
    }
    // The frame on the screen, with a pop-up that reaches beyond it when one is given.
    void Picture(const std::string& name, HWND hWndPopup = nullptr)
    {
        WindowTest::WaitForQuietDisplay();
        CRect rcFrame;
        m_pFrame->GetWindowRect(rcFrame);
        if (hWndPopup) {
            CRect rcPopup;
            ::GetWindowRect(hWndPopup, rcPopup);
            rcFrame.UnionRect(rcFrame, rcPopup);
        }
        WritePicture(name, rcFrame);
    }
    // The screen rectangle as it shows now, without letting any message through.
    static void WritePicture(const std::string& name, const CRect& rcScreen)
    {
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureScreenRect(rcScreen, capture)) << name;
        const std::filesystem::path path =
            zem8test::BinaryPath("tests/toolkit/bars/pictures/dock-containers-" + name + ".png");
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring())) << name;
    }
    // Alpha and a new Gamma, both at the left, auto-hidden: the left strip with their two tabs.
    CVzDynAutoHideArea* AutoHideAlphaAndGammaAtLeft()
    {
        CContentPanel* pC = AddPanel(_T("Gamma"), 303);
        EXPECT_TRUE(pC->DockControlBarInCircle(kLeft, 1, nullptr, true));
        EXPECT_TRUE(m_pA->AutoHideModeSet(true, 0, true, true));
        EXPECT_TRUE(pC->AutoHideModeSet(true, 0, true, true));
        Settle();
        CVzDynAutoHideArea* pArea = Area(kLeft);
        EXPECT_EQ(pArea->GetItemCount(), 2);
        return pArea;
    }

    CWnd m_wndView;
    CVzDynAutoHideSlider* m_pSlider = nullptr;
    CContentPanel* m_pA = nullptr;
    CContentPanel* m_pB = nullptr;
};
