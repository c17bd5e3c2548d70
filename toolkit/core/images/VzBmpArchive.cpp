// The BMP reader and writer bound to the framework's archives.
#include "toolkit/core/images/VzBmpFormat.h"
#include "toolkit/core/images/VzBitmapFailure.h"

namespace {

// Adapts CArchive to the source and sink interfaces of the BMP code and turns its outcomes into
// the toolkit's failure reporting. Adapters hold only a reference, so the archive must outlive
// them. Null or false results and framework exceptions both end in ImageFailure, which is told
// whether to throw.
class ArchiveSource : public CVzBmpSource
{
public:
    explicit ArchiveSource(CArchive& archive) : m_archive(archive) {}
    UINT Read(void* buffer, UINT count) override { return m_archive.Read(buffer, count); }
    bool CanHold(DWORD count) override
    {
        try {
            // A refused count is signalled by an exception; turned into false, it makes ReadBmp
            // stop before allocating the pixels.
            m_archive.CheckLoadCount(count);
            return true;
        } catch (CArchiveException* caught) {
            // Framework exceptions caught by pointer must be released by whoever swallows them.
            caught->Delete();
            return false;
        }
    }

private:
    CArchive& m_archive;
};

class ArchiveSink : public CVzBmpSink
{
public:
    explicit ArchiveSink(CArchive& archive) : m_archive(archive) {}
    void Write(const void* buffer, UINT count) override { m_archive.Write(buffer, count); }

private:
    CArchive& m_archive;
};

} // namespace

BITMAPINFOHEADER* ReadBmpFromArchive(CArchive& archive, bool throwOnFailure, bool noFileHeader)
{
    try {
        ArchiveSource source(archive);
        BITMAPINFOHEADER* image = ReadBmp(source, noFileHeader);
        if (!image)
            ImageFailure(throwOnFailure);
        return image;
    } catch (CException* caught) {
        ImageFailure(caught, throwOnFailure);
        return nullptr;
    }
}

bool WriteBmpToArchive(const BITMAPINFOHEADER* image, CArchive& archive, bool throwOnFailure, bool rle8)
{
    try {
        ArchiveSink sink(archive);
        // WriteBmp returns false only when encoding runs out of memory; archive errors arrive as
        // exceptions below.
        return WriteBmp(image, sink, rle8) || ImageFailure(throwOnFailure);
    } catch (CException* caught) {
        return ImageFailure(caught, throwOnFailure);
    }
}
