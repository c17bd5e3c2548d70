// CSplashWnd: the picture shown while the main frame is created, with the newest progress texts in
// its lower right area. The frame shows it as soon as its window is bound to its commands, adds texts
// as it goes and closes it after a few seconds or at the user's first key press or click.
#pragma once

#include "framework/include/afxwin.h"

#include <vector>

class CSplashWnd : public CWnd
{
public:
    static constexpr const wchar_t* kClassName = L"VideRoridoSplashWnd";
    // The text area: the client rectangle less these insets.
    static constexpr RECT kTextInsets = {314, 218, 55, 90};

    // Shows the bitmap at once, owned by pParent and centred on the work area of its monitor.
    CSplashWnd(CWnd* pParent, UINT nBitmapId);
    ~CSplashWnd() override;

    // Puts the window back on top: under Wine the owner's showing and activation lay the owner over it.
    void RaiseAboveOwner();

    // Appends a text (null: an empty line) and repaints at once while visible.
    void SetText(LPCTSTR lpszText);
    // Hides the window, lets pending messages run, then destroys it.
    BOOL DestroyWindow() override;

    const std::vector<CString>& GetTexts() const { return m_texts; }
    int GetLineCount() const { return m_nLines; }

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    static bool RegisterSplashClass();
    // The top left corner that centres the window in the monitor's work area.
    CPoint CenteredOn(HMONITOR hMonitor) const;
    void DrawPicture(CDC& dc);
    void DrawTexts(CDC& dc);

    CBitmap m_bitmap;
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::vector<CString> m_texts;
    CFont m_font;
    int m_nLineHeight = -1;
    int m_nLines = -1;
    COLORREF m_clrText = RGB(0, 0, 0);
    CRect m_rcText;
};

// Dispatches the thread's waiting messages so that windows just shown or hidden are drawn.
void PumpPendingMessages();
