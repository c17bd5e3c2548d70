// The process-wide map from a hooked window to its chain of hook sinks. It belongs to the
// user-interface thread, is made on first use and, at process exit, destroys the chains still
// left (restoring their windows' procedures); afterwards Get answers null.
#pragma once

#include "toolkit/core/hooks/VzHookSink.h"

#include <vector>

class CVzHookChainMap
{
public:
    using Chains = CVzHookSink::HookChains_t;

    static CVzHookChainMap* Get();

    Chains* Find(HWND hWnd) const;
    void Add(HWND hWnd, Chains* pChains);
    void Remove(HWND hWnd);
    // Every chain now in the map, in the map's walk order.
    std::vector<Chains*> Snapshot() const;

private:
    CVzHookChainMap() = default;
    ~CVzHookChainMap();

    static constexpr INT_PTR kBlockSize = 10;
    CMap<HWND, HWND, Chains*, Chains*> m_map{kBlockSize};
};
