// Which window of a frame drives the holder's system-change update: its toolkit status bar, else its
// first outer dock bar, else its MDI tab window; every window passes in a frame with none of them.
#include "toolkit/bars/docking/VzDockOuterBar.h"
#include "toolkit/bars/docking/VzMiniDockFrameWnd.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPmBridge.h"
#include "toolkit/bars/commandbars/VzStatusControlBar.h"
#include "toolkit/bars/tabs/VzTabMdiOneNoteWnd.h"
#include "toolkit/bars/tabs/VzTabMdiWnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Holder = CVzPaintManager::CVzPaintManagerAutoPtr;

// The class and the id are set separately so that a row can pair a frame's well-known id with a
// plain CWnd. Such a child is expected to be passed over, which shows that the id alone does not
// designate a window.
struct Part
{
    CRuntimeClass* pClass;
    UINT nId;
};

const Part kToolBar = {RUNTIME_CLASS(CWnd), AFX_IDW_TOOLBAR};
const Part kStatusBar = {RUNTIME_CLASS(CVzStatusControlBar), AFX_IDW_STATUS_BAR};
const Part kPlainStatusBar = {RUNTIME_CLASS(CWnd), AFX_IDW_STATUS_BAR};
const Part kDockTop = {RUNTIME_CLASS(CVzDockOuterBar), AFX_IDW_DOCKBAR_TOP};
const Part kPlainDockTop = {RUNTIME_CLASS(CWnd), AFX_IDW_DOCKBAR_TOP};
const Part kDockBottom = {RUNTIME_CLASS(CVzDockOuterBar), AFX_IDW_DOCKBAR_BOTTOM};
const Part kDockLeft = {RUNTIME_CLASS(CVzDockOuterBar), AFX_IDW_DOCKBAR_LEFT};
const Part kDockRight = {RUNTIME_CLASS(CVzDockOuterBar), AFX_IDW_DOCKBAR_RIGHT};
const Part kPlainChild = {RUNTIME_CLASS(CWnd), 100};
const Part kMdiTabs = {RUNTIME_CLASS(CVzTabMdiWnd), 101};
const Part kMdiOneNoteTabs = {RUNTIME_CLASS(CVzTabMdiOneNoteWnd), 102};

// A hidden frame (of the given class) with child windows of the given classes and ids.
class TestFrame
{
public:
    // Children are created in the order of parts, so Child(i) is the window made from parts[i],
    // and the tables rely on that index. With an owner the frame becomes a popup, as a floating
    // frame is. If the frame cannot be created, the constructor reports it and leaves m_children
    // empty.
    explicit TestFrame(std::vector<Part> parts, CRuntimeClass* pFrameClass = RUNTIME_CLASS(CFrameWnd),
                       CWnd* pOwner = nullptr)
    {
        m_pFrame = static_cast<CFrameWnd*>(pFrameClass->CreateObject());
        const DWORD style = pOwner ? WS_POPUP : WS_OVERLAPPEDWINDOW;
        if (!m_pFrame->Create(nullptr, L"frame", style, CRect(0, 0, 200, 200), pOwner)) {
            ADD_FAILURE() << "frame not created";
            return;
        }
        for (const Part& part : parts) {
            // The object goes into m_children before its window is created, so it is owned, and
            // keeps its index, even when Create fails.
            m_children.emplace_back(static_cast<CWnd*>(part.pClass->CreateObject()));
            if (!m_children.back()->Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 10, 10), m_pFrame, part.nId))
                ADD_FAILURE() << "child " << part.nId << " not created";
        }
    }
    // Destroying the frame's window destroys the child windows with it. The members are released
    // only after this body, so the CWnd objects are still there while their windows go down.
    ~TestFrame()
    {
        // The frame deletes itself with its window; the children's objects stay ours.
        if (m_pFrame && m_pFrame->GetSafeHwnd())
            m_pFrame->DestroyWindow();
    }
    CFrameWnd* Frame() const { return m_pFrame; }
    CWnd* Child(size_t index) const { return m_children[index].get(); }
    size_t ChildCount() const { return m_children.size(); }

private:
    CFrameWnd* m_pFrame = nullptr;
    std::vector<std::unique_ptr<CWnd>> m_children;
};

// Each row lists the children of one frame and the index of the one that may drive the update. The
// order of the children differs from the order of precedence: in the first row the dock bar at 1
// is created before the status bar at 2, and 2 is still the expected answer.
TEST(HolderSystemChangeTest, OneDesignatedWindowPerFrame)
{
    // No child has this index, so it can mark the rows in which nothing is designated and the
    // holder accepts all the windows.
    constexpr int kEveryWindow = -1;
    const struct
    {
        const char* name;
        std::vector<Part> parts;
        int designated;
    } rows[] = {
        {"toolkit status bar before dock bars and tabs", {kToolBar, kDockTop, kStatusBar, kMdiTabs}, 2},
        {"plain status bar: bottom dock bar before left", {kToolBar, kPlainStatusBar, kDockLeft, kDockBottom}, 3},
        {"top before bottom", {kToolBar, kDockBottom, kDockTop}, 2},
        {"plain top dock bar is passed over", {kToolBar, kPlainDockTop, kDockRight}, 2},
        {"MDI tabs after the dock bars", {kToolBar, kPlainChild, kMdiTabs}, 2},
        {"notebook-look MDI tabs are not the frame's", {kToolBar, kMdiOneNoteTabs, kPlainChild}, kEveryWindow},
        {"MDI tabs after notebook-look ones", {kToolBar, kMdiOneNoteTabs, kMdiTabs}, 2},
        {"nothing designated", {kToolBar, kPlainStatusBar, kPlainChild}, kEveryWindow},
    };
    Holder holder;
    for (const auto& row : rows) {
        TestFrame frame(row.parts);
        // The frame itself is never the designated window, so it passes only in the kEveryWindow
        // rows.
        EXPECT_EQ(holder.ShouldHandleSystemChange(frame.Frame()), row.designated == kEveryWindow) << row.name;
        // All children are asked, not just the designated one. In the second row only index 3, the
        // bottom dock bar, may answer true, while the left dock bar at 2 must answer false.
        for (size_t i = 0; i < frame.ChildCount(); ++i)
            EXPECT_EQ(holder.ShouldHandleSystemChange(frame.Child(i)),
                      row.designated == kEveryWindow || int(i) == row.designated)
                << row.name << ", child " << i;
    }
}

TEST(HolderSystemChangeTest, FloatingFramesFramelessWindowsAndListening)
{
    Holder holder;
    TestFrame main({kToolBar, kStatusBar});
    // Declared after main, its owner, so that it is destroyed first. Windows destroys owned
    // windows along with their owner, and this frame object would then be gone before its own
    // TestFrame came to use it.
    TestFrame floating({kPlainChild}, RUNTIME_CLASS(CVzMiniDockFrameWnd), main.Frame());
    TestFrame unowned({kPlainChild}, RUNTIME_CLASS(CVzMiniDockFrameWnd));
    // This frame has a toolkit status bar of its own, yet its plain child is expected to pass: a
    // mini frame is not searched for a designated window.
    TestFrame mini({kPlainChild, kStatusBar}, RUNTIME_CLASS(CMiniFrameWnd));
    CWnd popup;
    ASSERT_TRUE(popup.CreateEx(0, AfxRegisterWndClass(0), L"popup", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));

    const struct
    {
        const char* name;
        CWnd* pWnd;
        bool expected;
    } rows[] = {
        {"floating frame stands for its owner", floating.Frame(), false},
        {"child of a floating frame", floating.Child(0), false},
        {"the owner's status bar", main.Child(1), true},
        {"floating frame without owner", unowned.Child(0), true},
        {"child of a mini frame", mini.Child(0), true},
        {"window without frame", &popup, true},
        {"no window", nullptr, true},
    };
    for (const auto& row : rows)
        EXPECT_EQ(holder.ShouldHandleSystemChange(row.pWnd), row.expected) << row.name;

    // Both windows passed in the table above, so the refusals below can come only from the cleared
    // flag.
    holder.m_bListening = false;
    EXPECT_FALSE(holder.ShouldHandleSystemChange(main.Child(1)));
    EXPECT_FALSE(holder.ShouldHandleSystemChange(&popup));
    popup.DestroyWindow();
}

// Records the source window of each colour change that the holder hands on. It installs itself on
// construction and uninstalls itself on destruction, so the holder has to outlive it; the test
// declares the holder first for that reason.
class CountingBridge : public CVzPmBridge
{
public:
    explicit CountingBridge(Holder& holder) : m_holder(holder) { RegisterBridge(true); }
    ~CountingBridge() override { UnregisterBridge(); }
    void RegisterBridge(bool bAtTail) override { m_holder.InstallBridge(this, bAtTail); }
    void UnregisterBridge() override { m_holder.UninstallBridge(this); }
    HWND GetBridgeWindow() const override { return nullptr; }
    CVzPaintManager* GetBridgePaintManager() override { return m_holder.GetPaintManager(); }
    void OnSysColorChange(CVzPaintManager*, CWnd* pSource) override { m_sources.push_back(pSource); }

    Holder& m_holder;
    std::vector<CWnd*> m_sources;
};

// The message goes through the same choice of window as ShouldHandleSystemChange: the tool bar's
// call is dropped and the status bar's is passed on.
TEST(HolderSystemChangeTest, OnlyTheStatusBarsMessageReachesTheBridges)
{
    Holder holder;
    CountingBridge bridge(holder);
    TestFrame frame({kToolBar, kStatusBar});
    holder.OnSysColorChange(frame.Child(0));
    EXPECT_TRUE(bridge.m_sources.empty());
    holder.OnSysColorChange(frame.Child(1));
    // Comparing the whole list checks the count as well as the source: one notification, carrying
    // the status bar.
    EXPECT_EQ(bridge.m_sources, std::vector<CWnd*>{frame.Child(1)});
}

} // namespace
