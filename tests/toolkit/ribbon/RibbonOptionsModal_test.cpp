// The ribbon options dialog opened as a user opens it: a right click on a group's button, a click on
// "Customize Quick Access Toolbar..." in the context menu, the modal dialog over a disabled frame, the
// keyboard sheet from the page with the ribbon's command categories, and Cancel and OK clicked; after
// each the frame takes input again. The steps run from a thread timer inside the dialog's own modal
// loops, each once its window is there, with real mouse input.
#include "toolkit/ribbon/options/VzRibbonOptionsDialog.h"
#include "toolkit/ribbon/options/VzRibbonOptionsPageCustomizeQATB.h"

#include "tests/TestPaths.h"
#include "tests/support/PngWriter.h"
#include "tests/toolkit/ribbon/RibbonFrameFixture.h"
#include "toolkit/bars/customize/VzCustomizeDialogIds.h"
#include "toolkit/bars/customize/VzCustomizeForm.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R3.h"
#include "toolkit/paint/themes/office2010/VzPaintManagerOffice2010.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonFile.h"
#include "toolkit/ribbon/gallery/VzRibbonGalleryPopupMenuWnd.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonGroup.h"
#include "toolkit/ribbon/res/RibbonResources.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace ribbon_test {
namespace {

// Runs the steps from a thread timer: each tick tries the current step, which answers true once it
// is done. A run that has not finished after kMaxTicks ends every dialog so that the test reports
// instead of hanging.
class CModalSteps
{
public:
    using Step = std::function<bool()>;
    static constexpr int kTickMs = 30, kMaxTicks = 1000;

    explicit CModalSteps(std::vector<Step> steps) : m_steps(std::move(steps))
    {
        g_pRunning = this;
        m_nTimer = ::SetTimer(nullptr, 0, kTickMs, &CModalSteps::OnTick);
    }
    CModalSteps(const CModalSteps&) = delete;
    CModalSteps& operator=(const CModalSteps&) = delete;
    ~CModalSteps()
    {
        ::KillTimer(nullptr, m_nTimer);
        g_pRunning = nullptr;
    }
    size_t StepsDone() const { return m_nNext; }
    bool GaveUp() const { return m_bGaveUp; }

private:
    static void CALLBACK OnTick(HWND, UINT, UINT_PTR nTimer, DWORD)
    {
        CModalSteps* pThis = g_pRunning;
        if (!pThis || nTimer != pThis->m_nTimer || pThis->m_bInStep)
            return;
        pThis->m_bInStep = true;
        if (pThis->m_nNext < pThis->m_steps.size() && !pThis->m_bGaveUp && ++pThis->m_nTicks > kMaxTicks) {
            pThis->m_bGaveUp = true;
            ::EnumThreadWindows(::GetCurrentThreadId(), &CModalSteps::CancelDialog, 0);
        } else if (!pThis->m_bGaveUp && pThis->m_nNext < pThis->m_steps.size() && pThis->m_steps[pThis->m_nNext]()) {
            ++pThis->m_nNext;
        }
        pThis->m_bInStep = false;
    }
    static BOOL CALLBACK CancelDialog(HWND hWnd, LPARAM)
    {
        if (::IsWindowVisible(hWnd) && ::GetWindow(hWnd, GW_OWNER))
            ::PostMessage(hWnd, WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    }

    static CModalSteps* g_pRunning;
    std::vector<Step> m_steps;
    size_t m_nNext = 0;
    int m_nTicks = 0;
    bool m_bInStep = false, m_bGaveUp = false;
    UINT_PTR m_nTimer = 0;
};
CModalSteps* CModalSteps::g_pRunning = nullptr;

POINT CentreOf(HWND hWnd)
{
    RECT rc = {};
    ::GetWindowRect(hWnd, &rc);
    return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

// The sum of the differences of the three colour channels.
int ColourDistance(DWORD a, DWORD b)
{
    int nDistance = 0;
    for (int nShift : {0, 8, 16})
        nDistance += std::abs(int((a >> nShift) & 0xFF) - int((b >> nShift) & 0xFF));
    return nDistance;
}

// A press and release queued at the window's centre; the loop that runs handles them.
void QueueClick(HWND hWnd)
{
    const POINT pt = CentreOf(hWnd);
    WindowTest::QueueMouse(pt);
    WindowTest::QueueMouse(pt, MOUSEEVENTF_LEFTDOWN);
    WindowTest::QueueMouse(pt, MOUSEEVENTF_LEFTUP);
}

// The shown options dialog of this thread, null while there is none.
CVzRibbonOptionsDialog* ShownOptionsDialog()
{
    CVzRibbonOptionsDialog* pFound = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            auto* pDialog = DYNAMIC_DOWNCAST(CVzRibbonOptionsDialog, CWnd::FromHandlePermanent(hWnd));
            if (pDialog && ::IsWindowVisible(hWnd))
                *reinterpret_cast<CVzRibbonOptionsDialog**>(lParam) = pDialog;
            return TRUE;
        },
        LPARAM(&pFound));
    return pFound;
}

// The dialog's quick access page, null without a dialog.
CVzRibbonOptionsPageCustomizeQATB* QuickAccessPageOf(CVzRibbonOptionsDialog* pDialog)
{
    return pDialog ? DYNAMIC_DOWNCAST(CVzRibbonOptionsPageCustomizeQATB,
                                      pDialog->GetDlgItem(int(kIddRibbonOptionsCustomizeQATB)))
                   : nullptr;
}

// The shown keyboard sheet of this thread, null while there is none.
HWND ShownCustomizeSheet()
{
    HWND hFound = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            if (DYNAMIC_DOWNCAST(CVzCustomizeForm, CWnd::FromHandlePermanent(hWnd)) && ::IsWindowVisible(hWnd))
                *reinterpret_cast<HWND*>(lParam) = hWnd;
            return TRUE;
        },
        LPARAM(&hFound));
    return hFound;
}

// The first descendant with the control id; shown ones only unless asked.
HWND FindDescendant(HWND hRoot, int nId, bool bHiddenToo = false)
{
    std::pair<int, HWND> search{bHiddenToo ? -nId : nId, nullptr};
    ::EnumChildWindows(
        hRoot,
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            auto* p = reinterpret_cast<std::pair<int, HWND>*>(lParam);
            const bool bHiddenToo = p->first < 0;
            if (::GetDlgCtrlID(hWnd) == std::abs(p->first) && (bHiddenToo || ::IsWindowVisible(hWnd))) {
                p->second = hWnd;
                return FALSE;
            }
            return TRUE;
        },
        LPARAM(&search));
    return search.second;
}

std::vector<CString> ComboTexts(HWND hCombo)
{
    std::vector<CString> texts;
    const int nCount = int(::SendMessage(hCombo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < nCount; ++i) {
        CString strText;
        const int nLength = int(::SendMessage(hCombo, CB_GETLBTEXTLEN, i, 0));
        ::SendMessage(hCombo, CB_GETLBTEXT, i, LPARAM(strText.GetBuffer(nLength + 1)));
        strText.ReleaseBuffer();
        texts.push_back(strText);
    }
    return texts;
}

class RibbonOptionsModal : public RibbonFrameTest
{
protected:
    void TearDown() override
    {
        CVzPopupMenuWnd::stat_CloseOpenMenus();
        WindowTest::PumpUntilIdle();
        RibbonFrameTest::TearDown();
    }
    void WritePicture(HWND hWnd, const std::string& name)
    {
        ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureScreen(hWnd, capture));
        const std::filesystem::path path = zem8test::BinaryPath("tests/toolkit/ribbon/options_modal_" + name + ".png");
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring()));
    }
    // A right click on the first group's first button, then a click on the context menu's
    // "Customize Quick Access Toolbar..." item: the dialog runs its modal loop before this returns.
    void ChooseCustomizeFromTheContextMenu()
    {
        const CVzBarButton* pButton = Bar().GetGroup(0)->GetChild(0);
        CRect rc = pButton->GetRect();
        Bar().ClientToScreen(&rc);
        const CPoint pt = rc.CenterPoint();
        WindowTest::SendMouse(pt);
        WindowTest::SendMouse(pt, MOUSEEVENTF_RIGHTDOWN);
        WindowTest::SendMouse(pt, MOUSEEVENTF_RIGHTUP);
        CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_GetTrackedMenu();
        ASSERT_NE(pMenu, nullptr);
        ASSERT_TRUE(RunOutAnimation(*pMenu));
        const int nItem = pMenu->ItemFindByCmdID(ID_VZ_RIBBON_QATB_CUSTOMIZE);
        ASSERT_GE(nItem, 0);
        RECT rcItem = {};
        ASSERT_TRUE(pMenu->GetItemRect(nItem, rcItem, true));
        pMenu->ClientToScreen(&rcItem);
        const POINT ptItem = {(rcItem.left + rcItem.right) / 2, (rcItem.top + rcItem.bottom) / 2};
        WindowTest::SendMouse(ptItem);
        WindowTest::SendMouse(ptItem, MOUSEEVENTF_LEFTDOWN);
        WindowTest::SendMouse(ptItem, MOUSEEVENTF_LEFTUP);
    }
    // A real click on the file button; the file menu it opened, null when none.
    CVzRibbonGalleryPopupMenuWnd* OpenFileMenu()
    {
        CRect rc = Bar().GetFileButton()->GetRect();
        Bar().ClientToScreen(&rc);
        WindowTest::SendMouse(rc.CenterPoint());
        WindowTest::SendMouse(rc.CenterPoint(), MOUSEEVENTF_LEFTDOWN);
        WindowTest::SendMouse(rc.CenterPoint(), MOUSEEVENTF_LEFTUP);
        WindowTest::PumpUntilIdle();
        auto* pMenu = DYNAMIC_DOWNCAST(CVzRibbonGalleryPopupMenuWnd, CVzPopupMenuWnd::stat_GetTrackedMenu());
        return pMenu && RunOutAnimation(*pMenu) ? pMenu : nullptr;
    }
    // A menu takes no clicks while it unfolds, and its last step puts back the picture it took at the
    // start: its steps are run out at once.
    static bool RunOutAnimation(CVzPopupMenuWnd& menu)
    {
        for (int i = 0; i < 100 && !menu.IsAnimationIdle(); ++i)
            menu.SendMessage(WM_TIMER, CVzPopupBaseWnd::kTimerAnimationStep);
        return menu.IsAnimationIdle();
    }
    // The frame with the open menu as the screen shows it.
    void WriteMenuPicture(CVzPopupMenuWnd& menu, const std::string& name)
    {
        WindowTest::PumpUntilIdle();
        CRect rcShot, rcMenu;
        m_pFrame->GetWindowRect(&rcShot);
        menu.GetWindowRect(&rcMenu);
        rcShot.UnionRect(rcShot, rcMenu);
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureScreenRect(rcShot, capture));
        const std::filesystem::path path = zem8test::BinaryPath("tests/toolkit/ribbon/options_modal_" + name + ".png");
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring()));
    }
    // Moves onto the menu's bottom button, which then looks hovered where the theme has the skin for it:
    // a good part of its pixels change. Shows that look and clicks the button.
    void ClickFileMenuButton(CVzPopupMenuWnd& menu, int nArea, const std::string& strHoverPicture,
                             bool bHoverLook)
    {
        RECT rc = {};
        ASSERT_TRUE(menu.GetItemRect(nArea, rc));
        menu.ClientToScreen(&rc);
        const POINT pt = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        WindowTest::CCapture before, hovered;
        ASSERT_TRUE(WindowTest::CaptureScreenRect(rc, before));
        WindowTest::SendMouse(pt);
        WindowTest::PumpUntilIdle();
        ASSERT_TRUE(WindowTest::CaptureScreenRect(rc, hovered));
        EXPECT_EQ(ChangedPixels(before, hovered) > int(before.pixels.size()) / 3, bHoverLook)
            << "the button looks hovered";
        if (!strHoverPicture.empty())
            WriteMenuPicture(menu, strHoverPicture);
        WindowTest::SendMouse(pt, MOUSEEVENTF_LEFTDOWN);
        WindowTest::SendMouse(pt, MOUSEEVENTF_LEFTUP);
    }
    // The pixels whose colour moved by more than a faint shade between the two pictures.
    static int ChangedPixels(const WindowTest::CCapture& a, const WindowTest::CCapture& b)
    {
        int nChanged = 0;
        for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i) {
            nChanged += ColourDistance(a.pixels[i], b.pixels[i]) > 24;
        }
        return nChanged;
    }
    // After the dialog: the frame is enabled and active, and a click on the second tab selects it.
    void ExpectTheFrameTakesInputAgain()
    {
        WindowTest::PumpUntilIdle();
        EXPECT_EQ(ShownOptionsDialog(), nullptr);
        EXPECT_TRUE(m_pFrame->IsWindowEnabled());
        EXPECT_EQ(::GetActiveWindow(), m_pFrame->m_hWnd);
        const int nOther = 1 - Bar().GetSelectedTabIndex();
        CRect rc = Bar().GetTabButton(nOther)->GetRect();
        Bar().ClientToScreen(&rc);
        WindowTest::SendMouse(rc.CenterPoint());
        WindowTest::SendMouse(rc.CenterPoint(), MOUSEEVENTF_LEFTDOWN);
        WindowTest::SendMouse(rc.CenterPoint(), MOUSEEVENTF_LEFTUP);
        EXPECT_EQ(Bar().GetSelectedTabIndex(), nOther);
    }
};

TEST_F(RibbonOptionsModal, TheContextMenusCommandOpensTheDialogOverADisabledFrameAndCancelClosesIt)
{
    Open();
    CVzRibbonOptionsDialog* pSeen = nullptr;
    bool bFrameDisabled = false;
    std::vector<CString> categories, tables;
    CModalSteps steps({
        [&] {
            pSeen = ShownOptionsDialog();
            if (!pSeen)
                return false;
            bFrameDisabled = !m_pFrame->IsWindowEnabled();
            WritePicture(pSeen->m_hWnd, "dialog");
            if (CVzRibbonOptionsPageCustomizeQATB* pPage = QuickAccessPageOf(pSeen))
                QueueClick(pPage->m_wndKeyboard.m_hWnd);
            return true;
        },
        [&] {
            const HWND hSheet = ShownCustomizeSheet();
            const HWND hCategories = hSheet ? FindDescendant(hSheet, IDC_VZ_CUSTOMIZE_KEY_CATEGORY) : nullptr;
            if (!hCategories)
                return false;
            categories = ComboTexts(hCategories);
            tables = ComboTexts(FindDescendant(hSheet, IDC_VZ_CUSTOMIZE_ACCEL_COMBO, true));
            WritePicture(hSheet, "keyboard_sheet");
            QueueClick(FindDescendant(hSheet, IDCANCEL));
            return true;
        },
        [&] {
            if (ShownCustomizeSheet() || !pSeen->IsWindowEnabled())
                return false;
            QueueClick(pSeen->m_wndCancel.m_hWnd);
            return true;
        },
    });
    ChooseCustomizeFromTheContextMenu();
    WindowTest::PumpUntilIdle();
    EXPECT_FALSE(steps.GaveUp());
    EXPECT_EQ(steps.StepsDone(), 3u);
    EXPECT_NE(pSeen, nullptr) << "the dialog came up";
    EXPECT_TRUE(bFrameDisabled) << "the frame waits for the dialog";
    // A category per tab page with its commands, then every command.
    EXPECT_EQ(categories, (std::vector<CString>{L"Home Tab", L"Insert Tab", L"All commands"}));
    // The page's one keyboard table (its combo box stays hidden while it is the only one).
    EXPECT_EQ(tables, (std::vector<CString>{L"Default"}));
    EXPECT_EQ(QuickAccessState(Bar()), (std::vector<int>{900, 901, 902}));
    ExpectTheFrameTakesInputAgain();
}

TEST_F(RibbonOptionsModal, OkAppliesThePageAndTheFrameTakesInputAgain)
{
    Open();
    CModalSteps steps({
        [&] {
            CVzRibbonOptionsPageCustomizeQATB* pPage = QuickAccessPageOf(ShownOptionsDialog());
            if (!pPage)
                return false;
            QueueClick(pPage->m_wndBelow.m_hWnd);
            return true;
        },
        [&] {
            CVzRibbonOptionsDialog* pDialog = ShownOptionsDialog();
            CVzRibbonOptionsPageCustomizeQATB* pPage = QuickAccessPageOf(pDialog);
            if (!pPage || pPage->m_wndBelow.GetCheck() != BST_CHECKED)
                return false;
            QueueClick(pDialog->m_wndOk.m_hWnd);
            return true;
        },
    });
    ChooseCustomizeFromTheContextMenu();
    WindowTest::PumpUntilIdle();
    EXPECT_FALSE(steps.GaveUp());
    EXPECT_EQ(steps.StepsDone(), 2u);
    EXPECT_FALSE(Bar().IsQuickAccessToolbarAbove()) << "OK applied the check box";
    ExpectTheFrameTakesInputAgain();
    WritePicture(m_pFrame->m_hWnd, "frame_after_ok");
}

// The file menu is a gallery pop-up menu with the gallery beside its commands and Options and Exit at
// its bottom, in the Office 2007 and 2010 looks: each lights up under the pointer where the look has its
// small-button skin (the 2010 look's is absent, so its buttons keep their face), Options opens the
// options dialog once the menu is gone, Exit closes the frame.
TEST_F(RibbonOptionsModal, TheFileMenusBottomButtonsOpenTheOptionsAndCloseTheFrame)
{
    const struct
    {
        const char* pszTheme;
        std::function<CVzPaintManager*()> create;
        bool bHoverLook;
    } themes[] = {
        {"office2007", [] { return new CVzPaintManagerOffice2007_R2_LunaBlue; }, true},
        {"office2010", [] { return new CVzPaintManagerOffice2010_R2_Blue; }, false},
    };
    for (const auto& theme : themes) {
        SCOPED_TRACE(theme.pszTheme);
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(theme.create()));
        Open();
        CVzRibbonGalleryPopupMenuWnd* pMenu = OpenFileMenu();
        ASSERT_NE(pMenu, nullptr);
        EXPECT_TRUE(pMenu->IsGalleryBeside());
        EXPECT_TRUE(pMenu->GetGalleryWnd().GetSafeHwnd() != nullptr);
        EXPECT_TRUE(pMenu->GetTrackFlags() & CVzPopupMenuWnd::TPMX_FILE_MENU);
        EXPECT_EQ(pMenu->GetOwnerButton(), Bar().GetFileButton());
        WriteMenuPicture(*pMenu, std::string("file_menu_") + theme.pszTheme);

        CVzRibbonOptionsDialog* pSeen = nullptr;
        CModalSteps steps({[&] {
            pSeen = ShownOptionsDialog();
            if (!pSeen)
                return false;
            QueueClick(pSeen->m_wndCancel.m_hWnd);
            return true;
        }});
        ClickFileMenuButton(*pMenu, CVzPopupMenuWnd::kAreaFileButton1,
                            std::string("file_menu_options_hover_") + theme.pszTheme, theme.bHoverLook);
        WindowTest::PumpUntilIdle();
        EXPECT_EQ(steps.StepsDone(), 1u);
        EXPECT_NE(pSeen, nullptr) << "Options opened the dialog";
        EXPECT_EQ(CVzPopupMenuWnd::stat_GetTrackedMenu(), nullptr);
        ExpectTheFrameTakesInputAgain();

        pMenu = OpenFileMenu();
        ASSERT_NE(pMenu, nullptr);
        const HWND hWndFrame = m_pFrame->m_hWnd;
        ClickFileMenuButton(*pMenu, CVzPopupMenuWnd::kAreaFileButton2, "", theme.bHoverLook);
        WindowTest::PumpUntilIdle();
        EXPECT_FALSE(::IsWindow(hWndFrame)) << "Exit closed the frame";
        if (!::IsWindow(hWndFrame))
            m_pFrame = nullptr;
        Close();
    }
}

// On glass the R3 themes raise the file menu over the round file button, and the menu's border paints
// the button again so that it lies on top. Without glass (Wine) the menu is moved there by hand: the
// part of the button under the menu's top border then shows the button, not the border.
TEST_F(RibbonOptionsModal, TheR3FileMenusBorderPaintsTheRoundButtonOverItself)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerOffice2007_R3_LunaBlue));
    Open();
    ASSERT_TRUE(Bar().GetFileButton()->IsPlacedInCaption());
    CRect rcButton = Bar().GetFileButton()->GetRect();
    Bar().ClientToScreen(&rcButton);
    CVzRibbonGalleryPopupMenuWnd* pMenu = OpenFileMenu();
    ASSERT_NE(pMenu, nullptr);
    // The menu's top edge where glass would put it: the theme's overlap above the button's bottom.
    const int nOverlap = g_PaintManagerHolder.GetPaintManager()->GetRibbonFileMenuOverlap();
    ASSERT_GT(nOverlap, 0);
    RECT q;
    pMenu->GetPopupClientRect(q);
    pMenu->SetWindowPos(nullptr, rcButton.left - q.left, rcButton.bottom - nOverlap - q.top, 0, 0,
                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    pMenu->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
    WindowTest::PumpUntilIdle();
    WriteMenuPicture(*pMenu, "file_menu_over_round_button_office2007_r3");
    // In the covered strip the button's middle differs from the border further right.
    CRect rcMenu;
    pMenu->GetWindowRect(&rcMenu);
    const int y = rcButton.bottom - nOverlap / 2;
    const auto sample = [](int x, int y) {
        WindowTest::CCapture capture;
        EXPECT_TRUE(WindowTest::CaptureScreenRect(CRect(x, y, x + 1, y + 1), capture));
        return capture.Pixel(0, 0);
    };
    const COLORREF clrButton = sample(rcButton.CenterPoint().x, y), clrBorder = sample(rcMenu.CenterPoint().x, y);
    EXPECT_GT(ColourDistance(clrButton, clrBorder), 60) << std::hex << clrButton << " " << clrBorder;
}

} // namespace
} // namespace ribbon_test
