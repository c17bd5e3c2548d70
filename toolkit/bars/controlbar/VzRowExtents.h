// A docked bar's length along its row and thickness across it, and their least values, by the row's
// direction: the sizes that row resizing and the row share-out work on.
#pragma once

#include "toolkit/bars/controlbar/VzControlBar.h"

namespace VzRowExtents {
inline LONG& LengthOf(CVzControlBar& bar, bool bHorz)
{
    return bHorz ? bar.m_sizeDockedH.cx : bar.m_sizeDockedV.cy;
}
inline LONG& ThicknessOf(CVzControlBar& bar, bool bHorz)
{
    return bHorz ? bar.m_sizeDockedH.cy : bar.m_sizeDockedV.cx;
}
inline int MinLengthOf(const CVzControlBar& bar, bool bHorz)
{
    return bHorz ? bar.GetMinExtentHorz() : bar.GetMinExtentVert();
}
inline int MinThicknessOf(const CVzControlBar& bar, bool bHorz)
{
    return bHorz ? bar.GetMinExtentVert() : bar.GetMinExtentHorz();
}
} // namespace VzRowExtents
