// The device database file: locating, reading, deciphering, parsing and root checks.
//
// Sections: root checks; loading and reading; downloaded databases; the process-wide database.
#include "sensorlink/database/DeviceDb.h"

#include "sensorlink/LinkUtil.h"
#include "sensorlink/ShowMessageBox.h"
#include "sensorlink/XmlNesting.h"
#include "sensorlink/database/TiXmlDocumentUntracked.h"
#include "sensorlink/database/TiXmlVisitorDownCase.h"

#include <shlobj.h>

#include <new>

namespace {

constexpr int kLinkErrorInternal = 7;
constexpr int kLinkErrorNoDatabase = 11;

const TiXmlElement* FirstChild(const TiXmlElement* parent, const char* name)
{
    return parent->FirstChildElement(name);
}

// The common application-data folder, or an empty text when the shell cannot name it. The item list
// the shell makes for it is given back to the shell's allocator.
CString CommonAppDataFolder()
{
    LPITEMIDLIST folder = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, CSIDL_COMMON_APPDATA, &folder)) || folder == nullptr)
        return CString();
    wchar_t path[MAX_PATH] = {};
    const bool named = SHGetPathFromIDListW(folder, path) != FALSE;
    IMalloc* allocator = nullptr;
    if (SUCCEEDED(SHGetMalloc(&allocator)) && allocator != nullptr) {
        allocator->Free(folder);
        allocator->Release();
    }
    return named ? CString(path) : CString();
}

} // namespace

// ---- Root checks ----

DbRootCheck CheckDbRootOf(const TiXmlDocument& document, DbRootSections& sections)
{
    const TiXmlElement* root = document.RootElement();
    if (!root)
        return DbRootCheck::NoRoot;
    if (root->ValueStr() != "qjdb")
        return DbRootCheck::WrongRootName;
    if (!FirstChild(root, "end_marker"))
        return DbRootCheck::NoEndMarker;
    DbRootSections found;
    found.maps = FirstChild(root, "maps");
    found.types = FirstChild(root, "types");
    found.productCodes = FirstChild(root, "product_codes");
    found.version = FirstChild(root, "version");
    if (!found.maps || !found.types || !found.productCodes || !found.version)
        return DbRootCheck::MissingSection;
    sections = found;
    return DbRootCheck::Passed;
}

std::unique_ptr<TiXmlDocument> ParseDbDocument(std::vector<uint8_t>& terminatedText)
{
    char* text = reinterpret_cast<char*>(terminatedText.data());
    bool upperCaseLeft = false;
    if (!IsXmlNestingWithinDownCasing(text, terminatedText.size(), upperCaseLeft))
        return nullptr;
    auto untracked = std::make_unique<TiXmlDocumentUntracked>();
    untracked->ParseUntracked(text);
    std::unique_ptr<TiXmlDocument> document = std::move(untracked);
    // Only the message about a failed parse needs the position, which the parser tracks again.
    if (document->Error()) {
        document = std::make_unique<TiXmlDocument>();
        document->Parse(text, nullptr, TIXML_DEFAULT_ENCODING);
    }
    // The scan lower-cased the plain element names already; walking the whole tree again is worth
    // it only for the names it left.
    if (upperCaseLeft) {
        TiXmlVisitorDownCase downCase;
        document->Accept(&downCase);
    }
    return document;
}

CDeviceDb::CDeviceDb() : m_requiredProgramVersion(kNoProgramVersion) {}

bool CDeviceDb::CheckDbRoot(std::unique_ptr<TiXmlDocument>& candidate)
{
    DbRootSections sections;
    switch (CheckDbRootOf(*candidate, sections)) {
    case DbRootCheck::Passed:
        break;
    case DbRootCheck::NoRoot:
    case DbRootCheck::WrongRootName:
    case DbRootCheck::NoEndMarker:
        m_errorReporting = false;
        return true;
    case DbRootCheck::MissingSection:
        return true;
    }
    if (const char* db = sections.version->Attribute("db"))
        m_dbVersion = AnsiToText(db);
    if (const char* required = sections.version->Attribute("reqpgm"))
        m_requiredProgramVersion = AnsiToText(required);
    m_document = std::move(candidate);
    m_sections = sections;
    m_loaded = true;
    return false;
}

bool CDeviceDb::FailRead(const CString& text)
{
    if (m_errorReporting)
        ShowMessageBox(nullptr, text, kErrorCaption, kErrorBoxStyle);
    return true;
}

// ---- Loading and reading ----

std::vector<int> CDeviceDb::LoadDeviceDb(const CString&)
{
    std::vector<int> errors;
    if (InitDbCipher())
        errors.push_back(kLinkErrorInternal);

    CFile file;
    bool opened = false;
    const CString appData = CommonAppDataFolder();
    if (!appData.IsEmpty())
        opened = file.Open(appData + kAppDataFolder + kDbFileName, CFile::modeRead | CFile::typeBinary);
    if (!opened)
        opened = file.Open(kDbFileName, CFile::modeRead | CFile::typeBinary);
    if (!opened) {
        errors.push_back(kLinkErrorNoDatabase);
        return errors;
    }
    if (ReadDeviceDbFile(file))
        errors.push_back(kLinkErrorNoDatabase);
    file.Close();
    return errors;
}

bool CDeviceDb::ReadDeviceDbFile(CFile& file)
{
    std::vector<uint8_t> bytes;
    try {
        const ULONGLONG length = file.SeekToEnd();
        if (length > kMaxDbFileBytes)
            return true;
        file.SeekToBegin();
        bytes.reserve(static_cast<size_t>(length) + 1);
        bytes.resize(static_cast<size_t>(length));
        if (length != 0 && file.Read(bytes.data(), static_cast<UINT>(length)) != length)
            return true;
        return ReadDeviceDbBytes(std::move(bytes));
    } catch (CException* error) {
        error->Delete();
        return true;
    } catch (const std::bad_alloc&) {
        // Deciphering and parsing take several times the file's size: a 32-bit process may not have it.
        return true;
    }
}

bool CDeviceDb::ReadDeviceDbBytes(std::vector<uint8_t> bytes)
{
    if (IsDbEnciphered(bytes.data(), bytes.size())) {
        bytes = m_cipher.DecipherDbBuffer(std::move(bytes));
        if (bytes.empty())
            return FailRead(L"Error reading database");
    } else {
        bytes.push_back(0);
        m_errorReporting = true;
    }
    std::unique_ptr<TiXmlDocument> candidate = ParseDbDocument(bytes);
    // Nested deeper than the parser's stack allows: refused before it is parsed.
    if (!candidate)
        return true;
    if (candidate->Error()) {
        // TinyXML's accessors count rows and columns from 1 already.
        return FailRead(FormatString(L"Db erro: line: %d col: %d", candidate->ErrorRow(), candidate->ErrorCol()));
    }
    return CheckDbRoot(candidate);
}

// ---- Downloaded databases ----

bool CDeviceDb::ParseDownloadedDb(const uint8_t* bytes, size_t length, CString& dbVersion,
                                  CString& programVersion, CString& requiredProgramVersion)
{
    std::vector<uint8_t> text;
    text.reserve(length + 1);
    text.assign(bytes, bytes + length);
    if (IsDbEnciphered(text.data(), text.size())) {
        text = m_cipher.DecipherDbBuffer(std::move(text));
        if (text.empty())
            return false;
    } else {
        text.push_back(0);
    }
    // A parse error needs no check of its own: the document then lacks its root or its end marker.
    const std::unique_ptr<TiXmlDocument> document = ParseDbDocument(text);
    DbRootSections sections;
    if (!document || CheckDbRootOf(*document, sections) != DbRootCheck::Passed)
        return false;
    const char* db = sections.version->Attribute("db");
    const char* program = sections.version->Attribute("pgm");
    if (!db || !program)
        return false;
    const char* required = sections.version->Attribute("reqpgm");
    dbVersion = AnsiToText(db);
    programVersion = AnsiToText(program);
    requiredProgramVersion = required ? AnsiToText(required) : CString(kNoProgramVersion);
    return true;
}

// ---- The process-wide database ----

CDeviceDb& TheDeviceDb()
{
    static CDeviceDb database;
    return database;
}

std::vector<int> LoadDeviceDb(const CString& folder)
{
    return TheDeviceDb().LoadDeviceDb(folder);
}

bool IsDbErrorReportingOn()
{
    return TheDeviceDb().IsDbErrorReportingOn();
}

CString GetDbVersion()
{
    return TheDeviceDb().GetDbVersion();
}

CString GetDbRequiredProgramVersion()
{
    return TheDeviceDb().GetDbRequiredProgramVersion();
}

bool ParseDownloadedDb(const uint8_t* bytes, size_t length, CString& dbVersion, CString& programVersion,
                       CString& requiredProgramVersion)
{
    return TheDeviceDb().ParseDownloadedDb(bytes, length, dbVersion, programVersion, requiredProgramVersion);
}
