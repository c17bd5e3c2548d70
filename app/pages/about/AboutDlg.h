// CAboutDlg: the About box: a picture, the program's version and the installed device database's.
#pragma once

#include "StaticBitmap.h"
#include "VzBitmap.h"
#include "VzLabel.h"
#include "VzNCW.h"
#include "VzResizableDialog.h"

class CAboutDlg : public CVzNCW<CVzResizableDialog>
{
public:
    explicit CAboutDlg(CWnd* pParent = nullptr);

    CStaticBitmap m_picture;
    CVzLabel m_labelProgram;
    CVzLabel m_labelDatabase;
    CVzBitmap m_bitmap;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};
