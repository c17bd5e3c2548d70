// The first size of a bar button's drop-down list of texts, before the list exists: what the combo
// field and the undo-redo button give their pop-up list box.
#pragma once

#include <functional>

#include "framework/include/afxwin.h"
#include "framework/include/afxcoll.h"

class CVzBarButton;
class CVzCustomizeSite;

struct VzTextListSizeRequest
{
    const CStringArray* pTexts = nullptr;
    DWORD dwListStyle = 0;
    // Added around an owner-drawn entry's text on every side.
    CSize itemMargins = CSize(0, 0);
    // -1: as wide as the widest entry; above 0: that width; -2, for a list under a field: the field's
    // width (nFieldWidth) plus the scroll extent.
    int nWidth = -1;
    int nFieldWidth = -1;
    int nMaxHeight = 0;
    // The room a scroll bar takes beside the entries.
    int nScrollExtent = 0;
    // One line of text as the list shows it.
    std::function<CSize(LPCTSTR)> measure;
};

// The customize site's list size (its QueryFieldSizeB hook) when it gives both sides above 0. Else, with
// strings in the list: the entries (an empty one measured as a normal line) stacked, 2 pixels more, cut
// at the maximum height; an automatic width is the widest entry plus the sizing frames, and grows by a
// frame and the scroll extent when the list scrolls. Without strings: the width, else 150, by the
// maximum height, else 100.
CSize VzCalcTextListSize(CVzCustomizeSite* pSite, CVzBarButton& button, const VzTextListSizeRequest& request);
