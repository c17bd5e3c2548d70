// The part accessors over the split of VzLLAngles: one template per part, instantiated for the two
// kinds of angle.
#include "toolkit/pickers/VzLLAngleParts.h"

#include "toolkit/pickers/VzLLAngles.h"

namespace VzLL {

namespace {

// Reads and replaces single parts of an angle by splitting the whole value, and for a change by
// building it again from the altered parts. Latitude and Longitude give the shared SetPart
// template the same pair of static functions, so one body serves both kinds, while the getters
// call the split functions directly. No state is kept between calls: each call starts from the
// arc-seconds it is given.
struct Latitude
{
    // The split's default arguments apply, so the value is not normalised first. Degrees beyond
    // the range wrap at 91 instead: a latitude of 92 degrees splits into 1 degree.
    static AngleParts Split(double dValue) { return SplitLatitudeSeconds(dValue); }
    static double Make(const AngleParts& parts, bool bNormalize, bool bLowerExclusive)
    {
        return MakeLatitudeSeconds(parts, bNormalize, bLowerExclusive);
    }
};

struct Longitude
{
    static AngleParts Split(double dValue) { return SplitLongitudeSeconds(dValue); }
    static double Make(const AngleParts& parts, bool bNormalize, bool bLowerExclusive)
    {
        return MakeLongitudeSeconds(parts, bNormalize, bLowerExclusive);
    }
};

// Part is deduced from both the member pointer and the new value, so the two must agree: int for
// degrees, minutes and seconds, double for the fraction. An int passed for the fraction would not
// compile.
template <class Kind, class Part> Part SetPart(double& dValue, Part AngleParts::*pPart, Part newPart, bool bNormalize,
                                               bool bLowerExclusive)
{
    AngleParts parts = Kind::Split(dValue);
    const Part oldPart = parts.*pPart;
    // This exit comes before Make, so an unchanged part also means no normalising, even with
    // bNormalize set. The fraction is compared exactly, so a tiny difference counts as a change.
    if (oldPart == newPart)
        return oldPart;
    // The split's sign is kept: zero counts as southern or western, as its text shows it.
    parts.*pPart = newPart;
    // The new part is not range-checked; an excess simply carries over in the sum. For 36930.5 (10
    // degrees, 15 minutes, 30.5 seconds), minutes set to 20 give 37230.5 and return 15, while
    // minutes set to 75 give 40530.5, which splits into 11 degrees and 15 minutes.
    dValue = Kind::Make(parts, bNormalize, bLowerExclusive);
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

// On a value of 0 the split's sign is -1, so setting 5 degrees gives -18000, a southern latitude.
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
