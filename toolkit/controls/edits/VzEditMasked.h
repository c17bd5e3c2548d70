// The masked edit: an edit restricted to a mask template (see CBehaviorMasked).
#pragma once

#include "toolkit/controls/edits/VzBehaviorMasked.h"

class CVzEditMasked : public CVzEditWithBehavior, public CVzEditWithBehavior::CBehaviorMasked
{
    DECLARE_DYNCREATE(CVzEditMasked)
public:
    explicit CVzEditMasked(LPCTSTR lpszMask = NULL);

    void GetBehaviorValidText(CString& strText) override { GetValidText(strText, false); }
    // Rich mode: each position whose mask character has a coloured rule shows in that colour.
    void TextColorize() override;
};
