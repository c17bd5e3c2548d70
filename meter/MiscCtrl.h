// MiscCtrl: the miscellaneous page's function object: up to 16 parameters the meter's database
// describes, each with a value the page sets. The page is shown only while the count is above 0.
#pragma once

#include "meter/AnyCalib.h"
#include "meter/MiscParam.h"

#include <vector>

class MiscCtrl : public CAnyCalib
{
public:
    static constexpr int32_t kKind = 6;
    static constexpr int kMaxParams = 16;

    MiscCtrl() : CAnyCalib(kKind, nullptr) {}

    void AddToConfig(ConfigFileModel& model) override;
    void Refresh(bool full) override;

    // Writes the parameter's value with x a choice index (3 for none), y a real value (1e11 for
    // none) and z an integer (-1 for none); the meter's set expression takes what fits its type.
    bool SetValue(size_t index, int32_t x, double y, int32_t z);
    // Whether SetValue would write, so that a page can refuse all its rows before writing any; a
    // refusal sets the refusal text.
    bool CheckValue(size_t index, int32_t x, double y, int32_t z);

    // A parameter's texts by list position, as the page reads them; empty at or beyond the list's end.
    CString GetDescription(size_t index) const;
    CString GetDetails(size_t index) const;
    CString GetChoiceText(size_t index) const;
    CString GetListText(size_t index) const;

    int32_t m_paramCount = 0;
    std::vector<MiscParam> m_params;

private:
    void ReadParamList();
    static void ReadParamValue(MiscParam& param);
};
