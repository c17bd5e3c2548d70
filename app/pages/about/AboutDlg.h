// CAboutDlg: the About box: a picture, the program's version and the installed device database's.
#pragma once

#include "app/pages/about/StaticBitmap.h"
#include "toolkit/core/images/VzBitmapCache.h"
#include "toolkit/controls/statics/VzLabel.h"
#include "toolkit/controls/frame/VzNCW.h"
#include "toolkit/controls/dialogs/VzResizableDialog.h"

class CAboutDlg : public CVzNCW<CVzResizableDialog>
{
public:
    explicit CAboutDlg(CWnd* pParent = nullptr);

    CStaticBitmap m_picture;
    CVzLabel m_labelProgram;
    CVzLabel m_labelDatabase;
    // Kept ready for blending: the picture is drawn again with every paint of the box.
    CVzBitmapCache m_bitmap;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};
