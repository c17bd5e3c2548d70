// Date and span arithmetic shared by the date-time and duration cells: statuses, the span range,
// linear day steps across the OLE date's negative days, whole seconds and picture editing.
#pragma once

#include "framework/include/afx.h"

#include <oleauto.h>

enum VzDateStatus : DWORD { kVzDateValid = 0, kVzDateInvalid = 1, kVzDateNull = 2 };

// The span range in days, as OLE spans allow.
constexpr double kVzLargestSpanDays = 3615897.0;
constexpr double kVzSecondsPerDay = 86400.0;

bool VzIsSpanInRange(double dDays);
// The date one day later or earlier; negative dates count their time of day backwards, so they are
// made linear around the step.
DATE VzStepDate(DATE date, bool bUp);
// Whole seconds of a span in days, rounded half away from zero.
LONGLONG VzSpanSeconds(double dDays);
// A value by its status: the valid value as the given type (VT_DATE or VT_R8), VT_ERROR 0 for an
// invalid one, VT_EMPTY for none.
void VzSetStatusVariant(VARIANT& value, VzDateStatus status, VARTYPE vt, double dValue);
// The picture with its fields replaced by hand, for when the locale cannot format the date.
CString VzFormatDateByHand(const CString& strPicture, const SYSTEMTIME& time);
