/*
 * Settles the list size in two stages: an answer from the customize site ends the calculation,
 * otherwise the request's texts, style and limits decide it. No state is kept between calls, and
 * text is measured through the request's callback.
 */
#include "toolkit/bars/commandbars/buttons/VzTextListSize.h"

#include <algorithm>

#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/customize/VzCustomizeSite.h"

namespace {
LPCTSTR const kEmptyTextSample = _T("AaWwPpQqRrWwZz");
constexpr int kWidthOfEntries = -1, kWidthOfField = -2;
constexpr SIZE kSizeWithoutTexts = {150, 100};
} // namespace

CSize VzCalcTextListSize(CVzCustomizeSite* pSite, CVzBarButton& button, const VzTextListSizeRequest& request)
{
    if (pSite) {
        SIZE sizeSite = {0, 0};
        pSite->QueryFieldSizeB(sizeSite, &button, button.GetCmdNode());
        if (sizeSite.cx > 0 && sizeSite.cy > 0)
            return CSize(sizeSite);
    }
    // pTexts must be set by now, while measure is called only for a list with strings and at least
    // one entry.
    const CStringArray& texts = *request.pTexts;
    if (!(request.dwListStyle & LBS_HASSTRINGS) || texts.IsEmpty())
        return CSize(request.nWidth > 0 ? request.nWidth : kSizeWithoutTexts.cx,
                     request.nMaxHeight > 0 ? request.nMaxHeight : kSizeWithoutTexts.cy);
    const bool bOwnerDraw = (request.dwListStyle & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
    const CSize margins = bOwnerDraw ? request.itemMargins : CSize(0, 0);
    int nWidest = 0, nHeight = 2;
    for (INT_PTR i = 0; i < texts.GetSize(); ++i) {
        // The sample gives an empty entry a line's height, and its width counts towards the widest
        // entry too.
        const CSize sizeLine = request.measure(texts[i].IsEmpty() ? kEmptyTextSample : LPCTSTR(texts[i]));
        nWidest = std::max<int>(nWidest, sizeLine.cx + 2 * margins.cx);
        nHeight += sizeLine.cy + 2 * margins.cy;
    }
    const int cxFrame = ::GetSystemMetrics(SM_CXFRAME);
    CSize size(request.nWidth == kWidthOfEntries ? nWidest + 2 * cxFrame : std::max(request.nWidth, 0), nHeight);
    const bool bCut = size.cy > request.nMaxHeight;
    if (bCut)
        size.cy = request.nMaxHeight;
    // With a widest entry of 120, a frame of 4 and an extent of 17, the width is 128, or 149 when
    // the list scrolls.
    if (request.nWidth == kWidthOfEntries && (bCut || (request.dwListStyle & LBS_DISABLENOSCROLL)))
        size.cx += cxFrame + request.nScrollExtent;
    // The scroll extent is added here whether or not the height was cut.
    if (request.nWidth == kWidthOfField && request.nFieldWidth >= 0)
        size.cx = request.nFieldWidth + request.nScrollExtent;
    return size;
}
