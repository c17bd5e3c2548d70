// CVzHookSink::HookChains_t: one hooked window's chain of sinks and the walk every message of that
// window takes through it. Handlers may add, remove or delete sinks, or destroy the window, while a
// walk runs: each walk goes over a copy of the sink array, skips sinks that left the chain meanwhile,
// and a chain destroyed during a walk is deleted only when its last walk ends.
#include "toolkit/core/hooks/VzHookSink.h"

#include "toolkit/core/hooks/VzHookChainMap.h"

#include <vector>

namespace {

std::vector<CVzHookSink*> CopySinks(const CVzHookSink::HookSinkArray_t& sinks)
{
    return std::vector<CVzHookSink*>(sinks.GetData(), sinks.GetData() + sinks.GetSize());
}

} // namespace

INT_PTR CVzHookSink::HookSinkArray_t::FindSink(const CVzHookSink* pSink) const
{
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        if (GetAt(i) == pSink)
            return i;
    }
    return -1;
}

CVzHookSink::HookChains_t::HookChains_t(HWND hWnd) : m_hWndHooked(hWnd)
{
    ::SetLastError(ERROR_SUCCESS);
    const LONG_PTR previous = ::SetWindowLongPtrW(
        hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CVzHookSink::stat_HookChainsWndProc));
    if (previous == 0 && ::GetLastError() != ERROR_SUCCESS)
        return;
    m_pfnOriginalWndProc = reinterpret_cast<WNDPROC>(previous);
}

CVzHookSink::HookChains_t::~HookChains_t() = default;

void CVzHookSink::HookChains_t::DestroyChains(bool bDelete)
{
    if (!m_bDestroyed) {
        m_bDestroyed = true;
        // The array is emptied before any sink is deleted, so that no sink's destructor meets it.
        std::vector<CVzHookSink*> sinks = CopySinks(m_arrSinks);
        m_arrSinks.RemoveAll();
        for (CVzHookSink* pSink : sinks) {
            if (pSink->IsAutoDelete())
                delete pSink;
        }
        if (m_pfnOriginalWndProc && ::IsWindow(m_hWndHooked))
            ::SetWindowLongPtrW(m_hWndHooked, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnOriginalWndProc));
        CVzHookChainMap* pMap = CVzHookChainMap::Get();
        if (pMap && pMap->Find(m_hWndHooked) == this)
            pMap->Remove(m_hWndHooked);
    }
    if (!bDelete)
        return;
    if (m_nRunDepth > 0)
        m_bDeletePending = true;
    else
        delete this;
}

LRESULT CVzHookSink::HookChains_t::CallOriginal(UINT message, WPARAM wParam, LPARAM lParam) const
{
    if (!m_pfnOriginalWndProc)
        return 0;
    return ::CallWindowProcW(m_pfnOriginalWndProc, m_hWndHooked, message, wParam, lParam);
}

// Pre-handlers head first (the first that answers ends it all), the window's own procedure, then the
// post-handlers of the sinks that were there before the call. WM_NCDESTROY takes its own road.
LRESULT CVzHookSink::HookChains_t::HookChainsWindowProc(UINT message, WPARAM& wParam, LPARAM& lParam)
{
    class RunGuard
    {
    public:
        explicit RunGuard(HookChains_t* pChains) : m_pChains(pChains) { ++m_pChains->m_nRunDepth; }
        ~RunGuard()
        {
            if (--m_pChains->m_nRunDepth == 0 && m_pChains->m_bDeletePending)
                delete m_pChains;
        }

    private:
        HookChains_t* m_pChains;
    } guard(this);

    if (message == WM_NCDESTROY)
        return RunNcDestroy(wParam, lParam);

    const std::vector<CVzHookSink*> sinks = CopySinks(m_arrSinks);
    for (CVzHookSink* pSink : sinks) {
        if (m_arrSinks.FindSink(pSink) < 0)
            continue;
        LRESULT lResult = 0;
        if (pSink->OnHookWndMsg(lResult, m_hWndHooked, message, wParam, lParam))
            return lResult;
    }
    // A handler that destroyed the window leaves nothing for its procedure to do; it may even have
    // freed the object behind that procedure.
    if (!::IsWindow(m_hWndHooked))
        return 0;
    const LRESULT lResult = CallOriginal(message, wParam, lParam);
    RunPostHandlers(sinks.data(), INT_PTR(sinks.size()), lResult, message, wParam, lParam);
    return lResult;
}

void CVzHookSink::HookChains_t::RunPostHandlers(CVzHookSink* const* ppSinks, INT_PTR nCount, LRESULT lResult,
                                                UINT message, WPARAM wParam, LPARAM lParam)
{
    for (INT_PTR i = 0; i < nCount; ++i) {
        // The window may have gone, or its chain been replaced, during the call or any handler.
        CVzHookChainMap* pMap = CVzHookChainMap::Get();
        if (!::IsWindow(m_hWndHooked) || !pMap || pMap->Find(m_hWndHooked) != this)
            return;
        if (m_arrSinks.FindSink(ppSinks[i]) >= 0)
            ppSinks[i]->OnPostHookWndMsg(lResult, m_hWndHooked, message, wParam, lParam);
    }
}

// Sinks are told head first until the chain's own stop bit or a sink's kStopNcDestroy; then the chain
// goes, and the window's procedure sees WM_NCDESTROY only when nothing stopped it.
LRESULT CVzHookSink::HookChains_t::RunNcDestroy(WPARAM wParam, LPARAM lParam)
{
    bool bStop = (m_nChainFlags & 0x01) != 0;
    const std::vector<CVzHookSink*> sinks = CopySinks(m_arrSinks);
    for (CVzHookSink* pSink : sinks) {
        if (bStop)
            break;
        if (m_arrSinks.FindSink(pSink) < 0)
            continue;
        if (pSink->m_nHookSinkFlags & kStopNcDestroy)
            bStop = true;
        else
            pSink->OnHookWndNcDestroy();
    }
    DestroyChains(true);
    if (bStop)
        return 0;
    return CallOriginal(WM_NCDESTROY, wParam, lParam);
}
