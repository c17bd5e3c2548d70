// Control colours of the resizable dialog: the themed face brush of the dialog, and static controls
// that show their parent's painted background.
#include <gtest/gtest.h>

#include "tests/toolkit/controls/dialogs/DialogTestSupport.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerOffice2003.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"

#include <functional>

using namespace dialog_test;

namespace {

// Sends control colour messages by hand and sorts the returned brush into one of three kinds. Each
// row installs a theme, opens an outer dialog with a page in it, creates the row's control in one
// of the two and asks that dialog for the brush. The theme is global, so the colour to compare
// with is read after the switch, and the default comes back after the last row.
enum class Brush
{
    Null,
    Themed,
    Other
};

// The null brush is recognised by its handle, as it is a stock object. A themed brush must be
// solid and of exactly the face colour; a null handle or one that is no brush counts as Other.
Brush KindOf(LRESULT lResult, COLORREF clrFace)
{
    const HBRUSH hBrush = reinterpret_cast<HBRUSH>(lResult);
    if (hBrush == ::GetStockObject(NULL_BRUSH))
        return Brush::Null;
    LOGBRUSH logBrush = {};
    if (hBrush != NULL && ::GetObject(hBrush, sizeof(logBrush), &logBrush) == sizeof(logBrush) &&
        logBrush.lbStyle == BS_SOLID && logBrush.lbColor == clrFace)
        return Brush::Themed;
    return Brush::Other;
}

TEST(ControlColors, BrushesByThemeWindowAndControl)
{
    const struct
    {
        const char* name;
        // A function and not an object, so that a theme is made only when its row runs; the holder
        // receives it and the test does not delete it.
        std::function<CVzPaintManager*()> make;
        bool bInPage;
        // NULL stands for the dialog itself, which then goes as the window in lParam.
        const TCHAR* controlClass;
        // Windows sends WM_CTLCOLORSTATIC for read-only edits as well, so the message alone does
        // not tell a static control; the last row covers this.
        UINT message;
        Brush expected;
    } rows[] = {
        {"dialog face", [] { return new CVzPaintManagerXP(); }, false, NULL, WM_CTLCOLORDLG, Brush::Themed},
        {"static in a page, parent-painted theme", [] { return new CVzPaintManagerOffice2003(); }, true,
         _T("Static"), WM_CTLCOLORSTATIC, Brush::Null},
        {"static in a pop-up, parent-painted theme", [] { return new CVzPaintManagerOffice2003(); }, false,
         _T("Static"), WM_CTLCOLORSTATIC, Brush::Themed},
        {"static in a page, theme paints no parent", [] { return new CVzPaintManagerXP(); }, true,
         _T("Static"), WM_CTLCOLORSTATIC, Brush::Themed},
        {"read-only edit in a page", [] { return new CVzPaintManagerOffice2003(); }, true, _T("Edit"),
         WM_CTLCOLORSTATIC, Brush::Other},
    };
    for (const auto& row : rows) {
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(row.make())) << row.name;
        const COLORREF clrFace = ::GetPaintManager()->ColorByIndex(1000);
        DialogPtr<> pOuter = CreateShown(IDD_OUTER);
        ASSERT_TRUE(pOuter);
        DialogPtr<> pPage = CreateShown(IDD_PAGE, pOuter.get());
        ASSERT_TRUE(pPage);
        CWnd& host = row.bInPage ? static_cast<CWnd&>(*pPage) : static_cast<CWnd&>(*pOuter);
        CWnd control;
        if (row.controlClass != NULL) {
            ASSERT_TRUE(control.CreateEx(0, row.controlClass, _T("x"), WS_CHILD | WS_VISIBLE,
                                         CRect(0, 0, 40, 20), &host, 5000))
                << row.name;
        }
        CClientDC dc(&host);
        const LRESULT lResult = host.SendMessage(
            row.message, reinterpret_cast<WPARAM>(dc.m_hDC),
            reinterpret_cast<LPARAM>(control.GetSafeHwnd() != NULL ? control.m_hWnd : host.m_hWnd));
        // The default answer may use any brush, even one of the face colour; it is never the null brush.
        if (row.expected == Brush::Other) {
            EXPECT_NE(KindOf(lResult, clrFace), Brush::Null) << row.name;
        } else {
            EXPECT_EQ(KindOf(lResult, clrFace), row.expected) << row.name;
        }
        // Goes before the dialogs that hold it; in the row without a control there is nothing to
        // destroy.
        control.DestroyWindow();
    }
    // Keeps the last row's theme from reaching later tests.
    g_PaintManagerHolder.SetGlobalTheme(nullptr);
}

} // namespace
