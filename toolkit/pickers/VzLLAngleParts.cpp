// The part accessors over the split of VzLLAngles: one template per part, instantiated for the two
// kinds of angle.
#include "toolkit/pickers/VzLLAngleParts.h"

#include "toolkit/pickers/VzLLAngles.h"

namespace VzLL {

namespace {

struct Latitude
{
    static AngleParts Split(double dValue) { return SplitLatitudeSeconds(dValue); }
    static double Normalize(double dValue, bool bLowerExclusive)
    {
        return NormalizeLatitudeSeconds(dValue, bLowerExclusive);
    }
};

struct Longitude
{
    static AngleParts Split(double dValue) { return SplitLongitudeSeconds(dValue); }
    static double Normalize(double dValue, bool bLowerExclusive)
    {
        return NormalizeLongitudeSeconds(dValue, bLowerExclusive);
    }
};

template <class Kind, class Part> Part SetPart(double& dValue, Part AngleParts::*pPart, Part newPart, bool bNormalize,
                                               bool bLowerExclusive)
{
    AngleParts parts = Kind::Split(dValue);
    const Part oldPart = parts.*pPart;
    if (oldPart == newPart)
        return oldPart;
    // The split counts zero as southern or western; rebuilt from it, a zero value would turn negative.
    parts.nSign = dValue < 0 ? -1 : 1;
    parts.*pPart = newPart;
    dValue = MakeSeconds(parts);
    if (bNormalize)
        dValue = Kind::Normalize(dValue, bLowerExclusive);
    return oldPart;
}

} // namespace

int GetLatitudeSign(double dValue)
{
    return SplitLatitudeSeconds(dValue).nSign;
}

int GetLatitudeDegrees(double dValue)
{
    return SplitLatitudeSeconds(dValue).nDegrees;
}

int GetLatitudeMinutes(double dValue)
{
    return SplitLatitudeSeconds(dValue).nMinutes;
}

int GetLatitudeSecondsPart(double dValue)
{
    return SplitLatitudeSeconds(dValue).nSeconds;
}

double GetLatitudeFraction(double dValue)
{
    return SplitLatitudeSeconds(dValue).dFraction;
}

int GetLongitudeSign(double dValue)
{
    return SplitLongitudeSeconds(dValue).nSign;
}

int GetLongitudeDegrees(double dValue)
{
    return SplitLongitudeSeconds(dValue).nDegrees;
}

int GetLongitudeMinutes(double dValue)
{
    return SplitLongitudeSeconds(dValue).nMinutes;
}

int GetLongitudeSecondsPart(double dValue)
{
    return SplitLongitudeSeconds(dValue).nSeconds;
}

double GetLongitudeFraction(double dValue)
{
    return SplitLongitudeSeconds(dValue).dFraction;
}

int SetLatitudeDegrees(double& dValue, int nDegrees, bool bNormalize, bool bLowerExclusive)
{
    return SetPart<Latitude>(dValue, &AngleParts::nDegrees, nDegrees, bNormalize, bLowerExclusive);
}

int SetLatitudeMinutes(double& dValue, int nMinutes, bool bNormalize, bool bLowerExclusive)
{
    return SetPart<Latitude>(dValue, &AngleParts::nMinutes, nMinutes, bNormalize, bLowerExclusive);
}

int SetLatitudeSecondsPart(double& dValue, int nSeconds, bool bNormalize, bool bLowerExclusive)
{
    return SetPart<Latitude>(dValue, &AngleParts::nSeconds, nSeconds, bNormalize, bLowerExclusive);
}

double SetLatitudeFraction(double& dValue, double dFraction, bool bNormalize, bool bLowerExclusive)
{
    return SetPart<Latitude>(dValue, &AngleParts::dFraction, dFraction, bNormalize, bLowerExclusive);
}

int SetLongitudeDegrees(double& dValue, int nDegrees, bool bNormalize, bool bLowerExclusive)
{
    return SetPart<Longitude>(dValue, &AngleParts::nDegrees, nDegrees, bNormalize, bLowerExclusive);
}

int SetLongitudeMinutes(double& dValue, int nMinutes, bool bNormalize, bool bLowerExclusive)
{
    return SetPart<Longitude>(dValue, &AngleParts::nMinutes, nMinutes, bNormalize, bLowerExclusive);
}

int SetLongitudeSecondsPart(double& dValue, int nSeconds, bool bNormalize, bool bLowerExclusive)
{
    return SetPart<Longitude>(dValue, &AngleParts::nSeconds, nSeconds, bNormalize, bLowerExclusive);
}

double SetLongitudeFraction(double& dValue, double dFraction, bool bNormalize, bool bLowerExclusive)
{
    return SetPart<Longitude>(dValue, &AngleParts::dFraction, dFraction, bNormalize, bLowerExclusive);
}

} // namespace VzLL
