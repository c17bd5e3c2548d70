// RDI_t: where one anchored child's edges sit relative to its dialog's client size. Each edge follows
// a percentage of the client width or height plus a fixed offset taken when the child was anchored.
#pragma once

struct RDI_t
{
    int nLeftTopPercentX = 0;
    int nLeftTopPercentY = 0;
    int nLeftOffset = 0;
    int nTopOffset = 0;
    int nRightBottomPercentX = 0;
    int nRightBottomPercentY = 0;
    int nRightOffset = 0;
    int nBottomOffset = 0;
};
