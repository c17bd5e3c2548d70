// Latitudes and longitudes: the text of a value and of a position, parsing it back, normalising; the
// settings' changing checks and notifications and their archive; and the coordinate cell over them
// (order, empty mark, text, variant, copying and archive).
#include <gtest/gtest.h>

#include "toolkit/grid/cells/geo/VzGridCellLL.h"
#include "toolkit/grid/cells/text/VzGridCellString.h"
#include "tests/support/ImportPatch.h"
#include "tests/toolkit/grid/data/ArchiveBytes.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// Angles are kept in seconds of arc, so minutes and seconds are added to degrees directly: 13
// degrees 25 minutes is 13 * 3600 + 25 * 60 = 48300.
constexpr double kDegree = VzLL::kSecondsPerDegree;

std::wstring Str(const CString& s)
{
    return std::wstring(LPCWSTR(s));
}

TEST(VzLLAngles, TextOfValuesAndPositions)
{
    const VzLL::TextStyle style;
    struct Case
    {
        double dValue;
        bool bLatitude;
        const wchar_t* expected;
    };
    // One row traced: 33.92 degrees is 122112 seconds; 33 whole degrees take 118800, and the
    // remaining 3312 are 55 minutes and 12 seconds. Degrees are padded to two places for a
    // latitude and three for a longitude.
    const Case cases[] = {
        {52.5 * kDegree, true, L"N:52:30:00.000"},
        {0.0, false, L"W:000:00:00.000"}, // zero takes the negative letter
        {-33.92 * kDegree, true, L"S:33:55:12.000"},
        {13 * kDegree + 25 * 60, false, L"E:013:25:00.000"},
        {-(122 * kDegree + 27 * 60 + 0.3), false, L"W:122:27:00.300"}, // not .299 from binary rounding
        {10.9996, true, L"N:00:00:11.000"},                            // rounding carries into the seconds
    };
    for (const Case& c : cases) {
        const CString strText = c.bLatitude ? VzLL::FormatLatitude(c.dValue, style) : VzLL::FormatLongitude(c.dValue, style);
        EXPECT_EQ(std::wstring(c.expected), Str(strText)) << c.dValue;
    }
    const double dLong = 13 * kDegree + 25 * 60, dLat = 52 * kDegree + 31 * 60;
    EXPECT_EQ(L"E:013:25:00.000   N:52:31:00.000", Str(VzLL::FormatLatLong(dLong, dLat, 0, style, _T("   "))));
    EXPECT_EQ(L"N:52:31:00.000;E:013:25:00.000", Str(VzLL::FormatLatLong(dLong, dLat, 1, style, _T(";"))));
    // With a single part there is nothing to join, so the filler may be null. Mode 4 lies past the
    // modes 0 to 3 and gives an empty text.
    EXPECT_EQ(L"E:013:25:00.000", Str(VzLL::FormatLatLong(dLong, dLat, 2, style, nullptr)));
    EXPECT_EQ(L"", Str(VzLL::FormatLatLong(dLong, dLat, 4, style, nullptr)));
}

TEST(VzLLAngles, ParsingAndNormalising)
{
    const VzLL::TextStyle style;
    struct Case
    {
        // Mode 0 is longitude then latitude, 1 the reverse, 2 the longitude alone and 3 the
        // latitude alone.
        int nMode;
        const wchar_t* text;
        bool bParses;
        // -1 stands for an output that the mode does not fill. Rows that must not parse hold zeros
        // that are not compared.
        double dLongitude, dLatitude;
    };
    const Case cases[] = {
        {0, L"E:013:25:00.000   N:52:31:00.000", true, 13 * kDegree + 25 * 60, 52 * kDegree + 31 * 60},
        {1, L"E:013:25:00.000   N:52:31:00.000", false, 0, 0},
        {3, L"N:52:31", true, -1, 52 * kDegree + 31 * 60}, // missing seconds and fraction count as 0
        {3, L"X:52:31", false, 0, 0},
        {3, L"  S 1 2 3.5", true, -1, -(3600 + 120 + 3 + 0.005)}, // the fraction counts thousandths
        {2, L"W:000:00:00.000", true, 0, -1},
        {0, L"E:1:0:0.0", false, 0, 0}, // the latitude is missing
    };
    for (const Case& c : cases) {
        // -1 is one second west or south, a value no row's text gives, so an output left alone can
        // be told from one that was written.
        double dLong = -1, dLat = -1;
        EXPECT_EQ(c.bParses, VzLL::ParseLatLong(c.nMode, c.text, style, dLong, dLat)) << Str(c.text);
        if (!c.bParses)
            continue;
        EXPECT_NEAR(c.dLongitude, dLong, 1e-9) << Str(c.text);
        EXPECT_NEAR(c.dLatitude, dLat, 1e-9) << Str(c.text);
    }
    // Latitudes repeat every 180 degrees, so 100 becomes 100 - 180 = -80, where a path over the
    // pole would give 80. Longitudes repeat every 360: 190 - 360 = -170.
    EXPECT_DOUBLE_EQ(-80 * kDegree, VzLL::NormalizeLatitudeSeconds(100 * kDegree, false)) << "a period, not a reflection";
    EXPECT_DOUBLE_EQ(-170 * kDegree, VzLL::NormalizeLongitudeSeconds(190 * kDegree, false));
    // With the flag set, the lower limit is turned into the upper one, so both ends become the
    // same number, while 45 stays as it is. The cell's order test expects the same equality of -90
    // and 90.
    EXPECT_DOUBLE_EQ(90 * kDegree, VzLL::NormalizeLatitudeSeconds(-90 * kDegree, true));
    EXPECT_DOUBLE_EQ(45 * kDegree, VzLL::NormalizeLatitudeSeconds(45 * kDegree, true));
    EXPECT_DOUBLE_EQ(-90 * kDegree, VzLL::GetMinLatitudeSeconds());
    const VzLL::AngleParts parts = VzLL::SplitLatitudeSeconds(-(12 * kDegree + 34 * 60 + 56.25));
    EXPECT_EQ(-1, parts.nSign);
    EXPECT_EQ(12, parts.nDegrees);
    EXPECT_EQ(34, parts.nMinutes);
    EXPECT_EQ(56, parts.nSeconds);
    EXPECT_DOUBLE_EQ(0.25, parts.dFraction);
    EXPECT_DOUBLE_EQ(-(12 * kDegree + 34 * 60 + 56.25), VzLL::MakeLatitudeSeconds(parts));
}

// Settings whose notifications go to a window that records them and answers as told.
class CTestSettings : public CVzLLBaseControlProperties
{
public:
    HWND GetControlWindow() const override { return nullptr; }
    HWND GetNotificationTarget() const override { return m_hWndTarget; }
    HWND m_hWndTarget = nullptr;
};

struct Receiver
{
    // The window procedure is a plain function with no object behind it, so what it records and
    // answers is static. Two receivers alive at once would share this state.
    static inline std::vector<int> s_flags;
    static inline LRESULT s_nAnswer = 0;
    static inline WNDPROC s_pfnOld = nullptr;

    static LRESULT CALLBACK Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // The sender passes the address of its structure in wParam. It is read during the call and
        // just the flag is copied, so no pointer outlives the message.
        if (message == CVzLLBaseControlProperties::g_nMsgChangingNotification) {
            s_flags.push_back(reinterpret_cast<const CVzLLBaseControlProperties::CHANGING_NOTIFICATION*>(wParam)->nChanged);
            return s_nAnswer;
        }
        return ::CallWindowProcW(s_pfnOld, hWnd, message, wParam, lParam);
    }
    Receiver()
    {
        // The statics outlive a test, so each receiver starts with an empty record and an answer
        // that allows changes.
        s_flags.clear();
        s_nAnswer = 0;
        m_hWnd = ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        s_pfnOld = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
    }
    ~Receiver() { ::DestroyWindow(m_hWnd); }
    HWND m_hWnd = nullptr;
};

TEST(VzLLBaseControlProperties, ChangesAreAskedForAndAnnounced)
{
    // Declared before the settings, so the window is destroyed after them and the target handle
    // stays valid for their whole life.
    Receiver receiver;
    ASSERT_NE(receiver.m_hWnd, nullptr);
    CTestSettings settings;
    settings.m_hWndTarget = receiver.m_hWnd;

    EXPECT_FALSE(settings.SetLongitude(0.0, false)) << "no change";
    EXPECT_TRUE(Receiver::s_flags.empty()) << "nothing is sent for no change";

    EXPECT_TRUE(settings.SetLongitude(10 * kDegree, false));
    // A change sends two messages: 0 asks before the value is stored, 1 tells of it afterwards.
    EXPECT_EQ((std::vector<int>{0, 1}), Receiver::s_flags);
    EXPECT_DOUBLE_EQ(10 * kDegree, settings.GetLongitude());

    Receiver::s_flags.clear();
    // 95 degrees lies past the limit of 90. The question goes out before the range is checked, so
    // a receiver may be asked about a change that then does not happen.
    EXPECT_FALSE(settings.SetLatitude(95 * kDegree, false));
    EXPECT_EQ((std::vector<int>{0}), Receiver::s_flags) << "asked, then refused by the range, never announced";
    EXPECT_DOUBLE_EQ(0.0, settings.GetLatitude());

    Receiver::s_flags.clear();
    // An answer of -1 stops the change; 0 lets it go on. It is put back to 0 below, or the text
    // that follows would be refused as well.
    Receiver::s_nAnswer = -1;
    EXPECT_FALSE(settings.SetLatitude(45 * kDegree, false)) << "the receiver refuses";
    EXPECT_DOUBLE_EQ(0.0, settings.GetLatitude());
    Receiver::s_nAnswer = 0;

    EXPECT_TRUE(settings.SetFromText(_T("E:001:00:00.000   S:02:00:00.000"), false));
    EXPECT_DOUBLE_EQ(1 * kDegree, settings.GetLongitude());
    EXPECT_DOUBLE_EQ(-2 * kDegree, settings.GetLatitude());
    // A text that cannot be parsed changes neither value, which reading the text back shows.
    EXPECT_FALSE(settings.SetFromText(_T("nonsense"), false));
    CString strText;
    settings.GetText(strText);
    EXPECT_EQ(L"E:001:00:00.000   S:02:00:00.000", Str(strText));
}

TEST(VzLLBaseControlProperties, ArchiveKeepsEverySetting)
{
    CTestSettings settings;
    settings.ModifyOptions(CVzLLBaseControlProperties::kOptShowMarkers | CVzLLBaseControlProperties::kOptPositionTipNow,
                           CVzLLBaseControlProperties::kOptShowHoverLines);
    settings.SetZoneAlphas(100, 7);
    VzLL::TextStyle style;
    style.chNorth = _T('n');
    style.chSeparator = _T(' ');
    style.nDigits = 1;
    settings.SetTextStyle(style);
    settings.SetFiller(_T(" / "));
    settings.SetTextMode(VzLL::kLatitudeLongitude);
    settings.SetLongitudeRange(-10 * kDegree, 20 * kDegree);
    settings.SetLongitude(15 * kDegree, false);
    settings.SetLatitude(-30 * kDegree, false);
    settings.SetNotificationCookie(-5);

    const std::vector<BYTE> bytes = StoredBytes([&](CArchive& ar) { settings.Serialize(ar); });
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(1, bytes[4]) << "the text mode follows a zero";
    CTestSettings loaded;
    LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(settings.GetOptions(), loaded.GetOptions());
    EXPECT_EQ(100, loaded.GetZoneHighlightAlpha());
    EXPECT_EQ(7, loaded.GetZoneBaseAlpha());
    EXPECT_EQ(_T('n'), loaded.GetTextStyle().chNorth);
    EXPECT_EQ(1, loaded.GetTextStyle().nDigits);
    EXPECT_EQ(L" / ", Str(loaded.GetFiller()));
    EXPECT_EQ(VzLL::kLatitudeLongitude, loaded.GetTextMode());
    double dMin = 0, dMax = 0;
    loaded.GetLongitudeRange(dMin, dMax);
    EXPECT_DOUBLE_EQ(-10 * kDegree, dMin);
    EXPECT_DOUBLE_EQ(20 * kDegree, dMax);
    EXPECT_DOUBLE_EQ(15 * kDegree, loaded.GetLongitude());
    EXPECT_DOUBLE_EQ(-30 * kDegree, loaded.GetLatitude());
    EXPECT_EQ(COleDateTime::invalid, loaded.GetReferenceTime().GetStatus()) << "invalid stands for now";
}

TEST(VzGridCellLL, OrderEmptyMarkTextAndArchive)
{
    // Positions equal in the compared components leave the answer to the cell's layers.
    constexpr int kLayers = 2;
    struct Case
    {
        int nMode;
        double dLong1, dLat1, dLong2, dLat2;
        // kLayers is outside the answers -1, 0 and 1, so it cannot be mistaken for one.
        int nExpected;
    };
    const Case cases[] = {
        {0, 5 * kDegree, 10 * kDegree, 5 * kDegree, 20 * kDegree, -1},
        {0, 5 * kDegree, 20 * kDegree, 5 * kDegree, 10 * kDegree, 1},
        {0, 6 * kDegree, 10 * kDegree, 5 * kDegree, 20 * kDegree, 1},   // the longitude decides first
        {1, 6 * kDegree, 10 * kDegree, 5 * kDegree, 20 * kDegree, -1},  // the latitude decides first
        {3, 6 * kDegree, -90 * kDegree, 5 * kDegree, 90 * kDegree, kLayers}, // -90 equals +90
        {2, -180 * kDegree, 0, 180 * kDegree, 0, kLayers},
        {3, 0, -89 * kDegree, 0, 89 * kDegree, -1},
    };
    for (const Case& c : cases) {
        CVzGridCellLL a, b;
        // Just the left cell is given the mode and the right one keeps the default, so it is the
        // left cell's mode that governs the comparison.
        a.SetTextMode(c.nMode);
        a.SetLongitude(c.dLong1, false);
        a.SetLatitude(c.dLat1, false);
        b.SetLongitude(c.dLong2, false);
        b.SetLatitude(c.dLat2, false);
        // The qualified call goes straight to the layers' comparison, past the coordinates, so the
        // test needs no fixed idea of its answer.
        const int nExpected = c.nExpected == kLayers ? a.CVzGridCellEx::Compare(b, 0, 0) : c.nExpected;
        EXPECT_EQ(nExpected, a.Compare(b, 0, 0)) << "mode " << c.nMode << " " << c.dLat1 << " vs " << c.dLat2;
    }

    CVzGridCellLL cell;
    EXPECT_TRUE(cell.IsEmpty());
    cell.SetLatitude(52.5 * kDegree, false);
    EXPECT_FALSE(cell.IsEmpty()) << "setting a latitude clears the empty mark";
    cell.Empty();
    EXPECT_TRUE(cell.IsEmpty());
    EXPECT_DOUBLE_EQ(52.5 * kDegree, cell.GetLatitude()) << "emptying keeps the coordinates";

    cell.SetText(_T("E:013:25:00.000   N:52:31:00.000"), false);
    EXPECT_FALSE(cell.IsEmpty());
    VARIANT value;
    ::VariantInit(&value);
    cell.GetVariant(value);
    ASSERT_EQ(VT_BSTR, value.vt);
    EXPECT_EQ(L"E:013:25:00.000   N:52:31:00.000", std::wstring(value.bstrVal));
    ::VariantClear(&value);
    // A text that does not parse empties the cell but leaves the position from the earlier text in
    // place, so code reading the coordinates must look at the empty mark first.
    cell.SetText(_T("not a position"), false);
    EXPECT_TRUE(cell.IsEmpty());
    EXPECT_DOUBLE_EQ(52 * kDegree + 31 * 60, cell.GetLatitude());

    // The text has the default order, longitude first, because the copy is still in the default
    // mode when it parses it.
    CVzGridCellString text;
    text.SetText(_T("W:001:00:00.000   S:01:00:00.000"), false);
    CVzGridCellLL copy;
    copy.Assign(text);
    EXPECT_DOUBLE_EQ(-kDegree, copy.GetLongitude()) << "another kind's text is parsed";
    EXPECT_FALSE(copy.IsEmpty());

    const std::vector<BYTE> bytes = StoredBytes([&](CArchive& ar) { copy.Serialize(ar); });
    CVzGridCellLL loaded;
    LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_DOUBLE_EQ(-kDegree, loaded.GetLongitude());
    EXPECT_DOUBLE_EQ(-kDegree, loaded.GetLatitude());
    EXPECT_FALSE(loaded.IsEmpty());
}

// Takes the place of SysAllocStringLen, so the signature and calling convention must match it
// exactly. Null is that function's answer when memory runs out.
BSTR WINAPI NoSystemString(const OLECHAR*, UINT)
{
    return nullptr;
}

// A text that cannot be made a system string raises the memory exception and leaves the caller's
// variant empty: its old string is freed, and no pointer to it (nor any other) is left behind.
TEST(VzGridCellLL, AVariantWhoseStringCannotBeMadeIsLeftEmpty)
{
    CVzGridCellLL cell;
    cell.SetText(_T("E:013:25:00.000   N:52:31:00.000"), false);
    VARIANT value;
    ::VariantInit(&value);
    value.vt = VT_BSTR;
    value.bstrVal = ::SysAllocString(L"old");
    bool bRaised = false;
    {
        WindowTest::CImportPatch failing(L"oleaut32.dll", "SysAllocStringLen", &NoSystemString);
        ASSERT_TRUE(failing.IsActive()) << "the program makes its system strings elsewhere";
        try {
            cell.GetVariant(value);
        } catch (CMemoryException* e) {
            bRaised = true;
            // The library throws its exceptions by pointer, and the catcher must release them with
            // Delete, not with the delete operator.
            e->Delete();
        }
    }
    EXPECT_TRUE(bRaised);
    EXPECT_EQ(VT_EMPTY, value.vt) << "a variant left holding the freed string would be freed again";
    // Clearing a variant that still names the freed string could bring down the whole test program
    // rather than fail one check.
    if (value.vt == VT_EMPTY)
        ::VariantClear(&value);
}

} // namespace
