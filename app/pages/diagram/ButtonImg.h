// CButtonImg: the J58 outputs page's diagram view. It shows the block diagram's GIF picture without
// its white borders, and the user drags the picture with the mouse to see the parts beyond the view;
// without a picture it shows its text (an error message).
#pragma once

#include "app/pages/diagram/GifImage.h"

#include "framework/include/afxwin.h"

class CButtonImg : public CButton
{
    DECLARE_DYNAMIC(CButtonImg)
public:
    CButtonImg();
    ~CButtonImg() override;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    bool HasPicture() const;

    CPoint m_ptScroll{0, 0};
    bool m_bDragging = false;
    CPoint m_ptLast{0, 0};
    HCURSOR m_hCursor = nullptr;
    CGifImage m_image;
    CString m_strText;

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    // Pulls the scroll offset back so that the view does not run past the trimmed picture.
    void ClampScroll(int viewWidth, int viewHeight);
};
