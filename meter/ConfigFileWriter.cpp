// Writing ".QJC" files: the document of a model and ConfigFileModel::Save.
#include "meter/ConfigFileFormat.h"
#include "meter/ConfigFileModel.h"
#include "meter/ReplacingFileWrite.h"

#include "sensorlink/LinkUtil.h"

#include <tinyxml.h>

#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

using namespace ConfigFileFormat;

namespace {

// printf "%f": six decimals, so the no-value marker is written as 100000000000.000000.
std::string RealText(double value)
{
    // The first call only measures: a large double such as 1e300 needs over 300 characters, so no
    // small fixed buffer would do. Values lose what lies past six decimals: 0.0000004 is written
    // as 0.000000.
    const int length = std::snprintf(nullptr, 0, "%f", value);
    std::string text(static_cast<size_t>(length > 0 ? length : 0), '\0');
    // The extra byte is the terminator, which lands on the null the string already keeps after its
    // last character.
    std::snprintf(text.data(), text.size() + 1, "%f", value);
    return text;
}

// "0x%X" of the 32-bit pattern taken as unsigned.
std::string HexText(int32_t value)
{
    // The longest text is "0x" with eight digits and the terminator, 11 characters. A value of -1
    // becomes 0xFFFFFFFF, which ParseStrictHex turns back into -1.
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(value));
    return text;
}

TiXmlElement* AddElement(TiXmlNode& parent, const char* name)
{
    // The parent takes ownership of the new element and frees it with the tree, so callers never
    // delete the returned pointer.
    return static_cast<TiXmlElement*>(parent.LinkEndChild(new TiXmlElement(name)));
}

void SetText(TiXmlElement& element, const char* name, const CString& text)
{
    element.SetAttribute(name, TextToAnsi(text).c_str());
}

// The selection mark is not written and not consulted: an unselected value still in the model is
// saved too, and loads as selected. DropUnselected therefore has to run before the save.
bool AddValue(TiXmlElement& blockElement, const ConfigValue& value)
{
    TiXmlElement* valueElement = AddElement(blockElement, kValue);
    if (valueElement == nullptr)
        return false;
    SetText(*valueElement, kName, value.m_name);
    SetText(*valueElement, kDescription, value.m_description);
    for (const ConfigDevVal& write : value.m_devVals) {
        TiXmlElement* element = AddElement(*valueElement, kDevVal);
        if (element == nullptr)
            return false;
        SetText(*element, kName, write.m_name);
        element->SetAttribute(kX, RealText(write.m_x).c_str());
        element->SetAttribute(kY, RealText(write.m_y).c_str());
        element->SetAttribute(kZ, RealText(write.m_z).c_str());
    }
    for (const ConfigDevData& write : value.m_devData) {
        TiXmlElement* element = AddElement(*valueElement, kDevData);
        if (element == nullptr)
            return false;
        SetText(*element, kName, write.m_name);
        element->SetAttribute(kData, HexText(write.m_data).c_str());
    }
    return true;
}

// The name of the first real the reader would refuse (an infinity or a NaN, which "%f" writes as
// "inf" or "nan"), or the empty text: an export must always load again.
CString FirstNonFiniteName(const ConfigFileModel& model)
{
    for (const ConfigRestriction& restriction : model.m_restrictions) {
        if (!std::isfinite(restriction.m_value))
            return restriction.m_name;
    }
    for (const ConfigBlock& block : model.m_blocks) {
        for (const ConfigValue& value : block.m_values) {
            for (const ConfigDevVal& write : value.m_devVals) {
                // One bad argument of the three is enough, and the write's name stands for it in
                // the message. The raw writes need no such test, being integers.
                if (!std::isfinite(write.m_x) || !std::isfinite(write.m_y) || !std::isfinite(write.m_z))
                    return write.m_name;
            }
        }
    }
    return CString();
}

} // namespace

// On false the document keeps the elements linked so far, so the caller must not save it.
bool BuildConfigDocument(const ConfigFileModel& model, TiXmlDocument& document)
{
    TiXmlElement* root = AddElement(document, kRoot);
    if (root == nullptr)
        return false;
    // The reader counts the elements it finds and refuses the file when either number differs, so
    // both must come from the same lists the loops below walk.
    root->SetAttribute(kRestrictionCount, static_cast<int>(model.m_restrictions.size()));
    root->SetAttribute(kBlockCount, static_cast<int>(model.m_blocks.size()));
    for (const ConfigRestriction& restriction : model.m_restrictions) {
        TiXmlElement* element = AddElement(*root, kRestriction);
        if (element == nullptr)
            return false;
        SetText(*element, kName, restriction.m_name);
        SetText(*element, kValueText, restriction.m_valueText);
        element->SetAttribute(kRestrictionValue, RealText(restriction.m_value).c_str());
    }
    for (const ConfigBlock& block : model.m_blocks) {
        TiXmlElement* element = AddElement(*root, kBlock);
        if (element == nullptr)
            return false;
        SetText(*element, kName, block.m_name);
        element->SetAttribute(kId, block.m_id);
        for (const ConfigValue& value : block.m_values) {
            if (!AddValue(*element, value))
                return false;
        }
    }
    // The reader looks for this element before it reads any restriction or block, and refuses a
    // root without it.
    return AddElement(*root, kEnd) != nullptr;
}

CString ConfigFileModel::Save(const CString& path) const
{
    try {
        // Checked before anything is built or written, so a model with such a number returns its
        // error without the target path being touched.
        const CString nonFinite = FirstNonFiniteName(*this);
        if (!nonFinite.IsEmpty())
            return FormatString(L"Error creating save file data: %s is not a number", nonFinite.GetString());
        TiXmlDocument document;
        if (!BuildConfigDocument(*this, document))
            return L"Error creating save file data";
        // The library is handed an open stream and never sees the path; its result tells
        // WriteFileReplacing whether the content was written.
        if (!WriteFileReplacing(path, [&document](FILE* file) { return document.SaveFile(file); }))
            return FormatString(L"Error saving file: %s", AnsiToText(document.ErrorDesc()).GetString());
        return CString();
    } catch (const std::exception&) {
        // A standard exception, such as a failed allocation while the tree grows, reaches the
        // caller as an error text like the other failures.
        return L"Error creating save file data";
    }
}
