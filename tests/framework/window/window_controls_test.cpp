// Common-control wrappers create their controls and speak to them; property sheets run modal and
// modeless with framework pages; drop targets register and forward drags; the file dialog runs, centred
// over its owner.
#include "framework/include/afxwin.h"
#include "framework/include/afxcmn.h"
#include "framework/include/afxdlgs.h"
#include "framework/include/afxole.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/DialogTemplateBuilder.h"
#include "tests/support/MessageBoxCloser.h"
#include "tests/support/WindowTestHarness.h"

namespace {

// The parent is a popup without WS_VISIBLE, so the controls get a real parent window without
// showing anything. TearDown runs after the wrappers local to a test have gone out of scope.
class ControlsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), _T("controls"), WS_POPUP, 0, 0, 300, 200,
                                      NULL, NULL));
    }
    void TearDown() override { m_parent.DestroyWindow(); }
    CWnd m_parent;
};

// An owner takes a child's notifications without moving the child out of its parent.
TEST_F(ControlsTest, SetOwnerRecordsTheOwnerAndKeepsTheWindowTree)
{
    CWnd first, second;
    // The two children are siblings, which makes it possible to tell the owner apart from the
    // parent.
    const DWORD dwStyle = WS_CHILD | WS_VISIBLE;
    ASSERT_TRUE(first.Create(AfxRegisterWndClass(0), _T("first"), dwStyle, CRect(0, 0, 50, 50), &m_parent, 1));
    ASSERT_TRUE(second.Create(AfxRegisterWndClass(0), _T("second"), dwStyle, CRect(50, 0, 100, 50), &m_parent, 2));
    EXPECT_EQ(first.GetOwner()->GetSafeHwnd(), m_parent.m_hWnd) << "no owner set: the parent";
    first.SetOwner(&second);
    EXPECT_EQ(first.GetOwner()->GetSafeHwnd(), second.m_hWnd);
    // The owner is a record in the wrapper. The system still reports the original parent, and the
    // child is still found there by its id.
    EXPECT_EQ(::GetParent(first.m_hWnd), m_parent.m_hWnd);
    EXPECT_EQ(::GetDlgItem(m_parent.m_hWnd, 1), first.m_hWnd);
    first.SetOwner(nullptr);
    EXPECT_EQ(first.GetOwner()->GetSafeHwnd(), m_parent.m_hWnd) << "owner cleared: the parent again";
}

TEST_F(ControlsTest, EachWrapperCreatesItsControl)
{
    const CRect rect(0, 0, 100, 50);
    CListCtrl list;
    CTreeCtrl tree;
    CHeaderCtrl header;
    CTabCtrl tab;
    CSliderCtrl slider;
    CSpinButtonCtrl spin;
    CProgressCtrl progress;
    CRichEditCtrl rich;
    CIPAddressCtrl address;
    // The braces evaluate their initialisers from left to right, so the controls are created while
    // the table is being filled. A failure is kept in bCreated and reported with the row's name by
    // the loop.
    const struct
    {
        const char* pszName;
        BOOL bCreated;
        CWnd* pWnd;
        const TCHAR* pszClass;
    } cases[] = {
        {"list", list.Create(WS_VISIBLE | LVS_REPORT, rect, &m_parent, 1), &list, WC_LISTVIEW},
        {"tree", tree.Create(WS_VISIBLE, rect, &m_parent, 2), &tree, WC_TREEVIEW},
        {"header", header.Create(WS_VISIBLE, rect, &m_parent, 3), &header, WC_HEADER},
        {"tab", tab.Create(WS_VISIBLE, rect, &m_parent, 4), &tab, WC_TABCONTROL},
        {"slider", slider.Create(WS_VISIBLE, rect, &m_parent, 5), &slider, TRACKBAR_CLASS},
        {"spin", spin.Create(WS_VISIBLE, rect, &m_parent, 6), &spin, UPDOWN_CLASS},
        {"progress", progress.Create(WS_VISIBLE, rect, &m_parent, 7), &progress, PROGRESS_CLASS},
        {"rich edit", rich.Create(WS_VISIBLE | ES_MULTILINE, rect, &m_parent, 8), &rich, RICHEDIT_CLASS},
        {"ip address", address.Create(WS_VISIBLE, rect, &m_parent, 9), &address, WC_IPADDRESS},
    };
    for (const auto& row : cases) {
        ASSERT_TRUE(row.bCreated) << row.pszName;
        TCHAR szClass[64] = {};
        ::GetClassName(row.pWnd->m_hWnd, szClass, 64);
        // Window class names are not case-sensitive, hence lstrcmpi.
        EXPECT_EQ(lstrcmpi(szClass, row.pszClass), 0) << row.pszName;
        // FromHandlePermanent does not make temporary wrappers, so a match proves that Create
        // attached this very object to the handle.
        EXPECT_EQ(CWnd::FromHandlePermanent(row.pWnd->m_hWnd), row.pWnd) << row.pszName;
    }

    list.InsertColumn(0, _T("Name"), LVCFMT_LEFT, 60);
    list.InsertColumn(1, _T("Value"), LVCFMT_LEFT, 40);
    EXPECT_EQ(list.InsertItem(0, _T("CO2_Value")), 0);
    // Column 0 is the item's own text; further columns are subitems and can be set once the item
    // exists.
    list.SetItemText(0, 1, _T("412"));
    list.SetItemData(0, 77);
    EXPECT_EQ(list.GetItemText(0, 0), _T("CO2_Value"));
    EXPECT_EQ(list.GetItemText(0, 1), _T("412"));
    EXPECT_EQ(list.GetItemData(0), DWORD_PTR(77));
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    // The position works as an iterator: GetNextSelectedItem returns the current index and moves
    // the position on, leaving null after the last selected item.
    POSITION pos = list.GetFirstSelectedItemPosition();
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(list.GetNextSelectedItem(pos), 0);
    EXPECT_EQ(pos, nullptr);

    HTREEITEM hRoot = tree.InsertItem(_T("meter"));
    HTREEITEM hChild = tree.InsertItem(_T("ABC_Target"), hRoot);
    tree.SetItemData(hChild, 5);
    EXPECT_EQ(tree.GetParentItem(hChild), hRoot);
    EXPECT_EQ(tree.GetItemText(hChild), _T("ABC_Target"));
    EXPECT_EQ(tree.GetItemData(hChild), DWORD_PTR(5));
    // The root reports children although none were announced on insertion, because the child was
    // inserted beneath it.
    EXPECT_TRUE(tree.ItemHasChildren(hRoot));

    tab.InsertItem(0, _T("One"));
    tab.InsertItem(1, _T("Two"));
    EXPECT_EQ(tab.GetItemCount(), 2);
    slider.SetRange(0, 50);
    slider.SetPos(20);
    EXPECT_EQ(slider.GetPos(), 20);
    // The range reaches below zero to check that a negative position comes back with its sign.
    spin.SetRange32(-5, 5);
    spin.SetPos32(-3);
    EXPECT_EQ(spin.GetPos32(), -3);
    progress.SetRange32(0, 200);
    progress.SetPos(150);
    EXPECT_EQ(progress.GetPos(), 150);
    rich.SetWindowText(_T("hello world"));
    // The selection runs from character 6 up to but not including 11, which covers "world".
    rich.SetSel(6, 11);
    EXPECT_EQ(rich.GetSelText(), _T("world"));
    address.SetAddress(192, 168, 1, 20);
    BYTE b0, b1, b2, b3;
    // GetAddress returns the number of fields that are filled in, so a complete address answers 4.
    EXPECT_EQ(address.GetAddress(b0, b1, b2, b3), 4);
    EXPECT_EQ(b3, 20);
}

// ---- property sheets ----

class CTestPage : public CPropertyPage
{
public:
    // PSP_DLGINDIRECT makes the sheet read the template from memory through pResource instead of
    // loading a resource. The page keeps a bare pointer, so the template builder must outlive the
    // page.
    explicit CTestPage(const WindowTest::CDialogTemplateBuilder& pageTemplate)
    {
        m_psp.dwFlags |= PSP_DLGINDIRECT;
        m_psp.pResource = pageTemplate.Get();
    }
    // The overrides below count and then call the base class, so the page behaves as it would
    // without them.
    int m_nActivations = 0;
    int m_nApplies = 0;
    bool m_bInitialised = false;

    BOOL OnInitDialog() override
    {
        m_bInitialised = true;
        return CPropertyPage::OnInitDialog();
    }
    BOOL OnSetActive() override
    {
        m_nActivations++;
        return CPropertyPage::OnSetActive();
    }
    BOOL OnApply() override
    {
        m_nApplies++;
        return CPropertyPage::OnApply();
    }
};

class CAutoOkSheet : public CPropertySheet
{
public:
    explicit CAutoOkSheet(LPCTSTR pszCaption) : CPropertySheet(pszCaption) {}
    // The button press is posted, not sent, so it waits in the queue until initialisation is over
    // and the modal loop picks it up. Without it DoModal would wait for a user.
    BOOL OnInitDialog() override
    {
        const BOOL bResult = CPropertySheet::OnInitDialog();
        // Press OK once the sheet runs.
        PostMessage(PSM_PRESSBUTTON, PSBTN_OK);
        return bResult;
    }
};

TEST(PropertySheets, ModalSheetRunsFrameworkPagesAndEndsWithOk)
{
    WindowTest::CDialogTemplateBuilder pageTemplate(WS_CHILD | WS_CAPTION | DS_CONTROL, 0, 0, 150, 80,
                                                    L"Page", L"MS Shell Dlg");
    pageTemplate.AddItem(WindowTest::CDialogTemplateBuilder::kEdit, 100, WS_BORDER | WS_TABSTOP, 5, 5, 60,
                         12);
    // Both pages can share one template, since they differ just in their position in the sheet.
    CTestPage page1(pageTemplate);
    CTestPage page2(pageTemplate);
    CAutoOkSheet sheet(_T("Settings"));
    sheet.AddPage(&page1);
    sheet.AddPage(&page2);
    EXPECT_EQ(sheet.GetPageCount(), 2);

    // DoModal returns after the posted OK. The visible page has then been activated once and asked
    // to apply once.
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(page1.m_bInitialised);
    EXPECT_EQ(page1.m_nActivations, 1);
    EXPECT_EQ(page1.m_nApplies, 1);
    // The second page was never shown, so never made.
    EXPECT_FALSE(page2.m_bInitialised);
    // Once the windows are destroyed the wrappers must have let go of their handles, or they would
    // refer to windows that no longer exist.
    EXPECT_EQ(sheet.m_hWnd, nullptr);
    EXPECT_EQ(page1.m_hWnd, nullptr);
}

TEST(PropertySheets, ModelessSheetSwitchesPages)
{
    WindowTest::CDialogTemplateBuilder pageTemplate(WS_CHILD | WS_CAPTION | DS_CONTROL, 0, 0, 150, 80,
                                                    L"Page", L"MS Shell Dlg");
    CTestPage page1(pageTemplate);
    CTestPage page2(pageTemplate);
    CPropertySheet sheet(_T("Modeless"));
    sheet.AddPage(&page1);
    sheet.AddPage(&page2);
    // Create returns at once without a message loop of its own, so the test can drive the sheet
    // directly and has to destroy it itself.
    ASSERT_TRUE(sheet.Create(NULL, WS_POPUP | WS_CAPTION | DS_MODALFRAME));
    EXPECT_EQ(CWnd::FromHandlePermanent(sheet.m_hWnd), &sheet);
    EXPECT_EQ(sheet.GetActivePage(), &page1);
    // Pages get their window when first shown, so switching to index 1 is what creates and
    // initialises the second page.
    ASSERT_TRUE(sheet.SetActivePage(1));
    EXPECT_EQ(sheet.GetActivePage(), &page2);
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_TRUE(page2.m_bInitialised);
    EXPECT_EQ(CWnd::FromHandlePermanent(page2.m_hWnd), &page2);
    // The sheet's own styles came through its callback.
    EXPECT_EQ(sheet.GetStyle() & WS_VISIBLE, 0u);
    sheet.DestroyWindow();
    EXPECT_EQ(sheet.m_hWnd, nullptr);
}

// ---- drop targets ----

class CRecordingDropTarget : public COleDropTarget
{
public:
    // Gives the test the COM interface that OLE would call, so a drag can be simulated without a
    // mouse or a data source.
    IDropTarget* Interface() { return &m_xDropTarget; }
    CPoint m_ptEnter = CPoint(-1, -1);
    // Copy is returned whatever effects the source permits, which leaves it to the calling
    // framework code to mask the answer.
    DROPEFFECT OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint point) override
    {
        m_ptEnter = point;
        return DROPEFFECT_COPY;
    }
};

TEST(DropTarget, RegistersRevokesAndForwardsInClientCoordinates)
{
    // Registering a drop target requires OLE to be initialised on the thread.
    ASSERT_TRUE(AfxOleInit());
    CWnd wnd;
    // A popup without border or caption has its client area at the window's own corner, here (100,
    // 50). The screen point (110, 70) used below therefore becomes (10, 20) in client coordinates.
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), _T("drop"), WS_POPUP, 100, 50, 80, 80, NULL, NULL));
    CRecordingDropTarget target;
    ASSERT_TRUE(target.Register(&wnd));
    EXPECT_EQ(target.m_hWnd, wnd.m_hWnd);
    // A second registration is refused while the first is in force; after Revoke the same object
    // can register again.
    EXPECT_FALSE(target.Register(&wnd));

    // The effect goes both ways: on entry it holds what the source allows, on return what the
    // target chose.
    DWORD dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    ASSERT_EQ(target.Interface()->DragEnter(NULL, 0, POINTL{110, 70}, &dwEffect), S_OK);
    EXPECT_EQ(target.m_ptEnter, CPoint(10, 20));
    EXPECT_EQ(dwEffect, DWORD(DROPEFFECT_COPY));
    // An effect the source does not allow becomes none.
    dwEffect = DROPEFFECT_LINK;
    target.Interface()->DragEnter(NULL, 0, POINTL{110, 70}, &dwEffect);
    EXPECT_EQ(dwEffect, DWORD(DROPEFFECT_NONE));
    target.Interface()->DragLeave();

    target.Revoke();
    EXPECT_EQ(target.m_hWnd, nullptr);
    EXPECT_TRUE(target.Register(&wnd));
    target.Revoke();

    // The source is put into the state of a running drag by hand: the left button drops and the
    // right one cancels. Holding the left button continues, releasing it drops, and Escape or the
    // right button cancels, even with the left button still down.
    COleDropSource source;
    source.m_bDragStarted = TRUE;
    source.m_dwButtonDrop = MK_LBUTTON;
    source.m_dwButtonCancel = MK_RBUTTON;
    EXPECT_EQ(source.QueryContinueDrag(FALSE, MK_LBUTTON), S_OK);
    EXPECT_EQ(source.QueryContinueDrag(FALSE, 0), DRAGDROP_S_DROP);
    EXPECT_EQ(source.QueryContinueDrag(TRUE, MK_LBUTTON), DRAGDROP_S_CANCEL);
    EXPECT_EQ(source.QueryContinueDrag(FALSE, MK_LBUTTON | MK_RBUTTON), DRAGDROP_S_CANCEL);
    wnd.DestroyWindow();
}

// ---- common dialogs ----

TEST(FileDialog, FilterIsConvertedAndCancelAnswersCancel)
{
    CFileDialog dlg(TRUE, _T("QJC"), _T("meter.QJC"), OFN_FILEMUSTEXIST,
                    _T("Quorvane Config Files (*.QJC)|*.QJC||"));
    const TCHAR expected[] = _T("Quorvane Config Files (*.QJC)\0*.QJC\0\0");
    // The filter is a list of strings separated by null characters, so a string comparison would
    // stop after the first one. Comparing sizeof(expected) bytes covers the separators and the
    // terminators too.
    EXPECT_EQ(memcmp(dlg.m_ofn.lpstrFilter, expected, sizeof(expected)), 0);
    EXPECT_EQ(dlg.GetPathName(), _T("meter.QJC"));
    // DoModal blocks, so the closer that answers the dialog must be in place first.
    WindowTest::CMessageBoxCloser closer(IDCANCEL);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// Where the system's file dialog shows over a visible owner away from the screen's centre: the system
// alone would leave it at the owner's top-left corner.
struct FileDialogSeen
{
    HWND hOwner = NULL;
    CRect rect;
    bool bSeen = false;
};
// A timer callback has no parameter for user data, so the callback and the test exchange their
// values through this global.
FileDialogSeen g_fileDialogSeen;

// Runs from the dialog's own message loop at each timer tick. Until the active window is visible
// and belongs to the expected owner it returns and leaves the next tick to try again. Then it
// stops the timer, records the rectangle and posts Cancel, which ends DoModal.
void CALLBACK CancelFileDialogWhenShown(HWND, UINT, UINT_PTR nId, DWORD)
{
    // GetActiveWindow looks at the calling thread's windows, which suits a callback dispatched on
    // the thread that shows the dialog.
    const HWND hDialog = ::GetActiveWindow();
    if (hDialog == NULL || ::GetWindow(hDialog, GW_OWNER) != g_fileDialogSeen.hOwner ||
        !::IsWindowVisible(hDialog))
        return;
    ::KillTimer(NULL, nId);
    ::GetWindowRect(hDialog, &g_fileDialogSeen.rect);
    g_fileDialogSeen.bSeen = true;
    ::PostMessage(hDialog, WM_COMMAND, IDCANCEL, 0);
}

TEST(FileDialog, OpensCentredOverItsOwner)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), _T("owner"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40,
                               30, 900, 700, NULL, NULL));
    // Set before the timer starts, because the callback recognises the dialog by this owner. The
    // remaining members take their defaults, so bSeen starts as false.
    g_fileDialogSeen = FileDialogSeen{owner.m_hWnd};
    // Without a window the system chooses the timer id, returns it here and passes it to the
    // callback as nId, so both can stop the same timer.
    const UINT_PTR nTimer = ::SetTimer(NULL, 0, 20, &CancelFileDialogWhenShown);
    ASSERT_NE(nTimer, 0u);
    CFileDialog dlg(TRUE, NULL, NULL, OFN_HIDEREADONLY, _T("All Files (*.*)|*.*||"), &owner);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ::KillTimer(NULL, nTimer);
    ASSERT_TRUE(g_fileDialogSeen.bSeen) << "the dialog did not show";
    CRect rectOwner;
    owner.GetWindowRect(&rectOwner);
    // One pixel of tolerance allows for the integer halving when a width or height is odd.
    EXPECT_LE(std::abs(g_fileDialogSeen.rect.CenterPoint().x - rectOwner.CenterPoint().x), 1);
    EXPECT_LE(std::abs(g_fileDialogSeen.rect.CenterPoint().y - rectOwner.CenterPoint().y), 1);
    owner.DestroyWindow();
}

} // namespace
