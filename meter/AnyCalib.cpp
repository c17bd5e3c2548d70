/*
 * Common base behaviour for the meter's function objects: it turns link events into refreshes,
 * exports the descriptor as a configuration block, and carries out writes. Events set m_connected
 * and call the derived Refresh, which reads the values. Writes go through the meter link, leave
 * the reason for a refusal in m_refusalText, and end in a Refresh too.
 */
#include "meter/AnyCalib.h"

#include "meter/ConfigFileModel.h"
#include "meter/MeterLink.h"
#include "meter/WrittenFields.h"

#include <algorithm>

void CAnyCalib::OnMeterState(int32_t code)
{
    switch (code) {
    case kEventConnected:
        m_connected = 1;
        Refresh(true);
        break;
    // The state changes before Refresh runs, because an override such as ABCCtrl's tests
    // m_connected to choose between reading and clearing.
    case kEventConnectionLost:
        m_connected = 0;
        Refresh(true);
        break;
    case kEventNewValues:
        Refresh(false);
        break;
    case kEventRefresh:
        Refresh(true);
        break;
    default:
        break;
    }
}

void CAnyCalib::AddToConfig(ConfigFileModel& model)
{
    if (m_descriptor == nullptr)
        return;
    // The block is added first and filled in place; the reference holds because nothing else is
    // appended to m_blocks meanwhile.
    ConfigBlock& block = model.m_blocks.emplace_back();
    block.m_name = m_descriptor->m_title;
    block.m_id = m_kind;
    for (const CalibDescriptorGroup& group : m_descriptor->m_groups) {
        ConfigValue value;
        value.m_name = group.m_name;
        value.m_description = group.m_caption;
        value.m_selected = group.m_selected ? 1 : 0;
        // Items beyond kMaxGroupItems are left out, and a group without items adds no value.
        const size_t itemCount = std::min(group.m_items.size(), kMaxGroupItems);
        for (const CalibDescriptorItem& item : group.m_items.first(itemCount))
            value.AddDevVal(item.m_valueName, item.m_yName, CString());
        if (!value.m_devVals.empty())
            block.m_values.push_back(value);
    }
    // A descriptor that yielded no values leaves the model as it was.
    if (block.m_values.empty())
        model.m_blocks.pop_back();
}

bool CAnyCalib::WriteAndRefresh(const CString& name, double x, double y, double z, bool full)
{
    return WriteAndRefresh(WriteLabels{name}, name, x, y, z, full);
}

bool CAnyCalib::WriteAndRefresh(const WriteLabels& labels, const CString& name, double x, double y, double z,
                                bool full)
{
    CMeterLink& link = GetMeterLink();
    const bool written = link.WriteValue(name, x, y, z);
    // Only a write that the link accepted is recorded as a written field.
    if (written)
        WrittenFields().Note(name, FieldName(labels, name));
    // The map is as it was after a refusal, so asking again tells why.
    m_refusalText = written ? CString() : RefusalText(link.CheckWriteValue(name, x, y, z), labels);
    // Runs after a refusal as well, so the members again show what the link holds.
    Refresh(full);
    return written;
}

// Puts the descriptor's title before a label that lacks it: under the title "ABC", "Time since
// last update" becomes "ABC Time since last update", while "ABC Interval" stays as it is. An empty
// label falls back to the value name.
CString CAnyCalib::FieldName(const WriteLabels& labels, const CString& name) const
{
    const CString field = labels.x.IsEmpty() ? name : labels.x;
    if (m_descriptor == nullptr || field.Find(m_descriptor->m_title) >= 0)
        return field;
    return CString(m_descriptor->m_title) + L" " + field;
}

// Asks whether a write would be accepted without writing or refreshing; m_refusalText is replaced
// either way.
bool CAnyCalib::CheckWrite(const WriteLabels& labels, const CString& name, double x, double y, double z)
{
    const CWriteRefusal refusal = GetMeterLink().CheckWriteValue(name, x, y, z);
    m_refusalText = RefusalText(refusal, labels);
    return !refusal.IsRefused();
}
