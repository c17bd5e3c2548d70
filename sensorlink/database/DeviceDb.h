// The device database: one XML document describing every known meter. It is located, read whole,
// deciphered when stored enciphered, parsed, lower-cased and checked once at link start-up
// (LoadDeviceDb); afterwards the memory-map builders and the map-type lookups only read it. The
// process-wide database is TheDeviceDb(); tests build their own instances.
#pragma once

#include "sensorlink/database/DbCipher.h"

#include "framework/include/afx.h"
#include <tinyxml.h>

#include <memory>
#include <vector>

// The sections of a checked database root.
struct DbRootSections
{
    const TiXmlElement* maps = nullptr;
    const TiXmlElement* types = nullptr;
    const TiXmlElement* productCodes = nullptr;
    const TiXmlElement* version = nullptr;
};

// Why a root check failed; the first three also switch database error reporting off.
enum class DbRootCheck
{
    Passed,
    NoRoot,
    WrongRootName,
    NoEndMarker,
    MissingSection,
};

// The root checks shared by the load and the check of a downloaded database.
DbRootCheck CheckDbRootOf(const TiXmlDocument& document, DbRootSections& sections);

class CDeviceDb
{
public:
    static constexpr const wchar_t* kNoProgramVersion = L"0x0000.0x0000.0x0000.0x0000";
    static constexpr const wchar_t* kDbFileName = L"zem8db.bin";
    static constexpr const wchar_t* kAppDataFolder = L"\\Quorvane\\Zem8\\";
    static constexpr const wchar_t* kErrorCaption = L"DB ERROR";
    static constexpr UINT kErrorBoxStyle = MB_ICONEXCLAMATION | MB_OK;
    // The update takes a database of at most 1 MB; a file far larger is none, and reading it whole
    // would exhaust a 32-bit process.
    static constexpr ULONGLONG kMaxDbFileBytes = 64ull * 1024 * 1024;

    CDeviceDb();
    CDeviceDb(const CDeviceDb&) = delete;
    CDeviceDb& operator=(const CDeviceDb&) = delete;

    // Sets up the cipher, finds the file (common application data, else the current folder) and
    // reads it. Returns the link error codes raised, in order: 7 when the cipher cannot be set up,
    // 11 when no database could be loaded. The folder is the caller's and is not searched.
    std::vector<int> LoadDeviceDb(const CString& folder);
    // Reads an open file; true on failure (a file over kMaxDbFileBytes, or one the memory cannot take).
    // A failed read keeps an earlier loaded document.
    bool ReadDeviceDbFile(CFile& file);
    // Steps after the file read: decipher or terminate, parse, lower-case, check; true on failure.
    // A text that cannot be deciphered or does not parse is shown in a "DB ERROR" box while error
    // reporting is on; every other failure is silent.
    bool ReadDeviceDbBytes(std::vector<uint8_t> bytes);

    bool InitDbCipher() { return m_cipher.InitDbCipher(); }
    CDbCipher& GetCipher() { return m_cipher; }

    bool IsLoaded() const { return m_loaded; }
    bool IsDbErrorReportingOn() const { return m_errorReporting; }
    const TiXmlElement* GetMaps() const { return m_sections.maps; }
    const TiXmlElement* GetTypes() const { return m_sections.types; }
    const TiXmlElement* GetProductCodes() const { return m_sections.productCodes; }
    CString GetDbVersion() const { return m_dbVersion; }
    CString GetDbRequiredProgramVersion() const { return m_requiredProgramVersion; }

    // Checks downloaded bytes in a document of their own (this database is not touched) and
    // returns their versions; false without a message when they are no valid database.
    bool ParseDownloadedDb(const uint8_t* bytes, size_t length, CString& dbVersion, CString& programVersion,
                           CString& requiredProgramVersion);

private:
    bool CheckDbRoot(std::unique_ptr<TiXmlDocument>& candidate);
    // Shows the failure's text while error reporting is on; true, as the read's result.
    bool FailRead(const CString& text);

    std::unique_ptr<TiXmlDocument> m_document;
    DbRootSections m_sections;
    bool m_loaded = false;
    bool m_errorReporting = false;
    CString m_dbVersion;
    CString m_requiredProgramVersion;
    CDbCipher m_cipher;
};

// The process-wide device database, loaded once by the link's start-up.
CDeviceDb& TheDeviceDb();

// The process-wide database's operations as the link and the bus interfaces call them.
std::vector<int> LoadDeviceDb(const CString& folder);
bool IsDbErrorReportingOn();
CString GetDbVersion();
CString GetDbRequiredProgramVersion();
bool ParseDownloadedDb(const uint8_t* bytes, size_t length, CString& dbVersion, CString& programVersion,
                       CString& requiredProgramVersion);

// Parses bytes as a database document and lower-cases its names (element names are lowered in the
// text itself on the way); a document that does not parse is left without a root or cut short,
// which the root checks reject. Null when the text nests deeper than the XML nesting limit. Nodes
// carry no row and column; only a document with an error carries its error's.
std::unique_ptr<TiXmlDocument> ParseDbDocument(std::vector<uint8_t>& terminatedText);
