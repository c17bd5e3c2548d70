// The ribbon in the Office 2007 and 2010 skinned looks: buttons from their small, medium and large
// skins by state, separators, the page body and the groups with their caption strips, the collapsed
// group as one skinned button; their metrics. In high contrast, and for a part whose skin the variant
// does not hold, the classic look draws instead; a page body without its skin is left to the page.
#include "toolkit/bars/commandbars/VzBarCheckBoxButton.h"
#include "toolkit/bars/commandbars/buttons/VzBarColorButton.h"
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/paint/ops/ribbon/VzOffice2007FileMenuButton.h"
#include "toolkit/paint/ops/ribbon/VzRibbonPaintText.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R1.h"
#include "toolkit/paint/themes/office2010/VzPaintManagerOffice2010.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonFile.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonGroup.h"
#include "toolkit/ribbon/nodes/VzRibbonNodeKinds.h"
#include "toolkit/ribbon/page/VzRibbonPage.h"

#include <algorithm>

namespace {

using Impl = CVzPaintManagerOffice2007_Impl;
// These values are the first index of the row tables below, so their order must match the order of
// the table rows.
constexpr int kFamilyR2 = 0, kFamilyR1 = 1, kFamily2010 = 2;

// Frame rows of the skins by state (index: 0 rest, 1 hovered, 2 pushed, 3 pop-up open or the idle half
// of a split button, 4 indeterminate); -1 draws nothing. Rows per family: second release, first, 2010.
constexpr int kSmallRows[3][5] = {{0, 3, 2, 1, -1}, {0, 3, 2, 1, -1}, {-1, 0, 1, 3, -1}};
constexpr int kMediumRows[3][5] = {{-1, 0, 1, 5, -1}, {-1, 0, 1, 3, -1}, {-1, 0, 1, 3, -1}};
// The arrow half has its own bitmap, and in the second release that bitmap keeps state 3 in row 4
// where the body keeps it in row 5. The two tables must therefore stay separate.
constexpr int kMediumArrowRows[3][5] = {{-1, 0, 1, 4, -1}, {-1, 0, 1, 3, -1}, {-1, 0, 1, 3, -1}};
// Large buttons (index: 0 rest, 1 hovered, 2 the idle half, 3 pushed, 4 indeterminate, 5 pop-up open).
constexpr int kLargeUpperRows[3][6] = {{-1, 0, 5, 1, 4, 5}, {-1, 0, 6, 1, 5, 6}, {-1, 0, 0, 1, 5, 3}};
// The two halves of a large button are separate bitmaps with their own row order: an idle half in
// the second release is row 5 above and row 4 below.
constexpr int kLargeLowerRows[3][6] = {{-1, 0, 4, 1, 3, 4}, {-1, 0, 5, 1, 4, 5}, {-1, 0, 0, 1, 5, 3}};
// Column indices for the small and medium tables. State 3 stands for two cases, an open pop-up and
// the half of a split button that is not in use. PaintRibbonButton reaches state 4 only for large
// buttons, because a small or medium indeterminate button resolves to pushed or hovered first.
constexpr int kStateRest = 0, kStateHover = 1, kStatePushed = 2, kStateOther = 3, kStateIndeterminate = 4;
// Column indices for the large tables, in a different order from the states above: pushed is 2
// there and 3 here. Convert with the lambda in PaintRibbonButton and never index a large table
// with a kState value.
constexpr int kLargeRest = 0, kLargeHover = 1, kLargeIdleHalf = 2, kLargePushed = 3, kLargeIndeterminate = 4,
              kLargeOpen = 5;
// Fallback frame heights, used when the matching entry of the theme's m_arrRibbonMetrics is zero
// or negative.
constexpr int kSmallFrame = 22, kLargeUpperFrame = 39, kLargeLowerFrame = 27;
// Edge widths of the nine-part draws. The divider has none at its left and right, so only its top
// and bottom three pixels are kept as edges.
constexpr RECT kButtonPadding = {3, 3, 3, 3}, kButton2010Padding = {4, 4, 4, 4},
               kSplitDividerPadding = {0, 3, 0, 3};
// Out of 255, so an indeterminate button that is neither hovered nor pushed shows its skin at a
// little over a third of full strength.
constexpr BYTE kIndeterminateAlpha = 96;
// Index into the four collapsed-group bitmaps, which are held as rest, hovered, pushed and open.
// Each state there is a whole bitmap, not a row of one.
constexpr int kCollapsedStateOpen = 3;

// Draws frame row nRow of a vertically stacked skin (frame height nFrame, or the skin's height over
// the frame count) nine-part over the rectangle.
void DrawSkinRow(CVzBitmap& skin, CDC& dc, const RECT& rect, int nRow, int nFrame, const RECT& padding,
                 BYTE nAlpha = 255)
{
    // Row -1 is how the tables say "no skin in this state", so it has to leave before the source
    // rectangle is worked out.
    if (nRow < 0 || skin.IsEmpty() || ::IsRectEmpty(&rect))
        return;
    const SIZE size = skin.GetSize();
    // A variant may hold fewer rows than the table names. Row 3 at 22 pixels needs a height of 88;
    // with a shorter skin the button gets no background instead of a source rectangle beyond the
    // bitmap.
    if (nFrame <= 0 || (nRow + 1) * nFrame > size.cy)
        return;
    const CRect source(0, nRow * nFrame, size.cx, (nRow + 1) * nFrame);
    skin.AlphaBlendNineParts(dc.m_hDC, rect, source, padding, CVzBitmap::NinePartsStretch, true, true,
                             nAlpha);
}

CVzRibbonButton* AsRibbon(CObject* pSource)
{
    // A null source gives null as well, so callers can pass an optional button without a test of
    // their own.
    return DYNAMIC_DOWNCAST(CVzRibbonButton, pSource);
}

// The place of a tool-group button among its row's neighbours: 0 alone, 1 first, 2 middle, 3 last.
int RowPosition(const CVzBarButton& button)
{
    // A button without a parent counts as standing alone and takes skin 0.
    const CVzBarButton* pParent = button.GetParentButton();
    if (!pParent)
        return 0;
    const CVzBarButton* pPrev = nullptr;
    // Hidden siblings are passed over, so a button that follows only hidden ones still counts as
    // the first of its row.
    for (CVzBarButton* pChild : pParent->Children()) {
        if (pChild == &button)
            break;
        if (pChild->IsShown())
            pPrev = pChild;
    }
    // A row starts after nothing, after a button that wraps, or after a separator. With three
    // shown buttons A, B and C of which only C wraps, the results are 1, 2 and 3.
    const bool bFirst = !pPrev || pPrev->IsWrap(2) || pPrev->IsSeparator();
    // The end of the row is read from the button's own wrap flag, not from the siblings that
    // follow it.
    const bool bLast = button.IsWrap(2);
    return bFirst && bLast ? 0 : bFirst ? 1 : bLast ? 3 : 2;
}

// The skins draw the file button and the check and radio buttons as medium buttons, even in a tool group.
int SkinnedDrawKind(const CVzBarButton* pButton, int nClassicKind)
{
    // The result is used both to test for skins and to choose the drawing branch, so both see the
    // medium kind for these classes whatever the classic kind was.
    if (pButton && (pButton->IsKindOf(RUNTIME_CLASS(CVzRibbonButtonFile)) ||
                    pButton->IsKindOf(RUNTIME_CLASS(CVzBarCheckBoxButton))))
        return 1;
    return nClassicKind;
}

// Between a tool group and the next one on its row the 2010 looks draw a separator in the gap; the
// group's first and last children are left without one.
void PaintToolGroupGap(Impl& theme, CDC& dc, CVzBarButton* pButton)
{
    // Two steps up: from the painted button to its tool group, then to the button that holds the
    // tool groups. Without both there are no neighbouring groups to look at.
    CVzBarButton* pParent = pButton ? pButton->GetParentButton() : nullptr;
    CVzBarButton* pHolder = pParent ? pParent->GetParentButton() : nullptr;
    if (!pHolder)
        return;
    const auto children = pHolder->Children();
    const auto it = std::find(children.begin(), children.end(), pParent);
    // Testing for the last child here also keeps the it + 1 below inside the list.
    if (it == children.end() || it == children.begin() || it + 1 == children.end())
        return;
    const CRect rcParent = pParent->GetRect(), rcNext = (*(it + 1))->GetRect();
    // An equal top and bottom mean the next child is on the same row, and its left edge must leave
    // a gap. A group ending at 100 with the next starting at 104 gets a separator from 100 to 104;
    // one starting at 100 gets none.
    if (rcNext.top != rcParent.top || rcNext.bottom != rcParent.bottom || rcNext.left <= rcParent.right)
        return;
    // PaintRibbonSeparator chooses its skin by shape, so a gap 4 wide and 22 high takes the
    // vertical one.
    theme.PaintRibbonSeparator(dc, CRect(rcParent.right, rcParent.top, rcNext.left, rcParent.bottom), pParent);
}

// The black looks' right-hand tab-row buttons at rest take their own text colours.
bool InRightArea(const CVzBarButton* pButton)
{
    // Any missing link, be it the button, its node or the node's parent, makes the answer false,
    // and the button keeps the normal text colours.
    const CVzRibbonNode* pNode = pButton ? pButton->GetRibbonNode() : nullptr;
    const CVzCustomizeCmdTreeNode* pParent = pNode ? pNode->GetParent() : nullptr;
    return pParent && pParent->IsKindOf(RUNTIME_CLASS(CVzRibbonNodeRightButtonsCollection));
}

bool IsSegoeUi(CFont* pFont)
{
    // The face name goes to a wide-character compare, so this needs a Unicode build. The compare
    // ignores case, and a missing or unreadable font counts as not matching.
    LOGFONT logFont = {};
    return pFont && pFont->GetSafeHandle() && pFont->GetLogFont(&logFont) &&
           ::lstrcmpiW(logFont.lfFaceName, L"Segoe UI") == 0;
}

} // namespace

int CVzPaintManagerOffice2007_Impl::GetRibbonFamily() const
{
    // The class test decides, and the last result is also the fallback: a new theme class counts
    // as second release unless it derives from one of the two classes tested here.
    if (IsKindOf(RUNTIME_CLASS(CVzPaintManagerOffice2010_Impl)))
        return kFamily2010;
    return IsKindOf(RUNTIME_CLASS(CVzPaintManagerOffice2007_R1)) ? kFamilyR1 : kFamilyR2;
}

// ---- Metrics ----

CRect CVzPaintManagerOffice2007_Impl::GetRibbonButtonContentPadding(const CVzBarButton* pButton) const
{
    CRect padding = CVzPaintManagerOffice2003::GetRibbonButtonContentPadding(pButton);
    const CVzRibbonButton* pRibbon = AsRibbon(const_cast<CVzBarButton*>(pButton));
    const bool bColor = pButton && pButton->IsKindOf(RUNTIME_CLASS(CVzBarColorButton));
    // The order of the tests matters. A null button is neither a ribbon nor a colour button, so
    // the condition is settled before IsSeparator is called on it.
    if (IsHighContrast() || (!pRibbon && !bColor) || pButton->IsSeparator())
        return padding;
    const bool bGroup = pButton->IsKindOf(RUNTIME_CLASS(CVzRibbonButtonGroup));
    const CVzBarButton* pParent = pButton->GetParentButton();
    // A group without a parent button stands directly on the page. Here the second release keeps
    // the classic padding and the other two families use their own.
    if (bGroup && !pParent)
        return GetRibbonFamily() == kFamilyR1     ? CRect(4, 2, 4, 2)
               : GetRibbonFamily() == kFamily2010 ? CRect(2, 2, 2, 0)
                                                  : padding;
    if (!bGroup && GetRibbonFamily() == kFamilyR1) {
        // Buttons in a first-release tool group get no side padding; others get 3 pixels at each
        // side. The classic padding is dropped altogether.
        const int nSide = pParent && pParent->IsKindOf(RUNTIME_CLASS(CVzRibbonButtonToolGroup)) ? 0 : 3;
        return CRect(nSide, 0, nSide, 0);
    }
    return padding;
}

CSize CVzPaintManagerOffice2007_Impl::MeasureRibbonButtonMinimum(CSize size, int nLayout,
                                                                 int nTextHeight) const
{
    if (IsHighContrast() || GetRibbonFamily() == kFamilyR1)
        return CVzPaintManagerOffice2003::MeasureRibbonButtonMinimum(size, nLayout, nTextHeight);
    // Layout 2 is handled before the families split, so the second release and 2010 share it. It
    // leaves room for two text lines: with a text height of 13, and where scaling leaves 40
    // unchanged, the least height is 40 + 26 = 66.
    if (nLayout == 2)
        return CSize(std::max(int(size.cx), ScaleForDpi(42, 0)),
                     std::max(int(size.cy), ScaleForDpi(40, 1) + 2 * nTextHeight));
    if (GetRibbonFamily() == kFamily2010) {
        // The 2010 minimum is square and not scaled by DPI beyond what the text height brings:
        // text of 13 gives max(19, 22) = 22, text of 20 gives 26.
        const int nMin = std::max(nTextHeight + 6, 22);
        return CSize(std::max(int(size.cx), nMin), std::max(int(size.cy), nMin));
    }
    // Only Windows Vista and later at 96 DPI raise a small font's buttons to the skins' 22 pixels.
    int nMin = nTextHeight + 6;
    // A text height of 13 gives 19, which is raised to 22; a text height of 18 gives 24 and stays.
    // When the condition fails, the 19 goes unraised into the scaling below.
    if ((g_PaintManagerHolder.m_nOsFlagsB & CVzPaintManagerAutoPtr::kOsVistaOrLater) &&
        g_PaintManagerHolder.m_nDpiY <= 96 && nMin <= 22)
        nMin = 22;
    return CSize(std::max(int(size.cx), ScaleForDpi(nMin, 0)), std::max(int(size.cy), ScaleForDpi(nMin, 1)));
}

int CVzPaintManagerOffice2007_Impl::GetRibbonPageBodyHeight(const CVzRibbonButtonGroup* pGroup,
                                                            LPARAM lParam) const
{
    if (IsHighContrast())
        return CVzPaintManagerOffice2003::GetRibbonPageBodyHeight(pGroup, lParam);
    const int nText = GetRibbonTextHeight(const_cast<CFont&>(fontExtra1));
    const int nDpi = g_PaintManagerHolder.m_nDpiY;
    // Three rows of text plus a fixed part. With a text height of 13 and no scaling, 2010 gives 39
    // + 8 + 40 = 87 and the other families 39 + 54 = 93. In 2010 up to 120 DPI the 8 is added
    // unscaled; above that the whole 48 is scaled.
    int nHeight = GetRibbonFamily() == kFamily2010
                      ? (nDpi <= 120 ? 3 * nText + 8 + ScaleForDpi(40, 1) : 3 * nText + ScaleForDpi(48, 1))
                      : 3 * nText + ScaleForDpi(nDpi > 120 ? 60 : 54, 1);
    // Where the group's caption is dropped, its strip is taken off the body. The strip's height is
    // asked for without naming the group.
    if (pGroup && IsRibbonCaptionDropped(pGroup, lParam))
        nHeight -= GetRibbonGroupCaptionHeight(nullptr, lParam);
    return nHeight;
}

int CVzPaintManagerOffice2007_Impl::GetRibbonMinimizedPageHeight(const CVzRibbonPage* pPage,
                                                                 LPARAM lParam) const
{
    return IsHighContrast() ? CVzPaintManagerOffice2003::GetRibbonMinimizedPageHeight(pPage, lParam)
                            : m_nRibbonMinimizedPageHeight;
}

bool CVzPaintManagerOffice2007_Impl::IsRibbonGroupCaptionAtTop(const CVzRibbonButtonGroup* pGroup,
                                                               LPARAM lParam) const
{
    // Bit 0 of the ribbon flags decides. The painting code asks this method too, so layout and
    // skin agree on which end holds the caption.
    return IsHighContrast() ? CVzPaintManagerOffice2003::IsRibbonGroupCaptionAtTop(pGroup, lParam)
                            : (m_nRibbonFlags & 1) != 0;
}

bool CVzPaintManagerOffice2007_Impl::ShowRibbonGroupCaptionInPopup(const CVzRibbonPage* pPage,
                                                                   LPARAM lParam) const
{
    return IsHighContrast() ? CVzPaintManagerOffice2003::ShowRibbonGroupCaptionInPopup(pPage, lParam)
                            : GetRibbonFamily() != kFamilyR1;
}

int CVzPaintManagerOffice2007_Impl::GetRibbonGroupSideMargin(const CVzRibbonButtonGroup* pGroup, bool bLeft,
                                                             LPARAM lParam) const
{
    if (IsHighContrast())
        return CVzPaintManagerOffice2003::GetRibbonGroupSideMargin(pGroup, bLeft, lParam);
    // Only the second release leaves a pixel at each side of a group; the side asked for makes no
    // difference.
    return GetRibbonFamily() == kFamilyR2 ? 1 : 0;
}

int CVzPaintManagerOffice2007_Impl::GetRibbonToolGroupTopOffset(const CVzRibbonButtonGroup* pGroup,
                                                                LPARAM lParam) const
{
    return IsHighContrast() ? CVzPaintManagerOffice2003::GetRibbonToolGroupTopOffset(pGroup, lParam) : 0;
}

int CVzPaintManagerOffice2007_Impl::GetRibbonToolGroupRowGap(const CVzRibbonButtonGroup* pGroup,
                                                             LPARAM lParam) const
{
    if (IsHighContrast())
        return CVzPaintManagerOffice2003::GetRibbonToolGroupRowGap(pGroup, lParam);
    return GetRibbonFamily() == kFamilyR1 ? 0 : 1;
}

RECT CVzPaintManagerOffice2007_Impl::GetRibbonPageMargins(RECT& rcMargins, const CVzRibbonPage* pPage,
                                                          LPARAM lParam) const
{
    if (IsHighContrast())
        return CVzPaintManagerOffice2003::GetRibbonPageMargins(rcMargins, pPage, lParam);
    // The caller's rectangle is overwritten whole, not added to, and the same values are returned
    // as a copy.
    rcMargins = m_rcRibbonPageMargins;
    return rcMargins;
}

CVzCmdIcon* CVzPaintManagerOffice2007_Impl::GetRibbonGroupCollapsedIcon(CVzRibbonButtonGroup* pGroup,
                                                                        LPARAM lParam)
{
    if (IsHighContrast())
        return CVzPaintManagerOffice2003::GetRibbonGroupCollapsedIcon(pGroup, lParam);
    // The first release scales the classic icon to 32 x 32 through the pointer it was given and
    // returns that same pointer, so no separate icon is made for the caller to free.
    if (GetRibbonFamily() == kFamilyR1) {
        CVzCmdIcon* pIcon = CVzPaintManagerOffice2003::GetRibbonGroupCollapsedIcon(pGroup, lParam);
        if (pIcon && !pIcon->IsEmpty())
            pIcon->ScaleAll(CSize(32, 32));
        return pIcon;
    }
    CVzRibbonNode* pNode = pGroup ? pGroup->GetRibbonNode() : nullptr;
    if (!pNode)
        return nullptr;
    // This is a reference to the node's own icon. A small image made from the large one is
    // therefore kept in the node, and later calls find it instead of scaling again. The returned
    // pointer belongs to the node.
    CVzCmdIcon& small = pNode->GetSmallIcon();
    if (small.IsEmpty() && !pNode->GetLargeIcon().IsEmpty())
        small.AssignScaled(pNode->GetLargeIcon(), GetRibbonButtonIconSize(pGroup, 0));
    return small.IsEmpty() ? nullptr : &small;
}

// ---- Painting ----

void CVzPaintManagerOffice2007_Impl::PaintRibbonButtonText(CDC& dc, const CString& strText, const RECT& rect,
                                                           UINT nFormat, bool bArrow, CVzBitmap* pArrow,
                                                           CVzBarButton* pButton)
{
    // The theme's arrow steps in only when an arrow is wanted and the caller gave none or an empty
    // one. An arrow bitmap passed by the caller is kept.
    if (!IsHighContrast() && bArrow && (!pArrow || pArrow->IsEmpty()))
        pArrow = &m_bmpDropDownArrow;
    CVzPaintManagerOffice2003::PaintRibbonButtonText(dc, strText, rect, nFormat, bArrow, pArrow, pButton);
}

void CVzPaintManagerOffice2007_Impl::PaintRibbonSeparator(CDC& dc, const RECT& rect, CVzBarButton* pButton)
{
    if (IsHighContrast()) {
        CVzPaintManagerOffice2003::PaintRibbonSeparator(dc, rect, pButton);
        return;
    }
    const CRect rc(rect);
    // A square area counts as vertical, because only one wider than high is horizontal.
    const bool bHorizontal = rc.Width() > rc.Height();
    CVzBitmap& skin = bHorizontal ? m_bmpRibbonSeparatorH : m_bmpRibbonSeparatorV;
    // A variant without the skin draws no separator.
    if (skin.IsEmpty() || !dc.RectVisible(&rect))
        return;
    const SIZE size = skin.GetSize();
    // The skin keeps its own thickness and is centred across the area, while its length follows
    // the area. A vertical skin 2 wide in a gap of 4 starts 1 pixel in and ends 1 pixel before the
    // other side.
    const CRect rcSkin = bHorizontal ? CRect(rc.left, rc.top + (rc.Height() - size.cy) / 2, rc.right,
                                             rc.top + (rc.Height() - size.cy) / 2 + size.cy)
                                     : CRect(rc.left + (rc.Width() - size.cx) / 2, rc.top,
                                             rc.left + (rc.Width() - size.cx) / 2 + size.cx, rc.bottom);
    // Padding and draw mode follow the direction; slot 0 of the draw modes is the horizontal one.
    skin.AlphaBlendNineParts(dc.m_hDC, rcSkin, CRect(0, 0, size.cx, size.cy),
                             bHorizontal ? m_rcRibbonSeparatorHPadding : m_rcRibbonSeparatorVPadding,
                             m_arrRibbonSeparatorDrawMode[bHorizontal ? 0 : 1], true, false, 255);
}

bool CVzPaintManagerOffice2007_Impl::HasRibbonButtonSkins(int nKind) const
{
    switch (nKind) {
    case 0:
        // Only the skin of a button standing alone is tested. If another row position lacks its
        // skin, DrawSkinRow leaves out the background and the content still draws.
        return !m_arrBmpRibbonSmallButton[0].IsEmpty();
    case 1:
        return !m_bmpRibbonMediumMirrored.IsEmpty() && !m_arrBmpRibbonMediumSplit[0].IsEmpty() &&
               !m_arrBmpRibbonMediumSplit[1].IsEmpty();
    default:
        return !m_bmpRibbonLargeUpper.IsEmpty() && !m_bmpRibbonLargeLower.IsEmpty();
    }
}

// Works in a fixed order: settle the kind, hand over to the classic look if skins are missing,
// place the content, resolve the states, draw the skin rows and lastly the content on top. The
// large skins depend on the placement, and the content must come last or the skins would cover it.
void CVzPaintManagerOffice2007_Impl::PaintRibbonButton(CDC& dc, PAINTPUSHBUTTONDATA& data)
{
    CVzBarButton* pButton = DYNAMIC_DOWNCAST(CVzBarButton, data.m_pSource);
    const int nKind = SkinnedDrawKind(pButton, GetRibbonDrawKind(pButton));
    if (IsHighContrast() || !HasRibbonButtonSkins(nKind)) {
        CVzPaintManagerOffice2003::PaintRibbonButton(dc, data);
        return;
    }
    if (::IsRectEmpty(&data.m_rcButton) || !dc.RectVisible(&data.m_rcButton))
        return;
    CVzRibbonButton* pRibbon = AsRibbon(pButton);
    const int nFamily = GetRibbonFamily();
    // Worked out before any skin is drawn, because the top of the text is where the two halves of
    // a large button meet. The same places are reused for the content, so text and skin stay
    // aligned.
    const RibbonButtonPlaces places = PlaceRibbonButtonContent(data, nKind);
    const CVzToolControlBar* pBar = pButton ? pButton->GetBar() : nullptr;
    const bool bOpen = pBar && pButton && CVzToolControlBar::g_pTrackingMenuButton == pButton;
    const bool bSplit = data.m_bSeparatedDropDown != 0;
    const CRect rc(data.m_rcButton);
    // The state of the whole button, of its body and of its arrow part.
    int nWhole = kStateRest, nBody = kStateRest, nArrow = kStateRest;
    // A disabled button stays at rest in all parts. In the small table of the two 2007 families
    // that still draws row 0; in every other table rest is -1 and nothing is drawn.
    if (data.m_bEnabled) {
        // The order is the priority: an open pop-up beats pushed, and pushed beats hovered. An
        // indeterminate small or medium button looks pushed until it is hovered, while a large one
        // has an indeterminate row of its own.
        if (bOpen)
            nWhole = kStateOther;
        else if (data.m_bPushed || (nKind != 2 && data.m_bIndeterminate && !data.m_bHover))
            nWhole = kStatePushed;
        else if (data.m_bHover)
            nWhole = kStateHover;
        else if (data.m_bIndeterminate)
            nWhole = kStateIndeterminate;
        nBody = nArrow = nWhole;
        // In a split button the half not in use drops to state 3. With the pointer on the arrow of
        // a medium second-release button, the arrow is hovered and takes row 0 while the body
        // takes row 5. An open button skips this, as both halves already hold state 3.
        if (bSplit && (nWhole == kStatePushed || nWhole == kStateHover)) {
            const bool bArrowActive = nWhole == kStatePushed ? data.m_bPushedDropDown : data.m_bHoverDropDown;
            (bArrowActive ? nBody : nArrow) = kStateOther;
        }
    }
    // The fade applies only while nothing else is going on; hovering or pushing brings the skin
    // back to full strength.
    const BYTE nAlpha = data.m_bEnabled && data.m_bIndeterminate && !data.m_bHover && !data.m_bPushed &&
                                !data.m_bPushedDropDown
                            ? kIndeterminateAlpha
                            : 255;
    const int nArrowWidth = GetDropDownButtonExtent(pButton);
    if (nKind == 0) {
        // Small buttons in a tool group share one frame, so the bitmap depends on the place in the
        // row. Without a button object the one for a button standing alone is used.
        CVzBitmap& skin = m_arrBmpRibbonSmallButton[pButton ? RowPosition(*pButton) : 0];
        const int nFrame = m_arrRibbonMetrics[0] > 0 ? m_arrRibbonMetrics[0] : kSmallFrame;
        CRect rcBody = rc;
        if (bSplit)
            rcBody.right -= nArrowWidth;
        DrawSkinRow(skin, dc, rcBody, kSmallRows[nFamily][nBody], nFrame, kButtonPadding, nAlpha);
        if (bSplit) {
            DrawSkinRow(skin, dc, CRect(rcBody.right, rc.top, rc.right, rc.bottom),
                        kSmallRows[nFamily][nArrow], nFrame, kButtonPadding, nAlpha);
            // The divider is drawn after both halves and ends at the body's right edge, so it lies
            // over the body. Slot 0 serves the pushed look, which includes indeterminate without
            // hover, and slot 1 the hovered one.
            if (data.m_bEnabled && (data.m_bHover || data.m_bPushed || data.m_bIndeterminate)) {
                CVzBitmap& divider =
                    m_arrBmpRibbonSplitOverlay[(data.m_bPushed || (data.m_bIndeterminate && !data.m_bHover))
                                                   ? 0
                                                   : 1];
                if (!divider.IsEmpty()) {
                    const SIZE size = divider.GetSize();
                    divider.AlphaBlendNineParts(
                        dc.m_hDC, CRect(rcBody.right - size.cx, rc.top, rcBody.right, rc.bottom),
                        CRect(0, 0, size.cx, size.cy), kSplitDividerPadding, CVzBitmap::NinePartsStretch,
                        true, true, nAlpha);
                }
            }
            const SIZE arrow = m_bmpDropDownArrow.GetSize();
            // The arrow is centred in its part at its own size: a 5-pixel arrow in a part 12 wide
            // starts (12 - 5) / 2 = 3 pixels in. It keeps full strength even when the skin behind
            // it is faded.
            if (!m_bmpDropDownArrow.IsEmpty())
                m_bmpDropDownArrow.AlphaBlendTo(dc.m_hDC, rcBody.right + (nArrowWidth - arrow.cx) / 2,
                                                rc.top + (rc.Height() - arrow.cy) / 2, arrow.cx, arrow.cy, 0,
                                                0, arrow.cx, arrow.cy, 255);
        }
        if (HasRibbonButtonGroupSeparators())
            PaintToolGroupGap(*this, dc, pButton);
    } else if (nKind == 1) {
        const int nFrame = m_arrRibbonMetrics[1] > 0 ? m_arrRibbonMetrics[1] : kSmallFrame;
        if (bSplit) {
            // Body and arrow come from two bitmaps and meet at the same x, so they neither overlap
            // nor leave a gap.
            const CRect rcBody(rc.left, rc.top, rc.right - nArrowWidth, rc.bottom);
            DrawSkinRow(m_arrBmpRibbonMediumSplit[0], dc, rcBody, kMediumRows[nFamily][nBody], nFrame,
                        kButtonPadding, nAlpha);
            DrawSkinRow(m_arrBmpRibbonMediumSplit[1], dc, CRect(rcBody.right, rc.top, rc.right, rc.bottom),
                        kMediumArrowRows[nFamily][nArrow], nFrame, kButtonPadding, nAlpha);
        } else {
            // Without a separate arrow part there is no idle half, so state 3 here means an open
            // pop-up.
            DrawSkinRow(m_bmpRibbonMediumMirrored, dc, rc, kMediumRows[nFamily][nWhole], nFrame,
                        kButtonPadding, nAlpha);
        }
    } else {
        // Translates to the large table's columns and splits state 3 into its two meanings. In
        // 2010 that matters: an open button takes row 3, while an idle half takes row 0, the same
        // as hovered.
        auto large = [&](int nState) {
            return nState == kStateOther           ? (bOpen ? kLargeOpen : kLargeIdleHalf)
                   : nState == kStatePushed        ? kLargePushed
                   : nState == kStateHover         ? kLargeHover
                   : nState == kStateIndeterminate ? kLargeIndeterminate
                                                   : kLargeRest;
        };
        const RECT& padding = nFamily == kFamily2010 ? kButton2010Padding : kButtonPadding;
        // For a split button the upper half is the body and the lower half the arrow part.
        // Otherwise both halves show the state of the whole button, so the two bitmaps look like
        // one.
        const int nUpper = bSplit ? large(nBody) : large(nWhole),
                  nLower = bSplit ? large(nArrow) : large(nWhole);
        // Both halves share the text's top as their edge. If the text starts at the button's top,
        // the upper half is empty and DrawSkinRow skips it.
        const CRect rcUpper(rc.left, rc.top, rc.right, places.rcText.top);
        const CRect rcLower(rc.left, places.rcText.top, rc.right, rc.bottom);
        DrawSkinRow(m_bmpRibbonLargeUpper, dc, rcUpper, kLargeUpperRows[nFamily][nUpper],
                    m_arrRibbonMetrics[3] > 0 ? m_arrRibbonMetrics[3] : kLargeUpperFrame, padding, nAlpha);
        DrawSkinRow(m_bmpRibbonLargeLower, dc, rcLower, kLargeLowerRows[nFamily][nLower],
                    m_arrRibbonMetrics[4] > 0 ? m_arrRibbonMetrics[4] : kLargeLowerFrame, padding, nAlpha);
    }
    // A theme without these colours holds kNoColor in the first slot, which also saves the walk
    // through the nodes. Hovered and pushed buttons go back to the normal text colour.
    const bool bRightArea = m_arrRibbonRightAreaText[0] != kNoColor && !data.m_bHover && !data.m_bPushed &&
                            InRightArea(pButton);
    const COLORREF clrText = bRightArea ? m_arrRibbonRightAreaText[data.m_bEnabled ? 0 : 1]
                             : data.m_bEnabled ? m_clrRibbonButtonText
                                               : m_clrRibbonTextDisabled;
    // Only ribbon buttons centre their one line; other bar buttons keep it at the left.
    const UINT nSmallFormat = DT_VCENTER | DT_SINGLELINE | (pRibbon ? DT_CENTER : 0);
    // The content is drawn last, over the skins.
    PaintRibbonButtonContent(dc, data, places, nKind, clrText, &m_bmpDropDownArrow, nSmallFormat);
}

void CVzPaintManagerOffice2007_Impl::PaintRibbonPageBackground(CDC& dc, const RECT& rect,
                                                               CVzRibbonPage* pPage, LPARAM lParam)
{
    if (IsHighContrast()) {
        CVzPaintManagerOffice2003::PaintRibbonPageBackground(dc, rect, pPage, lParam);
        return;
    }
    // Without a body skin the page's own background stays.
    if (m_bmpRibbonPageBody.IsEmpty() || ::IsRectEmpty(&rect) || !dc.RectVisible(&rect))
        return;
    CRect rc(rect);
    // Both conditions must hold, the theme's setting above 1 and a page font of Segoe UI. The skin
    // is then stretched one pixel past the bottom of the given area.
    if (m_nRibbonPageBodyFontTest > 1 && pPage && IsSegoeUi(pPage->GetButtonFont(true)))
        rc.bottom += 1;
    const SIZE size = m_bmpRibbonPageBody.GetSize();
    m_bmpRibbonPageBody.AlphaBlendNineParts(dc.m_hDC, rc, CRect(0, 0, size.cx, size.cy),
                                            m_rcRibbonPageBodyPadding, CVzBitmap::NinePartsStretch, true,
                                            false, 255);
}

void CVzPaintManagerOffice2007_R1::PaintRibbonPageBackground(CDC& dc, const RECT& rect, CVzRibbonPage* pPage,
                                                             LPARAM lParam)
{
    CVzPaintManagerOffice2007_Impl::PaintRibbonPageBackground(dc, rect, pPage, lParam);
    // The base method gives no sign of whether it drew, so its conditions are tested again before
    // anything is added on top.
    if (IsHighContrast() || m_bmpRibbonPageBody.IsEmpty() || !pPage || ::IsRectEmpty(&rect) ||
        !dc.RectVisible(&rect))
        return;
    // The body right of the last group shows an empty group, so the captions run on to the edge.
    CVzRibbonButtonGroup* pLast = nullptr;
    // The loop runs to the end on purpose: the last visible group in page order is wanted, and
    // hidden ones after it must not count.
    for (int i = 0; i < pPage->GetGroupCount(); ++i)
        if (CVzRibbonButtonGroup* pGroup = pPage->GetGroup(i); pGroup && pGroup->IsVisible())
            pLast = pGroup;
    const int nCaption = GetRibbonGroupCaptionHeight(pLast, lParam);
    if (!pLast || nCaption == 0)
        return;
    const CRect rcLast = pLast->GetRect();
    // From the last group's right edge to the page's, at the group's own height. A group ending at
    // 400 on a page ending at 900 leaves 500 pixels; one that reaches the edge leaves an empty
    // rectangle and nothing is drawn.
    const CRect rcFree(rcLast.right, rcLast.top, rect.right, rcLast.bottom);
    if (!rcFree.IsRectEmpty())
        PaintRibbonGroupSkin(dc, rcFree, m_arrBmpRibbonGroup[0], nCaption,
                             IsRibbonGroupCaptionAtTop(pLast, lParam));
}

// Draws body and caption separately from one bitmap, so a caption whose height differs from the
// skin's strip is stretched on its own and does not shift the body's edge.
void CVzPaintManagerOffice2007_Impl::PaintRibbonGroupSkin(CDC& dc, const RECT& rect, CVzBitmap& skin,
                                                          int nCaption, bool bCaptionAtTop)
{
    if (skin.IsEmpty() || ::IsRectEmpty(&rect))
        return;
    const CRect rc(rect);
    const SIZE size = skin.GetSize();
    const int nStrip = std::min(m_nRibbonCaptionStripHeight, int(size.cy));
    const CRect srcCaption =
        bCaptionAtTop ? CRect(0, 0, size.cx, nStrip) : CRect(0, size.cy - nStrip, size.cx, size.cy);
    const CRect srcBody =
        bCaptionAtTop ? CRect(0, nStrip, size.cx, size.cy) : CRect(0, 0, size.cx, size.cy - nStrip);
    // The target uses the laid-out caption height, the source above the skin's strip height; the
    // two need not be equal.
    const CRect rcCaption = bCaptionAtTop ? CRect(rc.left, rc.top, rc.right, rc.top + nCaption)
                                          : CRect(rc.left, rc.bottom - nCaption, rc.right, rc.bottom);
    const CRect rcBody = bCaptionAtTop ? CRect(rc.left, rcCaption.bottom, rc.right, rc.bottom)
                                       : CRect(rc.left, rc.top, rc.right, rcCaption.top);
    skin.AlphaBlendNineParts(dc.m_hDC, rcBody, srcBody, m_rcRibbonGroupPadding, CVzBitmap::NinePartsStretch,
                             true, false, 255);
    skin.AlphaBlendNineParts(dc.m_hDC, rcCaption, srcCaption, m_rcRibbonGroupPadding,
                             CVzBitmap::NinePartsStretch, true, false, 255);
}

void CVzPaintManagerOffice2007_Impl::PaintRibbonGroup(CDC& dc, const RECT& rect, CVzRibbonButtonGroup* pGroup,
                                                      LPARAM lParam)
{
    // Both resting skins are required even though a group needs only one at a time, so expanded
    // and collapsed groups of a ribbon do not mix the classic and the skinned look.
    if (IsHighContrast() || m_arrBmpRibbonGroup[0].IsEmpty() || m_arrBmpRibbonCollapsedGroup[0].IsEmpty()) {
        CVzPaintManagerOffice2003::PaintRibbonGroup(dc, rect, pGroup, lParam);
        return;
    }
    // A group inside another button draws nothing here.
    if (!pGroup || pGroup->GetParentButton() || ::IsRectEmpty(&rect) || !dc.RectVisible(&rect))
        return;
    CString strText = VzRibbonPaintText::Clean(pGroup->GetText());
    const bool bDropped = IsRibbonCaptionDropped(pGroup, lParam);
    // Emptying the text is enough to leave out the caption in both branches below; the expanded
    // branch also uses the flag to choose its skin area.
    if (bDropped)
        strText.Empty();
    const bool bEnabled = !pGroup->IsDisabled();
    // While a menu is being tracked, groups do not light up under the pointer, except those whose
    // bar is itself shown in a pop-up.
    const bool bHover =
        bEnabled && pGroup->IsHover() &&
        (!CVzToolControlBar::g_bMenuTracking || (pGroup->GetBar() && pGroup->GetBar()->IsHostedInPopup()));
    const CRect rc(rect);
    if (pGroup->IsCollapsed()) {
        // The first release lifts the text; the others give it more room below on larger screens.
        const bool bR1 = GetRibbonFamily() == kFamilyR1;
        const int nTextShift = bR1 ? -5 : 0;
        const int nTextBottomGrow = !bR1 && g_PaintManagerHolder.m_nDpiY > 96 ? 10 : 0;
        // The open state is tested first, so a group keeps its open look while its pop-up is
        // tracked, whatever the press and hover flags say.
        const int nState = CVzToolControlBar::g_pTrackingMenuButton == pGroup ? kCollapsedStateOpen
                           : bEnabled && pGroup->IsPressed()                  ? 2
                           : bHover                                           ? 1
                                                                              : 0;
        CVzBitmap& skin = m_arrBmpRibbonCollapsedGroup[nState];
        if (!skin.IsEmpty()) {
            const SIZE size = skin.GetSize();
            skin.AlphaBlendNineParts(dc.m_hDC, rc, CRect(0, 0, size.cx, size.cy),
                                     m_rcRibbonCollapsedGroupPadding, CVzBitmap::NinePartsStretch, true,
                                     false, 255);
        }
        // With an icon frame the icon and text are placed here and the method ends. Without one
        // the shared collapsed-group code places them, and gets the same shift and extra room.
        if (!m_bmpRibbonCollapsedIconFrame.IsEmpty()) {
            const SIZE frame = m_bmpRibbonCollapsedIconFrame.GetSize();
            const CRect rcFrame(
                CPoint(rc.left + (rc.Width() - frame.cx) / 2, rc.top + m_nRibbonCollapsedIconTop), frame);
            m_bmpRibbonCollapsedIconFrame.AlphaBlendTo(dc.m_hDC, rcFrame.left, rcFrame.top, frame.cx,
                                                       frame.cy, 0, 0, frame.cx, frame.cy, 255);
            if (CVzCmdIcon* pIcon = GetRibbonGroupCollapsedIcon(pGroup, lParam)) {
                const CSize icon = pIcon->GetSize();
                // Centred across the frame but 4 pixels above the middle: the 8 taken off before
                // halving puts a 16-pixel icon in a frame 32 high at 4 instead of 8.
                pIcon->PaintRect(this, dc.m_hDC,
                                 CRect(CPoint(rcFrame.left + (frame.cx - icon.cx) / 2,
                                              rcFrame.top + (frame.cy - icon.cy - 8) / 2),
                                       icon),
                                 0, 255);
            }
            if (!strText.IsEmpty()) {
                CFont* pOld = dc.SelectObject(&fontExtra2);
                const int nOldMode = dc.SetBkMode(TRANSPARENT);
                const COLORREF clrOld = dc.SetTextColor(m_clrRibbonButtonText);
                // The text starts 2 pixels below the frame. Above 96 DPI outside the first
                // release, the area reaches 10 pixels below the group to make room for taller
                // text.
                CRect rcText(rc.left, rcFrame.bottom + 2, rc.right, rc.bottom + nTextBottomGrow);
                rcText.OffsetRect(0, nTextShift);
                PaintRibbonButtonText(dc, strText, rcText, DT_CENTER, true, &m_bmpDropDownArrow, pGroup);
                dc.SetTextColor(clrOld);
                dc.SetBkMode(nOldMode);
                dc.SelectObject(pOld);
            }
            return;
        }
        PaintRibbonCollapsedGroupContent(dc, rc, pGroup, strText, m_clrRibbonButtonText, &m_bmpDropDownArrow,
                                         nTextShift, nTextBottomGrow, lParam);
        return;
    }
    CVzBitmap& skin = m_arrBmpRibbonGroup[bHover ? 1 : 0];
    const int nCaption = GetRibbonGroupCaptionHeight(pGroup, lParam);
    const bool bTop = IsRibbonGroupCaptionAtTop(pGroup, lParam);
    CRect rcCaption = rc;
    if (bTop)
        rcCaption.bottom = rc.top + nCaption;
    else
        rcCaption.top = rc.bottom - nCaption;
    // Without a caption only the skin's body part is used, set 2 pixels in on every side, so no
    // empty caption strip shows. An empty hover skin falls to the other branch, which draws
    // nothing, and a caption's text still follows.
    if (!skin.IsEmpty() && (bDropped || nCaption == 0)) {
        const SIZE size = skin.GetSize();
        const int nStrip = std::min(m_nRibbonCaptionStripHeight, int(size.cy));
        const CRect srcBody =
            bTop ? CRect(0, nStrip, size.cx, size.cy) : CRect(0, 0, size.cx, size.cy - nStrip);
        CRect rcAll = rc;
        rcAll.DeflateRect(2, 2);
        skin.AlphaBlendNineParts(dc.m_hDC, rcAll, srcBody, m_rcRibbonGroupPadding, CVzBitmap::NinePartsStretch,
                                 true, false, 255);
    } else {
        PaintRibbonGroupSkin(dc, rc, skin, nCaption, bTop);
    }
    if (strText.IsEmpty() || nCaption == 0)
        return;
    CRect rcText(rcCaption.left + m_rcRibbonGroupPadding.left, rcCaption.top + 2,
                 rcCaption.right - m_rcRibbonGroupPadding.right, rcCaption.bottom - 2);
    // A caption at the bottom has its text raised by one pixel; one at the top stays where it is.
    if (!bTop)
        rcText.OffsetRect(0, -1);
    CFont* pOld = dc.SelectObject(&fontExtra2);
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    // Read up front because the shadow is optional. With a shadow, the later SetTextColor would
    // return the shadow's colour and not the caller's.
    COLORREF clrOld = dc.GetTextColor();
    // The shadow goes first so that the caption text lies over it.
    if (m_clrRibbonCaptionShadow != kNoColor) {
        CRect rcShadow = rcText;
        rcShadow.OffsetRect(m_sizeRibbonCaptionShadowOffset);
        dc.SetTextColor(m_clrRibbonCaptionShadow);
        dc.DrawText(strText, &rcShadow, m_arrRibbonCaptionFormat[1]);
    }
    const CRect rcOwn = pGroup->GetCaptionTextRect();
    // The group may hold a narrower area for its caption text. It can only tighten the left and
    // right edges, never widen them, and an empty one is ignored.
    if (!rcOwn.IsRectEmpty()) {
        rcText.left = std::max(rcText.left, rcOwn.left);
        rcText.right = std::min(rcText.right, rcOwn.right);
    }
    dc.SetTextColor(m_clrRibbonCaptionText);
    dc.DrawText(strText, &rcText, m_arrRibbonCaptionFormat[0]);
    dc.SetTextColor(clrOld);
    dc.SetBkMode(nOldMode);
    dc.SelectObject(pOld);
}

// ---- File menu buttons ----

void VzOffice2007FileMenuButton::Paint(CVzPaintManagerOffice2007_Impl& theme, CDC& dc, const RECT& rect,
                                       const CString& strText, CVzCmdIcon* pIcon, bool bHover, bool bPushed)
{
    // The skin row of the state, drawn nine-part with padding 3 and no smoothing; the content 10 in.
    constexpr int kContentInset = 10, kTextGap = 3;
    // The icon's state numbers are not the skin's: hovered is 2 here and 1 in the row tables, so
    // the two must not be exchanged.
    constexpr int kIconRest = 0, kIconHover = 2, kIconPushed = 3;
    const int nFamily = theme.GetRibbonFamily();
    const int nState = bPushed ? kStatePushed : bHover ? kStateHover : kStateRest;
    CVzBitmap& skin = theme.m_arrBmpRibbonSmallButton[0];
    const int nFrame = theme.m_arrRibbonMetrics[0] > 0 ? theme.m_arrRibbonMetrics[0] : kSmallFrame;
    // In 2010 the resting row is -1, so a button at rest shows only its icon and text; the 2007
    // families draw row 0.
    const int nRow = kSmallRows[nFamily][nState];
    const SIZE sizeSkin = skin.GetSize();
    // These are DrawSkinRow's guards repeated, because that helper passes true for the last flag
    // and this call passes false.
    if (nRow >= 0 && !skin.IsEmpty() && (nRow + 1) * nFrame <= sizeSkin.cy)
        skin.AlphaBlendNineParts(dc.m_hDC, rect, CRect(0, nRow * nFrame, sizeSkin.cx, (nRow + 1) * nFrame),
                                 kButtonPadding, CVzBitmap::NinePartsStretch, true, false);
    CRect rcContent(rect);
    rcContent.DeflateRect(kContentInset, 0);
    if (pIcon && !pIcon->IsEmpty()) {
        const SIZE size = pIcon->GetSize();
        pIcon->Paint(&theme, dc.m_hDC, rcContent.left, rcContent.top + (rcContent.Height() - size.cy) / 2, size.cx,
                     size.cy, bPushed ? kIconPushed : bHover ? kIconHover : kIconRest);
        // With the button's left edge at 0 and a 16-pixel icon, the text starts at 10 + 16 + 3 =
        // 29. Without an icon it starts at 10.
        rcContent.left += size.cx + kTextGap;
    }
    // The font has to be selected before the text is measured, or the height would belong to
    // whatever font the caller left in the device context.
    CFont* pOldFont = dc.SelectObject(&theme.fontExtra1);
    const COLORREF clrOld = dc.SetTextColor(theme.m_clrRibbonCollapsedGroupText);
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    CRect rcText(0, 0, 0, 0);
    // DT_CALCRECT only measures and draws nothing; the height it gives centres the line below.
    dc.DrawText(strText, &rcText, DT_SINGLELINE | DT_CALCRECT);
    rcContent.top += (rcContent.Height() - rcText.Height()) / 2;
    rcContent.bottom = rcContent.top + rcText.Height();
    // No arrow is asked for, so the null arrow stays null and the theme does not put in its own.
    theme.PaintRibbonButtonText(dc, strText, rcContent, DT_SINGLELINE, false, nullptr, nullptr);
    dc.SetBkMode(nOldMode);
    dc.SetTextColor(clrOld);
    // The caller's font goes back so that the theme's font does not stay selected in the device
    // context.
    dc.SelectObject(pOldFont);
}
