#include "VzEditMasked.h"

IMPLEMENT_DYNCREATE(CVzEditMasked, CVzEditWithBehavior)

CVzEditMasked::CVzEditMasked(LPCTSTR lpszMask) : CVzEditWithBehavior::CBehaviorMasked(this, lpszMask)
{
    m_pRoutedBehavior = this;
}
