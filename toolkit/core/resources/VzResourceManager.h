// The process-wide resource manager every toolkit resource load goes through: strings, menus,
// accelerators, bitmaps and dialog templates in a language of its own with the 0x0409 fallback and
// in registered modules before the framework's resource module; locale formats in its language;
// the right-to-left decision; and an optional user-interface font imposed on windows. Without the
// own language (the default) every lookup is the framework's. The holder owns the manager in force.
#pragma once

#include "framework/include/afxwin.h"

class CVzBitmap;

class CVzResourceManager : public CObject
{
    DECLARE_SERIAL(CVzResourceManager)
public:
    class CVzResourceManagerAutoPtr;
    class CVzResourceMemoryBuffer;

    // The fallback language of every own-language lookup.
    static const WORD g_nDefaultLanguageId;
    static constexpr int kRightToLeftByLanguage = -1;
    // Faces longer than this do not fit a LOGFONT and are cut.
    static constexpr int kMaxFaceNameLength = LF_FACESIZE - 1;
    static constexpr int kWholeWindowTree = 32766;

    CVzResourceManager();
    CVzResourceManager(const CVzResourceManager&) = delete;
    CVzResourceManager& operator=(const CVzResourceManager&) = delete;
    ~CVzResourceManager() override;

    // ---- settings ----
    // 12 bytes: DWORD flags (bit 0 own language), DWORD language id, DWORD 0.
    virtual void SerializeSettings(CArchive& ar);
    // A dialog template to use instead of the given one (it stays the manager's), or null for none.
    virtual LPCDLGTEMPLATE ReplaceDialogTemplate(LPCDLGTEMPLATE pTemplate, CWnd* pWnd, bool bWizard,
                                                 LPARAM lReserved);
    virtual bool IsOwnLanguageAllowed() const;
    virtual void AllowOwnLanguage(bool bAllow);
    // The override when it is not -1, else 1 for a right-to-left language (the manager's with the own
    // language, else the user's default one) and 0 for any other.
    virtual int IsRightToLeftLanguage() const;
    virtual int GetRightToLeftOverride() const;
    // Answers the previous override.
    virtual int SetRightToLeftOverride(int nOverride);
    virtual WORD GetLanguageId() const;
    virtual void SetLanguageId(WORD wLanguageId);
    virtual WORD GetDefaultLanguageId() const;

    // ---- locale formats: the first locale of the chain that answers ----
    virtual int GetLocaleInfo(LCTYPE lcType, LPTSTR lpszData, int nSize) const;
    virtual int GetTimeFormat(DWORD dwFlags, const SYSTEMTIME* pTime, LPCTSTR lpszFormat, LPTSTR lpszOut,
                              int nSize) const;
    virtual int GetDateFormat(DWORD dwFlags, const SYSTEMTIME* pDate, LPCTSTR lpszFormat, LPTSTR lpszOut,
                              int nSize) const;
    virtual int GetNumberFormat(DWORD dwFlags, LPCTSTR lpszValue, const NUMBERFMT* pFormat, LPTSTR lpszOut,
                                int nSize) const;
    virtual int GetCurrencyFormat(DWORD dwFlags, LPCTSTR lpszValue, const CURRENCYFMT* pFormat,
                                  LPTSTR lpszOut, int nSize) const;

    // ---- registered modules ----
    virtual bool LoadResourceFromModules(CVzResourceMemoryBuffer& buffer, LPCTSTR lpszType, LPCTSTR lpszName,
                                         WORD wLanguage, WORD* pLanguageOut, HINSTANCE* phModuleOut);
    virtual HINSTANCE FindResourceInModules(LPCTSTR lpszType, LPCTSTR lpszName, WORD wLanguage,
                                            WORD* pLanguageOut, HRSRC* phResourceOut);

    // ---- user-interface font ----
    // Null when no face is set.
    virtual LPCTSTR GetUiFontFaceName() const;
    // Null or empty clears the face; a new face drops the cached font.
    virtual void SetUiFontFaceName(LPCTSTR lpszFaceName);
    // Null without a face; else the theme's default font in that face, made once.
    virtual HFONT GetUiFont();
    // WM_SETFONT to the window and, nDepth levels down, to its children (kWholeWindowTree: all).
    virtual void ApplyUiFont(HWND hWnd, int nDepth, bool bRedraw);

    // ---- finding resources: the module holding it, or null ----
    // Each presets the language out to the default language and the HRSRC out to null.
    virtual HINSTANCE FindResourceHandleEx(LPCTSTR lpszType, LPCTSTR lpszName, WORD wLanguage,
                                           WORD* pLanguageOut = NULL, HRSRC* phResourceOut = NULL);
    virtual HINSTANCE FindResourceHandle2(LPCTSTR lpszType, LPCTSTR lpszName, WORD wLanguage1,
                                          WORD wLanguage2, WORD* pLanguageOut = NULL,
                                          HRSRC* phResourceOut = NULL);
    virtual HINSTANCE FindResourceHandle(LPCTSTR lpszType, LPCTSTR lpszName, WORD* pLanguageOut = NULL,
                                         HRSRC* phResourceOut = NULL);

    // ---- loading resource data ----
    virtual bool LoadResourceBuffer(CVzResourceMemoryBuffer& buffer, LPCTSTR lpszType, LPCTSTR lpszName,
                                    WORD wLanguage, WORD* pLanguageOut = NULL, HINSTANCE* phModuleOut = NULL);
    virtual bool LoadResourceBuffer2(CVzResourceMemoryBuffer& buffer, LPCTSTR lpszType, LPCTSTR lpszName,
                                     WORD wLanguage1, WORD wLanguage2, WORD* pLanguageOut = NULL,
                                     HINSTANCE* phModuleOut = NULL);
    virtual bool LoadResourceBufferDefault(CVzResourceMemoryBuffer& buffer, LPCTSTR lpszType,
                                           LPCTSTR lpszName, WORD* pLanguageOut = NULL,
                                           HINSTANCE* phModuleOut = NULL);

    // ---- strings, menus, accelerators, bitmaps ----
    virtual bool LoadStringEx(CString& strText, UINT nId, WORD wLanguage1, WORD wLanguage2,
                              WORD* pLanguageOut = NULL, HINSTANCE* phModuleOut = NULL);
    virtual bool LoadString(CString& strText, UINT nId, WORD* pLanguageOut = NULL,
                            HINSTANCE* phModuleOut = NULL);
    virtual bool LoadMenuEx(CMenu& menu, LPCTSTR lpszName, WORD wLanguage1, WORD wLanguage2,
                            WORD* pLanguageOut = NULL, HINSTANCE* phModuleOut = NULL);
    virtual bool LoadMenuById(CMenu& menu, UINT nId, WORD* pLanguageOut = NULL,
                              HINSTANCE* phModuleOut = NULL);
    virtual bool LoadMenuByName(CMenu& menu, LPCTSTR lpszName, WORD* pLanguageOut = NULL,
                                HINSTANCE* phModuleOut = NULL);
    // The caller owns the table (DestroyAcceleratorTable).
    virtual HACCEL LoadAcceleratorsEx(LPCTSTR lpszName, WORD wLanguage1, WORD wLanguage2,
                                      WORD* pLanguageOut = NULL, HINSTANCE* phModuleOut = NULL);
    virtual HACCEL LoadAcceleratorsByName(LPCTSTR lpszName, WORD* pLanguageOut = NULL,
                                          HINSTANCE* phModuleOut = NULL);
    virtual HACCEL LoadAcceleratorsById(UINT nId, WORD* pLanguageOut = NULL, HINSTANCE* phModuleOut = NULL);
    virtual bool LoadBitmapEx(CVzBitmap& bitmap, LPCTSTR lpszName, WORD wLanguage1, WORD wLanguage2,
                              WORD* pLanguageOut = NULL, HINSTANCE* phModuleOut = NULL);
    virtual bool LoadBitmapByName(CVzBitmap& bitmap, LPCTSTR lpszName, WORD* pLanguageOut = NULL,
                                  HINSTANCE* phModuleOut = NULL);
    virtual bool LoadBitmapById(CVzBitmap& bitmap, UINT nId, WORD* pLanguageOut = NULL,
                                HINSTANCE* phModuleOut = NULL);

    // True for the right-to-left language ids.
    static bool stat_IsRightToLeftLanguageId(WORD wLanguageId);

protected:
    // The chain of locales the format operations try, in order; answers how many.
    int GetLocaleChain(LCID (&locales)[5]) const;

    static constexpr BYTE kOwnLanguage = 0x01;
    BYTE m_nFlags;
    WORD m_wLanguageId;
    int m_nRightToLeftOverride;
    // Resource modules searched before the framework's; entries with a null handle are skipped. The
    // manager only reads the list: a derived manager that ships resource modules fills it.
    CArray<HINSTANCE, HINSTANCE> m_arrModules;
    CString m_strUiFontFaceName;
    CFont m_fontUi;
};

// A copy of one resource's data.
class CVzResourceManager::CVzResourceMemoryBuffer
{
public:
    CVzResourceMemoryBuffer() = default;
    CVzResourceMemoryBuffer(const CVzResourceMemoryBuffer&) = delete;
    CVzResourceMemoryBuffer& operator=(const CVzResourceMemoryBuffer&) = delete;
    ~CVzResourceMemoryBuffer();

    // False for size 0; old data is freed first.
    bool Allocate(DWORD nSize, bool bZero);
    void Free();
    // A resource of size 0 leaves the buffer empty and succeeds.
    bool LoadFromResource(HINSTANCE hModule, HRSRC hResource);
    bool FindAndLoad(HINSTANCE hModule, LPCTSTR lpszType, LPCTSTR lpszName, WORD wLanguage);

    const BYTE* GetData() const { return m_pData; }
    DWORD GetSize() const { return m_nSize; }
    bool IsEmpty() const { return m_pData == NULL; }

private:
    BYTE* m_pData = NULL;
    DWORD m_nSize = 0;
};

// Switches the framework's resource module to the toolkit's for one scope.
class CVzLocalResourceHelper
{
public:
    explicit CVzLocalResourceHelper(HINSTANCE hModule = AfxGetInstanceHandle());
    CVzLocalResourceHelper(const CVzLocalResourceHelper&) = delete;
    CVzLocalResourceHelper& operator=(const CVzLocalResourceHelper&) = delete;
    ~CVzLocalResourceHelper();
    // Puts the saved handle back; later calls do nothing.
    void Restore();

private:
    static constexpr BYTE kRestored = 0x01;
    BYTE m_nFlags;
    HINSTANCE m_hSavedResourceHandle;
};
