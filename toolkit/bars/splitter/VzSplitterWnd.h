// The toolkit splitter with the theme's looks: bars and pane borders in the theme's splitter colour
// and pane border, the background from the document's notebook-look MDI tab or from the theme, the
// toolkit's scroll bars, and a tracking line drawn over the parent window. The application's splitters
// and the shell file dialog derive from it.
#pragma once

#include "toolkit/bars/splitter/VzSplitterBaseWnd.h"

class CVzTabMdiOneNoteWnd;

class CVzSplitterWnd : public CVzSplitterBaseWnd
{
    DECLARE_DYNCREATE(CVzSplitterWnd)
public:
    void OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect) override;
    void OnInvertTracker(const CRect& rect) override;
    BOOL CreateScrollBarCtrl(DWORD dwStyle, UINT nID) override;
    void DrawAllSplitBars(CDC* pDC, int cxInside, int cyInside) override;

protected:
    // The first notebook-look MDI tab strip among the window's children.
    static CVzTabMdiOneNoteWnd* FindOneNoteMdiTabs(CWnd* pSearch);
};
