// CStaticBitmap: the About box's picture: an owner-drawn control that shows its dialog's themed
// background with the bitmap unscaled at its top-left corner.
#pragma once

#include "framework/include/afxwin.h"

class CVzBitmap;

class CStaticBitmap : public CButton
{
public:
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    // The dialog's bitmap; nothing is drawn without one.
    CVzBitmap* m_pBitmap = nullptr;
};
