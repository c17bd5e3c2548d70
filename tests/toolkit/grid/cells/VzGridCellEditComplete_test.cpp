// The end of a hot-key, slider or IP-address edit on a cell of any kind: applying stores the value as
// text, and the grid's completion hook hears of it whether applied or not.
#include <gtest/gtest.h>

#include "toolkit/controls/edits/VzEditHotKeyBase.h"
#include "toolkit/grid/cells/text/VzGridCellString.h"
#include "toolkit/grid/windows/VzGridWnd.h"

namespace {

// Records the completion hooks the cells call.
class CCompletionGrid : public CVzGridWnd
{
public:
    // The three hooks only record their call. The place and window arguments are ignored, and each
    // value is passed on as a DWORD so that one log format serves all of them.
    void OnHotKeyEditCompleteHook(CVzGridCell* pCell, const GridCellPlace&, HWND, DWORD dwHotKey,
                                  bool bApply) override
    {
        Record(pCell, _T("key"), dwHotKey, bApply);
    }
    void OnSliderEditCompleteHook(CVzGridCell* pCell, const GridCellPlace&, HWND, int nPosition,
                                  bool bApply) override
    {
        Record(pCell, _T("slider"), DWORD(nPosition), bApply);
    }
    void OnIPAddressEditCompleteHook(CVzGridCell* pCell, const GridCellPlace&, HWND, DWORD dwAddress,
                                     bool bApply) override
    {
        Record(pCell, _T("address"), dwAddress, bApply);
    }

    CString m_strCalls;

private:
    // Reads the cell's text at the moment of the call. The log therefore shows whether the value
    // was already stored when the hook ran.
    void Record(CVzGridCell* pCell, LPCTSTR pszKind, DWORD dwValue, bool bApply)
    {
        CString strText;
        pCell->GetText(strText);
        CString strCall;
        // Values print unsigned: a slider at -42 is logged as "slider 4294967254 1 [-42];".
        strCall.Format(_T("%s %lu %d [%s];"), pszKind, dwValue, int(bApply), LPCTSTR(strText));
        m_strCalls += strCall;
    }
};

CString TextOf(const CVzGridCell& cell)
{
    CString strText;
    cell.GetText(strText);
    return strText;
}

} // namespace

TEST(VzGridCellEditComplete, AnyCellStoresTheEditorsValueAsTextThenTellsTheGrid)
{
    CCompletionGrid grid;
    GridCellPlace place;
    // The completion methods reach the grid through the place, so the hooks land in this recorder.
    place.pGrid = &grid;

    CVzGridCellString address;
    // The address is packed with its first part in the highest byte: 0xC0, 0xA8, 0x00, 0x01 gives
    // 192.168.0.1.
    address.OnIPAddressEditComplete(place, nullptr, 0xC0A80001, true);
    EXPECT_EQ(_T("192.168.0.1"), TextOf(address));
    address.OnIPAddressEditComplete(place, nullptr, 0xFFFFFFFF, false);
    EXPECT_EQ(_T("192.168.0.1"), TextOf(address)) << "an edit that is not applied stores nothing";

    CVzGridCellString slider;
    slider.OnSliderEditComplete(place, nullptr, -42, true);
    EXPECT_EQ(_T("-42"), TextOf(slider));

    CVzGridCellString key;
    // The key code sits in the low word and the accelerator modifier flags in the high word.
    const DWORD dwCtrlF2 = DWORD(VK_F2) | (DWORD(FVIRTKEY | FCONTROL) << 16);
    key.OnHotKeyEditComplete(place, nullptr, dwCtrlF2, true);
    ACCEL accel = {};
    accel.key = VK_F2;
    accel.fVirt = FVIRTKEY | FCONTROL;
    // The expected text comes from the formatter itself, because key names can differ between
    // keyboard layouts.
    const CString strKey = CVzEditHotKeyBase::stat_FormatAccelText(accel);
    EXPECT_FALSE(strKey.IsEmpty());
    EXPECT_EQ(strKey, TextOf(key));
    // A cancelled edit with value 0 must leave the key text alone yet still be logged.
    key.OnHotKeyEditComplete(place, nullptr, 0, false);

    CString strExpected;
    // One entry per completion, in call order. The two cancelled edits show the text kept from the
    // edit before them.
    strExpected.Format(_T("address %lu 1 [192.168.0.1];address %lu 0 [192.168.0.1];slider %lu 1 [-42];")
                       _T("key %lu 1 [%s];key 0 0 [%s];"),
                       0xC0A80001UL, 0xFFFFFFFFUL, DWORD(-42), dwCtrlF2, LPCTSTR(strKey), LPCTSTR(strKey));
    EXPECT_EQ(strExpected, grid.m_strCalls) << "the hook follows the store, applied or not";
}
