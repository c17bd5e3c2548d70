// The names of the meter's display values, variables and value groups that the meter functions
// address, one constant each. Numbered names are printf patterns filled by NumberedName with the
// zero-based numbers plus one.
#pragma once

#include "framework/include/afx.h"

namespace MeterValueNames {

// CO2 and temperature calibration.
inline constexpr const wchar_t* kCO2Value = L"CO2_Value";
inline constexpr const wchar_t* kCO2Override = L"CO2_Override";
inline constexpr const wchar_t* kCO2Oos = L"CO2_OOS";
inline constexpr const wchar_t* kTempValue = L"Temp_Value";
inline constexpr const wchar_t* kTempOverride = L"Temp_Override";
inline constexpr const wchar_t* kTempOos = L"Temp_OOS";

// ABC and FRAC.
inline constexpr const wchar_t* kAbcTarget = L"ABC_Target";
inline constexpr const wchar_t* kAbcPeriod = L"ABC_Period";
inline constexpr const wchar_t* kAbcTime = L"ABC_Time";
inline constexpr const wchar_t* kAbcEnable = L"ABC_Enable";
inline constexpr const wchar_t* kFracValue = L"FRAC_Val";
inline constexpr const wchar_t* kFracMode = L"FRAC_Mode";
inline constexpr const wchar_t* kNoStaticFrac = L"no_static_frac";
inline constexpr const wchar_t* kFracStatic = L"FRAC_Static";

// Outputs: per channel, per channel and source, and the input values.
inline constexpr const wchar_t* kOutDescription = L"Out%d_Description";
inline constexpr const wchar_t* kOutValue = L"Out%d_Value";
inline constexpr const wchar_t* kOutPercent = L"Out%d_Percent";
inline constexpr const wchar_t* kOutOverride = L"Out%d_Override";
inline constexpr const wchar_t* kOutModeMask = L"Out%d_ModeMask";
inline constexpr const wchar_t* kOutErrInd = L"Out%d_ErrInd";
inline constexpr const wchar_t* kOutMode = L"Out%d_Mode";
inline constexpr const wchar_t* kOutSrc = L"Out%d_Src";
inline constexpr const wchar_t* kOutInput = L"OutN_%d_Input";
inline constexpr const wchar_t* kOutSrcName = L"Out%d_%d_SrcName";
inline constexpr const wchar_t* kOutMin = L"Out%d_Min";
inline constexpr const wchar_t* kOutMax = L"Out%d_Max";
inline constexpr const wchar_t* kOutCanSpec = L"Out%d_CanSpec";
inline constexpr const wchar_t* kOutSpec = L"Out%d_Spec";
inline constexpr const wchar_t* kOutLow = L"Out%d_%d_Low";
inline constexpr const wchar_t* kOutHigh = L"Out%d_%d_High";

// Miscellaneous parameters.
inline constexpr const wchar_t* kMiscDescription = L"Misc%d_Description";
inline constexpr const wchar_t* kMiscText = L"Misc%d_Text";
inline constexpr const wchar_t* kMiscType = L"Misc%d_Type";
inline constexpr const wchar_t* kMiscValue = L"Misc%d_Value";
inline constexpr const wchar_t* kMiscDetails = L"Misc%d_Details";

// Identity.
inline constexpr const wchar_t* kVendorName = L"VendorName";
inline constexpr const wchar_t* kProductCode = L"ProductCode";
inline constexpr const wchar_t* kMeterId = L"MeterId";
inline constexpr const wchar_t* kTypeId = L"TypeId";
inline constexpr const wchar_t* kMapVersion = L"MapVersion";
inline constexpr const wchar_t* kFirmware = L"Firmware";
inline constexpr const wchar_t* kComAddress = L"ComAddress";

// The J58 marker: "SpecialType_" followed by the model.
inline constexpr const wchar_t* kSpecialTypePrefix = L"SpecialType_";
inline constexpr const wchar_t* kJ58 = L"J58";

// Value groups.
inline constexpr const wchar_t* kGroupError = L"error";
inline constexpr const wchar_t* kGroupVerify = L"verify";

} // namespace MeterValueNames

// A pattern with one "%d" filled with number + 1; an empty pattern gives an empty name.
CString NumberedName(const wchar_t* pattern, int number);
// A pattern with two "%d" filled with first + 1 and second + 1.
CString NumberedName(const wchar_t* pattern, int first, int second);
