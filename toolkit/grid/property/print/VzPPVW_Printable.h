// CVzPPVW_Printable: the print side a window class gains through the template CVzPPVW<T>: its own
// command profile, the print options and the page margins. Rendering pages, the preview and the
// print job are not built yet: a printable window prints nothing and shows no preview.
#pragma once

#include "framework/include/afxwin.h"

class CVzPPVW_Printable
{
public:
    // ---- option bits (m_nOptions) ----
    static constexpr BYTE kOptPrintingAllowed = 0x01, kOptPreviewToggles = 0x02, kOptMarginLines = 0x04,
                          kOptPreviewActive = 0x08, kOptDialogFromWindow = 0x10, kOptDialogFromPreview = 0x20,
                          kOptPrinting = 0x40;
    static constexpr BYTE kDefaultOptions = kOptPrintingAllowed | kOptPreviewToggles;
    // Page margins in HIMETRIC units (0.01 mm).
    static constexpr int kDefaultMargin = 1000;

    CVzPPVW_Printable();
    virtual ~CVzPPVW_Printable();
    CVzPPVW_Printable(const CVzPPVW_Printable&) = delete;
    CVzPPVW_Printable& operator=(const CVzPPVW_Printable&) = delete;

    // Printing is allowed and the window exists.
    virtual bool CanPrint();
    virtual CWnd* GetPrintableWnd() = 0;
    const CString& GetCommandProfileName() const { return m_strPpvCommandProfileName; }

    BYTE m_nOptions = kDefaultOptions;
    DWORD m_dwPaintFlags = 0;
    CRect m_rcMargins{kDefaultMargin, kDefaultMargin, kDefaultMargin, kDefaultMargin};

protected:
    CString m_strPpvCommandProfileName;
};

// A window class T made printable: the window behaves as T; the three preview hooks are where the
// preview and print commands will be routed once they exist.
template <class T> class CVzPPVW : public T, public CVzPPVW_Printable
{
public:
    CWnd* GetPrintableWnd() override { return this; }

    virtual BOOL PreviewPreTranslateMessage(MSG* pMsg) { return T::PreTranslateMessage(pMsg); }
    virtual BOOL PreviewOnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
    {
        return T::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    virtual LRESULT PreviewWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
    {
        return T::WindowProc(message, wParam, lParam);
    }

    BOOL PreTranslateMessage(MSG* pMsg) override { return PreviewPreTranslateMessage(pMsg); }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        return PreviewOnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        return PreviewWindowProc(message, wParam, lParam);
    }
};
