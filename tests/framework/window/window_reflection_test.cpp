// Reflection: owner-draw messages reach the control that sent them, a control notification goes
// to the control before (or instead of) its parent, and a control may answer its own colour
// message. Subclassing an existing control: PreSubclassWindow sees the window before its procedure
// is replaced, and PostNcDestroy may delete the object.
#include "framework/include/afxwin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/WindowTestHarness.h"
#include "tests/framework/window/WindowTestResources.h"

namespace {

// Drives real windows and judges the result mostly from g_log, to which the handlers append a line
// in the order they run. ReflectionTest builds a hidden parent and empties the log before each
// test; the test bodies create the child controls and work through the parent, so the framework
// has to hand the message back to the child. The Subclassing tests use no parent: they create a
// plain EDIT window through the API, attach an object to it, and check the window procedure, the
// handle map and the object's lifetime.
std::vector<std::string> g_log;

class COwnerDrawButton : public CButton
{
public:
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override
    {
        g_log.push_back("button DrawItem");
        // FromHandle wraps a device context that belongs to the sender of the message, so the
        // handler must neither delete the wrapper nor keep it.
        CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
        pDC->FillSolidRect(&lpDrawItemStruct->rcItem, RGB(255, 0, 0));
    }
};

class CReflectingCombo : public CComboBox
{
public:
    BOOL m_bPassOn = TRUE;

protected:
    afx_msg BOOL OnSelEndOk()
    {
        g_log.push_back("combo reflected CBN_SELENDOK");
        // With the EX form of the map entry, TRUE means handled and ends the routing, hence the
        // negation: m_bPassOn TRUE returns FALSE, and the parent's handler runs as well.
        return !m_bPassOn;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingCombo, CComboBox)
ON_CONTROL_REFLECT_EX(CBN_SELENDOK, OnSelEndOk)
END_MESSAGE_MAP()

class CColouredStatic : public CStatic
{
public:
    // The control owns the brush and only lends its handle in the reply to the colour message, so
    // the brush has to live as long as the control may be drawn.
    CBrush m_brush;
    BOOL m_bAnswer = TRUE;

protected:
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor)
    {
        g_log.push_back(nCtlColor == CTLCOLOR_STATIC ? "static CtlColor static" : "static CtlColor other");
        // This leaves before SetTextColor, so a refusal changes nothing in the device context.
        if (!m_bAnswer)
            return NULL;
        pDC->SetTextColor(RGB(1, 2, 3));
        return m_brush;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColouredStatic, CStatic)
ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

class CParentWnd : public CWnd
{
protected:
    afx_msg void OnComboSelEndOk() { g_log.push_back("parent CBN_SELENDOK"); }
    DECLARE_MESSAGE_MAP()
};

// The entry matches on the control ID, so the combo must be created with IDC_COMBO and the test's
// wParam must carry the same ID.
BEGIN_MESSAGE_MAP(CParentWnd, CWnd)
ON_CBN_SELENDOK(IDC_COMBO, OnComboSelEndOk)
END_MESSAGE_MAP()

class ReflectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_log.clear();
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0, NULL, ::GetSysColorBrush(COLOR_WINDOW)),
                                      _T("parent"), WS_POPUP, 0, 0, 200, 150, NULL, NULL));
    }
    // The controls are locals of the test bodies, so their C++ objects are already gone when this
    // runs.
    void TearDown() override { m_parent.DestroyWindow(); }
    CParentWnd m_parent;
};

TEST_F(ReflectionTest, OwnerDrawReachesTheButton)
{
    COwnerDrawButton button;
    ASSERT_TRUE(button.Create(_T("draw"), WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 60, 40), &m_parent, 1));
    g_log.clear();
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureWindow(m_parent.m_hWnd, capture, TRUE));
    ASSERT_FALSE(g_log.empty());
    // Only the first entry is compared, so a second paint during the capture would not fail the
    // test.
    EXPECT_EQ(g_log[0], "button DrawItem");
    // The button covers x 10 to 60 and y 10 to 40, so (30, 25) lies well inside it and shows the
    // fill from DrawItem. A popup without a border has the same origin for window and client area.
    EXPECT_EQ(capture.Pixel(30, 25), RGB(255, 0, 0));
}

TEST_F(ReflectionTest, ControlNotificationGoesToTheControlFirst)
{
    CReflectingCombo combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 100, 100), &m_parent, IDC_COMBO));
    // WM_COMMAND carries the control ID in the low word and the notification code in the high
    // word; the control's handle travels in lParam.
    const WPARAM wParam = MAKEWPARAM(IDC_COMBO, CBN_SELENDOK);

    m_parent.SendMessage(WM_COMMAND, wParam, reinterpret_cast<LPARAM>(combo.m_hWnd));
    EXPECT_EQ(g_log, (std::vector<std::string>{"combo reflected CBN_SELENDOK", "parent CBN_SELENDOK"}));

    // A control that keeps the notification leaves the parent out.
    g_log.clear();
    combo.m_bPassOn = FALSE;
    m_parent.SendMessage(WM_COMMAND, wParam, reinterpret_cast<LPARAM>(combo.m_hWnd));
    EXPECT_EQ(g_log, (std::vector<std::string>{"combo reflected CBN_SELENDOK"}));
}

TEST_F(ReflectionTest, ControlAnswersItsOwnColourMessage)
{
    CColouredStatic label;
    ASSERT_TRUE(label.m_brush.CreateSolidBrush(RGB(0, 255, 0)));
    ASSERT_TRUE(label.Create(_T("label"), WS_VISIBLE, CRect(10, 10, 100, 30), &m_parent, 2));
    // Declared after label, so it is released while the label still exists. Both messages below
    // use this one context.
    CClientDC dc(&label);
    // Windows asks the parent, not the control, for a static's colours, so the test sends the
    // message there and expects the label's brush handle as the result.
    const LRESULT lResult = m_parent.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.m_hDC),
                                                 reinterpret_cast<LPARAM>(label.m_hWnd));
    EXPECT_EQ(reinterpret_cast<HBRUSH>(lResult), static_cast<HBRUSH>(label.m_brush));
    EXPECT_EQ(dc.GetTextColor(), RGB(1, 2, 3));
    EXPECT_EQ(g_log, (std::vector<std::string>{"static CtlColor static"}));

    // No brush from the control: the parent's default answer stands.
    label.m_bAnswer = FALSE;
    const LRESULT lDefault = m_parent.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.m_hDC),
                                                  reinterpret_cast<LPARAM>(label.m_hWnd));
    EXPECT_NE(reinterpret_cast<HBRUSH>(lDefault), static_cast<HBRUSH>(label.m_brush));
}

// ---- subclassing an existing control ----

class CSubclassedEdit : public CEdit
{
public:
    // The flag must outlive the object, because the destructor writes through this pointer.
    explicit CSubclassedEdit(bool* pbDeleted) : m_pbDeleted(pbDeleted) {}
    ~CSubclassedEdit() override { *m_pbDeleted = true; }

    bool m_bPreSubclassSawWindow = false;
    bool m_bPreSubclassSawOriginalProc = false;
    int m_nChars = 0;

protected:
    void PreSubclassWindow() override
    {
        // Finding this object in the permanent map shows that the handle was attached before the
        // call, not merely stored in m_hWnd.
        m_bPreSubclassSawWindow = m_hWnd != NULL && FromHandlePermanent(m_hWnd) == this;
        // AfxWndProc is the procedure shared by the framework's windows; any other value here
        // means the edit's own procedure is still installed.
        m_bPreSubclassSawOriginalProc =
            reinterpret_cast<WNDPROC>(::GetWindowLongPtr(m_hWnd, GWLP_WNDPROC)) != AfxGetAfxWndProc();
        CEdit::PreSubclassWindow();
    }
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        // Counted before the filter, so swallowed characters are included.
        m_nChars++;
        // Upper case goes on to the control; everything else is swallowed.
        if (nChar >= 'A' && nChar <= 'Z')
            CEdit::OnChar(nChar, nRepCnt, nFlags);
    }
    // The last call the object gets for its window. Deleting here requires that the object was
    // made with new, and no member may be touched afterwards.
    void PostNcDestroy() override { delete this; }
    DECLARE_MESSAGE_MAP()

private:
    bool* m_pbDeleted;
};

BEGIN_MESSAGE_MAP(CSubclassedEdit, CEdit)
ON_WM_CHAR()
END_MESSAGE_MAP()

TEST(Subclassing, ExistingEditIsTakenOverAndDeletesItself)
{
    HWND hWndEdit = ::CreateWindowEx(0, _T("EDIT"), _T(""), WS_POPUP, 0, 0, 100, 20, NULL, NULL, NULL, NULL);
    ASSERT_NE(hWndEdit, nullptr);
    bool bDeleted = false;
    CSubclassedEdit* pEdit = new CSubclassedEdit(&bDeleted);
    ASSERT_TRUE(pEdit->SubclassWindow(hWndEdit));
    EXPECT_TRUE(pEdit->m_bPreSubclassSawWindow);
    EXPECT_TRUE(pEdit->m_bPreSubclassSawOriginalProc);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(::GetWindowLongPtr(hWndEdit, GWLP_WNDPROC)), AfxGetAfxWndProc());
    // A second object cannot take the same window.
    CEdit other;
    EXPECT_FALSE(other.SubclassWindow(hWndEdit));

    ::SendMessage(hWndEdit, WM_CHAR, 'a', 1);
    ::SendMessage(hWndEdit, WM_CHAR, 'B', 1);
    // Both characters reach OnChar, so the count is 2; 'a' lies outside 'A' to 'Z' and stops
    // there, which leaves only "B" in the edit.
    EXPECT_EQ(pEdit->m_nChars, 2);
    CString strText;
    pEdit->GetWindowText(strText);
    EXPECT_EQ(strText, _T("B"));

    ::DestroyWindow(hWndEdit);
    // DestroyWindow returns after the window's final messages were handled, so pEdit is already
    // dangling here. Only the local flag may be read, and the test must not delete the object
    // itself.
    EXPECT_TRUE(bDeleted);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWndEdit), nullptr);
}

TEST(Subclassing, UnsubclassRestoresTheOriginalProcedure)
{
    HWND hWndEdit = ::CreateWindowEx(0, _T("EDIT"), _T(""), WS_POPUP, 0, 0, 100, 20, NULL, NULL, NULL, NULL);
    ASSERT_NE(hWndEdit, nullptr);
    const WNDPROC pfnOriginal = reinterpret_cast<WNDPROC>(::GetWindowLongPtr(hWndEdit, GWLP_WNDPROC));
    CEdit edit;
    ASSERT_TRUE(edit.SubclassWindow(hWndEdit));
    // The window survives being detached and no object looks after it any more, so the test
    // destroys it through the API at the end.
    EXPECT_EQ(edit.UnsubclassWindow(), hWndEdit);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(::GetWindowLongPtr(hWndEdit, GWLP_WNDPROC)), pfnOriginal);
    EXPECT_EQ(edit.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWndEdit), nullptr);
    ::DestroyWindow(hWndEdit);
}

} // namespace
