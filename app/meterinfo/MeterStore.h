// CMeterStore: the property tree behind the meter-information view. It turns the meter-state events,
// the connection state and the meter's identity into row texts, keeps one row per measured display
// value, and holds the user's settings for the value graph and the PC value log in its rows. It never
// talks to the meter itself: it reads the link's connection state and display values and the meter
// functions' identity and history. The graph reads its settings from here (CGraphSettingsSource).
#pragma once

#include "app/graph/GraphSettings.h"
#include "app/meterinfo/LogSettings.h"
#include "toolkit/grid/property/model/VzPropertyStore.h"

#include <map>
#include <vector>

class CPropCheckList;
class CPropSelect;
class CPropValue;
class CVzPropertyValue;

class CMeterStore : public CVzPropertyStore, public CGraphSettingsSource
{
public:
    enum PropId
    {
        kVendorName = 0,
        kProductCode = 1,
        kSerialNumber = 2,
        kFirmware = 3,
        kTypeId = 4,
        kMapVersion = 5,
        kMeterAddress = 6,
        kInterface = 7,
        kPort = 8,
        kNetworkAddress = 9,
        kSynchronization = 10,
        kPeriod = 11,
        kLogFileSize = 12,
        kErrorFlags = 13,
        kLogStartStop = 14,
        kLogFile = 15,
        kLogOnStart = 16,
        kLogSaveFrom = 17,
        kLogValues = 18,
        kDisplayMode = 19,
        kGraphValues = 20,
        kZeroOfScale = 21,
        kLockScale = 22,
        kNumberOfPoints = 23,
        kPropIdCount = 24
    };
    static constexpr LPARAM kMeterStateCheck = 0x3217;
    // The graph's check lists keep at most this many checks.
    static constexpr int kGraphCheckLimit = 4;

    CMeterStore();

    // ---- Meter state and connection ----
    // Empties the changed list; true when a row changed. Other check values are ignored.
    bool OnMeterState(int code, LPARAM check);
    // The periodic refresh of the connection rows, the log size and the number of points.
    bool RefreshConnection();
    // Hands over the rows whose text changed since the last call.
    void TakeChangedItems(std::vector<CVzPropertyItem*>& items);

    // ---- Rows ----
    // True when the row's text (or whether it is editable) changed; the value follows the default.
    bool SetRowText(PropId id, const CString& text, bool editable);
    void EnableRow(PropId id, bool enable);
    CVzPropertyValue* GetRow(PropId id) const;
    CVzPropertyItem* GetMeterValuesCategory() const { return m_pMeterValues; }
    // The row of a measured display value, or null.
    CVzPropertyValue* GetMeasuredRow(const CString& name) const;

    // ---- Log settings ----
    // Log rows enabled while idle and connected, the button while connected; "Stop" while logging.
    void SetLogState(bool idle, bool connected);
    void SetLogSettings(const LogSettings& settings);
    void GetLogSettings(LogSettings& settings);

    // ---- Graph settings ----
    void GetGraphSettings(GraphSettings& settings) const override;
    void SetGraphDisplayMode(int mode) override { SetDisplayMode(mode); }
    std::set<CString> LockAllScales(bool lock) override;
    // False when the row already showed the mode, unedited: nothing to show anew.
    bool SetDisplayMode(int mode);

    // Fills the log's value list and, when full (on connect), the graph's lists.
    void SetValueNames(const std::vector<CString>& names, const std::vector<CString>& graphable, bool full);

    // ---- Network address ----
    // The edited address row as a number; -1 when it is empty or not a number.
    int GetNetworkAddress();
    bool RefreshNetworkAddress();

private:
    template <class Row> Row* AddRow(CVzPropertyItem* pCategory, PropId id, Row* pRow);
    CVzPropertyItem* AddCategory(LPCTSTR pszName, LPCTSTR pszDescription, bool expanded);
    CPropCheckList* CheckListRow(PropId id) const;
    CPropSelect* SelectRow(PropId id) const;
    void MarkChanged(CVzPropertyItem* pItem);

    bool UpdateIdentity(int code);
    bool UpdateMeterValues(int code);
    bool UpdateErrorFlags(bool full);
    bool SetMeasuredValue(const CString& name, const CString& text);
    bool SetCellText(CVzPropertyValue* pRow, const CString& text, bool editable);

    CVzPropertyItem* m_pMeterValues = nullptr;
    CVzPropertyItem* m_pValueGraph = nullptr;
    CVzPropertyItem* m_pLogToFile = nullptr;
    CVzPropertyItem* m_pMeterInformation = nullptr;
    CVzPropertyItem* m_pConnection = nullptr;
    std::map<int, CVzPropertyValue*> m_rows;
    std::map<CString, CPropValue*> m_measured;
    std::vector<CVzPropertyItem*> m_changed;
    // 0 idle, 1 connecting, 2 connected, as the last connection refresh saw it.
    int m_nLastConnectionState = 0;
};
