// MiscParam: one miscellaneous parameter of the meter as MiscCtrl's last refresh left it. The
// meter's database describes it: a choice of two or three, an integer or a real number.
#pragma once

#include "framework/include/afx.h"

#include <cstdint>

struct MiscParam
{
    static constexpr int32_t kTypeNone = 0;
    static constexpr int32_t kTypeChoiceOfTwo = 1;
    static constexpr int32_t kTypeChoiceOfThree = 2;
    static constexpr int32_t kTypeInteger = 3;
    static constexpr int32_t kTypeReal = 4;
    // The choice of a parameter whose value is no valid choice.
    static constexpr uint32_t kNoChoice = 3;

    // The text goes to the choice, real or integer text by type; another type is stored as 0.
    MiscParam(int32_t number, const CString& description, const CString& text, int32_t type,
              const CString& details = CString());

    CString m_description;
    CString m_choiceText;
    CString m_realText;
    CString m_integerText;
    // Zero-based; the value names carry number + 1.
    int32_t m_number = -1;
    int32_t m_type = kTypeNone;
    int32_t m_choiceCount = 0;
    BYTE m_isReal = 0;
    BYTE m_isInteger = 0;
    uint32_t m_choice = 0;
    // 1e11 until read; -1.0 when the meter reports no value.
    double m_realValue = 1e11;
    CString m_realValueText;
    // -1 when the meter reports no value.
    int32_t m_integerValue = -1;
    CString m_details;
};
