// CPlainMenuBar: the frame's menu as a row of titles at the top of its client area, each opening its
// pop-up as a system menu whose commands go to the frame. The themed frame paints the whole non-client
// area, so a window menu would not show; this bar stands in until the toolkit's menu bar replaces it
// (it has no keyboard access of its own: the frame's accelerators cover the commands).
#pragma once

#include <afxext.h>

#include <vector>

class CPlainMenuBar : public CControlBar
{
public:
    static constexpr int kTitlePaddingX = 8;
    static constexpr int kTitlePaddingY = 4;

    ~CPlainMenuBar() override;

    // The bar shows the menu and owns it from then on.
    BOOL Create(CWnd* pParent, HMENU hMenu, DWORD dwStyle, UINT nId);
    HMENU GetMenuHandle() const { return m_hMenu; }

    int GetTitleCount() const { return static_cast<int>(m_titles.size()); }
    CString GetTitle(int nIndex) const { return m_titles[static_cast<size_t>(nIndex)].text; }
    CRect GetTitleRect(int nIndex) const { return m_titles[static_cast<size_t>(nIndex)].rect; }
    // Opens the pop-up of a title under it; its command reaches the owner frame.
    void OpenPopup(int nIndex);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    struct Title
    {
        CString text;
        CRect rect;
    };
    void Layout();
    CFont* BarFont() const;

    HMENU m_hMenu = nullptr;
    std::vector<Title> m_titles;
    int m_nHeight = 0;
    int m_nOpen = -1;
};
