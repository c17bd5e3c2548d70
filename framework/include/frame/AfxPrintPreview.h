// The printing layer's records, declared for the code that names them (print templates, preview
// bars and views): the print job's state, the preview's DC and the frame state saved during a
// preview. Their working bodies come with printing; nothing in this layer creates them.
#pragma once

#include "framework/include/frame/AfxScrollView.h"

class CPrintDialog;

class CPrintInfo
{
public:
    CPrintInfo();
    ~CPrintInfo();

    void SetMinPage(UINT nMinPage);
    void SetMaxPage(UINT nMaxPage);
    UINT GetMinPage() const;
    UINT GetMaxPage() const;
    UINT GetFromPage() const;
    UINT GetToPage() const;
    UINT GetOffsetPage() const;

    CPrintDialog* m_pPD;
    BOOL m_bDocObject;
    DWORD m_dwFlags;
    UINT m_nOffsetPage;
    BOOL m_bPreview;
    BOOL m_bDirect;
    BOOL m_bContinuePrinting;
    UINT m_nCurPage;
    UINT m_nNumPreviewPages;
    CString m_strPageDesc;
    LPVOID m_lpUserData;
    CRect m_rectDraw;
    int m_nJobNumber;
};

// Draws for the screen what the printer DC would print, scaled.
class CPreviewDC : public CDC
{
    DECLARE_DYNAMIC(CPreviewDC)
public:
    CPreviewDC();
    ~CPreviewDC() override;

    void SetOutputDC(HDC hDC);
    void ReleaseOutputDC();
    void SetAttribDC(HDC hDC);
    void SetScaleRatio(int nNumerator, int nDenominator);
    void SetTopLeftOffset(CSize sizeTopLeft);
    void ClipToPage();
    void PrinterDPtoScreenDP(LPPOINT lpPoint) const;

protected:
    int m_nScaleNum;
    int m_nScaleDen;
    int m_nSaveDCIndex;
    int m_nSaveDCDelta;
    CSize m_sizeTopLeft;
    HFONT m_hFont;
    HFONT m_hPrinterFont;
    CSize m_sizeWinExt;
    CSize m_sizeVpExt;
};

// What the frame was before the preview took it over.
struct CPrintPreviewState
{
    UINT nIDMainPane = AFX_IDW_PANE_FIRST;
    HMENU hMenu = NULL;
    DWORD dwStates = 0;
    HWND hWndFocus = NULL;
    HACCEL hAccelTable = NULL;
    BOOL(CALLBACK* lpfnCloseProc)(CFrameWnd* pFrameWnd) = NULL;
};

// The preview's view. Only its run-time class is here: frames and bars recognise a preview by it.
class CPreviewView : public CScrollView
{
    DECLARE_DYNAMIC(CPreviewView)
protected:
    CPreviewView() = default;

public:
    void OnDraw(CDC*) override {}
};
