// The variant cell: emptying by type, alignment by type, typed text and blank conversion, steps of
// every type, copying from other kinds and the archive form of the VARIANT.
#include <gtest/gtest.h>

#include "tests/toolkit/grid/cells/CellBytes.h"
#include "tests/toolkit/grid/cells/VariantValues.h"
#include "toolkit/grid/cells/model/GridCellPlace.h"
#include "toolkit/grid/cells/text/VzGridCellString.h"
#include "toolkit/grid/cells/text/VzGridCellStringDM.h"
#include "toolkit/grid/data/VzAlloc.h"
#include "toolkit/grid/data/VzGridDataProviderMemory.h"
#include "toolkit/grid/cells/numbers/VzGridCellVariant.h"
#include "tests/toolkit/grid/data/ArchiveBytes.h"
#include "tests/support/PeakMemory.h"
#include "toolkit/grid/cells/model/VzVariantCompare.h"

namespace {

TEST(VzGridCellVariant, EmptyKeepsNumbersTypes)
{
    CVzGridCellVariant number(VariantOf(VT_I4, 42));
    EXPECT_FALSE(number.IsEmpty());
    // Emptying a number stores zero under the same type, so text typed later can still be read as
    // that type. A string has no such number type to keep and falls back to VT_EMPTY.
    number.Empty();
    EXPECT_EQ(VT_I4, number.GetValue().vt);
    EXPECT_EQ(0, number.GetValue().lVal);
    EXPECT_TRUE(number.IsEmpty());

    CVzGridCellVariant text;
    text.AssignString(_T("abc"));
    text.Empty();
    EXPECT_EQ(VT_EMPTY, text.GetValue().vt);

    // A decimal keeps its type and all of its value bytes become zero.
    VARIANT decimalValue;
    VariantInit(&decimalValue);
    ASSERT_EQ(S_OK, VarDecFromR8(-12.25, &decimalValue.decVal));
    // Set after VarDecFromR8 because decVal covers the whole VARIANT and its wReserved field
    // shares the bytes of vt; in the other order the type could be overwritten.
    decimalValue.vt = VT_DECIMAL;
    CVzGridCellVariant decimalCell(decimalValue);
    decimalCell.Empty();
    const DECIMAL& emptied = decimalCell.GetValue().decVal;
    EXPECT_EQ(VT_DECIMAL, decimalCell.GetValue().vt);
    // One field covers both scale and sign, so this shows that the two decimal places and the
    // minus of -12.25 are gone as well.
    EXPECT_EQ(0, emptied.signscale);
    EXPECT_EQ(0u, emptied.Hi32);
    EXPECT_EQ(0u, emptied.Lo64);
    EXPECT_TRUE(decimalCell.IsEmpty());

    // Another kind's text becomes a string value; an empty source leaves the cell empty.
    CVzGridCellString source;
    source.SetText(_T("from text"), false);
    CVzGridCellVariant copy(VariantOf(VT_I4, 1));
    copy.Assign(source);
    ASSERT_EQ(VT_BSTR, copy.GetValue().vt);
    EXPECT_STREQ(L"from text", copy.GetValue().bstrVal);
    copy.Assign(CVzGridCellString());
    EXPECT_EQ(VT_EMPTY, copy.GetValue().vt);
    EXPECT_TRUE(copy.IsEmpty());

    // A reference keeps its target, whose value becomes zero.
    LONG nTarget = 42;
    VARIANT reference;
    VariantInit(&reference);
    reference.vt = VT_I4 | VT_BYREF;
    reference.plVal = &nTarget;
    // The cell holds a pointer to nTarget, not a copy of it, so Empty writes the zero through that
    // pointer into the caller's variable. The variable has to live as long as the cell uses it.
    CVzGridCellVariant byReference(reference);
    byReference.Empty();
    EXPECT_EQ(VT_I4 | VT_BYREF, byReference.GetValue().vt);
    EXPECT_EQ(&nTarget, byReference.GetValue().plVal);
    EXPECT_EQ(0, nTarget);
    EXPECT_TRUE(byReference.IsEmpty());
    DECIMAL decimal = {};
    // A marker outside the number itself. Clearing the whole structure would wipe it, while
    // clearing the value's parts leaves the 7.
    decimal.wReserved = 7;
    // Scale 2 in the low byte and the negative sign in the high byte, so both have something to
    // lose.
    decimal.signscale = 0x8002;
    decimal.Hi32 = 3;
    decimal.Lo64 = 12345;
    reference.vt = VT_DECIMAL | VT_BYREF;
    reference.pdecVal = &decimal;
    CVzGridCellVariant decimalReference(reference);
    decimalReference.Empty();
    EXPECT_EQ(0, decimal.signscale);
    EXPECT_EQ(0u, decimal.Hi32);
    EXPECT_EQ(0u, decimal.Lo64);
    EXPECT_EQ(7, decimal.wReserved) << "only the value's parts are zeroed";
}

TEST(VzGridCellVariant, AlignmentFollowsTheTypeWhenTheStyleLeavesItOpen)
{
    LONG nReferenced = 5;
    VARIANT byReference;
    VariantInit(&byReference);
    byReference.vt = VT_I4 | VT_BYREF;
    byReference.plVal = &nReferenced;
    VARIANT inner = DoubleVariant(2.0);
    VARIANT throughVariant;
    VariantInit(&throughVariant);
    // Two levels deep: the outer variant refers to another variant that holds the double, and the
    // alignment must follow the inner type.
    throughVariant.vt = VT_VARIANT | VT_BYREF;
    throughVariant.pvarVal = &inner;
    VARIANT text;
    VariantInit(&text);
    text.vt = VT_BSTR;
    text.bstrVal = SysAllocString(L"word");
    struct Row
    {
        const char* pszName;
        VARIANT value;
        DWORD dwStyle;
        // Zero stands for left, since DT_LEFT has no bit of its own; this is why the checks mask
        // out DT_RIGHT and DT_CENTER before comparing.
        UINT nHorz;
    };
    // The rows copy the VARIANT structures bit by bit, so the BSTR row shares its string with text
    // above. It is freed once, through text, after the loop.
    const Row rows[] = {
        {"I4", VariantOf(VT_I4, 3), 0, DT_RIGHT},
        {"R8", DoubleVariant(1.5), 0, DT_RIGHT},
        {"UI8", VariantOf(VT_UI8, 1), 0, DT_RIGHT},
        {"I4 by reference", byReference, 0, DT_RIGHT},
        {"R8 through a variant reference", throughVariant, 0, DT_RIGHT},
        {"DATE", VariantOf(VT_DATE, 0), 0, DT_CENTER},
        {"BOOL", VariantOf(VT_BOOL, 0), 0, DT_CENTER},
        {"BSTR", text, 0, 0},
        {"EMPTY", VariantOf(VT_EMPTY, 0), 0, 0},
        {"I4 aligned centre by the style", VariantOf(VT_I4, 3), kVzCellStyleAlignCenter, DT_CENTER},
        {"DATE aligned right by the style", VariantOf(VT_DATE, 0), kVzCellStyleAlignRight, DT_RIGHT},
    };
    const GridCellPlace place;
    for (const Row& row : rows) {
        CVzGridCellVariant cell(row.value);
        cell.ModifyStyle(row.dwStyle, 0);
        const UINT nFlags = cell.GetDrawTextFlags(place, true, true, true);
        EXPECT_EQ(row.nHorz, nFlags & (DT_RIGHT | DT_CENTER)) << row.pszName;
        EXPECT_TRUE(nFlags & DT_VCENTER) << row.pszName;
        // With the middle flag off, an alignment from the style remains but one derived from the
        // type disappears: the plain VT_I4 row gives 0, while the row centred by its style still
        // gives DT_CENTER.
        EXPECT_EQ(row.dwStyle ? row.nHorz : 0u, cell.GetDrawTextFlags(place, true, false, true) & (DT_RIGHT | DT_CENTER))
            << row.pszName << ": the type decides only when both alignments are asked";
        EXPECT_EQ(row.nHorz, cell.GetEditorDrawTextFlags(place, true, true, true) & (DT_RIGHT | DT_CENTER))
            << row.pszName << ": the editor follows the cell";
    }
    VariantClear(&text);
}

TEST(VzGridCellVariant, BlankTextConvertsToZeroNumbers)
{
    struct Row
    {
        const wchar_t* pszText;
        VARTYPE vtTarget;
        bool bConverts;
        // Type left in the cell afterwards. A failed conversion is recorded here by default, so it
        // ends as VT_ERROR and the text is lost.
        VARTYPE vtAfter;
    };
    // Blank text counts as zero for the number types, but a date or a Boolean has no such reading
    // and the conversion fails. Spaces around a real number do no harm: the text with a 7 between
    // blanks gives 7.
    const Row rows[] = {
        {L" \t ", VT_I4, true, VT_I4},   {L"", VT_R8, true, VT_R8},
        {L"\r\n", VT_CY, true, VT_CY},   {L" 7 ", VT_I4, true, VT_I4},
        {L"  ", VT_DATE, false, VT_ERROR}, {L"  ", VT_BOOL, false, VT_ERROR},
    };
    for (const Row& row : rows) {
        CVzGridCellVariant cell;
        cell.AssignString(row.pszText);
        EXPECT_EQ(row.bConverts, cell.ChangeType(row.vtTarget)) << row.pszText << " to " << row.vtTarget;
        EXPECT_EQ(row.vtAfter, cell.GetValue().vt) << row.pszText << " to " << row.vtTarget;
        if (row.bConverts) {
            VARIANT number;
            VariantInit(&number);
            // Converting to a double lets one comparison serve VT_I4, VT_R8 and VT_CY. The
            // const_cast is needed because the source parameter is not const.
            ASSERT_EQ(S_OK, VariantChangeType(&number, const_cast<VARIANT*>(&cell.GetValue()), 0, VT_R8));
            EXPECT_EQ(row.pszText[1] == L'7' ? 7.0 : 0.0, number.dblVal) << row.pszText;
        }
    }
}

// A conversion from another VARIANT replaces the value; a failed one is recorded only when asked.
TEST(VzGridCellVariant, ChangeTypeFromASourceAndTheRecordFlag)
{
    CVzGridCellVariant cell(VariantOf(VT_I4, 5));
    const VARIANT source = DoubleVariant(2.0);
    // The cell takes its new value from source, not from its own 5, and stores it as the requested
    // type.
    EXPECT_TRUE(cell.ChangeType(VT_I2, &source, true));
    EXPECT_EQ(VT_I2, cell.GetValue().vt);
    EXPECT_EQ(2, cell.GetValue().iVal);

    VARIANT blank;
    VariantInit(&blank);
    blank.vt = VT_BSTR;
    blank.bstrVal = SysAllocString(L"  ");
    EXPECT_FALSE(cell.ChangeType(VT_I4, &blank, false)) << "only the cell's own blank text reads as zero";
    EXPECT_EQ(VT_I2, cell.GetValue().vt) << "an unrecorded failure keeps the value";
    EXPECT_EQ(2, cell.GetValue().iVal);
    // The same failure with recording on replaces the 2 by an error value, so a caller that wants
    // to keep the old value must pass false.
    EXPECT_FALSE(cell.ChangeType(VT_I4, &blank, true));
    EXPECT_EQ(VT_ERROR, cell.GetValue().vt);
    VariantClear(&blank);

    cell.AssignString(_T("x"));
    // A null source means the cell's own value. The letter is no number, and since the failure is
    // not recorded the text stays.
    EXPECT_FALSE(cell.ChangeType(VT_R8, nullptr, false));
    EXPECT_EQ(VT_BSTR, cell.GetValue().vt);
    EXPECT_TRUE(cell.ClearValue(true));
    EXPECT_EQ(VT_EMPTY, cell.GetValue().vt);
    // Having no value type and being marked empty are two separate states, so a cell with VT_EMPTY
    // can still report itself as not empty. Empty, by contrast, sets the mark as well.
    EXPECT_FALSE(cell.IsEmpty()) << "clearing the value leaves the no-value bit alone";
}

TEST(VzGridCellVariant, TypedText)
{
    struct Row
    {
        VARIANT start;
        const wchar_t* pszText;
        // With false the text is converted to the type the cell already has; with true it is
        // stored as a string whatever was there before, so the VT_I4 cell becomes VT_BSTR.
        bool bFlag;
        VARTYPE vt;
        double dValue; // for numbers
    };
    // A lone sign is a number still being typed and reads as zero, while a word is refused and
    // leaves 3.5 untouched. A cell without a type accepts any word as a string.
    const Row rows[] = {
        {DoubleVariant(3.5), L"-", false, VT_R8, 0.0},
        {DoubleVariant(3.5), L"+", false, VT_R8, 0.0},
        {DoubleVariant(3.5), L"many", false, VT_R8, 3.5},
        {VariantOf(VT_I4, 9), L"12", false, VT_I4, 12},
        {VariantOf(VT_I4, 9), L"12", true, VT_BSTR, 0},
        {VariantOf(VT_EMPTY, 0), L"word", false, VT_BSTR, 0},
    };
    for (const Row& row : rows) {
        CVzGridCellVariant cell(row.start);
        cell.SetText(row.pszText, row.bFlag);
        EXPECT_EQ(row.vt, cell.GetValue().vt) << row.pszText;
        VARIANT number;
        VariantInit(&number);
        if (row.vt != VT_BSTR) {
            ASSERT_EQ(S_OK, VariantChangeType(&number, const_cast<VARIANT*>(&cell.GetValue()), 0, VT_R8));
            EXPECT_EQ(row.dValue, number.dblVal) << row.pszText;
        }
    }
    CVzGridCellVariant whole(VariantOf(VT_I2, 1));
    // A VT_I2 ends at 32767. The number is well formed but does not fit, so the overflow code
    // comes back instead of a wrapped value.
    EXPECT_EQ(DISP_E_OVERFLOW, whole.ParseText(_T("70000")));
    EXPECT_EQ(S_OK, whole.ParseText(_T("-")));
    // A lone decimal point can begin a floating number but not a whole one, so the answer depends
    // on the type the cell holds.
    EXPECT_FALSE(whole.IsTypedTextAcceptable(_T(".")));
    EXPECT_FALSE(whole.IsTypedTextAcceptable(_T("")));
    CVzGridCellVariant floating(DoubleVariant(1));
    EXPECT_TRUE(floating.IsTypedTextAcceptable(_T(".")));
    EXPECT_TRUE(floating.IsTextValid(_T("."))) << "the typing check of the cell interface is this one";
}

TEST(VzGridCellVariant, VariantTextOfEveryKindOfValue)
{
    BSTR bstrByRef = SysAllocString(L"by reference");
    ASSERT_NE(bstrByRef, nullptr);
    VARIANT byRef;
    VariantInit(&byRef);
    byRef.vt = VT_BSTR | VT_BYREF;
    byRef.pbstrVal = &bstrByRef;
    // Same type as byRef but with no string behind it. The missing target must read as empty text
    // rather than be followed.
    VARIANT nullRef = byRef;
    nullRef.pbstrVal = nullptr;
    VARIANT text;
    VariantInit(&text);
    text.vt = VT_BSTR;
    // Points at the same string as byRef, directly instead of through a reference. Neither variant
    // is cleared; the string is freed once at the end of the test.
    text.bstrVal = bstrByRef;
    const VARIANT empty = VariantOf(VT_EMPTY, 0), number = VariantOf(VT_I4, 42);
    struct Row
    {
        // Null asks for the cell's own value, which is 7 in every row; otherwise the given value
        // is formatted in its place.
        const VARIANT* pValue;
        DWORD dwStyleEx;
        const wchar_t* pszText;
    };
    const Row rows[] = {
        {nullptr, 0, L"7"},
        {&number, 0, L"42"},
        {&empty, 0, L""},
        {&text, 0, L"by reference"},
        {&byRef, 0, L"by reference"},
        {&nullRef, 0, L""},
        {&number, kVzCellStyleExValueHidden, L""},
        {&text, kVzCellStyleExValueHidden, L""},
    };
    for (const Row& row : rows) {
        CVzGridCellVariant cell(VariantOf(VT_I4, 7));
        cell.ModifyStyleEx(row.dwStyleEx, 0);
        // Filled beforehand so that rows expecting empty text prove that the output is overwritten
        // and not merely left alone.
        CString strText = L"left over";
        cell.GetVariantText(strText, row.pValue);
        EXPECT_STREQ(row.pszText, strText) << row.pszText;
    }
    CVzGridCellVariant cell(VariantOf(VT_I4, 7));
    CString strText;
    cell.GetText(strText);
    EXPECT_STREQ(L"7", strText) << "the shown text is the variant text of the cell's own value";
    SysFreeString(bstrByRef);
}

TEST(VzGridCellVariant, StepsOfEveryType)
{
    struct Row
    {
        VARTYPE vt;
        LONGLONG nStart;
        bool bUp;
        // Given as raw bits because signed, unsigned and Boolean fields of different widths share
        // this one column.
        LONGLONG nExpected; // bits of the value field after the step
        bool bStepped;
    };
    // Whole numbers wrap at their limits instead of stopping: a VT_I1 of 127 goes to 0x80, which
    // is -128, and a VT_UI1 of 0 goes down to 0xFF. A currency moves by its smallest unit, from
    // 1.0000 to 1.0001. A Boolean turns into 0xFFFF going up, the bits of VARIANT_TRUE, and into 0
    // going down. Texts and empty values refuse the step.
    const Row rows[] = {
        {VT_I1, 127, true, 0x80, true},       {VT_UI1, 0, false, 0xFF, true},
        {VT_I2, 5, false, 4, true},           {VT_I4, -1, true, 0, true},
        {VT_UI4, 0xFFFFFFFF, true, 0, true},  {VT_I8, 0, false, -1, true},
        {VT_CY, 10000, true, 10001, true},    {VT_BOOL, 0, true, 0xFFFF, true},
        {VT_BOOL, 0xFFFF, false, 0, true},    {VT_BSTR, 0, true, 0, false},
        {VT_EMPTY, 0, true, 0, false},
    };
    for (const Row& row : rows) {
        VARIANT value = VariantOf(row.vt, row.nStart);
        CVzGridCellVariant cell(value);
        // Puts the cell into the empty state first, so the check at the end of the loop proves
        // that the state is gone after the assignment and the step.
        cell.Empty();
        cell.AssignVariant(value);
        EXPECT_EQ(row.bStepped, row.bUp ? cell.Increase(nullptr) : cell.Decrease(nullptr)) << row.vt;
        if (!row.bStepped)
            continue;
        const int nBytes = row.vt == VT_I1 || row.vt == VT_UI1 ? 1 : (row.vt == VT_I2 || row.vt == VT_BOOL ? 2 : (row.vt == VT_I4 || row.vt == VT_UI4 ? 4 : 8));
        // Limits the comparison to the bytes the type uses, since llVal also covers neighbours
        // that hold no part of the value. Two bytes give 0xFFFF. Eight bytes are handled apart
        // because shifting a 64-bit number by 64 is undefined.
        const ULONGLONG mask = nBytes == 8 ? ~0ull : ((1ull << (8 * nBytes)) - 1);
        EXPECT_EQ((ULONGLONG)row.nExpected & mask, (ULONGLONG)cell.GetValue().llVal & mask) << row.vt;
        EXPECT_FALSE(cell.IsEmpty());
    }
    CVzGridCellVariant date(DoubleVariant(1.25));
    VARIANT* pDate = const_cast<VARIANT*>(&date.GetValue());
    // A date is stored as a double in the same bytes, so changing the type alone turns 1.25 into a
    // date. The step adds a whole day and keeps the time of day, a quarter past midnight's start.
    pDate->vt = VT_DATE;
    EXPECT_TRUE(date.Increase(nullptr));
    EXPECT_EQ(2.25, date.GetValue().date);

    // Decimals step by one whole at any scale.
    VARIANT decimal;
    VariantInit(&decimal);
    ASSERT_EQ(S_OK, VarDecFromR8(2.5, &decimal.decVal));
    decimal.vt = VT_DECIMAL;
    CVzGridCellVariant cell(decimal);
    // The value 2.5 may be held as 25 with scale 1, so taking 1 from the stored integer would give
    // 2.4. Two whole steps lead over 1.5 to 0.5.
    EXPECT_TRUE(cell.Decrease(nullptr));
    EXPECT_TRUE(cell.Decrease(nullptr));
    EXPECT_EQ(VT_DECIMAL, cell.GetValue().vt);
    double dResult = 0;
    DECIMAL result = cell.GetValue().decVal;
    ASSERT_EQ(S_OK, VarR8FromDec(&result, &dResult));
    EXPECT_EQ(0.5, dResult);
}

TEST(VzGridCellVariant, ArchiveForms)
{
    struct Row
    {
        const char* pszName;
        VARIANT value;
        // The bytes after the part shared by all rows: the type as a word, then the value in the
        // width of its type. An empty value has nothing after its type.
        std::vector<BYTE> tail;
    };
    VARIANT text;
    VariantInit(&text);
    text.vt = VT_BSTR;
    text.bstrVal = SysAllocString(L"Hi");
    // The count before a text is in bytes and includes the terminator: "Hi" takes three characters
    // of two bytes each, hence 6.
    const Row rows[] = {
        {"long", VariantOf(VT_I4, 0x11223344), CellBytes().Word(VT_I4).Dword(0x11223344).Get()},
        {"short", VariantOf(VT_I2, 0x1234), CellBytes().Word(VT_I2).Word(0x1234).Get()},
        {"bool", VariantOf(VT_BOOL, 0xFFFF), CellBytes().Word(VT_BOOL).Word(0xFFFF).Get()},
        {"empty", VariantOf(VT_EMPTY, 0), CellBytes().Word(VT_EMPTY).Get()},
        {"text", text, CellBytes().Word(VT_BSTR).Dword(6).Word('H').Word('i').Word(0).Get()},
    };
    for (const Row& row : rows) {
        CVzGridCellVariant cell(row.value);
        const std::vector<BYTE> bytes = StoredBytes([&](CArchive& ar) { cell.Serialize(ar); });
        CellBytes head;
        head.Dwords({0x40000000, 0, 0xFFFFFFFF, 0xFFFFFFFF, 0})
            .NewLayers()
            .Dword(0xFFFFFFFF)
            .Byte(0);
        std::vector<BYTE> expected = head.Get();
        expected.insert(expected.end(), row.tail.begin(), row.tail.end());
        // Comparing the bytes as well as the loaded cell matters: if storing and loading changed
        // together, the round trip alone would still succeed while existing archives became
        // unreadable.
        EXPECT_EQ(expected, bytes) << row.pszName;

        CVzGridCellVariant loaded;
        LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
        EXPECT_EQ(row.value.vt, loaded.GetValue().vt) << row.pszName;
        EXPECT_EQ(0, loaded.Compare(cell, 0xFFFFFFFF, 0xFFFFFFFF)) << row.pszName;
    }
    VariantClear(&text);

    // A zero count is a null string.
    std::vector<BYTE> nullText = CellBytes().NewBase().NewLayers().Dword(0xFFFFFFFF).Byte(0).Word(VT_BSTR).Dword(0).Get();
    // Starts out as VT_EMPTY, so the VT_BSTR found after the load comes from the archive even
    // though its pointer is null.
    CVzGridCellVariant nullLoaded;
    LoadFromBytes(nullText, [&](CArchive& ar) { nullLoaded.Serialize(ar); });
    EXPECT_EQ(VT_BSTR, nullLoaded.GetValue().vt);
    EXPECT_EQ(nullptr, nullLoaded.GetValue().bstrVal);

    // An odd byte count or an unknown type is refused.
    for (const std::vector<BYTE>& tail : {CellBytes().Word(VT_BSTR).Dword(5).Get(), CellBytes().Word(0x77).Get()}) {
        // The head is valid in both cases, so the refusal comes from the tail. Five bytes cannot
        // hold a whole number of two-byte characters.
        std::vector<BYTE> bytes = CellBytes().NewBase().NewLayers().Dword(0xFFFFFFFF).Byte(0).Get();
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        CVzGridCellVariant cell;
        EXPECT_THROW(LoadFromBytes(bytes, [&](CArchive& ar) { cell.Serialize(ar); }), CArchiveException*);
    }
}

// A text's byte count comes from the archive: one beyond the bytes that follow is refused at their end
// without room made for it first, and the cell keeps no half-read value (a fuzzed cell of 70 KB
// declared 1 769 097 082 bytes of text and took seconds and that much memory to be refused). A text
// longer than one read piece comes back whole.
TEST(VzGridCellVariant, TextCountsAreTakenOnlyAsFarAsTheArchiveGoes)
{
    const std::vector<BYTE> head = CellBytes().NewBase().NewLayers().Dword(0xFFFFFFFF).Byte(0).Get();
    // The tail supplies six bytes of text. A count of 10 runs just past them, while the other two
    // are so large that reserving room in advance would show in the memory figures.
    for (const DWORD dwCount : {DWORD(10), DWORD(1769097082), DWORD(0x7FFFFFF0)}) {
        std::vector<BYTE> bytes = head;
        const std::vector<BYTE> tail =
            CellBytes().Word(VT_BSTR).Dword(dwCount).Word('H').Word('i').Word(0).Get();
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        // The peak working set of a process does not fall again, so the difference taken after the
        // load is the growth caused by this attempt. It is read anew for each count.
        const SIZE_T nPeakBefore = PeakWorkingSetBytes();
        ASSERT_NE(nPeakBefore, 0u);
        CVzGridCellVariant cell;
        bool bRefused = false;
        try {
            LoadFromBytes(bytes, [&](CArchive& ar) { cell.Serialize(ar); });
        } catch (CArchiveException* e) {
            bRefused = true;
            // MFC throws its exceptions as pointers, and the code that catches one has to delete
            // it.
            e->Delete();
        }
        EXPECT_TRUE(bRefused) << dwCount;
        EXPECT_LT(PeakWorkingSetBytes() - nPeakBefore, kMostPeakGrowthOfARefusal) << dwCount;
        // The type word was read before the text ran out, yet the cell must not keep VT_BSTR with
        // a partial string.
        EXPECT_EQ(VT_EMPTY, cell.GetValue().vt) << dwCount;
    }

    CVzGridCellVariant longText;
    // The different ending makes a lost or repeated last piece visible to the comparison below,
    // which a run of one letter would not do. The length is 100000 + 3 characters, without the
    // terminator.
    ASSERT_TRUE(longText.AssignString(CString(L'x', 100000) + L"end"));
    const std::vector<BYTE> bytes = StoredBytes([&](CArchive& ar) { longText.Serialize(ar); });
    CVzGridCellVariant loaded;
    LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    ASSERT_EQ(VT_BSTR, loaded.GetValue().vt);
    EXPECT_EQ(100003u, SysStringLen(loaded.GetValue().bstrVal));
    EXPECT_EQ(0, loaded.Compare(longText, 0xFFFFFFFF, 0xFFFFFFFF));
}

} // namespace

namespace {

// An object that answers its identity through a second interface pointer of the same object.
class CIdentity : public IUnknown
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** ppObject) override
    {
        // Under COM rules, two pointers belong to the same object when both return the same
        // pointer for IID_IUnknown. That is the one question this object answers.
        if (iid != IID_IUnknown)
            return E_NOINTERFACE;
        *ppObject = static_cast<IUnknown*>(this);
        return S_OK;
    }
    // Fixed counts, because the object lives on the stack of the test. Release destroys nothing,
    // so copies of the variant may add and drop references without ending the object early.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
};

// Keeps a null pointer as a null BSTR, which differs from the allocated string of length zero that
// L"" produces. The caller owns the string and clears the variant.
VARIANT TextVariant(const wchar_t* pszText)
{
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BSTR;
    value.bstrVal = pszText ? SysAllocString(pszText) : nullptr;
    return value;
}

} // namespace

// Same-type values are ordered directly: texts null before empty before the rest, Booleans with true
// greater, objects equal by identity; mixed types go to VarCmp.
TEST(VzGridCellVariant, ComparisonByType)
{
    CIdentity object;
    VARIANT unknown;
    VariantInit(&unknown);
    unknown.vt = VT_UNKNOWN;
    unknown.punkVal = &object;
    VARIANT byRef;
    VariantInit(&byRef);
    byRef.vt = VT_VARIANT | VT_BYREF;
    VARIANT seven = VariantOf(VT_I4, 7);
    byRef.pvarVal = &seven;
    // The second empty text is an allocation of its own, so finding the two equal depends on their
    // contents and not on a shared pointer.
    VARIANT nullText = TextVariant(nullptr), emptyText = TextVariant(L""), text = TextVariant(L"a"),
            emptyText2 = TextVariant(L"");
    struct Row
    {
        const char* pszName;
        VARIANT left, right;
        int nOrder;
    };
    // The same bits order differently by type: 0x80000000 is above 1 when unsigned and below it
    // when signed. For Booleans, 1 and VARIANT_TRUE, which is -1, count as the same truth value. A
    // reference is followed first, so 7 is compared with 8.
    const Row rows[] = {
        {"null text before empty text", nullText, emptyText, -1},
        {"empty text before a text", emptyText, text, -1},
        {"two empty texts", emptyText, emptyText2, 0},
        {"two null texts", nullText, nullText, 0},
        {"true is greater", VariantOf(VT_BOOL, VARIANT_TRUE), VariantOf(VT_BOOL, 0), 1},
        {"any non-zero Boolean is true", VariantOf(VT_BOOL, 1), VariantOf(VT_BOOL, VARIANT_TRUE), 0},
        {"null equals null", VariantOf(VT_NULL, 0), VariantOf(VT_NULL, 0), 0},
        {"unsigned", VariantOf(VT_UI4, 0x80000000), VariantOf(VT_UI4, 1), 1},
        {"signed", VariantOf(VT_I4, LONG(0x80000000)), VariantOf(VT_I4, 1), -1},
        {"through references", byRef, VariantOf(VT_I4, 8), -1},
        {"mixed types by VarCmp", VariantOf(VT_I4, 2), DoubleVariant(1.5), 1},
        {"the same object", unknown, unknown, 0},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.nOrder, VzCompareVariants(row.left, row.right)) << row.pszName;
        // Swapping the sides must swap the sign, which sorting relies on to get a consistent
        // order.
        EXPECT_EQ(-row.nOrder, VzCompareVariants(row.right, row.left)) << row.pszName << ", turned round";
    }
    // A null against a number has no order of its own. The last argument decides whether that is
    // reported as VARCMP_NULL or smoothed over as equal.
    EXPECT_EQ(VARCMP_NULL, VzVariantCompareEx(VariantOf(VT_NULL, 0), VariantOf(VT_I4, 1), LOCALE_USER_DEFAULT, 0,
                                              false));
    EXPECT_EQ(VARCMP_EQ, VzVariantCompareEx(VariantOf(VT_NULL, 0), VariantOf(VT_I4, 1), LOCALE_USER_DEFAULT, 0,
                                            true));
    // These three own a string. The null text has none, and the object behind unknown lives on the
    // stack.
    for (VARIANT* pText : {&emptyText, &text, &emptyText2})
        VariantClear(pText);
}

namespace {

TEST(VzGridCellVariant, TypedStoresReplaceTheTypeAndLeaveTheEmptyState)
{
    CVzGridCellVariant cell;
    ASSERT_TRUE(cell.AssignString(L"text"));
    // Marks the cell empty by hand, so the check after AssignLong proves that storing a value
    // takes the mark away.
    cell.ModifyStyleEx(kVzCellStyleExEmpty, 0);
    // The number is kept inside the cell. With the reference flag left in the type, those bytes
    // would later be read as a pointer.
    cell.AssignLong(-5, VT_I4 | VT_BYREF);
    EXPECT_EQ(VT_I4, cell.GetValue().vt) << "the reference flag is taken off";
    EXPECT_EQ(-5, cell.GetValue().lVal);
    EXPECT_FALSE(cell.GetStyleEx() & kVzCellStyleExEmpty);
    // Stores the new number and hands back the one it replaced.
    EXPECT_EQ(-5, cell.ExchangeLong(12));
    EXPECT_EQ(12, cell.GetValue().lVal);
    cell.AssignULong(0xFFFFFFF0u);
    EXPECT_EQ(VT_UI4, cell.GetValue().vt);
    EXPECT_EQ(0xFFFFFFF0u, cell.GetValue().ulVal);
    // The old value was a VT_UI4, and its bits are not reinterpreted as -16: an old value of
    // another type gives 0. The caller cannot tell this from a stored zero.
    EXPECT_EQ(0, cell.ExchangeLong(3)) << "the replaced value was no VT_I4";
    cell.AssignDouble(2.5, VT_DATE);
    EXPECT_EQ(VT_DATE, cell.GetValue().vt);
    EXPECT_EQ(2.5, cell.GetValue().date);
    cell.AssignBool(true);
    EXPECT_EQ(VT_BOOL, cell.GetValue().vt);
    // True has all bits set, -1, and not the 1 of a C++ bool.
    EXPECT_EQ(VARIANT_TRUE, cell.GetValue().boolVal);
    cell.AssignBool(false);
    EXPECT_EQ(VARIANT_FALSE, cell.GetValue().boolVal);

    CVzGridCellVariant seven(VariantOf(VT_I4, 7));
    EXPECT_EQ(-1, seven.CompareVariant(VariantOf(VT_I4, 8)));
    EXPECT_EQ(1, seven.CompareVariant(DoubleVariant(6.5)));
    // A result of 0 therefore means equal or not comparable, and callers must not take it as proof
    // of equality.
    EXPECT_EQ(0, seven.CompareVariant(VariantOf(VT_NULL, 0))) << "incomparable";
}

TEST(VzGridCellVariant, AFailedCopyLeavesTheErrorOnlyWhenRecorded)
{
    // A type no VARIANT may have: the copy fails.
    const VARIANT invalid = VariantOf(VARTYPE(15), 1);
    CVzGridCellVariant recorded(VariantOf(VT_I4, 3));
    EXPECT_FALSE(recorded.AssignVariant(invalid, true));
    // The earlier 3 is lost whether or not the failure is recorded: here the error code takes its
    // place, below the cell ends as VT_EMPTY. This differs from ChangeType, where an unrecorded
    // failure keeps the old value.
    EXPECT_EQ(VT_ERROR, recorded.GetValue().vt);
    EXPECT_TRUE(FAILED(recorded.GetValue().scode));
    CVzGridCellVariant quiet(VariantOf(VT_I4, 3));
    EXPECT_FALSE(quiet.AssignVariant(invalid, false));
    EXPECT_EQ(VT_EMPTY, quiet.GetValue().vt);
}

TEST(VzGridCellVariant, ANullTextIsANullStringThatOrdersBeforeAnEmptyOne)
{
    CVzGridCellVariant none, empty;
    ASSERT_TRUE(none.AssignString(nullptr));
    ASSERT_TRUE(empty.AssignString(L""));
    ASSERT_EQ(VT_BSTR, none.GetValue().vt);
    EXPECT_EQ(nullptr, none.GetValue().bstrVal);
    // A null string is still a stored value, so the cell does not count as empty although its text
    // is.
    EXPECT_FALSE(none.IsEmpty());
    EXPECT_EQ(-1, none.Compare(empty, 0, 0));
    EXPECT_EQ(1, empty.Compare(none, 0, 0));
    CString strText = L"x";
    none.GetText(strText);
    EXPECT_TRUE(strText.IsEmpty());
}

TEST(VzGridCellVariant, AnEmptyTextKeptByAnotherCellIsAnEmptyString)
{
    CVzAlloc* pTexts = new CVzAlloc(1, false, nullptr, false, 1);
    {
        // The inner block ends the provider and the cells before the text store is released after
        // it. The source cell is declared after the provider it uses and so is destroyed first.
        CVzGridDataProviderMemory provider(pTexts, nullptr, nullptr, 16);
        CVzGridCellStringDM source(&provider);
        source.SetText(_T(""), false);
        // The case depends on this: the source holds a real buffer of length zero. A new text cell
        // without any text, as copied in the first test, leaves the copy as VT_EMPTY instead.
        ASSERT_NE(nullptr, source.GetTextBuffer());
        CVzGridCellVariant copy(VariantOf(VT_I4, 1));
        copy.Assign(source);
        // The old number is replaced by a string of length zero, so text set to nothing on purpose
        // stays distinct from no value at all.
        ASSERT_EQ(VT_BSTR, copy.GetValue().vt);
        EXPECT_STREQ(L"", copy.GetValue().bstrVal);
        EXPECT_FALSE(copy.IsEmpty());
    }
    pTexts->Release();
}

} // namespace
