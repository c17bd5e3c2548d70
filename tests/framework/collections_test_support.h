// Helpers shared by the collection tests: an element type that counts its live instances (to
// catch leaked or doubly destroyed elements) and a check for the framework's argument exceptions.
#pragma once

#include "framework/include/afx.h"

#include <functional>

struct CountedElement
{
    static inline int live = 0;
    int value = 0;

    CountedElement() { ++live; }
    CountedElement(int v) : value(v) { ++live; }
    CountedElement(const CountedElement& other) : value(other.value) { ++live; }
    CountedElement& operator=(const CountedElement&) = default;
    ~CountedElement() { --live; }
    bool operator==(const CountedElement& other) const { return value == other.value; }
};

// True when the call throws CInvalidArgException (which is then deleted).
inline bool ThrowsInvalidArg(const std::function<void()>& call)
{
    try {
        call();
    } catch (CInvalidArgException* e) {
        e->Delete();
        return true;
    }
    return false;
}
