// CMiniFrameWnd: the frame of floating tool windows. Only the class exists so far: it creates and
// behaves as a plain CFrameWnd, without the small caption of its MFS_ styles.
#pragma once

#include "framework/include/AfxFrameWnd.h"

class CMiniFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMiniFrameWnd)
public:
    CMiniFrameWnd() = default;
};
