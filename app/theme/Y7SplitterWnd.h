// CY7SplitterWnd: the main frame's splitter (two nested instances): the toolkit splitter with 4-pixel
// bars in the theme's colour that, when asked, keeps both panes at their minimum sizes as the window
// shrinks, taking the room from the other pane.
#pragma once

#include "toolkit/bars/splitter/VzSplitterWnd.h"

class CY7SplitterWnd : public CVzSplitterWnd
{
public:
    static constexpr int kBarSize = 4;
    static constexpr SIZE kMinTrackSize = {600, 600};
    // The theme colour of the bars.
    static constexpr int kBarColorIndex = 1000;

    CY7SplitterWnd();

    void RecalcLayout() override;
    void OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect) override;

    // Keep the panes' minimum sizes, along columns (true) or rows (false).
    bool m_bKeepMinimums = false;
    bool m_bColumns = false;

    // Shares the room of two panes (current sizes c0 and c1, minimums m0 and m1, bar between) so that both
    // keep their minimums where the room allows, else gives the first half of both. False when nothing
    // moved.
    static bool KeepMinimums(int bar, int& c0, int m0, int& c1, int m1);

protected:
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    DECLARE_MESSAGE_MAP()
};
