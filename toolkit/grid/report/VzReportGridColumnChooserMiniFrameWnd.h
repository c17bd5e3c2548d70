// CVzReportGridColumnChooserMiniFrameWnd: the floating "Field Chooser" frame of a report grid's column
// chooser. Closing it only hides the chooser; the grid destroys the frame when the chooser docks.
#pragma once

#include "framework/include/AfxMiniFrameWnd.h"

class CVzReportGridWnd;

class CVzReportGridColumnChooserMiniFrameWnd : public CMiniFrameWnd
{
    DECLARE_DYNAMIC(CVzReportGridColumnChooserMiniFrameWnd)
public:
    static constexpr LPCTSTR kWindowClassName = _T("VaraZER-ColumnChooser-MiniFrame");
    static constexpr DWORD kFrameStyle = 0x86CC0000;
    static constexpr int kLeft = 200, kTop = 200, kWidth = 200, kHeight = 300;

    explicit CVzReportGridColumnChooserMiniFrameWnd(CVzReportGridWnd* pGrid);

    // Creates the frame owned by the grid and moves the grid's chooser into it; false when the grid,
    // its chooser or a window is missing.
    virtual bool CreateChooserFrame();
    void RecalcLayout(BOOL bNotify = TRUE) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CVzReportGridWnd* m_pGrid;
};
