// Behaviour edits in rich-edit windows: detection and the protected set-up, the text through the
// stream interface (characters outside the ANSI code page kept), the masked edit's colours, the
// clipboard keys that paste through the behaviour, and the OLE callback that implements nothing.
#include <gtest/gtest.h>

#include <oleidl.h>

#include <iterator>

#include "tests/toolkit/controls/edits/EditTestSupport.h"
#include "toolkit/controls/edits/VzEditMasked.h"
#include "toolkit/controls/edits/VzEditSystemNumber.h"
#include "toolkit/controls/edits/VzNotImplRichEditOleCallBack.h"
#include "tests/support/WindowTestHarness.h"

using EditTest::TextOf;

namespace {

constexpr COLORREF kDigitColor = RGB(200, 0, 0);

// The rich-edit window class; its library stays loaded for the whole program.
LPCTSTR RichEditClass()
{
    // Loading the library registers the window class, and without that no window of the class can
    // be created. The static makes this happen on the first call only, and the handle is not
    // freed. NULL is returned if loading fails.
    static const HMODULE hLibrary = ::LoadLibrary(_T("riched20.dll"));
    return hLibrary != NULL ? RICHEDIT_CLASS : NULL;
}

// The window class is a parameter, so the same edit object can sit on a plain or a rich control.
// The control identifier is fixed at 100; a second edit in the same host needs another one, as the
// clipboard test does with 101.
bool CreateIn(EditTest::CHost& host, CEdit& edit, LPCTSTR lpszClass, DWORD dwStyle = 0)
{
    return edit.CreateEx(WS_EX_CLIENTEDGE, lpszClass, _T(""),
                         WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | dwStyle, CRect(10, 10, 230, 34),
                         &host.Window(), 100) != FALSE;
}

// The control reports the format of its selection, so one character is selected for the query and
// the former selection is put back afterwards. Callers can therefore check the selection after
// using this.
CHARFORMATW FormatAt(CEdit& edit, int nPosition)
{
    CHARRANGE saved = {};
    edit.SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&saved));
    CHARRANGE one = {nPosition, nPosition + 1};
    edit.SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&one));
    CHARFORMATW format = {};
    // The size must be filled in before the call, since the control tells the versions of the
    // structure apart by it.
    format.cbSize = sizeof(format);
    edit.SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    edit.SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&saved));
    return format;
}

TEST(RichEditTest, RichWindowsAreDetectedAndProtected)
{
    ASSERT_NE(RichEditClass(), nullptr);
    const struct
    {
        const char* name;
        LPCTSTR lpszClass;
        bool bRich;
    } rows[] = {
        {"rich edit", RichEditClass(), true},
        {"plain edit", _T("EDIT"), false},
    };
    for (const auto& row : rows) {
        EditTest::CHost host;
        CVzEditMasked edit;
        ASSERT_TRUE(CreateIn(host, edit, row.lpszClass)) << row.name;
        EXPECT_EQ(edit.IsRichEdit(), row.bRich) << row.name;
        // The messages below belong to rich edits; a plain edit has no event mask or character
        // format to check.
        if (!row.bRich)
            continue;
        // ENM_PROTECTED makes the control ask its parent before protected text is changed, so it
        // belongs together with the protected format checked below.
        EXPECT_EQ(edit.SendMessage(EM_GETEVENTMASK), LRESULT(ENM_CHANGE | ENM_SELCHANGE | ENM_PROTECTED));
        CHARFORMATW format = {};
        format.cbSize = sizeof(format);
        edit.SendMessage(EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
        EXPECT_TRUE(format.dwEffects & CFE_PROTECTED) << "the whole text is protected";
        EXPECT_EQ(format.crTextColor, ::GetSysColor(COLOR_WINDOWTEXT));
        edit.DestroyWindow();
    }
}

TEST(RichEditTest, TextGoesThroughTheStreamWithoutLosingCharacters)
{
    EditTest::CHost host;
    CVzEditWithBehavior edit;
    ASSERT_TRUE(CreateIn(host, edit, RichEditClass()));
    // The rouble sign and the Polish l with stroke have no place in the Western code page 1252, so
    // a detour through it would lose them.
    const CString strText = L"Z\u00e4hler 5 m\u00b3 \u20bd \u0142";
    edit.TextSet(strText);
    CString strBack;
    edit.TextGet(strBack);
    EXPECT_EQ(strBack, strText);
    EXPECT_EQ(TextOf(edit), strText) << "the window holds the same text";
    // A null pointer empties the text.
    edit.TextSet(nullptr);
    edit.TextGet(strBack);
    EXPECT_TRUE(strBack.IsEmpty());
}

TEST(RichEditTest, MaskedEditColoursThePositionsOfColouredRules)
{
    EditTest::CHost host;
    CVzEditMasked edit(_T("##:##"));
    // The colour is put into the rule before the window exists, so the set-up of the rich edit
    // already finds it.
    edit.RulesRef()[edit.RulesRef().FindRule(L'#')].m_clrColor = kDigitColor;
    ASSERT_TRUE(CreateIn(host, edit, RichEditClass()));
    edit.TextSet(_T("12:34"));
    // A caret away from both ends shows at the end of the test whether the selection survived.
    edit.SetSel(1, 1);
    EXPECT_EQ(TextOf(edit), CString(_T("12:34")));
    const struct
    {
        int nPosition;
        COLORREF color;
    } rows[] = {{0, kDigitColor}, {1, kDigitColor}, {2, ::GetSysColor(COLOR_WINDOWTEXT)}, {4, kDigitColor}};
    // Positions 0, 1 and 4 hold digits matched by the coloured rule. Position 2 is the fixed
    // colon, which keeps the window text colour.
    for (const auto& row : rows)
        EXPECT_EQ(FormatAt(edit, row.nPosition).crTextColor, row.color) << "position " << row.nPosition;
    int nStart = 0, nEnd = 0;
    edit.GetSel(nStart, nEnd);
    EXPECT_EQ(nStart, 1) << "the selection is kept";
}

TEST(RichEditTest, NumberEditColoursItsParts)
{
    EditTest::CScopedLocale locale(0x0409);
    EditTest::CHost host;
    CVzEditSystemNumber edit(9, 2);
    ASSERT_TRUE(CreateIn(host, edit, RichEditClass()));
    // Five different colours, so that a mix-up of two parts shows.
    constexpr COLORREF kWhole = RGB(10, 0, 0), kGroup = RGB(0, 20, 0), kDecimal = RGB(0, 0, 30),
                       kFraction = RGB(40, 40, 0), kSign = RGB(50, 0, 50);
    edit.SetWholePartColor(kWhole);
    edit.SetGroupSeparatorColor(kGroup);
    edit.SetDecimalSeparatorColor(kDecimal);
    edit.SetFractionPartColor(kFraction);
    edit.SetSignColor(kSign);
    edit.SetValue(-1234.5, true);
    ASSERT_EQ(TextOf(edit), CString(_T("-1,234.5")));
    // One entry for each character of -1,234.5: the sign at 0, the comma at 2, the point at 6 and
    // the fraction at 7, with whole digits between.
    const COLORREF expected[] = {kSign, kWhole, kGroup, kWhole, kWhole, kWhole, kDecimal, kFraction};
    for (int i = 0; i < int(std::size(expected)); ++i)
        EXPECT_EQ(FormatAt(edit, i).crTextColor, expected[i]) << "position " << i;

    // COLORREF(-1) stands for "no colour of its own". The comma at position 2 then takes the
    // whole-part colour, without the text being set again.
    edit.SetGroupSeparatorColor(COLORREF(-1));
    EXPECT_EQ(FormatAt(edit, 2).crTextColor, kWhole) << "without its own colour the separator is whole part";
}

TEST(RichEditTest, ClipboardKeysPasteThroughTheBehaviour)
{
    EditTest::CHost host;
    CVzEditMasked writable(_T("##:##")), readOnly(_T("##:##"));
    ASSERT_TRUE(CreateIn(host, writable, RichEditClass()));
    ASSERT_TRUE(readOnly.CreateEx(WS_EX_CLIENTEDGE, RichEditClass(), _T(""),
                                  WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | ES_READONLY,
                                  CRect(10, 40, 230, 64), &host.Window(), 101));
    // ES_READONLY stops the user's input, not TextSet, so the field can be given a text that a
    // paste would visibly change.
    readOnly.TextSet(_T("11:11"));

    // The x lies beyond the five positions of the mask, so a paste through the behaviour drops it,
    // while the control's own paste would not know the mask.
    ASSERT_TRUE(EditTest::SetClipboardText(_T("98:76x")));
    EditTest::FocusForInput(readOnly);
    WindowTest::SendChord({VK_CONTROL, 'V'});
    EXPECT_EQ(TextOf(readOnly), CString(_T("11:11"))) << "a read-only edit takes no paste";

    EditTest::FocusForInput(writable);
    // Shift+Insert is the second key combination for pasting; Ctrl+V was used on the read-only
    // edit above.
    WindowTest::SendChord({VK_SHIFT, VK_INSERT});
    EXPECT_EQ(TextOf(writable), CString(_T("98:76"))) << "the behaviour's valid form of the paste";
    writable.SetSel(0, 2);
    WindowTest::SendChord({VK_CONTROL, 'C'});
    EXPECT_EQ(EditTest::GetClipboardText(), CString(_T("98")));
}

TEST(RichEditTest, OleCallbackImplementsNothing)
{
    CVzEditBase::CVzNotImplRichEditOleCallBack& callback =
        CVzEditBase::CVzNotImplRichEditOleCallBack::stat_Get();
    const struct
    {
        const char* name;
        const IID& iid;
        HRESULT hr;
    } rows[] = {
        {"IUnknown", IID_IUnknown, S_OK},
        {"IRichEditOleCallback", IID_IRichEditOleCallback, S_OK},
        {"IDropTarget", IID_IDropTarget, E_NOTIMPL},
    };
    for (const auto& row : rows) {
        // The pointer starts as something other than null, so the last row proves that a refused
        // interface also clears it.
        void* pObject = &callback + 1;
        EXPECT_EQ(callback.QueryInterface(row.iid, &pObject), row.hr) << row.name;
        // The comparison goes through the interface pointer, because its address inside the object
        // can differ from that of the object.
        EXPECT_EQ(pObject, row.hr == S_OK ? static_cast<void*>(static_cast<IRichEditOleCallback*>(&callback))
                                          : nullptr)
            << row.name;
    }
    EXPECT_EQ(callback.QueryInterface(IID_IUnknown, nullptr), E_INVALIDARG);
    // Both calls answer 1, so the count does not move and Release never reaches zero for the
    // shared object.
    EXPECT_EQ(callback.AddRef(), 1u);
    EXPECT_EQ(callback.Release(), 1u);
    // Starts with a permitted effect, so that the answer DROPEFFECT_NONE must have been written by
    // the callback.
    DWORD dwEffect = DROPEFFECT_COPY;
    EXPECT_EQ(callback.GetDragDropEffect(TRUE, 0, &dwEffect), S_OK);
    EXPECT_EQ(dwEffect, DWORD(DROPEFFECT_NONE));
    EXPECT_EQ(callback.GetNewStorage(nullptr), E_NOTIMPL);
}

} // namespace
