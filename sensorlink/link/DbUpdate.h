// CDbUpdate: the check for a newer device database and program on the maker's download server.
// The link's start-up prepares it; each check runs on a thread of its own and leaves its result
// for the main frame's timer, which offers the newer program or installs the downloaded database.
// The process-wide service is TheDbUpdate(); tests build their own against a loopback server.
#pragma once

#include "framework/include/afx.h"
#include "framework/include/afxmt.h"
#include "framework/include/AfxWinThread.h"

#include <atomic>
#include <cstdint>
#include <vector>

class CDbUpdate
{
public:
    static constexpr const wchar_t* kAgentName = L"Zem8 - Check for updates";
    static constexpr const wchar_t* kDbPath = L"/Software/zem8db.bin";
    // The maker's download server; configuration may point the service elsewhere (SetServer).
    static constexpr const wchar_t* kDefaultServer = L"http://download.quorvane.se";
    static constexpr const wchar_t* kInstalledName = L"zem8db.bin";
    static constexpr const wchar_t* kBackupName = L"zem8db.bak";
    static constexpr const wchar_t* kDownloadedName = L"zem8db.new";
    static constexpr size_t kMinimumBytes = 16;
    static constexpr size_t kMaximumBytes = 1048576;
    static constexpr UINT kReadPieceBytes = 2048;
    // A finished check keeps its result this long before another may start.
    static constexpr uint32_t kHoldOffMs = 20000;
    static constexpr DWORD kStopWaitMs = 4900;

    enum State : int
    {
        kNoResult = 0,
        kFinished = 2,
        kFailed = 3,
    };

    CDbUpdate() = default;
    ~CDbUpdate();
    CDbUpdate(const CDbUpdate&) = delete;
    CDbUpdate& operator=(const CDbUpdate&) = delete;

    // Prepares the service; true when the installed database requires a newer program. The folder
    // holds the database files and ends in a backslash (empty: the current folder).
    bool Init(const CString& installedDbVersion, const CString& programVersion,
              const CString& requiredProgramVersion, const CString& folder);
    // The scheme, host and port the database path is appended to.
    void SetServer(const CString& server);

    // 0 when a check was started or none may start now; while a finished check holds off new ones,
    // the milliseconds since it finished.
    int StartCheck();
    void Stop();

    int GetState() const { return m_state.load(); }
    CString GetErrorText() const;
    bool GetDbVersions(CString* installed, CString* downloaded) const;
    bool GetProgramVersions(CString* program, CString* server) const;
    void GetVersionTexts(CString& program, CString& database) const;
    // Backs up the installed database and puts the downloaded one in its place.
    bool InstallDownloadedDb();

    // The work of the update thread, run on the calling thread.
    void RunCheck();

private:
    static UINT AFX_CDECL DbUpdateThreadProc(LPVOID parameter);
    std::vector<uint8_t> Download();
    void Evaluate(const std::vector<uint8_t>& bytes);
    void WriteDownloadedDb(const std::vector<uint8_t>& bytes);
    void Fail(const CString& text);
    CString FilePath(const wchar_t* name) const;

    // The texts are written by the update thread and read by the user-interface thread.
    mutable CCriticalSection m_textLock;
    CString m_server{kDefaultServer};
    CString m_folder;
    CString m_errorText;
    CString m_installedDbVersion;
    CString m_programVersion;
    CString m_downloadedDbVersion;
    CString m_serverProgramVersion;
    CString m_requiredProgramVersion;

    std::atomic<bool> m_prepared{false};
    std::atomic<bool> m_stopRequested{false};
    std::atomic<bool> m_running{false};
    std::atomic<int> m_state{kNoResult};
    std::atomic<bool> m_newerProgram{false};
    std::atomic<bool> m_newDatabase{false};
    std::atomic<uint32_t> m_finishTime{0};
    CWinThread* m_thread = nullptr;
};

CDbUpdate& TheDbUpdate();

// The process-wide service as the link and the main frame call it.
bool InitDbUpdate(const CString& installedDbVersion, const CString& programVersion,
                  const CString& requiredProgramVersion);
int StartDbUpdateCheck();
void StopDbUpdateThread();
int GetDbUpdateState();
CString GetDbUpdateErrorText();
bool GetDbVersions(CString* installed, CString* downloaded);
bool GetProgramVersions(CString* program, CString* server);
void GetVersionTexts(CString& program, CString& database);
bool InstallDownloadedDb();
