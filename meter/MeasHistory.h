// CMeasHistory: the samples of every display value since the meter was synchronized, and the PC
// value log. The last member of CMeterFunctions; it hears the meter-state events after the
// function objects.
#pragma once

#include <cstdint>

// Its samples, summaries and log come with the measurement-history work.
class CMeasHistory
{
public:
    void OnMeterState(int32_t code);
};
