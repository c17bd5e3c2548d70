// The ribbon members of the Office 2007 variants: each release's constructor calls its function here
// after its other skins, so that the caption-area skins are resampled to its finished frame metrics.
#pragma once

#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_Impl.h"

namespace VzOffice2007Ribbon {

// The second-release colours and ids that differ between Luna blue, Obsidian and Silver.
struct R2Set
{
    UINT nPageBody;
    unsigned pageBodyPreparation;
    UINT nGroup[2];
    UINT nCollapsedGroup[4];
    UINT nCollapsedIconFrame;
    COLORREF clrPage[2];
    UINT nSeparatorH, nSeparatorV;
    COLORREF clrCaptionText, clrCollapsedGroupText;
    UINT nSmallSkin;
    UINT nCaptionArea[4];
    unsigned captionAreaPreparation;
    UINT nCaptionAreaInactive, nFrame;
    COLORREF clrFrame[2];
    UINT nSkinA, nSkinB;
    unsigned skinABPreparation;
    COLORREF clrSkinB[5];
    UINT nSkinC[3];
    UINT nSmallButton[4];
};

// The third release's replacements: the two caption overlays, the caption areas and the frame skin.
struct R3Set
{
    UINT nCaptionR3a, nCaptionR3b;
    UINT nCaptionArea[4];
    UINT nFrame;
};

extern const R2Set kLunaBlue, kObsidian, kSilver;
extern const R3Set kR3LunaBlue, kR3Obsidian, kR3Silver;

void ApplyR1(CVzPaintManagerOffice2007_Impl& theme);
void ApplyR2(CVzPaintManagerOffice2007_Impl& theme, const R2Set& set);
void ApplyR3(CVzPaintManagerOffice2007_Impl& theme, const R3Set& set);

} // namespace VzOffice2007Ribbon
