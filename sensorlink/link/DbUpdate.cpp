// CDbUpdate. Sections: preparation, starting and stopping, the check, results and install.
#include "sensorlink/link/DbUpdate.h"

#include "sensorlink/ExeVersion.h"
#include "sensorlink/LinkError.h"
#include "sensorlink/ShowMessageBox.h"
#include "sensorlink/database/DeviceDb.h"
#include "sensorlink/link/LinkFatal.h"
#include "sensorlink/protocols/LinkClock.h"

#include "framework/include/afxinet.h"

#include <algorithm>
#include <memory>
#include <shlobj.h>

namespace {

const wchar_t* const kUnknownException = L"Unknown exception";

// Answers an empty string when the shell call fails, which InitDbUpdate passes on as an empty
// folder, so the database files are then looked up by bare name.
CString CommonAppDataFolder()
{
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path)))
        return CString();
    return path;
}

// Versions compare as texts, code unit by code unit; a text of another length counts as newer.
bool IsNewerVersion(const CString& candidate, const CString& current)
{
    // The length test works in both directions: "9" counts as newer than "12", and "12" as newer
    // than "9". Code units decide for equal lengths alone, so "0130" beats "0129". An empty
    // current version makes every candidate newer.
    return current.IsEmpty() || candidate.GetLength() != current.GetLength() ||
           candidate.Compare(current) > 0;
}

} // namespace

CDbUpdate::~CDbUpdate()
{
    // Joins a running update thread before the members it uses are destroyed.
    Stop();
}

// ---- Preparation ----

bool CDbUpdate::Init(const CString& installedDbVersion, const CString& programVersion,
                     const CString& requiredProgramVersion, const CString& folder)
{
    {
        // The texts are in place before m_prepared is set, because StartCheck refuses to create a
        // thread until then.
        CSingleLock lock(&m_textLock, TRUE);
        m_folder = folder;
        m_installedDbVersion = installedDbVersion;
        m_programVersion = programVersion;
    }
    m_prepared = true;
    // A plain text comparison without the length rule of IsNewerVersion; equal versions answer
    // false.
    return requiredProgramVersion.Compare(programVersion) > 0;
}

void CDbUpdate::SetServer(const CString& server)
{
    // Download copies the server into its address once at the start, so a change made during a
    // check counts from the next one.
    CSingleLock lock(&m_textLock, TRUE);
    m_server = server;
}

// ---- Starting and stopping ----

int CDbUpdate::StartCheck()
{
    if (!m_prepared || m_running || m_stopRequested)
        return 0;
    // Only a finished check holds off the next; after a failed one a new check may start at once.
    // With a finish time of 5000, a call at 12000 returns 7000, and a call at 25000 (elapsed
    // 20000) passes the test and starts.
    if (m_state == kFinished) {
        // Unsigned 32-bit subtraction keeps the elapsed time right across a wrap of the clock
        // value: 0x100 - 0xFFFFFF00 gives 512.
        const uint32_t elapsed = TheLinkClock().Now() - m_finishTime;
        if (elapsed < kHoldOffMs)
            return static_cast<int>(elapsed);
        m_state = kNoResult;
    }
    // The thread object of the previous check was kept by clearing m_bAutoDelete, so it is deleted
    // here.
    delete m_thread;
    m_thread = nullptr;
    // Set before the thread exists, so that a second start cannot slip in before it runs.
    m_running = true;
    // Created suspended so that m_bAutoDelete is cleared before the thread can run. Otherwise a
    // quick check could end and delete the object that m_thread still points to, and Stop would
    // wait on its handle.
    m_thread = AfxBeginThread(&CDbUpdate::DbUpdateThreadProc, this, THREAD_PRIORITY_BELOW_NORMAL, 0,
                              CREATE_SUSPENDED);
    if (m_thread == nullptr)
        ShowFatalErrorAndExit(kErrorCreatingThread, kFatalCaption);
    m_thread->m_bAutoDelete = FALSE;
    m_thread->ResumeThread();
    return 0;
}

void CDbUpdate::Stop()
{
    if (!m_prepared)
        return;
    // The flag makes the loops in Download and WriteDownloadedDb give up between pieces and keeps
    // StartCheck from starting another thread during the wait. It is taken back at the end, so
    // after a new Init checks can run again.
    m_stopRequested = true;
    // The flag is not seen inside a blocking network call, so the wait is bounded; a thread still
    // running after 4900 ms ends the program with a fatal error.
    if (m_thread != nullptr && WaitForSingleObject(m_thread->m_hThread, kStopWaitMs) != WAIT_OBJECT_0)
        ShowFatalErrorAndExit(kErrorKillingThread, kFatalCaption);
    delete m_thread;
    m_thread = nullptr;
    m_prepared = false;
    m_stopRequested = false;
}

UINT AFX_CDECL CDbUpdate::DbUpdateThreadProc(LPVOID parameter)
{
    static_cast<CDbUpdate*>(parameter)->RunCheck();
    return 0;
}

// ---- The check ----

void CDbUpdate::RunCheck()
{
    // StartCheck has already set this for its thread; it is repeated for callers that run the
    // check on their own thread.
    m_running = true;
    try {
        Evaluate(Download());
        // Stored before the state, so that whoever sees kFinished also reads the finish time
        // belonging to it.
        m_finishTime = TheLinkClock().Now();
        m_state = kFinished;
    } catch (const CLinkError& error) {
        Fail(error.GetText());
    } catch (CException* exception) {
        // MFC throws exceptions as pointers, and the handler that ends one must release it with
        // Delete.
        exception->Delete();
        Fail(kUnknownException);
    } catch (...) {
        Fail(kUnknownException);
    }
    // Cleared last, after result and state are stored, because StartCheck takes it as the sign
    // that a new check may begin.
    m_running = false;
}

std::vector<uint8_t> CDbUpdate::Download()
{
    CString url;
    {
        CSingleLock lock(&m_textLock, TRUE);
        url = m_server + kDbPath;
    }
    // Declared before the file so that, when an exception unwinds, the file is destroyed first and
    // the session it came from afterwards.
    std::unique_ptr<CInternetSession> session;
    std::unique_ptr<CStdioFile> file;
    try {
        session = std::make_unique<CInternetSession>(kAgentName, 1, PRE_CONFIG_INTERNET_ACCESS);
        file.reset(session->OpenURL(
            url, 1, INTERNET_FLAG_RELOAD | INTERNET_FLAG_DONT_CACHE | INTERNET_FLAG_TRANSFER_BINARY));
    } catch (CException* exception) {
        // Both ways of failing, an exception and a null file, end in the same error text below.
        exception->Delete();
        file.reset();
    }
    if (!file)
        throw CLinkError("Could not open connection");

    std::vector<uint8_t> bytes;
    uint8_t piece[kReadPieceBytes];
    while (!m_stopRequested) {
        const UINT count = file->Read(piece, kReadPieceBytes);
        if (count == 0)
            break;
        bytes.insert(bytes.end(), piece, piece + count);
        // Tested after each piece, so an endless answer is cut off at most one piece beyond the
        // limit; exactly 1048576 bytes still pass.
        if (bytes.size() > kMaximumBytes)
            throw CLinkError("Data content to big");
    }
    // A stop leaves the loop with partial content, which must not reach the parser as if it were
    // complete.
    if (m_stopRequested)
        throw CLinkError("thread killed");
    if (bytes.size() < kMinimumBytes)
        throw CLinkError("Data content to short");
    file->Close();
    session->Close();
    return bytes;
}

void CDbUpdate::Evaluate(const std::vector<uint8_t>& bytes)
{
    CString downloadedDbVersion;
    CString serverProgramVersion;
    CString requiredProgramVersion;
    if (!ParseDownloadedDb(bytes.data(), bytes.size(), downloadedDbVersion, serverProgramVersion,
                           requiredProgramVersion))
        throw CLinkError("Error parcing data");
    CString installedDbVersion;
    CString programVersion;
    {
        // Results go in and the versions to compare come out under one lock; comparing and writing
        // the file then run without it, so the user interface is not held up by the disk.
        CSingleLock lock(&m_textLock, TRUE);
        m_downloadedDbVersion = downloadedDbVersion;
        m_serverProgramVersion = serverProgramVersion;
        m_requiredProgramVersion = requiredProgramVersion;
        installedDbVersion = m_installedDbVersion;
        programVersion = m_programVersion;
    }
    if (IsNewerVersion(serverProgramVersion, programVersion))
        m_newerProgram = true;
    // A database that needs a newer program than the running one is not written, though its
    // versions stay available to the getters.
    if (IsNewerVersion(downloadedDbVersion, installedDbVersion) &&
        programVersion.Compare(requiredProgramVersion) >= 0)
        WriteDownloadedDb(bytes);
}

void CDbUpdate::WriteDownloadedDb(const std::vector<uint8_t>& bytes)
{
    // The common folder of a fresh installation may not exist yet; the database then came from the
    // program's folder, and the installed update is to live in the common one.
    {
        CSingleLock lock(&m_textLock, TRUE);
        if (!m_folder.IsEmpty())
            SHCreateDirectoryExW(nullptr, m_folder, nullptr);
    }
    const CString path = FilePath(kDownloadedName);
    const HANDLE file =
        CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Saying "no new versions" here would hide a database the user could have had.
    if (file == INVALID_HANDLE_VALUE)
        throw CLinkError("Could not write zem8db.new");
    size_t written = 0;
    // Written in pieces so that a stop is noticed in between: 5000 bytes go out as 2048, 2048 and
    // 904.
    while (written < bytes.size() && !m_stopRequested) {
        const DWORD piece = static_cast<DWORD>(std::min<size_t>(bytes.size() - written, kReadPieceBytes));
        DWORD done = 0;
        if (!WriteFile(file, bytes.data() + written, piece, &done, nullptr) || done != piece)
            break;
        written += done;
    }
    const bool closed = CloseHandle(file) != FALSE;
    // A failed close counts as a failed write. The incomplete file is deleted, and m_newDatabase
    // is set only past this point, so InstallDownloadedDb does not pick up a partial download.
    if (written != bytes.size() || !closed) {
        DeleteFileW(path);
        throw CLinkError(m_stopRequested ? "thread killed" : "Could not write zem8db.new");
    }
    m_newDatabase = true;
}

void CDbUpdate::Fail(const CString& text)
{
    {
        // The text is stored before the state, so a caller that sees kFailed finds the matching
        // text.
        CSingleLock lock(&m_textLock, TRUE);
        m_errorText = text;
    }
    m_state = kFailed;
}

CString CDbUpdate::FilePath(const wchar_t* name) const
{
    CSingleLock lock(&m_textLock, TRUE);
    return m_folder + name;
}

// ---- Results and install ----

CString CDbUpdate::GetErrorText() const
{
    CSingleLock lock(&m_textLock, TRUE);
    return m_errorText;
}

bool CDbUpdate::GetDbVersions(CString* installed, CString* downloaded) const
{
    // Until a check has finished, the output strings are left untouched. Afterwards, true means a
    // downloaded database is on disk for InstallDownloadedDb; null pointers are skipped.
    if (m_state != kFinished)
        return false;
    CSingleLock lock(&m_textLock, TRUE);
    if (installed != nullptr)
        *installed = FormatVersionHex(m_installedDbVersion);
    if (downloaded != nullptr)
        *downloaded = FormatVersionHex(m_downloadedDbVersion);
    return m_newDatabase;
}

bool CDbUpdate::GetProgramVersions(CString* program, CString* server) const
{
    if (m_state != kFinished)
        return false;
    CSingleLock lock(&m_textLock, TRUE);
    if (program != nullptr)
        *program = FormatVersion4(m_programVersion);
    if (server != nullptr)
        *server = FormatVersion4(m_serverProgramVersion);
    return m_newerProgram;
}

void CDbUpdate::GetVersionTexts(CString& program, CString& database) const
{
    // Needs no finished check, since both texts come from Init.
    CSingleLock lock(&m_textLock, TRUE);
    program = FormatVersion4(m_programVersion);
    database = FormatVersionHex(m_installedDbVersion);
}

bool CDbUpdate::InstallDownloadedDb()
{
    if (m_state != kFinished || !m_newDatabase)
        return false;
    const CString installed = FilePath(kInstalledName);
    // Without a backup the old database would be lost for good if the new one fails; only a
    // missing installed file needs none.
    if (!CopyFileW(installed, FilePath(kBackupName), FALSE) && GetLastError() != ERROR_FILE_NOT_FOUND)
        return false;
    // FALSE lets the copy overwrite the installed file; the downloaded file stays where it is.
    return CopyFileW(FilePath(kDownloadedName), installed, FALSE) != FALSE;
}

// ---- The process-wide service ----

CDbUpdate& TheDbUpdate()
{
    // Built on the first call; its destructor stops the thread at program end if
    // StopDbUpdateThread was not called.
    static CDbUpdate service;
    return service;
}

bool InitDbUpdate(const CString& installedDbVersion, const CString& programVersion,
                  const CString& requiredProgramVersion)
{
    const CString appData = CommonAppDataFolder();
    const CString folder = appData.IsEmpty() ? CString() : appData + CDeviceDb::kAppDataFolder;
    return TheDbUpdate().Init(installedDbVersion, programVersion, requiredProgramVersion, folder);
}

int StartDbUpdateCheck()
{
    return TheDbUpdate().StartCheck();
}

void StopDbUpdateThread()
{
    TheDbUpdate().Stop();
}

int GetDbUpdateState()
{
    return TheDbUpdate().GetState();
}

CString GetDbUpdateErrorText()
{
    return TheDbUpdate().GetErrorText();
}

bool GetDbVersions(CString* installed, CString* downloaded)
{
    return TheDbUpdate().GetDbVersions(installed, downloaded);
}

bool GetProgramVersions(CString* program, CString* server)
{
    return TheDbUpdate().GetProgramVersions(program, server);
}

void GetVersionTexts(CString& program, CString& database)
{
    TheDbUpdate().GetVersionTexts(program, database);
}

bool InstallDownloadedDb()
{
    return TheDbUpdate().InstallDownloadedDb();
}
