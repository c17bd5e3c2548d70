// Scroll bars: every theme paints a bar through its record; the skinned themes measure zoom sliders
// from their slider skins and hand out the skin a bar is drawn with.
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_Impl.h"
#include "toolkit/paint/skins/VzPaintScrollBarData.h"
#include "toolkit/grid/scroll/VzScrollBar.h"

// Scroll bar painting here has two stages: the theme answers questions about size and skin, and
// the bar's own record does the drawing. The base theme reports no metrics and no skin, and hands
// the device context and itself to the record. The skinned theme overrides both questions,
// answering the size question for zoom sliders alone and choosing a skin by kind, side and
// orientation of the bar. In high contrast it answers like the base theme.
bool CVzPaintManager::GetScrollBarMetrics(int*, int*, int*, int*, int*, int*, CObject*, LPARAM)
{
    return false;
}

void CVzPaintManager::PaintScrollBar(CDC& dc, PAINTSCROLLBARDATA& data)
{
    data.Paint(dc.m_hDC, *this);
}

const CVzPaintManager::SCROLLBARSKINDATA* CVzPaintManager::GetScrollBarSkin(bool, CObject*, LPARAM, bool)
{
    return nullptr;
}

bool CVzPaintManagerOffice2007_Impl::GetScrollBarMetrics(int* pnButtonHeight, int* pnButtonWidth,
                                                         int* pnButtonImageWidth, int* pnButtonImageHeight,
                                                         int* pnThumbImageWidth, int* pnThumbImageHeight,
                                                         CObject* pSource, LPARAM)
{
    if (IsHighContrast() || !pSource || !pSource->IsKindOf(RUNTIME_CLASS(CVzZoomScrollBar)))
        return false;
    // The top-side skin supplies the sizes whatever the slider's orientation, which is not
    // consulted here.
    const SkinData& skin = m_arrZoomSliderSkins[SliderTop];
    const SIZE button = skin.GetPart(SkinData::StateOtherHot, SkinData::PartSecondButton).GetSize();
    const SIZE thumb = skin.GetPart(SkinData::StateOtherHot, SkinData::PartThumb).GetSize();
    // The buttons get a pixel of room on each side of their image.
    const struct
    {
        int* pValue;
        LONG nImageSize;
        int nRoom;
    } answers[] = {{pnButtonHeight, button.cy, 2},    {pnButtonWidth, button.cx, 2},
                   {pnButtonImageWidth, button.cx, 0}, {pnButtonImageHeight, button.cy, 0},
                   {pnThumbImageWidth, thumb.cx, 0},   {pnThumbImageHeight, thumb.cy, 0}};
    bool asked = false;
    for (const auto& answer : answers) {
        // A null pointer means the caller does not want that value.
        if (!answer.pValue)
            continue;
        // An image without extent ends the query; outputs earlier in the table may already be
        // written, so false does not mean they are unchanged.
        if (answer.nImageSize < 1)
            return false;
        *answer.pValue = int(answer.nImageSize) + answer.nRoom;
        asked = true;
    }
    // Still false when the caller passed nothing but null pointers.
    return asked;
}

const CVzPaintManager::SCROLLBARSKINDATA* CVzPaintManagerOffice2007_Impl::GetScrollBarSkin(bool bHorizontal,
                                                                                           CObject* pSource,
                                                                                           LPARAM,
                                                                                           bool bSkinVariant)
{
    if (IsHighContrast())
        return nullptr;
    const SkinData* pSkin = nullptr;
    if (pSource && pSource->IsKindOf(RUNTIME_CLASS(CVzZoomScrollBar))) {
        const int nSide = static_cast<CVzZoomScrollBar*>(pSource)->GetOrientation();
        // An orientation outside the slider sides must not index the array, so bHorizontal picks
        // the top or left skin instead.
        pSkin = nSide >= SliderTop && nSide < SliderSideCount ? &m_arrZoomSliderSkins[nSide]
                                                              : &m_arrZoomSliderSkins[bHorizontal ? SliderTop : SliderLeft];
    } else if (bHorizontal) {
        pSkin = &m_arrScrollBarSkins[bSkinVariant ? ScrollBarHorizontal1 : ScrollBarHorizontal2];
    } else {
        pSkin = &m_arrScrollBarSkins[bSkinVariant ? ScrollBarVertical1 : ScrollBarVertical2];
    }
    // A variant without the images of this skin would paint an invisible bar: it is drawn unskinned.
    if (pSkin->m_bmpTrack.IsEmpty() && pSkin->GetPart(SkinData::StateOtherHot, SkinData::PartThumb).IsEmpty())
        return nullptr;
    // The pointer refers to an element the theme holds; the caller must not free it.
    return pSkin;
}
