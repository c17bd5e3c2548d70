// Joins the calling thread to a single-threaded COM apartment for the life of the scope: the shell
// dialogs' folder views need one while they run. A failed join (another model already chosen) is
// not balanced, and the dialog still runs on what the thread has.
#pragma once

#include <objbase.h>

class ComApartmentScope
{
public:
    ComApartmentScope() : m_hr(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComApartmentScope()
    {
        if (SUCCEEDED(m_hr))
            ::CoUninitialize();
    }
    ComApartmentScope(const ComApartmentScope&) = delete;
    ComApartmentScope& operator=(const ComApartmentScope&) = delete;

private:
    HRESULT m_hr;
};
