// The button image palette of customize mode: the toolkit's strip of ready-made button images, offered
// as a grid of image buttons under "Change Button Image" in a button's context menu.
#include "toolkit/bars/customize/VzCustomizeSite.h"

#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/core/resources/VzResourceManager.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

namespace {

// The width counts buttons per row: AddImagePaletteMenu ends a row after every sixth.
constexpr SIZE kPaletteGrid = {6, 7};
constexpr SIZE kPaletteImage = {16, 16};
// Stands for the transparent background, both when the strip is loaded and in the palette handed
// out.
constexpr COLORREF kPaletteKey = RGB(255, 0, 255);

} // namespace

// All nodes and bars get the same palette. Its strip pointer leads to a bitmap the site owns, so
// the palette must not outlive the site.
bool CVzCustomizeSite::GetButtonImagePalette(CVzCustomizeCmdTreeNode* /*pInitialNode*/,
                                             CVzCustomizeCmdTreeNode* /*pNode*/, CVzCmdItem* /*pCmdItem*/,
                                             CObject* /*pBar*/, ButtonImagePalette& palette)
{
    // The strip is loaded at the first request and kept. If loading fails, the caller's palette
    // stays untouched.
    if (m_bmpButtonPalette.IsEmpty()) {
        CVzLocalResourceHelper resources;
        if (!m_bmpButtonPalette.LoadBmpResource(MAKEINTRESOURCEW(kBmpButtonPalette), RT_BITMAP, nullptr, true))
            return false;
        // Done once, straight after loading, so later calls find the strip already prepared.
        m_bmpButtonPalette.SetAlphaInColorRange(kPaletteKey, 0, 0);
    }
    palette.m_nFirstCmdId = kFirstPaletteCmd;
    palette.m_pStrip = &m_bmpButtonPalette;
    palette.m_sizeGrid = kPaletteGrid;
    palette.m_sizeImage = kPaletteImage;
    palette.m_clrTransparent = kPaletteKey;
    return true;
}

bool CVzCustomizeSite::GetPaletteImage(const ButtonImagePalette& palette, UINT nCmdId, CVzCmdIcon& icon)
{
    // The lower bound must be checked before the subtraction below, which would wrap round for a
    // smaller unsigned id.
    if (!palette.m_pStrip || nCmdId < palette.m_nFirstCmdId ||
        nCmdId >= palette.m_nFirstCmdId + UINT(palette.GetCount()))
        return false;
    // The images lie side by side in one row: the first id plus 7 gives the pixels from 112 up to
    // 128.
    const int nLeft = int(nCmdId - palette.m_nFirstCmdId) * palette.m_sizeImage.cx;
    const RECT rcImage = {nLeft, 0, nLeft + palette.m_sizeImage.cx, palette.m_sizeImage.cy};
    icon.Empty();
    if (!icon.GetNormalImage().AssignFromOtherPart(*palette.m_pStrip, &rcImage))
        return false;
    // The image was written straight into the icon through GetNormalImage, so the icon must be
    // told of the change.
    icon.OnIconChanged();
    return true;
}

// The plain command is replaced by a sub-menu at the same position and with the same text; a menu
// without the command is left alone.
void CVzCustomizeSite::AddImagePaletteMenu(CVzPopupMenuWnd& menu, const ButtonImagePalette& palette)
{
    const int nItem = menu.ItemFindByCmdID(kCmdChangeImage);
    if (nItem < 0)
        return;
    // The text must be read now, as the item is gone after ItemRemove.
    const CString strText = menu.ItemGetText(nItem);
    if (!menu.ItemRemove(nItem) ||
        !menu.ItemInsert(UINT(CVzPopupMenuWnd::MENUITEMDATA::kCmdSubMenu), nItem, strText))
        return;
    CVzPopupMenuWnd* pPalette = menu.ItemGetSubMenu(nItem);
    if (!pPalette)
        return;
    // A grid of image buttons, one row per palette row.
    pPalette->SetTrackFlags(pPalette->GetTrackFlags() | CVzPopupMenuWnd::TPMX_BUTTON_LAYOUT);
    for (int i = 0; i < palette.GetCount(); ++i) {
        CVzCmdIcon icon;
        // An image that cannot be made or inserted is left out, but the ids still follow i, so
        // each remaining button's id leads GetPaletteImage to its own image.
        if (!GetPaletteImage(palette, palette.m_nFirstCmdId + UINT(i), icon) ||
            !pPalette->ItemInsertSpecial(int(palette.m_nFirstCmdId) + i, -1, nullptr, nullptr, &icon))
            continue;
        // The break goes on the item just added, at i = 5, 11, 17 and so on.
        if ((i + 1) % palette.m_sizeGrid.cx == 0)
            pPalette->ItemSetRowBreak(pPalette->ItemGetCount() - 1, true);
    }
}
