// The Office look's edit frame: XP's rings, with the host's background repainted round them so that
// a control on a gradient keeps only the rings it draws.
#include "toolkit/paint/ops/frames/VzControlFrameColors.h"
#include "toolkit/paint/themes/VzPaintManagerOffice2003.h"
#include "toolkit/paint/VzPaintRecords.h"

namespace {

constexpr int kIdFace = 1000, kIdHot = 2004;

} // namespace

void CVzPaintManagerOffice2003::PaintControlFrame(CDC& dc, PAINTCONTROLFRAMEDATA& data)
{
    if (IsHighContrast()) {
        CVzPaintManagerXP::PaintControlFrame(dc, data);
        return;
    }
    const bool active = data.m_bHover || data.m_bFocus;
    const bool hotAndFocused = data.m_bEnabled && data.m_bHover && data.m_bFocus;
    const COLORREF middle = !data.m_bEnabled ? ColorByIndex(kIdFace)
                            : active         ? ColorByIndex(kIdHot)
                                             : DarkenedFace(dc, kIdFace);
    const COLORREF dialog = VzControlFrameColors::ParentDialogOf(data.m_pSource);
    const COLORREF outer = hotAndFocused ? middle : dialog;
    const bool outerRing = outer != COLORREF(-1);
    // Without a ring colour of its own the outer ring lies outside the kept rectangle (or outside the
    // frame) and the background repaint covers it.
    PaintControlFrameRings(dc, data.m_rcFrame, active, ControlFrameInnerColor(data.m_pSource), middle, middle,
                           outerRing ? outer : middle, outerRing ? outer : middle);

    const HWND hWnd = WindowOfSource(data.m_pSource);
    if (!hWnd)
        return;
    RECT kept = data.m_rcFrame;
    const int inset = (active ? 2 : 1) - (data.m_bEnabled ? 1 : 0) - (hotAndFocused ? 1 : 0) - (outerRing ? 1 : 0);
    ::InflateRect(&kept, -inset, -inset);
    const int nSaved = dc.SaveDC();
    dc.ExcludeClipRect(&kept);
    PaintWindowBackground(false, dc, CWnd::FromHandle(hWnd), data.m_lParam);
    dc.RestoreDC(nSaved);
}
