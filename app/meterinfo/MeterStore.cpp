// CMeterStore. Sections: construction, rows, meter state, connection refresh, log settings, graph
// settings, network address.
#include "app/meterinfo/MeterStore.h"

#include "app/link/AppLink.h"
#include "sensorlink/LinkUtil.h"
#include "meter/MeterFunctions.h"
#include "meter/MeterLink.h"
#include "app/meterinfo/MeterInfoTarget.h"
#include "app/shell/ProgramFolder.h"
#include "app/meterinfo/PropButton.h"
#include "app/meterinfo/PropCheckList.h"
#include "app/meterinfo/PropFile.h"
#include "app/meterinfo/PropSelect.h"
#include "app/meterinfo/PropValue.h"
#include "toolkit/grid/cells/model/VzGridCell.h"
#include "toolkit/grid/property/model/VzPropertyCategory.h"
#include "sensorlink/link/ComApi.h"

namespace {

constexpr int kUnlimited = CPropCheckList::kUnlimited;
const wchar_t* const kMeasuredDescription = L"Measured value";
// More digits than this cannot be an address and would overflow the number.
constexpr int kMaxAddressDigits = 7;

} // namespace

// ---- Construction ----

CVzPropertyItem* CMeterStore::AddCategory(LPCTSTR pszName, LPCTSTR pszDescription, bool expanded)
{
    auto* pCategory = new CVzPropertyCategory(pszName);
    pCategory->SetDescription(pszDescription);
    pCategory->SetFlagBit0(expanded);
    InsertItem(pCategory, -1);
    return pCategory;
}

// Enters the row twice: in its category, where the grid shows it, and in m_rows, where later calls
// find it by id. The map holds plain pointers, so a row has to stay alive as long as its id is
// looked up.
template <class Row> Row* CMeterStore::AddRow(CVzPropertyItem* pCategory, PropId id, Row* pRow)
{
    pCategory->InsertItem(pRow, -1);
    m_rows[id] = pRow;
    return pRow;
}

CMeterStore::CMeterStore() : CVzPropertyStore(L"Meter Info")
{
    // The categories come first because AddRow inserts into them. Each row is appended, so the
    // order of the calls below is the order on screen. The measured values get no rows here;
    // SetMeasuredValue adds them as names turn up.
    m_pMeterValues = AddCategory(L"Meter Values", L"Data values, measured by meter", true);
    m_pValueGraph = AddCategory(L"Value Graph (Alt+g)", L"Control the graph window.", true);
    m_pLogToFile = AddCategory(L"Log to file", L"Control the logger settings that can save log data to file", false);
    m_pConnection = AddCategory(L"Connection", L"Information about the meter connection", false);
    m_pMeterInformation = AddCategory(L"Meter information", L"Identification information about the meter", true);

    // The number beside each text is what SelectByData and GetSelectedData work with, here the
    // display modes of GraphSettings. A text can be reworded freely, but a changed number would
    // alter what the graph is told.
    AddRow(m_pValueGraph, kDisplayMode,
           new CPropSelect(L"Display mode", L"Select what interval to show in graph.", kActionGraphSettings,
                           {{L"All data", 0, true}, {L"Last hour", 1, true}, {L"Last minute", 2, true},
                            {L"User zoom", 3, false}}));
    AddRow(m_pValueGraph, kGraphValues,
           new CPropCheckList(L"Values", L"Select what values to show in graph.", kActionGraphSettings,
                              kGraphCheckLimit));
    AddRow(m_pValueGraph, kZeroOfScale,
           new CPropCheckList(L"Zero of scale",
                              L"If checked for a value, zero is included in the y axis for that value.",
                              kActionGraphSettings, kGraphCheckLimit));
    AddRow(m_pValueGraph, kLockScale,
           new CPropCheckList(L"Lock scale",
                              L"If checked for a value, the y scale is not updated for that value. LockOnZoom "
                              L"will lock scales on a start zoom and unlock on final zoom out.",
                              kActionGraphSettings, kGraphCheckLimit));
    AddRow(m_pValueGraph, kNumberOfPoints,
           new CPropValue(L"Number of points",
                          L"Total number of samples shown in graph. Total number of samples in data storage "
                          L"are shown in parenthesis."));

    AddRow(m_pLogToFile, kLogStartStop,
           new CPropButton(L"Start/stop", L"Button used to start and stop logging to file", L"Start",
                           kActionLogStartStop));
    AddRow(m_pLogToFile, kLogFile, new CPropFile(L"Log file", L"File used to store log data"));
    // The numbers are the codes of LogSettings::m_nOnStartMode, not list positions: the first
    // choice carries 2 and the second 0.
    AddRow(m_pLogToFile, kLogOnStart,
           new CPropSelect(L"On start",
                           L"Select if to append data to file or to clear file when starting a log. If "
                           L"Timestamp is selected a new file is made by appending current time to file name.",
                           kActionNone,
                           {{L"New file (timestamp)", 2, true}, {L"Erase file", 0, true},
                            {L"Append to file", 1, true}}));
    AddRow(m_pLogToFile, kLogSaveFrom,
           new CPropSelect(L"Save from",
                           L"Select if to start from now or save all data in memory from the time of "
                           L"connection. (Data in memory is truncated to a max size.)",
                           kActionNone, {{L"Now", 0, true}, {L"Connect (all data)", 1, true}}));
    // No action is passed: a changed check sends nothing, and the choice is read through
    // GetLogSettings when a log starts.
    AddRow(m_pLogToFile, kLogValues, new CPropCheckList(L"Values", L"Select what values to log."));
    AddRow(m_pLogToFile, kLogFileSize, new CPropValue(L"Log file size", L"Current log file size."));

    AddRow(m_pConnection, kInterface, new CPropValue(L"Interface", L"The interface used for communication."));
    AddRow(m_pConnection, kPort, new CPropValue(L"Port", L"The port used for communication."));
    AddRow(m_pConnection, kNetworkAddress,
           new CPropValue(L"Network Address", L"The address used for communication."));
    AddRow(m_pConnection, kSynchronization,
           new CPropValue(L"Synchronization", L"The program lock status. Tells if the program has locked to "
                                              L"the meter measurement period or not."));
    AddRow(m_pConnection, kPeriod,
           new CPropValue(L"Period", L"The current approximate measurement period as detected by the program. "
                                     L"Will be a constant if not supported by meter."));

    AddRow(m_pMeterInformation, kVendorName, new CPropValue(L"Vendor Name", L"The meters Vendor Name."));
    AddRow(m_pMeterInformation, kProductCode,
           new CPropValue(L"Product Code", L"The meters Product Code. Defines the meter family."));
    AddRow(m_pMeterInformation, kSerialNumber,
           new CPropValue(L"Serial Number", L"The meters Serial Number. Unique for each meter."));
    AddRow(m_pMeterInformation, kFirmware, new CPropValue(L"Firmware", L"The meters Firmware ID."));
    AddRow(m_pMeterInformation, kTypeId, new CPropValue(L"Type ID", L"The meters Type ID."));
    AddRow(m_pMeterInformation, kMapVersion, new CPropValue(L"Map Version", L"The meters Map Version."));
    // Two rows carry this label. kNetworkAddress shows the address the link uses, while this one
    // shows the meter's own and has the action that makes the view change it.
    AddRow(m_pMeterInformation, kMeterAddress,
           new CPropValue(L"Network Address", L"The meters address used to access this meter on a network.",
                          kActionNetworkAddress));
    AddRow(m_pMeterInformation, kErrorFlags,
           new CPropCheckList(L"Error Flags", L"The error flags reported by the meter."));
    // The log rows are left out here, as SetLogState switches them with the state of the
    // connection and the log.
    EnableRow(kErrorFlags, true);
    for (PropId id : {kDisplayMode, kGraphValues, kZeroOfScale, kLockScale})
        EnableRow(id, true);
}

// ---- Rows ----

CVzPropertyValue* CMeterStore::GetRow(PropId id) const
{
    // An id without a row gives null. SetCellText, EnableRow and the settings methods test for
    // that, so they skip a missing row instead of failing.
    const auto found = m_rows.find(id);
    return found != m_rows.end() ? found->second : nullptr;
}

CVzPropertyValue* CMeterStore::GetMeasuredRow(const CString& name) const
{
    const auto found = m_measured.find(name);
    return found != m_measured.end() ? found->second : nullptr;
}

// The cast is unchecked: the id must be one the constructor gave a CPropCheckList, such as
// kErrorFlags or kLogValues. A null from GetRow stays null. SelectRow has the same rule for
// CPropSelect rows.
CPropCheckList* CMeterStore::CheckListRow(PropId id) const
{
    return static_cast<CPropCheckList*>(GetRow(id));
}

CPropSelect* CMeterStore::SelectRow(PropId id) const
{
    return static_cast<CPropSelect*>(GetRow(id));
}

// Keeps each row once, in the order of first change, so a row touched several times before
// TakeChangedItems is redrawn once.
void CMeterStore::MarkChanged(CVzPropertyItem* pItem)
{
    for (CVzPropertyItem* pChanged : m_changed) {
        if (pChanged == pItem)
            return;
    }
    m_changed.push_back(pItem);
}

void CMeterStore::TakeChangedItems(std::vector<CVzPropertyItem*>& items)
{
    // The swap hands over the list without copying it, and the clear then drops whatever the
    // caller's vector held before. The pointers are good only while the rows exist, so they should
    // be used before the next event that removes rows.
    items.swap(m_changed);
    m_changed.clear();
}

bool CMeterStore::SetCellText(CVzPropertyValue* pRow, const CString& text, bool editable)
{
    CVzGridCell* pDefault = pRow != nullptr ? pRow->GetDefaultCell() : nullptr;
    if (pDefault == nullptr)
        return false;
    const DWORD dwReadOnly = kVzCellStyleReadOnly;
    // The first argument names the style bits to remove, the second those to add. The old style it
    // returns is compared with the new one by XOR below, which leaves the read-only bit set only
    // if it flipped.
    const DWORD dwOldStyle = pDefault->ModifyStyle(editable ? 0 : dwReadOnly, editable ? dwReadOnly : 0);
    CString current;
    pDefault->GetText(current);
    // A row that becomes editable (or read-only) with the same text changes too: the grid must learn it.
    const bool styleChanged = (dwOldStyle ^ pDefault->GetStyle()) & kVzCellStyleReadOnly;
    // A row that stays the same is not marked, so the refresh that runs every second redraws only
    // what differs. The comparison uses the default cell, so text that exists only in the value
    // cell goes unnoticed here.
    if (current == text && !styleChanged)
        return false;
    pDefault->SetText(text, false);
    pRow->ResetValueFromDefault();
    MarkChanged(pRow);
    return true;
}

bool CMeterStore::SetRowText(PropId id, const CString& text, bool editable)
{
    return SetCellText(GetRow(id), text, editable);
}

// Works in the opposite direction to SetCellText: the value cell is changed and the default
// follows it, so what the user has entered or chosen is kept. The row is not marked as changed, so
// the caller has to see to the redraw, as the view does by rebuilding the grid after SetLogState.
void CMeterStore::EnableRow(PropId id, bool enable)
{
    CVzPropertyValue* pRow = GetRow(id);
    CVzGridCell* pValue = pRow != nullptr ? pRow->GetValueCell() : nullptr;
    if (pValue == nullptr)
        return;
    const DWORD dwReadOnly = kVzCellStyleReadOnly;
    pValue->ModifyStyle(enable ? 0 : dwReadOnly, enable ? dwReadOnly : 0);
    pRow->ResetDefaultFromValue();
}

// ---- Meter state ----

bool CMeterStore::OnMeterState(int code, LPARAM check)
{
    // The list then holds the changes of this event alone. It also means that a measured row
    // removed below on code 2 cannot linger in it from an earlier event.
    m_changed.clear();
    if (check != kMeterStateCheck)
        return false;
    // Both updates run before the results are combined; joined directly with ||, a changed
    // identity would skip the measured values.
    const bool identityChanged = UpdateIdentity(code);
    const bool valuesChanged = UpdateMeterValues(code);
    return identityChanged || valuesChanged;
}

// Codes 1 and 5 write the whole identity, 2 blanks it, 3 only compares the error flags and 4 shows
// what was read of a meter the database does not know. Any other code changes nothing. The result
// tells the view whether there is something to redraw.
bool CMeterStore::UpdateIdentity(int code)
{
    const CMeterID& identity = GetMeterFunctions().m_MeterID;
    bool changed = false;
    switch (code) {
    case 1:
    case 5: {
        const struct
        {
            PropId id;
            const CString& text;
        } rows[] = {{kVendorName, identity.m_vendorName}, {kProductCode, identity.m_productCode},
                    {kSerialNumber, identity.m_meterId},   {kTypeId, identity.m_typeId},
                    {kMapVersion, identity.m_mapVersion},  {kFirmware, identity.m_firmware}};
        // The |= evaluates its right side each time, so every row is written even after one has
        // reported a change.
        for (const auto& row : rows)
            changed |= SetRowText(row.id, row.text, false);
        changed |= SetRowText(kMeterAddress, identity.m_networkAddress, identity.m_addressWritable != 0);
        changed |= SetRowText(kNumberOfPoints, CString(), false);
        changed |= UpdateErrorFlags(true);
        break;
    }
    case 2:
        // Clears by number, so the order of the PropId values decides which rows go blank, and an
        // id added between these two is cleared as well. A number without a row does no harm,
        // because SetCellText returns on null.
        for (int id = kVendorName; id <= kLogFileSize; ++id)
            SetRowText(static_cast<PropId>(id), CString(), false);
        // The connection rows are empty now: a reconnection before the next refresh must fill them again.
        m_nLastConnectionState = 0;
        if (CPropCheckList* pFlags = CheckListRow(kErrorFlags)) {
            pFlags->RemoveAllItems();
            MarkChanged(pFlags);
        }
        changed = true;
        break;
    case 3:
        changed = UpdateErrorFlags(false);
        break;
    case 4: {
        // The keys do not follow the order of the rows: 1 is the type id, 0 the map version and 2
        // the meter id, which goes into the serial number row.
        CAppLink& link = GetAppLink();
        changed |= SetRowText(kTypeId, link.GetUnknownDeviceText(1), false);
        changed |= SetRowText(kMapVersion, link.GetUnknownDeviceText(0), false);
        changed |= SetRowText(kSerialNumber, link.GetUnknownDeviceText(2), false);
        break;
    }
    default:
        break;
    }
    return changed;
}

// A full update replaces the entries and always reports a change. The other kind only moves the
// check marks and matches flags by position, so the list must still have the order of m_errors
// that the last full update gave it.
bool CMeterStore::UpdateErrorFlags(bool full)
{
    CPropCheckList* pFlags = CheckListRow(kErrorFlags);
    if (pFlags == nullptr)
        return false;
    const std::vector<MeterError>& errors = GetMeterFunctions().m_MeterID.m_errors;
    if (full) {
        pFlags->SetItems({}, -1, 0);
        for (const MeterError& error : errors)
            pFlags->AddItem(error.m_name, error.m_active, false);
        MarkChanged(pFlags);
        return true;
    }
    bool changed = false;
    for (size_t i = 0; i < errors.size(); ++i)
        changed |= pFlags->SetCheck(static_cast<int>(i), errors[i].m_active);
    if (changed)
        MarkChanged(pFlags);
    return changed;
}

// Codes 1, 3 and 5 write the current values, adding rows for new names. A value that is absent
// from a later fetch keeps its row and last text, since rows are removed only on code 2.
bool CMeterStore::UpdateMeterValues(int code)
{
    if (code == 1 || code == 3 || code == 5) {
        std::vector<CMeasData> values;
        GetMeterLink().GetDisplayValues(values);
        bool changed = false;
        for (const CMeasData& value : values)
            changed |= SetMeasuredValue(value.m_name, value.FormatValue(false));
        return changed;
    }
    if (code == 2 && m_pMeterValues->GetChildCount() > 0) {
        // The rows and the map go together: a name left in m_measured would make SetMeasuredValue
        // write to a row that is no longer in the tree.
        m_pMeterValues->RemoveItems(0, -1);
        m_measured.clear();
        return true;
    }
    return false;
}

bool CMeterStore::SetMeasuredValue(const CString& name, const CString& text)
{
    // For a new name the map creates a null entry, and the reference lets the new row be stored in
    // it without a second lookup. A known name reuses its row, so a repeated value updates in
    // place.
    CPropValue*& pRow = m_measured[name];
    if (pRow == nullptr) {
        pRow = new CPropValue(name, kMeasuredDescription, kActionNone, true);
        m_pMeterValues->InsertItem(pRow, -1);
    }
    return SetCellText(pRow, text, false);
}

// ---- Connection refresh ----

bool CMeterStore::RefreshConnection()
{
    ComConnectionInfo info;
    // The state is 0 idle, 1 connecting or 2 connected, and it is compared with the one from the
    // previous call. Going through 0, 1, 2, 2, the interface, port and address are written at 1
    // and at the first 2, then left alone, while synchronization, period and log size are written
    // each time. Back at 0, the connection rows are blanked once.
    const int state = GetAppLink().GetConnectionDetails(info);
    const CMeasHistory& history = GetMeterFunctions().m_MeasHistory;
    bool changed = false;
    if (state == 0) {
        if (m_nLastConnectionState != 0) {
            for (int id = kInterface; id <= kPeriod; ++id)
                changed |= SetRowText(static_cast<PropId>(id), CString(), false);
        }
    } else {
        if (m_nLastConnectionState != 2) {
            const uint32_t bit = static_cast<uint32_t>(info.interfaceBit);
            changed |= SetRowText(kInterface, GetAppLink().GetInterfaceName(bit), false);
            // An interface that uses no COM port gets an empty port row.
            changed |= SetRowText(kPort, ComInterfaceUsesComPort(bit) ? GetAppLink().GetPortText() : CString(),
                                  false);
            changed |= SetRowText(kNetworkAddress, FormatString(L"%d", info.address), false);
        }
        changed |= SetRowText(kSynchronization, ComGetLockStateText(info.syncState), false);
        changed |= SetRowText(kPeriod, FormatString(L"%0d ms", info.periodMs), false);
        changed |= SetRowText(kLogFileSize, history.GetLogSizeText(), false);
    }
    // The first series supplies the count in the parenthesis, and without a series it is 0. With
    // 120 samples shown and 3600 held the row reads "120 (3600)".
    const size_t held = history.m_series.empty() ? 0 : history.m_series.begin()->second.m_samples.size();
    changed |= SetRowText(kNumberOfPoints,
                          FormatString(L"%0d (%0d)", static_cast<int>(history.m_shownSamples), static_cast<int>(held)),
                          false);
    // Stored last, because the branches above still need the previous state.
    m_nLastConnectionState = state;
    return changed;
}

// ---- Log settings ----

void CMeterStore::SetLogState(bool idle, bool connected)
{
    // Idle and connected opens the log rows and labels the button Start. Connected but not idle
    // locks them and labels it Stop. Without a connection the rows and the button are all locked,
    // and the label is Start whatever idle says.
    for (PropId id : {kLogFile, kLogOnStart, kLogSaveFrom, kLogValues})
        EnableRow(id, idle && connected);
    EnableRow(kLogStartStop, connected);
    CVzPropertyValue* pButton = GetRow(kLogStartStop);
    if (CVzGridCell* pCell = pButton != nullptr ? pButton->GetValueCell() : nullptr) {
        pCell->SetText(connected && !idle ? L"Stop" : L"Start", false);
        pButton->ResetDefaultFromValue();
    }
}

// Takes over the path, the start mode and the save-from choice. The m_values list is not applied,
// because the names to log come from SetValueNames once a meter is known.
void CMeterStore::SetLogSettings(const LogSettings& settings)
{
    if (CVzPropertyValue* pFile = GetRow(kLogFile)) {
        if (CVzGridCell* pCell = pFile->GetValueCell())
            pCell->SetText(settings.m_path, false);
        pFile->ResetDefaultFromValue();
    }
    if (CPropSelect* pOnStart = SelectRow(kLogOnStart))
        pOnStart->SelectByData(static_cast<DWORD>(settings.m_nOnStartMode));
    if (CPropSelect* pSaveFrom = SelectRow(kLogSaveFrom))
        pSaveFrom->SelectByData(settings.m_bSaveFromConnect ? 1 : 0);
}

void CMeterStore::GetLogSettings(LogSettings& settings)
{
    // Starting from defaults drops what the caller's structure held, such as an old value list,
    // and leaves a usable setting for any row that is missing.
    settings = LogSettings();
    if (auto* pFile = static_cast<CPropFile*>(GetRow(kLogFile)))
        settings.m_path = pFile->GetFileName();
    if (CPropSelect* pOnStart = SelectRow(kLogOnStart))
        settings.m_nOnStartMode = static_cast<int>(pOnStart->GetSelectedData(0));
    if (CPropSelect* pSaveFrom = SelectRow(kLogSaveFrom))
        settings.m_bSaveFromConnect = pSaveFrom->GetSelectedData(0) != 0;
    if (CPropCheckList* pValues = CheckListRow(kLogValues))
        pValues->GetCheckedList(settings.m_values);
}

// ---- Graph settings ----

void CMeterStore::GetGraphSettings(GraphSettings& settings) const
{
    // As in GetLogSettings, a missing row leaves its default. The graphed values are fetched as a
    // list because their order counts for the graph; for the other two only membership matters.
    settings = GraphSettings();
    if (CPropSelect* pMode = SelectRow(kDisplayMode))
        settings.m_nDisplayMode = static_cast<int>(pMode->GetSelectedData(0));
    if (CPropCheckList* pZero = CheckListRow(kZeroOfScale))
        pZero->GetCheckedSet(settings.m_zeroOfScale);
    if (CPropCheckList* pLocked = CheckListRow(kLockScale))
        pLocked->GetCheckedSet(settings.m_locked);
    if (CPropCheckList* pValues = CheckListRow(kGraphValues))
        pValues->GetCheckedList(settings.m_graphed);
}

bool CMeterStore::SetDisplayMode(int mode)
{
    CPropSelect* pMode = SelectRow(kDisplayMode);
    const DWORD data = static_cast<DWORD>(mode);
    // The argument of GetSelectedData is its answer when nothing is selected. For mode 2 that is
    // 0xFFFFFFFD, and as ~data can never equal data, an empty selection counts as a different
    // mode. A row already on the mode but marked as modified is selected again. False spares the
    // view a rebuild.
    if (pMode == nullptr || (pMode->GetSelectedData(~data) == data && !pMode->IsModified()))
        return false;
    pMode->SelectByData(data);
    return true;
}

std::set<CString> CMeterStore::LockAllScales(bool lock)
{
    std::set<CString> locked;
    if (CPropCheckList* pLock = CheckListRow(kLockScale)) {
        pLock->CheckAll(lock);
        // Has to follow CheckAll, which with lock false also unchecks entry 0, the "LockOnZoom"
        // entry that SetValueNames puts there.
        pLock->SetCheck(0, true);
        pLock->GetCheckedSet(locked);
    }
    return locked;
}

void CMeterStore::SetValueNames(const std::vector<CString>& names, const std::vector<CString>& graphable, bool full)
{
    // The log list follows the names on each call. The graph lists change only on a full refill,
    // so when the view passes false after a lost connection, the user's graph choices stay.
    if (CPropCheckList* pLogValues = CheckListRow(kLogValues))
        pLogValues->SetItems(names, -1, -1);
    if (full) {
        if (CPropCheckList* pGraphed = CheckListRow(kGraphValues))
            pGraphed->SetItemsFromSet(names, kGraphCheckLimit, std::set<CString>(graphable.begin(), graphable.end()));
        if (CPropCheckList* pZero = CheckListRow(kZeroOfScale))
            pZero->SetItems(names, kGraphCheckLimit, 0);
    }
    std::vector<CString> lockNames;
    lockNames.reserve(names.size() + 1);
    // Must stay the first entry: the SetItems call below checks one entry from the top, and
    // LockAllScales checks index 0.
    lockNames.push_back(kLockOnZoom);
    lockNames.insert(lockNames.end(), names.begin(), names.end());
    if (full) {
        if (CPropCheckList* pLock = CheckListRow(kLockScale))
            pLock->SetItems(lockNames, kGraphCheckLimit, 1);
    }
}

// ---- Network address ----

int CMeterStore::GetNetworkAddress()
{
    // Returns -1 for a missing row, empty text or anything that is not a plain number, which the
    // view takes as no change.
    CVzPropertyValue* pRow = GetRow(kMeterAddress);
    if (pRow == nullptr)
        return -1;
    // Makes the entered text the default as well. SetCellText compares with the default cell, so
    // without this step a declined or refused address would look unchanged to
    // RefreshNetworkAddress and stay on show.
    pRow->ResetDefaultFromValue();
    CString text = pRow->GetValueText();
    text.Trim();
    if (text.IsEmpty())
        return -1;
    // Only a whole number is an address: text that does not parse is no change rather than address 0.
    const bool hex = text.GetLength() > 2 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X');
    // "0x1F" leaves "1F" to be checked as hexadecimal. A bare "0x" is too short to count as a
    // prefix and then fails as decimal because of the x.
    const CString digits = hex ? text.Mid(2) : text;
    // The span stops at the first foreign character, so "12a" gives 2 against a length of 3 and is
    // rejected, as is "-5". Seven digits are the most allowed: even 0xFFFFFFF, which is 268435455,
    // fits an int.
    if (digits.IsEmpty() || digits.GetLength() > kMaxAddressDigits ||
        digits.SpanIncluding(hex ? L"0123456789abcdefABCDEF" : L"0123456789").GetLength() != digits.GetLength())
        return -1;
    return ParseInteger(text);
}

bool CMeterStore::RefreshNetworkAddress()
{
    // Puts the address held in m_MeterID back over whatever was typed and sets whether the row can
    // be edited. True means the text or the read-only state differed, so the view rebuilds the
    // grid.
    const CMeterID& identity = GetMeterFunctions().m_MeterID;
    return SetRowText(kMeterAddress, identity.m_networkAddress, identity.m_addressWritable != 0);
}
