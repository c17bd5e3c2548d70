// CVzTabMdiOneNoteWnd: the MDI document tab strip in the notebook look. The MDI client's border gets an
// inner frame in the selected document's tab colour, and splitters inside a document take that colour
// as their background.
#pragma once

#include "toolkit/bars/tabs/VzTMWI.h"
#include "toolkit/bars/tabs/VzTabOneNoteWnd.h"

class CVzTabMdiOneNoteWnd : public CVzTMWI<CVzTabOneNoteWnd>
{
    DECLARE_DYNCREATE(CVzTabMdiOneNoteWnd)
public:
    void OnCalcMdiClientMargins() override;
    void PaintMdiClientNcExtra(CDC& dc, const CRect& rcWindow, const CRect& rcClient, const CRect& rcInner,
                               HWND hWndMdiClient) override;
};
