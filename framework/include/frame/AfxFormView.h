// CFormView: a scroll view whose content is a dialog template. Only its run-time class and template
// are here (code recognises form views by class); creating the dialog content is not.
#pragma once

#include "framework/include/frame/AfxScrollView.h"

class CFormView : public CScrollView
{
    DECLARE_DYNAMIC(CFormView)
protected:
    explicit CFormView(LPCTSTR lpszTemplateName) : m_lpszTemplateName(lpszTemplateName) {}
    explicit CFormView(UINT nIDTemplate) : m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)) {}

public:
    void OnDraw(CDC*) override {}

    LPCTSTR m_lpszTemplateName;
};
