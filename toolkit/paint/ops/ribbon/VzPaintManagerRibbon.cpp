// The classic look of the ribbon: button measuring (icon, text, arrow and padding), the push-button
// look of hovered and pushed buttons, separators, the group frame with its caption strip, the collapsed
// group as one large button, the page body's gradient and the tabs.
#include "toolkit/paint/VzPaintManager.h"

#include "toolkit/bars/commandbars/buttons/VzBarColorButton.h"
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintManagerGlyph.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2005.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonGroup.h"
#include "toolkit/ribbon/nodes/VzRibbonNodeKinds.h"
#include "toolkit/ribbon/page/VzRibbonPage.h"
#include "toolkit/paint/ops/ribbon/VzRibbonPaintText.h"

#include <algorithm>

namespace {

// These are unscaled sizes, put through ScaleForDpi where they are used. A large button's text
// starts 39 below its top, clear of an icon that starts 4 down and is 32 high, so ends at 36.
constexpr int kLargeTextTop = 39, kLargeMinWidth = 42, kLargeMinHeightExtra = 40, kSmallMin = 22;
// Stands in for the font's height when GetTextMetrics fails, so heights built from it never
// collapse to zero.
constexpr int kDefaultTextHeight = 17;
// The middle of a small icon after a button's usual padding.
constexpr int kKeyTipOffset = 11;
// A text-less bar button that is no ribbon button keeps this gap before its drop-down part.
constexpr int kPlainDropDownGap = 7;
// The classic "..." launcher and quick access expand button.
constexpr int kDialogLauncherWidth = 17, kDialogLauncherHeight = 15;
constexpr SIZE kQuickAccessExpandSize = {13, 22};
// With an icon, a collapsed group's text follows the icon's bottom; without one it starts at a
// fixed distance below the group's top.
constexpr int kIconOffsetLarge = 4, kCollapsedIconAboveCentre = 16, kCollapsedTextBelowIcon = 7,
              kCollapsedTextTopWithoutIcon = 16;
// DT_VCENTER takes effect only together with DT_SINGLELINE, so the two must stay paired.
constexpr UINT kSmallTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
constexpr int kDisabledTextColorId = 1017, kPageBackgroundColorId = 1000;

// Gives null both for a null button and for a bar button of another class, so callers may use it
// before their own null check. The const_cast is there because the macro's result is a non-const
// pointer.
CVzRibbonButton* AsRibbon(const CVzBarButton* pButton)
{
    return DYNAMIC_DOWNCAST(CVzRibbonButton, const_cast<CVzBarButton*>(pButton));
}

CVzBarButton* ParentOf(const CVzBarButton* pButton)
{
    return pButton ? pButton->GetParentButton() : nullptr;
}

bool IsToolGroup(const CVzBarButton* pButton)
{
    return pButton && pButton->IsKindOf(RUNTIME_CLASS(CVzRibbonButtonToolGroup));
}

// A layout of zero or more is taken as given. A negative one asks for the button's own visual
// size, or the default size where there is no button; painting passes -1 for this.
int LayoutOf(const CVzBarButton* pButton, int nLayout)
{
    return nLayout >= 0 ? nLayout : (pButton ? pButton->GetVisualSize() : CVzBarButton::kRibbonDefaultSize);
}

// The classic page body: a vertical gradient between two system colours less 2 pixels at each side,
// framed with the light colour at the top left and the shadow at the bottom right; none in a menu.
void PaintClassicPageBody(CVzPaintManager& theme, CDC& dc, const RECT& rect, CVzRibbonPage* pPage,
                          LPARAM lParam, int nFirst, int nSecond, int nFrameLight)
{
    // The parent window decides the menu case: a page whose parent is a pop-up menu window leaves
    // the background as it is.
    if (!dc.RectVisible(&rect) ||
        (pPage && pPage->GetParent() && pPage->GetParent()->IsKindOf(RUNTIME_CLASS(CVzPopupMenuWnd))))
        return;
    CRect rc(rect);
    rc.DeflateRect(2, 0);
    CVzPaintManager::stat_PaintGradientRect(dc, rc, theme.ColorByIndex(nFirst, pPage, lParam),
                                            theme.ColorByIndex(nSecond, pPage, lParam), true, 256);
    // The frame follows the gradient, which fills the same rectangle and would cover it.
    dc.Draw3dRect(rc, theme.ColorByIndex(nFrameLight, pPage, lParam),
                  theme.ColorByIndex(COLOR_BTNSHADOW, pPage, lParam));
}

} // namespace

// ---- Measuring ----

CSize CVzPaintManager::GetRibbonButtonIconSize(const CVzBarButton*, int nLayout) const
{
    // A negative layout counts as large here, so a caller without a resolved layout gets 32
    // pixels, not 16. ScaleForDpi's second argument picks the axis: 0 for widths, 1 for heights.
    const int nSize = (nLayout == 2 || nLayout < 0) ? 32 : 16;
    return CSize(ScaleForDpi(nSize, 0), ScaleForDpi(nSize, 1));
}

CSize CVzPaintManager::GetRibbonButtonArrowSize() const
{
    return CSize(ScaleForDpi(10, 0), ScaleForDpi(6, 1));
}

// In layout 2 the text lies under the icon, so the gap is a height and scales vertically; in the
// other layouts it is a width between icon and text.
int CVzPaintManager::GetRibbonButtonIconTextGap(int nLayout) const
{
    return nLayout == 2 ? ScaleForDpi(1, 1) : ScaleForDpi(2, 0);
}

CSize CVzPaintManager::GetRibbonTextMargin() const
{
    return CSize(ScaleForDpi(10, 0), ScaleForDpi(6, 1));
}

int CVzPaintManager::GetRibbonKeyTipOffset() const
{
    return ScaleForDpi(kKeyTipOffset, 0);
}

// Returns unscaled margins; the measuring and placing code scales the margins it takes from a
// button. The order of the tests matters: groups are settled before the general button rules, and
// other bar buttons than ribbon and colour buttons get none.
CRect CVzPaintManager::GetRibbonButtonContentPadding(const CVzBarButton* pButton) const
{
    if (!pButton)
        return CRect(0, 0, 0, 0);
    // A group that also answers as a separator must not stop here; it takes the group margins
    // below.
    if (pButton->IsSeparator() && !pButton->IsKindOf(RUNTIME_CLASS(CVzRibbonButtonGroup)))
        return CRect(1, 1, 1, 1);
    const CVzBarButton* pParent = ParentOf(pButton);
    if (pButton->IsKindOf(RUNTIME_CLASS(CVzRibbonButtonGroup))) {
        if (!pParent)
            return CRect(2, 2, 2, 2);
        // A group inside a tool group keeps one pixel at each side; inside any other parent it has
        // no margin.
        const int nSide = IsToolGroup(pParent) ? 1 : 0;
        return CRect(nSide, 0, nSide, 0);
    }
    if (!AsRibbon(pButton) && !pButton->IsKindOf(RUNTIME_CLASS(CVzBarColorButton)))
        return CRect(0, 0, 0, 0);
    const CVzBarButton* pHolder = pButton->GetParentButton();
    // The side margin follows the nesting: 3 without a holder, 0 in a tool group, 3 in a holder
    // that itself has a parent, and 2 in a top-level holder.
    const int nSide = !pHolder ? 3 : IsToolGroup(pHolder) ? 0 : pHolder->GetParentButton() ? 3 : 2;
    return CRect(nSide, 0, nSide, 0);
}

// Adds up icon, text, arrow, gap and margins for the layout, then lets MeasureRibbonButtonMinimum
// raise the result. Separators get a fixed 2 by 2, and a null button or one without a ribbon node
// measures as empty, so neither reaches the minimum.
CSize CVzPaintManager::MeasureRibbonButton(CDC& dc, int nLayout, CVzBarButton* pButton)
{
    CVzRibbonButton* pRibbon = AsRibbon(pButton);
    if (!pButton)
        return CSize(0, 0);
    if (pButton->IsSeparator())
        return CSize(2, 2);
    if (!pButton->GetRibbonNode())
        return CSize(0, 0);
    nLayout = LayoutOf(pButton, nLayout);
    CVzCmdIcon* pIcon = pButton->GetIcon();
    const bool bHasIcon = pIcon && !pIcon->IsEmpty();
    CSize icon = GetRibbonButtonIconSize(pButton, nLayout);
    // Only the small layouts give up the icon's place when there is no icon. A large button keeps
    // it, so its text stays at the same height as its neighbours'.
    if (nLayout < 2 && !pIcon)
        icon = CSize(0, 0);
    CString strText;
    // Layout 0 shows the icon alone; its text counts only when there is no icon to show.
    if (nLayout >= 1 || !bHasIcon)
        strText = pButton->GetText();
    // The large layout keeps the text as it is and measures it without DT_SINGLELINE, so line
    // breaks in it add to the height.
    if (nLayout != 2)
        strText = VzRibbonPaintText::Clean(strText);
    // The font has to stay selected until the text metrics are read below, because both DrawText
    // and GetTextMetrics measure with the font in the device context.
    CFont* pOld = dc.SelectObject(&fontExtra1);
    CRect rcText(0, 0, 0, 0);
    if (!strText.IsEmpty()) {
        // DT_CALCRECT draws nothing; it only grows the rectangle to fit the text.
        dc.DrawText(strText, &rcText, DT_CALCRECT | (nLayout == 2 ? 0 : DT_SINGLELINE));
        rcText.right += 4;
    }
    TEXTMETRIC tm = {};
    const int nTextHeight = dc.GetTextMetrics(&tm) ? tm.tmHeight : kDefaultTextHeight;
    dc.SelectObject(pOld);
    const bool bDropDown = pButton->IsDropDownArrowShown();
    const CSize arrow = bDropDown ? GetRibbonButtonArrowSize() : CSize(0, 0);
    const int nGap = GetRibbonButtonIconTextGap(nLayout);
    const CRect pad = pButton->GetMargins();
    const CVzBarButton* pParent = pButton->GetParentButton();
    const CRect padding(ScaleForDpi(pad.left, 0), ScaleForDpi(pad.top, 1), ScaleForDpi(pad.right, 0),
                        ScaleForDpi(pad.bottom, 1));
    CSize size;
    if (nLayout == 2) {
        // The arrow shares the text's lowest part of the button, so the taller of the two counts.
        // With two lines of 17, an arrow of 6, a gap of 1 and an icon of 32, the height is 34 + 1
        // + 32 = 67 before margins, which the minimum then raises to 74.
        const int nText =
            strText.IsEmpty() ? rcText.Height() : std::max(rcText.Height(), int(arrow.cy)) + nGap;
        size.cy = nText + icon.cy + padding.top + padding.bottom;
        size.cx = std::max(int(icon.cx), int(rcText.Width() + arrow.cx)) + padding.left + padding.right;
        return MeasureRibbonButtonMinimum(size, nLayout, nTextHeight);
    }
    // Example without an arrow: text 56 wide becomes 60 with its extra 4, so 60 + 2 gap + 16 icon
    // + 4 = 82, and margins of 3 at each side make 88.
    if (!strText.IsEmpty())
        size.cx = rcText.Width() + arrow.cx + (bHasIcon ? nGap : 0) + icon.cx + 4;
    else
        size.cx = icon.cx + (IsToolGroup(pParent) ? 8 : bDropDown && !pRibbon ? kPlainDropDownGap : 0);
    size.cy = std::max(icon.cy, LONG(rcText.Height()));
    // A group outside a tool group adds no separate drop-down part; PlaceRibbonButtonContent
    // likewise takes none off for a group.
    if (bDropDown && (IsToolGroup(pParent) || !pButton->IsKindOf(RUNTIME_CLASS(CVzRibbonButtonGroup))))
        size.cx += GetDropDownButtonExtent(pButton);
    size.cx += padding.left + padding.right;
    size.cy += padding.top + padding.bottom;
    return MeasureRibbonButtonMinimum(size, nLayout, nTextHeight);
}

// Raises a measured size to the layout's least size and never shrinks it. At 96 DPI with text 17
// high, a large button is at least 42 wide and 17 * 2 + 40 = 74 high.
CSize CVzPaintManager::MeasureRibbonButtonMinimum(CSize size, int nLayout, int nTextHeight) const
{
    if (nLayout == 2)
        return CSize(std::max(int(size.cx), ScaleForDpi(kLargeMinWidth, 0)),
                     std::max(int(size.cy), ScaleForDpi(nTextHeight * 2 + kLargeMinHeightExtra, 1)));
    // The small minimum serves both directions, so a narrow button becomes square. Text 17 high
    // gives 23; text 14 high gives 20, which the floor lifts to 22.
    const int nMin = std::max(nTextHeight + 6, kSmallMin);
    return CSize(std::max(int(size.cx), ScaleForDpi(nMin, 0)), std::max(int(size.cy), ScaleForDpi(nMin, 1)));
}

// Covers the button from the text's top down to its bottom edge, over the full width and without
// margins. The separator line of a split large button is placed by this rectangle's top too.
CRect CVzPaintManager::GetRibbonLargeButtonTextRect(const CVzBarButton* pButton) const
{
    if (!pButton)
        return CRect(0, 0, 0, 0);
    CRect rc = pButton->GetRect();
    rc.top += ScaleForDpi(kLargeTextTop, 1);
    return rc;
}

// ---- Button text, separators, buttons ----

void CVzPaintManager::PaintRibbonButtonText(CDC& dc, const CString& strText, const RECT& rect, UINT nFormat,
                                            bool bArrow, CVzBitmap* pArrow, CVzBarButton* pButton)
{
    VzRibbonPaintText::Paint(*this, dc, strText, rect, nFormat, bArrow, pArrow, LayoutOf(pButton, -1));
}

// Thin rectangles are widened evenly about their middle until they are at least 3 pixels wide: a
// width of 1 becomes 3, and 2 becomes 4. A low one grows downwards only.
void CVzPaintManager::PaintRibbonSeparator(CDC& dc, const RECT& rect, CVzBarButton* pButton)
{
    if (!dc.RectVisible(&rect))
        return;
    CRect rc(rect);
    while (rc.Width() <= 2)
        rc.InflateRect(1, 0);
    if (rc.Height() < 3)
        rc.bottom = rc.top + 3;
    // The orientation comes from the corrected shape, not from the button: higher than wide means
    // an upright line.
    PaintSeparator(dc, rc, rc.Width() < rc.Height(), true, pButton);
}

// Chooses how PaintRibbonButton draws: 0 is a button whose face is painted even at rest, 1 a small
// button and 2 a large one, both with a face only while active. The kind also settles the arrow
// and the text format in PaintRibbonButtonContent.
int CVzPaintManager::GetRibbonDrawKind(const CVzBarButton* pButton) const
{
    const CVzRibbonButton* pRibbon = AsRibbon(pButton);
    const CVzBarButton* pParent = ParentOf(pButton);
    if (pRibbon && pParent)
        return IsToolGroup(pParent) ? 0 : pRibbon->GetVisualSize() == 2 ? 2 : 1;
    // A ribbon button without a parent button is judged by its node's parent: in the right-hand or
    // quick access collection it is small, elsewhere, or without a node, it is kind 0.
    if (pRibbon) {
        const CVzRibbonNode* pNode = pRibbon->GetRibbonNode();
        const CVzCustomizeCmdTreeNode* pNodeParent = pNode ? pNode->GetParent() : nullptr;
        const bool bBarRow = DYNAMIC_DOWNCAST(CVzRibbonNodeRightButtonsCollection,
                                              const_cast<CVzCustomizeCmdTreeNode*>(pNodeParent)) ||
                             DYNAMIC_DOWNCAST(CVzRibbonNodeQuickAccessButtonsCollection,
                                              const_cast<CVzCustomizeCmdTreeNode*>(pNodeParent));
        return bBarRow ? 1 : 0;
    }
    // A bar button a tool group holds (a colour picker, a site-made button) is flat like its neighbours.
    return pParent && IsToolGroup(pParent) ? 0 : 1;
}

// Works out where icon and text go, without drawing. A source that is no bar button gets no
// margins and the default layout. The caller may still move the icon, as PaintRibbonButton does
// for kind 0 with a drop-down.
CVzPaintManager::RibbonButtonPlaces CVzPaintManager::PlaceRibbonButtonContent(const PAINTPUSHBUTTONDATA& data,
                                                                              int nKind) const
{
    RibbonButtonPlaces places;
    CVzBarButton* pButton = DYNAMIC_DOWNCAST(CVzBarButton, data.m_pSource);
    const CRect pad = pButton ? pButton->GetMargins() : CRect(0, 0, 0, 0);
    CRect rcContent(data.m_rcButton);
    rcContent.DeflateRect(ScaleForDpi(pad.left, 0), ScaleForDpi(pad.top, 1), ScaleForDpi(pad.right, 0),
                          ScaleForDpi(pad.bottom, 1));
    const int nLayout = LayoutOf(pButton, -1);
    const bool bIcon = data.m_pIcon && !data.m_pIcon->IsEmpty();
    // Without a drawable icon the size is zero, so the text starts at the left margin plus the
    // gap.
    const CSize icon = bIcon ? GetRibbonButtonIconSize(pButton, nLayout) : CSize(0, 0);
    const int nGap = data.HasText() ? GetRibbonButtonIconTextGap(nLayout) : 0;
    places.rcText = rcContent;
    if (nKind == 2) {
        places.rcIcon = CRect(
            CPoint(rcContent.left + (rcContent.Width() - icon.cx) / 2, rcContent.top + kIconOffsetLarge),
            icon);
        places.rcText = GetRibbonLargeButtonTextRect(pButton);
        // With neither text nor arrow below it, the icon moves to the middle of the whole button:
        // in a button 74 high a 32 pixel icon starts (74 - 32) / 2 = 21 below the top.
        if (!data.HasText() && !data.m_bDropDown)
            places.rcIcon.OffsetRect(
                0, data.m_rcButton.top + (CRect(data.m_rcButton).Height() - icon.cy) / 2 - places.rcIcon.top);
        return places;
    }
    // An icon alone is centred in what the drop-down part leaves, one pixel to the right. In a
    // button 23 wide without a drop-down, a 16 pixel icon starts at (23 - 16) / 2 + 1 = 4, by
    // integer division.
    if (!data.HasText()) {
        CRect rc(data.m_rcButton);
        if (data.m_bDropDown && !(pButton && pButton->IsKindOf(RUNTIME_CLASS(CVzRibbonButtonGroup))))
            rc.right -= GetDropDownButtonExtent(pButton);
        places.rcIcon = CRect(CPoint(rc.left + (rc.Width() - icon.cx) / 2 + 1, 0), icon);
    } else {
        places.rcIcon = CRect(CPoint(rcContent.left, 0), icon);
        places.rcText.left = places.rcIcon.right + nGap;
    }
    // Both branches above put the icon at height 0, so this offset is its final top. The large
    // kind has returned already with its own height.
    places.rcIcon.OffsetRect(0, rcContent.top + (rcContent.Height() - icon.cy) / 2);
    return places;
}

// Paints in two passes: first the bare face through PaintPushButton, then icon, text and arrow at
// the ribbon's own places. The content must come second, or the face would cover it.
void CVzPaintManager::PaintRibbonButton(CDC& dc, PAINTPUSHBUTTONDATA& data)
{
    if (::IsRectEmpty(&data.m_rcButton) || !dc.RectVisible(&data.m_rcButton))
        return;
    CVzBarButton* pButton = DYNAMIC_DOWNCAST(CVzBarButton, data.m_pSource);
    const int nKind = GetRibbonDrawKind(pButton);
    RibbonButtonPlaces places = PlaceRibbonButtonContent(data, nKind);
    const bool bActive = data.m_bHover || data.m_bPushed || data.m_bIndeterminate;
    // The face is a copy stripped of source, icon and text, so that PaintPushButton does not draw
    // content that the second pass draws again. The caller's data stays unchanged.
    PAINTPUSHBUTTONDATA face = data;
    face.m_pSource = nullptr;
    face.m_pIcon = nullptr;
    face.m_sText = L"";
    face.m_bTransparentBackground = false;
    // Small and large buttons at rest, or disabled, get no face, and the page behind them shows
    // through.
    if (nKind != 0) {
        if (data.m_bEnabled && bActive) {
            face.m_bNoDropDownArrow = true;
            // A large button's arrow belongs to its text, so the face is painted whole. A split
            // button is marked by a line across the top of the text instead.
            if (nKind == 2)
                face.m_bDropDown = face.m_bSeparatedDropDown = face.m_bPushedDropDown = false;
            PaintPushButton(dc, face);
            if (nKind == 2 && data.m_bDropDown && data.m_bSeparatedDropDown)
                PaintSeparator(dc,
                               CRect(data.m_rcButton.left + 3, places.rcText.top, data.m_rcButton.right - 2,
                                     places.rcText.top + 3),
                               false, true, pButton);
        }
    } else {
        // Kind 0 has a face in every state; at rest it is filled with the page's background
        // colour.
        face.m_bFlat = false;
        if (!bActive)
            face.m_clrForceBk = ColorByIndex(kPageBackgroundColorId, pButton);
        PaintPushButton(dc, face);
        // Moves the icon to 5 pixels from the button's left edge, undoing the centring that
        // PlaceRibbonButtonContent did.
        if (data.m_bDropDown)
            places.rcIcon.OffsetRect(data.m_rcButton.left + 5 - places.rcIcon.left, 0);
    }
    PaintRibbonButtonContent(dc, data, places, nKind,
                             data.m_bEnabled ? ColorByIndex(COLOR_BTNTEXT, pButton)
                                             : ColorByIndex(kDisabledTextColorId, pButton),
                             nullptr, kSmallTextFormat);
}

// Draws icon, text and arrow, and restores the font, background mode and text colour it changes.
// The text colour, arrow bitmap and small text format are parameters, so a caller can change the
// look without repeating the placing.
void CVzPaintManager::PaintRibbonButtonContent(CDC& dc, const PAINTPUSHBUTTONDATA& data,
                                               const RibbonButtonPlaces& places, int nKind, COLORREF clrText,
                                               CVzBitmap* pArrow, UINT nSmallFormat)
{
    CVzBarButton* pButton = DYNAMIC_DOWNCAST(CVzBarButton, data.m_pSource);
    if (data.m_pIcon && !data.m_pIcon->IsEmpty()) {
        // The order sets the priority: disabled beats pushed, and pushed beats hovered.
        const int nState = !data.m_bEnabled ? 1 : data.m_bPushed ? 3 : data.m_bHover ? 2 : 0;
        data.m_pIcon->PaintRect(this, dc.m_hDC, places.rcIcon, nState, 255);
    }
    // A drop-down button without text goes on, because the arrow is drawn by the text painting.
    if (!data.HasText() && !data.m_bDropDown)
        return;
    // Kind 0 gets no arrow here. A large button gets one only if it is a ribbon button, while a
    // small one gets it from the drop-down flag alone.
    const bool bArrow =
        nKind == 1 ? data.m_bDropDown != 0 : nKind == 2 && data.m_bDropDown && AsRibbon(pButton) != nullptr;
    CFont* pFont = data.m_hFont ? CFont::FromHandle(data.m_hFont) : &fontNormal;
    CFont* pOld = dc.SelectObject(pFont);
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF clrOld = dc.SetTextColor(clrText);
    // As in measuring, the large kind keeps its text unchanged and is drawn without DT_SINGLELINE,
    // so that its lines match the measured height.
    const CString strText = nKind == 2 ? CString(data.m_sText) : VzRibbonPaintText::Clean(data.m_sText);
    PaintRibbonButtonText(dc, strText, places.rcText, nKind == 2 ? DT_CENTER : nSmallFormat, bArrow, pArrow,
                          pButton);
    dc.SetTextColor(clrOld);
    dc.SetBkMode(nOldMode);
    dc.SelectObject(pOld);
}

// ---- Page body and groups ----

int CVzPaintManager::GetRibbonTextHeight(CFont& font) const
{
    // A null window gives the screen's device context, so the height can be found before there is
    // a window to paint in.
    CClientDC dc(nullptr);
    CFont* pOld = dc.SelectObject(&font);
    TEXTMETRIC tm = {};
    const int nHeight = dc.GetTextMetrics(&tm) ? tm.tmHeight : kDefaultTextHeight;
    dc.SelectObject(pOld);
    return nHeight;
}

// The caption is dropped in a pop-up page that is not a whole tab's, unless
// ShowRibbonGroupCaptionInPopup keeps it. Body height, caption height and painting all ask here,
// so they agree. A null group or one without a page keeps its caption.
bool CVzPaintManager::IsRibbonCaptionDropped(const CVzRibbonButtonGroup* pGroup, LPARAM lParam) const
{
    const CVzRibbonPage* pPage = pGroup ? pGroup->GetPage() : nullptr;
    return pPage && pPage->IsPopupPage() && !pPage->IsTabPagePopup() &&
           !ShowRibbonGroupCaptionInPopup(pPage, lParam);
}

int CVzPaintManager::GetRibbonPageBodyHeight(const CVzRibbonButtonGroup* pGroup, LPARAM lParam) const
{
    const int nText = GetRibbonTextHeight(const_cast<CFont&>(fontExtra1));
    // Three text lines plus a fixed part: at 96 DPI with text 17 high, 51 + 56 = 107.
    int nHeight = 3 * nText + (g_PaintManagerHolder.m_nDpiY > 120 ? ScaleForDpi(62, 1) : ScaleForDpi(56, 1));
    // The caption height is asked for with a null group on purpose: for this group it would be 0,
    // and nothing would be taken off.
    if (pGroup && IsRibbonCaptionDropped(pGroup, lParam))
        nHeight -= GetRibbonGroupCaptionHeight(nullptr, lParam);
    return nHeight;
}

// A result of 0 means no caption, and PaintRibbonGroup then draws only the frame. Up to 96 DPI 5
// pixels are added to the text, so text 17 high gives 22.
int CVzPaintManager::GetRibbonGroupCaptionHeight(const CVzRibbonButtonGroup* pGroup, LPARAM lParam) const
{
    if (IsRibbonCaptionDropped(pGroup, lParam))
        return 0;
    return ScaleForDpi(GetRibbonTextHeight(const_cast<CFont&>(fontExtra2)), 1) +
           (g_PaintManagerHolder.m_nDpiY <= 96 ? 5 : 0);
}

RECT CVzPaintManager::GetRibbonPageMargins(RECT& rcMargins, const CVzRibbonPage*, LPARAM) const
{
    rcMargins = RECT{3, 3, 3, 3};
    return rcMargins;
}

CVzCmdIcon* CVzPaintManager::GetRibbonGroupCollapsedIcon(CVzRibbonButtonGroup* pGroup, LPARAM)
{
    CVzRibbonNode* pNode = pGroup ? pGroup->GetRibbonNode() : nullptr;
    if (!pNode)
        return nullptr;
    CVzCmdIcon& large = pNode->GetLargeIcon();
    // The scaled copy is written into the node's large icon through the reference, so the next
    // call finds it filled and does not scale again. The returned pointer is to that icon, and the
    // caller must not delete it.
    if (large.IsEmpty() && !pNode->GetSmallIcon().IsEmpty())
        large.AssignScaled(pNode->GetSmallIcon(), GetRibbonButtonIconSize(pGroup, 2));
    return large.IsEmpty() ? nullptr : &large;
}

void CVzPaintManager::PaintRibbonPageBackground(CDC& dc, const RECT& rect, CVzRibbonPage* pPage,
                                                LPARAM lParam)
{
    PaintClassicPageBody(*this, dc, rect, pPage, lParam, COLOR_BTNHIGHLIGHT, COLOR_3DFACE,
                         COLOR_BTNHIGHLIGHT);
}

// Turns the classic gradient round, and passes the shadow colour as the light one too, so all four
// edges of the frame look alike.
void CVzPaintManagerStudio2005::PaintRibbonPageBackground(CDC& dc, const RECT& rect, CVzRibbonPage* pPage,
                                                          LPARAM lParam)
{
    PaintClassicPageBody(*this, dc, rect, pPage, lParam, COLOR_3DFACE, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
}

// Paints top-level groups only; a group held by another button is left out. A collapsed group is
// drawn as one push button with its content and returns early; an open one gets its frame, then
// the caption strip with its text.
void CVzPaintManager::PaintRibbonGroup(CDC& dc, const RECT& rect, CVzRibbonButtonGroup* pGroup, LPARAM lParam)
{
    if (!pGroup || pGroup->GetParentButton() || ::IsRectEmpty(&rect) || !dc.RectVisible(&rect))
        return;
    CString strText = VzRibbonPaintText::Clean(pGroup->GetText());
    // Emptying the text here also leaves a collapsed group without its label.
    if (IsRibbonCaptionDropped(pGroup, lParam))
        strText.Empty();
    // A page in a pop-up lights its groups while the pop-up holds the menu-tracking flag.
    const bool bHoverShown =
        !CVzToolControlBar::g_bMenuTracking || (pGroup->GetBar() && pGroup->GetBar()->IsHostedInPopup());
    const bool bEnabled = !pGroup->IsDisabled();
    const bool bHover = bEnabled && pGroup->IsHover() && bHoverShown;
    if (pGroup->IsCollapsed()) {
        PAINTPUSHBUTTONDATA face;
        face.m_bHorz = true;
        face.m_bHover = bHover;
        face.m_bPushed = bEnabled && pGroup->IsPressed();
        face.m_bEnabled = bEnabled;
        face.m_rcButton = rect;
        face.m_lParam = lParam;
        PaintPushButton(dc, face);
        PaintRibbonCollapsedGroupContent(dc, rect, pGroup, strText,
                                         ColorByIndex(COLOR_BTNTEXT, pGroup, lParam), nullptr, -5, 0, lParam);
        return;
    }
    COLORREF clrFrame = ColorByIndex(COLOR_BTNSHADOW, pGroup, lParam);
    // The hover fill covers the whole rectangle, so it has to come before the frame.
    if (bHover) {
        clrFrame = ColorByIndex(COLOR_3DDKSHADOW, pGroup, lParam);
        dc.FillRect(&rect, &brushLighterFace);
    }
    dc.Draw3dRect(&rect, clrFrame, clrFrame);
    const int nCaption = GetRibbonGroupCaptionHeight(pGroup, lParam);
    if (nCaption == 0 || strText.IsEmpty())
        return;
    CRect rcCaption(rect);
    if (IsRibbonGroupCaptionAtTop(pGroup, lParam))
        rcCaption.bottom = rcCaption.top + nCaption;
    else
        rcCaption.top = rcCaption.bottom - nCaption;
    dc.FillSolidRect(&rcCaption, ColorByIndex(COLOR_BTNSHADOW, pGroup, lParam));
    dc.Draw3dRect(&rcCaption, clrFrame, clrFrame);
    // The group's own text rectangle wins when it has one; otherwise the text is centred in the
    // whole strip.
    CRect rcText = pGroup->GetCaptionTextRect();
    if (rcText.IsRectEmpty())
        rcText = rcCaption;
    CFont* pOld = dc.SelectObject(&fontExtra2);
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    const UINT nFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
    // The text is drawn twice for a shadow: dark and one pixel down and right first, then light on
    // top. In the other order the shadow would cover the text.
    CRect rcShadow = rcText;
    rcShadow.OffsetRect(1, 1);
    const COLORREF clrOld = dc.SetTextColor(ColorByIndex(COLOR_3DDKSHADOW, pGroup, lParam));
    dc.DrawText(strText, &rcShadow, nFormat);
    dc.SetTextColor(ColorByIndex(COLOR_BTNHIGHLIGHT, pGroup, lParam));
    dc.DrawText(strText, &rcText, nFormat);
    dc.SetTextColor(clrOld);
    dc.SetBkMode(nOldMode);
    dc.SelectObject(pOld);
}

// Places the icon a little above the middle and the text below it. nTextShift moves the whole text
// rectangle, while nTextBottomGrow moves only its bottom edge. The arrow is drawn with the text,
// so an empty text leaves out both.
void CVzPaintManager::PaintRibbonCollapsedGroupContent(CDC& dc, const RECT& rect,
                                                       CVzRibbonButtonGroup* pGroup, const CString& strText,
                                                       COLORREF clrText, CVzBitmap* pArrow, int nTextShift,
                                                       int nTextBottomGrow, LPARAM lParam)
{
    CVzCmdIcon* pIcon = GetRibbonGroupCollapsedIcon(pGroup, lParam);
    const CRect rc(rect);
    CRect rcText(rc.left, rc.top + kCollapsedTextTopWithoutIcon, rc.right, rc.bottom);
    if (pIcon && !pIcon->IsEmpty()) {
        const CSize size = pIcon->GetSize();
        // In a group 90 high from top 0, a 32 pixel icon starts at 45 - 16 - 16 = 13 and ends at
        // 45. The text then starts at 52, or at 47 with the classic shift of -5.
        const int nTop = rc.top + rc.Height() / 2 - kCollapsedIconAboveCentre - size.cy / 2;
        const CRect rcIcon(CPoint(rc.left + (rc.Width() - size.cx) / 2, nTop), size);
        pIcon->PaintRect(this, dc.m_hDC, rcIcon, 0, 255);
        rcText.top = rcIcon.bottom + kCollapsedTextBelowIcon;
    }
    if (strText.IsEmpty())
        return;
    rcText.OffsetRect(0, nTextShift);
    rcText.bottom += nTextBottomGrow;
    CFont* pOld = dc.SelectObject(&fontExtra2);
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF clrOld = dc.SetTextColor(clrText);
    PaintRibbonButtonText(dc, strText, rcText, DT_CENTER, true, pArrow, pGroup);
    dc.SetTextColor(clrOld);
    dc.SetBkMode(nOldMode);
    dc.SelectObject(pOld);
}

// ---- Dialog launchers ----

bool CVzPaintManager::IsRibbonDialogLauncherVisible(CVzBarButton* pLauncher, LPARAM)
{
    // A launcher on a bar that is no ribbon page gives a null page here and counts as visible; a
    // launcher without a bar does not.
    const auto* pPage = pLauncher ? DYNAMIC_DOWNCAST(CVzRibbonPage, pLauncher->GetBar()) : nullptr;
    if (!pLauncher || !pLauncher->GetBar())
        return false;
    // A pop-up page that shows one group drops the launcher; a page of a whole tab keeps it.
    return !pPage || !pPage->IsPopupPage() || pPage->IsTabPagePopup();
}

// Fills the caller's size and returns the same value, so either may be used.
SIZE CVzPaintManager::GetRibbonDialogLauncherSize(SIZE& size, CDC&, CVzBarButton*, LPARAM)
{
    size = SIZE{ScaleForDpi(kDialogLauncherWidth, 0), ScaleForDpi(kDialogLauncherHeight, 1)};
    return size;
}

// The launcher is an ordinary push button with three dots as its text, so it follows the theme's
// hovered, pushed and disabled looks through PaintPushButton.
void CVzPaintManager::PaintRibbonDialogLauncher(CDC& dc, CVzBarButton* pLauncher, LPARAM lParam)
{
    if (!pLauncher || !pLauncher->IsVisible())
        return;
    const CString strText(L"...");
    PAINTPUSHBUTTONDATA face(pLauncher, true, pLauncher->GetRect(), strText, nullptr, false, pLauncher->IsHover(),
                             pLauncher->IsPressed(), false, !pLauncher->IsDisabled(), true, false, false, 9, nullptr,
                             false, 0, false);
    face.m_lParam = lParam;
    PaintPushButton(dc, face);
}

// ---- Quick access expand button ----

bool CVzPaintManager::MeasureRibbonQuickAccessExpandButton(CDC&, CVzBarButton* pButton, LPARAM)
{
    if (pButton)
        pButton->SetSize(CSize(kQuickAccessExpandSize));
    return true;
}

// Returns true on every path, also when the button is null or outside the area being repainted, so
// the result does not tell whether something was drawn.
bool CVzPaintManager::PaintRibbonQuickAccessExpandButton(CDC& dc, CVzBarButton* pButton, LPARAM)
{
    if (!pButton)
        return true;
    const CRect rcButton = pButton->GetRect();
    if (!dc.RectVisible(&rcButton))
        return true;
    // An open menu shows as the pushed look: the bar keeps the button pressed while its menu is up.
    PAINTPUSHBUTTONDATA face(pButton, true, rcButton, CString(), nullptr, true, pButton->IsHover(),
                             pButton->IsPressed(), false, true, true, false, false, 9, nullptr, true, 0, true);
    PaintPushButton(dc, face);
    return true;
}
