// Gallery section of the ribbon galleries: the items as tiles and as rows in their states, and an
// in-place gallery with its three-part scroll bar at the top, scrolled and empty.
#include "tools/gallery/GallerySections.h"

#include "toolkit/paint/VzPaintRibbonGalleryItemData.h"
#include "toolkit/ribbon/gallery/VzRibbonGalleryWnd.h"

namespace {

using ItemData = CVzPaintManager::PAINTRIBBONGALLERYITEMDATA;

struct ItemState
{
    LPCWSTR name;
    DWORD dwState;
};

constexpr DWORD kShown = ItemData::kVisible | ItemData::kEnabled;
constexpr ItemState kItemStates[] = {{L"rest", kShown},
                                     {L"hover", kShown | ItemData::kHovered},
                                     {L"selected", kShown | ItemData::kSelected},
                                     {L"selected hover", kShown | ItemData::kSelected | ItemData::kHovered},
                                     {L"disabled", ItemData::kVisible}};

// Paints the window and its scroll bar into the cell, each through WM_PRINT at its place. WM_PRINT is not
// clipped to the client as a paint is, so the cell clips what lies beyond the window.
void PrintInto(CDC& dc, const RECT& cell, CWnd& wnd, CWnd* pBar)
{
    const int nSaved = dc.SaveDC();
    dc.IntersectClipRect(&cell);
    dc.SetViewportOrg(cell.left, cell.top);
    wnd.SendMessage(WM_PRINT, WPARAM(dc.m_hDC), PRF_CLIENT | PRF_ERASEBKGND);
    dc.RestoreDC(nSaved);
    if (!pBar || !pBar->GetSafeHwnd() || !pBar->IsWindowVisible())
        return;
    CRect rcBar;
    pBar->GetWindowRect(&rcBar);
    wnd.ScreenToClient(&rcBar);
    const int nSavedBar = dc.SaveDC();
    dc.IntersectClipRect(&cell);
    dc.SetViewportOrg(cell.left + rcBar.left, cell.top + rcBar.top);
    pBar->SendMessage(WM_PRINT, WPARAM(dc.m_hDC), PRF_CLIENT | PRF_ERASEBKGND);
    dc.RestoreDC(nSavedBar);
}

} // namespace

void GalleryRibbonGalleries(CGallerySheet& sheet, CVzPaintManager& theme)
{
    sheet.Heading(L"Ribbon galleries");
    CVzCmdIcon icon16, icon32;
    MakeGallerySampleIcon(icon16, 16);
    MakeGallerySampleIcon(icon32, 32);
    CVzRibbonGalleryWnd gallery;
    CClientDC screen(nullptr);
    for (bool bList : {false, true})
        for (const ItemState& state : kItemStates) {
            ItemData item;
            item.m_dwState = state.dwState;
            item.m_bListRow = bList;
            item.m_lpszText = L"Heading 1";
            item.m_pIcon = bList ? &icon16 : &icon32;
            const SIZE size = bList ? SIZE{theme.ScaleForDpi(120, 0), theme.ScaleForDpi(24, 1)}
                                    : SIZE{theme.ScaleForDpi(44, 0), theme.ScaleForDpi(44, 1)};
            const RECT cell = sheet.Cell(CString(bList ? L"row " : L"tile ") + state.name, size);
            sheet.Dc().FillSolidRect(&cell, theme.ColorByIndex(COLOR_WINDOW));
            if (!theme.PaintRibbonGalleryItem(sheet.Dc(), gallery, cell, item))
                sheet.Dc().FrameRect(&cell, CBrush::FromHandle(HBRUSH(::GetStockObject(GRAY_BRUSH))));
        }

    // In place: a hidden host holds the gallery so that it lays out and paints as on a page.
    const int cx = theme.ScaleForDpi(220, 0), cy = theme.ScaleForDpi(52, 1) + 8;
    CWnd host;
    if (!host.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, cx, cy), nullptr, 0))
        return;
    const struct
    {
        LPCWSTR name;
        int nItems, nScroll;
    } samples[] = {{L"in place", 24, 0}, {L"in place scrolled", 24, 1}, {L"in place empty", 0, 0}};
    for (const auto& sample : samples) {
        CVzRibbonGalleryWnd inplace;
        inplace.SetInplace(true);
        if (!inplace.Create(&host, CRect(0, 0, cx, cy), 1, WS_CHILD | WS_VISIBLE,
                            CVzRibbonGalleryWnd::kGalleryToolBoxStyle))
            continue;
        if (sample.nItems > 0) {
            CVzToolBoxWnd::TOOLBOX_ITEM_DATA* pGroup = inplace.InsertItem(nullptr, L"Styles", nullptr, -1, false);
            pGroup->ModifyFlags(0, CVzToolBoxWnd::TOOLBOX_ITEM_DATA::kList);
            for (int i = 0; i < sample.nItems; ++i)
                inplace.InsertItem(pGroup, L"Style", &icon32, -1, false);
        }
        inplace.UpdateScrollBars();
        inplace.InvalidateLayout(false, false);
        inplace.RecalcLayout(false, 0);
        CVzRibbonGalleryInplaceScrollBar* pBar = inplace.GetInplaceScrollBar();
        if (pBar && sample.nScroll > 0) {
            pBar->SetScrollPos(pBar->GetUpperLimit() / 2);
            inplace.InvalidateLayout(false, false);
            inplace.RecalcLayout(false, 0);
        }
        if (pBar)
            pBar->UpdatePartStates(true, true);
        const RECT cell = sheet.Cell(sample.name, {cx, cy});
        PrintInto(sheet.Dc(), cell, inplace, pBar);
        inplace.DestroyWindow();
    }
    host.DestroyWindow();
}
