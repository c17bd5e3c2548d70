// The fixture of the docking tests: a 640 x 480 frame with the toolkit's docking, resizable panels
// docked by code, and gestures made of real mouse input.
#pragma once

#include "tests/toolkit/bars/bars/BarsTestSupport.h"

#include "toolkit/bars/docking/VzDockBar.h"

class CDockPanel : public CVzControlBar
{
};

class DockingFrameTest : public BarsFrameTest
{
protected:
    static constexpr UINT kTop = CVzControlBar::kDockBarTop, kBottom = CVzControlBar::kDockBarBottom,
                          kLeft = CVzControlBar::kDockBarLeft, kRight = CVzControlBar::kDockBarRight;

    void SetUp() override;

    CDockPanel* AddBar(LPCTSTR lpszText, UINT nID, CSize sizeH, CSize sizeV);
    CVzDockBar* DockBar(int nCircle, UINT nID) const;
    // Two rows on a side of circle 1: first and second in the first row, third in the second.
    void DockTwoRows(UINT nSide, CDockPanel* pFirst, CDockPanel* pSecond, CDockPanel* pThird);
    void ShowAndLayOut();
    // The centre of a non-client rectangle of the bar, on the screen.
    static CPoint ScreenCentre(CVzControlBar* pBar, const CRect& rcInWindow);
    // A point on the caption of the bar's floating frame, clear of its buttons, on the screen.
    static CPoint FloatingCaptionPoint(CVzControlBar* pBar);
    // The close button a bar's caption (or its floating frame's) shows, null when it shows none.
    static CVzBarNcAreaButton* VisibleCloseButton(CVzControlBar& bar);
    // A real click on the bar's close button, placed in a window whose top-left corner is given.
    static void ClickCloseButton(CVzControlBar& bar, CPoint ptWindowOrigin);
    // Press at ptFrom, move by way of the middle to ptTo and release there; the whole gesture is queued
    // before the bar's modal loop runs, as a fast user's input is.
    static void Drag(CPoint ptFrom, CPoint ptTo);
};
