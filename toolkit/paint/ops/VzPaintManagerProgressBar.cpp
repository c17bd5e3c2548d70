// Progress bars: the classic themes leave the bar to the control; the visual-styles theme draws the
// track and the chunks of the filled part (or of the endless block) through "PROGRESS".
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/VzPaintRecords.h"

#include <vsstyle.h>
#include <vssym32.h>

#include <algorithm>

namespace {

// The chunks stand this far inside the filled part when the style gives their sizes, and are clipped
// this far inside it.
constexpr int kChunkAreaInset = 2, kChunkClipInset = 4;

// The filled part (or the endless block) of the bar, measured from its start: the left, or the bottom.
RECT FilledPart(const CVzPaintManager::ProgressBarPaintData& data)
{
    const RECT& r = data.m_rcClient;
    const bool horz = data.m_bHorizontal;
    int length = horz ? r.right - r.left : r.bottom - r.top;
    int from = 0, extent = 0;
    if (data.m_bEndless) {
        // Whole blocks: the length is a multiple of the bar's thickness.
        const int thickness = std::max<int>(1, horz ? r.bottom - r.top : r.right - r.left);
        length = std::max(thickness, length / thickness * thickness);
        extent = data.m_nEndlessDenominator > 0
                     ? ::MulDiv(length, data.m_nEndlessNumerator, data.m_nEndlessDenominator)
                     : 0;
        from = data.m_nRange > 0 ? ::MulDiv(length - extent, data.m_nPos, data.m_nRange) : 0;
    } else if (data.m_nRange > 0)
        extent = std::clamp(::MulDiv(length, data.m_nPos, data.m_nRange), 0, length);
    return horz ? RECT{r.left + from, r.top, r.left + from + extent, r.bottom}
                : RECT{r.left, r.bottom - from - extent, r.right, r.bottom - from};
}

} // namespace

bool CVzPaintManager::PaintProgressBar(CDC& dc, ProgressBarPaintData& data)
{
    return false;
}

bool CVzPaintManagerNativeXP::PaintProgressBar(CDC& dc, ProgressBarPaintData& data)
{
    CVzUxTheme& uxTheme = g_PaintManagerHolder.m_uxTheme;
    if (!uxTheme.IsControlsThemed(false) || !uxTheme.OpenThemeForWindow(::GetDesktopWindow(), L"PROGRESS"))
        return false;
    const bool horz = data.m_bHorizontal;
    if (SUCCEEDED(uxTheme.DrawThemeBackground(dc.m_hDC, horz ? PP_BAR : PP_BARVERT, 0, &data.m_rcClient, nullptr))) {
        const RECT filled = FilledPart(data);
        const int chunkPart = horz ? PP_CHUNK : PP_CHUNKVERT;
        int chunk = 0, space = 0;
        const bool sized = SUCCEEDED(uxTheme.GetThemeMetric(dc.m_hDC, chunkPart, 0, TMT_PROGRESSCHUNKSIZE, &chunk)) &&
                           SUCCEEDED(uxTheme.GetThemeMetric(dc.m_hDC, chunkPart, 0, TMT_PROGRESSSPACESIZE, &space));
        RECT area = filled, clip = filled;
        ::InflateRect(&clip, -kChunkClipInset, -kChunkClipInset);
        if (::IsRectEmpty(&filled)) {
            // Nothing filled yet: the track alone.
        } else if (sized && chunk > 0) {
            ::InflateRect(&area, -kChunkAreaInset, -kChunkAreaInset);
            for (int offset = 0;; offset += chunk + space) {
                const RECT piece = horz ? RECT{area.left + offset, area.top, area.left + offset + chunk, area.bottom}
                                        : RECT{area.left, area.bottom - offset - chunk, area.right, area.bottom - offset};
                if (FAILED(uxTheme.DrawThemeBackground(dc.m_hDC, chunkPart, 0, &piece, &clip)))
                    break;
                if (horz ? piece.right > area.right : piece.top < area.top)
                    break;
            }
        } else {
            // A style without chunk sizes gets one chunk over the filled part instead of endless zero-wide ones.
            uxTheme.DrawThemeBackground(dc.m_hDC, chunkPart, 0, &filled, &filled);
        }
    }
    uxTheme.CloseCurrentTheme(false);
    return true;
}
