// CAnyCalib: the base of the meter's function objects (CO2Calib, ABCCtrl, FRACCtrl, TempCalib,
// OutputCtrl, MiscCtrl, J58BlockCtrl, LogCtrl, CMeterID). Each object mirrors one function of the
// connected meter in fields the pages read, re-reads them on the meter-state events, and adds its
// settings to a configuration file, by default as its descriptor table lists them.
#pragma once

#include "meter/WriteRefusalText.h"

#include "framework/include/afx.h"

#include <cstdint>
#include <span>

class ConfigFileModel;

// One saved display value of a descriptor group, with the value that supplies its y argument.
struct CalibDescriptorItem
{
    const wchar_t* m_valueName;
    const wchar_t* m_yName;
};

// A group of a descriptor table: one value of the configuration file.
struct CalibDescriptorGroup
{
    const wchar_t* m_name;
    const wchar_t* m_caption;
    // Ticked by default in the configuration filter.
    bool m_selected;
    std::span<const CalibDescriptorItem> m_items;
};

// What an object saves to a configuration file: the page title becomes the block name.
struct CalibDescriptor
{
    const wchar_t* m_title;
    std::span<const CalibDescriptorGroup> m_groups;
};

class CAnyCalib
{
public:
    // Meter-state event codes of message 0x800A.
    static constexpr int32_t kEventConnected = 1;
    static constexpr int32_t kEventConnectionLost = 2;
    static constexpr int32_t kEventNewValues = 3;
    static constexpr int32_t kEventUnknownMeter = 4;
    static constexpr int32_t kEventRefresh = 5;
    // A group saves at most this many items.
    static constexpr size_t kMaxGroupItems = 20;

    CAnyCalib(const CAnyCalib&) = delete;
    CAnyCalib& operator=(const CAnyCalib&) = delete;

    // Appends the object's block to the model; a block left without values is removed again.
    virtual void AddToConfig(ConfigFileModel& model);
    // Re-reads the object's fields from the meter, or clears them while not connected. A full
    // refresh also re-reads what changes only with the meter.
    virtual void Refresh(bool full) = 0;

    // 1 connects and 2 disconnects, each with a full refresh; 3 refreshes partially, 5 fully.
    void OnMeterState(int32_t code);

    BYTE m_connected = 0;
    // Why the last setter or check refused its write, naming the field and what it accepts; empty
    // after a write that went out or failed for another reason.
    CString m_refusalText;
    // The id of the block the object adds to a configuration file.
    const int32_t m_kind;
    const CalibDescriptor* const m_descriptor;

protected:
    CAnyCalib(int32_t kind, const CalibDescriptor* descriptor) : m_kind(kind), m_descriptor(descriptor) {}
    // The setters' common step: writes one display value (queued by the link, never waited for),
    // refreshes, and returns the write's result. A write refused for its value sets the refusal text
    // with the labels; without labels the value's name stands for the field.
    bool WriteAndRefresh(const CString& name, double x, double y = 0.0, double z = 0.0, bool full = false);
    bool WriteAndRefresh(const WriteLabels& labels, const CString& name, double x, double y = 0.0,
                         double z = 0.0, bool full = false);
    // The field a write is reported by: its label (or the value's name), after the page's title unless
    // the label names it.
    CString FieldName(const WriteLabels& labels, const CString& name) const;
    // Whether the link would take the write, for a setter that must refuse several writes together;
    // sets the refusal text as a refused write does.
    bool CheckWrite(const WriteLabels& labels, const CString& name, double x, double y = 0.0, double z = 0.0);
    // Objects live only as members of CMeterFunctions and are never deleted through the base.
    ~CAnyCalib() = default;
};
