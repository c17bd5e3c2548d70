// Gallery section of backgrounds: the client area wider than its gradient, a transparent window on a
// top-level host at the host's leading edge and past its gradient, a document, bar and dock-bar areas,
// a tool bar that counts as docked with a transparent child on it, a child on a framed tool bar's two
// rows, and a dialog carried by a panel bar.
#include "tools/gallery/GallerySections.h"

#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzPanelControlBar.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"

namespace {

// A hidden top-level host with one child; both destroyed with the host.
class SampleWindows
{
public:
    SampleWindows(SIZE host, RECT child)
    {
        m_host = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, host.cx, host.cy, nullptr, nullptr, nullptr,
                                   nullptr);
        if (m_host)
            m_child = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, child.left, child.top, child.right - child.left,
                                        child.bottom - child.top, m_host, nullptr, nullptr, nullptr);
    }
    SampleWindows(const SampleWindows&) = delete;
    SampleWindows& operator=(const SampleWindows&) = delete;
    ~SampleWindows()
    {
        if (m_host)
            ::DestroyWindow(m_host);
    }
    CWnd* Host() const { return m_host ? CWnd::FromHandle(m_host) : nullptr; }
    CWnd* Child() const { return m_child ? CWnd::FromHandle(m_child) : nullptr; }

private:
    HWND m_host = nullptr, m_child = nullptr;
};

// Paints at the cell's corner as if the cell were the window's own DC.
template <class Paint> void PaintAtCell(CGallerySheet& sheet, const RECT& cell, Paint paint)
{
    CDC& dc = sheet.Dc();
    const int nSaved = dc.SaveDC();
    dc.IntersectClipRect(&cell);
    ::SetViewportOrgEx(dc.m_hDC, cell.left, cell.top, nullptr);
    paint(dc);
    dc.RestoreDC(nSaved);
}

// A frame whose window ends with the section; the object is the section's.
class SampleFrame : public CFrameWnd
{
public:
    void PostNcDestroy() override {}
};

// A window 50 high on a tool bar inside a frame whose two button rows (wrapped) leave gaps around them:
// it shows the bars' row bands only.
void PaintChildOnToolBarRows(CGallerySheet& sheet, CVzPaintManager& theme)
{
    const SIZE field = {theme.ScaleForDpi(60, 0), theme.ScaleForDpi(50, 1)};
    SampleFrame frame;
    if (!frame.Create(nullptr, L"", WS_POPUP, CRect(0, 0, 300, 120)))
        return;
    const HWND hHolder = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 300, 120,
                                           frame.m_hWnd, nullptr, nullptr, nullptr);
    CVzToolControlBar bar;
    bar.m_bKeepObjectOnDestroy = true; // a local: its window's end must not free it
    bar.m_nBarFlags |= CVzToolControlBar::kBarThemedBackground;
    if (hHolder &&
        bar.CreateBar(L"Bar", CWnd::FromHandle(hHolder), 0xE900, WS_CHILD | WS_VISIBLE | CBRS_TOP)) {
        bar.MoveWindow(0, 0, 300, field.cy);
        bar.InsertButton(-1, 0x8100, false);
        bar.InsertButton(-1, 0x8101, false);
        CWnd child;
        if (bar.GetButtonCount() >= 2 &&
            child.CreateEx(0, L"STATIC", L"", WS_CHILD, CRect(CPoint(100, 0), field), &bar, 0)) {
            const int row = field.cy / 2 - 4;
            bar.GetButton(0)->SetRect(RECT{0, 2, 23, 2 + row});
            bar.GetButton(0)->SetWrap(bar.GetWrapKind(), true);
            bar.GetButton(1)->SetRect(RECT{0, field.cy - 2 - row, 23, field.cy - 2});
            const RECT cell = sheet.Cell(L"window on tool-bar rows", field);
            PaintAtCell(sheet, cell, [&](CDC& dc) {
                dc.FillSolidRect(0, 0, field.cx, field.cy, RGB(255, 255, 255));
                theme.PaintWindowBackground(true, dc, &child);
            });
            child.DestroyWindow();
        }
        bar.DestroyWindow();
    }
    frame.DestroyWindow();
}

// A dialog carried by a panel bar: Studio 2010 shows the panel behind it, the other looks its host.
void PaintDialogOnPanel(CGallerySheet& sheet, CVzPaintManager& theme)
{
    const SIZE panelSize = {theme.ScaleForDpi(120, 0), theme.ScaleForDpi(40, 1)};
    SampleWindows host(SIZE{panelSize.cx + 20, panelSize.cy + 20}, RECT{0, 0, 1, 1});
    if (!host.Host())
        return;
    auto* pPanel = static_cast<CVzPanelControlBar*>(RUNTIME_CLASS(CVzPanelControlBar)->CreateObject());
    if (!pPanel)
        return;
    pPanel->m_bKeepObjectOnDestroy = true; // deleted here, after its window
    if (pPanel->CreateBar(L"Panel", host.Host(), 0xE901, WS_CHILD | WS_VISIBLE | CBRS_TOP)) {
        pPanel->MoveWindow(0, 0, panelSize.cx, panelSize.cy);
        const SIZE dialogSize = {panelSize.cx - 10, panelSize.cy - 10};
        const HWND hDialog = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 5, 5, dialogSize.cx,
                                               dialogSize.cy, pPanel->m_hWnd, nullptr, nullptr, nullptr);
        CDialog dialog;
        if (hDialog && dialog.SubclassWindow(hDialog)) {
            const RECT cell = sheet.Cell(L"dialog on panel", dialogSize);
            PaintAtCell(sheet, cell, [&](CDC& dc) {
                if (!theme.PaintWindowBackground(true, dc, &dialog))
                    dc.FillSolidRect(0, 0, dialogSize.cx, dialogSize.cy, RGB(255, 255, 255));
            });
            dialog.UnsubclassWindow();
        }
        pPanel->DestroyWindow();
    }
    delete pPanel;
}

} // namespace

void GalleryBackgrounds(CGallerySheet& sheet, CVzPaintManager& theme)
{
    sheet.Heading(L"Backgrounds");
    const int cy = theme.ScaleForDpi(40, 1);
    const RECT client = sheet.Cell(L"client area, 760 wide", SIZE{760, cy});
    theme.PaintClientAreaBackground(true, sheet.Dc(), client, client);

    const SIZE child = {theme.ScaleForDpi(100, 0), cy};
    for (int x : {0, 700}) {
        SampleWindows windows(SIZE{700 + child.cx, cy}, RECT{x, 0, x + child.cx, child.cy});
        const RECT cell = sheet.Cell(x ? L"window at 700" : L"window at 0", child);
        PaintAtCell(sheet, cell, [&](CDC& dc) {
            if (!theme.PaintWindowBackground(true, dc, windows.Child()))
                dc.FillSolidRect(0, 0, child.cx, child.cy, RGB(255, 255, 255));
        });
    }
    const SIZE document = {theme.ScaleForDpi(160, 0), theme.ScaleForDpi(80, 1)};
    SampleWindows windows(document, RECT{0, 0, 1, 1});
    const RECT cell = sheet.Cell(L"document", document);
    PaintAtCell(sheet, cell, [&](CDC& dc) { theme.PaintDocumentBackground(dc, windows.Host()); });

    const SIZE bar = {theme.ScaleForDpi(120, 0), theme.ScaleForDpi(24, 1)};
    theme.PaintControlBarClientArea(sheet.Dc(), sheet.Cell(L"control bar", bar), nullptr);
    theme.PaintDockBarClientArea(sheet.Dc(), sheet.Cell(L"dock bar", bar), nullptr);

    // A tool bar that counts as docked: its own rounded gradient, and a child window showing it.
    SampleWindows barHost(SIZE{bar.cx + 20, bar.cy + 20}, RECT{0, 0, 1, 1});
    CVzToolControlBar toolBar;
    toolBar.m_bKeepObjectOnDestroy = true; // a local: its window's end must not free it
    toolBar.m_nBarFlags |= CVzToolControlBar::kBarThemedBackground;
    if (barHost.Host() && toolBar.CreateBar(L"Bar", barHost.Host(), 0xE900, WS_CHILD | WS_VISIBLE | CBRS_TOP)) {
        toolBar.MoveWindow(0, 0, bar.cx, bar.cy);
        const RECT rcBar = sheet.Cell(L"tool bar", bar);
        PaintAtCell(sheet, rcBar, [&](CDC& dc) { theme.PaintControlBarClientArea(dc, RECT{0, 0, bar.cx, bar.cy}, &toolBar); });
        const SIZE field = {bar.cx / 2, bar.cy - 4};
        CWnd child;
        if (child.CreateEx(0, L"STATIC", L"", WS_CHILD, CRect(CPoint(bar.cx / 4, 2), field), &toolBar, 0)) {
            const RECT rcChild = sheet.Cell(L"window on tool bar", field);
            PaintAtCell(sheet, rcChild, [&](CDC& dc) {
                if (!theme.PaintWindowBackground(true, dc, &child))
                    dc.FillSolidRect(0, 0, field.cx, field.cy, RGB(255, 255, 255));
            });
            child.DestroyWindow();
        }
        toolBar.DestroyWindow();
    }
    PaintChildOnToolBarRows(sheet, theme);
    PaintDialogOnPanel(sheet, theme);
}
