// The Com* API: the only way from the user interface and the meter functions into the sensor
// link. Each operation takes the link lock or the status lock (or both, link lock first) for its
// whole duration, except the few marked as lock-free; none waits for the meter. They act on the
// process-wide link, TheLink().
#pragma once

#include "sensorlink/link/ComConnectionInfo.h"
#include "sensorlink/link/DbUpdate.h"
#include "sensorlink/link/Link.h"
#include "sensorlink/link/device_ComPort.h"

// ---- Lifecycle ----
// Loads the FTDI library and the device database, prepares the update check and starts the
// connection worker; true when the installed database requires a newer program.
bool ComStartThread(HWND mainWindow);
void ComStopThread();
// Ends the process with the worker's text when the worker died of an exception.
void ComCheckFatalError();

// ---- Connection control and settings ----
// interfaceMask: 1 I2C, 2 ModBus, 4 QJ-Bus. addressMode: 0 default address, 1 the whole range,
// 2 from the address on, 3 the address only.
void ComConnect(uint32_t interfaceMask, uint32_t addressMode, int32_t address, uint32_t option);
void ComDisconnect();
uint32_t ComGetSupportedInterfaces();
CString ComGetInterfaceName(uint32_t mask);
bool ComInterfaceUsesComPort(uint32_t mask);
// 0 when accepted, 7 when refused (the old value stays).
int ComSetComPort(int32_t port);
int ComSetBaudRate(int32_t baudRate);
int ComSetParity(uint8_t parity);
int ComSetOwnMeasPeriod(int32_t periodMs);

// ---- State and errors ----
// 0 connecting, 1 ready, 2 busy, 3 retrying, 4 failed or not connected.
int ComGetLinkState();
// 2 connected, 1 connecting, 0 otherwise.
int ComGetConnectionInfo(ComConnectionInfo* info);
int ComGetPendingError();
CString ComGetErrorText(int code);
void ComSetError(int code);
CString ComGetLockStateText(int code);
void ComSetUnknownDeviceText(int key, const CString& text);
CString ComGetUnknownDeviceText(int key);
void ComRequestRefresh();
// Lock-free: the main window acknowledges every meter-state event with it.
void ComAckValuesMessage();

// ---- COM ports ----
void ComRefreshPortList(CArray<device_ComPort>& ports);
CString ComGetPortText();

// ---- Memory map, by name ----
bool ComReadValue(const CString& name, CMeasData& value);
void ComGetDisplayValues(std::vector<CMeasData>& values);
void ComGetDisplayValuesByProp(std::vector<CMeasData>& values, const CString& prop);
bool ComWriteValue(const CString& name, double x, double y, double z);
bool ComWriteVariableInt(const CString& name, int32_t value);
// The names of the values and variables whose writes a lost connection dropped, in the order they
// were made, since the last call.
std::vector<CString> ComTakeDroppedWrites();
CWriteRefusal ComCheckWriteValue(const CString& name, double x, double y, double z);
CWriteRefusal ComCheckWriteVariableInt(const CString& name, int32_t value);
int32_t ComReadVariableInt(const CString& name);
std::vector<BYTE> ComReadVariableBytes(const CString& name);
CString ComReadVariableText(const CString& name);
bool ComHasVariable(const CString& name);
bool ComIsIntegerVariable(const CString& name);
bool ComGetVariableWritable(const CString& name, BYTE& writable);
CVariable* ComFindArrayVariable(const double* valueAddress);

// ---- Poll hand-over and extra reads ----
void ComTakeValueHistory(std::map<CString, std::vector<float>>& history, std::vector<uint32_t>& sampleTimes);
void ComRequestExtraRead(const CRange& request);
bool ComIsExtraReadComplete();
bool ComIsExtraReadIdle();
CRange ComTakeExtraReadData();
