// CVzRibbonPageCustomizeSite: the customize site every ribbon page carries, installed on the page's
// window with the page as a bar of its own. Its state is the page's: the site's archive followed by
// the ribbon's part.
#pragma once

#include "toolkit/bars/customize/VzCustomizeSite.h"

class CVzRibbonPage;

class CVzRibbonPageCustomizeSite : public CVzCustomizeSite
{
public:
    explicit CVzRibbonPageCustomizeSite(CVzRibbonPage& page) : m_page(page) {}

    // The page's version, which runs the site's own first.
    bool SerializeState(CArchive& ar, bool bRethrow = false) override;
    bool SerializeSiteState(CArchive& ar, bool bRethrow) { return CVzCustomizeSite::SerializeState(ar, bRethrow); }

private:
    CVzRibbonPage& m_page;
};
