// Resource dialog, page and sheet bases: font substitution against the common controls' sheet font,
// dialogs created and run from templates found through the resource manager (in two languages), their
// dialog-init data, right-to-left layout, the theme refresh and a sheet whose page takes the sheet font.
#include <gtest/gtest.h>

#include "framework/include/afxwin.h"
#include "framework/include/afxdlgs.h"
#include "framework/include/afxpriv.h"

#include "tests/support/DialogTemplateBuilder.h"
#include "tests/toolkit/core/resources/ResTestResources.h"
#include "toolkit/core/resources/VzResDlg.h"
#include "toolkit/core/resources/VzResPP.h"
#include "toolkit/core/resources/VzResPS.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

#include <vector>

using WindowTest::CDialogTemplateBuilder;

namespace {

// Checks which font, caption, init data and layout a dialog, page or sheet ends up with when its
// template comes from the resource manager or from memory. The expected face and size are read at
// run time from the common controls' sheet template, so the rows hold whatever font the system
// gives. CTestResDlg opens real windows and records what happened during start-up; the tests read
// its counters afterwards. Tests share g_ResourceManager and, in two cases, one window class name,
// so each has to give back what it installed or registered.
constexpr WORD kGerman = 0x0407;

struct SheetFont
{
    CString strFace;
    WORD nSize = 0;
};

// Reads the reference that the font tests compare with, instead of a hard-coded face. The check is
// EXPECT because a fatal assertion needs a function returning void; when the read fails, the tests
// go on and fail on their own comparisons.
SheetFont PropSheetFont()
{
    SheetFont font;
    EXPECT_TRUE(CVzResDlg::stat_GetPropSheetFont(font.strFace, font.nSize, false))
        << "the common controls' property-sheet template must be readable";
    return font;
}

// The face and size a template copy ended with; the copy is freed.
SheetFont FontOf(HGLOBAL hTemplate)
{
    SheetFont font;
    // No copy gives an empty face and size 0, the same result as a template that names no font, so
    // a row with an empty face accepts either outcome.
    if (hTemplate == NULL)
        return font;
    CDialogTemplate::GetFont(static_cast<LPCDLGTEMPLATE>(::GlobalLock(hTemplate)), font.strFace, font.nSize);
    ::GlobalUnlock(hTemplate);
    ::GlobalFree(hTemplate);
    return font;
}

// Asks the window, not the template, so the answer is the font in force after creation. A window
// that was never given a font answers WM_GETFONT with NULL, which becomes an empty string here.
CString WindowFontFace(HWND hWnd)
{
    LOGFONT lf = {};
    HFONT hFont = reinterpret_cast<HFONT>(::SendMessage(hWnd, WM_GETFONT, 0, 0));
    if (hFont == NULL || ::GetObject(hFont, sizeof(lf), &lf) == 0)
        return CString();
    return lf.lfFaceName;
}

CString WindowText(HWND hWnd)
{
    TCHAR szText[128] = {};
    ::GetWindowText(hWnd, szText, 128);
    return szText;
}

// A dialog that shows what the base keeps to itself and counts frame recalculations.
class CTestResDlg : public CVzResDlg
{
public:
    using CVzResDlg::CVzResDlg;
    HGLOBAL TemplateCopy() const { return m_templateCopy.GetHandle(); }
    // Lets each row decide what the base learns when it asks for permission to mirror. It has to
    // be set before the window is created.
    bool AllowRightToLeftLayout() const override { return m_bAllowRightToLeft; }
    BOOL OnInitDialog() override
    {
        // The base runs first, so the combo box is counted after the init data has been walked.
        const BOOL bResult = CVzResDlg::OnInitDialog();
        // The message is posted, not sent: it waits in the queue until initialisation is over,
        // then ends the dialog with IDOK. DoModal would otherwise wait for a user.
        if (m_bEndAtOnce)
            PostMessage(WM_COMMAND, IDOK);
        m_nComboItems = int(SendDlgItemMessage(IDC_RES_COMBO, CB_GETCOUNT));
        return bResult;
    }
    // The framework's OnInitDialog shows the fields through it.
    void DoDataExchange(CDataExchange* pDX) override
    {
        // Counts the direction from fields to window and leaves out the save that pressing OK
        // triggers, so a modal dialog closed with IDOK still shows 1.
        if (!pDX->m_bSaveAndValidate)
            m_nFieldsShown++;
    }
    bool m_bAllowRightToLeft = false;
    bool m_bEndAtOnce = false;
    // Stays -1 until OnInitDialog has run; 0 would mean that it ran and found no items or no combo
    // box.
    int m_nComboItems = -1;
    int m_nFieldsShown = 0;
    int m_nFrameRecalculations = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Windows sends WM_NCCALCSIZE when a frame is computed anew, so counting it shows a frame
        // refresh without looking at pixels. Creation sends it too, so a test has to zero the
        // counter first.
        if (message == WM_NCCALCSIZE)
            m_nFrameRecalculations++;
        return CVzResDlg::WindowProc(message, wParam, lParam);
    }
};

class ResDialogTest : public ::testing::Test
{
protected:
    // The holder is global to the process. Without this reset, the German manager that one test
    // installs would still answer the lookups of the next.
    void TearDown() override { g_ResourceManager.InstallResourceManager(NULL); }
};

TEST_F(ResDialogTest, SheetFontRecordFromATemplate)
{
    // A point size of -1 with an empty face is the record's way to say that no font was read. The
    // cut face has 31 characters because a LOGFONT face holds 32 including the terminating zero.
    const struct
    {
        const char* name;
        HMODULE hModule;
        WORD wTemplateId;
        short nSize;
        CString face;
    } rows[] = {
        {"common controls' sheet", ::GetModuleHandle(_T("COMCTL32.DLL")), 1006, short(PropSheetFont().nSize),
         PropSheetFont().strFace},
        {"no such template: no font", AfxGetResourceHandle(), IDD_RES_MISSING, -1, _T("")},
        {"no module: no font", NULL, 1006, -1, _T("")},
        {"long face cut to 31", AfxGetResourceHandle(), IDD_RES_LONG_FACE, 9,
         _T("A face name longer than thirty-")},
    };
    for (const auto& row : rows) {
        FAKE_PROPPAGEFONTINFO record;
        CVzResDlg::stat_ReadDialogFont(record, row.hModule, row.wTemplateId);
        EXPECT_EQ(record.m_nPointSize, row.nSize) << row.name;
        EXPECT_EQ(record.m_strFaceName, row.face) << row.name;
    }
}

TEST_F(ResDialogTest, DialogFontFollowsTheSheetOnlyForTheOldDefaultFaces)
{
    const SheetFont sheet = PropSheetFont();
    // Both face and size count. If the sheet font were size 8, "MS Sans Serif" 8 would take the
    // sheet's face, while "MS Sans Serif" 10 would keep its own, as a size chosen on purpose.
    // "Arial" stays even at the sheet's size.
    const struct
    {
        const TCHAR* face; // empty: no font
        WORD nSize;
        CString expectedFace;
        WORD nExpectedSize;
    } rows[] = {
        {_T("MS Sans Serif"), sheet.nSize, sheet.strFace, sheet.nSize},
        {_T("MS Shell Dlg"), sheet.nSize, sheet.strFace, sheet.nSize},
        {_T("MS Sans Serif"), WORD(sheet.nSize + 2), _T("MS Sans Serif"), WORD(sheet.nSize + 2)},
        {_T("Arial"), sheet.nSize, _T("Arial"), sheet.nSize},
        {_T(""), 0, _T(""), 0},
    };
    for (const auto& row : rows) {
        CDialogTemplateBuilder builder(WS_POPUP | WS_CAPTION, 0, 0, 100, 50, _T("Font"), row.face, row.nSize);
        // The result is a global memory handle that belongs to the caller; FontOf reads it and
        // frees it. A copy comes back even where the font stays as it was, as the "Arial" row
        // shows.
        const SheetFont font = FontOf(CVzResDlg::SubstituteDialogFont(builder.Get()));
        EXPECT_EQ(font.strFace, row.expectedFace) << CStringA(row.face).GetString() << " " << row.nSize;
        EXPECT_EQ(font.nSize, row.nExpectedSize) << CStringA(row.face).GetString() << " " << row.nSize;
    }
}

TEST_F(ResDialogTest, PageFontTakesTheSheetFaceAndSize)
{
    const SheetFont sheet = PropSheetFont();
    // Pages are treated more strictly than dialogs: "Arial" and a template without a font are
    // changed as well. The last row already has the sheet's font, so no copy is made and NULL
    // tells the caller to go on with the template it has.
    const struct
    {
        const TCHAR* face;
        WORD nSize;
        bool bCopied;
    } rows[] = {
        {_T("MS Sans Serif"), 10, true},
        {_T("Arial"), sheet.nSize, true},
        {_T(""), 0, true},
        {sheet.strFace, sheet.nSize, false},
    };
    for (const auto& row : rows) {
        CDialogTemplateBuilder builder(WS_CHILD | WS_CAPTION, 0, 0, 100, 50, _T("Page"), row.face, row.nSize);
        HGLOBAL hCopy = CVzResPP::SubstitutePageFont(builder.Get(), 0);
        EXPECT_EQ(hCopy != NULL, row.bCopied) << CStringA(row.face).GetString();
        // Nothing to read or free when the template was left alone; otherwise FontOf releases the
        // copy.
        if (hCopy == NULL)
            continue;
        const SheetFont font = FontOf(hCopy);
        EXPECT_EQ(font.strFace, sheet.strFace) << CStringA(row.face).GetString();
        EXPECT_EQ(font.nSize, sheet.nSize) << CStringA(row.face).GetString();
    }
}

TEST_F(ResDialogTest, CreateFromTheResourceManagerWithFontAndDialogInit)
{
    const SheetFont sheet = PropSheetFont();
    // The row for the default manager has to stay first, since an installed manager remains in the
    // holder for the rows after it.
    const struct
    {
        WORD wLanguage; // 0: the default manager
        const TCHAR* caption;
    } rows[] = {{0, _T("English dialog")}, {kGerman, _T("Deutscher Dialog")}};
    for (const auto& row : rows) {
        if (row.wLanguage != 0) {
            CVzResourceManager* pManager = new CVzResourceManager;
            // The language id has no effect on lookups until the own language is allowed, so both
            // calls are needed. The test never deletes the manager; the holder has it from here
            // on.
            pManager->AllowOwnLanguage(true);
            pManager->SetLanguageId(row.wLanguage);
            g_ResourceManager.InstallResourceManager(pManager);
        }
        CTestResDlg dialog;
        ASSERT_TRUE(dialog.Create(IDD_RES_DIALOG)) << row.caption;
        EXPECT_EQ(WindowText(dialog.m_hWnd), CString(row.caption));
        // "MS Sans Serif" 8 in the template; the sheet's face once created.
        EXPECT_EQ(WindowFontFace(dialog.m_hWnd), sheet.strFace) << row.caption;
        EXPECT_EQ(dialog.TemplateCopy(), HGLOBAL(NULL)) << "the font copy is freed once the window exists";
        // The dialog-init data exists only in English: the German dialog finds it through the fallback.
        EXPECT_EQ(dialog.m_nComboItems, 2) << row.caption;
        // The init data fills two controls, so one correct count could hide a walk that ended
        // after the first control.
        EXPECT_EQ(dialog.SendDlgItemMessage(IDC_RES_LIST, LB_GETCOUNT), 1) << row.caption;
        // CB_GETLBTEXT is given no buffer size and copies the whole item, so the buffer must be
        // large enough for the text: "Two" and its zero take 4 of the 16 characters. Index 1 is
        // the second item, which checks the order as well.
        TCHAR szItem[16] = {};
        dialog.SendDlgItemMessage(IDC_RES_COMBO, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(szItem));
        EXPECT_EQ(CString(szItem), CString(_T("Two")));
        // Compares two conversions instead of fixed pixel values, because dialog units depend on
        // the dialog's font and the screen.
        EXPECT_GT(dialog.DialogUnitsToPixelsX(1000), dialog.DialogUnitsToPixelsX(100));
        dialog.DestroyWindow();
    }
}

TEST_F(ResDialogTest, MissingTemplates)
{
    CTestResDlg dialog;
    EXPECT_FALSE(dialog.Create(IDD_RES_MISSING));
    EXPECT_EQ(dialog.m_hWnd, HWND(NULL));

    // DoModal reports -1 both for a dialog that was given no template and for an id that no
    // resource has, which keeps these cases apart from IDOK and IDCANCEL.
    CTestResDlg noTemplate;
    EXPECT_EQ(noTemplate.DoModal(), -1);
    CTestResDlg missing(IDD_RES_MISSING);
    EXPECT_EQ(missing.DoModal(), -1);
}

TEST_F(ResDialogTest, DoModalRunsTheTemplateFromTheResourceManager)
{
    CTestResDlg dialog(IDD_RES_DIALOG);
    // Must be set before DoModal, which returns only after the dialog has ended.
    dialog.m_bEndAtOnce = true;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_nComboItems, 2);
    // After DoModal the window is gone and the font copy released, so the object holds neither
    // handle any longer.
    EXPECT_EQ(dialog.m_hWnd, HWND(NULL));
    EXPECT_EQ(dialog.TemplateCopy(), HGLOBAL(NULL));

    CDialogTemplateBuilder builder(WS_POPUP | WS_CAPTION, 0, 0, 100, 50, _T("In memory"), _T("MS Sans Serif"),
                                   8);
    CTestResDlg inMemory;
    inMemory.m_bEndAtOnce = true;
    // Takes the template from memory in place of a resource id. The builder is declared before the
    // dialog and so outlives it.
    inMemory.InitModalIndirect(builder.Get());
    EXPECT_EQ(inMemory.DoModal(), IDOK);
}

TEST_F(ResDialogTest, InMemoryTemplateRunsTheDialogInitDataItIsGiven)
{
    CDialogTemplateBuilder builder(WS_POPUP | WS_CAPTION, 0, 0, 100, 50, _T("Init"), _T("MS Shell Dlg"), 8);
    builder.AddItem(CDialogTemplateBuilder::kComboBox, IDC_RES_COMBO, WS_CHILD | CBS_DROPDOWNLIST, 4, 4, 80,
                    40);
    // One record, low byte first: the id 2401 is 0x0961 and is written 0x61, 0x09; then come the
    // message word 0x0403, the length 2 as four bytes, "A" with its zero, and a zero id that ends
    // the data. The text is in single bytes even in a Unicode build.
    const BYTE init[] = {
        BYTE(IDC_RES_COMBO & 0xFF), BYTE(IDC_RES_COMBO >> 8), 0x03, 0x04, 2, 0, 0, 0, 'A', 0, 0, 0};
    CTestResDlg dialog;
    ASSERT_TRUE(dialog.CreateIndirect(builder.Get(), NULL, const_cast<BYTE*>(init)));
    EXPECT_EQ(dialog.m_nComboItems, 1);
    dialog.DestroyWindow();
}

TEST_F(ResDialogTest, RightToLeftLayoutOnlyWhenAllowedAndAsked)
{
    // Both conditions are needed: the dialog must permit mirroring and the manager must ask for
    // it. The second and third rows each take one of them away.
    const struct
    {
        bool bAllow;
        int nOverride;
        bool bRightToLeft;
    } rows[] = {{true, 1, true}, {true, 0, false}, {false, 1, false}};
    for (const auto& row : rows) {
        // Has to come before the window is created, because the extended style is looked at
        // straight after creation.
        g_ResourceManager->SetRightToLeftOverride(row.nOverride);
        CDialogTemplateBuilder builder(WS_POPUP | WS_CAPTION, 0, 0, 100, 50, _T("Layout"),
                                       _T("MS Sans Serif"), 8);
        CTestResDlg dialog;
        dialog.m_bAllowRightToLeft = row.bAllow;
        ASSERT_TRUE(dialog.CreateIndirect(builder.Get()));
        EXPECT_EQ((dialog.GetExStyle() & WS_EX_LAYOUTRTL) != 0, row.bRightToLeft)
            << row.bAllow << " " << row.nOverride;
        dialog.DestroyWindow();
    }
}

TEST_F(ResDialogTest, ThemeChangeRefreshesOnlyPopupsWithAParent)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, _T("STATIC"), _T("owner"), WS_POPUP, CRect(0, 0, 200, 200), NULL, 0));
    // One row meets both conditions, a popup and a parent; each of the others drops one of them
    // and expects no refresh.
    const struct
    {
        DWORD dwStyle;
        bool bParent;
        int nRecalculations;
    } rows[] = {{WS_POPUP | WS_CAPTION, true, 1}, {WS_CHILD, true, 0}, {WS_POPUP | WS_CAPTION, false, 0}};
    for (const auto& row : rows) {
        CDialogTemplateBuilder builder(row.dwStyle, 0, 0, 50, 30, _T("Theme"), _T("MS Shell Dlg"), 8);
        CTestResDlg dialog;
        ASSERT_TRUE(dialog.CreateIndirect(builder.Get(), row.bParent ? &owner : CWnd::GetDesktopWindow()));
        if (!row.bParent) {
            // Proves the premise of the third row: a popup created on the desktop reports no
            // parent. Without this check the expected 0 could have another cause.
            ASSERT_EQ(::GetParent(dialog.m_hWnd), HWND(NULL));
        }
        // Discards the frame calculations from creating the window, so the count covers just the
        // theme change.
        dialog.m_nFrameRecalculations = 0;
        dialog.OnPaintManagerChanged(dialog.GetBridgePaintManager());
        EXPECT_EQ(dialog.m_nFrameRecalculations, row.nRecalculations)
            << std::hex << row.dwStyle << " " << row.bParent;
        dialog.DestroyWindow();
    }
    owner.DestroyWindow();
}

// Stands for a control that refuses the data, and counts what reaches it.
LRESULT CALLBACK RefusingControlProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // CB_ERR is the answer that makes the walk stop and report failure.
    if (message == CB_ADDSTRING)
        return CB_ERR;
    // The count is kept in the window's own user data, which starts at 0, so one procedure can
    // serve several windows without a shared variable.
    if (message == WM_INITIALUPDATE)
        ::SetWindowLongPtr(hWnd, GWLP_USERDATA, ::GetWindowLongPtr(hWnd, GWLP_USERDATA) + 1);
    return ::DefWindowProc(hWnd, message, wParam, lParam);
}

TEST_F(ResDialogTest, DialogInitDataWalk)
{
    WNDCLASS wc = {};
    wc.lpfnWndProc = &RefusingControlProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.lpszClassName = _T("ZemResRefusingControl");
    ::RegisterClass(&wc);
    HWND hParent =
        ::CreateWindow(wc.lpszClassName, _T(""), WS_POPUP, 0, 0, 10, 10, NULL, NULL, wc.hInstance, NULL);
    HWND hRefusing = ::CreateWindow(wc.lpszClassName, _T(""), WS_CHILD, 0, 0, 5, 5, hParent,
                                    HMENU(UINT_PTR(10)), wc.hInstance, NULL);
    HWND hCombo = ::CreateWindow(_T("COMBOBOX"), _T(""), WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 50, 50, hParent,
                                 HMENU(UINT_PTR(11)), wc.hInstance, NULL);
    // Child of a child, there to show that the update message is not passed further down the tree.
    HWND hGrandChild = ::CreateWindow(wc.lpszClassName, _T(""), WS_CHILD, 0, 0, 2, 2, hRefusing,
                                      HMENU(UINT_PTR(12)), wc.hInstance, NULL);
    ASSERT_TRUE(hParent && hRefusing && hCombo && hGrandChild);
    auto initialUpdates = [](HWND hWnd) { return ::GetWindowLongPtr(hWnd, GWLP_USERDATA); };

    // Records: id, message, length, "A\0"; a zero id ends them.
    const std::vector<BYTE> toCombo = {11, 0, 0x03, 0x04, 2, 0, 0, 0, 'A', 0, 0, 0};
    const std::vector<BYTE> toRefusing = {10, 0, 0x03, 0x04, 2, 0, 0, 0, 'A', 0, 0, 0};
    // Claims 200 bytes of text where 4 bytes remain, so the walk has to compare the length with
    // the size it was given before it reads on.
    const std::vector<BYTE> pastTheEnd = {11, 0, 0x03, 0x04, 200, 0, 0, 0, 'A', 0, 0, 0};
    // A message the walk does not know is passed over by its length and does not count as a
    // failure; the result stays TRUE.
    const std::vector<BYTE> unknownMessage = {11, 0, 0x99, 0x00, 2, 0, 0, 0, 'A', 0, 0, 0};
    const struct
    {
        const char* name;
        const std::vector<BYTE>* data;
        BOOL bResult;
        LONG_PTR nInitialUpdates;
    } rows[] = {
        {"accepted", &toCombo, TRUE, 1},
        {"refused", &toRefusing, FALSE, 0},
        {"length past the end", &pastTheEnd, FALSE, 0},
        {"unknown message skipped", &unknownMessage, TRUE, 1},
    };
    // Windows are shared by the rows, so the counts start again at 0 each time. The update goes
    // out only after a walk that succeeded, hence 0 for the two failing rows.
    for (const auto& row : rows) {
        ::SetWindowLongPtr(hRefusing, GWLP_USERDATA, 0);
        ::SetWindowLongPtr(hGrandChild, GWLP_USERDATA, 0);
        EXPECT_EQ(CVzResDlg::ExecuteDlgInitData(hParent, row.data->data(), DWORD(row.data->size())),
                  row.bResult)
            << row.name;
        EXPECT_EQ(initialUpdates(hRefusing), row.nInitialUpdates) << row.name;
        EXPECT_EQ(initialUpdates(hGrandChild), 0) << row.name << ": only direct children";
    }
    // The combo box keeps its items across the rows, so 1 means that just the first row added
    // something: neither the overlong record nor the unknown message left an item.
    EXPECT_EQ(::SendMessage(hCombo, CB_GETCOUNT, 0, 0), 1);
    // No data at all counts as success. After this the parent is destroyed before the class is
    // unregistered, because a class cannot be removed while windows of it exist, and the next test
    // registers the same name.
    EXPECT_TRUE(CVzResDlg::ExecuteDlgInitData(hParent, NULL, 0));
    ::DestroyWindow(hParent);
    ::UnregisterClass(wc.lpszClassName, wc.hInstance);
}

// Data a control refuses stops the walk, not the dialog: modeless or modal, it opens with what was
// filled in before the refusal and runs the framework's initialisation.
TEST_F(ResDialogTest, ADialogWhoseInitDataAControlRefusesStillOpens)
{
    WNDCLASS wc = {};
    wc.lpfnWndProc = &RefusingControlProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.lpszClassName = _T("ZemResRefusingControl");
    // Fatal on failure, since the template names this class and the dialog could not be created
    // without it.
    ASSERT_TRUE(::RegisterClass(&wc));
    constexpr WORD kRefusing = 10;
    CDialogTemplateBuilder builder(WS_POPUP | WS_CAPTION, 0, 0, 100, 50, _T("Refused"), _T("MS Shell Dlg"),
                                   8);
    builder.AddItem(CDialogTemplateBuilder::kComboBox, IDC_RES_COMBO, WS_CHILD | CBS_DROPDOWNLIST, 4, 4, 80,
                    40);
    builder.AddNamedItem(wc.lpszClassName, kRefusing, WS_CHILD, 4, 20, 10, 10);
    // CB_ADDSTRING records: "A" to the combo box, "B" to the control that refuses it, "C" to the combo box.
    std::vector<BYTE> init;
    // Builds three records of 10 bytes each; with the closing zero id that makes 32 bytes. The
    // refusal sits in the middle so that a walk which went on would show 2 items instead of 1.
    for (const auto& [wID, chText] :
         {std::pair<WORD, char>{IDC_RES_COMBO, 'A'}, {kRefusing, 'B'}, {IDC_RES_COMBO, 'C'}})
        init.insert(init.end(), {BYTE(wID & 0xFF), BYTE(wID >> 8), 0x03, 0x04, 2, 0, 0, 0, BYTE(chText), 0});
    init.insert(init.end(), {0, 0});

    CTestResDlg modeless;
    EXPECT_TRUE(modeless.CreateIndirect(builder.Get(), NULL, init.data()));
    EXPECT_TRUE(::IsWindow(modeless.m_hWnd));
    // Shows that the framework's own OnInitDialog still ran after the refusal.
    EXPECT_EQ(modeless.m_nFieldsShown, 1);
    EXPECT_EQ(modeless.m_nComboItems, 1) << "the walk stops at the refusal";
    modeless.DestroyWindow();

    CTestResDlg modal;
    // The same data through the modal path, which creates its window by another route and has to
    // survive the refusal as well.
    modal.m_bEndAtOnce = true;
    ASSERT_TRUE(modal.InitModalIndirect(builder.Get(), NULL, init.data()));
    EXPECT_EQ(modal.DoModal(), IDOK);
    EXPECT_EQ(modal.m_nFieldsShown, 1);
    EXPECT_EQ(modal.m_nComboItems, 1);
    EXPECT_EQ(modal.m_hWnd, HWND(NULL));
    ::UnregisterClass(wc.lpszClassName, wc.hInstance);
}

TEST_F(ResDialogTest, SheetWithResourcePagesUsesTheSheetFontAndCaptions)
{
    const SheetFont sheet = PropSheetFont();
    CVzResPS sheetWindow(IDS_RES_SHEET_CAPTION);
    // Caption ids are resolved in the constructors, before any window exists.
    EXPECT_EQ(sheetWindow.m_strCaption, CString(_T("Sheet caption")));
    CVzResPP page(IDD_RES_PAGE, IDS_RES_PAGE_CAPTION);
    EXPECT_EQ(page.m_strCaption, CString(_T("Page caption")));
    // The page has to point at the module in which its template was found, as the property sheet
    // loads the template from there.
    EXPECT_EQ(page.m_psp.hInstance, AfxGetResourceHandle());
    sheetWindow.AddPage(&page);
    ASSERT_TRUE(sheetWindow.Create(NULL, WS_POPUP | WS_CAPTION | DS_SETFONT));
    // The page's window is needed for the font query below; the sheet creates it for its first
    // page while it is itself created.
    ASSERT_NE(page.m_hWnd, HWND(NULL));
    // The page template says "MS Sans Serif" 10.
    EXPECT_EQ(WindowFontFace(page.m_hWnd), sheet.strFace);
    sheetWindow.DestroyWindow();
}

} // namespace
