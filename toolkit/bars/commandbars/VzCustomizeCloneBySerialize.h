// Copies of the customization's archived objects (tips, command tree nodes) made by writing the object
// into memory and reading a new one of the same run-time class back, so a derived class copies
// whatever it stores.
#pragma once

#include "framework/include/afxwin.h"

namespace VzCustomizeClone {

// A new object of the object's class read from its archive; null when writing or reading throws.
CObject* CloneObject(const CObject& object);

template <class T> T* CloneBySerialize(const T& object)
{
    return static_cast<T*>(CloneObject(object));
}

} // namespace VzCustomizeClone
