// The tab strip that follows an MDI frame's child windows. So far only its run-time class exists, by
// which the paint manager's holder recognises a frame's MDI tabs; the strip itself, built on CVzTabWnd,
// comes with the MDI work.
#pragma once

#include <afxwin.h>

class CVzTabMdiWnd : public CWnd
{
    DECLARE_DYNCREATE(CVzTabMdiWnd)
};
