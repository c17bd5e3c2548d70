// J58BlockCtrl: the control blocks behind a J58 meter's outputs. It shares the outputs' kind number,
// so its configuration block carries the same id.
#pragma once

#include "AnyCalib.h"

// Its block model, refresh and configuration block come with the control-block work.
class J58BlockCtrl : public CAnyCalib
{
public:
    static constexpr int32_t kKind = 4;

    J58BlockCtrl() : CAnyCalib(kKind, nullptr) {}

    void Refresh(bool full) override;
};
