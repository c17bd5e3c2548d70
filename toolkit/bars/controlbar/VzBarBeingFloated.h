// Names the bar a floating or docking operation moves (CVzControlBar::stat_GetBarBeingFloated) for as
// long as the guard lives: the row share-out holds off while the operation shows or moves the bar.
// Operations nest only through a re-entrant caller, which gets its own bar back at the end.
#pragma once

class CVzControlBar;

class CVzBarBeingFloated
{
public:
    explicit CVzBarBeingFloated(CVzControlBar* pBar);
    ~CVzBarBeingFloated();
    CVzBarBeingFloated(const CVzBarBeingFloated&) = delete;
    CVzBarBeingFloated& operator=(const CVzBarBeingFloated&) = delete;

private:
    CVzControlBar* m_pSaved;
};
