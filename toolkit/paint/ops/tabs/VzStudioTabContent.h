// The content of a tab item as the Studio and visual-style looks place it: icon at the start of the
// content rectangle, text past it (turned on vertical strips, with the mnemonic underlined by hand),
// close button last. Studio 2005, Studio 2008 and NativeXP share it after drawing their own shapes.
#pragma once

#include "toolkit/paint/ops/tabs/VzTabItemContext.h"

namespace VzTabs {

struct StudioContent
{
    RECT rcContent = {};
    // The icon's area when it differs from the content (NativeXP centres it across the strip).
    const RECT* prcIconArea = nullptr;
    bool bCenterIconAlone = false;
    bool bHorz = true, bEnabled = true, bCenteredText = false, bGroupedMode = false, bInGroupActive = false;
    bool bInvertedVerticalText = false, bNoPrefix = false;
    int cxText = 0, cyText = 0;
    CFont* pFont = nullptr;
    LPCWSTR sText = nullptr;
    CVzCmdIcon* pIcon = nullptr; // null when no icon is to be drawn
    CVzCmdIcon* pCloseIcon = nullptr;
    int nCloseState = 4;
    RECT rcClose = {};
    // The close button also ends the text of a vertical strip (NativeXP); the Studio looks limit only
    // horizontal text by it.
    bool bCloseEndsVerticalText = false;
    COLORREF clrText = 0;
};

// The content of an item: the context's flags and close button, the item's text and icon (when the
// context lets it show).
StudioContent MakeStudioContent(const CVzPaintManager::TabItemContext& context, const RECT& rcContent,
                                bool bHorz, bool bCenteredText, bool bGroupedMode, bool bInGroupActive,
                                bool bInvertedVerticalText, int cxText, int cyText, CFont* pFont,
                                LPCWSTR sText, CVzCmdIcon* pIcon, COLORREF clrText);
void PaintStudioContent(CDC& dc, CVzPaintManager& theme, const StudioContent& content);

} // namespace VzTabs
