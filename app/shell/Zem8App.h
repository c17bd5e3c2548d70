// CZem8App: the application object. It creates and shows the main frame, sets the toolkit's pop-up menu
// options, translates the application's keys, lets a key press close the splash, shows every framework
// message box as the toolkit's box, and starts the program again after a downloaded database was
// installed.
#pragma once

#include "framework/include/afxwin.h"

class CZem8App : public CWinApp
{
public:
    // The longest program path and current folder kept for the restart.
    static constexpr DWORD kRestartPathChars = 2048;
    // The toolkit's pop-up menu animation "Fade".
    static constexpr int kMenuAnimationFade = 4;

    CZem8App();
    ~CZem8App() override;

    BOOL InitInstance() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt) override;
    int ExitInstance() override;

    // Starts the program at the path with the working folder.
    using ProgramStarter = void (*)(const CString& program, const CString& folder);

    // Keeps the program path and the current folder; the destructor starts the program again.
    void ArmRestart();
    bool IsRestartArmed() const { return m_bRestart; }
    // The restart's way of starting the program (the shell's "open" by default).
    void SetProgramStarter(ProgramStarter starter) { m_pfnStartProgram = starter; }
    // Loads table 3053, which PreTranslateMessage translates against the main frame before the frame's
    // own translation; InitInstance does it once the frame is made.
    void LoadAcceleratorTable();
    HACCEL GetAcceleratorTable() const { return m_hAccelerators; }

    // Sets the toolkit's process-wide pop-up menu options the application uses.
    static void SetPopupMenuOptions();

protected:
    // The About command: the About box, modal over the main window.
    afx_msg void OnAppAbout();
    DECLARE_MESSAGE_MAP()

private:
    HACCEL m_hAccelerators = nullptr;
    bool m_bRestart = false;
    ProgramStarter m_pfnStartProgram;
    CString m_strRestartProgram;
    CString m_strRestartFolder;
};
