// CMeterFunctions: the one process-wide record of the meter's function objects and the
// measurement history, built by static initialisation before the application object. The main
// frame hands it every meter-state event; the pages and views read its members and call their
// setters, and the export and import commands collect and apply configurations through it.
#pragma once

#include "meter/ABCCtrl.h"
#include "meter/CO2Calib.h"
#include "meter/FRACCtrl.h"
#include "meter/J58BlockCtrl.h"
#include "meter/LogCtrl.h"
#include "meter/MeasHistory.h"
#include "meter/MeterID.h"
#include "meter/MiscCtrl.h"
#include "meter/OutputCtrl.h"
#include "meter/TempCalib.h"

#include <utility>
#include <vector>

class CMeterFunctions
{
public:
    CMeterFunctions() = default;
    CMeterFunctions(const CMeterFunctions&) = delete;
    CMeterFunctions& operator=(const CMeterFunctions&) = delete;

    // The event goes to the function objects in member order (the identity last), then to the
    // history; a new connection withdraws the logger's records. A lost connection first collects the
    // fields whose writes it dropped.
    void OnMeterState(int32_t code);
    // The fields whose writes lost connections dropped since the last call, for the user to hear of.
    std::vector<CString> TakeUnwrittenFields() { return std::exchange(m_unwrittenFields, {}); }
    // Whether the connected meter is a J58; false without reading when skip is set.
    bool IsJ58Meter(bool skip);

    // The members in the order of construction and of the meter-state dispatch.
    CO2Calib m_CO2Calib;
    ABCCtrl m_ABCCtrl;
    FRACCtrl m_FRACCtrl;
    TempCalib m_TempCalib;
    OutputCtrl m_OutputCtrl;
    MiscCtrl m_MiscCtrl;
    J58BlockCtrl m_J58BlockCtrl;
    LogCtrl m_LogCtrl;
    CMeterID m_MeterID;
    CMeasHistory m_MeasHistory;

private:
    std::vector<CString> m_unwrittenFields;
};

CMeterFunctions& GetMeterFunctions();
