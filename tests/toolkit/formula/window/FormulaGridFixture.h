// A visible spreadsheet grid for the formula window tests, with a script of steps that run inside the
// grid's modal loops (editing, pointing, fill drags): each step posts its input, and the next step runs
// once that input was handled. Pictures go under the build tree.
#pragma once

#include "toolkit/formula/window/VzFormulaGridWnd.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>

class CTestFormulaGrid : public CVzFormulaGridWnd
{
public:
    static constexpr UINT kStepMessage = WM_APP + 7;
    // Steps driven by a timer run only once real input waiting in the queue was handled.
    static constexpr UINT_PTR kStepTimer = 4711;
    static constexpr UINT kStepDelay = 20;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The grid's own cursor of the slot.
    using CVzGridBaseWnd::CursorSlot;
    using CVzGridBaseWnd::kCursorResizeColumnCollapsed;
    using CVzGridBaseWnd::kCursorResizeRowCollapsed;
    HCURSOR GridCursor(CursorSlot slot) { return CursorOf(slot); }

    std::deque<std::function<void()>> m_steps;
    // Called with the scroll code of every WM_HSCROLL and WM_VSCROLL the grid receives.
    std::function<void(int nCode)> m_onScroll;
    // Called with every formula the grid is asked to shift, before it shifts it.
    std::function<void(int nColumn, int nRow, CPoint delta)> m_onShiftFormula;
    bool ShiftFormula(int nColumn, int nRow, CPoint delta, const GridRangeSet* pRanges, bool bRecompute,
                      bool bRedraw) override
    {
        if (m_onShiftFormula)
            m_onShiftFormula(nColumn, nRow, delta);
        return CVzFormulaGridWnd::ShiftFormula(nColumn, nRow, delta, pRanges, bRecompute, bRedraw);
    }
};

class FormulaGridFixture : public testing::Test
{
protected:
    static constexpr int kClientWidth = 520, kClientHeight = 300;
    static constexpr int kColumns = 6, kRows = 12;

    void SetUp() override;
    void TearDown() override;

    CTestFormulaGrid& Grid() { return *m_pGrid; }
    // Steps run one after the other inside whatever loop the grid runs; Run starts them and pumps
    // until the queue and the steps are done.
    void Step(std::function<void()> step) { m_pGrid->m_steps.push_back(std::move(step)); }
    // A step that waits, inside whatever loop runs, until the condition holds, then acts; past the
    // deadline it fails saying what did not happen and acts all the same, so the script ends. For
    // RunWithRealInput: its timer lets the real input waiting before it be handled between two asks.
    void StepWhen(std::function<bool()> condition, const std::string& what, std::function<void()> action);
    static constexpr ULONGLONG kStepWaitMs = 10000;
    void Run();
    // The same for steps that send real input: each runs when the input before it was handled.
    void RunWithRealInput();
    // Input for the focused window (the editor while one runs).
    static void PostChars(LPCTSTR pszText);
    static void PostKey(UINT nKey, bool bShift = false, bool bCtrl = false);
    void PostMouse(UINT message, CPoint ptClient, UINT nFlags = 0);
    // Starts editing the cell as a user does: a double click.
    void DoubleClick(int nColumn, int nRow);
    CPoint CellCenter(int nColumn, int nRow, int nColumnType = 0, int nRowType = 0);
    std::wstring CellText(int nColumn, int nRow);
    std::wstring FormulaText(int nColumn, int nRow);
    double Number(int nColumn, int nRow);
    void SetNumber(int nColumn, int nRow, double dValue);
    HWND Editor() { return m_pGrid->GetActiveEditorWindow(); }
    std::wstring EditorText();
    // What the screen shows of the parent (and, with bWithPopups, the pop-ups over it), as
    // tests/toolkit/formula/window/<name>.png.
    void WritePicture(const std::string& name, bool bWithPopups = false);

    HWND m_hParent = nullptr;
    std::unique_ptr<CTestFormulaGrid> m_pGrid;
};
