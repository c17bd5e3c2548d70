// CVzPropertyGridToolBar: creation, the two view commands with their pictures, self-deletion.
#include "VzPropertyGridToolBar.h"

#include "VzBitmap.h"
#include "VzCmdItem.h"
#include "VzCmdManagerAutoPtr.h"
#include "VzPropertyGridCtrl.h"

#include <iterator>

IMPLEMENT_DYNCREATE(CVzPropertyGridToolBar, CVzToolControlBar)

BEGIN_MESSAGE_MAP(CVzPropertyGridToolBar, CVzToolControlBar)
ON_WM_NCCALCSIZE()
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kTransparentColor = RGB(192, 192, 192);
constexpr COLORREF kInkColor = RGB(0, 0, 128);
constexpr COLORREF kHeadColor = RGB(64, 64, 64);

struct ViewCommand
{
    UINT nCmdId;
    LPCTSTR pszTexts; // status prompt and tip
    LPCTSTR pszMenuText;
};
const ViewCommand kViewCommands[] = {
    {CVzPropertyGridCtrl::kCategorizedId, _T("Categorized\nCategorized"), _T("Categorized")},
    {CVzPropertyGridCtrl::kSortedId, _T("Alphabetical\nAlphabetical"), _T("Alphabetical")},
};

void FillBox(CVzBitmap& bitmap, int x0, int y0, int x1, int y1, COLORREF color)
{
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            bitmap.SetPixelColorAlpha(x, y, color, 255);
}

// The pictures of the two buttons: groups with their entries, and entries ordered from A to Z.
bool DrawViewPicture(CVzBitmap& bitmap, UINT nCmdId, int nSize)
{
    if (!bitmap.CreateFilled(kTransparentColor, CSize(nSize, nSize)))
        return false;
    if (nCmdId == CVzPropertyGridCtrl::kCategorizedId) {
        for (int nGroup = 0; nGroup < 2; ++nGroup) {
            const int y = 1 + nGroup * 8;
            FillBox(bitmap, 1, y, 4, y + 3, kHeadColor);
            FillBox(bitmap, 6, y + 1, 14, y + 1, kInkColor);
            FillBox(bitmap, 6, y + 4, 12, y + 4, kInkColor);
        }
        return true;
    }
    // "A" over "Z" at the left, lines of falling length at the right.
    FillBox(bitmap, 2, 1, 4, 1, kHeadColor);
    FillBox(bitmap, 1, 2, 1, 6, kHeadColor);
    FillBox(bitmap, 5, 2, 5, 6, kHeadColor);
    FillBox(bitmap, 2, 4, 4, 4, kHeadColor);
    FillBox(bitmap, 1, 9, 5, 9, kHeadColor);
    for (int i = 0; i < 4; ++i)
        FillBox(bitmap, 5 - i, 10 + i, 5 - i, 10 + i, kHeadColor);
    FillBox(bitmap, 1, 14, 5, 14, kHeadColor);
    for (int nLine = 0; nLine < 4; ++nLine)
        FillBox(bitmap, 8, 2 + nLine * 4, 14 - nLine, 2 + nLine * 4, kInkColor);
    return true;
}

} // namespace

CVzPropertyGridToolBar::CVzPropertyGridToolBar(CVzPropertyGridCtrl* pCtrl) : m_pCtrl(pCtrl)
{
    m_cxLeftBorder = m_cxRightBorder = m_cyTopBorder = m_cyBottomBorder = 0;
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
    // The toolkit ships no tool-bar resource 30387: the two buttons and their pictures are made here.
    if (!RegisterViewCommands())
        return false;
    const UINT arrIds[] = {CVzPropertyGridCtrl::kCategorizedId, CVzPropertyGridCtrl::kSortedId};
    if (!SetButtons(arrIds, static_cast<int>(std::size(arrIds))))
        return false;
    if (m_pCtrl)
        SetOwner(m_pCtrl);
    return true;
}

bool CVzPropertyGridToolBar::RegisterViewCommands()
{
    LPCTSTR pszProfile = g_CmdManager->ProfileNameFromWnd(m_hWnd);
    if (!pszProfile)
        return false;
    const CString strProfile(pszProfile);
    for (const ViewCommand& command : kViewCommands) {
        CVzCmdItem* pItem = g_CmdManager->CmdAllocPtr(strProfile, command.nCmdId);
        if (!pItem)
            return false;
        pItem->m_sMenuText = command.pszMenuText;
        pItem->m_sToolbarText = command.pszMenuText;
        pItem->SetTipTextsFromString(command.pszTexts);
        CVzBitmap picture;
        if (!DrawViewPicture(picture, command.nCmdId, kButtonImageSize) ||
            !g_CmdManager->CmdSetIconFromBitmap(strProfile, command.nCmdId, picture, kTransparentColor,
                                                CRect(0, 0, kButtonImageSize, kButtonImageSize)))
            return false;
    }
    return true;
}

void CVzPropertyGridToolBar::PostNcDestroy()
{
    // The toolkit's bar deletes itself unless kept; this bar's option decides it.
    m_bKeepObjectOnDestroy = (m_nOptions & kOptAutoDelete) == 0;
    CVzToolControlBar::PostNcDestroy();
}
