// CEmptyPaneWnd: a splitter pane that paints only the theme's document background. It stands where the
// meter-information view and the value graph go until those views exist.
#pragma once

#include <afxwin.h>

class CEmptyPaneWnd : public CWnd
{
public:
    BOOL Create(CWnd* pParent, UINT nId, DWORD dwStyle);

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};
