// CVzPropertyGridToolBar: creation from the toolkit's tool-bar resource, the texts of the two view
// commands, self-deletion.
#include "toolkit/grid/property/bars/VzPropertyGridToolBar.h"

#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/grid/property/control/VzPropertyGridCtrl.h"

IMPLEMENT_DYNCREATE(CVzPropertyGridToolBar, CVzToolControlBar)

BEGIN_MESSAGE_MAP(CVzPropertyGridToolBar, CVzToolControlBar)
ON_WM_NCCALCSIZE()
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kTransparentColor = RGB(192, 192, 192);

// The texts of the buttons and of their menu entries; the tips come with the tool-bar resource.
struct ViewCommand
{
    UINT nCmdId;
    LPCTSTR pszText;
};
const ViewCommand kViewCommands[] = {
    {CVzPropertyGridCtrl::kCategorizedId, _T("Categorized")},
    {CVzPropertyGridCtrl::kSortedId, _T("Alphabetical")},
};

} // namespace

CVzPropertyGridToolBar::CVzPropertyGridToolBar(CVzPropertyGridCtrl* pCtrl) : m_pCtrl(pCtrl)
{
    m_cxLeftBorder = m_cxRightBorder = m_cyTopBorder = m_cyBottomBorder = 0;
    // The bar stands in the control, not in a dock row: the themes paint it on the control's background.
    m_nBarFlags |= kBarInheritBackground;
}

bool CVzPropertyGridToolBar::Create(CWnd* pParent, bool bVisible)
{
    const DWORD dwStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM |
                          CBRS_FLYBY | CBRS_TOOLTIPS | CBRS_HIDE_INPLACE | CBRS_SIZE_DYNAMIC |
                          (bVisible ? WS_VISIBLE : 0);
    if (!CreateBar(nullptr, pParent, CVzPropertyGridCtrl::kToolBarId, dwStyle))
        return false;
    m_bFixedSizeBar = true;
    m_nBarOptions |= kOptFixedMode;
    // The buttons, their pictures and tips come from the toolkit's resources.
    if (!LoadToolBar(kToolBarResourceId, kTransparentColor) || !NameViewCommands())
        return false;
    if (m_pCtrl)
        SetOwner(m_pCtrl);
    return true;
}

bool CVzPropertyGridToolBar::NameViewCommands()
{
    LPCTSTR pszProfile = g_CmdManager->ProfileNameFromWnd(m_hWnd);
    if (!pszProfile)
        return false;
    for (const ViewCommand& command : kViewCommands) {
        CVzCmdItem* pItem = g_CmdManager->CmdGetPtr(pszProfile, command.nCmdId);
        if (!pItem)
            return false;
        pItem->m_sMenuText = command.pszText;
        pItem->m_sToolbarText = command.pszText;
    }
    return true;
}

void CVzPropertyGridToolBar::PostNcDestroy()
{
    // The toolkit's bar deletes itself unless kept; this bar's option decides it.
    m_bKeepObjectOnDestroy = (m_nOptions & kOptAutoDelete) == 0;
    CVzToolControlBar::PostNcDestroy();
}
