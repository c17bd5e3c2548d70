// The Windows BMP format for image blocks: a reader (1/4/8/16/24/32 bits per pixel, RLE8, RLE4,
// bit fields, top-down rows, info headers of 12, 40, 52, 56, 108 and 124 bytes) and a writer
// (RLE8 for 8-bit images on request, bit fields for 16-bit ones). Bytes travel through the small
// source and sink interfaces below; the archive functions bind them to the framework's CArchive.
#pragma once

#include "framework/include/afx.h"

#include "toolkit/core/images/VzImageBlock.h"

class CVzBmpSource
{
public:
    // Delivers up to count bytes; fewer (0 at the end) when the data runs out.
    virtual UINT Read(void* buffer, UINT count) = 0;
    // False when the data is known to end before count more bytes: the pixels a header claims are
    // not allocated for on its word alone.
    virtual bool CanHold(DWORD count) { return true; }

protected:
    ~CVzBmpSource() = default;
};

class CVzBmpSink
{
public:
    virtual void Write(const void* buffer, UINT count) = 0;

protected:
    ~CVzBmpSink() = default;
};

// The most pixels a run-length BMP may declare: 4096 x 2048, above any screen the program draws on
// (a 4K screen has 8 294 400), 32 MB once made 32-bit. A few hundred bytes of RLE can declare far
// more, so the header's word alone is never taken for what to allocate and convert; uncompressed
// pixels must all be in the data.
constexpr std::uint64_t kMaxBmpPixels = 4096u * 2048u;

// Why a BMP could not be read.
enum class VzBmpReadError
{
    None,
    Truncated,         // the data ends before the headers, palette or pixels do
    NotBmp,            // the file header does not start with "BM"
    BadHeader,         // impossible header size, width, height or pixel offset
    UnsupportedFormat, // a depth or compression this reader does not know
    TooLarge,          // RLE with more pixels than kMaxBmpPixels, or larger than an image block may be
    OutOfMemory,
};

// Reads one BMP image; null (and the reason in error, when given) on failure. The file header is
// skipped with noFileHeader (resources start with the info header).
BITMAPINFOHEADER* ReadBmp(CVzBmpSource& source, bool noFileHeader, VzBmpReadError* error = nullptr);
// Writes a complete BMP file. False when memory for the encoding runs out; the sink's exceptions
// pass through.
bool WriteBmp(const BITMAPINFOHEADER* image, CVzBmpSink& sink, bool rle8);

BITMAPINFOHEADER* ReadBmpFromArchive(CArchive& archive, bool throwOnFailure, bool noFileHeader);
bool WriteBmpToArchive(const BITMAPINFOHEADER* image, CArchive& archive, bool throwOnFailure, bool rle8);
