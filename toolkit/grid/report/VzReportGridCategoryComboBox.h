// CVzReportGridCategoryComboBox: the drop-down list of a report grid's column categories above its
// column chooser; choosing a category lists that category's hidden columns in the chooser.
#pragma once

#include "toolkit/controls/combo/VzComboBoxBase.h"

class CVzReportGridWnd;

class CVzReportGridCategoryComboBox : public CVzComboBoxBase
{
    DECLARE_DYNCREATE(CVzReportGridCategoryComboBox)
public:
    static constexpr UINT kControlId = 257;
    static constexpr DWORD kStyle = 0x46010303;
    static constexpr int kDropHeight = 400;

    explicit CVzReportGridCategoryComboBox(CVzReportGridWnd* pGrid = nullptr) : m_pGrid(pGrid) {}

    // A sorted drop-down list at the top of the parent; false when the window cannot be created.
    virtual bool CreateCategoryCombo(CWnd* pParent, bool bVisible);
    // Lists the selected category in the grid's chooser.
    virtual void OnCategorySelected();
    void DetachReportGrid() { m_pGrid = nullptr; }

    // The object deletes itself once its window is gone. The grid, which deletes the object when its
    // window cannot be made, clears this until the window exists.
    bool m_bAutoDelete = true;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void PostNcDestroy() override;

private:
    CVzReportGridWnd* m_pGrid;
};
