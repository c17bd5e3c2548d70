// Opening web addresses, files, shortcuts and control-panel items with the program the system
// associates with them. The ways the shell offers are tried one after another; the system calls sit
// behind virtual operations so callers (and tests) can run the choice without launching anything.
#pragma once

#include "framework/include/afxwin.h"

#include <string>

class CVzHyperlinkOpener
{
public:
    // Operations: open, edit, print; anything else is refused.
    enum
    {
        kOpen = 0,
        kEdit = 1,
        kPrint = 2
    };
    // The registry values read for the association and the assembled command line are bounded.
    static constexpr DWORD kMaxRegistryValueBytes = 260 * sizeof(WCHAR);
    static constexpr size_t kMaxCommandChars = 521;

    virtual ~CVzHyperlinkOpener() = default;

    bool OpenHyperlink(LPCWSTR lpszText, int nOperation, bool bShowErrors);
    bool OpenByInternetShortcut(LPCWSTR lpszText, int nOperation, bool bShowErrors);
    bool OpenByHtmlAssociation(LPCWSTR lpszText, int nOperation, bool bShowErrors);
    bool OpenByShellExecute(LPCWSTR lpszText, int nOperation, bool bShowErrors);

    // "open", "edit", "print"; null for an undefined operation.
    static LPCWSTR stat_GetVerb(int nOperation);
    static bool stat_IsWebAddress(LPCWSTR lpszText);
    static bool stat_IsShortcutOrControlPanelItem(LPCWSTR lpszText);
    // The association's command cut at its first %1 (quoted or not) and followed by the address as
    // exactly one argument; empty when the result would exceed the bound.
    static std::wstring stat_AssembleCommand(const std::wstring& strAssociation,
                                             const std::wstring& strAddress);
    // The address quoted so the C run-time's argument splitting returns it unchanged as one argument.
    static std::wstring stat_QuoteArgument(const std::wstring& strArgument);
    // The description of a shell or start result code, and the message that reports it.
    static CString stat_GetResultDescription(UINT_PTR nCode);
    static CString stat_FormatResultMessage(UINT_PTR nCode);

protected:
    // The system calls. Result codes as ShellExecute's: above 32 is success.
    virtual UINT_PTR ShellExecuteText(LPCWSTR lpszVerb, LPCWSTR lpszFile);
    virtual bool InvokeInternetShortcut(LPCWSTR lpszText, LPCWSTR lpszVerb);
    // The default value of a key under HKEY_CLASSES_ROOT; false when missing or longer than the bound.
    virtual bool QueryClassesRootValue(LPCWSTR lpszKey, std::wstring& strValue);
    // Starts the command line; answers a ShellExecute-style code (above 31 is success).
    virtual UINT_PTR RunCommandLine(const std::wstring& strCommandLine);
    virtual void ReportError(const CString& strMessage, UINT nStyle);
    virtual bool IsWindows2000OrLater();

private:
    void ReportResult(UINT_PTR nCode);
};

// The process's opener: the system's own ways.
bool OpenHyperlink(LPCWSTR lpszText, int nOperation = CVzHyperlinkOpener::kOpen, bool bShowErrors = true);
