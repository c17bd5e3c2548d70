// A visible grid over its own provider with one header row, one header column and text cells, and
// helpers that post keys, characters and presses to it (or to its editor) and picture the window.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/include/AfxOleDateTime.h"
#include "tests/toolkit/grid/provider/ScriptedCell.h"
#include "toolkit/grid/windows/VzGridOleDropSource.h"
#include "toolkit/grid/windows/VzGridWnd.h"

// The grid the tests drive: its edit validation can be replaced.
class CTestProviderGrid : public CVzGridWnd
{
public:
    bool OnListKeyHook(CVzGridCell* pCell, GridCellEventInfo& info, CVzPopupInplaceListBox& list) override
    {
        ++m_nListKeys;
        return CVzGridWnd::OnListKeyHook(pCell, info, list);
    }
    bool OnListMouseHook(CVzGridCell* pCell, GridCellEventInfo& info, CVzPopupInplaceListBox& list) override
    {
        ++m_nListMice;
        return CVzGridWnd::OnListMouseHook(pCell, info, list);
    }
    bool OnListCancelHook(CVzGridCell* pCell, GridCellEventInfo& info, CVzPopupInplaceListBox& list) override
    {
        ++m_nListCancels;
        return CVzGridWnd::OnListCancelHook(pCell, info, list);
    }
    int m_nListKeys = 0, m_nListMice = 0, m_nListCancels = 0;

    using CVzGridWnd::PressMayEdit;

    // The keys of the key-down messages the edited cell was offered.
    bool OnEditorWindowProcHook(CVzGridCell* pCell, const GridCellPlace& place, LRESULT& lResult, UINT message,
                                WPARAM wParam, LPARAM lParam, HWND hWndEditor) override
    {
        if (message == WM_KEYDOWN)
            m_editorKeyDowns.push_back(UINT(wParam));
        return CVzGridWnd::OnEditorWindowProcHook(pCell, place, lResult, message, wParam, lParam, hWndEditor);
    }
    std::vector<UINT> m_editorKeyDowns;

    bool OnEditNotifyHook(CVzGridCell* pCell, const GridCellPlace& place, HWND hWndEditor, LPCTSTR pszInitial,
                          LPCTSTR pszPrevious, CString& strNew, bool bEnding) override
    {
        return m_acceptText ? m_acceptText(strNew) : true;
    }

    // The value editors' checks, as one number each: a test may refuse some.
    bool OnHotKeyEditNotifyHook(CVzGridCell*, const GridCellPlace&, HWND, DWORD, DWORD, DWORD& dwNew,
                                bool bEnding) override
    {
        return m_acceptValue ? m_acceptValue(LONGLONG(dwNew), bEnding) : true;
    }
    bool OnSliderEditNotifyHook(CVzGridCell*, const GridCellPlace&, HWND, int, int, int& nNew,
                                bool bEnding) override
    {
        return m_acceptValue ? m_acceptValue(LONGLONG(nNew), bEnding) : true;
    }
    bool OnIPAddressEditNotifyHook(CVzGridCell*, const GridCellPlace&, HWND, DWORD, DWORD, DWORD& dwNew,
                                   bool bEnding) override
    {
        return m_acceptValue ? m_acceptValue(LONGLONG(dwNew), bEnding) : true;
    }

    // The part-based editors' checks, as days (of the date, or of the span): a test may refuse some.
    bool OnDateTimeEditNotifyHook(CVzGridCell*, const GridCellPlace&, HWND, const COleDateTime&,
                                  const COleDateTime&, COleDateTime& newValue, bool bEnding) override
    {
        return m_acceptDays ? m_acceptDays(double(DATE(newValue)), bEnding) : true;
    }
    bool OnDurationEditNotifyHook(CVzGridCell*, const GridCellPlace&, HWND, const COleDateTimeSpan&,
                                  const COleDateTimeSpan&, COleDateTimeSpan& newValue, bool bEnding) override
    {
        return m_acceptDays ? m_acceptDays(double(newValue), bEnding) : true;
    }

    void QueryEditorOptionsHook(CVzGridCell* pCell, const GridCellPlace& place, HWND hWndEditor,
                                bool& bReadOnly, bool& bPassword, COLORREF& clrBack,
                                COLORREF& clrText) override
    {
        CVzGridWnd::QueryEditorOptionsHook(pCell, place, hWndEditor, bReadOnly, bPassword, clrBack, clrText);
        bReadOnly = bReadOnly || m_bEditorsReadOnly;
    }

    void OnCellValueChanged(CVzGridCell* pCell, int nColumn, int nRow, int nColumnType, int nRowType,
                            bool bAfterEdit) override
    {
        ++m_nValueChanges;
        m_bLastChangeAfterEdit = bAfterEdit;
        CVzGridWnd::OnCellValueChanged(pCell, nColumn, nRow, nColumnType, nRowType, bAfterEdit);
    }

    bool GetHoverTipTextHook(CVzGridCell*, const GridHitInfo&, CString& strText) override
    {
        if (m_strHoverTip.IsEmpty())
            return false;
        strText = m_strHoverTip;
        return true;
    }

    BOOL OnDropSourceBeginDrag(CVzGridOleDropSource& source, CWnd* pWnd) override
    {
        ++m_nDragBegins;
        m_rcDropRangesAtBegin = m_dropRanges.GetRangeCount() > 0 ? m_dropRanges.GetBoundingRect() : CRect();
        return CVzGridWnd::OnDropSourceBeginDrag(source, pWnd);
    }

    bool OnButtonPressedHook(CVzGridCell*, const GridCellPlace&, int nKind) override
    {
        m_nButtonPresses += nKind == kVzCellButtonDropDown ? 1 : 0;
        return false;
    }

    // Counts the calendar picks of date-time cells; takes them when asked to.
    bool DateTimeCellHook(CVzGridCell*, const GridCellEventInfo&,
                          const CVzDatePickerWnd::SELECTION_NOTIFICATION& selection) override
    {
        m_nDatePicks += selection.m_bFinal ? 1 : 0;
        return m_bTakeDatePicks;
    }

    // Runs the probe when kProbeMessage arrives, so a test can look inside a modal loop of the grid.
    static constexpr UINT kProbeMessage = WM_APP + 1;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kProbeMessage && m_onProbe) {
            m_onProbe();
            return 0;
        }
        return CVzGridWnd::WindowProc(message, wParam, lParam);
    }

    std::function<void()> m_onProbe;
    std::function<bool(const CString&)> m_acceptText;
    std::function<bool(LONGLONG, bool)> m_acceptValue;
    std::function<bool(double, bool)> m_acceptDays;
    // A hover tip text the grid gives every cell instead of the cell's own; empty: none.
    CString m_strHoverTip;
    // Every editor opens read-only, as a grid may ask of cells that are not.
    bool m_bEditorsReadOnly = false;
    int m_nValueChanges = 0;
    bool m_bLastChangeAfterEdit = false;
    int m_nButtonPresses = 0;
    int m_nDragBegins = 0;
    // The bounds of the drop ranges as the system's drag began; empty when there were none.
    CRect m_rcDropRangesAtBegin;
    int m_nDatePicks = 0;
    bool m_bTakeDatePicks = false;
};

class ProviderGridFixture : public testing::Test
{
protected:
    static constexpr int kClientWidth = 420;
    static constexpr int kClientHeight = 240;
    static constexpr UINT kGridId = 101;
    static constexpr int kColumns = 4, kRows = 8;

    void SetUp() override;
    void TearDown() override;

    // A new grid with a header row and column, cells "r<row>c<column>" and header captions; the tip
    // shape is set before the window is made.
    CTestProviderGrid& MakeGrid(DWORD dwScrollItemStyle = CVzGridBaseWnd::kSelectCells |
                                                          CVzGridBaseWnd::kStyleHorzLines |
                                                          CVzGridBaseWnd::kStyleVertLines,
                                int nTipShape = CVzGridBaseWnd::kDefaultTipShape);
    CTestProviderGrid& Grid() { return *m_pGrid; }
    // The grid object MakeGrid makes its window for; a fixture may give its own kind.
    virtual std::unique_ptr<CTestProviderGrid> NewGrid() { return std::make_unique<CTestProviderGrid>(); }
    // Brings the parent to the foreground for real input and focuses the grid.
    void FocusGrid();
    // Texts as standard strings, which test failures print readably.
    std::wstring Text(int nColumn, int nRow, int nColumnType = 0, int nRowType = 0);

    // Input is posted to the window with the focus (the editor while one runs), then pumped.
    static void PostKey(UINT nKey, bool bCtrl = false, bool bShift = false);
    static void PostChars(LPCTSTR pszText);
    void DoubleClick(CPoint pt, UINT nKeyFlags = 0);
    CPoint CellCenter(int nColumn, int nRow, int nColumnType = 0, int nRowType = 0);
    // Steps for the running editor to take, one per idle time.
    static void Script(std::function<void()> step) { CScriptedCell::g_script.push_back(std::move(step)); }
    static HWND FocusWindow() { return ::GetFocus(); }
    static std::wstring WindowText(HWND hWnd);
    // Writes what the screen shows of the grid as tests/toolkit/grid/provider/<name>.png.
    void WritePicture(const std::string& name);

    HWND m_hParent = nullptr;
    std::unique_ptr<CTestProviderGrid> m_pGrid;
};
