// The measured parts of a screen tip: each text's size with its margins, each icon's with its margins,
// and the sizes of the two parts. Measuring and painting lay the tip out the same way.
#pragma once

#include "toolkit/paint/VzPaintManager.h"

struct CVzPaintManager::ScreenTipLayout
{
    SIZE captionMain = {}, textMain = {}, iconMain = {};
    SIZE captionSecondary = {}, textSecondary = {}, iconSecondary = {};
    SIZE partMain = {}, partSecondary = {};
    RECT outer = {};
    int separator = 0;
    bool empty = true;
    SIZE total = {};
};
