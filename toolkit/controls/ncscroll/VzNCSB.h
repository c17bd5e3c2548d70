// CVzNCSB<T>: the non-client scroll-bar template as controls instantiate it; it adds nothing to
// CVzNCSB_Impl<T>.
#pragma once

#include "toolkit/controls/ncscroll/VzNCSB_Impl.h"

template <class T> class CVzNCSB : public CVzNCSB_Impl<T>
{
public:
    using CVzNCSB_Impl<T>::CVzNCSB_Impl;
};
