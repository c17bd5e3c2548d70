// The Office look's combo frame: the combo box shows its host's background round a field ringed in its
// own colour, with a flat drop-down button; any other case takes XP's frame.
#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/controls/combo/VzComboBoxBase.h"
#include "toolkit/paint/ops/frames/VzControlFrameColors.h"
#include "toolkit/paint/VzPaintManagerGlyph.h"
#include "toolkit/paint/themes/VzPaintManagerOffice2003.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

namespace {

// Draws a combo box's frame and drop-down button in layers over the host's background. A paint
// call first tests whether this look applies, then a setup step works out the field and button
// rectangles, saves the device context, clips it and paints the background. Only after that do the
// state-dependent ring, button face and arrow go on. The saved state links the steps: whoever gets
// true from the setup must restore the context, while a false return leaves it already restored.
// Cases that drop out go to the XP painter, followed by a background repaint for disabled combos
// outside high contrast.
constexpr int kIdFace = 1000, kIdHot = 2004, kIdPushedArrow = 2007;
constexpr int kIdMenuButton = 2011, kIdMenuButtonDisabled = 2012;
// Rings that join the field to the button, each one pixel nearer to it.
constexpr int kJoinRings = 4;

// Accepts null and answers false for it, so callers may ask before they have checked the source.
bool IsMenu(const CObject* pSource)
{
    return pSource && pSource->IsKindOf(RUNTIME_CLASS(CVzPopupMenuWnd));
}

} // namespace

bool CVzPaintManagerOffice2003::CanPaintOfficeComboFrame(CDC& dc, const PAINTCOMBOFRAMEDATA& data) const
{
    // COLORREF(-1) means that no colour is forced; a single forced colour is enough to decline.
    // The null test must stay ahead of the IsKindOf calls below, which dereference the source.
    if (data.m_clrForceFrame != COLORREF(-1) || data.m_clrForceOuter != COLORREF(-1) ||
        data.m_clrForceOuterXp != COLORREF(-1) || !data.m_pSource)
        return false;
    if (!data.m_pSource->IsKindOf(RUNTIME_CLASS(CComboBox)) && !data.m_pSource->IsKindOf(RUNTIME_CLASS(CVzBarButton)) &&
        !IsMenu(data.m_pSource))
        return false;
    if (!QueryBackgroundTransparency(data.m_pSource, data.m_lParam))
        return false;
    // Bits per pixel times planes gives the colour depth, so palette screens are declined.
    return dc.GetDeviceCaps(BITSPIXEL) * dc.GetDeviceCaps(PLANES) > kPaletteScreenMaxBits;
}

// Needs a non-null source, which CanPaintOfficeComboFrame has checked. On true the context is
// still saved and, except for menus, clipped, and the caller must restore it with nSavedDC.
bool CVzPaintManagerOffice2003::BeginOfficeComboFrame(CDC& dc, const PAINTCOMBOFRAMEDATA& data,
                                                      OfficeComboFrame& frame, int& nSavedDC)
{
    // A menu's field fills the whole client rectangle. Any other field is one pixel smaller on
    // each side, which leaves the outermost pixel for the background or the cold ring.
    frame.bMenu = IsMenu(data.m_pSource);
    frame.rcField = data.m_rcClient;
    if (!frame.bMenu)
        ::InflateRect(&frame.rcField, -1, -1);
    frame.rcButton = ComboButtonRect(frame.rcField, data.m_bRightToLeft, data.m_pSource, data.m_lParam);
    const COLORREF own = VzControlFrameColors::BackgroundOf(data.m_pSource);
    frame.clrFrame = own != COLORREF(-1) ? own : ColorByIndex(data.m_bEnabled ? COLOR_WINDOW : COLOR_3DFACE);

    nSavedDC = dc.SaveDC();
    // The field's inside belongs to the control: only the frame round it and the button are painted.
    RECT inside = {frame.rcField.left + 1, frame.rcField.top + 1, frame.rcField.right - 2, frame.rcField.bottom - 1};
    // The kept area stops at the button, which is on the left in right-to-left layout. With a
    // client rectangle of 0,0,100,22 the field is 1,1,99,21 and the inside 2,2,97,20; a button
    // starting at 85 cuts the inside's right edge to 85.
    if (data.m_bRightToLeft)
        inside.left = std::max(inside.left, frame.rcButton.right);
    else
        inside.right = std::min(inside.right, frame.rcButton.left);
    if (!frame.bMenu) {
        dc.IntersectClipRect(&data.m_rcClient);
        dc.ExcludeClipRect(&inside);
    }
    CWnd* pCombo = data.m_pSource->IsKindOf(RUNTIME_CLASS(CVzComboBoxBase)) ? static_cast<CWnd*>(data.m_pSource)
                                                                            : nullptr;
    // Only a CVzComboBoxBase has its background painted here. If that fails, the clip is undone
    // before returning, because the caller then paints the XP frame on the same context.
    if (pCombo && !PaintWindowBackground(true, dc, pCombo, data.m_lParam)) {
        dc.RestoreDC(nSavedDC);
        return false;
    }
    if (!frame.bMenu) {
        dc.Draw3dRect(&frame.rcField, frame.clrFrame, frame.clrFrame);
        for (int ring = 1; ring <= kJoinRings; ++ring) {
            RECT join = inside;
            if (data.m_bRightToLeft)
                join.left = frame.rcButton.right - 1 + ring;
            else
                join.right = frame.rcButton.left + 1 - ring;
            dc.Draw3dRect(&join, frame.clrFrame, frame.clrFrame);
        }
    }
    return true;
}

void CVzPaintManagerOffice2003::RepaintDisabledComboSurroundings(CDC& dc, const PAINTCOMBOFRAMEDATA& data)
{
    // Enabled combos leave here, so the caller can run this after each XP frame it paints outside
    // high contrast.
    if (data.m_bEnabled || !data.m_pSource || !data.m_pSource->IsKindOf(RUNTIME_CLASS(CVzComboBoxBase)))
        return;
    RECT field = data.m_rcClient;
    ::InflateRect(&field, -1, -1);
    const int nSaved = dc.SaveDC();
    // Excluding the field keeps what XP has just painted there; the background reaches only the
    // pixels outside it.
    dc.ExcludeClipRect(&field);
    PaintWindowBackground(true, dc, static_cast<CWnd*>(data.m_pSource), data.m_lParam);
    dc.RestoreDC(nSaved);
}

void CVzPaintManagerOffice2003::PaintComboFrame(CDC& dc, PAINTCOMBOFRAMEDATA& data)
{
    OfficeComboFrame frame;
    int nSaved = 0;
    // The setup comes last in this chain because it alone changes the context. When an earlier
    // test sends the call to XP, nothing has been saved and there is nothing to restore.
    if (IsHighContrast() || !data.m_bEnabled || !CanPaintOfficeComboFrame(dc, data) ||
        !BeginOfficeComboFrame(dc, data, frame, nSaved)) {
        CVzPaintManagerXP::PaintComboFrame(dc, data);
        if (!IsHighContrast())
            RepaintDisabledComboSurroundings(dc, data);
        return;
    }
    const bool hot = data.m_bHover || data.m_bPushed;
    if (hot) {
        const COLORREF clrHot = ColorByIndex(kIdHot);
        // Covers the ring in the field's own colour that the setup drew on the same rectangle.
        dc.Draw3dRect(&frame.rcField, clrHot, clrHot);
    } else if (frame.bMenu) {
        const RECT fill = {frame.rcButton.left + 1, frame.rcButton.top + 2, frame.rcButton.right - 2,
                           frame.rcButton.bottom - 2};
        dc.FillSolidRect(&fill, ColorByIndex(data.m_bEnabled ? kIdMenuButton : kIdMenuButtonDisabled));
    } else {
        // Growing the field by one pixel gives back the client rectangle, so the cold ring lies
        // just outside the ring in the field's own colour.
        RECT outer = frame.rcField;
        ::InflateRect(&outer, 1, 1);
        const COLORREF clrCold = DarkenedFace(dc, kIdFace);
        dc.Draw3dRect(&outer, clrCold, clrCold);
    }
    PAINTPUSHBUTTONDATA push(data.m_pSource, true, frame.rcButton, L"", nullptr, true, hot, data.m_bPushed, false,
                             data.m_bEnabled, true, false, false, 1 | 8, nullptr, false, 0, !hot);
    // The face has to come before the arrow, which is centred in the same rectangle and would be
    // covered otherwise.
    PaintPushButton(dc, push);
    const COLORREF colors[2] = {0, data.m_bPushed    ? ColorByIndex(kIdPushedArrow)
                                   : data.m_bEnabled ? ColorByIndex(COLOR_BTNTEXT)
                                                     : ::GetSysColor(COLOR_GRAYTEXT)};
    PaintGlyphCentered(dc, frame.rcButton, glyphArrowDownSmall, colors);
    // Ends the save made in BeginOfficeComboFrame and with it the clip that kept the field's
    // inside untouched.
    dc.RestoreDC(nSaved);
}
