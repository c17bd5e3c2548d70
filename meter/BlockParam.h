// BlockParam: one entry of a J58 control block: an input, a parameter or an output. A parameter is
// a bit field of a register; an edit becomes a pending value that J58BlockCtrl writes back.
#pragma once

#include "framework/include/afx.h"

#include <cstdint>
#include <map>

struct BlockParam
{
    // Takes an edited text as the pending value; false when it names no choice or equals the value. A
    // number is read only when the text is one number, with the unit the entry shows or without, and only
    // when its register takes it: otherwise false with the refusal that names the entry, nothing pending.
    bool SetFromText(const CString& text, CString& refusal);
    // The format applied to value times scale; empty for a choice entry.
    CString GetValueText() const;

    CString m_name;
    BYTE m_writable = 0;
    BYTE m_choice = 0;
    BYTE m_signed = 0;
    std::map<int32_t, CString> m_choices;
    int32_t m_value = 0;
    int32_t m_minimum = 0;
    int32_t m_maximum = 0;
    int32_t m_shift = 0;
    int32_t m_mask = 0;
    // Empty for constant entries.
    CString m_register;
    CString m_format;
    double m_scale = 1.0;
    BYTE m_pending = 0;
    int32_t m_pendingValue = 0;
};
