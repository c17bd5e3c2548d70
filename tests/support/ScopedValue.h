// A global setting a test changes for its own run: the old value comes back when the test ends, also
// when an assertion ends it early, so the tests after it never see the test's value.
#pragma once

namespace WindowTest {

template <typename T> class CScopedValue
{
public:
    CScopedValue(T& variable, T value) : m_variable(variable), m_old(variable) { m_variable = value; }
    ~CScopedValue() { m_variable = m_old; }
    CScopedValue(const CScopedValue&) = delete;
    CScopedValue& operator=(const CScopedValue&) = delete;

private:
    T& m_variable;
    const T m_old;
};

} // namespace WindowTest
