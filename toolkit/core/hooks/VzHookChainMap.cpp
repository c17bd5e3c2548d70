// CVzHookChainMap: the window-to-chain map of the hook sinks.
#include "toolkit/core/hooks/VzHookChainMap.h"

namespace {
// Set once the map is destroyed at exit, so that sinks destroyed later do not touch it.
bool g_bChainMapDestroyed = false;
} // namespace

CVzHookChainMap* CVzHookChainMap::Get()
{
    if (g_bChainMapDestroyed)
        return nullptr;
    static CVzHookChainMap theMap;
    return &theMap;
}

CVzHookChainMap::~CVzHookChainMap()
{
    for (Chains* pChains : Snapshot())
        pChains->DestroyChains(true);
    g_bChainMapDestroyed = true;
}

CVzHookChainMap::Chains* CVzHookChainMap::Find(HWND hWnd) const
{
    Chains* pChains = nullptr;
    return m_map.Lookup(hWnd, pChains) ? pChains : nullptr;
}

void CVzHookChainMap::Add(HWND hWnd, Chains* pChains)
{
    m_map.SetAt(hWnd, pChains);
}

void CVzHookChainMap::Remove(HWND hWnd)
{
    m_map.RemoveKey(hWnd);
}

std::vector<CVzHookChainMap::Chains*> CVzHookChainMap::Snapshot() const
{
    std::vector<Chains*> chains;
    chains.reserve(size_t(m_map.GetCount()));
    POSITION position = m_map.GetStartPosition();
    while (position) {
        HWND hWnd = nullptr;
        Chains* pChains = nullptr;
        m_map.GetNextAssoc(position, hWnd, pChains);
        chains.push_back(pChains);
    }
    return chains;
}
