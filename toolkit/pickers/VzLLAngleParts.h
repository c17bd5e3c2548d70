// One part of a latitude or longitude (sign, degrees, minutes, whole seconds, fraction of a second),
// read from or written into a value of arc-seconds. Code that edits a position part by part uses them.
#pragma once

namespace VzLL {

int GetLatitudeSign(double dValue);
int GetLatitudeDegrees(double dValue);
int GetLatitudeMinutes(double dValue);
int GetLatitudeSecondsPart(double dValue);
double GetLatitudeFraction(double dValue);
int GetLongitudeSign(double dValue);
int GetLongitudeDegrees(double dValue);
int GetLongitudeMinutes(double dValue);
int GetLongitudeSecondsPart(double dValue);
double GetLongitudeFraction(double dValue);

// Each replaces one part of dValue, keeping the others and the sign, normalises the result when asked
// and returns the part it had; a part that already has the new value leaves dValue untouched.
int SetLatitudeDegrees(double& dValue, int nDegrees, bool bNormalize, bool bLowerExclusive);
int SetLatitudeMinutes(double& dValue, int nMinutes, bool bNormalize, bool bLowerExclusive);
int SetLatitudeSecondsPart(double& dValue, int nSeconds, bool bNormalize, bool bLowerExclusive);
double SetLatitudeFraction(double& dValue, double dFraction, bool bNormalize, bool bLowerExclusive);
int SetLongitudeDegrees(double& dValue, int nDegrees, bool bNormalize, bool bLowerExclusive);
int SetLongitudeMinutes(double& dValue, int nMinutes, bool bNormalize, bool bLowerExclusive);
int SetLongitudeSecondsPart(double& dValue, int nSeconds, bool bNormalize, bool bLowerExclusive);
double SetLongitudeFraction(double& dValue, double dFraction, bool bNormalize, bool bLowerExclusive);

} // namespace VzLL
