// Moving configurations between a meter and a ConfigFileModel: the export command collects one
// from the connected meter, the import command applies a loaded one. Both run on the user-interface
// thread through the link operations.
#pragma once

#include "framework/include/afx.h"

class CMeterFunctions;
class ConfigFileModel;

// Fills the model: the meter's "verify" values as restrictions, then the blocks of CO2Calib,
// ABCCtrl, FRACCtrl, TempCalib, OutputCtrl, MiscCtrl, J58BlockCtrl and CMeterID in this order.
void CollectConfigFromMeter(CMeterFunctions& functions, ConfigFileModel& model);

// Writes the model into the connected meter once its "verify" values match the restrictions one by
// one and CheckConfigValues takes it; the empty text on success, else the error text. A mismatch or
// a refused value writes nothing; a connection that ends before the last write fails the apply.
CString ApplyConfigToMeter(CMeterFunctions& functions, const ConfigFileModel& model);

// The message of the first write of the model that the connected meter would refuse for its value
// (out of its limits, too wide for its memory, an output pair out of order); empty when there is
// none, and for a file of another kind of meter, which the apply refuses as such. Writes the meter
// does not know are left to the apply, as before.
CString CheckConfigValues(const ConfigFileModel& model);
