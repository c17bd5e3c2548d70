// CScrollView: a view larger than its window. It keeps the total, page and line sizes (logical units
// of its map mode), shows scroll bars when the window is smaller than the total, scrolls by bar, key
// or wheel, and centres a document smaller than the window when asked. In a splitter with shared
// scroll bars it scrolls through the splitter's bars.
#pragma once

#include "framework/include/AfxFrameWnd.h"

class CScrollView : public CView
{
    DECLARE_DYNAMIC(CScrollView)
protected:
    CScrollView();

public:
    static const SIZE sizeDefault;

    // Page and line default to a tenth of the total and of the page.
    void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                        const SIZE& sizeLine = sizeDefault);
    CPoint GetScrollPosition() const;
    CPoint GetDeviceScrollPosition() const;
    CSize GetTotalSize() const { return m_totalLog; }
    void GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const;
    void ScrollToPosition(POINT pt);
    // Centres a document smaller than the window instead of keeping it at the top left.
    void SetCenter(BOOL bCenter) { m_bCenter = bCenter; }
    // Scrolls by the wheel as if the wheel message reached this view; TRUE when it scrolled.
    BOOL DoMouseWheel(UINT nFlags, short zDelta, CPoint pt);

    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = NULL) override;
    BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE) override;
    BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE) override;

    int m_nMapMode;
    CSize m_totalLog;
    CSize m_totalDev;
    CSize m_pageDev;
    CSize m_lineDev;
    BOOL m_bCenter;
    BOOL m_bInsideUpdate;

protected:
    // Shows the bars the sizes need and sets their ranges and pages.
    void UpdateBars();
    void ScrollToDevicePosition(POINT ptDev);
    int GetBarPos(int nBar) const;
    void SetBarPos(int nBar, int nPos);
    int GetBarLimit(int nBar);

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    DECLARE_MESSAGE_MAP()
};
