// The archive form of a CVzBitmap: a 32-bit word (1 empty, 0 an image follows), then a complete
// BMP file, RLE8-encoded for 8-bit images.
#include "toolkit/core/images/VzBitmap.h"
#include "toolkit/core/images/VzBmpFormat.h"

namespace {

constexpr DWORD kArchiveEmptyImage = 1;
constexpr DWORD kArchiveImageFollows = 0;

} // namespace

void CVzBitmap::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        if (IsEmpty()) {
            archive << kArchiveEmptyImage;
            return;
        }
        MakeStraightAlpha();
        archive << kArchiveImageFollows;
        WriteBmpToArchive(m_pImage, archive, true, true);
        return;
    }
    Empty();
    DWORD marker = 0;
    archive >> marker;
    if (marker & kArchiveEmptyImage)
        return;
    ReplaceImageBlock(ReadBmpFromArchive(archive, true, false));
    OnContentChanged();
}
