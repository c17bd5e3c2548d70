// CVzGDPFFont: one entry of a provider's font list: a font handle, deleted with the entry when the
// entry owns it.
#pragma once

#include <windows.h>

class CVzGDPFFont
{
public:
    CVzGDPFFont(HFONT hFont, bool bOwnsFont) : m_hFont(hFont), m_nFlags(bOwnsFont ? kOwnsFont : 0) {}
    ~CVzGDPFFont()
    {
        if (m_nFlags & kOwnsFont)
            ::DeleteObject(m_hFont);
    }
    CVzGDPFFont(const CVzGDPFFont&) = delete;
    CVzGDPFFont& operator=(const CVzGDPFFont&) = delete;

    HFONT GetFont() const { return m_hFont; }

private:
    enum : BYTE
    {
        kOwnsFont = 0x01
    };
    HFONT m_hFont;
    BYTE m_nFlags;
};
