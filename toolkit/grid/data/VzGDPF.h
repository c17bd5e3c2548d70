// CVzGDPF: the font list every data provider keeps; cells name their font by its index. A font added
// as a copy is created here and owned by its entry; one added without copy stays the caller's.
#pragma once

#include "toolkit/grid/data/VzGDPFFont.h"
#include "toolkit/grid/data/VzGDPI.h"

template <class BASE> class CVzGDPF : public BASE
{
public:
    int GetFontCount() const override { return m_fonts.GetCount(); }
    HFONT GetFont(int nIndex) const override
    {
        const CVzGDPFFont* pEntry = m_fonts.Get(nIndex);
        return pEntry ? pEntry->GetFont() : nullptr;
    }
    // The index used, -1 for no handle or a handle whose font cannot be read or made.
    int AddFont(HFONT hFont, int nPosition, bool bCopy) override
    {
        if (!hFont)
            return -1;
        if (bCopy) {
            LOGFONTW logFont;
            if (::GetObjectW(hFont, sizeof(logFont), &logFont) != sizeof(logFont))
                return -1;
            hFont = ::CreateFontIndirectW(&logFont);
            if (!hFont)
                return -1;
        }
        return m_fonts.Insert(new CVzGDPFFont(hFont, bCopy), nPosition);
    }
    int DeleteFonts(int nPosition, int nCount) override { return m_fonts.Delete(nPosition, nCount); }

private:
    CVzOwnedList<CVzGDPFFont> m_fonts;
};
