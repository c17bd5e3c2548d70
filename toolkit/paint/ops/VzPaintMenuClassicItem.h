// The classic menu item's steps, shared by the base theme and by the visual-style theme's fallback when
// the style cannot draw an item: background and highlight, text, accelerator and second line, the
// sub-menu arrow, then the theme's icon and in-place field operations.
#pragma once

#include "toolkit/paint/VzPaintManager.h"

namespace VzPaintMenu {

// The look the steps take: the classic one in the theme's colours, or the system's menu colours with no
// background of their own on the item less its inner border (the visual-style theme's fallback).
enum class ClassicItemLook
{
    ThemeColors,
    SystemColors
};

void PaintClassicItem(CVzPaintManager& theme, CDC& dc, CVzPaintManager::PAINTMENUITEMDATA& data,
                      ClassicItemLook look);

} // namespace VzPaintMenu
