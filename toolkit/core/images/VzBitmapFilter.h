// CVzBitmap::Filter: one of the thirteen reconstruction filters used by CVzBitmap::Resample,
// with its support width and up to ten parameters (Bicubic keeps Mitchell-Netravali b, c and
// the polynomial coefficients derived from them).
#pragma once

class CVzBitmap::Filter
{
public:
    enum Type
    {
        Box,
        Linear,
        Bilinear,
        Hermite,
        Sinc,
        CatmullRom,
        BSpline,
        Blackman,
        Lanczos,
        Quadratic,
        Gaussian,
        Hamming,
        Bicubic,
        TypeCount
    };
    static constexpr int kParameterCount = 10;

    explicit Filter(int type = Box, const double* parameters = nullptr, int parameterCount = 0);
    virtual ~Filter() = default;

    virtual double KernelValue(double x) const;
    virtual int GetType() const;
    virtual void SetType(int type);
    virtual double GetWidth() const;
    virtual void SetWidth(double width);
    virtual void ResetWidth();
    virtual bool HasAdjustableWidth() const;
    virtual int GetParameterCount() const;
    virtual double GetParameter(int index) const;
    virtual void SetParameter(int index, double value);
    virtual LPCWSTR GetName() const;

private:
    int m_type;
    double m_width = 0;
    double m_parameters[kParameterCount] = {};
};

LPCWSTR ResamplingFilterName(int type);
double DefaultFilterWidth(int type);
bool FilterHasAdjustableWidth(int type);

// One destination index's source window and its weights.
struct ResampleWeights
{
    int first = 0;
    int last = -1;
    double* weights = nullptr; // last - first + 1 entries
};

// The weights of every destination index for one pass; empty when memory ran out.
class ResampleWeightTable
{
public:
    ResampleWeightTable(const CVzBitmap::Filter& filter, int destinationLength, int sourceLength);
    ResampleWeightTable(const ResampleWeightTable&) = delete;
    ResampleWeightTable& operator=(const ResampleWeightTable&) = delete;
    ~ResampleWeightTable();

    bool IsEmpty() const { return m_entries == nullptr; }
    int GetLength() const { return m_length; }
    const ResampleWeights& operator[](int index) const { return m_entries[index]; }

private:
    int m_length = 0;
    ResampleWeights* m_entries = nullptr;
    double* m_weights = nullptr;
};

// Resamples a block of 16, 24 or 32 bits per pixel into a new block (same depth, masks and flags);
// null when memory runs out. With alpha weighting a 32-bit block with an alpha mask has its colours
// weighted by their alpha, so transparent pixels do not bleed into their neighbours.
BITMAPINFOHEADER* ResampleImageBlock(const BITMAPINFOHEADER* image, int width, int height,
                                     const CVzBitmap::Filter& filter, bool alphaWeighting);
// One pass each; false when the weight table could not be made.
bool ResampleHorizontal(const BITMAPINFOHEADER* source, int sourceWidth, BITMAPINFOHEADER* destination,
                        int destinationWidth, int height, const CVzBitmap::Filter& filter,
                        bool alphaWeighting);
bool ResampleVertical(const BITMAPINFOHEADER* source, int sourceHeight, BITMAPINFOHEADER* destination,
                      int destinationHeight, int width, const CVzBitmap::Filter& filter, bool alphaWeighting);
