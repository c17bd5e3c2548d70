/*
 * Reserves the MDI client's border from the strip's side and fills the client's window rectangle
 * with the selected document's dark tab colour.
 */
#include "toolkit/bars/tabs/VzTabMdiOneNoteWnd.h"

IMPLEMENT_DYNCREATE(CVzTabMdiOneNoteWnd, CVzTabOneNoteWnd)

void CVzTabMdiOneNoteWnd::OnCalcMdiClientMargins()
{
    const int nSide = StripSide();
    m_rcMdiClientMarginsB = nSide >= 0 ? VzMdiTabs::MarginsExcept(nSide, kBorder) : CRect(0, 0, 0, 0);
}

void CVzTabMdiOneNoteWnd::PaintMdiClientNcExtra(CDC& dc, const CRect& rcWindow, const CRect& rcClient,
                                                const CRect&, HWND)
{
    // Equal rectangles leave no border to colour, and without a selection there is no tab to take
    // a colour from.
    if (rcWindow == rcClient || m_nSelIndex < 0)
        return;
    COLORREF clrFill2 = COLORREF(-1);
    const TAB_ITEM_INFO* pSelected = GetSelectedItem();
    GetItemColors(m_nSelIndex, false, false, pSelected && pSelected->IsEnabled(), nullptr, nullptr, nullptr,
                  &clrFill2, nullptr);
    dc.FillSolidRect(rcWindow, clrFill2);
}
