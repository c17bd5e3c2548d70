// A debug heap for the docking tests, whose operations delete frames and containers on the way: while a
// CGuardedHeap lives, every block the program allocates gets pages of its own, and deleting such a block
// (then or later) takes its pages away, so that reading or writing the deleted object ends the program at
// once, named on the error output, instead of reading whatever the ordinary heap left there. Blocks
// allocated outside any CGuardedHeap stay on the ordinary heap.
#pragma once

class CGuardedHeap
{
public:
    CGuardedHeap();
    ~CGuardedHeap();
    CGuardedHeap(const CGuardedHeap&) = delete;
    CGuardedHeap& operator=(const CGuardedHeap&) = delete;

    // False when the pages could not be had: the blocks then come from the ordinary heap.
    bool IsActive() const { return m_bActive; }
    // Whether the block came from the guarded pages.
    static bool IsGuarded(const void* p);

private:
    bool m_bActive = false;
};
