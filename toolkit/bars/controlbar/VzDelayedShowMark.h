// Marks a bar's show or hide as pending for the container that lays it out: the nested dock bar or tab
// group holding the bar places its bars afresh at its next layout instead of keeping their old places.
#pragma once

#include "toolkit/bars/controlbar/VzControlBar.h"

inline void VzMarkDelayedShow(CVzControlBar& bar, bool bShow)
{
    const BYTE nFlags = CVzControlBar::kDelayPending | (bShow ? CVzControlBar::kDelayShow : 0);
    bar.m_nDelayedShowFlags = nFlags;
    if (CVzControlBar* pContainer = bar.GetParentDynBar())
        pContainer->m_nDelayedShowFlags = nFlags;
}
