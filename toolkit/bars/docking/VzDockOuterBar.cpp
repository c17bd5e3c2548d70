// CVzDockOuterBar: the rows are gathered into records and laid out as a whole
// (VzDockOuterBarRowLayout.cpp); here the records are made from the bars, the bars are moved, and a
// tool bar slides along its row.
#include "toolkit/bars/docking/VzDockOuterBar.h"

#include <algorithm>

#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/bars/controlbar/VzToolBarRectRecord.h"
#include "toolkit/bars/docking/VzRowAxis.h"

IMPLEMENT_DYNCREATE(CVzDockOuterBar, CVzDockBar)

using namespace VzRowAxis;

namespace {
constexpr UINT_PTR kPlaceHolderMax = 0xFFFF;
// RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW | RDW_NOFRAME.
constexpr UINT kRedrawNow = 0xB85;

bool IsBarEntry(void* pEntry)
{
    return UINT_PTR(pEntry) > kPlaceHolderMax;
}
} // namespace

int CVzDockOuterBar::CollectRow(int nFirst, bool bHorz, CSize sizeAvail, AFX_SIZEPARENTPARAMS* pLayout,
                                OuterLayoutItems& row)
{
    row.clear();
    int nPos = nFirst;
    for (; nPos < m_arrBars.GetSize() && m_arrBars[nPos]; ++nPos) {
        if (!IsBarEntry(m_arrBars[nPos]))
            continue;
        CControlBar* pBar = static_cast<CControlBar*>(m_arrBars[nPos]);
        if (!pBar->IsVisible()) {
            if (pLayout)
                pBar->RecalcDelayShow(pLayout);
            continue;
        }
        OuterLayoutItemData item;
        item.pBar = pBar;
        const DWORD dwMode = stat_DockedLayoutMode(*pBar);
        item.sizePreferred = pBar->CalcDynamicLayout(-1, dwMode);
        CVzControlBar* pVzBar = DYNAMIC_DOWNCAST(CVzControlBar, pBar);
        if (pVzBar && pVzBar->IsBarOnOwnRow()) {
            if (dwMode & LM_HORZDOCK)
                item.sizePreferred.cx = sizeAvail.cx;
            if (dwMode & LM_VERTDOCK)
                item.sizePreferred.cy = sizeAvail.cy;
        }
        CRect rcClient;
        pBar->GetWindowRect(item.rcCurrent);
        ScreenToClient(item.rcCurrent);
        pBar->GetClientRect(rcClient);
        item.sizeMin = item.rcCurrent.Size() - rcClient.Size();
        if (pVzBar) {
            item.sizeMin += pVzBar->GetMinSize();
            item.pRectRecord = pVzBar->GetToolBarRectRecord();
            item.bFitsRow = pVzBar->IsFixedMode();
            item.bCommonThickness = pVzBar->IsToolBarRectRecordUsed();
        }
        row.push_back(item);
    }
    return nPos + 1;
}

void CVzDockOuterBar::PlaceRow(const OuterLayoutItems& row, AFX_SIZEPARENTPARAMS& layout)
{
    for (const OuterLayoutItemData& item : row) {
        CControlBar* pBar = item.pBar;
        if (item.rcComputed != item.rcCurrent) {
            if (!(pBar->m_dwStyle & CBRS_FLOATING) && pBar->m_pDockContext)
                pBar->m_pDockContext->m_rectMRUDockPos = item.rcComputed;
            AfxRepositionWindow(&layout, pBar->m_hWnd, item.rcComputed);
        }
        pBar->RecalcDelayShow(&layout);
    }
}

CSize CVzDockOuterBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CSize sizeResult = CControlBar::CalcFixedLayout(bStretch, bHorz);
    const CSize sizeAvail = GetAvailableSize();
    AFX_SIZEPARENTPARAMS layout = {};
    if (!m_bLayoutQuery)
        layout.hDWP = ::BeginDeferWindowPos(int(m_arrBars.GetSize()));
    LONG nOffset = 0;
    OuterLayoutItems row;
    row.reserve(size_t(m_arrBars.GetSize()));
    for (int nPos = 0; nPos < m_arrBars.GetSize();) {
        nPos = CollectRow(nPos, bHorz != FALSE, sizeAvail, &layout, row);
        LayoutRow(row, bHorz != FALSE, AlongOf(sizeAvail, bHorz != FALSE), nOffset, sizeResult);
        if (!m_bLayoutQuery)
            PlaceRow(row, layout);
    }
    if (layout.hDWP)
        ::EndDeferWindowPos(layout.hDWP);
    AddBorderAllowance(sizeResult, bStretch, bHorz);
    if (!m_bLayoutQuery)
        OnDynamicLayoutUpdate();
    return sizeResult;
}

void CVzDockOuterBar::KeepRowPlace(CControlBar* pBar, const CRect& rcPlace)
{
    if (VzToolBarRectRecord* pRecord = stat_RectRecordOf(pBar))
        pRecord->rcRemembered = rcPlace;
    else
        pBar->SetWindowPos(nullptr, rcPlace.left, rcPlace.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CVzDockOuterBar::SlideBarInOuterRow(CControlBar* pBar, int nDistance, bool& bWrapped)
{
    bWrapped = false;
    const bool bHorz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    const int nPos = FindBar(pBar);
    if (nPos <= 0 || nDistance == 0 || !pBar->IsVisible())
        return;
    CRect rcClient;
    GetClientRect(rcClient);
    const LONG nAvail = AlongOf(rcClient.Size(), bHorz);
    // The bar's place moves by the distance from where it stands, inside the dock bar. Not from a place
    // it remembers but the row keeps it away from (squeezed or pushed): it would lag behind the mouse.
    CRect rcPlace;
    pBar->GetWindowRect(rcPlace);
    ScreenToClient(rcPlace);
    const LONG nWanted = std::clamp<LONG>(StartOf(rcPlace, bHorz) + nDistance, 0,
                                          std::max<LONG>(0, nAvail - LengthOf(rcPlace, bHorz)));
    MoveAlong(rcPlace, bHorz, nWanted);
    KeepRowPlace(pBar, rcPlace);

    // The row laid out as a query: whether it takes more than one line, and the length each bar has.
    int nFirst = nPos;
    while (m_arrBars[nFirst - 1])
        --nFirst;
    OuterLayoutItems row;
    CollectRow(nFirst, bHorz, rcClient.Size(), nullptr, row);
    LONG nOffset = 0;
    CSize sizeRow(0, 0);
    bWrapped = LayoutRow(row, bHorz, nAvail, nOffset, sizeRow);
    size_t k = 0;
    while (k < row.size() && row[k].pBar != pBar)
        ++k;
    if (k == row.size())
        return;
    const LONG nLength = LengthOf(row[k].rcComputed, bHorz);

    // Past a neighbour's middle, where the neighbour stands once pushed as far as it goes (where it
    // stands in a wrapped line), the two change places.
    const bool bForward = nDistance > 0;
    std::vector<size_t> passed;
    while (bForward ? k + 1 < row.size() : k > 0) {
        const size_t n = bForward ? k + 1 : k - 1;
        const CRect& rcNeighbour = row[n].rcComputed;
        const LONG nNeighbourLength = LengthOf(rcNeighbour, bHorz);
        LONG nNeighbourStart = StartOf(rcNeighbour, bHorz);
        if (bWrapped) {
            if ((bHorz ? rcNeighbour.top : rcNeighbour.left) !=
                (bHorz ? row[k].rcComputed.top : row[k].rcComputed.left))
                break;
        } else if (bForward) {
            nNeighbourStart = nAvail;
            for (size_t j = n; j < row.size(); ++j)
                nNeighbourStart -= LengthOf(row[j].rcComputed, bHorz);
        } else {
            nNeighbourStart = -nNeighbourLength;
            for (size_t j = 0; j <= n; ++j)
                nNeighbourStart += LengthOf(row[j].rcComputed, bHorz);
        }
        const LONG nMiddle = nNeighbourStart + nNeighbourLength / 2;
        if (bForward ? nWanted + nLength <= nMiddle : nWanted >= nMiddle)
            break;
        SwapRowItems(FindBar(pBar), FindBar(row[n].pBar));
        std::swap(row[k], row[n]);
        passed.push_back(k);
        k = n;
    }
    // The passed bars stand on the other side of the dragged one, the last passed next to it.
    std::vector<CRect> passedPlaces;
    for (const size_t nPassed : passed)
        passedPlaces.push_back(row[nPassed].rcComputed);
    PlacePassedBehind(passedPlaces, bHorz, bForward, nWanted, nLength, nAvail);
    for (size_t i = 0; i < passed.size(); ++i)
        KeepRowPlace(row[passed[i]].pBar, passedPlaces[i]);

    // At the front of the row order its place wins; it keeps the length it has there, the others are
    // not squeezed for it.
    BringBarToRowFront(pBar);
    if (VzToolBarRectRecord* pRecord = stat_RectRecordOf(pBar)) {
        int& nRememberedLength = pRecord->RememberedLength(bHorz);
        nRememberedLength = std::min<int>(nRememberedLength, nLength);
    }
    LayOutRowsNow();
    for (const OuterLayoutItemData& item : row)
        item.pBar->RedrawWindow(nullptr, nullptr, kRedrawNow);
}
