// Control-bar frames of the classic and XP looks: the face round a bar's client area with raised edges
// (classic) or shadow rings (XP) for floating bars.
#include "VzPaintManagerXP.h"
#include "VzPaintRecords.h"

namespace {

constexpr int kIdFace = 1000, kIdFaceLight = 1006, kIdFaceDark = 1009, kIdFaceDarkest = 1012;
constexpr int kIdXpFloatingResizable = 2009, kIdXpFloating = 2010;

} // namespace

void CVzPaintManager::PaintBarFrame(CDC& dc, PAINTGRIPPERDATA& data)
{
    RECT rect = data.m_rcWindow;
    if (::IsRectEmpty(&rect))
        return;
    dc.ExcludeClipRect(&data.m_rcClient);
    dc.FillSolidRect(&rect, ColorByIndex(kIdFace));
    if (data.m_bFloating) {
        dc.Draw3dRect(&rect, ColorByIndex(kIdFace), ColorByIndex(kIdFaceDarkest));
        ::InflateRect(&rect, -1, -1);
        dc.Draw3dRect(&rect, ColorByIndex(kIdFaceLight), ColorByIndex(kIdFaceDark));
    } else if (!data.m_bResizableBar) {
        dc.Draw3dRect(&rect, ColorByIndex(kIdFaceLight), ColorByIndex(kIdFaceDark));
    }
    dc.IntersectClipRect(&data.m_rcWindow);
}

void CVzPaintManagerXP::PaintBarFrame(CDC& dc, PAINTGRIPPERDATA& data)
{
    RECT rect = data.m_rcWindow;
    if (::IsRectEmpty(&rect))
        return;
    const COLORREF oldBackground = dc.GetBkColor();
    dc.ExcludeClipRect(&data.m_rcClient);
    const COLORREF shadow = ColorByIndex(COLOR_3DSHADOW);
    const COLORREF fill = ColorByIndex(!data.m_bFloating       ? kIdFace
                                       : data.m_bResizableBar ? kIdXpFloatingResizable
                                                              : kIdXpFloating);
    if (data.m_bFloating) {
        for (COLORREF ring : {shadow, shadow, fill}) {
            dc.Draw3dRect(&rect, ring, ring);
            ::InflateRect(&rect, -1, -1);
        }
        // Round the inner rings' corners off with the shadow.
        ::InflateRect(&rect, 1, 1);
        for (const POINT corner : {POINT{rect.left, rect.top}, POINT{rect.right - 1, rect.top},
                                   POINT{rect.left, rect.bottom - 1}, POINT{rect.right - 1, rect.bottom - 1}})
            dc.SetPixel(corner, shadow);
    } else {
        dc.FillSolidRect(&rect, fill);
        if (!data.m_bResizableBar) {
            const COLORREF face = ColorByIndex(COLOR_3DFACE);
            dc.Draw3dRect(&rect, face, face);
        }
    }
    dc.SetBkColor(oldBackground);
    ::SelectClipRgn(dc.m_hDC, nullptr);
}
