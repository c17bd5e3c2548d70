// The screen-tip record's content queries.
#include "toolkit/bars/commandbars/VzCustomizeCmdScreenTip.h"

bool CVzCustomizeCmdScreenTip::HasMainPart() const
{
    return !m_sCaptionMain.IsEmpty() || !m_sTextMain.IsEmpty() || !m_bmpMain.IsEmpty();
}

bool CVzCustomizeCmdScreenTip::HasSecondaryPart() const
{
    return !m_sCaptionSecondary.IsEmpty() || !m_sTextSecondary.IsEmpty() || !m_bmpSecondary.IsEmpty();
}

bool CVzCustomizeCmdScreenTip::IsEmpty() const
{
    return !HasMainPart() && !HasSecondaryPart();
}
