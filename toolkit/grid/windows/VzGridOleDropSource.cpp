// CVzGridOleDropSource: hands the drag's questions to the grid and draws the drag cursors.
#include "toolkit/grid/windows/VzGridOleDropSource.h"

#include "toolkit/core/resources/VzRawCursor.h"
#include "toolkit/grid/windows/VzGridWnd.h"

namespace {

// A toolkit cursor resource of the program, else the system one. Cursors loaded by LoadCursor are
// shared: nothing to destroy.
HCURSOR LoadToolkitCursor(UINT nId, LPCTSTR lpszFallback)
{
    if (HCURSOR hCursor = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(nId)))
        return hCursor;
    return ::LoadCursor(nullptr, lpszFallback);
}

} // namespace

CVzGridOleDropSource::CVzGridOleDropSource(CVzGridWnd& grid)
    : m_grid(grid), m_hOwnedNoDrop(LoadRawCursorResource(kCursorNoDrop)),
      m_hCursorNoDrop(m_hOwnedNoDrop ? m_hOwnedNoDrop : ::LoadCursor(nullptr, IDC_NO)),
      m_hCursorMove(::LoadCursor(nullptr, IDC_SIZEALL)),
      m_hCursorCopy(LoadToolkitCursor(kCursorCopy, IDC_ARROW))
{
}

CVzGridOleDropSource::~CVzGridOleDropSource()
{
    if (m_hOwnedNoDrop) {
        // A drag may end with it still shown: the arrow takes its place before it goes.
        if (::GetCursor() == m_hOwnedNoDrop)
            ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        ::DestroyCursor(m_hOwnedNoDrop);
    }
}

BOOL CVzGridOleDropSource::OnBeginDrag(CWnd* pWnd)
{
    return m_grid.OnDropSourceBeginDrag(*this, pWnd);
}

SCODE CVzGridOleDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState)
{
    const SCODE sc = m_grid.OnDropSourceQueryContinue(*this, bEscapePressed, dwKeyState);
    if (bEscapePressed && sc == DRAGDROP_S_CANCEL)
        m_nFlags |= kFlagCancelledByEscape;
    return sc;
}

SCODE CVzGridOleDropSource::GiveFeedback(DROPEFFECT dropEffect)
{
    m_lastEffect = dropEffect;
    const SCODE sc = m_grid.OnDropSourceFeedback(*this, dropEffect);
    HCURSOR hCursor = nullptr;
    switch (dropEffect) {
    case DROPEFFECT_NONE:
        hCursor = m_hCursorNoDrop;
        break;
    case DROPEFFECT_COPY:
        hCursor = m_hCursorCopy;
        break;
    case DROPEFFECT_MOVE:
        hCursor = m_hCursorMove;
        break;
    default:
        return sc;
    }
    ::SetCursor(hCursor);
    return S_OK;
}
