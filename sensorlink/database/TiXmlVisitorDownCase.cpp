// Name lower-casing of the device database document; see TiXmlVisitorDownCase.h.
#include "sensorlink/database/TiXmlVisitorDownCase.h"

#include <windows.h>

#include <algorithm>

namespace {

// The trip through wide text keeps the trail bytes of double-byte code pages intact, which a
// byte-wise lower-casing would corrupt.
bool ToWide(const std::string& text, std::wstring& wide)
{
    const int count = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (count <= 0)
        return false;
    wide.assign(count, L'\0');
    return MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), count) ==
           count;
}

bool ToAnsi(const std::wstring& wide, std::string& text)
{
    const int count = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                          nullptr, nullptr);
    if (count <= 0)
        return false;
    text.assign(count, '\0');
    return WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), text.data(), count,
                               nullptr, nullptr) == count;
}

// Most names are lower case already; without a byte in A..Z nothing can change.
bool MayHoldUpperCase(const std::string& name)
{
    return std::any_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// Without a byte from 0x80 up there is no lead byte, so no trail byte that could look like A..Z.
bool IsAscii(const std::string& name)
{
    return std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

std::string DownCaseDbName(const std::string& name)
{
    if (!MayHoldUpperCase(name))
        return name;
    if (IsAscii(name)) {
        std::string lower(name);
        for (char& c : lower) {
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        }
        return lower;
    }
    std::wstring wide;
    if (!ToWide(name, wide))
        return name;
    for (wchar_t& c : wide) {
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    }
    std::string lower;
    return ToAnsi(wide, lower) ? lower : name;
}

bool TiXmlVisitorDownCase::VisitEnter(const TiXmlElement& element, const TiXmlAttribute* firstAttribute)
{
    // TinyXML hands visitors const nodes; the document being lower-cased is our own and mutable.
    // A name already in lower case is left alone: copying every name back doubles the cost of the
    // parse.
    for (auto* attribute = const_cast<TiXmlAttribute*>(firstAttribute); attribute;
         attribute = attribute->Next()) {
        if (MayHoldUpperCase(attribute->NameTStr()))
            attribute->SetName(DownCaseDbName(attribute->NameTStr()));
    }
    auto& mutableElement = const_cast<TiXmlElement&>(element);
    if (MayHoldUpperCase(mutableElement.ValueStr()))
        mutableElement.SetValue(DownCaseDbName(mutableElement.ValueStr()));
    return true;
}
