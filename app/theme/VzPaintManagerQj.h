// CVzPaintManagerQj: the application's theme, the Office 2007 (Release 2) Luna-Blue skins in the
// application's green and blue, with the caption logo in the frame and the plain document background
// picture. The main frame installs it when it is constructed; every toolkit window then paints with it.
#pragma once

#include "toolkit/core/images/VzBitmapCache.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"

class CVzPaintManagerQj : public CVzPaintManagerOffice2007_R2_LunaBlue
{
    DECLARE_SERIAL(CVzPaintManagerQj)
public:
    static constexpr POINT kLogoOrigin = {4, 11};

    CVzPaintManagerQj();
    ~CVzPaintManagerQj() override;

    void PaintNcFrame(CDC& dc, CVzCmdIcon* pIcon, LPCWSTR lpszText, UINT nDrawTextFlags, const RECT& rcFrame,
                      const RECT& rcClient, const RECT& rcIcon, const RECT& rcText, const RECT& rcHelp,
                      const RECT& rcMinimize, const RECT& rcMaximize, const RECT& rcClose, bool bActive,
                      bool bEnabled, bool bMaximized, int nHelpState, int nMinimizeState, int nMaximizeState,
                      int nCloseState, CWnd* pWnd, LPARAM lParam = 0) override;
    void InitColorMap() override;
    void PaintControlFrame(CDC& dc, PAINTCONTROLFRAMEDATA& data) override;
    bool PaintDocumentBackground(CDC& dc, CWnd* pWnd, LPARAM lParam = 0) override;

    const CVzBitmapCache& GetCaptionLogo() const { return m_bmpCaptionLogo; }

private:
    CVzBitmapCache m_bmpCaptionLogo;
};
