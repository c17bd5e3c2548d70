// The rich tip of a command: a main part (caption, text, icon) and a secondary part below it, with an
// optional separator line between them. Screen-tip windows embed one; the theme measures and paints it.
#pragma once

#include "framework/include/afxwin.h"

#include "toolkit/core/images/VzBitmap.h"

class CVzCustomizeCmdScreenTip : public CObject
{
public:
    // Bit of m_dwFlags: a separator line between the main and the secondary part.
    static constexpr DWORD kSeparator = 0x1;

    // True when it holds no caption, text or image: the screen tip then shows its plain text.
    bool IsEmpty() const;
    bool HasMainPart() const;
    bool HasSecondaryPart() const;

    CString m_sCaptionMain, m_sTextMain, m_sCaptionSecondary, m_sTextSecondary;
    CVzBitmap m_bmpMain, m_bmpSecondary;
    DWORD m_dwFlags = 0;
};
